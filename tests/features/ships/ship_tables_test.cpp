// The sea's two tables as the data builder writes them and the client reads
// them: the last duplicate part wins, stray bytes and an overlong NPC ship
// file, a count the file cannot hold.
#include "ship_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_items.h"
#include "platform/errors.h"
#include "features/ships/mir_boatmanager.h"

namespace {

TEST(ShipTables, PartsReadBackAndTheLastDuplicateIsFound) {
  std::vector<ShipItemRecord> rows = databuilder::DemoShipItems();
  ShipItemRecord again = rows[1];
  again.Name = "大火炮";
  again.Power = -3;
  rows.push_back(again);
  const auto read = ParseShipItemTable(databuilder::ShipItemFileBytes(rows));
  ASSERT_EQ(read.size(), rows.size());
  EXPECT_EQ(read[0].Name, "小桅杆");
  EXPECT_EQ(read[0].Power, 5);
  EXPECT_EQ(read[1].Materials[0].Item, 34901);
  EXPECT_EQ(read[1].Materials[0].Count, 3);
  EXPECT_EQ(read[2].Capacity, 2);
  EXPECT_EQ(read[3].Power, -3);
  TMir_BoatManager ships;
  ships.ShipItems = read;
  EXPECT_EQ(ships.IndexOfShipItem(21), 3);
  EXPECT_EQ(ships.IndexOfShipItem(11), 0);
  EXPECT_EQ(ships.IndexOfShipItem(99), -1);
  // A count above the records present is refused.
  auto bytes = databuilder::ShipItemFileBytes(rows);
  bytes.resize(bytes.size() - 1);
  EXPECT_THROW(ParseShipItemTable(bytes), ReadError);
  EXPECT_THROW(ParseShipItemTable({1, 0}), ReadError);
  EXPECT_TRUE(ParseShipItemTable({0, 0, 0, 0}).empty());
}

// The part-making window names each material by its item: every material
// of the demo's parts is a demo item with a name.
TEST(ShipTables, TheDemoPartsMaterialsAreNamedItems) {
  const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
  for (const ShipItemRecord& part : databuilder::DemoShipItems())
    for (const auto& m : part.Materials) {
      if (m.Item == 0) continue;
      const auto named = std::find_if(items.begin(), items.end(), [&](const ItemRecord& r) { return r.Id() == m.Item; });
      ASSERT_NE(named, items.end()) << part.Name << " needs item " << m.Item;
      EXPECT_FALSE(named->Name().empty()) << m.Item;
    }
}

TEST(ShipTables, NpcShipHomesKeepWholeRecordsOnly) {
  auto bytes = databuilder::SerShipFileBytes({{100000013, "海盗快船", 10100, 2300}, {100000026, "黑帆", 50, 60}});
  bytes.insert(bytes.end(), 10, 0x7F);  // ten stray bytes
  SerShipTable table;
  table.Parse(bytes);
  EXPECT_EQ(table.IndexOf(100000026), 1);
  EXPECT_EQ(table.NameAt(0), "海盗快船");
  EXPECT_EQ(table.HomeX(0), 10100);
  EXPECT_EQ(table.HomeY(1), 60);
  EXPECT_EQ(table.IndexOf(0x7F7F7F7F), -1);
  EXPECT_EQ(table.IndexOf(12345), -1);
  EXPECT_EQ(table.IdAt(-1), 0);
  EXPECT_EQ(table.NameAt(500), "");
  // A file longer than 500 records gives the first 500.
  std::vector<databuilder::SerShipRow> many;
  for (int32_t i = 0; i < 510; ++i) many.push_back({100000001 + 10 * i, "n", 1, 2});
  table.Parse(databuilder::SerShipFileBytes(many));
  EXPECT_EQ(table.IndexOf(100000001 + 10 * 499), 499);
  EXPECT_EQ(table.IndexOf(100000001 + 10 * 500), -1);
  EXPECT_THROW(databuilder::SerShipFileBytes({{1, std::string(23, 'x'), 0, 0}}), std::invalid_argument);
}

}  // namespace
