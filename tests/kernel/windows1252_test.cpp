// The code page of the programs' texts against the host's UTF-8.

#include <gtest/gtest.h>

#include "platform/kernel/windows1252.h"

namespace {

using namespace w16;

// Pins the byte-to-character mapping in both directions, then whole strings, and what becomes of
// input that has no Windows-1252 form.
TEST(Windows1252, TheRangeThatDiffersFromLatin1) {
  EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252ToUnicode(0x92), U'\u2019');
  EXPECT_EQ(Windows1252ToUnicode(0x81), U'\u0081') << "undefined bytes map to themselves";
  EXPECT_EQ(Windows1252ToUnicode(0xE9), U'\u00E9');
  EXPECT_EQ(UnicodeToWindows1252(U'\u20AC'), 0x80);
  EXPECT_EQ(UnicodeToWindows1252(U'\u0100'), -1);
}

TEST(Windows1252, Utf8RoundTrip) {
  const std::string all = [] {
    std::string s;
    // Covers the undefined bytes too, so the trip holds only if no two bytes share a character.
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
  }();
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
  EXPECT_EQ(Windows1252ToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
}

TEST(Windows1252, Utf8ThatDoesNotFit) {
  EXPECT_EQ(Utf8ToWindows1252("\xe4\xb8\xad!"), "?!") << "no such character";
  EXPECT_EQ(Utf8ToWindows1252("a\xc3"), "a") << "cut short";
  // The literal is in two pieces because \xffb would be read as a single hex escape.
  EXPECT_EQ(Utf8ToWindows1252("\xff" "b\x80"), "b") << "not UTF-8";
}

}  // namespace
