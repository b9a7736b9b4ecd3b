// w16 uninstall: the products installers recorded, listed; or one of them removed: the
// files its installation created and nobody changed since, its destination folder when
// that is then empty, and the program groups it created.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cli/commands.h"
#include "platform/dde/ddeml.h"
#include "platform/framework/application.h"
#include "platform/kernel/installed_products.h"
#include "platform/kernel/windows1252.h"
#include "platform/user/message_box.h"

namespace w16::cli {

namespace {

constexpr DWORD kExecuteTimeoutMs = 1000;
constexpr char kCaption[] = "Uninstall";

HDDEDATA NoServerTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

int List() {
  for (const InstalledProduct& product : LoadInstalledProducts())
    std::printf("%s\t%s\n", Windows1252ToUtf8(product.name).c_str(), Windows1252ToUtf8(product.destination).c_str());
  return 0;
}

// The file is as the installation left it: the same kind, size and stamp. Anything else
// was changed by someone, and is theirs now.
bool Unchanged(const InstalledFile& file, const struct stat& st) {
  const std::int64_t stampNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == file.size && stampNs == file.stampNs;
}

// Removes the files the installation created and that are unchanged; those changed since
// are kept and returned.
std::vector<std::string> RemoveFiles(const InstalledProduct& product) {
  std::vector<std::string> kept;
  for (const InstalledFile& file : product.files) {
    if (!file.created) continue;  // it was there before: never the installation's to remove
    struct stat st {};
    if (::lstat(file.hostPath.c_str(), &st) != 0) continue;  // already gone
    if (!Unchanged(file, st) || ::unlink(file.hostPath.c_str()) != 0) kept.push_back(file.hostPath);
  }
  return kept;
}

bool SameTitle(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The commands that take the product out of the group service: [DeleteGroup(Title)] for
// each group the installation created, and for an item it added to a group it did not
// create, [ShowGroup(Title,1)] and [DeleteItem(Name)].
std::vector<std::string> GroupCommands(const InstalledProduct& product) {
  std::vector<std::string> commands;
  for (const std::string& title : product.groups) commands.push_back("[DeleteGroup(" + title + ")]");
  for (const InstalledProduct::Item& item : product.items) {
    if (std::any_of(product.groups.begin(), product.groups.end(),
                    [&](const std::string& g) { return SameTitle(g, item.group); }))
      continue;
    commands.push_back("[ShowGroup(" + item.group + ",1)]");
    commands.push_back("[DeleteItem(" + item.name + ")]");
  }
  return commands;
}

// Sends the commands in one conversation with the group service; those that failed.
std::vector<std::string> SendGroupCommands(const std::vector<std::string>& commands) {
  if (commands.empty()) return {};
  DWORD instance = 0;
  if (DdeInitialize(&instance, NoServerTransactions, CBF_FAIL_ALLSVRXACTIONS, 0) != DMLERR_NO_ERROR) return commands;
  const HSZ progman = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
  const HCONV conv = progman ? DdeConnect(instance, progman, progman, nullptr) : nullptr;
  if (progman) DdeFreeStringHandle(instance, progman);
  std::vector<std::string> failed;
  for (const std::string& command : commands) {
    const bool done = conv && DdeClientTransaction(command.c_str(), static_cast<DWORD>(command.size() + 1), conv, nullptr,
                                                   0, XTYP_EXECUTE, kExecuteTimeoutMs, nullptr);
    if (!done) failed.push_back(command);
  }
  if (conv) DdeDisconnect(conv);
  DdeUninitialize(instance);
  return failed;
}

int Uninstall(const std::string& name) {
  const std::optional<InstalledProduct> product = FindInstalledProduct(name);
  if (!product) {
    std::fprintf(stderr, "w16 uninstall: no installed product is named '%s' (w16 uninstall lists them)\n",
                 Windows1252ToUtf8(name).c_str());
    return 1;
  }
  Application app(kCaption);
  if (MessageBox(nullptr, "Remove " + product->name + " and its files?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 1;
  const std::vector<std::string> kept = RemoveFiles(*product);
  // Only when empty: what the user put there, or a changed file, keeps it.
  if (!product->hostDestination.empty()) ::rmdir(product->hostDestination.c_str());
  const std::vector<std::string> groupsLeft = SendGroupCommands(GroupCommands(*product));
  RemoveInstallRecord(product->name);
  for (const std::string& command : groupsLeft)
    std::fprintf(stderr, "w16 uninstall: the group service did not carry out %s\n", Windows1252ToUtf8(command).c_str());
  if (kept.empty()) return groupsLeft.empty() ? 0 : 1;
  std::string text = "These files were changed since " + product->name + " was installed, and were kept:";
  for (const std::string& path : kept) {
    text += "\r\n" + path;
    std::printf("kept\t%s\n", path.c_str());
  }
  MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONINFORMATION);
  return groupsLeft.empty() ? 0 : 1;
}

}  // namespace

int RunUninstall(const Args& args) {
  if (args.empty() || (args.size() == 1 && args[0] == "--list")) return List();
  // The name may hold blanks: the group's item passes it as the words it splits into.
  std::string name;
  for (const std::string& word : args) name += (name.empty() ? "" : " ") + word;
  return Uninstall(Utf8ToWindows1252(name));
}

}  // namespace w16::cli
