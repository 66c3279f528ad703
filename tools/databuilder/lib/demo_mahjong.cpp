/*
 * Paints the demo's table-game sprites and backgrounds pixel by pixel in memory and merges them
 * into two picture archives. The small helpers draw discs, frames and words into a NamedPicture,
 * the Add functions compose whole pictures from them, and an MjArchive collects the encoded
 * entries with their names until WriteDemoTableGamePictures merges both sets. Sprites go out as
 * palette sheets on a ground of 0, full scenes as JPEG. Apart from the painting,
 * AddDemoDollsAndAssassins extends an event pack that must already hold the games keeper's events.
 */
#include "demo_mahjong.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "demo_action_games.h"
#include "demo_games.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "picture_archives.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

// Fills an ellipse by testing each pixel's middle, hence the 0.5. The scan runs one pixel beyond
// the radii to make up for the truncating casts, and the bounds test lets callers place discs
// partly or wholly off the picture. With radius 2.5 round the whole-number centre 13, columns 11
// to 14 pass, so a die's pip is a 4 x 4 block.
void MjDisc(NamedPicture& p, double cx, double cy, double rx, double ry, uint16_t c) {
  for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
    for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0 && x >= 0 && y >= 0 && x < p.width && y < p.height)
        p.pixels[static_cast<size_t>(y) * p.width + x] = c;
    }
}

// The frame grows inwards by w from the edges; r and b are the first column and row outside it, so
// passing the picture's width and height frames it to its last pixel.
void MjFrame(NamedPicture& p, int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, uint16_t c) {
  Box(p, l, t, r, t + w, c);
  Box(p, l, b - w, r, b, c);
  Box(p, l, t, l + w, b, c);
  Box(p, r - w, t, r, b, c);
}

std::vector<uint8_t> MjSheet(const NamedPicture& p) {
  return PaletteSheetEntry(p.width, p.height, p.pixels, "demo mahjong sheet " + p.name);
}

// Unpacks 5-6-5 pixels into blue, green, red byte order. The low bits stay 0, so full white 0xFFFF
// becomes 248, 252, 248.
std::vector<uint8_t> MjJpeg(const NamedPicture& p) {
  std::vector<uint8_t> bgr(p.pixels.size() * 3);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const uint16_t c = p.pixels[i];
    bgr[3 * i] = static_cast<uint8_t>((c & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((c >> 11) << 3);
  }
  return EncodeJpeg(p.width, p.height, 3, bgr, 80);
}

// The writer holds the entries and names holds their keys; the merge is given both, so entries are
// added through Sheet or Jpeg, which keep the two in step.
struct MjArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Sheet(const NamedPicture& p) {
    names.push_back(p.name);
    writer.Add(p.name, MjSheet(p));
  }
  void Jpeg(const NamedPicture& p) {
    names.push_back(p.name);
    writer.Add(p.name, MjJpeg(p));
  }
};

constexpr uint16_t kIvory = Rgb(245, 240, 220), kEdge = Rgb(120, 110, 90), kBack = Rgb(40, 120, 80);

// ---- mahjong ----

