// The choice kinds that read the stage's weapon and altar records, the
// server list, the pets and the own character's arts: practice puppets (2),
// weapon attributes and burst arts (6, 7, 23, 24), the fast-walking item
// (8), the pet merchant call (11), renaming (12), the second treasure list
// (15), moving server (18), the guardian-god altars (32..36) and the
// true-martial values (45).
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_art_rules.h"
#include "features/pets/vy_petstoreform.h"
#include "net/gk_commute.h"
#include "platform/data_path.h"
#include "platform/random.h"
#include "res/choice_tables.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "stage/guardian_gods.h"
#include "ui/choice_popup.h"
#include "ui/gk_menuhandler.h"
#include "res/filelog.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"
#include "windows/choice_kinds.h"
#include "windows/choice_kinds_rows.h"
#include "windows/choice_answers.h"
#include "windows/gk_deleteroleform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_commandform.h"
#include "windows/item_use.h"
#include "windows/tev_store.h"
#include "windows/vrn_kfmanager.h"
#include "windows/vy_faceoffform.h"
#include "world/gk_scenectrl.h"

namespace choicekinds {

namespace {

// Indexed by level minus one and read by both the row text and the question, so row n, level n and
// entry n - 1 must stay in step.
const char* const kPuppetLevels[6] = {"一", "二", "三", "四", "五", "六"};
const char* const kPuppetNotes[6] = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                     "适合实战5千万玩家", "适合实战1亿玩家",  "适合实战1亿5千万玩家"};
const char* const kWeaponAttributeRows[11] = {
    "视(战斗中才有效)", "隐(战斗中才有效)", "召(战斗中才有效)",       "唤(战斗中才有效)",
    "爆(需指定武功)",   "回(战斗与非战斗皆有效)", "吸(非战斗中无效)", "补(非战斗中无效)",
    "攻(战斗中才有效)", "防(战斗中才有效)", "反(战斗中才有效)"};
// Attribute codes 1..17 by name (5..10 have none).
const char* const kAttributeNames[18] = {"", "视", "隐", "召", "唤", "", "", "", "", "",
                                         "", "爆", "回", "吸", "补", "攻", "防", "反"};
// Serves as the row text and as the name in the question. The position is also the case number in
// PetServiceRefusal and the row tested in OnPetCallConfirmed, so the three change together.
const char* const kPetServices[6] = {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝",
                                     "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
// Maximum is only printed after the slash in the row; the value itself is not clamped to it. Hint
// is drawn while the row is hovered.
struct TrueMartialEffect {
  const char* Name;
  int32_t Maximum;
  const char* Hint;
};
// The order must match OwnRole->TrueMartialValues, because FillTrueMartial reads both with the
// same index, and OnPowerRowHover uses the hovered index on this table directly.
const TrueMartialEffect kTrueMartial[7] = {
    {"破甲霹雳式", 800, "每1点增加角色物理攻1"},       {"玉锁金钟诀", 800, "每1点增加角色物理防1"},
    {"掷象爆击篇", 650, "每10点增加角色爆击率1%"},    {"御风闪避经", 650, "每10点增加角色闪避率1%"},
    {"凌云反击式", 450, "每10点增加角色反击率1%"},    {"玄修天勤篇", 500, "每10点增加自修所获得的熟练度+1"},
    {"傲天属性诀", 250, "每10点增加任一属性1点"}};

void Notice(const std::string& text) { LogNotice(text.c_str()); }

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void Try(Send send) {
  // Only exceptions derived from std::exception are swallowed. The caller gets no result and
  // carries on after the call as if the request had gone out.
  try {
    send();
  } catch (const std::exception&) {
  }
}

// The worn weapon (slot 6) of the own role.
const WornItemSlot* WornWeapon() { return OwnRole != nullptr ? &OwnRole->WornSlots[5] : nullptr; }

// The first of the records [first, last] that belongs to the worn weapon.
const Tgk_StageCtrl::WeaponAttributeRecord* WornRecord(bool growth, size_t first, size_t last) {
  // A worn slot with item id 0 counts as no weapon, so its key is never compared with the records.
  const WornItemSlot* worn = WornWeapon();
  if (GameStage == nullptr || worn == nullptr || worn->ItemId == 0) return nullptr;
  // Both ends are included and neither is checked against the array here, so the caller must pass
  // indexes that exist. The callers start at 1.
  for (size_t i = first; i <= last; ++i) {
    const auto& r = growth ? GameStage->OwnWeaponAttributes[i] : GameStage->WeaponAttributes[i];
    // The match is on the key, not on the item id, and the first record with that key wins.
    if (r.Key == worn->SecondKey) return &r;
  }
  return nullptr;
}

// The art class of a made-by-class weapon's item id; -1 for another id.
int32_t ClassOfAttributeWeapon(uint16_t id) {
  // Spans are inclusive at both ends: 13105 and 13109 both give class 5, while 13110 lies in no
  // span and gives -1.
  struct Span {
    uint16_t First, Last;
    int32_t Class;
  };
  static constexpr Span kSpans[] = {{11180, 11184, 1}, {12181, 12185, 3}, {13105, 13109, 5},
                                    {14095, 14099, 2}, {15119, 15123, 4}, {18120, 18124, 12}};
  for (const Span& s : kSpans)
    if (id >= s.First && id <= s.Last) return s.Class;
  // FillArtsOfClass adds no rows for a negative class, so an item id outside the spans simply
  // leaves the list empty.
  return -1;
}

// The own arts that fit the weapon class: row number prefix and name, the
// art id kept per row. Art 2708 also fits class 12.
void FillArtsOfClass(TMir_Form& list, int32_t weaponClass) {
  if (OwnRole == nullptr || weaponClass < 0) return;
  int32_t n = 0;
  for (const MartialArtSlot& slot : OwnRole->MartialArts) {
    const int32_t id = slot.ArtId;
    // Skips unused slots (id 0) and ids outside 1..9999 before the art table is asked about them.
    if (id < 1 || id > 9999) continue;
    const KFAtrRecord* atr = KFData != nullptr ? KFData->FindAtrRecord(id) : nullptr;
    // An art without a record fits nothing, except 2708, which is taken for class 12 even when
    // KFData has no record of it or is not loaded.
    const bool fits = (atr != nullptr && atr->Category1 == weaponClass) || (id == 2708 && weaponClass == 12);
    if (!fits) continue;
    const std::string name = KFData != nullptr ? KFData->GetKFName(id) : std::string();
    // The counter moves only for arts that fit, so the printed number equals the row. RowValues
    // grows in the same step: the answer handlers take the art of row r from RowValues[r - 1].
    list.AddRow(std::to_string(++n) + "." + name);
    list.RowValues.push_back(id);
  }
}

// The row text from its third byte: for rows 10 and up the period and name.
std::string FromThirdByte(const TMir_Form* list, int32_t row) {
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->Rows.size()) return std::string();
  const std::string& text = list->Rows[static_cast<size_t>(row - 1)];
  // The length test keeps substr from throwing on a text shorter than two bytes.
  return text.size() > 2 ? text.substr(2) : std::string();
}

int32_t CurrentMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// The current altar 1..2, 0 for none.
int32_t CurrentAltar() { return SelectedGuardianSlot(); }

// The address the stage connected to (or was switched to), as server.ini
// writes it; before that, the connection's remote address.
std::string CurrentServerAddress() {
  if (GameStage != nullptr && !GameStage->GatewayAddress.empty()) return GameStage->GatewayAddress;
  if (GameLink == nullptr) return std::string();
  // RemoteAddress may throw, and the empty string then stands for an unknown address. Both users
  // test for empty first, so no row is marked as current and no server is refused as the current
  // one.
  try {
    return GameLink->RemoteAddress();
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace

// ---- kind 2 ----

bool FillPuppets(TMir_Form& list, const std::string& data) {
  // The payload is the inventory item to use up. OnPuppetConfirmed treats -1 as no item and then
  // neither uses anything nor starts the fight.
  list.Context = Decimal(data, -1);
  for (int i = 0; i < 6; ++i)
    list.AddRow(std::string(kPuppetLevels[i]) + "级" + "练功木偶" + "  (" + kPuppetNotes[i] + ")");
  return true;
}

// The question names the level under the tag row + 11; the answer uses
// the puppet and fights its opponent 12020 + level.
constexpr int32_t kPuppetTag = 11;

// Like the other choice handlers that ask first, this one changes nothing itself: it packs the row
// into the question's tag and leaves the work to the confirm handler. Row 3 gives tag 14, which is
// turned back into level 3 and opponent 12023.
void OnPuppetChosen(void* context, int32_t row) {
  if (row < 1 || row > 6 || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(row + kPuppetTag,
                               std::string("确定选择「") + kPuppetLevels[row - 1] + "级" + "练功木偶" + "」",
                               OnPuppetConfirmed, ListOf(context));
}

void OnPuppetConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t level = tag - kPuppetTag;
  // The tag is checked again after the offset is taken off, since it picks the opponent number.
  if (level >= 1 && level <= 6 && list->Context != -1) {
    UseInventoryItem(list->Context);
    // Drawn once here and captured by value, so the request carries exactly this number.
    const int64_t roll = RandomBelow(99999);
    if (GameSender != nullptr)
      Try([level, roll] { GameSender->SendAttack(0, 1, 1, 0, 3, 0, 0, 12020 + level, roll, 0, 0); });
    list->Context = 0;
  }
  list->RowNames.clear();
}

// ---- kinds 6 and 7 ----

bool FillWeaponAttributes(TMir_Form& list, const std::string& data) {
  // Kept for the answer: AddWeaponPropertyPoint sends this number as 16 bits, or passes it on to
  // kind 7 as decimal text.
  list.Context = Decimal(data, 0);
  // Without a growth record for the worn weapon the eleven rows are still listed, just without the
  // added values.
  const auto* record = WornRecord(true, 1, 4);
  for (int n = 1; n <= 11; ++n) {
    std::string row = (n < 10 ? " " : "") + std::to_string(n) + "." + kWeaponAttributeRows[n - 1];
    if (record != nullptr)
      for (const auto& pair : record->Pairs) {
        // The inverse of PropertyCode. A pair with code 3 is added to row 3, and one with code 13
        // to row 7, because 13 = 7 + 6. Codes 5..10 match no row and are not shown.
        const int code = pair[0];
        if ((code >= 1 && code <= 4 && code == n) || (code >= 11 && code <= 17 && code == n + 6))
          row += "  +" + std::to_string(pair[1]);
      }
    list.AddRow(row);
  }
  return true;
}

void AfterWeaponAttributes(TMir_Form& list) { list.ExtraStyle = 1; }

bool FillBurstArts(TMir_Form& list, const std::string& data) {
  list.Context = Decimal(data, 0);
  const auto* record = WornRecord(true, 1, 2);
  // The record's class is one above the art class, except that 1 stands for 12: a record class of
  // 4 lists the arts of class 3. A record class of 0 becomes -1 and lists nothing.
  if (record != nullptr) FillArtsOfClass(list, record->WeaponClass == 1 ? 12 : record->WeaponClass - 1);
  return true;
}

// ---- kinds 23 and 24 ----

bool FillBurstArts2(TMir_Form& list, const std::string& data) {
  list.Context = Decimal(data, 0);
  const auto* record = WornRecord(false, 1, 20);
  // Here the class comes from the item id through the span table, not from a class field as in
  // kind 7. An id outside the spans leaves the list without rows.
  if (record != nullptr) FillArtsOfClass(list, ClassOfAttributeWeapon(record->ItemId));
  return true;
}

bool FillForgetAttributes(TMir_Form& list, const std::string&) {
  const auto* record = WornRecord(false, 1, 20);
  // No record is not a failure: the list stays without rows and the fill still returns true.
  if (record == nullptr) return true;
  for (const auto& pair : record->Pairs) {
    // A pair with a zero code or a zero level holds no property, so it gets no row.
    if (pair[0] == 0 || pair[1] == 0) continue;
    // The table ends at code 17. A higher code gets an empty name instead of reading past the end,
    // and its row is still listed.
    const std::string name = pair[0] < 18 ? kAttributeNames[pair[0]] : "";
    list.AddRow("属性:" + name + "  " + " 等级:" + std::to_string(pair[1]));
    // Names and codes are added together so that one row number reads both. OnForgetPropertyChosen
    // takes the name for its question, and the confirm handler takes the code for the message.
    list.RowNames.push_back(name);
    list.RowValues.push_back(pair[0]);
  }
  return true;
}

// ---- kind 8 ----

bool FillSpeedWalk(TMir_Form& list, const std::string& data) {
  list.AddRow("加速行走");
  list.AddRow("记忆此地");
  list.AddRow("选择欲前往的记忆点");
  // Not a label for a row: the payload is parked in RowNames[0] until a row is clicked, when
  // OnMovementArtChosen passes it on to kind 9.
  list.RowNames.push_back(data);
  return true;
}

void OnMovementArtChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  // Row 1 goes out at once and skips the prepared art and place checks below, which apply to rows
  // 2 and 3 only.
  if (row == 1) {
    if (GameSender != nullptr) Try([] { GameSender->SendUseInnerForce(5, 0); });
    return;
  }
  if (row != 2 && row != 3) return;
  // The walk uses the light-foot art in the third prepared slot.
  if (OwnRole == nullptr || OwnRole->PreparedArts[2] != 1305) return;
  if (GameScene != nullptr && GameScene->CommandForbiddenHere(5) != 0) return;
  // Only travelling to a remembered place is checked against the map. Remembering the current
  // place (row 2) passes this test.
  if (row == 3 && MemoryWalkRefused(CurrentMap())) {
    Notice("此场景无法使用此物品");
    return;
  }
  // Copied out before kind 9 is asked for, because asking for a kind closes the open list first.
  const std::string saved = list->RowNames.empty() ? std::string() : list->RowNames[0];
  // The payload of kind 9 is the clicked row, 2 or 3, followed by the payload this list was opened
  // with.
  ShowChoicePopupByKind(0, 9, Msg({row}) + saved);
}

// ---- kind 11 ----

bool FillPetServices(TMir_Form& list, const std::string& data) {
  // The payload is the remaining uses, "@", then the item: "5@12" shows 5 uses and keeps item 12.
  // Without "@" the whole text is shown as the uses and the item is -1.
  const size_t at = data.find('@');
  const std::string uses = data.substr(0, at);
  list.Context = at == std::string::npos ? -1 : Decimal(data.substr(at + 1), -1);
  list.Header1 = "剩余使用次数:" + uses;
  list.Header1Left = 146;
  list.Header1Top = 50;
  for (const char* service : kPetServices) list.AddRow(service);
  return true;
}

namespace {

// A selector outside 1..5 means that no pet is following.
bool PetFollows() { return OwnRole != nullptr && OwnRole->PetSelector >= 1 && OwnRole->PetSelector <= 5; }
bool PetAway() {
  if (MapCharacters == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  return own.Pet != nullptr && (own.Pet->Away != 0 || own.Pet->HiddenAway != 0);
}
// Looks through all pet slots, not just the selected one; a Used value above 1 marks a pet that
// can be collected.
bool PetDeposited() {
  return OwnRole != nullptr &&
         std::any_of(std::begin(OwnRole->Pets), std::end(OwnRole->Pets), [](const auto& p) { return p.Used > 1; });
}
uint32_t Money() { return OwnRole != nullptr ? OwnRole->Money : 0; }
bool PetCarries() {
  // Must come first: it guarantees a selector of 1..5, which makes the index on the next line
  // valid.
  if (!PetFollows()) return false;
  return OwnRole->Pets[OwnRole->PetSelector - 1].Money != 0 || Tgk_Role::PetBagsHaveItems();
}

// The first refusal of a pet service, or empty when it may go ahead.
std::string PetServiceRefusal(int32_t row) {
  const char* const kNoPet = "目前无Q宝跟随,无法使用此指令";
  const char* const kNoMoney = "银两不足,无法使用此功能";
  // The cases follow the order of kPetServices. Within a case the first condition that holds
  // decides the message, so their order is what the player sees when several apply.
  switch (row) {
    case 1:
      if (OwnRole != nullptr && OwnRole->PetListFull()) return "你目前拥有的Q宝已达最大数量,无法再雇用!";
      if (PetFollows()) return "身上已有一只Q宝,无法再购买,请先寄养";
      return "";
    case 2:
      if (!PetFollows()) return kNoPet;
      if (PetAway()) return "目前Q宝外出,无法治疗";
      // Exactly 500 is enough; only a smaller sum is refused. The limits of 1000 and 100 below
      // work the same way.
      if (Money() < 500) return kNoMoney;
      return "";
    case 3:
      // Testing this first does not hide the message for a missing pet, because PetCarries is
      // false when no pet follows.
      if (PetCarries()) return "目前Q宝还有金钱或物品,无法寄养";
      if (!PetFollows()) return kNoPet;
      if (PetAway()) return "目前Q宝外出,无法寄放Q宝";
      if (Money() < 1000) return kNoMoney;
      return "";
    case 4:
      if (!PetDeposited()) return "目前无Q宝可供领取";
      if (PetFollows()) return "身上已有一只Q宝,无法再领取,请先寄养";
      return "";
    case 6:
      if (!PetFollows()) return kNoPet;
      if (PetAway()) return "目前Q宝外出,无法休息";
      if (Money() < 100) return kNoMoney;
      return "";
    // Row 5, the supplies shop, has no condition and ends up here.
    default:
      return "";
  }
}

}  // namespace

// The question names the service under the tag row + 30; the checks run
// on the answer, and the scroll is used only when the service goes ahead.
constexpr int32_t kPetCallTag = 30;

void OnPetCallChosen(void* context, int32_t row) {
  if (row < 1 || row > 6 || SharedConfirmBox == nullptr) return;
  // Row 4 is sent as tag 34 and read back as 34 - 30 = 4.
  SharedConfirmBox->AskWithTag(row + kPetCallTag, std::string("确定选择「") + kPetServices[row - 1] + "」",
                               OnPetCallConfirmed, ListOf(context));
}

void OnPetCallConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  const int32_t row = tag - kPetCallTag;
  if (!ok || list == nullptr || row < 1 || row > 6) return;
  // Asked at the answer rather than at the click, so it judges the pet and the money as they are
  // when the player confirms.
  const std::string refusal = PetServiceRefusal(row);
  if (!refusal.empty()) {
    Notice(refusal);
    return;
  }
  UseInventoryItem(list->Context);
  // Buying only opens the pet store; none of the requests below is sent for it.
  if (row == 1) {
    OpenPetStore();
    return;
  }
  // The store window is created before the service is requested, and also when there is no sender.
  if (row == 5) TTev_Store::Create();
  if (GameSender == nullptr) return;
  // The row is captured by value and never changes, so exactly one of these requests is made for
  // rows 2..6.
  Try([row] {
    if (row == 2) GameSender->SendHealPet();
    if (row == 3) GameSender->SendDepositPet();
    if (row == 4) GameSender->SendTakeOutPet();
    if (row == 5) GameSender->SendOpenService(145);
    if (row == 6) GameSender->SendRestPet();
  });
}

// ---- kind 12 ----

bool FillRename(TMir_Form& list, const std::string&) {
  list.AddRow("1.更改外号");
  list.AddRow("2.更改名称(需扣除游戏点数100点)");
  return true;
}

// The prompts answer through the command bar, which checks the text.
void OnRenameChosen(void*, int32_t row) {
  if (SharedTextPrompt == nullptr) return;
  if (row == 1) {
    // The callback ignores the dialog's context and reads CommandBar when the answer arrives, so
    // the null test applies to the bar as it is at that moment.
    SharedTextPrompt->AskText(
        "请输入新的外号",
        [](DialogContext, bool ok, const std::string& text) {
          if (CommandBar != nullptr) CommandBar->OnNewNicknameEntered(ok, text);
        },
        CommandBar);
  } else if (row == 2) {
    // After a server switch the name cannot be changed.
    if (GameLink != nullptr && GameLink->OnSecondServer) return;
    SharedTextPrompt->AskText(
        "确定选择「更改名称」(确认后,将扣除游戏点数100点)",
        [](DialogContext, bool ok, const std::string& text) {
          if (CommandBar != nullptr) CommandBar->OnNewNameEntered(ok, text);
        },
        CommandBar);
  }
}

// ---- kind 15 ----

bool FillTreasure2(TMir_Form& list, const std::string& data) {
  // Each limited row takes two payload bytes, shown as a pair: bytes 1 and 3 at the start read
  // "1/3". The third row has no limit and takes none.
  list.AddRow("1.人物三转            " + std::to_string(ByteAt(data, 0)) + "/" + std::to_string(ByteAt(data, 1)));
  list.AddRow("2.属性提升            " + std::to_string(ByteAt(data, 2)) + "/" + std::to_string(ByteAt(data, 3)));
  list.AddRow("3.随机财富           不 限");
  return true;
}

void OnTurnRewardChosen(void* context, int32_t row) {
  static const char* const kNames[3] = {"人物三转", "属性提升", "随机财富"};
  if (SharedConfirmBox == nullptr) return;
  const std::string question =
      row >= 1 && row <= 3 ? std::string("确定选择「") + kNames[row - 1] + "」" : std::string();
  // The row itself is the tag here, without an offset, and the confirm handler compares the tag
  // directly with 1..3.
  SharedConfirmBox->AskWithTag(row, question, OnTurnRewardConfirmed, ListOf(context));
}

void OnTurnRewardConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok) return;
  // The last byte is the row plus 6: row 2 sends 8 and row 3 sends 9. Row 1 belongs to the same
  // series with 7, but has to pass the conditions below before it is sent.
  if (tag == 2 || tag == 3) {
    Queue(Msg({155, 56, tag + 6}));
  } else if (tag != 1) {
  } else if (OwnRole == nullptr || OwnRole->MeridiansOpened == 0) {
    Notice("尚未舒精活脉");
  } else if (OwnRole->ThirdRebirthDone != 0) {
    Notice("选项不符,你已完成人物三转");
  } else if (!CanTakeThirdRebirth()) {
    Notice("条件不足");
  } else {
    // Reached only when the meridians are opened, the third rebirth is not yet marked as done and
    // its conditions are met. The request goes out before the face chooser appears.
    Queue(Msg({155, 56, 7}));
    // The flag is set only when the chooser is made here: a chooser left
    // from before is shown again as it is.
    if (FaceChooserWindow == nullptr) {
      OwnRole->ThirdRebirthDone = 1;
      FaceChooserWindow = new Tvy_FaceOffForm();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FaceChooserWindow);
    }
    // Without a character table the chooser is still shown, with 0 for both profession and figure.
    const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
    FaceChooserWindow->ShowChooser(own != nullptr ? own->GetProfession() : 0, own != nullptr ? own->GetFigure() : 0, 3);
  }
  // Runs after every accepted question, including one refused with a notice; a declined question
  // returns earlier and leaves the names alone.
  if (list != nullptr) list->RowNames.clear();
}

