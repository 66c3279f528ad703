/*
 * Paints the pictures of the chess-mahjong and card tables in memory and merges them into the game
 * archive. One builder picks a glyph source, then runs four painting steps that share a single
 * collector, which holds the archive writer and the list of entry names. The steps don't read each
 * other's pictures, so their order decides just the order of the entries. The list of names comes
 * from the same builder, run without a font, so it can't drift from what is written. In these
 * sheets colour 0 marks the see-through ground, and frames sit in a fixed grid that has to keep
 * its cell sizes.
 */
#include "demo_card_tables.h"

#include <cmath>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

constexpr uint16_t kCtInk = Rgb(250, 240, 210);
constexpr uint16_t kCtDark = Rgb(20, 20, 24);
constexpr uint16_t kCtRed = Rgb(200, 30, 30);
constexpr uint16_t kCtCloth = Rgb(30, 110, 60);
constexpr uint16_t kCtWood = Rgb(150, 100, 50);
constexpr uint16_t kCtPaper = Rgb(250, 248, 235);
constexpr uint16_t kCtGold = Rgb(240, 200, 60);
constexpr uint16_t kCtBack = Rgb(60, 80, 170);

// Keeps the names in step with the writer. Add pictures through Sheet or Both, since an entry put
// straight into the writer would be absent from the names handed to the merge.
struct CtArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Sheet(const NamedPicture& p) {
    names.push_back(p.name);
    writer.Add(p.name, PaletteSheetEntry(p.width, p.height, p.pixels));
  }
  // Under the plain name and its "s" form.
  void Both(NamedPicture p) {
    // The picture is taken by value because its name is changed between the two adds; "Btn_Eat" is
    // stored as "Btn_Eat" and "Btn_Eats" with the same pixels.
    Sheet(p);
    p.name += 's';
    Sheet(p);
  }
};

std::unique_ptr<GlyphSource> CtGlyphs(const std::string& fontFile) {
  try {
    // An empty path, a missing file or an exception while opening the font all end in the pattern
    // glyphs below, so a bad font changes the labels but doesn't stop the build.
    if (!fontFile.empty() && std::filesystem::exists(fontFile)) return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  } catch (const std::exception&) {
  }
  return std::make_unique<PatternGlyphSource>(0);
}

void CtDisc(NamedPicture& p, double cx, double cy, double r, uint16_t c) {
  // The casts cut off fractions, so the scan is a pixel wider on each side and the test below
  // decides.
  for (int32_t y = static_cast<int32_t>(cy - r) - 1; y <= static_cast<int32_t>(cy + r) + 1; ++y)
    for (int32_t x = static_cast<int32_t>(cx - r) - 1; x <= static_cast<int32_t>(cx + r) + 1; ++x) {
      // Measures from the pixel's middle: with centre 12 and radius 11, column 0 is 11.5 away and
      // stays clear, column 1 is 10.5 away and is painted.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) Box(p, x, y, x + 1, y + 1, c);
    }
}

// A button of two frames side by side (normal, pressed) with its word.
NamedPicture CtButton(const std::string& name, int32_t w, int32_t h, const std::string& word, uint16_t face,
                      const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, face, f > 0);
    // In the pressed frame f is 1, which moves the word one pixel right and down along with the
    // sunken bevel.
    painter.DrawCentred(p, Rect{f * w + f, f, f * w + w + f, h + f}, word, kCtInk);
  }
  return p;
}

// A strip of frames: a disc (or a word) that grows and shrinks.
NamedPicture CtPulse(const std::string& name, int32_t frames, int32_t w, int32_t h, uint16_t color,
                     const std::string& word, const LabelPainter& painter) {
  NamedPicture p = Filled(name, frames * w, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    // Half a sine wave takes the radius from 55% to 100% and back. For four 40 x 40 frames the
    // full radius is 18, giving about 9.9, 16.9, 16.9 and 9.9. The max keeps a single-frame strip
    // from dividing by zero.
    const double r = (std::min(w, h) / 2.0 - 2) * (0.55 + 0.45 * std::sin(3.14159 * f / std::max(1, frames - 1)));
    CtDisc(p, f * w + w / 2.0, h / 2.0, r, color);
    if (!word.empty()) painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kCtDark);
  }
  return p;
}

