#pragma once
// The w16 tool's commands that draw or serve the desktop (the help viewer, the Program
// Manager service, autoplay, discs, uninstalling) run in a program of their own, w16-desktop, beside w16: only
// it loads the display, font and image libraries, so that the file commands (expand,
// compress, ini, path ...) start without them.

namespace w16::cli {

// Replaces this process with w16-desktop, run with the same arguments (argv[0] included,
// so that the process is still "w16 help ..." to the host and the trace). Returns only on
// failure, with the exit status after saying why.
int RunOnDesktop(char** argv);

}  // namespace w16::cli