// ---- kind 18 ----

// server.ini: per line the name before the first "*" and the address up to
// the next "*" (a line without "*" is all address); the list's 100 entries,
// further lines ignored. A missing file is an empty list.
void ReadServerList(TMir_Form& list) {
  // Blanked before reading, so a shorter or missing file leaves no entries from the last time. The
  // pending address goes too, so an earlier choice cannot carry over.
  for (auto& e : list.EntryPairs) e = {};
  list.PendingText.clear();
  // An unset program directory means the current one.
  const auto path = DataPath::Find(ProgramDir.empty() ? "." : ProgramDir, "server.ini");
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  // The index is tested before getline, so reading stops once the entries are full. It moves on
  // only when an entry is stored, and an empty line also takes one, with an empty name and
  // address.
  for (size_t i = 0; i < list.EntryPairs.size() && std::getline(in, line);) {
    // The file is opened in binary mode, so a line ending of "\r\n" leaves the "\r" behind; it
    // would otherwise become part of the address and spoil the comparison with the current server.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t star = line.find('*');
    std::string name = star == std::string::npos ? std::string() : line.substr(0, star);
    std::string address = star == std::string::npos ? line : line.substr(star + 1);
    const size_t star2 = address.find('*');
    if (star2 != std::string::npos) address.resize(star2);
    list.EntryPairs[i++] = {name, address};
  }
}

