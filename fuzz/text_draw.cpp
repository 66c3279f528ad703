// Draws arbitrary text (as a server sends names, chat and notices) with every
// draw operation of the text renderer, and measures it, from glyph files the
// data builder writes once into a temporary folder.
//
// Input: byte 0 is the style, byte 1 the transparent flag (bit 0), bytes 2
// and 3 a signed x and y, byte 4 the wrap width; the rest is the text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"

namespace {

bool Setup() {
  const auto dir = std::filesystem::temp_directory_path() / ("qz_fuzz_text_" + std::to_string(getpid()));
  databuilder::PatternGlyphSource source(0);
  databuilder::WriteGlyphFiles(dir, 0, source);
  DataDir = dir.string() + "/";
  GlyphChineseType = 0;
  LoadGlyphFiles();
  std::filesystem::remove_all(dir);
  CreateGameFont(0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  if (size < 5) return 0;
  const uint8_t style = data[0] % 4;
  const bool transparent = data[1] & 1;
  const int x = static_cast<int8_t>(data[2]);
  const int y = static_cast<int8_t>(data[3]);
  const int width = data[4];
  const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

  static Surface surface(64, 48);
  static Tgk_PlainPic picture;
  if (!picture.Pixels) picture.SetSize(64, 48);
  GameFont->DrawText(x, y, style, 0xFFFF, data[1], width, 16, text, surface, transparent);
  GameFont->DrawMidText(x, y, style, 0xFE04, 0, width, 20, text, surface, transparent);
  GameFont->DrawBigText(x, y, style, 0x07E0, 5, width, 24, text, surface, transparent);
  GameFont->DrawTextToPic(x, y, style, 0xF800, 7, width, 16, text, picture, transparent);
  GameFont->DrawBigTextToPic(x, y, style, 0x001F, 0, width, 24, text, picture, transparent);
  (void)GameFont->TextWidth(text, style);
  (void)GameFont->MidTextWidth(text, style);
  (void)GameFont->BigTextWidth(text, style);
  return 0;
}
