// The Program Manager service's commands carried out in this process: the groups it keeps,
// the menu files it writes, and the executes it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dde/dde_helpers.h"
#include "platform/dde/ddeml.h"
#include "platform/progman/group_files.h"
#include "platform/progman/menu_entries.h"
#include "platform/progman/progman_service.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using w16::progman::ProgmanState;
using testing_support::ReadFile;

// Every file below a folder, relative to it.
std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ProgmanStateTest : public ::testing::Test {
 protected:
  w16::WORD Run(std::string_view text) { return state.Execute(std::string(text) + '\0'); }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& g : w16::progman::LoadGroups()) titles.push_back(g.title);
    return titles;
  }

  dde_testing::DdeEnvironment env;
  ProgmanState state;
};

TEST_F(ProgmanStateTest, GroupsAndItemsBecomeMenuFiles) {
  EXPECT_EQ(Run("[CreateGroup(Tools,C:\\WINDOWS\\TOOLS.GRP)]"), w16::DDE_FACK);
  EXPECT_EQ(Run("[ShowGroup(Tools,1)]"), w16::DDE_FACK);
  EXPECT_EQ(Run("[AddItem(C:\\APP\\VIEW.EXE,Viewer)]"), w16::DDE_FACK);
  const auto groups = w16::progman::LoadGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].groupFile, "TOOLS.GRP");  // kept as a bare name
  ASSERT_EQ(groups[0].items.size(), 1u);
  EXPECT_TRUE(fs::exists(w16::progman::DirectoryFilePath("Tools")));
  const std::string entry = ReadFile(w16::progman::EntryFilePath("Tools", "Viewer"));
  EXPECT_NE(entry.find("\nName=Viewer\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=application-x-executable\n"), std::string::npos) << entry;
  const std::string merge = ReadFile(w16::progman::MergeFilePath());
  EXPECT_NE(merge.find(fs::path(w16::progman::EntryFilePath("Tools", "Viewer")).filename().string()),
            std::string::npos);
}

TEST_F(ProgmanStateTest, TheActiveGroupLastsAcrossExecutesAndAddItemNeedsOne) {
  EXPECT_EQ(Run("[AddItem(C:\\A.EXE,A)]"), w16::DDE_FNOTPROCESSED);
  EXPECT_EQ(Run("[ShowGroup(Missing,1)]"), w16::DDE_FNOTPROCESSED);
  Run("[CreateGroup(One)]");
  Run("[CreateGroup(Two)]");
  EXPECT_EQ(state.ActiveGroup(), "Two");
  Run("[ShowGroup(one,1)]");  // titles compare without regard to case
  EXPECT_EQ(state.ActiveGroup(), "One");
  Run("[AddItem(C:\\A.EXE,A)]");
  EXPECT_EQ(w16::progman::LoadGroup("One")->items.size(), 1u);
  EXPECT_TRUE(w16::progman::LoadGroup("Two")->items.empty());
}

TEST_F(ProgmanStateTest, AddingAnItemAgainReplacesIt) {
  Run("[CreateGroup(Tools)]");
  Run("[AddItem(C:\\OLD.EXE,Viewer)]");
  Run("[AddItem(C:\\NEW.EXE,VIEWER,C:\\NEW.ICO,2)]");
  const auto group = w16::progman::LoadGroup("Tools");
  ASSERT_EQ(group->items.size(), 1u);
  EXPECT_EQ(group->items[0].commandLine, "C:\\NEW.EXE");
  EXPECT_EQ(group->items[0].iconIndex, 2);
  EXPECT_EQ(FilesUnder(env.dir() / "data/applications").size(), 1u);
}

TEST_F(ProgmanStateTest, AMalformedExecuteCarriesOutNothing) {
  EXPECT_EQ(Run("[CreateGroup(A)][CreateGroup(B)][Frobnicate()]"), w16::DDE_FNOTPROCESSED);
  EXPECT_EQ(Run("[CreateGroup(A)][ExitProgman(1)"), w16::DDE_FNOTPROCESSED);
  EXPECT_TRUE(Titles().empty());
  EXPECT_FALSE(state.ExitRequested());
  EXPECT_EQ(Run("[CreateGroup(A)][CreateGroup(B)][ExitProgman(1)]"), w16::DDE_FACK);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(state.ExitRequested());
}

TEST_F(ProgmanStateTest, DeleteRemovesTheMenuFiles) {
  Run("[CreateGroup(Tools)][AddItem(C:\\A.EXE,A)][AddItem(C:\\B.EXE,B)]");
  EXPECT_EQ(Run("[DeleteItem(a)]"), w16::DDE_FACK);
  EXPECT_FALSE(fs::exists(w16::progman::EntryFilePath("Tools", "A")));
  EXPECT_TRUE(fs::exists(w16::progman::EntryFilePath("Tools", "B")));
  EXPECT_EQ(Run("[DeleteItem(A)]"), w16::DDE_FNOTPROCESSED);
  EXPECT_EQ(Run("[DeleteGroup(Tools)]"), w16::DDE_FACK);
  EXPECT_TRUE(FilesUnder(env.dir() / "data").empty());
  EXPECT_EQ(state.ActiveGroup(), std::nullopt);
  EXPECT_EQ(Run("[DeleteGroup(Tools)]"), w16::DDE_FNOTPROCESSED);
}

TEST_F(ProgmanStateTest, HostileTitlesAndNamesStayInsideTheMenuFolders) {
  const char* const kTitles[] = {"../../escape", "a/b\\c", "line\nbreak", "ctl\x01\x7f", "..", "[x] (y), z"};
  for (const char* title : kTitles) {
    std::string quoted = title;
    ASSERT_EQ(Run("[CreateGroup(\"" + quoted + "\")][AddItem(C:\\A.EXE,\"" + quoted + "\")]"), w16::DDE_FACK)
        << title;
  }
  for (const std::string& file : FilesUnder(env.dir().path())) {
    const bool inMenus = file.starts_with("data/applications/w16-") ||
                         file.starts_with("data/desktop-directories/w16-") ||
                         file.starts_with("config/menus/applications-merged/w16-") || file.starts_with("root/") ||
                         file.starts_with("run/") || file == "trace.txt";
    EXPECT_TRUE(inMenus) << file;
  }
  for (const std::string& file : FilesUnder(env.dir() / "data/applications")) {
    const std::string text = ReadFile(env.dir() / ("data/applications/" + file));
    for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << file;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;  // one key a line, no extra lines
  }
  EXPECT_EQ(Titles().size(), std::size(kTitles));
}

TEST(GroupFileTest, EveryTextSurvivesTheFile) {
  const w16::progman::ProgramGroup group{"Tab\there \\ \"x\"\n", "A.GRP",
                                         {{"name\x01\xff", "C:\\A B\\A.EXE /x\t", "", -1}, {"B", "B", "B.ICO", 3}}};
  const auto back = w16::progman::ParseGroup(w16::progman::FormatGroup(group));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, group.title);
  EXPECT_EQ(back->groupFile, group.groupFile);
  ASSERT_EQ(back->items.size(), 2u);
  EXPECT_EQ(back->items[0].name, group.items[0].name);
  EXPECT_EQ(back->items[0].commandLine, group.items[0].commandLine);
  EXPECT_EQ(back->items[0].iconIndex, -1);
  EXPECT_EQ(back->items[1].iconPath, "B.ICO");
  EXPECT_FALSE(w16::progman::ParseGroup("file\tX.GRP\n"));
  EXPECT_FALSE(w16::progman::ParseGroup("garbage"));
}

}  // namespace
