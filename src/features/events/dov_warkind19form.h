// The war-mode window of the war maps: shown while the own character is on
// one, removed and freed when it leaves them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tdov_Warkind_19_Form : public Tgk_Form {
 public:
  // The participants shown (character ids; 0 empty).
  std::array<int32_t, 7> Participants{};
  // The screen's own chat channel and whisper partner, chosen while it
  // shows and the control bar is hidden.
  int32_t Channel = 0;
  int32_t TalkTarget = 0;
  void ChooseChannel(int32_t row) { Channel = row; }
  void SetTalkTarget(int32_t id) { TalkTarget = id; }
  // A partner typed into the whisper-target entry.
  std::string TalkTargetName;
  void SetTalkTargetByName(const std::string& name) { TalkTargetName = name; }
  // The battle's keys A, B, D, F, G, I, O, S and W of a kind-19 fight; what
  // the screen does with them comes with its subsystem (kept: the last).
  uint16_t LastBattleKey = 0;
  void HandleKey(uint16_t key) { LastBattleKey = key; }
  // The war mode's skills as the battle reads them: the chosen skill
  // (1..14; 0 none), each skill's target kind and the 2-byte values of its
  // entries by item code, the cooldown of each targeting mode 1..5 (type 2
  // counts; seconds; monotonic ms of the last use) and the pending item code
  // a minimap click sends first (0 none). The panel's own commands fill them.
  struct WarSkill {
    uint8_t TargetKind = 0;
    std::array<uint16_t, 256> EntryValues{};
  };
  struct ModeCooldown {
    uint8_t Type = 0;
    int32_t Seconds = 0;
    uint64_t LastUseMs = 0;
  };
  int32_t ChosenSkill = 0;
  std::array<WarSkill, 15> Skills{};
  std::array<ModeCooldown, 6> Cooldowns{};
  uint8_t PendingItemCode = 0;
  // The contest team table: 14 teams of six character ids (0 a free slot).
  std::array<std::array<int32_t, 6>, 14> Teams{};
  // Hides, unregisters and frees the window and clears WarKindWindow.
  static void Close();

  // ---- what the hero battle's messages keep for the screen ----
  // The own character's participant slot 1..14 and the slot shown (0 none).
  std::array<uint8_t, 2> OwnSlot{};
  // 2 while the own hero stands in a shop and its window is open; 0 after
  // placement and after the skills that end shopping.
  uint8_t ShopState = 0;
  // The twelve status icons of the shown hero (picture numbers, 0 none).
  std::array<int32_t, 12> StatusIcons{};
  // Players on the minimap (entries 1..7; id 0 free) with their minimap
  // point.
  struct MinimapMark {
    int32_t CharacterId = 0, Row = 0, Column = 0, Map = 0;
    int32_t X = 0, Y = 0;
  };
  std::array<MinimapMark, 8> MinimapMarks{};
  // The four skill buttons (1..4): the own hero's skill at its level and
  // the tick of its last use (0 never).
  struct SkillButton {
    int32_t SkillId = 0;
    std::string Name;
    uint8_t Kind = 0;  // 1 active, 2 passive
    int32_t Level = 0;
    uint16_t CooldownSeconds = 0;
    uint32_t LastUse = 0;
  };
  std::array<SkillButton, 5> SkillButtons{};
  // The buff icons of the shown hero's list (the status numbers set).
  std::array<int32_t, 12> BuffIcons{};
  // The picture state of each key structure 1..7: 0 intact, 1 damaged
  // (below two thirds), 2 ruined (below a third or destroyed).
  std::array<uint8_t, 8> StructureStates{};
  // The target-choosing state that a skill use enters on maps 17011..17090.
  uint8_t ChoosingTarget = 0;

  // The skills and buffs of slot 1..14's list (RangeError for another
  // slot): skill entries fill nothing here, buff entries their icon and the
  // own fighter's status flag.
  void LoadSkillAndBuffLists(int32_t slot);
  // The four buttons from the own hero's level-1 skills.
  void SetupSkillButtons();
  // Button 1..4 at level 1..5 (others: nothing).
  void SetSkillButton(int32_t button, int32_t level);
  // Stamps now as the last use of the button whose level-1 skill it is.
  void StartSkillCooldown(int32_t skillId);
  // Whether button 1..4 is still cooling down at the tick.
  bool SkillCoolingDown(int32_t button, uint32_t now) const;
  // The pictures of a structure by its life against its maximum: found by
  // the NPC slot's kind, else by the number 1..7.
  void ShowStructureState(int32_t npcSlot, int32_t life, int32_t number);
  // The minimap point of entry 1..7 by its map's formula (17001..17003;
  // other maps leave it).
  void PlaceMinimapMark(int32_t entry);
};

// The window; null while it is not open.
extern Tdov_Warkind_19_Form* WarKindWindow;
