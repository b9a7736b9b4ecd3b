#pragma once
// Where the installation's steps tell what they do: the dialogs and message boxes of an
// installation the user watches, or the log of an unattended one. The steps themselves
// are the same for both.

#include <cstdint>
#include <string>

class InstallReporter {
 public:
  virtual ~InstallReporter() = default;
  // A failure the user must know of: the problem ("Cannot open source file:") and the
  // name it concerns.
  virtual void Problem(const std::string& problem, const std::string& name) = 0;
  // The number of [Files] entries, empty ones included, before the first is handled.
  virtual void Starting(std::int16_t /*total*/) {}
  // The entry about to be copied.
  virtual void Copying(const std::string& /*source*/, const std::string& /*dest*/) {}
  // After each entry with a value; false ends the copy there (the user closed setup).
  virtual bool Handled(std::int16_t /*done*/) { return true; }
};
