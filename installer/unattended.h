#pragma once
// The unattended installation (setup /S), for installing one product on many machines: no
// window and no question. The destination is the script's DefDir or the one given; the
// Program Manager question is answered Yes and the README question No. Every step and
// failure goes to the log file (or, without one, to the trace); the result is the exit
// status, with one line on standard error for a failure.

#include <optional>
#include <string>
#include <vector>

struct UnattendedOptions {
  std::optional<std::string> destDir;  // /D=DIR
  std::optional<std::string> logFile;  // /LOG=FILE, a host path
};

// The options after /S (/D=DIR, /LOG=FILE, either case); nothing, with why in `error`,
// for anything else.
std::optional<UnattendedOptions> ParseUnattendedOptions(const std::vector<std::string>& args, std::string& error);

// Whether the arguments ask for an unattended installation (/S among them).
bool AsksUnattended(const std::vector<std::string>& args);

// Runs the whole installation; the process's exit status (0: installed).
int RunUnattended(const UnattendedOptions& options);
