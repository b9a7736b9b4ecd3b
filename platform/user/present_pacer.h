#pragma once
// How often painted surfaces go to the display while a program works without pausing
// (internal to platform/user). A window procedure's painting shows at once, as the user
// expects, but a loop that paints thousands of times a second must not spend its time
// handing whole surfaces to the host: presentation is held to about 60 a second, with a
// small allowance so that the few paints of one slow step (a file's names, then its bar)
// all show before the next long call.

#include <cstdint>

namespace w16 {

class PresentPacer {
 public:
  static constexpr double kPerSecond = 60.0;
  static constexpr double kAllowance = 3.0;

  // Whether a presentation may happen at `nowMs` (a steady clock); takes it when so.
  bool Take(std::int64_t nowMs);

 private:
  double credit_ = kAllowance;
  std::int64_t lastMs_ = -1;
};

}  // namespace w16
