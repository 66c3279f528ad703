// The player's own character: the complete state the server mirrors to the
// client. Grown field by field as the features that read it are built.
#pragma once

#include <array>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/ktime.h"
#include "res/gk_memsur.h"
#include "res/role_syncinfo.h"

// A prize of a lamp-ring machine, also the 4-byte wire record of its
// messages: kind (the server's, only compared), item id (0 an empty cell),
// count.
struct PrizeRingEntry {
  static constexpr size_t Size = 4;
  uint8_t Kind = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  static PrizeRingEntry Read(const uint8_t* p) {
    return PrizeRingEntry{p[0], static_cast<uint16_t>(p[1] | p[2] << 8), p[3]};
  }
  bool operator==(const PrizeRingEntry&) const = default;
};



// One entry of an inventory page: item id (0 = empty entry), second key,
// extra byte, filled byte (1 once written), state byte and a value that is
// valid while bit 7 of the state byte is set. The low 7 bits of the state:
// 0 free; 2 back from the equipment; 3 picked up; 4 held as a pending tool;
// 5 exchanged with the waist pack; 17 use requested; 19 dropped; 20 shown on
// a quick slot; 21 reserved by a service window; the whole byte 255: used up.
struct InventoryEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Filled = 0;
  uint8_t State = 0;
  int32_t Value = 0;
};

// One inventory page: 515 entries, the occupied count and the length (entries
// in use up to the highest one; new entries go at the length).
struct InventoryPage {
  static constexpr int32_t Capacity = 515;
  InventoryEntry Entries[Capacity]{};
  int32_t Count = 0;
  int32_t Length = 0;
};

// The inventory page (1..5) of an item kind byte by the page tests of the
// item rules; 0 for kinds no page holds.
int ItemKindPage(uint8_t kind);
// The page (1..5) of an item id by its item-table kind; 0 for none.
int ItemPage(uint16_t itemId);
// The item-table record of an id; null for an id the table does not hold.
// RangeError for a record index above 30,000.
struct ItemRecord;
const ItemRecord* RoleItemRecord(uint16_t itemId);

// One worn equipment slot; state 18 = change sent, not yet confirmed.
struct WornItemSlot {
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

// One basic skill: level and experience.
struct BasicSkillEntry {
  uint16_t Level = 0;
  int32_t Exp = 0;
};

// One martial-art slot: flag byte, level, value and art id (0 = empty slot).
struct MartialArtSlot {
  uint8_t Flag = 0;
  uint16_t Level = 0;
  int32_t Value = 0;
  uint16_t ArtId = 0;
};

// One craft: level byte and experience.
struct CommonSkillEntry {
  uint8_t Level = 0;
  int32_t Exp = 0;
};

// One advanced craft: category, skill number, level and experience.
struct CraftSkillEntry {
  uint8_t Category = 0;
  uint8_t Skill = 0;
  uint16_t Level = 0;
  int32_t Exp = 0;
};

class Tgk_Man;
class Tgk_Role {
 public:
  // The attributes the server names by a one-byte code (see role_attributes).
  uint8_t Agility = 0, Strength = 0, Courage = 0, Insight = 0, Fortune = 0, Composure = 0, Constitution = 0;
  uint8_t Castrated = 0, PkValue = 0, Sex = 0, FactionSkillLevel = 0, Cooperation = 0, Rapport = 0;
  uint8_t Attr175 = 0, MartialArtCount = 0, Profession = 0, Figure = 0, RecommendValue = 0, Attr251 = 0;
  uint8_t Attr238 = 0, Attr239 = 0, Attr245 = 0;
  // Attribute 88, a contest value: a horse race takes 300 of it.
  int32_t Attr88 = 0;

  // ---- contest and event values (169) ----
  // The horse race field: seven riders (index 1..7, 0 unused) with their
  // speed and 0-based rank, and the race state bytes.
  struct RaceSlot {
    int32_t RiderId = 0;
    uint8_t Speed = 0;
    uint8_t Rank = 0;
  };
  std::array<RaceSlot, 8> RaceSlots{};
  uint8_t InRace = 0, RaceOver = 0, SprintReady = 0, RaceValue = 0, RaceFlag1 = 0, RaceFlag2 = 0, Sprinting = 0;
  uint16_t ContestValue = 0;
  struct EventRecordValues {
    uint16_t A = 0, B = 0;
    uint8_t C = 0;
  };
  EventRecordValues EventRecord{};
  struct EventTripleValues {
    int32_t A = 0;
    uint8_t B = 0;
    int32_t C = 0;
  };
  EventTripleValues EventTriple{};
  uint16_t EventValue2 = 0;
  // Six event entries (0..5) of a text and a value.
  struct EventEntry {
    std::string Text;
    uint16_t Value = 0;
  };
  std::array<EventEntry, 6> EventEntries{};
  // The event counters 1..7 (index 0 unused) of the event commands.
  std::array<uint16_t, 8> EventCounters{};
  // The trap grid of the event fights: cells (row, column) 0..150 of a
  // value and a state, revealed cell by cell; the trap kind in force and
  // the tick it started. The event mark that the character-mark messages
  // give the own character.
  static constexpr int32_t TrapGridSize = 151;
  struct TrapCell {
    uint8_t Value = 0;
    uint8_t State = 0;
  };
  std::array<std::array<TrapCell, TrapGridSize>, TrapGridSize> TrapGrid{};
  uint8_t TrapKind = 0;
  uint32_t TrapTime = 0;
  uint16_t EventMark = 0;
  // The answers to a ring offer (155/52, only for the rings 23045 and
  // 23046) and to a summons (155/54); context unused, tag the asker's id.
  static void OnRingAnswer(void* context, bool ok, int32_t offerer);
  static void OnSummonAnswer(void* context, bool ok, int32_t summoner);
  // Coming essence updates that skip the automatic essence refill; the
  // automatic work cycle's state (2 while it runs).
  uint8_t EssenceUpdateSkips = 0;
  uint8_t AutoWorkState = 0;
  int32_t WeaponStrength = 0, ArmourStrength = 0;
  uint16_t CarriedWeightShown = 0, Attr51 = 0, Skill15Level = 0, Skill16Level = 0;
  uint32_t Fame = 0, WorldExperience = 0;
  uint32_t Attr252 = 0, Attr253 = 0, Attr254 = 0, Attr255 = 0, Attr247 = 0, Attr248 = 0, Attr249 = 0;
  int16_t Attr80 = 0;
  int32_t Attr41 = 0, Attr42 = 0, Attr44 = 0, Attr45 = 0, Attr46 = 0, KillingAura = 0, Attr57 = 0, Attr58 = 0;
  int32_t MasterId = 0, SpouseId = 0, FactionSkillProficiency = 0, PartnerId = 0, Attr83 = 0;
  int32_t Skill15Exp = 0, Skill16Exp = 0, TeacherVotes = 0;
  // The last fixed value of the role record (never negative).
  uint32_t RecordTail = 0;
  // Game tick of the last automatic learning-point item use.
  uint32_t LastAutoUseTick = 0;
  // Kept from the closing block of the enter-game message.
  uint8_t ClosingByte = 0;
  double ClosingValue = 0;
  uint16_t PreparedArts[15]{};
  BasicSkillEntry BasicSkills[15]{};
  MartialArtSlot MartialArts[50]{};
  CommonSkillEntry CommonSkills[11]{};
  // The advanced crafts (16 entries: category, skill, level 0..100,
  // experience), the eleven mastery records (the third-tier skills: the
  // second skill table beside CommonSkills, filled by 189/37, shown on the
  // attribute window's last page and asked by the master tools) and the
  // practice entry; the message log's skill indicator shows them.
  CraftSkillEntry CraftSkills[16]{};
  CommonSkillEntry MasterySkills[11]{};
  CommonSkillEntry PracticeSkill{};
  // The work kind of the held tool: 1..11 a craft of CommonSkills, 201..210
  // a mastery record, 0 none.
  uint8_t HeldToolKind = 0;
  // The killing battles: the kill value, the kill ranking (entries 1..5),
  // the kill list (entry 0 the own value, 1..8 a ranking: the control bar
  // shows 1..5, the battle's score board 1..8) and the sect standing (slots
  // 1..5: sect code and value), as the control bar shows them.
  struct KillEntry {
    std::string Name;
    int32_t Count = 0;
    // The character counted (the battle's kill board keys its entries by it).
    int32_t Id = 0;
  };
  struct SectStandingEntry {
    uint8_t Code = 0;
    uint16_t Value = 0;
  };
  uint16_t KillValue = 0;
  std::array<KillEntry, 6> KillRanking{};
  std::array<KillEntry, 9> KillList{};
  std::array<SectStandingEntry, 6> SectStanding{};
  // The faction, organisation and third group ids (codes 65, 70 and 75)
  // live in the own character's player record, where chat and the name
  // labels read them; without an own character they read 0 and a set is
  // dropped.
  void SetFactionId(uint16_t id);
  int32_t GetFactionId() const;
  void SetOrganisationId(uint16_t id);
  int32_t GetOrganisationId() const;
  void SetThirdGroupId(uint16_t id);
  int32_t GetThirdGroupId() const;

