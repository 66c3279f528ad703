// Using an item: the right click on an inventory slot (tabs 1 and 2 put the
// piece on, tabs 3 and 4 use the item) and its twin, the right click on a
// shortcut slot or Alt+1..8. Both run guards against the own role, the scene
// and the running battle, then the rows of the item-use table by id, then the
// handling by item kind and the common tail of the use-mode byte. The rows
// are written once, with the effect patterns of ItemUse; the shortcut twin
// reads the same patterns through its slot rules (the quick slot is updated
// with every use, and there is no window to close).
//
// What callers rely on:
// - Every refusal is one notice of kind 0 and nothing is sent after it; a
//   refusal always stops (the load refusals of the boxes and the merchant
//   refusal of the learning-point reset too).
// - The use request of an inventory entry is the role's UseItem; the server's
//   answer takes the unit and the windows show it in the next frame.
// - Windows of other subsystems that rows open and services they ask go
//   through ItemUseHooks (nothing happens while a hook is not set).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_okcancelform.h"

struct ItemRecord;
struct InventoryEntry;
class TMir_Form;

// How a row or guard ends: stop the routine, go on to the next dispatch
// step, or continue with the handling by item kind directly.
enum class UseFlow : uint8_t { Stop, GoOn, Kinds };

// What the shortcut twin does with its quick slot (see ItemUse).
enum class SlotRule : uint8_t {
  None,
  UseFromQuickBar,
  Blank,
  BlankThenMark,
  Release,
  ReleaseFully,
  DropIfFound,
  Mark,
  Clear,
};

// The pending item of the command bar (id, second key, extra byte and the
// pending inventory entry index): the callbacks of prompts, lists and cursor
// modes that item use opens read it.
struct PendingItemRecord {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t EntryIndex = 0;
};

// One use of one item, from an inventory slot or from a shortcut slot.
struct ItemUse {
  bool FromBar = false;
  // Inventory: the tab 1..4 and the entry index. Shortcut: the page and
  // index of the first entry of the item in state 20 (Index -1: none found)
  // and the quick slot 0..7.
  int Page = 3;
  int32_t Index = -1;
  int Slot = -1;
  uint16_t Id = 0;
  uint16_t Key = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  // The shortcut twin's slot rule of the row being run.
  SlotRule Rule = SlotRule::UseFromQuickBar;
  // Set once a use pattern or slot rule touched the quick slot.
  bool SlotDone = false;

  bool Found() const { return !FromBar || Index >= 0; }
  const ItemRecord& Record() const;
  // The entry being used (null when none was found).
  InventoryEntry* Entry() const;

  // ---- effect patterns ----
  void UseAndClose();
  void UseOnly();
  void UsePage4();
  void StudyManual();
  void Close();
  void Ask(int32_t tag, const std::string& question, TagAnswer callback, DialogContext context);
  void CursorShape(const char* file, int32_t shape);
  void CursorTool(const char* file, int32_t shape);
  // The compose chooser of a product: form 1 fills its kind choices, form 2
  // selects the product; with begin the begin-work request goes out.
  void ComposeWith(int form, uint16_t product, bool begin);
  void WorkTarget(int page);
  void ItemEffect(uint8_t code);
  void BattleUse();
  void ScreenFlash();
  // Fills PendingItem with the item.
  void SetPending() const;

  // ---- the shortcut twin's slot rules ----
  void UseFromQuickBar();
  void BlankQuickSlot();
  void ReleaseQuickSlot();
  void ReleaseQuickSlotFully();
  void DropQuickSlotIfFound();
  void MarkPendingSlot();
  // Applies the row's rule once when no pattern did.
  void FinishSlot();
};

