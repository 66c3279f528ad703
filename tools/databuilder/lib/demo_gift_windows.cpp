/*
 * Paints the gift, cabinet and stall window pictures with flat fills, bevels and drawn words, and
 * separately lists the world texts that go with them. AddGiftWindowPictures picks a glyph source
 * and hands a painter to AddAllGifts, which builds each picture through the panel, strip and arrow
 * helpers or directly. Each finished picture passes through AddGiftPicture, which drops it if the
 * caller's list already holds that name, so pictures added earlier take precedence. GiftWorldTexts
 * shares nothing with the painting and can be called at any time.
 */
#include "demo_gift_windows.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

// Ink serves for the words and the arrow heads. The well colour has two uses, sunken fields and
// the face of a pressed button, so changing it alters both.
const uint16_t kGiftInk = Rgb(250, 240, 210);
const uint16_t kGiftRose = Rgb(150, 40, 70);
const uint16_t kGiftNight = Rgb(30, 36, 80);
const uint16_t kGiftWood = Rgb(110, 76, 40);
const uint16_t kGiftWell = Rgb(24, 20, 30);
const uint16_t kGiftPaper = Rgb(240, 232, 212);

// The first picture of a name wins and a later one is silently discarded. The lambda reads p by
// reference, so p may be moved only after the search is done.
void AddGiftPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture GiftPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// A 2-frame strip (normal, pressed) with a word in each frame.
NamedPicture GiftStrip(const std::string& name, int32_t w, int32_t h, const std::string& word, uint16_t face,
                       const LabelPainter& painter) {
  // Both frames lie side by side in one picture of twice the width: with w = 90 the strip is 180
  // wide and the pressed frame covers x 90 to 179.
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? face : kGiftWell, f == 1);
    if (!word.empty()) painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kGiftInk);
  }
  return p;
}

// A small arrow button (2 frames), up or down.
NamedPicture GiftArrow(const std::string& name, int32_t w, int32_t h, bool up) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kGiftWood : kGiftWell, f == 1);
    // The head is h / 3 rows high and row i is 2i + 1 pixels wide around w / 2. For a 13 x 13 up
    // arrow the rows are y 4 to 7 with widths 1, 3, 5 and 7; the down arrow starts with its tip at
    // y 8 and widens upwards to y 5.
    for (int32_t i = 0; i < h / 3; ++i)
      for (int32_t j = -i; j <= i; ++j) {
        const int32_t y = up ? h / 3 + i : 2 * h / 3 - i;
        // The row stride is 2 * w because both frames share the picture. Nothing clips here, so h
        // / 3 - 1 must not exceed w / 2, or the head would run out of its frame.
        p.pixels[static_cast<size_t>(y * 2 * w + f * w + w / 2 + j)] = kGiftInk;
      }
  }
  return p;
}

