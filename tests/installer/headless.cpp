// The in-process tests draw on the headless screen whatever display the machine has.
#include <stdlib.h>

namespace {
const bool headless = (::setenv("W16_UI", "headless", 1), true);
}  // namespace
