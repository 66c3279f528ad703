// The player's own character: the complete state the server mirrors to the
// client. Grown field by field as the features that read it are built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry of an inventory page as the server sends it (11 bytes); the item
// id, the second key, the extra byte and the state byte are used.
struct InventoryEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

// One quick item slot of the control bar (10 bytes as the settings keep
// them): item id (0 empty), second key, extra byte, active byte, the index
// of the inventory entry shown, the tool flag and the page it belongs to.
struct QuickItemSlot {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Active = 0;
  uint16_t EntryIndex = 0;
  uint8_t ToolFlag = 0;
  uint8_t Page = 0;
  bool operator==(const QuickItemSlot&) const = default;
};

class Tgk_Role {
 public:
  // A 64-bit date value; its 8-byte little-endian form holds the month in
  // byte 4 and the day in byte 5.
  int64_t DateValue = 0;

  // Byte 4 of DateValue's little-endian form (the month); check bytes read it.
  uint8_t DateMonthByte() const { return static_cast<uint8_t>(static_cast<uint64_t>(DateValue) >> 32); }

  // 1 while the money is locked: money requests are refused.
  uint8_t MoneyLock = 0;
  // The race: course 1..4 while racing (0 none), the next point 1..75 of that
  // course, and whether reaching the finish counts.
  int32_t RaceCourse = 0;
  int32_t RaceNextPoint = 0;
  bool RaceFinishArmed = false;
  // The work tool in hand (an item id; 0 none), set when work begins.
  uint16_t ToolItem = 0;
  // The place an earlier action left for the next teleport request; 0 when
  // none is pending. The teleport request sends and clears it.
  uint8_t TeleportPlace = 0;
  // The role record of the enter-game message and the attribute record of
  // the full refresh, kept whole until their readers are built.
  std::string RoleRecord;
  void LoadRoleRecord(const std::string& record) { RoleRecord = record; }
  // The first 50 bytes are the own character's record (loaded into the map
  // roster's own character when it exists), the rest the role's record.
  // RangeError for fewer than 50 bytes.
  void LoadFullRecord(const std::string& record);
  // The own character's id.
  int32_t Id = 0;
  // What the own character takes from the role when it is made again after
  // a scene change: figure codes, name colour values, the mercenary that
  // escorts it and the worn items of categories 1..9 (index 0..8).
  uint8_t Profession = 0;
  uint8_t Figure = 0;
  int32_t EvilValue = 0;
  int32_t RedNameValue = 0;
  int32_t MercenaryKind = 0;
  std::string MercenaryName;
  struct WornItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Extra = 0;
  };
  std::array<WornItem, 9> WornItems{};
  int32_t Attribute23 = 0;
  // The compose tool in hand (an item id; 0 none).
  uint16_t ComposeToolItem = 0;
  // The distance the own character walked, in pixels.
  float WalkedDistance = 0;
  // Whether the role holds a free item 40333, which renews a lapsing timed
  // state of the own character.
  uint8_t FreeItem40333 = 0;
  bool HasFreeItem40333() const { return FreeItem40333 != 0; }
  // The own role's faction (school) id.
  int32_t FactionId = 0;
  int32_t GetFactionId() const { return FactionId; }
  // Items held by the belt bag (the bag cannot be stored while it holds any).
  int32_t BeltBagItemCount = 0;
  bool BeltBagHoldsItems() const { return BeltBagItemCount > 0; }
  // Two values the server also knows, from which the catching game's result
  // derives its key byte.
  int32_t CatchValueA = 0;
  int32_t CatchValueB = 0;
  // The inventory pages 1..4 (index 0..3), at most 515 entries each.
  static constexpr size_t kInventoryPageCapacity = 515;
  std::vector<InventoryEntry> InventoryPage[4];
  // How many entries of the item the inventory pages hold.
  int32_t ItemCount(uint16_t itemId) const;
  // Set by the event messages on the quiz maps; every other map clears it.
  uint8_t QuizEventFlag = 0;
  // The aspect (disguise) flags of the aspect map, and how often its 13
  // pictures were loaded.
  uint8_t AspectFlags[3] = {0, 0, 0};
  int32_t AspectLoads = 0;
  // Loads the aspect pictures of the aspect map.
  void EnterAspectMap() { ++AspectLoads; }
  // Riding a carriage or ferry line, and aboard a ship.
  uint8_t RidesCartLine = 0;
  uint8_t AboardShip = 0;
  // The id of the character whose ship the own role is aboard (0 none); the
  // own character's id when it sails its own ship.
  int32_t ShipOwnerId = 0;
  // The learnt martial arts (at most 50): id, level and value.
  struct LearntArt {
    uint16_t Id = 0;
    uint16_t Level = 0;
    int32_t Value = 0;
  };
  std::vector<LearntArt> Arts;

  // Money (attribute 60).
  int32_t Money = 0;
  // The interaction byte, cleared when a new scene is ready.
  uint8_t InteractionByte = 0;
  // Stamina and the rest kind (0 sitting, 1 lying): a new scene empties the
  // stamina of kind 1 and caps that of kind 0 at StaminaCapAfterScene.
  static constexpr int32_t StaminaCapAfterScene = 750;
  int32_t Stamina = 0;
  uint8_t RestKind = 0;
  // Not zero while the timed look of the own character shows.
  double EffectValue = 0;
  // The riding byte of the role (copied with the kept mount).
  uint8_t RidingByte = 0;
  // Work: state (2 automatic work resumed, 5 working), work byte, and the
  // map object marked for the work.
  uint8_t WorkState = 0;
  uint8_t WorkByte = 0;
  uint8_t WorkObjectMarked = 0;
  // Two map flags: the first is cleared on map 17347 and on the war maps,
  // the second on map 66.
  uint8_t MapFlag = 0;
  uint8_t StallMapFlag = 0;
  // Set once a page boy was hired.
  uint8_t PageBoyFlag = 0;
  // Set while headquarters equipment is worn; maps 64 and 1744 take it off.
  uint8_t HqEquipmentWorn = 0;
  // The vehicle (carriage or ferry) the role boarded; 0 none.
  int32_t VehicleId = 0;
  // The automatic work: mode (0 none, 1..4), its two values, a second mode
  // byte, a 32-bit value, the practice flag and the second tool value.
  uint8_t AutoWorkMode = 0;
  uint16_t AutoWorkValue1 = 0;
  uint16_t AutoWorkValue2 = 0;
  uint8_t AutoWorkMode2 = 0;
  int32_t AutoWorkValue32 = 0;
  uint8_t PracticeFlag = 0;
  uint16_t SecondToolValue = 0;
  // The four gauges that rest refills: two 16-bit and two 32-bit current
  // and maximum pairs.
  uint16_t Gauge16[2] = {0, 0};
  uint16_t Gauge16Max[2] = {0, 0};
  int32_t Gauge32[2] = {0, 0};
  int32_t Gauge32Max[2] = {0, 0};
  // Not zero while the own role is injured: the scene's light then dithers.
  int32_t InjuryValue = 0;

  // The eight quick item slots: the current shortcut page.
  QuickItemSlot QuickSlots[8]{};
  // What the control bar shows: the four gauges, food and drink, the good
  // and evil value, the learning points, the combat experience (with the
  // count of its 2,000,000,000 overflows) and the 28 status counters.
  uint16_t Essence = 0;
  uint16_t EssenceMax = 0;
  uint16_t Spirit = 0;
  uint16_t SpiritMax = 0;
  int32_t Qi = 0;
  int32_t QiMax = 0;
  int32_t InnerForce = 0;
  int32_t InnerForceMax = 0;
  uint8_t Satiety = 0;
  uint8_t Water = 0;
  int16_t Morality = 0;
  uint16_t LearningPoints = 0;
  uint32_t Experience = 0;
  uint8_t ExperienceOverflows = 0;
  int64_t GetCombatExperience() const {
    return static_cast<int64_t>(Experience) + 2000000000LL * ExperienceOverflows;
  }
  int16_t StatusCounters[28]{};
  // The two flags that free the role from the drink rule of the chat
  // channels, the timed free-talk item state, and the 32-bit value whose
  // size above 100 makes the contest server's world channel cost drink.
  uint8_t DrinkExempt[2]{};
  uint8_t FreeTalkActive = 0;
  int32_t ContestChatValue = 0;
  // The start of a running pregnancy (a date-time; 0 none).
  double PregnancyStart = 0;

  // Restarts the automatic work in the mode (1..4) with the tool in hand;
  // false, with the automatic work stopped, without a tool.
  bool StartAutoWork(uint8_t mode);
  // Ends the automatic work: its mode and values are cleared, and so is the
  // stage's pending-action record, which then resumes nothing.
  void StopAutoWork();
  // The rules of a map once its scene is ready: maps 64 and 1744 take off
  // the headquarters equipment with a notice.
  void CheckMapRules(int32_t map);
};

// Ends what the own character had going before a war map: the cursor's
// held thing and modes, the automatic work, and the stall and alchemy
// furnace windows.
void CancelPendingInteractions();

// Game-master mode, set from the own role record of the enter-game message.
extern uint8_t GameMasterMode;

// Adjusts a martial-art slot byte for the inner arts (ids 5500..5529) before
// the choice request encodes it. The own role's rules for that adjustment are
// not built yet: the slot passes unchanged until they are.
void AdjustInnerArtSlot(uint8_t& slot, uint16_t art);

// The own character's state; null while no role exists.
extern Tgk_Role* OwnRole;

// The index of the first entry of the own role's first inventory page whose
// item id is itemId, or -1 (also without a role).
int32_t FindBagSlotByItemKey(uint16_t itemId);
