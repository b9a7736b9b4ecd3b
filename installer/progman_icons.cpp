#include "installer/progman_icons.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/text_composer.h"
#include "common/tokenizer.h"
#include "installer/install_record.h"
#include "installer/script.h"
#include "platform/dde/ddeml.h"
#include "platform/kernel/private_profile.h"
#include "platform/trace/trace.h"

namespace {

constexpr char kProgman[] = "PROGMAN";
constexpr char kGroupsSection[] = "ProgManGroups";
constexpr char kItemsSection[] = "ProgManItems";
constexpr std::size_t kValueSize = 101;
constexpr std::size_t kCommandLineSize = 80;
constexpr w16::DWORD kExecuteTimeoutMs = 1000;
constexpr std::int16_t kShowNormal = 1;
constexpr std::int16_t kFirstIcon = 0;
constexpr std::int16_t kSaveGroups = 1;

w16::HDDEDATA DdeCallback(w16::UINT, w16::UINT, w16::HCONV, w16::HSZ, w16::HSZ, w16::HDDEDATA, w16::DWORD,
                          w16::DWORD) {
  return nullptr;
}

// The installer carries on silently whatever came of a command; the trace keeps each one
// that failed, and why, for whoever looks into a missing icon.
std::function<void(const std::string&, const char*)>& FailureNote() {
  static std::function<void(const std::string&, const char*)> note;
  return note;
}

bool Failed(const std::string& text, const char* reason) {
  w16::Trace("progman-failed", {w16::TraceField::Text("data", text), w16::TraceField::Text("reason", reason)});
  if (FailureNote()) FailureNote()(text, reason);
  return false;
}

// One command in a DDE instance and conversation of its own. True when the execute was
// issued, whatever Program Manager made of it.
bool ProgmanExecute(std::string_view commandText) {
  const std::string text(commandText);  // the data is the text and its NUL
  w16::DWORD instance = 0;
  if (w16::DdeInitialize(&instance, DdeCallback, w16::CBF_FAIL_ALLSVRXACTIONS, 0) != w16::DMLERR_NO_ERROR)
    return Failed(text, "no DDE");
  const w16::HSZ name = w16::DdeCreateStringHandle(instance, kProgman, w16::CP_WINANSI);
  if (!name) {
    w16::DdeUninitialize(instance);
    return Failed(text, "no DDE");
  }
  const w16::HCONV conv = w16::DdeConnect(instance, name, name, nullptr);
  w16::DdeFreeStringHandle(instance, name);
  if (!conv) {
    w16::DdeUninitialize(instance);
    return Failed(text, "no service");
  }
  bool issued = false;
  const w16::HDDEDATA data = w16::DdeCreateDataHandle(instance, text.c_str(), static_cast<w16::DWORD>(text.size() + 1),
                                                      0, nullptr, 0, 0);
  if (data) {
    w16::DWORD answer = 0;
    if (!w16::DdeClientTransaction(data, w16::kDataIsHandle, conv, nullptr, 0, w16::XTYP_EXECUTE, kExecuteTimeoutMs,
                                   &answer)) {
      Failed(text, answer ? "refused" : "no answer");
    }
    w16::DdeDisconnect(conv);
    issued = true;
  } else {
    Failed(text, "no DDE");
  }
  w16::DdeUninitialize(instance);
  return issued;
}

bool Present(const char* text) { return text != nullptr && *text != '\0'; }

// The title of the first group sent: where the product's own uninstall item goes.
std::string SendGroups(const InstallState& state) {
  std::string first;
  for (const std::string& key : ReadSectionKeys(state, kGroupsSection)) {
    const std::string title = w16::GetPrivateProfileString(kGroupsSection, key, "", kValueSize, state.scriptPath);
    if (title.empty() || !ProgmanCreateGroup(title.c_str(), key.c_str())) continue;
    RecordCreatedGroup(state, title);
    if (first.empty()) first = title;
  }
  return first;
}

// "Uninstall NAME", running `w16 uninstall NAME` (a bare name, found on the host's PATH),
// in the product's group. Left out when the name would not survive the command language
// (a comma or bracket ends a field) or the command line's buffer.
void SendUninstallItem(const InstallState& state, const std::string& group) {
  if (!state.record || group.empty() || state.productName.find_first_of(",()[]\"") != std::string::npos) return;
  TextComposer("w16 uninstall ", state.productName);
  if (ComposedText().size() > kCommandLineSize - 1) return;
  const std::string commandLine(ComposedText());
  TextComposer("Uninstall ", state.productName);
  const std::string itemName(ComposedText());
  ProgmanShowGroup(group.c_str(), kShowNormal);
  ProgmanAddItem(commandLine.c_str(), itemName.c_str(), nullptr, kFirstIcon);
}

void SendItem(const InstallState& state, std::string value) {
  char* group = NextToken(value.data(), ',');
  char* name = NextToken(nullptr, ',');
  char* program = NextToken(nullptr, ',');
  char* icon = NextToken(nullptr, ',');
  // The tokenizer's cursor is shared: the fields are taken before anything else runs.
  const std::string groupTitle = group ? group : "";
  const std::string itemName = name ? name : "";
  const std::string programFile = program ? program : "";
  const std::string iconFile = icon ? icon : "";
  ProgmanShowGroup(groupTitle.c_str(), kShowNormal);
  TextComposer(state.destDir, '\\', programFile);
  // A command line cut to the buffer would name a program that does not exist, and make
  // an icon that starts nothing: such an item is left out.
  if (ComposedText().size() > kCommandLineSize - 1) return;
  const std::string commandLine(ComposedText());
  // An item added to whichever group was active (no group field) cannot be found again.
  if (ProgmanAddItem(commandLine.c_str(), itemName.c_str(), iconFile.c_str(), kFirstIcon) && !groupTitle.empty())
    RecordAddedItem(state, groupTitle, itemName);
}

}  // namespace

bool ProgmanCreateGroup(const char* title, const char* groupFile) {
  if (Present(groupFile)) {
    TextComposer("[CreateGroup(", title, ',', groupFile, ")]");
  } else {
    TextComposer("[CreateGroup(", title, ")]");
  }
  return ProgmanExecute(ComposedText());
}

bool ProgmanShowGroup(const char* title, std::int16_t showCommand) {
  if (!Present(title)) return false;
  TextComposer("[ShowGroup(", title, ',', showCommand, ")]");
  return ProgmanExecute(ComposedText());
}

bool ProgmanAddItem(const char* commandLine, const char* name, const char* iconPath, std::int16_t iconIndex) {
  if (Present(iconPath)) {
    TextComposer("[AddItem(", commandLine, ',', name, ',', iconPath, ',', iconIndex, ")]");
  } else {
    TextComposer("[AddItem(", commandLine, ',', name, ")]");
  }
  return ProgmanExecute(ComposedText());
}

bool ProgmanExit(std::int16_t saveGroups) {
  TextComposer("[ExitProgman(", saveGroups, ")]");
  return ProgmanExecute(ComposedText());
}

void NoteProgmanFailures(std::function<void(const std::string& command, const char* reason)> note) {
  FailureNote() = std::move(note);
}

void CreateProgmanIcons(const InstallState& state) {
  const std::string productGroup = SendGroups(state);
  const std::vector<std::string> items = ReadSectionKeys(state, kItemsSection);
  if (items.empty()) return;
  for (const std::string& key : items) {
    const std::string value = w16::GetPrivateProfileString(kItemsSection, key, "", kValueSize, state.scriptPath);
    if (!value.empty()) SendItem(state, value);
  }
  SendUninstallItem(state, productGroup);
  ProgmanExit(kSaveGroups);
}
