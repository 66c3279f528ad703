// Type 188, the house services and what the server runs on its own clock:
// the overnight rest (42) and the porter (45), the logistics centre and the
// bank storage (46..53), skill training, the working item, owls, servants,
// hired experts, player marks and the sky (54..65), the faction-merge
// notices (68, 71, 73) and the treasure box (79..81).
#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/porter_table.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/option_list_answers.h"
#include "windows/qel_jewelbox.h"
#include "windows/qel_strongbox.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

using S = Tgk_StageCtrl;
using Deposit = Tqel_HighLevelSkill::DepositEntry;

// The bait the porter brings and the bar takes at once.
constexpr uint16_t kPorterBait = 28007;
// The eleven trainable crafts of the role.
constexpr uint8_t kTrainedSkills = 11;

void ServiceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The server sends the full sum, so it replaces the money held and is not added to it.
void StoreServiceMoney(int32_t money) {
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
}

std::string ServiceItemName(uint16_t id) {
  // An id without an item record gives an empty name. Callers don't treat that as an error, and
  // their notices then show just the count.
  const ItemRecord* item = RoleItemRecord(id);
  return item != nullptr ? item->Name() : std::string();
}

// ---- the storage lists ----

// One row of a storage list: the name padded to 24 bytes, "x " and the count.
std::string StorageRowText(const std::string& name, uint16_t count) {
  std::string text = name;
  // Padding is counted in bytes so that the counts line up: a 6-byte name gets 18 spaces. A name
  // of 24 bytes or more isn't cut and pushes its count to the right.
  if (text.size() < 24) text.resize(24, ' ');
  return text + "x " + std::to_string(count);
}

// n 6-byte records (item id, a kept 16-bit value, count), all read before
// anything changes; at most keep of them are kept, the rest are read and
// dropped.
std::vector<Deposit> ReadStorageRecords(MessageReader& r, uint16_t n, size_t keep) {
  std::vector<Deposit> out;
  // The loop runs n times even when keep is reached, which leaves the reader just behind the list.
  // With n 600 and keep 500, all 3600 bytes are read and the first 500 records returned.
  for (uint16_t i = 0; i < n; ++i) {
    Deposit d;
    d.ItemId = r.U16();
    d.SecondKey = r.U16();
    d.Count = r.U16();
    // The name is stored with the record, so LowerStorageRow can rebuild a row later without
    // another item lookup.
    d.Name = ServiceItemName(d.ItemId);
    if (out.size() < keep) out.push_back(std::move(d));
  }
  return out;
}

// The storage list layout of the logistics lists, with the records as rows
// (the item id as each row's value for the item hover).
void ShowLogisticsList(const std::string& caption, const std::vector<Deposit>& records, ListCallback right) {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  // The same list form serves several handlers, so the old list is closed and its rows, values and
  // callbacks are replaced before it is shown again. Leftover values would no longer match the new
  // rows.
  list->CloseList();
  list->ClearRows();
  list->RowValues.clear();
  list->RowValues2.clear();
  list->SetBounds(280, 85, 324, 382);
  list->PictureKey = "get003";
  list->Caption = caption;
  list->BigCaption = true;
  list->CaptionColor = 0x0575;
  list->CaptionTop = 18;
  list->RowColor = 0xFFFF;
  list->HoverRow = -1;
  list->OnChoose = nullptr;
  list->OnRightChoose = right;
  // Without a right-click callback a right click just closes the list. With one the flag is off,
  // which leaves closing to the callback.
  list->CloseOnRightChoose = !right;
  list->OnHover = OnStorageItemHover;
  list->ChooseContext = list;
  list->RightChooseContext = list;
  list->HoverContext = list;
  for (const Deposit& d : records) {
    // A row and its value are added together, so that index i means the same record in Rows and
    // RowValues. The hover relies on this to find the item.
    list->AddRow(StorageRowText(d.Name, d.Count));
    list->RowValues.push_back(d.ItemId);
  }
  list->RowLeft = 45;
  list->ShowList(2);
}

