// Writes to profile files: one line changed and every other byte kept, atomic replacement,
// refusal of what cannot be stored, concurrent writers, and reads that see every write;
// what cannot be written fails with its cause and never blocks for long.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/kernel/folder_lock.h"
#include "platform/kernel/profile_file.h"
#include "support/temp_dir.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Runs fn in a child process and returns its exit code.
template <typename Fn>
int InChild(Fn fn) {
  // The child works on a copy of the test's memory and process state, so a limit, a user id or an
  // alarm that fn sets there never reaches the test process.
  pid_t pid = ::fork();
  // _exit skips destructors and exit handlers, which would otherwise run in the child on objects
  // copied from the test. Only the low eight bits of the result come back, so fn has to return 0
  // to 255.
  if (pid == 0) _exit(fn());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no exit code can equal, so a comparison with any
  // expected code fails.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t FilesIn(const std::string& folder) {
  std::size_t n = 0;
  // The iterator leaves out "." and ".." but does give other names that start with a dot, so a
  // leftover like ".T.INI.~123.a1B2c3" is counted.
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

TEST(ProfileWrite, ChangesOnlyWhatItMust) {
  // An empty before means that no file exists at the start. The ending of added lines shows in
  // after: a file with LF lines gets LF, while a new file, or one without a line ending yet such
  // as "[Discs]", gets CR LF.
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"replace keeps comments, blanks and CR LF",
       "; top\r\n[General]\r\nCD Drive=E:\r\n\r\n[Discs]\r\nA;1=x\r\n",
       "General", "cd drive", "D:",
       "; top\r\n[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\nA;1=x\r\n"},
      {"replace keeps the spacing around the value",
       "[S]\n  key  =   old value   \nnext=1\n", "S", "KEY", "new",
       "[S]\n  key  =   new   \nnext=1\n"},
      {"replace an empty value", "[S]\nk=\n", "S", "k", "v", "[S]\nk=v\n"},
      {"replace the first of two occurrences", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
      {"add a key after the section's last key, before its blank line",
       "[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\n", "General", "Other", "1",
       "[General]\r\nCD Drive=D:\r\nOther=1\r\n\r\n[Discs]\r\n"},
      {"add a key to an empty section at the end without a line ending",
       "[Discs]", "Discs", "P;1", "cmd,t", "[Discs]\r\nP;1=cmd,t\r\n"},
      {"add a key after a last line without a line ending, LF style",
       "[S]\na=1\n[T]\nb=2", "T", "c", "3", "[S]\na=1\n[T]\nb=2\nc=3\n"},
      {"add a key to the first block of a repeated section",
       "[S]\na=1\n[T]\n[S]\nb=2\n", "S", "c", "3", "[S]\na=1\nc=3\n[T]\n[S]\nb=2\n"},
      {"add a section to a file", "[General]\nCD Drive=D:\n", "Discs", "PHOTOS;1", "D:\\V.EXE,Photos",
       "[General]\nCD Drive=D:\n\n[Discs]\nPHOTOS;1=D:\\V.EXE,Photos\n"},
      {"add a section after a last line without a line ending", "[A]\nx=1", "B", "y", "2",
       "[A]\nx=1\n\n[B]\ny=2\n"},
      {"create the file", "", "General", "CD Drive", "D:", "[General]\r\nCD Drive=D:\r\n"},
      {"bytes above 127 pass through", "[S]\nk=\xe9t\xe9\n", "S", "k", "\xfc\xdf", "[S]\nk=\xfc\xdf\n"},
      {"a byte-order mark hides no section and stays first", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2",
       "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
      {"a file of only a byte-order mark gets its first section", "\xEF\xBB\xBF", "S", "k", "v",
       "\xEF\xBB\xBF[S]\r\nk=v\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = dir / "T.INI";
    if (!c.before.empty()) WriteFile(file, c.before);
    EXPECT_TRUE(WriteProfileString(file, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadFile(file), c.after) << c.name;
    EXPECT_EQ(ReadProfileString(file, c.section, c.key, "<none>", 512), c.value) << c.name;
    EXPECT_EQ(FilesIn(dir.path()), 1u) << c.name << ": no temporary file left behind";
  }
}

TEST(ProfileWrite, RefusesWhatWouldNotStayOneLine) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  const std::string before = "[S]\nk=v\n";
  WriteFile(file, before);
  // The fields are std::string because one value holds a zero byte: built with the length 3 it
  // keeps all its bytes, where a plain C string would end after "a" and be an ordinary value.
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"S", "k", "two\r\nlines"}, {"S", "k", "a\nb"}, {"S", "k", std::string("a\0b", 3)},
      {"S", "a=b", "v"},         {"S", "[T]", "v"},
      {"S]", "k", "v"},          {"", "k", "v"},     {"S", "  ", "v"},
  };
  for (const Case& c : cases) EXPECT_FALSE(WriteProfileString(file, c.section, c.key, c.value)) << c.key;
  // The cases share one file, so bytes changed by one of them would still show in this single
  // check after the loop.
  EXPECT_EQ(ReadFile(file), before);
}

