// An installer's DOS paths: 300 files resolved in one disc folder of 5,000 entries, as
// setup looks up each source file of its script. Measured with the folder's names kept
// from the lookup before (an unchanged folder) and with them dropped before each path (as
// every lookup read the folder before they were kept).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/folder_memo.h"

namespace {

struct Disc {
  std::string root;
  std::string folder;

  Disc() {
    std::string pattern = (std::filesystem::temp_directory_path() / "w16bench.XXXXXX").string();
    root = mkdtemp(pattern.data());
    folder = root + "/c/DISC";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root + "/c/WINDOWS/SYSTEM");
    std::ofstream(root + "/w16.ini") << "[Drives]\nC=" << root << "/c\n";
    for (int i = 0; i < 4700; ++i) std::ofstream(folder + "/Holiday photograph " + std::to_string(i) + ".jpeg");
    for (int i = 0; i < 300; ++i) std::ofstream(folder + "/FILE" + std::to_string(i) + ".DA_") << "x";
    ::setenv("W16_ROOT", root.c_str(), 1);
    // A folder's names are kept once its stamp has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  ~Disc() { std::filesystem::remove_all(root); }
};

Disc& TheDisc() {
  static Disc disc;
  return disc;
}

void ResolveAll(benchmark::State& state, bool dropEachTime) {
  Disc& disc = TheDisc();
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      if (dropEachTime) w16::ForgetFolder(disc.folder);
      const auto r = w16::ResolveDosPath("C:\\DISC\\FILE" + std::to_string(i) + ".DA_");
      benchmark::DoNotOptimize(r.exists);
    }
  }
}

void BM_300PathsInA5000EntryFolder(benchmark::State& state) { ResolveAll(state, false); }
void BM_300PathsReadingTheFolderEachTime(benchmark::State& state) { ResolveAll(state, true); }

BENCHMARK(BM_300PathsInA5000EntryFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_300PathsReadingTheFolderEachTime)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
