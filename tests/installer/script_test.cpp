// The installation script: where it is found, what each read yields with its default and
// its room, and how a [Files] value names its destination.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "installer/copy_engine.h"
#include "installer/script.h"
#include "support/temp_dir.h"

using namespace testing_support;

namespace {

// A w16 root of the test's own: C: in its folder c, Z: the host's root.
class OwnRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "c");
    WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nZ=/\n");
    ::setenv("W16_ROOT", dir.path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("W16_ROOT"); }
  TempDir dir;
};

TEST(LocateScript, TheScriptAndTheSourceAreTheProgramsDirectory) {
  struct Case {
    const char* program;
    const char* scriptPath;
    const char* sourceDir;
  };
  const Case cases[] = {
      {"A:\\SETUP.EXE", "A:\\Setup.inf", "A:\\"},
      {"D:\\DISK1\\SETUP.EXE", "D:\\DISK1\\Setup.inf", "D:\\DISK1\\"},
      {"Z:\\HOME\\ME\\BUILD\\BIN\\SETUP", "Z:\\HOME\\ME\\BUILD\\BIN\\Setup.inf", "Z:\\HOME\\ME\\BUILD\\BIN\\"},
      // A program on no drive has no directory: the script is looked for by name alone.
      {"", "Setup.inf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    InstallState state;
    LocateScriptFrom(c.program, state);
    EXPECT_EQ(state.scriptPath, c.scriptPath);
    EXPECT_EQ(state.sourceDir, c.sourceDir);
  }
}

class ScriptReads : public OwnRoot {
 protected:
  InstallState Script(const std::string& text) {
    WriteFile(dir / "Setup.inf", text);
    InstallState state;
    state.scriptPath = "Z:" + dir.path() + "/Setup.inf";
    for (char& c : state.scriptPath) if (c == '/') c = '\\';
    return state;
  }
};

TEST_F(ScriptReads, AMissingScriptReadsAsDefaults) {
  InstallState state;
  state.scriptPath = "Z:" + dir.path() + "\\NOWHERE\\Setup.inf";
  EXPECT_EQ(ReadProductName(state), "");
  EXPECT_EQ(ReadDefaultDir(state), "c:\\");
  EXPECT_EQ(ReadReadMe(state), "");
  EXPECT_EQ(ReadSpaceNeeded(state), 0);
  EXPECT_TRUE(ReadFileKeys(state).empty());
}

TEST_F(ScriptReads, ValuesAreCutToTheirRoom) {
  const std::string name(120, 'N'), dir60(60, 'D'), readMe(70, 'R'), value(70, 'V');
  InstallState state = Script("[Setup]\r\nName=" + name + "\r\nDefDir=" + dir60 + "\r\nReadMe=" + readMe +
                              "\r\nSpaceNeeded=65535\r\n[Files]\r\nA=" + value + "\r\n");
  EXPECT_EQ(ReadProductName(state), name.substr(0, 99));
  EXPECT_EQ(ReadDefaultDir(state), dir60.substr(0, 50));
  EXPECT_EQ(ReadReadMe(state), readMe.substr(0, 50));
  EXPECT_EQ(ReadSpaceNeeded(state), 65535);
  EXPECT_EQ(ReadFileValue(state, "a"), value.substr(0, 50));
}

TEST_F(ScriptReads, SpaceNeededByTheIntegerRuleReadWhole) {
  const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
      {"850", 850}, {"abc", 0}, {"-5", 0}, {"12kB", 12}, {"", 0},
      // Above 16 bits the figure is what the product needs, never a wrapped one.
      {"70000", 70000}, {"4294967295", 4294967295u},
      // Beyond 32 bits it fits no number: refused, not cut or wrapped.
      {"4294967296", std::nullopt}, {"99999999999999999999999kB", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadSpaceNeeded(Script(std::string("[setup]\nspaceneeded=") + text + "\n")), expected);
  }
}

TEST_F(ScriptReads, FileKeysInOrderWithEmptyValuesAndRepeats) {
  InstallState state = Script("[Files]\nB.EX_=$D\\B.EXE\nEMPTY=\nA.TXT=$W\\A.TXT\nB.EX_=$S\\OTHER\n");
  EXPECT_EQ(ReadFileKeys(state), (std::vector<std::string>{"B.EX_", "EMPTY", "A.TXT", "B.EX_"}));
  // A repeated key reads as its first value each time.
  EXPECT_EQ(ReadFileValue(state, "B.EX_"), "$D\\B.EXE");
  EXPECT_EQ(ReadFileValue(state, "EMPTY"), "");
}

TEST_F(ScriptReads, KeyListsAreReadWholePastTheOldBuffer) {
  // 5,000 names of 12 characters: a list cut to 1,024 characters held 78 of them.
  std::string files = "[Files]\n", items = "[ProgManItems]\n";
  for (int i = 0; i < 5000; ++i) {
    files += "FILE" + std::to_string(10000 + i) + ".TXT=$D\\X\n";
    items += "ITEM" + std::to_string(10000 + i) + "=G,N,P\n";
  }
  const InstallState state = Script(files + items);
  for (const char* section : {"Files", "ProgManItems"}) {
    SCOPED_TRACE(section);
    const std::vector<std::string> keys = ReadSectionKeys(state, section);
    ASSERT_EQ(keys.size(), 5000u);
    EXPECT_EQ(keys.back(), std::string(section[0] == 'F' ? "FILE" : "ITEM") + "14999" + (section[0] == 'F' ? ".TXT" : ""));
  }
}

using ResolveDestinationTest = OwnRoot;

TEST_F(ResolveDestinationTest, TokensInEitherCaseAndTheRestAsWritten) {
  const struct {
    const char* value;
    std::optional<std::string> dest;
  } cases[] = {
      {"$D\\APP.EXE", "C:\\APP\\APP.EXE"},
      {"$d\\app.exe", "C:\\APP\\app.exe"},
      {"$DAPP.EXE", "C:\\APPAPP.EXE"},  // no separator is added
      {"$W\\APP.INI", "C:\\WINDOWS\\APP.INI"},
      {"$s\\APP.DLL", "C:\\WINDOWS\\SYSTEM\\APP.DLL"},
      {"$D", "C:\\APP"},
      {"C:\\APP.EXE", std::nullopt},
      {"$X\\APP.EXE", std::nullopt},
      {"$", std::nullopt},
      {"D\\APP.EXE", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ResolveDestination(c.value, "C:\\APP"), c.dest);
  }
}

}  // namespace
