/*
 * Paints the pictures of the demo's table games (chess, odd or even, the river crossing, inner
 * force) and adds the events that start three of them. Small drawing helpers fill pictures in
 * memory, and one function per game sorts them into TableArchive objects, some of which several
 * games share. WriteDemoTableGames merges those into the game's archives once all games have added
 * their share. AddTableGamePictures supplies loose interface pictures to the caller's list
 * instead. AddDemoTableGames extends the action games' dialogue, so those events must already be
 * in the pack.
 */
#include "demo_table_games.h"

#include <cmath>
#include <memory>

#include "demo_action_games.h"
#include "demo_games.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"

namespace databuilder {

namespace {

constexpr uint16_t kTableInk = Rgb(250, 240, 210);
constexpr uint16_t kTableDark = Rgb(30, 30, 34);
constexpr uint16_t kWood = Rgb(150, 100, 50);
constexpr uint16_t kRed = Rgb(190, 30, 30);

// Fills an ellipse by testing pixel centres, hence the + 0.5. With cx = 21.5 and rx = 20 the
// middle row covers x 1 to 41, both ends exactly on the edge. The scanned box is a pixel wider on
// each side to make up for the truncation. Both radii divide, so they must be above zero.
void Disc(NamedPicture& p, double cx, double cy, double rx, double ry, uint16_t c) {
  for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
    for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Box(p, x, y, x + 1, y + 1, c);
    }
}

// Stamps squares of w pixels along the way, with at least one step per pixel of the longer axis,
// so no gaps appear. The + 1 keeps n above zero when both ends are the same point. The halves are
// split so that odd widths keep their size: w = 1 covers x to x + 1 and w = 2 covers x - 1 to x +
// 1.
void Line(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t w, uint16_t c) {
  const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
    Box(p, x - w / 2, y - w / 2, x + (w + 1) / 2, y + (w + 1) / 2, c);
  }
}

// An archive being filled, with the names it was given.
struct TableArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  // Stores the picture as a palette sheet, under its own name unless another is given.
  void Sheet(const NamedPicture& p, const std::string& name = std::string()) {
    Add(name.empty() ? p.name : name, PaletteSheetEntry(p.width, p.height, p.pixels));
  }
  void Jpeg(const NamedPicture& p) { Add(p.name, JpegEntry(p.width, p.height, p.pixels)); }
  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    names.push_back(name);
    writer.Add(name, std::move(bytes));
  }
};

// An empty name, a file that does not exist or an exception from the font loader all end in the
// pattern glyphs, so a bad font changes the lettering but does not stop the build.
std::unique_ptr<GlyphSource> Glyphs(const std::string& fontFile) {
  try {
    if (!fontFile.empty() && std::filesystem::exists(fontFile)) return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  } catch (const std::exception&) {
  }
  return std::make_unique<PatternGlyphSource>(0);
}

// A button strip of frames side by side, each with the word.
NamedPicture Strip(const std::string& name, int32_t w, int32_t h, int32_t frames, const std::string& word,
                   uint16_t face, const LabelPainter& painter) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    // The last frame is the pressed one and gets the brown face, except in a strip of a single
    // frame, which keeps the given face. The yellow word marks the first frame of three, the hover
    // frame.
    Bevel(p, f * w, 0, f * w + w, h, f == frames - 1 && frames > 1 ? Rgb(90, 60, 30) : face, f == frames - 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, f == 0 && frames == 3 ? Rgb(255, 240, 120) : kTableInk);
  }
  return p;
}

// A figure: head, robe, the word on the robe.
NamedPicture Figure(const std::string& name, int32_t w, int32_t h, uint16_t robe, const std::string& word,
                    const LabelPainter& painter) {
  // All parts scale with the size in whole pixels. At 50 x 100 the head is centred at (25, 14),
  // the robe spans x 10 to 40 and y 27 to 85, the legs stand at x 12 to 22 and 27 to 38 below it,
  // and the word is centred between y 40 and 60.
  NamedPicture p = Filled(name, w, h, 0);
  Disc(p, w / 2.0, h * 0.14, w * 0.2, h * 0.12, Rgb(230, 190, 150));
  Box(p, w / 5, h * 27 / 100, w - w / 5, h * 85 / 100, robe);
  Box(p, w / 4, h * 85 / 100, w * 45 / 100, h, kTableDark);
  Box(p, w * 55 / 100, h * 85 / 100, w - w / 4, h, kTableDark);
  if (!word.empty()) painter.DrawCentred(p, Rect{0, h * 40 / 100, w, h * 60 / 100}, word, kTableInk);
  return p;
}

