// The expander on arbitrary bytes: it must give a defined result and never more than the
// header's length; a success gives exactly that length, and other files pass unchanged.
// Each input also goes through the compressor, with either parse, and must come back byte
// for byte.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/lz/byte_stream.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsSzdd(std::string_view data) { return data.size() >= 8 && std::memcmp(data.data(), "SZDD\x88\xF0\x27\x33", 8) == 0; }

std::uint64_t HeaderLength(std::string_view data) {
  std::uint64_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>(data[10 + static_cast<std::size_t>(i)]);
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  w16::MemorySource in(input);
  w16::MemorySink out;
  const w16::LzResult r = w16::CopyExpanding(in, out);
  if (!IsSzdd(input)) {
    Check(r.status == w16::LzStatus::Ok && out.data() == input);
  } else if (size >= 14) {
    Check(out.data().size() <= HeaderLength(input));
    if (r.status == w16::LzStatus::Ok) Check(out.data().size() == HeaderLength(input) && r.written == out.data().size());
  } else {
    Check(r.status == w16::LzStatus::Truncated);
  }

  for (const w16::LzEffort effort : {w16::LzEffort::Smallest, w16::LzEffort::Fast}) {
    w16::MemorySource plain(input);
    w16::MemorySink packed;
    Check(w16::CompressSzdd(plain, static_cast<std::uint32_t>(size), 'X', packed, effort) == w16::LzStatus::Ok);
    w16::MemorySource packedIn(packed.data());
    w16::MemorySink unpacked;
    Check(w16::CopyExpanding(packedIn, unpacked).status == w16::LzStatus::Ok && unpacked.data() == input);
  }
  return 0;
}
