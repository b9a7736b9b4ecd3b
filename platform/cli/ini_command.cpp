// w16 ini: the profile-file engine on host paths. Prints exactly what the platform call
// would return.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/cli/commands.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/profile_file.h"

namespace w16::cli {

namespace {

constexpr std::size_t kDefaultSize = 65536;

struct IniOptions {
  Args positional;
  // Empty means not given: Get then falls back to "", Int to 0.
  std::optional<std::string> defaultValue;
  std::size_t size = kDefaultSize;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "w16 ini: %s\n", message.c_str());
  return 1;
}

// Options may stand before, between or after the operands, which keep their order: "F --size 10 S
// K" gives the operands F, S, K and size 10. On failure the result is empty and error holds the
// reason.
std::optional<IniOptions> ParseOptions(const Args& args, std::string& error) {
  IniOptions o;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded) {
      o.positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;  // so that a value such as "--size" can be written
    } else if (a == "--default" || a == "--size") {
      if (i + 1 == args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // The next word is the value whatever it looks like, so "--default --" sets the default to
      // "--" and does not end the options.
      const std::string& v = args[++i];
      if (a == "--default") {
        o.defaultValue = v;
        continue;
      }
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.size);
      // Digits only, to the end of the word: "10k" leaves end at the k, and "-1" fails because the
      // size is unsigned.
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--size takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else {
      o.positional.push_back(a);
    }
  }
  return o;
}

// A file that exists but cannot be read reads as empty through the platform call; the tool
// says so instead, so that a mistyped permission is not mistaken for a missing key.
bool Readable(const std::string& file, std::string& error) {
  if (ProbeProfile(file) != ProfileAccess::Unreadable) return true;
  std::string text;
  FileResult why;
  // This read is tried only to fill why with the reason; text is dropped.
  ReadWholeFile(file, text, &why);
  error = "cannot read '" + file + "': " + why.Text();
  return false;
}

// RunIni checks the operand count before it calls a handler, so the fixed positions in positional
// exist here and in the handlers below.
int Get(const IniOptions& o) {
  std::string error;
  if (!Readable(o.positional[0], error)) return Fail(error);
  std::string value = ReadProfileString(o.positional[0], o.positional[1], o.positional[2],
                                        o.defaultValue.value_or(""), o.size);
  std::printf("%s\n", value.c_str());
  return 0;
}

int Keys(const IniOptions& o) {
  std::string error;
  if (!Readable(o.positional[0], error)) return Fail(error);
  for (const std::string& name : SplitKeyList(ReadProfileKeys(o.positional[0], o.positional[1], o.size)))
    std::printf("%s\n", name.c_str());
  return 0;
}

int Int(const IniOptions& o) {
  std::string error;
  if (!Readable(o.positional[0], error)) return Fail(error);
  int def = 0;
  if (o.defaultValue) {
    const std::string& d = *o.defaultValue;
    // Signed, unlike --size: "-1" is accepted, "5x" and a number too large for int are not. A bad
    // default is refused even when the key exists.
    auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), def);
    if (ec != std::errc() || end != d.data() + d.size()) return Fail("--default takes a number, not '" + d + "'");
  }
  std::printf("%u\n", ReadProfileInt(o.positional[0], o.positional[1], o.positional[2], def));
  return 0;
}

int Set(const IniOptions& o) {
  const FileResult written = WriteProfileString(o.positional[0], o.positional[1], o.positional[2], o.positional[3]);
  if (!written) return Fail("cannot write '" + o.positional[0] + "': " + written.Text());
  return 0;
}

}  // namespace

// Options are parsed before the verb is looked up, so a bad option is reported first even when the
// verb is unknown too.
int RunIni(const Args& args) {
  struct Verb {
    const char* name;
    std::size_t operands;
    int (*run)(const IniOptions&);
  };
  static const Verb verbs[] = {{"get", 3, Get}, {"keys", 2, Keys}, {"int", 3, Int}, {"set", 4, Set}};
  if (args.empty()) return Fail("expected get, keys, int or set");
  std::string error;
  auto options = ParseOptions(Args(args.begin() + 1, args.end()), error);
  if (!options) return Fail(error);
  for (const Verb& v : verbs) {
    if (args[0] != v.name) continue;
    // Options are already taken out, so this counts operands alone: "set F S K" has three where
    // four are needed.
    if (options->positional.size() != v.operands)
      return Fail(std::string(v.name) + " takes " + std::to_string(v.operands) + " operands");
    return v.run(*options);
  }
  return Fail("unknown verb '" + args[0] + "'");
}

}  // namespace w16::cli
