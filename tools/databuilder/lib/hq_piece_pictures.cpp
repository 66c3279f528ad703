/*
 * Draws a shaded RGB565 picture for a headquarters template number. HqPiecePictureOf hands the
 * number to PieceOf, which finds the template's group name and lets the first matching word in a
 * fixed chain of tests choose a drawing function. That function makes a Canvas and paints it from
 * back to front, since later pixels replace earlier ones; its buffer is then moved into the
 * result. Names and words are compared as raw bytes, so both must be in the same two-byte
 * encoding. Pixel value 0 is kept for transparency.
 */
#include "hq_piece_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "features/housing/building/building_groups.h"
#include "widget_pictures.h"

namespace databuilder {

// Named, so that the unity build keeps these apart from the other
// pictures' helpers.
namespace hq_piece {

constexpr int32_t kWidth = 98;
constexpr int32_t kCentre = 49;

// Splits the colour into its 5, 6 and 5 bits, scales each part and clamps it, so that a bright
// channel stops at its top instead of spilling into the next: red 28 x 1.3 rounds to 36 and
// becomes 31. A result of 0 would be a transparent hole in the piece, so near black takes its
// place.
uint16_t Scaled(uint16_t c, double f) {
  const auto ch = [f](int v, int max) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, max); };
  const uint16_t s = static_cast<uint16_t>(ch(c >> 11, 31) << 11 | ch((c >> 5) & 63, 63) << 5 | ch(c & 31, 31));
  return s != 0 ? s : Rgb(8, 8, 8);
}
uint16_t Lighter(uint16_t c) { return Scaled(c, 1.3); }
uint16_t Darker(uint16_t c) { return Scaled(c, 0.65); }

// A picture being drawn: the cell's centre stands 16 rows above its
// bottom, the cell's diamond 96 wide and 32 high around it.
struct Canvas {
  // The rise must be at least a block's z1 + hh - 16, or its top is cut off. A wall (rise 50, z1
  // 48, hh 16) has height 82 and ground row 66, so its topmost pixel is at row 2.
  explicit Canvas(int32_t rise) : Height(32 + rise), Pixels(static_cast<size_t>(kWidth) * (32 + rise), 0) {}
  int32_t Height;
  std::vector<uint16_t> Pixels;
  int32_t Ground() const { return Height - 16; }
  void Set(int32_t x, int32_t y, uint16_t c) {
    // Clipping here lets shapes run past the picture; without the x test a pixel would land in a
    // neighbouring row.
    if (x >= 0 && x < kWidth && y >= 0 && y < Height) Pixels[static_cast<size_t>(y) * kWidth + x] = c;
  }
  // A rectangle in picture rows and columns, from the cell's centre.
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    // The bounds x1 and y1 are exclusive, and negative y is upwards.
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) Set(kCentre + x, Ground() + y, c);
  }
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t c) {
    for (int32_t y = -ry; y <= ry; ++y)
      for (int32_t x = -rx; x <= rx; ++x)
        if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry) Set(kCentre + cx + x, Ground() + cy + y, c);
  }
  // A block standing on a diamond of half-width hw and half-height hh
  // around (dx, dy) from the cell's centre, from z0 to z1 pixels up: the
  // lit top, the left face in its colour, the right face darker, dark
  // edges.
  void Block(int32_t dx, int32_t dy, int32_t hw, int32_t hh, int32_t z0, int32_t z1, uint16_t c) {
    const int32_t cx = kCentre + dx, cy = Ground() + dy;
    const uint16_t edge = Darker(Darker(c));
    for (int32_t x = cx - hw; x <= cx + hw; ++x) {
      // e is the diamond's half-height in this column, hh at the centre and 0 at both corners; hw
      // must not be 0, as it divides. With hw 30 and hh 10, a column 15 from the centre has e = 5:
      // the top spans 5 rows either side of its middle, and the face hangs from its front edge.
      const int32_t e = static_cast<int32_t>(std::lround(hh * (1.0 - std::abs(x - cx) / static_cast<double>(hw))));
      for (int32_t y = cy - z1 + e; y <= cy - z0 + e; ++y) Set(x, y, x < cx ? c : Darker(c));
      for (int32_t y = cy - z1 - e; y <= cy - z1 + e; ++y) Set(x, y, Lighter(c));
      Set(x, cy - z1 - e, edge);
      Set(x, cy - z0 + e, edge);
      if (x == cx - hw || x == cx || x == cx + hw)
        for (int32_t y = cy - z1 + e; y <= cy - z0 + e; ++y) Set(x, y, edge);
    }
  }
};

