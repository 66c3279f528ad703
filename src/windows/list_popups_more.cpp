// The list pop-ups of the faction's member lists (185/46, 185/47), the
// member hover of 191/8, the pregnancy dates (191/63), the death notices
// (255/100) and the midwife's and child's menus (255/110, 113, 116, 117,
// 120).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "windows/list_popups_rows.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"

namespace listpopups {

namespace {

void Say(const std::string& text) { LogNotice(text.c_str()); }

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void Try(Send send) {
  try {
    send();
  } catch (const std::exception&) {
  }
}

void ChildCommand(uint8_t kind, const std::string& data) {
  if (GameSender != nullptr) Try([kind, &data] { GameSender->SendChildCommand(kind, data); });
}

// The result is null without a roster as well as for an id it does not know, so callers test it
// before use.
const Tgk_Player* KnownPlayer(int32_t id) { return PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr; }

void ResetPendingCommand() {
  if (CommandBar != nullptr) CommandBar->PendingCommand = 0;
}

// The records of 185/46 and 185/47: character id, name length and master's
// name, full-member byte.
template <typename Row>
void EachMemberRecord(const std::string& data, Row row) {
  Cursor c(data);
  // Five bytes cover the id and the name's length byte, the least that must be there before the
  // name's size is known.
  while (c.Has(5)) {
    const int32_t id = static_cast<int32_t>(c.U32());
    const std::string master = c.Text();
    const uint8_t full = c.U8();
    // The row callback runs only after the whole record has been read, so a record cut short in
    // its name or before its last byte ends the loop without leaving a half-filled row.
    if (c.Spent()) break;
    row(id, master, full);
  }
}

}  // namespace

// ---- 185/46 and 185/47 ----

bool FillFactionMembers(TMir_Form& list, const std::string& data) {
  list.CaptionTop = 24;
  // Members missing from the player roster get no row, so the list can be shorter than the
  // server's record count. Name and master are padded to 20 bytes each to form columns, and a
  // full-member byte of 0 adds the trainee suffix.
  EachMemberRecord(data, [&list](int32_t id, const std::string& master, uint8_t full) {
    const Tgk_Player* p = KnownPlayer(id);
    if (p == nullptr) return;
    list.AddRow(Pad(p->GetName(), 20) + Pad(master, 20) + p->GetFactionTitle() + (full == 0 ? "(见习生)" : ""));
  });
  ResetPendingCommand();
  return true;
}

// Shows only the records whose full-member byte is 0. The list stays open on a choice because
// OnTraineeExpelChosen puts its question over it and the answer edits its rows.
bool FillApprentices(TMir_Form& list, const std::string& data) {
  list.CaptionTop = 24;
  list.CloseOnChoose = false;
  EachMemberRecord(data, [&list](int32_t id, const std::string& master, uint8_t full) {
    const Tgk_Player* p = KnownPlayer(id);
    if (p == nullptr || full != 0) return;
    list.AddRow(Pad(p->GetName(), 20) + Pad(master, 20) + p->GetFactionTitle());
    // The id is pushed only together with its row, so RowValues[row - 1] belongs to the 1-based
    // row. The expel handlers depend on this pairing.
    list.RowValues.push_back(id);
  });
  ResetPendingCommand();
  return true;
}

void OnTraineeExpelConfirmed(void* context, bool ok, int32_t) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  // The question carries only the list as context, so the row is taken from ChosenRow and its
  // bounds are tested again before it is used as an index.
  const int32_t row = list->ChosenRow;
  if (ok && HasRow(list, row) && static_cast<size_t>(row) <= list->RowValues.size()) {
    const size_t i = static_cast<size_t>(row - 1);
    // The id is copied into the closure before DropRow removes the entry. The row disappears at
    // once, without waiting for an answer from the server.
    if (GameSender != nullptr) Try([id = list->RowValues[i]] { GameSender->SendEscortCommand("*" + Long(id)); });
    DropRow(*list, i);
  }
  // Cancelled or not, the list takes the modal state back from the question.
  ModalAgain(list);
}

// Asks before expelling. The name in the question is cut from the first 20 bytes of the row text,
// the width FillApprentices pads it to.
void OnTraineeExpelChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || static_cast<size_t>(row) > list->RowValues.size() || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(0, "确定要开除" + StrippedName(list->Rows[static_cast<size_t>(row - 1)], 20),
                               OnTraineeExpelConfirmed, list);
}

// ---- 191/8's hover ----

