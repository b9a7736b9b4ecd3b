// w16rc SCRIPT.rc OUTPUT.cpp [DEPFILE]: compiles a resource script into a C++ table.
// Errors go to standard error as "file:line: message" and the exit code is 1.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/rc/cpp_emitter.h"
#include "tools/rc/ico_check.h"
#include "tools/rc/rc_parser.h"

namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Fail("usage: w16rc SCRIPT.rc OUTPUT.cpp [DEPFILE]");
  const std::string script = argv[1], output = argv[2];
  std::set<std::string> inputs{script};
  auto reader = [&](const std::string& path) {
    inputs.insert(path);
    return ReadWhole(path);
  };
  auto text = ReadWhole(script);
  if (!text) return Fail(script + ": cannot read the file");

  auto parsed = w16rc::ParseResourceScript(script, *text, reader);
  if (parsed.error) return Fail(parsed.error->Describe());

  std::vector<w16::IconResource> icons;
  for (const auto& file : parsed.script.icons) {
    auto data = reader(file.path);
    if (!data) return Fail(w16rc::RcError{file.file, file.line, "cannot read icon file " + file.path}.Describe());
    if (auto problem = w16rc::CheckIco(*data))
      return Fail(w16rc::RcError{file.file, file.line, file.path + ": " + *problem}.Describe());
    icons.push_back({file.id, std::vector<std::uint8_t>(data->begin(), data->end())});
  }

  const std::string cpp = w16rc::EmitCpp(script, parsed.script.dialogs, icons);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!(out << cpp) || !out.flush()) return Fail(output + ": cannot write the file");

  if (argc == 4) {
    std::ofstream dep(argv[3], std::ios::trunc);
    dep << output << ":";
    for (const auto& in : inputs) dep << " " << in;
    dep << "\n";
  }
  return 0;
}
