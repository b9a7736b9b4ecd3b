// Which display the process uses: chosen once, at the first use.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"

namespace w16 {
namespace {

bool Given(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

DisplayBackend*& Backend() {
  static DisplayBackend* backend = nullptr;
  return backend;
}

// The virtual screen is what W16_UI=headless asks for, and what a script plays on when no
// display is there. Anything else wants the user's display: without one, a window nobody
// can see would wait forever, so the program says so and ends instead.
std::unique_ptr<DisplayBackend> ChooseBackend() {
  const char* ui = std::getenv("W16_UI");
  const std::string_view choice = ui ? ui : "";
  if (choice != "headless") {
    if (std::unique_ptr<DisplayBackend> sdl = CreateSdlDisplay()) return sdl;
    if (!Given("W16_SCRIPT")) {
      std::fputs("no display: set DISPLAY or WAYLAND_DISPLAY, or W16_UI=headless for a virtual screen\n", stderr);
      // What the program takes down on its way out still finds a display, an unseen one.
      Backend() = CreateHeadlessDisplay(VirtualScreenSize()).release();
      std::exit(kNoDisplayExitCode);
    }
  }
  return CreateHeadlessDisplay(VirtualScreenSize());
}

}  // namespace

DisplayBackend& Display() {
  // Never destroyed: windows may still be taken down by other objects' destructors at exit,
  // and the host connection ends with the process anyway.
  if (Backend() == nullptr) Backend() = ChooseBackend().release();
  return *Backend();
}

bool DisplayStarted() { return Backend() != nullptr; }

bool SnapshotScreen(const std::string& pngPath) { return WritePng(Display().ComposeScreen(), pngPath); }

}  // namespace w16