// One tile face: the rank's digit and the suit's word, or the honour's or
// flower's word, upright (21 x 32) or lying (28 x 24).
void TileFace(NamedPicture& p, int32_t x, int32_t w, int32_t h, int32_t suit, int32_t rank, const LabelPainter& words) {
  Box(p, x, 0, x + w, h, kIvory);
  MjFrame(p, x, 0, x + w, h, 1, kEdge);
  static const char* const kSuitWords[3] = {"万", "条", "筒"};
  static const char* const kHonours[7] = {"东", "南", "西", "北", "中", "发", "白"};
  static const char* const kFlowers[8] = {"春", "夏", "秋", "冬", "梅", "兰", "竹", "菊"};
  static constexpr uint16_t kInks[5] = {Rgb(200, 30, 30), Rgb(30, 140, 60), Rgb(30, 70, 190), Rgb(30, 30, 30),
                                        Rgb(190, 60, 150)};
  // Honours share the dark ink except rank 5 (中), which is red, and rank 6 (发), which is green;
  // the other suits take their own ink by index.
  const uint16_t ink = suit == 3 && rank == 5 ? Rgb(200, 30, 30) : suit == 3 && rank == 6 ? Rgb(30, 140, 60) : kInks[suit];
  const bool upright = w < h;
  if (suit < 3) {
    // A single character holds the rank, so number suits must stay within 1 to 9.
    const std::string digit(1, static_cast<char>('0' + rank));
    if (upright) {
      // An upright tile stacks the digit over the word at row 16; a lying one has too little
      // height for that and sets them side by side, split at column 10.
      words.DrawCentred(p, Rect{x, 1, x + w, 16}, digit, ink);
      words.DrawCentred(p, Rect{x, 16, x + w, 31}, kSuitWords[suit], ink);
    } else {
      words.DrawCentred(p, Rect{x + 1, 0, x + 10, h}, digit, ink);
      words.DrawCentred(p, Rect{x + 10, 0, x + w - 1, h}, kSuitWords[suit], ink);
    }
  } else {
    // Ranks count from 1 and are not checked here: honours must be 1 to 7 and flowers 1 to 8, or
    // the word table is read out of bounds.
    words.DrawCentred(p, Rect{x, 0, x + w, h}, suit == 3 ? kHonours[rank - 1] : kFlowers[rank - 1], ink);
  }
}

// Builds one strip for each of four positions and five suits, named by position and suit, with
// ranks as equal cells from the left. In "1won" the cells are 21 wide, the strip is 189, and rank
// 5 starts at x = 84.
void AddTiles(MjArchive& a, const LabelPainter& words) {
  static const char* const kSuits[5] = {"won", "sol", "ton", "zei", "wha"};
  // These counts must match the word tables in TileFace; a larger count needs more words there
  // first.
  static constexpr int32_t kRanks[5] = {9, 9, 9, 7, 8};
  for (int32_t pos = 1; pos <= 4; ++pos) {
    const bool upright = pos == 1 || pos == 3;
    const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
    for (int32_t s = 0; s < 5; ++s) {
      NamedPicture strip = Filled(std::to_string(pos) + kSuits[s], w * kRanks[s], h, 0);
      for (int32_t r = 1; r <= kRanks[s]; ++r) TileFace(strip, (r - 1) * w, w, h, s, r, words);
      a.Sheet(strip);
    }
  }
  // 1..9mj: backs, hidden tiles and hover frames.
  const int32_t sizes[10][2] = {{0, 0}, {21, 32}, {12, 24}, {21, 32}, {12, 24}, {21, 32},
                                {21, 32}, {28, 24}, {26, 26}, {21, 32}};
  // Row 0 of the sizes is a filler so that i indexes its own size. Pictures 8 and 9 are bare
  // frames whose inside keeps the ground of 0; the others are filled backs.
  for (int32_t i = 1; i <= 9; ++i) {
    NamedPicture p = Filled(std::to_string(i) + "mj", sizes[i][0], sizes[i][1], 0);
    if (i == 8 || i == 9) {
      MjFrame(p, 0, 0, p.width, p.height, 2, Rgb(255, 220, 60));
    } else {
      Box(p, 0, 0, p.width, p.height, kBack);
      MjFrame(p, 0, 0, p.width, p.height, 1, Rgb(20, 70, 40));
      Box(p, 2, 2, p.width - 2, 4, Rgb(90, 170, 120));
    }
    a.Sheet(p);
  }
}

// Repeats one worded button side by side: frame 0 in the given colours, later frames in grey. With
// w = 50 and two frames the picture is 100 wide, and the grey button starts at x = 50.
NamedPicture WordStrip(const std::string& name, int32_t w, int32_t h, int32_t frames, uint16_t face, const char* word,
                       uint16_t ink, const LabelPainter& words) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    Bevel(p, f * w, 0, (f + 1) * w, h, f == 0 ? face : Rgb(130, 130, 130), false);
    words.DrawCentred(p, Rect{f * w, 0, (f + 1) * w, h}, word, f == 0 ? ink : Rgb(200, 200, 200));
  }
  return p;
}

