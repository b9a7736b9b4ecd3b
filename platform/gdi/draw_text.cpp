// DrawText: a text laid out in a rectangle, the way static controls, buttons and message
// boxes show theirs.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/text_painter.h"

namespace w16 {
namespace {

struct TextLine {
  std::string text;
  int underline = -1;  // index of the character marked by "&", or -1
};

// Splits at line breaks ("\r\n", "\n" or "\r"); a single-line text keeps them out.
std::vector<std::string> SplitLines(std::string_view text, bool singleLine) {
  // Starts with one line, so an empty text still yields one empty line, and "a\n" yields "a" and
  // an empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != '\r' && ch != '\n') {
      lines.back() += ch;
      continue;
    }
    // Skips the second half of the pair, which would otherwise count as another break.
    if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (!singleLine) lines.emplace_back();
  }
  return lines;
}

// "&x" marks x for underlining and "&&" stands for "&".
TextLine StripPrefix(const std::string& raw, bool prefixes) {
  if (!prefixes) return TextLine{raw, -1};
  TextLine line;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char ch = raw[i];
    // An "&" at the very end has nothing to mark and stays as text. When several characters are
    // marked the last one wins: "&a&b" becomes "ab" with index 1 underlined.
    if (ch == '&' && i + 1 < raw.size()) {
      ch = raw[++i];
      if (ch != '&') line.underline = static_cast<int>(line.text.size());
    }
    line.text += ch;
  }
  return line;
}

// Measures text as it will be painted, pair spacing and tabs included, so that wrapping, alignment
// and painting agree. A tabStop_ of 0 means tabs are not expanded and are measured like other
// characters.
class LineMeasure {
 public:
  LineMeasure(FontFace& face, bool expandTabs)
      : face_(face), tabStop_(expandTabs ? 8 * std::max(1, face.Metrics().tmAveCharWidth) : 0) {}

  int Width(std::string_view text) const { return Advance(text, text.size()); }
  // The pen position after the first `count` characters.
  int Advance(std::string_view text, std::size_t count) const {
    int x = 0;
    for (std::size_t i = 0; i < count && i < text.size(); ++i) {
      if (text[i] == '\t' && tabStop_ > 0) {
        // Moves to the next stop even when already on one: with stops every 40 pixels, 39 goes to
        // 40 and 40 goes to 80.
        x = (x / tabStop_ + 1) * tabStop_;
      } else {
        // No pair spacing after the last character or before an expanded tab. The look-ahead uses
        // the whole text, not `count`, so the result is where the next character really starts.
        const bool followed = i + 1 < text.size() && !(text[i + 1] == '\t' && tabStop_ > 0);
        x += face_.PairAdvance(static_cast<std::uint8_t>(text[i]), followed ? static_cast<std::uint8_t>(text[i + 1]) : -1);
      }
    }
    return x;
  }

 private:
  FontFace& face_;
  int tabStop_;
};

// The end of the word that starts at or after `from` (blanks before it skipped).
std::size_t WordEnd(const std::string& text, std::size_t from) {
  const std::size_t word = text.find_first_not_of(' ', from);
  if (word == std::string::npos) return text.size();
  const std::size_t blank = text.find(' ', word);
  return blank == std::string::npos ? text.size() : blank;
}

// Breaks a line between words so that each piece fits `width`; a word wider than that
// stands alone on its line.
std::vector<TextLine> WrapLine(const TextLine& line, int width, const LineMeasure& measure) {
  std::vector<TextLine> pieces;
  const std::string& t = line.text;
  std::size_t start = 0;
  // The body runs at least once, so an empty line still gives one piece and keeps its height.
  do {
    // The first word is taken without measuring, which ensures progress however narrow the width
    // is. If five characters fit, "ab cd ef" grows from "ab" to "ab cd", stops before "ef", and
    // starts the next piece at index 6.
    std::size_t end = WordEnd(t, start);
    while (end < t.size()) {
      const std::size_t next = WordEnd(t, end);
      if (measure.Width(std::string_view(t).substr(start, next - start)) > width) break;
      end = next;
    }
    TextLine piece{t.substr(start, end - start), -1};
    // Moves the mark into the piece's own indexes: 7 in the line is 1 in a piece starting at 6. A
    // mark outside the piece leaves it at -1.
    const int at = line.underline - static_cast<int>(start);
    if (at >= 0 && at < static_cast<int>(piece.text.size())) piece.underline = at;
    pieces.push_back(std::move(piece));
    // Blanks at a break belong to neither piece, while those at the start of the whole line are
    // kept.
    start = t.find_first_not_of(' ', end);
  } while (start != std::string::npos && start < t.size());
  return pieces;
}

