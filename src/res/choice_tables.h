// The game-data tables of the item and work choices, each read from its own
// data file (all integers little-endian, nothing after the last record):
// - dat\ProspectBase.dat: the first resource of each family of prospecting
//   tools: int32 count (0..64), then per row three tool item ids and the
//   base (u16 each; ids 1..65535, base 1..65502 so that base + 33 fits).
// - dat\BookTable.dat: the books a bookbinding list offers: int32 count
//   (0..245) and that many secret-book ids, then int32 count (0..243) and
//   that many manual ids (u16, 1..65535).
// - dat\Removable.dat: the item ids the command bar's removal list offers:
//   int32 count (0..64), then per range the first and last id (u16,
//   1 <= first <= last).
// - dat\NoMemoryWalk.dat: the maps on which the movement art refuses the
//   walk to a memory point: int32 count (0..256), then per range the first
//   and last map number (u16, first <= last).
// A file that is missing or refused leaves its table empty and is logged
// once; the choices then offer nothing from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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
  static constexpr size_t kMaxProspectRows = 64;
  static constexpr size_t kMaxSecretBooks = 245;
  static constexpr size_t kMaxManuals = 243;
  static constexpr size_t kMaxRemovableRanges = 64;
  static constexpr size_t kMaxNoMemoryWalkRanges = 256;
  // Resources past the base a prospecting list may offer.
  static constexpr int32_t kProspectResources = 33;

  std::vector<ProspectBaseRow> ProspectBases;
  std::vector<uint16_t> SecretBooks;
  std::vector<uint16_t> Manuals;
  std::vector<ItemIdRange> Removable;
  std::vector<MapNumberRange> NoMemoryWalkMaps;
};

inline constexpr const char* kProspectBaseFile = "dat\\ProspectBase.dat";
inline constexpr const char* kBookTableFile = "dat\\BookTable.dat";
inline constexpr const char* kRemovableFile = "dat\\Removable.dat";
inline constexpr const char* kNoMemoryWalkFile = "dat\\NoMemoryWalk.dat";

// The readers: false with error set (naming the file by shownName) for a
// wrong count, a size that does not match it or a value out of range; out is
// left alone on failure.
bool ReadProspectBases(const uint8_t* data, size_t size, const std::string& shownName,
                       std::vector<ProspectBaseRow>& out, std::string& error);
bool ReadBookTables(const uint8_t* data, size_t size, const std::string& shownName, std::vector<uint16_t>& secretBooks,
                    std::vector<uint16_t>& manuals, std::string& error);
bool ReadRemovableRanges(const uint8_t* data, size_t size, const std::string& shownName,
                         std::vector<ItemIdRange>& out, std::string& error);
bool ReadNoMemoryWalkMaps(const uint8_t* data, size_t size, const std::string& shownName,
                          std::vector<MapNumberRange>& out, std::string& error);

// The writers (the data builder's side). Throw std::invalid_argument for a
// table the reader would refuse.
std::vector<uint8_t> WriteProspectBases(const std::vector<ProspectBaseRow>& rows);
std::vector<uint8_t> WriteBookTables(const std::vector<uint16_t>& secretBooks, const std::vector<uint16_t>& manuals);
std::vector<uint8_t> WriteRemovableRanges(const std::vector<ItemIdRange>& ranges);
std::vector<uint8_t> WriteNoMemoryWalkMaps(const std::vector<MapNumberRange>& ranges);

// The tables in use: read from the data folder on the first call.
const ItemChoiceTables& LoadedItemChoiceTables();
// Puts tables in place of the files (tests, tools); Forget makes the next
// call read the files again.
void SetItemChoiceTables(const ItemChoiceTables& tables);
void ForgetItemChoiceTables();

// Lookups over the tables in use: the first resource of a prospecting tool
// (0 for any other tool), whether the removal list offers an item, and the
// two book lists of the bookbinding choice (secret books, manuals).
int32_t ProspectBase(uint16_t toolId);
bool DiscardableItem(uint16_t itemId);
// Whether the movement art refuses the walk to a memory point on the map.
bool MemoryWalkRefused(int32_t map);
const std::vector<uint16_t>& SecretBookTable();
const std::vector<uint16_t>& ManualBookList();
