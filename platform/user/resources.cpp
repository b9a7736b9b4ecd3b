/*
 * Keeps dialog templates and icons in two maps by id, which the Register functions fill and the
 * Find functions read, giving null for an unknown id.
 */
#include "platform/user/resources.h"

#include <map>

namespace w16 {

namespace {
// The map is built on first use, so tables registering during static initialisation can't reach it
// too early.
std::map<int, DialogTemplate>& Dialogs() {
  static std::map<int, DialogTemplate> dialogs;
  return dialogs;
}
std::map<int, IconResource>& Icons() {
  static std::map<int, IconResource> icons;
  return icons;
}
}  // namespace

void RegisterDialogTemplate(DialogTemplate dialog) {
  const int id = dialog.id;
  Dialogs()[id] = std::move(dialog);
}

void RegisterIconResource(IconResource icon) {
  const int id = icon.id;
  Icons()[id] = std::move(icon);
}

// The pointer survives registrations of other ids, but registering the same id overwrites the
// object it points to.
const DialogTemplate* FindDialogTemplate(int id) {
  auto it = Dialogs().find(id);
  return it == Dialogs().end() ? nullptr : &it->second;
}

const IconResource* FindIconResource(int id) {
  auto it = Icons().find(id);
  return it == Icons().end() ? nullptr : &it->second;
}

}  // namespace w16
