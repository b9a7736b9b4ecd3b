#pragma once
// Small conversions shared by both programs.

#include <cstdint>
#include <string_view>

std::int32_t MaxLong(std::int32_t a, std::int32_t b);
std::int32_t MinLong(std::int32_t a, std::int32_t b);

// Decimal in the signed 32-bit range, or "$" and hexadecimal of up to 32 significant bits
// taken as a bit pattern; leading spaces and one sign allowed. Every other text is 0.
// The text ends at its end or at the first NUL.
std::int32_t StrToLong(std::string_view text);

// a..z to A..Z; every other byte, accented letters included, unchanged.
char UpCaseChar(char c);
