/*
 * Builds the automation panel's demo data: the map-point table, item records, carried items and
 * one recipe. Apart from the table writer, which creates its own file, the functions append to
 * lists the caller owns and look for no duplicates, so each should run once. Items and recipe meet
 * only through their ids: a carried entry or a recipe product needs the record that another
 * function here adds.
 */
#include "demo_autopanel.h"

#include <tuple>

#include "tables.h"

namespace databuilder {

namespace {

// A row that can be travelled to: the three destinations are the map, then x, then y. The heading
// flag keeps its default.
MoveMapRecord Place(const char* name, int32_t map, int32_t x, int32_t y) {
  MoveMapRecord r;
  r.PlaceName = name;
  r.Destination1 = map;
  r.Destination2 = x;
  r.Destination3 = y;
  return r;
}

// A title row: only the flag and the name are set, and the destinations keep their defaults.
MoveMapRecord Heading(const char* name) {
  MoveMapRecord r;
  r.HeadingFlag = 1;
  r.PlaceName = name;
  return r;
}

}  // namespace

// A place row holds no link to its heading, so the order alone groups them: the two places on map
// 1000 follow the first heading, the two on map 1305 the second.
std::vector<MoveMapRecord> DemoMoveMapPoints() {
  return {Heading("演武村"), Place("演武村", 1000, 480, 480), Place("村东", 1000, 620, 480),
          Heading("庭院"),   Place("庭院门口", 1305, 160, 150), Place("大厅", 1305, 220, 170)};
}

void WriteDemoMoveMap(const std::filesystem::path& dir) {
  WriteTableFile(dir, "dat\\PlugIn_MoveMap.dat", MoveMapFile(DemoMoveMapPoints()));
}

void AddAutoPanelItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(300);
  r.SetName("回血散");
  r.SetId(DemoLifePotionItem);
  r.SetKind(20);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription("服用后恢复气血");
  // Effect slot 0 acts on attribute 24, which is life, with the amount 300.
  r.SetEffect(0, 24, 300);
  items.push_back(r);
  ItemRecord hq{};
  hq.SetPrice(1000);
  hq.SetName("总坛木栅");
  hq.SetId(DemoHqComposeItem);
  hq.SetKind(34);
  hq.SetWeight(5);
  hq.SetFullValue(1);
  hq.SetDescription("总坛合成的建材");
  items.push_back(hq);
  // The other entries of the panel's compose list, named so that the list
  // reads; only the 总坛木栅 has a recipe. The first five (49053..49057)
  // are the sea headquarters' facilities, which its own items name.
  struct Named {
    uint16_t id;
    const char* name;
  };
  // The ids are written out because they have gaps: 49010 to 49022, then 49025 and 49026, then
  // 49058 to 49070. 49009 is left out because its record was added just above.
  static constexpr Named kListed[] = {
      {49058, "圣兽精魄一"}, {49059, "圣兽精魄二"}, {49060, "圣兽精魄三"}, {49061, "圣兽精魄四"},
      {49062, "圣兽精魄五"}, {49063, "圣兽精魄六"}, {49010, "总坛石墙"}, {49011, "总坛铁门"},
      {49012, "总坛箭塔"}, {49013, "总坛烽火台"}, {49014, "总坛哨岗"}, {49015, "总坛练武台"},
      {49016, "总坛兵器架"}, {49017, "总坛粮仓"}, {49018, "总坛药房"}, {49019, "总坛铁匠铺"},
      {49020, "总坛马厩"}, {49021, "总坛议事厅"}, {49022, "总坛藏经阁"}, {49025, "总坛灯笼"},
      {49026, "总坛旗杆"}, {49064, "总坛石狮"}, {49065, "总坛铜鼎"}, {49066, "总坛屏风"},
      {49067, "总坛牌坊"}, {49068, "总坛水井"}, {49069, "总坛花圃"}, {49070, "总坛假山"}};
  for (const Named& n : kListed) {
    // This record hides the potion's r of the outer scope, which was already copied into the list.
    ItemRecord r{};
    r.SetPrice(1000);
    r.SetName(n.name);
    r.SetId(n.id);
    r.SetKind(34);
    r.SetWeight(5);
    r.SetFullValue(1);
    r.SetDescription("总坛合成的建材");
    items.push_back(r);
  }
}

