#pragma once
// The SZDD compressed file: a 14-byte header (signature, method 'A', the last character of
// the original name, the expanded length as 32-bit little-endian), then LZSS data. Each
// flag byte governs the next eight items, low bit first: a set bit is one literal byte, a
// clear bit a two-byte match b1 b2 that copies (b2 & 0x0F) + 3 bytes from window position
// b1 | (b2 & 0xF0) << 4. The window is a 4,096-byte ring filled with spaces whose write
// position starts 16 bytes short of its end; positions are absolute indices into it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace w16::szdd {

inline constexpr std::array<std::uint8_t, 8> kSignature = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kMethodA = 'A';
inline constexpr std::size_t kHeaderSize = 14;
inline constexpr std::size_t kMethodOffset = 8;
inline constexpr std::size_t kLastCharOffset = 9;
inline constexpr std::size_t kLengthOffset = 10;

inline constexpr std::size_t kWindowSize = 4096;
inline constexpr std::size_t kWindowMask = kWindowSize - 1;
inline constexpr std::size_t kWindowStart = kWindowSize - 16;
inline constexpr std::uint8_t kWindowFill = ' ';
inline constexpr std::size_t kMinMatch = 3;
inline constexpr std::size_t kMaxMatch = 18;
inline constexpr std::size_t kItemsPerFlag = 8;
// The most one flag byte and its items can take in and give out.
inline constexpr std::size_t kMaxGroupIn = 1 + kItemsPerFlag * 2;
inline constexpr std::size_t kMaxGroupOut = kItemsPerFlag * kMaxMatch;

}  // namespace w16::szdd
