/*
 * Carries the use of an inventory entry from the click to the request, window or refusal that
 * answers it. UseInventoryEntry fills an ItemUse record and sends tabs 1 and 2 to the equip path;
 * tabs 3 and 4 pass the general refusals, the id tables and last the kind dispatch, until a step
 * returns Stop. The same record can stand for a quick bar slot, where FromBar, SlotDone and
 * FinishSlot settle what becomes of the slot. Choices answered later find their item in the shared
 * ItemUseState. The dispatch needs OwnRole, which UseInventoryEntry tests first.
 */
#include "windows/item_use.h"

#include <algorithm>
#include <string>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "chars/role/role_predicates.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/ships/mir_boatmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/effect_table.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemchecks.h"
#include "windows/gk_itemform.h"
#include "windows/gk_itemimage.h"
#include "windows/gk_noteform.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "world/effectmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

ItemUseServices ItemUseHooks;
ItemUseStateRecord ItemUseState;

namespace {

void UseNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Both ends belong to the range.
bool UseInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

int32_t SceneMapNumber() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// The map of the own character, which the guards read apart from the scene's map. Without a
// character it is 0, which matches none of the map bans.
int32_t OwnMapNumber() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
}

Tgk_Man* OwnMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

bool ContestServer() { return GameLink != nullptr && GameLink->ContestServerFlag; }

bool MerchantProfession() {
  Tgk_Man* m = OwnMan();
  return m != nullptr && IsMerchantFigureCode(m->GetProfession());
}

bool QuizLocked(int32_t map) {
  return (map == 1300 || map == 2800 || map == 3300 || map == 8100) && OwnRole != nullptr &&
         OwnRole->QuizEventFlag == 1;
}

// The ids the merchant profession may not use from the inventory.
bool MerchantBannedInventory(uint16_t id) {
  return UseInRange(id, 28285, 28310) || UseInRange(id, 33788, 33813) || UseInRange(id, 35001, 35054) || id == 37162 ||
         id == 37163 || UseInRange(id, 37185, 37191) || id == 40787 || UseInRange(id, 44001, 44400) ||
         UseInRange(id, 45001, 45360) || UseInRange(id, 56001, 57999);
}

bool EventServerGear(uint16_t id) {
  static const uint16_t kSingles[] = {11176, 12177, 13101, 14091, 15115, 18116, 20085, 22093, 25082, 27173, 58591, 58592};
  for (uint16_t s : kSingles)
    if (id == s) return true;
  return UseInRange(id, 11180, 11184) || UseInRange(id, 12181, 12185) || UseInRange(id, 13105, 13109) ||
         UseInRange(id, 14095, 14099) || UseInRange(id, 15119, 15123) || UseInRange(id, 15901, 15906) ||
         UseInRange(id, 18120, 18124);
}

constexpr uint16_t kUniformScenePieces[] = {20047, 22055, 23032, 24026, 25045, 26062, 27123,
                                            11128, 12122, 13062, 14050, 15073, 18057};
constexpr uint16_t kSwitchUniforms[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                        22094, 23051, 24044, 25083, 26097, 27174};

template <size_t N>
bool OneOf(uint16_t id, const uint16_t (&list)[N]) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// The equip path of tabs 1 and 2.
void EquipPath(ItemUse& u) {
  // Ends without a notice, unlike the two scene refusals below.
  if (ContestServer() && EventServerGear(u.Id)) return;
  const int32_t scene = SceneMapNumber();
  // On these two maps only the listed pieces may be put on; everything else is refused.
  if ((scene == 1744 || scene == 1755) && !OneOf(u.Id, kUniformScenePieces))
    return UseNotice("特殊场景,请装备统一装备");
  // The restricted gear is the glow equipment the role knows.
  if (UseInRange(scene, 1706, 1721) && IsGlowEquipment(u.Id))
    return UseNotice("特殊场景,不得装备此装备");
  // Putting on a piece of the switch uniform first takes off each worn item that is not part of
  // it. With 11177 and an ordinary weapon worn, equipping 12178 removes the weapon and keeps
  // 11177.
  if (GameLink != nullptr && GameLink->OnSecondServer && !GameLink->ContestServerFlag &&
      OneOf(u.Id, kSwitchUniforms)) {
    for (int slot = 1; slot <= 9; ++slot) {
      const uint16_t worn = OwnRole->WornSlots[slot - 1].ItemId;
      if (worn != 0 && !OneOf(worn, kSwitchUniforms)) OwnRole->Unequip(slot);
    }
  }
  // An item without an equip slot gives 0 and nothing happens.
  const int slot = u.Record().EquipSlot();
  if (slot == 0) return;
  OwnRole->Equip(slot, u.Page, u.Index);
}

// The graduation tokens of a sect (33719) and of a player faction (63589).
UseFlow GraduationToken(ItemUse& u, bool playerFaction) {
  if (MerchantProfession()) {
    UseNotice("商人,不能使用此指令");
    return UseFlow::Stop;
  }
  // Faction 0 means none. The sect token takes 1 to 100 and the player faction token 100 and up,
  // so 100 itself passes both tests.
  const int32_t faction = OwnRole->GetFactionId();
  if (faction == 0) {
    UseNotice("你没有门派 无法使用此指令");
    return UseFlow::Stop;
  }
  if (!playerFaction && faction >= 101) {
    UseNotice("您是玩家门派,不可使用此物品");
    return UseFlow::Stop;
  }
  if (playerFaction && faction <= 99) {
    UseNotice("您是NPC终身门派,不可使用此物品");
    return UseFlow::Stop;
  }
  // The question's tag is a fixed 0, so the entry index waits in PendingItem instead.
  ItemUseState.PendingItem.EntryIndex = u.Index;
  u.Ask(0, "确定使用毕业令吗？", Tgk_ItemForm::ConfirmUseHeldItem, InventoryWindow);
  u.Close();
  return UseFlow::Stop;
}

