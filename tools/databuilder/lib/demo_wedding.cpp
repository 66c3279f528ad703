/*
 * Builds the demo's wedding and child data in memory by appending to the vectors and event pack
 * that the caller owns; nothing here writes a file. Window pictures start in
 * AddWeddingWindowPictures, which picks a glyph source and hands a painter down; they are made as
 * panels or two-frame strips and go in through AddWedPicture, where the first picture of a name
 * wins. The two district characters are an object, a question event with its answer events, and
 * texts, tied together by number. An event's number is its position in the pack, so the pack has
 * to be filled in ascending order: the matchmaker's events at 270 come before the nurse's at 570.
 */
#include "demo_wedding.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

// Pictures hold 16-bit 5-6-5 pixels in which 0 is clear, so every face and ink needs a value other
// than 0 to show.
const uint16_t kWedInk = Rgb(250, 240, 210);
const uint16_t kWedRed = Rgb(150, 30, 40);
const uint16_t kWedGold = Rgb(170, 130, 40);
const uint16_t kWedWell = Rgb(24, 20, 30);

// A picture whose name is already in the list is dropped without notice, so a window built earlier
// keeps its own version. To change a shared picture, change it where it is added first. Names are
// matched with MrgNameCompare, the archive's own comparison, not with ==.
void AddWedPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture WedPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// The width is that of one frame, so the picture is twice as wide: 74 x 32 gives 148 x 32, with
// the second frame starting at x = 74. The first frame is gold and raised, the second dark and
// sunk, both with the same word.
NamedPicture WedStrip(const std::string& name, int32_t w, int32_t h, const std::string& word, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kWedGold : kWedWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kWedInk);
  }
  return p;
}

// The colour chart: hues across, light to dark down, then 30 swatches.
NamedPicture ColourChart(const LabelPainter& painter) {
  NamedPicture p = WedPanel("clr001", 577, 412, Rgb(200, 200, 190));
  for (int32_t y = 71; y < 230; ++y)
    for (int32_t x = 75; x < 277; ++x) {
      // The divisors are the last offsets, 276 - 75 = 201 and 229 - 71 = 158, so red and blue stay
      // within 0..31 and green within 0..63 and no field spills into the next. At (176, 150) red
      // is 101 * 31 / 201 = 15, blue 31 - 15 = 16 and green 79 * 63 / 158 = 31.
      const int32_t r = (x - 75) * 31 / 201, g = (y - 71) * 63 / 158, b = 31 - (x - 75) * 31 / 201;
      // The row stride 577 repeats the panel width given above; the two must change together.
      p.pixels[static_cast<size_t>(y * 577 + x)] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      // Column 1, row 2 gives red 7, green 24 and blue 25. The swatches are 33 pixels square at a
      // pitch of 40, so the last one ends at (503, 303), inside the panel.
      const uint16_t colour = static_cast<uint16_t>(((c * 7) & 31) << 11 | ((r * 12) & 63) << 5 | ((31 - c * 6) & 31));
      Box(p, 310 + 40 * c, 70 + 40 * r, 343 + 40 * c, 103 + 40 * r, colour == 0 ? 1 : colour);
    }
  Bevel(p, 222, 248, 292, 271, kWedWell, true);
  Bevel(p, 222, 272, 292, 295, kWedWell, true);
  Bevel(p, 222, 297, 292, 320, kWedWell, true);
  painter.Draw(p, 20, 30, "颜色", kWedWell);
  return p;
}

// The kids menu: its board (the client draws rows 0..350 and 399..449) and
// the button face under each of its twelve labels; the words are the
// client's.
// The board is paper-light: the alchemy furnace's help, the lotto's claim
// and the stall windows write on the same picture in blue and near-black.
void AddKidsMenu(std::vector<NamedPicture>& out) {
  NamedPicture board = WedPanel("lote04", 317, 449, Rgb(235, 225, 195));
  Bevel(board, 12, 60, 305, 380, Rgb(220, 205, 170), true);
  AddWedPicture(out, std::move(board));
  AddWedPicture(out, WedPanel("Child01", 93, 42, kWedGold));
}

