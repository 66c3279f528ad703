// Glyph files of the synthetic pattern in a folder of their own, loaded once
// for the benchmarks that draw text.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "glyph_writer.h"
#include "res/gk_file.h"
#include "text/glyph_files.h"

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

}  // namespace bench
