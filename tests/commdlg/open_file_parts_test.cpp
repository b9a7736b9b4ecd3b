// The open-file dialog's parts that need no window: the filter text, the default
// extension, the chosen file as the record hands it back, and the shortened path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commdlg/chosen_file.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/listings.h"
#include "platform/commdlg/path_label.h"

using namespace std::string_literals;

namespace w16 {
namespace {

TEST(FileFilter, PairsEndAtAnEmptyDescriptionOrTheText) {
  struct Case {
    std::string filter;
    std::vector<std::string> pairs;  // description, patterns, ...
  };
  const Case cases[] = {
      {"Executable Files\0*.EXE;*.COM;*.BAT\0All files (*.*)\0*.*\0"s,
       {"Executable Files", "*.EXE;*.COM;*.BAT", "All files (*.*)", "*.*"}},
      {"Text\0*.TXT\0\0Hidden\0*.X\0"s, {"Text", "*.TXT"}},  // the empty text ends the list
      {"Text\0*.TXT"s, {"Text", "*.TXT"}},                     // the end of the text does too
      {"Text\0*.TXT\0Lonely\0"s, {"Text", "*.TXT"}},           // a description without patterns
      {""s, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& f : ParseFilter(c.filter)) {
      got.push_back(f.description);
      got.push_back(f.patterns);
    }
    EXPECT_EQ(got, c.pairs) << testing::PrintToString(c.filter);
  }
}

TEST(FileFilter, PatternsSplitAtSemicolons) {
  EXPECT_EQ(SplitPatterns("*.EXE;*.COM;*.BAT"), (std::vector<std::string>{"*.EXE", "*.COM", "*.BAT"}));
  EXPECT_EQ(SplitPatterns(" *.EXE ; ;*.COM;"), (std::vector<std::string>{"*.EXE", "*.COM"}));
  EXPECT_TRUE(SplitPatterns(" ; ").empty());
}

TEST(ChosenFile, DefaultExtensionOnlyForANameWithout) {
  struct Case {
    const char* name;
    const char* defExt;
    const char* result;
  };
  const Case cases[] = {
      {"notes", "txt", "notes.txt"}, {"notes.doc", "txt", "notes.doc"}, {"notes.", "txt", "notes"},
      {"notes", "", "notes"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, c.defExt), c.result) << c.name;
}

struct StoreCase {
  const char* name;
  std::vector<std::string> parts;
  DWORD maxFile, maxTitle;
  const char* defExt;
  DWORD error;
  std::string file, title;
  WORD offset, extension;
  bool extensionDifferent;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class ChosenFileStore : public testing::TestWithParam<StoreCase> {};

TEST_P(ChosenFileStore, FillsTheRecordOrRefuses) {
  const StoreCase& c = GetParam();
  OPENFILENAME ofn;
  ofn.lpstrFile = "before";
  ofn.nMaxFile = c.maxFile;
  ofn.nMaxFileTitle = c.maxTitle;
  ofn.lpstrDefExt = c.defExt;
  EXPECT_EQ(StoreChosenFile(ofn, 'C', c.parts), c.error);
  EXPECT_EQ(ofn.lpstrFile, c.file);
  EXPECT_EQ(ofn.lpstrFileTitle, c.title);
  EXPECT_EQ(ofn.nFileOffset, c.offset);
  EXPECT_EQ(ofn.nFileExtension, c.extension);
  EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.extensionDifferent);
}

const StoreCase kStores[] = {
    {"InADirectory", {"APPS", "VIEW.EXE"}, 256, 256, "exe", 0, "C:\\APPS\\VIEW.EXE", "VIEW.EXE", 8, 13, false},
    {"InTheRoot", {"go.bat"}, 256, 256, "", 0, "C:\\GO.BAT", "GO.BAT", 3, 6, false},
    {"NoExtension", {"MAKEFILE"}, 256, 256, "txt", 0, "C:\\MAKEFILE", "MAKEFILE", 3, 11, true},
    {"ExtensionDiffers", {"A.EXE"}, 256, 256, "txt", 0, "C:\\A.EXE", "A.EXE", 3, 5, true},
    // Room for the path and its NUL is enough; one less is not.
    {"ExactlyFits", {"APPS", "VIEW.EXE"}, 17, 256, "", 0, "C:\\APPS\\VIEW.EXE", "VIEW.EXE", 8, 13, false},
    {"OneShort", {"APPS", "VIEW.EXE"}, 16, 256, "", FNERR_BUFFERTOOSMALL, "before", "", 0, 0, false},
    {"NoRoomAtAll", {"A.EXE"}, 0, 256, "", FNERR_BUFFERTOOSMALL, "before", "", 0, 0, false},
    {"TitleCut", {"VIEW.EXE"}, 256, 5, "", 0, "C:\\VIEW.EXE", "VIEW", 3, 8, false},
    {"NoTitleWanted", {"VIEW.EXE"}, 256, 0, "", 0, "C:\\VIEW.EXE", "", 3, 8, false},
};

INSTANTIATE_TEST_SUITE_P(Record, ChosenFileStore, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

// The Directories tree: the root and each level down to the current directory open, each
// one level further in, then the subdirectories closed one level further; a root always
// shows its open folder.
TEST(DirectoryTree, OpenLevelsThenClosedSubdirectories) {
  const struct {
    const char* shown;
    std::vector<std::string> subdirectories;
    std::vector<std::string> lines;  // "name level open|closed path"
  } cases[] = {
      {"c:\\", {}, {"c:\\ 0 open \\"}},
      {"c:\\", {"apps", "windows"}, {"c:\\ 0 open \\", "apps 1 closed apps", "windows 1 closed windows"}},
      {"c:\\apps\\tools", {"old"},
       {"c:\\ 0 open \\", "apps 1 open \\apps", "tools 2 open \\apps\\tools", "old 3 closed old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<std::string> lines;
    for (const auto& l : DirectoryTree(c.shown, c.subdirectories))
      lines.push_back(l.name + " " + std::to_string(l.level) + (l.open ? " open " : " closed ") + l.path);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(PathLabel, DropsDirectoriesFromTheMiddleUntilThePathFits) {
  struct Case {
    const char* path;
    std::size_t room;  // characters that fit
    const char* shown;
  };
  const Case cases[] = {
      {"c:\\apps\\tools", 20, "c:\\apps\\tools"},
      {"c:\\apps\\tools\\photos", 19, "c:\\...\\tools\\photos"},
      {"c:\\apps\\tools\\photos", 13, "c:\\...\\photos"},
      {"c:\\apps\\tools\\photos", 3, "c:\\...\\photos"},  // nothing fits: the last name stays
      {"c:\\programs", 5, "c:\\programs"},                     // no directory to drop
      {"c:\\", 1, "c:\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenPath(c.path, [&](std::string_view text) { return text.size() <= c.room; }), c.shown) << c.path;
  }
}

}  // namespace
}  // namespace w16
