#pragma once
// LZ expansion: a file opened for reading through these calls yields its expanded content
// when it is stored in the SZDD compressed format and its plain content otherwise. File
// names are DOS paths in the ANSI character set, resolved by the kernel's path rules.

#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

inline constexpr std::uint16_t OF_READ = 0x0000;
inline constexpr std::uint16_t OF_CREATE = 0x1000;
inline constexpr int HFILE_ERROR = -1;

inline constexpr std::int32_t LZERROR_BADINHANDLE = -1;
inline constexpr std::int32_t LZERROR_BADOUTHANDLE = -2;
inline constexpr std::int32_t LZERROR_READ = -3;
inline constexpr std::int32_t LZERROR_WRITE = -4;
inline constexpr std::int32_t LZERROR_GLOBALLOC = -5;
inline constexpr std::int32_t LZERROR_GLOBLOCK = -6;
inline constexpr std::int32_t LZERROR_BADVALUE = -7;
inline constexpr std::int32_t LZERROR_UNKNOWNALG = -8;

struct OFSTRUCT {
  std::uint16_t nErrCode = 0;  // the DOS error of a failed open
  std::string szPathName;      // the full DOS path of the file opened
};

// A handle of 0 or more, or HFILE_ERROR with the DOS error in reOpenBuff.nErrCode.
int LZOpenFile(std::string_view fileName, OFSTRUCT& reOpenBuff, std::uint16_t style);

// Writes all (expanded) content of `source` to `dest`: the number of bytes written, or one
// of the negative LZERROR_ codes.
std::int32_t LZCopy(int source, int dest);

void LZClose(int handle);

}  // namespace w16
