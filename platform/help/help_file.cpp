#include "platform/help/help_file.h"

#include <charconv>

#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

constexpr std::string_view kTopicMark = ".topic";

// Splits ".topic 12 Title" into its number and title; false when the number is missing or
// not a decimal number.
bool ParseTopicLine(std::string_view line, HelpTopic& topic) {
  std::string_view rest = TrimBlanks(line.substr(kTopicMark.size()));
  std::size_t end = rest.find_first_of(" \t");
  std::string_view number = rest.substr(0, end);
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), topic.context);
  if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) return false;
  topic.title = std::string(end == std::string_view::npos ? std::string_view() : TrimBlanks(rest.substr(end)));
  return true;
}

}  // namespace

const HelpTopic* HelpFile::Topic(std::uint32_t context) const {
  for (const HelpTopic& t : topics)
    if (t.context == context) return &t;
  return nullptr;
}

const HelpTopic* HelpFile::Index() const {
  if (const HelpTopic* index = Topic(0)) return index;
  return topics.empty() ? nullptr : &topics.front();
}

std::optional<HelpFile> ParseHelpFile(std::string_view text, std::string* error) {
  HelpFile file;
  HelpTopic* topic = nullptr;
  bool inParagraph = false;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t lf = text.find('\n');
    std::string_view raw = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = TrimBlanks(raw);

    if (line.substr(0, 1) == ";") continue;
    if (line.substr(0, kTopicMark.size()) == kTopicMark) {
      HelpTopic next;
      if (!ParseTopicLine(line, next)) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": a topic needs a context number";
        return std::nullopt;
      }
      const bool duplicate = file.Topic(next.context) != nullptr;
      file.topics.push_back(std::move(next));
      topic = &file.topics.back();
      if (duplicate) topic->context = UINT32_MAX;  // unreachable: the first one wins
      inParagraph = false;
      continue;
    }
    if (topic == nullptr) continue;
    if (line.empty()) {
      inParagraph = false;
      continue;
    }
    const bool item = line.substr(0, 2) == "* ";
    if (item || !inParagraph) {
      topic->paragraphs.push_back({item, std::string(item ? TrimBlanks(line.substr(2)) : line)});
      inParagraph = true;
    } else {
      topic->paragraphs.back().text.append(" ").append(line);
    }
  }
  // Topics made unreachable by a repeated number are dropped.
  std::erase_if(file.topics, [](const HelpTopic& t) { return t.context == UINT32_MAX; });
  return file;
}

}  // namespace w16