// The mark goes beside the hovered row only; Context3 remembers the row
// that carries it (1-based, 0 none).
void OnStaffRowHover(void* context, int32_t index) {
  // The mark is part of the row's text, so the old one has to be stripped before a new one is
  // added. Example: hovering index 2 appends it to Rows[2] and sets Context3 to 3; moving to index
  // 0 first shortens Rows[2] again, and index -1 only removes the mark.
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  static const std::string kMark = "  上线中";
  const size_t marked = static_cast<size_t>(list->Context3);
  if (marked >= 1 && marked <= list->Rows.size()) {
    std::string& text = list->Rows[marked - 1];
    // The ending is compared first, so a row whose text no longer carries the mark loses nothing.
    if (text.size() >= kMark.size() && text.compare(text.size() - kMark.size(), kMark.size(), kMark) == 0)
      text.resize(text.size() - kMark.size());
  }
  list->Context3 = 0;
  if (index < 0 || static_cast<size_t>(index) >= list->Rows.size()) return;
  const int32_t number = index + 1;
  // RowValues holds 1-based row numbers in this list, not ids; a row whose number is not among
  // them gets no mark.
  if (std::find(list->RowValues.begin(), list->RowValues.end(), number) == list->RowValues.end()) return;
  list->Rows[static_cast<size_t>(index)] += kMark;
  list->Context3 = number;
}

// ---- 191/63 ----

std::string PopupDateText(double value) {
  // Accepts days from 0001-01-01 (-693593) up to but excluding 10000-01-01 (2958466). Infinity,
  // NaN and anything outside give an empty text, and are stopped here before the cast to an
  // integer, which is undefined for values that do not fit.
  if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return std::string();
  // Below day 0 the time of day counts forward from the day all the same.
  const double days = std::trunc(value);
  // Truncation goes toward zero, so -1.25 is day -1 plus 0.25 and reads 1899-12-29 06:00:00.
  const double fraction = std::fabs(value - days);
  int64_t seconds = std::llround(fraction * 86400.0);
  // Rounding can reach a full 86400 just before midnight; holding it at 86399 prints 23:59:59
  // instead of hour 24 on the same day.
  if (seconds >= 86400) seconds = 86399;
  // Days since 1899-12-30 to a civil date.
  const int64_t z = static_cast<int64_t>(days) - 25569 + 719468;  // to days since 0000-03-01
  // Splits the day number into 400-year eras of 146097 days, then into year, day of year and
  // month. Example: 45292.5 gives z 739191, era 5, doe 8706, yoe 23, doy 306, mp 10, and so
  // 2024/1/1 , 12:00:00.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March here, which puts the leap day at the end of the year. mp 10 and 11 are
  // therefore January and February and belong to the next civil year, which the year line below
  // adds.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  if (y < 1 || y > 9999) return std::string();
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%d/%d , %02d:%02d:%02d", static_cast<int>(y), static_cast<int>(m),
                static_cast<int>(d), static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

bool FillPregnancyDates(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  // Two 8-byte doubles in this order. A payload too short for one leaves its string at another
  // length, and the date helper then returns an empty row instead of copying bytes that are not
  // there.
  const std::string start = c.Bytes(8), due = c.Bytes(8);
  auto date = [](const std::string& bytes) {
    if (bytes.size() != 8) return std::string();
    double v = 0;
    // The bytes are copied, not read through a cast pointer, because string data has no guaranteed
    // alignment for a double.
    std::memcpy(&v, bytes.data(), 8);
    return PopupDateText(v);
  };
  list.AddRow("怀孕开始的时间_");
  list.AddRow(date(start));
  list.AddRow("");
  list.AddRow("预产期_");
  list.AddRow(date(due));
  list.HoverHighlight = false;
  return true;
}

void AfterPregnancyDates(TMir_Form& list) { list.SetRowsTop(20); }

// ---- 255/100 ----

bool FillDeathNoticeMenu(TMir_Form& list, const std::string&) {
  list.AddRow("被杀公告");
  list.AddRow("杀人公告");
  return true;
}

void AfterDeathNoticeMenu(TMir_Form& list) {
  list.SetPageRows(30);
  list.SetRowsTop(50);
}

// Turns the same form from the two-row menu into the notice list: it is closed, given new bounds
// and headings, filled, and shown again. Rows other than 1 and 2 leave the menu untouched.
void OnDeathNoticeChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || row > 2) return;
  const std::string which = row == 1 ? "被杀公告" : "杀人公告";
  list->CloseList();
  list->SetBounds(150, 120, 500, 400);
  list->PictureKey = "ash005";
  list->Caption = "死亡公告查询-" + which;
  list->CaptionColor = 0xF800;
  list->BigCaption = true;
  list->Header1 = "注:此公告只纪录最近期死亡资讯";
  list->Header1Color = 0xF800;
  list->Header1Left = 15;
  list->RowColor = 0x001F;
  list->RowLeft = 15;
  list->HoverHighlight = false;
  // The shift is relative to the scroll bar's present position, so it has to run once per choice,
  // and after the form has its new bounds.
  list->ScrollBar->SetBounds(list->ScrollBar->Left, list->ScrollBar->Top + 10, list->ScrollBar->Width,
                             list->ScrollBar->Height);
  // Without settings no note is added, and the list is still shown with its headings.
  if (GameSettings != nullptr)
    for (const std::string& note : row == 1 ? GameSettings->DeathNotes : GameSettings->KillerNotes) list->AddRow(note);
  list->ShowList(2);
}

