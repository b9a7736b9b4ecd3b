#include "installer/progman_icons.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/text_composer.h"
#include "common/tokenizer.h"
#include "platform/dde/ddeml.h"
#include "platform/kernel/private_profile.h"

namespace {

constexpr char kProgman[] = "PROGMAN";
constexpr char kGroupsSection[] = "ProgManGroups";
constexpr char kItemsSection[] = "ProgManItems";
constexpr std::size_t kKeyListSize = 1025;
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

// One command in a DDE instance and conversation of its own. True when the execute was
// issued, whatever Program Manager made of it.
bool ProgmanExecute(std::string_view commandText) {
  const std::string text(commandText);  // the data is the text and its NUL
  w16::DWORD instance = 0;
  if (w16::DdeInitialize(&instance, DdeCallback, w16::CBF_FAIL_ALLSVRXACTIONS, 0) != w16::DMLERR_NO_ERROR)
    return false;
  const w16::HSZ name = w16::DdeCreateStringHandle(instance, kProgman, w16::CP_WINANSI);
  if (!name) {
    w16::DdeUninitialize(instance);
    return false;
  }
  const w16::HCONV conv = w16::DdeConnect(instance, name, name, nullptr);
  w16::DdeFreeStringHandle(instance, name);
  if (!conv) {
    w16::DdeUninitialize(instance);
    return false;
  }
  bool issued = false;
  const w16::HDDEDATA data = w16::DdeCreateDataHandle(instance, text.c_str(), static_cast<w16::DWORD>(text.size() + 1),
                                                      0, nullptr, 0, 0);
  if (data) {
    w16::DdeClientTransaction(data, w16::kDataIsHandle, conv, nullptr, 0, w16::XTYP_EXECUTE, kExecuteTimeoutMs,
                              nullptr);
    w16::DdeDisconnect(conv);
    issued = true;
  }
  w16::DdeUninitialize(instance);
  return issued;
}

bool Present(const char* text) { return text != nullptr && *text != '\0'; }

// The NUL-separated key names of a script section, each as its own text.
std::string KeyList(const InstallState& state, const char* section) {
  return w16::GetPrivateProfileString(section, std::nullopt, "", kKeyListSize, state.scriptPath);
}

template <typename EachKey>
void ForEachKey(const std::string& keys, EachKey each) {
  for (std::size_t at = 0; at < keys.size() && keys[at] != '\0';) {
    const std::string key(keys.c_str() + at);
    each(key);
    at += key.size() + 1;
  }
}

void SendGroups(const InstallState& state) {
  ForEachKey(KeyList(state, kGroupsSection), [&](const std::string& key) {
    const std::string title = w16::GetPrivateProfileString(kGroupsSection, key, "", kValueSize, state.scriptPath);
    if (!title.empty()) ProgmanCreateGroup(title.c_str(), key.c_str());
  });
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
  ProgmanAddItem(commandLine.c_str(), itemName.c_str(), iconFile.c_str(), kFirstIcon);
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

void CreateProgmanIcons(const InstallState& state) {
  SendGroups(state);
  const std::string items = KeyList(state, kItemsSection);
  if (items.empty() || items[0] == '\0') return;
  ForEachKey(items, [&](const std::string& key) {
    const std::string value = w16::GetPrivateProfileString(kItemsSection, key, "", kValueSize, state.scriptPath);
    if (!value.empty()) SendItem(state, value);
  });
  ProgmanExit(kSaveGroups);
}
