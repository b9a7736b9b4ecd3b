#include <map>

#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace w16 {

HICON LoadIcon(HINSTANCE instance, int id) {
  if (!instance) return LoadSystemIcon(id);
  // One icon per resource for the life of the process, as the platform shares loaded icons.
  static std::map<int, HICON> loaded;
  if (auto it = loaded.find(id); it != loaded.end()) return it->second;
  const IconResource* resource = FindIconResource(id);
  if (!resource) return nullptr;
  HICON icon = CreateIconFromIco(resource->ico);
  if (icon) loaded[id] = icon;
  return icon;
}

}  // namespace w16