// ---- 255/110: the midwife ----

namespace {

bool Female() { return OwnRole != nullptr && OwnRole->Sex == 2; }
bool Pregnant() { return OwnRole != nullptr && OwnRole->PregnancyStart != 0; }
bool ChildAlong() { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }

// The refusal of a birth, or empty when the husband leads a group of the
// two of them.
std::string BirthRefusal() {
  // This test comes first for a reason: Female is false without an own role, so the lines below
  // may read OwnRole without testing it again.
  if (!Female()) return "别闹了！";
  if (!Pregnant()) return "目前没有怀孕";
  if (OwnRole->Money < 500000) return "生育教养费用不足";
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->GroupOf(OwnRole->Id) : nullptr;
  if (group == nullptr) return "必须跟老公一起组队陪产";
  // The member list may or may not contain the leader, so he is counted separately when absent.
  // Husband and wife both listed make 2 + 0, the wife listed alone makes 1 + 1, and both pass;
  // three people are refused before anyone asks who leads.
  const bool leaderListed =
      std::find(group->Members.begin(), group->Members.end(), group->LeaderId) != group->Members.end();
  // Husband and wife only: a third member is one too many.
  if (group->Members.size() + (leaderListed ? 0 : 1) > 2) return "太多人陪产";
  // The zero test keeps a group without a leader from matching a role whose spouse id is also 0.
  if (group->LeaderId == 0 || group->LeaderId != OwnRole->SpouseId) return "必须跟老公一起组队陪产";
  return "";
}

std::string PregnancyRefusal() {
  if (!Female()) return "别闹了！";
  if (!Pregnant()) return "目前没有怀孕";
  return "";
}

}  // namespace

bool FillMidwife(TMir_Form& list, const std::string&) {
  for (const char* row : {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}) list.AddRow(row);
  return true;
}

// The cases follow the order of the rows in FillMidwife; moving a row there means renumbering
// here.
void OnMidwifeChosen(void*, int32_t row) {
  switch (row) {
    case 1: {
      const std::string refusal = BirthRefusal();
      if (!refusal.empty())
        Say(refusal);
      else
        ChildCommand(1, std::string());
      return;
    }
    case 2:
      ShowListPopupByCode(255, 116, std::string());
      return;
    case 3:
    // Cancelling the pregnancy and asking for the due date share the same preconditions, but only
    // the cancellation is confirmed with a question first.
    case 4: {
      const std::string refusal = PregnancyRefusal();
      if (!refusal.empty())
        Say(refusal);
      else if (row == 3)
        Ask("确定取消怀孕状态？", [] { ChildCommand(2, std::string()); });
      else
        ChildCommand(3, std::string());
      return;
    }
    case 5:
      // ChildAlong is true only when ChildTable exists, which the guardian test after it relies
      // on.
      if (!ChildAlong()) {
        Say("小孩必须带在身边");
      } else if (OwnRole == nullptr || ChildTable->GuardianId != OwnRole->Id) {
        Say("你不是监护人");
      } else {
        // Two steps stand before the child is given away: this question and then the password
        // prompt. No child command is sent from here.
        Ask("把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？", [] { AskPasswordConfirm(7); });
      }
      return;
    default:
      return;
  }
}

// ---- 255/113: the child's settings ----

bool FillChildSettings(TMir_Form& list, const std::string&) {
  for (const char* row : {"设定捡取物品", "设定补气值", "设定补内力值"}) list.AddRow(row);
  return true;
}

