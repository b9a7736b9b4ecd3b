#pragma once
// The DOS name of a host path: the mapped drive whose folder holds it (the longest such
// folder), then the DOS name of each entry below (its 8.3 name or alias).

#include <optional>
#include <string>
#include <vector>

namespace w16 {

struct DosLocation {
  char drive = 0;
  std::vector<std::string> parts;
};

// The path is made absolute and "." and ".." are taken away without following links, so
// that a link keeps the name it was reached by. nullopt when no drive holds the path or a
// part of it does not exist.
std::optional<DosLocation> HostToDos(const std::string& hostPath);

}  // namespace w16