void AddTable(MjArchive& a, const LabelPainter& words) {
  NamedPicture table = Filled("mjtable", 538, 480, Rgb(30, 110, 60));
  MjFrame(table, 0, 0, 538, 480, 8, Rgb(110, 70, 35));
  Box(table, 110, 125, 428, 345, Rgb(40, 125, 70));
  a.Sheet(table);
  const std::pair<const char*, const char*> buttons[] = {{"hu", "胡"}, {"gang", "杠"}, {"gangBG", "杠"},
                                                         {"pen", "碰"}, {"eat", "吃"}};
  // Names such as "gang" and "gangBG" receive the same picture, but each needs an entry of its own
  // because entries are stored by name.
  for (const auto& [name, word] : buttons)
    a.Sheet(WordStrip(name, 50, 30, 2, Rgb(220, 60, 40), word, Rgb(255, 240, 120), words));
  for (const char* name : {"mjleave", "mjleaveBG"})
    a.Sheet(WordStrip(name, 50, 30, 1, Rgb(150, 90, 40), "离开", Rgb(255, 255, 255), words));
  for (const char* name : {"mjstart", "mjstartBG"})
    a.Sheet(WordStrip(name, 50, 30, 1, Rgb(60, 130, 200), "继续", Rgb(255, 255, 255), words));
  for (const char* name : {"mjdice", "mjdiceGB"})
    a.Sheet(WordStrip(name, 58, 28, 2, Rgb(220, 150, 40), "开始", Rgb(80, 30, 10), words));
  NamedPicture frame = Filled("mjkuang", 50, 30, 0);
  MjFrame(frame, 0, 0, 50, 30, 2, Rgb(255, 230, 80));
  a.Sheet(frame);
  const std::pair<const char*, const char*> calls[] = {{"eat2", "吃!"}, {"pen2", "碰!"}, {"gang2", "杠!"},
                                                       {"gang2BG", "杠!"}, {"hu2", "胡!"}, {"tin", "听"},
                                                       {"tinBG", "听"}, {"tin2", "听!"}, {"tin2BG", "听!"},
                                                       {"fang", "放"}, {"fangGB", "放"}};
  for (const auto& [name, word] : calls) {
    NamedPicture p = Filled(name, 60, 40, 0);
    // The smaller red disc is painted over the gold one, which leaves a gold ring four pixels
    // wide; the order matters.
    MjDisc(p, 30, 20, 29, 19, Rgb(250, 200, 40));
    MjDisc(p, 30, 20, 25, 15, Rgb(200, 40, 30));
    words.DrawCentred(p, Rect{0, 0, 60, 40}, word, Rgb(255, 250, 220));
    a.Sheet(p);
  }
  NamedPicture diceFrame = Filled("kuangdice", 200, 160, 0);
  Bevel(diceFrame, 0, 0, 200, 160, Rgb(120, 80, 40), false);
  Box(diceFrame, 8, 8, 192, 152, Rgb(40, 100, 60));
  a.Sheet(diceFrame);
  NamedPicture dice = Filled("dice", 27 * 6, 29, 0);
  // Indexed by the number of pips, so row 0 is empty. Short rows are filled with zeros, which are
  // not drawn because the loop below reads just f + 1 pairs. Frame 2 uses row 3, and its first pip
  // lies at x = 54 + 7 = 61.
  static constexpr int32_t kPips[7][6][2] = {{},
                                             {{13, 14}},
                                             {{7, 8}, {19, 20}},
                                             {{7, 8}, {13, 14}, {19, 20}},
                                             {{7, 8}, {19, 8}, {7, 20}, {19, 20}},
                                             {{7, 8}, {19, 8}, {13, 14}, {7, 20}, {19, 20}},
                                             {{7, 7}, {19, 7}, {7, 14}, {19, 14}, {7, 21}, {19, 21}}};
  for (int32_t f = 0; f < 6; ++f) {
    Bevel(dice, 27 * f, 0, 27 * f + 27, 29, Rgb(250, 250, 245), false);
    for (int32_t k = 0; k < f + 1; ++k)
      MjDisc(dice, 27 * f + kPips[f + 1][k][0], kPips[f + 1][k][1], 2.5, 2.5, f == 0 ? Rgb(210, 30, 30) : Rgb(20, 20, 20));
  }
  a.Sheet(dice);
  NamedPicture form = Filled("mjform2", 320, 250, 0);
  Bevel(form, 0, 0, 320, 250, Rgb(70, 55, 40), false);
  Box(form, 10, 10, 310, 200, Rgb(40, 32, 24));
  a.Sheet(form);
  NamedPicture mark1 = Filled("LiPai01", 40, 20, 0);
  Bevel(mark1, 0, 0, 40, 20, Rgb(200, 40, 30), false);
  words.DrawCentred(mark1, Rect{0, 0, 40, 20}, "庄", Rgb(255, 240, 120));
  a.Sheet(mark1);
  NamedPicture mark2 = Filled("LiPai02", 20, 40, 0);
  Bevel(mark2, 0, 0, 20, 40, Rgb(200, 40, 30), false);
  words.DrawCentred(mark2, Rect{0, 0, 20, 40}, "庄", Rgb(255, 240, 120));
  a.Sheet(mark2);
  // Avatars: a face in two frames, eyes open and closed.
  for (int32_t i = 1; i <= 9; ++i) {
    // Numbers 1 to 4 become male1 to male4, and 5 to 9 become female1 to female5. The hair shade
    // is computed from i and stays within a byte: at most 160 red for i = 4 and 220 blue for i =
    // 9.
    const bool male = i <= 4;
    NamedPicture p = Filled(male ? "male" + std::to_string(i) : "female" + std::to_string(i - 4), 52, 26, 0);
    const uint16_t hair = male ? Rgb(40 + 30 * i, 30, 20) : Rgb(60, 20, 40 + 20 * i);
    for (int32_t f = 0; f < 2; ++f) {
      // Hair goes first, and the face, smaller and two pixels lower, covers all but a cap of it;
      // eyes and mouth must follow the face.
      MjDisc(p, 26 * f + 13, 13, 12, 12, hair);
      MjDisc(p, 26 * f + 13, 15, 9, 10, Rgb(240, 200, 160));
      if (f == 0) {
        MjDisc(p, 26 * f + 9, 14, 1.5, 2, Rgb(20, 20, 20));
        MjDisc(p, 26 * f + 17, 14, 1.5, 2, Rgb(20, 20, 20));
      } else {
        Box(p, 26 * f + 7, 14, 26 * f + 11, 15, Rgb(20, 20, 20));
        Box(p, 26 * f + 15, 14, 26 * f + 19, 15, Rgb(20, 20, 20));
      }
      Box(p, 26 * f + 11, 20, 26 * f + 16, 21, Rgb(180, 60, 60));
    }
    a.Sheet(p);
  }
}

