// The Program Manager service's commands carried out in this process: the groups it keeps,
// the menu files it writes, and the executes it refuses.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dde/dde_helpers.h"
#include "platform/dde/ddeml.h"
#include "platform/display/display.h"
#include "platform/progman/group_files.h"
#include "platform/progman/menu_entries.h"
#include "platform/progman/progman_service.h"
#include "support/ico_file.h"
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
  // The menu file is a menu document (its type declared) whose folder takes the entry by
  // the category the entry carries.
  const std::string merge = ReadFile(w16::progman::MergeFilePath());
  EXPECT_TRUE(merge.starts_with("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"")) << merge;
  const std::size_t at = entry.find("\nCategories=");
  ASSERT_NE(at, std::string::npos) << entry;
  const std::string category = entry.substr(at + 12, entry.find(';', at) - at - 12);
  EXPECT_NE(merge.find("<Category>" + category + "</Category>"), std::string::npos) << merge;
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

// Installers running together each add to their own group, whatever the order their
// commands arrive in, and one's ExitProgman leaves the other's session alone.
TEST_F(ProgmanStateTest, EachClientHasItsOwnActiveGroup) {
  // Live processes: the sessions of clients that are gone are forgotten.
  const auto kFirst = static_cast<w16::DWORD>(::getpid()), kSecond = static_cast<w16::DWORD>(::getppid());
  ASSERT_EQ(state.Execute("[CreateGroup(First)]", kFirst), w16::DDE_FACK);
  ASSERT_EQ(state.Execute("[CreateGroup(Second)]", kSecond), w16::DDE_FACK);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(state.Execute("[AddItem(C:\\F" + n + ".EXE,F" + n + ")]", kFirst), w16::DDE_FACK);
    EXPECT_EQ(state.Execute("[AddItem(C:\\S" + n + ".EXE,S" + n + ")]", kSecond), w16::DDE_FACK);
  }
  EXPECT_EQ(state.Execute("[ExitProgman(1)]", kFirst), w16::DDE_FACK);
  EXPECT_EQ(state.ActiveGroup(kFirst), std::nullopt);
  EXPECT_EQ(state.Execute("[AddItem(C:\\F9.EXE,F9)]", kFirst), w16::DDE_FNOTPROCESSED);
  EXPECT_EQ(state.Execute("[AddItem(C:\\S9.EXE,S9)]", kSecond), w16::DDE_FACK);
  for (const auto& [title, letter] : {std::pair{"First", 'F'}, std::pair{"Second", 'S'}}) {
    const auto group = w16::progman::LoadGroup(title);
    ASSERT_TRUE(group);
    for (const auto& item : group->items) EXPECT_EQ(item.name[0], letter) << title << ": " << item.name;
    EXPECT_EQ(group->items.size(), letter == 'F' ? 3u : 4u);
  }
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
  EXPECT_EQ(state.ActiveGroup(), std::nullopt);
  EXPECT_EQ(Run("[CreateGroup(A)][CreateGroup(B)][ExitProgman(1)]"), w16::DDE_FACK);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(state.ActiveGroup(), std::nullopt);  // the session ended with ExitProgman
  // A text that parses is carried out whole, even past a command that cannot be done.
  EXPECT_EQ(Run("[ShowGroup(Missing,1)][CreateGroup(C)]"), w16::DDE_FNOTPROCESSED);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ProgmanStateTest, DeleteRemovesTheMenuFiles) {
  Run("[CreateGroup(Tools)][AddItem(C:\\A.EXE,A)][AddItem(C:\\B.EXE,B)]");
  EXPECT_EQ(Run("[DeleteItem(a)]"), w16::DDE_FACK);
  EXPECT_FALSE(fs::exists(w16::progman::EntryFilePath("Tools", "A")));
  EXPECT_TRUE(fs::exists(w16::progman::EntryFilePath("Tools", "B")));
  EXPECT_EQ(Run("[DeleteItem(A)]"), w16::DDE_FNOTPROCESSED);
  const std::string folder = fs::path(w16::progman::DirectoryFilePath("Tools")).stem().string();
  EXPECT_NE(ReadFile(w16::progman::MergeFilePath()).find(folder), std::string::npos);
  EXPECT_EQ(Run("[DeleteGroup(Tools)]"), w16::DDE_FACK);
  EXPECT_TRUE(FilesUnder(env.dir() / "data").empty());
  EXPECT_EQ(ReadFile(w16::progman::MergeFilePath()).find(folder), std::string::npos) << "still in the menu";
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
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << text;  // one key a line, no extra lines
  }
  EXPECT_EQ(Titles().size(), std::size(kTitles));
}

