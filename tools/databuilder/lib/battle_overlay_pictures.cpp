#include "battle_overlay_pictures.h"

#include <memory>

#include "demo_labels.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

void RemainsDot(BattlePictureFile& p, int32_t x, int32_t y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < p.Width && y < p.Height) p.Pixels[static_cast<size_t>(y) * p.Width + x] = c;
}

// A bone lying from (x0, y) to (x1, y + rise) with knobs at both ends.
void Bone(BattlePictureFile& p, int32_t x0, int32_t x1, int32_t y, int32_t rise, uint16_t c) {
  for (int32_t x = x0; x <= x1; ++x) {
    const int32_t at = y + rise * (x - x0) / (x1 - x0);
    for (int32_t t = 0; t < 3; ++t) RemainsDot(p, x, at + t, c);
  }
  for (int32_t d = -2; d <= 2; ++d)
    for (int32_t e = -1; e <= 4; ++e) {
      RemainsDot(p, x0 + d, y + e, c);
      RemainsDot(p, x1 + d, y + rise + e, c);
    }
}

}  // namespace

std::vector<BattlePictureFile> BattleOverlayPictures(GlyphSource* glyphs) {
  std::unique_ptr<LabelPainter> owned = glyphs != nullptr ? std::make_unique<LabelPainter>(*glyphs) : nullptr;
  std::vector<BattlePictureFile> all;
  BattlePictureFile bone;
  bone.Archive = "FightPic\\FightP2.mrg";
  bone.Name = "bone";
  bone.Width = 640;
  bone.Height = 72;
  bone.Pixels.assign(static_cast<size_t>(bone.Width) * bone.Height, 0);
  const uint16_t ivory = Rgb(235, 225, 200), shade = Rgb(160, 150, 130);
  for (int32_t cell = 0; cell < 4; ++cell) {
    // The remains stand where the fighter's feet were: the cell's centre is
    // 46 + 48 pixels from the left and 17 + 16 from the top.
    const int32_t x = cell * 160;
    Bone(bone, x + 62, x + 126, 40 + cell % 2 * 4, 6 - cell * 3, ivory);
    Bone(bone, x + 70, x + 118, 52, -8 + cell * 4, shade);
    for (int32_t d = 0; d < 10; ++d)
      for (int32_t e = 0; e < 8; ++e) RemainsDot(bone, x + 52 + d + e % 2, 44 + e, ivory);  // the skull
    if (owned != nullptr) {
      NamedPicture words{"bone", bone.Width, bone.Height, std::move(bone.Pixels)};
      owned->DrawCentred(words, Rect{x + 46, 12, x + 142, 28}, "遗骸", Rgb(250, 240, 210));
      bone.Pixels = std::move(words.pixels);
    }
  }
  all.push_back(std::move(bone));
  return all;
}

}  // namespace databuilder
