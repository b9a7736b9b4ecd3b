// w16 insert --run IMAGE: what opening a disc image from the file manager does. The image
// goes into the first cdrom drive (made when there is none), the autoplay command (tuvo)
// runs for it, and once tuvo and every program it started have ended the image is ejected.

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/cli/autoplay_action.h"
#include "platform/cli/disc_insertion.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/process_start.h"
#include "platform/trace/trace.h"
#include "platform/user/message_box.h"

namespace w16::cli {

namespace {

constexpr const char* kCaption = "Tuvo";

std::string DriveName(char letter) { return std::string(1, letter) + ":"; }

// Message boxes show ANSI text; host paths are UTF-8.
std::string Shown(const std::string& hostPath) { return HostNameToAnsi(hostPath).value_or(hostPath); }

// The first cdrom drive that is empty or holds an image w16 put there; else the first
// letter from D: that the map lacks, which becomes a cdrom drive while the image is in it.
char DriveForImage() {
  const std::vector<DriveConfig> map = LoadDriveMap();
  for (const DriveConfig& d : map) {
    if (d.kind != DriveKind::Cdrom) continue;
    const auto disc = FindInsertedDisc(d.letter);
    if ((disc && InsertedDiscMounted(*disc)) || !DriveReady(d)) return d.letter;
  }
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (!FindDrive(letter)) return letter;
  }
  return 0;
}

// A disc already in the drive goes only when the user says so.
bool MakeRoom(char letter, const std::string& image) {
  const auto held = FindInsertedDisc(letter);
  if (!held || !InsertedDiscMounted(*held)) return DriveRefusal(letter).empty();
  const std::string question = "Drive " + DriveName(letter) + " holds the disc image " + Shown(held->image) +
                               ".\r\n\r\nReplace it with " + Shown(image) + "?";
  if (MessageBox(HWND(), question, kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    std::fprintf(stderr, "w16 insert: cancelled; %s keeps %s\n", DriveName(letter).c_str(), held->image.c_str());
    return false;
  }
  if (const std::string error = EjectImage(*held); !error.empty()) {
    MessageBox(HWND(), "Cannot take out " + Shown(held->image) + ":\r\n" + Shown(error), kCaption,
               MB_OK | MB_ICONEXCLAMATION);
    std::fprintf(stderr, "w16 insert: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Every process started from here, however often it restarts itself or hands over to the
// program it launched, ends as a child of this one (it is their reaper); waiting for all of
// them is waiting for tuvo and the disc's program.
void WaitForEveryDescendant() {
  for (;;) {
    if (::waitpid(-1, nullptr, 0) < 0 && errno != EINTR) return;  // ECHILD: none is left
  }
}

}  // namespace

int RunInsertAndOpen(const std::string& operand) {
  std::string why;
  const auto image = ImagePath(operand, why);
  if (!image) {
    std::fprintf(stderr, "w16 insert: %s: %s\n", operand.c_str(), why.c_str());
    return 1;
  }
  const char letter = DriveForImage();
  if (letter == 0) {
    std::fprintf(stderr, "w16 insert: no cdrom drive is free and no letter is left to make one\n");
    return 1;
  }
  const auto held = FindInsertedDisc(letter);
  const bool alreadyIn = held && held->image == *image && InsertedDiscMounted(*held);
  if (!alreadyIn) {
    if (!MakeRoom(letter, *image)) return 1;
    if (const std::string error = InsertImage(letter, *image, ::getpid()); !error.empty()) {
      MessageBox(HWND(), Shown(error), kCaption, MB_OK | MB_ICONEXCLAMATION);
      std::fprintf(stderr, "w16 insert: %s\n", error.c_str());
      return 1;
    }
  }
  const std::vector<std::string> argv = AutoplayCommandFor(letter);
  int status = argv.empty() ? 1 : 0;
  if (!argv.empty()) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const StartedProcess started = StartDetached(argv, "");
    if (started.pidfd >= 0) ::close(started.pidfd);
    if (started.pid < 0) {
      std::fprintf(stderr, "w16 insert: cannot start %s: %s\n", argv[0].c_str(), std::strerror(started.error));
      status = 1;
    }
    Trace("insert-run", {TraceField::Text("drive", DriveName(letter)), TraceField::Text("image", *image),
                         TraceField::Text("command", argv[0])});
    WaitForEveryDescendant();
  }
  // An image that was in before is left in: this run did not put it there.
  if (alreadyIn) return status;
  const auto disc = FindInsertedDisc(letter);
  if (!disc) return status;
  if (const std::string error = EjectImage(*disc); !error.empty()) {
    std::fprintf(stderr, "w16 insert: %s\n", error.c_str());
    return 1;
  }
  Trace("eject", {TraceField::Text("drive", DriveName(letter)), TraceField::Text("image", *image)});
  return status;
}

}  // namespace w16::cli
