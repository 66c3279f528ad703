/*
 * Paints the pictures of the demo's small action games in code, packs them with tones and hand
 * cursors into the demo folder, and adds the menu events and texts that lead to the games.
 * Painters fill an RGB565 ActionCanvas, which ActionJpeg turns into a background and ActionSheet
 * into a sheet whose zero pixels are transparent. WriteDemoActionGames collects the results in one
 * ActionArchive per target file and passes each to MergeGameArchive. AddDemoActionGames and
 * WithActionGamesTexts do not call each other but share text numbers, so menu answers and labels
 * have to change together.
 */
#include "demo_action_games.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "cursor_writer.h"
#include "demo_games.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "games/vy_carvebee.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/gk_file.h"
#include "wav_writer.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

// Packs 8-bit channels by dropping their low bits: (220, 180, 130) becomes 27, 45 and 16, that is
// 0xDDB0. Arguments have to lie in 0..255, since nothing masks an overflow into the next channel.
// A near-black such as (7, 3, 7) packs to 0 and would turn transparent in a sheet.
constexpr uint16_t ActionRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// RGB565 painting; 0 stays transparent in the sheets.
struct ActionCanvas {
  ActionCanvas(int32_t w, int32_t h, uint16_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // All painting ends here, so the clipping lets the shapes below run over the canvas edge. Colour
  // 0 is written like any other, which erases earlier paint back to transparent.
  void Put(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
  }
  // The right and bottom edges are excluded, so adjoining boxes share a coordinate without
  // overlapping, and a box with r <= l or b <= t paints nothing.
  void Box(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x) Put(x, y, c);
  }
  // The border of thickness w grows inwards from the given rectangle, so the outer size stays r -
  // l by b - t.
  void Frame(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, uint16_t c) {
    Box(l, t, r, t + w, c);
    Box(l, b - w, r, b, c);
    Box(l, t, l + w, b, c);
    Box(r - w, t, r, b, c);
  }
  // Tests each pixel's centre against the ellipse equation. The scan reaches one pixel further on
  // each side because the casts cut off fractions. Both radii are divisors and have to be above
  // zero.
  void Disc(double cx, double cy, double rx, double ry, uint16_t c) {
    for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
      }
  }
  // Stamps overlapping discs from one end to the other, which gives the line round ends that reach
  // w / 2 beyond its end points.
  void Line(double x0, double y0, double x1, double y1, double w, uint16_t c) {
    // Counting along the longer axis keeps neighbouring stamps at most one pixel apart, so no gaps
    // appear. The + 1 also keeps the divisor below from being zero when both ends coincide. From
    // (297, 142) to (376, 181) it gives 80 steps and 81 discs.
    const int32_t steps = static_cast<int32_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int32_t i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, w / 2, c);
    }
  }
  void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, uint16_t c) {
    const int32_t l = static_cast<int32_t>(std::min({x0, x1, x2})), r = static_cast<int32_t>(std::max({x0, x1, x2}));
    const int32_t t = static_cast<int32_t>(std::min({y0, y1, y2})), b = static_cast<int32_t>(std::max({y0, y1, y2}));
    // Cross product of the edge a-b with the vector a-p; its sign tells on which side of the edge
    // the point p lies.
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
      return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int32_t y = t; y <= b; ++y)
      for (int32_t x = l; x <= r; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double d0 = side(x0, y0, x1, y1, px, py), d1 = side(x1, y1, x2, y2, px, py),
                     d2 = side(x2, y2, x0, y0, px, py);
        // A pixel is inside when it lies on the same side of all three edges. Both signs are
        // accepted, so callers may give the corners in either turning direction, as the mirrored
        // wings and arrows do.
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) Put(x, y, c);
      }
  }
  int32_t width, height;
  std::vector<uint16_t> pixels;
};

std::vector<uint8_t> ActionSheet(const ActionCanvas& c) {
  return PaletteSheetEntry(c.width, c.height, c.pixels, "demo action sheet");
}

// Expands each pixel into blue, green, red byte order. The dropped low bits come back as zeros, so
// white turns into (248, 252, 248). A pixel of 0 becomes plain black here, so backgrounds need a
// fill colour.
std::vector<uint8_t> ActionJpeg(const ActionCanvas& c) {
  std::vector<uint8_t> bgr(c.pixels.size() * 3);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    const uint16_t p = c.pixels[i];
    bgr[3 * i] = static_cast<uint8_t>((p & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((p >> 11) << 3);
  }
  return EncodeJpeg(c.width, c.height, 3, bgr, 90);
}

// An archive being filled, with the names it was given.
struct ActionArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  // Keeps the name list in step with the writer, since MergeGameArchive is given both. An entry
  // added straight to the writer would be missing from the names.
  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    names.push_back(name);
    writer.Add(name, std::move(bytes));
  }
};

// A standing or running figure in a cell: head, robe, legs by the step.
void ActionFigure(ActionCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, int32_t step,
                  bool facingLeft = false) {
  const uint16_t skin = ActionRgb(220, 180, 130), dark = ActionRgb(40, 30, 30);
  // All body parts are placed as fractions of the cell, so one routine serves cells from 68 x 96
  // up to 160 x 200. The eye and the line widths are fixed in pixels.
  const double cx = x + w / 2.0;
  c.Disc(cx, y + h * 0.22, w * 0.11, h * 0.1, skin);
  // The eye's offset is the only thing that shows which way the figure faces; legs and arm are
  // drawn alike for both directions.
  c.Disc(cx + (facingLeft ? -w * 0.05 : w * 0.05), y + h * 0.2, 2, 2, dark);
  c.Box(static_cast<int32_t>(cx - w * 0.13), static_cast<int32_t>(y + h * 0.32), static_cast<int32_t>(cx + w * 0.13),
        static_cast<int32_t>(y + h * 0.66), robe);
  // 1.05 is about a sixth of a full turn in radians, so steps 0 to 5 make one running cycle. Step
  // 0 gives no swing and both legs coincide, which is the standing pose. In a cell 68 wide, step 1
  // moves each foot about 7 pixels from the middle.
  const double swing = std::sin(step * 1.05) * w * 0.12;
  c.Line(cx, y + h * 0.66, cx - swing, y + h * 0.9, 5, dark);
  c.Line(cx, y + h * 0.66, cx + swing, y + h * 0.9, 5, dark);
  c.Line(cx, y + h * 0.38, cx + swing * 1.2, y + h * 0.56, 4, skin);
}

