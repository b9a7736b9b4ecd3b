// LZOpenFile, LZCopy and LZClose on DOS paths: expansion into place, and a destination that
// is replaced only by a complete file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "kernel/dos_fixture.h"
#include "platform/kernel/dos_errors.h"
#include "platform/lz/byte_stream.h"
#include "platform/lz/lz.h"
#include "platform/lz/szdd_compressor.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// The header's last character is 'E' whatever the source is called. That does no harm here,
// because these tests name each destination in full.
std::string Compressed(const std::string& content) {
  MemorySource in(content);
  MemorySink out;
  CompressSzdd(in, static_cast<std::uint32_t>(content.size()), 'E', out);
  return out.data();
}

// Lists hidden files as well, so a temporary file left in the folder makes the comparison fail.
// The set makes the order of the listing irrelevant.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. stat
// follows links, so a link gives the mode of its target.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Tests lay out files through host paths under c() and reach the same files through DOS paths on
// drive C, so each check looks at what is really on the host.
class LzFiles : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    fs::create_directories(c() + "/SRC");
    fs::create_directories(c() + "/APP");
  }

  // Opens, copies and closes as the installer does; the result of LZCopy, or the DOS
  // error of a failed open made negative and offset so that it cannot be mistaken for one.
  std::int32_t CopyFile(const char* source, const char* dest) {
    OFSTRUCT of;
    const int in = LZOpenFile(source, of, OF_READ);
    // For example, DOS error 2 gives -1002 for the source and, below, -2002 for the destination.
    if (in == HFILE_ERROR) return -1000 - of.nErrCode;
    const int out = LZOpenFile(dest, of, OF_CREATE);
    if (out == HFILE_ERROR) {
      // The source is already open at this point and must be closed on this way out too.
      LZClose(in);
      return -2000 - of.nErrCode;
    }
    const std::int32_t result = LZCopy(in, out);
    LZClose(in);
    // The new content takes the destination's name only at this close, so callers may look at the
    // file once CopyFile has returned, not before.
    LZClose(out);
    return result;
  }
};

}  // namespace

TEST_F(LzFiles, CompressedSourcesArriveExpandedOthersUnchanged) {
  const std::string content = "[Viewer]\r\nPhotos=C:\\PHOTOS\r\n" + std::string(3000, '-') + "end";
  WriteFile(c() + "/SRC/VIEWER.IN_", Compressed(content));
  WriteFile(c() + "/SRC/README.TXT", "plain text\r\n");
  WriteFile(c() + "/SRC/EMPTY.TXT", "");

  // The result counts expanded bytes: 28 for the two lines, 3000 dashes and 3 for "end" make 3031.
  // The folder is found although its case differs, and the new file keeps the case it was asked
  // for.
  EXPECT_EQ(CopyFile("C:\\SRC\\VIEWER.IN_", "c:\\app\\viewer.ini"), static_cast<std::int32_t>(content.size()));
  EXPECT_EQ(ReadFile(c() + "/APP/viewer.ini"), content);
  EXPECT_EQ(CopyFile("C:\\SRC\\README.TXT", "C:\\APP\\README.TXT"), 12);
  EXPECT_EQ(ReadFile(c() + "/APP/README.TXT"), "plain text\r\n");
  EXPECT_EQ(CopyFile("C:\\SRC\\EMPTY.TXT", "C:\\APP\\EMPTY.TXT"), 0);
  // A result of 0 is a success here, and the empty file must still be created.
  EXPECT_TRUE(fs::exists(c() + "/APP/EMPTY.TXT"));
  EXPECT_EQ(Names(c() + "/APP"), (std::set<std::string>{"viewer.ini", "README.TXT", "EMPTY.TXT"}));
}

TEST_F(LzFiles, OpenGivesTheFullDosPath) {
  WriteFile(c() + "/SRC/Long Name.txt", "x");
  OFSTRUCT of;
  const int in = LZOpenFile("c:\\src\\long name.txt", of, OF_READ);
  ASSERT_NE(in, HFILE_ERROR);
  // The name is too long for 8.3: the space goes, six letters stay in upper case, and ~1 is added.
  EXPECT_EQ(of.szPathName, "C:\\SRC\\LONGNA~1.TXT");
  EXPECT_EQ(of.nErrCode, ERROR_SUCCESS);
  LZClose(in);
}

