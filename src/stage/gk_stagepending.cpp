// The capture of the running activity when the client leaves the game, so
// that the next entry resumes it, and the quick-bar and window tests that
// go with it.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_store_form.h"

namespace {

// The pending kind of the own character's work action: 5 → 2, 3 → 3,
// 4 → 4, 6 → 5; 0 for any other action.
uint8_t PendingKindOfAction(uint8_t action) {
  switch (action) {
    case 5:
      return 2;
    case 3:
      return 3;
    case 4:
      return 4;
    case 6:
      return 5;
    default:
      return 0;
  }
}

constexpr uint8_t kPageBoyFlag = 0x10;

// A hired page boy is kept unless an advanced-skill flag already is.
void AddPageBoyFlag(uint8_t& flags) {
  // Flags 0x08 become 0x18, while 0x02 or 0x04 stay as they are.
  if ((flags & (0x02 | 0x04 | kPageBoyFlag)) == 0) flags |= kPageBoyFlag;
}

}  // namespace

// Besides answering, this fills PendingAction. The first running activity in the chain sets Kind;
// the steps after it may override Kind or add flags, and the owl's errand alone is enough for
// true.
bool Tgk_StageCtrl::CanAutoRelogin() {
  PendingActionRecord& p = PendingAction;
  bool result = false;
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const bool ownKnown = own != nullptr && PlayerRoster != nullptr && PlayerRoster->IndexOfId(own->Id) >= 0;
  const bool pageBoy = OwnRole != nullptr && OwnRole->PageBoyFlag != 0;
  if (DrillWugonForm != nullptr && DrillWugonForm->AutoRefill != 0 && DrillWugonForm->Idle == 0) {
    p.Kind = 1;
    result = true;
  } else if (OwnRole != nullptr && OwnRole->RunningWorkKind == 5) {
    if (ownKnown) {
      // Kind 0 means the action cannot be resumed: the record's Kind stays as it was and the
      // result stays false here.
      if (const uint8_t kind = PendingKindOfAction(own->ActionState)) {
        p.Kind = kind;
        result = true;
      }
    }
    // RunningWork belongs to the cursor's tool work in the next branch, so a value from an earlier
    // capture must not stay.
    p.RunningWork = 0;
  } else if (GameCursor != nullptr && GameCursor->AutoToolWork != 0) {
    if (ownKnown) {
      if (const uint8_t kind = PendingKindOfAction(own->ActionState)) {
        p.Kind = kind;
        p.TargetKind = static_cast<uint16_t>(GameCursor->CommandArg2);
        p.WorkByte = GameCursor->CommandArg3;
        p.RunningWork = GameCursor->AutoToolWork;
        result = true;
      }
    }
  } else if (AdvancedSkillState != nullptr && AdvancedSkillState->WorkState != 0 &&
             AdvancedSkillState->ActivityKind == 1) {
    const Tqel_HighLevelSkill& s = *AdvancedSkillState;
    p.WorkByte = s.WorkMode;
    p.SkillValue = s.WorkValue;
    p.Kind = s.WorkMode == 2 ? 8 : 6;
    if (pageBoy) AddPageBoyFlag(p.Flags);
    result = true;
  } else if (AdvancedSkillState != nullptr && AdvancedSkillState->WorkState != 0 &&
             AdvancedSkillState->ActivityKind == 2) {
    p.Kind = 7;
    p.SkillValue = AdvancedSkillState->WorkValue;
    result = true;
  }
  // A practice with its page boy comes back whatever else ran.
  if (DrillWugonForm != nullptr && pageBoy && DrillWugonForm->Idle == 0) {
    // Overrides the chain: an activity stored above as 7 becomes 1. AutoRefill is also switched on
    // in the form itself.
    p.Kind = 1;
    DrillWugonForm->AutoRefill = 1;
    p.PracticeFlag = 1;
    AddPageBoyFlag(p.Flags);
    result = true;
  }
  if (result && AdvancedSkillState != nullptr) {
    // The kinds 1 and 2 double as the flag bits 0x01 and 0x02, so they are added unchanged.
    const uint8_t option = AdvancedSkillState->GatherKind;
    if (option == 1 || option == 2) p.Flags |= option;
  }
  // The owl servant's errand goes out again after the next entry.
  if (OwnRole != nullptr && OwnRole->OwlFlag != 0) {
    p.Flags |= 0x08;
    p.ServantValue = AdvancedSkillState != nullptr ? AdvancedSkillState->OwlErrand : 0;
    result = true;
  }
  return result;
}

void Tgk_StageCtrl::PutItemOnQuickBar(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const uint16_t index = ItemIndexOfId(itemId);
  // Tested before OwnRole, so a bad id throws even without an own role.
  if (index > 30000) throw RangeError("item outside the item table");
  if (OwnRole == nullptr) return;
  const int page = ItemPage(itemId);
  // Pages are numbered from 1 but stored from 0; PutOnQuickSlot gets the 1-based number.
  if (page < 1 || page > 4) return;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  // The Capacity test stops the loop at the array's end even if Length is larger.
  for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = p.Entries[i];
    // The mask drops the top bit of State: 0x80 still matches, 0x01 and 0x81 do not. The first
    // match is used, and without one nothing changes.
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && (e.State & 0x7F) == 0) {
      OwnRole->PutOnQuickSlot(page, i);
      return;
    }
  }
}

// HandlePartyInvitation turns invitations away while this is true.
bool Tgk_StageCtrl::IsServiceWindowOpen() const {
  return (StudyWugonForm != nullptr && StudyWugonForm->Visible != 0) || (ShopWindow != nullptr && ShopWindow->Visible != 0) ||
         ComposeWindow().Visible;
}
