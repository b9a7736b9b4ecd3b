/*
 * Packs a host time into DOS date and time words, clamping years that would not fit the seven-bit
 * field.
 */
#include "platform/kernel/dos_stamp.h"

namespace w16 {

namespace {
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;
}  // namespace

DosStamp ToDosStamp(std::time_t t) {
  std::tm local{};
  // Date and time both stay 0 here.
  if (::localtime_r(&t, &local) == nullptr) return {};
  const int year = local.tm_year + 1900;
  if (year < kFirstYear) return {static_cast<std::uint16_t>(1 << 5 | 1), 0};
  if (year > kLastYear) return {static_cast<std::uint16_t>((kLastYear - kFirstYear) << 9 | 12 << 5 | 31),
                                static_cast<std::uint16_t>(23 << 11 | 59 << 5 | 29)};
  // tm_mon counts from 0, hence the + 1; second 59 is stored as 29.
  return {static_cast<std::uint16_t>((year - kFirstYear) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday),
          static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2)};
}

}  // namespace w16
