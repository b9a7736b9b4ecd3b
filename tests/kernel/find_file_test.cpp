// Find-first on a test disc: the volume label in 8.3 form, the first entry of a disc
// without a label, attribute masks and DOS patterns.

#include <gtest/gtest.h>

#include <filesystem>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/find_file.h"

using namespace w16;
namespace fs = std::filesystem;
using testing_support::WriteFile;

// Adds to the fixture a helper that runs a search to its end, so most tests can compare whole
// lists of names.
class FindFile : public DosFixture {
 protected:
  // The names a search gives, in order.
  std::vector<std::string> Names(const char* pattern, std::uint8_t mask, int* error = nullptr) {
    FindState search;
    FoundEntry found;
    std::vector<std::string> names;
    int result = DosFindFirst(pattern, mask, search, found);
    // Only the result of the first call is reported: it tells why a search found nothing, while
    // the loop's last result is left out.
    if (error) *error = result;
    // The name is stored before the next call, which fills the same entry again.
    for (; result == ERROR_SUCCESS; result = DosFindNext(search, found)) names.push_back(found.name);
    return names;
  }
  using Names_ = std::vector<std::string>;
};

TEST_F(FindFile, IdentifiesADiscByLabelOrFirstEntry) {
  InsertDisc();
  fs::create_directory(disc() + "/viewer");
  WriteFile(disc() + "/zz.txt", "x");
  WriteFile(disc() + "/Autorun.inf", "x");
  // The patterns below name no drive, so the search goes to the current directory. It has to be
  // the root of the disc, the only place where a label is found.
  ASSERT_TRUE(DosChangeDir("D:\\"));
  struct Case {
    const char* label;
    std::vector<std::string> byLabel;
    std::string firstEntry;
  } cases[] = {
      {"PHOTOS", {"PHOTOS"}, "PHOTOS"},
      {"PHOTOS2024A", {"PHOTOS20.24A"}, "PHOTOS20.24A"},
      {"photos 2024 extra", {"PHOTOS 2.024"}, "PHOTOS 2.024"},  // cut to 11 characters
      {"", {}, "AUTORUN.INF"},                                   // no label: the first entry by name
  };
  for (const Case& c : cases) {
    WriteIni(std::string("Label=") + c.label + "\n");
    EXPECT_EQ(Names("*.*", ATTR_VOLUME), c.byLabel) << c.label;
    // With every attribute allowed the label comes ahead of the files, so the first result is the
    // label if there is one. Without it, AUTORUN.INF sorts before VIEWER and ZZ.TXT.
    EXPECT_EQ(Names("*.*", ATTR_ANY).front(), c.firstEntry) << c.label;
  }
}

TEST_F(FindFile, LabelAs83) {
  EXPECT_EQ(LabelAs83("DISC"), "DISC");
  EXPECT_EQ(LabelAs83("12345678"), "12345678");
  EXPECT_EQ(LabelAs83("123456789"), "12345678.9");
  // The label is cut to 11 characters and raised to upper case, then a dot goes in after the
  // eighth: ABCDEFGH and IJK.
  EXPECT_EQ(LabelAs83("abcdefghijklmnop"), "ABCDEFGH.IJK");
  EXPECT_EQ(LabelAs83("TRAIL   "), "TRAIL");
  // What a settings key cannot hold, and what the platform never reported.
  EXPECT_EQ(LabelAs83("A=B[1]"), "A_B_1_");
  EXPECT_EQ(LabelAs83("TAB\tEND\x7f"), "TAB_END_");
  // The blank is the eighth character, so it stays in front of the dot; only blanks at the end of
  // the label are dropped.
  EXPECT_EQ(LabelAs83("MUSIC;1 (C)"), "MUSIC;1 .(C)") << "everything else stays, the disc id unchanged";
}