// ---- dodge, stones, birds -------------------------------------------------------

ActionCanvas ActionArena(uint16_t floor, uint16_t border) {
  // The border takes 11 pixels on each side, leaving the floor x 11..628 and y 11..468. Painters
  // that add to the floor use these same limits.
  ActionCanvas c(640, 480, floor);
  c.Frame(0, 0, 640, 480, 11, border);
  return c;
}

// The slanted edge falls three pixels for every four across, in integer arithmetic. At x = 11 the
// lighter floor starts at y = 441; from x = 584 on it covers the full height inside the border.
ActionCanvas DodgeBackground() {
  ActionCanvas c = ActionArena(ActionRgb(200, 180, 130), ActionRgb(90, 60, 30));
  // The lower triangle the figure keeps to, a little lighter.
  for (int32_t y = 11; y < 469; ++y)
    for (int32_t x = 11; x < 629; ++x)
      if (y + 72 > 560 - 3 * (x + 54) / 4) c.Put(x, y, ActionRgb(222, 206, 160));
  return c;
}

ActionCanvas DodgeAttackers() {
  // The upper half holds six running frames in cells of 108 x 108, each figure centred by its 20
  // pixel margin. The lower half holds two bow poses in cells of 144, then the arrow in the space
  // from x = 288 on.
  ActionCanvas c(648, 216);
  const uint16_t robe = ActionRgb(60, 70, 150), bow = ActionRgb(120, 70, 30);
  for (int32_t f = 0; f < 6; ++f) ActionFigure(c, 108 * f + 20, 8, 68, 96, robe, f);
  for (int32_t k = 0; k < 2; ++k) {
    ActionFigure(c, 144 * k + 30, 114, 68, 96, robe, 0);
    // The middle of the bow lies 10 pixels further out in the second pose, which is the only
    // difference between the two.
    c.Line(144 * k + 90, 130, 144 * k + 110 + 10 * k, 170, 4, bow);
    c.Line(144 * k + 110 + 10 * k, 170, 144 * k + 86, 200, 4, bow);
  }
  // The arrow, its tip at (381, 184).
  c.Line(297, 142, 376, 181, 3, ActionRgb(140, 100, 60));
  c.Triangle(381, 184, 368, 183, 374, 172, ActionRgb(200, 200, 210));
  c.Line(297, 142, 305, 140, 3, ActionRgb(250, 250, 250));
  return c;
}

ActionCanvas DodgePlayer() {
  // The running frames fill the cells of 108 at the top. The three falling poses sit in cells of
  // 144 x 144 starting at y = 216, so they end exactly at the sheet's height of 360.
  ActionCanvas c(648, 360);
  const uint16_t robe = ActionRgb(190, 40, 40);
  for (int32_t f = 0; f < 6; ++f) ActionFigure(c, 108 * f + 20, 0, 68, 108, robe, f);
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t x = 144 * k, y = 216;
    // The body tips to the right around its foot at (x + 72, y + 110), by about 26, 52 and 77
    // degrees. The head uses the same angle at a longer reach, so it stays in line with the trunk.
    const double lean = (k + 1) * 0.45;
    c.Line(x + 72, y + 110, x + 72 + 60 * std::sin(lean), y + 110 - 60 * std::cos(lean), 20, robe);
    c.Disc(x + 72 + 75 * std::sin(lean), y + 110 - 75 * std::cos(lean), 10, 10, ActionRgb(220, 180, 130));
  }
  return c;
}

ActionCanvas StonesBackground() {
  ActionCanvas c = ActionArena(ActionRgb(40, 90, 170), ActionRgb(60, 50, 40));
  // Scatters 60 dashes of 20 x 2 pixels without random numbers, so each run paints the same
  // picture. The remainder applies to the product only: i = 20 gives x = 20 + 140 and y = 120 +
  // 40. Nothing is placed above y = 120.
  for (int32_t i = 0; i < 60; ++i) c.Box(20 + 37 * i % 600, 120 + 53 * i % 340, 40 + 37 * i % 600, 122 + 53 * i % 340, ActionRgb(120, 170, 230));
  return c;
}

ActionCanvas StoneSprite(int32_t w, int32_t h, uint16_t body, bool spikes, int32_t frame) {
  ActionCanvas c(w, h);
  // With spikes the body is flatter and sits 8 pixels lower, leaving room for them at the top. In
  // a cell 94 high it spans about y 18 to 92.
  c.Disc(w / 2.0, h / 2.0 + (spikes ? 8 : 0), w / 2.0 - 2, h / 2.0 - (spikes ? 10 : 2), body);
  if (spikes)
    for (int32_t i = 0; i < 8; ++i) {
      // Each frame moves the spikes 3 pixels to the right and lowers their tips by 2. The frame
      // number has no effect on a stone without spikes.
      const double x = 14 + i * 22 + frame * 3;
      c.Triangle(x, 30, x + 10, 30, x + 5, 4 + frame * 2, ActionRgb(230, 230, 240));
    }
  return c;
}

ActionCanvas StoneLog() {
  ActionCanvas c(168, 34);
  c.Box(4, 4, 164, 30, ActionRgb(130, 80, 40));
  c.Disc(8, 17, 8, 13, ActionRgb(180, 130, 80));
  c.Box(20, 12, 150, 14, ActionRgb(100, 60, 30));
  return c;
}

