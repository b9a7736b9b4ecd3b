#include "platform/cli/autoplay_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "platform/kernel/host_search.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/w16_root.h"

namespace w16::cli {

namespace {

constexpr std::size_t kValueRoom = 4096;

std::optional<bool> ParseYesNo(const std::string& text) {
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (EqualNoCase(text, yes)) return true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (EqualNoCase(text, no)) return false;
  }
  return std::nullopt;
}

bool ReadYesNo(const std::string& ini, const char* key, bool defaultValue) {
  return ParseYesNo(std::string(TrimBlanks(ReadProfileString(ini, "Autoplay", key, "", kValueRoom))))
      .value_or(defaultValue);
}

bool IsProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string ReplaceDrive(std::string word, char letter) {
  const std::string drive = std::string(1, letter) + ":";
  for (std::size_t at = word.find("%1"); at != std::string::npos; at = word.find("%1", at + drive.size()))
    word.replace(at, 2, drive);
  return word;
}

}  // namespace

AutoplaySettings ReadAutoplaySettings() {
  EnsureW16Root();
  const std::string ini = W16IniPath();
  AutoplaySettings s;
  s.enabled = ReadYesNo(ini, "Enabled", s.enabled);
  s.ask = ReadYesNo(ini, "Ask", s.ask);
  const std::string command(TrimBlanks(ReadProfileString(ini, "Autoplay", "Command", "", kValueRoom)));
  if (!command.empty()) s.command = command;
  return s;
}

std::vector<std::string> AutoplayArgv(const std::string& command, char letter, const std::string& besideFolder) {
  std::vector<std::string> argv;
  std::istringstream words(command);
  for (std::string word; words >> word;) argv.push_back(ReplaceDrive(word, letter));
  if (argv.empty() || argv[0].find('/') != std::string::npos) return argv;
  const std::string beside = besideFolder + "/" + argv[0];
  argv[0] = IsProgram(beside) ? beside : SearchHostPath(argv[0]);
  return argv;
}

}  // namespace w16::cli
