/*
 * Implements reading from a descriptor or from memory, and writing to memory, behind the common
 * byte interfaces.
 */
#include "platform/lz/byte_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace w16 {

long FdSource::Read(std::uint8_t* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, size);
    // A signal that interrupts the read before any data came is no error; the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -1 : static_cast<long>(n);
  }
}

long MemorySource::Read(std::uint8_t* into, std::size_t size) {
  const std::size_t n = std::min(size, data_.size());
  if (n) std::memcpy(into, data_.data(), n);
  // Dropping the bytes already copied makes the view itself the read position.
  data_.remove_prefix(n);
  return static_cast<long>(n);
}

bool MemorySink::Write(const std::uint8_t* data, std::size_t size) {
  data_.append(reinterpret_cast<const char*>(data), size);
  return true;
}

long ReadFully(ByteSource& source, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const long n = source.Read(into + got, size - got);
    if (n < 0) return -1;
    // A source that ends early gives a short count, which the caller must compare with size.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

}  // namespace w16
