// The sea's two data tables: dat\ShipItem.dat (the ship parts) and
// dat\SerShip.Dat (the NPC ships' names and homes), in the layouts the
// client reads (features/ships/ship_tables.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "databuilder.h"
#include "features/ships/ship_tables.h"

namespace databuilder {

// The file's bytes; throws std::invalid_argument for a name longer than 20
// bytes.
std::vector<uint8_t> ShipItemFileBytes(const std::vector<ShipItemRecord>& rows);

struct SerShipRow {
  int32_t Id = 0;
  std::string Name;  // at most 22 bytes
  uint16_t HomeX = 0, HomeY = 0;
};
// The file's bytes (31 per record, no header); throws std::invalid_argument
// for a name longer than 22 bytes.
std::vector<uint8_t> SerShipFileBytes(const std::vector<SerShipRow>& rows);

// dat\snowlen.dat, the throw-range table: one 124-byte record per row
// (a length byte 123, then 31 fields of 3 characters, right-aligned and
// blank-padded, separated by ","). Throws std::invalid_argument for a
// distance above 999 or more than 360 rows.
using ThrowRangeRow = std::array<uint16_t, 31>;
std::vector<uint8_t> ThrowRangeFileBytes(const std::vector<ThrowRangeRow>& rows);
// The demo's 360 rows: every bearing reaches 120 pixels at 15 degrees and
// 12 more per degree up to 480 at 45.
std::vector<ThrowRangeRow> DemoThrowRanges();

// "ship-items FILE", "ser-ships FILE" and "snow-ranges FILE": the demo's
// tables.
Command ShipItemsCommand();
Command SerShipsCommand();
Command ThrowRangesCommand();

// The demo sea's parts and NPC ships.
std::vector<ShipItemRecord> DemoShipItems();
std::vector<SerShipRow> DemoSerShips();

}  // namespace databuilder
