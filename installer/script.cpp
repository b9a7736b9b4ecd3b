#include "installer/script.h"

#include "platform/kernel/module_file.h"
#include "platform/kernel/private_profile.h"
#include "platform/kernel/profile_file.h"

namespace {

constexpr char kScriptName[] = "Setup.inf";
// GetModuleFileName's buffer: the program's path is at most 78 characters.
constexpr std::size_t kModuleNameSize = 79;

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

void LocateScript(InstallState& state) { LocateScriptFrom(w16::GetModuleFileName(kModuleNameSize), state); }

std::string ReadProductName(const InstallState& state) { return ReadSetupText(state, "Name", "", kNameRoom); }

std::string ReadDefaultDir(const InstallState& state) { return ReadSetupText(state, "DefDir", "c:\\", kDefDirRoom); }

std::string ReadReadMe(const InstallState& state) { return ReadSetupText(state, "ReadMe", "", kReadMeRoom); }

std::uint16_t ReadSpaceNeeded(const InstallState& state) {
  return w16::GetPrivateProfileInt("Setup", "SpaceNeeded", 0, state.scriptPath);
}

std::vector<std::string> ReadFileKeys(const InstallState& state) {
  return w16::SplitKeyList(w16::GetPrivateProfileString("Files", std::nullopt, "", kKeyListRoom + 1, state.scriptPath));
}

std::string ReadFileValue(const InstallState& state, const std::string& key) {
  return w16::GetPrivateProfileString("Files", key, "", kFileValueRoom + 1, state.scriptPath);
}
