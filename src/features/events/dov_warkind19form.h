// The head-up display of the hero battle (fight kind 19): while the own
// character stands on one of the mode's maps it replaces the control bar. It
// shows one hero (the own, or one the player watches), takes the commands
// for the own hero (attack, move, stop, four skills, learning, the six
// carried items), carries its own chat line with history, and draws the
// minimap, the room map, the hints and the buildings' pictures.
//
// What callers rely on:
// - Only the owner of the shown hero commands it: every input first checks
//   that the shown hero's owner is the own character, else does nothing.
// - Slots, hero slots 1..14, hero kinds 1..51, levels 1..5 and note indexes
//   are range-checked; anything outside selects nothing.
// - The battle code reads InputMode, OwnSlot, ChosenSkill, SkillButtons,
//   Skills, Cooldowns and PendingItemCode and clears PendingItemCode after it
//   sent the item use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_DlgButton;
class Tgk_Editor;
struct VexaHeroState;

// What the display's own hero is doing with the mouse.
enum HudInputMode : uint8_t { HudIdle = 0, HudAttacking = 1, HudChoosingTarget = 2, HudCasting = 3 };

class Tdov_Warkind_19_Form : public Tgk_Form {
 public:
  Tdov_Warkind_19_Form();

  // The participants shown (character ids; 0 empty).
  std::array<int32_t, 7> Participants{};
  // The contest team table: 14 teams of six character ids (0 a free slot).
  std::array<std::array<int32_t, 6>, 14> Teams{};
  // Hides, unregisters and frees the window and clears WarKindWindow.
  static void Close();

  // The map group of a map: 1 17001..17003, 2 17011..17090, 3 the maze
  // maps, 4 17339..17341; 0 for any other map (17004 and 17005 too).
  static int32_t MapGroup(int32_t map);
  // The first skill id of a group's skills (0 for group 0).
  static int32_t SkillBase(int32_t group);

  // ---- chat ----
  static constexpr uint32_t ChatThrottleMs = 2000;
  static constexpr size_t HistorySize = 20;
  Tgk_Editor* ChatEditor = nullptr;
  Tgk_Button* ChannelPopButton = nullptr;
  Tgk_DlgButton* ChannelButton = nullptr;
  // The current channel 0..8 (as the channel button shows it).
  int32_t Channel = 0;
  // The whisper partner's character id (0 none) and the name last typed
  // into the whisper-target entry.
  int32_t TalkTarget = 0;
  std::string TalkTargetName;
  uint32_t LastChatTick = 0;
  std::array<std::string, HistorySize> History;
  size_t HistoryIndex = 0;
  // Enter in the chat line: the control bar's channel rules with the
  // display's own history and partner; a refused text stays.
  void SendChat();
  void HistoryBack();
  void HistoryForward();
  // The channel pop-up's choice; channel 1 also resets the whisper-target
  // entry (not on the second server).
  void SelectChannel(int32_t n);
  void ChooseChannel(int32_t n) { SelectChannel(n); }
  void SetChannel(int32_t n);
  // A known player becomes the partner (unknown ids: nothing).
  void SetTalkTarget(int32_t id);
  // The whisper-target entry's answer: an unknown name gives
  // name + " 不在游戏中".
  void SetTalkTargetByName(bool ok, const std::string& name);
  void SetTalkTargetByName(const std::string& name);

  // ---- input and commands ----
  uint8_t LearnMode = 0;
  uint8_t InputMode = HudChoosingTarget;
  // The carried slot whose item pop-up is open (-1 none).
  int16_t HoveredItemSlot = -1;
  // Called with the slot 1..6 while the mouse rests on a carried item.
  std::function<void(int32_t)> ItemHover;
  // The count of the item offered for dropping.
  uint8_t DiscardCount = 0;
  // The last letter key the battle screen passed on.
  uint16_t LastBattleKey = 0;
  // The battle screen's letter keys during a fight (and O outside one).
  void KeyCommand(uint16_t key);
  void HandleKey(uint16_t key) { KeyCommand(key); }
  // Esc during a kind-19 fight leaves learn mode.
  void CancelLearnMode();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // The discard box's answer (the item id is its tag).
  void ConfirmDiscard(bool ok, int32_t itemId);
  // The item pop-up of carried slot 1..6 of the shown hero.
  void ShowSlotItemInfo(int32_t n);
  // Clears the target marks of the fight grid and the own fighter's action.
  void ClearTargetMarks();
  // Inner power of the shown hero covers skill slot s (else the notice).
  bool HasInnerPower(int32_t s);
  // Skill slot s is not cooling down and the own fighter may act now.
  bool IsSkillReady(int32_t s) const;
  // The plain attack as the own fighter's pending command (x, y: the mouse;
  // keys give no target).
  void AttackCommand(bool byMouse, int32_t x, int32_t y);
  // Prepares skill slot s for casting (fromKey: the slot must be learnt).
  void SkillCommand(int32_t s, bool fromKey, int32_t x, int32_t y);
  // Per frame (the stage's frame update, whether the frame is drawn or
  // not) while the own hero is shown and a fight runs: keeps the attack or
  // the skill going (see InputMode).
  void CommandUpkeep();
  // The jittered range and area of the last command written (the battle
  // code's values as doubles).
  double RangeJitter = 0, AreaJitter = 0;