bool FillServers(TMir_Form& list, const std::string&) {
  list.RowColor = 2113;
  ReadServerList(list);
  const std::string current = CurrentServerAddress();
  for (size_t i = 0; i < list.EntryPairs.size(); ++i) {
    const auto& [name, address] = list.EntryPairs[i];
    // Drops empty lines and lines without "*", since both were stored without a name.
    if (name.empty()) continue;
    list.AddRow(!current.empty() && address == current ? name + " (※目前)" : name);
    // Rows and entries drift apart when entries are skipped, so each row keeps its entry's index.
    // If only entries 0 and 2 have names, row 2 holds the value 2.
    list.RowValues.push_back(static_cast<int32_t>(i));
  }
  return true;
}

namespace {

// The server list entry of a row (rows skip entries without a name).
const std::pair<std::string, std::string>* ServerEntry(const TMir_Form* list, int32_t row) {
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return nullptr;
  const int32_t i = RowValue(list->RowValues, row);
  // The stored index is checked as well as the row, so a bad value gives no entry instead of a
  // read past the list.
  if (i < 0 || static_cast<size_t>(i) >= list->EntryPairs.size()) return nullptr;
  return &list->EntryPairs[static_cast<size_t>(i)];
}

// The question's tag carries the row: row + 17 - 1.
constexpr int32_t kMigrationTag = 16;

}  // namespace

void OnMigrationServerChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  const auto* entry = ServerEntry(list, row);
  if (entry == nullptr) return;
  const std::string current = CurrentServerAddress();
  // When the current address is unknown, nothing is refused here and the choice goes on to the
  // question.
  if (!current.empty() && entry->second == current) {
    Notice("不可「移民」至原伺服器,请重新设定");
    return;
  }
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(row + kMigrationTag, "确定选择「" + entry->first + "」？",
                                 OnMigrationServerConfirmed, list);
}

void OnMigrationServerConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  // The entry is looked up again from the tag, so the address comes from the list as it is at the
  // answer.
  const auto* entry = ServerEntry(list, tag - kMigrationTag);
  // Only an address read from the list, and never an empty one, goes to
  // the password window.
  if (entry == nullptr || entry->second.empty()) return;
  // Set before the password is asked for, so the chosen address is already in place when that
  // window opens.
  list->PendingText = entry->second;
  AskPasswordConfirm(8);
  list->RowNames.clear();
}

// ---- kinds 32..36 ----

bool FillOfferings(TMir_Form& list, const std::string&) {
  for (uint16_t id : {44093, 44091}) {
    // The name is shown and the id kept in RowValues for the same row; OnOfferingChosen sends the
    // id from there and never reads the text.
    list.AddRow(Pad(ItemName(id), 20));
    list.RowValues.push_back(id);
  }
  return true;
}

void OnOfferingChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  // The item id goes out as a word, followed by the current god slot, or 0 without a stage.
  Queue(Msg({49, 141}) + Word(RowValue(list->RowValues, row)) + Msg({GameStage != nullptr ? GameStage->GuardianGodSlot : 0}));
}

bool FillFlowers(TMir_Form& list, const std::string&) {
  const int32_t b = CurrentAltar();
  // Without an altar there is no flower value to show. This is the one fill in these kinds that
  // returns false.
  if (b == 0) return false;
  list.AddRow(Pad("供花值:" + std::to_string(GuardianGod(b).Flower) + "/9", 20));
  return true;
}

void OnFlowerOfferChosen(void*, int32_t) {
  // The altar is read again at the click, and the row is ignored because the list has just one.
  const int32_t b = CurrentAltar();
  if (b != 0) Queue(Msg({49, 142}) + Word(37185) + Msg({b}));
}

namespace {

// The slots with a god; `away` picks those entrusted for worship, otherwise
// those at home.
void FillGodSlots(TMir_Form& list, bool away) {
  for (int32_t m = 1; m <= 2; ++m) {
    const GuardianGodRecord g = GuardianGod(m);
    // Empty slots and gods in the other state are skipped, so a row is not a slot. If only slot 2
    // qualifies, it becomes row 1 with the value 2.
    if (g.Kind == 0 || g.Away() != away) continue;
    const std::string name = GuardianGodName(g.Kind);
    list.AddRow(Pad(name, 20));
    list.RowNames.push_back(name);
    list.RowValues.push_back(m);
  }
}

// The question names the row's god under the tag row; the answer reads the
// slot back through the tag.
void AskGodSlot(void* context, int32_t row, void (*answer)(void*, bool, int32_t)) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size() ||
      SharedConfirmBox == nullptr)
    return;
  // The tag is the row, not the slot; SendForGodSlot turns it into the slot through RowValues.
  SharedConfirmBox->AskWithTag(row, "确定选择「" + RowName(list, row) + "」？", answer, list);
}