// The threshold is bounded by the own inner force's maximum (attribute 28).
void OnInnerForceThresholdSet(void*, bool ok, int32_t n) {
  // A zero is treated like a cancelled prompt and changes nothing.
  if (!ok || n == 0) return;
  // Without an own role the maximum is 0, so every amount that gets this far is refused.
  const int32_t most = OwnRole != nullptr ? OwnRole->InnerForceMax : 0;
  if (n < 0 || n > most) {
    Say("数量过多");
    return;
  }
  ChildCommand(21, Long(n));
  // The local copy is set right after the request, without waiting for a reply.
  if (ChildTable != nullptr) ChildTable->RefillTarget = n;
}

void OnChildSettingChosen(void*, int32_t row) {
  // Row 2 has no request.
  if (row == 1) {
    OpenChildMenu(8);
    return;
  }
  if (row != 3 || SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber("设定补内力的最低值", 0, OnInnerForceThresholdSet, nullptr);
}

// ---- 255/111: what the child is sent to buy ----
//
// Each row is the item's name in 20 bytes and the planned quantity right-
// aligned in the next 10; the plan lives in the row texts until OK.

namespace {

constexpr size_t kBuyNameBytes = 20;
constexpr size_t kBuyCountBytes = 10;

// Reads the count back out of the row text. atoi skips the blanks that right-align it, so 20 name
// bytes followed by nine blanks and a 5 give 5; a row with nothing after the name gives 0.
int32_t PlannedQuantity(const std::string& row) {
  if (row.size() <= kBuyNameBytes) return 0;
  return std::atoi(row.substr(kBuyNameBytes, kBuyCountBytes).c_str());
}

// Keeps the name column byte for byte and rewrites only the count, so both columns stay where
// PlannedQuantity expects them.
std::string BuyRow(const std::string& row, int32_t n) {
  return Pad(row.substr(0, std::min(row.size(), kBuyNameBytes)), kBuyNameBytes) +
         RightAlign(std::to_string(n), kBuyCountBytes);
}

int32_t ChildBuyItemWeight(int32_t id) {
  uint16_t index = 0;
  return GetItemRecord(static_cast<uint16_t>(id), index).Weight();
}

// Undoes what OnChildBuyChosen did before the prompt: row highlighting returns and the list
// becomes modal again.
void RestoreBuyList(TMir_Form* list) {
  if (list == nullptr) return;
  list->HoverHighlight = true;
  ModalAgain(list);
}

}  // namespace

bool FillChildShop(TMir_Form& list, const std::string&) {
  // The list stays open so that several items can be planned before OK.
  list.CloseOnChoose = false;
  if (ChildTable != nullptr) {
    // Context and Context2 hold the weight and the number of items the child carries when the list
    // is filled. OnChildBuyAmount adds them to the plan.
    list.Context = ChildTable->GetCarriedWeight();
    list.Context2 = ChildTable->CountCarriedItems();
  }
  std::vector<uint16_t> ids;
  if (GameSettings != nullptr) GameSettings->ListChildShopItems(ids);
  for (const uint16_t id : ids) {
    uint16_t index = 0;
    const ItemRecord& r = GetItemRecord(id, index);
    // The name is cut on a character so the count column stays in place.
    list.AddRow(Pad(CutGbk(r.Name(), kBuyNameBytes), kBuyNameBytes) + RightAlign("0", kBuyCountBytes));
    // The item id sits at the row's own index; the weight sums and the final order look it up
    // there.
    list.RowValues.push_back(id);
    list.RowNames.push_back(std::to_string(id) + "@0@" + std::to_string(r.FullValue()));
  }
  list.OnHover = OnWarehouseRowHover;
  list.HoverContext = &list;
  return true;
}

void AfterChildShop(TMir_Form& list) {
  TMir_Form* self = &list;
  list.OkButton->SetBounds(75, 415, 48, 20);
  // The handlers keep the list's plain address, so they are valid only as long as the list itself;
  // they are set on its own buttons.
  list.OkButton->OnClick = [self] { OnChildBuyConfirmed(self); };
  list.OkButton->SetVisible(true);
  list.CancelButton->SetBounds(195, 415, 48, 20);
  list.CancelButton->OnClick = [self] { OnChildBuyCleared(self); };
  list.CancelButton->SetVisible(true);
}

void OnChildBuyChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || SharedTextPrompt == nullptr) return;
  // Highlighting is off while the amount is typed. RestoreBuyList turns it on again, on cancel as
  // well.
  list->HoverHighlight = false;
  const std::string& text = list->Rows[static_cast<size_t>(row - 1)];
  SharedTextPrompt->AskNumber("请输入购买「" + StripNameSymbols(CutGbk(text, kBuyNameBytes)) + "」物品的数量", 0,
                              OnChildBuyAmount, list);
}