// Whether the name (two bytes a character) holds the word at a character's
// start.
bool Holds(std::string_view name, std::string_view word) {
  // A byte from 0x81 up leads a two-byte character, so the step skips its second byte too;
  // otherwise the second byte of one character and the first of the next could pass for a word. An
  // empty name holds none of the words, which leads PieceOf to the crate.
  for (size_t i = 0; i + word.size() <= name.size(); i += static_cast<uint8_t>(name[i]) >= 0x81 ? 2 : 1)
    if (name.compare(i, word.size(), word) == 0) return true;
  return false;
}

// The group that lists template t first (hall, outer, altar) and t's place
// in it; an empty name when none does.
std::string_view GroupNameOf(int32_t t, int32_t& variant) {
  // Built once, on the first call. The returned name can be used after the call because the tables
  // are static.
  static const InnerGroupTable inner = MakeInnerGroups();
  static const OuterGroupTable outer = MakeOuterGroups();
  static const AltarGroupTable altar = MakeAltarGroups();
  for (const auto* list : {static_cast<const TemplateGroup*>(inner.data()), static_cast<const TemplateGroup*>(outer.data()),
                           static_cast<const TemplateGroup*>(altar.data())}) {
    // The pointers drop the tables' sizes, so the size is found again by comparing addresses.
    const size_t n = list == inner.data() ? inner.size() : list == outer.data() ? outer.size() : altar.size();
    for (size_t i = 0; i < n; ++i)
      if (list[i].Holds(t)) {
        variant = t - list[i].FirstKey;
        return list[i].Name;
      }
  }
  variant = 0;
  return {};
}

bool IsGuardianStatue(int32_t t) { return (t >= 93 && t <= 97) || (t >= 160 && t <= 162); }

const uint16_t kWood = Rgb(125, 82, 45);
const uint16_t kStone = Rgb(135, 135, 128);

Canvas Bed(std::string_view name, int32_t variant) {
  Canvas p(28);
  const int32_t hw = Holds(name, "单人") ? 30 : 44;
  p.Block(0, 0, hw, hw / 3, 0, 12, kWood);
  p.Block(-hw / 2, -hw / 6, hw / 3, hw / 9 + 1, 12, 21, Rgb(235, 230, 215));
  p.Block(hw / 8, hw / 24, hw * 3 / 4, hw / 4, 12, 17, variant == 0 ? Rgb(170, 40, 55) : Rgb(60, 80, 160));
  return p;
}

Canvas Cabinet(std::string_view name) {
  Canvas p(68);
  p.Block(0, 0, 30, 10, 0, 62, Rgb(110, 70, 40));
  p.Fill(-16, -58, -14, -2, Darker(Darker(Rgb(110, 70, 40))));
  p.Fill(15, -58, 17, -2, Darker(Darker(Rgb(110, 70, 40))));
  if (Holds(name, "有锁")) p.Fill(-20, -34, -15, -28, Rgb(230, 190, 60));
  return p;
}