// Groups kept from an earlier layout (menu files named "default" for the default root, a
// menu that listed entries by name) come back under the current one at the first command.
TEST(ProgmanUpgradeTest, GroupsOfAnEarlierLayoutAreRealisedAgain) {
  dde_testing::DdeEnvironment env;
  ::unsetenv("W16_ROOT");  // the default root, below XDG_DATA_HOME
  ASSERT_TRUE(w16::progman::SaveGroup({"Tools", "", {{"Viewer", "C:\\APP\\VIEW.EXE", "", 0, {}, {}}}}));
  const std::string oldMenu = env.dir() / "config/menus/applications-merged/w16-default.menu";
  const std::string oldEntry = env.dir() / "data/applications/w16-default-0123456789abcdef-0123456789abcdef.desktop";
  fs::create_directories(fs::path(oldMenu).parent_path());
  fs::create_directories(fs::path(oldEntry).parent_path());
  testing_support::WriteFile(oldMenu, "<Menu><Name>Applications</Name></Menu>\n");
  testing_support::WriteFile(oldEntry, "[Desktop Entry]\n");
  ProgmanState state;
  EXPECT_EQ(state.Execute(std::string("[ShowGroup(Tools,1)]\0", 21)), w16::DDE_FACK);
  EXPECT_FALSE(fs::exists(oldMenu));
  EXPECT_FALSE(fs::exists(oldEntry));
  EXPECT_NE(ReadFile(w16::progman::EntryFilePath("Tools", "Viewer")).find("\nCategories="), std::string::npos);
  EXPECT_TRUE(fs::exists(w16::progman::DirectoryFilePath("Tools")));
  EXPECT_TRUE(ReadFile(w16::progman::MergeFilePath()).starts_with("<!DOCTYPE Menu"));
}

// An item that starts a program from a disc, and has no icon w16 reads of its own, wears
// the icon the disc names in AUTORUN.INF; an item with its own icon, or one on the hard
// disk, does not.
TEST_F(ProgmanStateTest, ItemsOfADiscWearTheDiscsIcon) {
  const std::string root = env.dir() / "root", disc = env.dir() / "disc";
  fs::create_directories(root + "/c/WINDOWS");
  fs::create_directories(disc);
  testing_support::WriteFile(root + "/w16.ini", "[Drives]\nC=" + root + "/c\nD=" + disc +
                                                    "\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n");
  testing_support::WriteFile(disc + "/AUTORUN.INF", "[autorun]\r\nopen=GAME.EXE\r\nicon=ALBUM.ICO,0\r\n");
  testing_support::WriteFile(disc + "/album.ico", testing_support::SolidIcon(0xff00ff00));  // green
  testing_support::WriteFile(disc + "/own.ico", testing_support::SolidIcon(0xffff0000));    // red
  const w16::COLORREF green = w16::RGB(0, 255, 0), red = w16::RGB(255, 0, 0), none = 0xffffffff;
  struct Case {
    const char* item;
    w16::COLORREF icon;  // the colour of the entry's icon; none: the desktop's default
  } cases[] = {
      {"[AddItem(D:\\GAME.EXE,Game)]", green},
      {"[AddItem(d:\\GAME.EXE /x,Game Options,D:\\GAME.EXE,1)]", green},  // an icon inside a program
      {"[AddItem(D:\\GAME.EXE,Own Icon,D:\\OWN.ICO,0)]", red},
      {"[AddItem(C:\\WINDOWS\\NOTES.EXE,Notes)]", none},
  };
  ASSERT_EQ(Run("[CreateGroup(Disc)]"), w16::DDE_FACK);
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.item), w16::DDE_FACK) << c.item;
    const auto groups = w16::progman::LoadGroups();
    ASSERT_EQ(groups.size(), 1u);
    const std::string entry = ReadFile(w16::progman::EntryFilePath("Disc", groups[0].items.back().name));
    const std::size_t at = entry.find("\nIcon=");
    ASSERT_NE(at, std::string::npos) << entry;
    const std::string icon = entry.substr(at + 6, entry.find('\n', at + 6) - at - 6);
    if (c.icon == none) {
      EXPECT_EQ(icon, "application-x-executable") << c.item;
      continue;
    }
    w16::Surface image;
    ASSERT_TRUE(w16::ReadPng(icon, image)) << c.item << ": " << icon;
    EXPECT_EQ(image.GetPixel(16, 16), c.icon) << c.item;
  }
}

TEST(GroupFileTest, EveryTextSurvivesTheFile) {
  const w16::progman::ProgramGroup group{"Tab\there \\ \"x\"\n", "A.GRP",
                                         {{"name\x01\xff", "C:\\A B\\A.EXE /x\t", "", -1, "/h/a\tb/A.EXE", "A.EXE"},
                                          {"B", "B", "B.ICO", 3, {}, {}}}};
  const auto back = w16::progman::ParseGroup(w16::progman::FormatGroup(group));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, group.title);
  EXPECT_EQ(back->groupFile, group.groupFile);
  ASSERT_EQ(back->items.size(), 2u);
  EXPECT_EQ(back->items[0].name, group.items[0].name);
  EXPECT_EQ(back->items[0].commandLine, group.items[0].commandLine);
  EXPECT_EQ(back->items[0].iconIndex, -1);
  EXPECT_EQ(back->items[0].host, group.items[0].host);
  EXPECT_EQ(back->items[0].dosName, "A.EXE");
  EXPECT_EQ(back->items[1].iconPath, "B.ICO");
  EXPECT_TRUE(back->items[1].host.empty());
  // A file written before items kept their resolved program still reads.
  const auto earlier = w16::progman::ParseGroup("title\tOld\nitem\tA\tC:\\\\A.EXE\t\t0\n");
  ASSERT_TRUE(earlier && earlier->items.size() == 1u);
  EXPECT_EQ(earlier->items[0].commandLine, "C:\\A.EXE");
  EXPECT_FALSE(w16::progman::ParseGroup("file\tX.GRP\n"));
  EXPECT_FALSE(w16::progman::ParseGroup("garbage"));
}

}  // namespace
