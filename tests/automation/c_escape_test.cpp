// The escapes shared by the trace and the script.

#include "platform/trace/c_escape.h"

#include <gtest/gtest.h>

using w16::CEscape;
using w16::CUnescape;

TEST(CEscape, EveryByteComesBack) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(CUnescape(CEscape(all)), all);
  EXPECT_EQ(CEscape("Cannot open source file:\r\nA:\\X \"\xe9\""), "Cannot open source file:\\r\\nA:\\\\X \\\"\\xe9\\\"");
}

TEST(CUnescape, ABackslashThatStartsNoEscapeStays) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"D:\\VIEW.EXE", "D:\\VIEW.EXE"},   // single backslashes, as a user writes a path
      {"D:\\\\VIEW.EXE", "D:\\VIEW.EXE"}, // escaped
      {"C:\\XTOOLS", "C:\\XTOOLS"},      // \X is no escape (only \x with two hex digits)
      {"\\xzz", "\\xzz"},
      {"\\x4", "\\x4"},
      {"\\x41", "A"},
      {"end\\", "end\\"},
      {"a\\rb", "a\rb"},
  };
  for (const Case& c : cases) EXPECT_EQ(CUnescape(c.text), c.expected) << c.text;
}
