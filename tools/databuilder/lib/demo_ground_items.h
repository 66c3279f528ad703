// The things the demo server lays on the ground of the demo's map: three
// items and a skeleton. Their rows of the item table (name, kind, weight 0,
// picture names) and their pictures: the map pictures show the item's name
// in the game's font on a coloured tile, and go into the patch archive
// pic\add.mrg beside an inventory icon each. The ids are the test server's
// (its demo_lying_things.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "res/item_table.h"

namespace databuilder {

struct DemoGroundItemRow {
  uint16_t id;
  const char* name;      // GBK
  const char* picture;   // the map picture's name (at most 5 bytes)
  uint16_t color;
};
const std::vector<DemoGroundItemRow>& DemoGroundItemRows();
std::vector<ItemRecord> DemoGroundItemRecords();

// Writes pic\add.mrg with their pictures (the demo's item table takes the
// records with its other items); the words come from the font file, or from
// the pattern glyphs without one.
void WriteDemoGroundItems(const std::filesystem::path& dir, const std::string& fontFile);

}  // namespace databuilder
