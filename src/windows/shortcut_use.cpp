// The shortcut slots of the control bar: drawing, the pop-up after a rest,
// the take-off prompt, and the use of the slot's item (the twin of the
// inventory's item use, with its own guards and slot rules).
#include <algorithm>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemchecks.h"
#include "windows/gk_itemform.h"
#include "windows/gk_itemimage.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "world/gk_scenectrl.h"

namespace {

// Returns nothing, so that a guard can refuse and leave in one return statement. Without a message
// log the notice is dropped and the refusal still holds.
void BarNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Both ends belong to the range.
bool BarInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Without a scene the map is 0, which none of the map checks below matches.
int32_t BarSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// The merchant refusals of the shortcut routine (its own list).
bool MerchantBannedOnBar(uint16_t id) {
  // The range 56001 to 57999 is also refused to everyone further down, but silently; as this list
  // is checked earlier, a merchant gets the notice.
  return BarInRange(id, 28285, 28310) || BarInRange(id, 35001, 35054) || id == 40787 ||
         BarInRange(id, 44001, 44400) || BarInRange(id, 45001, 45360) || BarInRange(id, 56001, 57999) ||
         id == 58494 || id == 58495 || id == 63554 || id == 63576;
}

// These ids end the use without a notice. An id such as 57600 lies between the last two ranges and
// passes here, but is stopped by the 56001 to 57999 check before the dispatch.
bool StudyBookOnBar(uint16_t id) {
  return BarInRange(id, 33553, 33557) || BarInRange(id, 33624, 33635) || BarInRange(id, 56001, 56999) ||
         BarInRange(id, 57001, 57499) || BarInRange(id, 57701, 57860);
}

}  // namespace

// ---- the slot widget ----

Tgk_ShortCutImage::Tgk_ShortCutImage(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) { Enabled = 1; }

void Tgk_ShortCutImage::Paint(Surface& target) {
  if (Tag < 0 || Tag > 7) return;
  const QuickItemSlot* s = OwnRole != nullptr ? &OwnRole->QuickSlots[Tag] : nullptr;
  const uint16_t id = s != nullptr ? s->ItemId : 0;
  const WidgetPoint p = ScreenPos();
  // Locked anew at each paint and released only for a filled slot, so an empty slot cannot be
  // dragged.
  DragLocked = 1;
  if (id != 0) {
    // While dragged the window manager draws the icon at the mouse.
    if (Dragging && GameMenuHandler != nullptr)
      GameMenuHandler->DragIconId = id;
    else if (WidgetPics != nullptr)
      WidgetPics->DrawIcon(target, p.x, p.y, id, s->SecondKey, true);
    DragLocked = 0;
  }
  // MouseDown works from this id, the one last painted, not from the role's slot.
  ShownItemId = id;
  // An unlocked slot has a nonzero id, which also means s is not null. Clearing Hovered opens the
  // pop-up once per rest; the next one needs another MouseEnter.
  if (!DragLocked && Hovered && FrameNow - HoverStart > 400) {
    Hovered = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(id, s->SecondKey, s->Extra, p.x, p.y, -1);
  }
}

void Tgk_ShortCutImage::MouseEnter(int32_t, int32_t) {
  // A repeated enter keeps the first start time, so the rest is not counted from the beginning
  // again.
  if (Hovered) return;
  HoverStart = FrameNow;
  Hovered = 1;
}

void Tgk_ShortCutImage::MouseLeave(int32_t, int32_t) {
  Hovered = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

// Starts the drag in three places that MouseUp has to undo: the flag here, the window manager's
// Dragged and the cursor's held state.
void Tgk_ShortCutImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (DragLocked || ShownItemId == 0) return;
  Dragging = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->Dragged = this;
  if (GameCursor != nullptr) {
    GameCursor->SetHolding(true);
    GameCursor->ShowHeldIcon = 1;
  }
  if (WidgetPics != nullptr) WidgetPics->SetDragIcon(ShownItemId);
}

void Tgk_ShortCutImage::MouseUp(uint8_t, int32_t, int32_t) {
  if (!Dragging) return;
  Dragging = 0;
  HoverObject* target = nullptr;
  if (GameMenuHandler != nullptr) {
    // Cleared only while it still names this slot, so that a drag begun by another widget is kept.
    if (GameMenuHandler->Dragged == this) GameMenuHandler->Dragged = nullptr;
    target = GameMenuHandler->Hover();
  }
  if (GameCursor != nullptr) {
    GameCursor->SetHolding(false);
    GameCursor->ShowHeldIcon = 0;
  }
  if (ControlBar != nullptr) ControlBar->ShortcutImageDropped(this, target);
}

