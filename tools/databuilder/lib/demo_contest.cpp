/*
 * Supplies the contest demo's tables as plain data: an item record and a carried entry tied by the
 * same id, the world texts, and the treasure positions. The file under dat and the treasures
 * command both serialise the one position list, so they get the same content.
 */
#include "demo_contest.h"

#include <cstdio>
#include <exception>

#include "mrg_writer.h"

namespace databuilder {

void AddContestItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(2000);
  r.SetName("小型置物箱");
  r.SetId(DemoStorageBoxItem);
  r.SetKind(26);
  r.SetWeight(2);
  r.SetFullValue(1);
  r.SetDescription("可存放物品的箱子，使用后可领取或存入");
  items.push_back(r);
}

void AddContestCarried(std::vector<DemoCarried>& carried) { carried.push_back({DemoStorageBoxItem, 0, 1}); }

std::vector<WorldTextEntry> DemoContestWorldTexts() {
  // Indices count from 0 within each table name, so they restart at the first BossAnnouncements
  // row.
  return {
      {"StorageBoxHeaders", 0, "  物品名称                数量"},
      {"StorageBoxHeaders", 1, "  物品名称                数量"},
      {"StorageBoxHeaders", 2, "  物品名称                数量"},
      {"BossAnnouncements", 0, "「风怪」施展『狂风卷』"},
      {"BossAnnouncements", 1, "「风怪」施展『飞沙阵』"},
      {"BossAnnouncements", 2, "「风怪」施展『龙卷风』"},
      {"BossAnnouncements", 3, "「雷怪」施展『落雷击』"},
      {"BossAnnouncements", 4, "「雷怪」施展『雷光阵』"},
      {"BossAnnouncements", 5, "雷怪无敌开始"},
      {"BossAnnouncements", 6, "雷怪无敌时间结束"},
  };
}

std::vector<TreasurePosition> DemoTreasurePositions() {
  return {{1000, 1440, 1040}, {1000, 1600, 880}, {1000, 1200, 1200}, {1300, 700, 600}};
}

void WriteContestFiles(const std::filesystem::path& dir) {
  // Creates missing parents and accepts folders that exist, so the write below has its directory;
  // a failure throws to the caller.
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "TreasurePos.dat", WriteTreasurePositions(DemoTreasurePositions()));
}

Command TreasuresCommand() {
  return {"treasures", "treasures OUTFILE  (the treasure NPCs' positions dat\\TreasurePos.dat: count, then map, x, y)",
          [](int argc, char** argv) {
            // The arguments start after the subcommand's name, so argv[0] is OUTFILE. Wrong usage
            // returns 2, an exception while writing 1.
            if (argc != 1) {
              std::fputs("usage: databuilder treasures OUTFILE\n", stderr);
              return 2;
            }
            try {
              WriteFileBytes(argv[0], WriteTreasurePositions(DemoTreasurePositions()));
            } catch (const std::exception& e) {
              std::fprintf(stderr, "treasures: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