void AddAllGifts(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // Both names get an identical picture, painted anew on each pass because the previous one has
  // been moved into the list.
  for (const char* name : {"lvr001", "lvr001s"}) {
    NamedPicture flower = GiftPanel(name, 613, 237, kGiftRose);
    painter.Draw(flower, 260, 22, "赠送鲜花", kGiftInk);
    painter.Draw(flower, 30, 63, "经典情话:", kGiftInk);
    Bevel(flower, 30, 90, 570, 180, kGiftWell, true);
    AddGiftPicture(out, std::move(flower));
  }
  for (const char* name : {"lvr002", "lvr002s"}) AddGiftPicture(out, GiftStrip(name, 90, 25, "点选玩家", kGiftWood, painter));
  for (const char* name : {"lvr003", "lvr003s"}) AddGiftPicture(out, GiftStrip(name, 90, 25, "输入姓名", kGiftWood, painter));
  AddGiftPicture(out, GiftArrow("lvr004", 13, 13, true));
  AddGiftPicture(out, GiftArrow("lvr005", 13, 13, false));
  AddGiftPicture(out, GiftPanel("lvr007", 452, 95, Rgb(235, 215, 200)));
  AddGiftPicture(out, GiftArrow("lvr008", 12, 12, true));
  AddGiftPicture(out, GiftArrow("lvr009", 12, 12, false));
  for (const char* name : {"tnd001", "tnd001s"}) {
    NamedPicture lantern = GiftPanel(name, 640, 260, kGiftNight);
    painter.Draw(lantern, 280, 28, "放天灯", kGiftInk);
    painter.Draw(lantern, 30, 70, "主题:", kGiftInk);
    painter.Draw(lantern, 30, 95, "愿望:", kGiftInk);
    Bevel(lantern, 31, 119, 601, 199, kGiftWell, true);
    // This small well sits in the row of the 主题 caption, while the large one above takes the space
    // below the 愿望 caption.
    Bevel(lantern, 237, 66, 337, 92, kGiftWell, true);
    AddGiftPicture(out, std::move(lantern));
  }
  NamedPicture over1 = GiftPanel("tnd001s1", 96, 24, kGiftNight);
  painter.Draw(over1, 8, 4, "放天灯", kGiftInk);
  AddGiftPicture(out, std::move(over1));
  NamedPicture over2 = GiftPanel("tnd001s2", 60, 24, kGiftNight);
  painter.Draw(over2, 6, 4, "主题", kGiftInk);
  AddGiftPicture(out, std::move(over2));
  AddGiftPicture(out, GiftArrow("tnd002", 13, 12, true));
  AddGiftPicture(out, GiftArrow("tnd003", 13, 12, false));
  AddGiftPicture(out, GiftArrow("tnd004", 16, 18, false));
  // The code window and the mercenary's mode chooser.
  AddGiftPicture(out, GiftPanel("add006", 238, 150, Rgb(225, 215, 185)));
  // The cabinets and their two buttons.
  NamedPicture junk = GiftPanel("home15", 619, 418, kGiftWood);
  // Two grids of 4 rows by 5 columns, each well 36 pixels square on a 40 pixel pitch, which leaves
  // 4 pixels between neighbours. The right grid starts 2 pixels higher than the left, at y 124
  // against 126.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      Bevel(junk, 40 * c + 79, 40 * r + 126, 40 * c + 115, 40 * r + 162, kGiftWell, true);
      Bevel(junk, 40 * c + 335, 40 * r + 124, 40 * c + 371, 40 * r + 160, kGiftWell, true);
    }
  AddGiftPicture(out, std::move(junk));
  NamedPicture books = GiftPanel("home14", 527, 401, kGiftWood);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) Bevel(books, 40 * c + 94, 40 * r + 100, 40 * c + 130, 40 * r + 136, kGiftWell, true);
  // The columns here step by 41 pixels but the rows by 40, unlike the 3 by 2 grid on the left, so
  // the two loops can't share one pitch.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) Bevel(books, 41 * c + 202, 40 * r + 100, 41 * c + 238, 40 * r + 136, kGiftWell, true);
  AddGiftPicture(out, std::move(books));
  // The house stalls: the keeper's selling stall "home11", the visitor's
  // "home12" with the purchase cells "home19", the buying stall "home10",
  // the price column with its scroll track "home20", and the visitor's buy
  // and leave buttons.
  NamedPicture keeper = GiftPanel("home11", 625, 414, kGiftWood);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) Bevel(keeper, 40 * c + 84, 40 * r + 111, 40 * c + 120, 40 * r + 147, kGiftWell, true);
  Bevel(keeper, 340, 80, 500, 356, kGiftWell, true);
  AddGiftPicture(out, std::move(keeper));
  NamedPicture visitor = GiftPanel("home12", 629, 417, kGiftWood);
  Bevel(visitor, 84, 70, 248, 346, kGiftWell, true);
  // Paper under the texts the buyer's window writes dark: the blue title
  // 贩卖摊 at (256, 20) and 身上金额 with the own money at (98, 362).
  Bevel(visitor, 250, 16, 334, 46, kGiftPaper, true);
  Bevel(visitor, 92, 358, 270, 382, kGiftPaper, true);
  AddGiftPicture(out, std::move(visitor));
  NamedPicture cells = GiftPanel("home19", 230, 290, Rgb(130, 96, 56));
  // 购买金额 and the purchase total, dark blue at (24, 20) of the cells.
  Bevel(cells, 18, 16, 214, 40, kGiftPaper, true);
  // The last well ends at (194, 285), just inside the 230 x 290 panel; another row would not fit.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 2; ++c) Bevel(cells, 40 * c + 118, 40 * r + 49, 40 * c + 154, 40 * r + 85, kGiftWell, true);
  AddGiftPicture(out, std::move(cells));
  NamedPicture buying = GiftPanel("home10", 571, 418, kGiftWood);
  Bevel(buying, 84, 70, 288, 346, kGiftWell, true);
  AddGiftPicture(out, std::move(buying));
  NamedPicture column = GiftPanel("home20", 90, 272, kGiftWell);
  Bevel(column, 62, 24, 78, 250, Rgb(60, 44, 30), true);
  AddGiftPicture(out, std::move(column));
  // The buyer's buy and leave, which the repair window takes as its confirm
  // and cancel: words that serve both.
  AddGiftPicture(out, GiftStrip("pad015", 76, 30, "确定", kGiftWood, painter));
  AddGiftPicture(out, GiftStrip("pad016", 76, 30, "取消", kGiftWood, painter));
  AddGiftPicture(out, GiftStrip("pad020", 74, 32, "确定", kGiftWood, painter));
  AddGiftPicture(out, GiftStrip("pad021", 74, 32, "离开", kGiftWood, painter));
  // The house sheet: 170 x 113 cells, styles 1..7, 8..14, 15..20 by row.
  NamedPicture sheet = Filled("home07", 7 * 170, 3 * 113, 0);
  // Style 9, for example, gives row 1 and column 1, so its cell starts at (170, 113). The third
  // row has only six styles, and its seventh cell keeps the fill value 0.
  for (int style = 1; style <= 20; ++style) {
    const int row = style <= 7 ? 0 : style <= 14 ? 1 : 2;
    const int col = style <= 7 ? style - 1 : style <= 14 ? style - 8 : style - 15;
    // The face colour changes after style 11, in the middle of the second row, so it can't be
    // derived from the row.
    const uint16_t face = style <= 11 ? Rgb(150, 110, 70) : Rgb(120, 120, 150);
    // The bevel stays 4 pixels inside the cell on each side, leaving an 8 pixel gap of fill
    // between neighbouring houses.
    Bevel(sheet, col * 170 + 4, row * 113 + 4, col * 170 + 166, row * 113 + 109, face, false);
    painter.DrawCentred(sheet, Rect{col * 170, row * 113, col * 170 + 170, row * 113 + 113},
                        "款式" + std::to_string(style), kGiftInk);
  }
  AddGiftPicture(out, std::move(sheet));
}

}  // namespace