TEST_F(FindFile, AttributeMasksAndOrder) {
  fs::create_directories(c() + "/dir/sub");
  WriteFile(c() + "/dir/b.txt", "x");
  WriteFile(c() + "/dir/A long name.txt", "x");
  WriteFile(c() + "/dir/.hidden", "x");
  WriteFile(c() + "/dir/noext", "x");
  // The mask adds to the ordinary files: 0 gives just those, ATTR_DIRECTORY adds folders with "."
  // and "..", and ATTR_ANY also brings names that start with a dot, which count as hidden.
  // ATTR_VOLUME alone asks for labels and no files. A pattern without an extension matches only
  // names that have none.
  struct Case {
    const char* pattern;
    std::uint8_t mask;
    Names_ names;
  } cases[] = {
      {"C:\\DIR\\*.*", 0, {"ALONGN~1.TXT", "B.TXT", "NOEXT"}},
      {"C:\\DIR\\*.*", ATTR_DIRECTORY, {".", "..", "ALONGN~1.TXT", "B.TXT", "NOEXT", "SUB"}},
      {"C:\\DIR\\*.*", ATTR_ANY, {".", "..", "ALONGN~1.TXT", "B.TXT", "HIDDEN~1", "NOEXT", "SUB"}},
      {"C:\\DIR\\*.*", ATTR_VOLUME, {}},  // labels live in the root only
      {"C:\\DIR\\*", ATTR_ANY, {".", "..", "HIDDEN~1", "NOEXT", "SUB"}},
      {"C:\\DIR\\?.TXT", 0, {"B.TXT"}},
      {"C:\\DIR\\b.*", 0, {"B.TXT"}},
      {"C:\\DIR\\*.T?T", 0, {"ALONGN~1.TXT", "B.TXT"}},
      {"C:\\DIR\\B.TXT", 0, {"B.TXT"}},
      {"C:\\DIR\\A long name.txt", 0, {}},  // a search matches 8.3 names only
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.pattern, c.mask), c.names) << c.pattern << " " << int(c.mask);
}

TEST_F(FindFile, EntryDetails) {
  fs::create_directory(c() + "/d");
  WriteFile(c() + "/d/f.txt", "12345");
  // Without the owner's write permission the file is reported as read-only.
  fs::permissions(c() + "/d/f.txt", fs::perms::owner_write, fs::perm_options::remove);
  FindState search;
  FoundEntry found;
  ASSERT_EQ(DosFindFirst("C:\\D\\*.*", ATTR_ANY, search, found), ERROR_SUCCESS);
  EXPECT_EQ(found.name, ".");
  EXPECT_EQ(found.attrib, ATTR_DIRECTORY);
  ASSERT_EQ(DosFindNext(search, found), ERROR_SUCCESS);
  // The call before this one gave "..", which is passed over unchecked; this one gives the file.
  ASSERT_EQ(DosFindNext(search, found), ERROR_SUCCESS);
  EXPECT_EQ(found.name, "F.TXT");
  EXPECT_EQ(found.size, 5u);
  EXPECT_EQ(found.attrib, ATTR_ARCHIVE | ATTR_READONLY);
  EXPECT_EQ(DosFindNext(search, found), ERROR_NO_MORE_FILES);
  // A finished search stays finished: asking again gives the same error.
  EXPECT_EQ(DosFindNext(search, found), ERROR_NO_MORE_FILES);
}

TEST_F(FindFile, Errors) {
  // A folder that exists but holds no match gives ERROR_NO_MORE_FILES, while a missing folder, a
  // wildcard in a folder's place or a path with no pattern gives ERROR_PATH_NOT_FOUND. D: is not
  // ready because this test inserts no disc.
  struct Case {
    const char* pattern;
    int error;
  } cases[] = {
      {"C:\\*.NONE", ERROR_NO_MORE_FILES}, {"C:\\MISSING\\*.*", ERROR_PATH_NOT_FOUND},
      {"C:\\*\\*.*", ERROR_PATH_NOT_FOUND}, {"C:\\", ERROR_PATH_NOT_FOUND},
      {"Q:\\*.*", ERROR_INVALID_DRIVE},    {"D:\\*.*", ERROR_NOT_READY},
      {"C:\\a|b", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_TRUE(Names(c.pattern, ATTR_ANY, &error).empty()) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}
