// The rows of the item-use table by id: four tables the inventory routine
// runs in order (the first, second and third id tables, then the main
// table), each a list of id ranges with their handling. The shortcut twin
// runs the main table's rows too, through its slot rules.
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/role/role_art_rules.h"
#include "chars/role/role_battle_rules.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/events/dov_showmap.h"
#include "features/events/mir_bonus.h"
#include "features/housing/qel_homehandle.h"
#include "features/pets/tb_devilform.h"
#include "features/ships/mir_boatmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/guardian_gods.h"
#include "stage/gk_stagectrl.h"
#include "ui/choice_popup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "ui/mir_form.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_commandform.h"
#include "windows/choice_answers.h"
#include "windows/enhance_lists.h"
#include "windows/item_use.h"
#include "windows/list_popups.h"
#include "world/gk_scenectrl.h"
#include "windows/vrn_kfmanager.h"
#include "windows/gk_commandform.h"
#include "windows/world_click_callbacks.h"
#include "world/map/gk_mapctrl.h"

namespace {

using Row = UseFlow (*)(ItemUse&);
// One line of an id table. Both ends of the range count, so {28289, 28298} covers ten ids, and a
// single item is written with lo equal to hi. The row function decides by its return value whether
// the use ends there or goes on.
struct IdRow {
  uint16_t lo, hi;
  Row run;
};

// Shows the notice and hands back Stop, so a row can refuse in one return statement. It does not
// call Close; a row that must also close on refusal uses Say, then Close, then returns by itself.
UseFlow Refuse(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
  return UseFlow::Stop;
}
// Shows the same notice as Refuse but leaves the flow to the caller. Rows with several outcomes
// use it so that all of them reach one shared Close at the end.
void Say(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}
// Both bounds are inside the range, as in the id tables.
bool Between(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool InBattle() { return CurrentFight != nullptr; }
// Gives 0 outside a battle, so a test such as FightKind() == 10 is simply false there and needs no
// null check of its own.
uint8_t FightKind() { return CurrentFight != nullptr ? CurrentFight->BattleKind : 0; }
// Can be null while there are no map characters or no own character. The helpers below turn that
// into false or 0, but rows that use Me()-> directly must test it first.
Tgk_Man* Me() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }
// Party and group are two separate tests: this one reads PartyId, InGroup looks at the Group
// pointer. Rows choose one of them on purpose, so they must not be swapped.
bool InParty() { return Me() != nullptr && Me()->PartyId != 0; }
bool InGroup() { return Me() != nullptr && Me()->Group != nullptr; }
// The map number of the own character, while RowSceneMap gives that of the scene. Both fall back
// to 0, which matches none of the map numbers that the rows compare with.
int32_t RowOwnMap() { return Me() != nullptr ? Me()->MapNumber : 0; }
int32_t RowSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }
bool Carries(uint16_t id, int32_t n = 1) { return OwnRole->CompareItemCount(id, 0, n); }
// Operator 0 means "at least": the cap tests of Fame and the counting loop in BasicArtsReset rely
// on it. Attr(61, 0, 100000000) is thus true once the value has reached 100000000.
bool Attr(uint16_t code, uint8_t op, int64_t v) { return OwnRole->CheckAttribute(code, op, v); }
// Looks at the present figure, whereas RowMerchantProfession looks at the profession. The two can
// give different answers for the same character, and MerchantOnly picks between them by item id.
bool MerchantFigure() { return Me() != nullptr && IsMerchantFigureCode(Me()->GetFigure()); }
bool RowMerchantProfession() { return Me() != nullptr && IsMerchantFigureCode(Me()->GetProfession()); }
std::string Dec(int32_t v) { return std::to_string(v); }
// What the data string holds depends on the kind: some rows send the item id, some the entry
// index, 63036 sends two numbers joined by "@", and others send nothing. The popup for a kind must
// read the same form.
void Choice(int kind, const std::string& data) { ShowChoicePopupByKind(0, kind, data); }
// Opens a window by name through a hook, so this code does not depend on the window classes. With
// no hook set nothing opens, yet the row carries on with its remaining steps. The meaning of arg
// is private to each window.
void Window(const ItemUse& u, const char* name, int32_t arg = 0) {
  if (ItemUseHooks.OpenWindow) ItemUseHooks.OpenWindow(name, u, arg);
}
// Tests the online time in whole hours against the stage's counter. 1500 hours become 72000 units
// and 2500 hours 120000; the product is made in 64 bits. Without a stage the answer is false, so
// the item is refused.
bool OnlineHours(int32_t h) {
  // 48 units of 75 s an hour.
  return GameStage != nullptr && GameStage->OnlineTime >= static_cast<int64_t>(h) * 48;
}
// The battle-kind gate of the role shows its own refusal.
bool BattleModeRefuses(uint8_t mode) { return CheckBattleUse(mode); }
// The plain row for an item that is used at once. It has the signature of a Row, so the tables can
// name it directly and other rows can return it as their successful end.
UseFlow UseClose(ItemUse& u) {
  u.UseAndClose();
  return UseFlow::Stop;
}
// Like UseClose but without closing, for items whose use leaves the inventory as it is.
UseFlow UseOnlyRow(ItemUse& u) {
  u.UseOnly();
  return UseFlow::Stop;
}
// Swallows the item: Stop keeps the later tables and the kind dispatch from handling it. Leaving
// an id out of the tables is different, since Run then answers GoOn and the search continues.
UseFlow NothingRow(ItemUse&) { return UseFlow::Stop; }

// Walks the rows from the top and runs just the first one whose range holds the id; its result is
// returned even when it is GoOn. Where ranges overlap within a table, the earlier row therefore
// hides the later one.
UseFlow Run(const IdRow* rows, size_t n, ItemUse& u, bool* hasRow = nullptr) {
  for (size_t i = 0; i < n; ++i)
    if (u.Id >= rows[i].lo && u.Id <= rows[i].hi) {
      // Set before the row runs, so the caller can tell a GoOn given by a row from a GoOn that
      // means no row matched. Run does not clear the flag; the caller must start it at false.
      if (hasRow != nullptr) *hasRow = true;
      return rows[i].run(u);
    }
  // No row matched: the caller goes on to the next table or step.
  return UseFlow::GoOn;
}

// ---- table D3 ----

UseFlow Fame(ItemUse& u) {
  // The item is used only while attribute 61 is below 100000000. At 100000000 exactly the "at
  // least" test is already true and the use is refused.
  if (!Attr(61, 0, 100000000)) return UseClose(u);
  return Refuse("名声已达100000000!");
}
UseFlow WorldExperience(ItemUse& u) {
  // The same cap as in Fame, on attribute 68, which Sacrifice also reads for its minimum of 46000.
  if (!Attr(68, 0, 100000000)) return UseClose(u);
  return Refuse("江湖历练已达100000000!");
}
UseFlow ChoiceByIdOffset(ItemUse& u) {
  // Seven items map to seven popup kinds in step: 28299 gives kind 37, 28302 gives 40 and 28305
  // gives 43. Widening the id range would run into kinds above 43, and 44 is the lottery ticket's
  // popup.
  Choice(37 + (u.Id - 28299), Dec(u.Id));
  u.Close();
  return UseFlow::Stop;
}
UseFlow OnlineTimeItem(ItemUse& u) {
  // 28319 asks for 2500 hours, 28356 for 2000, and the ids 31195 to 31218 that share this row for
  // 1500.
  const int32_t h = u.Id == 28319 ? 2500 : u.Id == 28356 ? 2000 : 1500;
  if (OnlineHours(h)) return UseClose(u);
  return Refuse("累计在线时间不足！");
}
UseFlow ChoiceByEntry(ItemUse& u) {
  // Sends the entry index, not the item id as ChoiceByIdOffset does, so the popup's answer can
  // point at this very stack. 37136 opens kind 27 and 37137 kind 28.
  Choice(u.Id == 37136 ? 27 : 28, Dec(u.Index));
  u.Close();
  return UseFlow::Stop;
}
UseFlow OrganisationItem(ItemUse& u) {
  // An organisation id of 0 means the role belongs to none. That refusal goes through Say because
  // this row closes in both cases.
  if (OwnRole->GetOrganisationId() != 0) return UseClose(u);
  Say("你不属于任何组织,无法使用此功能");
  u.Close();
  return UseFlow::Stop;
}
// Opens a chest with a key, after a question. The keys fall into two families: 37198, 37199 and
// 37333 need the chest 37197 in the bag, while 37158 and 37257 need the chest 37156. Nothing is
// used up here; the chosen answer function continues once the player has replied.
UseFlow ChestKey(ItemUse& u) {
  const bool ultimate = u.Id == 37198 || u.Id == 37199 || u.Id == 37333;
  if (Carries(ultimate ? 37197 : 37156)) {
    // The last text is the default and belongs to 37333, the one id of this row that is not named
    // in the chain.
    const char* q = u.Id == 37158   ? "确定使用「经典秘钥」开启宝箱吗？"
                    : u.Id == 37257 ? "确定使用「经典金钥」开启宝箱吗？"
                    : u.Id == 37198 ? "确定使用「究极金钥」开启宝箱吗？"
                    : u.Id == 37199 ? "确定使用「究极银钥」开启宝箱吗？"
                                    : "确定使用「黄金钥匙」开启宝箱吗？";
    // The two classic keys share one answer function, 37198 and 37199 share another, and 37333 has
    // its own although it needs the same chest as those two.
    const TagAnswer open = !ultimate          ? Tgk_ItemForm::ConfirmOpenChestClassic
                           : u.Id == 37333 ? Tgk_ItemForm::ConfirmOpenChestGolden
                                           : Tgk_ItemForm::ConfirmOpenChestUltimate;
    // The first argument is 1 for 37257 and 0 for the other keys. It is what separates 37257 from
    // 37158, since both use the same answer function.
    u.Ask(u.Id == 37257 ? 1 : 0, q, open, InventoryWindow);
  } else {
    Say(ultimate ? "需有「究极宝盒」才能开启" : "需有「经典秘宝」才能开启");
  }
  u.Close();
  return UseFlow::Stop;
}
// The item is used up only if the chest 37255 is carried; otherwise the player gets a notice and
// keeps it. The row closes either way.
UseFlow ArtChest(ItemUse& u) {
  if (Carries(37255))
    u.UseOnly();
  else
    Say("需有「武学宝盒」才能开启");
  u.Close();
  return UseFlow::Stop;
}
// Takes a slot counted from 0, while GuardianGod counts from 1. Kind 0 marks an empty slot.
bool GuardianTaken(int i) { return GuardianGod(i + 1).Kind != 0; }
// Gives the role a guardian if at least one of the two slots is empty. The item is used first and
// the two-byte message 49, 140 is queued after it; with both slots taken neither happens.
UseFlow GuardianToken(ItemUse& u) {
  if (GuardianTaken(0) && GuardianTaken(1)) {
    Say("守护神数量已达上限");
    u.Close();
    return UseFlow::Stop;
  }
  u.UseOnly();
  if (GameLink != nullptr) GameLink->QueueMessage(std::string{static_cast<char>(49), static_cast<char>(140)});
  u.Close();
  return UseFlow::Stop;
}
UseFlow GuardianChoice(ItemUse& u) {
  // With no guardian at all the row steps aside with GoOn, so the later tables and steps may still
  // handle the item. One guardian is enough for the popup.
  if (!GuardianTaken(0) && !GuardianTaken(1)) return UseFlow::GoOn;
  Choice(36, "");
  u.Close();
  return UseFlow::Stop;
}
// Finds the guardian that this offering belongs to. The item id is the guardian's kind plus 37185,
// so 37186 serves kind 1 and 37191 serves kind 6. An empty slot would give 37185, which lies
// outside the row's range and cannot match.
UseFlow GuardianOffering(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  for (int i = 0; i < 2; ++i) {
    const GuardianGodRecord god = GuardianGod(i + 1);
    if (god.Kind + 37185 != u.Id) continue;
    if (god.Away()) {
      Say("守护神寄祀中...");
      u.Close();
      return UseFlow::Stop;
    }
    // The slot is stored counted from 1, and before the window opens, so the window finds the
    // chosen guardian already set.
    if (GameStage != nullptr) GameStage->GuardianGodSlot = static_cast<uint8_t>(i + 1);
    Window(u, "TDov_God_Angel");
    u.Close();
    return UseFlow::Stop;
  }
  // Neither guardian is of this kind: the use is not refused here but left to the later tables and
  // steps.
  return UseFlow::GoOn;
}
UseFlow GuardianLists(ItemUse& u) {
  Window(u, u.Id == 37284 ? "ShowGodPietyList" : "ShowGodLevelList");
  u.Close();
  return UseFlow::Stop;
}
UseFlow LogoutStudy(ItemUse& u) {
  Window(u, "TWyl_LogoutStudy");
  u.Close();
  return UseFlow::Stop;
}
UseFlow LotteryTicket(ItemUse& u) {
  // The key id is put on the role before the popup and the window open, so it is in place when
  // they start.
  OwnRole->HeldChestKey = 37509;
  Choice(44, "");
  Window(u, "TFLT_Laba", u.Index);
  u.Close();
  return UseFlow::Stop;
}

// The first table. Its ranges do not overlap, so the order of rows is free. Of its rows,
// GuardianChoice and GuardianOffering can answer GoOn and let the later tables see the item; the
// others end the use here.
const IdRow kFirstIdRows[] = {
    {28280, 28281, UseClose}, {28289, 28298, UseClose}, {28306, 28308, UseClose}, {28310, 28310, UseClose},
    {37138, 37139, UseClose}, {37142, 37145, UseClose}, {37149, 37151, UseClose}, {37157, 37157, UseClose},
    {37167, 37168, UseClose}, {37173, 37173, UseClose}, {37183, 37184, UseClose}, {37193, 37196, UseClose},
    {37201, 37202, UseClose}, {37214, 37214, UseClose}, {28283, 28283, Fame}, {28284, 28284, WorldExperience},
    {28299, 28305, ChoiceByIdOffset}, {28319, 28319, OnlineTimeItem}, {28356, 28356, OnlineTimeItem},
    {31195, 31218, OnlineTimeItem}, {37136, 37137, ChoiceByEntry}, {37152, 37155, OrganisationItem},
    {37158, 37158, ChestKey}, {37257, 37257, ChestKey}, {37198, 37199, ChestKey}, {37333, 37333, ChestKey},
    {37254, 37254, ArtChest}, {37162, 37162, GuardianToken}, {37163, 37163, GuardianChoice},
    {37186, 37191, GuardianOffering}, {37284, 37284, GuardianLists}, {37338, 37338, GuardianLists},
    {37368, 37368, LogoutStudy}, {37509, 37509, LotteryTicket},
};

// ---- table D4 ----

UseFlow EventNumberItem(ItemUse&) { return ItemUseState.EventNumber > 49 ? UseFlow::Stop : UseFlow::GoOn; }
// Tests the Group pointer, not the PartyId that NoBattleNoParty looks at.
UseFlow GroupRefusedUse(ItemUse& u) {
  if (InGroup()) return Refuse("组队状况下,不能使用此指令");
  return UseClose(u);
}
// Used only while the map item 41004 is carried. Without it there is no notice, and the use goes
// on to the later tables and steps.
UseFlow NeedsMap(ItemUse& u) { return Carries(41004) ? UseClose(u) : UseFlow::GoOn; }
// A refusal always stops: the load refusal of the boxes stops too.
UseFlow LoadBox(ItemUse& u) {
  // The load that must still be free: 61 for 37182, 5 for 63593 and 63594, 60 for 37170 to 37172,
  // and 10 for the remaining ids of this row, 37174 to 37176 and 63062.
  const int32_t extra = u.Id == 37182 ? 61 : u.Id == 63593 || u.Id == 63594 ? 5 : u.Id >= 37170 && u.Id <= 37172 ? 60 : 10;
  // Filling the load exactly is allowed. With a limit of 100 and a box that needs 60, a carried
  // weight of 40 passes and 41 is refused.
  if (OwnRole->GetMaxLoad() < OwnRole->GetCarriedWeight() + extra) return Refuse("空间或负重不足");
  return UseClose(u);
}
UseFlow SpecialItemList(ItemUse&) {
  // Stops without a notice in battle.
  if (InBattle()) return UseFlow::Stop;
  ShowBagItemList();
  return UseFlow::Stop;
}
UseFlow GrowthWeaponItem(ItemUse& u) {
  // The worn weapon lies at index 5, as the array counts from 0. An empty slot has item id 0,
  // falls outside 15901 to 15906 and is refused in the same way as a wrong weapon.
  const uint16_t w = OwnRole->WornSlots[5].ItemId;
  if (!Between(w, 15901, 15906)) return Refuse("需装备养成武器");
  u.UsePage4();
  u.Close();
  return UseFlow::Stop;
}
UseFlow HomeQuery(ItemUse& u) {
  // The marks are set before the query is sent, so the answer cannot arrive and find them missing.
  ItemUseState.HomeQuery = 1;
  // The tax token: the own plots come back as the house tax list.
  if (CommandBar != nullptr) CommandBar->HouseCommandMark = 1;
  if (HouseState != nullptr) HouseState->PlotsAskedByCommand = 1;
  if (GameSender != nullptr) GameSender->SendHomeQuery();
  u.Close();
  return UseFlow::Stop;
}
UseFlow MerchantOnly(ItemUse& u) {
  // Two signs count as "in use": the local InUse mark, which MerchantSeal sets, and item 23062 in
  // the worn slot with index 7. This test comes before the merchant test, so its notice wins.
  if (ItemUseState.InUse == 1 || OwnRole->WornSlots[7].ItemId == 23062) return Refuse("已经在使用中...");
  // 63065, from the second table, goes by the profession; 58593, which reaches this row from the
  // main table, goes by the present figure.
  if (u.Id == 63065 ? RowMerchantProfession() : MerchantFigure()) return UseClose(u);
  return Refuse("非商人不能用...");
}
// A gate that handles nothing itself. When it passes, GoOn sends the item to its real row: 63537
// is then used by the third table, and 63534 opens its popup through ChoiceRow in the main table.
// Removing the gate would drop the battle test for both.
UseFlow NoBattleNoParty(ItemUse&) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  if (InParty()) return Refuse("组队状态下不可使用此物品");
  return UseFlow::GoOn;
}