void SendForGodSlot(void* context, bool ok, int32_t tag, const std::string& request) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr || tag < 1 || static_cast<size_t>(tag) > list->RowValues.size()) return;
  // The slot is added as the last part of the request: recalling the god in slot 2 sends 49, 148,
  // 2, 2.
  Queue(request + Msg({RowValue(list->RowValues, tag)}));
}

// The god lists of the piety and level items: slot 1 then 2 when occupied.
void ShowGodList(bool level) {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  // This list is set up by hand and not through a kind, so it has to close an open list itself.
  list->CloseList();
  list->PictureKey = "cwugon1";
  list->SetBounds(290, 115, 274, 184);
  list->CaptionTop = 35;
  list->Header1Top = 64;
  list->CaptionColor = 31;
  list->Header1Color = 0xF800;
  list->RowColor = 2113;
  list->Header1Left = 64;
  list->RowLeft = 72;
  list->Caption = "请选择守护神";
  list->Header1 = level ? " 守护神    等级" : " 守护神    虔诚度";
  int32_t rows = 0;
  for (int32_t j = 1; j <= 2; ++j) {
    // Cleared one step at a time while the rows are packed to the front. The row count never
    // exceeds j, so a cleared place is not one already filled. With only slot 2 occupied, place 2
    // is cleared and the god's kind goes into place 1.
    list->RowIds3[static_cast<size_t>(j)] = 0;
    const GuardianGodRecord g = GuardianGod(j);
    if (g.Kind == 0) continue;
    list->RowIds3[static_cast<size_t>(++rows)] = g.Kind;
    list->AddRow(std::string(GuardianGodName(g.Kind)) + "    " +
                 (level ? std::to_string(g.Level) + "/10" : std::to_string(g.Piety) + "/100"));
    // Keeps the slot behind the row, since an empty slot 1 makes slot 2 the first row.
    list->RowValues.push_back(j);
  }
  // The two lists differ only in heading, shown value and this handler, which decides the item
  // number that is sent.
  list->OnChoose = level ? OnGodLevelChosen : OnGodPietyChosen;
  list->ChooseContext = list;
  list->ShowList(1);
  list->SetRowsTop(93);
  list->SetPageRows(25);
}

}  // namespace

