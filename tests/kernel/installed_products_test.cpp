// The record of installed products: what an installer appends is read back whole, a line
// cut by a crash is left out without spoiling what follows, and any product name stays in
// the root's own folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/installed_products.h"
#include "support/temp_dir.h"

using namespace w16;
using testing_support::TempDir;

namespace {

class InstalledProducts : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("W16_ROOT", root.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("W16_ROOT"); }

  // The one record file there is, as a crash would leave it: cut after `keep` bytes.
  void CutRecord(std::size_t keep) {
    for (const auto& e : std::filesystem::directory_iterator(root / "installed")) std::filesystem::resize_file(e.path(), keep);
  }
  std::size_t RecordSize() {
    for (const auto& e : std::filesystem::directory_iterator(root / "installed")) return e.file_size();
    return 0;
  }
  TempDir root;
};

TEST_F(InstalledProducts, ALineCutByACrashIsLeftOutAndTheNextRunGoesOn) {
  {
    InstallRecordWriter w;
    ASSERT_TRUE(w.Open("Viewer", "C:\\VIEWER", "/c/viewer"));
    w.AddFile({"/c/viewer/A.EXE", 10, 111, true});
    ASSERT_TRUE(w.Flush());
    const std::size_t whole = RecordSize();
    w.AddFile({"/c/viewer/B.EXE", 20, 222, true});
    ASSERT_TRUE(w.Flush());
    CutRecord(whole + 12);  // the crash: B's line half-written
  }
  auto product = FindInstalledProduct("Viewer");
  ASSERT_TRUE(product);
  ASSERT_EQ(product->files.size(), 1u);
  EXPECT_EQ(product->files[0].hostPath, "/c/viewer/A.EXE");

  // Installed again over it: the file it created stays its own though it now replaces it.
  InstallRecordWriter again;
  ASSERT_TRUE(again.Open("viewer", "C:\\VIEWER", "/c/viewer"));
  again.AddFile({"/c/viewer/A.EXE", 11, 333, false});
  again.AddFile({"/c/viewer/C.DLL", 30, 444, false});
  ASSERT_TRUE(again.AddGroup("Viewer"));
  product = FindInstalledProduct("VIEWER");
  ASSERT_TRUE(product);
  ASSERT_EQ(product->files.size(), 2u);
  EXPECT_EQ(product->files[0].size, 11u);
  EXPECT_EQ(product->files[0].stampNs, 333);
  EXPECT_TRUE(product->files[0].created);
  EXPECT_FALSE(product->files[1].created) << "a file that was there before is never the product's";
  EXPECT_EQ(product->groups, std::vector<std::string>{"Viewer"});
}

TEST_F(InstalledProducts, AnyNameStaysInTheRootAndReadsBackAsWritten) {
  for (const std::string name : {"../../escape", "Tab\tand\\back slash", "/etc/passwd", "caf\xe9"}) {
    SCOPED_TRACE(name);
    InstallRecordWriter w;
    ASSERT_TRUE(w.Open(name, "C:\\X\tY", "/c/x"));
    const auto product = FindInstalledProduct(name);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->name, name);
    EXPECT_EQ(product->destination, "C:\\X\tY");
  }
  EXPECT_EQ(LoadInstalledProducts().size(), 4u);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root.path()))
    EXPECT_EQ(e.path().parent_path().string().rfind(root.path(), 0), 0u) << e.path();
  EXPECT_TRUE(RemoveInstallRecord("../../escape"));
  EXPECT_EQ(LoadInstalledProducts().size(), 3u);
}

}  // namespace