// The pre-dispatch by id of the use path.
UseFlow PreDispatch(ItemUse& u) {
  const uint16_t id = u.Id;
  const bool battle = CurrentFight != nullptr;
  switch (id) {
    case 28046: case 28094: case 28095: case 28143: case 28172: case 58084: case 58085:
      // Blocked without a notice, and only when a battle runs and the counter is set.
      if (battle && OwnRole->StatusCounters[10] != 0) return UseFlow::Stop;
      return UseFlow::GoOn;
    case 28409: case 28410:
      // Used at once; the id tables and the kind dispatch do not see these items.
      u.UseAndClose();
      return UseFlow::Stop;
    case 33719: return GraduationToken(u, false);
    case 63589: return GraduationToken(u, true);
    case 48013: case 48014: {
      Tgk_Man* m = OwnMan();
      // Refuses members who do not lead their party; the leader and players without a party go on.
      if (m != nullptr && m->PartyId != 0 && m->PartyLeader == 0) {
        UseNotice("队员无法使用此物品");
        return UseFlow::Stop;
      }
      return UseFlow::GoOn;
    }
    case 58521: case 58523: {
      Tgk_Man* m = OwnMan();
      // Here the leader is refused as well: any party blocks the item.
      if (m != nullptr && m->PartyId != 0) {
        UseNotice("组队状态下不可使用此物品");
        return UseFlow::Stop;
      }
      return UseFlow::GoOn;
    }
    default: break;
  }
  if ((UseInRange(id, 28285, 28310) || UseInRange(id, 40788, 40797) || id == 63026 || id == 63027) && battle) {
    UseNotice("战斗中不能使用此物品");
    return UseFlow::Stop;
  }
  return UseFlow::GoOn;
}

// Use mode 6: the item adds an effect.
UseFlow EffectItems(ItemUse& u) {
  const ItemRecord& r = u.Record();
  // From here on each path returns Stop, so an item of use mode 6 never reaches the id tables or
  // the common tail.
  if (r.UseKind() != 6) return UseFlow::GoOn;
  Tgk_Man* m = OwnMan();
  if (u.Id == 63024 && m != nullptr && IsMerchantFigureCode(m->GetFigure())) {
    UseNotice("此角色无法使用...");
    return UseFlow::Stop;
  }
  const int32_t e = r.EffectId();
  if (e == 0) return UseFlow::Stop;
  const EffectRecord* effect = EffectTable != nullptr ? EffectTable->FindEffect(e) : nullptr;
  // A missing effect record refuses. A missing effect manager does not, as only its own CanAdd
  // test is left out.
  if (effect == nullptr || (ItemEffects != nullptr && !ItemEffects->CanAdd(effect))) {
    UseNotice("效果添加失败");
    return UseFlow::Stop;
  }
  const int32_t kind = effect->EffectType();
  if (kind == 14 || kind == 15) {
    // A second effect of the kind replaces the running one: asked first.
    const TEffectOperator* running = ItemEffects != nullptr ? ItemEffects->FindByGroup(kind) : nullptr;
    // Nothing would be replaced, so the item is used without a question.
    if (running == nullptr) {
      u.UseOnly();
      return UseFlow::Stop;
    }
    const EffectRecord* r = running->GetEffectRecord();
    const std::string name = r != nullptr && !r->Name().empty() ? r->Name() : std::string("效果");
    // The entry index is the tag, which lets the answer find the item again.
    u.Ask(u.Index, name + " 使用中" + "确定要使用吗?", Tgk_ItemForm::ConfirmUseItem, InventoryWindow);
    return UseFlow::Stop;
  }
  if (kind == 12) {
    // Kind 12 opens a window instead of using the item; without the hook only the inventory
    // closes.
    if (ItemUseHooks.OpenWindow) ItemUseHooks.OpenWindow("TMir_DrillWugon", u, u.Id);
    u.Close();
    return UseFlow::Stop;
  }
  u.UseAndClose();
  return UseFlow::Stop;
}

// The scene and tool guards before table D8.
UseFlow SceneAndToolGuards(ItemUse& u, bool withShip) {
  const uint16_t id = u.Id;
  static const uint16_t kSpecial[] = {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016};
  if (OneOf(id, kSpecial)) {
    const int32_t own = OwnMapNumber();
    if (own == 1744 || own == 1755) {
      UseNotice("特殊场景,不能使用此物品");
      return UseFlow::Stop;
    }
    if (IsSpecialCampaign()) {
      UseNotice("特殊战役不能使用此物品");
      return UseFlow::Stop;
    }
  }
  static const uint16_t kDocked[] = {45001, 45002, 45018, 45033, 45037, 45211, 45405, 45425};
  // These items need the own ship at rest.
  if (withShip && OneOf(id, kDocked) && SeaShips != nullptr && SeaShips->IsOwnShipMoving()) {
    UseNotice("船必须停泊");
    return UseFlow::Stop;
  }
  // 45307 lies between the two ranges and needs neither a tool skill nor being outside a group.
  const bool first = UseInRange(id, 45201, 45306) || UseInRange(id, 45308, 45358);
  const bool second = UseInRange(id, 45401, 45440);
  if (first || second) {
    Tgk_Man* m = OwnMan();
    if (m != nullptr && m->Group != nullptr) {
      UseNotice("组队中 不能工作");
      return UseFlow::Stop;
    }
    // Each range has its own skill test; a hook that is not set lets the item pass.
    const auto& test = first ? ItemUseHooks.HasToolSkill : ItemUseHooks.HasToolSkill2;
    if (test && !test(id)) {
      UseNotice("无此进阶技能 无法使用此工具");
      return UseFlow::Stop;
    }
  }
  return UseFlow::GoOn;
}

// The flag items: 31701..31708 need a sect-event flag, 29017 the feeding
// event.
UseFlow FlagItems(ItemUse& u, bool withFeeding) {
  if (UseInRange(u.Id, 31701, 31708)) {
    // Ids 31701 to 31705 read flag 0, ids 31706 to 31708 flag 1.
    const int flag = u.Id <= 31705 ? 0 : 1;
    if (ItemUseState.SectEventFlags[flag] == 0) {
      UseNotice("使用条件不符");
      return UseFlow::Stop;
    }
  }
  if (withFeeding && u.Id == 29017 && ItemUseState.FeedingEvent < 1) return UseFlow::Stop;
  return UseFlow::GoOn;
}

