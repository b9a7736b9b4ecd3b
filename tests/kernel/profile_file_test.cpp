// Lookups in profile files: values, defaults, room, key lists and integers.

#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_document.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

using namespace w16;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

const char kTuvoIni[] =
    "; settings of the disc launcher\r\n"
    "[General]\r\n"
    "CD Drive=D:\r\n"
    "\r\n"
    "[Discs]\r\n"
    "PHOTOS;1=D:\\VIEWER.EXE,Photo viewer\r\n"
    "  photos;2 =  D:\\SLIDES.EXE,Slide show  \r\n"
    "; a comment line\r\n"
    "just text without equals\r\n"
    "=no name\r\n"
    "Quoted=\"a b\"\r\n"
    "PHOTOS;1=second occurrence\r\n"
    "Empty=\r\n"
    "[Numbers]\r\n"
    "Space=1500\r\n"
    "Big=70000\r\n"
    "Neg=-5\r\n"
    "Lead=12abc\r\n"
    "Blank=\r\n"
    "[Open\r\n"
    "Key=in unclosed section\n"
    "[discs]\n"
    "LATE;1=second block\n";

class ProfileRead : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(file, kTuvoIni); }
  TempDir dir;
  std::string file = dir / "TUVO.INI";
};

}  // namespace

TEST_F(ProfileRead, Values) {
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::size_t size;
    std::string expected;
  } cases[] = {
      {"General", "CD Drive", "", 6, "D:"},
      {"GENERAL", "cd drive", "", 6, "D:"},          // names without regard to case
      {" General ", " CD Drive ", "", 6, "D:"},      // blanks around names are not part of them
      {"Discs", "PHOTOS;1", "", 256, "D:\\VIEWER.EXE,Photo viewer"},  // first occurrence
      {"Discs", "PHOTOS;2", "", 256, "D:\\SLIDES.EXE,Slide show"},    // blanks trimmed
      {"Discs", "PHOTOS;1", "", 6, "D:\\VI"},        // cut to size - 1
      {"Discs", "PHOTOS;1", "", 1, ""},
      {"Discs", "PHOTOS;1", "", 0, ""},
      {"Discs", "PHOTOS;3", "none", 256, "none"},    // missing key: default
      {"Discs", "PHOTOS;3", "c:\\windows", 4, "c:\\"},  // the default is cut too
      {"Nowhere", "x", "dflt", 256, "dflt"},         // missing section
      {"Discs", "Quoted", "", 256, "\"a b\""},       // quotes kept
      {"Discs", "Empty", "dflt", 256, ""},           // empty value is a value
      {"Discs", "just text without equals", "d", 256, "d"},
      {"Discs", "; a comment line", "d", 256, "d"},
      {"Discs", "LATE;1", "", 256, "second block"},  // a repeated header joins its section
      {"Open", "Key", "", 256, "in unclosed section"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadProfileString(file, c.section, c.key, c.def, c.size), c.expected)
        << "[" << c.section << "] " << c.key << " size " << c.size;
}

TEST_F(ProfileRead, MissingFileGivesDefaults) {
  EXPECT_EQ(ReadProfileString(dir / "NONE.INI", "General", "CD Drive", "", 6), "");
  EXPECT_EQ(ReadProfileString(dir / "NONE.INI", "General", "CD Drive", "E:", 6), "E:");
  EXPECT_EQ(ReadProfileKeys(dir / "NONE.INI", "Files", 1024), std::string(1, '\0'));
  EXPECT_EQ(ProbeProfile(dir / "NONE.INI"), ProfileAccess::Missing);
  EXPECT_EQ(ProbeProfile(file), ProfileAccess::Ok);
}

TEST_F(ProfileRead, KeyListInFileOrderWithRepeats) {
  EXPECT_EQ(SplitKeyList(ReadProfileKeys(file, "discs", 1024)),
            (std::vector<std::string>{"PHOTOS;1", "photos;2", "Quoted", "PHOTOS;1", "Empty", "LATE;1"}));
  EXPECT_EQ(ReadProfileKeys(file, "General", 1024), std::string("CD Drive\0\0", 10));
  EXPECT_EQ(ReadProfileKeys(file, "Nowhere", 1024), std::string(1, '\0'));
}

TEST_F(ProfileRead, KeyListCutToRoomStillEndsTwice) {
  struct Case {
    std::size_t size;
    std::string expected;
  } cases[] = {
      {11, std::string("PHOTOS;1\0\0\0", 11)},
      {14, std::string("PHOTOS;1\0pho\0\0", 14)},
      {13, std::string("PHOTOS;1\0ph\0\0", 13)},
      {12, std::string("PHOTOS;1\0p\0\0", 12)},
      {5, std::string("PHO\0\0", 5)},
      {2, std::string(2, '\0')},
      {1, std::string(1, '\0')},
      {0, std::string()},
  };
  for (const Case& c : cases) {
    std::string got = ReadProfileKeys(file, "Discs", c.size);
    EXPECT_EQ(got, c.expected) << "size " << c.size;
    EXPECT_LE(got.size(), c.size);
  }
  EXPECT_EQ(SplitKeyList(ReadProfileKeys(file, "Discs", 14)), (std::vector<std::string>{"PHOTOS;1", "pho"}));
}

