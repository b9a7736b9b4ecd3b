/*
 * Names the layer's folder and its ini file from the environment, checks that ini and sets the
 * folder up. Nothing of the path is cached, so a change of W16_ROOT or XDG_DATA_HOME within the
 * process moves the root at the next call. An empty variable counts as unset throughout.
 * EnsureW16Root remembers finished roots by path, so a root moved later is set up as well.
 */
#include "platform/kernel/w16_root.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/kernel/atomic_file.h"

namespace w16 {

namespace {

// No [Drives] section: the default map stays in force, and a new optical drive or a
// moved root is picked up without editing the file.
constexpr const char* kDefaultIni =
    "; w16: the Windows 3.x layer's own settings.\r\n"
    ";\r\n"
    "; Without a [Drives] section, C: is the folder c beside this file, Z: is the host's /,\r\n"
    "; and each optical drive is a cdrom drive (D:, E:, ...). A [Drives] section replaces\r\n"
    "; that map whole, for example:\r\n"
    ";   [Drives]\r\n"
    ";   C=/home/me/.local/share/w16/c\r\n"
    ";   D=/media/cdrom0\r\n"
    ";   [Drive D]\r\n"
    ";   Type=cdrom        ; fixed (the default), removable, cdrom or network\r\n"
    ";   Label=PHOTOS      ; cdrom only: a fixed volume label\r\n"
    ";   Device=/dev/sr0   ; cdrom only: the device whose label is read\r\n"
    ";\r\n"
    "; Files that are not host programs are started through a handler, by extension:\r\n"
    ";   [Handlers]\r\n"
    ";   EXE=/usr/bin/some-runner\r\n";

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

}  // namespace

std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value && *value) return value;
  return HomeFolder() + underHome;
}

std::string DefaultW16Root() { return XdgFolder("XDG_DATA_HOME", "/.local/share") + "/w16"; }

std::string W16Root() {
  if (const char* root = std::getenv("W16_ROOT"); root && *root) return root;
  return DefaultW16Root();
}

std::string W16IniPath() { return W16Root() + "/w16.ini"; }

FileResult CheckW16Ini() {
  std::string text;
  FileResult result;
  // A missing file makes the read fail but is still a good state, so it gives the same default
  // result as a successful read.
  if (ReadWholeFile(W16IniPath(), text, &result) || result.Missing()) return {};
  return result;
}

void EnsureW16Root() {
  static std::set<std::string> done;
  const std::string root = W16Root();
  if (done.contains(root)) return;
  std::error_code ec;
  // Creates the whole chain, the root included, so the folder for w16.ini exists before the file
  // is written.
  std::filesystem::create_directories(root + "/c/WINDOWS/SYSTEM", ec);
  // The root is not recorded here, so a later call tries again.
  if (ec) return;
  // An existing w16.ini keeps the user's edits; the default text is only for a root without one.
  if (!std::filesystem::exists(W16IniPath(), ec)) ReplaceFileAtomically(W16IniPath(), kDefaultIni);
  done.insert(root);
}

}  // namespace w16
