// The faction and organisation windows' pictures, made once per bench run,
// with the bench font loaded. Shared by the benches of those windows.
#pragma once

#include <vector>

#include "bench_font.h"
#include "demo_faction_windows.h"

namespace bench {

inline MemoryPicSource& FactionWindowPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddFactionWindowPictures(list);
    return BenchPictures(list);
  }();
  return *pics;
}

}  // namespace bench
