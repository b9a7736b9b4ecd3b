// A loop that never idles and repaints a dialog-sized window at each step, as the copy loop
// repaints its bar after each file: the cost of a step with presentation paced (about 60 a
// second) against presenting every paint. Headless display.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"

namespace {

using namespace w16;

HWND BusyWindow() {
  static HWND window = [] {
    ::setenv("W16_UI", "headless", 1);
    WNDCLASS wc;
    wc.lpszClassName = "PaintBench";
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc{0, 0, 250, 18};
      FillRect(dc, &rc, GetSysColorBrush(COLOR_ACTIVECAPTION));
      EndPaint(hwnd, &ps);
      return 0;
    };
    RegisterClass(wc);
    return CreateWindow("PaintBench", "Copying", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 270, 145, nullptr, 0,
                        GetProgramInstance());
  }();
  return window;
}

// One step of the loop: the bar is invalidated and its paint let through.
void Step(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  MSG msg;
  if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

void BM_PaintStepPaced(benchmark::State& state) {
  HWND window = BusyWindow();
  for (auto _ : state) Step(window);
}
BENCHMARK(BM_PaintStepPaced);

void BM_PaintStepPresentingEach(benchmark::State& state) {
  HWND window = BusyWindow();
  for (auto _ : state) {
    Step(window);
    PresentPainting();
  }
}
BENCHMARK(BM_PaintStepPresentingEach);

}  // namespace

BENCHMARK_MAIN();
