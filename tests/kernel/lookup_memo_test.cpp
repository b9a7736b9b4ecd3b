// The memo of lookups in large settings files, kept for later processes.

#include "platform/kernel/lookup_memo.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

class LookupMemo : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1); }

  FileStamp StampOfFile(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return StampOf(st);
  }
  // The memo files in the cache folder.
  std::vector<std::string> Memos() {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir / "cache/w16/lookups", ec)) found.push_back(e.path());
    return found;
  }
  // A time at which a file written now counts as settled.
  static std::int64_t Later() { return NowNs() + 3 * kSecond; }

  TempDir dir;
};

TEST_F(LookupMemo, RecallsWhatWasKeptForTheFileAsItIs) {
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\nPHOTOS;1=x\n");
  const FileStamp stamp = StampOfFile(file);
  // Names keep any bytes and are matched without regard to case and surrounding blanks.
  const struct {
    const char* section;
    const char* key;
    std::optional<off_t> lineStart;
  } kept[] = {
      {"Discs", "PHOTOS;1", 8},
      {"Discs", "PHOTOS;2", std::nullopt},
      {"a b\n- 3 ", "=\t 7 9 \n", 1234567890123},
  };
  for (const auto& k : kept) RememberLookup(file, stamp, stamp, Later(), k.section, k.key, k.lineStart);
  for (const auto& k : kept) {
    const auto memo = RecallLookup(file, stamp, k.section, k.key);
    ASSERT_TRUE(memo) << k.section << "/" << k.key;
    EXPECT_EQ(memo->lineStart, k.lineStart) << k.section << "/" << k.key;
  }
  EXPECT_TRUE(RecallLookup(file, stamp, " discs ", "photos;1 "));
  EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "PHOTOS;3"));
  EXPECT_FALSE(RecallLookup(file, stamp, "Other", "PHOTOS;1"));

  // Another state of the file, or another file, has no memo yet.
  FileStamp changed = stamp;
  ++changed.ctimeNs;
  EXPECT_FALSE(RecallLookup(file, changed, "Discs", "PHOTOS;1"));
  EXPECT_FALSE(RecallLookup(dir / "OTHER.INI", stamp, "Discs", "PHOTOS;1"));
  // A lookup kept for the changed file starts its memo afresh.
  RememberLookup(file, changed, changed, Later(), "Discs", "PHOTOS;1", 20);
  EXPECT_EQ(RecallLookup(file, changed, "Discs", "PHOTOS;1")->lineStart, 20);
  EXPECT_FALSE(RecallLookup(file, changed, "Discs", "PHOTOS;2"));
  EXPECT_EQ(Memos().size(), 1u);
}

TEST_F(LookupMemo, KeepsNothingForAFileThatWasNotSettled) {
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\n");
  const FileStamp stamp = StampOfFile(file);
  FileStamp changed = stamp;
  changed.size += 1;
  // Changed while it was read; changed just before it was read (a later change in the same
  // stamp step would go unseen).
  RememberLookup(file, stamp, changed, Later(), "Discs", "A", std::nullopt);
  RememberLookup(file, stamp, stamp, stamp.ctimeNs + kSecond / 200, "Discs", "B", std::nullopt);
  EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "A"));
  EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "B"));
  EXPECT_TRUE(Memos().empty());

  // An unwritable cache folder keeps nothing and fails nothing.
  WriteFile(dir / "cache", "a file where the folder should be");
  RememberLookup(file, stamp, stamp, Later(), "Discs", "C", std::nullopt);
  EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "C"));
}

TEST_F(LookupMemo, KeepsTheLatestLookups) {
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\n");
  const FileStamp stamp = StampOfFile(file);
  for (int i = 0; i <= 64; ++i) RememberLookup(file, stamp, stamp, Later(), "Discs", "KEY" + std::to_string(i), i);
  EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "KEY0"));
  EXPECT_EQ(RecallLookup(file, stamp, "Discs", "KEY1")->lineStart, 1);
  EXPECT_EQ(RecallLookup(file, stamp, "Discs", "KEY64")->lineStart, 64);
}

TEST_F(LookupMemo, ADamagedMemoIsNone) {
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\n");
  const FileStamp stamp = StampOfFile(file);
  RememberLookup(file, stamp, stamp, Later(), "Discs", "KEY", 5);
  ASSERT_EQ(Memos().size(), 1u);
  const std::string memo = Memos().front();
  const std::string good = ReadFile(memo);
  const std::string header = good.substr(0, good.find('\n', good.find('\n') + 1) + 1);
  const std::string damaged[] = {
      "",
      good.substr(0, good.size() - 1),  // the last line cut
      header + "5 5 3 DiscsKEY",         // no line end
      header + "5 5 9 DiscsKEY\n",       // names longer than the text
      header + "-5 5 3 DiscsKEY\n",
      header + "x 5 3 DiscsKEY\n",
      header + "5 5 3 DiscsKEYjunk\n",
      "w16 lookups 2" + good.substr(good.find('\n')),
      std::string(300 << 10, '\n'),
  };
  for (const std::string& text : damaged) {
    WriteFile(memo, text);
    EXPECT_FALSE(RecallLookup(file, stamp, "Discs", "KEY")) << text.substr(0, 80);
    // The next lookup kept replaces it.
    RememberLookup(file, stamp, stamp, Later(), "Discs", "OTHER", 9);
    EXPECT_EQ(RecallLookup(file, stamp, "Discs", "OTHER")->lineStart, 9) << text.substr(0, 80);
  }
}

