/*
 * Checks a composer that joins items of mixed types into one shared text, read back through
 * ComposedText. Each call replaces the previous result, so the tests start with InitTextComposer
 * to be independent of each other.
 */
#include "common/text_composer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(TextComposer, EmptyBeforeFirstComposition) {
  InitTextComposer();
  EXPECT_EQ(ComposedText(), "");
}

TEST(TextComposer, EachCompositionStartsOver) {
  InitTextComposer();
  TextComposer("HELLO");
  TextComposer('x');
  EXPECT_EQ(ComposedText(), "x");  // not "xELLO"
}

TEST(TextComposer, WritesEveryKindOfItem) {
  InitTextComposer();
  // The null pointer and the empty optional both add nothing, so "D:" follows the first item
  // directly.
  const char* absent = nullptr;
  std::optional<std::string> noTitle;
  TextComposer("No disc in CDROM drive ", absent, noTitle, std::string("D:"), ' ',
               std::int16_t{-7}, ',', std::int32_t{INT_MIN}, ',', std::int32_t{0}, ',',
               std::int16_t{32767});
  EXPECT_EQ(ComposedText(), "No disc in CDROM drive D: -7,-2147483648,0,32767");
}

TEST(TextComposer, OverlongCompositionIsCutAtCapacity) {
  InitTextComposer();
  std::string longText(kComposerCapacity + 100, 'a');
  TextComposer(longText, "tail", std::int32_t{12345});
  EXPECT_EQ(ComposedText(), std::string(kComposerCapacity, 'a'));
  // A composition cut at capacity must not affect the next one.
  TextComposer("short");
  EXPECT_EQ(ComposedText(), "short");
}
