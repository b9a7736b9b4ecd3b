// Help files: topics by context number, paragraphs and list items, and the launcher's own file.

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"

#include <gtest/gtest.h>

#include "support/run.h"
#include "support/temp_dir.h"

using namespace w16;

TEST(HelpFile, TopicsParagraphsAndItems) {
  // The input mixes bare newlines with carriage-return pairs, and both must parse alike. Text
  // ahead of the first topic line and the semicolon line leave no trace in the result.
  auto file = ParseHelpFile(
      "ignored before the first topic\n"
      "; a comment\r\n"
      ".topic 0 Index\r\n"
      "First line\r\n"
      "continued.\r\n"
      "\r\n"
      "* an item\r\n"
      "  wrapped\r\n"
      "* another\r\n"
      ".topic 2   Registering a disc  \n"
      "Text.\n"
      ".topic 2 Duplicate\n"
      "never shown\n");
  ASSERT_TRUE(file);
  // Number 2 is declared twice but counts once: the first declaration wins, so Topic(2) below
  // still has its own title, with the surrounding spaces trimmed.
  ASSERT_EQ(file->topics.size(), 2u);
  const HelpTopic* index = file->Index();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->title, "Index");
  // The blank line ends the first paragraph and each asterisk starts another, while a line that
  // merely continues is joined on with one space.
  ASSERT_EQ(index->paragraphs.size(), 3u);
  EXPECT_EQ(index->paragraphs[0].text, "First line continued.");
  EXPECT_FALSE(index->paragraphs[0].listItem);
  EXPECT_EQ(index->paragraphs[1].text, "an item wrapped");
  EXPECT_TRUE(index->paragraphs[1].listItem);
  EXPECT_EQ(index->paragraphs[2].text, "another");
  ASSERT_NE(file->Topic(2), nullptr);
  EXPECT_EQ(file->Topic(2)->title, "Registering a disc");
  EXPECT_EQ(file->Topic(3), nullptr);
}

TEST(HelpFile, BadTopicLinesAreNamed) {
  // In turn: no number, a word for a number, digits with a letter attached, and a negative number.
  for (const char* text : {".topic\n", ".topic x Title\n", "\n.topic 1x\n", ".topic -1 T\n"}) {
    std::string error;
    EXPECT_FALSE(ParseHelpFile(text, &error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

TEST(HelpFile, JumpsAndKeywords) {
  auto file = ParseHelpFile(
      ".topic 0 Index\n"
      ".keywords drive, CD-ROM drive ,\n"
      "See {1 the first use} and {2 Registering}.\n"
      "A {brace} stays.\n"
      "* {1 item jump}\n"
      ".topic 1 First use\n"
      ".topic 2 Register\n");
  ASSERT_TRUE(file);
  const HelpTopic& index = file->topics[0];
  // Keywords split at commas only, so the inner space survives; the empty piece after the last
  // comma is dropped.
  EXPECT_EQ(index.keywords, (std::vector<std::string>{"drive", "CD-ROM drive"}));
  ASSERT_EQ(index.paragraphs.size(), 2u);
  EXPECT_EQ(index.paragraphs[0].text, "See the first use and Registering. A {brace} stays.");
  // Each jump is start, length and topic, counted in the text once the markup is gone. "See " puts
  // the first at 4; its 13 characters and " and " put the second at 4 + 13 + 5 = 22. A brace with
  // no number after it stays as text.
  EXPECT_EQ(index.paragraphs[0].jumps, (std::vector<HelpJump>{{4, 13, 1}, {22, 11, 2}}));
  EXPECT_EQ(index.paragraphs[1].text, "item jump");
  EXPECT_EQ(index.paragraphs[1].jumps, (std::vector<HelpJump>{{0, 9, 1}}));
}

TEST(HelpFile, BadJumpsAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {".topic 0 I\nok\n{1 never closed\n.topic 1 T\n", "line 3: a jump needs its closing brace"},
      {".topic 0 I\n\nsee {7 nowhere}\n", "line 3: a jump to topic 7, which the file does not have"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseHelpFile(text, &error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(HelpFile, WithoutTopicsHasNoIndex) {
  auto file = ParseHelpFile("just text\n");
  ASSERT_TRUE(file);
  // Parsing succeeds with no topics at all, so a caller has to test the index for null separately.
  EXPECT_EQ(file->Index(), nullptr);
}

TEST(HelpFile, TheLaunchersHelpHasItsIndexAndRegistrationTopic) {
  std::string error;
  auto file = ParseHelpFile(
      testing_support::ReadFile(testing_support::SourceDir() + "/launcher/resources/Tuvo.HLP"), &error);
  ASSERT_TRUE(file) << error;
  ASSERT_NE(file->Topic(0), nullptr);
  ASSERT_NE(file->Topic(2), nullptr);
  EXPECT_EQ(file->Topic(2)->title, "Registering a disc");
}

// Lines keep the jumps as spans of their own, wherever the wrap falls; one pixel a
// character makes the widths plain.
TEST(HelpLayout, WrapsAndKeepsJumpsAsSpans) {
  auto file = ParseHelpFile(
      ".topic 0 I\n"
      "See {1 the first use} now.\n"
      "\n"
      "* {1 a}\n"
      "* b\n"
      "\n"
      "Averyveryverylongword.\n"
      ".topic 1 F\n");
  ASSERT_TRUE(file);
  const auto lines = LayOutTopic(file->topics[0], 12, [](std::string_view t) { return static_cast<int>(t.size()); });
  std::vector<std::string> shown;
  for (const HelpLine& line : lines) {
    std::string text;
    for (const HelpSpan& span : line.spans) {
      // The brackets added below count in the size too, so this comparison suits lines whose jump
      // comes last, as they do here.
      EXPECT_EQ(span.x, static_cast<int>(text.size()));
      text += span.jump >= 0 ? "[" + span.text + "]" : span.text;
    }
    shown.push_back(text);
  }
  // With 12 columns, "See the first" would need 13, so the jump splits over two lines. The
  // 22-character word has no space to break at and is cut into 12 and 10.
  EXPECT_EQ(shown, (std::vector<std::string>{"See [the]", "[first use]", "now.", "", "\x95 [a]", "\x95 b", "",
                                             "Averyveryver", "ylongword."}));
  // The jump split over two lines still counts once, and two jumps to the same topic stay
  // separate.
  EXPECT_EQ(TopicJumps(file->topics[0]).size(), 2u);
}
