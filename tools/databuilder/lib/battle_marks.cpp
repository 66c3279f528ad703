#include "battle_marks.h"

#include <cmath>

#include "demo_labels.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

BattlePictureFile FromNamed(const std::string& archive, NamedPicture&& p) {
  BattlePictureFile f;
  f.Archive = archive;
  f.Name = p.name;
  f.Width = p.width;
  f.Height = p.height;
  f.Pixels = std::move(p.pixels);
  return f;
}

void Dot(NamedPicture& p, int32_t x, int32_t y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
}

// A ring of the radius and thickness around (cx, cy).
void Ring(NamedPicture& p, int32_t cx, int32_t cy, int32_t r, int32_t thick, uint16_t c) {
  for (int32_t y = cy - r - thick; y <= cy + r + thick; ++y)
    for (int32_t x = cx - r - thick; x <= cx + r + thick; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d >= r - thick && d <= r + thick) Dot(p, x, y, c);
    }
}

// A burst of eight rays of the length around (cx, cy).
void Burst(NamedPicture& p, int32_t cx, int32_t cy, int32_t len, uint16_t c) {
  static constexpr int32_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  for (int32_t ray = 0; ray < 8; ++ray)
    for (int32_t s = 0; s < len; ++s)
      for (int32_t w = -1; w <= 1; ++w) Dot(p, cx + kDx[ray] * s + (kDy[ray] != 0 ? w : 0), cy + kDy[ray] * s + (kDx[ray] != 0 ? w : 0), c);
}

// A strip of `frames` cells of w x h stacked downward; frame 0 stays empty
// (a mark of frame 0 is no mark).
NamedPicture Strip(const char* name, int32_t w, int32_t h, int32_t frames) {
  NamedPicture p;
  p.name = name;
  p.width = w;
  p.height = h * frames;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  return p;
}

void Word(NamedPicture& p, const LabelPainter* painter, int32_t x, int32_t y, int32_t w, const char* word, uint16_t ink) {
  if (painter != nullptr) painter->DrawCentred(p, Rect{x, y, x + w, y + 16}, word, ink);
}

}  // namespace

