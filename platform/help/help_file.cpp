/*
 * Turns the text of a help file into topics, paragraphs and jumps in one pass over its lines,
 * followed by a check of the jumps. The line loop picks the helper for each line, while the
 * current topic and the open paragraph carry over from line to line. Jumps are collected on the
 * way and looked up after the last line, because a jump may lead to a topic further down. The
 * first error ends the parse without a result.
 */
#include "platform/help/help_file.h"

#include <charconv>

#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

constexpr std::string_view kTopicMark = ".topic";
constexpr std::string_view kKeywordsMark = ".keywords";

bool ParseNumber(std::string_view text, std::uint32_t& n) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The number must fill the whole text: "12" passes, "12a" stops at the "a" and fails, and
  // 4294967296 fails as out of range. On "12a" `n` has already become 12, so use it only after
  // true.
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Splits ".topic 12 Title" into its number and title; false when the number is missing or
// not a decimal number.
bool ParseTopicLine(std::string_view line, HelpTopic& topic) {
  std::string_view rest = TrimBlanks(line.substr(kTopicMark.size()));
  std::size_t end = rest.find_first_of(" \t");
  // Without a blank `end` is npos: the number is then the whole rest, and the title stays empty.
  if (!ParseNumber(rest.substr(0, end), topic.context)) return false;
  topic.title = std::string(end == std::string_view::npos ? std::string_view() : TrimBlanks(rest.substr(end)));
  return true;
}

void ParseKeywords(std::string_view list, std::vector<std::string>& keywords) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view word = TrimBlanks(list.substr(0, comma));
    // Empty entries are skipped, so "a, ,b" gives "a" and "b".
    if (!word.empty()) keywords.emplace_back(word);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
}

// The line number is kept because a missing target is found only after the last line, when the
// message still has to name the line of the jump.
struct PendingJump {
  std::uint32_t context;
  int line;
};

// Appends a line of text to the paragraph, its "{N text}" jumps taken out as jumps; false
// for a jump without its closing brace. A brace not followed by a number and a blank is
// ordinary text.
bool AppendText(std::string_view line, int lineNumber, HelpParagraph& p, std::vector<PendingJump>& pending) {
  while (!line.empty()) {
    const std::size_t open = line.find('{');
    p.text.append(line.substr(0, open));
    if (open == std::string_view::npos) return true;
    line = line.substr(open + 1);
    const std::size_t blank = line.find(' ');
    HelpJump jump;
    if (blank == std::string_view::npos || !ParseNumber(line.substr(0, blank), jump.context)) {
      // The brace goes back into the text and the scan resumes right behind it, so in "{x} {3 Go}"
      // the first brace stays text and the second still makes a jump.
      p.text += '{';
      continue;
    }
    const std::size_t close = line.find('}');
    if (close == std::string_view::npos) return false;
    // What stands before the blank is all digits, so `close` lies behind `blank` and the length
    // cannot wrap. For "{12 Files}" the line is now "12 Files}", with blank 2 and close 8: the 5
    // characters from 3 on, "Files", are shown.
    const std::string_view shown = TrimBlanks(line.substr(blank + 1, close - blank - 1));
    // Taken before the append, so that it is the offset of the jump's first character in the whole
    // paragraph, earlier lines included.
    jump.start = p.text.size();
    jump.length = shown.size();
    p.text.append(shown);
    p.jumps.push_back(jump);
    pending.push_back({jump.context, lineNumber});
    line = line.substr(close + 1);
  }
  return true;
}

bool Fail(std::string* error, int line, const std::string& what) {
  if (error) *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

}  // namespace

// The result points into `topics`, and the viewer subtracts topics.data() from it to get an index.
// It holds only until the vector changes.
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
  std::vector<PendingJump> jumps;
  bool inParagraph = false;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t lf = text.find('\n');
    std::string_view raw = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = TrimBlanks(raw);

    // Comment and keyword lines leave `inParagraph` alone, so the text before and after them stays
    // one paragraph.
    if (line.substr(0, 1) == ";") continue;
    if (line.substr(0, kTopicMark.size()) == kTopicMark) {
      HelpTopic next;
      if (!ParseTopicLine(line, next)) {
        Fail(error, lineNumber, "a topic needs a context number");
        return std::nullopt;
      }
      // Looked up before the push, or the new topic would find itself.
      const bool duplicate = file.Topic(next.context) != nullptr;
      file.topics.push_back(std::move(next));
      // Taken anew after each push, which may move the topics in memory.
      topic = &file.topics.back();
      // The topic stays in the list until the end so that its lines have somewhere to go. They are
      // parsed like others, and a bad jump in them is still an error.
      if (duplicate) topic->context = UINT32_MAX;  // unreachable: the first one wins
      inParagraph = false;
      continue;
    }
    if (topic == nullptr) continue;
    if (line.substr(0, kKeywordsMark.size()) == kKeywordsMark) {
      ParseKeywords(line.substr(kKeywordsMark.size()), topic->keywords);
      continue;
    }
    if (line.empty()) {
      inParagraph = false;
      continue;
    }
    const bool item = line.substr(0, 2) == "* ";
    // An item starts a paragraph even without a blank line before it; lines without "* " that
    // follow it continue the item.
    if (item || !inParagraph) {
      topic->paragraphs.push_back({item, "", {}});
      inParagraph = true;
    } else {
      topic->paragraphs.back().text.append(" ");
    }
    if (!AppendText(item ? TrimBlanks(line.substr(2)) : line, lineNumber, topic->paragraphs.back(), jumps)) {
      Fail(error, lineNumber, "a jump needs its closing brace");
      return std::nullopt;
    }
  }
  // Topics made unreachable by a repeated number are dropped.
  std::erase_if(file.topics, [](const HelpTopic& t) { return t.context == UINT32_MAX; });
  // Runs after the dropped topics are gone, in file order, so the first bad jump is the one
  // reported.
  for (const PendingJump& jump : jumps)
    if (!file.Topic(jump.context)) {
      Fail(error, jump.line, "a jump to topic " + std::to_string(jump.context) + ", which the file does not have");
      return std::nullopt;
    }
  return file;
}

}  // namespace w16
