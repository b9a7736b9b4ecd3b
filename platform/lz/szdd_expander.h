#pragma once
// Reading a file that may be stored compressed: SZDD data is expanded, any other content
// passes through unchanged. Memory use is fixed, whatever the size of the file.

#include <cstdint>

#include "platform/lz/byte_stream.h"

namespace w16 {

enum class LzStatus {
  Ok,
  ReadError,      // the source could not be read
  WriteError,     // the destination could not take the bytes
  Truncated,      // the data ended early: inside a match, or before the header's length
  UnknownMethod,  // the signature with a method other than 'A'
  TooLarge,       // more than the format's 32-bit length can hold
};

struct LzResult {
  LzStatus status = LzStatus::Ok;
  std::uint64_t written = 0;  // the bytes of content written, when Ok
};

// Matches may read window positions not yet written (the initial spaces); the unused bits
// of the last flag byte and anything after the header's length are ignored.
LzResult CopyExpanding(ByteSource& in, ByteSink& out);

}  // namespace w16
