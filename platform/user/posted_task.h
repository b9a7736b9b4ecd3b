#pragma once
// Work queued behind the messages already waiting, run by whichever loop dispatches it
// (internal: the script player acts this way, so that what it sets off — a message box,
// say — runs in the program's loops and not inside the player).

#include <functional>

namespace w16 {

void PostTask(std::function<void()> task);

}  // namespace w16