void OnChildBuyAmount(void* context, bool ok, int32_t n) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  const int32_t row = list->ChosenRow;
  if (ok && HasRow(list, row) && static_cast<size_t>(row) <= list->RowValues.size()) {
    // One number limits both the weight and the count of items; without a child table it is 50.
    const int32_t capacity = ChildTable != nullptr ? ChildTable->ChildLoadCapacity() : 50;
    if (n < 0 || n > capacity) {
      Say("数量过多");
    } else {
      // Weight and places of everything else planned, in 64 bits so that no
      // typed amount can wrap the sums.
      int64_t count = 0, weight = 0;
      for (size_t i = 0; i < list->Rows.size() && i < list->RowValues.size(); ++i) {
        // The chosen row's old quantity is left out because the new amount replaces it and does
        // not add to it.
        if (static_cast<int32_t>(i) == row - 1) continue;
        const int32_t q = PlannedQuantity(list->Rows[i]);
        count += q;
        weight += int64_t{q} * ChildBuyItemWeight(list->RowValues[i]);
      }
      const size_t i = static_cast<size_t>(row - 1);
      // Reaching the capacity exactly is allowed. With capacity 50, carried weight 10 and other
      // plans weighing 20, four pieces of weight 5 come to 50 and pass, while five come to 55 and
      // are refused; the row then keeps its earlier quantity.
      if (weight + int64_t{n} * ChildBuyItemWeight(list->RowValues[i]) + list->Context > capacity ||
          count + list->Context2 + n > capacity)
        Say("空间或负重不足");
      else
        list->Rows[i] = BuyRow(list->Rows[i], n);
    }
  }
  RestoreBuyList(list);
}

// Resets every planned count to 0 and leaves the list open with its names.
void OnChildBuyCleared(void* context) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  for (std::string& row : list->Rows) row = BuyRow(row, 0);
}

void OnChildBuyConfirmed(void* context) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  std::string records;
  int32_t count = 0;
  // The number of records is sent in a single byte, so collecting stops at 255.
  for (size_t i = 0; i < list->Rows.size() && i < list->RowValues.size() && count < 255; ++i) {
    const int32_t q = PlannedQuantity(list->Rows[i]);
    if (q <= 0) continue;
    records += Word(list->RowValues[i]) + Word(q);
    ++count;
  }
  if (count > 0 && ChildTable != nullptr) {
    // The trip leaves on the first leg of the home city's journey, by the
    // same rule as the child menu's sell trip: no legs, no trip.
    const uint16_t leg1 = ChildTable->PlanJourney();
    if (leg1 == 0) {
      Say("目前状态，无法使用此指令");
    } else {
      // The payload is the first leg, the record count and then the records, each an item id
      // followed by its quantity. FollowFirstLeg comes after the request.
      ChildCommand(14, Word(leg1) + std::string(1, static_cast<char>(count)) + records);
      ChildTable->FollowFirstLeg();
    }
  }
  // The list closes even when nothing was planned or no trip was possible, and the plan goes with
  // it, since it exists only in the row texts.
  list->CloseList();
}

// ---- 255/112: the child's work skills ----

bool FillChildSkills(TMir_Form& list, const std::string&) {
  for (const char* row : {"伐木", "采矿", "农夫", "捕鱼", "停止工作"}) list.AddRow(row);
  return true;
}