// The child menu's and the child view's pictures (where no other window
// made them first); the words on them are the client's.
void AddChildMenuPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddWedPicture(out, WedPanel("home15", 619, 418, Rgb(70, 60, 100)));
  AddWedPicture(out, WedPanel("inf003", 110, 70, Rgb(90, 120, 70)));
  // Two figures side by side on a clear ground, one in each 12-pixel half.
  NamedPicture walker = Filled("inf006", 24, 12, 0);
  Box(walker, 3, 0, 9, 12, Rgb(230, 190, 150));
  Box(walker, 14, 1, 22, 12, Rgb(230, 190, 150));
  AddWedPicture(out, std::move(walker));
  AddWedPicture(out, WedPanel("advskl02", 85, 164, kWedWell));
  AddWedPicture(out, WedPanel("itmscrl", 27, 168, Rgb(60, 60, 70)));
  AddWedPicture(out, WedStrip("pad020", 74, 32, "确定", painter));
  AddWedPicture(out, WedStrip("pad021", 74, 32, "全部放回", painter));
  for (const char* corner : {"bullet01", "bullet02", "bullet03", "bullet04"})
    AddWedPicture(out, WedPanel(corner, 32, 32, kWedGold));
  NamedPicture life = WedPanel("Life01", 323, 34, kWedRed);
  painter.Draw(life, 8, 9, "小孩", kWedInk);
  AddWedPicture(out, std::move(life));
  // The tick box: a black square (0..11) and a white one (11..23).
  NamedPicture tick = Filled("Skl007", 23, 12, 0);
  Box(tick, 0, 0, 11, 12, Rgb(250, 250, 250));
  // The black is 8, 8, 8 because a pixel of 0 would be a hole in the box.
  Box(tick, 2, 2, 9, 10, Rgb(8, 8, 8));
  Box(tick, 11, 0, 23, 12, Rgb(250, 250, 250));
  AddWedPicture(out, std::move(tick));
  AddWedPicture(out, WedPanel("clrball3", 500, 399, Rgb(60, 90, 70)));
  NamedPicture yard = WedPanel("clrball4", 200, 260, Rgb(120, 170, 100));
  painter.Draw(yard, 60, 8, "小孩乐园", kWedInk);
  AddWedPicture(out, std::move(yard));
  AddWedPicture(out, WedPanel("lote02", 260, 270, Rgb(230, 220, 190)));
  AddWedPicture(out, WedStrip("map011", 25, 25, "<", painter));
  AddWedPicture(out, WedStrip("map012", 25, 25, ">", painter));
}

void AddAllWedding(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddKidsMenu(out);
  AddChildMenuPictures(out, painter);
  for (const char* name : {"mag002", "mag002s"}) {
    NamedPicture book = WedPanel(name, 739, 370, kWedRed);
    painter.Draw(book, 320, 40, "预约婚礼", kWedInk);
    static const char* const kRows[4] = {"子丑寅", "卯辰巳", "午未申", "酉戌亥"};
    for (int32_t r = 0; r < 4; ++r) painter.Draw(book, 40, 134 + 42 * r, kRows[r], kWedInk);
    // Eight columns for the eight days the matchmaker speaks of, four rows of three double-hours
    // each. Cells are 68 wide at a pitch of 72, and 42 high at a pitch of 42, so rows touch; the
    // last cell ends at (674, 290). The row words above use the same pitch of 42 and must move
    // with the cells.
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 4; ++r) Bevel(book, 102 + 72 * c, 122 + 42 * r, 170 + 72 * c, 164 + 42 * r, kWedWell, true);
    AddWedPicture(out, std::move(book));
  }
  for (const char* name : {"mag001", "mag001s"}) {
    NamedPicture gift = WedPanel(name, 567, 448, kWedRed);
    painter.Draw(gift, 230, 30, "婚礼抽奖礼品", kWedInk);
    for (int32_t m = 0; m < 3; ++m) Bevel(gift, 92 + 68 * m, 101, 132 + 68 * m, 141, kWedWell, true);
    for (int32_t c = 0; c < 5; ++c)
      for (int32_t r = 0; r < 4; ++r) Bevel(gift, 68 + 40 * c, 182 + 40 * r, 108 + 40 * c, 222 + 40 * r, kWedWell, true);
    AddWedPicture(out, std::move(gift));
  }
  static const char* const kTabWords[4] = {"装备", "衣帽", "其他", "材料"};
  for (int32_t i = 0; i < 4; ++i)
    for (const std::string& suffix : {std::string(), std::string("s")})
      // Two frames: the tab as it stands, and selected.
      AddWedPicture(out, WedStrip("tab00" + std::to_string(i + 1) + suffix, 56, 20, kTabWords[i], painter));
  NamedPicture ask = WedPanel("mag008", 352, 255, kWedRed);
  painter.Draw(ask, 40, 48, "求婚", kWedInk);
  AddWedPicture(out, std::move(ask));
  for (const char* name : {"mag011", "mag011s"}) {
    NamedPicture card = WedPanel(name, 504, 261, kWedRed);
    painter.Draw(card, 200, 30, "喜帖", kWedInk);
    painter.Draw(card, 240, 93, "月", kWedInk);
    painter.Draw(card, 290, 93, "日", kWedInk);
    painter.Draw(card, 345, 93, "时至", kWedInk);
    painter.Draw(card, 412, 93, "时", kWedInk);
    // The card writes "    京  " at (43, 132): the place's first word, with
    // room for one before it and the rest after.
    painter.Draw(card, 59, 132, "在", kWedInk);
    painter.Draw(card, 93, 132, "城月老祠成亲", kWedInk);
    painter.Draw(card, 60, 200, "抽奖礼品：", kWedInk);
    AddWedPicture(out, std::move(card));
  }
  AddWedPicture(out, WedPanel("ash002", 254, 240, kWedRed));
  AddWedPicture(out, WedPanel("add010", 260, 350, Rgb(10, 12, 18)));
  AddWedPicture(out, WedPanel("add011", 260, 350, Rgb(40, 60, 90)));
  AddWedPicture(out, ColourChart(painter));
  AddWedPicture(out, WedStrip("clr002", 97, 30, "确定", painter));
  AddWedPicture(out, WedStrip("clr003", 97, 30, "取消", painter));
  AddWedPicture(out, WedStrip("Buy002", 56, 30, "确定", painter));
  AddWedPicture(out, WedStrip("Buy003", 56, 30, "取消", painter));
}

}  // namespace

