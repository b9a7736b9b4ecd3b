#pragma once
// What the tests of the running service share: reading menu entries as a desktop does and
// running them, raw connections to the service's socket, and waiting for a service's end.

#include <string>
#include <vector>

#include "platform/dde/ddeml.h"

namespace progman_testing {

// The value of a key of a desktop entry's text; empty when it has none.
std::string Key(const std::string& entry, const std::string& key);
// The words of an Exec value, undoing the string escapes and then the quoting, as a
// desktop's menu does.
std::vector<std::string> ExecWords(const std::string& value);
// Runs the words as a program (PATH searched) and waits: its exit code.
int RunWords(const std::vector<std::string>& words);
bool WaitForFile(const std::string& path, int ms);
// True when the process ends within ms; it is killed otherwise.
bool Ends(int pid, int ms, int* code = nullptr);
// A service run by hand ends when stopped, cleanly (exit code 0) and within 3 s.
bool Stops(int pid);
// A raw connection to the service's socket, or -1.
int Dial(const std::string& path = w16::DdeServiceSocketPath("PROGMAN"));
void Send(int fd, const std::string& bytes);
// What the server says before it closes the connection (within 3 s).
std::string Drain(int fd);

}  // namespace progman_testing
