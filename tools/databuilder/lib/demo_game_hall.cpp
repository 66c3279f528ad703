/*
 * Draws the game hall and lottery windows as named pictures, writes the lottery's word, prize and
 * hint texts, and puts a ticket seller into a district. The pictures go through one chain: small
 * helpers make panels, buttons, strips and portraits, AddHallPictures lays them out by pixel, and
 * Add puts them in the caller's list. The public entry point picks the glyph source first, because
 * the labels are painted straight into the pixels. The texts come from fixed tables whose order
 * gives the numbers in the file. The seller is tied together by indices: object to event, event to
 * effect.
 */
#include "demo_game_hall.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kHallInk = Rgb(250, 240, 210);
const uint16_t kHallDark = Rgb(30, 30, 34);
const uint16_t kFelt = Rgb(40, 110, 70);
const uint16_t kWood = Rgb(120, 80, 40);
const uint16_t kPaper = Rgb(225, 215, 185);
const uint16_t kBallWell = Rgb(36, 44, 64);
const uint16_t kRed = Rgb(170, 40, 40);

// The first picture of a name wins: a later one that MrgNameCompare finds equal is dropped without
// a message. A picture put in the list before this runs therefore replaces the one drawn here. The
// lambda holds p by reference, so the search has to finish before p is moved.
void Add(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture HallPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// Makes a single frame, unlike Strip. The ink is fixed and pale, so the face passed in has to be
// dark enough to read it on; an empty word leaves the face blank.
NamedPicture Button(const std::string& name, int32_t w, int32_t h, const std::string& word, uint16_t face,
                    const LabelPainter& painter) {
  NamedPicture p = HallPanel(name, w, h, face);
  if (!word.empty()) painter.DrawCentred(p, Rect{0, 0, w, h}, word, kHallInk);
  return p;
}

// A strip of two frames (still, used) with a word in each.
NamedPicture Strip(const std::string& name, int32_t w, int32_t h, const std::string& word, uint16_t face,
                   const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    // Frame f covers the columns from f * w up to f * w + w, so for w = 70 the frames are 0..70
    // and 70..140 of a picture 140 wide. The face colour reaches the still frame alone; the used
    // one is dark and sunken.
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? face : kHallDark, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kHallInk);
  }
  return p;
}

// A portrait strip: two 26 x 26 frames, the second with closed eyes.
NamedPicture Portrait(const std::string& name, uint16_t robe) {
  NamedPicture p = Filled(name, 52, 26, 0);
  for (int f = 0; f < 2; ++f) {
    Box(p, f * 26 + 8, 3, f * 26 + 18, 12, Rgb(240, 200, 160));
    Box(p, f * 26 + 5, 13, f * 26 + 21, 25, robe);
    if (f == 0) {
      Box(p, f * 26 + 10, 6, f * 26 + 12, 8, kHallDark);
      Box(p, f * 26 + 14, 6, f * 26 + 16, 8, kHallDark);
    } else {
      // One bar a single row high replaces both eyes and spans them, from 10 to 16 within the
      // frame, which is 36 to 42 in the whole strip.
      Box(p, f * 26 + 10, 7, f * 26 + 16, 8, kHallDark);
    }
  }
  return p;
}

void AddHallPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture hall = HallPanel("amuse01", 538, 507, kPaper);
  Bevel(hall, 40, 50, 470, 320, Rgb(200, 190, 160), true);
  Bevel(hall, 270, 330, 470, 460, Rgb(200, 190, 160), true);
  painter.Draw(hall, 42, 305, "台桌", kHallDark);
  painter.Draw(hall, 276, 315, "大厅玩家", kHallDark);
  Add(out, std::move(hall));
  for (const char* name : {"amuse02", "amuse03"}) {
    NamedPicture table = Filled(name, 102, 106, 0);
    Bevel(table, 20, 30, 82, 80, kFelt, false);
    Add(out, std::move(table));
  }
  Add(out, Button("amuse04", 48, 20, "坐下", kWood, painter));
  Add(out, Button("amuse05", 48, 20, "坐下", kRed, painter));
  Add(out, Button("amuse06", 48, 20, "离开", kWood, painter));
  Add(out, Button("amuse07", 48, 20, "开始", kWood, painter));
  Add(out, Button("amuse08", 48, 20, "开始", kRed, painter));
  Add(out, Button("amuse09", 48, 20, "开始", kWood, painter));
  Add(out, Button("amuse10", 48, 20, "开始", kRed, painter));
  NamedPicture hover = Filled("amuse11", 106, 110, 0);
  // Two yellow bars of three rows mark the top and bottom edges; the 104 rows between them keep
  // the fill value 0.
  Bevel(hover, 0, 0, 106, 3, Rgb(250, 220, 60), false);
  Bevel(hover, 0, 107, 106, 110, Rgb(250, 220, 60), false);
  Add(out, std::move(hover));
  const uint16_t robes[9] = {Rgb(200, 60, 60),  Rgb(60, 60, 200), Rgb(60, 160, 60), Rgb(160, 120, 40), Rgb(140, 60, 160),
                             Rgb(40, 140, 160), Rgb(200, 200, 60), Rgb(90, 90, 90),  Rgb(220, 120, 160)};
  // The nine robes are split over two loops because the names run on across the tens: robes 0..4
  // go to amuse12..amuse16 and robes 5..8 to amuse17..amuse20.
  for (int i = 0; i < 5; ++i) Add(out, Portrait("amuse1" + std::to_string(2 + i), robes[i]));
  for (int i = 0; i < 4; ++i) Add(out, Portrait("amuse" + std::to_string(17 + i), robes[5 + i]));
  NamedPicture note = HallPanel("amuse21", 353, 217, kPaper);
  Add(out, std::move(note));
  NamedPicture memo = Filled("amuse22", 246, 96, 0);
  Bevel(memo, 0, 0, 246, 96, kHallDark, true);
  Add(out, std::move(memo));
  NamedPicture busy = Filled("amuse23", 106, 110, 0);
  painter.DrawCentred(busy, Rect{0, 40, 106, 60}, "等候中", kRed);
  Add(out, std::move(busy));
  Add(out, Button("cwugon8", 21, 31, "<", kWood, painter));
  Add(out, Button("cwugon9", 21, 31, ">", kWood, painter));
  NamedPicture info = HallPanel("add013", 200, 250, Rgb(40, 50, 80));
  Add(out, std::move(info));
  // The number lottery.
  NamedPicture ticket = HallPanel("flw001", 200, 100, Rgb(120, 40, 40));
  // The wells span x 33..63, 78..108 and 122..153. The third starts one pixel further left than
  // the step of 45 gives, while its right edge keeps the step, so it is 31 wide instead of 30.
  for (int i = 0; i < 3; ++i) Bevel(ticket, 33 + 45 * i - (i == 2 ? 1 : 0), 32, 63 + 45 * i, 52, kHallDark, true);
  Add(out, std::move(ticket));
  for (const char* n : {"flw002", "flw002s"}) Add(out, Button(n, 48, 20, "确定", kWood, painter));
  for (const char* n : {"flw003", "flw003s"}) Add(out, Button(n, 48, 20, "取消", kWood, painter));
  // The gift exchange.
  // Its words, counts and allocations are dark blue on the paper; the
  // green headers, the green prize names (x 305 on) and the white page
  // number stand on dark wells.
  NamedPicture gift = HallPanel("lottery1", 450, 468, kPaper);
  painter.Draw(gift, 180, 25, "彩球兑奖", kHallDark);
  Bevel(gift, 30, 58, 296, 82, kBallWell, true);
  // This well starts at x 302, three pixels before the prize names, so moving either one means
  // checking the other.
  Bevel(gift, 302, 48, 448, 440, kBallWell, true);
  Bevel(gift, 240, 336, 272, 362, kBallWell, true);
  Add(out, std::move(gift));
  Add(out, Button("lottery2", 11, 11, "+", kWood, painter));
  Add(out, Button("lottery3", 11, 11, "-", kWood, painter));
  Add(out, Button("lottery4", 18, 16, "<", kWood, painter));
  Add(out, Button("lottery5", 18, 16, ">", kWood, painter));
  Add(out, Button("ctg005", 97, 30, "重设", kWood, painter));
  // The word trade's panel; the child view stands on it too, so it carries
  // no title of its own (the windows write theirs).
  Add(out, HallPanel("clrball3", 500, 399, kPaper));
  NamedPicture list = Filled("clrball4", 181, 201, 0);
  Bevel(list, 0, 0, 181, 201, Rgb(245, 240, 225), true);
  Add(out, std::move(list));
  NamedPicture money = Filled("clrball5", 190, 28, 0);
  Bevel(money, 0, 0, 190, 28, Rgb(245, 240, 225), true);
  Add(out, std::move(money));
  for (const char* n : {"clrball6", "clrball7"}) Add(out, Strip(n, 70, 30, "确定", kWood, painter));
  for (const char* n : {"clrball1", "clrball2"}) Add(out, Strip(n, 70, 30, "交易", kWood, painter));
}