void OnChildSkillChosen(void*, int32_t row) {
  struct Skill {
    const char* First;
    const char* Second;
    int32_t Kind;
  };
  // Indexed by row - 1. Kind does not follow the row order: rows 1 to 4 give 1, 3, 4 and 2.
  static const Skill kSkills[4] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani", 1},
                                   {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani", 3},
                                   {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani", 4},
                                   {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani", 2}};
  // Stopping is handled before the state test below, so it is also sent while the child is in one
  // of the states that block a new task.
  if (row == 5) {
    ChildCommand(17, std::string());
    return;
  }
  if (row < 1 || row > 4) return;
  const TMir_ChildMan* child = ChildTable != nullptr ? ChildTable->OwnChild : nullptr;
  if (child != nullptr && child->State >= 1 && child->State <= 6) return;
  const Skill& s = kSkills[row - 1];
  // Both cursor shapes are replaced before mode 64 is switched on, so the pointer appears with the
  // chosen skill's picture.
  LoadGameCursorFile(64, s.First);
  LoadGameCursorFile(67, s.Second);
  // Over a work zone the ground map turns the cursor into shape 67, whose
  // press sends the child to work (TMir_ChildManager::SendWorkAtClick).
  if (GroundMap != nullptr) {
    GroundMap->ChildWorkKind = s.Kind;
    GroundMap->ChildTargeting = 1;
    // Clearing the found flag starts the targeting afresh, with nothing left from an earlier
    // choice.
    GroundMap->ChildTargetFound = 0;
  }
  if (GameCursor != nullptr) GameCursor->SetMode(64);
}

// ---- 255/116: the nursery ----

bool FillNursery(TMir_Form& list, const std::string&) {
  for (const char* row : {"探视未成年小孩", "接回小孩", "寄放小孩"}) list.AddRow(row);
  return true;
}

void OnNurseryChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (row == 1 || row == 2) {
    // Only fetching is refused while a child is along; visiting is allowed either way, and leaving
    // a child in row 3 needs the opposite.
    if (row == 2 && ChildAlong()) {
      Say("一次只能带一个");
      return;
    }
    // Visiting and fetching send the same command 6, so the row is stored in the list beforehand
    // to tell the two apart.
    if (list != nullptr) list->Context = row;
    ChildCommand(6, std::string());
  } else if (row == 3) {
    if (ChildAlong())
      ChildCommand(24, std::string());
    else
      Say("小孩必须带在身边");
  }
}

// ---- 255/117: children to fetch ----

bool FillChildrenToFetch(TMir_Form& list, const std::string& data) {
  static const std::string kSeparator = "@#@";
  // The first three bytes are skipped. A payload with nothing after them still returns true and
  // leaves the list empty.
  if (data.size() <= 3) return true;
  std::vector<std::string> fields;
  size_t at = 3;
  while (at <= data.size()) {
    const size_t next = data.find(kSeparator, at);
    fields.push_back(data.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + kSeparator.size();
  }
  // Fields come in threes: state, id, name. Text such as 0@#@12@#@A after the three skipped bytes
  // gives one row A with value 12 and state 0; an incomplete group at the end is ignored.
  for (size_t i = 0; i + 3 <= fields.size(); i += 3) {
    int32_t id = 0;
    for (char ch : fields[i + 1]) {
      // Testing the size before each further digit keeps the multiplication from overflowing: the
      // largest value it can reach is 655359. The 65535 limit matches the Word in which
      // OnChildTakeBackChosen sends the id.
      if (ch < '0' || ch > '9' || id > 65535) {
        id = -1;
        break;
      }
      id = id * 10 + (ch - '0');
    }
    // A bad id skips the whole group before anything is added, so rows, names and values keep the
    // same indexes.
    if (id < 0 || id > 65535) continue;
    list.AddRow(fields[i + 2]);
    list.RowNames.push_back(fields[i]);
    list.RowValues.push_back(id);
  }
  return true;
}

void OnChildTakeBackChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || static_cast<size_t>(row) > list->RowValues.size() ||
      static_cast<size_t>(row) > list->RowNames.size())
    return;
  const size_t i = static_cast<size_t>(row - 1);
  // RowNames carries the state field, not a name; a state of 1 brings only a notice and no
  // request.
  if (list->RowNames[i] == "1")
    Say(list->Rows[i] + "已被接回");
  else
    ChildCommand(7, Word(list->RowValues[i]));
}

// ---- 255/120: where the child's resources go ----

bool FillResourceTargets(TMir_Form& list, const std::string&) {
  for (const char* row : {"小孩身上", "钱庄", "保险箱"}) list.AddRow(row);
  return true;
}

void OnResourcePlaceChosen(void*, int32_t row) {
  if (row < 1 || row > 3) return;
  // Missing skill state counts as having no safe box. The other two places have no precondition.
  if (row == 3 && (AdvancedSkillState == nullptr || AdvancedSkillState->HasSafeBox == 0)) {
    Say("你没有保险箱");
    return;
  }
  // The place is sent as one zero-based byte: rows 1, 2 and 3 become 0, 1 and 2.
  ChildCommand(30, std::string(1, static_cast<char>(row - 1)));
}

}  // namespace listpopups
