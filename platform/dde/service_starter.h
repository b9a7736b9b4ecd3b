#pragma once
// Services started on demand: a client that finds no server for a service that a w16
// program provides starts that program for its own root, the way a session bus starts a
// service when it is first asked for. The program ends by itself once no client has come
// for a while.

#include <string_view>

namespace w16 {

// Starts the program that serves `service`, detached, in this process's environment (and
// so for its root). False when no program serves it or it could not be started.
bool StartServiceProgram(std::string_view service);

}  // namespace w16