ActionCanvas StoneSpikedRocks() {
  ActionCanvas c(188, 282);
  for (int32_t f = 0; f < 3; ++f) {
    // The frames are stacked downwards, 94 rows each. The size asked for here has to match the 188
    // used as row stride in the copy below, or the pixels would shear.
    const ActionCanvas one = StoneSprite(188, 94, ActionRgb(110, 110, 120), true, f);
    for (int32_t y = 0; y < 94; ++y)
      for (int32_t x = 0; x < 188; ++x) c.Put(x, 94 * f + y, one.pixels[static_cast<size_t>(y) * 188 + x]);
  }
  return c;
}

// rock_03: the spike bar along the top (617 x 74) with the sinking rock's
// slab in its left part and the sunken rock standing on end.
ActionCanvas StoneSpikesAndSinkingRock() {
  ActionCanvas c(617, 172);
  c.Box(0, 0, 617, 30, ActionRgb(70, 60, 50));
  for (int32_t x = 0; x < 617; x += 36) c.Triangle(x, 30, x + 30, 30, x + 15, 72, ActionRgb(210, 210, 220));
  // Colour 0 cuts a transparent field of 172 x 34 out of the spikes, and the slab is then painted
  // two pixels inside it. The bar and spikes have to be painted first, otherwise they would cover
  // the slab.
  c.Box(0, 34, 172, 68, 0);
  c.Box(2, 38, 170, 66, ActionRgb(150, 140, 110));
  c.Box(10, 44, 160, 46, ActionRgb(110, 100, 80));
  // The same field turned on end, 34 x 172, cut through both the bar and the spikes before the
  // upright rock is painted.
  c.Box(187, 0, 221, 172, 0);
  c.Box(189, 2, 219, 170, ActionRgb(150, 140, 110));
  return c;
}

ActionCanvas StoneJumper() {
  // Six columns by three rows of 72 x 84: running right, running left, then four standing frames
  // followed by one leap for each direction.
  ActionCanvas c(432, 252);
  const uint16_t robe = ActionRgb(40, 150, 70);
  for (int32_t f = 0; f < 6; ++f) {
    ActionFigure(c, 72 * f, 0, 72, 84, robe, f, false);
    ActionFigure(c, 72 * f, 84, 72, 84, robe, f, true);
  }
  // Odd frames stand one pixel lower, which makes the waiting figure bob.
  for (int32_t f = 0; f < 4; ++f) ActionFigure(c, 72 * f, 168 + (f % 2), 72, 84, robe, 0);
  // The leaping figures are drawn 8 pixels above their row. The head has enough space over it that
  // its top, at about y = 170, still lies inside the third row, which starts at 168.
  ActionFigure(c, 288, 160, 72, 84, robe, 2);
  ActionFigure(c, 360, 160, 72, 84, robe, 2, true);
  return c;
}

ActionCanvas BirdsField() {
  ActionCanvas c = ActionArena(ActionRgb(110, 180, 90), ActionRgb(80, 60, 30));
  c.Box(11, 11, 629, 120, ActionRgb(160, 210, 240));
  return c;
}

ActionCanvas BirdSheet() {
  ActionCanvas c(480, 174);
  const uint16_t body = ActionRgb(140, 90, 50), wing = ActionRgb(90, 60, 40), beak = ActionRgb(240, 180, 30);
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t w = 0; w < 8; ++w) {
      const double x = 60 * w + 30, y = 58 * row + 30;
      // 0.785 is about an eighth of a turn, so the eight columns make one wing beat: the tips are
      // 16 pixels up in column 2 and 16 down in column 6.
      const double lift = std::sin(w * 0.785) * 16;
      c.Disc(x, y, 12, 9, body);
      c.Triangle(x - 4, y, x + 4, y, x - 14, y - lift, wing);
      c.Triangle(x - 4, y, x + 4, y, x + 14, y - lift, wing);
      // The row decides the heading and only the beak shows it: row 0 flies up, row 1 left and row
      // 2 right.
      if (row == 2) c.Triangle(x + 11, y - 3, x + 11, y + 3, x + 18, y, beak);
      if (row == 1) c.Triangle(x - 11, y - 3, x - 11, y + 3, x - 18, y, beak);
      if (row == 0) c.Triangle(x - 3, y - 8, x + 3, y - 8, x, y - 14, beak);
    }
  return c;
}

ActionCanvas BirdBaskets() {
  // Four rows of 116 with two columns of 110. The left column is the closed basket with its lid,
  // the right one the same basket lit and open; the four rows look alike.
  ActionCanvas c(220, 464);
  for (int32_t b = 0; b < 4; ++b)
    for (int32_t lit = 0; lit < 2; ++lit) {
      const int32_t x = 110 * lit, y = 116 * b;
      const uint16_t weave = lit != 0 ? ActionRgb(250, 220, 90) : ActionRgb(150, 110, 60);
      c.Disc(x + 55, y + 70, 50, 40, weave);
      c.Box(x + 10, y + 30, x + 100, y + 60, weave);
      c.Frame(x + 8, y + 28, x + 102, y + 62, 3, ActionRgb(100, 70, 30));
      if (lit == 0) c.Box(x + 12, y + 26, x + 98, y + 34, ActionRgb(120, 80, 40));  // the lid
    }
  return c;
}

