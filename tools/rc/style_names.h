#pragma once
// The names a resource script may use for style bits and standard ids.

#include <cstdint>
#include <optional>
#include <string_view>

namespace w16rc {

std::optional<std::uint32_t> StyleValue(std::string_view name);

}  // namespace w16rc