// After a store (47) or a collect (52): the chosen row's record loses the
// amount moved (never below 0) and its row shows the new count.
void LowerStorageRow(std::vector<Deposit>& table) {
  // PendingBoxRow counts from 1, and 0 stands for no row. A row beyond the table, as after the
  // table was cleared, is ignored.
  const int32_t row = GameStage != nullptr ? GameStage->PendingBoxRow : 0;
  if (row < 1 || static_cast<size_t>(row) > table.size() || AdvancedSkillState == nullptr) return;
  Deposit& d = table[static_cast<size_t>(row - 1)];
  const uint16_t moved = AdvancedSkillState->ChosenDeposit.Amount;
  // A count of 30 with 12 moved becomes 18, and with 40 moved it becomes 0 instead of wrapping
  // round. The emptied record stays in the table, so the numbers of the rows after it don't shift.
  d.Count = static_cast<uint16_t>(d.Count > moved ? d.Count - moved : 0);
  // The list on screen is checked separately from the table, because the form is shared and may by
  // now hold fewer rows.
  if (OptionListForm != nullptr && static_cast<size_t>(row) <= OptionListForm->Rows.size())
    OptionListForm->Rows[static_cast<size_t>(row - 1)] = StorageRowText(d.Name, d.Count);
}

// The name prompt of the logistics rights, made when none is open.
void AskPermitName(const char* prompt, void (Tqel_HighLevelSkill::*answer)(bool, const std::string&)) {
  // An open prompt is left as it is and the new question dropped, so there is one LookupPrompt at
  // a time.
  if (LookupPrompt != nullptr || AdvancedSkillState == nullptr) return;
  LookupPrompt = new TMir_TextInputForm(6);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LookupPrompt);
  // The reply comes after this function has returned, so the lambda holds its own copy of the
  // member pointer. The state object travels as the context and is cast back to call
  // GrantCenterUser or RevokeCenterUser on it.
  LookupPrompt->AskText(
      prompt,
      [answer](DialogContext context, bool ok, const std::string& name) {
        if (context != nullptr) (static_cast<Tqel_HighLevelSkill*>(context)->*answer)(ok, name);
      },
      AdvancedSkillState);
}

// ---- characters ----

Tgk_Man* ManOnMap(int32_t id) { return MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr; }

// Whole 4-byte ids of the body (a trailing piece is ignored).
std::vector<int32_t> WholeIds(const std::string& body) {
  // A body of 10 bytes gives two ids and leaves the last 2 bytes unread. An empty body gives an
  // empty list.
  std::vector<int32_t> ids;
  MessageReader r(body);
  while (r.Has(4)) ids.push_back(r.I32());
  return ids;
}

// ---- the treasure box ----

void CloseTreasureBox() {
  // With no box window to close, the modal state is taken from whichever form holds it now, so
  // that no form stays modal after the answer.
  if (JewelBoxWindow != nullptr)
    CloseJewelBox();
  else if (GameMenuHandler != nullptr)
    GameMenuHandler->SetModal(false, GameMenuHandler->ModalForm);
}

}  // namespace

// ---- the overnight rest and the porter -------------------------------------------------

void Tgk_StageCtrl::HandleOvernightRest(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  // Read before the result is tested, because both handled results carry the money. Any other
  // result leaves the role unchanged.
  const int32_t money = r.NonNegative();
  if (result == 2) {
    StoreServiceMoney(money);
    ServiceNotice("钱不够休息失败");
    return;
  }
  if (result != 1) return;
  StoreServiceMoney(money);
  ServiceNotice("过夜休息...");
  // From here on the rest really starts: the server is told, the scene notes the starting frame
  // and both rest flags go up. The failure branch has returned before any of this.
  if (GameSender != nullptr) GameSender->SendRestBegin();
  if (GameScene != nullptr) GameScene->RestStart = FrameNow;
  RestFlags[0] = RestFlags[1] = 1;
  // The rest cursor (shape 15), armed; the chat input keeps the keys.
  if (GameCursor != nullptr) {
    // The shape is loaded into its slot before mode 15 is selected, so the mode doesn't come up
    // without its picture.
    GameCursor->LoadShapeFromFile(15, 15, "cursor\\cur40_02.ani");
    GameCursor->SetMode(15);
    GameCursor->SetArmed(true);
  }
  if (GameMenuHandler != nullptr && ControlBar != nullptr && ControlBar->ChatEditor != nullptr)
    GameMenuHandler->SetFocus(ControlBar->ChatEditor);
}