CursorPicture ActionHand(bool closed, bool withBird) {
  CursorPicture p;
  p.pixels.assign(32 * 32, 0);
  auto put = [&p](int32_t x, int32_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < 32 && y < 32) p.pixels[static_cast<size_t>(y) * 32 + x] = c;
  };
  // These are 32-bit colours with a full top byte, unlike the RGB565 values of the canvases, so
  // ActionRgb cannot be used here. Untouched pixels stay 0.
  const uint32_t skin = 0xFFF0C8A0u, edge = 0xFF604020u;
  for (int32_t y = 12; y < 28; ++y)
    for (int32_t x = 8; x < 24; ++x) put(x, y, (x == 8 || x == 23 || y == 27) ? edge : skin);
  // Each finger is one edge column and two skin columns, with the fourth column left as a gap. A
  // closed hand starts its fingers at y = 9 instead of 2, so they are 3 pixels long rather than
  // 10.
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t y = closed ? 9 : 2; y < 12; ++y) put(9 + 4 * f, y, edge), put(10 + 4 * f, y, skin), put(11 + 4 * f, y, skin);
  // Painted last so that the bird covers the fingers that hold it.
  if (withBird)
    for (int32_t y = 4; y < 12; ++y)
      for (int32_t x = 10; x < 22; ++x) put(x, y, 0xFF8C5A32u);
  // The hot spot is where the fingers meet the palm and is the same for every variant, so
  // switching between open and closed hands does not shift the point aimed at.
  p.hotX = 16;
  p.hotY = 12;
  return p;
}

// ---- bee-needle -----------------------------------------------------------------

// The needle game's field: the path painted from its rectangles (the
// background is drawn 10 pixels to the right), the six points marked.
ActionCanvas NeedleBackground() {
  ActionCanvas c(800, 600, ActionRgb(60, 40, 30));
  for (int32_t y = 0; y < 600; y += 4) c.Box(0, y, 800, y + 1, ActionRgb(70, 48, 36));
  // Taking the rectangles from the game class keeps the painted path in line with the one the game
  // uses. A path edge at screen x = 110 is painted at x = 100. The points follow afterwards
  // because they would otherwise be covered by the path.
  for (const Rect& r : Tvy_CarveBee::Path) c.Box(r.left - 10, r.top, r.right - 10, r.bottom, ActionRgb(240, 220, 150));
  for (const Tvy_CarveBee::Point& p : Tvy_CarveBee::Points)
    c.Box(p.Area.left - 10, p.Area.top, p.Area.right - 10, p.Area.bottom, ActionRgb(230, 60, 60));
  c.Box(644, 230, 790, 390, ActionRgb(40, 30, 20));
  return c;
}

void ActionBee(ActionCanvas& c, double x, double y, double scale, int32_t direction, int32_t frame) {
  const double a = direction * 0.785398;
  // Directions count eighths of a turn clockwise. Taking off a quarter turn makes direction 0
  // point up, as y grows downwards; direction 2 gives (1, 0), to the right. The head and wing
  // follow this vector, while the stripes stay upright.
  const double dx = std::cos(a - 1.5708), dy = std::sin(a - 1.5708);
  c.Disc(x, y, 8 * scale, 8 * scale, ActionRgb(250, 200, 20));
  c.Line(x - 4 * scale, y - 6 * scale, x - 4 * scale, y + 6 * scale, 2 * scale, ActionRgb(30, 30, 30));
  c.Line(x + 3 * scale, y - 7 * scale, x + 3 * scale, y + 7 * scale, 2 * scale, ActionRgb(30, 30, 30));
  c.Disc(x + dx * 9 * scale, y + dy * 9 * scale, 3 * scale, 3 * scale, ActionRgb(30, 30, 30));
  // Only the lowest bit of the frame matters, so frames 0 and 2 are the same picture, as are 1 and
  // 3.
  const double wing = (frame & 1) != 0 ? 7 : 4;
  c.Disc(x - dy * 6 * scale, y + dx * 6 * scale - wing * scale / 2, 5 * scale, wing * scale / 2 + 2,
         ActionRgb(220, 240, 255));
}

ActionCanvas NeedleBees() {
  ActionCanvas c(480, 96);
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < 2; ++f) {
      // Four directions share a row, each with its two wing frames side by side. Direction 5 in
      // frame 1 lands in column 3 of row 1, centred at (210, 72).
      const int32_t col = 2 * (d % 4) + f, row = d / 4;
      ActionBee(c, 60 * col + 30, 48 * row + 24, 1.4, d, f);
    }
  return c;
}

ActionCanvas NeedleGuide() {
  ActionCanvas c(200, 50);
  for (int32_t f = 0; f < 4; ++f) ActionBee(c, 50 * f + 25, 25, 1.8, 2, f);
  return c;
}

ActionCanvas NeedleNeedle() {
  ActionCanvas c(112, 84);
  c.Line(1, 1, 100, 78, 3, ActionRgb(240, 200, 60));
  c.Disc(55, 41, 6, 6, ActionRgb(255, 240, 150));  // the grip
  c.Disc(100, 78, 4, 4, ActionRgb(200, 150, 30));
  c.Put(0, 0, ActionRgb(255, 255, 255));
  return c;
}

ActionCanvas NeedleMark(uint16_t colour) {
  ActionCanvas c(60, 40);
  c.Disc(30, 20, 28, 18, colour);
  c.Line(18, 12, 42, 28, 4, ActionRgb(255, 255, 255));
  c.Line(42, 12, 18, 28, 4, ActionRgb(255, 255, 255));
  return c;
}