std::vector<TextLine> LayOut(std::string_view text, const RECT& rc, UINT format,
                             const LineMeasure& measure) {
  std::vector<TextLine> lines;
  const bool singleLine = format & DT_SINGLELINE;
  for (const std::string& raw : SplitLines(text, singleLine)) {
    // Markers are removed before wrapping, so an "&" takes up no width when the line is measured.
    TextLine line = StripPrefix(raw, !(format & DT_NOPREFIX));
    if ((format & DT_WORDBREAK) && !singleLine) {
      for (TextLine& piece : WrapLine(line, rc.right - rc.left, measure)) {
        lines.push_back(std::move(piece));
      }
    } else {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void PaintLine(DeviceContext& dc, const TextLine& line, int x, int y, const RECT* limit,
               const LineMeasure& measure) {
  const TEXTMETRIC& tm = dc.font.face->Metrics();
  // The background goes down first, in one box across the full line, so gaps left by tabs are
  // filled too and no glyph is painted over.
  if (dc.bkMode == OPAQUE) {
    RECT box{x, y, x + measure.Width(line.text), y + tm.tmHeight};
    if (limit) IntersectRect(&box, &box, limit);
    FillLogicalRect(dc, box, dc.bkColor);
  }
  std::size_t from = 0;
  // Paints the runs between tabs, each from its measured position; the tabs themselves are not
  // drawn. After the last run `from` becomes size + 1 and ends the loop: for "a\tb" it takes the
  // values 0, 2 and 4.
  while (from <= line.text.size()) {
    std::size_t tab = line.text.find('\t', from);
    if (tab == std::string::npos) tab = line.text.size();
    PaintGlyphs(dc, x + measure.Advance(line.text, from), y,
                std::string_view(line.text).substr(from, tab - from), limit);
    from = tab + 1;
  }
  if (line.underline >= 0 && line.underline < static_cast<int>(line.text.size())) {
    const int left = x + measure.Advance(line.text, line.underline);
    const int right = x + measure.Advance(line.text, line.underline + 1);
    // One pixel high, leaving a row free under the ascent: with an ascent of 11 it fills row y +
    // 12.
    RECT bar{left, y + tm.tmAscent + 1, right, y + tm.tmAscent + 2};
    if (limit) IntersectRect(&bar, &bar, limit);
    FillLogicalRect(dc, bar, dc.textColor);
  }
}

}  // namespace

int DrawText(HDC handle, std::string_view text, RECT* rc, UINT format) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rc || !dc->font.face) return 0;
  const LineMeasure measure(*dc->font.face, format & DT_EXPANDTABS);
  const std::vector<TextLine> lines = LayOut(text, *rc, format, measure);
  const int lineHeight = dc->font.face->Metrics().tmHeight;
  const int height = lineHeight * static_cast<int>(lines.size());

  // Measures without painting: left and top stay, and right and bottom are moved to fit, even if
  // that makes the rectangle narrower or wider.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, measure.Width(line.text));
    rc->right = rc->left + widest;
    rc->bottom = rc->top + height;
    return height;
  }

  int y = rc->top;
  if (format & DT_SINGLELINE) {
    // A 13-pixel line in a 20-pixel rectangle starts 3 rows down. DT_BOTTOM, tested afterwards,
    // wins when both flags are given.
    if (format & DT_VCENTER) y = rc->top + (rc->bottom - rc->top - lineHeight) / 2;
    if (format & DT_BOTTOM) y = rc->bottom - lineHeight;
  }
  // The limit is in logical coordinates; without it the DC's own clip still applies.
  const RECT* limit = (format & DT_NOCLIP) ? nullptr : rc;
  for (const TextLine& line : lines) {
    const int width = measure.Width(line.text);
    int x = rc->left;
    if (format & DT_CENTER) x = rc->left + (rc->right - rc->left - width) / 2;
    if (format & DT_RIGHT) x = rc->right - width;
    PaintLine(*dc, line, x, y, limit, measure);
    y += lineHeight;
  }
  return height;
}

}  // namespace w16
