#include "demo_autopanel.h"

#include "tables.h"

namespace databuilder {

namespace {

MoveMapRecord Place(const char* name, int32_t map, int32_t x, int32_t y) {
  MoveMapRecord r;
  r.PlaceName = name;
  r.Destination1 = map;
  r.Destination2 = x;
  r.Destination3 = y;
  return r;
}

MoveMapRecord Heading(const char* name) {
  MoveMapRecord r;
  r.HeadingFlag = 1;
  r.PlaceName = name;
  return r;
}

}  // namespace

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
  static constexpr Named kListed[] = {
      {49058, "圣兽精魄一"}, {49059, "圣兽精魄二"}, {49060, "圣兽精魄三"}, {49061, "圣兽精魄四"},
      {49062, "圣兽精魄五"}, {49063, "圣兽精魄六"}, {49010, "总坛石墙"}, {49011, "总坛铁门"},
      {49012, "总坛箭塔"}, {49013, "总坛烽火台"}, {49014, "总坛哨岗"}, {49015, "总坛练武台"},
      {49016, "总坛兵器架"}, {49017, "总坛粮仓"}, {49018, "总坛药房"}, {49019, "总坛铁匠铺"},
      {49020, "总坛马厩"}, {49021, "总坛议事厅"}, {49022, "总坛藏经阁"}, {49025, "总坛灯笼"},
      {49026, "总坛旗杆"}, {49064, "总坛石狮"}, {49065, "总坛铜鼎"}, {49066, "总坛屏风"},
      {49067, "总坛牌坊"}, {49068, "总坛水井"}, {49069, "总坛花圃"}, {49070, "总坛假山"}};
  for (const Named& n : kListed) {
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

void AddAutoPanelRecipes(std::vector<RecipeRow>& rows) {
  RecipeRow hq;
  hq.Product = DemoHqComposeItem;
  // The organisation's wood, which the composing list names itself.
  hq.Materials = {{44156, 1}};
  rows.push_back(hq);
}

void AddAutoPanelCarried(std::vector<DemoCarried>& carried) {
  for (int i = 0; i < 3; ++i) carried.push_back({DemoLifePotionItem, 0, 1});
}

}  // namespace databuilder
