#pragma once
// Every change of mode is a fresh instance of the launcher, started with the current
// arguments carried over and one option added.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_state.h"

// Room for the module path, NUL included. The platform gave 79 bytes; a program installed
// deeper than that in the host tree would cut its own path and never restart, so the room
// is that of any DOS path here.
inline constexpr std::size_t kModulePathRoom = 261;

// The arguments this instance was started with, as given (set once by the program entry).
std::vector<std::string>& ProgramArguments();

// The module path, each argument after one blank (the exact "/E" and "/R", in either case,
// dropped but their blank kept), then the option: " /E" or " /R<n>".
std::string BuildRestartCommandLine(std::string_view modulePath,
                                    const std::vector<std::string>& arguments,
                                    RestartOption option, std::int16_t entry);

// Starts the new instance; a start that fails is not reported, the caller ends all the same.
void RestartLauncher(RestartOption option, std::int16_t entry = 0);
