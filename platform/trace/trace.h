#pragma once
// The trace: one line per event, appended by every process that runs with W16_TRACE set,
// each line "PID EVENT key=value ...". Texts are quoted with C escapes, numbers bare.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace w16 {

struct TraceField {
  std::string key;
  std::string value;  // already formatted: quoted text or a bare number

  static TraceField Text(std::string_view key, std::string_view text);
  static TraceField Number(std::string_view key, std::int64_t n);
};

// True when W16_TRACE names a file for this process.
bool TraceEnabled();

void Trace(std::string_view event, std::initializer_list<TraceField> fields);

}  // namespace w16
