#include "platform/help/help_layout.h"

#include <algorithm>

namespace w16 {

namespace {

constexpr char kBullet[] = "\x95 ";    // Windows-1252 bullet
constexpr char kItemIndent[] = "   ";  // continuation lines of a list item
constexpr char kPlain = 0;             // mark of a character outside every jump

// A text with one mark a character: 0 for plain text, else the jump's index + 1.
struct Marked {
  std::string text;
  std::string marks;
  void Append(std::string_view t, char mark) {
    text.append(t);
    marks.append(t.size(), mark);
  }
};

Marked MarkParagraph(const HelpParagraph& p, int firstJump) {
  Marked m;
  m.Append(p.text, kPlain);
  for (std::size_t j = 0; j < p.jumps.size(); ++j) {
    const HelpJump& jump = p.jumps[j];
    // A mark is one byte: jumps past the 255th of a topic show as plain text.
    if (jump.start + jump.length <= m.marks.size() && firstJump + static_cast<int>(j) < 255)
      std::fill_n(m.marks.begin() + static_cast<std::ptrdiff_t>(jump.start), jump.length,
                  static_cast<char>(firstJump + static_cast<int>(j) + 1));
  }
  return m;
}

HelpLine ToLine(const Marked& line, const std::function<int(std::string_view)>& measure) {
  HelpLine out;
  std::size_t start = 0;
  while (start < line.text.size()) {
    std::size_t end = start;
    while (end < line.text.size() && line.marks[end] == line.marks[start]) ++end;
    out.spans.push_back({measure(std::string_view(line.text).substr(0, start)), line.text.substr(start, end - start),
                         line.marks[start] == kPlain ? -1 : static_cast<unsigned char>(line.marks[start]) - 1});
    start = end;
  }
  return out;
}

// Greedy word wrap of one paragraph; the first line starts with `first`, the others with
// `rest`.
void WrapParagraph(const Marked& p, const std::string& first, const std::string& rest, int width,
                   const std::function<int(std::string_view)>& measure, std::vector<HelpLine>& lines) {
  Marked line;
  line.Append(first, kPlain);
  bool lineHasWord = false;
  std::size_t pos = 0;
  while (pos < p.text.size()) {
    std::size_t end = p.text.find(' ', pos);
    if (end == std::string::npos) end = p.text.size();
    const std::size_t wordStart = pos, wordLength = end - pos;
    pos = end + 1;
    if (wordLength == 0) continue;
    Marked candidate = line;
    if (lineHasWord) candidate.Append(" ", p.marks[wordStart - 1]);
    candidate.text.append(p.text, wordStart, wordLength);
    candidate.marks.append(p.marks, wordStart, wordLength);
    if (!lineHasWord || measure(candidate.text) <= width) {
      line = std::move(candidate);
      lineHasWord = true;
    } else {
      lines.push_back(ToLine(line, measure));
      line = Marked();
      line.Append(rest, kPlain);
      line.text.append(p.text, wordStart, wordLength);
      line.marks.append(p.marks, wordStart, wordLength);
    }
    // A word wider than the pane is cut, so that no line is wider than the pane.
    while (measure(line.text) > width && line.text.size() > rest.size() + 1) {
      std::size_t fit = line.text.size() - 1;
      while (fit > rest.size() + 1 && measure(std::string_view(line.text).substr(0, fit)) > width) --fit;
      Marked head{line.text.substr(0, fit), line.marks.substr(0, fit)};
      lines.push_back(ToLine(head, measure));
      Marked tail;
      tail.Append(rest, kPlain);
      tail.text.append(line.text, fit);
      tail.marks.append(line.marks, fit);
      line = std::move(tail);
    }
  }
  lines.push_back(ToLine(line, measure));
}

}  // namespace

std::vector<HelpJump> TopicJumps(const HelpTopic& topic) {
  std::vector<HelpJump> jumps;
  for (const HelpParagraph& p : topic.paragraphs) jumps.insert(jumps.end(), p.jumps.begin(), p.jumps.end());
  return jumps;
}

std::vector<HelpLine> LayOutTopic(const HelpTopic& topic, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<HelpLine> lines;
  int jumps = 0;
  for (std::size_t i = 0; i < topic.paragraphs.size(); ++i) {
    const HelpParagraph& p = topic.paragraphs[i];
    // Paragraphs stand apart; the items of one list stay together.
    if (i > 0 && !(p.listItem && topic.paragraphs[i - 1].listItem)) lines.emplace_back();
    const Marked marked = MarkParagraph(p, jumps);
    jumps += static_cast<int>(p.jumps.size());
    if (p.listItem) WrapParagraph(marked, kBullet, kItemIndent, width, measure, lines);
    else WrapParagraph(marked, "", "", width, measure, lines);
  }
  return lines;
}

}  // namespace w16
