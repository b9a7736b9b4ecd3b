// The launcher's settings file at its largest: 10,000 discs of nine entries each. Measures
// later lookups in the unchanged file (the cache) and writing one key (lock, reread,
// replace atomically). The first lookup is measured where users meet it, in a fresh
// process (bench/speed.sh): here it would run on a heap warmed by earlier iterations.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/kernel/profile_file.h"

namespace {

struct LargeIni {
  std::string folder;
  std::string path;

  LargeIni() {
    std::string pattern = (std::filesystem::temp_directory_path() / "w16bench.XXXXXX").string();
    folder = mkdtemp(pattern.data());
    path = folder + "/TUVO.INI";
    std::string text = "[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\n";
    for (int disc = 0; disc < 10000; ++disc)
      for (int n = 1; n <= 9; ++n)
        text += "DISC" + std::to_string(disc) + ";" + std::to_string(n) + "=D:\\PROGRAMS\\VIEW" +
                std::to_string(n) + ".EXE,Program " + std::to_string(n) + " of disc " +
                std::to_string(disc) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
    // Let the file's stamp age past the window in which the cache distrusts it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~LargeIni() { std::filesystem::remove_all(folder); }
};

LargeIni& Ini() {
  static LargeIni ini;
  return ini;
}

void BM_LaterLookup(benchmark::State& state) {
  LargeIni& ini = Ini();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  w16::ReadProfileString(ini.path, "Discs", "DISC1;1", "", 256);
  int i = 0;
  for (auto _ : state) {
    const std::string key = "DISC" + std::to_string(i++ % 10000) + ";5";
    benchmark::DoNotOptimize(w16::ReadProfileString(ini.path, "Discs", key, "", 256));
  }
}

void BM_WriteOneKey(benchmark::State& state) {
  LargeIni& ini = Ini();
  int i = 0;
  for (auto _ : state)
    w16::WriteProfileString(ini.path, "Discs", "DISC4711;1", "D:\\NEW" + std::to_string(i++ % 10) + ".EXE,New");
}

}  // namespace

BENCHMARK(BM_LaterLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
