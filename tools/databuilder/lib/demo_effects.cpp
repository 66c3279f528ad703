// The effect strips of the map characters: the teleport ring and bursts,
// the three strips of the triple effect and the race markers. Each frame is
// a ring or disc of our own drawing, frames stacked (or side by side for the
// race markers) as the client cuts them.
#include <cmath>

#include "demo.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"

namespace databuilder {

namespace {

// Black (the key), then a warm and a cool ramp of 8 shades each.
std::vector<uint16_t> EffectPalette() {
  std::vector<uint16_t> p = {0};
  for (int i = 1; i <= 8; ++i) p.push_back(static_cast<uint16_t>(((i * 4 - 1) << 11) | ((i * 8 - 1) << 5) | (i * 2)));
  for (int i = 1; i <= 8; ++i) p.push_back(static_cast<uint16_t>(((i * 2) << 11) | ((i * 8 - 1) << 5) | (i * 4 - 1)));
  return p;
}

// A frame of w x h at (left, top) of the index picture: a ring whose radius
// and shade follow the frame number (disc: filled).
void PaintFrame(std::vector<uint8_t>& idx, int32_t pitch, int32_t left, int32_t top, int32_t w, int32_t h,
                int32_t frame, int32_t frames, bool disc, bool cool) {
  const double cx = w / 2.0, cy = h / 2.0;
  const double maxR = std::min(w, h) / 2.0 - 2;
  const double r = maxR * (0.35 + 0.65 * (frame + 1) / frames);
  const uint8_t shade = static_cast<uint8_t>(1 + (frame * 7) / std::max(frames - 1, 1) + (cool ? 8 : 0));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double d = std::hypot(x + 0.5 - cx, (y + 0.5 - cy) * (disc ? 1.0 : 2.0));
      if (disc ? d <= r : std::abs(d - r) <= 3.0) idx[static_cast<size_t>((top + y) * pitch + left + x)] = shade;
    }
}

std::vector<uint8_t> Strip(int32_t w, int32_t h, int32_t frames, bool sideBySide, bool disc, bool cool) {
  const int32_t W = sideBySide ? w * frames : w, H = sideBySide ? h : h * frames;
  std::vector<uint8_t> idx(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int32_t f = 0; f < frames; ++f)
    PaintFrame(idx, W, sideBySide ? w * f : 0, sideBySide ? 0 : h * f, w, h, f, frames, disc, cool);
  return PalettePicEntry(W, H, 0, 0, EffectPalette(), idx);
}

}  // namespace

void AddKongFuEffectStrips(MrgWriter& kongfu) {
  kongfu.Add("002", Strip(150, 150, 12, false, false, true));
  kongfu.Add("117", Strip(240, 240, 25, false, false, false));
}

void WriteEffectArchives(const std::filesystem::path& dir) {
  MrgWriter kongfu, kongfu3, kongfu4, aspect;
  AddKongFuEffectStrips(kongfu);
  kongfu3.Add("179", Strip(150, 150, 15, false, false, true));
  kongfu3.Add("217", Strip(200, 200, 29, false, false, false));
  kongfu3.Add("218", Strip(200, 200, 22, false, false, true));
  // The children's whirl: "207" in the martial-arts archive, "wind" alone.
  kongfu3.Add("207", Strip(200, 200, 15, false, false, false));
  MrgWriter itemNpc2;
  itemNpc2.Add("wind", Strip(120, 120, 9, false, false, true));
  WriteGameArchive(dir, "pic\\ItemNpc2.mrg", itemNpc2);
  kongfu4.Add("242", Strip(180, 180, 16, false, false, false));
  aspect.Add("Aspect_0", Strip(162, 95, 2, true, true, false));
  for (int i = 1; i <= 12; ++i) aspect.Add("Aspect_" + std::to_string(i), Strip(102, 68, 4, true, true, i % 2 == 0));
  WriteGameArchive(dir, "pic\\KongFu.mrg", kongfu);
  WriteGameArchive(dir, "pic\\KongFu3.mrg", kongfu3);
  WriteGameArchive(dir, "pic\\KongFu4.mrg", kongfu4);
  WriteGameArchive(dir, "pic\\Aspect.mrg", aspect);
}

}  // namespace databuilder
