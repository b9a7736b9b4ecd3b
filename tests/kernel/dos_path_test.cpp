// The syntax of DOS paths and the rules of "." and "..".

#include <gtest/gtest.h>

#include "platform/kernel/dos_path.h"

using namespace w16;

TEST(DosPath, Parses) {
  using Parts = std::vector<std::string>;
  // A drive of 0 means the text named none. The parts keep their case and their "..", while
  // doubled separators, a closing separator and a closing dot leave nothing behind.
  struct Case {
    std::string text;
    char drive;
    bool rooted;
    Parts parts;
  } cases[] = {
      {"C:\\SETUP\\README.TXT", 'C', true, {"SETUP", "README.TXT"}},
      {"d:photos", 'D', false, {"photos"}},
      {"D:", 'D', false, {}},
      {"\\WINDOWS", 0, true, {"WINDOWS"}},
      {"SUB\\..\\X", 0, false, {"SUB", "..", "X"}},
      {"A//B\\\\C\\", 0, false, {"A", "B", "C"}},
      {"/unix/style", 0, true, {"unix", "style"}},
      {"README.", 0, false, {"README"}},
      {".", 0, false, {"."}},
      {"", 0, false, {}},
      {"My Photos\\\xe9t\xe9", 0, false, {"My Photos", "\xe9t\xe9"}},
  };
  for (const Case& c : cases) {
    auto p = ParseDosPath(c.text);
    ASSERT_TRUE(p) << c.text;
    EXPECT_EQ(p->drive, c.drive) << c.text;
    EXPECT_EQ(p->rooted, c.rooted) << c.text;
    EXPECT_EQ(p->parts, c.parts) << c.text;
  }
}

TEST(DosPath, RefusesWhatNoDosPathHolds) {
  // Three characters of root and MAX_PATH - 3 letters make exactly MAX_PATH characters, one too
  // many; the same text one letter shorter is accepted below.
  const std::string tooLong = "C:\\" + std::string(MAX_PATH - 3, 'A');
  // The length 3 given for "A\0B" keeps the null byte in the string; without it the text would end
  // at "A", a valid name.
  for (const std::string& text : {std::string("1:\\X"), std::string(":X"), std::string("A*B"), std::string("A?"),
                                   std::string("A\"B"), std::string("A<B"), std::string("A|B"), std::string("C:\\A:B"),
                                   std::string("A\tB"), std::string("...\\X"), std::string("A\x81"),
                                   std::string("A\0B", 3), tooLong})
    EXPECT_FALSE(ParseDosPath(text)) << text;
  EXPECT_TRUE(ParseDosPath(tooLong.substr(0, MAX_PATH - 1)));
  // The second argument lets wildcards through, which the default refuses, as "A*B" shows above.
  EXPECT_TRUE(ParseDosPath("C:\\*.*", true));
}

TEST(DosPath, DotDotNeverRisesAboveTheRoot) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(ApplyParts({"A", "B"}, {"..", "C"}), (Parts{"A", "C"}));
  // The first ".." removes A, the other two find nothing left to remove, and X lands in the root.
  EXPECT_EQ(ApplyParts({"A"}, {"..", "..", "..", "X"}), (Parts{"X"}));
  EXPECT_EQ(ApplyParts({}, {".", "..", "."}), Parts{});
}

TEST(DosPath, Formats) {
  EXPECT_EQ(FormatDosPath('C', {}), "C:\\");
  EXPECT_EQ(FormatDosPath('D', {"A", "B.TXT"}), "D:\\A\\B.TXT");
}