Canvas Table(std::string_view name) {
  const bool low = Holds(name, "几");
  const int32_t top = low ? 12 : 22;
  const uint16_t c = Holds(name, "大理石") ? Rgb(215, 215, 205) : Holds(name, "竹") ? Rgb(150, 170, 80) : Rgb(150, 95, 50);
  // The ground row is top + 24 and the board's upper corner lies top + 4 + hw / 3 above it, so
  // even the long board (hw 46) keeps 5 free rows.
  Canvas p(top + 8);
  // Legs go from the back one to the front one, before the board that hides their upper ends.
  for (const auto& [dx, dy] : {std::pair{0, -10}, {-30, 0}, {30, 0}, {0, 10}}) p.Block(dx, dy, 3, 1, 0, top, Darker(c));
  const int32_t hw = Holds(name, "长") ? 46 : 40;
  p.Block(0, 0, hw, hw / 3, top, top + 4, c);
  return p;
}

Canvas Chair(std::string_view name) {
  const bool bench = Holds(name, "长椅");
  const bool throne = Holds(name, "龙") || Holds(name, "太师");
  const uint16_t c = Holds(name, "龙")     ? Rgb(205, 165, 45)
                     : Holds(name, "石")   ? kStone
                     : Holds(name, "太师") ? Rgb(120, 50, 35)
                                           : kWood;
  Canvas p(throne ? 50 : 40);
  const int32_t hw = bench ? 36 : 18;
  // The back starts at seat height, 12, and is painted first so that the seat covers its lower
  // front.
  p.Block(-hw / 2, -hw / 6, hw / 2 + 2, hw / 6 + 1, 12, throne ? 46 : 34, Darker(c));
  p.Block(0, 0, hw, hw / 3, 0, 12, c);
  return p;
}

Canvas Carpet(std::string_view name, int32_t variant) {
  uint16_t c = Rgb(170, 50, 90), inner = Rgb(220, 190, 90);
  if (Holds(name, "虎皮")) c = Rgb(215, 140, 45), inner = Rgb(60, 40, 20);
  else if (Holds(name, "棕熊")) c = Rgb(120, 80, 50), inner = Rgb(80, 50, 30);
  else if (Holds(name, "黑熊")) c = Rgb(55, 50, 50), inner = Rgb(90, 85, 80);
  else if (Holds(name, "格子")) c = Rgb(60, 110, 60), inner = Rgb(200, 200, 170);
  else if (Holds(name, "龙凤")) c = Rgb(180, 40, 40), inner = Rgb(230, 190, 60);
  // Odd variants get a lighter border; the inner colour stays.
  if (variant % 2 == 1) c = Lighter(c);
  Canvas p(4);
  p.Block(0, 0, 46, 15, 0, 1, c);
  p.Block(0, 0, 28, 9, 1, 2, inner);
  return p;
}

Canvas Scroll(std::string_view name) {
  Canvas p(84);
  const uint16_t ink = Holds(name, "苍松") ? Rgb(40, 100, 50) : Holds(name, "枫红") ? Rgb(180, 40, 30) : Rgb(30, 30, 30);
  p.Block(0, 0, 18, 6, 0, 3, kWood);
  p.Fill(-14, -16, -12, 0, kWood);
  p.Fill(12, -16, 14, 0, kWood);
  p.Fill(-16, -80, 16, -16, Rgb(235, 225, 195));
  p.Fill(-20, -82, 20, -78, Rgb(90, 60, 30));
  p.Fill(-20, -18, 20, -14, Rgb(90, 60, 30));
  for (int32_t k = 0; k < 3; ++k) p.Fill(-8 + 7 * k, -70 + 4 * k, -5 + 7 * k, -34 + 2 * k, ink);
  return p;
}

Canvas Screen(std::string_view name) {
  const bool tall = Holds(name, "长形");
  Canvas p(tall ? 80 : 66);
  const int32_t half = tall ? 24 : 38, top = tall ? -78 : -62;
  p.Fill(-half, top, half, -2, Rgb(70, 40, 25));
  // A step of a third of the width gives three panels with 4-column bars between them: with half
  // 38 it is 25, so panels start at -35, -10 and 15, and the next, 40, fails x < 35.
  for (int32_t x = -half + 3; x < half - 3; x += 2 * half / 3)
    p.Fill(x, top + 3, x + 2 * half / 3 - 4, -5, Rgb(200, 75, 60));
  return p;
}

