/*
 * Builds the keyword list of a help file and runs the dialog that leads from a keyword to a topic.
 * A keyword row is chosen by typing or by hand, ShowTopics fills the second list from it, and GoTo
 * ends the dialog with the row chosen there. Rows of both lists serve as indexes into `keywords_`
 * and `found_`, so each list must keep the order of its vector.
 */
#include "platform/help/help_search.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "platform/help/help_viewer_ids.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace w16 {

namespace {

bool SameWord(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool StartsWith(const std::string& word, const std::string& prefix) {
  return word.size() >= prefix.size() && strncasecmp(word.c_str(), prefix.c_str(), prefix.size()) == 0;
}

class SearchDialog {
 public:
  // Only a reference to the file is kept, so the file must outlive the dialog.
  explicit SearchDialog(const HelpFile& file) : file_(file), keywords_(HelpKeywords(file)) {}

  LRESULT Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored before anything else, because the helpers below take no window handle.
    dialog_ = dialog;
    if (message == WM_INITDIALOG) {
      for (const std::string& k : keywords_) SendDlgItemMessage(dialog, IDC_SEARCH_WORDS, LB_ADDSTRING, 0, k);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(static_cast<DWORD>(wParam));
    // As in 16-bit Windows, the control's id comes in wParam and its notification code in the high
    // word of lParam.
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
      case IDC_SEARCH_WORD:
        if (code == EN_CHANGE) SelectTypedWord();
        return TRUE;
      case IDC_SEARCH_WORDS:
        if (code == LBN_DBLCLK) ShowTopics();
        return TRUE;
      case IDC_SEARCH_SHOW: ShowTopics(); return TRUE;
      case IDC_SEARCH_TOPICS:
        if (code == LBN_DBLCLK) GoTo();
        return TRUE;
      case IDOK: GoTo(); return TRUE;
      case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      default: return FALSE;
    }
  }

 private:
  // Typing selects the first keyword that starts with the text typed.
  void SelectTypedWord() {
    const std::string typed = GetDlgItemText(dialog_, IDC_SEARCH_WORD, 256);
    // Every keyword starts with the empty text, so without this, clearing the field would select
    // the first one.
    if (typed.empty()) return;
    for (std::size_t i = 0; i < keywords_.size(); ++i)
      if (StartsWith(keywords_[i], typed)) {
        SendDlgItemMessage(dialog_, IDC_SEARCH_WORDS, LB_SETCURSEL, i, 0);
        return;
      }
  }

  void ShowTopics() {
    const LRESULT at = SendDlgItemMessage(dialog_, IDC_SEARCH_WORDS, LB_GETCURSEL, 0, 0);
    SendDlgItemMessage(dialog_, IDC_SEARCH_TOPICS, LB_RESETCONTENT, 0, 0);
    // Emptied together with the list box, so that a row left from the last keyword cannot index
    // the wrong topic.
    found_.clear();
    // The list box answers with a negative number when no row is selected; both topic lists then
    // stay empty.
    if (at < 0 || static_cast<std::size_t>(at) >= keywords_.size()) return;
    found_ = TopicsWithKeyword(file_, keywords_[static_cast<std::size_t>(at)]);
    for (std::size_t topic : found_)
      SendDlgItemMessage(dialog_, IDC_SEARCH_TOPICS, LB_ADDSTRING, 0, file_.topics[topic].title);
    // The first topic is preselected, so a second Go To can leave the dialog at once.
    if (!found_.empty()) SendDlgItemMessage(dialog_, IDC_SEARCH_TOPICS, LB_SETCURSEL, 0, 0);
  }

  // Go To with no topics listed yet lists them first, as Show Topics does.
  void GoTo() {
    if (found_.empty()) {
      ShowTopics();
      return;
    }
    const LRESULT at = SendDlgItemMessage(dialog_, IDC_SEARCH_TOPICS, LB_GETCURSEL, 0, 0);
    // The index goes out plus 1, because 0 is the result of Cancel: topic 0 ends the dialog with
    // 1, and RunHelpSearch takes the 1 off again.
    if (at >= 0 && static_cast<std::size_t>(at) < found_.size())
      EndDialog(dialog_, static_cast<int>(found_[static_cast<std::size_t>(at)]) + 1);
  }

  const HelpFile& file_;
  std::vector<std::string> keywords_;
  std::vector<std::size_t> found_;
  HWND dialog_;
};

}  // namespace

std::vector<std::string> HelpKeywords(const HelpFile& file) {
  std::vector<std::string> words;
  auto add = [&words](const std::string& w) {
    // The first spelling met is kept. With the title "Files" and a later keyword "files" the list
    // shows just "Files", which is why TopicsWithKeyword has to ignore case too.
    if (!w.empty() && std::none_of(words.begin(), words.end(), [&w](const std::string& o) { return SameWord(o, w); }))
      words.push_back(w);
  };
  for (const HelpTopic& topic : file.topics) {
    add(topic.title);
    for (const std::string& k : topic.keywords) add(k);
  }
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return words;
}

std::vector<std::size_t> TopicsWithKeyword(const HelpFile& file, const std::string& keyword) {
  std::vector<std::size_t> topics;
  for (std::size_t i = 0; i < file.topics.size(); ++i) {
    const HelpTopic& t = file.topics[i];
    if (SameWord(t.title, keyword) ||
        std::any_of(t.keywords.begin(), t.keywords.end(), [&keyword](const std::string& k) { return SameWord(k, keyword); }))
      topics.push_back(i);
  }
  return topics;
}

std::optional<std::size_t> RunHelpSearch(HWND owner, const HelpFile& file) {
  // The dialog procedure holds a share of the object, so it lives as long as messages can reach
  // it.
  auto search = std::make_shared<SearchDialog>(file);
  const int result = DialogBox(GetProgramInstance(), IDD_HELP_SEARCH, owner,
                               [search](HWND d, UINT m, WPARAM w, LPARAM l) { return search->Handle(d, m, w, l); });
  // 0 is Cancel and a negative result means the dialog could not be run; neither names a topic.
  if (result <= 0) return std::nullopt;
  return static_cast<std::size_t>(result - 1);
}

}  // namespace w16