// The target decides: another slot swaps, a world object takes raw material, and empty ground or
// an inventory image clears the slot. Any other target leaves the slot unchanged.
void Tgk_ControlForm::ShortcutImageDropped(Tgk_ShortCutImage* slot, HoverObject* target) {
  if (slot == nullptr || OwnRole == nullptr || slot->Tag < 0 || slot->Tag > 7 || SharkRaceMenusShown()) return;
  const int a = slot->Tag;
  if (auto* other = dynamic_cast<Tgk_ShortCutImage*>(target)) {
    if (other == slot || other->Tag < 0 || other->Tag > 7) return;
    OwnRole->SwapQuickSlots(a, other->Tag);
    // The painted state is swapped along with the role's slots, so that a press before the next
    // paint finds the right item.
    std::swap(slot->DragLocked, other->DragLocked);
    std::swap(slot->ShownItemId, other->ShownItemId);
    return;
  }
  if (auto* object = dynamic_cast<TMir_ItemNpc*>(target)) {
    // Only raw materials (page 4) are handed to a world object: the item
    // goes onto the object's grill.
    const auto& slotItem = OwnRole->QuickSlots[a];
    // slotItem refers to the slot itself, so the request has to go out before the slot is cleared.
    if (ItemPage(slotItem.ItemId) == 4) {
      TMir_ItemNpcManager::RequestRoast(object->Id, slotItem.ItemId, slotItem.SecondKey, slotItem.Extra);
      OwnRole->ClearQuickSlot(a);
    }
    return;
  }
  if (target == nullptr || dynamic_cast<Tgk_ItemImage*>(target) != nullptr) OwnRole->ClearQuickSlot(a);
}

// Asks how many of the slot's items to take back; the slot changes only once TakeBackCountEntered
// receives the number.
void Tgk_ShortCutImage::DblClick() {
  const int32_t map = BarSceneMap();
  if (BarInRange(map, 1741, 1743) || map == 1750 || map == 1751 || map == 6457) return;
  if (SharkRaceMenusShown()) return;
  if (OwnRole == nullptr || ControlBar == nullptr || Tag < 0 || Tag > 7) return;
  const QuickItemSlot& s = OwnRole->QuickSlots[Tag];
  // Ids above 32767 turn negative here and are restored by the cast back in TakeBackCountEntered:
  // 40787 is kept as -24749 and read as 40787 again.
  ControlBar->PendingShortcutItem = static_cast<int16_t>(s.ItemId);
  if (InventoryWindow != nullptr) {
    InventoryWindow->SelectedItemId = s.ItemId;
    InventoryWindow->SelectedSecondKey = s.SecondKey;
    InventoryWindow->SelectedExtra = s.Extra;
  }
  // Items of special kind 1 are counted by id, second key and extra together, all others by id
  // alone.
  const uint16_t count = ItemSpecialKind(s.ItemId) == 1 ? OwnRole->CountOnQuickBarExact(s.ItemId, s.SecondKey, s.Extra)
                                                         : OwnRole->CountOnQuickBar(s.ItemId);
  ControlBar->PendingShortcutMax = static_cast<int16_t>(count);
  const ItemRecord* r = RoleItemRecord(s.ItemId);
  const std::string name = r != nullptr ? r->Name() : std::string();
  if (SharedTextPrompt == nullptr) return;
  Tgk_ControlForm* bar = ControlBar;
  // The answer comes later, so the callback compares the bar it was asked for with the current one
  // and drops the answer if they differ.
  SharedTextPrompt->AskNumber("请输入要放置「" + name + "」的物品到装备栏的数量" + "(1.." + std::to_string(count) + ")", 0,
                              [bar](DialogContext, bool ok, int32_t n) {
                                if (ControlBar == bar && bar != nullptr) bar->TakeBackCountEntered(ok, n);
                              },
                              ControlBar);
  if (GameMenuHandler != nullptr && SharedTextPrompt->TextEditor != nullptr)
    GameMenuHandler->SetFocus(SharedTextPrompt->TextEditor);
}

// Limits the number to what was counted when the prompt opened: with 12 on the bar, 20 typed
// removes 12; with none counted, 5 typed still removes 1.
void Tgk_ControlForm::TakeBackCountEntered(bool ok, int32_t count) {
  if (!ok || count <= 0 || OwnRole == nullptr) return;
  // At least one page slot holding the item is cleared, even when no entry
  // is counted on the bar any more.
  const int32_t n = std::min<int32_t>(count, std::max<int32_t>(PendingShortcutMax, 1));
  OwnRole->RemoveFromShortcutPages(static_cast<uint16_t>(PendingShortcutItem), n);
}

void Tgk_ShortCutImage::RightMouseDown(uint8_t, int32_t x, int32_t y) { UseShortcutSlot(Tag, x, y); }

// ---- the shortcut routine ----