// The carved word, six characters in cells of 32 (the glyphs doubled).
ActionCanvas NeedleWord(const std::string& fontFile) {
  // Held by its base type so that the same drawing code runs with the pattern glyphs or with a
  // font. It is declared before the painter, which is built on it, and so outlives it.
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  const LabelPainter painter(*glyphs);
  // The text is first drawn small, 16 x 16 for each of the six characters, into a picture that
  // only serves as a mask.
  NamedPicture words = Filled("needle word", 96, 16, 0);
  painter.Draw(words, 0, 0, "精忠报国天下", 1);
  // Six pale plates of 48 x 48, one character each, its glyph tripled.
  ActionCanvas c(288, 50);
  for (int32_t k = 0; k < 6; ++k) c.Box(48 * k + 1, 1, 48 * k + 47, 47, ActionRgb(250, 240, 200));
  // Every set mask pixel becomes a 3 x 3 block on its character's plate. Pixel (20, 5) belongs to
  // character 1, column 4, and fills x 60..62 and y 15..17. The plates are painted before this, or
  // they would hide the strokes.
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 96; ++x)
      if (words.pixels[static_cast<size_t>(y) * 96 + x] != 0)
        c.Box(48 * (x / 16) + 3 * (x % 16), 3 * y, 48 * (x / 16) + 3 * (x % 16) + 3, 3 * y + 3, ActionRgb(150, 20, 20));
  return c;
}

ActionCanvas NeedleCreature(int32_t kind) {
  ActionCanvas c(320, 640);
  const uint16_t body = kind == 1 ? ActionRgb(60, 150, 60) : kind == 2 ? ActionRgb(160, 60, 30) : ActionRgb(40, 40, 40);
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < 4; ++f) {
      // Columns are the four frames and rows the eight headings, in cells of 80 x 80. As with the
      // bees, the quarter turn makes row 0 face up.
      const double cx = 80 * f + 40, cy = 80 * d + 40, a = d * 0.785398 - 1.5708;
      const double ux = std::cos(a), uy = std::sin(a);
      if (kind == 3) {
        c.Disc(cx, cy, 12, 12, body);
        // Eight legs an eighth of a turn apart, all turned by 0.1 radian per frame. The heading is
        // not used for this kind, so its eight rows are alike.
        for (int32_t l = 0; l < 8; ++l) {
          const double la = l * 0.785398 + f * 0.1;
          c.Line(cx, cy, cx + 24 * std::cos(la), cy + 24 * std::sin(la), 2, body);
        }
      } else {
        // The body is seven discs 8 pixels apart along the heading, from 24 behind the centre to
        // 24 ahead. Each is pushed sideways by up to 4 pixels, and adding the frame to the phase
        // makes the wave travel along the body.
        for (int32_t s = 0; s < 7; ++s) {
          const double wob = std::sin(s + f) * 4;
          c.Disc(cx + ux * (s - 3) * 8 - uy * wob, cy + uy * (s - 3) * 8 + ux * wob, 5, 5, body);
        }
        c.Disc(cx + ux * 30, cy + uy * 30, 6, 6, ActionRgb(200, 40, 40));
      }
    }
  return c;
}

// ---- falling ball -----------------------------------------------------------------

ActionCanvas BallBackground() {
  ActionCanvas c(640, 480, ActionRgb(30, 30, 60));
  // Both boards have the same shape and differ only in their left offset. The frame of the next
  // line is 4 pixels thick and starts 4 pixels further out, so it closes around the dark field
  // without covering it.
  for (int32_t offset : {70, 367}) c.Box(offset - 2, 36, offset + 202, 415, ActionRgb(20, 20, 35));
  for (int32_t offset : {70, 367}) c.Frame(offset - 6, 32, offset + 206, 419, 4, ActionRgb(180, 160, 90));
  c.Box(12, 60, 62, 110, ActionRgb(20, 20, 35));
  c.Box(601 - 75 + 75, 60, 651 - 75 + 75, 110, ActionRgb(20, 20, 35));
  return c;
}

ActionCanvas BallPicture(uint16_t colour, bool stone) {
  // Two states of 25 x 25, one above the other. A coloured ball gets a larger highlight in the
  // lower one; a stone ignores the colour argument and has two equal halves.
  ActionCanvas c(25, 50);
  for (int32_t half = 0; half < 2; ++half) {
    const int32_t y = 25 * half;
    c.Disc(12.5, y + 12.5, 11.5, 11.5, stone ? ActionRgb(120, 120, 120) : colour);
    if (stone)
      c.Line(6, y + 8, 18, y + 16, 2, ActionRgb(80, 80, 80));
    else
      c.Disc(9, y + 8, half == 0 ? 3 : 5, half == 0 ? 3 : 5, ActionRgb(255, 255, 255));
  }
  return c;
}

ActionCanvas BallBurst(uint16_t colour) {
  ActionCanvas c(140, 912);
  for (int32_t f = 0; f < 6; ++f) {
    // The ring of ten sparks widens by 9 pixels per frame, from 10 to 55. With its spark radius of
    // 5 the last one reaches 60 from the centre, which still fits the cell of 140 x 152 around
    // (70, 88).
    const double r = 10 + f * 9;
    for (int32_t k = 0; k < 10; ++k) {
      const double a = k * 0.628;
      c.Disc(70 + r * std::cos(a), 152 * f + 88 + r * std::sin(a), 5, 5, colour);
    }
  }
  return c;
}

// ---- fast blade, flies ------------------------------------------------------------

ActionCanvas BladeBackground() {
  ActionCanvas c(640, 480, ActionRgb(90, 110, 140));
  c.Box(0, 330, 640, 480, ActionRgb(110, 90, 60));
  c.Box(0, 0, 640, 60, ActionRgb(50, 50, 70));
  return c;
}

ActionCanvas BladeSwordsman(uint16_t robe, bool facingLeft, int32_t pose) {
  ActionCanvas c(150, 190);
  ActionFigure(c, 20, 0, 110, 190, robe, pose, facingLeft);
  // The two hand positions mirror each other about the middle of the cell at x = 75, and the sign
  // mirrors the blade with them.
  const double hx = facingLeft ? 45 : 105, sign = facingLeft ? -1 : 1;
  const uint16_t blade = ActionRgb(230, 230, 240);
  // Pose 0 holds the blade at rest, 1 raises it, 2 brings it down, and 3 shows a red patch and no
  // blade. The pose is also the figure's step, so the legs change with it.
  if (pose == 0) c.Line(hx, 100, hx + sign * 30, 40, 3, blade);
  if (pose == 1) c.Line(hx, 90, hx + sign * 40, 20, 3, blade);
  if (pose == 2) c.Line(hx, 90, hx + sign * 45, 120, 3, blade);
  if (pose == 3) c.Disc(75, 90, 20, 10, ActionRgb(220, 30, 30));
  return c;
}