  // ---- what the hero battle's messages keep for the screen ----
  // The own hero's slot [0] and the slot shown [1] (1..14; 0 none).
  std::array<uint8_t, 2> OwnSlot{};
  uint8_t OwnHero() const { return OwnSlot[0]; }
  uint8_t ShownHero() const { return OwnSlot[1]; }
  // The shown hero's record; null when none is shown.
  const VexaHeroState* ShownHeroState() const;
  // Whether the shown hero belongs to the own character.
  bool OwnsShownHero() const;
  // 2 while the own hero stands in a shop and its window is open; 0 after
  // placement and after the skills that end shopping.
  uint8_t ShopState = 0;
  // The twelve status icons of the shown hero (index in the group's icons,
  // 0 none).
  std::array<int32_t, 12> StatusIcons{};
  // The minimap markers 1..7 (id 0 free) with their minimap point.
  struct MinimapMark {
    int32_t CharacterId = 0, Row = 0, Column = 0, Map = 0;
    int32_t X = 0, Y = 0;
  };
  std::array<MinimapMark, 8> MinimapMarks{};
  // The four skill slots (1..4): the shown hero's skill at a level, its
  // picture and the tick of its last use (0 never). Kind 1 active, 2
  // passive, as the hero file keeps it.
  struct HudSkillSlot {
    int32_t SkillId = 0;
    std::string Name;
    uint8_t Kind = 0;
    int32_t Level = 0;
    uint16_t CooldownSeconds = 0;
    uint32_t LastUse = 0;
    uint16_t Cost = 0;
    uint8_t Range = 0;
    uint8_t RequiredLevel = 0;
    uint8_t TargetType = 0;
    int32_t Icon = -1;
    // The level whose values the slot holds (1..5).
    int32_t EntryLevel = 0;
  };
  std::array<HudSkillSlot, 5> SkillButtons{};
  // The buff icons of the shown hero's list (the status numbers set).
  std::array<int32_t, 12> BuffIcons{};
  // The picture state of each key structure 1..7: 0 intact, 1 damaged
  // (below two thirds), 2 ruined (below a third or destroyed).
  std::array<uint8_t, 8> StructureStates{};
  // The target-choosing state that a skill use enters on maps 17011..17090.
  uint8_t ChoosingTarget = 0;

  // The skill being cast (1..4; 0 none), each slot's target kind and the
  // item ids of the carried slots as a minimap click sends them, the
  // cooldown of each targeting mode 1..5 (type 2 counts; seconds; monotonic
  // ms of the last use) and the carried slot waiting for a minimap click
  // (0 none).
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

  // Status icons and the own fighter's flags from hero slot h's entries.
  void RefreshStatus(int32_t h);
  // The same for slot 1..14 (RangeError for another slot), also keeping the
  // buff icons of the list.
  void LoadSkillAndBuffLists(int32_t slot);
  // Skill slots 1..4 from level 1 of the shown hero's skills.
  void LoadSkills();
  // Skill slot s 1..4 from level L 1..5 (others: nothing).
  void SetSkillLevel(int32_t s, int32_t level);
  // The server confirmed the skill whose level-1 id this is.
  void SkillUsed(int32_t skillId);
  void StartSkillCooldown(int32_t skillId) { SkillUsed(skillId); }
  // Whether slot 1..4 is still cooling down at the tick.
  bool SkillCoolingDown(int32_t s, uint32_t now) const;
  // The pictures of a building by its life: the fight's NPC slot 0..249
  // with type 0 (by its kind), or the building 1..7 forced.
  void UpdateBuildingPictures(int32_t npcSlot, int32_t life, int32_t type);
  void ShowStructureState(int32_t npcSlot, int32_t life, int32_t type) { UpdateBuildingPictures(npcSlot, life, type); }
  // The minimap point of marker 1..7 by its map (17001..17003; others
  // leave it).
  void PlaceMarker(int32_t i);
  void PlaceMinimapMark(int32_t i) { PlaceMarker(i); }

  // ---- drawing ----
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The width of a 185-pixel bar for value of maximum (0 for maximum 0;
  // full above the maximum when full is set).
  static int32_t BarWidth(int32_t value, int32_t maximum, bool fullAbove);
  // A bonus as drawn: "" for 0, "+n" below 60000, "-(n - 60000)" above.
  static std::string BonusText(uint16_t bonus);
  // The cooldown overlay frame for elapsed ms of a cooldown (seconds).
  static int32_t CooldownFrame(uint32_t elapsed, uint16_t seconds);

 private:
  // The carried slot 1..6 under the mouse (0 none).
  static int32_t ItemSlotAt(int32_t x, int32_t y);
  bool CommandAllowed() const;
  void LearnClick(int32_t s);
  void LearnAllAbilities(bool byKey);
  void StartLearning();
  void StopCommand(bool byMouse, int32_t x, int32_t y);
  void MoveCommand(bool byMouse, int32_t x, int32_t y);
  void UseItem(int32_t slot, int32_t x, int32_t y, bool byMouse);
  // The own fighter stands on a safe cell of the map (keys: the key list).
  bool OnSafeCell(bool forKeys) const;
  void DrawHints(Surface& target);
  void DrawHint(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t back);
  int32_t MouseX() const;
  int32_t MouseY() const;
};

// The window; null while it is not open.
extern Tdov_Warkind_19_Form* WarKindWindow;
