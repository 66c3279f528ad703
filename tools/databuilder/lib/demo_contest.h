// The contest events' demo: a small storage box that the character carries
// (using it lists the three things the test server keeps in it), and the
// texts of the storage lists' headers and the board event's bosses; the
// treasure NPCs' positions (dat\TreasurePos.dat, a few of our own).
#pragma once

#include <filesystem>
#include <vector>

#include "databuilder.h"
#include "stage/treasure_positions.h"

#include "demo_items.h"
#include "tables.h"

namespace databuilder {

inline constexpr uint16_t DemoStorageBoxItem = 37122;

// The box's record, added to the demo's item table.
void AddContestItems(std::vector<ItemRecord>& items);
// The box, carried once after everything else.
void AddContestCarried(std::vector<DemoCarried>& carried);
// StorageBoxHeaders and BossAnnouncements of the world-text file.
std::vector<WorldTextEntry> DemoContestWorldTexts();
// The demo's treasure positions: three on the village map, one elsewhere.
std::vector<TreasurePosition> DemoTreasurePositions();
// dat\TreasurePos.dat under dir.
void WriteContestFiles(const std::filesystem::path& dir);
// treasures OUTFILE: the demo's table.
Command TreasuresCommand();

}  // namespace databuilder
