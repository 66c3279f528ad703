/*
 * Draws the firework and gift sprite sheets pixel by pixel and appends them to the caller's list.
 * Each sheet starts as a zero-filled picture, and the sheet builders place glows, rays or slanted
 * rectangles in it at cell offsets they work out themselves. The drawing helpers overwrite pixels
 * instead of blending them, so what is drawn later wins. They clip to the whole sheet and not to a
 * cell, so a builder must keep its radii within half a cell or a frame bleeds into its neighbour.
 */
#include "demo_firework_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace databuilder {

namespace {

struct Colour {
  int r, g, b;
};
constexpr Colour kSparkColours[6] = {{255, 80, 60}, {255, 220, 60}, {90, 200, 255}, {120, 255, 120}, {255, 120, 255},
                                     {255, 255, 255}};

NamedPicture Blank(const std::string& name, int32_t w, int32_t h) {
  NamedPicture p{name, w, h, {}};
  p.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return p;
}

// Light may exceed 1: 255 at 1.44 gives 367 and is clamped to 255. The floor of 8 keeps dim
// channels apart from the 0 that Blank fills with.
uint16_t Shade(const Colour& c, double light) {
  const auto f = [light](int v) { return std::clamp(static_cast<int>(v * light), 8, 255); };
  return Rgb(f(c.r), f(c.g), f(c.b));
}

// A round glow of radius r at (cx, cy), brightest in its middle.
void Glow(NamedPicture& p, double cx, double cy, double r, const Colour& c, double light) {
  // Also keeps d / r below from dividing by zero.
  if (r <= 0) return;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > r) continue;
      // The factor falls from 1.2 at the centre to 0.5 at the rim.
      p.pixels[static_cast<size_t>(y * p.width + x)] = Shade(c, light * (1.2 - 0.7 * d / r));
    }
}

// Rays from (cx, cy) of length len in count directions.
void Rays(NamedPicture& p, double cx, double cy, double len, int count, const Colour& c, double light) {
  for (int k = 0; k < count; ++k) {
    const double a = 6.283185307 * k / count;
    // Half-pixel steps leave no gaps along a slanted ray; some pixels are simply written twice.
    for (double s = 0; s < len; s += 0.5) {
      const auto x = static_cast<int32_t>(cx + std::cos(a) * s);
      const auto y = static_cast<int32_t>(cy + std::sin(a) * s);
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      p.pixels[static_cast<size_t>(y * p.width + x)] = Shade(c, light * (1.0 - 0.5 * s / len));
    }
  }
}

// A burst sheet: column = 100 ms of a spark's life (it shrinks and dims),
// row = one of the 13 spark groups of a volley (a slightly other tint).
NamedPicture SparkSheet(const std::string& name, int32_t cellHeight, const Colour& c) {
  NamedPicture p = Blank(name, 20 * 12, 13 * cellHeight);
  for (int32_t row = 0; row < 13; ++row)
    for (int32_t col = 0; col < 20; ++col) {
      const Colour tint{std::min(255, c.r + row * 4), std::min(255, c.g + row * 3), std::min(255, c.b + row * 2)};
      // The radius shrinks from 5.0 to 1.2 and the light from 1.0 to 0.43 over the 20 columns. A
      // radius of 5 around column centre 6 stays inside the 12-pixel cell.
      Glow(p, col * 12 + 6, row * cellHeight + cellHeight / 2.0, 5.0 - col * 0.2, tint, 1.0 - col * 0.03);
    }
  return p;
}

NamedPicture FlashSheet() {
  NamedPicture p = Blank("cfb002", 8 * 36, 36);
  for (int32_t f = 0; f < 8; ++f) {
    // Grows 4, 7.5, 11, 14.5, then fades 17, 14, 11, 8; the peak of 17 still fits the 18-pixel
    // half cell.
    const double grow = f < 4 ? 4.0 + f * 3.5 : 17.0 - (f - 4) * 3.0;
    Rays(p, f * 36 + 18, 18, grow, 12, {255, 250, 200}, 1.0);
    Glow(p, f * 36 + 18, 18, grow / 3, {255, 255, 230}, 1.0);
  }
  return p;
}

