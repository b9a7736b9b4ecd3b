#pragma once
// Icon files made for tests.

#include <cstdint>
#include <string>

namespace testing_support {

// A 32x32 icon of one colour, 32 bits per pixel, as an .ico file holds it.
std::string SolidIcon(std::uint32_t bgra);

}  // namespace testing_support
