// DOS names of host entries: 8.3 names as they are, aliases for the rest, and the order of
// a disc's directory.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "support/temp_dir.h"

using namespace w16;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(DosNames, ShortNames) {
  struct Case {
    const char* name;
    std::optional<std::string> shortName;
  } cases[] = {
      {"readme.txt", "README.TXT"}, {"SETUP", "SETUP"}, {"A-B_C~1.X", "A-B_C~1.X"}, {"\xe9t\xe9", "\xe9T\xe9"},
      {"toolongname", std::nullopt}, {"a.text", std::nullopt},  {"a.b.c", std::nullopt},
      {"my file", std::nullopt},     {".profile", std::nullopt}, {"a+b", std::nullopt},
      {"x.", std::nullopt},          {"\x80", std::nullopt},     {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortName(c.name), c.shortName) << c.name;
}

TEST(DosNames, AliasesAndDirectoryOrder) {
  TempDir dir;
  for (const char* name : {"readme.txt", "README.TXT", "Read Me First.text", "long file name.txt",
                           "LONGFI~1.TXT", "zeta", ".hidden", "caf\xc3\xa9.doc", "\xe6\x97\xa5.txt", "bad\xff"})
    WriteFile(dir / name, "x");
  std::filesystem::create_directory(dir / "Program Files");

  std::vector<DosEntry> entries;
  ASSERT_TRUE(ListDosEntries(dir.path(), entries));
  std::vector<std::pair<std::string, std::string>> names;
  for (const DosEntry& e : entries) names.emplace_back(e.dosName, e.hostName);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"BAD_~1", "bad\xff"},
      {"CAF\xe9.DOC", "caf\xc3\xa9.doc"},
      {"HIDDEN~1", ".hidden"},
      {"LONGFI~1.TXT", "LONGFI~1.TXT"},      // a real 8.3 name keeps its name...
      {"LONGFI~2.TXT", "long file name.txt"},  // ...and the alias takes the next number
      {"PROGRA~1", "Program Files"},
      {"README.TXT", "README.TXT"},          // of two names that differ in case only, the
      {"README~1.TEX", "Read Me First.text"},
      {"README~1.TXT", "readme.txt"},         // second in host order gets an alias
      {"ZETA", "zeta"},
      {"___~1.TXT", "\xe6\x97\xa5.txt"},  // each byte of a name without an ANSI form
  };
  EXPECT_EQ(names, expected);
}

TEST(DosNames, LookupByShortOrLongNameWithoutRegardToCase) {
  TempDir dir;
  WriteFile(dir / "Read Me First.text", "x");
  WriteFile(dir / "setup.inf", "x");
  std::vector<DosEntry> entries;
  ASSERT_TRUE(ListDosEntries(dir.path(), entries));
  for (const char* name : {"README~1.TEX", "readme~1.tex", "read me first.TEXT"})
    EXPECT_EQ(FindDosEntry(entries, name).value_or(DosEntry{}).hostName, "Read Me First.text") << name;
  EXPECT_EQ(FindDosEntry(entries, "SETUP.INF").value_or(DosEntry{}).hostName, "setup.inf");
  EXPECT_FALSE(FindDosEntry(entries, "SETUP"));
}

TEST(DosNames, UnreadableFolder) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  std::vector<DosEntry> entries;
  EXPECT_FALSE(ListDosEntries(dir / "file", entries));
  EXPECT_FALSE(ListDosEntries(dir / "missing", entries));
}

TEST(DosNames, AliasNumbersGoOnPastTakenNamesAndShorterBases) {
  // Twelve names of one kind, with real 8.3 names holding two of the numbers the aliases
  // would take, and a name of another kind whose alias base meets theirs once the number
  // has two digits ("PHOTO~10").
  TempDir dir;
  WriteFile(dir / "PHOTOO~2.JPE", "x");
  WriteFile(dir / "PHOTO~11.JPE", "x");
  WriteFile(dir / "Photo of all.jpeg", "x");
  for (int i = 1; i <= 12; ++i) WriteFile(dir / ("Photo of day " + std::to_string(100 + i) + ".jpeg"), "x");
  std::vector<DosEntry> entries;
  ASSERT_TRUE(ListDosEntries(dir.path(), entries));
  std::map<std::string, std::string> aliases;
  for (const DosEntry& e : entries) aliases[e.hostName] = e.dosName;
  const std::map<std::string, std::string> expected = {
      {"PHOTO~11.JPE", "PHOTO~11.JPE"},
      {"PHOTOO~2.JPE", "PHOTOO~2.JPE"},
      {"Photo of all.jpeg", "PHOTOO~1.JPE"},
      {"Photo of day 101.jpeg", "PHOTOO~3.JPE"},
      {"Photo of day 102.jpeg", "PHOTOO~4.JPE"},
      {"Photo of day 103.jpeg", "PHOTOO~5.JPE"},
      {"Photo of day 104.jpeg", "PHOTOO~6.JPE"},
      {"Photo of day 105.jpeg", "PHOTOO~7.JPE"},
      {"Photo of day 106.jpeg", "PHOTOO~8.JPE"},
      {"Photo of day 107.jpeg", "PHOTOO~9.JPE"},
      {"Photo of day 108.jpeg", "PHOTO~10.JPE"},
      {"Photo of day 109.jpeg", "PHOTO~12.JPE"},  // ~11 is a real name
      {"Photo of day 110.jpeg", "PHOTO~13.JPE"},
      {"Photo of day 111.jpeg", "PHOTO~14.JPE"},
      {"Photo of day 112.jpeg", "PHOTO~15.JPE"},
  };
  EXPECT_EQ(aliases, expected);
}

