// DOS names of host entries: 8.3 names as they are, aliases for the rest, and the order of
// a disc's directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kernel/dos_names.h"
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
