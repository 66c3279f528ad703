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
