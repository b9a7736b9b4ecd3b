// w16 insert / w16 eject: a disc image as the disc in a cdrom drive.

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/cli/commands.h"
#include "platform/cli/drive_letter.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/image_mount.h"
#include "platform/kernel/inserted_discs.h"

namespace w16::cli {

namespace {

// The image as an absolute path without links, or why it cannot be a disc.
std::optional<std::string> ImagePath(const std::string& operand, std::string& why) {
  char real[PATH_MAX];
  struct stat st {};
  if (::realpath(operand.c_str(), real) == nullptr || ::stat(real, &st) != 0) {
    why = "no such file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not a disc image file";
    return std::nullopt;
  }
  const std::string path = real;
  // w16 keeps the path in a settings file, one line per value.
  if (path.find_first_of("\r\n") != std::string::npos) {
    why = "its path holds a line break";
    return std::nullopt;
  }
  return path;
}

// Empty when an image may go into the drive; else why not.
std::string DriveRefusal(char letter) {
  const auto drive = FindDrive(letter);
  if (drive && drive->kind != DriveKind::Cdrom)
    return std::string(1, letter) + ": is a " + DriveKindName(drive->kind) + " drive, not a cdrom drive";
  if (const auto held = FindInsertedDisc(letter)) {
    if (InsertedDiscMounted(*held)) return std::string(1, letter) + ": holds " + held->image + "; eject it first";
    // Its mount went away behind w16's back: the record is all that is left of it.
    ForgetInsertedDisc(letter);
  }
  return {};
}

}  // namespace

int RunInsert(const Args& args) {
  const auto letter = args.size() == 2 ? ParseDriveLetter(args[0]) : std::nullopt;
  if (!letter) {
    std::fprintf(stderr, "w16 insert: expected a drive and an image: w16 insert D: photos.iso\n");
    return 2;
  }
  std::string why;
  const auto image = ImagePath(args[1], why);
  if (!image) {
    std::fprintf(stderr, "w16 insert: %s: %s\n", args[1].c_str(), why.c_str());
    return 1;
  }
  if (const std::string refusal = DriveRefusal(*letter); !refusal.empty()) {
    std::fprintf(stderr, "w16 insert: %s\n", refusal.c_str());
    return 1;
  }
  const ImageMountResult mounted = MountDiscImage(*letter, *image);
  if (!mounted.ok) {
    std::fprintf(stderr, "w16 insert: cannot mount %s: %s\n", image->c_str(), mounted.error.c_str());
    return 1;
  }
  if (!RecordInsertedDisc(mounted.disc)) {
    UnmountDiscImage(mounted.disc);
    std::fprintf(stderr, "w16 insert: cannot write %s\n", InsertedDiscsPath().c_str());
    return 1;
  }
  const auto drive = FindDrive(*letter);
  const std::string label = drive ? AnsiToHostName(DriveLabel(*drive)) : std::string();
  std::printf("%c:\t%s\t%s\t%s\n", *letter, label.c_str(), mounted.disc.folder.c_str(),
              MountMethodName(mounted.disc.method));
  return 0;
}

int RunEject(const Args& args) {
  const auto letter = args.size() == 1 ? ParseDriveLetter(args[0]) : std::nullopt;
  if (!letter) {
    std::fprintf(stderr, "w16 eject: expected a drive: w16 eject D:\n");
    return 2;
  }
  const auto disc = FindInsertedDisc(*letter);
  if (!disc) {
    std::fprintf(stderr, "w16 eject: no image was inserted in %c:\n", *letter);
    return 1;
  }
  std::string mismatch;
  const bool ownFolder = disc->method == MountMethod::Udisks || disc->folder == PrivateMediaFolder(*letter);
  if (!InsertedDiscMounted(*disc, &mismatch) && (!ownFolder || !(mismatch.starts_with("nothing is mounted") || mismatch.ends_with("does not exist")))) {
    // A record naming a folder w16 never mounts in is not acted on: it may be anything.
    ForgetInsertedDisc(*letter);
    std::fprintf(stderr, "w16 eject: the record of %c: in %s does not match what is mounted (%s); nothing was unmounted\n",
                 *letter, InsertedDiscsPath().c_str(), mismatch.c_str());
    return 1;
  }
  if (const std::string error = UnmountDiscImage(*disc); !error.empty()) {
    std::fprintf(stderr, "w16 eject: %s stays in %c: (a program may still use it): %s\n", disc->image.c_str(),
                 *letter, error.c_str());
    return 1;
  }
  if (!ForgetInsertedDisc(*letter)) {
    std::fprintf(stderr, "w16 eject: cannot write %s\n", InsertedDiscsPath().c_str());
    return 1;
  }
  return 0;
}

}  // namespace w16::cli