// A banner that slides: the words on a ribbon, one frame each.
NamedPicture CtBanner(const std::string& name, int32_t frames, const std::string& word, const LabelPainter& painter) {
  constexpr int32_t w = 200, h = 50;
  NamedPicture p = Filled(name, frames * w, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    // Ribbon and word keep the same place in each frame; the face alternates between two reds.
    Bevel(p, f * w, 4, f * w + w, h - 4, f % 2 == 0 ? kCtRed : Rgb(220, 60, 40), false);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kCtGold);
  }
  return p;
}

void AddKit(CtArchive& a, const LabelPainter& painter) {
  // The digits alone on a see-through ground, gold inside a dark outline,
  // drawn three times the label size: the card result draws its countdown
  // over the losers' doubling marks, which a full disc hid.
  NamedPicture digits = Filled("Str_Num", 550, 55, 0);
  for (int32_t d = 0; d < 10; ++d) {
    NamedPicture small = Filled("digit", 18, 18, 0);
    painter.DrawCentred(small, Rect{0, 0, 18, 18}, std::to_string(d), kCtGold);
    for (int32_t y = 0; y < 54; ++y)
      for (int32_t x = 0; x < 54; ++x)
        if (small.pixels[static_cast<size_t>(y / 3 * 18 + x / 3)] != 0)
          digits.pixels[static_cast<size_t>(y * 550 + 55 * d + x)] = kCtGold;
    for (int32_t y = 0; y < 55; ++y)
      for (int32_t x = 55 * d; x < 55 * d + 55; ++x) {
        uint16_t& px = digits.pixels[static_cast<size_t>(y * 550 + x)];
        // Digit pixels are left alone, so the outline grows outwards and doesn't thin the strokes.
        if (px != 0) continue;
        bool edge = false;
        for (int32_t dy = -2; dy <= 2 && !edge; ++dy)
          for (int32_t dx = -2; dx <= 2 && !edge; ++dx) {
            const int32_t nx = x + dx, ny = y + dy;
            // Looks for gold alone, because the outline is painted into the array being searched;
            // accepting any colour would let dark pixels spread on across the cell. The bounds
            // keep a digit from outlining into the next cell.
            edge = nx >= 55 * d && nx < 55 * d + 55 && ny >= 0 && ny < 55 &&
                   digits.pixels[static_cast<size_t>(ny * 550 + nx)] == kCtGold;
          }
        if (edge) px = kCtDark;
      }
  }
  a.Sheet(digits);
  NamedPicture panel = Filled("F_feeling", 104, 54, 0);
  Bevel(panel, 0, 0, 104, 54, kCtWood, false);
  a.Sheet(panel);
  const char* const faces[8] = {"冷", "慢", "救", "哈", "养", "药", "逢", "骗"};
  // Two columns of 20 pixels for the states, eight rows for the buttons.
  NamedPicture buttons = Filled("Btn_feeling", 40, 160, 0);
  for (int32_t i = 0; i < 8; ++i)
    for (int32_t f = 0; f < 2; ++f) {
      CtDisc(buttons, 20 * f + 10, 20 * i + 10, 9, f == 0 ? kCtGold : Rgb(230, 170, 40));
      // The label box is 6 pixels wider than the cell on both sides, which keeps its centre on the
      // disc's.
      painter.DrawCentred(buttons, Rect{20 * f - 6, 20 * i, 20 * f + 26, 20 * i + 20}, faces[i], kCtDark);
    }
  a.Sheet(buttons);
  for (int32_t s = 1; s <= 4; ++s) {
    NamedPicture bubble = Filled("F_Tk" + std::to_string(s), 100, 60, 0);
    CtDisc(bubble, 50, 28, 27, kCtPaper);
    Box(bubble, 20, 28, 80, 50, kCtPaper);
    a.Sheet(bubble);
  }
  const char* const words[4] = {"好冷", "好慢", "救命", "哈哈"};
  const int32_t frames[4] = {20, 30, 20, 20};
  for (int32_t k = 0; k < 4; ++k)
    a.Sheet(CtPulse("A_feeling" + std::to_string(k + 1), frames[k], 44, 40, Rgb(250, 190, 90), words[k], painter));
  const char* const sayings[4] = {"牌是你养的", "拿去买药", "山水有相逢", "骗吃骗吃"};
  for (int32_t k = 0; k < 4; ++k) {
    NamedPicture say = Filled("Str_felling" + std::to_string(k + 1), 80, 30, 0);
    painter.DrawCentred(say, Rect{0, 0, 80, 30}, sayings[k], kCtRed);
    a.Both(say);
  }
  NamedPicture pass = Filled("A_pass", 40, 24, 0);
  Bevel(pass, 0, 0, 40, 24, Rgb(120, 120, 120), false);
  painter.DrawCentred(pass, Rect{0, 0, 40, 24}, "不要", kCtInk);
  a.Sheet(pass);
}

