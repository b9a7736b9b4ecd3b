// What a process keeps of a folder's names: used while the folder is unchanged, dropped
// the moment it changes, and never giving another DOS name than a fresh listing would.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/file_stamp.h"
#include "platform/kernel/folder_memo.h"
#include "dos_fixture.h"

using namespace w16;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// A memo is only kept for a folder whose last change lies further back than the coarsest
// stamp step.
void LetSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

// Every entry found by its DOS name, as the listing names it, and by its long name.
void ExpectLookupsAgreeWithListing(const std::string& folder) {
  std::vector<DosEntry> listed;
  ASSERT_TRUE(ListDosEntries(folder, listed));
  for (const DosEntry& e : listed) {
    std::optional<DosEntry> found;
    ASSERT_TRUE(LookUpDosEntry(folder, e.dosName, found));
    ASSERT_TRUE(found) << e.dosName;
    EXPECT_EQ(found->hostName, e.hostName) << e.dosName;
    EXPECT_EQ(found->dosName, e.dosName) << e.hostName;
  }
}

}  // namespace

using FolderMemo = DosFixture;

TEST_F(FolderMemo, ManyPathsInOneLargeFolderReadItOnce) {
  ResolveDosPath("C:\\");  // the root's own folders made
  fs::create_directories(c() + "/DISC");
  for (int i = 0; i < 5000; ++i) WriteFile(c() + "/DISC/Holiday photograph " + std::to_string(i) + ".jpeg", "");
  for (int i = 0; i < 300; ++i) WriteFile(c() + "/DISC/FILE" + std::to_string(i) + ".DAT", "x");
  LetSettle();
  ASSERT_EQ(ResolveDosPath("C:\\DISC\\FILE0.DAT").error, 0);  // the memo made
  const auto before = FolderReadsSoFar();
  for (int i = 0; i < 300; ++i) {
    const ResolvedPath r = ResolveDosPath("C:\\DISC\\FILE" + std::to_string(i) + ".DAT");
    ASSERT_TRUE(r.exists) << i;
    ASSERT_EQ(r.host, c() + "/DISC/FILE" + std::to_string(i) + ".DAT");
  }
  const ResolvedPath alias = ResolveDosPath("C:\\DISC\\HOLIDA~1.JPE");
  EXPECT_TRUE(alias.exists);
  // Two folders on the way (C:'s own and DISC), each already known.
  EXPECT_EQ(FolderReadsSoFar(), before);
}

TEST_F(FolderMemo, AChangedFolderIsReadAgainWithTheAliasesOfItsNewState) {
  const std::string folder = c() + "/APP";
  fs::create_directories(folder);
  WriteFile(folder + "/Long file name b.txt", "b");
  WriteFile(folder + "/Long file name c.txt", "c");
  LetSettle();
  ExpectLookupsAgreeWithListing(folder);  // the memo made: b is LONGFI~1, c LONGFI~2

  struct Change {
    const char* what;
    void (*apply)(const std::string& folder);
  } changes[] = {
      // Another program adds a name that sorts first: every alias moves up by one.
      {"added by the host", [](const std::string& f) { WriteFile(f + "/Long file name a.txt", "a"); }},
      {"removed by the host", [](const std::string& f) { fs::remove(f + "/Long file name b.txt"); }},
      {"added through w16", [](const std::string& f) { ReplaceFileAtomically(f + "/Long file name 0.txt", "0"); }},
  };
  for (const Change& k : changes) {
    k.apply(folder);
    ExpectLookupsAgreeWithListing(folder);
    const ResolvedPath first = ResolveDosPath("C:\\APP\\LONGFI~1.TXT");
    std::vector<DosEntry> listed;
    ASSERT_TRUE(ListDosEntries(folder, listed));
    EXPECT_EQ(first.host, folder + "/" + listed.front().hostName) << k.what;
    LetSettle();
    ExpectLookupsAgreeWithListing(folder);
  }
}

TEST_F(FolderMemo, ALinkWhoseTargetGoesIsNoLongerFound) {
  const std::string folder = c() + "/LINKS";
  fs::create_directories(folder + "/target dir");
  fs::create_directory_symlink(folder + "/target dir", folder + "/Shortcut to dir");
  WriteFile(folder + "/Shortcut to file.txt", "x");
  LetSettle();
  // The folder itself keeps its stamp while the link's target, elsewhere, goes.
  const std::string elsewhere = c() + "/ELSEWHERE";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, folder + "/Shortcut to else");
  LetSettle();
  ExpectLookupsAgreeWithListing(folder);
  EXPECT_TRUE(ResolveDosPath("C:\\LINKS\\Shortcut to else").isDirectory);
  fs::remove(elsewhere);
  EXPECT_FALSE(ResolveDosPath("C:\\LINKS\\Shortcut to else").exists);
  ExpectLookupsAgreeWithListing(folder);
}

// Whether a memo may be kept depends on how fine the folder's stamps are: a change stamp
// with a fraction of a second vouches for later changes 10 ms on, a whole-second one (a
// coarse filesystem's, or by chance) only two seconds on.
TEST(StampSettled, WaitsForTheStepOfTheStampsFilesystem) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  constexpr std::int64_t kMs = 1'000'000;
  const std::int64_t fine = 1'700'000'000 * kSecond + 123'456'789;
  const std::int64_t coarse = 1'700'000'000 * kSecond;
  struct Case {
    const char* what;
    std::int64_t mtime, ctime, readAt;
    bool settled;
  } cases[] = {
      {"fine, read at once", fine, fine, fine + 1 * kMs, false},
      {"fine, read within the margin", fine, fine, fine + 9 * kMs, false},
      {"fine, read after the margin", fine, fine, fine + 10 * kMs, true},
      {"whole second, read after the fine margin", coarse, coarse, coarse + 500 * kMs, false},
      {"whole second, read two seconds on", coarse, coarse, coarse + 2 * kSecond, true},
      // vfat: whole-second modification stamps, change stamps in 10 ms steps.
      {"coarse mtime, fine ctime", coarse, coarse + 10 * kMs, coarse + 60 * kMs, true},
      {"later ctime counts", fine, fine + kSecond, fine + 500 * kMs, false},
  };
  for (const Case& k : cases) {
    FileStamp stamp;
    stamp.mtimeNs = k.mtime;
    stamp.ctimeNs = k.ctime;
    EXPECT_EQ(StampSettled(stamp, k.readAt), k.settled) << k.what;
  }
}