void Tgk_StageCtrl::HandlePorterDelivery(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  // The message names the item alone, and the amount comes from the client's own porter table.
  const uint16_t count = PorterDeliveryCount(item);
  ServiceNotice("脚夫帮你送来" + std::to_string(count) + "个" + ServiceItemName(item));
  // A count of 0 still shows the notice, but neither the bag nor the shortcuts change.
  if (OwnRole == nullptr || count == 0) return;
  OwnRole->ChangeItemCount(item, count, 0);
  // Done after the item count has changed, so the bait is already in the bag when it goes on the
  // bar.
  if (item == kPorterBait) PutItemOnShortcuts(kPorterBait, 400);
}

// ---- the logistics centre and the bank storage ----------------------------------------

void Tgk_StageCtrl::HandleLogisticsItems(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t n = r.U16();
  // The centre's list holds 500 records; longer lists are read whole.
  const std::vector<Deposit> records = ReadStorageRecords(r, n, Tqel_HighLevelSkill::kCenterEntries);
  if (n == 0) return ServiceNotice("物流中心没有任何物品");
  // These records are for looking at: they aren't stored in the skill state, and with no
  // right-click callback nothing can be picked for a move.
  ShowLogisticsList("物流中心所有物品", records, nullptr);
}

void Tgk_StageCtrl::HandleLogisticsStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  if (r.U8() != 1) return ServiceNotice("把指定的物品放入物流中心失败");
  ServiceNotice("已成功把指定的物品放入物流中心");
  // Goods stored in the centre come out of the bank, so the bank table loses the amount.
  // HandleBankItemsToStore filled that table and showed it in the same row order.
  if (AdvancedSkillState != nullptr) LowerStorageRow(AdvancedSkillState->BankItems);
}

void Tgk_StageCtrl::HandleBankItemsToStore(uint8_t, const std::string& body) {
  if (AdvancedSkillState == nullptr) return;
  // Cleared before the body is read, so an empty answer leaves no old records behind for a later
  // choice.
  AdvancedSkillState->BankItems.clear();
  MessageReader r(body);
  const uint16_t n = r.U16();
  std::vector<Deposit> records = ReadStorageRecords(r, n, Tqel_HighLevelSkill::kBankEntries);
  if (n == 0) return ServiceNotice("钱庄没有任何物品");
  // The table is stored first and the list built from it, which keeps row numbers equal on both
  // sides. LowerStorageRow uses one number for both.
  AdvancedSkillState->BankItems = std::move(records);
  ShowLogisticsList("请选择欲存放物品", AdvancedSkillState->BankItems, OnLogisticsStoreMany);
}

void Tgk_StageCtrl::HandleLogisticsPermitResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  if (r.U8() != 1) return ServiceNotice("设定失败");
  // The answer holds only success or failure. Which of the two actions it answers is known from
  // PermitActionPending on this side.
  ServiceNotice(PermitActionPending == 1 ? "已成功授权物流中心使用人员" : "已成功取消授权物流中心使用人员");
}