  // Stores a server value under its attribute code, then runs the code's
  // rules; RangeError (nothing stored) for a value the field cannot hold.
  // Unknown codes change nothing. Every call marks the running battle.
  void SetAttribute(uint16_t code, int64_t value);
  // Kind 62: status counter index 0..27, 36 (ArtInUse), 38 (LightBodyArt)
  // and 46..67 (the lamp machine's prizes); kind 85: prepared art 0..14.
  void SetStatusValue(uint16_t kind, uint8_t index, int64_t value);
  // Group 100 basic skills, 181 martial-art slots, 190 crafts.
  void SetSkillValue(uint16_t group, uint8_t index, uint8_t selector, int64_t value);
  // Compares the attribute of the code with the value: operator 0 >=, 1 <,
  // 2 =, 3 <>. False for codes without a field.
  bool CheckAttribute(uint16_t code, uint8_t op, int64_t value) const;
  bool CompareMartialArtLevel(uint16_t artId, uint8_t op, int32_t value) const;
  static uint16_t MapConditionCode(uint16_t code);
  static bool CompareSigned(int32_t field, uint8_t op, int64_t value);
  static bool CompareUnsigned(uint32_t field, uint8_t op, int64_t value);
  // Stores the value under the code without the code's rules and without
  // marking the battle; the code passes the condition aliases first, and the
  // test-only codes are stored too (53 the load bonus, 85..99 prepared arts,
  // 100..129 basic skills, 190..211 crafts). RangeError (nothing stored)
  // when the field cannot hold the value. Unknown codes: nothing.
  void StoreAttribute(uint16_t code, int64_t value);
  // The value lists of the attribute (6-byte records), status (7-byte) and
  // skill (8-byte) messages, applied record by record: a refused record
  // raises RangeError and leaves the records after it unapplied.
  void ApplyAttributeList(const std::string& body);
  void ApplyStatusList(const std::string& body);
  void ApplySkillList(const std::string& body);
  // The learning-point item rule after code 40: with the option on, in a
  // battle and more than 7,000 ms after the last use, the first item row the
  // points reach and the pages hold is used and its points taken.
  void UseLearningPointItem(uint32_t now);
  // Automatic work keeps essence and spirit up with restoring items of the
  // shortcut pages: enough to fill the value, overfilling by one item at
  // most (the first item is used in any case); each used item leaves its
  // shortcut. Essence also stops at 13 items against Attr51 and takes
  // nothing above 14. Whether any item was used.
  bool RefillEssence();
  bool RefillSpirit();
  // The page of the shortcut emptied last; the bar returns to it after a
  // refill.
  uint8_t RefillReturnPage = 0;
  // Empties a quick slot without touching the entry it showed (slot 0..7;
  // others ignored).
  void ResetQuickSlot(int slot);
  // Mirrors the status counters onto the own character: its status bits,
  // second status byte and the effect bytes of counters that ended. With
  // counter 10 set, the inventory window's battle mode closes (and the
  // pending battle selection with it).
  void SyncStatusFlags();
  // A battle selection is pending.
  uint8_t BattleSelectionPending = 0;
  // Busy with a battle; the battle's end clears it with the selection above.
  uint8_t BattleBusy = 0;
  // Set while an invitation waits for the other party's answer: world
  // presses are refused meanwhile.
  uint8_t AwaitingPartner = 0;
  // Set while a press on the own mounted character gets off the mount.
  uint8_t RidingControl = 0;
  // The contest of map 6457: its flag, and whether its question was
  // answered (a right press asks it while unanswered).
  uint8_t ContestFlag = 0;
  uint8_t ContestAnswered = 0;
  // The summon item (23045, 23046) whose answer the role waits for; 0 none:
  // no second question goes out meanwhile.
  uint16_t GiftWaitItem = 0;
  // The mount: kind + 1 (0 none), name and the three values of the mount.
  uint8_t MountKind = 0;
  std::string MountName;
  int32_t MountValue = 0;
  uint16_t MountValue2 = 0;
  uint16_t MountValue3 = 0;
  // The mount's attack, shown on the own mount's label.
  uint8_t MountAttack = 0;
  // Puts the own character on its mount (or takes it off without one).
  void ShowMount();
  // Whether riding onto the map must end: false without a mount and on the
  // maps mounts may enter.
  bool MustDismountOnMap(int32_t map) const;
  // The requirement test of an item: sex, a known art's level, a basic
  // skill's level or experience. RangeError for a record index above
  // 30,000, a negative requirement code or a skill outside 0..14.
  bool MeetsItemRequirements(uint16_t itemId) const;
  // The healing of the inner-force window: needs art 1906 or 1322 among the
  // prepared arts, spirit and essence, each refusal told; then a click on a
  // character sends the healing (kind 9) to it.
  void BeginHealing();
  static void OnHealTargetChosen();
  // Added last to the carrying capacity.
  uint16_t LoadBonus = 0;
  // The following pet: 0 none, 1..5 (a record of Pets).
  uint8_t PetSelector = 0;
  // The kind of the following pet; 0 without one.
  int32_t GetPetKind() const;
  // The status bits the counters give the own character, and its second
  // status byte: the old byte's low 6 bits with bits 6 and 7 from counters.
  uint8_t StatusBits() const;
  uint8_t SecondStatusBits(uint8_t old) const;
  // Set by the server: adds bit 0x40 to the status bits.
  uint8_t StatusBit6Flag = 0;
  // The size of the role record the role messages carry, and its reader:
  // ApplyRoleRecord stores the record field by field and hands the
  // birthday's standing value to standing and the game-master byte to
  // gameMaster when given; a field past size or
  // a refused value (experience of 2^31 or more unless anyExperience, a
  // shifted 16-bit value above 34,767, a tail of 2^31 or more) raises
  // RangeError there, the fields before it staying stored.
  static const size_t RoleRecordSize;
  // Where the attribute code's field lies in the role record; the record's
  // size for a code the record does not carry.
  static size_t RoleRecordOffset(uint8_t code);
  void ApplyRoleRecord(const uint8_t* p, size_t size, bool anyExperience, uint32_t* standing = nullptr,
                       uint8_t* gameMaster = nullptr);
  // While set, the recovery tick holds Water (KeepWaterFull) or Satiety and
  // Water (KeepFedFull) at 100.
  uint8_t KeepWaterFull = 0;
  uint8_t KeepFedFull = 0;
  // One step of recovery and damage over time (the server's periodic tick).
  void RecoveryTick();
  // field + delta, or 0 when negative; the word form raises RangeError
  // (nothing stored) above 65,535.
  static void AddClampedInt(int32_t& field, int64_t delta);
  static void AddClampedWord(uint16_t& field, int64_t delta);
  // At least 7 of the worn slots hold pieces of set 1 or 2.
  bool IsSuitComplete(int set) const;
  int32_t SumCommonSkillLevels() const;
  // Answers of the contest questions, queued as message 155: the ring offer
  // (sub-code 52, only for the kept rings 23045 and 23046) and the summons
  // (sub-code 54); value is the asker's character id.
  static void AnswerRingOffer(void* context, bool ok, int32_t value);
  static void AnswerSummons(void* context, bool ok, int32_t value);
  // The recovery factor of a pair whose bonus faction is given.
  double RecoveryFactor(int32_t bonusFaction) const;
  // The rate limit of requests started by clicks: at most 5 in a window that
  // opens with the first request more than 1,000 ms after the last opened.
  int32_t RequestWindowStart = 0;
  int32_t RequestWindowCount = 0;
  bool CanSendRequest(uint32_t now);
  bool CanSendRequest();
  // The carrying capacity (test code 53); RangeError above 65,535.
  int32_t GetMaxLoad() const;
  // The carried weight the ground pick-up last measured.
  int32_t CarriedWeight = 0;
  // The other player's stall last opened from its goods on the ground.
  int32_t ViewedStallOwner = 0;
  uint8_t ViewedStallSlot = 0;
  // Essence below the refill threshold of its maximum.
  bool IsEssenceLow() const;

