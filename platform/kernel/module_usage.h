#pragma once
// Instances of started programs: GetModuleUsage and the wait for a program's end.
//
// GetModuleUsage counts the live processes of this user that run the program file the
// instance was started from (see program_processes.h for how a script run by an
// interpreter is matched). The started process itself counts while it lives, whatever it
// has become since (a wrapper script that execs its program).

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace w16 {

// Records a started process and gives its instance handle (32 or more), or 0 when all
// 65,504 handles stand for running programs.
std::uint16_t AddInstance(const std::string& programFile, pid_t pid, int pidfd);

// 0 for a handle that WinExec did not give, or once the program has no live instance.
int GetModuleUsage(std::uint16_t instance);

enum class ProgramWait { Ended, MessageWaiting, TimedOut };

// Blocks until the last instance of the program has ended (Ended), a message or input may
// be waiting (MessageWaiting: a wake source of event_wait.h is readable), or timeoutMs
// pass (-1: no limit). It sleeps in one poll on the instances' process descriptors and
// the wake sources, waking only when one of them changes.
ProgramWait WaitForProgramEnd(std::uint16_t instance, int timeoutMs = -1);

}  // namespace w16
