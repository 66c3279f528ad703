/*
 * Turns the bytes of the two sea data files into look-ups. The ship part table is decoded field by
 * field into records of its own, while the NPC ship table stays as one raw byte area from which
 * each getter decodes its field on demand. A caller first finds a slot with IndexOf and then
 * passes it to the getters.
 */
#include "features/ships/ship_tables.h"

#include <algorithm>
#include <cstring>

#include "res/filelog.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

std::vector<ShipItemRecord> ParseShipItemTable(const std::vector<uint8_t>& bytes) {
  // The count is checked against the file size before any record is read, so the fixed offsets
  // below stay inside the bytes.
  const int32_t n = table_file::CheckedRecordCount(bytes, ShipItemRecord::Size, "dat\\ShipItem.dat");
  std::vector<ShipItemRecord> rows(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    // The 4 skips the leading count; the record with index 2 starts at 4 + 2 * 54 = 112.
    const uint8_t* p = bytes.data() + 4 + static_cast<size_t>(i) * ShipItemRecord::Size;
    ShipItemRecord& r = rows[static_cast<size_t>(i)];
    r.PartId = p[0];
    r.Name = recbytes::Text(p + 1, 20);
    r.Durability = p[22];
    for (size_t m = 0; m < 5; ++m) {
      r.Materials[m].Item = recbytes::U16(p + 24 + 4 * m);
      r.Materials[m].Count = p[26 + 4 * m];
    }
    for (size_t s = 0; s < 3; ++s) {
      r.Skills[s].Number = p[44 + 2 * s];
      r.Skills[s].MinLevel = p[45 + 2 * s];
    }
    // The byte is read as signed: 0xFE lowers the power by 2.
    r.Power = static_cast<int8_t>(p[50]);
    r.FittingKind = p[51];
    r.Capacity = p[52];
  }
  return rows;
}

std::vector<ShipItemRecord> LoadShipItemTable(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) return {};
  return ParseShipItemTable(*bytes);
}

void SerShipTable::Parse(const std::vector<uint8_t>& bytes) {
  // Cleared first, so a shorter file leaves no records of an earlier load behind.
  Area.fill(0);
  const size_t n = std::min(bytes.size(), Area.size());
  if (n > 0) std::memcpy(Area.data(), bytes.data(), n);
  // Integer division drops a trailing part record: 100 bytes give 3 whole records of 31, with 7
  // bytes left over.
  WholeRecords = static_cast<int32_t>(n / RecordSize);
  if (bytes.size() > Area.size() && WarningLog != nullptr)
    WarningLog->WriteLog("dat\\SerShip.Dat holds " + std::to_string(bytes.size()) +
                             " bytes; only its first 500 records are read", true);
}

void SerShipTable::Load(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    Area.fill(0);
    WholeRecords = 0;
    return;
  }
  Parse(*bytes);
}

int32_t SerShipTable::IndexOf(int32_t id) const {
  for (size_t i = 0; i < static_cast<size_t>(WholeRecords); ++i)
    if (recbytes::I32(Area.data() + i * RecordSize) == id) return static_cast<int32_t>(i);
  return -1;
}

// Checks only the 500-slot capacity, not WholeRecords, so an unfilled slot gives id 0. The -1 of a
// failed IndexOf gives 0 here, an empty name in NameAt and 0 for the home position.
int32_t SerShipTable::IdAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Capacity)) return 0;
  return recbytes::I32(Area.data() + static_cast<size_t>(index) * RecordSize);
}

std::string SerShipTable::NameAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Capacity)) return std::string();
  // The name's length byte is at offset 4 and its 22 bytes end at 26, directly before home x at
  // 27.
  return recbytes::Text(Area.data() + static_cast<size_t>(index) * RecordSize + 4, 22);
}

int32_t SerShipTable::HomeX(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Capacity)) return 0;
  return recbytes::U16(Area.data() + static_cast<size_t>(index) * RecordSize + 27);
}

int32_t SerShipTable::HomeY(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Capacity)) return 0;
  return recbytes::U16(Area.data() + static_cast<size_t>(index) * RecordSize + 29);
}
