#include "platform/gdi/gdi_objects.h"

#include <cstdint>
#include <unordered_map>

namespace w16 {
namespace {

struct Entry {
  GdiObject object;
  bool stock = false;
};

struct Table {
  std::unordered_map<std::uintptr_t, Entry> entries;
  std::uintptr_t next = 0x100;
};

Table& Objects() {
  static Table table;
  return table;
}

std::uintptr_t Key(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

HGDIOBJ AddGdiObject(GdiObject object, bool stock) {
  Table& t = Objects();
  const std::uintptr_t key = t.next;
  // Never 0 and never reused, so a stale handle stays unknown.
  t.next += 4;
  t.entries.emplace(key, Entry{std::move(object), stock});
  return reinterpret_cast<HGDIOBJ>(key);
}

const GdiObject* FindGdiObject(HGDIOBJ handle) {
  auto& entries = Objects().entries;
  auto it = entries.find(Key(handle));
  return it == entries.end() ? nullptr : &it->second.object;
}

bool RemoveGdiObject(HGDIOBJ handle) {
  auto& entries = Objects().entries;
  auto it = entries.find(Key(handle));
  if (it == entries.end()) return false;
  if (!it->second.stock) entries.erase(it);
  return true;
}

}  // namespace w16
