// w16 compress and w16 expand, run as the real tool: a distribution disk made and read
// back with our own tools.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>

#include <filesystem>
#include <random>
#include <string>

#include "support/run.h"
#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// The fixed seed makes each call give the same bytes for the same n, so a failure repeats from run
// to run. Bytes like these offer hardly any matches to a compressor.
std::string Random(std::size_t n) {
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Machine code has short repeated opcodes, little-endian addresses and runs of padding.
std::string CodeLike(std::size_t n) {
  std::mt19937 gen(11);
  std::string s;
  const char* ops[] = {"\x55\x8B\xEC", "\x8B\x46\x06", "\xFF\x76\x04", "\x9A\x00\x00\xFF\xFF", "\xC9\xCA\x04\x00"};
  while (s.size() < n) {
    s += ops[gen() % 5];
    // About one time in nine, 0 to 15 zero bytes follow an opcode, which gives matches of many
    // lengths.
    if (gen() % 9 == 0) s.append(gen() % 16, '\0');
    s += static_cast<char>(gen() % 64);
  }
  // The loop stops only once it has reached or passed n, so the last piece may overshoot; the cut
  // makes the size exact.
  s.resize(n);
  return s;
}

// Eight words in a random but repeatable order: repeats are close together, which is what lets the
// size check on readme.txt ask for less than half.
std::string TextLike(std::size_t n) {
  const char* words[] = {"photo ", "viewer ", "the ", "disc ", "album ", "install\r\n", "of ", "colour "};
  std::mt19937 gen(5);
  std::string s;
  while (s.size() < n) s += words[gen() % 8];
  s.resize(n);
  return s;
}

}  // namespace

// Packs and unpacks each content and compares it whole. The bound of an eighth for zeros.dat is
// near what the format allows: a match covers at most 18 bytes and costs two bytes plus one flag
// bit, so 1048576 zeros need about 123800 bytes, against a limit of 131072.
TEST(LzCommands, CompressThenExpandGivesBackEveryByte) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty.txt", ""},       {"one.bin", "\x7f"},           {"readme.txt", TextLike(200000)},
      {"viewer.exe", CodeLike(300000)}, {"random.dat", Random(200000)}, {"zeros.dat", std::string(1 << 20, '\0')},
      {"large.dat", Random((3 << 19) + 1)},
  };
  for (const Case& k : cases) {
    const std::string original = dir / k.name;
    const std::string packed = dir / (std::string(k.name) + ".sz");
    const std::string unpacked = dir / (std::string(k.name) + ".out");
    WriteFile(original, k.content);
    auto r = RunProgram("w16", {"compress", original, packed});
    ASSERT_EQ(r.exitCode, 0) << k.name << ": " << r.err;
    const std::string file = ReadFile(packed);
    // The header alone is 14 bytes: eight of signature, the method, the name's last character and
    // four of length. An empty source has it too, and the check keeps the look at file[9] within
    // the string.
    ASSERT_GE(file.size(), 14u) << k.name;
    // The literal is split before "A" because A is a hex digit and would otherwise be read as part
    // of the escape \x33.
    EXPECT_EQ(file.substr(0, 9), std::string("SZDD\x88\xF0\x27\x33" "A", 9)) << k.name;
    // readme.txt must store 'T'. The cast to unsigned char is needed because toupper is undefined
    // for negative values other than EOF.
    EXPECT_EQ(file[9], static_cast<char>(std::toupper(static_cast<unsigned char>(std::string(k.name).back())))) << k.name;
    // Made durable or left to the system, the content is the same.
    r = k.content.size() % 2 ? RunProgram("w16", {"expand", "--sync", packed, unpacked})
                             : RunProgram("w16", {"expand", packed, unpacked});
    // Odd sizes, here one.bin and large.dat, were expanded with --sync, and even sizes without it.
    ASSERT_EQ(r.exitCode, 0) << k.name << ": " << r.err;
    EXPECT_TRUE(ReadFile(unpacked) == k.content) << k.name;
  }
  // Repetitive content must actually shrink.
  EXPECT_LT(fs::file_size(dir / "zeros.dat.sz"), (1u << 20) / 8);
  EXPECT_LT(fs::file_size(dir / "readme.txt.sz"), 200000u / 2);
}