// Words 1..14: a saying read in order, so runs of five are easy to see.
constexpr const char* kWords[14] = {"福", "禄", "寿", "喜", "财", "吉", "祥", "如", "意", "平", "安", "康", "乐", "顺"};
// The position is the number: entry i is written as hint i + 1, so inserting or reordering entries
// renumbers those after it. Hints 12..19 ask for the eight words of kWeaponWords in the same
// order, and prizes 12..19 follow that order too.
constexpr const char* kHints[19] = {
    "福到顺十四字各一个，另加任意六个", "福到顺十四字各一个", "财吉康乐四字各一个", "财吉康乐四字各一个，另选一件工具",
    "福到祥七字各一个",                 "如到顺七字各一个",   "寿字六个，或寿字三个加其他三个", "相连五字各一个(顺接福)",
    "相连五字各一个(顺接福)",           "任意四种字各一个",   "任意四个字",                     "刀字一个",
    "剑字一个",                         "爪字一个",           "枪字一个",                       "鞭字一个",
    "杖字一个",                         "隐字一个",           "千字一个"};
constexpr const char* kWeaponWords[8] = {"刀", "剑", "爪", "枪", "鞭", "杖", "隐", "千"};
constexpr const char* kPrizes[19] = {"《神龙丹》",      "《脱胎换骨丹》",   "《负重袋》",     "《黄金工具组》",
                                     "《头极明符x5》",  "《腊八粥x3》",     "《生生造化丹x3》", "《典藏百宝卷》",
                                     "《大狂暴丹x3》",  "《回气丹x5》",     "《金疮药x5》",       "《游龙刀》",
                                     "《游龙剑》",      "《游龙爪》",       "《游龙枪》",       "《游龙鞭》",
                                     "《游龙杖》",      "《隐身丹》",       "《千里定位仪》"};

}  // namespace

void AddGameHallPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    // The glyph source is a local declared before the painter, so it outlives the temporary
    // painter used in the call.
    PatternGlyphSource glyphs(0);
    AddHallPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddHallPictures(pictures, LabelPainter(glyphs));
  }
}

// Gives 60 lines, each ended by CR LF. Nothing is converted here: the bytes are those of the
// compiled literals, so their encoding follows the compiler's setting for string literals.
std::string LotteryTextsFile() {
  std::string s;
  for (int i = 0; i < 14; ++i) s += "word " + std::to_string(i + 1) + " " + kWords[i] + "\r\n";
  // Continues the numbering after the fourteen saying words: i = 0 gives word 15 and i = 7 gives
  // word 22.
  for (int i = 0; i < 8; ++i) s += "word " + std::to_string(i + 15) + " " + kWeaponWords[i] + "\r\n";
  for (int i = 0; i < 19; ++i) s += "prize " + std::to_string(i + 1) + " " + kPrizes[i] + "\r\n";
  for (int i = 0; i < 19; ++i) s += "hint " + std::to_string(i + 1) + " " + kHints[i] + "\r\n";
  return s;
}

void AddDemoLotterySeller(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  // The seller's event has to be the next one added after the padding, since the object below
  // names it by the fixed number. An event pushed in between would shift it.
  PadDemoEvents(pack, kDemoLotterySellerEvent);
  TTev_Effect ticket;
  ticket.Type = 19;
  ticket.Code = 27;
  pack.Effects.push_back(ticket);
  // The effect's index is taken after its push: with 12 effects already in the pack the ticket
  // becomes index 12, and size() - 1 gives 12.
  pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size() - 1)}));
  objects.push_back(DemoDistrictObject(kDemoLotterySellerSlot, MapNpcObject, kDemoLotterySellerId, "彩票商", {kDemoLotterySellerEvent}));
}

Command LotteryWordsCommand() {
  return {"lotterywords", "lotterywords OUTFILE  (the lottery words' texts dat\\lottery.txt: words, prizes, hints)",
          [](int argc, char** argv) {
            // The count leaves out the command's own name, so the output path is argv[0]. The
            // result is 2 for wrong usage, 1 for a failure while building or writing, and 0 on
            // success.
            if (argc != 1) {
              std::fputs("usage: databuilder lotterywords OUTFILE\n", stderr);
              return 2;
            }
            try {
              const std::string text = LotteryTextsFile();
              WriteFileBytes(argv[0], std::vector<uint8_t>(text.begin(), text.end()));
            } catch (const std::exception& e) {
              std::fprintf(stderr, "lotterywords: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