TEST(DosNames, LongNamesSharingABeginningNumberOnAcrossWidths) {
  // Every name is a kind of its own, yet all of them meet in the same alias groups: each
  // takes the lowest number still free, and the base gives way as the number grows.
  TempDir dir;
  for (int i = 1; i <= 1001; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Holiday photograph number %05d.jpeg", i);
    WriteFile(dir / name, "");
  }
  std::vector<DosEntry> entries;
  ASSERT_TRUE(ListDosEntries(dir.path(), entries));
  std::map<std::string, std::string> aliases;
  for (const DosEntry& e : entries) aliases[e.hostName] = e.dosName;
  const std::map<int, std::string> expected = {
      {1, "HOLIDA~1.JPE"}, {9, "HOLIDA~9.JPE"}, {10, "HOLID~10.JPE"}, {99, "HOLID~99.JPE"},
      {100, "HOLI~100.JPE"}, {999, "HOLI~999.JPE"}, {1000, "HOL~1000.JPE"}, {1001, "HOL~1001.JPE"},
  };
  for (const auto& [i, alias] : expected) {
    char name[64];
    std::snprintf(name, sizeof name, "Holiday photograph number %05d.jpeg", i);
    EXPECT_EQ(aliases[name], alias) << name;
  }
}

TEST(DosNames, LookUpOneEntryAgreesWithTheListing) {
  // A lookup names only the entries whose names can meet the one asked for; every entry,
  // asked for by its DOS name or its long name, must come out as the listing names it.
  // A dangling link is no entry, so it takes no alias number.
  TempDir dir;
  for (const char* name : {"Long name one.txt", "Long name two.txt", "long NAME two.txt", "LONGNA~2.TXT", "Lo.txt",
                           "L~1.TXT", "Lazy.txt", "Lucky day.text", "long name three", "readme.txt", "README.TXT",
                           "Read me.txt", ".hidden", "h", "bad\xff.txt", "caf\xc3\xa9 au lait.txt"})
    WriteFile(dir / name, "x");
  for (int i = 0; i < 30; ++i) WriteFile(dir / ("Long name " + std::to_string(i) + ".txt"), "x");
  std::filesystem::create_symlink(dir / "nowhere", dir / "Long name dangling.txt");
  std::filesystem::create_directory(dir / "Some folder");
  std::vector<DosEntry> listed;
  ASSERT_TRUE(ListDosEntries(dir.path(), listed));
  std::vector<std::string> asked = {"Long name dangling.txt", "missing.txt", ".", "...", "LONGNA~9.TXT", "LONGN~99.TXT", "L~2.TXT"};
  for (const DosEntry& e : listed) {
    asked.push_back(e.dosName);
    if (e.longName) asked.push_back(UpperAscii(*e.longName));
  }
  // A lookup for the host file alone finds the same entry; it may leave the DOS name out.
  for (const DosNameNeed need : {DosNameNeed::Wanted, DosNameNeed::HostOnly}) {
    for (const std::string& name : asked) {
      std::optional<DosEntry> found;
      ASSERT_TRUE(LookUpDosEntry(dir.path(), name, found, need)) << name;
      const std::optional<DosEntry> expected = FindDosEntry(listed, name);
      ASSERT_EQ(found.has_value(), expected.has_value()) << name;
      if (!found) continue;
      EXPECT_EQ(found->hostName, expected->hostName) << name;
      if (need == DosNameNeed::Wanted || !found->dosName.empty()) {
        EXPECT_EQ(found->dosName, expected->dosName) << name;
      }
      EXPECT_EQ(found->longName, expected->longName) << name;
      EXPECT_EQ(found->isDirectory, expected->isDirectory) << name;
      EXPECT_EQ(found->mode, expected->mode) << name;
    }
  }
  std::optional<DosEntry> found;
  EXPECT_FALSE(LookUpDosEntry(dir / "missing", "X", found));
}
