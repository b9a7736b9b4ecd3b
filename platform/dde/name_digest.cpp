#include "platform/dde/name_digest.h"

#include <cstdint>
#include <cstdio>

namespace w16 {

std::string NameDigest(std::string_view text) {
  // FNV-1a, 64 bits: unlike std::hash, fixed by its definition.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace w16
