// The DOS path resolver on arbitrary bytes: parsing, resolving against a small drive,
// changing directory and matching names must all give a defined result, and a resolved
// path must stay on its drive.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/find_file.h"

namespace {

namespace fs = std::filesystem;

// A root with drive C: holding a few names that need aliases, and an empty cdrom drive D:.
// No drive holds this program, so w16 adds Z: as the host's /; C: is made the current
// drive, so that only a path naming Z: reaches the host's files.
std::string MakeRoot() {
  const fs::path root = fs::temp_directory_path() / ("w16-fuzz." + std::to_string(::getpid()));
  fs::create_directories(root / "c/Program Files/sub");
  fs::create_directories(root / "c/WINDOWS");
  for (const char* name : {"readme.txt", "README.TXT", "long file name.text", "caf\xc3\xa9"})
    std::ofstream(root / "c" / name) << "x";
  std::ofstream(root / "w16.ini") << "[Drives]\nC=" << (root / "c").string() << "\nD=" << (root / "disc").string()
                                  << "\n[Drive D]\nType=cdrom\n";
  ::setenv("W16_ROOT", root.c_str(), 1);
  w16::DosSetDrive('C');
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("w16-fuzz." + std::to_string(::getpid())), ec);
  });
  return (root / "c").string();
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string driveC = MakeRoot();
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const auto path = w16::ParseDosPath(text)) {
    for (const std::string& part : path->parts)
      Check(!part.empty() && part.find_first_of("\\/*?:") == std::string::npos);
  }
  const w16::ResolvedPath r = w16::ResolveDosPath(text);
  if (r.error == 0) {
    // Z: is the host's /, which holds every path.
    const std::string driveFolder = r.drive.letter == 'Z' ? "" : driveC;
    Check((r.drive.letter == 'C' || r.drive.letter == 'Z') && (r.host + "/").starts_with(driveFolder + "/"));
    Check(w16::FormatDosPath(r.drive.letter, r.parts).size() < w16::MAX_PATH);
  }
  w16::DosChangeDir(text);
  Check(w16::DosGetCurrentDir(0, w16::MAX_PATH).size() < w16::MAX_PATH);

  w16::FindState search;
  w16::FoundEntry found;
  if (w16::DosFindFirst(text, w16::ATTR_ANY, search, found) == 0) Check(found.name.size() <= 12);
  Check(w16::LabelAs83(text).size() <= 12);
  Check(w16::AnsiToOem(text).size() == text.size() && w16::OemToAnsi(text).size() == text.size());
  if (const auto shortName = w16::ShortName(text)) Check(shortName->size() <= 12);
  w16::MatchesPattern(text, "*.*");
  return 0;
}
