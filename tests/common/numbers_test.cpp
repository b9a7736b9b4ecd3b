/*
 * Pins down the number and character helpers: text to a signed 32-bit value in decimal or $-hex
 * with 0 for malformed text, ASCII-only upper-casing, and signed maximum and minimum.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <string>

TEST(StrToLong, Table) {
  struct Case {
    std::string text;
    std::int32_t expected;
  } cases[] = {
      {"  42", 42},
      {"-7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"$1f", 31},
      {"$FFFFFFFF", -1},
      {"-$1", -1},
      {"$00000000FF", 255},  // leading zeros are not significant bits
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"007", 7},
      // Everything else is 0.
      {"42a", 0},
      {"", 0},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"4 2", 0},
      {"$", 0},
      {"-", 0},
      {"$100000000", 0},
      {"42 ", 0},
      {"$G", 0},
      {"99999999999999999999999", 0},
      {std::string("12\0" "34", 5), 12},  // the text ends at NUL
  };
  for (const Case& c : cases) EXPECT_EQ(StrToLong(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UpCaseChar, OnlyAsciiLettersChange) {
  EXPECT_EQ(UpCaseChar('a'), 'A');
  EXPECT_EQ(UpCaseChar('z'), 'Z');
  // The bytes above 0x7F stand for accented letters in single-byte code pages and must come back
  // unchanged.
  for (char c : std::string("AZ09$:\\ \xe9\xe0\xff")) EXPECT_EQ(UpCaseChar(c), c);
}

TEST(MaxMinLong, Signed) {
  EXPECT_EQ(MaxLong(-1, -5), -1);
  EXPECT_EQ(MinLong(-1, -5), -5);
  // Nested as a clamp: MinLong(-30, 600) gives -30, then the lower bound raises it to 10.
  EXPECT_EQ(MaxLong(10, MinLong(-30, 600)), 10);
}
