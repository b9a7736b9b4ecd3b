#pragma once
// Help files of w16's own text format. A line ".topic N Title" starts the topic with context
// number N (0 is the index); the lines after it, up to the next ".topic", are its text, in
// which a blank line ends a paragraph and a line starting with "* " is a list item. In the
// text, "{N shown text}" is a jump to topic N. A line ".keywords a, b" gives the topic the
// keywords Search offers. Lines starting with ";" are comments. Text before the first topic
// is ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct HelpJump {
  std::size_t start = 0;   // where the jump's text lies in its paragraph's text
  std::size_t length = 0;
  std::uint32_t context = 0;  // the topic it leads to
  bool operator==(const HelpJump&) const = default;
};

struct HelpParagraph {
  bool listItem = false;
  std::string text;  // the paragraph's lines joined with single blanks, jumps as shown
  std::vector<HelpJump> jumps;
};

struct HelpTopic {
  std::uint32_t context = 0;
  std::string title;
  std::vector<std::string> keywords;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // in file order

  // The topic with that context number; nullptr when the file has none.
  const HelpTopic* Topic(std::uint32_t context) const;
  // The index: topic 0, else the first topic; nullptr for a file without topics.
  const HelpTopic* Index() const;
};

// Parses the text of a help file. A ".topic" line without a valid number, an unclosed jump
// and a jump to a topic the file does not have are errors, with the line named; duplicate
// context numbers keep the first topic.
std::optional<HelpFile> ParseHelpFile(std::string_view text, std::string* error = nullptr);

}  // namespace w16