// Only gods at home can be entrusted or dismissed, and only those away can be recalled, so the two
// flags below must match the requests of the confirm handlers.
bool FillEntrustGods(TMir_Form& list, const std::string&) {
  FillGodSlots(list, false);
  return true;
}
bool FillRecallGods(TMir_Form& list, const std::string&) {
  FillGodSlots(list, true);
  return true;
}
bool FillDismissGods(TMir_Form& list, const std::string&) {
  FillGodSlots(list, false);
  return true;
}
void OnEntrustGodChosen(void* context, int32_t row) { AskGodSlot(context, row, OnEntrustGodConfirmed); }
// Entrusting and recalling share the request 49, 148 and differ only in the third number, 1 here
// and 2 for recalling. Dismissing uses 49, 149.
void OnEntrustGodConfirmed(void* list, bool ok, int32_t tag) { SendForGodSlot(list, ok, tag, Msg({49, 148, 1})); }
void OnRecallGodChosen(void* context, int32_t row) { AskGodSlot(context, row, OnRecallGodConfirmed); }
void OnRecallGodConfirmed(void* list, bool ok, int32_t tag) { SendForGodSlot(list, ok, tag, Msg({49, 148, 2})); }
void OnDismissGodChosen(void* context, int32_t row) { AskGodSlot(context, row, OnDismissGodConfirmed); }
void OnDismissGodConfirmed(void* list, bool ok, int32_t tag) { SendForGodSlot(list, ok, tag, Msg({49, 149})); }

void OnGodPietyChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  // The piety and level items share the request 49, 172; the item number in the word tells them
  // apart.
  Queue(Msg({49, 172}) + Word(37284) + Msg({RowValue(list->RowValues, row)}));
}

void OnGodLevelChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  const int32_t slot = RowValue(list->RowValues, row);
  // The level is read from the slot at the click, not taken from the row text. Level 9 still goes
  // out, and 10 is refused with a notice.
  if (GuardianGod(slot).Level >= 10) {
    LogNotice("守护神等级已达上限");
    return;
  }
  Queue(Msg({49, 172}) + Word(37338) + Msg({slot}));
}

}  // namespace choicekinds

void ShowGodPietyList() { choicekinds::ShowGodList(false); }
void ShowGodLevelList() { choicekinds::ShowGodList(true); }

namespace choicekinds {

// ---- kind 45 ----

namespace {

}  // namespace

bool FillTrueMartial(TMir_Form& list, const std::string&) {
  for (size_t i = 0; i < 7; ++i) {
    // Without an own role all seven rows are shown with the value 0.
    const int32_t value = OwnRole != nullptr ? OwnRole->TrueMartialValues[i] : 0;
    // The padding to 20 counts bytes, not characters. The numbers still line up because every name
    // has five characters of the same byte length; a longer or shorter name would shift its row.
    char row[96];
    std::snprintf(row, sizeof row, "    %-20s%d/%d", kTrueMartial[i].Name, static_cast<int>(value),
                  static_cast<int>(kTrueMartial[i].Maximum));
    list.AddRow(row);
  }
  list.OnHover = ::OnPowerRowHover;
  // The hover callback gets the list as an untyped pointer and needs it to be non-null before it
  // draws.
  list.HoverContext = &list;
  return true;
}

}  // namespace choicekinds

// The hovered power's description, drawn at (333, 320) on the screen on
// each frame the row stays hovered (the list calls this only then).
void OnPowerRowHover(void* context, int32_t index) {
  TMir_Form* list = choicekinds::ListOf(context);
  // The hovered index starts at 0, unlike the clicked rows, which start at 1, so it can be used on
  // the table as it is.
  if (list == nullptr || index < 0 || index > 6 || GameMenuHandler == nullptr || GameMenuHandler->Target == nullptr)
    return;
  const std::string hint = choicekinds::kTrueMartial[index].Hint;
  // The value that depends on the text is ten per byte of the hint, not per character.
  DrawWidgetText(*GameMenuHandler->Target,
                 {0, 333, 320, 0, 31, 0, 10 * static_cast<int32_t>(hint.size()), 16, hint, true});
}

// ---- the answers of the weapon class and property kinds ----

