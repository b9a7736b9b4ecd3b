// Instances, string handles and data handles.

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/dde/dde_state.h"

namespace w16 {

namespace dde_state {

State& Get() {
  static State state;
  return state;
}

Instance* FindInstance(DWORD instance) {
  auto& all = Get().instances;
  auto it = all.find(instance);
  return it == all.end() ? nullptr : &it->second;
}

// A handle made by another instance counts as missing, so instances cannot read or free each
// other's strings here. The pointer serves only while the entry stays in the table.
const std::string* StringOf(DWORD instance, HSZ hsz) {
  const StringEntry* entry = Get().strings.Find(hsz);
  return entry && entry->instance == instance ? &entry->text : nullptr;
}

HCONV AddConversation(Conversation conversation) {
  State& s = Get();
  const HCONV conv = s.conversations.Add<HCONV>(std::move(conversation));
  s.open.push_back(conv);
  return conv;
}

Conversation* FindConversation(HCONV conv) { return Get().conversations.Find(conv); }

// The descriptor may already be -1: a client transaction that timed out closes it but leaves the
// conversation in the table. The handle leaves the table and `open` together, since several loops
// over `open` use FindConversation's result unchecked.
void CloseConversation(HCONV conv) {
  State& s = Get();
  if (Conversation* c = s.conversations.Find(conv); c && c->fd >= 0) ::close(c->fd);
  s.conversations.Remove(conv);
  std::erase(s.open, conv);
}

}  // namespace dde_state

using namespace dde_state;

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD reserved) {
  if (instance == nullptr || callback == nullptr || reserved != 0) return DMLERR_INVALIDPARAMETER;
  // Re-initializing an instance only changes its settings.
  if (*instance != 0) {
    Instance* existing = FindInstance(*instance);
    if (!existing) return DMLERR_INVALIDPARAMETER;
    existing->callback = callback;
    existing->commands = commands;
    return DMLERR_NO_ERROR;
  }
  // Ids count from 1, which keeps 0 free to mean a new instance.
  State& s = Get();
  *instance = s.nextInstance++;
  s.instances[*instance] = Instance{callback, commands};
  return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
  if (!FindInstance(instance)) return 0;
  State& s = Get();
  // Loops over a copy, since DdeDisconnect erases from `open`. The instance itself goes last:
  // DdeNameService does nothing for an unknown one, which would leave its sockets listening.
  for (const HCONV conv : std::vector<HCONV>(s.open)) {
    if (FindConversation(conv)->instance == instance) DdeDisconnect(conv);
  }
  for (const Listener& l : std::vector<Listener>(s.listeners)) {
    if (l.instance == instance) DdeNameService(instance, nullptr, nullptr, DNS_UNREGISTER);
  }
  // String and data handles die with their instance: nothing can reach them any more.
  s.instances.erase(instance);
  return 1;
}

HSZ DdeCreateStringHandle(DWORD instance, std::string_view text, int codePage) {
  if (!FindInstance(instance) || codePage != CP_WINANSI) return nullptr;
  return Get().strings.Add<HSZ>(StringEntry{instance, std::string(text)});
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz) {
  if (!StringOf(instance, hsz)) return 0;
  return Get().strings.Remove(hsz) ? 1 : 0;
}

// `size` counts a closing NUL: size 5 on "Progman" gives "Prog", and size 1 gives an empty string.
std::string DdeQueryString(DWORD instance, HSZ hsz, std::size_t size, int codePage) {
  const std::string* text = StringOf(instance, hsz);
  if (!text || codePage != CP_WINANSI || size == 0) return {};
  return text->substr(0, size - 1);
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const void* data, DWORD size, DWORD offset, HSZ, UINT, UINT) {
  if (!FindInstance(instance)) return nullptr;
  // Offset 4 and size 3 make 7 bytes, the first 4 of them zero. Widening before the addition keeps
  // the sum from wrapping at 32 bits.
  std::string bytes(static_cast<std::size_t>(offset) + size, '\0');
  if (data != nullptr && size > 0) std::memcpy(bytes.data() + offset, data, size);
  return Get().data.Add<HDDEDATA>(DataEntry{instance, std::move(bytes)});
}

std::string DdeGetData(HDDEDATA data, DWORD maxSize, DWORD offset) {
  const DataEntry* entry = Get().data.Find(data);
  // An offset equal to the size gives an empty string; a larger one must stop here, since substr
  // would throw.
  if (!entry || offset > entry->bytes.size()) return {};
  return entry->bytes.substr(offset, maxSize);
}

BOOL DdeFreeDataHandle(HDDEDATA data) { return Get().data.Remove(data) ? 1 : 0; }

}  // namespace w16
