// The advanced-skill work and training of the own role.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tqel_HighLevelSkill {
 public:
  // 1 while the player is choosing whom to authorise; the up to five names
  // authorised so far (empty slots unused).
  uint8_t AuthorisingMode = 0;
  std::array<std::string, 5> AuthorisedNames;
  // 1 while the monster-lure effect lasts: creatures wait less and engage
  // again sooner.
  uint8_t MonsterLureOn = 0;
  // Set while an advanced-skill operation waits for its answer: the
  // inventory does not open meanwhile.
  uint8_t OperationPending = 0;
  // The running work's start tick and state (0 none).
  uint32_t WorkStart = 0;
  int32_t WorkState = 0;
  void StopWork() {
    WorkStart = 0;
    WorkState = 0;
  }
  // The work on a resource area: 1 idle, 0 working on one (set by the
  // resource areas' clicks).
  int32_t AreaWorkState = 1;
  void SetWorkState(int32_t state) { AreaWorkState = state; }
  // The zone type and area number of the resource area worked on.
  uint8_t WorkZone = 0;
  uint16_t WorkArea = 0;
  // The own role's energy suffices: at least 30 less an eighth of its
  // strength and constitution.
  bool HasWorkEnergy() const;
  // The mouse lies within the held tool's reach of the own character (any
  // point while no tool is held).
  bool IsInWorkRange(int32_t mouseX, int32_t mouseY) const;
  // Whether the tool gathers on the area kind (1 wood, 2 fish, 3 ore).
  static bool IsGatherToolFor(uint16_t tool, uint8_t kind);

  // ---- the skill tests ----
  // The grade of an advanced skill level: how many entries of a 30-entry
  // product or resource list it reaches (0 for level 0, 30 at 100).
  static int32_t AdvancedSkillGrade(int32_t level);
  // The own role's entry (skill, category) reaches grade n; a missing entry
  // or level 0 never does.
  bool HasGradeFor(int32_t n, uint8_t skill, uint8_t category) const;
  // An entry of the skill at the level at least: kinds 21..23 stand for the
  // categories 1..3, 20 and 24 for any category, other kinds are the
  // category itself.
  bool HasSkillLevel(int32_t kind, uint8_t skill, int32_t level) const;
  // The own role has the advanced skill the tool asks for (never for ids
  // outside the tool table).
  bool HasSkillForTool(uint16_t toolId) const;
  // The mastery record the master tool (45401..45440) names has a level
  // above 0.
  bool HasMasteryForTool(uint16_t toolId) const;
  // The gathering result (189 sub-code 6): item id, count, category, skill,
  // new level and experience. A count of 0 posts the area kind's complaint;
  // otherwise the item is named and added to the role. The entry takes the
  // new level and experience and becomes the last changed one. Short data
  // changes nothing.
  void ApplyGatherResult(const std::string& data, uint32_t now);
  // Starts the automatic work in a resource area and sends its request:
  // the advanced work request (160/4) with action 1, the zone type, the
  // area, the tool's item id and second key and its extra byte.
  void StartAutoWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool);
  // The porter flag, the furnace state, and the pending work value and
  // work flag that a press during a timed action clears.
  uint8_t PorterFlag = 0;
  uint8_t FurnaceState = 0;
  int32_t PendingWorkValue = 0;
  uint8_t WorkFlag = 0;
  // The skill's stop request with the role's values: later wave
  // (subsystem 17); counted until then.
  int32_t StopRequests = 0;
  void SendStopWork() { ++StopRequests; }
  // The timed work goes on with its next step at the tick.
  void ContinueWork(uint32_t now) {
    WorkStart = now;
    ++WorkSteps;
  }
  int32_t WorkSteps = 0;
  // The value and mode byte of the running work or training, and whether
  // the running activity is training (kind 2) or work (kind 1).
  int32_t WorkValue = 0;
  uint8_t WorkMode = 0;
  uint8_t ActivityKind = 0;
  // While 1, the recovery tick does not lower the own role's satiety
  // (KeepFedSatiety) or water (KeepFedWater).
  uint8_t KeepFedSatiety = 0;
  uint8_t KeepFedWater = 0;
  // The gathering kind (0 none, 1 or 2) while gathering.
  uint8_t GatherKind = 0;
  // The special value of the advanced skills: while not 0 a random encounter
  // may start at any step.
  int32_t SpecialValue = 0;
  // The craft entry (index + 1, 0 none) a result changed last and the tick
  // of that change: the message log shows its progress for 10 s.
  uint8_t LastChangedEntry = 0;
  uint32_t LastChangeTick = 0;
  // The practice: its start tick (0 while none runs), mode (0 book, 1 plain,
  // 2 item), the practised craft entry (index + 1), the first skill table's
  // record practised with an item and the item of mode 2.
  uint32_t PracticeStart = 0;
  uint8_t PracticeMode = 0;
  uint8_t PracticedEntry = 0;
  uint8_t PracticeRecord = 0;
  uint16_t PracticeItem = 0;
  // The item the player chose to work or practise with (0 none); a refused
  // skill book clears it.
  int32_t ChosenItem = 0;
  // The two scroll slots (the weapon and the armour scroll): the item being
  // used and its start tick; a start of 0 means the slot is free.
  struct ScrollSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint32_t Start = 0;
  };
  std::array<ScrollSlot, 2> ScrollSlots{};
  // 1..4 while a proficiency-doubling state runs.
  uint8_t DoubleProficiency = 0;
  // Set when the role owns a safe box.
  uint8_t SafeBoxOwned = 0;
  // The hired porter: where it carries (0 none, 1 the bank, 2 the safe box),
  // the three items it carries and the tick of its last round (0 idle).
  struct PorterSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  uint8_t PorterKind = 0;
  std::array<PorterSlot, 3> PorterSlots{};
  uint32_t PorterTick = 0;
  // The merchants' servant is hired, and its kind (1..4) that sets its fee
  // per composition.
  uint8_t ServantHired = 0;
  uint8_t ServantKind = 0;
  // Compositions left in the furnace's current run (without a servant).
  int32_t ComposeRemaining = 0;
  // The running training (0 stops it).
  int32_t TrainingActive = 0;
  // The own player asked another to repair, or repairs for himself.
  uint8_t RepairAsked = 0;
  uint8_t RepairSelf = 0;
  // The item slots of the advanced-skill lists and the selected one (at
  // most 500).
  struct ItemSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  static constexpr uint16_t MaxItemSlot = 500;
  std::array<ItemSlot, MaxItemSlot + 1> ItemSlots{};
  uint16_t SelectedSlot = 0;
  const ItemSlot& SelectedItem() const { return ItemSlots[SelectedSlot <= MaxItemSlot ? SelectedSlot : 0]; }
  // The restore candidates (item id, second key, the item it restores to,
  // extra byte) of the restore list and the chosen one's index (-1 none).
  struct RestoreCandidate {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint16_t RestoresTo = 0;
    uint8_t Extra = 0;
  };
  std::vector<RestoreCandidate> RestoreCandidates;
  int32_t ChosenCandidate = -1;
  // Prospecting with a tool of the skill kind (life skill 1..11) and grade
  // (1..3, 0 any): the resource list offers as many resources as the role's
  // level in that advanced skill allows (ProspectRows).
  void StartProspecting(int32_t kind, int32_t grade);
  static int32_t ProspectRows(int32_t level);
  // Restoring with the tool (id, key, extra, kept in RestoreTool): the
  // candidates are the items carried on inventory pages 1 and 2 (weapons
  // and armour) that the composing table makes from another item; each
  // restores to its recipe's first material. The list offers them.
  void ShowRestoreList(uint16_t toolId, uint16_t toolKey, uint8_t toolExtra);
  void CollectRestoreCandidates();
  ItemSlot RestoreTool{};
  // The item ids of the book list's rows and the chosen book kind (1
  // secret books, 2 manuals).
  std::array<uint16_t, 245> BookTable{};
  uint8_t BookKind = 0;
  // The gathering and practice results as the server gives them (kept
  // whole until the work and practice grow here).
  std::string LastPracticeResult;
  void HandlePracticeResult(const std::string& data) { LastPracticeResult = data; }
  bool PorterHired() const { return PorterKind != 0 || PorterTick != 0; }
  // Dismisses the porter: its kind, its items and its tick.
  void ClearPorter() {
    PorterKind = 0;
    PorterSlots = {};
    PorterTick = 0;
  }
  // Starts the work (or training) again at the tick with the values.
  // Recompute the advanced-skill totals from the worn equipment; so far
  // they count how often they were asked.
  int32_t EquipRecalcs = 0;
  int32_t IceRecalcs = 0;
  void RecalcEquipStats(uint8_t /*flag*/) { ++EquipRecalcs; }
  void RecalcIceStats(uint8_t /*flag*/) { ++IceRecalcs; }
  void RestartWork(int32_t value, uint8_t mode, uint32_t now) {
    WorkValue = value;
    WorkMode = mode;
    WorkStart = now;
    WorkState = 1;
    ActivityKind = 1;
  }
  void RestartTraining(int32_t value, uint8_t mode, uint32_t now) {
    RestartWork(value, mode, now);
    ActivityKind = 2;
  }
  // Advanced defence totals (sun, moon, star and ice). Carrying a charm
  // item raises its total by CharmBonus: the first piece that arrives adds
  // it, the last piece that leaves takes it away again.
  int32_t SunDefence = 0;
  int32_t MoonDefence = 0;
  int32_t StarDefence = 0;
  int32_t IceDefence = 0;
  static constexpr int32_t CharmBonus = 100;
  // The total a charm item raises; null for any other item.
  int32_t* CharmTotal(uint16_t itemId) {
    switch (itemId) {
      case 58396: return &SunDefence;
      case 58397: return &MoonDefence;
      case 58398: return &StarDefence;
      case 37147: return &IceDefence;
      default: return nullptr;
    }
  }
};

// The advanced-skill state; created by the world set-up.
extern Tqel_HighLevelSkill* AdvancedSkillState;
