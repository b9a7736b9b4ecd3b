#pragma once
// A w16 root of its own for each test: W16_ROOT points into a fresh folder, whose w16.ini
// maps
//   C: c (fixed)            D: disc (cdrom on a plain folder: a disc is "in" while it exists)
//   E: floppy (removable)   N: net (network)       Z: / (fixed)
// The folders c, floppy and net exist; disc does not (the drive is empty).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class DosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"c", "floppy", "net"}) std::filesystem::create_directories(root / folder);
    WriteIni("");
    ::setenv("W16_ROOT", root.path().c_str(), 1);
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

  testing_support::TempDir root;
};

// Runs one test of this test program in a child process started as `program` (this
// program, or a link to it), in folder, with extra environment entries; true when it
// passed. For what a process fixes when it starts: its trace, the path it was started by.
bool RunTestInChild(const std::string& program, const std::string& folder, const std::string& test,
                    const std::vector<std::string>& env);
