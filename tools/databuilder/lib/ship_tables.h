// The sea's two data tables: dat\ShipItem.dat (the ship parts) and
// dat\SerShip.Dat (the NPC ships' names and homes), in the layouts the
// client reads (features/ships/ship_tables.h).
#pragma once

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

// "ship-items FILE" and "ser-ships FILE": the demo's tables.
Command ShipItemsCommand();
Command SerShipsCommand();

// The demo sea's parts and NPC ships.
std::vector<ShipItemRecord> DemoShipItems();
std::vector<SerShipRow> DemoSerShips();

}  // namespace databuilder
