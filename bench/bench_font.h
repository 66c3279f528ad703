// Glyph files of the synthetic pattern in a folder of their own, loaded once
// for the benchmarks that draw text, and windows' pictures held in memory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "glyph_writer.h"
#include "res/gk_file.h"
#include "text/glyph_files.h"
#include "ui/widget_pics.h"
#include "widget_pictures.h"

namespace bench {

inline void LoadBenchFont() {
  static const bool loaded = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("qz_bench_font_" + std::to_string(getpid()));
    databuilder::PatternGlyphSource source(0);
    databuilder::WriteGlyphFiles(dir, 0, source);
    DataDir = dir.string() + "/";
    GlyphChineseType = 0;
    LoadGlyphFiles();
    std::filesystem::remove_all(dir);
    return true;
  }();
  (void)loaded;
}

// The pictures in memory, with the bench font loaded; made once by the
// caller and kept for the whole run.
inline MemoryPicSource* BenchPictures(const std::vector<databuilder::NamedPicture>& list) {
  LoadBenchFont();
  auto* p = new MemoryPicSource();
  for (const auto& n : list) p->Add(n.name, n.width, n.height, n.pixels);
  return p;
}

}  // namespace bench