TEST(ProfileWrite, AKeyStartingWithASemicolonIsStoredButNeverListed) {
  // The first entry of a disc without a name is ";1": it reads back, though a reader of
  // the file sees a comment line.
  TempDir dir;
  const std::string file = dir / "T.INI";
  WriteFile(file, "[Discs]\r\n; a remark=not a key\r\nA;1=x\r\n");
  ASSERT_TRUE(WriteProfileString(file, "Discs", ";1", "D:\\RUN.EXE,Run"));
  EXPECT_EQ(ReadProfileString(file, "Discs", ";1", "", 256), "D:\\RUN.EXE,Run");
  // Both lines that start with a semicolon are left out of the list, the remark although it
  // contains "=" and the new entry although the read by its name finds it.
  EXPECT_EQ(SplitKeyList(ReadProfileKeys(file, "Discs", 1024)), std::vector<std::string>{"A;1"});
  EXPECT_EQ(ReadFile(file), "[Discs]\r\n; a remark=not a key\r\nA;1=x\r\n;1=D:\\RUN.EXE,Run\r\n");
}

TEST(ProfileWrite, UnwritablePlacesFailWithTheirCauseAndKeepTheOldFile) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ::mkdir((dir / "FOLDER.INI").c_str(), 0755);
  ::mkfifo((dir / "FIFO.INI").c_str(), 0644);
  // std::to_string prints the mode in decimal, which gives the names used below: 0444 is 292, 0400
  // is 256 and 0555 is 365. The contents go in before the chmod, because afterwards an ordinary
  // user could not write them.
  for (mode_t mode : {0444, 0400, 0555}) {
    const std::string name = dir / ("RO" + std::to_string(mode) + ".INI");
    WriteFile(name, "[S]\nk=old\n");
    ::chmod(name.c_str(), mode);
  }
  // hostError is the errno expected with the cause: 0 where the refusal does not come from a
  // failed host call, and -1 where the case accepts any errno.
  struct Case {
    std::string file;
    FileResult::Cause cause;
    int hostError;
    const char* what;
  } cases[] = {
      {dir / "plain/T.INI", FileResult::Host, ENOTDIR, "parent is a file"},
      {dir / "no/such/T.INI", FileResult::Host, ENOENT, "parent missing"},
      {dir / "FOLDER.INI", FileResult::NotRegularFile, 0, "a folder"},
      {dir / "FIFO.INI", FileResult::NotRegularFile, 0, "a FIFO, which must not block the open"},
      {dir / "RO292.INI", FileResult::ReadOnly, 0, "mode 0444: read-only even for the superuser"},
      {dir / "RO256.INI", FileResult::ReadOnly, 0, "mode 0400"},
      {dir / "RO365.INI", FileResult::ReadOnly, 0, "mode 0555"},
      {"/proc/T.INI", FileResult::Host, -1, "read-only file system"},
      {dir / "NOACCESS/T.INI", FileResult::Host, EACCES, "no permission for the folder"},
  };
  ::mkdir((dir / "NOACCESS").c_str(), 0555);
  for (const Case& c : cases) {
    // A write that blocks is ended by the alarm, and so fails the case instead of the run.
    const int code = InChild([&] {
      ::alarm(10);
      // The superuser is refused nothing by permissions: that case runs as nobody.
      if (c.hostError == EACCES && ::geteuid() == 0 && ::setuid(65534) != 0) return 99;
      const FileResult r = WriteProfileString(c.file, "S", "k", "v");
      // The exit code packs two findings: the cause times ten, plus one if the host error is not
      // the expected one. A cause numbered 2 gives 20, or 21 with the wrong errno; a failed setuid
      // gives 99.
      return r.cause * 10 + (c.hostError < 0 || r.hostError == c.hostError ? 0 : 1);
    });
    EXPECT_EQ(code, c.cause * 10) << c.what;
  }
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
  EXPECT_EQ(ReadFile(dir / "RO292.INI"), "[S]\nk=old\n");
  struct stat st {};
  // lstat looks at the entry without opening it, so this check cannot hang on a FIFO that has no
  // other end.
  ASSERT_EQ(::lstat((dir / "FIFO.INI").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat((dir / "RO292.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The table writes the same plain section, key and value in each case, so the cause for text
  // that cannot be stored is checked here, in a folder where the write would otherwise succeed.
  EXPECT_EQ(WriteProfileString(dir / "T.INI", "S", "a=b", "v").cause, FileResult::NotOneLine);
}

TEST(ProfileWrite, AWriteCutShortLeavesTheOldFile) {
  // A file-size limit makes the write fail half-way, as a full disk would.
  TempDir dir;
  const std::string file = dir / "T.INI";
  const std::string before = "[S]\r\nk=old\r\n; keep me\r\n";
  WriteFile(file, before);
  int code = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the child,
    // so the code under test gets to handle the error. The 100000-byte value is far beyond the
    // 4096 bytes allowed.
    struct rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The sense is turned round: 0 means that the write reported failure, as it must. A child
    // killed by a signal would give -1 and fail the test too.
    return WriteProfileString(file, "S", "k", std::string(100000, 'n')) ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "the write must report failure";
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ProfileWrite, AWriterKilledMidWayNeverLeavesAHalfFile) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  // Two MiB make each write long enough that a kill has a fair chance of landing inside one.
  const std::string big(2 << 20, 'a');
  WriteFile(file, "[S]\nk=" + big + "\n");
  for (int round = 0; round < 5; ++round) {
    pid_t pid = ::fork();
    if (pid == 0) {
      // This loop never ends by itself, so the child cannot run on into the test's code; only the
      // SIGKILL below stops it. Each value has the length of big and repeats one letter, which
      // makes a mixture of two writes visible.
      for (int i = 0;; ++i) WriteProfileString(file, "S", "k", std::string(big.size(), static_cast<char>('a' + i % 26)));
    }
    ::usleep(20000 + round * 7000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::string now = ReadFile(file);
    // The seven bytes around the value are "[S]\n" with four, "k=" with two and the final line
    // feed.
    ASSERT_EQ(now.size(), big.size() + 7);
    // The value starts at index 6. Searching from there for a byte unlike the first one must stop
    // at the closing line feed, the last byte; a file with "a" followed by "b" would stop earlier.
    EXPECT_EQ(now.find_first_not_of(now[6], 6), now.size() - 1) << "a mixed file after round " << round;
  }
  // The next writer clears away what the killed ones left.
  ASSERT_TRUE(WriteProfileString(file, "S", "k", "done"));
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ProfileWrite, OnlyTheTemporariesOfDeadWritersOfTheFileAreRemoved) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  WriteFile(file, "[S]\nk=1\n");
  // A child that has exited and been waited for leaves a process id that no longer names a
  // process. Without the wait it would remain as a zombie, and its id would still be in use.
  const pid_t dead = ::fork();
  if (dead == 0) _exit(0);
  ::waitpid(dead, nullptr, 0);
  // The parent process stands for another writer that is still running: its id is neither that of
  // a dead process nor that of the test, which does the writing.
  const std::string live = std::to_string(::getppid());
  // Each name that must stay differs from the removed one in one respect or more: a running
  // process, an ending of five characters instead of six, an id that is not all digits, another
  // file's name, or no temporary pattern at all.
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {".T.INI.~" + std::to_string(dead) + ".a1B2c3", true},
      {".T.INI.~" + live + ".a1B2c3", false},
      {".T.INI.~" + std::to_string(dead) + ".short", false},
      {".T.INI.~" + std::to_string(dead) + "x.a1B2c3", false},
      {".OTHER.INI.~" + std::to_string(dead) + ".a1B2c3", false},
      {"T.INI.bak", false},
  };
  // The leftovers have to exist before the write, since it is the write that clears them away.
  for (const Case& c : cases) WriteFile(dir / c.name, "leftover");
  ASSERT_TRUE(WriteProfileString(file, "S", "k", "2"));
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
}

TEST(ProfileWrite, TheFolderLockIsWaitedForOnlySoLong) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  // Another process (here: another open of the folder) holds the lock.
  const int holder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  // A flock belongs to the open file, not to the process, so this second open of the folder shuts
  // out FolderLock even within one process.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  FolderLock lock(dir.path(), std::chrono::milliseconds(300));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.result().cause, FileResult::Locked);
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  // The upper bound is generous so that a busy machine does not fail the test, yet it still
  // catches a wait that ignores its limit.
  EXPECT_LT(waited, std::chrono::milliseconds(2000));

  // A lock released during the wait is taken, and the waiting write gets its change in.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(holder);  // the writer's copy would hold the lock too
    _exit(WriteProfileString(file, "S", "k", "waited") ? 0 : 1);
  }
  ::usleep(300000);
  ::close(holder);
  // The lock is free only when both copies of the descriptor are closed, the child's and the one
  // here. The pause before the close lets the child reach its wait first.
  int status = 0;
  ::waitpid(writer, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(file), "[S]\r\nk=waited\r\n");
}