void Tgk_StageCtrl::HandleLogisticsAuthorisers(uint8_t, const std::string& body) {
  if (AdvancedSkillState == nullptr) return;
  Tqel_HighLevelSkill& state = *AdvancedSkillState;
  state.Authorisers.fill(std::string());
  MessageReader r(body);
  const uint16_t n = r.U16();
  // Names are gathered apart from the state, so the fixed array is filled only after the whole
  // message has been read.
  std::vector<std::string> names;
  for (uint16_t i = 0; i < n; ++i) {
    const std::string field = r.Bytes(17);
    // Each field is 17 bytes long: a length byte and room for 16 characters. A length of 5 takes
    // bytes 1..5, and one of 20 is cut to 16 so that it can't reach past the field.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), 16);
    names.push_back(field.substr(1, length));
  }
  if (n == 0) return ServiceNotice("没有任何人授权给你");
  // Bounded by both sizes, so names beyond the array are dropped.
  for (size_t i = 0; i < names.size() && i < state.Authorisers.size(); ++i) state.Authorisers[i] = names[i];
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->ClearRows();
  list->RowValues.clear();
  list->SetBounds(280, 140, 326, 295);
  list->PictureKey = "cwugon2";
  list->Caption = "玩家名单";
  list->BigCaption = false;
  list->CaptionColor = 0x0841;
  list->CaptionTop = 42;
  list->RowColor = 31;
  list->HoverRow = -1;
  list->OnChoose = OnAuthoriserChosen;
  list->OnRightChoose = nullptr;
  list->OnHover = nullptr;
  list->ChooseContext = list;
  // Names fill the array from the front, so the first empty one marks the end and no blank rows
  // are added.
  for (const std::string& name : state.Authorisers) {
    if (name.empty()) break;
    list->AddRow(name);
  }
  list->ShowList(2);
  list->SetPageRows(20);
  list->SetRowsTop(58);
}

void Tgk_StageCtrl::HandleAuthoriserItems(uint8_t, const std::string& body) {
  if (AdvancedSkillState == nullptr) return;
  Tqel_HighLevelSkill& state = *AdvancedSkillState;
  // Both item tables are emptied, so no record of the earlier bank list or of another person's
  // goods can be matched with the new rows.
  state.BankItems.clear();
  state.AuthoriserItems.clear();
  MessageReader r(body);
  const int32_t owner = r.Id();
  // Stored before the count is looked at, so the owner is remembered even when the list turns out
  // empty.
  state.AuthoriserId = owner;
  // The length byte is read first and then that many bytes are stepped over, which brings the
  // reader to the record count.
  r.Skip(r.U8());  // the owner's name, not shown
  const uint16_t n = r.U16();
  std::vector<Deposit> records = ReadStorageRecords(r, n, Tqel_HighLevelSkill::kCenterEntries);
  if (n == 0) return ServiceNotice("此人的物流中心没有任何物品");
  state.AuthoriserItems = std::move(records);
  ShowLogisticsList("请选择欲提领物品", state.AuthoriserItems, OnAuthoriserTakeMany);
}

void Tgk_StageCtrl::HandleBankStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  if (r.U8() != 1) return ServiceNotice("把指定的物品放入钱庄失败");
  ServiceNotice("已成功把物品放入钱庄");
  // A collect takes from the other person's centre into the bank, so it is the authoriser's table
  // that shrinks here, not BankItems.
  if (AdvancedSkillState != nullptr) LowerStorageRow(AdvancedSkillState->AuthoriserItems);
}

void Tgk_StageCtrl::HandleLogisticsPermitList(uint8_t, const std::string& body) {
  if (AdvancedSkillState == nullptr) return;
  Tqel_HighLevelSkill& state = *AdvancedSkillState;
  // Emptied first, so a shorter list doesn't keep names from the previous one.
  state.PermitNames.fill(std::string());
  MessageReader r(body);
  size_t held = 0;
  while (!r.AtEnd()) {
    const std::string name = r.ShortString();
    // Five names at most: the rest of the list is read and dropped.
    if (held < state.PermitNames.size()) state.PermitNames[held++] = name;
  }
  // The same list answers three requests, and PermitAction tells which one was made: 1 goes on to
  // ask for a name to add, 2 for a name to remove, and anything else shows the list.
  if (state.PermitAction == 1) {
    // With all places taken no name is asked for. Four names still lead to the prompt.
    if (held >= state.PermitNames.size()) return ServiceNotice("授权人数已达上限");
    return AskPermitName("请输入对方姓名(授权)", &Tqel_HighLevelSkill::GrantCenterUser);
  }
  if (state.PermitAction == 2) return AskPermitName("请输入对方姓名(取消授权)", &Tqel_HighLevelSkill::RevokeCenterUser);
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->ClearRows();
  list->RowValues.clear();
  list->SetBounds(300, 200, 195, 194);
  list->PictureKey = "add001";
  list->Caption = "授权名单";
  list->CaptionColor = 0x0575;
  list->BigCaption = true;
  list->CaptionTop = 22;
  list->RowColor = 31;
  list->HoverRow = -1;
  list->OnChoose = nullptr;
  list->OnRightChoose = nullptr;
  list->OnHover = nullptr;
  // Unlike the authorisers' list this one adds every entry, so three names give three filled rows
  // and two blank ones.
  for (const std::string& name : state.PermitNames) list->AddRow(name);
  list->ShowList(1);
  list->RowLeft = 15;
  list->SetPageRows(26);
  list->SetRowsTop(58);
}

