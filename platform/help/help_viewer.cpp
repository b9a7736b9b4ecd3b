#include "platform/help/help_viewer.h"

#include <cstdio>
#include <memory>

#include "platform/framework/application.h"
#include "platform/framework/dialog_object.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help_viewer_ids.h"
#include "platform/kernel/atomic_file.h"
#include "platform/user/dialog.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"

namespace w16 {

namespace {

constexpr char kBullet[] = "\x95 ";     // Windows-1252 bullet
constexpr char kItemIndent[] = "   ";   // continuation lines of a list item
constexpr int kPaneMargin = 6;           // pixels kept free at the text pane's right edge

// Greedy word wrap of one paragraph; the first line starts with `first`, the others with
// `rest`.
void WrapParagraph(const std::string& text, const std::string& first, const std::string& rest, int width,
                   const std::function<int(std::string_view)>& measure, std::vector<std::string>& lines) {
  std::string line = first;
  bool lineHasWord = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    const std::string candidate = lineHasWord ? line + " " + word : line + word;
    if (!lineHasWord || measure(candidate) <= width) {
      line = candidate;
      lineHasWord = true;
    } else {
      lines.push_back(line);
      line = rest + word;
    }
    // A word wider than the pane is cut, so that no line is wider than the pane.
    while (measure(line) > width && line.size() > rest.size() + 1) {
      std::size_t fit = line.size() - 1;
      while (fit > rest.size() + 1 && measure(std::string_view(line).substr(0, fit)) > width) --fit;
      lines.push_back(line.substr(0, fit));
      line = rest + line.substr(fit);
    }
  }
  lines.push_back(line);
}

class HelpViewerDialog : public DialogObject {
 public:
  HelpViewerDialog(HelpFile file, std::size_t start, std::string caption)
      : DialogObject(nullptr, IDD_HELP_VIEWER), file_(std::move(file)), start_(start), caption_(std::move(caption)) {
    OnCommand(IDC_HELP_TOPICS, [this](Message& msg) {
      if (msg.NotifyCode() == LBN_SELCHANGE || msg.NotifyCode() == LBN_DBLCLK) ShowSelected();
    });
  }

  void SetupWindow() override {
    DialogObject::SetupWindow();
    Centre();
    SetWindowText(Handle(), caption_);
    for (const HelpTopic& topic : file_.topics)
      SendDlgItemMessage(Handle(), IDC_HELP_TOPICS, LB_ADDSTRING, 0, topic.title);
    SendDlgItemMessage(Handle(), IDC_HELP_TOPICS, LB_SETCURSEL, start_, 0);
    ShowSelected();
  }

 private:
  void Centre() {
    RECT rc;
    GetWindowRect(Handle(), &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    MoveWindow(Handle(), (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, FALSE);
  }

  void ShowSelected() {
    const LRESULT index = SendDlgItemMessage(Handle(), IDC_HELP_TOPICS, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= file_.topics.size()) return;
    const HelpTopic& topic = file_.topics[static_cast<std::size_t>(index)];
    SetDlgItemText(Handle(), IDC_HELP_TITLE, topic.title);

    HWND pane = GetDlgItem(Handle(), IDC_HELP_TEXT);
    RECT rc;
    GetClientRect(pane, &rc);
    HDC dc = GetDC(pane);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(Handle(), WM_GETFONT, 0, 0)));
    const auto measure = [dc](std::string_view s) { return static_cast<int>(GetTextExtent(dc, s) & 0xFFFF); };
    const std::vector<std::string> lines = WrapTopic(topic, rc.right - rc.left - kPaneMargin, measure);
    SelectObject(dc, oldFont);
    ReleaseDC(pane, dc);

    SendMessage(pane, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines) SendDlgItemMessage(Handle(), IDC_HELP_TEXT, LB_ADDSTRING, 0, line);
  }

  HelpFile file_;
  std::size_t start_;
  std::string caption_;
};

int Refuse(const std::string& message) {
  std::fprintf(stderr, "w16 help: %s\n", message.c_str());
  return 1;
}

}  // namespace

std::vector<std::string> WrapTopic(const HelpTopic& topic, int width,
                                   const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < topic.paragraphs.size(); ++i) {
    const HelpParagraph& p = topic.paragraphs[i];
    // Paragraphs stand apart; the items of one list stay together.
    if (i > 0 && !(p.listItem && topic.paragraphs[i - 1].listItem)) lines.emplace_back();
    if (p.listItem) WrapParagraph(p.text, kBullet, kItemIndent, width, measure, lines);
    else WrapParagraph(p.text, "", "", width, measure, lines);
  }
  return lines;
}

int RunHelpViewer(const std::string& hostPath, std::optional<std::uint32_t> context) {
  std::string text;
  if (!ReadWholeFile(hostPath, text)) return Refuse("cannot read '" + hostPath + "'");
  std::string error;
  auto file = ParseHelpFile(text, &error);
  if (!file) return Refuse(hostPath + ": " + error);
  const HelpTopic* index = file->Index();
  if (index == nullptr) return Refuse(hostPath + " has no topics");
  const HelpTopic* start = context ? file->Topic(*context) : index;
  if (start == nullptr) return Refuse(hostPath + " has no topic " + std::to_string(*context));

  Application app("Help");
  const std::size_t startIndex = static_cast<std::size_t>(start - file->topics.data());
  std::string caption = index->title;
  app.SetMainWindow(std::make_unique<HelpViewerDialog>(std::move(*file), startIndex, std::move(caption)));
  return app.Run();
}

}  // namespace w16