// ---- chess ----

void AddChess(TableArchive& game4, TableArchive& wyl, const LabelPainter& painter) {
  // The board at (260, 0): the cell centres lie at the piece positions + (22, 24).
  static constexpr int32_t xs[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
  static constexpr int32_t ys[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
  NamedPicture board = Filled("ChessBg", 440, 490, Rgb(222, 184, 120));
  // The tables hold piece positions in the window, so the board's left edge of 260 is taken off
  // again: column 0 lies at 269 + 22 - 260 = 31 and column 8 at 412. The spacing is uneven, so the
  // grid must come from these tables to stay under the pieces.
  const auto cx = [](int c) { return xs[c] + 22 - 260; };
  const auto cy = [](int r) { return ys[r] + 24; };
  const uint16_t line = Rgb(90, 50, 20);
  for (int r = 0; r < 10; ++r) Line(board, cx(0), cy(r), cx(8), cy(r), 2, line);
  for (int c = 0; c < 9; ++c) {
    const bool edge = c == 0 || c == 8;
    // The two outer files run the full height, while the inner ones break between rows 4 and 5 to
    // leave the river open.
    Line(board, cx(c), cy(0), cx(c), cy(edge ? 9 : 4), 2, line);
    if (!edge) Line(board, cx(c), cy(5), cx(c), cy(9), 2, line);
  }
  // The palaces: two crossing diagonals over columns 3 to 5, from row 0 to 2 and from row 7 to 9.
  for (int top : {0, 7}) {
    Line(board, cx(3), cy(top), cx(5), cy(top + 2), 1, line);
    Line(board, cx(5), cy(top), cx(3), cy(top + 2), 1, line);
  }
  game4.Sheet(board);
  // The order fixes the picture numbers: the first seven are the red side, chess001 to chess007,
  // and the rest the dark side, so index 7 becomes chess008.
  const char* const words[14] = {"帅", "仕", "相", "车", "马", "炮", "兵", "将", "士", "象", "车", "马", "炮", "卒"};
  for (int k = 0; k < 14; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", k + 1);
    NamedPicture piece = Filled(name, 43, 47, 0);
    Disc(piece, 21.5, 23.5, 20, 21, Rgb(120, 70, 30));
    Disc(piece, 21.5, 23.5, 17, 18, Rgb(245, 225, 180));
    painter.DrawCentred(piece, Rect{0, 0, 43, 47}, words[k], k < 7 ? kRed : kTableDark);
    game4.Sheet(piece);
  }
  NamedPicture marker = Filled("chess015", 47, 55, 0);
  // Three nested one-pixel outlines make a frame three pixels thick; the inside stays at colour 0.
  for (int k = 0; k < 3; ++k) {
    Box(marker, k, k, 47 - k, k + 1, Rgb(40, 220, 250));
    Box(marker, k, 54 - k, 47 - k, 55 - k, Rgb(40, 220, 250));
    Box(marker, k, k, k + 1, 55 - k, Rgb(40, 220, 250));
    Box(marker, 46 - k, k, 47 - k, 55 - k, Rgb(40, 220, 250));
  }
  game4.Sheet(marker);
  NamedPicture overlay = Filled("chess1", 380, 40, 0);
  painter.DrawCentred(overlay, Rect{0, 0, 190, 40}, "楚 河", Rgb(120, 40, 20));
  painter.DrawCentred(overlay, Rect{190, 0, 380, 40}, "汉 界", Rgb(120, 40, 20));
  game4.Sheet(overlay);
  // Strips of three 86-pixel frames: hover, normal, pressed.
  for (const char* n : {"chess2", "chess2s"}) game4.Sheet(Strip(n, 86, 48, 3, "提和", Rgb(60, 120, 60), painter));
  for (const char* n : {"chess3", "chess3s"}) game4.Sheet(Strip(n, 86, 48, 3, "认输", Rgb(140, 50, 40), painter));
  NamedPicture status = Filled("F_status", 80, 95, 0);
  Bevel(status, 0, 0, 80, 95, Rgb(100, 70, 40), false);
  Box(status, 8, 26, 72, 90, Rgb(40, 30, 20));
  wyl.Sheet(status);
  // The bman figures take the robes in reverse: man01 wears the first and bman01 the fifth, while
  // man03 and bman03 share the third. Men stop at 4 and women go on to 5.
  const uint16_t robes[5] = {Rgb(60, 90, 170), Rgb(170, 60, 60), Rgb(60, 140, 70), Rgb(150, 110, 40), Rgb(120, 60, 150)};
  for (int i = 1; i <= 5; ++i) {
    char name[16];
    if (i <= 4) {
      std::snprintf(name, sizeof name, "man%.2d", i);
      wyl.Sheet(Figure(name, 65, 64, robes[i - 1], "", painter));
      std::snprintf(name, sizeof name, "bman%.2d", i);
      wyl.Sheet(Figure(name, 65, 64, robes[5 - i], "", painter));
    }
    std::snprintf(name, sizeof name, "woman%.2d", i);
    wyl.Sheet(Figure(name, 65, 64, Rgb(220, 120, 160), "", painter));
    std::snprintf(name, sizeof name, "bwoman%.2d", i);
    wyl.Sheet(Figure(name, 65, 64, Rgb(200, 90, 200), "", painter));
  }
}

// ---- odd or even ----

void AddDice(TableArchive& backgrounds, TableArchive& dice, TableArchive& buttons, const LabelPainter& painter) {
  NamedPicture felt = Filled("BG2", 800, 600, Rgb(30, 100, 60));
  Box(felt, 0, 0, 800, 60, Rgb(90, 50, 20));
  Box(felt, 0, 540, 800, 600, Rgb(90, 50, 20));
  Disc(felt, 430, 250, 150, 110, Rgb(40, 130, 80));
  backgrounds.Jpeg(felt);
  // Pip positions count in steps of 10 pixels on the 40-pixel face, so {2, 2} is the centre at
  // (20, 20). Row v - 1 has v valid pairs and the loop below reads no further; the remaining ones
  // are zero filler.
  static constexpr int kPips[6][6][2] = {{{2, 2}},
                                         {{1, 1}, {3, 3}},
                                         {{1, 1}, {2, 2}, {3, 3}},
                                         {{1, 1}, {1, 3}, {3, 1}, {3, 3}},
                                         {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}},
                                         {{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}, {3, 3}}};
  for (int v = 1; v <= 6; ++v) {
    NamedPicture face = Filled(std::to_string(v), 40, 40, 0);
    Bevel(face, 0, 0, 40, 40, Rgb(250, 250, 245), false);
    for (int k = 0; k < v; ++k)
      Disc(face, 10 * kPips[v - 1][k][0], 10 * kPips[v - 1][k][1], 4, 4, v == 1 || v == 4 ? kRed : kTableDark);
    dice.Sheet(face);
  }
  for (int f = 0; f < 13; ++f) {
    // Frames 0 to 9 become "100" to "109" and 10 to 12 become "110" to "112", one unbroken run
    // that stays clear of the faces "1" to "6".
    const std::string name = f < 10 ? "10" + std::to_string(f) : "1" + std::to_string(f);
    NamedPicture cup = Filled(name, 200, 220, 0);
    // The sway is at most 18 pixels, so the cup with its radius of 60 stays within x 22 to 178 of
    // the 200. Frame 0 stands upright and frame 1 leans about 16 to the right.
    const double tilt = 18 * std::sin(f * 1.1);
    Disc(cup, 100 + tilt, 120, 60, 80, Rgb(120, 60, 30));
    Disc(cup, 100 + tilt, 60, 45, 18, Rgb(160, 90, 40));
    dice.Sheet(cup);
  }
  const auto pair = [&painter](TableArchive& a, const char* up, const char* down, const char* word) {
    NamedPicture u = Filled(up, 138, 43, 0);
    Bevel(u, 0, 0, 138, 43, kWood, false);
    painter.DrawCentred(u, Rect{0, 0, 138, 43}, word, kTableInk);
    a.Sheet(u);
    NamedPicture d = Filled(down, 138, 43, 0);
    Bevel(d, 0, 0, 138, 43, Rgb(100, 60, 30), true);
    // The rectangle keeps its size but moves by 2 pixels, so the word shifts down and right with
    // the press.
    painter.DrawCentred(d, Rect{2, 2, 140, 45}, word, kTableInk);
    a.Sheet(d);
  };
  pair(dice, "Throw1", "Throw2", "掷骰子");
  pair(dice, "Throw1s", "Throw2s", "掷骰子");
  pair(buttons, "Leavea", "Leaveb", "离开");
  pair(buttons, "Leaveas", "Leavebs", "离开");
}

// ---- river ----

void AddRiver(TableArchive& backgrounds, TableArchive& game4, const LabelPainter& painter) {
  NamedPicture river = Filled("RBG", 800, 600, Rgb(70, 130, 200));
  // Each ripple starts 4 pixels further right than the one above (y = 12 gives 84 % 40 = 4) and
  // the pattern repeats after ten rows. The ripples come before the banks, which cover those below
  // y = 150.
  for (int32_t y = 0; y < 600; y += 12) Box(river, 80 + (y * 7) % 40, y, 120 + (y * 7) % 40, y + 2, Rgb(120, 170, 230));
  Box(river, 80, 150, 460, 600, Rgb(90, 150, 70));
  Box(river, 570, 0, 800, 280, Rgb(90, 150, 70));
  Box(river, 80, 145, 460, 150, Rgb(200, 180, 120));
  Box(river, 565, 0, 570, 280, Rgb(200, 180, 120));
  painter.DrawCentred(river, Rect{80, 560, 460, 590}, "此岸", kTableInk);
  painter.DrawCentred(river, Rect{560, 250, 800, 275}, "彼岸", kTableInk);
  backgrounds.Jpeg(river);
  const char* const words[8] = {"侠", "盗", "师", "女", "女", "母", "男", "男"};
  const uint16_t robes[8] = {Rgb(40, 80, 170),  Rgb(40, 40, 40),   Rgb(150, 130, 90), Rgb(230, 130, 170),
                             Rgb(230, 130, 170), Rgb(170, 60, 130), Rgb(90, 150, 200), Rgb(90, 150, 200)};
  for (int i = 0; i < 8; ++i) {
    game4.Sheet(Figure("LRole" + std::to_string(i + 1), 50, 100, robes[i], words[i], painter));
    // The right-hand figure is the left one with a yellow bar of three pixels along its top.
    NamedPicture right = Figure("RRole" + std::to_string(i + 1), 50, 100, robes[i], words[i], painter);
    Box(right, 0, 0, 50, 3, Rgb(250, 220, 60));
    game4.Sheet(right);
  }
  struct HitSize {
    int32_t w, h;
  };
  const HitSize hits[3] = {{148, 111}, {156, 128}, {160, 116}};
  for (int k = 0; k < 3; ++k) {
    NamedPicture hit = Filled("Hit" + std::to_string(k + 1), hits[k].w, hits[k].h, 0);
    // Each sheet holds two frames, each half the width. In the first the arm hangs down to y = 80;
    // in the second it reaches up to 4 pixels short of the frame's edge. For the 148-wide sheet
    // that arm runs from (111, 50) to (144, 40).
    const int32_t half = hits[k].w / 2;
    for (int f = 0; f < 2; ++f) {
      Disc(hit, f * half + half / 2.0, 20, 12, 12, Rgb(230, 190, 150));
      Box(hit, f * half + half / 4, 34, f * half + half * 3 / 4, hits[k].h - 10, k == 0 ? kTableDark : Rgb(150, 130, 90));
      Line(hit, f * half + half / 2, 50, f * half + (f == 0 ? half / 2 : half - 4), f == 0 ? 80 : 40, 6,
           Rgb(230, 190, 150));
    }
    game4.Sheet(hit);
  }
  NamedPicture fight = Filled("RFight", 70, 30, 0);
  painter.DrawCentred(fight, Rect{0, 0, 70, 30}, "啊!", kRed);
  game4.Sheet(fight);
  NamedPicture raft = Filled("RBoat", 180, 60, 0);
  for (int k = 0; k < 6; ++k) Bevel(raft, 0, 20 + 6 * k, 180, 26 + 6 * k, Rgb(140, 90, 40), false);
  game4.Sheet(raft);
  NamedPicture sail = Filled("RPButton", 42, 42, 0);
  Bevel(sail, 0, 0, 42, 42, kWood, false);
  painter.DrawCentred(sail, Rect{0, 0, 42, 42}, "开船", kTableInk);
  game4.Sheet(sail);
}

// ---- inner force ----

void AddInnerForce(TableArchive& backgrounds, TableArchive& game4, const LabelPainter& painter) {
  NamedPicture hall = Filled("IFBG", 800, 600, Rgb(60, 40, 30));
  Box(hall, 0, 420, 800, 600, Rgb(120, 90, 60));
  for (int k = 0; k < 8; ++k) Box(hall, 100 * k + 20, 40, 100 * k + 40, 420, Rgb(140, 40, 30));
  backgrounds.Jpeg(hall);
  const uint16_t robes[6] = {Rgb(200, 200, 210), Rgb(70, 110, 180), Rgb(180, 70, 60),
                             Rgb(70, 150, 80),   Rgb(160, 120, 40), Rgb(120, 70, 160)};
  for (int i = 0; i < 6; ++i) {
    NamedPicture man = Figure("IFMana" + std::to_string(i + 1), 86, 150, robes[i], "", painter);
    game4.Sheet(man);
    NamedPicture fallen = Filled("IFManb" + std::to_string(i + 1), 150, 60, 0);
    Disc(fallen, 20, 30, 16, 16, Rgb(230, 190, 150));
    Box(fallen, 36, 15, 140, 45, robes[i]);
    game4.Sheet(fallen);
  }
  // Cell n of the circle shows n of 15 steps used: the force shrinks.
  NamedPicture life = Filled("IFLife", 35 * 16, 35, 0);
  for (int n = 0; n < 16; ++n) {
    Disc(life, 35 * n + 17.5, 17.5, 16, 16, Rgb(40, 40, 60));
    // The radius is 15 - n: full at n = 0, 5 at n = 10 where the colour turns red, and 0 at n =
    // 15, where the test below leaves just the dark disc.
    const double r = 15.0 * (15 - n) / 15;
    if (r > 0.5) Disc(life, 35 * n + 17.5, 17.5, r, r, n < 10 ? Rgb(80, 200, 250) : Rgb(250, 90, 60));
  }
  game4.Sheet(life);
  game4.Sheet(Figure("IFMan", 100, 150, Rgb(240, 230, 200), "师", painter));
  NamedPicture ring = Filled("IFRound", 128, 63, 0);
  for (int f = 0; f < 2; ++f) {
    Disc(ring, 63 * f + 31.5 + f, 31.5, 30, 30, f == 0 ? Rgb(250, 230, 90) : Rgb(250, 160, 60));
    // A smaller disc over the first leaves a ring, 6 pixels thick in the first frame and 9 in the
    // second.
    Disc(ring, 63 * f + 31.5 + f, 31.5, 24 - 3 * f, 24 - 3 * f, Rgb(1, 1, 1));
  }
  game4.Sheet(ring);
}

}  // namespace

void AddTableGamePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  const auto glyphs = Glyphs(fontFile);
  const LabelPainter painter(*glyphs);
  const char* const names[4][2] = {{"gbl001", "gbl001s"}, {"gbl002", "gbl002s"}, {"gbl003", "gbl003s"}, {"gbl004", "gbl004s"}};
  for (int k = 0; k < 4; ++k) {
    // Odd indices are the chosen look and the first two share a word: gbl001 and gbl002 are plain
    // and chosen 单, gbl003 and gbl004 plain and chosen 双.
    const bool chosen = k % 2 == 1;
    for (const char* name : names[k]) {
      NamedPicture p = Filled(name, 70, 45, 0);
      Bevel(p, 0, 0, 70, 45, chosen ? Rgb(220, 170, 40) : Rgb(110, 80, 50), chosen);
      painter.DrawCentred(p, Rect{0, 0, 70, 45}, k < 2 ? "单" : "双", chosen ? kRed : kTableInk);
      pictures.push_back(std::move(p));
    }
  }
  NamedPicture sail = Filled("RPBtns", 42, 42, 0);
  Bevel(sail, 0, 0, 42, 42, kWood, false);
  painter.DrawCentred(sail, Rect{0, 0, 42, 42}, "开船", kTableInk);
  pictures.push_back(std::move(sail));
}

