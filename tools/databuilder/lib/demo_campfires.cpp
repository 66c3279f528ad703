/*
 * Paints the animated campfire and grill strips as palette indices and adds them to an archive the
 * caller owns. Each strip starts as zeros, the key colour, and its frames are drawn side by side
 * through one clipping pixel setter. The finished indices are then packed with the palette that
 * all the pictures share, so an index used in drawing must keep its place in that table.
 */
#include "demo_campfires.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures.h"

namespace databuilder {

namespace {

uint16_t CampRgb(int r, int g, int b) {
  // Packs to 5-6-5 bits by dropping the low ones: (250, 140, 20) gives 31, 35 and 2, which is
  // 0xFC62.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Index 0 is the key colour; then logs, three flame colours, the grill,
// smoke and five foods.
const std::vector<uint16_t>& CampPalette() {
  static const std::vector<uint16_t> p = {
      0,                   CampRgb(110, 70, 35),  CampRgb(200, 40, 10),  CampRgb(250, 140, 20),
      CampRgb(255, 230, 90), CampRgb(60, 60, 60),  CampRgb(190, 190, 190), CampRgb(220, 200, 150),
      CampRgb(170, 120, 70), CampRgb(120, 170, 220), CampRgb(230, 200, 120), CampRgb(230, 150, 150)};
  return p;
}

void Put(std::vector<uint8_t>& pix, int w, int h, int x, int y, uint8_t c) {
  // Clips to the whole strip and not to one frame, so a shape wider than its frame would spill
  // into the neighbour.
  if (x >= 0 && y >= 0 && x < w && y < h) pix[static_cast<size_t>(y * w + x)] = c;
}

// One frame of a fire of the given height inside a w-wide strip: crossed
// logs at the bottom and a flame whose tips sway with the frame.
void FireFrame(std::vector<uint8_t>& pix, int w, int h, int left, int frameH, int frame, double width) {
  const int cx = left + 48, base = frameH - 6;
  for (int k = -30; k <= 30; ++k) {
    Put(pix, w, h, cx + k, base + k / 10, 1);
    Put(pix, w, h, cx + k, base - k / 10, 1);
    Put(pix, w, h, cx + k, base + 1 + k / 10, 1);
  }
  // Puts the flame's top at row 6 for either frame height, as base - 3 - (flameH - 1) is 6.
  const int flameH = frameH - 14;
  for (int y = 0; y < flameH; ++y) {
    const double t = static_cast<double>(y) / flameH;  // 0 at the bottom
    const double half = width * (1.0 - t) * (0.8 + 0.2 * std::sin(frame * 1.7 + y * 0.3));
    // The factor t holds the foot still while the tip moves up to 3 pixels; 1.57 is about a
    // quarter turn, so four frames close the loop.
    const int sway = static_cast<int>(std::lround(3.0 * t * std::sin(frame * 1.57 + t * 3.0)));
    for (int dx = -static_cast<int>(half); dx <= static_cast<int>(half); ++dx) {
      const double r = half > 0 ? std::abs(dx) / half : 1.0;
      const uint8_t c = r < 0.35 && t < 0.6 ? 4 : r < 0.7 ? 3 : 2;
      Put(pix, w, h, cx + dx + sway, base - 3 - y, c);
    }
  }
}

std::vector<uint8_t> FireStrip(int frameH, double width) {
  const int w = 4 * 96;
  std::vector<uint8_t> pix(static_cast<size_t>(w * frameH), 0);
  for (int f = 0; f < 4; ++f) FireFrame(pix, w, frameH, f * 96, frameH, f, width);
  return pix;
}

// Six frames of the grill over the fire with a food on it (colour 0 for an
// empty grill) and smoke rising.
std::vector<uint8_t> FoodStrip(uint8_t food) {
  const int w = 6 * 144, h = 144;
  std::vector<uint8_t> pix(static_cast<size_t>(w * h), 0);
  for (int f = 0; f < 6; ++f) {
    const int left = f * 144;
    for (int x = 30; x < 114; ++x) Put(pix, w, h, left + x, 100, 5);
    for (int y = 100; y < 130; ++y) {
      Put(pix, w, h, left + 32, y, 5);
      Put(pix, w, h, left + 112, y, 5);
    }
    if (food != 0)
      for (int y = -8; y <= 8; ++y)
        for (int x = -22; x <= 22; ++x)
          if (x * x * 64 + y * y * 484 <= 484 * 64) Put(pix, w, h, left + 72 + x, 91 + y, food);
    for (int k = 0; k < 3; ++k) {
      // Six frames of 12 pixels make the full 72, so the smoke loops without a jump; the three
      // puffs keep 24 pixels apart.
      const int sy = 80 - ((f * 12 + k * 24) % 72);
      const int sx = 60 + k * 12 + static_cast<int>(std::lround(4 * std::sin((f + k) * 1.1)));
      for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
          if (x * x + y * y <= 9 && (x + y + f) % 2 == 0) Put(pix, w, h, left + sx + x, sy + y, 6);
    }
  }
  return pix;
}

}  // namespace

void AddDemoCampfirePictures(MrgWriter& archive) {
  const auto& palette = CampPalette();
  // The sizes must match the strip: 4 * 96 = 384 here, 6 * 144 = 864 for the food.
  archive.Add("bfire", PalettePicEntry(384, 96, 384, 96, palette, FireStrip(96, 22.0)));
  archive.Add("mfire", PalettePicEntry(384, 48, 384, 48, palette, FireStrip(48, 18.0)));
  archive.Add("sfire", PalettePicEntry(384, 48, 384, 48, palette, FireStrip(48, 11.0)));
  const struct {
    const char* name;
    uint8_t colour;
  } foods[] = {{"gempty", 0}, {"gother", 7}, {"gfish", 9}, {"gchick", 10}, {"gpig", 11}};
  for (const auto& f : foods) archive.Add(f.name, PalettePicEntry(864, 144, 864, 144, palette, FoodStrip(f.colour)));
}

}  // namespace databuilder
