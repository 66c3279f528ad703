#include "demo_costumes.h"
#include "demo_slot_machines.h"
#include "demo_wedding.h"
#include "demo_farm.h"
#include "demo_items.h"

#include "demo_holy_forge.h"
#include "demo_rebirth_imp.h"

#include "demo_escort.h"

#include "demo_advanced_skills.h"
#include "demo_growth.h"
#include "demo_stable.h"
#include "demo_autopanel.h"
#include "demo_choices.h"
#include "demo_contest.h"
#include "demo_event_lists.h"
#include "demo_pet_window.h"
#include "demo_quiz.h"
#include "demo_stall.h"
#include "reward_files.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "demo_shipyard.h"
#include "demo_element_sage.h"
#include "demo_famous_battle.h"
#include "demo_sea_hq.h"


namespace databuilder {

namespace {

ItemRecord DemoItem(uint16_t id, const char* name, uint8_t kind, uint8_t slot, uint8_t weight, uint8_t full,
                    const char* description, int32_t price = 100) {
  ItemRecord r{};
  r.SetPrice(price);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(kind);
  r.SetEquipSlot(slot);
  r.SetWeight(weight);
  r.SetFullValue(full);
  r.SetDescription(description);
  return r;
}

}  // namespace

std::vector<ItemRecord> DemoItemRecords() {
  // Kinds: 1 and 2 are carried on the first page, 20 and 25 (books) on the third.
  std::vector<ItemRecord> items;
  items.push_back(DemoItem(DemoSwordItem, "练习木剑", 1, 6, 4, 100, "演示用的木剑"));
  ItemRecord pill = DemoItem(DemoPillItem, "回精丸", 20, 0, 1, 1, "服用后恢复精");
  pill.SetEffect(0, 22, DemoPillEssence);
  items.push_back(pill);
  items.push_back(DemoItem(DemoRobeItem, "粗布长袍", 2, 3, 3, 100, "演示用的布袍"));
  // Weapons (page 1).
  items.push_back(DemoItem(11902, "精钢刀", 1, 6, 6, 100, "演示用的钢刀", 1200));
  ItemRecord spear = DemoItem(DemoSpearItem, "红缨枪", 2, 6, 7, 100, "演示用的长枪", 1500);
  spear.SetEffect(0, 30, 3);
  spear.SetEffect(1, 35, -2);
  // It takes two sockets: the drill below lists it.
  spear.SetTradeClass(11);
  spear.SetLevelValue(2);
  items.push_back(spear);
  // Armour (page 2).
  items.push_back(DemoItem(12902, "皮盔", 10, 1, 3, 100, "演示用的皮盔", 800));
  items.push_back(DemoItem(12903, "布靴", 11, 9, 2, 100, "演示用的布靴", 300));
  ItemRecord ring = DemoItem(12904, "铜戒", 12, 8, 1, 100, "演示用的戒指", 2000);
  ring.SetEffect(0, 33, 2);
  items.push_back(ring);
  // Others (page 3): a strength pill, the waist pack and the bag the
  // inventory window names.
  ItemRecord strength = DemoItem(28902, "臂力丹", 20, 0, 1, 1, "服用后臂力提升", 500);
  strength.SetEffect(0, 30, 3);
  items.push_back(strength);
  items.push_back(DemoItem(40943, "霹雳腰包", 20, 0, 2, 1, "挂在腰间的小包，可放七件物品", 3000));
  items.push_back(DemoItem(58276, "百纳袋", 20, 0, 1, 1, "可存放物品的袋子", 5000));
  // Raw materials (page 4).
  items.push_back(DemoItem(34901, "铁矿石", 34, 0, 5, 1, "打铁用的原料", 50));
  items.push_back(DemoItem(34902, "木材", 34, 0, 4, 1, "做木工的原料", 30));
  items.push_back(DemoItem(34903, "丝绸", 45, 0, 1, 1, "缝纫用的原料", 80));
  // Items to use from the inventory or a shortcut slot (page 3): a pill with
  // its effect time, a flower, a sky lantern; and a gathering tool, of the
  // tool kind: page 3, where a work tool is held while it works.
  items.push_back(DemoItem(DemoKillPillItem, "杀气不减丹", 20, 0, 1, 1, "服用后二十分钟杀气不减", 800));
  items.push_back(DemoItem(40304, "玫瑰花", 20, 0, 1, 1, "送给心上人的花", 200));
  items.push_back(DemoItem(40497, "天灯", 20, 0, 1, 1, "写上心愿放上天的灯", 300));
  items.push_back(DemoItem(45007, "铁镐", 35, 0, 3, 100, "采矿用的工具", 600));
  // The prize clerk's ten prizes and two bonus items.
  const std::pair<uint16_t, const char*> prizes[] = {
      {11176, "龙吟枪"}, {14091, "追风靴"}, {12177, "玄铁甲"}, {13101, "紫金冠"}, {18116, "护心镜"}, {15115, "凝霜护腕"},
      {27173, "青锋剑"}, {25082, "流星锤"}, {20085, "白玉佩"}, {22093, "乌金刀"}, {58591, "翡翠"},   {58592, "明珠"}};
  for (const auto& [id, name] : prizes) items.push_back(DemoItem(id, name, 1, 0, 2, 100, "活动奖品"));
  // The tournament prizes of grades 1 and 2 the prize choice shows (not
  // carried): the same fifteen pieces, gold for first grade, silver for
  // second.
  static const char* const kRacePrizeNames[15] = {"战甲", "战刀", "护甲", "战靴", "护腕", "头盔", "长剑", "披风",
                                                  "宝剑", "护符", "冠冕", "短刀", "长枪", "腰带", "玉佩"};
  const uint16_t racePrizes[2][15] = {
      {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
      {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135}};
  for (int grade = 0; grade < 2; ++grade)
    for (int k = 0; k < 15; ++k) {
      const std::string name = std::string(grade == 0 ? "金" : "银") + kRacePrizeNames[k];
      items.push_back(DemoItem(racePrizes[grade][k], name.c_str(), 1, 0, 1, 100, "比武奖品"));
    }
  // The medicine bowl that composes (page 4) and its two medicines.
  items.push_back(DemoItem(45017, "药钵", 45, 0, 2, 100, "调配药物用的工具", 500));
  items.push_back(DemoItem(28063, "金创药", 20, 0, 1, 1, "外伤用的药", 300));
  items.push_back(DemoItem(28064, "回气散", 20, 0, 1, 1, "恢复气力的药", 300));
  items.push_back(DemoItem(28065, "大还丹", 20, 0, 1, 1, "要五匹丝绸才调得成的药", 900));
  // A martial-arts book (page 3).
  items.push_back(DemoItem(DemoBookItem, "罗汉拳谱", 25, 0, 1, 1, "研读后罗汉拳进一级"));
  // The teleport art's item (page 3; a kind item use leaves to its row).
  items.push_back(DemoItem(DemoTeleportItem, "传送符", 26, 0, 1, 1, "选一处传送点，施展传送术前往", 1000));
  // A firework: used, the cursor carries it until a click on the map
  // launches it there (a kind item use leaves to its row).
  items.push_back(DemoItem(DemoFireworkItem, "烟火", 26, 0, 1, 1, "点燃后在点选之处绽放", 200));
  // A socket drill: used, it lists the pieces that take sockets.
  items.push_back(DemoItem(DemoDrillItem, "打洞钻", 26, 0, 1, 1, "为可镶嵌的装备打洞", 500));
  // The tailor's tool first asks for the kind of piece (hat, coat ...),
  // then lists what it makes of that kind (page 4), and two of its pieces.
  items.push_back(DemoItem(DemoTailorItem, "裁缝工具", 45, 0, 2, 100, "先选衣帽种类再缝制", 500));
  items.push_back(DemoItem(DemoHatItem, "丝绸帽", 2, 0, 1, 100, "丝绸缝成的帽子", 400));
  items.push_back(DemoItem(DemoCoatItem, "丝绸衣", 2, 0, 2, 100, "丝绸缝成的衣裳", 600));
  AddAutoPanelItems(items);
  AddContestItems(items);
  AddStallItems(items);
  AddChoiceItems(items);
  AddWeddingItems(items);
  AddSlotMachineItems(items);
  AddFamousShopItems(items);
  AddFarmItems(items);
  AddPetFoodItems(items);
  AddPetKindItems(items);
  AddElixirItems(items);
  AddEventListItems(items);
  AddConfessionItems(items);
  AddAdvancedSkillItems(items);
  AddRewardItems(items);
  AddRepairItems(items);
  AddShipyardItems(items);
  AddCostumeItems(items);
  // The line master's tickets: line 1's own and the pass of every line.
  items.push_back(DemoItem(38001, "一环线车票", 20, 0, 1, 1, "一环线的车票"));
  items.push_back(DemoItem(38101, "车船通票", 20, 0, 1, 1, "各路车船都能搭乘的通票"));
  // The merchant's token (its use calls a merchant) and the poison manual
  // (its use opens the poison craft); light, so the bag stays within its load.
  items.push_back(DemoItem(58204, "商人令", 20, 0, 0, 1, "用后召来商人，可休息或买东西"));
  items.push_back(DemoItem(45016, "毒经", 20, 0, 0, 1, "用后可配制毒药"));
  // The training puppet (its use lists the six puppets, each a practice
  // fight) and the owl (its use sends it for a resource or calls it back);
  // weightless, so the bag stays within its load.
  items.push_back(DemoItem(58521, "练功木偶", 20, 0, 0, 1, "用后选择练功木偶的等级，开始练功"));
  items.push_back(DemoItem(58384, "寻宝枭", 20, 0, 0, 1, "用后派枭寻找资源或召回"));
  // The pet merchant's call scroll (its uses left in the extra byte), the
  // island ferry pass, the person finder and the study item of the logout
  // study; weightless.
  items.push_back(DemoItem(63036, "Q宝商人呼叫卷", 20, 0, 0, 1, "用后呼叫Q宝商人"));
  items.push_back(DemoItem(63534, "海岛船票", 20, 0, 0, 1, "用后选择欲前往的岛屿"));
  items.push_back(DemoItem(48021, "寻人符", 20, 0, 0, 1, "用后输入名字寻找在线玩家"));
  items.push_back(DemoItem(37368, "离线练功书", 20, 0, 0, 1, "用后选择离线时修练的武功"));
  // Two furniture items (groups 3 and 8 of the home editor), which the
  // house window lists in its slots; weightless.
  items.push_back(DemoItem(49506, "大型书柜", 20, 0, 0, 1, "布置家中所用的家具"));
  items.push_back(DemoItem(49503, "木板床", 20, 0, 0, 1, "布置家中所用的家具"));
  AddElementPillItems(items);
  AddStableItems(items);
  AddHolyForgeItems(items);
  AddRebirthImpItems(items);
  AddSeaHqItems(items);
  // Worn, not carried: the shoes of the light-foot jump (Alt+J).
  items.push_back(DemoItem(DemoJumpShoesItem, "踏云靴", 11, 9, 2, 100, "穿着时按Alt+J，再点地面即可轻功跳跃", 3000));
  AddAutoPanelRuleItems(items);
  for (size_t i = 0; i < items.size(); ++i) items[i].SetPictureNumber(static_cast<uint16_t>(DemoItemPictureBase + i + 1));
  return items;
}

std::vector<DemoCarried> DemoCarriedItems() {
  std::vector<DemoCarried> carried = {{DemoSwordItem, 1, 100}, {DemoPillItem, 0, 1}, {DemoPillItem, 0, 1}, {DemoPillItem, 0, 1},
          {DemoRobeItem, 1, 100},  {11902, 2, 79},       {DemoSpearItem, 3, 100}, {12902, 4, 80},
          {12903, 5, 50},          {12904, 6, 100},      {28902, 0, 1},        {40943, 0, 1},
          {58276, 0, 1},           {34901, 0, 1},        {34901, 0, 1},        {34902, 0, 1},
          {34903, 0, 1},           {DemoBookItem, 0, 1},  {DemoKillPillItem, 0, 1}, {DemoKillPillItem, 0, 1},
          {40304, 0, 1},           {40497, 0, 1},         {45007, 1, 100},      {45017, 1, 100},
          {DemoTeleportItem, 0, 1}, {DemoFireworkItem, 0, 1}, {DemoFireworkItem, 0, 1}, {DemoDrillItem, 0, 1},
          {DemoTailorItem, 1, 100}};
  AddAutoPanelCarried(carried);
  AddContestCarried(carried);
  AddStallCarried(carried);
  AddChoiceCarried(carried);
  AddWeddingCarried(carried);
  AddSlotMachineCarried(carried);
  AddFarmCarried(carried);
  AddPetFoodCarried(carried);
  AddElixirCarried(carried);
  AddEventListCarried(carried);
  AddConfessionCarried(carried);
  AddAdvancedSkillCarried(carried);
  AddRewardCarried(carried);
  AddRepairCarried(carried);
  AddShipyardCarried(carried);
  carried.push_back({58204, 0, 1});
  carried.push_back({45016, 0, 1});
  carried.push_back({58521, 0, 1});
  carried.push_back({58384, 0, 1});
  carried.push_back({63036, 0, 5});
  carried.push_back({63534, 0, 1});
  carried.push_back({48021, 0, 1});
  carried.push_back({37368, 0, 1});
  carried.push_back({49506, 0, 1});
  carried.push_back({49503, 0, 1});
  AddCostumeCarried(carried);
  AddStableCarried(carried);
  AddHolyForgeCarried(carried);
  AddRebirthImpCarried(carried);
  AddAutoPanelRuleCarried(carried);
  return carried;
}

std::vector<uint16_t> DemoItemPictureNumbers() {
  std::vector<uint16_t> numbers;
  for (const ItemRecord& r : DemoItemRecords()) numbers.push_back(r.PictureNumber());
  return numbers;
}

namespace {

constexpr uint8_t kCardItemKind = 44;

// A card's face: an upright card with a dark frame on the tile, its set's
// first character at the top and its number (the name's trailing digits) at
// the foot, so the cards of one set tell apart in the card window's grid.
void DrawCardFace(NamedPicture& icon, const std::string& name, const LabelPainter& painter) {
  const uint16_t paper = Rgb(236, 226, 196), ink = Rgb(120, 30, 30);
  for (int32_t y = 1; y < 35; ++y)
    for (int32_t x = 5; x < 31; ++x) {
      const bool frame = x < 7 || x > 28 || y < 3 || y > 32;
      icon.pixels[static_cast<size_t>(y * 36 + x)] = frame ? Rgb(70, 40, 30) : paper;
    }
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  painter.DrawCentred(icon, Rect{5, 2, 31, 18}, name.substr(0, 2), ink);
  painter.DrawCentred(icon, Rect{5, 18, 31, 34}, name.substr(digits), ink);
}

}  // namespace

uint16_t DemoItemFace(uint16_t id) {
  // The id's bits mixed first: ids of one family lie a fixed step apart,
  // which a plain remainder would give one face.
  const uint32_t h = id * 2654435761u;
  return Rgb(static_cast<int>(60 + (h >> 8) % 150), static_cast<int>(50 + (h >> 16) % 120),
             static_cast<int>(40 + (h >> 24) % 140));
}

void WriteDemoItemPictures(const std::filesystem::path& dir, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  LabelPainter painter(*glyphs);
  MrgWriter archive;
  for (const ItemRecord& r : DemoItemRecords()) {
    const uint16_t n = r.PictureNumber();
    const uint16_t face = DemoItemFace(r.Id());
    NamedPicture icon = Filled("icon", 36, 36, face);
    Bevel(icon, 0, 0, 36, 36, face, false);
    if (r.Kind() == kCardItemKind)
      DrawCardFace(icon, r.Name(), painter);
    else
      painter.DrawCentred(icon, Rect{0, 0, 36, 36}, r.Name().substr(0, 2), Rgb(255, 255, 255));
    char name[16];
    std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(n));
    archive.Add(name, PlainPicEntry(36, 36, icon.pixels));
    // The big picture of the item pop-up: the icon's face framed, with the
    // item's whole name (the slot machines' prize pictures, in a later
    // archive, take the place of theirs).
    NamedPicture big = Filled("big", 120, 120, face);
    Bevel(big, 0, 0, 120, 120, face, false);
    Bevel(big, 6, 6, 114, 114, face, true);
    painter.DrawCentred(big, Rect{0, 40, 120, 80}, r.Name(), Rgb(255, 255, 255));
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(n));
    archive.Add(name, JpegEntry(120, 120, big.pixels));
  }
  WriteGameArchive(dir, "pic\\add2.mrg", archive);
}

}  // namespace databuilder