// An empty font file name selects the pattern glyphs, so the pictures can be made without a font.
// The source types differ, hence the two branches, and each source outlives the temporary painter
// built on it.
void AddGiftWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllGifts(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllGifts(pictures, LabelPainter(glyphs));
  }
}

// Entries are addressed by a table name and an index counted from 0 in array order. The loop
// limits are written by hand and must be changed together with the arrays.
std::vector<WorldTextEntry> GiftWorldTexts() {
  std::vector<WorldTextEntry> out;
  const char* const phrases[] = {"愿得一心人，白首不相离", "山无棱，天地合，乃敢与君绝",
                                 "两情若是久长时，又岂在朝朝暮暮", "今生今世，只愿与你同行"};
  for (int i = 0; i < 4; ++i) out.push_back({"FlowerPhrases", i, phrases[i]});
  const char* const subjects[] = {"平安", "如意", "团圆", "福寿"};
  for (int i = 0; i < 4; ++i) out.push_back({"LanternSubjects", i, subjects[i]});
  const char* const wishes[] = {"愿家人平安喜乐", "愿天下有情人终成眷属", "愿来年风调雨顺"};
  for (int i = 0; i < 3; ++i) out.push_back({"LanternWishes", i, wishes[i]});
  // All ten names must be given: a shorter list would leave null pointers, which the string
  // building below can't take.
  const char* const mercenaries[10] = {"阿大", "阿二", "铁头", "快刀", "飞燕",
                                       "铁拳", "神箭", "金刚", "剑客", "老侠"};
  for (int i = 0; i < 10; ++i) {
    out.push_back({"MercenaryNames", i, mercenaries[i]});
    // Name and description share the index: 2 gives 铁头 and a sentence with 铁头 in it. The
    // std::string is needed because two character pointers can't be joined with +.
    out.push_back({"MercenaryKindTexts", i, std::string("演示佣兵，出身江湖，") + mercenaries[i] + "愿为雇主效力"});
  }
  out.push_back({"SectSkillRefusals", 0, "须为丐帮弟子才能乞讨"});
  out.push_back({"SectSkillRefusals", 1, "须为少林弟子才能化缘"});
  // The text begins with a comma, so it reads as the tail of a longer sentence.
  out.push_back({"JailRescueTexts", 0, "，已被送往狱卒处（记录点）"});
  return out;
}

}  // namespace databuilder