// The use path of tabs 3 and 4.
void UsePath(ItemUse& u) {
  // UseInventoryEntry has already removed bit 7 from the state. Only 0 and 4 may be used, so an
  // entry reserved for an auction (21) or held as a work target (0x11) is left alone without a
  // notice.
  if (u.State != 0 && u.State != 4) return;
  const uint16_t id = u.Id;
  if (!CanUseItem(id)) return UseNotice("使用条件不符");
  if (OwnMapNumber() == 1802) return UseNotice("狱中不能使用任何物品");
  if (ContestServer() && (UseInRange(id, 37122, 37124) || id == 37162 || id == 37163)) return;
  if (MerchantBannedInventory(id) && MerchantProfession()) return UseNotice("商人,不能使用此指令");
  if (CurrentFight != nullptr && CurrentFight->PuppetActive != 0)
    return UseNotice("绝学泥偶效用仍在,不得使用此指令");
  // A counter of exactly 30 still allows the use.
  if (OwnRole->StatusCounters[9] > 30) return UseNotice("昏迷状态下无法使用");
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 25 && (id == 48016 || id == 63026 || id == 63027))
    return UseNotice("战斗中不能使用此物品");
  if (PreDispatch(u) == UseFlow::Stop) return;

  // D1: the scoreboard target.
  if (id == 33780) {
    // This item ends here on every map; only on map 2807 does it close the inventory and switch
    // the cursor.
    if (SceneMapNumber() == 2807) {
      u.Close();
      if (GameCursor != nullptr) {
        GameCursor->SetMode(105);
        GameCursor->ArmClickAction(nullptr);
      }
    }
    return;
  }
  if (EffectItems(u) == UseFlow::Stop) return;
  // Three outcomes: Stop ends the use, GoOn tries the next table, and any other value skips the
  // remaining tables and goes straight to the kind dispatch.
  UseFlow f = RunFirstIdTable(u);
  if (f == UseFlow::Stop) return;
  if (f == UseFlow::GoOn) {
    f = RunSecondIdTable(u);
    if (f == UseFlow::Stop) return;
  }
  if (f == UseFlow::GoOn) {
    // The flag test runs only when both earlier tables let the item through, so an item they
    // settle is not held to these conditions.
    if (FlagItems(u, true) == UseFlow::Stop) return;
    f = RunThirdIdTable(u);
    if (f == UseFlow::Stop) return;
  }
  if (f == UseFlow::GoOn) {
    // Placed before the main table, so a refused tool or a moving ship stops the item before any
    // of that table's actions.
    if (SceneAndToolGuards(u, true) == UseFlow::Stop) return;
    bool hasRow = false;
    f = RunMainIdTable(u, hasRow);
    if (f == UseFlow::Stop) return;
  }
  RunKindDispatch(u);
}

}  // namespace

bool IsMerchantFigureCode(int32_t code) { return UseInRange(code, 11, 18) || UseInRange(code, 138, 145); }

// ---- the pill slots ----

bool ItemUseStateRecord::PillBusy(uint16_t owner) const {
  // A slot with item id 0 counts as free, even if the owner has one.
  for (const PillSlot& p : Pills)
    if (p.Owner == owner && p.ItemId != 0) return true;
  return false;
}

void ItemUseStateRecord::FillPill(uint16_t owner, const ItemUse& u, uint32_t now) {
  // Removes the owner's earlier slot, so there is at most one for each owner.
  ClearPill(owner);
  Pills.push_back(PillSlot{owner, u.Id, u.Key, u.Extra, now});
}

void ItemUseStateRecord::ClearPill(uint16_t owner) {
  std::erase_if(Pills, [owner](const PillSlot& p) { return p.Owner == owner; });
}

// ---- the use record ----

const ItemRecord& ItemUse::Record() const { return ItemTable[ItemIndexOfId(Id)]; }

InventoryEntry* ItemUse::Entry() const {
  // A quick bar item that is no longer carried has a negative index and gives null here, so
  // callers must test the result.
  if (OwnRole == nullptr || Index < 0 || Index >= InventoryPage::Capacity || Page < 1 || Page > 4) return nullptr;
  return &OwnRole->Pages[Page - 1].Entries[Index];
}

void ItemUse::Close() {
  // The inventory window is left as it is when the use came from the quick bar.
  if (FromBar) return;
  if (GameMenuHandler != nullptr && InventoryWindow != nullptr) GameMenuHandler->QueueHide(InventoryWindow);
}

void ItemUse::UseOnly() {
  // The quick bar way uses the record's own page and also settles the slot; the inventory way
  // below always uses page 3.
  if (FromBar) return UseFromQuickBar();
  if (OwnRole != nullptr) OwnRole->UseItem(3, Index, 0);
}

void ItemUse::UseAndClose() {
  UseOnly();
  Close();
}

void ItemUse::UsePage4() {
  if (FromBar) return UseFromQuickBar();
  if (OwnRole != nullptr) OwnRole->UseItem(4, Index, 0);
}

void ItemUse::StudyManual() {
  // Set before the branch, so both ways leave the manual's identity for later steps.
  SetPending();
  if (FromBar) return UseFromQuickBar();
  if (OwnRole != nullptr) OwnRole->UseItem(7, Index, 0);
}

// EntryIndex is not touched and keeps its former value; callers that need it must set it
// themselves.
void ItemUse::SetPending() const {
  ItemUseState.PendingItem.ItemId = Id;
  ItemUseState.PendingItem.SecondKey = Key;
  ItemUseState.PendingItem.Extra = Extra;
}

