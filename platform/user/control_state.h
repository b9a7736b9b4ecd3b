#pragma once
// The base of the state a standard control keeps beside its window (internal).

namespace w16 {

struct ControlState {
  virtual ~ControlState() = default;
};

}  // namespace w16
