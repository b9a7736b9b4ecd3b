// w16rc SCRIPT.rc OUTPUT.cpp [DEPFILE]: compiles a resource script into a C++ table.
// Errors go to standard error as "file:line: message" and the exit code is 1.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

#include "tools/rc/cpp_emitter.h"
#include "tools/rc/ico_check.h"
#include "tools/rc/rc_parser.h"
#include "tools/rc/source_file.h"

namespace {

// Returns the exit code, so a check in main can report and leave in one statement.
int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Fail("usage: w16rc SCRIPT.rc OUTPUT.cpp [DEPFILE]");
  const std::string script = argv[1], output = argv[2];
  // The script goes in here because it is read directly, not through the reader. The set lists a
  // file once even if it is read twice.
  std::set<std::string> inputs{script};
  // Serves both the #include lines and the icon files, so both end up in the dependency list.
  auto reader = [&](const std::string& path) {
    inputs.insert(path);
    return w16rc::ReadSourceFile(path);
  };
  const w16rc::FileText text = w16rc::ReadSourceFile(script);
  if (!text.text) return Fail(w16rc::CannotRead("the script", script, text));

  auto parsed = w16rc::ParseResourceScript(script, *text.text, reader);
  if (parsed.error) return Fail(parsed.error->Describe());

  std::vector<w16::IconResource> icons;
  for (const auto& file : parsed.script.icons) {
    const w16rc::FileText data = reader(file.path);
    // The error carries the place of the ICON statement, since the icon file itself has no line to
    // point at.
    if (!data.text) return Fail(w16rc::RcError{file.file, file.line, w16rc::CannotRead("icon file", file.path, data)}.Describe());
    if (auto problem = w16rc::CheckIco(*data.text))
      return Fail(w16rc::RcError{file.file, file.line, file.path + ": " + *problem}.Describe());
    icons.push_back({file.id, std::vector<std::uint8_t>(data.text->begin(), data.text->end())});
  }

  const std::string cpp = w16rc::EmitCpp(script, parsed.script.dialogs, icons);
  // Opening the output truncates it, so this waits until all input has compiled; a script error
  // leaves an earlier output as it was.
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  // The flush brings out a write error that buffering would hide until after the exit code is
  // chosen.
  if (!(out << cpp) || !out.flush()) return Fail(output + ": cannot write the file");

  if (argc == 4) {
    std::ofstream dep(argv[3], std::ios::trunc);
    // The list is written as a make rule: the output, a colon, then its inputs.
    dep << output << ":";
    for (const auto& in : inputs) dep << " " << in;
    dep << "\n";
  }
  return 0;
}