ActionCanvas BladeArrows(uint16_t colour) {
  ActionCanvas c(200, 50);
  for (int32_t k = 0; k < 4; ++k) {
    const double x = 50 * k + 25, y = 25;
    // The cell order is up, down, left, right. Each shaft starts at the flat side of its head, so
    // the two parts join without a gap.
    switch (k) {
      case 0: c.Triangle(x, y - 20, x - 16, y + 2, x + 16, y + 2, colour); c.Box(50 * k + 19, 27, 50 * k + 31, 45, colour); break;
      case 1: c.Triangle(x, y + 20, x - 16, y - 2, x + 16, y - 2, colour); c.Box(50 * k + 19, 5, 50 * k + 31, 23, colour); break;
      case 2: c.Triangle(x - 20, y, x + 2, y - 16, x + 2, y + 16, colour); c.Box(50 * k + 27, 19, 50 * k + 45, 31, colour); break;
      default: c.Triangle(x + 20, y, x - 2, y - 16, x - 2, y + 16, colour); c.Box(50 * k + 5, 19, 50 * k + 23, 31, colour); break;
    }
  }
  return c;
}

ActionCanvas BladeBar(int32_t w, uint16_t colour) {
  ActionCanvas c(w, 18);
  c.Box(0, 0, w, 18, colour);
  // Marks the bar into five parts of 53 pixels with a dark line after each. At width 269 the last
  // line would fall at x = 269 and is left out; at width 270 it is painted.
  for (int32_t x = 53; x < w; x += 54) c.Box(x, 0, x + 1, 18, ActionRgb(30, 30, 30));
  return c;
}

ActionCanvas FlyBackground() {
  ActionCanvas c(800, 600, ActionRgb(220, 210, 180));
  c.Box(0, 380, 800, 600, ActionRgb(170, 150, 110));
  return c;
}

// The figure under the upper strike area; the stick reaches into the area
// of the strike (the picture stands at screen (179, 29)).
ActionCanvas FlyFigure(int32_t strike) {
  ActionCanvas c(420, 300);
  // The body is the same for every strike and only the stick moves, so the figure does not jump
  // when the pictures are exchanged.
  ActionFigure(c, 79, 100, 160, 200, ActionRgb(120, 60, 140), 0);
  const uint16_t stick = ActionRgb(90, 60, 30);
  // Strike 0 is the rest pose, then come left, up and right. The right one ends at (385, 40),
  // which is screen (564, 69). The left one runs past the picture's edge and is clipped.
  if (strike == 0) c.Line(185, 180, 215, 120, 4, stick);
  if (strike == 1) c.Line(150, 170, -5, 35, 4, stick);
  if (strike == 2) c.Line(165, 160, 160, 5, 4, stick);
  if (strike == 3) c.Line(170, 170, 385, 40, 4, stick);
  return c;
}

ActionCanvas FlySheet() {
  ActionCanvas c(181, 45);
  const double xs[4] = {22, 67, 112, 157};
  // The first two flies look left and the last two right, shown by the side of the red head.
  // Within each pair the wings stand at 6 and then 12 pixels, giving a two-frame flutter.
  for (int32_t i = 0; i < 4; ++i) {
    c.Disc(xs[i], 25, 7, 5, ActionRgb(30, 30, 30));
    const double lift = (i % 2 == 0) ? 6 : 12;
    c.Disc(xs[i] - 5, 25 - lift, 5, 4, ActionRgb(190, 210, 230));
    c.Disc(xs[i] + 5, 25 - lift, 5, 4, ActionRgb(190, 210, 230));
    c.Disc(xs[i] + (i < 2 ? -6 : 6), 24, 2, 2, ActionRgb(200, 30, 30));
  }
  return c;
}

}  // namespace