void AddTableParts(CtArchive& a, const LabelPainter& painter) {
  // Filled with a solid colour, unlike the see-through sheets, as this is the ground itself.
  NamedPicture back = Filled("F_back", 535, 482, Rgb(70, 40, 30));
  Box(back, 60, 90, 475, 400, Rgb(90, 55, 35));
  a.Sheet(back);
  NamedPicture head = Filled("F_Head", 70, 90, 0);
  Bevel(head, 0, 0, 70, 90, kCtWood, false);
  Box(head, 4, 25, 66, 87, Rgb(60, 40, 30));
  a.Sheet(head);
  // The four arrows are the same pulsing disc under different names; the empty word skips the
  // label.
  for (int32_t s = 1; s <= 4; ++s) a.Sheet(CtPulse("A_Arr" + std::to_string(s), 8, 30, 30, kCtGold, "", painter));
  NamedPicture confirm = Filled("F_Confirm", 186, 90, 0);
  Bevel(confirm, 0, 0, 186, 90, Rgb(110, 80, 50), false);
  painter.DrawCentred(confirm, Rect{0, 4, 186, 28}, "确定要离开吗?", kCtInk);
  a.Sheet(confirm);
  a.Sheet(CtButton("Btn_LYes", 70, 34, "离开", kCtRed, painter));
  a.Sheet(CtButton("Btn_LNO", 70, 34, "留下", kCtWood, painter));
  a.Both(CtButton("Btn_Again", 70, 34, "再来", kCtCloth, painter));
  a.Both(CtButton("Btn_Over", 70, 34, "结束", kCtWood, painter));
}

