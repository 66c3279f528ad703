// Arbitrary bytes as one of the glyph files (the first byte picks the form
// and the file; the other file of the form is whole and blank), then every
// kind of glyph looked up in what was loaded. The loader reads both files
// whole (1.4 MB, as the game does), which bounds the speed of a run.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "res/gk_file.h"
#include "text/glyph_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int form = data[0] & 1;
  const bool large = (data[0] & 2) != 0;
  // A folder for each choice, whose other file is written blank once.
  const std::string folder = "g" + std::to_string(data[0] & 3) + "/";
  DataDir = fuzzfolder::Folder() + folder;
  const std::string fuzzed = large ? glyphs::LargeFileName(form) : glyphs::SmallFileName(form);
  const std::string other = large ? glyphs::SmallFileName(form) : glyphs::LargeFileName(form);
  auto path = [&](std::string name) {
    for (char& c : name)
      if (c == '\\') c = '/';
    return folder + name;
  };
  static bool ready[4] = {};
  if (!ready[data[0] & 3]) {
    std::filesystem::create_directories(DataDir + "font");
    const std::vector<uint8_t> blank(large ? glyphs::kSmallFileSize : glyphs::kLargeFileSize);
    fuzzfolder::Put(path(other), blank);
    ready[data[0] & 3] = true;
  }
  fuzzfolder::Put(path(fuzzed), data + 1, size - 1);
  GlyphChineseType = static_cast<int16_t>(form);
  try {
    LoadGlyphFiles();
  } catch (const std::exception&) {
    return 0;
  }
  volatile uint8_t sink = 0;
  for (int lead : {0x41, 0xA1, 0xA4, 0xC6, 0xC7, 0xC9, 0xF9, 0xFE}) {
    for (int trail : {0x40, 0x7E, 0xA1, 0xFE}) {
      const uint16_t at = GlyphIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      for (const uint8_t* g : {SmallDoubleGlyph(form, at), LargeDoubleGlyph(form, at),
                               SmallHalfGlyph(form, static_cast<uint8_t>(lead)),
                               LargeHalfGlyph(form, static_cast<uint8_t>(lead))})
        if (g != nullptr) sink = static_cast<uint8_t>(sink + g[0]);
    }
  }
  return 0;
}
