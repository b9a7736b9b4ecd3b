#pragma once
// The type and label of the filesystem on a device or in a file at an offset, through libblkid.

#include <cstdint>
#include <string>

namespace w16 {

struct FilesystemProbe {
  std::string type;   // "iso9660", "udf", "ext4" ...; empty when none is recognised
  std::string label;  // empty when the filesystem has none
};

// offset: where the filesystem begins in the file (a data track inside an image file).
FilesystemProbe ProbeFilesystem(const std::string& device, std::uint64_t offset = 0);

// Empty when the device cannot be read or its filesystem has no label.
std::string ReadFilesystemLabel(const std::string& device);

}  // namespace w16
