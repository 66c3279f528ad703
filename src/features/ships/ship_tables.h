// The two data tables of the sea.
//
// dat\ShipItem.dat (the ship parts): int32 record count n, then n records
// of 54 bytes, little-endian:
//   0 part id (its tens digit is the part's class); 1 name (length byte and
//   up to 20 GBK bytes); 22 durability; 23 -; 24 + 4i, i = 0..4: material i
//   (uint16 item id, 0 none; count byte; 1 byte -); 44 + 2i, i = 0..2:
//   required skill i (skill number, 0 none; minimum level); 50 signed effect
//   on the ship's power; 51 fitting kind 1..6; 52 capacity; 53 -.
// dat\SerShip.Dat (the NPC ships' homes): no header, up to 500 records of 31
// bytes: 0 int32 NPC ship id; 4 name (length byte and up to 22 GBK bytes);
// 27 uint16 home x; 29 uint16 home y (map pixels).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ShipItemRecord {
  static constexpr size_t Size = 54;
  uint8_t PartId = 0;
  std::string Name;
  uint8_t Durability = 0;
  struct Material {
    uint16_t Item = 0;
    uint8_t Count = 0;
  };
  std::array<Material, 5> Materials{};
  struct Skill {
    uint8_t Number = 0;
    uint8_t MinLevel = 0;
  };
  std::array<Skill, 3> Skills{};
  int8_t Power = 0;
  uint8_t FittingKind = 0;
  uint8_t Capacity = 0;
};

// The records of dat\ShipItem.dat; a missing file gives none. A count that
// the file does not hold whole records for throws ReadError.
std::vector<ShipItemRecord> LoadShipItemTable(std::string_view fileName = "dat\\ShipItem.dat");
// The same from the file's bytes.
std::vector<ShipItemRecord> ParseShipItemTable(const std::vector<uint8_t>& bytes);

// The 500-record area of dat\SerShip.Dat; slots after the file's last whole
// record keep id 0 (a trailing part record stays as bytes nobody looks up).
struct SerShipTable {
  static constexpr size_t RecordSize = 31;
  static constexpr size_t Capacity = 500;
  std::array<uint8_t, RecordSize * Capacity> Area{};
  // The whole records the file held; a trailing part record stays in the
  // area but no look-up finds it.
  int32_t WholeRecords = 0;

  // Reads the file into the area; a missing file leaves it zero. A file
  // longer than the area gives its first 500 records and is logged.
  void Load(std::string_view fileName = "dat\\SerShip.Dat");
  void Parse(const std::vector<uint8_t>& bytes);
  // The first whole record holding the id, -1 when none.
  int32_t IndexOf(int32_t id) const;
  int32_t IdAt(int32_t index) const;
  std::string NameAt(int32_t index) const;
  int32_t HomeX(int32_t index) const;
  int32_t HomeY(int32_t index) const;
};
