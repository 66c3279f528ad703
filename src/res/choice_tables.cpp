#include "res/choice_tables.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

uint16_t CtLe16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
int32_t CtLe32(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

void CtPut16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void CtPut32(std::vector<uint8_t>& b, int32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
}

// The count at offset at (0..limit); false with error set otherwise.
bool CtCount(const uint8_t* data, size_t size, size_t at, size_t limit, const std::string& shown, const char* what,
             size_t& count, std::string& error) {
  if (data == nullptr || size < at + 4) {
    error = shown + ": " + std::to_string(size) + " bytes, no " + what + " count";
    return false;
  }
  const int32_t n = CtLe32(data + at);
  if (n < 0 || static_cast<size_t>(n) > limit) {
    error = shown + ": " + what + " count " + std::to_string(n) + " outside 0.." + std::to_string(limit);
    return false;
  }
  count = static_cast<size_t>(n);
  return true;
}

bool CtSizeIs(size_t size, size_t expected, const std::string& shown, std::string& error) {
  if (size == expected) return true;
  error = shown + ": " + std::to_string(size) + " bytes, expected " + std::to_string(expected);
  return false;
}

bool ProspectRowOk(const ProspectBaseRow& r) {
  return std::none_of(r.Tools.begin(), r.Tools.end(), [](uint16_t t) { return t == 0; }) && r.Base >= 1 &&
         r.Base <= 65535 - ItemChoiceTables::kProspectResources;
}

bool RangeOk(const ItemIdRange& r) { return r.First >= 1 && r.First <= r.Last; }

// The id list at offset at: count then ids; the offset after it.
bool CtIds(const uint8_t* data, size_t size, size_t& at, size_t limit, const std::string& shown, const char* what,
           std::vector<uint16_t>& ids, std::string& error) {
  size_t n = 0;
  if (!CtCount(data, size, at, limit, shown, what, n, error)) return false;
  at += 4;
  if (size - at < n * 2) {
    error = shown + ": " + std::to_string(size) + " bytes, " + what + " list cut short";
    return false;
  }
  ids.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ids[i] = CtLe16(data + at + i * 2);
    if (ids[i] == 0) {
      error = shown + ": " + what + " " + std::to_string(i + 1) + " is 0";
      return false;
    }
  }
  at += n * 2;
  return true;
}

ItemChoiceTables LoadedTables;
bool LoadedTablesRead = false;

