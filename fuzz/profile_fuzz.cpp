// The profile parser on arbitrary bytes: lookups, key lists and a write must all give a
// defined result, and a written value must read back.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/kernel/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto doc = w16::ProfileDocument::Parse(text);
  for (const char* section : {"General", "Discs", "S", ""}) {
    if (const w16::ProfileSection* s = doc->FindSection(section)) {
      for (const w16::ProfileEntry& e : s->entries) {
        if (e.valueBegin > e.valueEnd || e.valueEnd > text.size()) std::abort();
        if (doc->FindEntry(section, e.name) == nullptr) std::abort();
      }
    }
  }
  const std::string updated = doc->WithValue("Discs", "PHOTOS;1", "D:\\V.EXE,Photos");
  auto again = w16::ProfileDocument::Parse(updated);
  const w16::ProfileEntry* e = again->FindEntry("Discs", "PHOTOS;1");
  if (e == nullptr || e->value != "D:\\V.EXE,Photos") std::abort();
  return 0;
}