// ---- training, the working item, owls, servants and experts ---------------------------

void Tgk_StageCtrl::HandleLifeSkillPractice(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t index = r.U8();
  // Checked before the array is touched: indexes 0..10 are valid, and 11 throws with the role
  // unchanged.
  if (index >= kTrainedSkills) throw RangeError("188/54: skill index above 10");
  const uint8_t level = r.U8();
  if (OwnRole == nullptr) return;
  CommonSkillEntry& entry = OwnRole->CommonSkills[index];
  // The new level is written before the stop tests below, so the sum of levels already includes
  // it.
  entry.Level = level;
  entry.Exp = r.NonNegative();
  const uint16_t energy = r.U16();
  // The same energy value goes into the role's attribute 22 and into the last stop test.
  OwnRole->SetAttribute(22, energy);
  if (GameCursor != nullptr && GameCursor->Mode != 0) ServiceNotice("生活技能 修练中...");
  // Ends the training in a fixed order: the active flag drops before the notice and the kind is
  // cleared after it. A missing skill state still gets the notice.
  const auto stop = [](const char* text) {
    if (AdvancedSkillState != nullptr) AdvancedSkillState->TrainingActive = 0;
    ServiceNotice(text);
    if (AdvancedSkillState != nullptr) AdvancedSkillState->TrainingKind = 0;
  };
  // The upper-range practice (levels 71..100) is the advanced training;
  // the ordinary one goes up to 70.
  const uint8_t advanced = AdvancedSkillState != nullptr ? AdvancedSkillState->PracticeUpper : 0;
  // The limit of 400 on the sum goes before the level limit, so at most one of the two texts
  // appears. Ordinary practice goes on at 70 and stops at 71; the upper one goes on at 99 and
  // stops at 100.
  if (OwnRole->SumCommonSkillLevels() >= 400)
    stop("已超过技能修练等级");
  else if ((advanced == 0 && level > 70) || (advanced != 0 && level >= 100))
    stop("修练技能等级不符");
  // Tested on its own, so a lack of energy can add a second notice after a level stop.
  if (energy < MinTrainingEnergy) stop("精不足 无法修炼");
}

void Tgk_StageCtrl::HandleItemInUse(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  if (AdvancedSkillState == nullptr) return;
  // Item 0 means that no item is working any more: tick and name are both cleared, and no notice
  // is shown.
  if (item == 0) {
    AdvancedSkillState->ItemInUseTick = 0;
    AdvancedSkillState->ItemInUseName.clear();
    return;
  }
  AdvancedSkillState->ItemInUseName = ServiceItemName(item);
  AdvancedSkillState->ItemInUseTick = FrameNow;
  ServiceNotice(AdvancedSkillState->ItemInUseName + " 使用中");
}

void Tgk_StageCtrl::HandleOwlFinds(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  r.Skip(3);
  const uint8_t count = r.U8();
  ServiceNotice("你的枭找到了" + std::to_string(count) + "个" + ServiceItemName(item));
}

