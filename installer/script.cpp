#include "installer/script.h"

#include <charconv>
#include <limits>

#include "platform/kernel/module_file.h"
#include "platform/kernel/private_profile.h"
#include "platform/kernel/profile_file.h"

namespace {

constexpr char kScriptName[] = "Setup.inf";
// Read with room to spare, so that a path too long for the installer is seen whole.
constexpr std::size_t kModuleNameSize = 1024;
// SpaceNeeded's digits are read far beyond any figure that fits, so that a long one is
// refused rather than cut into a smaller number.
constexpr std::size_t kSpaceNeededRoom = 100;

std::string ReadSetupText(const InstallState& state, const char* key, const char* defaultValue,
                          std::size_t room) {
  return w16::GetPrivateProfileString("Setup", key, defaultValue, room + 1, state.scriptPath);
}

}  // namespace

void LocateScriptFrom(const std::string& programPath, InstallState& state) {
  const std::size_t slash = programPath.rfind('\\');
  state.sourceDir = slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
  state.scriptPath = state.sourceDir + kScriptName;
}

std::string ProgramPath() { return w16::GetModuleFileName(kModuleNameSize); }

bool LocateScript(InstallState& state) {
  const std::string path = ProgramPath();
  if (path.size() > kProgramPathRoom) {
    state.sourceDir.clear();
    state.scriptPath.clear();
    return false;
  }
  LocateScriptFrom(path, state);
  return true;
}

std::string ReadProductName(const InstallState& state) { return ReadSetupText(state, "Name", "", kNameRoom); }

std::string ReadDefaultDir(const InstallState& state) { return ReadSetupText(state, "DefDir", "c:\\", kDefDirRoom); }

std::string ReadReadMe(const InstallState& state) { return ReadSetupText(state, "ReadMe", "", kReadMeRoom); }

std::optional<std::uint32_t> ReadSpaceNeeded(const InstallState& state) {
  const std::string text = ReadSetupText(state, "SpaceNeeded", "", kSpaceNeededRoom);
  // The integer rule of the profile service: the leading digits; none reads as 0.
  std::uint32_t units = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), units);
  if (error == std::errc::result_out_of_range) return std::nullopt;
  if (error != std::errc()) return 0;
  return units;
}

std::vector<std::string> ReadSectionKeys(const InstallState& state, const char* section) {
  return w16::SplitKeyList(
      w16::GetPrivateProfileString(section, std::nullopt, "", std::numeric_limits<std::size_t>::max(), state.scriptPath));
}

std::vector<std::string> ReadFileKeys(const InstallState& state) { return ReadSectionKeys(state, "Files"); }

std::string ReadFileValue(const InstallState& state, const std::string& key) {
  return w16::GetPrivateProfileString("Files", key, "", kFileValueRoom + 1, state.scriptPath);
}
