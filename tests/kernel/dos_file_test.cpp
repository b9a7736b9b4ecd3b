// Files through the DOS services: opening for reading, DOS stamps, free space.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_file.h"

using namespace w16;
using testing_support::WriteFile;

namespace {

// Sets a file's modification time to a local time.
void SetLocalMtime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

DosStamp StampOf(const char* dosPath) {
  DosStamp stamp;
  const int handle = DosOpenRead(dosPath);
  EXPECT_GE(handle, 0) << dosPath;
  EXPECT_TRUE(DosGetFileTime(handle, stamp));
  DosClose(handle);
  return stamp;
}

}  // namespace

using DosFile = DosFixture;

TEST_F(DosFile, StampsAreLocalTimeInTwoSecondSteps) {
  WriteFile(c() + "/a.txt", "a");
  struct Case {
    int year, month, day, hour, minute, second;
    std::uint16_t date, time;
  } cases[] = {
      {1994, 7, 15, 13, 45, 31, (14 << 9) | (7 << 5) | 15, (13 << 11) | (45 << 5) | 15},
      {1980, 1, 1, 0, 0, 0, (0 << 9) | (1 << 5) | 1, 0},
      {1970, 6, 1, 12, 0, 0, (0 << 9) | (1 << 5) | 1, 0},  // before DOS time: its first day
      {2107, 12, 31, 23, 59, 59, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
  };
  for (const Case& c : cases) {
    SetLocalMtime(this->c() + "/a.txt", c.year, c.month, c.day, c.hour, c.minute, c.second);
    const DosStamp s = StampOf("C:\\A.TXT");
    EXPECT_EQ(s.date, c.date) << c.year;
    EXPECT_EQ(s.time, c.time) << c.year;
  }
}

TEST_F(DosFile, StampsCompareInTimeOrder) {
  WriteFile(c() + "/old", "a");
  WriteFile(c() + "/new", "a");
  SetLocalMtime(c() + "/old", 2023, 12, 31, 23, 59, 58);
  SetLocalMtime(c() + "/new", 2024, 1, 1, 0, 0, 0);
  EXPECT_LT(StampOf("C:\\OLD"), StampOf("C:\\NEW"));
  SetLocalMtime(c() + "/new", 2023, 12, 31, 23, 59, 59);
  EXPECT_EQ(StampOf("C:\\OLD"), StampOf("C:\\NEW")) << "a second apart is the same stamp";
}

TEST_F(DosFile, OpenErrors) {
  std::filesystem::create_directory(c() + "/dir");
  // Things in a file's place that are not files: opening them must neither block (a FIFO
  // with no writer would hold the open forever) nor succeed.
  ASSERT_EQ(::mkfifo((c() + "/fifo").c_str(), 0644), 0);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\MISSING.TXT", ERROR_FILE_NOT_FOUND}, {"C:\\NODIR\\A.TXT", ERROR_PATH_NOT_FOUND},
      {"C:\\DIR", ERROR_ACCESS_DENIED},          {"Q:\\A.TXT", ERROR_INVALID_DRIVE},
      {"D:\\A.TXT", ERROR_NOT_READY},            {"C:\\A?.TXT", ERROR_PATH_NOT_FOUND},
      {"C:\\FIFO", ERROR_ACCESS_DENIED},         {"Z:\\DEV\\NULL", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_EQ(DosOpenRead(c.path, &error), -1) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  DosStamp stamp;
  EXPECT_FALSE(DosGetFileTime(-1, stamp));
}

TEST_F(DosFile, FreeSpace) {
  ASSERT_TRUE(DosChangeDir("C:\\"));
  struct statvfs host {};
  ASSERT_EQ(::statvfs(c().c_str(), &host), 0);
  const std::uint64_t hostFree = std::uint64_t{host.f_bavail} * host.f_frsize;
  // A disk with more room than a signed 32-bit number holds reports the most it can,
  // never a negative figure that would read as a full disk.
  EXPECT_EQ(DosDiskFree(0), static_cast<std::int32_t>(std::min<std::uint64_t>(hostFree, INT32_MAX)));
  EXPECT_EQ(DosDiskFree('Q'), -1) << "unmapped";
  EXPECT_EQ(DosDiskFree('D'), -1) << "no disc";
  InsertDisc();
  EXPECT_EQ(DosDiskFree('D'), 0) << "a disc takes no files, whatever its folder's room";
  EXPECT_EQ(DosDiskFreeBytes('D'), 0);
  // Not capped (others write to the disk meanwhile: near the host's figure is enough).
  EXPECT_NEAR(static_cast<double>(DosDiskFreeBytes('C')), static_cast<double>(hostFree), 64.0 * 1024 * 1024);
}

TEST_F(DosFile, FreeSpaceIsThatOfTheCurrentDirectorysFilesystem) {
  ASSERT_TRUE(DosChangeDir("Z:\\PROC"));  // a filesystem with no room at all
  EXPECT_EQ(DosDiskFree('Z'), 0);
  ASSERT_TRUE(DosChangeDir("Z:\\"));
  EXPECT_GT(DosDiskFree('Z'), 0);
}