// An empty font name selects the pattern glyphs, which need no font file. The source is a local of
// its branch and outlives all the painting done with it.
void AddWeddingWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllWedding(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllWedding(pictures, LabelPainter(glyphs));
  }
}

void AddWeddingItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(0);
  r.SetName("喜帖");
  r.SetId(kDemoInvitationCard);
  r.SetKind(20);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription("寄给亲朋好友的婚礼请帖");
  items.push_back(r);
}

// Three equal entries, one per card; the id has to be the one AddWeddingItems puts in the item
// table.
void AddWeddingCarried(std::vector<DemoCarried>& carried) {
  for (int i = 0; i < 3; ++i) carried.push_back({kDemoInvitationCard, 0, 1});
}

void AddDemoMatchmaker(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  // Pads the pack so that the question appended next lands at position 270 and the three answers
  // right behind it at 271..273.
  PadDemoEvents(pack, kDemoMatchmakerEvent);
  const int32_t t = kDemoMatchmakerText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  // Each pair joins an answer's text to the event it starts: k = 1 offers text 2702, the proposal,
  // and leads to event 272, whose own text is 2705. This counts on the three event constants being
  // consecutive and in the order of the texts.
  for (int32_t k = 0; k < 3; ++k) question.Pairs.push_back({t + 1 + k, kDemoWeddingTableEvent + k});
  AddDemoEffectEvent(pack, question);
  for (int32_t k = 0; k < 3; ++k) AddDemoServerEvent(pack, kDemoWeddingTableEvent + k, t + 4 + k);
  objects.push_back(DemoDistrictObject(kDemoMatchmakerSlot, MapNpcObject, kDemoMatchmakerId, "月老", {kDemoMatchmakerEvent}));
  texts.push_back({t, "月老：千里姻缘一线牵，要办什么喜事？"});
  texts.push_back({t + 1, "预约婚礼"});
  texts.push_back({t + 2, "请柳青来求婚"});
  texts.push_back({t + 3, "看一张喜帖"});
  texts.push_back({t + 4, "月老：这是往后八天的婚礼时辰。"});
  texts.push_back({t + 5, "月老：柳青有话要对你说。"});
  texts.push_back({t + 6, "月老：这是柳青寄来的喜帖。"});
}

void AddDemoNursery(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoNurseEvent);
  const int32_t t = kDemoNurseText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  question.Pairs.push_back({t + 1, kDemoNurseVisitEvent});
  AddDemoEffectEvent(pack, question);
  // The answer opens the midwife's services (产婆功能), whose 育婴中心 lists
  // the nursery's choices.
  PadDemoEvents(pack, kDemoNurseVisitEvent);
  TTev_Effect services;
  services.Type = 27;
  services.Code = kDemoMidwifeService;
  TTev_Event open;
  // The effect goes into the pack first, and the event lists what AddDemoEffect returns for it.
  open.Effects = {AddDemoEffect(pack, services)};
  open.Status = 1;
  // The event carries no number of its own; being appended right after the padding is what makes
  // it event 571, the one the question's answer points to.
  pack.Events.push_back(open);
  // She shares the matchmaker's id; her slot, name and event are her own.
  objects.push_back(DemoDistrictObject(kDemoNurseSlot, MapNpcObject, kDemoMatchmakerId, "育婴婆婆",
                               {kDemoNurseEvent}));
  texts.push_back({t, "育婴婆婆：孩子们都在我这儿，要来看看吗？"});
  texts.push_back({t + 1, "产婆功能"});
}

}  // namespace databuilder