// The second table. EventNumberItem, NeedsMap and NoBattleNoParty may let an item through to the
// later tables, so an id listed here can have a second row further on.
const IdRow kSecondIdRows[] = {
    {28263, 28263, EventNumberItem}, {28274, 28274, UseClose}, {63066, 63066, UseClose},
    {63067, 63067, GroupRefusedUse}, {37169, 37169, NeedsMap},  {37174, 37176, LoadBox},
    {63062, 63062, LoadBox},         {37182, 37182, LoadBox},   {37300, 37300, SpecialItemList},
    {44069, 44069, GrowthWeaponItem}, {63063, 63063, HomeQuery}, {63065, 63065, MerchantOnly},
    {63534, 63534, NoBattleNoParty}, {63537, 63537, NoBattleNoParty},
};

// ---- table D6 ----

UseFlow PetFood(ItemUse& u) {
  // Food has an effect only during a feeding event and outside battle; otherwise the use ends
  // without a notice.
  if (ItemUseState.FeedingEvent == 0 || InBattle()) return UseFlow::Stop;
  // The item is recorded as pending before the prompt opens, since the amount is entered later,
  // when this ItemUse is no longer at hand.
  u.SetPending();
  // Counts the pieces that match in id, key and extra, and offers at most 250 at once: with 300
  // carried the prompt says 1..250, with 40 it says 1..40.
  const int32_t n = std::min(OwnRole->CountItemExact(u.Id, u.Key, u.Extra), 250);
  // A long name is cut on a character boundary.
  const std::string name = CutGbk(u.Record().Name(), 72);
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumber("请输入『" + name + "』的喂养数量" + " 1.." + Dec(n), 0, OnFeedAmount, nullptr);
  return UseFlow::Stop;
}
UseFlow BattleHelpForm(ItemUse& u) {
  // The form starts from the bar's copies of its two option bytes (battle
  // help in bit 0, action state in bit 1) and writes them back there.
  const int32_t options = ControlBar == nullptr ? 0 : (ControlBar->ItemOptionA ? 1 : 0) | (ControlBar->ItemOptionB ? 2 : 0);
  // The two option bytes travel as one number from 0 to 3: with only the second one on it is 2,
  // with both on 3. Without a control bar it is 0.
  Window(u, "Tdov_OkCancelForm", options);
  // Opening the form does not end the use; GoOn lets the steps after this table run for the item
  // too.
  return UseFlow::GoOn;
}
UseFlow MazeMap(ItemUse& u) {
  ShowMazeMap();
  u.Close();
  return UseFlow::Stop;
}
UseFlow PartyChoice(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // Passes the entry index, so the answer refers to this stack and not just to the item id.
  Choice(2, Dec(u.Index));
  u.Close();
  return UseFlow::Stop;
}

// The third table. It shares LoadBox with the second one, and its row for 63537 is reached only
// after NoBattleNoParty has let the item pass.
const IdRow kThirdIdRows[] = {
    {40788, 40797, PetFood}, {63026, 63027, BattleHelpForm}, {37170, 37172, LoadBox}, {63593, 63594, LoadBox},
    {41004, 41004, MazeMap}, {58521, 58521, PartyChoice},    {58523, 58523, UseClose}, {63025, 63025, UseClose},
    {63056, 63056, UseClose}, {63532, 63532, UseClose},     {63535, 63535, UseClose}, {63537, 63537, UseClose},
    {63551, 63552, UseClose}, {63578, 63578, UseClose},     {63586, 63586, UseClose}, {63592, 63592, UseClose},
    {63598, 63598, UseClose},
};

// ---- table D8: battle-state items ----

UseFlow Mode1Check(ItemUse&) { return BattleModeRefuses(1) ? UseFlow::Stop : UseFlow::Kinds; }
// Both modes must allow the use. The "or" ends at the first refusal, so mode 1 is not checked, and
// cannot show a second notice, once mode 0 has refused.
UseFlow Mode0And1(ItemUse&) { return BattleModeRefuses(0) || BattleModeRefuses(1) ? UseFlow::Stop : UseFlow::Kinds; }
// The mode depends on where the player is: 2 in battle, 0 outside. Either way a pass leads to the
// kind dispatch and not to a use here.
UseFlow Mode2Or0(ItemUse&) { return BattleModeRefuses(InBattle() ? 2 : 0) ? UseFlow::Stop : UseFlow::Kinds; }
// Outside battle the item is simply used. In battle it must pass mode 1, and the kind dispatch
// then does the work.
UseFlow Item48020(ItemUse& u) {
  if (!InBattle()) return UseClose(u);
  return BattleModeRefuses(1) ? UseFlow::Stop : UseFlow::Kinds;
}
UseFlow BattleOnly(ItemUse&) {
  if (InBattle()) return UseFlow::Kinds;
  return Refuse("非战斗中,无法使用");
}
UseFlow BattleOnly2(ItemUse& u) {
  if (!InBattle()) return Refuse("非战斗中,无法使用");
  // 28272 is stopped without a notice in fights of kind 6, 10 and 32; its neighbour 28271 goes
  // through this row without that limit.
  if (u.Id == 28272 && (FightKind() == 6 || FightKind() == 10 || FightKind() == 32)) return UseFlow::Stop;
  return UseFlow::Kinds;
}
UseFlow NotInBattleKinds(ItemUse&) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  return UseFlow::Kinds;
}
// Puts one art puppet to work in a fight. The battle test must come first, because the following
// lines read CurrentFight without a null check.
UseFlow BattleArt(ItemUse& u) {
  if (!InBattle()) return Refuse("非战斗中,无法使用");
  // PuppetActive holds the id of the puppet in effect, and 0 means none. While it is set no second
  // one can be used in this fight.
  if (CurrentFight->PuppetActive != 0) return Refuse("绝学泥偶效用仍在");
  std::string refusal;
  // The check reports through the string: it stays empty when the use is allowed and otherwise
  // holds the text to show.
  CheckSkillItemUse(u.Id, refusal);
  if (!refusal.empty()) return Refuse(refusal);
  u.UseOnly();
  // Marked here at once, without waiting for an answer, so a quick second press already meets the
  // refusal above.
  CurrentFight->PuppetActive = u.Id;
  return UseFlow::Stop;
}
// In battle the item is not used, yet the row still closes and stops.
UseFlow OutsideUseClose(ItemUse& u) {
  if (!InBattle()) u.UseOnly();
  u.Close();
  return UseFlow::Stop;
}
// Closes first and then lets the kind dispatch do the actual use.
UseFlow CloseThenKinds(ItemUse& u) {
  u.Close();
  return UseFlow::Kinds;
}
UseFlow ContestItems(ItemUse& u) {
  // Only 28268 is barred from fights of kind 32, while the next test bars all ids of this row from
  // kind 10. Outside battle neither applies.
  if (u.Id == 28268 && FightKind() == 32 && InBattle()) return Refuse("模拟比武,无法使用");
  if (InBattle() && FightKind() == 10) return Refuse("门派竞技中无法使用此道具");
  return UseFlow::Kinds;
}
UseFlow PlainUse(ItemUse& u) {
  // 63585 is the single id in this row with a battle limit; the others are used anywhere.
  if (u.Id == 63585 && InBattle()) return Refuse("战斗中不能使用此物品");
  return UseOnlyRow(u);
}
UseFlow Talisman(ItemUse&) {
  // The counter at index 12 must be running; at 0 the role is not under the talisman and the item
  // is refused.
  if (OwnRole->StatusCounters[12] != 0) return UseFlow::Kinds;
  return Refuse("你并未受到护身符咒的庇佑");
}
// Clears the role's status counters. In battle they are left alone here and the kind dispatch
// takes over; outside battle they are set to 0 at once, and the kind dispatch follows as well.
UseFlow ClearStates(ItemUse&) {
  // A counter 9 of 31 or more blocks the item, in battle or not; 30 still passes.
  if (OwnRole->StatusCounters[9] > 30) return Refuse("昏迷中......");
  if (InBattle()) return UseFlow::Kinds;
  // Indexes 0 to 27 are cleared except 17, which keeps its value.
  for (int i = 0; i <= 27; ++i)
    if (i != 17) OwnRole->StatusCounters[i] = 0;
  return UseFlow::Kinds;
}
UseFlow PracticePillPlace(ItemUse&) {
  // Goes by the own character's map, not the scene's. Without an own character the map is 0 and
  // the pill is refused.
  if (Between(RowOwnMap(), 13000, 13185)) return UseFlow::Kinds;
  return Refuse("此场景不能使用「练功丹」");
}

// ---- advanced-skill pills ----

UseFlow SendPill80(ItemUse& u, uint8_t code) {
  // The pill is recorded with the present frame time before the request goes out. The busy tests
  // of the pill rows read this record, so a second press is refused without waiting for an answer.
  // The callers use the codes 1 to 11, one for each pill.
  ItemUseState.FillPill(u.Id, u, FrameNow);
  // The message is the code, a byte 1, then the item's id, key and extra. The braces matter: they
  // build a string of two characters, while round brackets would build one of "code" characters
  // that all have the value 1.
  if (GameSender != nullptr)
    GameSender->SendServiceRequest80(std::string{static_cast<char>(code), 1} + Tgk_MsgSender::WordToBytes(u.Id) +
                                     Tgk_MsgSender::WordToBytes(u.Key) + std::string(1, static_cast<char>(u.Extra)));
  u.Close();
  return UseFlow::Stop;
}
// Sends the pill's number from 1 to 4. 28216, 28217 and 28218 give index 0, 1 and 2, and 28282,
// which lies apart, gives 3; the same index picks the notice. Unlike SendPill80 this row does not
// record the pill itself.
UseFlow Pill74(ItemUse& u) {
  static const char* kBusy[] = {"烈日丹药效中...", "月痕丹药效中...", "星梦丹药效中...", "寒冰丹药效中..."};
  const int k = u.Id == 28282 ? 3 : u.Id - 28216;
  if (ItemUseState.PillBusy(u.Id)) return Refuse(kBusy[k]);
  if (GameSender != nullptr) GameSender->SendServiceRequest74(std::string{static_cast<char>(k + 1), 1});
  u.Close();
  return UseFlow::Stop;
}
// 28219 to 28221 map to the counters 0 to 2 and are sent as the numbers 1 to 3. A counter of 2
// means that two pills of this sort have been eaten. The row does not close, so a second pill can
// follow at once.
UseFlow SeaBasePill(ItemUse& u) {
  const int k = u.Id - 28219;
  if (ItemUseState.SeaBasePills[k] == 2) return Refuse("只能吃两颗唷");
  if (GameSender != nullptr) GameSender->SendSeaBaseCommand(9, std::string(1, static_cast<char>(u.Id - 28218)));
  return UseFlow::Stop;
}
UseFlow SunPills(ItemUse& u) {
  if (InBattle()) {
    // These tests are made only in battle. The kinds 6 and 18 share one notice, 10 and 32 have
    // their own, and the pills are allowed in fights of other kinds.
    if (FightKind() == 6 || FightKind() == 18) return Refuse("武林大会,无法食用此丹药");
    if (FightKind() == 10) return Refuse("门派比武,无法食用此丹药");
    if (FightKind() == 32) return Refuse("模拟比武,无法食用此丹药");
  }
  static const char* kBusy[] = {"朝阳无极丹药效中...", "烈阳乾坤丹药效中...", "炽阳扭转丹药效中..."};
  // The pill's own effect is tested first so that its notice can name it. The loop after it covers
  // all three, so just one of them can be in effect at a time.
  if (ItemUseState.PillBusy(u.Id)) return Refuse(kBusy[u.Id - 28249]);
  for (uint16_t p = 28249; p <= 28251; ++p)
    if (ItemUseState.PillBusy(p)) return Refuse("丹药药效中...");
  // 28249 is sent as code 8, 28250 as 9 and 28251 as 10.
  return SendPill80(u, static_cast<uint8_t>(8 + (u.Id - 28249)));
}
UseFlow Pill28254(ItemUse& u) {
  if (ItemUseState.PillBusy(u.Id)) return Refuse("正露丸药效中...");
  return SendPill80(u, 6);
}
UseFlow DoublePractice(ItemUse& u) {
  // A running 28256 blocks both sizes of this pill, so the test stands before the split by id.
  if (ItemUseState.PillBusy(28256)) return Refuse("自修加倍丹药效中...");
  if (u.Id == 28311) {
    // The large pill sends no request here: it is only recorded, and the kind dispatch performs
    // the use.
    ItemUseState.FillPill(28311, u, FrameNow);
    return UseFlow::Kinds;
  }
  // Reached by 28256 alone, which must not be taken on top of a running 28311.
  if (ItemUseState.PillBusy(28311)) return Refuse("自修加倍丹(大)药效中...");
  return SendPill80(u, 1);
}
UseFlow HeartPills(ItemUse& u) {
  // Of the four pills only 58515 is barred in battle.
  if (u.Id == 58515 && InBattle()) return Refuse("战斗中不能使用此物品");
  static const char* kBusy[] = {"海洋之心药效中...", "圣洁之心药效中...", "热血之心药效中...", "涌泉之心药效中..."};
  if (ItemUseState.PillBusy(u.Id)) return Refuse(kBusy[u.Id - 58514]);
  // 58514 is sent as code 2 and 58517 as code 5. The notices above follow the same order, so a new
  // id needs its place in both.
  return SendPill80(u, static_cast<uint8_t>(2 + (u.Id - 58514)));
}
UseFlow WarSmoke(ItemUse& u) {
  // Reads the PartyId and not the group, and refuses before the busy test.
  if (InParty()) return Refuse("组队状态下不可使用此物品");
  if (ItemUseState.PillBusy(u.Id)) return Refuse("战斗狼烟药效中...");
  return SendPill80(u, 7);
}
UseFlow LuckyStar(ItemUse& u) {
  if (ItemUseState.PillBusy(u.Id)) return Refuse("幸运之星药效中...");
  return SendPill80(u, 11);
}

// ---- martial-art books and manuals ----