TEST_F(ProfileRead, Integers) {
  struct Case {
    const char* key;
    int def;
    unsigned expected;
  } cases[] = {
      {"Space", 0, 1500},
      {"Big", 0, 70000 % 65536},  // unsigned 16-bit
      {"Neg", 9, 0},              // no leading digit
      {"Lead", 0, 12},
      {"Blank", 9, 0},
      {"Missing", 0, 0},
      {"Missing", 77, 77},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadProfileInt(file, "Numbers", c.key, c.def), c.expected) << c.key;
}

TEST(ProfileOddFiles, DefinedResults) {
  TempDir dir;
  // A folder where a file is expected, NUL bytes, binary junk and a 10 MB line.
  ::mkdir((dir / "FOLDER.INI").c_str(), 0755);
  EXPECT_EQ(ReadProfileString(dir / "FOLDER.INI", "a", "b", "d", 10), "d");
  EXPECT_EQ(ProbeProfile(dir / "FOLDER.INI"), ProfileAccess::Unreadable);

  WriteFile(dir / "NUL.INI", std::string("[S]\nK=ab\0cd\nL=x\n", 16));
  EXPECT_EQ(ReadProfileString(dir / "NUL.INI", "S", "K", "", 100), "ab");
  EXPECT_EQ(ReadProfileString(dir / "NUL.INI", "S", "L", "", 100), "x");

  std::string junk;
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xff));
  WriteFile(dir / "JUNK.INI", junk + "\n[S]\nK=v\n");
  EXPECT_EQ(ReadProfileString(dir / "JUNK.INI", "S", "K", "", 100), "v");

  WriteFile(dir / "LONG.INI", "[S]\nK=" + std::string(10 << 20, 'x') + "\nL=y");
  EXPECT_EQ(ReadProfileString(dir / "LONG.INI", "S", "K", "", 256), std::string(255, 'x'));
  EXPECT_EQ(ReadProfileString(dir / "LONG.INI", "S", "L", "", 256), "y");
}

TEST(ProfileLookups, ReadingLinesUntilTheKeyFindsWhatTheParsedFileFinds) {
  // A large file is not parsed for a few lookups: they read its lines up to their key. Both
  // ways must give the same value for every shape of file.
  const std::string texts[] = {
      kTuvoIni,
      "[S]\r\nK=last line without LF\r",
      "[S]\nK=v\r\n[S]\nK=later block\n[T]\nK=other",
      "K=before any section\n[S]\n  K  =  blanks  \t\n",
      "[ s ]\n;K=comment\nk=lower\n",
      "[S]\nKEY\nK\n=x\nK==two\n",
      std::string("[S]\nA=a\0b\nK=v\n", 14),
      "[S\nK=unclosed\n[]\nK=nameless section\n",
      "",
  };
  const std::pair<const char*, const char*> lookups[] = {
      {"S", "K"},        {"s", "k"},         {" S ", " K "},     {"S", ";K"},     {"T", "K"},
      {"", "K"},         {"S", "A"},         {"S", "KEY"},       {"S", ""},       {"Missing", "K"},
      {"Discs", "PHOTOS;1"}, {"DISCS", "photos;2"}, {"discs", "LATE;1"}, {"Open", "Key"}, {"Discs", "Empty"},
  };
  for (const std::string& text : texts) {
    const auto parsed = ProfileDocument::Parse(text);
    for (const auto& [section, key] : lookups) {
      const ProfileEntry* e = parsed->FindEntry(section, key);
      const auto expected = e ? std::optional<std::string_view>(e->value) : std::nullopt;
      EXPECT_EQ(ProfileDocument::ForLookups(text)->FindValue(section, key), expected)
          << "[" << section << "] " << key << " in\n" << text;
    }
  }
}