// ---- clay dolls ----

void AddDolls(MjArchive& sheets, MjArchive& backgrounds) {
  // One clay shade for each doll. The dolls go to the sprite archive and the scenes to the
  // background archive, so both are passed in.
  static constexpr uint16_t kClay[3] = {Rgb(170, 110, 60), Rgb(150, 90, 50), Rgb(190, 140, 90)};
  for (int32_t k = 0; k < 3; ++k) {
    NamedPicture doll = Filled("DDoll" + std::to_string(k + 1), 10, 16, 0);
    MjDisc(doll, 5, 3.5, 3, 3, kClay[k]);
    MjDisc(doll, 5, 11, 4.5, 5, kClay[k]);
    // Two eyes written straight into the pixel array as row * width + column: row 3, columns 4 and
    // 6. The 10 is the doll's width and must change with it.
    doll.pixels[3 * 10 + 4] = doll.pixels[3 * 10 + 6] = Rgb(30, 20, 10);
    sheets.Sheet(doll);
  }
  // Busy scenes the dolls hide in: stones, leaves and earth of many shades.
  for (int32_t n = 1; n <= 18; ++n) {
    NamedPicture bg = Filled("DDBG" + std::to_string(n), 640, 480, Rgb(90 + 3 * n, 120 - 2 * n, 60 + 2 * n));
    // The seed comes from the scene number alone, so each scene gets its own scatter without an
    // outside random source. Unsigned arithmetic wraps by definition, which the generator relies
    // on.
    uint32_t seed = 7919u * static_cast<uint32_t>(n);
    auto next = [&seed](uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short cycles, so the lowest eight are
      // dropped before the remainder is taken.
      return (seed >> 8) % range;
    };
    for (int32_t i = 0; i < 900; ++i) {
      // Centres fall anywhere on the scene and the radius is 2 to 10; the height below is 0.5 to
      // 1.4 times that. Discs over the edge are cut by MjDisc.
      const double x = next(640), y = next(480), r = 2 + next(9);
      const uint16_t c = Rgb(80 + static_cast<int>(next(120)), 70 + static_cast<int>(next(110)), 40 + static_cast<int>(next(70)));
      MjDisc(bg, x, y, r, r * (0.5 + next(10) / 10.0), c);
    }
    backgrounds.Jpeg(bg);
  }
}