Canvas Banner(std::string_view name, int32_t variant) {
  Canvas p(100);
  uint16_t c = Rgb(190, 40, 40);
  if (Holds(name, "旗帜")) c = Rgb(220, 180, 40);
  else if (Holds(name, "威风")) c = Rgb(120, 50, 150);
  else if (Holds(name, "气震")) c = Rgb(40, 80, 170);
  if (variant == 1) c = Lighter(c);
  p.Block(0, 0, 10, 3, 0, 4, kStone);
  p.Fill(-1, -96, 2, -2, Rgb(80, 55, 30));
  // The cloth starts at column 2, just right of the 3-column pole. A 幡 hangs 16 wide and 56 high;
  // the others are 30 high and 28 or 38 wide.
  if (Holds(name, "幡")) p.Fill(2, -92, 18, -36, c);
  else p.Fill(2, -94, Holds(name, "旗帜") ? 30 : 40, -64, c);
  return p;
}

Canvas Vase() {
  Canvas p(46);
  p.Ellipse(0, -18, 13, 17, Rgb(225, 230, 240));
  p.Ellipse(0, -18, 9, 12, Rgb(60, 90, 170));
  p.Fill(-5, -44, 6, -32, Rgb(225, 230, 240));
  p.Fill(-8, -46, 9, -43, Rgb(60, 90, 170));
  return p;
}

Canvas Candle() {
  Canvas p(80);
  p.Block(0, 0, 10, 3, 0, 4, Rgb(150, 120, 50));
  p.Fill(-2, -62, 3, -2, Rgb(150, 120, 50));
  p.Fill(-7, -64, 8, -61, Rgb(150, 120, 50));
  p.Fill(-3, -74, 4, -64, Rgb(240, 235, 210));
  p.Ellipse(0, -78, 3, 5, Rgb(255, 190, 40));
  return p;
}

Canvas Wall(std::string_view name) {
  const uint16_t c = Holds(name, "木") ? kWood : kStone;
  Canvas p(50);
  // Half-sizes 48 and 16 fill the cell's whole diamond, so walls on neighbouring cells meet.
  p.Block(0, 0, 48, 16, 0, 48, c);
  // Four courses, at -40, -28, -16 and -4. The right face is already one step darker, so its lines
  // need two steps to show.
  for (int32_t y = -40; y < 0; y += 12) {
    p.Fill(-46, y, -24, y + 1, Darker(c));
    p.Fill(24, y, 46, y + 1, Darker(Darker(c)));
  }
  return p;
}

Canvas Tower(std::string_view name) {
  uint16_t c = kWood;
  if (Holds(name, "石")) c = kStone;
  else if (Holds(name, "火")) c = Rgb(160, 60, 40);
  else if (Holds(name, "冰")) c = Rgb(150, 190, 220);
  Canvas p(112);
  p.Block(0, 0, 28, 9, 0, 96, c);
  p.Fill(-16, -80, -12, -64, Rgb(20, 20, 20));
  // The cap overhangs the shaft by 12 on each side and hides its top, so it must come after it.
  p.Block(0, 0, 40, 13, 96, 104, Rgb(130, 40, 35));
  return p;
}

Canvas Gate(std::string_view name) {
  const uint16_t c = Holds(name, "木") ? kWood : kStone;
  Canvas p(76);
  p.Block(0, 0, 46, 15, 0, 70, c);
  p.Fill(-36, -46, -12, 4, Rgb(45, 30, 20));
  p.Fill(12, -46, 36, 4, Rgb(35, 22, 15));
  return p;
}

Canvas Pillar(std::string_view name) {
  uint16_t c = kStone;
  if (Holds(name, "木")) c = kWood;
  else if (Holds(name, "毒")) c = Rgb(80, 150, 60);
  else if (Holds(name, "火")) c = Rgb(185, 65, 30);
  Canvas p(92);
  p.Block(0, 0, 12, 4, 0, 84, c);
  p.Block(0, 0, 16, 5, 84, 88, Lighter(c));
  return p;
}