std::vector<BattlePictureFile> BattleMarkPictures(GlyphSource* glyphs) {
  std::unique_ptr<LabelPainter> owned = glyphs != nullptr ? std::make_unique<LabelPainter>(*glyphs) : nullptr;
  const LabelPainter* painter = owned.get();
  std::vector<BattlePictureFile> all;
  const std::string fightO = "pic\\FightO.mrg";
  // The hit mark "092" and the block mark "048": 150 x 150 frames 1..12, a
  // burst that grows and fades, with its word.
  struct MarkSpec {
    const char* name;
    uint16_t colour;
    const char* word;
  };
  for (const MarkSpec& m : {MarkSpec{"092", Rgb(250, 70, 40), "击中"}, MarkSpec{"048", Rgb(250, 190, 40), "格挡"}}) {
    NamedPicture p = Strip(m.name, 150, 150, 13);
    for (int32_t f = 1; f <= 12; ++f) {
      Burst(p, 75, f * 150 + 75, 10 + f * 4, m.colour);
      Ring(p, 75, f * 150 + 75, 8 + f * 3, 1, Rgb(255, 250, 200));
      Word(p, painter, 0, f * 150 + 20, 150, m.word, 0xFFFF);
    }
    all.push_back(FromNamed(fightO, std::move(p)));
  }
  // The heal mark "110": 160 x 160, green rings rising with "回复".
  {
    NamedPicture p = Strip("110", 160, 160, 13);
    for (int32_t f = 1; f <= 12; ++f) {
      Ring(p, 80, f * 160 + 100 - f * 3, 20 + f * 2, 2, Rgb(80, 240, 120));
      Word(p, painter, 0, f * 160 + 30, 160, "回复", Rgb(200, 255, 200));
    }
    all.push_back(FromNamed(fightO, std::move(p)));
  }
  // The special-state ring "217": 200 x 200 frames 0..28, a golden ring that
  // turns (its gap goes round).
  {
    NamedPicture p = Strip("217", 200, 200, 29);
    for (int32_t f = 0; f < 29; ++f)
      for (int32_t a = 0; a < 360; a += 2) {
        if (std::abs(a - f * 12) < 30) continue;
        const double rad = a * 3.14159265 / 180.0;
        for (int32_t t = -2; t <= 2; ++t)
          Dot(p, 100 + static_cast<int32_t>(std::lround((60 + t) * std::cos(rad))),
              f * 200 + 150 + static_cast<int32_t>(std::lround((20 + t / 2) * std::sin(rad))), Rgb(250, 210, 60));
      }
    all.push_back(FromNamed(fightO, std::move(p)));
  }
  // The special-item counter "003": frames 1..8 filling a bar with "道具".
  {
    NamedPicture p = Strip("003", 150, 150, 9);
    for (int32_t f = 1; f <= 8; ++f) {
      Word(p, painter, 0, f * 150 + 40, 150, "道具", Rgb(250, 230, 120));
      for (int32_t x = 35; x < 35 + f * 10; ++x)
        for (int32_t y = 70; y < 80; ++y) Dot(p, x, f * 150 + y, Rgb(120, 200, 250));
    }
    all.push_back(FromNamed(fightO, std::move(p)));
  }
  const std::string fightP2 = "FightPic\\FightP2.mrg";
  // The target arrows: 6 blinking frames of 28 x 27 in a row; row 0 the own
  // camp (green), row 1 the others (red).
  {
    NamedPicture p;
    p.name = "arrow1";
    p.width = 28 * 6;
    p.height = 27 * 2;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t f = 0; f < 6; ++f) {
        const uint16_t c = row == 0 ? Rgb(60, 230, 90 + f * 20) : Rgb(240, 60 + f * 20, 40);
        for (int32_t y = 0; y < 20; ++y)
          for (int32_t x = 14 - (20 - y) / 2; x <= 14 + (20 - y) / 2; ++x) Dot(p, f * 28 + x, row * 27 + 3 + y, c);
      }
    all.push_back(FromNamed(fightP2, std::move(p)));
  }
  // "Status9": 12 frames of 80 x 60 in a row, a swirl over a weak fighter.
  {
    NamedPicture p;
    p.name = "Status9";
    p.width = 80 * 12;
    p.height = 60;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    for (int32_t f = 0; f < 12; ++f) Ring(p, f * 80 + 40, 30, 10 + (f % 6) * 3, 1, Rgb(250, 250, 120));
    all.push_back(FromNamed(fightP2, std::move(p)));
  }
  const std::string fightN = "pic\\FightN.mrg";
  // The tally "Tiger": three blinking frames of 29 x 33 with "虎".
  {
    NamedPicture p;
    p.name = "Tiger";
    p.width = 29 * 3;
    p.height = 33;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    for (int32_t f = 0; f < 3; ++f) {
      for (int32_t y = 2; y < 31; ++y)
        for (int32_t x = 2; x < 27; ++x) Dot(p, f * 29 + x, y, f == 1 ? Rgb(250, 200, 60) : Rgb(220, 140, 30));
      Word(p, painter, f * 29 + 2, 9, 25, "虎", Rgb(60, 20, 10));
    }
    all.push_back(FromNamed(fightN, std::move(p)));
  }
  // The tally icons "Beast1": eight 36 x 36 cells, each with its number.
  {
    NamedPicture p;
    p.name = "Beast1";
    p.width = 36 * 8;
    p.height = 36;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    static constexpr const char* kWords[8] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    for (int32_t c = 0; c < 8; ++c) {
      Ring(p, c * 36 + 18, 18, 14, 2, Rgb(140, 100 + c * 15, 70));
      Word(p, painter, c * 36 + 2, 10, 32, kWords[c], 0xFFFF);
    }
    all.push_back(FromNamed(fightN, std::move(p)));
  }
  return all;
}

}  // namespace databuilder
