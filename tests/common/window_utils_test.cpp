// The dialog window utilities: centring with the screen margin, and the one-message pump.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/centre_window.h"
#include "common/pump_message.h"
#include "platform/user/message_queue.h"

namespace {

using namespace w16;

const bool headless = (::setenv("W16_UI", "headless", 1), ::setenv("W16_SCREEN", "640x480", 1), true);

struct CentreCase {
  int width, height;
  POINT expected;
};

class Centre : public testing::TestWithParam<CentreCase> {};

TEST_P(Centre, KeepsTenPixelsFromTheEdges) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  HWND w = CreateWindow("BUTTON", "", WS_POPUP, 3, 4, GetParam().width, GetParam().height, nullptr, 0,
                        GetProgramInstance());
  CentreWindow(w, 0);
  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ((POINT{rc.left, rc.top}), GetParam().expected);
  EXPECT_EQ(rc.right - rc.left, GetParam().width);
  EXPECT_EQ(rc.bottom - rc.top, GetParam().height);
  DestroyWindow(w);
}

const CentreCase kCentre[] = {
    {200, 100, {220, 190}},
    {700, 500, {10, 10}},
    {620, 460, {10, 10}},   // exactly the screen less the margins
    {621, 100, {10, 190}},  // one pixel too wide: the margin, not a negative centre
    {1, 1, {319, 239}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, Centre, testing::ValuesIn(kCentre));

TEST(PumpMessage, ReturnsAtOnceOnAnEmptyQueue) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  PumpMessage();  // must not block: the test would hang here
  SUCCEED();
}

TEST(PumpMessage, HandlesOneMessageAndDropsAQuit) {
  int calls = 0;
  const UINT id = SetTimer(nullptr, 0, 1, [&calls](HWND, UINT, UINT, DWORD) { ++calls; });
  PostQuitMessage(3);
  PumpMessage();  // the quit
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  while (calls == 0) PumpMessage();
  KillTimer(nullptr, id);
  EXPECT_EQ(calls, 1);
}

}  // namespace
