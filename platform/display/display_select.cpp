// Which display the process uses: chosen once, at the first use.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"

namespace w16 {
namespace {

std::unique_ptr<DisplayBackend> ChooseBackend() {
  const char* ui = std::getenv("W16_UI");
  const std::string_view choice = ui ? ui : "";
  if (choice != "headless") {
    if (std::unique_ptr<DisplayBackend> sdl = CreateSdlDisplay()) return sdl;
    // Asked for by name, a missing display is worth a word; chosen by default, it is not.
    if (choice == "sdl") std::fputs("w16: no display for W16_UI=sdl; running headless\n", stderr);
  }
  return CreateHeadlessDisplay(VirtualScreenSize());
}

}  // namespace

DisplayBackend& Display() {
  // Never destroyed: windows may still be taken down by other objects' destructors at exit,
  // and the host connection ends with the process anyway.
  static DisplayBackend* const backend = ChooseBackend().release();
  return *backend;
}

bool SnapshotScreen(const std::string& pngPath) { return WritePng(Display().ComposeScreen(), pngPath); }

}  // namespace w16
