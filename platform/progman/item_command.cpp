#include "platform/progman/item_command.h"

#include <filesystem>

#include "platform/dde/service_folder.h"
#include "platform/dde/w16_program.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/win_exec.h"
#include "platform/kernel/windows1252.h"

namespace w16::progman {

namespace {

// w16 by a path that outlives an upgrade of the package (never a "(deleted)" image).
std::string W16Program() {
  const std::string path = W16ProgramPath();
  return path.empty() ? std::string("w16") : path;
}

// The command line after its program word, blanks before it kept.
std::string_view Arguments(std::string_view commandLine) {
  const std::size_t start = commandLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = commandLine.find_first_of(" \t", start);
  return end == std::string_view::npos ? std::string_view() : commandLine.substr(end);
}

}  // namespace

std::string ProgramWord(std::string_view commandLine) {
  const std::size_t start = commandLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = commandLine.find_first_of(" \t", start);
  return std::string(commandLine.substr(start, end == std::string_view::npos ? end : end - start));
}

void ResolveItemProgram(ProgramItem& item) {
  const ResolvedPath target = ResolveDosPath(ProgramWord(item.commandLine));
  if (target.error != 0 || !target.exists || target.isDirectory || target.parts.empty()) {
    item.host.clear();
    item.dosName.clear();
    return;
  }
  item.host = target.host;
  item.dosName = target.parts.back();
}

std::vector<std::string> ItemCommand(const ProgramItem& item, bool& document) {
  document = !item.host.empty() && !IsStartableFile(item.host);
  if (document) return {"xdg-open", item.host};
  const std::string root = "W16_ROOT=" + RealRootPath();
  if (item.host.empty())
    return {"env", root, W16Program(), "exec", Windows1252ToUtf8(item.commandLine)};
  // Started from the program's own folder, w16 finds it there by its name: no alias of a
  // folder on the way is looked up again, so a sibling folder that takes the alias later
  // cannot redirect the entry.
  const std::string folder = std::filesystem::path(item.host).parent_path().string();
  return {"env", "-C", folder, root, W16Program(), "exec",
          Windows1252ToUtf8(item.dosName + std::string(Arguments(item.commandLine)))};
}

}  // namespace w16::progman
