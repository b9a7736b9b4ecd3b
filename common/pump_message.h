#pragma once
// Lets one waiting message through, for long work on the user-interface thread.

// Takes at most one waiting message and handles it (through the active dialog's keyboard
// handling first); returns at once when none waits. A WM_QUIT taken here is not kept.
void PumpMessage();
