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
  // How the display aims the skill: 0 or 1 a fighter, 2 a cell, 3 an area.
  uint8_t TargetType = 0;
  // The area the skill covers at this level (0..255 used).
  int32_t AreaValue = 0;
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

// dat\Vexa_Tips.dat: one line of description per skill of each map group
// of the mode (48, 12, 100 and 44 lines, in that order), 101-byte records
// of a length byte and up to 100 bytes (GBK).
inline constexpr size_t kVexaTipGroupSizes[5] = {0, 48, 12, 100, 44};
inline constexpr size_t kVexaTipRecords = 204;
inline constexpr size_t kVexaTipFileSize = kVexaTipRecords * kVexaNoteRecordSize;  // 20,604
class VexaSkillTips {
 public:
  std::vector<uint8_t> Bytes;
  bool Loaded() const { return Bytes.size() == kVexaTipFileSize; }
  // Line n (0-based) of group 1..4; empty for another group or line.
  std::string Text(int32_t group, int32_t n) const;
  // The first record of the group (0 for group 1).
  static size_t GroupStart(int32_t group);
};
extern VexaSkillTips VexaTips;

// Reads both files from the data folder; false when the hero file is
// missing (the note file is then not read) or the note file is. A file
// shorter than its table is a read error (ReadError): what was read before
// it stays, the caller's message ends there.
bool LoadVexaData();

// One participant: the blocks of its records in their wire layout.
struct VexaHeroState {
  std::array<uint8_t, 48> Hero{};
  std::array<uint8_t, 16> Vitals{};
  std::array<uint8_t, 8> Position{};
  std::array<uint8_t, 72> SkillList{};
  std::array<uint8_t, 18> Cells{};
  int32_t CharacterId = 0;

  // The blocks start at these offsets of the 298-byte record.
  static constexpr size_t kHeroAt = 132, kVitalsAt = 180, kStatusAt = 204, kCellsAt = 276;

  uint8_t Level() const { return Hero[0]; }
  uint8_t HeroNumber() const { return Hero[1]; }
  uint8_t Camp() const { return Hero[2]; }
  int32_t Life() const { return VitalAt(0); }
  int32_t MaxLife() const { return VitalAt(1); }
  int32_t Force() const { return VitalAt(2); }
  int32_t MaxForce() const { return VitalAt(3); }
  int32_t Gold() const { return static_cast<int32_t>(Hero[38] | Hero[39] << 8 | Hero[40] << 16 | static_cast<uint32_t>(Hero[41]) << 24); }
  // A 16-bit or 32-bit field of the hero block by its record offset
  // (132..179); 0 outside the block.
  uint16_t HeroWord(size_t recordOffset) const;
  int32_t HeroInt(size_t recordOffset) const;
  int32_t DamageMin() const { return HeroWord(140); }
  int32_t DamageMax() const { return HeroWord(142); }
  int32_t Armour() const { return HeroWord(144); }
  // Strength, agility, wisdom: 1..3.
  int32_t Ability(int32_t n) const { return n >= 1 && n <= 3 ? HeroWord(144 + 2 * static_cast<size_t>(n)) : 0; }
  // Bonus 0 damage, 1 armour, 2..4 strength, agility, wisdom.
  uint16_t Bonus(int32_t n) const { return n >= 0 && n <= 4 ? HeroWord(152 + 2 * static_cast<size_t>(n)) : 0; }
  int32_t Experience() const { return HeroInt(162); }
  int32_t ExperienceNeeded() const { return HeroInt(166); }
  // Skill 1..4's learnt level (0 not learnt; 0 for another skill).
  uint8_t SkillLevel(int32_t s) const { return s >= 1 && s <= 4 ? Hero[static_cast<size_t>(41 + s)] : 0; }
  uint8_t SpentPoints() const { return Hero[46]; }
  uint8_t UnspentPoints() const { return Hero[47]; }
  // Status entry 0..11: type, 16-bit id, parameter.
  uint8_t StatusType(size_t e) const { return e < 12 ? SkillList[6 * e] : 0; }
  uint16_t StatusId(size_t e) const {
    return e < 12 ? static_cast<uint16_t>(SkillList[6 * e + 1] | SkillList[6 * e + 2] << 8) : 0;
  }
  uint8_t StatusParameter(size_t e) const { return e < 12 ? SkillList[6 * e + 3] : 0; }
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

// The display name of hero 0..51: its entry of the hero-name table (0 is
// the random hero "随机英雄"); empty for another number.
std::string HeroName(int32_t hero);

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