TEST_F(LzFiles, AFailedCopyKeepsTheOldFile) {
  const std::string good = Compressed(std::string(5000, 'g') + "tail");
  // The header still states 5004 bytes, so the loss of the last three bytes of data shows only
  // near the end of the copy, after most of the content has been expanded.
  WriteFile(c() + "/SRC/CUT.EX_", good.substr(0, good.size() - 3));
  std::string unknown = good;
  // Offset 8 is the method byte, right after the eight bytes of signature.
  unknown[8] = 'Q';
  WriteFile(c() + "/SRC/METHOD.EX_", unknown);

  struct Case {
    const char* source;
    std::int32_t expected;
  } cases[] = {{"C:\\SRC\\CUT.EX_", LZERROR_READ}, {"C:\\SRC\\METHOD.EX_", LZERROR_UNKNOWNALG}};
  for (const Case& k : cases) {
    WriteFile(c() + "/APP/APP.EXE", "the old program");
    ::chmod((c() + "/APP/APP.EXE").c_str(), 0750);
    EXPECT_EQ(CopyFile(k.source, "C:\\APP\\APP.EXE"), k.expected) << k.source;
    EXPECT_EQ(ReadFile(c() + "/APP/APP.EXE"), "the old program") << k.source;
    EXPECT_EQ(ModeOf(c() + "/APP/APP.EXE"), 0750u) << k.source;
    // A second name here would be a temporary file left by the failed copy.
    EXPECT_EQ(Names(c() + "/APP"), std::set<std::string>{"APP.EXE"}) << k.source;
  }
}

TEST_F(LzFiles, ADestinationIsReplacedWholeAtCloseWithItsMode) {
  WriteFile(c() + "/SRC/APP.EX_", Compressed("the new program"));
  WriteFile(c() + "/APP/APP.EXE", "the old program");
  ::chmod((c() + "/APP/APP.EXE").c_str(), 0751);
  OFSTRUCT of;
  const int in = LZOpenFile("C:\\SRC\\APP.EX_", of, OF_READ);
  const int out = LZOpenFile("C:\\APP\\APP.EXE", of, OF_CREATE);
  ASSERT_NE(out, HFILE_ERROR);
  // "the new program" is 15 bytes long.
  EXPECT_EQ(LZCopy(in, out), 15);
  // Until the close the old program is still there for anyone who runs it.
  EXPECT_EQ(ReadFile(c() + "/APP/APP.EXE"), "the old program");
  LZClose(in);
  LZClose(out);
  EXPECT_EQ(ReadFile(c() + "/APP/APP.EXE"), "the new program");
  // The unusual mode 0751 shows that the bits come from the old file and not from a default.
  EXPECT_EQ(ModeOf(c() + "/APP/APP.EXE"), 0751u);
  EXPECT_EQ(Names(c() + "/APP"), std::set<std::string>{"APP.EXE"});
}

// An installed host program can be started: a new file whose content is one may be run;
// anything else, and any file replaced, keeps the mode it would have had.
TEST_F(LzFiles, ANewHostProgramMayBeRun) {
  struct Case {
    const char* name;
    std::string content;
    bool compressed;
    bool executable;
  };
  // The "\x7f" stands apart from "ELF" because E is a hex digit and would join the escape. DATA1
  // lacks that leading byte and DATA2 is one byte short of "#!", so neither counts as a program.
  const Case cases[] = {
      {"PROG1", std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(100, '\0'), true, true},
      {"PROG2", "#!/bin/sh\necho hello\n", false, true},
      {"DATA1", "ELF but not at the start", true, false},
      {"DATA2", "#", false, false},
  };
  // The mask belongs to the whole process and is put back after the loop. Under 022 a plain new
  // file gets 0644 and a program 0755, whatever mask the tests were started with.
  const mode_t mask = ::umask(022);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const std::string source = std::string("C:\\SRC\\") + t.name + ".EX_";
    // All four sources end in .EX_, compressed or not, so the content decides whether it is
    // expanded, not the name.
    WriteFile(c() + "/SRC/" + t.name + ".EX_", t.compressed ? Compressed(t.content) : t.content);
    const std::string dest = std::string("C:\\APP\\") + t.name + ".EXE";
    EXPECT_EQ(CopyFile(source.c_str(), dest.c_str()), static_cast<std::int32_t>(t.content.size()));
    EXPECT_EQ(ModeOf(c() + "/APP/" + t.name + ".EXE"), t.executable ? 0755u : 0644u);
  }
  ::umask(mask);
}