namespace {

using choicekinds::ListOf;
using choicekinds::Msg;
using choicekinds::Queue;
using choicekinds::Word;

void AskWeaponTag(TMir_Form* list, int32_t tag, const std::string& question, void (*answer)(void*, bool, int32_t)) {
  if (list == nullptr || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(tag, question, answer, list);
}

// A value that goes out as 16 bits; a number outside 0..65535 would be cut,
// so the pick is logged and nothing is sent.
bool WeaponFits16(int32_t value, const char* what) {
  // 65535 still passes; 65536 and any negative number are logged and refused.
  if (value >= 0 && value <= 0xFFFF) return true;
  if (ErrorLog != nullptr) ErrorLog->WriteError(std::string(what) + ": list number out of range " + std::to_string(value));
  return false;
}

// The property code of a kind-6 row: rows 1..4 stand for codes 1..4, rows
// 5..11 for codes 11..17.
int32_t PropertyCode(int32_t row) { return row <= 4 ? row : row + 6; }

// Kind 6 after the questions: the burst property opens the arts to pair
// with it, any other property gets its point.
void AddWeaponPropertyPoint(const TMir_Form& list, int32_t tag) {
  if (tag < 1 || tag > 11) return;
  // Row 3 stays code 3, row 5 becomes 11 and row 7 becomes 13.
  const int32_t code = PropertyCode(tag);
  if (code == 11) {
    // No point is sent yet. The number is passed on as decimal text, which FillBurstArts reads
    // back into the context, and the point goes out in OnBurstArtConfirmed once an art is chosen.
    ShowChoicePopupByKind(0, 7, std::to_string(list.Context));
    return;
  }
  if (!WeaponFits16(list.Context, "weapon property")) return;
  Queue(Msg({49, 54, code}) + Word(list.Context));
}

}  // namespace

void OnWeaponPropertyChosen(void* context, int32_t row) {
  // Limits the row to codes that have a name, so the question is never empty and the table is not
  // read past its end.
  if (row < 1 || row > 11) return;
  AskWeaponTag(ListOf(context), row, std::string("确定选择「") + choicekinds::kAttributeNames[PropertyCode(row)] + "」？",
               OnWeaponPropertyConfirmed);
}

void OnWeaponPropertyConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const WornItemSlot* worn = choicekinds::WornWeapon();
  // Row 5 is the burst property. Other properties, and weapons outside 15901..15906, go straight
  // on to the point.
  if (tag == 5 && worn != nullptr && worn->ItemId >= 15901 && worn->ItemId <= 15906 && GameStage != nullptr) {
    // The tenth burst point fixes the paired art: a growth record of the
    // worn weapon with the burst at level 9 warns first.
    for (size_t i = 1; i <= 2; ++i) {
      const auto& r = GameStage->OwnWeaponAttributes[i];
      if (r.Key != worn->SecondKey) continue;
      // Looks for code 11 at exactly level 9, where the next point is the tenth. Any other level
      // needs no warning.
      const bool atNine = std::any_of(r.Pairs.begin(), r.Pairs.end(), [](const auto& p) { return p[0] == 11 && p[1] == 9; });
      if (atNine) {
        // The same tag goes through the second question, so accepting the warning continues
        // exactly where this handler would have gone on. Returning here keeps the point from being
        // handled before that answer.
        AskWeaponTag(list, tag, "投第10点后将无法更换「爆」属性武功！", OnBurstWarningConfirmed);
        return;
      }
    }
  }
  AddWeaponPropertyPoint(*list, tag);
}

void OnBurstWarningConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  // Declining the warning ends the choice, and nothing is sent.
  if (ok && list != nullptr) AddWeaponPropertyPoint(*list, tag);
}

void OnBurstArtChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  // The tag here is the row minus one, so row 1 gives tag 0. It is used directly as the index into
  // RowValues, which is why the confirm handler accepts 0 and refuses a tag equal to the size.
  AskWeaponTag(list, row - 1, "确定选择「" + choicekinds::FromThirdByte(list, row) + "」？", OnBurstArtConfirmed);
}

void OnBurstArtConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr || tag < 0 || static_cast<size_t>(tag) >= list->RowValues.size()) return;
  // Checked before either message is queued, so a number that does not fit sends neither the point
  // nor the pairing.
  if (!WeaponFits16(list->Context, "burst art")) return;
  // Two messages in a fixed order: first the burst point (code 11) that AddWeaponPropertyPoint
  // held back, then the art to pair with it.
  Queue(Msg({49, 54, 11}) + Word(list->Context));
  Queue(Msg({49, 56}) + Word(list->RowValues[static_cast<size_t>(tag)]) + Word(list->Context));
}

void OnAttributeArtChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  // Same tag as for the burst arts: row minus one, used as an index by the confirm handler.
  AskWeaponTag(list, row - 1, "确定选择「" + choicekinds::FromThirdByte(list, row) + "」？", OnAttributeArtConfirmed);
}

void OnAttributeArtConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr || tag < 0 || static_cast<size_t>(tag) >= list->RowValues.size()) return;
  if (!WeaponFits16(list->Context, "attribute art")) return;
  // One message is enough here: the art id first, then the number the list was opened with.
  Queue(Msg({49, 116}) + Word(list->RowValues[static_cast<size_t>(tag)]) + Word(list->Context));
}

void OnForgetPropertyChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size() ||
      static_cast<size_t>(row) > list->RowNames.size())
    return;
  // The name comes from RowNames because the row text also holds the level and the label.
  AskWeaponTag(list, row - 1, "确定选择「" + list->RowNames[static_cast<size_t>(row - 1)] + "」？",
               OnForgetPropertyConfirmed);
}

void OnForgetPropertyConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr || tag < 0 || static_cast<size_t>(tag) >= list->RowValues.size()) return;
  const WornItemSlot* worn = choicekinds::WornWeapon();
  // Sends the worn weapon's key, the same field WornRecord used to find the listed properties,
  // followed by the property code kept for the row.
  Queue(Msg({49, 118}) + Word(worn != nullptr ? worn->SecondKey : 0) + Word(list->RowValues[static_cast<size_t>(tag)]));
}