Canvas Rack() {
  Canvas p(62);
  p.Block(-24, -8, 3, 1, 0, 50, kWood);
  p.Block(24, 8, 3, 1, 0, 50, kWood);
  for (int32_t x : {-12, 0, 12}) {
    p.Fill(x, -54, x + 2, -4, Rgb(90, 60, 30));
    p.Fill(x - 1, -60, x + 3, -54, Rgb(200, 200, 210));
  }
  return p;
}

Canvas Trap(std::string_view name) {
  Canvas p(8);
  // 火 is tested before 石, and names with neither get the spiked pit.
  if (Holds(name, "火")) {
    p.Block(0, 0, 44, 14, 0, 2, Rgb(150, 40, 20));
    p.Block(0, 0, 26, 8, 2, 4, Rgb(250, 160, 30));
  } else if (Holds(name, "石")) {
    p.Block(0, 0, 44, 14, 0, 2, Rgb(90, 85, 75));
    for (const auto& [x, y] : {std::pair{-18, -2}, {6, -6}, {14, 4}, {-4, 6}}) p.Ellipse(x, y, 6, 4, kStone);
  } else {
    p.Block(0, 0, 44, 14, 0, 2, Rgb(60, 45, 30));
    for (const auto& [x, y] : {std::pair{-16, 0}, {0, -6}, {16, 0}, {0, 6}}) p.Fill(x, y - 6, x + 2, y, Rgb(190, 170, 120));
  }
  return p;
}

Canvas Plinth() {
  Canvas p(22);
  p.Block(0, 0, 34, 11, 0, 10, Rgb(160, 160, 150));
  p.Block(0, 0, 26, 9, 10, 18, Rgb(140, 140, 132));
  return p;
}

Canvas Crate() {
  Canvas p(28);
  p.Block(0, 0, 28, 9, 0, 24, Rgb(150, 120, 80));
  return p;
}

Canvas PieceOf(int32_t t) {
  // Statues must be caught before the name lookup, or a group's name could choose their picture.
  if (IsGuardianStatue(t)) return Plinth();
  int32_t variant = 0;
  const std::string_view name = GroupNameOf(t, variant);
  // The order of these tests matters: a name with two of the words is drawn by the earlier one.
  if (Holds(name, "床")) return Bed(name, variant);
  if (Holds(name, "柜")) return Cabinet(name);
  if (Holds(name, "桌") || Holds(name, "几")) return Table(name);
  if (Holds(name, "椅")) return Chair(name);
  if (Holds(name, "毯")) return Carpet(name, variant);
  if (Holds(name, "字画")) return Scroll(name);
  if (Holds(name, "屏风")) return Screen(name);
  if (Holds(name, "幡") || Holds(name, "旗") || Holds(name, "威风") || Holds(name, "气震")) return Banner(name, variant);
  if (Holds(name, "花瓶")) return Vase();
  if (Holds(name, "烛")) return Candle();
  if (Holds(name, "墙")) return Wall(name);
  if (Holds(name, "塔")) return Tower(name);
  if (Holds(name, "门")) return Gate(name);
  if (Holds(name, "柱")) return Pillar(name);
  if (Holds(name, "武器架")) return Rack();
  if (Holds(name, "坑") || Holds(name, "阵") || Holds(name, "海")) return Trap(name);
  return Crate();
}

}  // namespace hq_piece

HqPiecePicture HqPiecePictureOf(int32_t t) {
  // No range check is made: a number that is no statue and in no group yields the crate, 98 x 60
  // or 5,880 pixels.
  hq_piece::Canvas c = hq_piece::PieceOf(t);
  return {hq_piece::kWidth, c.Height, std::move(c.Pixels)};
}

}  // namespace databuilder
