#pragma once
// Putting a disc image into a drive and taking it out again, shared by `w16 insert`,
// `w16 eject` and the open-run-eject cycle of `w16 insert --run`.

#include <optional>
#include <string>

#include "platform/kernel/inserted_discs.h"

namespace w16::cli {

// The image as an absolute path without links, or why it cannot be a disc.
std::optional<std::string> ImagePath(const std::string& operand, std::string& why);

// Empty when an image may go into the drive; else why not.
std::string DriveRefusal(char letter);

// Mounts and records the image; runner: the `w16 insert --run` process that starts the
// disc's program, 0 for none. Empty on success, else the reason.
std::string InsertImage(char letter, const std::string& image, int runner);

// Unmounts and forgets the disc; a record that does not match the mount is forgotten and
// nothing is unmounted. Empty on success, else the reason.
std::string EjectImage(const InsertedDisc& disc);

// w16 insert --run IMAGE.
int RunInsertAndOpen(const std::string& operand);

}  // namespace w16::cli
