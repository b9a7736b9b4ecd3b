/*
 * Each presentation spends one credit; 0.06 comes back per elapsed millisecond, up to 3, so an
 * exhausted allowance permits another after about 17 ms.
 */
#include "platform/user/present_pacer.h"

#include <algorithm>

namespace w16 {

bool PresentPacer::Take(std::int64_t nowMs) {
  if (lastMs_ >= 0 && nowMs > lastMs_) credit_ = std::min(kAllowance, credit_ + (nowMs - lastMs_) * kPerSecond / 1000.0);
  lastMs_ = nowMs;
  if (credit_ < 1.0) return false;
  credit_ -= 1.0;
  return true;
}

}  // namespace w16
