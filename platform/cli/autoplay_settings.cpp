/*
 * Turns the [Autoplay] section of w16.ini into settings, and a command line into the argument list
 * to start. ReadAutoplaySettings begins with the struct's defaults and replaces only what the file
 * validly sets. AutoplayArgv splits the command first and looks up the program afterwards, so
 * quotes and %1 are already resolved in the name it searches for.
 */
#include "platform/cli/autoplay_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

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

// A missing key reads as empty text, which matches neither list and so yields defaultValue.
bool ReadYesNo(const std::string& ini, const char* key, bool defaultValue) {
  return ParseYesNo(std::string(TrimBlanks(ReadProfileString(ini, "Autoplay", key, "", kValueRoom))))
      .value_or(defaultValue);
}

// Folders usually carry the execute bit too, hence the regular-file test.
bool IsProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The command's words: split at blanks, a double-quoted stretch kept whole (a program path
// with blanks), %1 made the drive and %% a single %.
std::vector<std::string> Words(const std::string& command, char letter) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so "" still yields an empty word.
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '%' && i + 1 < command.size() && (command[i + 1] == '1' || command[i + 1] == '%')) {
      // Stepping past the second character keeps %%1 as a literal %1; for drive E, /D%1 becomes
      // /DE:.
      word += command[++i] == '1' ? std::string(1, letter) + ":" : "%";
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it; an unclosed quote also ends here.
  if (inWord) words.push_back(word);
  return words;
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
  std::vector<std::string> argv = Words(command, letter);
  // A program given with a slash is returned unchecked.
  if (argv.empty() || argv[0].find('/') != std::string::npos) return argv;
  const std::string beside = besideFolder + "/" + argv[0];
  argv[0] = IsProgram(beside) ? beside : SearchHostPath(argv[0]);
  return argv;
}

}  // namespace w16::cli
