#pragma once
// The error mode of the process. w16 never raises the critical-error prompt the platform
// showed for an empty drive: a failing call always returns its error, whatever the mode.
// The mode is kept so that a program reads back what it set.

namespace w16 {

constexpr unsigned SEM_FAILCRITICALERRORS = 0x0001;
constexpr unsigned SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr unsigned SEM_NOOPENFILEERRORBOX = 0x8000;

// Sets the mode and returns the one before.
unsigned SetErrorMode(unsigned mode);

}  // namespace w16