void WriteDemoActionGames(const std::filesystem::path& dir, const std::string& fontFile) {
  ActionArchive mirGB;
  mirGB.Add("Dodge", ActionJpeg(DodgeBackground()));
  mirGB.Add("LightJump", ActionJpeg(StonesBackground()));
  mirGB.Add("GrabBird", ActionJpeg(BirdsField()));
  // An archive is filled completely before it is merged into the folder. The ones below follow the
  // same pattern, with backgrounds as JPEG and everything that needs transparency as sheets.
  MergeGameArchive(dir, "pic\\MirGB.mrg", mirGB.writer, mirGB.names);

  ActionArchive mirGame;
  mirGame.Add("Dodge01", ActionSheet(DodgeAttackers()));
  mirGame.Add("Dodge02", ActionSheet(DodgePlayer()));
  mirGame.Add("trunk", ActionSheet(StoneLog()));
  mirGame.Add("rock_01", ActionSheet(StoneSpikedRocks()));
  mirGame.Add("rock_02", ActionSheet(StoneSprite(186, 83, ActionRgb(130, 120, 110), false, 0)));
  mirGame.Add("rock_03", ActionSheet(StoneSpikesAndSinkingRock()));
  mirGame.Add("Jump01", ActionSheet(StoneJumper()));
  mirGame.Add("Bird01", ActionSheet(BirdSheet()));
  mirGame.Add("Bird02", ActionSheet(BirdBaskets()));
  MergeGameArchive(dir, "pic\\MirGame.mrg", mirGame.writer, mirGame.names);

  ActionArchive mirGB2;
  mirGB2.Add("BeeBg", ActionJpeg(NeedleBackground()));
  MergeGameArchive(dir, "pic\\MirGB2.mrg", mirGB2.writer, mirGB2.names);
  ActionArchive mirGame2;
  mirGame2.Add("Bee1", ActionSheet(NeedleGuide()));
  mirGame2.Add("Bee2", ActionSheet(NeedleBees()));
  mirGame2.Add("Bee3", ActionSheet(NeedleMark(ActionRgb(120, 120, 120))));
  mirGame2.Add("Bee4", ActionSheet(NeedleNeedle()));
  mirGame2.Add("BeeWord", ActionSheet(NeedleWord(fontFile)));
  MergeGameArchive(dir, "pic\\MirGame2.mrg", mirGame2.writer, mirGame2.names);
  ActionArchive catchPic;
  catchPic.Add("Bee5", ActionSheet(NeedleMark(ActionRgb(220, 40, 40))));
  catchPic.Add("Bee6", ActionSheet(NeedleMark(ActionRgb(230, 150, 30))));
  MergeGameArchive(dir, "pic\\CatchPic.mrg", catchPic.writer, catchPic.names);

  // Indexed by ball colour from 1 to 7; entry 0 only keeps the index equal to the colour number.
  static constexpr uint16_t kBallColours[8] = {0,
                                                ActionRgb(230, 50, 50),
                                                ActionRgb(50, 180, 60),
                                                ActionRgb(60, 90, 230),
                                                ActionRgb(240, 220, 40),
                                                ActionRgb(200, 60, 220),
                                                ActionRgb(40, 210, 220),
                                                ActionRgb(250, 140, 30)};
  ActionArchive mirGame3;
  for (int32_t k = 1; k <= 3; ++k) mirGame3.Add("CB00" + std::to_string(k), ActionSheet(NeedleCreature(k)));
  // The entry numbers skip 3: colours 1 and 2 become MB001 and MB002, while colours 3 to 7 become
  // MB004 to MB008.
  for (int32_t colour = 1; colour <= 7; ++colour)
    mirGame3.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1),
                 ActionSheet(BallPicture(kBallColours[colour], false)));
  // The bursts MB011 to MB014 take colours 2 to 5, one above their own kind number, so MB011 is
  // green.
  for (int32_t kind = 1; kind <= 4; ++kind)
    mirGame3.Add("MB01" + std::to_string(kind), ActionSheet(BallBurst(kBallColours[kind + 1])));
  MergeGameArchive(dir, "pic\\MirGame3.mrg", mirGame3.writer, mirGame3.names);

  ActionArchive mirGB3;
  mirGB3.Add("MB000", ActionJpeg(BallBackground()));
  mirGB3.Add("QKBG", ActionJpeg(BladeBackground()));
  mirGB3.Add("FlyBG", ActionJpeg(FlyBackground()));
  MergeGameArchive(dir, "pic\\MirGB3.mrg", mirGB3.writer, mirGB3.names);

  ActionArchive mirGame4;
  mirGame4.Add("MB010", ActionSheet(BallPicture(0, true)));
  mirGame4.Add("QKLeft", ActionSheet(BladeBar(269, ActionRgb(60, 90, 220))));
  mirGame4.Add("QKRight", ActionSheet(BladeBar(270, ActionRgb(220, 50, 50))));
  const uint16_t opponent = ActionRgb(50, 60, 120), player = ActionRgb(160, 40, 40);
  mirGame4.Add("QKPStop", ActionSheet(BladeSwordsman(opponent, false, 0)));
  mirGame4.Add("QKPAtck1", ActionSheet(BladeSwordsman(opponent, false, 1)));
  mirGame4.Add("QKPAtck2", ActionSheet(BladeSwordsman(opponent, false, 2)));
  mirGame4.Add("QKPDefe", ActionSheet(BladeSwordsman(opponent, false, 3)));
  mirGame4.Add("QKNStop", ActionSheet(BladeSwordsman(player, true, 0)));
  mirGame4.Add("QKNAtck1", ActionSheet(BladeSwordsman(player, true, 1)));
  mirGame4.Add("QKNAtck2", ActionSheet(BladeSwordsman(player, true, 2)));
  mirGame4.Add("QKNDefe", ActionSheet(BladeSwordsman(player, true, 3)));
  mirGame4.Add("QKBarr", ActionSheet(BladeArrows(ActionRgb(250, 230, 80))));
  mirGame4.Add("QKOarr", ActionSheet(BladeArrows(ActionRgb(80, 230, 120))));
  // The canvas starts transparent, so only the frame is visible and whatever lies behind the bar
  // shows through.
  ActionCanvas inputBar(545, 50);
  inputBar.Frame(0, 0, 545, 50, 3, ActionRgb(200, 200, 210));
  mirGame4.Add("QKInBG", ActionSheet(inputBar));
  ActionCanvas marks(100, 50);
  marks.Frame(2, 2, 48, 48, 3, ActionRgb(80, 230, 120));
  marks.Frame(52, 2, 98, 48, 3, ActionRgb(250, 250, 250));
  mirGame4.Add("QKIN", ActionSheet(marks));
  // Three cells of 188, each with six blobs that grow with k. The cell number shifts the phase, so
  // the three splashes differ.
  ActionCanvas blood(564, 204);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t k = 0; k < 6; ++k)
      blood.Disc(188 * i + 94 + 30 * std::cos(k + i), 102 + 40 * std::sin(k * 1.3 + i), 8 + k, 6 + k, ActionRgb(200, 20, 20));
  mirGame4.Add("QKBlood", ActionSheet(blood));
  // The names follow the strike order of FlyFigure; changing one without the other would show the
  // wrong swing.
  for (int32_t strike = 0; strike < 4; ++strike)
    mirGame4.Add(strike == 0 ? "FlyMan" : strike == 1 ? "FlyManL" : strike == 2 ? "FlyManU" : "FlyManR",
                 ActionSheet(FlyFigure(strike)));
  ActionCanvas hit(76, 36);
  hit.Disc(18, 18, 16, 16, ActionRgb(255, 240, 120));
  hit.Disc(57, 18, 18, 17, ActionRgb(255, 180, 60));
  mirGame4.Add("FlyHit", ActionSheet(hit));
  ActionCanvas show(70, 60);
  show.Disc(35, 30, 30, 26, ActionRgb(250, 250, 240));
  show.Disc(35, 32, 10, 7, ActionRgb(30, 30, 30));
  mirGame4.Add("FlyShow", ActionSheet(show));
  mirGame4.Add("FlyLR", ActionSheet(FlySheet()));
  MergeGameArchive(dir, "pic\\MirGame4.mrg", mirGame4.writer, mirGame4.names);

  // The directory has to exist before the files are written; creating it again when it is already
  // there does no harm.
  std::filesystem::create_directories(dir / "cursor");
  // Each animation consists of two equal pictures, so the hand stands still. The three files are
  // the open hand, the closed hand and the closed hand with a bird.
  WriteFileBytes(dir / "cursor" / "Cur80_01.ani", AniFile({ActionHand(false, false), ActionHand(false, false)}, 10));
  WriteFileBytes(dir / "cursor" / "Cur80_03.ani", AniFile({ActionHand(true, false), ActionHand(true, false)}, 10));
  WriteFileBytes(dir / "cursor" / "Cur80_04.ani", AniFile({ActionHand(true, true), ActionHand(true, true)}, 10));

  // The needle game's state sounds, the ball game's stones and end, and the
  // ball game's music, with the game sounds.
  ActionArchive sounds;
  const std::pair<const char*, uint32_t> tones[] = {{"102216b", 300}, {"100701b", 500}, {"230305b", 160},
                                                    {"110507b", 220}, {"390903b", 700}, {"800901", 260}};
  for (const auto& [name, hz] : tones) sounds.Add(name, ToneWav(400, hz, 22050));
  sounds.Add("Fight", ToneWav(3000, 196, 22050));
  MergeGameArchive(dir, "Sound\\Sound2.mrg", sounds.writer, sounds.names);
}

