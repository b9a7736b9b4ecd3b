/*
 * Exercises a splitter that keeps its place between calls. Passing a text starts a new scan,
 * passing null continues it, and null comes back once the last field has been given. Since that
 * cursor outlives the call, the text must stay alive and unmoved during a scan.
 */
#include "common/tokenizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every field NextToken gives for the text, in order; nullopt marks the final null.
std::vector<std::optional<std::string>> Fields(std::string text) {
  std::vector<std::optional<std::string>> fields;
  char* t = NextToken(text.data(), ',');
  // The bound keeps a splitter that never returns null from hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    if (t == nullptr) {
      fields.push_back(std::nullopt);
      break;
    }
    fields.emplace_back(t);
    t = NextToken(nullptr, ',');
  }
  return fields;
}

}  // namespace

TEST(NextToken, SplitsKeepingEmptyFields) {
  using F = std::vector<std::optional<std::string>>;
  struct Case {
    std::string text;
    F expected;
  } cases[] = {
      {"a,,b", F{"a", "", "b", std::nullopt}},
      {"a,", F{"a", "", std::nullopt}},
      {"", F{"", std::nullopt}},
      {",title", F{"", "title", std::nullopt}},
      {"D:\\VIEW.EXE,Photo viewer,extra", F{"D:\\VIEW.EXE", "Photo viewer", "extra", std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(c.text), c.expected) << c.text;
}

TEST(NextToken, CutsTheTextInPlace) {
  std::string text = "cmd,title";
  NextToken(text.data(), ',');
  // The explicit length 9 (3 + 1 + 5) keeps the NUL that replaced the comma in the comparison.
  EXPECT_EQ(text, std::string("cmd\0title", 9));
}

TEST(NextToken, NullWithNoCursorLeftGivesNull) {
  std::string text = "only";
  NextToken(text.data(), ',');
  EXPECT_EQ(NextToken(nullptr, ','), nullptr);
  EXPECT_EQ(NextToken(nullptr, ','), nullptr);
}