// ---- assassins ----

// A figure in a box: head, robe, arm with a blade.
void Figure(NamedPicture& p, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, int32_t armAngle, bool blade) {
  // All measures are fractions of the box, so one routine serves sprites of any size. Parts are
  // painted back to front: the dark hair covers the top of the face, and the arm comes last, over
  // the robe.
  const double cx = x + w / 2.0;
  MjDisc(p, cx, y + h * 0.12, w * 0.14, h * 0.09, Rgb(235, 195, 150));
  MjDisc(p, cx, y + h * 0.06, w * 0.15, h * 0.05, Rgb(30, 30, 30));
  Box(p, static_cast<int32_t>(cx - w * 0.2), static_cast<int32_t>(y + h * 0.22), static_cast<int32_t>(cx + w * 0.2),
      static_cast<int32_t>(y + h * 0.65), robe);
  Box(p, static_cast<int32_t>(cx - w * 0.18), static_cast<int32_t>(y + h * 0.65), static_cast<int32_t>(cx - w * 0.04),
      y + h - 2, Rgb(50, 40, 40));
  Box(p, static_cast<int32_t>(cx + w * 0.04), static_cast<int32_t>(y + h * 0.65), static_cast<int32_t>(cx + w * 0.18),
      y + h - 2, Rgb(50, 40, 40));
  // Degrees count anticlockwise from the right, because the sine is subtracted from a y that grows
  // downwards: 0 points right, 80 almost straight up, 220 down to the left.
  const double a = armAngle * 3.14159265 / 180.0;
  const double sx = cx + w * 0.18, sy = y + h * 0.3;
  // The arm is a row of 40 discs. With a blade it reaches about 0.7 of the box width, and past a
  // quarter it turns into thin steel. It may leave the box: in "Killer2" the tip would lie some 30
  // rows above the picture and is clipped.
  for (int32_t t = 0; t < 40; ++t) {
    const double len = (blade ? w * 0.7 : w * 0.3) * t / 40.0;
    const uint16_t c = blade && len > w * 0.25 ? Rgb(220, 220, 235) : robe;
    MjDisc(p, sx + std::cos(a) * len, sy - std::sin(a) * len, blade && len > w * 0.25 ? 1.5 : 3, blade && len > w * 0.25 ? 1.5 : 3, c);
  }
}

