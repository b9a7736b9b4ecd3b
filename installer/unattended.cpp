/*
 * Turns the arguments into options and then drives the installation in one function. RunUnattended
 * passes a single InstallState through locating the script, reading names, checking space, opening
 * the record, copying and making the icons. InstallLog is handed to the copy step as its reporter,
 * so problems with files are counted there and decide the exit status only after the icons are
 * made. A failure before the copying returns at once.
 */
#include "installer/unattended.h"

#include <cstdio>
#include <fstream>

#include "installer/copy_engine.h"
#include "installer/install_record.h"
#include "installer/progman_icons.h"
#include "installer/script.h"
#include "installer/setup_dialog.h"
#include "platform/trace/trace.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// A prefix test: only the argument is upper-cased, so name must be given in upper case.
// "/d=C:\APP" matches "/D=", and a caller that wants the whole argument to match checks its size
// as well.
bool OptionIs(const std::string& arg, const char* name) {
  if (arg.size() < std::char_traits<char>::length(name)) return false;
  for (std::size_t i = 0; name[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(arg[i])) != name[i]) return false;
  return true;
}

// Every step and failure, as a line of the log file or as an event of the trace.
class InstallLog final : public InstallReporter {
 public:
  explicit InstallLog(const std::optional<std::string>& file) {
    // Appending keeps the lines of earlier runs in the same file.
    if (file) out_.open(*file, std::ios::app);
  }
  bool Usable(const std::optional<std::string>& file) const { return !file || out_.is_open(); }

  void Step(const std::string& text) {
    if (out_.is_open()) {
      out_ << text << '\n';
      // Flushed line by line, so the log shows how far a run got even if the process ends
      // abruptly.
      out_.flush();
    } else {
      w16::Trace("setup-log", {w16::TraceField::Text("text", text)});
    }
  }
  // The one line standard error gets, after the log has it too; the failing status.
  int Fail(const std::string& text) {
    Step(text);
    std::fprintf(stderr, "setup: %s\n", text.c_str());
    return kFailed;
  }

  void Problem(const std::string& problem, const std::string& name) override {
    ++problems_;
    // Only the first problem is kept for the closing message; the later ones are in the log and in
    // the count.
    if (firstProblem_.empty()) firstProblem_ = problem + " " + name;
    Step(problem + " " + name);
  }
  void Copying(const std::string& source, const std::string& dest) override { Step("Copying " + source + " to " + dest); }

  int problems() const { return problems_; }
  const std::string& firstProblem() const { return firstProblem_; }

 private:
  std::ofstream out_;
  int problems_ = 0;
  std::string firstProblem_;
};

}  // namespace

bool AsksUnattended(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg.size() == 2 && OptionIs(arg, "/S")) return true;
  return false;
}

std::optional<UnattendedOptions> ParseUnattendedOptions(const std::vector<std::string>& args, std::string& error) {
  UnattendedOptions options;
  for (const std::string& arg : args) {
    if (arg.size() == 2 && OptionIs(arg, "/S")) continue;
    // The length test sends a bare "/D=" to the error below instead of taking an empty directory;
    // "/LOG=" is handled alike.
    if (OptionIs(arg, "/D=") && arg.size() > 3) {
      options.destDir = arg.substr(3);
    } else if (OptionIs(arg, "/LOG=") && arg.size() > 5) {
      options.logFile = arg.substr(5);
    } else {
      error = "unknown option '" + arg + "' (setup /S [/D=DIR] [/LOG=FILE])";
      return std::nullopt;
    }
  }
  return options;
}

int RunUnattended(const UnattendedOptions& options) {
  InstallLog log(options.logFile);
  // Tested before any step runs. Fail is not used here because its log line would have nowhere to
  // go, and the status is 2, not 1.
  if (!log.Usable(options.logFile)) {
    std::fprintf(stderr, "setup: cannot write the log file %s\n", options.logFile->c_str());
    return kBadArguments;
  }
  InstallState state;
  if (!LocateScript(state)) return log.Fail("the path of setup is longer than its script can be found from: " + ProgramPath());
  state.productName = ReadProductName(state);
  state.destDir = options.destDir.value_or(ReadDefaultDir(state));
  log.Step("Installing " + state.productName + " from " + state.sourceDir + " into " + state.destDir);
  if (!EnterDestination(state.destDir)) return log.Fail(std::string(kCannotCreateDestination) + " " + state.destDir);
  switch (CheckFreeSpace(state)) {
    case SpaceCheck::Enough: break;
    case SpaceCheck::TooLittle: return log.Fail(std::string(kNoRoom) + " " + state.destDir);
    case SpaceCheck::FigureTooLarge: return log.Fail(kSpaceNeededTooLarge);
  }
  OpenInstallRecord(state);
  CopyFileEntries(state, log);
  log.Step("Creating the Program Manager groups");
  // Not a failure of the installation: the product is installed, only not in the menu.
  NoteProgmanFailures([&log](const std::string& command, const char* reason) {
    log.Step("Program Manager did not take " + command + ": " + reason);
  });
  CreateProgmanIcons(state);
  // The callback holds a reference to the local log, so it is taken back before this function
  // returns.
  NoteProgmanFailures(nullptr);
  if (log.problems() > 0) {
    return log.Fail(std::to_string(log.problems()) + " file(s) not installed; the first: " + log.firstProblem());
  }
  log.Step(state.productName + " setup complete");
  return 0;
}