// The services of other subsystems that item use asks, and the windows its
// rows open that have no class of their own yet. Each is empty until its
// subsystem sets it; an empty service answers as noted. (The battle-mode,
// skill-item and special-battle checks, the gauge, the book level, the
// online hours, the restricted gear, the manual checks and the map memory
// are asked of their owners directly.)
struct ItemUseServices {
  std::function<bool()> HasTalismanQualification;
  // The battle's item command with the item; empty: nothing.
  std::function<void(uint16_t itemId, uint16_t secondKey, uint8_t extra)> BeginItemCommand;
  std::function<void(uint16_t itemId)> NoteSummonItem;
  // The advanced-skill tool tests (first and second tool list), the farm
  // level of a seed. Empty: pass.
  std::function<bool(uint16_t itemId)> HasToolSkill;
  std::function<bool(uint16_t itemId)> HasToolSkill2;
  std::function<bool(int kind, int seed)> FarmLevelOk;
  // Opens the named window of another subsystem for the item (arg as the row
  // gives it).
  std::function<void(const std::string& window, const ItemUse& use, int32_t arg)> OpenWindow;
};
extern ItemUseServices ItemUseHooks;

// State the rows keep that has no other home yet (the command bar's and the
// stage's values the rows test and set).
struct ItemUseStateRecord {
  PendingItemRecord PendingItem;
  // The compose item, held tool and hunting target of the role.
  PendingItemRecord ComposeItem, HeldToolItem, HuntTarget;
  // Values the rows test that no message sets yet, so they keep these
  // defaults: the stage's jade-effect flag, the event handler's feeding
  // value and event number (16 until an event message sets it), the role's
  // two sect-event flags, the sea-base pill counters and the scene's
  // no-fire flag.
  uint8_t JadeEffect = 0;
  int32_t FeedingEvent = 0;
  int32_t EventNumber = 16;
  uint8_t SectEventFlags[2]{};
  uint8_t SeaBasePills[3]{};
  uint8_t NoFire = 0;
  uint16_t QuickSpendItem = 0;
  uint8_t FullRecovery = 0;
  uint8_t InUse = 0;
  uint8_t BookQuestion = 0;
  uint32_t LastCraftTick = 0;
  uint8_t HomeQuery = 0;
  // The pill slots of the advanced-skill state, by the pill's item id.
  struct PillSlot {
    uint16_t Owner = 0;  // the pill id that keys the slot
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint32_t Start = 0;
  };
  std::vector<PillSlot> Pills;
  uint8_t ComposePending = 0;
  bool PillBusy(uint16_t owner) const;
  void FillPill(uint16_t owner, const ItemUse& u, uint32_t now);
  void ClearPill(uint16_t owner);
};
extern ItemUseStateRecord ItemUseState;

// The inventory routine for the entry shown at (tab, index).
void UseInventoryEntry(int tab, int32_t index, int32_t mouseX, int32_t mouseY);
// The shortcut routine for quick slot 0..7 (also Alt+1..8).
void UseShortcutSlot(int slot, int32_t mouseX, int32_t mouseY);

// The shared steps (item_use.cpp, item_use_rows.cpp).
UseFlow RunFirstIdTable(ItemUse& u);
UseFlow RunSecondIdTable(ItemUse& u);
UseFlow RunThirdIdTable(ItemUse& u);
// Table D8; whether the id has a row (handled) comes back in hasRow.
UseFlow RunMainIdTable(ItemUse& u, bool& hasRow);
// The shortcut twin's rows: the same handling through each row's slot rule.
UseFlow RunBarIdTable(ItemUse& u, bool& hasRow);
void RunKindDispatch(ItemUse& u);
void RunCommonTail(ItemUse& u);

// The row callback of item 58118's option list, and the OK callback of the
// secret-book question.
void RememberPlaceChosen(TMir_Form* list, int32_t row);
void ManualUseConfirmed(DialogContext context, bool ok, int32_t tag);
// The manual checks of the inventory window.
bool MasterManualReady(uint16_t art);
bool LifetimeManualReady(uint16_t art);
// The answer to the essential-oil question of a master manual (the manual
// kept in ItemUseState.ComposeItem): yes lets the oil stand in for the
// learning points; either answer reads the manual when its check passes.
void MasterManualOilAnswered(DialogContext context, bool ok, int32_t tag);

// Merchant codes (figure or profession): 11..18 and 138..145.
bool IsMerchantFigureCode(int32_t code);
// The art name a secret book teaches (the manual-name table's entry of its
// id); empty for ids the table does not cover.
std::string ManualBookName(uint16_t id);
