#pragma once
// The label of the filesystem on a device or disc image, through libblkid.

#include <string>

namespace w16 {

// Empty when the device cannot be read or its filesystem has no label.
std::string ReadFilesystemLabel(const std::string& device);

}  // namespace w16
