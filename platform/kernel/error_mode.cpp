/*
 * Swaps one process-wide value; the first call returns 0.
 */
#include "platform/kernel/error_mode.h"

namespace w16 {

unsigned SetErrorMode(unsigned mode) {
  static unsigned current = 0;
  const unsigned before = current;
  current = mode;
  return before;
}

}  // namespace w16
