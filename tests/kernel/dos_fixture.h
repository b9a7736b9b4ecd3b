#pragma once
// A w16 root of its own for each test: W16_ROOT points into a fresh folder, whose w16.ini
// maps
//   C: c (fixed)            D: disc (cdrom on a plain folder: a disc is "in" while it exists)
//   E: floppy (removable)   N: net (network)       Z: / (fixed)
// The folders c, floppy and net exist; disc does not (the drive is empty).
//
// A process opens its trace once, so all tests of the program share one trace file;
// Trace() gives what the current test added to it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

class DosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"c", "floppy", "net"}) std::filesystem::create_directories(root / folder);
    WriteIni("");
    ::setenv("W16_ROOT", root.path().c_str(), 1);
    ::setenv("W16_TRACE", TracePath().c_str(), 1);
    traceStart_ = testing_support::ReadFile(TracePath()).size();
  }
  void TearDown() override { ::unsetenv("W16_ROOT"); }

  // Writes w16.ini with the drive map above; extra lines go to the section [Drive D].
  void WriteIni(const std::string& extra) {
    testing_support::WriteFile(root / "w16.ini",
                               "[Drives]\nC=" + root / "c" + "\nD=" + root / "disc" + "\nE=" + root / "floppy" +
                                   "\nN=" + root / "net" + "\nZ=/\n[Drive E]\nType=removable\n"
                                   "[Drive N]\nType=network\n[Drive D]\nType=cdrom\n" + extra);
  }

  void InsertDisc() { std::filesystem::create_directories(disc()); }
  std::string disc() const { return root / "disc"; }
  std::string c() const { return root / "c"; }
  std::string Trace() const { return testing_support::ReadFile(TracePath()).substr(traceStart_); }

  static std::string TracePath() {
    return (std::filesystem::temp_directory_path() / ("w16-kernel-trace." + std::to_string(::getpid()))).string();
  }

  testing_support::TempDir root;

 private:
  std::size_t traceStart_ = 0;

  struct RemoveTrace : ::testing::Environment {
    void TearDown() override { std::filesystem::remove(TracePath()); }
  };
  static inline const bool registered_ = (::testing::AddGlobalTestEnvironment(new RemoveTrace), true);
};
