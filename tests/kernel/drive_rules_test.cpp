// What may be written through a drive: nothing on a disc, nothing through the host's root
// that the default map gives as Z: unless w16.ini says Writable=yes, and anything on the
// drives the user mapped. Each write a program can make is tried: a folder, a file made
// by the LZ layer, a profile value.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/private_profile.h"
#include "platform/lz/lz.h"
#include "support/temp_dir.h"

using namespace w16;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::string DosOf(const std::string& host) {
  std::string dos = host;
  for (char& c : dos)
    if (c == '/') c = '\\';
  return dos;
}

TEST(DriveRules, TheHostsRootOfTheDefaultMapIsReadOnlyUnlessMarkedWritable) {
  TempDir root, target;
  std::filesystem::create_directories(target / "disc");
  const struct Case {
    const char* name;
    std::string ini;
    std::string folder;  // where the writes go, in DOS terms
    bool writable;
  } cases[] = {
      {"default map", "", "Z:" + DosOf(target.path()), false},
      {"default map, marked writable", "[Drive Z]\nWritable=yes\n", "Z:" + DosOf(target.path()), true},
      {"the user's own Z:", "[Drives]\nC=" + root / "c" + "\nZ=/\n", "Z:" + DosOf(target.path()), true},
      {"a disc on a writable folder", "[Drives]\nD=" + target / "disc" + "\n[Drive D]\nType=cdrom\n", "D:", false},
  };
  ::setenv("W16_ROOT", root.path().c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(root / "w16.ini", c.ini);
    std::filesystem::remove_all(target / "NEW");
    std::filesystem::remove(target / "disc/NEW");
    EXPECT_EQ(DosMakeDir(c.folder + "\\NEW"), c.writable);

    OFSTRUCT info;
    const int handle = LZOpenFile(c.folder + "\\MADE.TXT", info, OF_CREATE);
    EXPECT_EQ(handle >= 0, c.writable);
    if (handle >= 0) LZClose(handle);
    else EXPECT_EQ(info.nErrCode, ERROR_ACCESS_DENIED);

    EXPECT_EQ(WritePrivateProfileString("S", "K", "V", c.folder + "\\MADE.INI"), c.writable);
    std::filesystem::remove(target / "MADE.TXT");
    std::filesystem::remove(target / "MADE.INI");
  }
  EXPECT_FALSE(std::filesystem::exists(target / "disc/NEW"));
  ::unsetenv("W16_ROOT");
}

}  // namespace