// A map firework strip: 16 frames of a twinkling star; frame 15 burnt out.
NamedPicture FireStrip(const std::string& name, int32_t w, int32_t h, const Colour& c) {
  NamedPicture p = Blank(name, 16 * w, h);
  for (int32_t f = 0; f < 15; ++f) {
    // As 7 and 15 share no factor, f * 7 % 15 visits each of 0..14 once in jumbled order (0, 7,
    // 14, 6, ...), so the star flickers between 0.35 and 0.95 of the half size.
    const double r = std::min(w, h) / 2.0 * (0.35 + 0.6 * ((f * 7) % 15) / 14.0);
    Rays(p, f * w + w / 2.0, h / 2.0, r, 4 + f % 3 * 2, c, 1.0);
    Glow(p, f * w + w / 2.0, h / 2.0, r / 3.0, c, 1.1);
  }
  return p;
}

// The text firework's spark cells: 12 colour rows (rows 7..12 the bright
// ones) of 4 twinkle frames.
NamedPicture CharSparks(const std::string& name, int32_t s) {
  NamedPicture p = Blank(name, 4 * s, 12 * s);
  for (int32_t row = 0; row < 12; ++row)
    for (int32_t f = 0; f < 4; ++f)
      Glow(p, f * s + s / 2.0, row * s + s / 2.0, s / 2.0 - (f % 2) * 0.8, kSparkColours[row % 6], row < 6 ? 0.9 : 1.2);
  return p;
}

// A falling gift: a red envelope or purse swinging over 5 frames.
NamedPicture GiftStrip(const std::string& name, int32_t w, int32_t h, const Colour& body, const Colour& mark) {
  NamedPicture p = Blank(name, 5 * w, h);
  for (int32_t f = 0; f < 5; ++f) {
    // The swing runs from left to right through an upright middle frame: -10, -5, 0, 5, 10 for a
    // width of 100. The minimum of 1 keeps narrow gifts moving.
    const int32_t shift = (f - 2) * std::max(1, w / 20);
    for (int32_t y = 1; y < h - 1; ++y)
      for (int32_t x = 2; x < w - 2; ++x) {
        // The shift is nearly full at the top row and fades towards the bottom, which slants the
        // body. The clamp holds it inside its own frame.
        const int32_t sx = f * w + std::clamp(x + shift * (h - y) / h, 0, w - 1);
        const bool edge = y == 1 || y == h - 2 || x == 2 || x == w - 3;
        p.pixels[static_cast<size_t>(y * p.width + sx)] = edge ? Shade(mark, 1.0) : Shade(body, 1.0);
      }
    Glow(p, f * w + w / 2.0 + shift, h / 2.0, std::min(w, h) / 5.0, mark, 1.0);
  }
  return p;
}

}  // namespace

void AddFireworkPictures(std::vector<NamedPicture>& pictures) {
  // Colours 1..5 of the bursts; the sheets of colours 3 and 5 have 14-pixel
  // rows.
  const char* sparkNames[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
  for (int32_t c = 0; c < 5; ++c)
    pictures.push_back(SparkSheet(sparkNames[c], c == 2 || c == 4 ? 14 : 12, kSparkColours[c]));
  pictures.push_back(FlashSheet());
  pictures.push_back(FireStrip("fre012", 36, 35, kSparkColours[1]));
  pictures.push_back(FireStrip("fre013", 20, 22, kSparkColours[0]));
  pictures.push_back(FireStrip("fre015", 20, 20, kSparkColours[2]));
  pictures.push_back(FireStrip("fre014", 20, 30, kSparkColours[3]));
  pictures.push_back(FireStrip("fre011", 42, 41, kSparkColours[4]));
  pictures.push_back(CharSparks("cfr001", 7));
  pictures.push_back(CharSparks("cfr002", 9));
  const Colour red{220, 30, 30}, gold{255, 210, 60}, green{60, 170, 90};
  pictures.push_back(GiftStrip("rmo001", 35, 25, red, gold));
  pictures.push_back(GiftStrip("rmo003", 75, 30, gold, red));
  pictures.push_back(GiftStrip("rmo002", 100, 65, red, gold));
  pictures.push_back(GiftStrip("wpa001", 20, 24, green, gold));
  pictures.push_back(GiftStrip("wpa002", 23, 20, gold, green));
  pictures.push_back(GiftStrip("wpa003", 23, 20, red, green));
  NamedPicture three = Blank("ThreeF", 48, 48);
  // Centres (12, 16), (24, 32) and (36, 16) put neighbours 20 apart, so the discs of radius 10
  // just touch.
  for (int32_t i = 0; i < 3; ++i) Glow(three, 12 + 12 * i, 16 + (i % 2) * 16, 10, i == 1 ? gold : red, 1.0);
  pictures.push_back(std::move(three));
}

}  // namespace databuilder
