// The character sets of DOS names: ANSI <-> OEM for paths, UTF-8 host names <-> ANSI.

#include <gtest/gtest.h>

#include "platform/kernel/code_pages.h"

using namespace w16;

TEST(CodePages, AnsiAndOemConvertWhatBothHave) {
  struct Case {
    std::string ansi;
    std::string oem;
  } cases[] = {
      {"C:\\SETUP\\README.TXT", "C:\\SETUP\\README.TXT"},
      {"\xe9t\xe9", "\x82t\x82"},          // été
      {"\xc4\xd6\xdc\xdf", "\x8e\x99\x9a\xe1"},  // ÄÖÜß
      {"\xa3\xb5\xf1", "\x9c\xe6\xa4"},    // £µñ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiToOem(c.ansi), c.oem) << c.ansi;
    EXPECT_EQ(OemToAnsi(c.oem), c.ansi) << c.ansi;
  }
}

TEST(CodePages, CharactersTheOtherSetLacksBecomeUnderscore) {
  EXPECT_EQ(AnsiToOem("\x80 \xc0"), "_ _");  // € and À have no OEM form
  EXPECT_EQ(OemToAnsi("\xb0\xc9"), "__");    // box-drawing characters have no ANSI form
  EXPECT_FALSE(FitsOem("\x80"));
  EXPECT_TRUE(FitsOem("\xe9"));
}

TEST(CodePages, EveryCharacterBothHaveSurvivesTheRoundTrip) {
  for (int c = 1; c < 256; ++c) {
    const std::string ansi(1, static_cast<char>(c));
    if (FitsOem(ansi)) EXPECT_EQ(OemToAnsi(AnsiToOem(ansi)), ansi) << c;
  }
}

TEST(CodePages, HostNamesHaveAnAnsiFormOnlyWhenValidAndRepresentable) {
  EXPECT_EQ(HostNameToAnsi("caf\xc3\xa9"), "caf\xe9");
  EXPECT_EQ(HostNameToAnsi("\xe2\x82\xac"), "\x80");  // € is in Windows-1252
  EXPECT_EQ(HostNameToAnsi("\xe6\x97\xa5"), std::nullopt);  // a CJK character
  EXPECT_EQ(HostNameToAnsi("bad\xff"), std::nullopt);
  EXPECT_EQ(HostNameToAnsi("\xc0\xaf"), std::nullopt);  // overlong "/"
  EXPECT_EQ(HostNameToAnsi("cut\xc3"), std::nullopt);
  EXPECT_EQ(AnsiToHostName("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
}
