// w16 insert / w16 eject: a disc image as the disc in a cdrom drive.

#include "platform/cli/disc_insertion.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/cli/autoplay_action.h"
#include "platform/cli/commands.h"
#include "platform/cli/drive_letter.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/find_file.h"
#include "platform/kernel/image_mount.h"

namespace w16::cli {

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

std::string InsertImage(char letter, const std::string& image, int runner) {
  ImageMountResult mounted = MountDiscImage(letter, image);
  if (!mounted.ok) return "cannot mount " + image + ": " + mounted.error;
  mounted.disc.runner = runner;
  if (!RecordInsertedDisc(mounted.disc)) {
    UnmountDiscImage(mounted.disc);
    return "cannot write " + InsertedDiscsPath();
  }
  return {};
}

std::string EjectImage(const InsertedDisc& disc) {
  std::string mismatch;
  const bool ownFolder = disc.method == MountMethod::Udisks || disc.folder == PrivateMediaFolder(disc.letter);
  const bool asRecorded = InsertedDiscMounted(disc, &mismatch);
  const bool gone = mismatch.starts_with("nothing is mounted") || mismatch.ends_with("does not exist");
  if (!asRecorded && !(ownFolder && gone)) {
    // A record naming what w16 did not mount is not acted on: it may name anything.
    ForgetInsertedDisc(disc.letter);
    return "the record of " + std::string(1, disc.letter) + ": in " + InsertedDiscsPath() +
           " does not match what is mounted (" + mismatch + "); nothing was unmounted";
  }
  if (const std::string error = UnmountDiscImage(disc); !error.empty())
    return disc.image + " stays in " + disc.letter + ": (a program may still use it): " + error;
  if (!ForgetInsertedDisc(disc.letter)) return "cannot write " + InsertedDiscsPath();
  return {};
}

int RunInsert(const Args& args) {
  if (args.size() == 2 && args[0] == "--run") return RunInsertAndOpen(args[1]);
  const auto letter = args.size() == 2 ? ParseDriveLetter(args[0]) : std::nullopt;
  if (!letter) {
    std::fprintf(stderr, "w16 insert: expected a drive and an image: w16 insert D: photos.iso, or w16 insert --run photos.iso\n");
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
  if (const std::string error = InsertImage(*letter, *image, 0); !error.empty()) {
    std::fprintf(stderr, "w16 insert: %s\n", error.c_str());
    return 1;
  }
  const auto drive = FindDrive(*letter);
  const auto disc = FindInsertedDisc(*letter);
  // The label as w16 drives shows it and tuvo knows the disc by it: in 8.3 form.
  const std::string label = drive ? AnsiToHostName(LabelAs83(DriveLabel(*drive))) : std::string();
  std::printf("%c:\t%s\t%s\t%s\n", *letter, label.c_str(), disc ? disc->folder.c_str() : "",
              disc ? MountMethodName(disc->method) : "");
  std::fflush(stdout);
  // Right after installing, before the next login, no watcher runs yet: the disc should
  // still start its program.
  if (drive && !AutoplayWatcherRuns()) PlayMedium(*drive);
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
  if (const std::string error = EjectImage(*disc); !error.empty()) {
    std::fprintf(stderr, "w16 eject: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace w16::cli
