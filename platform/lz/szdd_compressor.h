#pragma once
// Writing the SZDD compressed format, so that distribution disks are made with our own
// tools. LZSS over the 4,096-byte window, memory fixed whatever the file size.

#include <cstdint>

#include "platform/lz/byte_stream.h"
#include "platform/lz/szdd_expander.h"

namespace w16 {

enum class LzEffort {
  Smallest,  // the fewest items' bits the matches found allow
  Fast,      // each item the longest match at its position: about twice as fast
};

// Compresses exactly `length` bytes of `in` (ReadError when the source holds more or
// fewer, as a file that changes while it is read does). `lastChar` is the character the
// compressed file's name leaves out ("APP.EX_" for "APP.EXE" stores 'E').
LzStatus CompressSzdd(ByteSource& in, std::uint32_t length, char lastChar, ByteSink& out,
                      LzEffort effort = LzEffort::Smallest);

}  // namespace w16
