// The faction and organisation windows' pictures, made once per bench run,
// with the glyph files loaded from a folder of the run's own (removed once
// read). Shared by the benches of those windows.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_faction_windows.h"
#include "glyph_writer.h"
#include "res/gk_file.h"
#include "text/glyph_files.h"
#include "ui/widget_pics.h"

namespace bench {

inline MemoryPicSource& FactionWindowPictures() {
  static MemoryPicSource* pics = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("qz_faction_bench_" + std::to_string(getpid()));
    databuilder::PatternGlyphSource source(0);
    databuilder::WriteGlyphFiles(dir, 0, source);
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddFactionWindowPictures(list);
    auto* p = new MemoryPicSource();
    for (const auto& n : list) p->Add(n.name, n.width, n.height, n.pixels);
    DataDir = dir.string() + "/";
    GlyphChineseType = 0;
    LoadGlyphFiles();
    std::filesystem::remove_all(dir);
    return p;
  }();
  return *pics;
}

}  // namespace bench
