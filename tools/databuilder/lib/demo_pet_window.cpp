#include "demo_pet_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kPetInk = Rgb(250, 245, 225);
const uint16_t kPetFace = Rgb(70, 110, 90);
const uint16_t kPetWell = Rgb(24, 36, 30);
const uint16_t kPetPaper = Rgb(240, 234, 212);
const uint16_t kPetButton = Rgb(160, 120, 50);

void AddPetPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture PetPanel(const std::string& name, int32_t w, int32_t h) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, kPetFace, false);
  return p;
}

// A button's two frames side by side: raised, then pressed.
NamedPicture PetStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                      const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kPetButton : kPetWell, f == 1);
    if (!word.empty()) painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kPetInk);
  }
  return p;
}

void AddAllPetPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The panel of the pet window and of the house information window (both
  // stand on "pad001"): no title of either written on it.
  NamedPicture window = PetPanel("pad001", 535, 421);
  Bevel(window, 56, 223, 218, 345, kPetWell, true);     // the food cells
  Bevel(window, 80, 70, 220, 180, kPetWell, true);      // the figure
  Bevel(window, 270, 55, 480, 296, kPetWell, true);     // the values, down past the loan's periods
  // The house window writes its furnishing hint in dark blue above them.
  Bevel(window, 118, 18, 404, 40, kPetPaper, true);
  AddPetPicture(out, std::move(window));
  const std::pair<const char*, const char*> buttons[] = {{"pad006", "责骂"}, {"pad007", "处罚"}, {"pad008", "抛弃"},
                                                         {"pad022", "改名"}, {"pad010", "技能"}, {"pad011", "成长"},
                                                         {"pet002", "钱庄"}, {"pet003", "外出"}};
  for (const auto& [name, word] : buttons) {
    AddPetPicture(out, PetStrip(name, 48, 20, word, painter));
    AddPetPicture(out, PetStrip(std::string(name) + "s", 48, 20, word, painter));
  }
  // The house information window's buttons (its 授权 is the workers'
  // window's "home03").
  const std::pair<const char*, const char*> houseButtons[] = {{"home01", "出租"}, {"home02", "卖屋"}, {"home04", "撤权"},
                                                              {"home06", "缴款"}, {"home08", "招牌"}, {"home09", "关门"},
                                                              {"Market14", "开门"}};
  for (const auto& [name, word] : houseButtons) {
    AddPetPicture(out, PetStrip(name, 48, 20, word, painter));
    AddPetPicture(out, PetStrip(name == std::string("Market14") ? std::string("Market15") : std::string(name) + "s", 48,
                                20, word, painter));
  }
  AddPetPicture(out, PetStrip("pad002", 16, 20, "", painter));
  AddPetPicture(out, PetStrip("pad003", 16, 20, "", painter));
  AddPetPicture(out, PetStrip("pad004", 21, 18, "", painter));
  AddPetPicture(out, PetStrip("pad005", 21, 18, "", painter));
  AddPetPicture(out, PetStrip("new005", 15, 15, "+", painter));
  AddPetPicture(out, PetStrip("new006", 15, 15, "-", painter));
  AddPetPicture(out, PetStrip("yes001", 48, 20, "确定", painter));
  AddPetPicture(out, PetStrip("yes002", 48, 20, "取消", painter));
  AddPetPicture(out, PetPanel("ash002", 254, 240));
  NamedPicture list = PetPanel("alf001", 599, 422);
  Bevel(list, 70, 85, 260, 320, kPetWell, true);
  Bevel(list, 275, 85, 560, 140, kPetWell, true);
  Bevel(list, 300, 170, 450, 300, kPetWell, true);
  AddPetPicture(out, std::move(list));
  AddPetPicture(out, PetStrip("saf001", 56, 30, "领取", painter));
  AddPetPicture(out, PetStrip("saf002", 56, 30, "取消", painter));
  AddPetPicture(out, PetStrip("map011", 25, 25, "<", painter));
  AddPetPicture(out, PetStrip("map012", 25, 25, ">", painter));
  // The pet store: the goods grid on the left, the figure and price on the
  // right.
  NamedPicture store = PetPanel("pad017", 536, 425);
  Bevel(store, 40, 128, 246, 296, kPetWell, true);
  Bevel(store, 300, 110, 490, 260, kPetWell, true);
  // The store writes its hint in dark purple, 钱财/价钱 and 两 in blue and
  // the money and price in near black: they stand on pale plates.
  Bevel(store, 162, 27, 382, 53, kPetPaper, true);
  Bevel(store, 66, 85, 240, 111, kPetPaper, true);
  Bevel(store, 313, 264, 488, 290, kPetPaper, true);
  AddPetPicture(out, std::move(store));
  // The errand window: the pet's items (or the catalogue) on the left, the
  // chosen on the right, the name field above them.
  NamedPicture errand = PetPanel("pad027", 469, 465);
  painter.Draw(errand, 30, 20, "Q宝生活技能", kPetInk);
  Bevel(errand, 64, 102, 190, 346, kPetWell, true);
  Bevel(errand, 272, 102, 398, 346, kPetWell, true);
  AddPetPicture(out, std::move(errand));
  // The page captions 22 x 22 each, the upper row for the other script.
  NamedPicture captions = Filled("pad026", 132, 44, 0);
  const char* const kCaptions[6] = {"买", "卖", "存", "修", "送", "寻"};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t i = 0; i < 6; ++i) {
      Bevel(captions, 22 * i, 22 * row, 22 * i + 22, 22 * row + 22, kPetButton, false);
      painter.DrawCentred(captions, Rect{22 * i, 22 * row, 22 * i + 22, 22 * row + 22}, kCaptions[i], kPetInk);
    }
  AddPetPicture(out, std::move(captions));
  NamedPicture thumb = Filled("seaf04", 26, 20, 0);
  Bevel(thumb, 4, 0, 22, 20, kPetButton, false);
  AddPetPicture(out, std::move(thumb));
  AddPetPicture(out, PetStrip("pad018", 17, 20, "", painter));
  AddPetPicture(out, PetStrip("pad019", 17, 20, "", painter));
  AddPetPicture(out, PetStrip("pad020", 74, 32, "确定", painter));
  AddPetPicture(out, PetStrip("pad021", 74, 32, "取消", painter));
  AddPetPicture(out, PetPanel("add007", 290, 300));
  // The pet trade: the two names on pale boxes above (the window writes
  // them blue), the figure and its values (yellow and white, outlined) on
  // the left, the offered items on the right, the money label's pale plate
  // (near-black digits, right-aligned at 313..413) left of its button.
  NamedPicture trade = PetPanel("pad012", 536, 425);
  painter.Draw(trade, 236, 14, "Q宝交易", kPetInk);
  Bevel(trade, 112, 43, 266, 64, kPetPaper, true);
  Bevel(trade, 333, 43, 452, 64, kPetPaper, true);
  Bevel(trade, 110, 70, 266, 200, kPetWell, true);
  Bevel(trade, 78, 205, 266, 312, kPetWell, true);
  Bevel(trade, 354, 72, 438, 320, kPetWell, true);
  Bevel(trade, 310, 330, 415, 351, kPetPaper, true);
  AddPetPicture(out, std::move(trade));
  AddPetPicture(out, PetStrip("pad013", 21, 17, "<", painter));
  AddPetPicture(out, PetStrip("pad014", 21, 17, ">", painter));
  AddPetPicture(out, PetStrip("pad23", 24, 38, "加", painter));
  // The trade's item choice and the pet's bag: the inventory page behind
  // its tabs on the left, the chosen items or the bag on the right.
  for (const auto& [name, h] : {std::pair<const char*, int32_t>{"ptr004", 330}, {"pbk001", 350}}) {
    NamedPicture choice = PetPanel(name, 470, h);
    Bevel(choice, 15, 65, 220, 232, kPetWell, true);
    Bevel(choice, 265, 35, 430, 280, kPetWell, true);
    AddPetPicture(out, std::move(choice));
  }
  const char* const kTabs[4] = {"第一页", "第二页", "第三页", "第四页"};
  for (int32_t t = 0; t < 4; ++t) AddPetPicture(out, PetStrip("ptr00" + std::to_string(5 + t), 48, 20, kTabs[t], painter));
  AddPetPicture(out, PetStrip("pbk002", 48, 20, "存入", painter));
  AddPetPicture(out, PetStrip("pbk003", 48, 20, "取出", painter));
}