namespace {

// The first page's answers are numbered from the question text onwards, 922 to 927, and the second
// page's own answers from 931. Both functions below compute these numbers by themselves, so new
// texts have to stay clear of those ranges.
constexpr int32_t kActionAnswerText = 920;
constexpr int32_t kActionQuestionText = 921;
constexpr int32_t kActionMoreText = 930;

}  // namespace

void AddDemoActionGames(std::vector<TTev_Object>&, EventPackSpec& pack) {
  // The targets below are worked out from this position, not read back from the pack, so the
  // events have to be added in exactly the order the numbering expects.
  PadDemoEvents(pack, kDemoActionGamesEvent);
  const int32_t first = kDemoActionGamesEvent;
  // The keeper's question gets the answer that leads here.
  const auto& keeperEvent = pack.Events.at(static_cast<size_t>(kDemoGamesKeeperEvent));
  pack.Effects.at(static_cast<size_t>(keeperEvent.Effects.at(0))).Pairs.push_back({kActionAnswerText, first});
  // Events: +0 the question (four games and "more"), +1 the second page
  // (落球 and two games), +2..+8 the games. Each page keeps a row free for
  // its 离开.
  TTev_Effect page1;
  page1.Type = 9;
  page1.Code = kActionQuestionText;
  // Text 922 leads to event first + 2, and so on up to text 925 and first + 5.
  for (int32_t k = 0; k < 4; ++k) page1.Pairs.push_back({kActionQuestionText + 1 + k, first + 2 + k});
  page1.Pairs.push_back({kActionQuestionText + 6, first + 1});
  AddDemoEffectEvent(pack, page1);
  TTev_Effect page2;
  page2.Type = 9;
  page2.Code = kActionMoreText;
  // The ball game's label is numbered with the first page, as text 926, but is offered here. It
  // leads to first + 6, and the two texts 931 and 932 lead to first + 7 and first + 8.
  page2.Pairs.push_back({kActionQuestionText + 5, first + 6});
  for (int32_t k = 0; k < 2; ++k) page2.Pairs.push_back({kActionMoreText + 1 + k, first + 7 + k});
  AddDemoEffectEvent(pack, page2);
  // The order of the selectors decides which game an answer opens: the first becomes event first +
  // 2, the target of text 922. Reordering them means reordering the labels too.
  for (int32_t selector : kDemoActionGameSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    // Every game returns to the same two keeper events, one for winning and one for losing.
    game.War.WinEvent = kDemoGamesKeeperEvent + 4;
    game.War.LoseEvent = kDemoGamesKeeperEvent + 5;
    AddDemoEffectEvent(pack, game);
  }
}

// Takes the list by value and returns it extended, so a caller can pass its texts through several
// such functions in turn.
std::vector<std::pair<int32_t, std::string>> WithActionGamesTexts(std::vector<std::pair<int32_t, std::string>> texts) {
  texts.push_back({kActionAnswerText, "动作游戏"});
  texts.push_back({kActionQuestionText, "游戏总管：考考你的身手，选一个吧。"});
  // The position gives the text number: the first label is 922, the fifth 926 and the last 927,
  // the answer that opens the second page. The order has to match the pairs set up in
  // AddDemoActionGames.
  const char* const page1[6] = {"躲箭", "踏石", "捉鸟", "刺字", "落球", "更多"};
  for (int32_t k = 0; k < 6; ++k) texts.push_back({kActionQuestionText + 1 + k, page1[k]});
  // The table games add the third answer of this page.
  texts.push_back({kActionMoreText, "游戏总管：还有这几样。"});
  texts.push_back({kActionMoreText + 1, "快刀"});
  texts.push_back({kActionMoreText + 2, "拍蝇"});
  return texts;
}

}  // namespace databuilder