void WriteDemoTableGames(const std::filesystem::path& dir, const std::string& fontFile) {
  const auto glyphs = Glyphs(fontFile);
  const LabelPainter painter(*glyphs);
  // game4 collects from three games and gb3 from two, so the merges wait until all four functions
  // have run.
  TableArchive game4, gb3, wyl, gambleB2, gamble2, gamble1;
  AddChess(game4, wyl, painter);
  AddDice(gambleB2, gamble2, gamble1, painter);
  AddRiver(gb3, game4, painter);
  AddInnerForce(gb3, game4, painter);
  MergeGameArchive(dir, "pic\\MirGame4.mrg", game4.writer, game4.names);
  MergeGameArchive(dir, "pic\\MirGB3.mrg", gb3.writer, gb3.names);
  MergeGameArchive(dir, "pic\\WylGame.mrg", wyl.writer, wyl.names);
  MergeGameArchive(dir, "pic\\GambleB2.mrg", gambleB2.writer, gambleB2.names);
  MergeGameArchive(dir, "pic\\Gamble2.mrg", gamble2.writer, gamble2.names);
  MergeGameArchive(dir, "pic\\Gamble1.mrg", gamble1.writer, gamble1.names);
}

void AddDemoTableGames(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoTableGamesEvent);
  // The second page of the keeper's action games leads here.
  const TTev_Event& more = pack.Events.at(static_cast<size_t>(kDemoActionGamesEvent + 1));
  // The at calls throw if the action games' events or the page's first effect are not there yet.
  // The reference into pack.Events is used up here, before the calls below add further events.
  pack.Effects.at(static_cast<size_t>(more.Effects.at(0))).Pairs.push_back({kDemoTableGamesText, kDemoTableGamesEvent});
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoTableGamesText + 1;
  // Answer k leads to event kDemoTableGamesEvent + 1 + k, so the question has to take the first
  // slot and the games must follow it directly, in the order of kDemoTableGameSelectors.
  for (int32_t k = 0; k < 3; ++k) question.Pairs.push_back({kDemoTableGamesText + 2 + k, kDemoTableGamesEvent + 1 + k});
  AddDemoEffectEvent(pack, question);
  for (int32_t selector : kDemoTableGameSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    // Winning and losing lead to events counted from the games keeper's, the same two for each
    // game here.
    game.War.WinEvent = kDemoGamesKeeperEvent + 4;
    game.War.LoseEvent = kDemoGamesKeeperEvent + 5;
    AddDemoEffectEvent(pack, game);
  }
  texts.push_back({kDemoTableGamesText, "桌边游戏"});
  texts.push_back({kDemoTableGamesText + 1, "游戏总管：坐下来玩一把？"});
  // These names must stay in the order of the selectors, since the answer's position alone decides
  // which game starts.
  const char* const names[3] = {"单双", "渡河", "内力"};
  for (int32_t k = 0; k < 3; ++k) texts.push_back({kDemoTableGamesText + 2 + k, names[k]});
}

}  // namespace databuilder