namespace {

// Shapes of file that a lookup reading a large file part by part must see whole.
const std::string kPartTexts[] = {
    kTuvoIni,
    "[S]\r\nK=last line without LF\r",
    "[S]\nK=v\r\n[S]\nK=later block\n[T]\nK=other",
    "[ s ]\n;K=comment\nk=lower\n",
    std::string("[S]\nA=a\0b\nK=v\n", 14),
    "[S\nK=unclosed\n[]\nK=nameless section\n",
    // Headers and keys behind blanks, and keys of other letters between them.
    "\t[S]\nX=1\n\tK = tabbed\n  [T]\nK=t\n [S]\nk=again\n",
};
const std::pair<const char*, const char*> kPartLookups[] = {
    {"S", "K"}, {"s", "k"}, {"S", ";K"}, {"T", "K"}, {"", "K"}, {"S", "A"}, {"Missing", "K"}, {"S", "X"},
    {"Discs", "PHOTOS;1"}, {"DISCS", "photos;2"}, {"discs", "LATE;1"}, {"Open", "Key"},
};

// Puts each text into a file of `total` bytes (at least) so that byte `boundary` of the file
// falls at its first bytes, its middle and its end, with comment lines before and after it
// (never keys), and checks that every lookup in the file as a fresh one finds what the
// parsed file holds.
void ExpectLookupsAcross(std::size_t boundary, std::size_t total, const std::string& extraText = {}) {
  TempDir dir;
  const std::string file = dir / "LARGE.INI";
  std::int64_t stamp = 1'000'000'000;
  std::vector<std::string> texts(std::begin(kPartTexts), std::end(kPartTexts));
  if (!extraText.empty()) texts.push_back(extraText);
  const auto comments = [](std::size_t size) {
    std::string lines;
    while (lines.size() + 64 < size) lines += ";" + std::string(62, 'x') + "\n";
    return lines + std::string(size - lines.size() - 1, ';') + "\n";
  };
  for (const std::string& text : texts) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{2}, text.size() / 2, text.size() - 1}) {
      std::string whole = comments(boundary - at) + text;
      if (whole.size() + 2 <= total) whole += comments(total - whole.size());
      WriteFile(file, whole);
      const auto parsed = ProfileDocument::Parse(whole);
      for (const auto& [section, key] : kPartLookups) {
        // A new stamp each time: the file counts as changed, so every lookup reads it anew.
        const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
        ++stamp;
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        const ProfileEntry* e = parsed->FindEntry(section, key);
        const std::string expected = e ? std::string(e->value.substr(0, e->value.find('\0'))) : "(none)";
        EXPECT_EQ(ReadProfileString(file, section, key, "(none)", 4096), expected)
            << "[" << section << "] " << key << ", a part ending at byte " << at << " of\n" << text.substr(0, 200);
      }
    }
  }
}

}  // namespace

TEST(ProfileLookups, ALargeFileReadInPiecesFindsWhatTheParsedFileFinds) {
  // The first lookups in a large file read it in pieces of 64 KiB, up to their key: lines
  // that run on into the next piece must be found as a whole.
  ExpectLookupsAcross(5 << 18, 0);
}

TEST(ProfileLookups, AFileReadByTwoThreadsFindsWhatTheParsedFileFinds) {
  // The first lookup in a file of 4 MB or more leaves its last two fifths to a second
  // thread, which keeps the lines that may matter. Sections and lines that cross the line
  // between the parts, and a far part with more key lines than that thread keeps room for,
  // must give what reading the file in order gives.
  constexpr std::size_t kTotal = 5'000'000;
  std::string crowded = "[S]\n";
  while (crowded.size() < (3 << 19)) crowded += "K" + std::to_string(crowded.size()) + "=a key of the same letter\n";
  ExpectLookupsAcross(kTotal / 5 * 3, kTotal, crowded + "K=after them\nX=x\n");
}

TEST(ProfileLookups, LookupsOfDifferentLettersInOneUnchangedLargeFile) {
  // The first lookups in an unchanged large file share what they read of it when their keys
  // begin alike; a key of another letter reads the file for itself. Either way each finds
  // what the parsed file holds.
  TempDir dir;
  const std::string file = dir / "LARGE.INI";
  std::string text = "[Discs]\n";
  for (int i = 0; i < 40000; ++i) text += "DISC" + std::to_string(i) + ";1=D:\\SETUP.EXE,Disc " + std::to_string(i) + "\n";
  text += "  alpha;1=A\nPHOTOS;1=P1\n[Other]\nPHOTOS;2=elsewhere\n[Discs]\nphotos;3=P3\nZED=z\n";
  WriteFile(file, text);
  const struct timespec settled[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), settled, 0), 0);
  const std::pair<const char*, const char*> lookups[] = {
      {"PHOTOS;1", "P1"}, {"ALPHA;1", "A"}, {"photos;2", "(none)"}, {"Photos;3", "P3"},
      {"disc39999;1", "D:\\SETUP.EXE,Disc 39999"}, {"zed", "z"}, {"PHOTOS;4", "(none)"},
  };
  for (const auto& [key, expected] : lookups)
    EXPECT_EQ(ReadProfileString(file, "Discs", key, "(none)", 4096), expected) << key;
}

TEST(ProfileLookups, ALargeFileKeptAfterItsFirstLookupsFollowsChanges) {
  // Past its first lookups a large file is read whole and kept; a change is still seen.
  TempDir dir;
  const std::string file = dir / "LARGE.INI";
  std::string text = "[Discs]\n";
  for (int i = 0; i < 60000; ++i) text += "DISC" + std::to_string(i) + ";1=D:\\SETUP.EXE,Disc\n";
  WriteFile(file, text + "PHOTOS;1=D:\\VIEWER.EXE,Photos\n");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "", 100), "D:\\VIEWER.EXE,Photos");
  EXPECT_EQ(ReadProfileString(file, "Discs", "DISC59999;1", "", 100), "D:\\SETUP.EXE,Disc");
  ASSERT_TRUE(WriteProfileString(file, "Discs", "PHOTOS;1", "D:\\NEW.EXE,Photos"));
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "", 100), "D:\\NEW.EXE,Photos");
  EXPECT_EQ(ReadProfileInt(file, "Discs", "Missing", 7), 7);
}