// The file's bytes through the reader; a refusal or a missing file is logged
// and leaves the table empty.
template <typename Read>
void LoadChoiceFile(const char* file, Read read) {
  const std::string shown = table_file::DisplayName(file);
  std::string error;
  try {
    const auto bytes = table_file::Read(file);
    if (!bytes)
      error = shown + ": missing";
    else
      read(bytes->data(), bytes->size(), shown, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("item choice tables " + error);
}

}  // namespace

bool ReadProspectBases(const uint8_t* data, size_t size, const std::string& shownName,
                       std::vector<ProspectBaseRow>& out, std::string& error) {
  size_t n = 0;
  if (!CtCount(data, size, 0, ItemChoiceTables::kMaxProspectRows, shownName, "row", n, error)) return false;
  if (!CtSizeIs(size, 4 + n * 8, shownName, error)) return false;
  std::vector<ProspectBaseRow> rows(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* at = data + 4 + i * 8;
    for (size_t k = 0; k < 3; ++k) rows[i].Tools[k] = CtLe16(at + k * 2);
    rows[i].Base = CtLe16(at + 6);
    if (!ProspectRowOk(rows[i])) {
      error = shownName + ": row " + std::to_string(i + 1) + " out of range";
      return false;
    }
  }
  out = std::move(rows);
  return true;
}

bool ReadBookTables(const uint8_t* data, size_t size, const std::string& shownName, std::vector<uint16_t>& secretBooks,
                    std::vector<uint16_t>& manuals, std::string& error) {
  size_t at = 0;
  std::vector<uint16_t> secret, manual;
  if (!CtIds(data, size, at, ItemChoiceTables::kMaxSecretBooks, shownName, "secret book", secret, error)) return false;
  if (!CtIds(data, size, at, ItemChoiceTables::kMaxManuals, shownName, "manual", manual, error)) return false;
  if (!CtSizeIs(size, at, shownName, error)) return false;
  secretBooks = std::move(secret);
  manuals = std::move(manual);
  return true;
}

bool ReadRemovableRanges(const uint8_t* data, size_t size, const std::string& shownName,
                         std::vector<ItemIdRange>& out, std::string& error) {
  size_t n = 0;
  if (!CtCount(data, size, 0, ItemChoiceTables::kMaxRemovableRanges, shownName, "range", n, error)) return false;
  if (!CtSizeIs(size, 4 + n * 4, shownName, error)) return false;
  std::vector<ItemIdRange> ranges(n);
  for (size_t i = 0; i < n; ++i) {
    ranges[i] = {CtLe16(data + 4 + i * 4), CtLe16(data + 6 + i * 4)};
    if (!RangeOk(ranges[i])) {
      error = shownName + ": range " + std::to_string(i + 1) + " out of order";
      return false;
    }
  }
  out = std::move(ranges);
  return true;
}

bool ReadNoMemoryWalkMaps(const uint8_t* data, size_t size, const std::string& shownName,
                          std::vector<MapNumberRange>& out, std::string& error) {
  size_t n = 0;
  if (!CtCount(data, size, 0, ItemChoiceTables::kMaxNoMemoryWalkRanges, shownName, "map range", n, error)) return false;
  if (!CtSizeIs(size, 4 + n * 4, shownName, error)) return false;
  std::vector<MapNumberRange> ranges(n);
  for (size_t i = 0; i < n; ++i) {
    ranges[i] = {CtLe16(data + 4 + i * 4), CtLe16(data + 6 + i * 4)};
    if (ranges[i].First > ranges[i].Last) {
      error = shownName + ": map range " + std::to_string(i + 1) + " out of order";
      return false;
    }
  }
  out = std::move(ranges);
  return true;
}

std::vector<uint8_t> WriteProspectBases(const std::vector<ProspectBaseRow>& rows) {
  if (rows.size() > ItemChoiceTables::kMaxProspectRows) throw std::invalid_argument("too many prospect base rows");
  std::vector<uint8_t> b;
  CtPut32(b, static_cast<int32_t>(rows.size()));
  for (const ProspectBaseRow& r : rows) {
    if (!ProspectRowOk(r)) throw std::invalid_argument("prospect base row out of range");
    for (uint16_t t : r.Tools) CtPut16(b, t);
    CtPut16(b, r.Base);
  }
  return b;
}

std::vector<uint8_t> WriteBookTables(const std::vector<uint16_t>& secretBooks, const std::vector<uint16_t>& manuals) {
  if (secretBooks.size() > ItemChoiceTables::kMaxSecretBooks || manuals.size() > ItemChoiceTables::kMaxManuals)
    throw std::invalid_argument("too many books");
  std::vector<uint8_t> b;
  for (const auto* list : {&secretBooks, &manuals}) {
    CtPut32(b, static_cast<int32_t>(list->size()));
    for (uint16_t id : *list) {
      if (id == 0) throw std::invalid_argument("book id 0");
      CtPut16(b, id);
    }
  }
  return b;
}

std::vector<uint8_t> WriteRemovableRanges(const std::vector<ItemIdRange>& ranges) {
  if (ranges.size() > ItemChoiceTables::kMaxRemovableRanges) throw std::invalid_argument("too many removable ranges");
  std::vector<uint8_t> b;
  CtPut32(b, static_cast<int32_t>(ranges.size()));
  for (const ItemIdRange& r : ranges) {
    if (!RangeOk(r)) throw std::invalid_argument("removable range out of order");
    CtPut16(b, r.First);
    CtPut16(b, r.Last);
  }
  return b;
}

std::vector<uint8_t> WriteNoMemoryWalkMaps(const std::vector<MapNumberRange>& ranges) {
  if (ranges.size() > ItemChoiceTables::kMaxNoMemoryWalkRanges) throw std::invalid_argument("too many map ranges");
  std::vector<uint8_t> b;
  CtPut32(b, static_cast<int32_t>(ranges.size()));
  for (const MapNumberRange& r : ranges) {
    if (r.First > r.Last) throw std::invalid_argument("map range out of order");
    CtPut16(b, r.First);
    CtPut16(b, r.Last);
  }
  return b;
}

const ItemChoiceTables& LoadedItemChoiceTables() {
  if (LoadedTablesRead) return LoadedTables;
  LoadedTablesRead = true;
  LoadedTables = ItemChoiceTables{};
  LoadChoiceFile(kProspectBaseFile, [](const uint8_t* d, size_t n, const std::string& shown, std::string& error) {
    ReadProspectBases(d, n, shown, LoadedTables.ProspectBases, error);
  });
  LoadChoiceFile(kBookTableFile, [](const uint8_t* d, size_t n, const std::string& shown, std::string& error) {
    ReadBookTables(d, n, shown, LoadedTables.SecretBooks, LoadedTables.Manuals, error);
  });
  LoadChoiceFile(kRemovableFile, [](const uint8_t* d, size_t n, const std::string& shown, std::string& error) {
    ReadRemovableRanges(d, n, shown, LoadedTables.Removable, error);
  });
  LoadChoiceFile(kNoMemoryWalkFile, [](const uint8_t* d, size_t n, const std::string& shown, std::string& error) {
    ReadNoMemoryWalkMaps(d, n, shown, LoadedTables.NoMemoryWalkMaps, error);
  });
  return LoadedTables;
}

void SetItemChoiceTables(const ItemChoiceTables& tables) {
  LoadedTables = tables;
  LoadedTablesRead = true;
}

void ForgetItemChoiceTables() {
  LoadedTables = ItemChoiceTables{};
  LoadedTablesRead = false;
}

int32_t ProspectBase(uint16_t toolId) {
  if (toolId == 0) return 0;
  for (const ProspectBaseRow& r : LoadedItemChoiceTables().ProspectBases)
    if (std::find(r.Tools.begin(), r.Tools.end(), toolId) != r.Tools.end()) return r.Base;
  return 0;
}

bool DiscardableItem(uint16_t itemId) {
  const auto& ranges = LoadedItemChoiceTables().Removable;
  return std::any_of(ranges.begin(), ranges.end(),
                     [itemId](const ItemIdRange& r) { return itemId >= r.First && itemId <= r.Last; });
}

bool MemoryWalkRefused(int32_t map) {
  const auto& ranges = LoadedItemChoiceTables().NoMemoryWalkMaps;
  return std::any_of(ranges.begin(), ranges.end(),
                     [map](const MapNumberRange& r) { return map >= r.First && map <= r.Last; });
}

const std::vector<uint16_t>& SecretBookTable() { return LoadedItemChoiceTables().SecretBooks; }

const std::vector<uint16_t>& ManualBookList() { return LoadedItemChoiceTables().Manuals; }