void UseShortcutSlot(int slot, int32_t mouseX, int32_t mouseY) {
  // The guards run first, then the inventory entry is looked up, then the id table and the kind
  // dispatch do the actual use. Some refusals give a notice, others return silently.
  if (OwnRole == nullptr || slot < 0 || slot > 7) return;
  if (GameScene != nullptr && GameScene->SceneKind == 3) return;
  if (CurrentFight != nullptr) {
    // Any action stage other than 0 in the fight ignores the click without a notice.
    if (CurrentFight->Own().ActionStage != 0) return;
    if (CurrentFight->PuppetActive != 0) return BarNotice("绝学泥偶效用仍在,不得使用此指令");
  }
  if (SharkRaceMenusShown()) return;
  const int32_t map = BarSceneMap();
  // Narrower than the check in DblClick: maps 1750 and 1751 block taking items back but not using
  // them.
  if (BarInRange(map, 1741, 1743) || map == 6457) return BarNotice("特殊场景不能使用此指令");
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && OwnRole->QuizEventFlag == 1)
    return BarNotice("「智力大挑战活动尚未结束」");
  const QuickItemSlot& q = OwnRole->QuickSlots[slot];
  // The slot's values are copied into u, and FromBar and Slot tell the later steps where the use
  // came from.
  ItemUse u;
  u.FromBar = true;
  u.Slot = slot;
  u.Id = q.ItemId;
  u.Key = q.SecondKey;
  u.Extra = q.Extra;
  u.MouseX = mouseX;
  u.MouseY = mouseY;
  if (u.Id == 0) return;
  if (!CanUseItem(u.Id)) return BarNotice("使用条件不符");
  // May be null; the checks on map, profession, party and group are then passed over.
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own != nullptr && own->MapNumber == 1802) return BarNotice("狱中不能使用任何物品");
  if (MerchantBannedOnBar(u.Id) && own != nullptr && IsMerchantFigureCode(own->GetProfession()))
    return BarNotice("商人,不能使用此指令");
  if (StudyBookOnBar(u.Id)) return;
  // A counter of exactly 30 still allows the use.
  if (OwnRole->StatusCounters[9] > 30) return BarNotice("昏迷状态下无法使用");
  if (GameLink != nullptr && GameLink->ContestServerFlag &&
      (BarInRange(u.Id, 37122, 37124) || u.Id == 37162 || u.Id == 37163))
    return;
  switch (u.Id) {
    case 28046: case 28094: case 28095: case 28143: case 28172: case 58084: case 58085:
      if (CurrentFight != nullptr && OwnRole->StatusCounters[10] != 0) return;
      break;
    case 48013: case 48014:
      // Only a member who is not the leader is refused; a player without a party may use the item.
      if (own != nullptr && own->PartyId != 0 && own->PartyLeader == 0) return BarNotice("队员无法使用此物品");
      break;
    default: break;
  }
  // 255 lies outside the slots 0 to 7. The refusals above leave the cursor's value as it was,
  // those below come after this reset.
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  // The entry is found afresh at every use.
  int page = 0;
  int32_t index = -1;
  if (OwnRole->FindQuickBarEntry(u.Id, u.Key, u.Extra, page, index)) {
    u.Page = page;
    u.Index = index;
    // A slot marked as a tool uses its own stored entry index instead of the one found, provided
    // it lies within a page; the page found is kept.
    if (q.ToolFlag != 0 && q.EntryIndex < InventoryPage::Capacity) u.Index = q.EntryIndex;
  } else {
    u.Index = -1;
  }
  // Only the low seven bits are kept: a state of 0x85 becomes 0x05. Without an entry the state
  // keeps its default.
  if (InventoryEntry* e = u.Entry()) u.State = static_cast<uint8_t>(e->State & 0x7F);

  // The scene and tool guards without the docked-ship test, and the flag
  // items without the feeding event.
  static const uint16_t kSpecial[] = {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016};
  if (std::find(std::begin(kSpecial), std::end(kSpecial), u.Id) != std::end(kSpecial)) {
    const int32_t ownMap = own != nullptr ? own->MapNumber : 0;
    if (ownMap == 1744 || ownMap == 1755) return BarNotice("特殊场景,不能使用此物品");
    if (IsSpecialCampaign()) return BarNotice("特殊战役不能使用此物品");
  }
  // Id 45307 is in neither range and skips the tool checks. Ids 45401 to 45440 share the group
  // check but ask the second skill hook; a hook that is not set refuses nothing.
  const bool firstTools = BarInRange(u.Id, 45201, 45306) || BarInRange(u.Id, 45308, 45358);
  if (firstTools || BarInRange(u.Id, 45401, 45440)) {
    if (own != nullptr && own->Group != nullptr) return BarNotice("组队中 不能工作");
    const auto& test = firstTools ? ItemUseHooks.HasToolSkill : ItemUseHooks.HasToolSkill2;
    if (test && !test(u.Id)) return BarNotice("无此进阶技能 无法使用此工具");
  }
  // Ids 31701 to 31705 depend on the first flag, 31706 to 31708 on the second.
  if (BarInRange(u.Id, 31701, 31708) && ItemUseState.SectEventFlags[u.Id <= 31705 ? 0 : 1] == 0)
    return BarNotice("使用条件不符");
  if (BarInRange(u.Id, 56001, 57999)) return;

  bool hasRow = false;
  const UseFlow f = RunBarIdTable(u, hasRow);
  // The table ends the use only if it has a row for the id and that row says stop. Otherwise,
  // including a row that lets the use go on, the dispatch by kind follows.
  if (hasRow && f == UseFlow::Stop) return;
  RunKindDispatch(u);
}