TEST(ProfileWrite, ConcurrentWritersLoseNothing) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  constexpr int kWriters = 4, kKeys = 40;
  std::vector<pid_t> pids;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    if (pid == 0) {
      bool ok = true;
      // The call stands before "&& ok", so a failed write does not skip the ones after it and the
      // child still tries its 40 keys.
      for (int k = 0; k < kKeys; ++k)
        ok = WriteProfileString(file, "Discs", "W" + std::to_string(w) + ";" + std::to_string(k), "v") && ok;
      _exit(ok ? 0 : 1);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // The keys run from "W0;0" to "W3;39" and are all different, so 4 * 40 = 160 must be listed. Two
  // writers that started from the same old contents would lose one of their keys and lower the
  // count.
  EXPECT_EQ(SplitKeyList(ReadProfileKeys(file, "Discs", 1 << 16)).size(), std::size_t{kWriters * kKeys});
}

TEST(ProfileWrite, EveryReadSeesTheLatestWriteOfAnyProcess) {
  // Values of the same length written by other processes in quick succession: the cache
  // must not serve an old value even when size and stamp look the same.
  TempDir dir;
  const std::string file = dir / "T.INI";
  for (int i = 0; i < 30; ++i) {
    // The values run from "v0" to "v9" and start again, so each has two characters and differs
    // from the one before it. A stale read therefore always shows.
    const std::string value = "v" + std::to_string(i % 10);
    // The write happens in a child so that nothing it remembers about the file reaches this
    // process, which does all the reading.
    ASSERT_EQ(InChild([&] { return WriteProfileString(file, "S", "k", value) ? 0 : 1; }), 0);
    ASSERT_EQ(ReadProfileString(file, "S", "k", "", 16), value) << "write " << i;
  }
}