void AddChessMahjong(CtArchive& a, const LabelPainter& painter) {
  NamedPicture panel = Filled("F_back2", 370, 270, 0);
  Bevel(panel, 0, 0, 370, 270, kCtCloth, true);
  a.Sheet(panel);
  // The first seven are the red side and the last seven the dark one; the order fixes each piece's
  // cell in the sheet.
  const char* const names[14] = {"帅", "仕", "相", "车", "马", "炮", "兵", "将", "士", "象", "车", "马", "炮", "卒"};
  for (const bool big : {false, true}) {
    const int32_t w = big ? 86 : 43, h = big ? 94 : 47;
    NamedPicture faces = Filled(big ? "F_ChessB" : "F_Chess", 7 * w, 2 * h, 0);
    for (int32_t k = 0; k < 14; ++k) {
      // Seven pieces to a row: k = 9 lands in column 2 of row 1, at (86, 47) in the small sheet.
      const int32_t x = (k % 7) * w, y = (k / 7) * h;
      // The one-pixel inset leaves a see-through rim between neighbouring pieces.
      Box(faces, x + 1, y + 1, x + w - 1, y + h - 1, kCtPaper);
      CtDisc(faces, x + w / 2.0, y + h / 2.0, w / 2.0 - 4, Rgb(230, 200, 140));
      painter.DrawCentred(faces, Rect{x, y, x + w, y + h}, names[k], k < 7 ? kCtRed : kCtDark);
    }
    a.Sheet(faces);
  }
  // The R and L backs swap width and height, for pieces lying sideways.
  const struct {
    const char* name;
    int32_t w, h;
  } backs[4] = {{"F_ChessC", 43, 47}, {"F_ChessR", 47, 43}, {"F_ChessU", 43, 47}, {"F_ChessL", 47, 43}};
  for (const auto& b : backs) {
    NamedPicture p = Filled(b.name, b.w, b.h, 0);
    Bevel(p, 0, 0, b.w, b.h, Rgb(40, 120, 90), false);
    a.Sheet(p);
  }
  NamedPicture master = Filled("F_master", 24, 24, 0);
  CtDisc(master, 12, 12, 11, kCtRed);
  painter.DrawCentred(master, Rect{0, 0, 24, 24}, "庄", kCtInk);
  a.Both(master);
  // Each frame has the size of the "F_back2" panel; the disc's radius follows the shorter side and
  // peaks at 133.
  a.Sheet(CtPulse("A_wash", 6, 370, 270, Rgb(40, 120, 90), "洗牌", painter));
  a.Sheet(CtPulse("A_fu", 4, 40, 40, kCtGold, "胡", painter));
  a.Sheet(CtPulse("A_Gun", 4, 40, 40, Rgb(120, 120, 120), "炮", painter));
  a.Both(CtButton("Btn_Eat", 70, 34, "吃", kCtCloth, painter));
  a.Both(CtButton("Btn_Get", 70, 34, "摸", kCtCloth, painter));
  a.Both(CtButton("Btn_Leave", 70, 34, "离开", kCtWood, painter));
  NamedPicture fu = Filled("Btn_fu", 44, 24, 0);
  Bevel(fu, 0, 0, 44, 24, kCtRed, false);
  painter.DrawCentred(fu, Rect{0, 0, 44, 24}, "胡", kCtGold);
  a.Sheet(fu);
  NamedPicture gun = Filled("Btn_gun", 44, 24, 0);
  Bevel(gun, 0, 0, 44, 24, Rgb(90, 90, 90), false);
  painter.DrawCentred(gun, Rect{0, 0, 44, 24}, "放炮", kCtInk);
  a.Sheet(gun);
  NamedPicture draw = Filled("Str_draw", 120, 30, 0);
  painter.DrawCentred(draw, Rect{0, 0, 120, 30}, "流局", kCtGold);
  a.Both(draw);
}