TEST(LzCommands, FailuresSaySoAndLeaveTheDestination) {
  TempDir dir;
  WriteFile(dir / "plain.txt", TextLike(5000));
  ASSERT_EQ(RunProgram("w16", {"compress", dir / "plain.txt", dir / "good.sz"}).exitCode, 0);
  const std::string good = ReadFile(dir / "good.sz");
  // The header survives the cut and still states 5000 bytes, so the expansion starts and then runs
  // out of data.
  WriteFile(dir / "cut.sz", good.substr(0, good.size() / 2));
  WriteFile(dir / "locked.txt", "keep me");
  ::chmod((dir / "locked.txt").c_str(), 0444);

  struct Case {
    const char* command;
    std::string source;
    std::string dest;
    const char* message;
  } cases[] = {
      {"expand", dir / "cut.sz", dir / "dest.txt", "damaged or cut short"},
      {"expand", dir / "missing.sz", dir / "dest.txt", "does not exist"},
      {"expand", dir / "good.sz", dir / "locked.txt", "access denied"},
      {"expand", dir / "good.sz", dir / "no/such/dir/x.txt", "folder does not exist"},
      {"compress", dir.path(), dir / "dest.txt", "access denied"},
      {"compress", dir / "plain.txt", dir / "locked.txt", "access denied"},
  };
  for (const Case& k : cases) {
    // Written afresh for each case, so that damage done by one case cannot be blamed on the next.
    WriteFile(dir / "dest.txt", "previous");
    const auto r = RunProgram("w16", {k.command, k.source, k.dest});
    EXPECT_EQ(r.exitCode, 1) << k.command << " " << k.source;
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / "dest.txt"), "previous") << k.command << " " << k.source;
    EXPECT_EQ(ReadFile(dir / "locked.txt"), "keep me");
  }
  // A partial file kept under a name with a leading dot would show up here. The iterator itself
  // skips "." and "..", so neither trips the check.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  EXPECT_EQ(RunProgram("w16", {"expand", dir / "good.sz"}).exitCode, 1);
}

TEST(LzCommands, ManySourcesGoIntoAFolderUnderTheirDiskNames) {
  TempDir dir;
  fs::create_directories(dir / "disk");
  fs::create_directories(dir / "installed");
  struct Case {
    const char* plain;       // the name of the original file
    const char* compressed;  // its name on the disk
    std::string content;
  } cases[] = {
      {"APP.EXE", "APP.EX_", CodeLike(40000)},
      {"readme.txt", "readme.tx_", TextLike(30000)},
      {"EMPTY.DAT", "EMPTY.DA_", ""},
  };
  // These become the argument lists of the two runs: the sources first, then the folder they go
  // into as the last argument.
  std::vector<std::string> sources, packed;
  for (const Case& k : cases) {
    WriteFile(dir / k.plain, k.content);
    sources.push_back(dir / k.plain);
    packed.push_back(dir / ("disk/" + std::string(k.compressed)));
  }
  // A file that was never compressed is copied under its own name.
  WriteFile(dir / "disk/PLAIN.TXT", "as it is");
  packed.push_back(dir / "disk/PLAIN.TXT");

  sources.push_back(dir / "disk");
  // The lambda puts the command in front of a copy, so the list itself stays as it was.
  auto r = RunProgram("w16", [&] { auto a = sources; a.insert(a.begin(), "compress"); return a; }());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  packed.push_back(dir / "installed");
  r = RunProgram("w16", [&] { auto a = packed; a.insert(a.begin(), "expand"); return a; }());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const Case& k : cases) {
    EXPECT_TRUE(fs::exists(dir / ("disk/" + std::string(k.compressed)))) << k.compressed;
    // The header keeps the name's last character in upper case, as DOS names are.
    const std::string restored = std::string(k.plain).substr(0, std::strlen(k.plain) - 1) +
                                 static_cast<char>(std::toupper(static_cast<unsigned char>(std::string(k.plain).back())));
    // readme.txt travels as readme.tx_ and comes back as readme.txT, since the last character is
    // taken from the header.
    EXPECT_TRUE(ReadFile(dir / ("installed/" + restored)) == k.content) << restored;
  }
  EXPECT_EQ(ReadFile(dir / "installed/PLAIN.TXT"), "as it is");

  // One failed source is reported; the others still arrive, and the status says so.
  r = RunProgram("w16", {"expand", dir / "missing.ex_", dir / "disk/PLAIN.TXT", dir / "installed/.."});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.ex_"), std::string::npos) << r.err;
  // "installed/.." is the temporary folder itself, where no earlier step wrote a PLAIN.TXT, so
  // finding one proves that the good source was copied after the missing one failed.
  EXPECT_EQ(ReadFile(dir / "PLAIN.TXT"), "as it is");
}