TEST(ProfileWrite, ThroughASymbolicLinkTheTargetIsWrittenAndTheLinkStays) {
  struct Case {
    const char* what;
    const char* before;  // nullptr: the link dangles, and the write creates its target
    const char* after;
  } cases[] = {
      {"a link to a file", "[S]\nk=1\n", "[S]\nk=2\n"},
      {"a dangling link into another folder", nullptr, "[S]\r\nk=2\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ::mkdir((dir / "dotfiles").c_str(), 0755);
    if (c.before) WriteFile(dir / "dotfiles/real.ini", c.before);
    ::symlink((dir / "dotfiles/real.ini").c_str(), (dir / "link.ini").c_str());
    EXPECT_TRUE(WriteProfileString(dir / "link.ini", "S", "k", "2")) << c.what;
    struct stat st {};
    // lstat describes the link itself. Had the write put its new file under the link's name, a
    // regular file would be found here.
    ASSERT_EQ(::lstat((dir / "link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what;
    EXPECT_EQ(ReadFile(dir / "dotfiles/real.ini"), c.after) << c.what;
  }
}

TEST(ProfileWrite, KeepsTheOwnerWhereTheWriterMaySetIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  TempDir dir;
  const std::string file = dir / "T.INI";
  WriteFile(file, "[S]\nk=1\n");
  // The ids need no account on the host. They differ from the superuser's own, so a replacement
  // file that merely belonged to its writer would not match.
  ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
  ASSERT_TRUE(WriteProfileString(file, "S", "k", "2"));
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
}

TEST(ProfileWrite, KeepsTheFileMode) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  WriteFile(file, "[S]\nk=1\n");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(WriteProfileString(file, "S", "k", "2"));
  struct stat st {};
  ::stat(file.c_str(), &st);
  // The mask drops the file type bits. 0640 also differs from the 0644 that a new file commonly
  // gets, so a mode that was not carried over shows.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}