void AddAssassins(MjArchive& sheets, MjArchive& backgrounds) {
  static const char* const kNames[3] = {"Assa", "Assb", "Assc"};
  static constexpr uint16_t kRobes[3] = {Rgb(40, 40, 60), Rgb(110, 20, 30), Rgb(40, 80, 50)};
  // Width of one cell and height of each fifth sheet, which holds two cells side by side.
  static constexpr int32_t kHalf[3][2] = {{421, 215}, {404, 266}, {323, 264}};
  for (int32_t k = 0; k < 3; ++k) {
    for (int32_t f = 1; f <= 4; ++f) {
      // The four frames grow from 58 x 100 to 112 x 190.
      const int32_t w = 40 + 18 * f, h = 70 + 30 * f;
      NamedPicture p = Filled(kNames[k] + std::to_string(f), w, h, 0);
      Figure(p, 0, 0, w, h, kRobes[k], 200 + 20 * f, true);
      sheets.Sheet(p);
    }
    const int32_t hw = kHalf[k][0], hh = kHalf[k][1];
    NamedPicture five = Filled(kNames[k] + std::string("5"), 2 * hw, hh, 0);
    // The figure takes half a cell, at most 200, and ends 20 pixels before the cell's right edge.
    // For the first sheet that gives fw = 200 and fx = 421 - 200 - 20 = 201; adding hw places the
    // second pose.
    const int32_t fw = std::min(hw / 2, 200), fx = hw - fw - 20;
    Figure(five, fx, 0, fw, hh, kRobes[k], 120, k != 2);
    Figure(five, hw + fx, 0, fw, hh, kRobes[k], 190, k != 2);
    // The third one is drawn without a blade and has a pale disc in the second cell instead.
    if (k == 2) MjDisc(five, hw + fx + 10, hh * 0.3, 8, 8, Rgb(200, 200, 210));
    sheets.Sheet(five);
  }
  // The swordsman: running (two cells), leaping, and his three cuts.
  NamedPicture run = Filled("Killer1", 528, 265, 0);
  Figure(run, 60, 10, 150, 250, Rgb(240, 240, 240), 30, true);
  Figure(run, 264 + 60, 14, 150, 246, Rgb(240, 240, 240), 10, true);
  sheets.Sheet(run);
  NamedPicture leap = Filled("Killer2", 264, 265, 0);
  Figure(leap, 60, 0, 150, 230, Rgb(240, 240, 240), 80, true);
  sheets.Sheet(leap);
  const std::tuple<const char*, int32_t, int32_t> cuts[] = {{"Killer3", 488, 478}, {"Killer4", 588, 350}, {"Killer5", 618, 228}};
  // w is the width of one cell. Just the right-hand cell gets a figure; the left one keeps the
  // ground of 0.
  for (const auto& [name, w, h] : cuts) {
    NamedPicture cut = Filled(name, 2 * w, h, 0);
    Figure(cut, w + 40, 0, std::min(200, w / 2), h, Rgb(240, 240, 240), 0, true);
    sheets.Sheet(cut);
  }
  NamedPicture weapon = Filled("HideW", 132, 32, 0);
  for (int32_t c = 0; c < 2; ++c) {
    // The second cell's disc is taller, 10 against 4 in vertical radius.
    MjDisc(weapon, 66 * c + 33, 16, 14, 4 + 6 * c, Rgb(190, 190, 200));
    MjDisc(weapon, 66 * c + 33, 16, 3, 3, Rgb(60, 60, 70));
  }
  sheets.Sheet(weapon);
  NamedPicture blood = Filled("Blooding", 288, 94, 0);
  // c shifts the phase so that the two cells differ. A blot reaches at most 40 + 12 = 52 columns
  // from its centre, inside the cell's half width of 72, so neither cell spills into the other.
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < 7; ++i)
      MjDisc(blood, 144 * c + 72 + 40 * std::cos(i * 0.9 + c), 47 + 30 * std::sin(i * 1.3 + c), 6 + i, 5 + i, Rgb(200, 20, 20));
  sheets.Sheet(blood);

  NamedPicture sky = Filled("KABG", 800, 600, Rgb(120, 150, 190));
  for (int32_t y = 0; y < 260; ++y) Box(sky, 0, y, 800, y + 1, Rgb(110 + y / 4, 140 + y / 5, 200 - y / 6));
  // The hills are whole ellipses centred on the horizon; the ground painted next hides their lower
  // halves, so it must come after them.
  for (int32_t m = 0; m < 5; ++m) MjDisc(sky, 80 + 170 * m, 260, 120, 70 + 15 * (m % 3), Rgb(80, 100, 90));
  Box(sky, 0, 259, 800, 600, Rgb(120, 100, 70));
  backgrounds.Jpeg(sky);
  for (int32_t r = 1; r <= 3; ++r) {
    NamedPicture road = Filled("BGMove" + std::to_string(r), 800, 600, Rgb(150, 125, 85));
    for (int32_t s = 0; s < 10; ++s) {
      // Ten marks 90 apart fill a cycle of 900, and each picture shifts them 30 to the left, so a
      // fourth step would match the first picture again. Adding 900 keeps the remainder from going
      // negative: r = 3, s = 0 gives 840 - 50 = 790.
      const int32_t x = (s * 90 - (r - 1) * 30 + 900) % 900 - 50;
      Box(road, x, 100, x + 40, 108, Rgb(190, 170, 120));
      MjDisc(road, x + 20, 20, 6, 3, Rgb(110, 95, 70));
    }
    backgrounds.Jpeg(road);
  }
}

}  // namespace