// The pets for sale: their kinds as items with their prices.
ItemRecord PetKindItem(uint16_t id, const char* name, int32_t price) {
  ItemRecord r{};
  r.SetPrice(price);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(20);
  r.SetWeight(0);
  r.SetFullValue(1);
  r.SetDescription("Q宝，向Q宝商人购买");
  return r;
}

ItemRecord PetFood(uint16_t id, const char* name, const char* description) {
  ItemRecord r{};
  r.SetPrice(50);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(20);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription(description);
  return r;
}

}  // namespace

void AddPetWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllPetPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllPetPictures(pictures, LabelPainter(glyphs));
  }
}

void AddPetFoodItems(std::vector<ItemRecord>& items) {
  static const char* const kNames[17] = {"百味饲料", "鲜果饲料", "竹叶饲料", "鱼干饲料", "嫩草饲料", "谷粒饲料",
                                         "肉骨饲料", "萝卜饲料", "药草饲料", "蜜糖点心", "杂粮饲料", "虫干饲料",
                                         "养生饲料", "花蜜饲料", "海藻饲料", "松果饲料", "山果饲料"};
  for (uint16_t i = 0; i < 17; ++i)
    items.push_back(PetFood(static_cast<uint16_t>(54001 + i), kNames[i], "Q宝吃的饲料，在Q宝状态里按右键喂食"));
}

namespace {

constexpr const char* kPetKindNames[19] = {"小狗宝", "小猫宝", "小猪宝", "小兔宝", "小鹿宝", "小熊宝", "小猴宝",
                                           "猫头鹰", "蝙蝠宝", "小羊宝", "小鸭宝", "松鼠宝", "小狐宝", "水獭宝",
                                           "小象宝", "小龙宝", "小牛宝", "绵羊宝", "蚕宝宝"};

}  // namespace

std::string DemoPetKindName(uint16_t kind) {
  return kind >= 52001 && kind <= 52019 ? kPetKindNames[kind - 52001] : std::string();
}

void AddPetKindItems(std::vector<ItemRecord>& items) {
  for (uint16_t i = 0; i < 19; ++i) {
    const auto kind = static_cast<uint16_t>(52001 + i);
    items.push_back(PetKindItem(kind, kPetKindNames[i], DemoPetKindPrice(kind)));
  }
}

void AddPetFoodCarried(std::vector<DemoCarried>& carried) {
  for (uint16_t id : {54002, 54008, 54010}) carried.push_back({id, 0, 1});
}

void AddDemoPetBoarding(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  // Its report asks the server, which answers with the pet list that opens
  // the boarded-pet window.
  AddDemoServerEvent(pack, kDemoPetBoardEvent, kDemoPetBoardText);
  texts.push_back({kDemoPetBoardText, "Q宝管家：寄养的Q宝都在这里，看看要领回哪一只。"});
  texts.push_back({kDemoPetBoardAnswerText, "Q宝寄养所"});
}

}  // namespace databuilder
