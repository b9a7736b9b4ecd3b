#pragma once
// DOS date-and-time stamps: local time, two-second steps, years 1980 to 2107.

#include <compare>
#include <cstdint>
#include <ctime>

namespace w16 {

struct DosStamp {
  std::uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
  std::uint16_t time = 0;  // hour << 11 | minute << 5 | second / 2

  // Date first, then time: the order of the moments they stand for.
  std::uint32_t Packed() const { return static_cast<std::uint32_t>(date) << 16 | time; }
  friend auto operator<=>(const DosStamp& a, const DosStamp& b) { return a.Packed() <=> b.Packed(); }
  friend bool operator==(const DosStamp& a, const DosStamp& b) { return a.Packed() == b.Packed(); }
};

// Moments before 1980 or after 2107 take the nearest stamp DOS can hold.
DosStamp ToDosStamp(std::time_t t);

}  // namespace w16
