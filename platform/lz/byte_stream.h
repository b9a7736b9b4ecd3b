#pragma once
// Where the LZ layer's bytes come from and go to: a host file, or memory in tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `into`: the number read, 0 at the end, -1 on a read error.
  virtual long Read(std::uint8_t* into, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // All of the bytes, or false.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long Read(std::uint8_t* into, std::size_t size) override;

 private:
  int fd_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view data) : data_(data) {}
  long Read(std::uint8_t* into, std::size_t size) override;

 private:
  std::string_view data_;
};

class MemorySink final : public ByteSink {
 public:
  bool Write(const std::uint8_t* data, std::size_t size) override;
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

// Reads until `size` bytes are in or the source ends: the number read, or -1.
long ReadFully(ByteSource& source, std::uint8_t* into, std::size_t size);

}  // namespace w16
