/*
 * Keeps GDI objects in one handle table, created on first use, through which adding, finding and
 * removing all go.
 */
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/handle_table.h"

namespace w16 {
namespace {

struct Entry {
  GdiObject object;
  bool stock = false;
};

HandleTable<Entry>& Objects() {
  static HandleTable<Entry> table(0x1000000);
  return table;
}

}  // namespace

HGDIOBJ AddGdiObject(GdiObject object, bool stock) {
  return Objects().Add<HGDIOBJ>(Entry{std::move(object), stock});
}

const GdiObject* FindGdiObject(HGDIOBJ handle) {
  // The pointer leads into the table: it survives later additions, but not the removal of this
  // entry.
  const Entry* entry = Objects().Find(handle);
  return entry ? &entry->object : nullptr;
}

bool RemoveGdiObject(HGDIOBJ handle) {
  const Entry* entry = Objects().Find(handle);
  if (!entry) return false;
  if (!entry->stock) Objects().Remove(handle);
  return true;
}

}  // namespace w16
