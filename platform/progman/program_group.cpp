/*
 * Folds only ASCII a to z before comparing or digesting, so titles that SameTitle accepts also
 * share a TitleKey, while accented Windows-1252 letters must match byte for byte.
 */
#include "platform/progman/program_group.h"

#include "platform/dde/name_digest.h"

namespace w16::progman {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool SameTitle(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string TitleKey(std::string_view title) {
  std::string upper(title);
  for (char& c : upper) c = Upper(c);
  return NameDigest(upper);
}

}  // namespace w16::progman