void Tgk_StageCtrl::HandleServantDismissed(uint8_t, const std::string&) {
  ServiceNotice("钱不够 仆人已解雇, 需重设炼炉状态");
  // Craft counter, furnace start and cursor are reset together, so that no part still shows work
  // going on. Each is guarded separately, as the furnace window may not be open.
  if (AdvancedSkillState != nullptr) AdvancedSkillState->CraftCount = 0;
  if (FurnaceWindow != nullptr) FurnaceWindow->CraftStart = 0;
  if (GameCursor != nullptr) {
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
  }
}

void Tgk_StageCtrl::HandleOwlsOut(uint8_t, const std::string& body) {
  MessageReader r(body);
  // A negative id ends the message; those before it are applied.
  while (!r.AtEnd())
    if (Tgk_Man* m = ManOnMap(r.Id())) m->OwlAtHome = 0;
}

void Tgk_StageCtrl::HandleOwlsAtHome(uint8_t, const std::string& body) {
  // The ids are collected before any character changes. Those not on the map are skipped and the
  // rest still handled.
  for (int32_t id : WholeIds(body)) {
    Tgk_Man* m = ManOnMap(id);
    if (m == nullptr) continue;
    m->OwlAtHome = 1;
    if (OwnRole != nullptr) OwnRole->OwlFlag = 1;
  }
}

void Tgk_StageCtrl::HandleOwlGone(uint8_t, const std::string&) {
  ServiceNotice("你雇用的枭已经飞走了");
  if (OwnRole != nullptr) OwnRole->OwlFlag = 1;
}

void Tgk_StageCtrl::HandleNpcTalkText(uint8_t, const std::string& body) {
  // A roadside encounter: the talk kind is the offset + 5 and the value the
  // server's outcome. An open talk keeps its kind and shows the new value;
  // nothing happens while the practice window is open.
  MessageReader r(body);
  const uint8_t offset = r.U8();
  const uint8_t value = r.U8();
  if (DrillWugonForm != nullptr && DrillWugonForm->Visible != 0) return;
  // The limit matters just for a new talk, since an open one keeps its kind. Offset 250 gives kind
  // 255 and passes; 251 would give 256, which a byte would turn into 0.
  if (!OrgTalkWindow && offset + 5 > 255) throw RangeError("188/61: talk kind above 255");
  OpenNpcTalk(OrgTalkWindow ? OrgTalkWindow->Kind : static_cast<uint8_t>(offset + 5), std::string(), value);
}

void Tgk_StageCtrl::HandleMasterLeft(uint8_t, const std::string& body) {
  MessageReader r(body);
  while (!r.AtEnd()) {
    const int32_t id = r.Id();
    const int32_t kind = r.I32();
    // Tested before the character is looked up, so a bad kind throws even for someone not on the
    // map. Pairs handled earlier in the message stay applied.
    if (kind < 0 || kind > 65535) throw RangeError("188/62: follower kind outside 0..65535");
    Tgk_Man* m = ManOnMap(id);
    if (m == nullptr) continue;
    // The kind picks the place: 59000..59999 goes to the fourth and any other non-zero kind to the
    // third, so 59001 and 58999 end up in different places. Kind 0 empties both.
    if (kind >= 59000 && kind <= 59999) {
      m->AttachFourth(kind);
    } else if (kind != 0) {
      m->AttachThird(kind);
    } else {
      // The notice is for entry 0 of the map's characters; others lose their followers silently.
      if (MapCharacters != nullptr && m == MapCharacters->GetByIndex(0))
        ServiceNotice("高手已离开, 从此要自食其力练功了");
      m->FreeThird();
      m->FreeFourth();
    }
  }
}

void Tgk_StageCtrl::HandleMeridiansEased(uint8_t, const std::string& body) {
  for (int32_t id : WholeIds(body)) {
    Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
    if (p == nullptr) continue;
    // The own role keeps a mark besides the one on the player object. It is set after the roster
    // lookup, so an id missing there marks neither.
    if (OwnRole != nullptr && id == OwnRole->Id) OwnRole->MeridiansOpened = 1;
    p->MeridiansEased = 1;
  }
}

