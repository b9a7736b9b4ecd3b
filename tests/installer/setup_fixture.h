#pragma once
// setup as a user runs it: the real program on a distribution disk in CD drive D: of a
// root of the test's own, headless, driven by an automation script or run unattended;
// what it did is read from the trace and from the files it left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

namespace setup_testing {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr int kRunTimeoutMs = 60000;

class SetupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "c/WINDOWS/SYSTEM");
    fs::create_directories(disc);
    fs::create_directories(dir / "plain");
    fs::create_directories(dir / "bin");
    // P: is a filesystem with no free space at all, for the space check.
    WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nD=" + disc + "\nP=/proc\nZ=/\n"
                               "[Drive D]\nType=cdrom\nLabel=PHOTOS\n");
    // The built program on the disk, where it finds its script.
    fs::copy_file(BinDir() + "/setup", disc + "/SETUP.EXE");
    // The desktop's opener, noting in the trace what it was asked to open.
    WriteFile(dir / "bin/xdg-open", "#!/bin/sh\necho \"$$ opener file=$1\" >> \"$W16_TRACE\"\n");
    ::chmod((dir / "bin/xdg-open").c_str(), 0755);
    // w16 on the PATH, as a package installs it: setup starts the group service from there.
    fs::create_symlink(BinDir() + "/w16", dir / "bin/w16");
  }
  void TearDown() override {
    EndTracedProcesses(trace);
    if (progman > 0) ::kill(progman, SIGTERM);
  }

  std::vector<std::string> Env() const {
    return {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path(), "W16_PROGMAN_IDLE_MS=500",
            "XDG_DATA_HOME=" + dir / "data", "XDG_CONFIG_HOME=" + dir / "config", "PATH=" + dir / "bin" + ":" + std::string(::getenv("PATH"))};
  }

  void Put(const std::string& name, const std::string& content) { WriteFile(disc + "/" + name, content); }
  // The file as the distribution disk holds it, compressed by the layer's own tool.
  void PutCompressed(const std::string& name, const std::string& content) {
    WriteFile(dir / ("plain/" + name), content);
    const RunResult r = RunProgram("w16", {"compress", dir / ("plain/" + name), disc + "/" + name});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  std::string Installed(const std::string& path) const { return ReadFile(dir / ("c/" + path)); }

  // A recording stand-in for a service of this root, ready for conversations.
  void StartService(const std::string& program, const std::vector<std::string>& args) {
    progman = SpawnProgram(program, args, Env());
    for (int i = 0; i < 100 && !WaitForTraceText(trace, "start program=", 50); ++i) {}
    for (int i = 0; i < 100; ++i) {
      std::error_code ec;
      for (const auto& e : fs::recursive_directory_iterator(dir / "w16", ec))
        if (e.is_socket()) return;
      ::usleep(50000);
    }
  }

  std::vector<TraceLine> Run(const std::string& script) {
    WriteFile(dir / "script.txt", script);
    std::vector<std::string> env = Env();
    env.push_back("W16_SCRIPT=" + dir / "script.txt");
    result = RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), {}, env);
    EXPECT_TRUE(WaitForChainEnd(trace, kRunTimeoutMs)) << "setup did not end";
    return ReadTrace(trace);
  }

  TempDir dir;
  std::string disc = dir / "disc";
  std::string trace = dir / "trace.txt";
  RunResult result;
  int progman = -1;
};

}  // namespace setup_testing