TEST_F(LookupMemo, LookupsInALargeFileUseItAndSeeEveryChange) {
  // The launcher's pattern: a disc registered last, and the next program number missing.
  const std::string file = dir / "TUVO.INI";
  std::string text = "[General]\nCD Drive=D:\n[Discs]\n";
  while (text.size() < (2 << 20)) text += "DISC" + std::to_string(text.size()) + ";1=D:\\SETUP.EXE,Disc\n";
  WriteFile(file, text + "PHOTOS;1=D:\\VIEWER.EXE,Photos\n");
  // A file is only remembered once its last change lies further back than a stamp step.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "", 100), "D:\\VIEWER.EXE,Photos");
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;2", "none", 100), "none");
  const FileStamp stamp = StampOfFile(file);
  EXPECT_EQ(RecallLookup(file, stamp, "Discs", "PHOTOS;1")->lineStart, static_cast<off_t>(text.size()));
  EXPECT_EQ(RecallLookup(file, stamp, "Discs", "PHOTOS;2")->lineStart, std::nullopt);

  // A later process takes the memo's answer without reading the file: a memo that says
  // PHOTOS;1 is missing is believed while it names the file as it is.
  RememberLookup(file, stamp, stamp, Later(), "Discs", "PHOTOS;1", std::nullopt);
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "none", 100), "none");
  // A memo whose line is not the key's line is not believed.
  RememberLookup(file, stamp, stamp, Later(), "Discs", "PHOTOS;1", 0);
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "", 100), "D:\\VIEWER.EXE,Photos");

  // Changed in place to the same size with its old modification stamp (as a copy that
  // keeps stamps leaves it): the memo no longer names the file.
  const std::string was = "PHOTOS;1=D:\\VIEWER.EXE,Photos\n", now = "PHOTOS;2=D:\\SLIDES.EXE,Photos\n";
  ASSERT_EQ(was.size(), now.size());
  WriteFile(file, text + now);
  ASSERT_EQ(StampOfFile(file).ino, stamp.ino);
  const struct timespec times[2] = {{0, UTIME_OMIT}, {stamp.mtimeNs / kSecond, stamp.mtimeNs % kSecond}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;1", "none", 100), "none");
  EXPECT_EQ(ReadProfileString(file, "Discs", "PHOTOS;2", "", 100), "D:\\SLIDES.EXE,Photos");
}

}  // namespace

namespace {

// The bytes this process has read from files so far.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

}  // namespace

TEST_F(LookupMemo, LookupsInOneSectionReadTheFileOnceBetweenThem) {
  const std::string file = dir / "TUVO.INI";
  std::string text = "[General]\nCD Drive=D:\n[Discs]\n";
  while (text.size() < (3 << 20)) text += "DISC" + std::to_string(text.size()) + ";1=D:\\SETUP.EXE,Disc\n";
  text += "PHOTOS;1=D:\\VIEWER.EXE,Photos\n";
  // Keys of other sections are no keys of this one, and a section may come again.
  text += "[Other]\nPHOTOS;2=elsewhere\n[discs]\n  Late;1 = D:\\LATE.EXE\nPHOTOS;1=second\n";
  WriteFile(file, text);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const auto doc = ProfileDocument::Parse(std::string(text));

  const long long before = BytesReadSoFar();
  ASSERT_GE(before, 0);
  // The launcher's lookups first, then keys before, after and beside the ones found.
  const std::pair<const char*, const char*> lookups[] = {
      {"Discs", "PHOTOS;1"}, {"Discs", "PHOTOS;2"}, {"Discs", "DISC30;1"}, {" DISCS ", "late;1"},
      {"Discs", "photos;1 "}, {"Other", "PHOTOS;2"}, {"Discs", "NOSUCH;1"},
  };
  for (const auto& [section, key] : lookups) {
    const auto expected = doc->FindValue(section, key);
    EXPECT_EQ(ReadProfileString(file, section, key, "(none)", 200),
              expected ? std::string(*expected) : std::string("(none)"))
        << section << " " << key;
    // The first two, a key near the end and a missing one, read the file once together.
    if (std::string(key) == "PHOTOS;2" && std::string(section) == "Discs") {
      const long long read = BytesReadSoFar() - before;
      EXPECT_LT(read, static_cast<long long>(text.size()) * 6 / 5) << read;
    }
  }
}