void Tgk_StageCtrl::HandleSkyChange(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t code = r.U8();
  const uint8_t strength = r.U8();
  // Strength 1 is the most.
  if (strength >= 1 && strength <= 3) ServerWeather.Amount = static_cast<uint8_t>(4 - strength);
  static constexpr uint8_t kKinds[] = {0, 2, 3, 5, 4, 6};
  // Lightning leaves the current kind in place and returns before the weather is set again. On a
  // map that doesn't show that kind there is neither sound nor flash.
  if (code == 6) {
    // Lightning over the weather that the map shows.
    if (!MapShowsWeather(ServerWeather.Kind)) return;
    PlayEffectSound("lighten", true);
    if (GameScene != nullptr) {
      GameScene->ThunderOn = 1;
      GameScene->ThunderTick = FrameNow;
    }
    return;
  }
  if (code == 0) {
    // Clears kind and amount together, including an amount just taken from this message, and the
    // lightning ends with it.
    ServerWeather = {};
    if (GameScene != nullptr) {
      GameScene->ThunderOn = 0;
      GameScene->ThunderTick = 0;
    }
  } else if (code < std::size(kKinds)) {
    // Codes 1..5 go through the table, so code 3 becomes kind 5 and code 4 stays kind 4.
    ServerWeather.Kind = kKinds[code];
  } else if (code == 7) {
    // Code 7 is kind 2 like code 1, but with the amount fixed at 3 whatever strength was sent.
    ServerWeather.Kind = 2;
    ServerWeather.Amount = 3;
  } else {
    return;
  }
  // The manager is made on the first change that gets this far and then reused.
  if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
  // On a map without that weather the values wait for the next map.
  if (MapShowsWeather(ServerWeather.Kind)) SeasonWeather->SetWeather(ServerWeather.Kind, ServerWeather.Amount);
}

void Tgk_StageCtrl::HandleCharacterEffectMark(uint8_t, const std::string& body) {
  MessageReader r(body);
  Tgk_Man* m = ManOnMap(r.I32());
  if (m == nullptr) return;
  m->TripleActive = 1;
  m->StartTripleEffect();
}

// ---- the faction merge's notices ---------------------------------------------------------

void Tgk_StageCtrl::HandleSectMergeAgreed(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t id = r.U16();
  // An id that isn't in the faction table is ignored, so the box never opens for an unknown
  // faction.
  if (FactionTable == nullptr || FactionTable->IndexOfId(id) < 0) return;
  std::string text = Tgk_ManManager::GetFactionName(id) + "同意并派";
  // The cut comes after the ending is joined on, so a long name costs the ending its last bytes:
  // 30 bytes lose the final 2.
  if (text.size() > 28) text.resize(28);
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

void Tgk_StageCtrl::HandleSectStoreTooFull(uint8_t, const std::string&) {
  ServiceNotice("门派仓库的东西太多,无法被并");
}

void Tgk_StageCtrl::HandleSectMergeMasterAgreed(uint8_t, const std::string& body) {
  MessageReader r(body);
  ServiceNotice("门主同意将" + Tgk_ManManager::GetFactionName(r.U16()) + "并入");
}

// ---- the treasure box --------------------------------------------------------------------

void Tgk_StageCtrl::HandleTreasureBox(uint8_t, const std::string& body) { OpenJewelBox(body); }

void Tgk_StageCtrl::HandleTreasureBoxStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const uint8_t count = r.U8();
  ServiceNotice("已成功放置" + std::to_string(count) + "颗" + ServiceItemName(item));
  // The server's confirmation closes the box, after the notice with the count and item is out.
  CloseTreasureBox();
}

void Tgk_StageCtrl::HandleTreasureBoxTaken(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const uint8_t count = r.U8();
  ServiceNotice("已成功提领" + std::to_string(count) + "颗" + ServiceItemName(item));
  // Taking gems out ends the same way as storing them, through the shared close that also copes
  // with a box window already gone.
  CloseTreasureBox();
}