uint16_t ManualArt(const ItemUse& u) { return u.Record().RelatedNumber(); }
// The shared tests of the manuals: the art known, below 200.
bool ManualArtKnown(const ItemUse& u) {
  const uint16_t art = ManualArt(u);
  // The name serves the notices only. Without the art data it is empty and they lose their first
  // word, but the tests still work.
  const std::string name = KFData != nullptr ? KFData->GetKFName(art, 0) : std::string();
  // The low limit is tested before the high one, and each shows its own notice. The callers
  // therefore need no message of their own when this function returns false.
  if (OwnRole->TestMartialArts(art, 1, 2) == false) {
    Say(name + "等级不足");
    return false;
  }
  if (OwnRole->TestMartialArts(art, 200, 2)) {
    Say(name + "等级超过200级");
    return false;
  }
  return true;
}
UseFlow StudyManualRow(ItemUse& u) {
  // CheckStudyManual runs only if the art test has passed, so the player does not get the notices
  // of both. Its argument tells the manual families apart: 2 here, 0 and 1 in the two rows below.
  if (ManualArtKnown(u) && Tgk_ItemForm::CheckStudyManual(2)) u.StudyManual();
  u.Close();
  return UseFlow::Stop;
}
// Works like StudyManualRow, but the item is used directly and then recorded as pending, where the
// other row goes through StudyManual.
UseFlow StudyManual0(ItemUse& u) {
  if (ManualArtKnown(u) && Tgk_ItemForm::CheckStudyManual(0)) {
    u.UseOnly();
    u.SetPending();
  }
  u.Close();
  return UseFlow::Stop;
}
// Tells whether it is between 20:00 and 22:00, both ends included. The clock gives days with the
// time as the fraction: 0.875 becomes 1260 minutes, which is 21:00. With no clock set the time
// counts as 00:00, outside the event.
bool EventHours() {
  const double now = Tgk_StageCtrl::DateTimeNow ? Tgk_StageCtrl::DateTimeNow() : 0.0;
  const double minutes = (now - std::floor(now)) * 24.0 * 60.0;
  // The small margin keeps exactly 20:00 and 22:00 inside, since the fraction of a day may come
  // out slightly too low or too high after the multiplication.
  return minutes >= 20 * 60 - 1e-6 && minutes <= 22 * 60 + 1e-6;
}
UseFlow StudyManual1(ItemUse& u) {
  if (ManualArtKnown(u)) {
    // The hours are tested only for a manual that could be studied, so an unfit art gets its own
    // notice first.
    if (EventHours())
      Say("活动期间无法使用");
    else if (Tgk_ItemForm::CheckStudyManual(1)) {
      u.UseOnly();
      u.SetPending();
    }
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow LifetimeManual(ItemUse& u) {
  // LifetimeManualReady gets the number of the art, not that of the book.
  if (ManualArtKnown(u) && LifetimeManualReady(ManualArt(u))) u.StudyManual();
  u.Close();
  return UseFlow::Stop;
}
UseFlow MasterManual(ItemUse& u) {
  // Cleared on every use, so an offer made for an earlier manual does not carry over to this one.
  Tgk_ItemForm::ManualOilOffered = 0;
  // The question below is asked only outside battle with the oil 28408 in the bag. In all other
  // cases the row ends in this block: in battle it just closes, otherwise the manual is studied if
  // it is ready.
  if (!Carries(28408) || InBattle()) {
    if (!InBattle() && MasterManualReady(ManualArt(u))) u.StudyManual();
    u.Close();
    return UseFlow::Stop;
  }
  // The answer comes after this ItemUse is gone, so id, key, extra and index are kept in the
  // shared state. The row does not close, as the question is still open.
  ItemUseState.ComposeItem = PendingItemRecord{u.Id, u.Key, u.Extra, u.Index};
  u.Ask(0, "你身上有紫罗兰精油要使用它吗?", MasterManualOilAnswered, nullptr);
  return UseFlow::Kinds;
}
}  // namespace

// The art names of the secret books, by the entry the book's id gives. The
// names are this world's own.
std::string ManualBookName(uint16_t id) {
  // The place in this array is the entry number worked out below, from 0 to 17. Inserting a name
  // in the middle would shift the names of all books after it.
  static const char* const kNames[18] = {
      "无名心法", "太极拳", "降龙掌", "独孤剑", "凌波步", "易筋经", "铁布衫", "金钟罩", "落英掌",
      "弹指功", "一阳指", "九阴爪", "天山掌", "碧海剑", "回风刀", "流云棍", "追魂枪", "逍遥游"};
  // Stays at -1 for a book that has no name here; the function then returns an empty string and
  // SecretBook takes the name from the item record.
  int32_t entry = -1;
  // Several ids can share an entry. 57967 to 57977 run from 1 to 11, so 57970 is entry 4, and
  // 57978 gives 11 again. 58668 to 58678 run from 0 to 10, so 58670 is entry 2.
  if (id == 33612 || id == 33613) entry = 13;
  else if (id == 33614 || id == 33615) entry = 14;
  else if (id == 33706 || id == 33707) entry = 15;
  else if (id == 33708 || id == 33709) entry = 16;
  else if (id == 33818 || id == 33819) entry = 17;
  else if (id >= 57967 && id <= 57977) entry = id - 57966;
  else if (id == 57978) entry = 11;
  else if (id == 57979 || id == 57980) entry = 12;
  else if (id >= 58668 && id <= 58678) entry = id - 58668;
  // The range check also catches the -1, so the array is not read outside its bounds.
  return entry >= 0 && entry < 18 ? kNames[entry] : std::string();
}

namespace {

// Asks whether to learn an art from a secret book. The checks go from the general to the
// particular: battle, a free place for an art, then the level this book would give.
// ManualUseConfirmed goes on from the answer.
UseFlow SecretBook(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  std::string full;
  // Reports through the string, where empty means there is a free place.
  CheckArtSlotsFree(full);
  if (!full.empty()) return Refuse(full);
  // The level is also part of the question, and 0 stands for a reader who does not meet the book's
  // conditions.
  const int32_t level = GetManualGrade(u.Id);
  if (level == 0) return Refuse("条件不足,无法阅读");
  // Reset before the question is put, so no value from an earlier book is left when the answer
  // arrives.
  ItemUseState.BookQuestion = 0;
  // Books without a table entry (33704, 33705) name their own record.
  std::string name = ManualBookName(u.Id);
  if (name.empty()) name = u.Record().Name();
  // The entry index goes with the question, so the answer can find the book again.
  u.Ask(u.Index, "「使用秘笈,将可获得" + name + "武功" + Dec(level) + "级，确定要使用吗？」", ManualUseConfirmed, nullptr);
  return UseFlow::Kinds;
}
UseFlow ArtSetItem(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // The art number that belongs to each item. Every id that the main table sends here must have a
  // line, or the check below would get an empty text.
  static const struct {
    uint16_t id;
    int art;
  } kArts[] = {{57981, 4247}, {58451, 3809}, {58452, 3879}, {58662, 4021}, {58663, 3827},
               {58664, 4019}, {58665, 4018}, {58666, 4010}, {58667, 4020}};
  std::string text;
  for (const auto& a : kArts)
    if (a.id == u.Id) text = Dec(a.art);
  // The string works in both directions: it goes in with the art number and comes back empty when
  // the item may be used, or with the refusal text.
  CheckArtSetItem(text);
  if (!text.empty()) return Refuse(text);
  return UseClose(u);
}
UseFlow SpecialArtItem(ItemUse& u) {
  std::string text;
  CheckSpecialArtItem(u.Id, text);
  if (!text.empty()) return Refuse(text);
  // The item is used while attribute 180 is below 50; at 50 the places for special arts are full.
  if (!Attr(180, 0, 50)) return UseClose(u);
  return Refuse("可以学习的特殊武功已经满了");
}
// Checks the long list of conditions for learning art 3004. The chain ends at the first one that
// fails, so the player sees a single notice, and the order of the tests decides which.
UseFlow Sacrifice(ItemUse& u) {
  const char* refusal = nullptr;
  if (OwnRole->TestMartialArts(3004, 0, 2))
    refusal = "你已习得此门武功,不必再用";
  else if (!Attr(31, 0, 30))
    refusal = "胆识不足";
  else if (!Attr(32, 0, 40))
    refusal = "悟性不足";
  else if (!Attr(35, 0, 50))
    refusal = "机敏不足";
  else if (!Attr(68, 0, 46000))
    refusal = "江湖历练不足";
  else if (OwnRole->BasicSkills[5].Level < 100)
    refusal = "基本内功不足";
  else if (GameStage == nullptr || GameStage->OnlineTime <= 192000)
    refusal = "上线时数不足";
  // Three ends: a refusal, a direct use, or a question first. Which of the last two applies
  // depends on attribute 37. All three meet at the Close below.
  if (refusal != nullptr)
    Say(refusal);
  else if (!Attr(37, 2, 0))
    u.UseOnly();
  else
  {
    u.SetPending();
    // SacrificeAnswer runs later and without this ItemUse, so the entry index is left in the
    // pending item for it.
    ItemUseState.PendingItem.EntryIndex = u.Index;
    u.Ask(0, "确定要舍身习得此门武功吗?", Tgk_CommandForm::SacrificeAnswer, CommandBar);
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow SectManual(ItemUse& u) {
  // Everything about the item happens inside the check; its result is not used here, and the row
  // only closes and stops.
  Tgk_ItemForm::CheckSectManual(u.Id);
  u.Close();
  return UseFlow::Stop;
}
UseFlow ManualMerge(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // Fewer than twenty manuals are refused before anything is recorded, so the pending item keeps
  // its old content.
  if (!HasTwentyManuals()) return Refuse("你身上要有20本以上的秘本才能换宝典");
  u.SetPending();
  ShowManualMergeList();
  // The row neither closes nor stops: the list stays open and the kind dispatch follows.
  // ManualRestore below differs in both points.
  return UseFlow::Kinds;
}
UseFlow ManualRestore(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  u.SetPending();
  ShowManualRestoreList();
  u.Close();
  return UseFlow::Stop;
}
UseFlow BookConvert(ItemUse& u) {
  const bool big = u.Id == 63553;
  // 63553 needs eight of item 58182, and 63575 needs four of item 63524.
  if (Carries(big ? 58182 : 63524, big ? 8 : 4)) {
    // Set before the question opens, since ConfirmUseHeldItem works from the pending entry and not
    // from this ItemUse.
    ItemUseState.PendingItem.EntryIndex = u.Index;
    u.Ask(0,
          big ? "确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"
              : "确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？",
          Tgk_ItemForm::ConfirmUseHeldItem, InventoryWindow);
    u.Close();
    return UseFlow::Stop;
  }
  return Refuse(big ? "记忆天书(满)不足！" : "中记忆天书(满)不足！");
}
UseFlow DrillBook(ItemUse& u) {
  // Roles with an id from 71 to 400 cannot open the drill window, and they get no notice.
  if (Between(OwnRole->Id, 71, 400)) return UseFlow::Stop;
  if (RowSceneMap() == 1802) return Refuse("此处无法修练武功");
  // The window does not open while the cursor is holding something, so that two actions do not
  // compete for the same cursor.
  if ((GameCursor != nullptr && GameCursor->Holding != 0)) return UseFlow::Stop;
  // Each book opens the same window in its own mode. The ids follow no pattern, which is why they
  // are listed; an id without a line would only close.
  static const struct {
    uint16_t id;
    int mode;
  } kModes[] = {{28285, 3}, {28286, 4}, {28287, 5}, {28288, 6}, {28309, 7}, {28344, 8},
                {28348, 10}, {37849, 9}, {58495, 0}, {63554, 1}, {63576, 2}};
  for (const auto& m : kModes)
    if (m.id == u.Id) Window(u, "Tdov_DrillWugon", m.mode);
  u.Close();
  return UseFlow::Stop;
}
UseFlow BasicArtsReset(ItemUse& u) {
  // A single basic art above level 0 is enough to refuse, so the reset works only on a role that
  // has not begun any.
  for (const auto& s : OwnRole->BasicSkills)
    if (s.Level > 0) return Refuse("已拥有基本武功，无法使用此物品");
  int64_t sum = 0;
  // The role offers no value here, only an "at least" test, so each attribute from 30 to 36 is
  // counted up until the test fails, to 1000 at the most. An attribute of 20 passes for 1 to 20
  // and fails at 21, which leaves v at 20.
  for (uint16_t a = 30; a <= 36; ++a) {
    int64_t v = 0;
    while (v < 1000 && OwnRole->CheckAttribute(a, 0, v + 1)) ++v;
    sum += v;
  }
  // The limit is for the seven attributes together: seven times 20 makes 140 and passes, seven
  // times 21 makes 147 and is refused.
  if (sum > 145) return Refuse("初始属性错误，不能使用");
  u.Close();
  return UseFlow::Kinds;
}
// A refusal always stops: the non-merchant refusal of the learning-point
// reset does not go on to the kind dispatch.
UseFlow LearnPointReset(ItemUse& u) {
  if (!MerchantFigure()) return Refuse("使用条件不符");
  // Opens the reset window and still answers Kinds at the end, so the kind dispatch runs for the
  // item while the window is up.
  Window(u, "TClrLearnPt");
  u.Close();
  return UseFlow::Kinds;
}

// ---- learning points and killing spirit ----

struct PointRow {
  uint16_t id;
  // The attribute that is stored or taken out: 40 for the learning points, 55 for the killing
  // spirit.
  uint16_t attribute;
  uint8_t refuseOp;  // CheckAttribute operator that refuses
  // The limit that refuseOp compares with. The row describes when to refuse, not when to allow.
  int64_t value;
  const char* refusal;
  const char* question;
  // Called with the player's answer; storing and taking out are both done there, not in
  // PointMemory.
  void (*answer)(void*, bool, int32_t);
};
// The items come in pairs, one to store and one to take out. The limits of the second one leave
// room below 65200: 55200 plus 10000 and 40200 plus 25000 both give 65200, so taking points out
// cannot go past that. If an amount changes, its limit must change with it.
const PointRow kPointRows[] = {
    {48026, 40, 1, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？", Tgk_ItemForm::ConfirmToggleLearnPoints},
    {58181, 40, 1, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？", Tgk_ItemForm::ConfirmToggleLearnPoints},
    {48027, 40, 3, 0, "学点为零才能使用", "确定现在要把学点取出？", Tgk_ItemForm::ConfirmToggleLearnPoints},
    {58182, 40, 3, 0, "学点为零才能使用", "确定现在要把学点取出？", Tgk_ItemForm::ConfirmToggleLearnPoints},
    {58264, 40, 1, 10000, "学点为10000以上才能记忆", "确定现在要记忆学点吗？", Tgk_ItemForm::ConfirmStoreLearnPoints10k},
    {58265, 40, 4, 55200, "学点为55200以下才能记忆", "确定现在要把学点取出？", Tgk_ItemForm::ConfirmTakeLearnPoints10k},
    {63523, 40, 1, 25000, "学点为25000以上才能记忆", "确定现在要记忆学点吗？", Tgk_ItemForm::ConfirmStoreLearnPoints25k},
    {63524, 40, 4, 40200, "学点为40200以下才能记忆", "确定现在要把学点取出？", Tgk_ItemForm::ConfirmTakeLearnPoints25k},
    {58399, 55, 1, 500000, "杀气需大于500000才能储存", "确定现在要储存杀气吗？", Tgk_ItemForm::ConfirmStoreAura},
    {58400, 55, 4, 500000, "杀气需小于500000才能使用", "确定现在要把杀气取出？", Tgk_ItemForm::ConfirmTakeAura},
};
UseFlow PointMemory(ItemUse& u) {
  // Finds the item's row and puts its question. For operator 4 the limit itself still passes: with
  // 55200 the test asks for at least 55201, so 55200 points are allowed and 55201 are refused.
  for (const PointRow& p : kPointRows) {
    if (p.id != u.Id) continue;
    // Operator 4 is "above": not at most the value.
    const bool refused = p.refuseOp == 4 ? Attr(p.attribute, 0, p.value + 1) : Attr(p.attribute, p.refuseOp, p.value);
    // From the shortcut bar the slot is released before the outcome is known, so it is freed even
    // if the use is then refused.
    if (u.FromBar) u.ReleaseQuickSlotFully();
    if (refused)
      Say(p.refusal);
    else if (u.Found())
      u.Ask(u.Index, p.question, p.answer, InventoryWindow);
    u.Close();
  }
  return UseFlow::Stop;
}

// ---- work tools, compose tools and seeds ----

UseFlow GatheringTool(ItemUse& u) {
  // On the maps 9122 and 9123 only six tools each are accepted, and others end without a notice.
  // Elsewhere, or without an own character, there is no such limit.
  const uint16_t id = u.Id;
  const int32_t map = RowOwnMap();
  if (map == 9122 && id != 45403 && id != 45423 && id != 45007 && id != 45021 && id != 45034 && id != 45038)
    return UseFlow::Stop;
  if (map == 9123 && id != 45401 && id != 45421 && id != 45010 && id != 45023 && id != 45035 && id != 45039)
    return UseFlow::Stop;
  // These three tools drop the target of automatic work, so the new work does not go on with the
  // old one.
  if (id == 45214 || id == 45269 || id == 45321) OwnRole->AutoWorkTarget = 0;
  u.WorkTarget(3);
  return UseFlow::Stop;
}
// The role's fishing craft (捕鱼), and the fishing mastery record the
// advanced rods 45405 and 45425 belong to.
int32_t FishingLevel() { return OwnRole->CommonSkills[9].Level; }
// Index 9 is the same craft in both arrays: CommonSkills holds its ordinary level, MasterySkills
// its advanced one.
int32_t FishingMasteryLevel() { return OwnRole->MasterySkills[9].Level; }
// 45002 needs an ordinary fishing level of 31 or more. The advanced rods go by the mastery record:
// any level above 0 will do from the inventory, but 31 or more is needed from the shortcut bar.
UseFlow FishingRod(ItemUse& u) {
  const bool ok = u.Id == 45002 ? FishingLevel() > 30
                                : (u.FromBar ? FishingMasteryLevel() > 30 : FishingMasteryLevel() != 0);
  if (!ok) return Refuse("捕鱼技能等级不足");
  u.WorkTarget(3);
  return UseFlow::Stop;
}
// Starts work with a compose tool: it marks the entry, tells the server and then sets up the
// targeting on the role. From the shortcut bar a missing entry ends it before any of this; from
// the inventory only the marking is skipped.
UseFlow ComposeTool(ItemUse& u) {
  InventoryEntry* e = u.Entry();
  if (u.FromBar && e == nullptr) return UseFlow::Stop;
  // Replaces the low seven bits by 4 and keeps the top bit, so 0x81 becomes 0x84. GiftWindow masks
  // the same top bit when it tests whether an entry is free.
  if (e != nullptr) e->State = static_cast<uint8_t>((e->State & 0x80) | 4);
  if (GameSender != nullptr) GameSender->SendBeginWork(u.Id, u.Key, u.Extra);
  if (u.FromBar) ItemUseState.ComposePending = 1;
  OwnRole->BeginComposeTargeting(u.Id, u.Key, u.Extra);
  u.Close();
  return UseFlow::Stop;
}
UseFlow ChooserKinds(ItemUse& u) {
  // 45020 opens the chooser as if it were 45006; the other tools pass their own id.
  u.ComposeWith(1, u.Id == 45020 ? 45006 : u.Id, true);
  return UseFlow::Stop;
}
UseFlow ChooserProduct(ItemUse& u) {
  // 45017 is the only id in this row that passes false as the last argument.
  u.ComposeWith(2, u.Id, u.Id != 45017);
  return UseFlow::Stop;
}
UseFlow PoisonBowl(ItemUse& u) {
  // Level 60 is the first one that passes, as the notice says.
  if (OwnRole->BasicSkills[8].Level <= 59) return Refuse("基毒等级未达六十级，不能使用蛊毒钵");
  u.ComposeWith(2, 45031, false);
  return UseFlow::Stop;
}
UseFlow FactionCompose(ItemUse& u) {
  const int32_t f = OwnRole->GetFactionId();
  // Lets pass faction 0, faction 19 and every number from 100 on; 1 to 99 apart from 19 are
  // refused. MedicineChest and TwinFaction use the same test, so a change here belongs there too.
  if (f != 0 && f != 19 && f < 100) {
    Say("你不是医家弟子,无法使用");
    if (u.FromBar) return UseFlow::Kinds;
    u.Close();
    // The entry's state is put back to 0 after the refusal, so the item does not stay marked as in
    // use.
    if (InventoryWindow != nullptr && u.Entry() != nullptr) u.Entry()->State = 0;
    return UseFlow::Stop;
  }
  u.ComposeWith(2, 58098, false);
  return UseFlow::Stop;
}
UseFlow SkilledTool(ItemUse& u) {
  u.ComposeWith(2, u.Id, true);
  return UseFlow::Stop;
}
UseFlow RestoreList(ItemUse& u) {
  if (AdvancedSkillState != nullptr) AdvancedSkillState->ShowRestoreList(u.Id, u.Key, u.Extra);
  u.Close();
  // The kind dispatch still runs after the list has been opened and the row closed.
  return UseFlow::Kinds;
}
UseFlow ToolClick(ItemUse& u) {
  // Recorded as pending first, because the tool is needed again when a character is pressed later.
  u.SetPending();
  if (GameCursor != nullptr) GameCursor->SetMode(6);
  // Only 45416 and 45436 turn the skill check on. The other tools must write 0, or a mark left by
  // one of those two would still count for them.
  if (CommandBar != nullptr) CommandBar->RepairSkillCheck = u.Id == 45416 || u.Id == 45436 ? 1 : 0;
  // The next press on a character invites it to repair with this tool.
  if (GameCursor != nullptr)
    GameCursor->ArmClickAction([](uint8_t, uint8_t) {
      if (AdvancedSkillState != nullptr)
        AdvancedSkillState->InviteRepairTarget(dynamic_cast<const Tgk_Man*>(PressedObject()));
    });
  u.Close();
  return UseFlow::Kinds;
}
UseFlow Prospecting(ItemUse& u) {
  // Not possible while the role is on a ferry line.
  if (OwnRole->RideLine != 0) return Refuse("在渡轮上无法探勘");
  u.SetPending();
  // Three tool families repeat one layout from the bases 45201, 45256 and 45308. The offset k
  // therefore means the same tool in each: 45207, 45262 and 45314 all give 6.
  const int base = (u.Id >= 45308) ? 45308 : (u.Id >= 45256 ? 45256 : 45201);
  const int k = u.Id - base;
  // The skill kind and grade of each tool family; the fishing family has
  // no grade, except from the shortcut bar.
  static const int kKinds[] = {6, 6, 6, 0, 0, 1, 1, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9};
  static const int kGrades[] = {1, 2, 3, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  // The offset is checked before the arrays are read, so an id past the 23 entries opens no list
  // but still closes.
  if (k >= 0 && k < 23 && kKinds[k] != 0 && AdvancedSkillState != nullptr)
    AdvancedSkillState->ShowProspectList(static_cast<uint8_t>(kKinds[k]),
                                         static_cast<uint8_t>(kGrades[k] + (u.FromBar && kKinds[k] == 10 ? 1 : 0)));
  u.Close();
  return UseFlow::Stop;
}
UseFlow HeldTool(ItemUse& u) {
  // Kept in the shared state because the tool is applied by a later press, after this ItemUse has
  // ended.
  ItemUseState.HeldToolItem = PendingItemRecord{u.Id, u.Key, u.Extra, u.Index};
  const int group = (u.Id - 45204) % 55 == 0 || u.Id == 45259 || u.Id == 45311 ? 0 : 0;
  (void)group;
  // The same tool of each of the three families shares a cursor: 45204, 45259 and 45311 have one,
  // 45211, 45266 and 45318 another. The rest differ only by whether they come from the bar.
  const char* file = (u.Id == 45204 || u.Id == 45259 || u.Id == 45311) ? "cursor\\cur08_03.ani"
                     : (u.Id == 45211 || u.Id == 45266 || u.Id == 45318) ? "cursor\\cur14_03.ani"
                     : u.FromBar ? "cursor\\cur01_04.ani"
                                 : "cursor\\cur01_03.ani";
  u.CursorShape(file, 63);
  // Null removes a click action left by an earlier item; the next press is then handled by the
  // cursor's own mode and not by a stale function.
  if (GameCursor != nullptr) GameCursor->ArmClickAction(nullptr);
  u.Close();
  return UseFlow::Stop;
}
// The work state set after the targeting tells these items from seeds: 1 here, 2 in Seed.
UseFlow WorkItemPage4(ItemUse& u) {
  u.WorkTarget(4);
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(1);
  return UseFlow::Stop;
}
UseFlow Seed(ItemUse& u) {
  if (InGroup()) return Refuse("组队中 不能工作");
  // The id gives the farm and the seed number. The bases lie one below each range, so the seeds
  // count from 1 to 30: 59601 is farm 1 seed 1, 59640 is farm 2 seed 7 and 59696 is farm 3 seed
  // 30.
  const int farm = u.Id <= 59630 ? 1 : u.Id <= 59663 ? 2 : 3;
  const int seed = u.Id - (farm == 1 ? 59600 : farm == 2 ? 59633 : 59666);
  // The level is asked through a hook; while none is set, every seed may be planted as far as this
  // row is concerned.
  if (ItemUseHooks.FarmLevelOk && !ItemUseHooks.FarmLevelOk(farm, seed)) return Refuse("此进阶技能等级不足 无法种植");
  u.WorkTarget(4);
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(2);
  return UseFlow::Stop;
}
UseFlow PlantTree(ItemUse& u) {
  // The farming craft (农夫).
  if (OwnRole->CommonSkills[8].Level <= 4)
    Say("农夫技能等级必须5级以上");
  else if (OwnRole->GetOrganisationId() == 0)
    Say("你不是组织成员");
  else {
    // The cursor changes only after both conditions have passed; a refused use just shows its
    // notice and closes.
    u.CursorShape("cursor\\Cur44_01.ani", 54);
    if (GameCursor != nullptr) {
      // The flag is copied into the click function, because the item's id can no longer be read
      // from this ItemUse when the player clicks.
      const bool pumpkin = u.Id == 44232;
      // 255 stands for "not from the shortcut bar", the value that HuntOrder also writes. It must
      // be written for inventory uses too, or the slot of an earlier item would remain.
      const uint8_t slot = u.FromBar ? static_cast<uint8_t>(u.Slot) : 255;
      GameCursor->ArmClickAction([pumpkin](uint8_t, uint8_t) { pumpkin ? PlantPumpkinClick() : PlantTreeClick(); });
      GameCursor->QuickSlot = slot;
    }
    ItemUseState.PendingItem.ItemId = u.Id;
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow PoisonItems(ItemUse& u) {
  // Basic poison 20 is the first level that opens the window.
  if (OwnRole->BasicSkills[8].Level > 19)
    Window(u, "TMir_ItemForm", 2);
  else
    Say("基本毒术需达20级以上");
  u.Close();
  return UseFlow::Stop;
}
// A mark for the place, set elsewhere. Besides the two fire items, SnowSand uses it too, to keep
// snowmen and sand castles away.
bool NoFireHere() { return ItemUseState.NoFire != 0; }
// The tests that CampFire and RoastMeat share. Stop means that a notice has been shown and the
// caller must end; GoOn means that a fire is possible. Being on a ferry line or on a ship at sea
// refuses as well.
UseFlow FireRefusals() {
  if (NoFireHere()) return Refuse("此地不能生火");
  if (OwnRole->RideLine != 0 || (SeaShips != nullptr && SeaShips->CurrentShip != 0)) return Refuse("目前状态无法生火");
  return UseFlow::GoOn;
}
UseFlow CampFire(ItemUse& u) {
  if (FireRefusals() == UseFlow::Stop) return UseFlow::Stop;
  Say("找个好地方，起个火烤肉去罗");
  // The fire itself is placed by the next press in the world; this row only prepares the cursor
  // for it.
  u.CursorShape("cursor\\Cur56_02.ani", 51);
  if (GameCursor != nullptr) GameCursor->ArmClickAction([](uint8_t, uint8_t) { PlaceCampfireClick(); });
  u.Close();
  return UseFlow::Stop;
}
UseFlow RoastMeat(ItemUse& u) {
  if (FireRefusals() == UseFlow::Stop) return UseFlow::Stop;
  Say("放置营火堆上即可烤肉");
  // Both cursors are loaded now, though only mode 51 is set here, so that 52 is ready when the
  // cursor changes to it.
  LoadGameCursorFile(51, "cursor\\Cur57_02.ani");
  LoadGameCursorFile(52, "cursor\\Cur58_02.ani");
  if (GameCursor != nullptr) {
    GameCursor->SetMode(51);
    // A press on the ground does nothing while the meat is held; the armed function replaces
    // whatever an earlier item left there.
    GameCursor->ArmClickAction([](uint8_t, uint8_t) { IgnoreWorldClick(); });
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow Imp(ItemUse& u) {
  // In battle the window stays shut and the kind dispatch decides about the item.
  if (InBattle()) return UseFlow::Kinds;
  // A named imp's window opens at any poison level; a new imp needs basic
  // poison 20.
  const bool named = PetImpWindow != nullptr && PetImpWindow->Unnamed == 0;
  if (!named && OwnRole->BasicSkills[8].Level < 20)
    Say("基毒等级未达二十级，不能饲养小鬼");
  else
    Window(u, "TB_DevilForm");
  u.Close();
  return UseFlow::Stop;
}
UseFlow OpenAndClose(ItemUse& u) {
  Window(u, u.Id == 45032 ? "Tqel_StoneMaker" : "Tqel_ExplainForm");
  u.Close();
  // 58256 from the shortcut bar is the one case that goes on to the kind dispatch.
  return u.FromBar && u.Id == 58256 ? UseFlow::Kinds : UseFlow::Stop;
}

// ---- cursor items ----

UseFlow Firework(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  // From the bar the item must still be in the bag. Its slot is emptied here, before the launch,
  // while an inventory use has no slot to care for.
  if (u.FromBar) {
    if (!u.Found()) return UseFlow::Stop;
    OwnRole->ClearQuickSlot(u.Slot);
  }
  u.CursorShape("cursor\\cur46_01.ani", 44);
  if (GameCursor != nullptr) {
    // The cursor keeps the item for the launch; the shape's busy state ends
    // so that the next press in the world fires it.
    GameCursor->CancelHeld();
    GameCursor->TargetItemRef = u.Id;
    // The id and key are narrowed to signed 16 bits. Ids above 32767 turn negative, so 37007
    // travels as -28529; the bits are unchanged, and a reader must turn them back to unsigned.
    GameCursor->SetCommandArgs(static_cast<int16_t>(u.Id), static_cast<int16_t>(u.Key), u.Extra);
    GameCursor->SetMode(44);
    // The cursor's click row launches it with the three arguments above.
    GameCursor->ArmClickAction(nullptr);
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow LetterFirework(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  // The item is gone from the bag: SlotDone tells the slot handling that nothing is left to do, so
  // the slot is not marked for a use that did not happen.
  if (u.FromBar && !u.Found()) {
    u.SlotDone = true;
    return UseFlow::Stop;
  }
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText("请输入烟火要产生的字(最多8个字)",
                              [](DialogContext, bool ok, const std::string& t) { FireworkTextEntered(ok, t); }, nullptr);
  u.Close();
  return UseFlow::Stop;
}
UseFlow ShapeItem(ItemUse& u) {
  // File and mode belong together: 37380 has mode 71 and 58590 mode 70.
  u.CursorShape(u.Id == 37380 ? "cursor\\cur24_02.ani" : "cursor\\cur62_02.ani", u.Id == 37380 ? 71 : 70);
  if (GameCursor != nullptr) {
    GameCursor->TargetItemRef = u.Id;
    // No click function of its own: the press is handled by the cursor's mode, with the item id
    // stored in the line above.
    GameCursor->ArmClickAction(nullptr);
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow ToolCursor(ItemUse& u) {
  u.CursorTool("cursor\\Cur59_02.ani", 56);
  return UseFlow::Stop;
}
UseFlow SnowSand(ItemUse& u) {
  if (OwnRole->GetOrganisationId() == 0)
    Say("你不是组织成员");
  else if (NoFireHere())
    Say(u.Id == 58106 ? "此地不能堆雪人" : "此地不能堆沙堡");
  else {
    // The slot is cleared by hand and SlotDone set with it, so the slot rule does not work on the
    // same slot again. The comma keeps both steps under the one condition.
    if (u.FromBar) OwnRole->ClearQuickSlot(u.Slot), u.SlotDone = true;
    u.CursorShape("cursor\\Cur61_02.ani", u.Id == 58106 ? 59 : 102);
    if (GameCursor != nullptr) {
      // Copied for the click function, which runs after this ItemUse has ended; it picks the
      // snowman for 58106 and the sand castle for 63012.
      const bool snowman = u.Id == 58106;
      GameCursor->ArmClickAction([snowman](uint8_t, uint8_t) { snowman ? BuildSnowmanClick() : BuildSandCastleClick(); });
    }
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow ThrowItem(ItemUse& u) {
  // The column of the notices and the place in the cursor list: 0 for 58107, 1 for 58109 and 2 for
  // 58465.
  const int k = u.Id == 58107 ? 0 : u.Id == 58109 ? 1 : 2;
  static const char* kBusy[4][3] = {
      {"骑马不能进行雪球pk", "骑马不能放鞭炮", "骑马不能丢水球"},
      {"坐马车不能进行雪球pk", "坐马车不能放鞭炮", "坐马车不能丢水球"},
      {"航海不能进行雪球pk", "航海不能放鞭炮", "航海不能丢水球"},
      {"目前状态不能进行雪球pk", "目前状态不能放鞭炮", "目前状态不能丢水球"},
  };
  static const char* kFiles[] = {"cursor\\cur60_02.ani", "cursor\\cur63_02.ani", "cursor\\cur68_02.ani"};
  const int32_t busy = Tgk_ItemForm::GetBusyState(1);
  // Busy states 1 to 4 pick the row of the table. State 2 with item 58109 gives the second row,
  // second text, the one about firecrackers in a carriage. State 0 means free, and any other value
  // closes without a word.
  if (busy >= 1 && busy <= 4) {
    Say(kBusy[busy - 1][k]);
  } else if (busy == 0) {
    if (u.FromBar) OwnRole->ClearQuickSlot(u.Slot), u.SlotDone = true;
    u.CursorShape(kFiles[k], 57);
    if (GameCursor != nullptr) GameCursor->ArmClickAction(nullptr);
  }
  u.Close();
  return UseFlow::Stop;
}
// Starts the firework where the mouse is and uses the item up. The display is begun first, here
// and at once, without waiting for an answer.
UseFlow FireworkAtMouse(ItemUse& u) {
  if (MapView != nullptr) MapView->StartFirework(u.MouseX, u.MouseY, 2, 2);
  u.ScreenFlash();
  // The two ways of using an item: from the bar the bag entry is used by its index, if it is still
  // found, and the slot is then looked after; from the inventory UseOnly and Close do the work.
  if (u.FromBar) {
    if (u.Found()) OwnRole->UseItem(3, u.Index, 0);
    u.DropQuickSlotIfFound();
    return UseFlow::Stop;
  }
  u.UseOnly();
  u.Close();
  return UseFlow::Stop;
}

// ---- windows and prompts ----

UseFlow CardReader(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用");
  // A card being read takes no second one.
  if (GreetingCard != nullptr) return UseFlow::Stop;
  // The window is opened before the item is used up, so the GreetingCard test above can already
  // see it at the next press.
  Window(u, "TDov_ReadBeatifyCard");
  if (u.FromBar) {
    if (u.Found()) OwnRole->UseItem(3, u.Index, 0);
    u.DropQuickSlotIfFound();
    return UseFlow::Stop;
  }
  u.UseOnly();
  u.Close();
  return UseFlow::Stop;
}
UseFlow StallGoods(ItemUse& u) {
  Window(u, "TK_StallInOutItemForm");
  u.Close();
  return UseFlow::Kinds;
}
UseFlow TradeStall(ItemUse& u) {
  // A role without any merchant level cannot open the stall window.
  if (OwnRole == nullptr || OwnRole->MerchantLevel == 0) return Refuse("商道等级不足");
  Window(u, "TB_StallInOutItemForm");
  u.Close();
  return UseFlow::Kinds;
}
// Shared by the flower, lantern and face rows: it opens a window that goes on with the item. The
// entry must be free first, and the row closes before the new window opens.
UseFlow GiftWindow(ItemUse& u, const char* window) {
  InventoryEntry* e = u.Entry();
  if (u.FromBar) {
    if (e == nullptr) return UseFlow::Stop;
    // From the bar a mark on the entry is simply removed, while from the inventory a marked entry
    // ends the use without a notice. The top bit is ignored there: 0x80 counts as free, 0x84 does
    // not.
    e->State = 0;
  } else if ((u.State & 0x7F) != 0) {
    return UseFlow::Stop;
  }
  u.Close();
  Window(u, window, u.Id);
  return UseFlow::Stop;
}
UseFlow Flower(ItemUse& u) { return GiftWindow(u, "Tvy_GiveFlowerForm"); }
UseFlow SkyLantern(ItemUse& u) { return GiftWindow(u, "Tvy_AirLightForm"); }
UseFlow FaceOff(ItemUse& u) {
  // The token 40785 must be gone from the bag before the face window opens.
  if (Carries(40785)) return Refuse("请先卸下盟主令牌");
  return GiftWindow(u, "Tvy_FaceOffForm");
}
UseFlow SingleCompose(ItemUse& u) {
  u.ComposeWith(2, u.Id, false);
  return UseFlow::Stop;
}
UseFlow PortableBank(ItemUse& u) {
  // The tests run from the money lock to the place to the battle. The first two explain themselves
  // with a notice, the battle test stops silently.
  if (OwnRole->MoneyLock == 1) return Refuse("钱装上锁，请开通手机锁");
  if (RowSceneMap() == 1744 || RowSceneMap() == 1755) return Refuse("特殊场景不能使用此物品");
  if (InBattle()) return UseFlow::Stop;
  // The window gets the entry index, so it can refer to the very item that opened it.
  Window(u, "Tqel_VIBank", u.Index);
  u.Close();
  return UseFlow::Stop;
}
UseFlow ServiceWindow(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  Window(u, u.Id == 58518 ? "Tqel_VIBodyGuard" : "Tqel_VIExpress");
  // Opening the window already costs the item: it is used whatever the player does in the window.
  return UseClose(u);
}
UseFlow EventStep(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  if (u.FromBar && !u.Found()) return UseFlow::Stop;
  // 48013 sends step 5 and 48014 step 6. From the bar an item that is no longer in the bag sends
  // nothing.
  if (GameSender != nullptr) GameSender->SendEventStep(u.Id == 48013 ? 5 : 6);
  u.Close();
  return UseFlow::Stop;
}
UseFlow CutInfo(ItemUse& u) {
  ItemUseState.PendingItem.Extra = u.Extra;
  // 58012 to 58016 give the categories 1 to 5. 48018 does not count along: it opens 200 or 100,
  // depending on attribute 64.
  const int32_t category = u.Id == 48018 ? (Attr(64, 2, 1) ? 200 : 100) : u.Id - 58011;
  Window(u, "Tqel_CutBBInfoForm", category);
  u.Close();
  return UseFlow::Stop;
}
UseFlow SearchPerson(ItemUse& u) {
  if (InBattle()) return UseFlow::Kinds;
  // The extra value is kept in the pending item, because the name is entered later and the
  // prompt's function gets nothing but the text and the answer.
  ItemUseState.PendingItem.Extra = u.Extra;
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText(
        "请输入要寻找的人", [](DialogContext, bool ok, const std::string& t) { OnFinderNameEntered(ok, t); }, nullptr);
  u.Close();
  return UseFlow::Stop;
}
UseFlow HuntOrder(ItemUse& u) {
  // Stored in a place of its own and not in the pending item, so another item used while the
  // prompt is open does not change the target order.
  ItemUseState.HuntTarget = PendingItemRecord{u.Id, u.Key, u.Extra, u.Index};
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText("输入要追杀的玩家名字",
                              [](DialogContext, bool ok, const std::string& t) { HuntTargetEntered(ok, t); }, nullptr);
  // 255 means that no shortcut slot belongs to this use.
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  u.Close();
  return UseFlow::Stop;
}
UseFlow Wish(ItemUse& u) {
  if (SharedTextPrompt != nullptr) {
    // The length is limited before the prompt opens. The editor may be missing, and the prompt
    // then opens with the length it had.
    if (SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(32);
    SharedTextPrompt->AskText("请输入你的许愿语",
                              [](DialogContext, bool ok, const std::string& t) { WishTextEntered(ok, t); }, nullptr);
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow BonusChooser(ItemUse& u) {
  // 58006 opens kind 5, 58116 kind 6 and 58136 kind 7.
  OpenBonusChooser(u.Id == 58006 ? 5 : u.Id == 58116 ? 6 : 7, std::string());
  u.Close();
  return UseFlow::Stop;
}
UseFlow TreasureMap(ItemUse& u) {
  // Here the field ItemId takes the entry index and not an item id. Code that reads it for the
  // treasure window must treat it as a place in the bag.
  ItemUseState.PendingItem.ItemId = static_cast<uint16_t>(u.Index);
  Window(u, "TMir_Treasure", 1);
  u.Close();
  return UseFlow::Stop;
}
UseFlow NpcTalk(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用");
  Window(u, "TMir_NpcTalk", 5);
  // The talk's end reports the token kept here.
  ItemUseState.PendingItem.ItemId = u.Id;
  ItemUseState.PendingItem.Extra = u.Extra;
  u.Close();
  return UseFlow::Stop;
}
UseFlow PackList(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // The scene maps 1744 and 1755 are closed to this list, as they are to the portable bank.
  if (RowSceneMap() == 1744 || RowSceneMap() == 1755) return Refuse("特殊场景不能使用此物品");
  ShowListPopupByCode(255, 121, "");
  u.Close();
  return UseFlow::Stop;
}
UseFlow ListThenUse(ItemUse& u) {
  if (InBattle()) return UseFlow::Kinds;
  // The list opens first and the item is used up right after it, whatever is chosen from the list.
  ShowListPopupByCode(255, 110, "");
  return UseClose(u);
}
UseFlow MedicineChest(ItemUse& u) {
  const int32_t f = OwnRole->GetFactionId();
  // The same faction test as in FactionCompose. The skill is looked at only after it, and level 80
  // is the first that opens the list.
  if (f != 0 && f != 19 && f < 100) {
    Say("你不是医家弟子,无法使用");
  } else if (OwnRole->BasicSkills[9].Level > 79) {
    ShowListPopupByCode(255, 102, "");
  } else {
    Say("基本医术必须80级以上");
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow DollCart(ItemUse& u) {
  // Twenty dolls of item 40270 are needed. The question is put only then, so the answer need not
  // deal with too few dolls at the time of asking.
  if (OwnRole->CountItem(40270) >= 20) {
    u.SetPending();
    // Id, key and extra are left with the command bar, as ConfirmDollCart receives nothing but the
    // yes or no. The answer function looks the bar up again and does nothing if it has gone by
    // then.
    if (CommandBar != nullptr) {
      CommandBar->LastItemId = u.Id;
      CommandBar->LastItemKey = u.Key;
      CommandBar->LastItemExtra = u.Extra;
    }
    u.Ask(0, "确定要将替身娃娃集合为娃娃车吗?",
          [](DialogContext, bool ok, int32_t) {
            if (CommandBar != nullptr) CommandBar->ConfirmDollCart(ok);
          },
          nullptr);
  } else {
    Say("身上需有20只替身娃娃");
  }
  u.Close();
  return UseFlow::Stop;
}
// The jigsaw item: its game (50) ends by the abort path, which the mark
// selects, and the game uses the item itself when it is won.
UseFlow Activity(ItemUse& u) {
  u.Close();
  if (GameScene != nullptr) {
    // Set before the activity starts, so the game finds the mark from its beginning.
    GameScene->ItemGameFlag = 1;
    GameScene->StartActivity(50);
  }
  return UseFlow::Stop;
}
// Opens the popup that belongs to the item, with the data that its kind expects. For 63036 this is
// the extra value and the entry index in one string: extra 3 in entry 12 becomes "3@12".
UseFlow ChoiceRow(ItemUse& u) {
  if (u.Id == 63011)
    Choice(10, "");
  else if (u.Id == 63036)
    Choice(11, Dec(u.Extra) + "@" + Dec(u.Index));
  else if (u.Id == 63534) {
    // Repeats a test that NoBattleNoParty makes in the second table, so it also holds for a use
    // that comes to this row directly.
    if (InParty()) return Refuse("组队状态下不可使用此物品");
    Choice(17, "");
  } else {
    if (InBattle()) return Refuse("战斗中不能使用此物品");
    Choice(25, Dec(u.Id));
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow EquipChoice(ItemUse& u) {
  ShowEquipChoice(u.Id);
  u.Close();
  return UseFlow::Stop;
}
UseFlow BoardGame(ItemUse& u) {
  // The game is not offered on the second server, and the item then gives no notice.
  if (GameLink != nullptr && GameLink->OnSecondServer) return UseFlow::Stop;
  // The flag on the inventory window picks variant 4 in place of 3. The window opens before the
  // message 49, 175, 2 is queued.
  Window(u, "TWyl_NormalForm", InventoryWindow != nullptr && InventoryWindow->Item62803Flag ? 4 : 3);
  if (GameLink != nullptr)
    GameLink->QueueMessage(std::string{static_cast<char>(49), static_cast<char>(175), static_cast<char>(2)});
  u.Close();
  return UseFlow::Stop;
}

// ---- option lists ----

void ListFrame(TMir_Form& l, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption,
               uint16_t captionColour, uint16_t rowColour) {
  // All option lists share one form, so the layout and rows of the list before must be removed
  // first. Everything a list wants to differ, such as BigCaption or RowLeft, has to be set after
  // this call.
  l.ResetLayout();
  l.PictureKey = picture;
  l.SetBounds(x, y, w, h);
  l.Caption = caption;
  l.CaptionColor = captionColour;
  l.RowColor = rowColour;
  l.ClearRows();
}
UseFlow ListWindow(ItemUse& u) {
  // 37159 to 37161 choose a target to enhance; the other ids of this row open the list of grades.
  if (u.Id >= 37159 && u.Id <= 37161)
    ShowEnhanceTargetList(u.Id);
  else
    ShowGradeList(u.Id);
  u.Close();
  return UseFlow::Stop;
}
UseFlow DoublingList(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  ShowDoublingList();
  u.Close();
  return UseFlow::Stop;
}
UseFlow BookBinding(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // The item is recorded before the list opens, since the kind of book is chosen later.
  u.SetPending();
  ShowBookKindList();
  u.Close();
  return UseFlow::Stop;
}
UseFlow ProfessionChange(ItemUse& u) {
  // The list gets the entry index, so the choice made in it can be tied to this item.
  ShowWorkKindList(u.Index);
  u.Close();
  return UseFlow::Stop;
}
// The destination list of the teleport items: the travel places by
// category; the chosen name goes to the role (48022 the device's list,
// 58117 the art's). One look-up prompt at a time.
void OpenDestinationList(uint16_t itemId) {
  // LookupPrompt is set as soon as the form exists, and while it is set a second use returns here
  // and opens nothing.
  if (LookupPrompt != nullptr || GameMenuHandler == nullptr) return;
  auto* prompt = new TMir_TextInputForm(5);
  GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->AskText("请选择欲到达之地点",
                  itemId == 48022 ? Tgk_Role::OnDeviceDestinationChosen : Tgk_Role::OnArtDestinationChosen, OwnRole);
}
// The bullet opens the gun loading list (the command without a place on
// the bar): using a bullet is where a player looks for loading a gun.
UseFlow GunLoading(ItemUse& u) {
  if (CommandBar != nullptr) CommandBar->ExecuteOwnCommand(2026);
  u.Close();
  return UseFlow::Stop;
}
UseFlow ResourceSearch(ItemUse&) {
  if (OptionListForm != nullptr) {
    TMir_Form& l = *OptionListForm;
    ListFrame(l, "add001", 300, 200, 195, 194, "寻找资源", 0x0575, 0x001F);
    l.BigCaption = true;
    l.CaptionTop = 22;
    for (const char* p : {"1. 雄黄", "2. 中华彩晶", "3. 暴风石", "4. 召回"}) l.AddRow(p);
    l.OnChoose = OnOwlChosen;
    // The form itself is handed over as the context, so OnOwlChosen can work with it without
    // knowing which form was used.
    l.ChooseContext = &l;
    // The page size and the top of the rows are set after the list is shown, as they adjust the
    // layout that is in place by then.
    l.ShowList(1);
    l.RowLeft = 15;
    l.SetPageRows(26);
    l.SetRowsTop(58);
  }
  return UseFlow::Stop;
}
// The teleport items ask the role whether the own character may leave this
// place (it shows its own refusal).
// A refused bar use leaves its slot unmarked.
bool TravelRefused(ItemUse& u) {
  if (OwnRole->CanUseTravelItemHere()) return false;
  // Keeps the slot rule kMark from marking the slot, as no travel follows.
  u.SlotDone = true;
  return true;
}
UseFlow MemoryTeleport(ItemUse& u) {
  if (TravelRefused(u)) return UseFlow::Stop;
  if (OptionListForm != nullptr) {
    TMir_Form& l = *OptionListForm;
    // The item's own words name the place memory.
    ListFrame(l, "add004", 300, 200, 144, 196, "记忆传送", 0x0540, 0x001F);
    l.BigCaption = true;
    l.RowLeft = 40;
    l.AddRow("1.记忆此地");
    l.AddRow("2.使用记忆传送");
    // The function captures nothing and names the shared form again, because the reference l is
    // gone when the player chooses.
    l.OnChoose = [](void*, int32_t row) { RememberPlaceChosen(OptionListForm, row); };
    l.ShowList(1);
  }
  ItemUseState.PendingItem.Extra = u.Extra;
  // Stored as a signed 16-bit number, so 58118 is kept as -7418. Comparing it with an item id
  // needs a cast back to unsigned first.
  if (ControlBar != nullptr) ControlBar->PendingShortcutItem = static_cast<int16_t>(u.Id);
  u.Close();
  return UseFlow::Kinds;
}
UseFlow PlaceTeleport(ItemUse& u) {
  // The art list may be used on scene map 1624 during its battle.
  const bool checked = !(u.Id == 58117 && RowSceneMap() == 1624 && InBattle());
  // In the exempt case TravelRefused is not called at all, so neither its notice nor its mark on
  // the slot appears.
  if (checked && TravelRefused(u)) return UseFlow::Stop;
  OpenDestinationList(u.Id);
  ItemUseState.PendingItem.Extra = u.Extra;
  if (ControlBar != nullptr) ControlBar->PendingShortcutItem = static_cast<int16_t>(u.Id);
  u.Close();
  return UseFlow::Kinds;
}
UseFlow AncientAttributes(ItemUse& u) {
  const uint16_t w = OwnRole->WornSlots[5].ItemId;
  // Six weapon families of five ids each. An empty weapon slot has id 0 and falls outside all of
  // them.
  if (!(Between(w, 18120, 18124) || Between(w, 11180, 11184) || Between(w, 14095, 14099) ||
        Between(w, 12181, 12185) || Between(w, 15119, 15123) || Between(w, 13105, 13109)))
    return Refuse("尚未装备上古武器");
  ShowWeaponAttributeList();
  return UseFlow::Stop;
}

// ---- equipment-bound items ----

// Whether one of the stage's weapon records first..last belongs to the worn
// weapon (slot 6): its key and, unless keyOnly, its item id match.
template <size_t N>
bool WearsRecordedWeapon(const std::array<Tgk_StageCtrl::WeaponAttributeRecord, N>& table, size_t first, size_t last,
                         bool keyOnly) {
  const WornItemSlot& w = OwnRole->WornSlots[5];
  // Without a weapon there is nothing to match, so the search is not begun.
  if (w.ItemId == 0) return false;
  // Both first and last belong to the range, and i < N ends the loop at the end of the array even
  // if last lies beyond it.
  for (size_t i = first; i <= last && i < N; ++i) {
    const Tgk_StageCtrl::WeaponAttributeRecord& r = table[i];
    // An empty record matches nothing.
    if (r.Key == 0 && r.OwnerId == 0 && r.ItemId == 0) continue;
    // The key decides in both cases. With keyOnly the item id is not compared, which
    // AttributeWeaponItem uses for its records 1 to 3; the ancient weapons must match in both.
    if ((keyOnly || r.ItemId == w.ItemId) && r.Key == w.SecondKey) return true;
  }
  return false;
}
UseFlow AncientWeaponItem(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  // The own ancient weapons are the stage's records 1..20.
  if (GameStage == nullptr || !WearsRecordedWeapon(GameStage->WeaponAttributes, 1, 20, false))
    return Refuse("请先装备上古武器");
  // For the restore doll the number passed and the answer function change together: from the bar
  // it is the slot, from the inventory the entry index. Mixing them up would make the answer act
  // on the wrong place. 37116 opens a popup, and 37111, 37112 and 37115 are used at once.
  if (u.Id == 37114)
    u.Ask(u.FromBar ? u.Slot : u.Index, "确定使用还原娃娃?",
          u.FromBar ? OnRestoreDollSlotConfirmed : OnRestoreDollConfirmed, CommandBar);
  else if (u.Id == 37116)
    Choice(24, "");
  else
    u.UseOnly();
  return UseFlow::Stop;
}
UseFlow AttributeWeaponItem(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  // A missing stage counts as having no such weapon. Here any worn weapon whose key is in the
  // records 1 to 3 will do.
  if (GameStage == nullptr || !WearsRecordedWeapon(GameStage->OwnWeaponAttributes, 1, 3, true))
    return Refuse("请先装备属性武器");
  u.UsePage4();
  return UseFlow::Stop;
}
UseFlow Page4Use(ItemUse& u) {
  u.UsePage4();
  return UseFlow::Stop;
}

// ---- requests and item effects ----

UseFlow ItemEffectRow(ItemUse& u) {
  // The effect code of each item. The codes do not follow the ids, 63018 has 12 but 63019 has 16,
  // so they cannot be worked out from an offset.
  static const struct {
    uint16_t id;
    uint8_t code;
  } kCodes[] = {{31161, 10}, {37268, 17}, {48019, 8}, {58011, 1}, {58425, 9},
                {63018, 12}, {63019, 16}, {63020, 13}, {63021, 15}, {63022, 14}};
  for (const auto& c : kCodes)
    if (c.id == u.Id) u.ItemEffect(c.code);
  return UseFlow::Stop;
}
UseFlow TableGame(ItemUse& u) {
  // 40774 sends 1, 31062 sends 2, 40917 sends 3, 31080 sends 5, and the remaining id, 58110, sends
  // 4.
  const uint8_t b = u.Id == 31062 ? 2 : u.Id == 31080 ? 5 : u.Id == 40774 ? 1 : u.Id == 40917 ? 3 : 4;
  // The slot is looked after before the command goes out; an inventory use skips this step.
  if (u.FromBar) u.DropQuickSlotIfFound();
  if (GameSender != nullptr) GameSender->SendGameTableCommand(3, std::string(1, static_cast<char>(b)));
  if (u.Id == 40917) Say("祝端午节愉快...");
  u.Close();
  u.ScreenFlash();
  return UseFlow::Stop;
}
UseFlow TableGame4(ItemUse& u) {
  if (GameSender != nullptr) GameSender->SendGameTableCommand(4, "");
  u.Close();
  return UseFlow::Stop;
}
// Packs id, key and extra in the order that SendPill80 also uses at the end of its message.
std::string Triple(const ItemUse& u) {
  return Tgk_MsgSender::WordToBytes(u.Id) + Tgk_MsgSender::WordToBytes(u.Key) + std::string(1, static_cast<char>(u.Extra));
}
UseFlow TableGame8(ItemUse& u) {
  if (GameSender != nullptr) GameSender->SendGameTableCommand(8, Triple(u));
  // Recorded as pending after the command is sent and before the row closes.
  u.SetPending();
  u.Close();
  return UseFlow::Stop;
}
// The own ship at sea with the role aboard; a player ship's id is its
// captain's character id.
UseFlow ShipItem(ItemUse& u) {
  // All parts must hold, and the order matters: Me() is tested for null before its id is compared.
  // A passenger is at sea as well, but the ship's id is then not his own.
  if (SeaShips != nullptr && SeaShips->SeaFlag != 0 && OwnRole->ShipOwnerId != 0 && Me() != nullptr &&
      SeaShips->CurrentShip == Me()->Id) {
    if (GameSender != nullptr) GameSender->SendGameTableCommand(10, Triple(u));
  } else {
    Say("在船上是船长才能使用");
  }
  u.Close();
  return UseFlow::Stop;
}
// The role sails its own ship (the ship it is aboard is its own).
UseFlow ShipRepair(ItemUse& u) {
  // Goes by the owner of the ship the role is aboard, and does not ask whether it is at sea. A
  // battle and a hull of kind 7 then still prevent the repair, each with its notice.
  if (Me() != nullptr && OwnRole->ShipOwnerId != 0 && OwnRole->ShipOwnerId == Me()->Id) {
    if (InBattle())
      Say("战斗中不能使用");
    else if (SeaShips != nullptr && SeaShips->OwnHullKind() == 7)
      Say("幽灵船不能修复");
    else
      u.UseOnly();
  } else {
    Say("你不是船长，无法使用");
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow WeddingItem(ItemUse& u) {
  // A pause of 5000 ticks between two uses, and presses inside it are ignored without a notice.
  // After a use at tick 1000, tick 5999 is too early and 6000 passes. The value 0 means no use
  // yet, so the first one is not held back.
  if (FrameNow - ItemUseState.LastCraftTick < 5000 && ItemUseState.LastCraftTick != 0) return UseFlow::Stop;
  if (GameSender != nullptr) GameSender->SendWeddingItem(u.Id, u.Key, u.Extra);
  ItemUseState.LastCraftTick = FrameNow;
  u.Close();
  // From the shortcut bar the kind dispatch follows, from the inventory the use ends here.
  return u.FromBar ? UseFlow::Kinds : UseFlow::Stop;
}
UseFlow FactionSummon(ItemUse& u) {
  // Map numbers that are multiples of 1000 count as open country: 13000 gives 0 and is allowed,
  // 13185 gives 185 and is refused.
  const int32_t m = RowOwnMap() % 1000;
  if (InBattle())
    Say("战斗中不能使用");
  else if (OwnRole->GetFactionId() == 26) {
    if (m != 0)
      Say("必须在野外才能使用");
    else if (GameSender != nullptr)
      GameSender->SendNpcCommand(4, 0, "", 0);
  } else {
    Say("你不是丐帮弟子,无法使用");
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow Service64(ItemUse& u) {
  if (GameSender != nullptr) GameSender->SendServiceRequest64();
  u.Close();
  return u.FromBar ? UseFlow::Kinds : UseFlow::Stop;
}

// ---- merchant and character-bound items ----

UseFlow FigureBound(ItemUse& u) {
  // Merchant figures are kept out here, while MerchantSeal below keeps all others out with the
  // same notice.
  if (MerchantFigure()) return Refuse("此角色无法使用...");
  return UseOnlyRow(u);
}
UseFlow MerchantSeal(ItemUse& u) {
  if (!MerchantFigure()) return Refuse("此角色无法使用...");
  if (ItemUseState.InUse == 1) return Refuse("已经在使用中...");
  u.UseOnly();
  // Set right after the use, so a second press meets the test above at once. MerchantOnly reads
  // the same mark.
  ItemUseState.InUse = 1;
  return UseFlow::Stop;
}
bool HasHorse() { return Me() != nullptr && Me()->Horse != nullptr; }
UseFlow HorseItem(ItemUse& u) {
  // Only the presence of a horse matters; without an own character the answer is no.
  if (HasHorse()) return UseOnlyRow(u);
  return Refuse("无马匹跟随");
}
UseFlow LightSmoke(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中无法使用轻盈之烟");
  if (HasHorse()) return Refuse("骑马无法使用轻盈之烟");
  return UseClose(u);
}

// ---- practice books, repair boxes, jade and plain items ----

UseFlow PracticeBook(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  // This covers the ids from 58901 to 58922 and the whole range from 63182 on. They need a role on
  // foot and off the ferry, while the books up to 58900 have only the battle test.
  if (u.Id >= 58901) {
    if (OwnRole->RideLine != 0) return Refuse("目前状态不能修练");
    if (HasHorse()) return Refuse("骑马中不能使用修练书");
  }
  u.SetPending();
  if (AdvancedSkillState != nullptr) {
    // The start of the training is kept as a frame time. It is set before either kind of practice
    // begins.
    AdvancedSkillState->TrainingActive = FrameNow;
    if (u.Id <= 58900) {
      // Book practice repeats with the pending book.
      AdvancedSkillState->TrainingKind = 0;
      AdvancedSkillState->PracticeFromBook(u.Id);
    } else {
      AdvancedSkillState->PracticeWithItem(u.Id);
    }
  }
  u.Close();
  return UseFlow::Stop;
}
UseFlow RepairBox(ItemUse& u) {
  // 58536 to 58538 open the box with 1, the other boxes with the extra value of the item itself.
  // In battle the window does not open and the row only closes.
  if (!InBattle()) Window(u, "Tdov_RepairBox", Between(u.Id, 58536, 58538) ? 1 : u.Extra);
  u.Close();
  return UseFlow::Stop;
}
UseFlow Jade(ItemUse& u) {
  // One effect at a time for all four items: a jade of any kind that is still at work blocks the
  // others. Only the notice differs.
  if (ItemUseState.JadeEffect != 0) return Refuse(u.Id == 63064 ? "精致玄玉效用仍在" : "七彩玄玉效用仍在");
  Say(u.Id == 48034 ? "使用七彩玄玉" : u.Id == 48037 ? "使用小七彩玄玉" : u.Id == 58636 ? "使用玄玉" : "使用精致玄玉");
  return UseClose(u);
}
UseFlow NotInBattleUse(ItemUse& u) {
  if (InBattle()) return Refuse("战斗中不能使用此物品");
  return UseClose(u);
}

// The main table, grouped by subject. Rows that answer Kinds hand the item to the kind dispatch
// after their checks. 63063 also stands in the second table, where HomeQuery stops the use, so the
// row here serves calls that begin with this table. Ranges must stay disjoint, as the first match
// wins.
const IdRow kMainIdRows[] = {
    // battle-state items
    {28011, 28011, Mode1Check}, {28202, 28202, Mode1Check}, {28171, 28171, Mode0And1}, {48017, 48017, Mode2Or0},
    {48020, 48020, Item48020}, {28270, 28270, BattleOnly}, {30004, 30004, BattleOnly}, {28271, 28272, BattleOnly2},
    {28166, 28166, NotInBattleKinds}, {28178, 28184, NotInBattleKinds}, {58603, 58635, BattleArt},
    {28199, 28200, OutsideUseClose}, {48023, 48023, OutsideUseClose}, {48029, 48029, OutsideUseClose},
    {28054, 28054, CloseThenKinds}, {28164, 28164, CloseThenKinds}, {28390, 28390, CloseThenKinds},
    {28055, 28056, ContestItems}, {28267, 28268, ContestItems}, {28331, 28331, ContestItems},
    {28062, 28062, PlainUse}, {28269, 28269, PlainUse}, {28273, 28273, PlainUse}, {28388, 28388, PlainUse},
    {29018, 29018, PlainUse}, {31082, 31082, PlainUse}, {33035, 33035, PlainUse}, {35053, 35053, PlainUse},
    {40295, 40295, PlainUse}, {40332, 40332, PlainUse}, {40781, 40781, PlainUse}, {48008, 48008, PlainUse},
    {58241, 58242, PlainUse}, {58596, 58602, PlainUse}, {58637, 58637, PlainUse}, {63010, 63010, PlainUse},
    {63031, 63035, PlainUse}, {63044, 63044, PlainUse}, {63531, 63531, PlainUse}, {63536, 63536, PlainUse},
    {63538, 63538, PlainUse}, {63585, 63585, PlainUse}, {28169, 28169, Talisman}, {28172, 28172, ClearStates},
    {31907, 31907, ClearStates}, {28203, 28203, PracticePillPlace}, {28206, 28215, NothingRow},
    {31132, 31132, NothingRow}, {40331, 40331, NothingRow}, {40333, 40333, NothingRow}, {40515, 40515, NothingRow},
    {40840, 40840, NothingRow}, {58233, 58233, NothingRow}, {58494, 58494, NothingRow},
    // advanced-skill pills
    {28216, 28218, Pill74}, {28282, 28282, Pill74}, {28219, 28221, SeaBasePill}, {28249, 28251, SunPills},
    {28254, 28254, Pill28254}, {28256, 28256, DoublePractice}, {28311, 28311, DoublePractice},
    {58514, 58517, HeartPills}, {58524, 58524, WarSmoke}, {58525, 58525, LuckyStar},
    // manuals and books
    {33553, 33557, StudyManualRow}, {33624, 33635, StudyManualRow}, {33742, 33742, StudyManualRow},
    {33788, 33813, StudyManualRow}, {57701, 57900, StudyManualRow}, {56001, 56999, StudyManual0},
    {57001, 57499, StudyManual1}, {33618, 33619, LifetimeManual}, {33782, 33784, LifetimeManual},
    {57501, 57523, LifetimeManual}, {33550, 33552, MasterManual}, {33620, 33622, MasterManual},
    {33727, 33728, MasterManual}, {33785, 33787, MasterManual}, {57901, 57950, MasterManual},
    {33612, 33615, SecretBook}, {33704, 33709, SecretBook}, {33818, 33819, SecretBook}, {57967, 57980, SecretBook},
    {58668, 58678, SecretBook}, {57981, 57981, ArtSetItem}, {58451, 58452, ArtSetItem}, {58662, 58667, ArtSetItem},
    {58652, 58661, SpecialArtItem}, {58998, 58998, SpecialArtItem}, {58005, 58005, Sacrifice},
    {33542, 33542, SectManual}, {33617, 33617, SectManual}, {33781, 33781, SectManual}, {58184, 58194, SectManual},
    {64806, 64807, SectManual}, {58520, 58520, ManualMerge}, {58522, 58522, ManualRestore},
    {63553, 63553, BookConvert}, {63575, 63575, BookConvert}, {28285, 28288, DrillBook}, {28309, 28309, DrillBook},
    {28344, 28344, DrillBook}, {28348, 28348, DrillBook}, {37849, 37849, DrillBook}, {58495, 58495, DrillBook},
    {63554, 63554, DrillBook}, {63576, 63576, DrillBook}, {28389, 28389, BasicArtsReset},
    {48035, 48035, LearnPointReset},
    // work tools, compose tools and seeds
    {45001, 45001, GatheringTool}, {45007, 45007, GatheringTool}, {45010, 45010, GatheringTool},
    {45014, 45014, GatheringTool}, {45018, 45018, GatheringTool}, {45021, 45021, GatheringTool},
    {45023, 45023, GatheringTool}, {45026, 45026, GatheringTool}, {45033, 45040, GatheringTool},
    {45214, 45214, GatheringTool}, {45269, 45269, GatheringTool}, {45321, 45321, GatheringTool},
    {45401, 45401, GatheringTool}, {45403, 45403, GatheringTool}, {45408, 45408, GatheringTool},
    {45421, 45421, GatheringTool}, {45423, 45423, GatheringTool}, {45428, 45428, GatheringTool},
    {45002, 45002, FishingRod}, {45405, 45405, FishingRod}, {45425, 45425, FishingRod},
    {45003, 45004, ComposeTool}, {45009, 45009, ComposeTool}, {45012, 45013, ComposeTool},
    {45019, 45019, ComposeTool}, {45022, 45022, ComposeTool}, {45025, 45025, ComposeTool},
    {45006, 45006, ChooserKinds}, {45020, 45020, ChooserKinds}, {45011, 45011, ChooserProduct},
    {45024, 45024, ChooserProduct}, {45017, 45017, ChooserProduct}, {45031, 45031, PoisonBowl},
    {58098, 58098, FactionCompose}, {45230, 45232, ChooserKinds}, {45236, 45238, ChooserKinds},
    {45285, 45287, ChooserKinds}, {45291, 45293, ChooserKinds}, {45337, 45339, ChooserKinds},
    {45343, 45345, ChooserKinds}, {45415, 45415, ChooserKinds}, {45417, 45417, ChooserKinds},
    {45420, 45420, ChooserKinds}, {45435, 45435, ChooserKinds}, {45437, 45437, ChooserKinds},
    {45440, 45440, ChooserKinds}, {45245, 45247, ChooserKinds}, {45299, 45301, ChooserKinds},
    {45351, 45353, ChooserKinds}, {45227, 45229, RestoreList}, {45282, 45284, RestoreList},
    {45334, 45336, RestoreList}, {45233, 45235, ToolClick}, {45288, 45290, ToolClick}, {45340, 45342, ToolClick},
    {45416, 45416, ToolClick}, {45436, 45436, ToolClick}, {45201, 45203, Prospecting}, {45206, 45208, Prospecting},
    {45210, 45210, Prospecting}, {45221, 45223, Prospecting}, {45256, 45258, Prospecting},
    {45261, 45263, Prospecting}, {45265, 45265, Prospecting}, {45276, 45278, Prospecting},
    {45308, 45310, Prospecting}, {45313, 45315, Prospecting}, {45317, 45317, Prospecting},
    {45328, 45330, Prospecting}, {45204, 45204, HeldTool}, {45211, 45211, HeldTool}, {45251, 45251, HeldTool},
    {45259, 45259, HeldTool}, {45266, 45266, HeldTool}, {45302, 45302, HeldTool}, {45311, 45311, HeldTool},
    {45318, 45318, HeldTool}, {45354, 45354, HeldTool}, {44201, 44205, WorkItemPage4},
    {44211, 44211, WorkItemPage4}, {44218, 44222, WorkItemPage4}, {44226, 44229, WorkItemPage4},
    {44231, 44231, WorkItemPage4}, {55001, 55003, WorkItemPage4}, {55028, 55048, WorkItemPage4},
    {59601, 59630, Seed}, {59634, 59663, Seed}, {59667, 59696, Seed}, {44232, 44232, PlantTree},
    {44234, 44234, PlantTree}, {45016, 45016, PoisonItems}, {45028, 45028, CampFire}, {45029, 45029, RoastMeat},
    {45030, 45030, Imp}, {45032, 45032, OpenAndClose}, {58256, 58256, OpenAndClose},
    // the learned-skill tools (after the plain tool rows: their ids are
    // disjoint from them)
    {45205, 45205, SkilledTool}, {45209, 45209, SkilledTool}, {45212, 45213, SkilledTool},
    {45215, 45220, SkilledTool}, {45224, 45226, SkilledTool}, {45239, 45244, SkilledTool},
    {45252, 45255, SkilledTool}, {45260, 45260, SkilledTool}, {45264, 45264, SkilledTool},
    {45267, 45268, SkilledTool}, {45270, 45275, SkilledTool}, {45279, 45281, SkilledTool},
    {45294, 45298, SkilledTool}, {45303, 45306, SkilledTool}, {45312, 45312, SkilledTool},
    {45316, 45316, SkilledTool}, {45319, 45320, SkilledTool}, {45322, 45327, SkilledTool},
    {45331, 45333, SkilledTool}, {45346, 45350, SkilledTool}, {45355, 45358, SkilledTool},
    {45402, 45402, SkilledTool}, {45404, 45404, SkilledTool}, {45406, 45407, SkilledTool},
    {45409, 45414, SkilledTool}, {45418, 45419, SkilledTool}, {45422, 45422, SkilledTool},
    {45424, 45424, SkilledTool}, {45426, 45427, SkilledTool}, {45429, 45434, SkilledTool},
    {45438, 45439, SkilledTool},
    // cursor items
    {37007, 37011, Firework}, {37013, 37015, Firework}, {37012, 37012, LetterFirework}, {37380, 37380, ShapeItem},
    {58590, 58590, ShapeItem}, {40992, 40992, ToolCursor}, {58215, 58215, ToolCursor}, {58106, 58106, SnowSand},
    {63012, 63012, SnowSand}, {58107, 58107, ThrowItem}, {58109, 58109, ThrowItem}, {58465, 58465, ThrowItem},
    {37130, 37130, FireworkAtMouse}, {58422, 58422, FireworkAtMouse}, {58643, 58643, FireworkAtMouse},
    // windows and prompts
    {37125, 37125, CardReader}, {58423, 58423, CardReader}, {37148, 37148, StallGoods}, {58257, 58257, TradeStall},
    {40304, 40306, Flower}, {58509, 58512, Flower}, {40497, 40499, SkyLantern}, {40759, 40759, FaceOff},
    {40145, 40145, SingleCompose}, {48012, 48012, PortableBank}, {48015, 48015, PortableBank},
    {58518, 58519, ServiceWindow}, {48013, 48014, EventStep}, {48018, 48018, CutInfo}, {58012, 58016, CutInfo},
    {48021, 48021, SearchPerson}, {48036, 48036, HuntOrder}, {58108, 58108, Wish}, {58006, 58006, BonusChooser},
    {58116, 58116, BonusChooser}, {58136, 58136, BonusChooser}, {58100, 58100, TreasureMap}, {58204, 58204, NpcTalk},
    {58276, 58276, PackList}, {58414, 58414, ListThenUse}, {58099, 58099, MedicineChest}, {58526, 58526, DollCart},
    {58464, 58464, Activity}, {63011, 63011, ChoiceRow}, {63036, 63036, ChoiceRow}, {63534, 63534, ChoiceRow},
    {37122, 37124, ChoiceRow}, {37407, 37417, EquipChoice}, {37419, 37419, EquipChoice},
    {37512, 37515, EquipChoice}, {37309, 37313, BoardGame},
    // learning points and killing spirit
    {48026, 48027, PointMemory}, {58181, 58182, PointMemory}, {58264, 58265, PointMemory},
    {63523, 63524, PointMemory}, {58399, 58400, PointMemory},
    // option lists
    {37159, 37161, ListWindow}, {37395, 37402, ListWindow}, {58513, 58513, ListWindow},
    {58535, 58535, DoublingList}, {48024, 48024, BookBinding}, {48028, 48028, BookBinding},
    {48033, 48033, ProfessionChange}, {58384, 58384, ResourceSearch}, {58118, 58118, MemoryTeleport},
    {48022, 48022, PlaceTeleport}, {58117, 58117, PlaceTeleport}, {44097, 44097, AncientAttributes},
    {58214, 58214, GunLoading},
    // equipment-bound items
    {37111, 37112, AncientWeaponItem}, {37114, 37116, AncientWeaponItem}, {44048, 44050, AttributeWeaponItem},
    {44087, 44087, Page4Use},
    // requests and item effects
    {31161, 31161, ItemEffectRow}, {37268, 37268, ItemEffectRow}, {48019, 48019, ItemEffectRow},
    {58011, 58011, ItemEffectRow}, {58425, 58425, ItemEffectRow}, {63018, 63022, ItemEffectRow},
    {31062, 31062, TableGame}, {31080, 31080, TableGame}, {40774, 40774, TableGame}, {58110, 58110, TableGame},
    {40917, 40917, TableGame}, {40787, 40787, TableGame4}, {37180, 37180, TableGame8}, {41014, 41014, TableGame8},
    {48009, 48009, ShipItem}, {58212, 58212, ShipRepair}, {40386, 40386, WeddingItem}, {40420, 40420, FactionSummon},
    {58449, 58449, Service64}, {63063, 63063, HomeQuery},
    // merchant and character-bound items
    {58593, 58593, MerchantOnly}, {58638, 58640, FigureBound}, {58642, 58642, FigureBound},
    {63023, 63023, FigureBound}, {63522, 63522, FigureBound}, {63533, 63533, FigureBound},
    {63583, 63584, FigureBound}, {58641, 58641, MerchantSeal}, {40825, 40826, HorseItem}, {31134, 31134, LightSmoke},
    // practice books, repair boxes, jade and plain items
    {58679, 58922, PracticeBook}, {63182, 63511, PracticeBook}, {48030, 48032, RepairBox}, {48041, 48041, RepairBox},
    {58536, 58538, RepairBox}, {48034, 48034, Jade}, {48037, 48037, Jade}, {58636, 58636, Jade}, {63064, 63064, Jade},
    {63040, 63043, NotInBattleUse}, {37880, 37880, UseClose}, {48040, 48040, UseClose}, {48042, 48043, UseClose},
    {58589, 58589, UseClose}, {63561, 63562, UseClose}, {28276, 28279, UseOnlyRow}, {37113, 37113, UseOnlyRow},
    {37117, 37121, UseOnlyRow}, {37126, 37129, UseOnlyRow}, {37132, 37135, UseOnlyRow},
};

// ---- the shortcut twin's rows ----

UseFlow TwinToolAim(ItemUse& u) {
  if (Between(u.Id, 16121, 16125)) {
    // Ordinary seeds need the farming mastery record (skill 9).
    if (OwnRole->MasterySkills[8].Level == 0) return Refuse("技能等级不足..");
    if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(3);
  }
  // Works on the entry and the role directly: the entry is marked and the targeting started with
  // its id, key and extra. If the entry has gone, both are skipped.
  if (InventoryEntry* e = u.Entry()) {
    e->State = 17;
    OwnRole->BeginWorkTargeting(u.Id, u.Key, u.Extra);
  }
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(1);
  return UseFlow::Stop;
}
// Runs a row only if the item of the slot is still in the bag. A slot can outlive its item, so
// rows written for the inventory, which take the item for granted, are wrapped in this.
UseFlow TwinFound(ItemUse& u, Row row) {
  if (!u.Found()) return UseFlow::Stop;
  return row(u);
}
UseFlow TwinGathering(ItemUse& u) { return TwinFound(u, GatheringTool); }
// Asks for level 31 or more with every rod, ordinary or advanced. It then goes through
// GatheringTool and not FishingRod, as the level has been tested; the tool limits of the maps 9122
// and 9123 therefore apply too.
UseFlow TwinFishing(ItemUse& u) {
  if ((u.Id == 45002 ? FishingLevel() : FishingMasteryLevel()) <= 30) return Refuse("捕鱼技能等级不足");
  return TwinFound(u, GatheringTool);
}
UseFlow TwinCompose(ItemUse& u) { return TwinFound(u, ComposeTool); }
UseFlow TwinPlain(ItemUse& u) {
  u.UseFromQuickBar();
  return UseFlow::Stop;
}
UseFlow TwinEvent(ItemUse& u) {
  if (InBattle()) return UseFlow::Stop;
  return EventStep(u);
}
// Differs from Item48020 only outside battle, where the item is used through the quick bar and
// nothing is closed.
UseFlow TwinItem48020(ItemUse& u) {
  if (!InBattle()) {
    u.UseFromQuickBar();
    return UseFlow::Stop;
  }
  return BattleModeRefuses(1) ? UseFlow::Stop : UseFlow::Kinds;
}
UseFlow TwinFaction(ItemUse& u) {
  const int32_t f = OwnRole->GetFactionId();
  // A refusal always stops: the shortcut does not go on to the kind
  // dispatch after it.
  if (f != 0 && f != 19 && f < 100) return Refuse("你不是医家弟子,无法使用");
  if (!u.Found()) return UseFlow::Stop;
  // The slot is blanked before the compose window opens and then filled again with the entry index
  // and the tool flag. The order matters: blanking later would wipe out the two values that tie
  // the slot to its tool.
  u.BlankQuickSlot();
  u.ComposeWith(2, 58098, false);
  OwnRole->QuickSlots[u.Slot].EntryIndex = static_cast<uint16_t>(u.Index);
  OwnRole->QuickSlots[u.Slot].ToolFlag = 1;
  // Comes last, when the slot again holds the entry it stands for.
  u.MarkPendingSlot();
  return UseFlow::Stop;
}
UseFlow TwinBowl(ItemUse& u) {
  if (OwnRole->BasicSkills[8].Level <= 59) return Refuse("基毒等级未达六十级，不能使用蛊毒钵");
  if (!u.Found()) return UseFlow::Stop;
  // Opens the compose form directly, so the item has to be recorded here for it; PoisonBowl leaves
  // this to ComposeWith.
  ItemUseState.ComposeItem = PendingItemRecord{u.Id, u.Key, u.Extra, u.Index};
  Window(u, "TTev_ComChooseForm2", 45031);
  return UseFlow::Stop;
}
UseFlow TwinChooser(ItemUse& u) {
  if (!u.Found()) return UseFlow::Stop;
  u.BlankQuickSlot();
  // Decides which of the two inventory choosers continues: 45011, 45017, 45024 and 40145 go to the
  // product chooser, the remaining tools to the chooser of kinds.
  return Between(u.Id, 45011, 45011) || u.Id == 45024 || u.Id == 45017 || u.Id == 40145 ? ChooserProduct(u)
                                                                                          : ChooserKinds(u);
}
UseFlow TwinSkilled(ItemUse& u) {
  // The slot is blanked even if the item is no longer in the bag, while TwinChooser tests for the
  // item first.
  u.BlankQuickSlot();
  if (!u.Found()) return UseFlow::Stop;
  return SkilledTool(u);
}
UseFlow TwinSeed(ItemUse& u) {
  if (InGroup()) return Refuse("组队中 不能工作");
  // The same split of ids as in Seed: 59601 is farm 1 seed 1 and 59667 is farm 3 seed 1. A change
  // to the ranges must be made in both places.
  const int farm = u.Id <= 59630 ? 1 : u.Id <= 59663 ? 2 : 3;
  const int seed = u.Id - (farm == 1 ? 59600 : farm == 2 ? 59633 : 59666);
  if (ItemUseHooks.FarmLevelOk && !ItemUseHooks.FarmLevelOk(farm, seed)) return Refuse("此进阶技能等级不足 无法种植");
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(2);
  // The entry is marked and the targeting begun only if the item is still there; the work state
  // has been set to 2 by then in either case.
  if (InventoryEntry* e = u.Entry()) {
    e->State = 17;
    OwnRole->BeginWorkTargeting(u.Id, u.Key, u.Extra);
  }
  return UseFlow::Stop;
}
UseFlow TwinAncientDoll(ItemUse& u) { return AncientWeaponItem(u); }
UseFlow TwinLearnReset(ItemUse& u) {
  if (!MerchantFigure()) return Refuse("使用条件不符");
  // Unlike LearnPointReset this does not close, but it also lets the kind dispatch follow.
  Window(u, "TClrLearnPt");
  return UseFlow::Kinds;
}

// An id range for the shortcut bar. Besides the row function it names what happens to the slot
// after the use.
struct BarRow {
  uint16_t lo, hi;
  Row run;
  SlotRule rule;
};
// Short names that keep the table readable. ReleaseFully has none and is written out in its rows.
constexpr SlotRule kNone = SlotRule::None, kUse = SlotRule::UseFromQuickBar, kBlank = SlotRule::Blank,
                   kBlankMark = SlotRule::BlankThenMark, kRelease = SlotRule::Release, kDrop = SlotRule::DropIfFound,
                   kMark = SlotRule::Mark, kClear = SlotRule::Clear;

// The shortcut bar's own table. Many items have a row in the main table as well, and the two may
// differ: jade 48034 is used from the inventory, but NothingRow swallows it here. Rows with a Twin
// function replace the inventory version, the others reuse it with a slot rule.
const BarRow kBarRows[] = {
    {16121, 16125, TwinToolAim, kBlank}, {44201, 44205, TwinToolAim, kBlank}, {44211, 44211, TwinToolAim, kBlank},
    {44218, 44222, TwinToolAim, kBlank}, {44226, 44229, TwinToolAim, kBlank}, {44231, 44231, TwinToolAim, kBlank},
    {55001, 55003, TwinToolAim, kBlank}, {55028, 55048, TwinToolAim, kBlank},
    {23045, 23046, NothingRow, kNone}, {28206, 28215, NothingRow, kNone}, {31132, 31132, NothingRow, kNone},
    {31134, 31134, NothingRow, kNone}, {40331, 40331, NothingRow, kNone}, {40333, 40333, NothingRow, kNone},
    {40515, 40515, NothingRow, kNone}, {40840, 40840, NothingRow, kNone}, {48024, 48024, NothingRow, kNone},
    {48028, 48028, NothingRow, kNone}, {48030, 48032, NothingRow, kNone}, {48034, 48034, NothingRow, kNone},
    {48037, 48037, NothingRow, kNone}, {48041, 48041, NothingRow, kNone}, {58414, 58414, NothingRow, kNone},
    {58518, 58520, NothingRow, kNone}, {58522, 58522, NothingRow, kNone}, {58536, 58538, NothingRow, kNone},
    {58636, 58636, NothingRow, kNone}, {63064, 63064, NothingRow, kNone}, {63553, 63553, NothingRow, kNone},
    {63575, 63575, NothingRow, kNone},
    {28011, 28011, Mode1Check, kNone}, {28055, 28056, ContestItems, kNone}, {28267, 28268, ContestItems, kNone},
    {28331, 28331, ContestItems, kNone}, {28166, 28166, NotInBattleKinds, kNone},
    {28178, 28184, NotInBattleKinds, kNone}, {28169, 28169, Talisman, kNone}, {28171, 28171, Mode0And1, kNone},
    {28172, 28172, ClearStates, kNone}, {28270, 28270, BattleOnly, kNone}, {28271, 28272, BattleOnly2, kNone},
    {48017, 48017, Mode2Or0, kNone},
    {28062, 28062, PlainUse, kUse}, {28269, 28269, PlainUse, kUse}, {28273, 28273, PlainUse, kUse},
    {28388, 28388, PlainUse, kUse}, {31082, 31082, PlainUse, kUse}, {33035, 33035, PlainUse, kUse},
    {35053, 35053, PlainUse, kUse}, {40295, 40295, PlainUse, kUse}, {40332, 40332, PlainUse, kUse},
    {40781, 40781, PlainUse, kUse}, {48008, 48008, PlainUse, kUse}, {58241, 58242, PlainUse, kUse},
    {58596, 58602, PlainUse, kUse}, {58637, 58637, PlainUse, kUse}, {63010, 63010, PlainUse, kUse},
    {63538, 63538, PlainUse, kUse}, {63585, 63585, PlainUse, kUse},
    {28216, 28218, Pill74, kDrop}, {28282, 28282, Pill74, kDrop}, {28219, 28221, SeaBasePill, kDrop},
    {28249, 28251, SunPills, kDrop}, {28254, 28254, Pill28254, kDrop}, {28256, 28256, DoublePractice, kDrop},
    {28311, 28311, DoublePractice, kDrop}, {58514, 58517, HeartPills, kDrop}, {58524, 58524, WarSmoke, kDrop},
    {58525, 58525, LuckyStar, kDrop},
    {28276, 28277, TwinPlain, kUse}, {37113, 37113, TwinPlain, kUse}, {37117, 37121, TwinPlain, kUse},
    {37132, 37135, TwinPlain, kUse}, {44087, 44087, TwinPlain, kUse}, {48040, 48040, TwinPlain, kUse},
    {48042, 48043, TwinPlain, kUse}, {58589, 58589, TwinPlain, kUse}, {63561, 63562, TwinPlain, kUse},
    {31062, 31062, TableGame, kDrop}, {31080, 31080, TableGame, kDrop}, {40774, 40774, TableGame, kDrop},
    {58110, 58110, TableGame, kDrop},
    {31161, 31161, ItemEffectRow, kClear}, {37268, 37268, ItemEffectRow, kClear}, {58011, 58011, ItemEffectRow, kClear},
    {58425, 58425, ItemEffectRow, kClear}, {63018, 63022, ItemEffectRow, kClear},
    {33542, 33542, SectManual, kNone}, {33617, 33617, SectManual, kNone}, {33781, 33781, SectManual, kNone},
    {58184, 58194, SectManual, kNone}, {64806, 64807, SectManual, kNone},
    {33618, 33619, LifetimeManual, kUse}, {33782, 33784, LifetimeManual, kUse},
    {37007, 37011, Firework, kBlankMark}, {37013, 37015, Firework, kBlankMark}, {37012, 37012, LetterFirework, kBlankMark},
    {37111, 37112, AncientWeaponItem, kUse}, {37115, 37115, AncientWeaponItem, kUse},
    {44048, 44050, AttributeWeaponItem, kUse}, {37114, 37114, TwinAncientDoll, kNone},
    {37116, 37116, AncientWeaponItem, kNone}, {37180, 37180, TableGame8, kNone}, {41014, 41014, TableGame8, kNone},
    {37309, 37313, BoardGame, kNone}, {40420, 40420, FactionSummon, kNone}, {40787, 40787, TableGame4, kNone},
    {40917, 40917, TableGame, kNone}, {44097, 44097, AncientAttributes, kNone}, {45016, 45016, PoisonItems, kNone},
    {45028, 45028, CampFire, kNone}, {45029, 45029, RoastMeat, kNone}, {45030, 45030, Imp, kNone},
    {48009, 48009, ShipItem, kNone}, {58006, 58006, BonusChooser, kNone}, {58099, 58099, MedicineChest, kNone},
    {63011, 63011, ChoiceRow, kNone},
    {37125, 37125, CardReader, kDrop}, {58423, 58423, CardReader, kDrop}, {37130, 37130, FireworkAtMouse, kDrop},
    {58422, 58422, FireworkAtMouse, kDrop}, {58643, 58643, FireworkAtMouse, kDrop},
    {37380, 37380, ShapeItem, kMark}, {58590, 58590, ShapeItem, kMark},
    {40145, 40145, TwinChooser, kBlank}, {40304, 40306, Flower, kBlank}, {58509, 58512, Flower, kBlank},
    {40497, 40499, SkyLantern, kBlank}, {40386, 40386, WeddingItem, kNone}, {40759, 40759, FaceOff, kBlank},
    {40825, 40826, HorseItem, kUse},
    {40992, 40992, ToolCursor, kMark}, {58215, 58215, ToolCursor, kMark}, {44232, 44232, PlantTree, kMark},
    {44234, 44234, PlantTree, kMark}, {48036, 48036, HuntOrder, kMark}, {58012, 58016, CutInfo, kMark},
    {58108, 58108, Wish, kMark},
    {45001, 45001, TwinGathering, kBlankMark}, {45007, 45007, TwinGathering, kBlankMark},
    {45010, 45010, TwinGathering, kBlankMark}, {45014, 45014, TwinGathering, kBlankMark},
    {45018, 45018, TwinGathering, kBlankMark}, {45021, 45021, TwinGathering, kBlankMark},
    {45023, 45023, TwinGathering, kBlankMark}, {45026, 45026, TwinGathering, kBlankMark},
    {45033, 45040, TwinGathering, kBlankMark}, {45214, 45214, TwinGathering, kBlankMark},
    {45269, 45269, TwinGathering, kBlankMark}, {45321, 45321, TwinGathering, kBlankMark},
    {45401, 45401, TwinGathering, kBlankMark}, {45403, 45403, TwinGathering, kBlankMark},
    {45408, 45408, TwinGathering, kBlankMark}, {45421, 45421, TwinGathering, kBlankMark},
    {45423, 45423, TwinGathering, kBlankMark}, {45428, 45428, TwinGathering, kBlankMark},
    {45002, 45002, TwinFishing, kBlankMark}, {45405, 45405, TwinFishing, kBlankMark},
    {45425, 45425, TwinFishing, kBlankMark},
    {45003, 45004, TwinCompose, kBlankMark}, {45009, 45009, TwinCompose, kBlankMark},
    {45012, 45013, TwinCompose, kBlankMark}, {45019, 45019, TwinCompose, kBlankMark},
    {45022, 45022, TwinCompose, kBlankMark}, {45025, 45025, TwinCompose, kBlankMark},
    {45006, 45006, TwinChooser, kBlankMark}, {45020, 45020, TwinChooser, kBlankMark},
    {45011, 45011, TwinChooser, kBlankMark}, {45024, 45024, TwinChooser, kBlankMark},
    {45017, 45017, TwinChooser, kBlankMark}, {45230, 45232, TwinChooser, kBlankMark},
    {45236, 45238, TwinChooser, kBlankMark}, {45245, 45247, TwinChooser, kBlankMark},
    {45285, 45287, TwinChooser, kBlankMark}, {45291, 45293, TwinChooser, kBlankMark},
    {45299, 45301, TwinChooser, kBlankMark}, {45337, 45339, TwinChooser, kBlankMark},
    {45343, 45345, TwinChooser, kBlankMark}, {45351, 45353, TwinChooser, kBlankMark},
    {45415, 45415, TwinChooser, kBlankMark}, {45417, 45417, TwinChooser, kBlankMark},
    {45420, 45420, TwinChooser, kBlankMark}, {45435, 45435, TwinChooser, kBlankMark},
    {45437, 45437, TwinChooser, kBlankMark}, {45440, 45440, TwinChooser, kBlankMark},
    {45205, 45205, TwinSkilled, kBlankMark}, {45209, 45209, TwinSkilled, kBlankMark},
    {45212, 45213, TwinSkilled, kBlankMark}, {45215, 45220, TwinSkilled, kBlankMark},
    {45224, 45226, TwinSkilled, kBlankMark}, {45239, 45244, TwinSkilled, kBlankMark},
    {45252, 45255, TwinSkilled, kBlankMark}, {45260, 45260, TwinSkilled, kBlankMark},
    {45264, 45264, TwinSkilled, kBlankMark}, {45267, 45268, TwinSkilled, kBlankMark},
    {45270, 45275, TwinSkilled, kBlankMark}, {45279, 45281, TwinSkilled, kBlankMark},
    {45294, 45298, TwinSkilled, kBlankMark}, {45303, 45306, TwinSkilled, kBlankMark},
    {45312, 45312, TwinSkilled, kBlankMark}, {45316, 45316, TwinSkilled, kBlankMark},
    {45319, 45320, TwinSkilled, kBlankMark}, {45322, 45327, TwinSkilled, kBlankMark},
    {45331, 45333, TwinSkilled, kBlankMark}, {45346, 45350, TwinSkilled, kBlankMark},
    {45355, 45358, TwinSkilled, kBlankMark}, {45402, 45402, TwinSkilled, kBlankMark},
    {45404, 45404, TwinSkilled, kBlankMark}, {45406, 45407, TwinSkilled, kBlankMark},
    {45409, 45414, TwinSkilled, kBlankMark}, {45418, 45419, TwinSkilled, kBlankMark},
    {45422, 45422, TwinSkilled, kBlankMark}, {45424, 45424, TwinSkilled, kBlankMark},
    {45426, 45427, TwinSkilled, kBlankMark}, {45429, 45434, TwinSkilled, kBlankMark},
    {45438, 45439, TwinSkilled, kBlankMark},
    {45031, 45031, TwinBowl, kNone},
    {45201, 45203, Prospecting, kRelease}, {45206, 45208, Prospecting, kRelease}, {45210, 45210, Prospecting, kRelease},
    {45221, 45223, Prospecting, kRelease}, {45256, 45258, Prospecting, kRelease}, {45261, 45263, Prospecting, kRelease},
    {45265, 45265, Prospecting, kRelease}, {45276, 45278, Prospecting, kRelease}, {45308, 45310, Prospecting, kRelease},
    {45313, 45315, Prospecting, kRelease}, {45317, 45317, Prospecting, kRelease}, {45328, 45330, Prospecting, kRelease},
    {45204, 45204, HeldTool, kRelease}, {45211, 45211, HeldTool, kRelease}, {45251, 45251, HeldTool, kRelease},
    {45259, 45259, HeldTool, kRelease}, {45266, 45266, HeldTool, kRelease}, {45302, 45302, HeldTool, kRelease},
    {45311, 45311, HeldTool, kRelease}, {45318, 45318, HeldTool, kRelease}, {45354, 45354, HeldTool, kRelease},
    {45227, 45229, RestoreList, kRelease}, {45282, 45284, RestoreList, kRelease}, {45334, 45336, RestoreList, kRelease},
    {45233, 45235, ToolClick, kRelease}, {45288, 45290, ToolClick, kRelease}, {45340, 45342, ToolClick, kRelease},
    {45416, 45416, ToolClick, kRelease}, {45436, 45436, ToolClick, kRelease},
    {48013, 48014, TwinEvent, kRelease}, {48020, 48020, TwinItem48020, kUse},
    {48022, 48022, PlaceTeleport, kMark}, {58117, 58117, PlaceTeleport, kMark}, {58118, 58118, MemoryTeleport, kMark},
    {48026, 48027, PointMemory, SlotRule::ReleaseFully}, {58181, 58182, PointMemory, SlotRule::ReleaseFully},
    {58264, 58265, PointMemory, SlotRule::ReleaseFully}, {58399, 58400, PointMemory, SlotRule::ReleaseFully},
    {63523, 63524, PointMemory, SlotRule::ReleaseFully},
    {48035, 48035, TwinLearnReset, kDrop}, {58005, 58005, Sacrifice, kUse}, {58098, 58098, TwinFaction, kNone},
    {58106, 58106, SnowSand, kNone}, {63012, 63012, SnowSand, kNone}, {58107, 58107, ThrowItem, kNone},
    {58109, 58109, ThrowItem, kNone}, {58465, 58465, ThrowItem, kNone},
    {58256, 58256, OpenAndClose, kRelease}, {58257, 58257, TradeStall, kNone}, {58449, 58449, Service64, kNone},
    {58593, 58593, MerchantOnly, kUse}, {58603, 58635, BattleArt, kUse}, {58638, 58640, FigureBound, kUse},
    {58642, 58642, FigureBound, kUse}, {63023, 63024, FigureBound, kUse}, {63522, 63522, FigureBound, kUse},
    {63533, 63533, FigureBound, kUse}, {63583, 63584, FigureBound, kUse}, {58641, 58641, MerchantSeal, kUse},
    {59601, 59630, TwinSeed, kBlank}, {59634, 59663, TwinSeed, kBlank}, {59667, 59696, TwinSeed, kBlank},
};

}  // namespace

UseFlow RunFirstIdTable(ItemUse& u) { return Run(kFirstIdRows, std::size(kFirstIdRows), u); }
UseFlow RunSecondIdTable(ItemUse& u) { return Run(kSecondIdRows, std::size(kSecondIdRows), u); }
UseFlow RunThirdIdTable(ItemUse& u) { return Run(kThirdIdRows, std::size(kThirdIdRows), u); }
UseFlow RunMainIdTable(ItemUse& u, bool& hasRow) {
  // Cleared first, because Run sets the flag but does not reset it.
  hasRow = false;
  return Run(kMainIdRows, std::size(kMainIdRows), u, &hasRow);
}

// Runs the bar's row for an item and then settles its slot. With no matching row hasRow stays
// false and GoOn comes back, so the caller can tell this from a row that itself answered GoOn.
UseFlow RunBarIdTable(ItemUse& u, bool& hasRow) {
  hasRow = false;
  for (const BarRow& r : kBarRows)
    if (u.Id >= r.lo && u.Id <= r.hi) {
      hasRow = true;
      // The rule is placed on the ItemUse before the row runs, so the row can still override it,
      // as those do that set SlotDone.
      u.Rule = r.rule;
      const UseFlow f = r.run(u);
      // Done after the row whatever its result, Stop included, so a row that wants its slot left
      // alone after a refusal has to say so itself.
      u.FinishSlot();
      return f;
    }
  return UseFlow::GoOn;
}
