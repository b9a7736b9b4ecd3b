// Files replaced as a batch: nothing of the new contents is visible before the commit,
// everything after it, and a batch given up leaves the old files and no temporaries.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kernel/atomic_file.h"
#include "support/temp_dir.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::size_t Entries(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

void Stage(ReplacementBatch& batch, const std::string& path, const std::string& content) {
  FileReplacement r;
  ASSERT_TRUE(r.Begin(path));
  ASSERT_TRUE(r.Write(content));
  struct stat staged {};
  ASSERT_TRUE(batch.Add(r, &staged));
  EXPECT_EQ(staged.st_size, static_cast<off_t>(content.size()));
}

TEST(ReplacementBatch, NewContentsAppearOnlyAtTheCommit) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  WriteFile(dir / "a/old.txt", "old");
  {
    ReplacementBatch batch;
    Stage(batch, dir / "a/old.txt", "new");
    Stage(batch, dir / "b/fresh.txt", "fresh");
    EXPECT_TRUE(batch.Holds(dir / "a/old.txt"));
    EXPECT_FALSE(batch.Holds(dir / "a/other.txt"));
    EXPECT_EQ(ReadFile(dir / "a/old.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "b/fresh.txt"));
    // Not even a temporary name: the folder stays as it was, and so does what lookups in
    // it have learnt.
    EXPECT_EQ(Entries(dir / "a"), 1u);
    EXPECT_EQ(Entries(dir / "b"), 0u);
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(batch.size(), 0u);
  }
  EXPECT_EQ(ReadFile(dir / "a/old.txt"), "new");
  EXPECT_EQ(ReadFile(dir / "b/fresh.txt"), "fresh");
  EXPECT_EQ(Entries(dir / "a") + Entries(dir / "b"), 2u) << "no temporary is left";
}

TEST(ReplacementBatch, AGivenUpBatchLeavesTheOldFilesAndAFailedRenameOnlyItsOwn) {
  TempDir dir;
  std::filesystem::create_directories(dir / "gone");
  WriteFile(dir / "kept.txt", "old");
  {
    ReplacementBatch batch;
    Stage(batch, dir / "kept.txt", "new");
  }
  EXPECT_EQ(ReadFile(dir / "kept.txt"), "old");
  EXPECT_EQ(Entries(dir.path()), 2u);

  ReplacementBatch batch;
  Stage(batch, dir / "gone/lost.txt", "lost");
  Stage(batch, dir / "kept.txt", "new");
  // The folder of the first goes away before the commit: only that one fails.
  std::filesystem::remove_all(dir / "gone");
  EXPECT_EQ(batch.Commit(), std::vector<std::size_t>{0});
  EXPECT_EQ(ReadFile(dir / "kept.txt"), "new");
}

}  // namespace
