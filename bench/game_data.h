// What the game benches share: a data folder of their own that `write`
// fills with the games' demo pictures, the frame pictures and the font made
// around `body`, the folder removed afterwards, and a counter that reads as
// the share of the 20 ms frame one iteration takes.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bench_font.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace bench {

inline void WithGameDataFolder(benchmark::State& state,
                               const std::function<void(const std::filesystem::path&)>& write,
                               const std::function<void()>& body) {
  LoadBenchFont();
  const std::string saved = DataDir;
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  write(dir);
  DataDir = dir.string() + "/";
  CreateFramePictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  body();
  if (ownFont) FreeGameFont();
  FreeFramePictures();
  DataDir = saved;
  std::filesystem::remove_all(dir);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