  // A 64-bit date value; its 8-byte little-endian form holds the month in
  // byte 4 and the day in byte 5.
  int64_t DateValue = 0;

  // Byte 4 of DateValue's little-endian form (the month); check bytes read it.
  uint8_t DateMonthByte() const { return static_cast<uint8_t>(static_cast<uint64_t>(DateValue) >> 32); }

  // 1 while the money is locked: money requests are refused.
  uint8_t MoneyLock = 0;
  // The race: route 1..4 while racing (0 none), the next checkpoint 1..75 of
  // that route, and whether reaching the finish counts.
  int32_t RaceRoute = 0;
  int32_t RaceCheckpoint = 0;
  bool RaceFinishArmed = false;
  // The work tool in hand (an item id; 0 none), set when work begins.
  uint16_t ToolItem = 0;
  // The role record of the enter-game message and the attribute record of
  // the full refresh, kept whole until their readers are built.
  // The three role messages. A field past the end of the body, a full page
  // or a refused value raises RangeError there: the fields read so far stay
  // stored and the rest (the finishing steps too) is not done.
  // The fallen-character message's own part (count, items, role record):
  // the inventory is emptied and refilled, the worn slots cleared.
  void LoadInventoryMessage(const std::string& body);
  // The same message when it ends with the item list (nothing follows the
  // 50 bytes after it): the list (a 2-byte count and 5-byte records) is
  // stored into the inventory, which the caller has emptied; no role record
  // is read.
  void LoadInventoryList(const std::string& list);
  // The role refresh: the own character's 50-byte record, then the role record.
  void LoadRoleMessage(const std::string& body);
  // The enter-game message from its item count on, without the own
  // character's record: items, worn items, the role record, the closing block.
  void LoadFullRoleMessage(const std::string& body);

 private:
  bool HoldsFactionWeaponOnPage1() const;
  void SendFactionWeaponRequest(uint8_t subCode, int32_t faction);
  void DestinationChosen(bool ok, const std::string& text, uint8_t listKind);
  // The item list of a role message (a 2-byte count and 5-byte records) read
  // onto the pages, counting the two warning letters when asked; answers the
  // offset after it.
  size_t ReadItemList(const std::string& body, int* letters58137, int* letters58119);
  void LoadInventoryBody(const std::string& body);
  void LoadRoleBody(const std::string& body);
  void LoadFullRoleBody(const std::string& body);
  // What the own character shows of a loaded role: profession, figure,
  // name colour values, carried mark, craft title and status bits; with
  // withQi also its qi.
  void ShowRoleOnOwnCharacter(bool withQi);
  // After the inner force changed in a battle: the own child supplies it
  // up to its refill target.
  void SupplyInnerForceFromChild();
  bool RefillFromShortcuts(bool essence);

