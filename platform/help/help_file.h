#pragma once
// Help files of w16's own text format. A line ".topic N Title" starts the topic with context
// number N (0 is the index); the lines after it, up to the next ".topic", are its text, in
// which a blank line ends a paragraph and a line starting with "* " is a list item. Lines
// starting with ";" are comments. Text before the first topic is ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct HelpParagraph {
  bool listItem = false;
  std::string text;  // the paragraph's lines joined with single blanks
};

struct HelpTopic {
  std::uint32_t context = 0;
  std::string title;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // in file order

  // The topic with that context number; nullptr when the file has none.
  const HelpTopic* Topic(std::uint32_t context) const;
  // The index: topic 0, else the first topic; nullptr for a file without topics.
  const HelpTopic* Index() const;
};

// Parses the text of a help file. A ".topic" line without a valid number is an error, with
// the line named; duplicate context numbers keep the first topic.
std::optional<HelpFile> ParseHelpFile(std::string_view text, std::string* error = nullptr);

}  // namespace w16