// The tag comes back to the callback unchanged, so it can carry an entry index or a slot.
void ItemUse::Ask(int32_t tag, const std::string& question, TagAnswer callback, DialogContext context) {
  if (SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(tag, question, std::move(callback), context);
}

void ItemUse::CursorShape(const char* file, int32_t shape) {
  if (GameCursor == nullptr) return;
  // The shape only: the armed click of the mode must not meet a busy cursor.
  LoadGameCursorFile(shape, file);
  GameCursor->SetMode(shape);
}

void ItemUse::CursorTool(const char* file, int32_t shape) {
  CursorShape(file, shape);
  // The null action is armed after the mode switch, and the inventory closes so that the target
  // can be clicked.
  if (GameCursor != nullptr) GameCursor->ArmClickAction(nullptr);
  Close();
}

void ItemUse::ComposeWith(int form, uint16_t product, bool begin) {
  InventoryEntry* e = Entry();
  // From the quick bar a missing entry ends the work; from the inventory it goes on and only the
  // state changes are left out.
  if (FromBar && e == nullptr) return;
  // Marks the entry as state 4 while the window opens and keeps bit 7: 0x80 becomes 0x84, and the
  // last line of the method turns it back into 0x80.
  if (e != nullptr) e->State = static_cast<uint8_t>((e->State & 0x80) | 4);
  // Stored before the window opens, so the window and its later answers can find the item.
  ItemUseState.ComposeItem = PendingItemRecord{Id, Key, Extra, Index};
  if (ItemUseHooks.OpenWindow)
    ItemUseHooks.OpenWindow(form == 1 ? "TTev_ComChooseForm1" : "TTev_ComChooseForm2", *this, product);
  Close();
  if (begin && GameSender != nullptr) GameSender->SendBeginWork(Id, Key, Extra);
  // Only this call holds the entry; the window's later steps go by ComposeItem.
  if (e != nullptr) e->State = static_cast<uint8_t>(e->State & 0x80);
}

void ItemUse::WorkTarget(int page) {
  if (OwnRole == nullptr) return;
  InventoryEntry* e = Entry();
  if (FromBar && e == nullptr) return;
  if (e != nullptr) {
    // From the quick bar a page 4 entry gets exactly 0x11 and loses bit 7. In the other cases bit
    // 7 stays: 0x80 becomes 0x84 for page 3 and 0x91 for page 4.
    if (FromBar && page == 4)
      e->State = 0x11;
    else
      e->State = static_cast<uint8_t>((e->State & 0x80) | (page == 3 ? 4 : 0x11));
  }
  // Unlike in ComposeWith, the entry keeps its mark when this method returns.
  OwnRole->BeginWorkTargeting(Id, Key, Extra);
  Close();
}

void ItemUse::ItemEffect(uint8_t code) {
  // Three bytes: the code, a zero and the extra byte. The brace list keeps the zero inside the
  // string.
  if (GameSender != nullptr) GameSender->SendItemEffectCommand(std::string{static_cast<char>(code), '\0', static_cast<char>(Extra)});
  if (FromBar && OwnRole != nullptr) {
    OwnRole->ClearQuickSlot(Slot);
    // Tells FinishSlot that the slot is settled, so its rule is not applied on top.
    SlotDone = true;
  }
  // The item is taken out of the local inventory here, since this way does not go through UseItem.
  if (OwnRole != nullptr) OwnRole->RemoveItem(Id, Key, 0, Extra);
  Close();
}

void ItemUse::BattleUse() {
  if (ItemUseHooks.BeginItemCommand) ItemUseHooks.BeginItemCommand(Id, Key, Extra);
  Close();
}

void ItemUse::ScreenFlash() {
  if (MapView == nullptr) return;
  MapView->ShowCounter = 70;
  MapView->ShowOn = 1;
}

// ---- slot rules ----

void ItemUse::UseFromQuickBar() {
  // Set before the returns, so FinishSlot keeps off the slot even when nothing could be used.
  SlotDone = true;
  if (OwnRole == nullptr) return;
  // A negative index means the slot's item was not found: the slot is emptied and no use is
  // requested.
  if (Index < 0) return BlankQuickSlot();
  // The record holds page and index itself, so clearing the slot first does not lose the item.
  OwnRole->ClearQuickSlot(Slot);
  OwnRole->UseItem(static_cast<uint8_t>(Page), Index, 0);
}

void ItemUse::BlankQuickSlot() {
  SlotDone = true;
  // The quick bar has slots 0 to 7; another number changes nothing.
  if (OwnRole == nullptr || Slot < 0 || Slot > 7) return;
  QuickItemSlot& q = OwnRole->QuickSlots[Slot];
  q.ItemId = 0;
  q.SecondKey = 0;
  q.Extra = 0;
  q.Active = 0;
}

// The three release methods differ only when the item was not found: this one blanks the slot's
// fields, ReleaseQuickSlotFully resets the slot, and DropQuickSlotIfFound leaves it as it is.
void ItemUse::ReleaseQuickSlot() {
  SlotDone = true;
  if (Index >= 0 && OwnRole != nullptr)
    OwnRole->ClearQuickSlot(Slot);
  else
    BlankQuickSlot();
}

void ItemUse::ReleaseQuickSlotFully() {
  SlotDone = true;
  if (OwnRole == nullptr) return;
  if (Index >= 0)
    OwnRole->ClearQuickSlot(Slot);
  else
    OwnRole->ResetQuickSlot(Slot);
}

void ItemUse::DropQuickSlotIfFound() {
  SlotDone = true;
  if (Index >= 0 && OwnRole != nullptr) OwnRole->ClearQuickSlot(Slot);
}

void ItemUse::MarkPendingSlot() {
  // The cursor remembers which slot waits for its action. SlotDone is not set, because the slot
  // itself has not changed.
  if (GameCursor != nullptr) GameCursor->QuickSlot = static_cast<uint8_t>(Slot);
}

void ItemUse::FinishSlot() {
  // Inventory uses have no slot, and a slot settled by the use itself must not be treated twice.
  if (!FromBar || SlotDone) return;
  switch (Rule) {
    case SlotRule::UseFromQuickBar: break;  // only a use touches the slot
    case SlotRule::Blank: BlankQuickSlot(); break;
    // Blanking sets SlotDone; the mark only tells the cursor which slot it was.
    case SlotRule::BlankThenMark: BlankQuickSlot(); MarkPendingSlot(); break;
    case SlotRule::Release: ReleaseQuickSlot(); break;
    case SlotRule::ReleaseFully: ReleaseQuickSlotFully(); break;
    case SlotRule::DropIfFound: DropQuickSlotIfFound(); break;
    case SlotRule::Mark: MarkPendingSlot(); break;
    case SlotRule::Clear:
      if (OwnRole != nullptr) OwnRole->ClearQuickSlot(Slot);
      SlotDone = true;
      break;
    case SlotRule::None: break;
  }
}

// ---- the kind dispatch and the tail ----

namespace {

// Null means the pill is allowed. Kind 19 refuses only a use from the inventory and lets the quick
// bar pass.
const char* BattleKindPillRefusal(uint8_t kind, bool fromBar) {
  switch (kind) {
    case 6: case 18: return "武林大会,无法食用此丹药";
    case 10: return "门派比武,无法食用此丹药";
    case 32: return "模拟比武,无法食用此丹药";
    case 11: case 13: case 14: case 15: return "名门之战,无法食用此丹药";
    case 19: return fromBar ? nullptr : "名门之战,无法食用此丹药";
    default: return nullptr;
  }
}

bool TimerRuns(const KTime& t) { return t.Running != 0 && !t.Expired(); }

// One row for each timed pill. The member pointer lets the same code test and start whichever
// timer of the role belongs to the id; 1200 seconds are 20 minutes, 7200 are two hours.
struct PillTimerRow {
  uint16_t id;
  KTime Tgk_Role::*timer;
  int32_t seconds;
  const char* busy;
  const char* started;
};
const PillTimerRow kPillTimers[] = {
    {28202, &Tgk_Role::KillPillTimer, 1200, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始"},
    {28203, &Tgk_Role::PracticePillTimer, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始"},
    {28204, &Tgk_Role::InnerPillTimer, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始"},
};
const PillTimerRow* PillTimerOf(uint16_t id) {
  for (const PillTimerRow& r : kPillTimers)
    if (r.id == id) return &r;
  return nullptr;
}

// Rows from 90 up count as the protected zone; without a battle the answer is no.
bool OwnFighterInSafeRow() { return CurrentFight != nullptr && CurrentFight->Own().Row >= 90; }

bool GaugeIsFull() { return CurrentFight != nullptr && GaugeFull(*CurrentFight); }

// The battle consumables (kinds 18..20 and 32 while a battle runs); false
// when refused.
bool BattleConsumableRefusals(ItemUse& u) {
  const uint16_t id = u.Id;
  const uint8_t kind = u.Record().Kind();
  // Needs a running battle; the kind dispatch comes here only when there is one.
  TBX_Fight& f = *CurrentFight;
  if (kind >= 18 && kind <= 20 && f.BattleKind == 12 && UseInRange(f.BattleNumber, 9601, 9603)) {
    UseNotice("团体切磋模式不可使用");
    return false;
  }
  static const uint16_t kBanned[] = {28165, 28176, 28201, 28275, 28351, 28352, 28353, 48025, 63555};
  if (OneOf(id, kBanned) || UseInRange(id, 28185, 28196)) {
    UseNotice("战斗中不能使用此物品");
    u.Close();
    return false;
  }
  if (const PillTimerRow* p = PillTimerOf(id)) {
    // The battle kind and map tests hold for the quick bar alone; the running timer below stops
    // both ways.
    if (u.FromBar && id == 28202 && (f.BattleKind == 6 || f.BattleKind == 10 || f.BattleKind == 32)) {
      UseNotice("此类战役，不能使用此物品");
      return false;
    }
    if (u.FromBar && id != 28202 && !UseInRange(OwnMapNumber(), 13000, 13185)) {
      UseNotice(id == 28203 ? "此场景不能使用「练功丹」" : "此场景不能使用「内力练功丹」");
      return false;
    }
    // Only tested here. The start of the timer in ConsumableSteps belongs to uses outside battles.
    if (TimerRuns(OwnRole->*(p->timer))) {
      UseNotice(p->busy);
      return false;
    }
    // Keeps where the pill came from: 1 for the quick bar, 0 for the inventory.
    if (id != 28202) {
      if (u.FromBar) UseNotice("");
      (id == 28203 ? OwnRole->AutoTrainPill : OwnRole->AutoInnerPill) = u.FromBar ? 1 : 0;
    }
  }
  if (id == 28252 && !OwnRole->CheckAttribute(24, 0, 10000)) {
    UseNotice("你的血量太低了, 先治疗一下吧!");
    return false;
  }
  // The division rounds down: with a maximum of 1001 half is 500, so 500 passes and 499 is
  // refused.
  if (id == 28253) {
    // Half the maximum inner force above the inner force refuses.
    if (static_cast<int64_t>(OwnRole->InnerForceMax) / 2 > OwnRole->InnerForce) {
      UseNotice("你的内力太少了, 先补充一下吧!");
      return false;
    }
  }
  if (id == 28252 || id == 28253) {
    if (const char* t = BattleKindPillRefusal(f.BattleKind, u.FromBar)) {
      UseNotice(t);
      return false;
    }
  }
  return true;
}

void BattleConsumable(ItemUse& u) {
  if (!BattleConsumableRefusals(u)) return;
  if (!u.FromBar) {
    // The command takes its values from the record, so the entry can be cleared right after it.
    if (ItemUseHooks.BeginItemCommand) ItemUseHooks.BeginItemCommand(u.Id, u.Key, u.Extra);
    OwnRole->ClearEntry(u.Page, u.Index);
    u.Close();
    return;
  }
  TBX_Fight& f = *CurrentFight;
  // From the quick bar the item waits for a full gauge and a ready command; until then the press
  // does nothing and the slot stays.
  if (f.ViewMode == 6 || !GaugeIsFull() || f.Own().CommandReady == 0) return;
  const int32_t map = SceneMapNumber();
  // On these maps the command begins but neither the slot nor the entry is cleared here.
  if (UseInRange(map, 1741, 1743) || map == 1750 || map == 1751) {
    if (ItemUseHooks.BeginItemCommand) ItemUseHooks.BeginItemCommand(u.Id, u.Key, u.Extra);
    OwnRole->FindInShortcutPages(u.Id, u.Key, u.Extra, -1);
    return;
  }
  // The item is gone from the inventory, so only the slot is reset and no command begins.
  if (u.Index < 0) {
    OwnRole->ResetQuickSlot(u.Slot);
    return;
  }
  OwnRole->ClearQuickSlot(u.Slot);
  if (ItemUseHooks.BeginItemCommand) ItemUseHooks.BeginItemCommand(u.Id, u.Key, u.Extra);
  OwnRole->ClearEntry(u.Page, u.Index);
}

// The consumables outside battles; false when refused.
bool ConsumableSteps(ItemUse& u) {
  const uint16_t id = u.Id;
  Tgk_Role& role = *OwnRole;
  if (id == 31142) {
    ItemUseState.FullRecovery = 1;
    role.Satiety = 100;
    role.StoreAttribute(54, 100);
  }
  if (id == 28252 || id == 28253 || id == 28331) {
    UseNotice("此物品只能在战斗中使用...");
    return false;
  }
  if (id == 28165 || id == 28201 || id == 63555) {
    // One removal at a time: a running one refuses before any state is touched.
    if (CommandBar != nullptr && CommandBar->QuickPointRemoval != 0) {
      UseNotice("药效尚未消除 无法使用此物品");
      return false;
    }
    if (!role.CheckAttribute(40, 0, 1000)) {
      UseNotice("学点不够 至少要1000点");
      return false;
    }
    ItemUseState.QuickSpendItem = id;
    if (CommandBar != nullptr) {
      CommandBar->QuickPointRemoval = 1;
      // Item 63555 works at ten times the rate of the other two.
      CommandBar->QuickPointRate = id == 63555 ? 2500 : 250;
      CommandBar->QuickStateStart = FrameNow;
    }
    UseNotice("你现在是快速消点状态 快去消点吧!");
  }
  if (id == 28176 || id == 48025 || UseInRange(id, 28185, 28196) || id == 28275) {
    Tqel_HighLevelSkill* s = AdvancedSkillState;
    if (s != nullptr && s->DoubleProficiency != 0) {
      UseNotice("药效尚未消除 无法使用此物品");
      return false;
    }
    // 28176 gives 1, 48025 gives 2, 28196 and 28275 give 4, and the rest, 28185 to 28195, give 3.
    // 28196 must be tested before the fallback because it lies in the same id range.
    if (s != nullptr) s->DoubleProficiency = id == 28176 ? 1 : id == 48025 ? 2 : (id == 28196 || id == 28275) ? 4 : 3;
    UseNotice("你现在是熟练度加倍加成状态!");
  }
  if (id == 31128) {
    UseNotice("吃了法国面包 饱食度将维持一天");
    if (AdvancedSkillState != nullptr) AdvancedSkillState->KeepFedSatiety = 1;
  }
  if (id == 31129) {
    UseNotice("喝了矿泉水 饮水度度将维持一天");
    if (AdvancedSkillState != nullptr) AdvancedSkillState->KeepFedWater = 1;
  }
  if (id == 58258) u.ScreenFlash();
  if (const PillTimerRow* p = PillTimerOf(id)) {
    KTime& t = role.*(p->timer);
    if (TimerRuns(t)) {
      UseNotice(p->busy);
      return false;
    }
    t.StartMonotonic(p->seconds);
    UseNotice(p->started);
  }
  if (id == 28322 || id == 28323) {
    // The item id serves as the slot's owner, so the two pills do not block each other.
    if (ItemUseState.PillBusy(id)) {
      UseNotice(id == 28322 ? "爆击丹药效中..." : "闪避丹药效中...");
      return false;
    }
    ItemUseState.FillPill(id, u, FrameNow);
  }
  if (UseInRange(id, 28324, 28330)) {
    static const struct {
      uint16_t attribute;
      const char* name;
    } kCaps[] = {{32, "悟性"}, {33, "福缘"}, {35, "机敏"}, {34, "定力"}, {31, "胆识"}, {30, "臂力"}, {36, "根骨"}};
    // The table follows the ids in order: 28326 takes entry 2, attribute 35. Its seven entries
    // match the seven ids of the range, and moving one would test the wrong attribute.
    const auto& c = kCaps[id - 28324];
    // Here a passed check is the refusal: the attribute has reached its limit.
    if (role.CheckAttribute(c.attribute, 0, 100)) {
      UseNotice(std::string(c.name) + "已达上限");
      return false;
    }
  }
  if (id == 28343 && role.CheckAttribute(56, 2, 0)) {
    UseNotice("使用条件不符");
    return false;
  }
  if (id == 63555 && u.FromBar && CommandBar != nullptr) CommandBar->QuickStateStart = FrameNow;
  return true;
}

// Kinds 25 and 30 are left out because the dispatch has branches of its own for them.
bool IsConsumableKind(uint8_t k) { return (k >= 18 && k <= 24) || k == 27 || k == 32 || k == 33; }

}  // namespace

void RunKindDispatch(ItemUse& u) {
  // An id without a table row has index 0 and ends before its kind is read.
  if (ItemIndexOfId(u.Id) == 0) return;
  const uint8_t kind = u.Record().Kind();
  const bool battle = CurrentFight != nullptr;
  const uint16_t id = u.Id;
  if (kind == 6) {
    if (battle) {
      TBX_Fight& f = *CurrentFight;
      // The quick bar refuses in more battle kinds than the inventory does, which looks only at
      // kind 5 here.
      const bool safeKind = u.FromBar ? (f.BattleKind == 5 || f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15)
                                      : f.BattleKind == 5;
      if ((safeKind || (f.BattleKind == 12 && UseInRange(f.BattleNumber, 9601, 9603))) && OwnFighterInSafeRow())
        return UseNotice("安全区内无法使用暗器");
      // These six ids are not thrown: from the quick bar they do nothing in battle, from the
      // inventory they go on to the common tail.
      const bool thrown = id != 16050 && id != 16051 && id != 16020 && id != 16016 && id != 16013 && id != 16017;
      if (u.FromBar) {
        if (!thrown || !GaugeIsFull() || f.Own().CommandReady == 0) return;
        if (u.Index < 0) return OwnRole->ResetQuickSlot(u.Slot);
        OwnRole->ClearQuickSlot(u.Slot);
        if (ItemUseHooks.BeginItemCommand) ItemUseHooks.BeginItemCommand(u.Id, u.Key, u.Extra);
        return;
      }
      if (thrown) u.BattleUse();
    }
    if (u.FromBar) return;
    return RunCommonTail(u);
  }
  // Must stand before the general consumable branch, which would also take these kinds and treat
  // them as used outside a battle.
  if (battle && ((kind >= 18 && kind <= 20) || kind == 32)) {
    BattleConsumable(u);
    if (u.FromBar) return;
    return RunCommonTail(u);
  }
  // Kind 38 joins the consumables only from the quick bar outside battles; its other cases are
  // handled further down.
  if (IsConsumableKind(kind) || (u.FromBar && kind == 38 && !battle)) {
    if (ConsumableSteps(u)) {
      if (u.FromBar) {
        // The slot is settled first, then the use follows if the item was found; with a negative
        // index the slot is only reset.
        u.ReleaseQuickSlotFully();
        if (u.Index >= 0) OwnRole->UseItem(static_cast<uint8_t>(u.Page), u.Index, 0);
      } else {
        u.UseOnly();
      }
    }
    if (u.FromBar) return;
    return RunCommonTail(u);
  }
  if (kind == 38) {
    if (battle) {
      const uint8_t k = CurrentFight->BattleKind;
      // In these four battle kinds the item cannot be used, from the quick bar or the inventory.
      const bool excluded = k == 6 || k == 9 || k == 18 || k == 32;
      if (u.FromBar) {
        if (CurrentFight->ViewMode == 6 || excluded) return;
        if (!GaugeIsFull() || CurrentFight->Own().CommandReady == 0) return;
        if (u.Index < 0) return OwnRole->ResetQuickSlot(u.Slot);
        OwnRole->ClearQuickSlot(u.Slot);
        OwnRole->UseItem(static_cast<uint8_t>(u.Page), u.Index, 0);
        if (ItemUseHooks.NoteSummonItem) ItemUseHooks.NoteSummonItem(id);
        return;
      }
      if (!excluded) {
        u.UseOnly();
        // The use replaces the battle command being picked, so the selection is cancelled before
        // the inventory closes.
        CancelBattleSelection();
        u.Close();
        if (ItemUseHooks.NoteSummonItem) ItemUseHooks.NoteSummonItem(id);
      }
    }
    if (u.FromBar) return;
    return RunCommonTail(u);
  }
  if (kind == 25) {
    // Within 5000 of the cursor's countdown start no study begins, yet the common tail still runs.
    // Without a cursor there is no waiting.
    if (GameCursor == nullptr || FrameNow - GameCursor->CountdownStart > 5000) OwnRole->StudyBook(id, u.Key, u.Extra);
    return RunCommonTail(u);
  }
  if (kind == 30) {
    const bool limitsPass = ItemUseLimits(id, u.Key, u.Extra);
    if (limitsPass) {
      if (u.FromBar) {
        u.ReleaseQuickSlotFully();
        if (u.Index >= 0) OwnRole->UseItem(static_cast<uint8_t>(u.Page), u.Index, 0);
      } else {
        u.UseOnly();
      }
    }
    // These items also begin a battle command, whatever the limits above gave.
    if (battle && (UseInRange(id, 58027, 58031) || id == 58179)) {
      TBX_Fight& f = *CurrentFight;
      if (!GaugeIsFull() || f.LockstepToggle == 1) return;
      // Without the hook nobody is qualified, unlike the tool skill hooks, where a missing one
      // lets the item pass.
      if (id == 58179 && !(ItemUseHooks.HasTalismanQualification && ItemUseHooks.HasTalismanQualification()))
        return UseNotice("资格不符,无法使用");
      if (f.BattleKind == 5 && IsInSiegeSafeZone())
        return UseNotice(id == 58179 ? "安全区内无法使用护身符咒" : "安全区内无法使用蛊雷");
      u.BattleUse();
      // BattleUse does not touch the slot, so the cursor is told which one the command came from.
      if (u.FromBar) u.MarkPendingSlot();
    }
    if (id == 58424) {
      if (MapView != nullptr) MapView->StartFirework(u.MouseX, u.MouseY, 2, 2);
      u.ScreenFlash();
      u.Close();
    }
    if (u.FromBar && UseInRange(id, 58372, 58383)) {
      u.ReleaseQuickSlotFully();
      if (u.Index >= 0) OwnRole->UseItem(static_cast<uint8_t>(u.Page), u.Index, 0);
    }
    return RunCommonTail(u);
  }
  // The kinds below work from the inventory only; a quick bar use goes straight to the tail.
  if (u.FromBar) return RunCommonTail(u);
  if (kind == 34 && UseInRange(id, 16121, 16125)) {
    // Ordinary seeds need the farming mastery record (skill 9).
    if (OwnRole->MasterySkills[8].Level == 0) return UseNotice("技能等级不足..");
    // The advanced-skill work state is 3 while the seed is taken up.
    if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(3);
    // Stands between the two work states on purpose: 3 holds only while the targeting starts, then
    // 1 is set.
    u.WorkTarget(4);
    if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(1);
  } else if (kind == 35 && id == 45030 && battle) {
    const uint8_t k = CurrentFight->BattleKind;
    if (k != 6 && k != 9 && k != 18 && k != 32) {
      CancelBattleSelection();
      u.Close();
      UseNotice("小鬼己经被召唤");
      if (GameSender != nullptr) GameSender->SendImpCommand(44, "", 0, 0);
    }
  } else if (kind == 44) {
    if (UseInRange(id, 54001, 54106)) return UseNotice("Q宝专用物品，请在Q宝页面使用");
    if (ItemUseHooks.OpenWindow) ItemUseHooks.OpenWindow("TCard_System", u, 0);
  }
  RunCommonTail(u);
}

void RunCommonTail(ItemUse& u) {
  const ItemRecord& r = u.Record();
  // Only use mode 1 has a follow-up; for other modes the dispatch ends here.
  if (r.UseKind() != 1) return;
  if (u.FromBar) {
    u.ReleaseQuickSlotFully();
    if (u.Index >= 0) OwnRole->UseItem(static_cast<uint8_t>(u.Page), u.Index, 0);
    return;
  }
  // For mode 1 the effect number picks the follow-up: 3 opens a window, 4 lists exchange goods,
  // and any other value simply uses the item.
  const int32_t follow = r.EffectId();
  if (follow == 3) {
    if (ItemUseHooks.OpenWindow) ItemUseHooks.OpenWindow("TMir_Laba", u, u.Id);
  } else if (follow == 4) {
    if (OptionListForm == nullptr) return;
    TMir_Form& list = *OptionListForm;
    list.ResetLayout();
    list.PictureKey = "lote02";
    list.SetBounds(250, 80, 312, 263);
    list.Caption = "请选择兑换物品";
    list.BigCaption = true;
    list.RowColor = 0x0841;
    list.ClearRows();
    // The callback captures nothing and gets the list through ChooseContext; the item id is read
    // from the list's Context when a row is chosen.
    list.OnChoose = [](void* context, int32_t row) {
      const auto* l = static_cast<const TMir_Form*>(context);
      Tgk_ItemForm::ExchangeChosen(static_cast<uint16_t>(l->Context), static_cast<uint8_t>(row));
    };
    list.ChooseContext = &list;
    Tgk_ItemForm::FillExchangeList(list, 2, u.Id);
    list.SetPageRows(21);
  } else {
    u.UseOnly();
  }
}

// ---- the inventory routine ----

void UseInventoryEntry(int tab, int32_t index, int32_t mouseX, int32_t mouseY) {
  if (OwnRole == nullptr) return;
  // Clears the row an earlier choice left there, so an amount answered late finds row 0 and sends
  // nothing.
  if (OptionListForm != nullptr) OptionListForm->Context = 0;
  const int32_t scene = SceneMapNumber();
  // Map 15934 lies between the last two ranges and is not blocked.
  if (UseInRange(scene, 1741, 1743) || scene == 6457 || UseInRange(scene, 15904, 15933) || UseInRange(scene, 15935, 15949))
    return UseNotice("特殊场景不能使用此指令");
  if (QuizLocked(scene)) return UseNotice("「智力大挑战活动尚未结束」");
  // Has to stand before the entry is read, since both numbers index arrays directly.
  if (tab < 1 || tab > 4 || index < 0 || index >= InventoryPage::Capacity) return;
  const InventoryEntry& e = OwnRole->Pages[tab - 1].Entries[index];
  ItemUse u;
  u.Page = tab;
  u.Index = index;
  u.Id = e.ItemId;
  u.Key = e.SecondKey;
  u.Extra = e.Extra;
  // Bit 7 is dropped for the tests, so a stored 0x84 is judged as 4; the entry itself keeps it.
  u.State = static_cast<uint8_t>(e.State & 0x7F);
  u.MouseX = mouseX;
  u.MouseY = mouseY;
  // 255 stands for no slot, as this use starts in the inventory; it replaces whatever
  // MarkPendingSlot left.
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  // Item 28408 cannot be used alone; it goes along with a manual in MasterManualOilAnswered.
  if (u.Id == 0 || u.Id == 28408) return;
  if (tab == 1 && CurrentFight != nullptr) {
    // A single running effect blocks the whole first tab, whichever item was clicked.
    for (uint8_t flag : CurrentFight->EffectRunning)
      if (flag == 1) return UseNotice("属性武器效果尚未结束,无法卸下此装备");
  }
  if (tab <= 2) return EquipPath(u);
  UsePath(u);
}

void Tgk_ItemImage::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::RightMouseDown(shift, x, y);
  // No information pop-up follows the click.
  Hovering = 0;
  int page = 0;
  int32_t index = 0;
  // Turns the picture's tag into page and index; a picture that shows no entry ends here.
  if (Parent == nullptr || !ShownEntry(Tag, page, index)) return;
  UseInventoryEntry(page, index, x, y);
}

// ---- the two callbacks both routines install ----

void RememberPlaceChosen(TMir_Form* list, int32_t row) {
  (void)list;
  if (row == 1) {
    if (OwnRole == nullptr) return;
    // Tested before asking, so the question appears only where the place can be remembered.
    if (!Tgk_Role::CanRememberPlace(SceneMapNumber())) return UseNotice("无法记忆这个地点");
    // OK sends the remember request; cancel clears a pending memory slot.
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(1, "您想记忆这个地点吗？", Tgk_Role::OnPlaceMemoryConfirmed, OwnRole);
  } else if (row == 2) {
    if (GameSender != nullptr) GameSender->SendTeleportCommand(32, 0);
  }
}

void ManualUseConfirmed(DialogContext, bool ok, int32_t tag) {
  // The tag is the entry index on page 3; a refusal leaves the item untouched.
  if (ok && OwnRole != nullptr) OwnRole->UseItem(3, tag, 0);
}

bool MasterManualReady(uint16_t art) { return Tgk_ItemForm::CheckMasterManual(art); }

bool LifetimeManualReady(uint16_t art) { return Tgk_ItemForm::CheckLifetimeManual(art); }

void MasterManualOilAnswered(DialogContext, bool ok, int32_t) {
  const PendingItemRecord book = ItemUseState.ComposeItem;
  // Item id 0 means no manual is waiting for this answer.
  if (OwnRole == nullptr || book.ItemId == 0) return;
  const uint16_t index = ItemIndexOfId(book.ItemId);
  const uint16_t art = index != 0 ? ItemTable[index].RelatedNumber() : 0;
  // Set before the readiness check and taken back if that fails, so a refused manual leaves no
  // offer behind.
  Tgk_ItemForm::ManualOilOffered = ok ? 1 : 0;
  if (!MasterManualReady(art)) {
    Tgk_ItemForm::ManualOilOffered = 0;
    return;
  }
  // Answering no does not cancel the study: the manual is used either way, with item 28408 added
  // on yes and 0 on no.
  OwnRole->UseItem(7, book.EntryIndex, ok ? 28408 : 0);
  ItemUseState.PendingItem.ItemId = book.ItemId;
  ItemUseState.PendingItem.SecondKey = book.SecondKey;
  ItemUseState.PendingItem.Extra = book.Extra;
}