 public:
  // The own character's id (the event messages' CharacterId).
  int32_t Id = 0;
  // The mercenary that escorts the own character when it is made again after
  // a scene change (its name colour values come from Morality and PkValue,
  // its worn items from WornSlots).
  int32_t MercenaryKind = 0;
  std::string MercenaryName;
  int32_t Attribute23 = 0;
  // The compose tool in hand (an item id; 0 none).
  uint16_t ComposeToolItem = 0;
  // The distance the own character walked, in pixels.
  float WalkedDistance = 0;
  // Page 3 holds item 40333 free or carried (state 0 or above 15); it renews
  // a lapsing timed state of the own character.
  bool HasItem40333() const;
  // The random-encounter state of the map events: the mode byte (0 a full
  // walk, 1 a short walk before the next roll), the player's encounter
  // setting (1..3), the low-rate switch and the ship number (0 none).
  uint8_t EncounterMode = 0;
  uint8_t EncounterSetting = 0;
  uint8_t LowRateSwitch = 0;
  int32_t ShipNumber = 0;
  // The encounter item in use (its item id; 0 none).
  uint16_t EncounterItem = 0;
  uint16_t FindEncounterItem() const { return EncounterItem; }
  // Two values the server also knows, from which the catching game's result
  // derives its key byte.
  int32_t CatchValueA = 0;
  int32_t CatchValueB = 0;
  // The inventory pages 1..5 (index 0..4), the worn slots 1..9 (index
  // 0..8; slot 6 holds the weapon) and the total of all page counts.
  InventoryPage Pages[5];
  WornItemSlot WornSlots[9]{};
  int32_t ItemCount = 0;
  // How many entries of the item the inventory pages hold (any state).
  int32_t CountItem(uint16_t itemId) const;
  // Free entries of the item (on page 3 also those held as a pending tool,
  // state byte 4); pages 1..4 only. The exact and extra forms match the key
  // and extra byte too and give at most 65,535.
  int32_t CountFreeItem(uint16_t itemId) const;
  int32_t CountItemExact(uint16_t itemId, uint16_t secondKey, uint8_t extra) const;
  int32_t CountFreeItemWithExtra(uint16_t itemId, uint8_t extra) const;
  // The page counts (all five, or pages 1..4) plus the worn pieces.
  int32_t CountAllItems() const;
  int32_t CountItemsPages1To4() const;
  // Occupied carried entries of pages 1..4 (and 5 unless skipped) plus the
  // worn pieces.
  int32_t CountCarriedItems(bool skipPage5) const;
  // The extra byte of the first page-5 entry of the item; 0 for none.
  uint8_t GetPage5Extra(uint16_t itemId) const;
  // The level of the art among the first MartialArtCount slots; 0 for none.
  uint16_t GetMartialArtLevel(uint16_t artId) const;
  // Message 122's forgetting: the first slot holding the art is cleared
  // (the count drops by one) and the art leaves the prepared arts; the
  // slots are compacted either way.
  void ForgetMartialArt(uint16_t artId);
  // Moves the used art slots down over empty ones, keeping their order.
  void CompactMartialArts();
  // Set while the guardian smoke works.
  uint8_t GuardianSmoke = 0;
  // The role byte that comes with the vital maxima.
  uint8_t VitalRoleByte = 0;
  // The first escort cargo (page 3, then page 5), mercenary token (page 3)
  // or pet (page 5) entry decides: its id when its extra byte is not 0,
  // else 0; 0 when none is held.
  uint16_t GetEscortCargoItem() const;
  uint16_t GetMercenaryTokenItem() const;
  uint16_t GetPetItem() const;
  // How an escort job stands: the entry of the kind (page 3, then page 5)
  // compared with its item's full value: a share above 0.66 gives 0, above
  // 0.33 gives 1, else 2; -1 when the item is not carried.
  int32_t GetEscortCondition(int32_t kind) const;
  // The sprite of a pet item kind; -1 for other kinds.
  static int32_t PetSpriteOfKind(int32_t kind);
  // 1 when page 5 holds item 50060, else 2 for item 50521, else 0.
  uint8_t GetCarriedMarkKind() const;
  // The best craft: index x 10 + min(level, 100) div 10; 0 below level 10.
  uint8_t GetBestCommonSkillCode() const;
  // The wear of the first entry of the item (page 3, else page 5) against
  // the item's full extra byte: 0 above two thirds, 1 above one third, else
  // 2; -1 when neither page holds it. An item without a full value does not
  // wear (0).
  int32_t GetItemWearLevel(uint16_t itemId) const;
  // The item-table weight of every carried entry and every worn piece.
  int32_t GetCarriedWeight() const;
  // Writes the item into a new entry at the page's length (state 0, filled);
  // RangeError when the page (1..5) already has 515 entries.
  void AppendItem(int page, uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Empties the five pages, the total, the quick slots and the worn slots.
  void ClearInventory();
  // Removes the first entry of the item's page matching id, second key,
  // state and extra byte (its item id becomes 0; count and total drop);
  // false when none matches.
  // An entry shown on the bar (state 20) of the bar's own item kinds takes
  // its shortcut along.
  bool RemoveItem(uint16_t itemId, uint16_t secondKey, uint8_t state, uint8_t extra);
  // Up to n entries matching id, key, extra and state; by state alone (any
  // key and extra).
  void RemoveItems(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state, int32_t n);
  void RemoveItemsByState(uint16_t itemId, uint8_t state, int32_t n);
  // Pick-up (state 3) and drop (state 19) answers: confirmed, a pick-up is
  // released and a drop removed (a free entry when none is marked);
  // otherwise a pick-up is removed and a drop released.
  int AddPickedUpItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool RemovePickedUpItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  int EndState3Item(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool confirmed);
  void TakeMarkedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool dropped);
  // Every matching entry takes the value and bit 7 of its state.
  void SetItemValue(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t value);
  // Writes an entry of page 1..4 (other pages ignored): an item in state 5
  // (exchanged with the waist pack), or an emptied entry. RangeError for an
  // index outside 0..514.
  void SetEntry(int page, uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index);
  // Empties a free entry of page 1..4; other entries stay.
  void ClearEntry(int page, int32_t index);
  // The free, on-bar (and pages 1, 2: back from the equipment; page 3: held
  // tool) entries plus the worn pieces of the item, compared by operator 0
  // >=, 1 <, 2 =, 3 <>; filtered: only entries with the default extra byte.
  bool CompareItemCount(uint16_t itemId, uint8_t op, int32_t n) const;
  bool CompareItemCountEx(uint16_t itemId, uint8_t op, int32_t n, bool filter) const;
  // An entry of page 1..4 holding an item in a state below 16 (escort
  // cargo on page 3 never); the valued form needs bit 7 and, on page 3, an
  // item kind of 39 or less. RangeError for an index outside 0..514.
  bool IsEntryUsable(int page, int32_t index) const;
  bool IsValuedEntryUsable(int page, int32_t index) const;
  // The open shop's offer: bit 7 leaves the state of every entry up to each
  // page's length (SetItemValue marks what the shop buys).
  void ClearValueFlags();
  bool HasEscortCargo() const;
  // Whether the own character must leave its horse at the stable to go to
  // the map: it has a horse, and the map is none of the town maps (multiples
  // of 1000 up to 9000), 9151, 9350..9352, 9801..9825 or 9851..9854.
  static bool MustStableHorse(int32_t map);
  // The first entry of the item shown on the bar: its page 1..4 and index.
  bool FindQuickBarEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra, int& page, int32_t& index) const;
  // The work tool's item id, second key and extra byte.
  int32_t WorkItemId = 0;
  uint16_t WorkItemKey = 0;
  uint8_t WorkItemExtra = 0;
  // An item's extra byte changed (message 105): the work tool, then on its
  // page the first matching entry held as a tool (state 4, freed), else the
  // first on a quick slot (state 20, with the quick slot), else the first
  // free one takes the new extra byte.
  void UpdateItemExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra);
  // The cursor's quick slot, when it shows the item as a tool, takes the new
  // extra byte, and so does the same slot of the current shortcut page.
  void UpdateQuickSlotExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra);
  // An item's second key changed (message 184/3): the weapon, else the first
  // matching entry of the item's page.
  void UpdateItemSecondKey(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint16_t newKey);
  // Stores the item on its page in the first hole, else at the length:
  // 1 stored, 0 refused (515 held in all, holes or not; an item of no page).
  uint8_t LastAddPage = 0;
  int AddItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state);
  // n > 0 adds n items (the item's default extra byte); n < 0 removes -n:
  // free and quick-bar entries first (emptying the quick slot), then on
  // pages 1..4 reserved (21) entries. Other pending states are never touched.
  void ChangeItemCount(uint16_t itemId, int32_t n, uint16_t secondKey);
  // The first entry matching id, key and extra whose state (low 7 bits) is
  // s returns to free; bit 7 stays. 1 released, 0 none.
  int ReleaseItemState(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t s);
  // Closes the gaps of the five pages; counts stay. A moved entry shown on
  // a quick slot (state 20, pages 1 and 3) takes its shortcuts along.
  void CompactInventory();
  // Every shortcut of the settings' pages showing the item at entry index
  // from shows index to; on the current page also the role's quick slot.
  void MoveQuickSlotReference(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t from, int32_t to);
  // Set by the event messages on the quiz maps; every other map clears it.
  uint8_t QuizEventFlag = 0;
  // The race on the race map: the display switch, the runners' start,
  // the own route and next checkpoint, the marker's two frame counters with
  // their clock, the marker pictures (loaded once and kept) and the seven
  // runners (a character id, or a sprite number plus 100,000,000).
  uint8_t RaceShown = 0;
  uint8_t RaceRunning = 0;
  uint8_t RaceStartOffset = 0;
  uint8_t RaceFrameA = 0, RaceFrameB = 0;
  uint32_t RaceFrameTick = 0;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 13> RacePictures;
  struct RaceRunner {
    int32_t Value = 0;
    uint8_t A = 0, B = 0;
  };
  std::array<RaceRunner, 7> RaceRunners{};
  // Loads the marker pictures still missing and restarts the marker.
  void LoadRaceMarkers();
  void EnterAspectMap() { LoadRaceMarkers(); }
  void DrawRaceMarker(int32_t viewX, int32_t viewY);
  void DrawRaceStart(int32_t viewX, int32_t viewY);
  // Riding a carriage or ferry line, and aboard a ship.
  uint8_t RidesCartLine = 0;
  uint8_t AboardShip = 0;
  // The cart the own role rides (0 none): no NPC answers a click meanwhile.
  uint16_t OnCartId = 0;
  // The memory slot 1..10 chosen for remembering or recalling a place; 0
  // none. The teleport request carries it while it is set.
  uint8_t PendingMemoryPoint = 0;
  // The destination 1..75 chosen in a destination list (0 after a name the
  // list does not hold), sent when the teleport effect ends; whether that
  // final request went out.
  uint8_t TravelDestination = 0;
  uint8_t TeleportRequestSent = 0;
  // The per-frame step of a map character in the special move (action
  // state 5, the teleport effect): once the effect has stopped, the
  // character stands again at its saved height and is shown on the map.
  void StepSpecialMove(Tgk_Man& man);
  // The maps on which a place may be remembered.
  static bool CanRememberPlace(int32_t map);
  // The destination number 1..75 of a destination name; 0 for none.
  static uint8_t DestinationNumber(const std::string& name);
  // Answers of the two destination lists (art list, device list) and of the
  // remember (tag 1) and recall (tag 2) questions; the context is the role.
  static void OnArtDestinationChosen(void* context, bool ok, const std::string& text);
  static void OnDeviceDestinationChosen(void* context, bool ok, const std::string& text);
  static void OnPlaceMemoryConfirmed(void* context, bool ok, int32_t tag);
  // Whether a place-bound item, and a travel item, may be used here; a
  // refusal shows its notice.
  bool CanUseItemHere() const;
  bool CanUseTravelItemHere() const;
  // The equipment rules of the map a scene change has just entered.
  void ApplyMapEntryRules();
  uint8_t EventChoice = 0;
  // The hero board 1..3 last chosen in the event list pop-up; the
  // tournament history appends it to its next hero-board request.
  uint8_t HeroBoard = 0;
  // The billions count of the money: total = Money + 2,000,000,000 x count.
  uint8_t MoneyBillions = 0;
  // While 1 the special tools refuse with "已经在使用中..." (event 82).
  uint8_t ToolInUse = 0;
  // The id of the character whose ship the own role is aboard (0 none); the
  // own character's id when it sails its own ship.
  int32_t ShipOwnerId = 0;

  // Money (attribute 60).
  uint32_t Money = 0;
  // The whole money, with its billions count.
  int64_t TotalMoney() const { return static_cast<int64_t>(Money) + 2000000000LL * MoneyBillions; }
  // The game points the item mall spends, and the lists asked for once per
  // stay (the mall's catalogue among them).
  uint32_t GamePoints = 0;
  TRole_SyncInfo SyncInfo;
  // The treasure box's contents as its window read them: item id (0 free),
  // stored units, the item's name and the weight of one unit.
  struct JewelBoxItem {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    std::string Name;
    int32_t Weight = 0;
  };
  std::array<JewelBoxItem, 30> JewelBox{};
  // The interaction byte, cleared when a new scene is ready.
  uint8_t InteractionByte = 0;
  // Stamina and the rest kind (0 sitting, 1 lying): a new scene empties the
  // stamina of kind 1 and caps that of kind 0 at StaminaCapAfterScene.
  static constexpr int32_t StaminaCapAfterScene = 750;
  int32_t Stamina = 0;
  uint8_t RestKind = 0;
  // Not zero while the timed look of the own character shows.
  double EffectValue = 0;
  // The server's effect flag word (group 1); bit 7 while a self-practice
  // effect runs.
  uint32_t EffectFlags = 0;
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
  // The player chose a lifelong NPC sect (190/20, 21; 52 clears it): the
  // attribute window adds "(终身弟子)" to the faction and the sect manuals
  // need it.
  uint8_t LifelongNpcSect = 0;
  // The fish race's stake balance (172/50).
  int32_t RaceStakeBalance = 0;
  // Set while headquarters equipment is worn; maps 64 and 1744 take it off.
  // The vehicle (carriage or ferry) the role boarded; 0 none.
  int32_t VehicleId = 0;
  // The automatic work: mode (0 none, 1..4), the map point it works at,
  // the seed or crop of mode 1 and the tool, the ground map's work zone byte
  // and value it works in, the practice flag and the second tool value.
  uint8_t AutoWorkMode = 0;
  // The work kind of the step waiting for the server's answer (0 none).
  uint8_t RunningWorkKind = 0;
  uint16_t WorkPointX = 0;
  uint16_t WorkPointY = 0;
  uint16_t StoredMaterialId = 0;
  uint16_t StoredToolId = 0;
  uint8_t AutoWorkTarget = 0;
  int32_t AutoWorkValue = 0;
  // 5 while a work step runs.
  uint8_t WorkRunning = 0;
  uint8_t PracticeFlag = 0;
  uint16_t SecondToolValue = 0;
  // Not zero while the own role is injured: the scene's light then dithers.
  int32_t InjuryValue = 0;
  // The request timer a server message starts (300 s), the kill-intent pill
  // and the two practice pills, with the automatic use of the latter two.
  KTime RequestTimer, KillPillTimer, PracticePillTimer, InnerPillTimer;
  // The timed effect of kind 8 (an item effect that widens the move range in
  // battle kind 15; its item use starts it): the battle ends it after 90 s.
  KTime RangeEffectTimer;
  // A pill of the two practice kinds taken from the shortcut bar in a battle
  // asks for the automatic use (the option); its automatic use is switched
  // on only when the act that starts the pill's effect is sent with the
  // option set, so the per-frame reuse never takes a second pill before the
  // first one's effect has started.
  uint8_t AutoTrainPill = 0;
  uint8_t AutoInnerPill = 0;
  uint8_t PracticePillAutoUse = 0;
  uint8_t InnerPillAutoUse = 0;
  // Uses the next pill of the kind from the quick slots, turning the
  // shortcut pages to find it, and starts its 7,200 s effect (on the
  // monotonic clock); without a pill on any page the automatic use stops.
  void AutoUsePracticePill();
  void AutoUseInnerPracticePill();
  // The light-foot art slot (its martial-art id; 0 none).
  uint16_t LightFootArt = 0;
  // The contest walking flag on map 6457 (set by the contests handler,
  // cleared by a scene change).
  uint8_t ContestWalking = 0;
  // The object the own character holds (its kind and number; 0 none), as
  // the battle's seat commands test it.
  uint16_t HeldObjectKind = 0;
  uint16_t HeldObjectNumber = 0;

  // The eight quick item slots: the current shortcut page.
  QuickItemSlot QuickSlots[8]{};
  // Shows entry index of page (1..4) on the first empty quick slot (state
  // 20), also on the settings' current shortcut page; a full bar turns the
  // pages first (from page 50 to the first page with a free slot). The slot
  // used; 0 also when nothing was placed (every slot of every page taken,
  // or an empty entry). RangeError for a page or index out of range.
  int PutOnQuickSlot(int page, int32_t index);
  // Shows the entry on the given slot (an item dragged onto it); the item the
  // slot showed before is released.
  void SetQuickSlot(int slot, int page, int32_t index);
  // Empties the slot (0..7; others ignored) and releases its entry; the bar
  // turns to the next page once all eight are empty.
  void ClearQuickSlot(int slot);
  void SwapQuickSlots(int a, int b);
  bool AllQuickSlotsEmpty() const;
  // The item left the inventory: its shortcut is found on the pages and
  // emptied (see FindInShortcutPages) and, on the current page, so is the
  // quick slot showing it.
  void ClearQuickSlotOfItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index);
  // The first shortcut (page 1..50, slot 0..7) showing the item (the entry
  // index matters except for the items found by id, key and extra alone) is
  // emptied. On the current page the page number is given and the quick
  // slot is left to the caller; on another page the bar turns there, the
  // quick slot is cleared too, and -1 is given. -1 when none shows it.
  int32_t FindInShortcutPages(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index);
  // The first page 1..50 and slot 0..7 of the settings whose item id is 0.
  bool FindFreeShortcutSlot(int32_t& page, int32_t& slot) const;
  // Empties up to count shortcuts showing the item, turning the bar through
  // the pages; the bar stays on the page where the search stopped.
  void RemoveFromShortcutPages(uint16_t itemId, int32_t count);
  // Empties the shortcut (page 1..50, slot 0..7) of the settings; the quick
  // slot too when the page is the current one, else the entry is released.
  void ClearShortcutSlot(int32_t page, int32_t slot);
  // A tool slot (0..7; 255 none) shows the page-3 entry at its index again:
  // the entry's item, active, state 20. RangeError for an index above 514.
  void RefreshQuickSlot(uint8_t slot);
  // Each quick slot showing the item loses one from its extra byte; a slot
  // at 1 is emptied.
  void DecrementQuickSlotExtra(uint16_t itemId, uint16_t secondKey, uint8_t extra);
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
  // Counters 0..27 come with the role record and the status messages; 46..67
  // hold the prize layout of the 22-cell lamp machine that the prize-group
  // chooser writes (cell i shows counter 45 + i).
  int16_t StatusCounters[68]{};
  // After a tournament fight: essence, spirit, qi and inner force back at
  // their maxima and the status counters 0..27 but number 17 cleared (the
  // counters above 27 are not states of the character).
  void RestoreAll();
  // Counter 36 of the server's status table: the martial art in use (the
  // counters kept above are 0..27).
  uint16_t ArtInUse = 0;
  // The two flags that free the role from the drink rule of the chat
  // channels, the timed free-talk item state, and the 32-bit value whose
  // size above 100 makes the contest server's world channel cost drink.
  uint8_t DrinkExempt[2]{};
  uint8_t FreeTalkActive = 0;
  int32_t ContestChatValue = 0;
  // The start of a running pregnancy (a date-time; 0 none).
  double PregnancyStart = 0;

  // ---- work and compose targeting, automatic work (role_work.cpp) ----
  // The compose tool being used, and the held tool's id while its kind
  // (HeldToolKind) is not 0.
  int32_t TargetItemId = 0;
  uint16_t TargetItemKey = 0;
  uint8_t TargetItemExtra = 0;
  uint16_t HeldToolId = 0;
  void SetHeldTool(uint16_t toolId);
  // Using a work or compose tool arms the cursor; its click callbacks follow.
  void BeginWorkTargeting(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void RearmWorkTarget(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void BeginComposeTargeting(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void OnWorkClick();
  void OnComposeClick();
  // Arms the next step of the automatic work: start kind 1 re-arms the seed
  // of mode 1, kind 2 the tool; false (the cycle stopped) when the item is
  // gone or no automatic work runs.
  bool StartAutoWork(uint8_t kind);
  void AutoWorkStep();
  // A work step ended (flag 1) or the automatic work must stop (flag 0).
  void ContinueAutoWork(uint8_t flag);
  // The second key and extra byte of the first page-3 (or page-4, then held
  // in state 17) entry of the item.
  bool FindWorkItem(uint16_t itemId, uint16_t& secondKey, uint8_t& extra);
  // The work command (1 start, 2 next step, 3 stop) with the cursor's work
  // kind and value: kind 4 sends no tool, any other kind the work item.
  // After command 3 the cursor's work kind and value are 0. RangeError for
  // a work item id above 65,535.
  void SendWorkCommand(uint8_t command);
  // The work target of the held tool: the world object under the pointer
  // gives its kind and the low byte of its id; false when none is there.
  bool FindWorkTarget(uint8_t& kind, uint8_t& value) const;
  // The cursor cancelled the targeting: the item is released.
  int EndWorkTargeting();
  int EndComposeTargeting();
  // The rules of a map once its scene is ready: maps 64 and 1744 take off
  // the headquarters equipment with a notice.

  // The carriage or ferry line being ridden (0 none); line / 100 of 5 or 6
  // is a ferry.
  int32_t RideLine = 0;
  // The channel-8 flag of the full role record: the command bar offers its
  // thirteenth talk command while it is set.
  uint8_t ChannelEightFlag = 0;
  // The third-turn mark: set by the third rebirth's option (the appearance
  // chooser offers the later hairs) and by the server's 188/96 naming the
  // own id (the practice command opens the third-turn settings first). It
  // also raises the special-skill points' cap from 210 to 250.
  uint8_t ThirdRebirthDone = 0;
  // Raised by the heaven and golden hammers while their effect lasts; the
  // inlay work sets them back to 0.
  uint8_t HeavenHammerCounter = 0;
  uint8_t GoldenHammerCounter = 0;
  // The status counters 87..93: how often each effect-count item group was
  // used.
  std::array<uint16_t, 7> EffectCountValues{};
  // ---- item use and drop, equipment, containers, wear (role_use, role_equip,
  // role_containers, role_wear) ----
  // Game tick of the last equipment change or waist-pack put; both wait
  // 500 ms after it.
  uint32_t LastEquipTick = 0;
  // Set by the server once the character has opened (eased) its meridians
  // (188/63, MeridiansEased elsewhere), and by the battle start for battles
  // that run in lockstep.
  uint8_t MeridiansOpened = 0;
  // Set when the server reports the own owl at home (188/59) or flown away
  // (188/60).
  uint8_t OwlFlag = 0;
  // The seven true-martial effects' current values, in the order of the
  // true-martial list.
  std::array<int32_t, 7> TrueMartialValues{};
  uint8_t LockstepFlag = 0;
  // The hero battle: the own player chose a hero (cleared when its battle
  // starts); the extra check of the own hero's item cells is on.
  uint8_t HeroChosenFlag = 0;
  uint8_t RoleExtraFlag = 0;
  // While set the battle start leaves LockstepFlag as it is.
  uint8_t LockstepLock = 0;
  // The own sect skill: its 300-second countdown, whether it runs, and the
  // own fighter's skill state it replaced.
  KTime SectSkillTimer;
  uint8_t SectSkillOn = 0;
  int32_t SavedSkillState = 0;
  // ---- per-battle state (the battle start and end) ----
  // The per-battle block, zeroed at every battle start (which also empties
  // the kill board, KillList 1..8), and the battle spoils gathered so far.
  std::vector<uint8_t> BattleBlockB = std::vector<uint8_t>(45602);
  int32_t BattleSpoils = 0;
  // Tested at the fight's end: 10,000 or more with item 58494 held reports it.
  uint16_t BattleEndValue = 0;
  // The light-body art selected for jumps (1005 jumps farther): status
  // counter 38, which the server's status-value update sets.
  uint16_t LightBodyArt = 0;
  // Uses entry index of the mode's page (see role_use.cpp); value goes out
  // only in mode 7.
  void UseItem(uint8_t mode, int32_t index, int32_t value);
  // Drops entry index (0..514) of page 1..4 at a point near the own character.
  void DropItem(int page, int32_t index);
  // The own character's map position with -10..+9 added to each axis.
  void GetNearbyPoint(int32_t& x, int32_t& y) const;
  // Uses the first page-3 (mode 1), page-4 (mode 2) or page-3-then-4 (mode
  // 3) entry holding the item.
  void UseItemById(uint8_t mode, uint16_t itemId);

  // Puts entry index of page 1 or 2 on worn slot 1..9; Unequip takes the
  // piece of the slot off. A full inventory does not stop Unequip: the slot
  // is emptied and the request sent although the piece finds no entry; the
  // server's next inventory list brings it back.
  void Equip(int slot, int page, int32_t index);
  void Unequip(int slot);
  // The server's answers: a piece it put on, a change it confirmed, one it
  // refused, a take-off it confirmed, and the take-off codes 10..29.
  void PutOnWornSlot(uint16_t itemId, uint16_t secondKey, int slot, uint8_t extra);
  void ConfirmWornSlot(int slot, uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void ReturnPendingWorn(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void ConfirmTakeOff(int slot);
  void TakeOffByCode(int code);
  // Takes a worn piece off without keeping it: 1 when one was worn, else 0.
  int UnequipItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // The first page-1 (else page-2) entry of a piece for the slot in state
  // `state` becomes free.
  void ReleaseEquipSlotState(int slot, uint8_t state);
  void RemoveFactionWeapons();
  void RemoveFactionEquipment();
  static bool IsFactionEquipment(uint16_t itemId);
  static bool IsTournamentBannedItem(uint16_t itemId);
  bool IsBannedInFactionContest(uint16_t itemId) const;
  // The worn slot byte of the item's record; -1 for an id without record.
  static int ItemEquipSlot(uint16_t itemId);
  // The server replaced (or used up) the worn firearm (slot 6) or kite
  // (slot 3); the payloads follow the sub-code byte.
  void ReplaceWornFirearm(const std::string& payload);
  void ReplaceWornKite(const std::string& payload);

  // The waist pack: seven slots, 22 = put in and not yet confirmed.
  struct WaistPackSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
    uint8_t SourcePage = 0;
  };
  WaistPackSlot WaistPack[7]{};
  void PutIntoWaistPack(int slot, int page, int32_t index);
  void TakeFromWaistPack(int slot);
  // RangeError for a slot of 7 or more.
  void SetWaistSlot(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state, int slot);
  // The server's confirmation of a put (also called FreeWaistPackSlot by the
  // state messages): the first slot of the triple still waiting (state 22)
  // settles, so an earlier settled slot of the same item never blocks it.
  void ConfirmWaistPut(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void ConfirmWaistExchange(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool HasWaistPackItems() const;
  // The medicine box kept on the server: 65 entries of item id (0 empty)
  // and count.
  struct MedicineBoxEntry {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
  };
  static constexpr int32_t MedicineBoxSize = 65;
  std::array<MedicineBoxEntry, MedicineBoxSize> MedicineBox{};
  // The entry index 0..64 holding the item, -1 when none.
  int32_t MedicineBoxIndex(uint16_t itemId) const;
  bool MedicineBoxIsEmpty() const;
  // Set once the server filled the box (sub-code 151).
  uint8_t MedicineBoxLoaded = 0;
  // RangeError (nothing changed) when the count would pass 65,535.
  void MedicineBoxAdd(uint16_t itemId, uint16_t count);
  void MedicineBoxTake(uint16_t itemId, uint16_t count);
  int32_t MedicineBoxCount(uint16_t itemId) const;
  void MedicineBoxClear();
  // The container message (sub-codes 17..19 and 151..154), payload after the
  // sub-code. RangeError (nothing changed) for a payload that is not whole
  // records.
  void ApplyContainerMessage(uint8_t subCode, const std::string& payload);

  // The wear pass, one piece's new condition and the spoilage pass.
  void ApplyWear();
  void SetPieceCondition(uint16_t itemId, uint16_t secondKey, uint8_t current, uint8_t next);
  void ApplySpoilage(uint32_t amount);
  // The bodies of the wear message (sub-code first), of the piece-condition
  // message and of the spoilage notice (after its sub-code byte); RangeError
  // for a short body, nothing changed.
  void ApplyWearMessage(const std::string& body);
  void ApplyConditionMessage(const std::string& body);
  void ApplySpoilageMessage(const std::string& body);

  // ---- values the attribute windows show that have no attribute code ----
  std::string SpouseName;
  std::string MasterName;     // a player master's name
  std::string PartnerName;    // the combined-attack partner
  int32_t MasterPlayer = 0;   // not 0 while a player is the master
  // The trainee byte of the master and apprentice relation, and the own
  // apprentices (at most ApprenticeCapacity, names of at most 16 bytes).
  uint8_t MasterTrainee = 0;
  struct Apprentice {
    int32_t Id = 0;
    std::string Name;
  };
  static constexpr size_t ApprenticeCapacity = 100;
  std::vector<Apprentice> ApprenticeList;
  // The used apprentice records: those whose id is not 0.
  int32_t CountApprentices() const;
  // The apprentices' support for founding a faction (faction messages 36
  // and 51), and the open merge vote of the own faction (1 while open; set
  // and cleared by the merge messages).
  uint8_t ApprenticeSupport = 0;
  uint8_t MergeVoteOpen = 0;
  // Whether the headquarters war is open to the character (the guard's
  // attack-time query answers "尚未开放" at 0); open until the role record
  // says otherwise.
  uint8_t HqWarOpen = 1;
  uint8_t OfficialRank = 0;   // 0..7
  int32_t KnowledgePoints = 0;
  // The entertainment coins ("娱乐币"): the trade offers them, the shark
  // race stakes them and the coin exchange spends them.
  uint32_t EntertainmentCoins = 0;
  double NextPregnancy = 0;   // a date-time; 0 none
  uint16_t SpecialSkillRemaining = 0;
  // The merchant's training points, business skill and alchemy.
  // (Also called the trade points: what the player may offer in a trade.)
  uint16_t TrainingPoints = 0;
  uint16_t BusinessLevel = 0;
  int32_t BusinessExp = 0;
  // Alchemy (189/34): the kind learnt (1 tools, 2 pills, 0 none), its
  // level and experience.
  uint8_t AlchemyKind = 0;
  uint16_t AlchemyLevel = 0;
  int32_t AlchemyExp = 0;
  // Set while an assistant item is in use: the furnace then crafts a full
  // run without asking for materials.
  uint8_t AssistantInUse = 0;
  // Set by the two strengthening hammers' use; the hammer strengthening
  // request clears both.
  uint8_t FateHammerActive = 0;
  uint8_t GoldHammerActive = 0;
  // ---- queries, sort and small requests (role_sort_queries.cpp) ----
  uint8_t SpecialSkillPoints[5]{};
  // Entries on the item's page that show it on a quick slot (state 20).
  uint16_t CountOnQuickBar(uint16_t itemId) const;
  uint16_t CountOnQuickBarExact(uint16_t itemId, uint16_t secondKey, uint8_t extra) const;
  uint16_t GetCraftLevel(uint8_t category, uint8_t skill) const;
  uint8_t FindCraftEntry(uint8_t category, uint8_t skill) const;
  uint16_t SpentSpecialSkillPoints() const;
  // Sorts pages 1..4 by item id, empty entries last; entries waiting for a
  // use answer (state byte 17) are never moved past. Shortcuts follow the
  // entries they show.
  void SortInventory();
  void OfferWeaponAttributeChoice();
  void SetLoadBonus(uint16_t value);
  static void OnCardExchangeAnswered(void* context, bool yes, int32_t requester);

  // ---- martial arts, crafts and learning (role_arts, role_study) ----
  // Level and value both 0 remove the art; otherwise every used slot with
  // the art takes them, or a new slot does while fewer than 50 are used.
  void SetMartialArt(uint16_t artId, uint16_t level, int32_t value);
  // Adds to the level and value (never below 0), opening a slot when new.
  void AddToMartialArt(uint16_t artId, int32_t levelChange, int32_t valueChange);
  // The first used slot with the art leaves (later slots move down), the
  // prepared arts forget it and worn pieces it allowed come off.
  void RemoveMartialArt(uint16_t artId);
  // Mode 1 unknown or below level, 2 at least level, 3 level..200.
  bool TestMartialArts(uint16_t artId, uint16_t level, uint8_t mode) const;
  uint8_t CountSelfMadeArts(uint16_t level) const;
  bool KnowsMartialArt(uint16_t artId) const;
  bool KnowsHighIdArt() const;
  // The faction rules of a battle: which arts may be used, and the prepared
  // arts of other factions given up at the start (a request each).
  bool CanUseArt(uint16_t artId) const;
  void DropForeignPreparedArts();
  // Leaving a faction scales every skill by a / b; faction and inner arts go.
  void ScaleSkills(uint8_t a, uint8_t b);
  uint8_t CountCraftSkills() const;
  void DeleteCraftSkill(uint8_t category, uint8_t skill);
  // The slot of the art (all 50 searched) takes level and value; nothing
  // when no slot holds it.
  void SetMartialArtProgress(uint16_t artId, uint16_t level, int32_t value);
  // Checks the book's rules and sends the study request (refusals are one
  // notice); the further-skill books show the reading cursor.
  void StudyBook(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // The study result "art@level@value@points@essence@": RangeError (nothing
  // changed) unless it holds exactly five numbers that fit their fields.
  void ApplyStudyResult(const std::string& text, bool quiet);

  // ---- mercenaries and pets (role_companions.cpp) ----
  struct MercenaryRecord {
    std::string Name;  // at most 10 bytes
    int32_t Kind = 0;
    int32_t Value1 = 0;
    uint16_t Level = 0;
    uint16_t Value2 = 0, Value3 = 0;
    int32_t Exp = 0, Qi = 0, MaxQi = 0;
    uint8_t Mode = 0;
    uint8_t Used = 0;
  };
  struct PetRecord {
    std::string Name;  // at most 10 bytes
    int32_t Kind = 0;
    uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
    int32_t Growth = 0;
    uint8_t Satiety = 0, Fatigue = 0, Condition = 0, Mood = 0, State = 0, GrowthPoints = 0;
    uint8_t Used = 0;
    int32_t Money = 0;
    std::array<int32_t, 7> LifeSkills{};
    // The game-clock tick at which the pet was boarded out.
    int32_t BoardingTime = 0;
  };
  MercenaryRecord Mercenaries[4]{};
  // Own-state bytes the server sets: the hundred-pocket bag holds items, the
  // table lobby's value, the slot machine's flag, the bank lock and two
  // event values nothing else reads.
  uint8_t BagHoldsItems = 0;
  int32_t LobbyValue = 0;
  // The event flag of message 189/62: while set, the lever of the kind-5
  // three-reel machine closes it instead of asking for a spin.
  uint8_t SlotMachineFlag = 0;
  // The prize rings of the online lamp machine (22 cells) and of the chest
  // machine (18 cells); entry 0 is ring cell 1.
  std::array<PrizeRingEntry, 22> PrizeRing{};
  std::array<PrizeRingEntry, 18> ChestRing{};
  // The chest key in hand: 37333 the golden key, 37509 a lucky box, any
  // other value the silver and gold keys. Set by the item use, cleared when
  // the chest machine closes.
  uint16_t HeldChestKey = 0;
  uint8_t BankLocked = 0;
  int32_t MiscRoleValue = 0;
  // The resource area the own character may work in (0 none).
  uint16_t AuthorisedArea = 0;
  // The stall's call-out sentences (slots 1..5 at 0..4, up to 20
  // characters each) and how many the server set, and the stall's level
  // and points.
  std::array<std::string, 5> HawkLines{};
  uint8_t HawkLineCount = 0;
  uint16_t MerchantLevel = 0;
  int32_t StallPoints = 0;
  // The worn weapon or the first entry of the item's page holding the
  // triple gets the new second key; nothing when none holds it.
  void SetItemSecondKey(uint16_t itemId, uint16_t secondKey, uint16_t newKey, uint8_t extra);
  PetRecord Pets[5]{};
  // The current mercenary (0 none, 1..4); the following pet is PetSelector.
  uint8_t MercenarySelector = 0;
  int32_t GetMercenaryKind() const;
  std::string GetMercenaryName() const;
  uint16_t GetMercenaryLevel() const;
  int32_t GetMercenaryExp() const;
  int32_t GetMercenaryQi() const;
  int32_t GetMercenaryMaxQi() const;
  uint8_t GetMercenaryMode() const;
  // Each also writes the own character's player record.
  void SetMercenaryLevel(uint16_t v);
  void SetMercenaryExp(int32_t v);
  void SetMercenaryQi(int32_t v);
  void SetMercenaryMaxQi(int32_t v);
  void SetMercenaryMode(uint8_t v);
  std::string GetPetName() const;
  int32_t GetPetKindForCheck() const { return GetPetKind(); }
  uint8_t GetPetLearning() const;
  uint8_t GetPetStamina() const;
  uint8_t GetPetStrength() const;
  uint8_t GetPetSpeed() const;
  uint8_t GetPetTameness() const;
  int32_t GetPetGrowth() const;
  uint8_t GetPetSatiety() const;
  uint8_t GetPetFatigue() const;
  uint8_t GetPetCondition() const;
  uint8_t GetPetMood() const;
  uint8_t GetPetSickFlag() const;
  uint8_t GetPetGrowthPoints() const;
  int32_t GetPetMoney() const;
  // Life skill 1..7; 0 for another number.
  int32_t GetPetLifeSkill(int n) const;
  // Each also writes the own character's pet figure when it shows one; the
  // kind (and the money) setter first makes the figure.
  void SetPetKind(int32_t v);
  void SetPetName(const std::string& v);
  void SetPetMoney(int32_t v);
  void SetPetTameness(uint8_t v);
  void SetPetGrowth(int32_t v);
  void SetPetSatiety(uint8_t v);
  void SetPetFatigue(uint8_t v);
  void SetPetLearning(uint8_t v);
  void SetPetStrength(uint8_t v);
  void SetPetStamina(uint8_t v);
  void SetPetSpeed(uint8_t v);
  void SetPetCondition(uint8_t v);
  void SetPetMood(uint8_t v);
  void SetPetGrowthPoints(uint8_t v);
  void SetPetLifeSkill(int n, int32_t v);
  void RemoveMercenary(int index);
  void RemovePet(int index);
  bool MercenaryListFull() const;
  bool PetListFull() const;
  bool HasPet() const;
  int32_t CountPets() const;
  int32_t CountPetsOfKind(int32_t kind) const;
  static uint8_t PetSkill1Level(int32_t value);
  // Life skills 2..7; values outside 0..1050 give 0.
  static uint8_t PetSkillLevel(int32_t value);
  int32_t GetPetLoadCapacity() const;
  int32_t GetPetProfession() const;
  static void GetProfessionName(int32_t profession, std::string& name);
  // The mood of pet slot index (1..5) from a condition: 0..24 mood 3,
  // 25..49 mood 4, 50..75 mood 0, 76..100 mood 2; above 100 it stays.
  void SetPetMoodFromValue(int index, int32_t value);
  // The sick flag (the record's State) of pet slot index: 0 and 1 are
  // stored, other values leave it.
  void SetPetState(int index, int32_t value);
  // Operator 1 >=, 2 <, 3 =, 4 <> (the state compares for equality under
  // 1..3); false without a following pet.
  bool TestPetAttribute(int attribute, int op, int32_t value) const;
  static bool PetBagsHaveItems();

  // ---- the portable stall (role_stall.cpp) ----
  struct StallEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint16_t Count = 0;
    uint16_t PayItemId = 0;
    uint16_t PayItemsPerUnit = 0;
    uint32_t MoneyPerUnit = 0;
  };
  static constexpr int32_t StallSize = 50;
  static constexpr uint16_t StallMaxCount = 1000;
  // An entry is made at its first use and kept (emptied by item id 0).
  std::array<std::optional<StallEntry>, StallSize> StallEntries{};
  int32_t FindStallItem(uint16_t itemId, uint16_t secondKey) const;
  int32_t FreeStallSlot() const;
  int32_t CountStallItems() const;
  int32_t CountPricedStallItems() const;
  void AddStallItem(const StallEntry& record);
  void RemoveStallItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint16_t count, uint8_t refresh);
  void SetStallItemPrices(const StallEntry& record);
  void ApplyStallPriceList(uint16_t itemId, uint16_t secondKey);

  // ---- the server's short notices (message 93) ----
  // (The item-effect flag word is EffectFlags, above.)
  // The daily-login word (low byte the day count, high byte the claimed
  // flag), the last login day, and whether the daily-login window has been
  // brought up since the program started.
  uint16_t DailyLoginState = 0;
  uint16_t LastLoginDay = 0;
  bool DailyLoginShown = false;
  // The own sect's fame, and the sect fame table (slots 1..5: value, name).
  struct SectFameEntry {
    uint16_t Value = 0;
    std::string Name;
  };
  uint16_t OwnSectFame = 0;
  std::array<SectFameEntry, 6> SchoolPowerFamous{};
  // The share of the inner power used in fights, in tenths times 10
  // (10..100), as the inner-power window shows and changes it.
  uint8_t InnerPowerRatio = 100;

  // ---- the contest battles' own boards (what the battle field shows) ----
  // The bomb board of battle kind 15: per cell (151 a row) a bomb code and a
  // power-up code; empty until the contest fills it. The kill counts of
  // battle kinds 13, 15 and 26.
  static constexpr int32_t BombBoardSide = 151;
  std::vector<uint8_t> BombBoard;
  std::array<uint16_t, 3> ContestKillCounts{};
  // The two codes of a cell, 0 and 0 outside the board or while it is empty.
  uint8_t BombCode(int32_t row, int32_t column) const { return BoardByte(row, column, 0); }
  uint8_t PowerUpCode(int32_t row, int32_t column) const { return BoardByte(row, column, 1); }

 private:
  uint8_t BoardByte(int32_t row, int32_t column, int32_t which) const {
    if (row < 0 || column < 0 || row >= BombBoardSide || column >= BombBoardSide) return 0;
    const size_t at = (static_cast<size_t>(row) * BombBoardSide + static_cast<size_t>(column)) * 2 + static_cast<size_t>(which);
    return at < BombBoard.size() ? BombBoard[at] : 0;
  }
};

// Ends what the own character had going before a war map: the cursor's
// held thing and modes, the automatic work, and the stall and alchemy
// furnace windows.
void CancelPendingInteractions();

// The 3 x 30 suit item table; true when one of the character's three worn
// item ids is in it (0 never is).
class Tgk_Man;
extern std::array<std::array<uint16_t, 30>, 3> SuitItemTable;
bool WearsSuitPiece(const Tgk_Man& man);

// Edits of the settings' shortcut pages outside the control bar; each
// reloads the current page into the bar after a change. The first free
// shortcut (page then slot order) takes the item's id, key and extra byte;
// nothing when all 400 are taken.
void AddToShortcutBar(uint16_t itemId, uint16_t secondKey, uint8_t extra);
// Empties the first shortcut showing the item id (key and extra byte do not
// matter).
void RemoveShortcutItem(uint16_t itemId);
// Empties every shortcut through the own role's shortcut removal.
void EmptyShortcutPages();

// Game-master mode: the game-master flag of the own role record, taken from
// the record of the enter-game message (the first of the record's two
// account bytes at offset 71).
extern uint8_t GameMasterMode;
// The privileged-account flag, set from every own role record (the second
// account byte at offset 72): missing move archives are then reported.
extern uint8_t PrivilegedAccount;
// The test-server byte of the own role record (the same account byte as
// the privileged account): the furnace then crafts in 1 s instead of 300 s.
extern uint8_t TestServerFlag;

// The list kind of the lottery card list (1 after a card exchange was agreed).
extern uint8_t BallCardMode;

// Sends the effect of an item applied to another character.
void SendItemUseOnCharacter(int32_t target, uint8_t code, uint8_t effect);

// Special item records 1..20 of the stage machine that hold an item.
int32_t CountSpecialItemRecords();

// The own character's state; null while no role exists.
extern Tgk_Role* OwnRole;

// The index of the first entry of the own role's first inventory page whose
// item id is itemId, or -1 (also without a role).
int32_t FindBagSlotByItemKey(uint16_t itemId);