void WriteDemoTableGamePictures(const std::filesystem::path& dir, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  // The painter draws through the glyph source chosen above, which lives until the function
  // returns.
  const LabelPainter words(*glyphs);
  MjArchive sheets, backgrounds;
  AddTiles(sheets, words);
  AddTable(sheets, words);
  AddDolls(sheets, backgrounds);
  AddAssassins(sheets, backgrounds);
  MergeGameArchive(dir, "pic\\MirGame4.mrg", sheets.writer, sheets.names);
  MergeGameArchive(dir, "pic\\MirGB3.mrg", backgrounds.writer, backgrounds.names);
}

void AddDemoDollsAndAssassins(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  // The keeper's event is indexed below, so the pack must already reach past it; padding first
  // would hide its absence behind an empty event.
  if (pack.Events.size() <= static_cast<size_t>(kDemoGamesKeeperEvent))
    throw std::runtime_error("the games keeper must be added before the dolls and assassins");
  PadDemoEvents(pack, kDemoDollsAssassinsEvent);
  const int32_t first = kDemoDollsAssassinsEvent, text = kDemoDollsAssassinsText;
  // Looked up after the padding, since growing the event list can move its elements and leave an
  // earlier reference dangling.
  const TTev_Event& keeper = pack.Events.at(static_cast<size_t>(kDemoGamesKeeperEvent));
  // The keeper's first effect is its question; this gives it one more row, leading to event 220.
  pack.Effects.at(static_cast<size_t>(keeper.Effects.at(0))).Pairs.push_back({text + 3, first});
  TTev_Effect question;
  question.Type = 9;
  question.Code = text;
  // The rows name events that do not exist yet: text 2201 leads to 221 and 2202 to 222. The calls
  // below must therefore add the question first and then the games in selector order, 23 before
  // 30.
  for (int32_t k = 0; k < 2; ++k) question.Pairs.push_back({text + 1 + k, first + 1 + k});
  AddDemoEffectEvent(pack, question);
  for (const int32_t selector : kDemoDollsAssassinsSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    // Winning and losing both lead back to events of the games keeper, so those must exist as
    // well.
    game.War.WinEvent = kDemoGamesKeeperEvent + 4;
    game.War.LoseEvent = kDemoGamesKeeperEvent + 5;
    AddDemoEffectEvent(pack, game);
  }
  texts.push_back({text, "游戏总管：找泥偶考眼力，斗刺客考身手。"});
  texts.push_back({text + 1, "泥偶"});
  texts.push_back({text + 2, "刺客"});
  texts.push_back({text + 3, "泥偶与刺客"});
}

}  // namespace databuilder
