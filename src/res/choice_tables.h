// The tables of the item and work choices, fixed by the game:
// - the first resource of each family of prospecting tools;
// - the books a bookbinding list offers (the game gives their count and
//   first ids; the rest are the next ids in order);
// - the item ids the command bar's removal list offers;
// - the maps on which the movement art refuses the walk to a memory point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ProspectBaseRow {
  std::array<uint16_t, 3> Tools{};
  uint16_t Base = 0;
};

struct ItemIdRange {
  uint16_t First = 0;
  uint16_t Last = 0;
};

// An inclusive span of map numbers.
struct MapNumberRange {
  uint16_t First = 0;
  uint16_t Last = 0;
};

struct ItemChoiceTables {
  static constexpr size_t kSecretBooks = 245;
  static constexpr size_t kManuals = 243;
  // Resources past the base a prospecting list may offer.
  static constexpr int32_t kProspectResources = 33;

  std::vector<ProspectBaseRow> ProspectBases;
  std::vector<uint16_t> SecretBooks;
  std::vector<uint16_t> Manuals;
  std::vector<ItemIdRange> Removable;
  std::vector<MapNumberRange> NoMemoryWalkMaps;
};

// The game's tables.
const ItemChoiceTables& GameItemChoiceTables();

// Lookups over the tables: the first resource of a prospecting tool (0 for
// any other tool), whether the removal list offers an item, and the two book
// lists of the bookbinding choice (secret books, manuals).
int32_t ProspectBase(uint16_t toolId);
bool DiscardableItem(uint16_t itemId);
// Whether the movement art refuses the walk to a memory point on the map.
bool MemoryWalkRefused(int32_t map);
const std::vector<uint16_t>& SecretBookTable();
const std::vector<uint16_t>& ManualBookList();