void AddAutoPanelRuleItems(std::vector<ItemRecord>& items) {
  // Each potion restores what its rule watches (attribute 24 life, 27
  // inner power, 55 killing spirit, 22 spirit, 26 god); weightless, so the
  // bag stays within its load.
  struct Potion {
    uint16_t id;
    const char* name;
    uint8_t attribute;
    const char* description;
  };
  static constexpr Potion kPotions[] = {
      {DemoAllRoundPotionItem, "万灵丹", 24, "气血、内力、精、神都能恢复"},
      {31906, "小还丹", 24, "服用后恢复少许气血"},
      {31908, "大补丸", 24, "服用后恢复大量气血"},
      {31909, "玉露丸", 24, "恢复气血与精神"},
      {DemoInnerPotionItem, "回内散", 27, "服用后恢复内力"},
      {31032, "聚气丹", 27, "服用后恢复少许内力"},
      {31035, "凝气丹", 27, "服用后恢复内力"},
      {31037, "培元丹", 27, "服用后恢复较多内力"},
      {31039, "固本丹", 27, "服用后恢复大量内力"},
      {31158, "小回内丹", 27, "服用后恢复少许内力"},
      {31159, "中回内丹", 27, "服用后恢复内力"},
      {31160, "大回内丹", 27, "服用后恢复大量内力"},
      {31101, "养神丹", 22, "恢复内力与精"},
      {DemoKillPotionItem, "杀气丹", 55, "服用后提升杀气"},
      {31123, "战意丹", 55, "服用后提升杀气"},
      {31124, "狂血丹", 55, "服用后提升较多杀气"},
      {31139, "怒气散", 55, "服用后提升少许杀气"},
      {31140, "怒气丹", 55, "服用后提升杀气"},
      {58400, "血煞丹", 55, "服用后提升大量杀气"},
  };
  for (const Potion& p : kPotions) {
    ItemRecord r{};
    r.SetPrice(300);
    r.SetName(p.name);
    r.SetId(p.id);
    r.SetKind(20);
    r.SetWeight(0);
    r.SetFullValue(1);
    r.SetDescription(p.description);
    // One effect slot is filled for each potion, and the amount is 300 throughout; the
    // descriptions' "a little" or "much" does not alter the record.
    r.SetEffect(0, p.attribute, 300);
    items.push_back(r);
  }
  // The timed rows' pill of the advanced skills and the double
  // proficiency pill.
  for (const auto& [id, name, description] :
       {std::tuple{DemoTimedPillItem, "正露丸", "服用后一段时间内武学精进"},
        std::tuple{DemoTimedDoubleItem, "熟练加倍丹", "服用后熟练度加倍"}}) {
    // No effect is set for these two, unlike the potions: the record only gives them a name, a
    // kind and a picture in the lists.
    ItemRecord r{};
    r.SetPrice(500);
    r.SetName(name);
    r.SetId(id);
    r.SetKind(20);
    r.SetWeight(0);
    r.SetFullValue(1);
    r.SetDescription(description);
    items.push_back(r);
  }
}

void AddAutoPanelRuleCarried(std::vector<DemoCarried>& carried) {
  // An id that appears twice becomes two entries of 1 rather than one entry of 2; the 1 equals the
  // full value in the items' records.
  for (uint16_t id : {DemoAllRoundPotionItem, DemoAllRoundPotionItem, DemoInnerPotionItem, DemoInnerPotionItem,
                      DemoKillPotionItem, DemoTimedPillItem, DemoTimedPillItem, DemoTimedDoubleItem})
    carried.push_back({id, 0, 1});
}

void AddAutoPanelRecipes(std::vector<RecipeRow>& rows) {
  RecipeRow hq;
  // The product's record comes from AddAutoPanelItems, so the two functions have to be used
  // together.
  hq.Product = DemoHqComposeItem;
  // The organisation's wood, which the composing list names itself.
  hq.Materials = {{44156, 1}};
  rows.push_back(hq);
}

void AddAutoPanelCarried(std::vector<DemoCarried>& carried) {
  // Three separate entries, each at the potion's full value of 1.
  for (int i = 0; i < 3; ++i) carried.push_back({DemoLifePotionItem, 0, 1});
}

}  // namespace databuilder