TEST(LzCommands, RefusesToReplaceItsOwnSource) {
  TempDir dir;
  const std::string text = TextLike(5000);
  WriteFile(dir / "F.TXT", text);
  // The link has another path but leads to the same file, so comparing the two names would not be
  // enough to notice it.
  fs::create_symlink(dir / "F.TXT", dir / "link.txt");
  fs::create_directories(dir / "disk");
  WriteFile(dir / "disk/APP.EX_", "not compressed yet");
  struct Case {
    std::vector<std::string> args;
    std::string kept;  // the file that must stay as it was
    const char* message;
  } cases[] = {
      {{"compress", dir / "F.TXT", dir / "F.TXT"}, dir / "F.TXT", "is the source itself"},
      {{"compress", dir / "F.TXT", dir / "link.txt"}, dir / "F.TXT", "is the source itself"},
      {{"expand", dir / "F.TXT", dir / "F.TXT"}, dir / "F.TXT", "is the source itself"},
      // Into its own folder, a name that ends in "_" keeps its name.
      {{"compress", dir / "disk/APP.EX_", dir / "disk"}, dir / "disk/APP.EX_", "is the source itself"},
      {{"compress", dir / "F.TXT", dir / "F.TXT", dir / "other.txt"}, dir / "F.TXT", "is not a folder"},
      {{"compress", dir / "F.TXT"}, dir / "F.TXT", "takes a source"},
  };
  for (const Case& k : cases) {
    // Read just before the run, so the comparison below shows any change the refused command made.
    const std::string before = ReadFile(k.kept);
    const auto r = RunProgram("w16", k.args);
    EXPECT_EQ(r.exitCode, 1) << k.args[1] << " " << k.args.back();
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(k.kept), before) << k.args[1] << " " << k.args.back();
  }
  EXPECT_FALSE(fs::exists(dir / "other.txt"));
}

TEST(LzCommands, FileCommandsLoadNoDisplayFontOrImageLibrary) {
  // The loader names every library it starts (LD_DEBUG=libs, on standard error): expanding
  // a distribution disk must not pay for the libraries only drawing needs.
  TempDir dir;
  WriteFile(dir / "plain.txt", TextLike(5000));
  const std::vector<std::string> env = {"LD_DEBUG=libs"};
  // The order matters: the second command expands the file that the first has just written.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"compress", dir / "plain.txt", dir / "plain.tx_"}, {"expand", dir / "plain.tx_", dir / "back.txt"}}) {
    const auto r = RunProgram("w16", args, env);
    ASSERT_EQ(r.exitCode, 0) << args[0] << ": " << r.err;
    // Without this check a silent loader would let every search below pass without proving
    // anything.
    ASSERT_NE(r.err.find("calling init"), std::string::npos) << "the loader told nothing: " << r.err;
    for (const char* library : {"libfreetype", "libfontconfig", "libpng", "libSDL2", "libX11"})
      EXPECT_EQ(r.err.find(library), std::string::npos) << args[0] << " loads " << library;
  }
  EXPECT_EQ(ReadFile(dir / "back.txt"), ReadFile(dir / "plain.txt"));
}
