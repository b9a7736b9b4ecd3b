// Runs a fuzz target without libFuzzer: every file of the corpus folders given, then
// --mutations N inputs made from them by random byte edits (a fixed seed, so a failure
// repeats). A crash or a sanitizer report fails the run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The fuzz target linked in defines this, the same entry point libFuzzer calls. main runs the
// whole corpus through it unchanged before any mutated copy, and ignores its return value: a
// target reports a failure by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

Input ReadInput(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(in), {});
}

Input Mutate(Input in, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255), op(0, 3);
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    // Ranges over 0 to size inclusive. At size itself an insertion appends, while the overwrite
    // and the erase do nothing.
    std::size_t at = in.empty() ? 0 : rng() % (in.size() + 1);
    switch (op(rng)) {
      case 0: if (at < in.size()) in[at] = static_cast<std::uint8_t>(byte(rng)); break;
      case 1: in.insert(in.begin() + static_cast<long>(at), static_cast<std::uint8_t>(byte(rng))); break;
      case 2: if (at < in.size()) in.erase(in.begin() + static_cast<long>(at)); break;
      default: {  // repeat a slice, for long lines and deep nesting
        if (in.empty()) break;
        // The start is clamped to the last byte, so at least one byte remains to copy: with 10
        // bytes and at = 10 it is 9, and len is 1 + rng() % 1 = 1.
        std::size_t len = 1 + rng() % std::min<std::size_t>(in.size() - std::min(at, in.size() - 1), 64);
        // A separate copy, because inserting into a vector from its own range is not allowed.
        Input slice(in.begin() + static_cast<long>(std::min(at, in.size() - 1)),
                    in.begin() + static_cast<long>(std::min(at, in.size() - 1) + len));
        for (int r = 0; r < 16; ++r) in.insert(in.begin() + static_cast<long>(at), slice.begin(), slice.end());
      }
    }
  }
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 0;
  std::vector<Input> corpus;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--mutations" && i + 1 < argc) {
      mutations = std::strtol(argv[++i], nullptr, 10);
      continue;
    }
    std::filesystem::path p(arg);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (auto& e : std::filesystem::directory_iterator(p)) files.push_back(e.path());
      // Directory order is unspecified; sorting keeps each file at the same index, which the
      // pairing with the seeded edits relies on.
      std::sort(files.begin(), files.end());
      for (auto& f : files) corpus.push_back(ReadInput(f));
    } else {
      corpus.push_back(ReadInput(p));
    }
  }
  // One empty input stands in for no corpus, and keeps the modulo below from dividing by zero.
  if (corpus.empty()) corpus.emplace_back();
  for (const Input& in : corpus) LLVMFuzzerTestOneInput(in.data(), in.size());
  std::mt19937 rng(20261216);
  for (long m = 0; m < mutations; ++m) {
    // Takes the inputs in turn, each time from the unedited original: with 3 inputs, m = 4 edits
    // corpus[1].
    Input in = Mutate(corpus[static_cast<std::size_t>(m) % corpus.size()], rng);
    LLVMFuzzerTestOneInput(in.data(), in.size());
  }
  std::printf("%zu corpus inputs and %ld mutations ran clean\n", corpus.size(), mutations);
  return 0;
}
