// Writers for the item and NPC tables: Dat\Item3.dat, Dat\Item4.dat,
// Dat\SuitStone.dat, Dat\Npc3.Dat, Dat\Npc4.Dat, and the item-extra records
// that the server sends. Records are built with the client's own record types
// and scrambled with the constants the client unscrambles with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "databuilder.h"
#include "res/item_table.h"
#include "res/npc_table.h"

namespace databuilder {

// An item file: the header record first when header is given (stored as
// is), then each item scrambled. Dat\Item3.dat starts with a header;
// Dat\Item4.dat holds items only (its first record becomes the header only
// when no Dat\Item3.dat exists).
std::vector<uint8_t> BuildItemFile(std::span<const ItemRecord> items,
                                   const ItemRecord* header = nullptr);
// Dat\Item3.dat with an all-zero header record.
std::vector<uint8_t> BuildItem3File(std::span<const ItemRecord> items);
// Dat\Item4.dat.
std::vector<uint8_t> BuildItem4File(std::span<const ItemRecord> items);

// Dat\SuitStone.dat: plain records, then a record with key 0 when terminate.
std::vector<uint8_t> BuildSuitStoneFile(std::span<const SuitStoneRecord> stones,
                                        bool terminate = true);

// An NPC file: a header record, then each NPC scrambled. For Npc4 each name
// gets the extra first byte that the loader removes (names there hold at
// most 19 bytes).
std::vector<uint8_t> BuildNpcFile(std::span<const NpcRecord> npcs, bool npc4);

// The payload of an item-extra message: the records back to back.
std::vector<uint8_t> BuildItemExtraPayload(std::span<const ItemExtraRecord> records);

// Writes bytes to dir / gamePath ("Dat\Item3.dat"), creating the folders.
void WriteItemTableFile(const std::filesystem::path& dir, std::string_view gamePath,
                   std::span<const uint8_t> bytes);

// Writes item, suit-stone and NPC table files under dir that hold no entries
// of their own (the client then knows only its built-in items).
void WriteEmptyItemTables(const std::filesystem::path& dir);

// The command "item-tables OUTDIR".
Command ItemTablesCommand();

}  // namespace databuilder
