// Help files: topics by context number, paragraphs and list items, and the launcher's own file.

#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include "support/run.h"
#include "support/temp_dir.h"

using namespace w16;

TEST(HelpFile, TopicsParagraphsAndItems) {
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
  ASSERT_EQ(file->topics.size(), 2u);
  const HelpTopic* index = file->Index();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->title, "Index");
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
  for (const char* text : {".topic\n", ".topic x Title\n", "\n.topic 1x\n", ".topic -1 T\n"}) {
    std::string error;
    EXPECT_FALSE(ParseHelpFile(text, &error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

TEST(HelpFile, WithoutTopicsHasNoIndex) {
  auto file = ParseHelpFile("just text\n");
  ASSERT_TRUE(file);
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
