// The hero battle (fight kind 19): its two data files, the participant
// table the server fills, the local battle entry and the handler of the
// mode's server message (type 252).
//
// What callers rely on:
// - The data files are read whole or not at all: a missing hero file skips
//   both, a short file leaves the tables as they were and reports false.
// - Every table read is range-checked: an unknown hero, skill, level or
//   note index gives an empty answer, never a read outside the table.
// - A participant keeps the blocks of its records as they came (their wire
//   layout); the accessors read them.
// - A message cut short ends its handling; what came before stays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr size_t kVexaHeroes = 51;
inline constexpr size_t kVexaHeroRecordSize = 1473;
inline constexpr size_t kVexaHeroFileSize = kVexaHeroes * kVexaHeroRecordSize;  // 75,123
inline constexpr size_t kVexaNotes = 1020;
inline constexpr size_t kVexaNoteRecordSize = 101;
inline constexpr size_t kVexaNoteFileSize = kVexaNotes * kVexaNoteRecordSize;  // 103,020
inline constexpr size_t kVexaSkillLevelSize = 72;
// dat\Vexa_Name.dat: the heroes' display names, 51 records of a length
// byte and up to 20 bytes (GBK).
inline constexpr size_t kVexaNameRecordSize = 21;
inline constexpr size_t kVexaNameFileSize = kVexaHeroes * kVexaNameRecordSize;  // 1,071

// One level of one hero skill as the hero file holds it.
struct VexaSkillLevel {
  int32_t SkillId = 0;
  std::string Name;
  uint8_t Kind = 0;  // 1 active, 2 passive
  uint16_t ForceCost = 0;
  uint8_t ButtonByteA = 0;
  uint8_t Range = 0;
  uint16_t CooldownSeconds = 0;
  uint8_t HeroLevel = 0;
  uint8_t ButtonByteB = 0;
};

// The 51 hero records of dat\Vexa.dat (empty until loaded).
class VexaHeroDef {
 public:
  std::vector<uint8_t> Bytes;
  bool Loaded() const { return Bytes.size() == kVexaHeroFileSize; }
  // Hero 1..51; 0 for an unknown hero.
  uint8_t ClassByte(int32_t hero) const;
  uint8_t AttackCode(int32_t hero) const;
  std::string Title(int32_t hero) const;
  // Skill 1..4 at level 1..5.
  std::optional<VexaSkillLevel> Skill(int32_t hero, int32_t skill, int32_t level) const;

 private:
  const uint8_t* Record(int32_t hero) const;
};

// The skill descriptions of dat\Vexa_Note.DAT, records 1..1020.
class VexaSkillNote {
 public:
  std::vector<uint8_t> Bytes;
  bool Loaded() const { return Bytes.size() == kVexaNoteFileSize; }
  // The record of a hero's skill at a level: (hero - 1) x 20 + (skill - 1)
  // x 5 + level; 0 when any of them is out of range.
  static int32_t Index(int32_t hero, int32_t skill, int32_t level);
  // Record 1..1020 (GBK); empty for another index.
  std::string Text(int32_t index) const;
};

extern VexaHeroDef VexaHeroes;
extern VexaSkillNote VexaNotes;

// Reads both files from the data folder; false when the hero file is
// missing or either file is short (the tables then keep what they held).
bool LoadVexaData();

// One participant: the blocks of its records in their wire layout.
struct VexaHeroState {
  std::array<uint8_t, 48> Hero{};
  std::array<uint8_t, 16> Vitals{};
  std::array<uint8_t, 8> Position{};
  std::array<uint8_t, 72> SkillList{};
  std::array<uint8_t, 18> Cells{};
  int32_t CharacterId = 0;

  uint8_t Level() const { return Hero[0]; }
  uint8_t HeroNumber() const { return Hero[1]; }
  uint8_t Camp() const { return Hero[2]; }
  int32_t Life() const { return VitalAt(0); }
  int32_t MaxLife() const { return VitalAt(1); }
  int32_t Force() const { return VitalAt(2); }
  int32_t MaxForce() const { return VitalAt(3); }
  int32_t Gold() const { return static_cast<int32_t>(Hero[38] | Hero[39] << 8 | Hero[40] << 16 | static_cast<uint32_t>(Hero[41]) << 24); }
  uint16_t Row() const { return static_cast<uint16_t>(Position[0] | Position[1] << 8); }
  uint16_t Column() const { return static_cast<uint16_t>(Position[2] | Position[3] << 8); }
  // Item cell 0..5: its item and count (a count of 200 shows as 199).
  uint16_t CellItem(size_t cell) const;
  uint8_t CellCount(size_t cell) const;

 private:
  int32_t VitalAt(size_t i) const;
};

// Own hero level rises still to be shown by the battle screen.
extern int32_t HeroLevelUps;

// Slots 1..14 (index 0 unused); a slot is free while its id is 0.
extern std::array<VexaHeroState, 15> VexaSlots;
// The first slot 1..14 holding the id; 0 none.
int32_t VexaSlotOf(int32_t characterId);
void ClearVexaSlots();

// The display name of hero 1..51 (from dat\Vexa_Name.dat, "英雄" and the
// number while it names none); 0 is the random hero "随机英雄"; empty for
// another number.
std::string HeroName(int32_t hero);
// Reads the names file (false when missing or short; the names then stay).
bool LoadVexaHeroNames();

// The figure code and the standing NPC kind of hero 1..51 (0 otherwise).
int32_t HeroFigure(int32_t hero);
int32_t HeroPickNpcKind(int32_t hero);

// The 24 bytes of the battle-start message that enter battle n locally.
std::string VexaBattleStart(int32_t battleNumber);
// Starts the mode's battle on this client as a server's 209 would.
void EnterVexaBattle(int32_t battleNumber);
// The battle a re-entry on this map starts; 0 none.
int32_t VexaBattleNumberForMap(int32_t map);

// Message 252 (the bytes after the type).
void HandleVexaMessage(const std::string& payload);
