#include "platform/progman/progman_service.h"

#include <cstdio>

#include "platform/dde/ddeml.h"
#include "platform/progman/command_language.h"
#include "platform/progman/group_files.h"
#include "platform/progman/menu_entries.h"
#include "platform/trace/trace.h"

namespace w16::progman {

namespace {

constexpr char kProgman[] = "PROGMAN";

// The group file argument is kept as a bare name: a path there names nothing on this host.
std::string BareName(std::string_view file) {
  const std::size_t cut = file.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? file : file.substr(cut + 1));
}

bool Store(const ProgramGroup& group) { return SaveGroup(group) && RealiseGroup(group, LoadGroups()); }

std::optional<ProgramGroup> Existing(std::string_view title) { return LoadGroup(title); }

}  // namespace

WORD ProgmanState::Execute(std::string_view data) {
  const ParseResult parsed = ParseCommands(data);
  std::string failure = parsed.error;
  for (const Command& c : parsed.commands) {
    if (!failure.empty()) break;
    const std::string& first = c.args.empty() ? std::string() : c.args[0];
    switch (c.op) {
      case Op::CreateGroup: {
        ProgramGroup group = Existing(first).value_or(ProgramGroup{first, {}, {}});
        if (c.args.size() > 1) group.groupFile = BareName(c.args[1]);
        if (Store(group)) {
          active_ = group.title;
        } else {
          failure = "cannot write the group";
        }
        break;
      }
      case Op::ShowGroup:
        if (auto group = Existing(first)) {
          active_ = group->title;
        } else {
          failure = "no such group";
        }
        break;
      case Op::AddItem: {
        auto group = active_ ? Existing(*active_) : std::nullopt;
        if (!group) {
          failure = "no active group";
          break;
        }
        ProgramItem item{c.args.size() > 1 ? c.args[1] : std::string(), first,
                         c.args.size() > 2 ? c.args[2] : std::string(), c.number};
        // Adding an item again replaces it, so running an installation twice adds nothing.
        std::erase_if(group->items, [&](const ProgramItem& old) { return SameTitle(old.name, item.name); });
        group->items.push_back(std::move(item));
        if (!Store(*group)) failure = "cannot write the group";
        break;
      }
      case Op::DeleteGroup:
        if (!RemoveGroupFile(first)) {
          failure = "no such group";
          break;
        }
        RemoveGroupMenu(first, LoadGroups());
        if (active_ && SameTitle(*active_, first)) active_.reset();
        break;
      case Op::DeleteItem: {
        auto group = active_ ? Existing(*active_) : std::nullopt;
        if (!group || std::erase_if(group->items, [&](const ProgramItem& i) { return SameTitle(i.name, first); }) == 0) {
          failure = "no such item in the active group";
          break;
        }
        if (!Store(*group)) failure = "cannot write the group";
        break;
      }
      case Op::ExitProgman: exitRequested_ = true; break;
    }
  }
  Trace("progman-execute", {TraceField::Text("data", data), TraceField::Number("ok", failure.empty()),
                            TraceField::Text("reason", failure)});
  return failure.empty() ? DDE_FACK : DDE_FNOTPROCESSED;
}

namespace {

ProgmanState* gState = nullptr;
DWORD gInstance = 0;

HDDEDATA Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, DWORD, DWORD) {
  if (type == XTYP_CONNECT) {
    // The socket settled the service name; of the topics, PROGMAN is the one served.
    const bool ours = SameTitle(DdeQueryString(gInstance, topic, 256, CP_WINANSI), kProgman);
    return ours ? reinterpret_cast<HDDEDATA>(std::uintptr_t{1}) : nullptr;
  }
  if (type != XTYP_EXECUTE || !gState) return nullptr;
  const WORD flags = gState->Execute(DdeGetData(data, kDataIsHandle, 0));
  return reinterpret_cast<HDDEDATA>(std::uintptr_t{flags});
}

}  // namespace

int RunProgmanService() {
  ProgmanState state;
  gState = &state;
  if (DdeInitialize(&gInstance, Callback, 0, 0) != DMLERR_NO_ERROR) return 1;
  const HSZ service = DdeCreateStringHandle(gInstance, kProgman, CP_WINANSI);
  if (!DdeNameService(gInstance, service, nullptr, DNS_REGISTER)) {
    std::fprintf(stderr, "w16 progman: cannot serve PROGMAN at %s (another server may hold it)\n",
                 DdeServiceSocketPath(kProgman).c_str());
    DdeUninitialize(gInstance);
    return 1;
  }
  while (!state.ExitRequested() && DdeServeEvents(gInstance, -1)) {
  }
  DdeFreeStringHandle(gInstance, service);
  DdeUninitialize(gInstance);
  gState = nullptr;
  return 0;
}

}  // namespace w16::progman