void AddCardGame(CtArchive& a, const LabelPainter& painter) {
  // The result window's "F_desk" is this entry too: archive names are found
  // without regard to case.
  NamedPicture desk = Filled("F_Desk", 370, 270, 0);
  Bevel(desk, 0, 0, 370, 270, kCtCloth, true);
  a.Sheet(desk);
  const char* const ranks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // Rows from the top: diamonds, hearts, clubs, spades.
  const char* const suits[4] = {"方", "红", "梅", "黑"};
  // Both sheets use the same grid of 13 ranks by 4 suits. The corner offsets below are fixed
  // pixels, so the corner marks stay the same size on the doubled cards.
  for (const bool big : {false, true}) {
    const int32_t w = big ? 136 : 68, h = big ? 180 : 90;
    NamedPicture faces = Filled(big ? "F_Bpoker" : "F_poker", 13 * w, 4 * h, 0);
    for (int32_t row = 0; row < 4; ++row)
      for (int32_t r = 0; r < 13; ++r) {
        // The ten of clubs is row 2, r = 9, so its small face starts at (612, 180).
        const int32_t x = r * w, y = row * h;
        const uint16_t ink = row < 2 ? kCtRed : kCtDark;
        Box(faces, x + 1, y + 1, x + w - 1, y + h - 1, kCtPaper);
        // The corner shows in the 15 pixels a hand leaves of each card
        // under the next: "10" is drawn with its digits pressed together.
        if (r == 9) {
          painter.Draw(faces, x, y + 4, "1", ink);
          painter.Draw(faces, x + 6, y + 4, "0", ink);
        } else {
          painter.Draw(faces, x + 3, y + 4, ranks[r], ink);
        }
        painter.Draw(faces, x, y + 22, suits[row], ink);
        // The full name goes in the lower two thirds, clear of the card's top edge.
        painter.DrawCentred(faces, Rect{x, y + h / 3, x + w, y + h}, std::string(suits[row]) + ranks[r], ink);
      }
    a.Sheet(faces);
  }
  // The U back matches the small face's 68 x 90; the R and L backs are turned.
  const struct {
    const char* name;
    int32_t w, h;
  } backs[3] = {{"F_porkU", 68, 90}, {"F_porkR", 90, 68}, {"F_porkL", 90, 68}};
  for (const auto& b : backs) {
    NamedPicture p = Filled(b.name, b.w, b.h, 0);
    Box(p, 1, 1, b.w - 1, b.h - 1, kCtPaper);
    // Leaves a paper border 3 pixels wide around the coloured field.
    Box(p, 4, 4, b.w - 4, b.h - 4, kCtBack);
    a.Sheet(p);
  }
  a.Sheet(CtPulse("A_PWash", 12, 370, 270, kCtBack, "洗牌", painter));
  a.Both(CtPulse("A_win", 4, 40, 40, kCtGold, "赢", painter));
  a.Both(CtBanner("A_four", 8, "四条", painter));
  // The same banner as "A_four" but with 53 frames, making a strip 10600 pixels wide.
  a.Both(CtBanner("A_four2", 53, "四条", painter));
  a.Both(CtBanner("A_same", 8, "同花顺", painter));
  a.Both(CtBanner("A_same2", 53, "同花顺", painter));
  a.Both(CtButton("Btn_pork", 55, 34, "出牌", kCtCloth, painter));
  a.Sheet(CtButton("Btn_pass", 55, 34, "不要", kCtWood, painter));
  a.Both(CtButton("Btn_Rec", 55, 34, "重选", kCtWood, painter));
  a.Both(CtButton("Btn_bleave", 55, 34, "离开", kCtWood, painter));
  NamedPicture x2 = Filled("F_X2", 24, 24, 0);
  CtDisc(x2, 12, 12, 11, kCtRed);
  painter.DrawCentred(x2, Rect{0, 0, 24, 24}, "x2", kCtInk);
  a.Sheet(x2);
}

CtArchive BuildCardTablePictures(const std::string& fontFile) {
  const auto glyphs = CtGlyphs(fontFile);
  // The painter is given the glyph source by reference, so the source is declared first and is
  // destroyed after it.
  const LabelPainter painter(*glyphs);
  CtArchive a;
  AddKit(a, painter);
  AddTableParts(a, painter);
  AddChessMahjong(a, painter);
  AddCardGame(a, painter);
  return a;
}

}  // namespace

// Paints the whole set just to collect its names, both plain and "s" forms. The empty path selects
// the pattern glyphs, and no name depends on the font.
std::vector<std::string> DemoCardTablePictureNames() { return BuildCardTablePictures("").names; }

void WriteDemoCardTablePictures(const std::filesystem::path& dir, const std::string& fontFile) {
  CtArchive a = BuildCardTablePictures(fontFile);
  // The names must come from the same collector as the writer, so that they match the entries
  // being merged.
  MergeGameArchive(dir, "pic\\WylGame.mrg", a.writer, a.names);
}

}  // namespace databuilder