TEST_F(LzFiles, ALinkedDestinationReplacesTheFileItLeadsTo) {
  fs::create_directories(c() + "/REAL");
  WriteFile(c() + "/REAL/APP.EXE", "old");
  fs::create_symlink(c() + "/REAL/APP.EXE", c() + "/APP/APP.EXE");
  WriteFile(c() + "/SRC/APP.EXE", "new");
  EXPECT_EQ(CopyFile("C:\\SRC\\APP.EXE", "C:\\APP\\APP.EXE"), 3);
  // Renaming a finished file onto the link's own path would have destroyed the link.
  EXPECT_TRUE(fs::is_symlink(c() + "/APP/APP.EXE"));
  EXPECT_EQ(ReadFile(c() + "/REAL/APP.EXE"), "new");
  EXPECT_EQ(Names(c() + "/REAL"), std::set<std::string>{"APP.EXE"});
}

TEST_F(LzFiles, OpenErrors) {
  WriteFile(c() + "/SRC/A.TXT", "a");
  WriteFile(c() + "/APP/LOCKED.EXE", "read-only");
  ::chmod((c() + "/APP/LOCKED.EXE").c_str(), 0444);
  // Opening a pipe for reading normally waits for a writer, so an open that did not refuse it
  // first could hang the test.
  ASSERT_EQ(::mkfifo((c() + "/APP/PIPE").c_str(), 0644), 0);
  InsertDisc();
  WriteFile(disc() + "/ON.DSC", "disc");
  // A link on a removable drive that leads outside it is not found.
  WriteFile(root / "outside.txt", "outside");
  fs::create_symlink(root / "outside.txt", root / "floppy/OUT.TXT");

  // A missing file and a missing folder give different errors. In the last case the file exists,
  // so only the style can be the reason for the refusal.
  struct Case {
    const char* path;
    std::uint16_t style;
    std::uint16_t error;
  } cases[] = {
      {"C:\\SRC\\NONE.TXT", OF_READ, ERROR_FILE_NOT_FOUND},
      {"C:\\NONE\\A.TXT", OF_READ, ERROR_PATH_NOT_FOUND},
      {"C:\\SRC", OF_READ, ERROR_ACCESS_DENIED},
      {"C:\\APP\\PIPE", OF_READ, ERROR_ACCESS_DENIED},
      {"Q:\\A.TXT", OF_READ, ERROR_INVALID_DRIVE},
      {"E:\\OUT.TXT", OF_READ, ERROR_PATH_NOT_FOUND},
      {"C:\\NONE\\A.TXT", OF_CREATE, ERROR_PATH_NOT_FOUND},
      {"C:\\SRC", OF_CREATE, ERROR_ACCESS_DENIED},
      {"C:\\APP\\LOCKED.EXE", OF_CREATE, ERROR_ACCESS_DENIED},
      {"C:\\APP\\PIPE", OF_CREATE, ERROR_ACCESS_DENIED},
      {"D:\\ON.DSC", OF_CREATE, ERROR_ACCESS_DENIED},
      {"D:\\NEW.TXT", OF_CREATE, ERROR_ACCESS_DENIED},
      {"E:\\OUT.TXT", OF_CREATE, ERROR_PATH_NOT_FOUND},
      {"C:\\A|B", OF_CREATE, ERROR_PATH_NOT_FOUND},
      {"C:\\SRC\\A.TXT", 0x0002, ERROR_INVALID_ACCESS},
  };
  for (const Case& k : cases) {
    OFSTRUCT of;
    EXPECT_EQ(LZOpenFile(k.path, of, k.style), HFILE_ERROR) << k.path;
    EXPECT_EQ(of.nErrCode, k.error) << k.path;
  }
  EXPECT_EQ(ReadFile(c() + "/APP/LOCKED.EXE"), "read-only");
  EXPECT_EQ(ReadFile(root / "outside.txt"), "outside");
  // The refused creations must leave nothing behind, neither here nor on the disc, where NEW.TXT
  // was asked for.
  EXPECT_EQ(Names(c() + "/APP"), (std::set<std::string>{"LOCKED.EXE", "PIPE"}));
  EXPECT_EQ(Names(disc()), std::set<std::string>{"ON.DSC"});

  // With its folder gone the drive counts as empty, so the path that named a real file now gives
  // "not ready" instead of "not found".
  fs::remove_all(disc());
  OFSTRUCT of;
  EXPECT_EQ(LZOpenFile("D:\\ON.DSC", of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_NOT_READY);
}

TEST_F(LzFiles, CopyNeedsAReadingAndACreatingHandle) {
  WriteFile(c() + "/SRC/A.TXT", "a");
  OFSTRUCT of;
  const int in = LZOpenFile("C:\\SRC\\A.TXT", of, OF_READ);
  const int out = LZOpenFile("C:\\APP\\A.TXT", of, OF_CREATE);
  EXPECT_EQ(LZCopy(-1, out), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(12345, out), LZERROR_BADINHANDLE);
  // This handle is open, but for creating, so it is refused as a source just like a number that
  // was never given out.
  EXPECT_EQ(LZCopy(out, out), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(in, in), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(LZCopy(in, 12345), LZERROR_BADOUTHANDLE);
  LZClose(in);
  LZClose(out);
  // Both handles are closed by now, and the error names the source.
  EXPECT_EQ(LZCopy(in, out), LZERROR_BADINHANDLE);
  LZClose(in);  // closing twice does nothing
}

TEST_F(LzFiles, AFullDiskKeepsTheOldFile) {
  // A file size limit stands in for a full disk: writes past it fail as they would. A
  // source of a megabyte or more is written out by a second thread, which must pass the
  // failure on just the same.
  std::mt19937 gen(7);
  std::string noise(3 << 19, '\0');
  for (char& ch : noise) ch = static_cast<char>(gen());
  // Both contents expand to a megabyte or more, far past the limit of 4096 bytes set below. One
  // compresses well and the other hardly at all.
  for (const std::string& content : {std::string(1 << 20, 'b'), noise}) {
    WriteFile(c() + "/SRC/BIG.DA_", Compressed(content));
    WriteFile(c() + "/APP/BIG.DAT", "old");
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the code
    // can report.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down, so the process may raise it again without special rights.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // No check stands between setting the limit and lifting it, so a failed one cannot leave the
    // limit in force for later tests.
    const std::int32_t result = CopyFile("C:\\SRC\\BIG.DA_", "C:\\APP\\BIG.DAT");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, LZERROR_WRITE) << content.size();
    EXPECT_EQ(ReadFile(c() + "/APP/BIG.DAT"), "old");
    EXPECT_EQ(Names(c() + "/APP"), std::set<std::string>{"BIG.DAT"});
  }
}

TEST_F(LzFiles, AProcessKilledBeforeTheCloseLeavesTheOldFileAndNothingElse) {
  WriteFile(c() + "/SRC/APP.EX_", Compressed(std::string(100000, 'n')));
  WriteFile(c() + "/APP/APP.EXE", "old");
  const pid_t child = ::fork();
  // The child kills itself with the copy done and the destination still open. SIGKILL runs no
  // destructors or exit handlers, so nothing gets a chance to tidy up.
  if (child == 0) {
    OFSTRUCT of;
    const int in = LZOpenFile("C:\\SRC\\APP.EX_", of, OF_READ);
    const int out = LZOpenFile("C:\\APP\\APP.EXE", of, OF_CREATE);
    LZCopy(in, out);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  // Waiting for the child first makes sure that the files are looked at only after its death.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(c() + "/APP/APP.EXE"), "old");
  // Even the unfinished copy must have no name left in the folder.
  EXPECT_EQ(Names(c() + "/APP"), std::set<std::string>{"APP.EXE"});
}
