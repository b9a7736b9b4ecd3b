// The sdl backend on a private X server: the window is a real X window of the right size
// and place, shows exactly the picture w16 painted, delivers clicks and keys, and an idle
// program does not spin. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "display/child_process.h"
#include "display/x_server.h"
#include "platform/display/display.h"
#include "support/temp_dir.h"

namespace display_test {
namespace {

using namespace w16;

constexpr int kTimeoutMs = 15000;
constexpr POINT kWindowPlace{40, 30};
constexpr SIZE kWindowSize{200, 120};

class SdlDisplayTest : public ::testing::Test {
 protected:
  virtual int Scale() const { return 1; }

  void SetUp() override {
    const int scale = Scale();
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here, so the sdl backend is not tested";
    probe_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{SDL_PROBE, dir_ / "window.png"},
        std::vector<std::string>{x_.Env(), "W16_UI=sdl", "W16_SCALE=" + std::to_string(scale),
                                 "LSAN_OPTIONS=suppressions=" SDL_LEAK_SUPPRESSIONS});
    ASSERT_TRUE(probe_->WaitForLine("backend sdl", kTimeoutMs))
        << "SDL did not start on Xvfb " << x_.Display() << ":\n" << probe_->Transcript();
    ASSERT_TRUE(probe_->WaitForLine("ready", kTimeoutMs)) << probe_->Transcript();
    ASSERT_TRUE(ReadPng(dir_ / "window.png", picture_));
  }

  CommandResult X(std::vector<std::string> argv) { return RunCommand(argv, {x_.Env()}); }

  // The next reported event whose line starts with `prefix` (others are passed over).
  std::string NextEvent(const std::string& prefix) {
    while (auto line = probe_->ReadLine(kTimeoutMs)) {
      if (line->rfind(prefix, 0) == 0) return *line;
    }
    return "(none)";
  }

  // X, Y, WIDTH and HEIGHT of the probe's X window.
  std::map<std::string, int> Geometry() {
    const CommandResult found = X({"xdotool", "search", "--sync", "--name", "w16 probe"});
    std::istringstream ids(found.out);
    std::string id;
    std::getline(ids, id);
    std::map<std::string, int> values;
    std::istringstream lines(X({"xdotool", "getwindowgeometry", "--shell", id}).out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return values;
  }

  Surface Screenshot() {
    Surface shot;
    X({"import", "-window", "root", dir_ / "screen.png"});
    ReadPng(dir_ / "screen.png", shot);
    return shot;
  }

  void Click(int x, int y, int count = 1) {
    X({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "--repeat",
       std::to_string(count), "--delay", "80", "1"});
  }

  XServer x_;
  testing_support::TempDir dir_;
  std::unique_ptr<ChildProcess> probe_;
  Surface picture_;
};

TEST_F(SdlDisplayTest, OpensARealWindowOfTheRightSizeAndPlace) {
  const auto g = Geometry();
  EXPECT_EQ(g.count("WIDTH") ? g.at("WIDTH") : 0, kWindowSize.cx);
  EXPECT_EQ(g.count("HEIGHT") ? g.at("HEIGHT") : 0, kWindowSize.cy);
  EXPECT_EQ(g.count("X") ? g.at("X") : -1, kWindowPlace.x);
  EXPECT_EQ(g.count("Y") ? g.at("Y") : -1, kWindowPlace.y);
}

TEST_F(SdlDisplayTest, ScreenshotMatchesThePaintedPicturePixelForPixel) {
  const Surface shot = Screenshot();
  ASSERT_EQ(shot.width, 800) << "no screenshot";
  int different = 0;
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      different += shot.GetPixel(kWindowPlace.x + x, kWindowPlace.y + y) != picture_.GetPixel(x, y);
    }
  }
  EXPECT_EQ(different, 0);
}

TEST_F(SdlDisplayTest, ClicksAndDoubleClicksReachTheProgram) {
  Click(100, 99);
  EXPECT_EQ(NextEvent("Mouse"), "MouseDown window=1 x=100 y=99 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseUp window=1 x=100 y=99 key=0 char=0");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // no double click with that one
  Click(120, 100, 2);
  EXPECT_EQ(NextEvent("Mouse"), "MouseDown window=1 x=120 y=100 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseUp window=1 x=120 y=100 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseDoubleClick window=1 x=120 y=100 key=0 char=0");
}

TEST_F(SdlDisplayTest, KeysArriveAsVirtualKeysAndCharacters) {
  X({"xdotool", "key", "Return"});
  EXPECT_EQ(NextEvent("KeyDown"), "KeyDown window=1 x=0 y=0 key=13 char=0");
  EXPECT_EQ(NextEvent("Char"), "Char window=1 x=0 y=0 key=13 char=13");
  X({"xdotool", "type", "a"});
  EXPECT_EQ(NextEvent("KeyDown"), "KeyDown window=1 x=0 y=0 key=65 char=0");
  EXPECT_EQ(NextEvent("Char"), "Char window=1 x=0 y=0 key=0 char=97");
}

class ScaledSdlDisplayTest : public SdlDisplayTest {
 protected:
  int Scale() const override { return 2; }
};

TEST_F(ScaledSdlDisplayTest, EnlargesTheWindowButNotTheCoordinates) {
  const auto g = Geometry();
  EXPECT_EQ(g.count("WIDTH") ? g.at("WIDTH") : 0, 2 * kWindowSize.cx);
  EXPECT_EQ(g.count("X") ? g.at("X") : -1, 2 * kWindowPlace.x);
  const Surface shot = Screenshot();
  ASSERT_EQ(shot.width, 800);
  int different = 0;
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      different += shot.GetPixel(2 * (kWindowPlace.x + x) + 1, 2 * (kWindowPlace.y + y) + 1) !=
                   picture_.GetPixel(x, y);
    }
  }
  EXPECT_EQ(different, 0);
  Click(2 * 100, 2 * 99);
  EXPECT_EQ(NextEvent("MouseDown"), "MouseDown window=1 x=100 y=99 key=0 char=0");
}

long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

TEST_F(SdlDisplayTest, AnIdleWindowUsesNoMeasurableCpu) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long before = CpuTicks(probe_->Pid());
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long used = CpuTicks(probe_->Pid()) - before;
  const double share = static_cast<double>(used) / (5.0 * sysconf(_SC_CLK_TCK));
  EXPECT_LT(share, 0.01) << used << " ticks in 5 s";
}

}  // namespace
}  // namespace display_test
