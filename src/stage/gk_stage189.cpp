// Type 189, the life-skill family: resource areas, crafts, repairs,
// composing, the personal stall and several events. Byte 0 is the
// sub-code; each row of the table gets the rest. The fighter states (20),
// the stall money (53) and the event sub-codes (61..74) are handled here;
// the life-skill rows in gk_stage189_skills.cpp and the stall rows in
// gk_stage189_stall.cpp.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "features/events/mir_laba.h"
#include "games/wyl_normalform.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

using S = Tgk_StageCtrl;

// Routes a type 189 message by its sub-code through a table of ranges to a handler, and holds the
// handlers for fighter states, stall money and the event codes. A handler reads its fields in wire
// order with a MessageReader, then stores them on the own role or in stage state, posts a notice,
// or updates a window. Champion, confession and inner-pill data stay as raw record bytes and are
// decoded by offset when needed, so the offsets must agree between writer and reader. Globals such
// as OwnRole and SmallWindow may be null, in which case that part of the message has no effect.
// Confession answers go back through GameLink, either at once or later from the confirm box.
constexpr const char* kFamily189 = "HandleLifeSkillMessage";

// A row gives the first and last sub-code it covers, the handler and a name. The handler also
// receives the sub-code, so one can serve several rows: 12 and 13 both reach HandleRepairItem,
// which tells them apart by it. Code 53 has its own handler, which is why the second stall range
// is split into 41..52 and 54..60. Codes 18, 38 to 40, 64, 68 and 70 have no row.
constexpr S::SubCodeRow kRows189[] = {
    // Resource areas, advanced skills, repairs (gk_stage189_skills.cpp).
    {1, 1, &S::HandleRadarResult, "HandleRadarResult"},
    {2, 2, &S::HandleResourceAreaList, kFamily189},
    {3, 3, &S::HandleWorkerAuthorised, "HandleWorkerAuthorised"},
    {4, 4, &S::HandleCraftSkills, kFamily189},
    {5, 5, &S::HandleRadarSignal, "HandleRadarSignal"},
    {6, 6, &S::HandleAdvancedWork, "HandleAdvancedWork"},
    {7, 7, &S::HandleCraftSkillDeleted, kFamily189},
    {8, 8, &S::HandleSkillTraining, "HandleSkillTraining"},
    {9, 9, &S::HandleAreaWorkers, "HandleAreaWorkers"},
    {10, 10, &S::HandleRestoreResult, "HandleRestoreResult"},
    {11, 11, &S::HandleRepairRequest, "HandleRepairRequest"},
    {12, 12, &S::HandleRepairItem, "HandleRepairItem"},
    {13, 13, &S::HandleRepairItem, "HandleRepairMaterial"},
    {14, 14, &S::HandleRepairMaterialOut, "HandleRepairMaterialOut"},
    {15, 15, &S::HandleRepairCrystal, "HandleRepairCrystal"},
    {16, 16, &S::HandleRepairValue, "HandleRepairValue"},
    {17, 17, &S::HandleRepairAnswer, "HandleRepairAnswer"},
    {19, 19, &S::HandlePracticeResult, "HandlePracticeResult"},
    {20, 20, &S::HandleFighterStates, "ApplyFighterStates"},
    // The personal stall (gk_stage189_stall.cpp).
    {21, 33, &S::HandlePersonalStall, "HandlePersonalStall"},
    // Servant, furnace, life skills.
    {34, 34, &S::HandleAlchemyState, "HandleAlchemyState"},
    {35, 35, &S::HandleStoveStarted, "HandleStoveStarted"},
    {36, 36, &S::HandleComposeResult, "HandleComposeResult"},
    {37, 37, &S::HandleMasterySkills, kFamily189},
    {41, 52, &S::HandlePersonalStall2, "HandlePersonalStall2"},
    {53, 53, &S::HandleStallMoney, "HandlePersonalStall2"},
    {54, 60, &S::HandlePersonalStall2, "HandlePersonalStall2"},
    {61, 61, &S::HandleOfflinePractice, kFamily189},
    {62, 62, &S::HandleSlotMachineFlag, kFamily189},
    {63, 63, &S::HandleConfession, kFamily189},
    {65, 65, &S::HandleMiscRoleValue, kFamily189},
    {66, 66, &S::HandleTimedQuiz, kFamily189},
    {67, 67, &S::HandleChampionRecords, kFamily189},
    {69, 69, &S::HandleInnerPill, kFamily189},
    {71, 71, &S::HandleBankLock, kFamily189},
    {72, 72, &S::HandleSlotBonus, kFamily189},
    {73, 73, &S::HandleConfessionRequest, kFamily189},
    {74, 74, &S::HandleEventValue, kFamily189},
};
// A new row has to go in at its place by sub-code, or the build stops here.
static_assert(S::RowsInOrder(kRows189));

void Notice189(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// The pieces of the data, each zero-filled to the record size, at most max.
std::vector<std::string> Pieces189(const std::string& data, size_t size, size_t max) {
  std::vector<std::string> out;
  // The last piece may be short and is padded: 25 bytes with size 10 give pieces at 0, 10 and 20,
  // the last with 5 data bytes and 5 zeros. Empty data gives no pieces.
  for (size_t at = 0; at < data.size() && out.size() < max; at += size) {
    std::string piece = data.substr(at, size);
    piece.resize(size, '\0');
    out.push_back(std::move(piece));
  }
  return out;
}

// Queues eight bytes: 49, 179, 2, the answer and the id, low byte first, so id 258 goes out as 2,
// 1, 0, 0. Answer 1 accepts; 2 declines and also serves for too little online time. The id is made
// unsigned before the shift so that a negative one is split by its plain bits.
void SendConfessionAnswer(uint8_t answer, int32_t id) {
  if (GameLink == nullptr) return;
  std::string m = {'\x31', static_cast<char>(179), '\x02', static_cast<char>(answer)};
  for (int i = 0; i < 4; ++i) m += static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF);
  GameLink->QueueMessage(m);
}

// Offsets of the inner-pill record.
constexpr size_t kPillElement = 4, kPillLevel = 5, kPillAttack = 7, kPillValue = 8, kPillGathered = 12, kPillGrade = 17;
constexpr uint8_t kMaxPillGrade = 242;

// Reads two bytes, low byte first: 0x2C, 0x01 gives 300. The caller must keep at + 1 within the 29
// bytes, as nothing is checked here. PutWord189 is its exact reverse.
uint16_t Word189(const std::array<uint8_t, 29>& r, size_t at) { return static_cast<uint16_t>(r[at] | r[at + 1] << 8); }
void PutWord189(std::array<uint8_t, 29>& r, size_t at, uint16_t v) {
  r[at] = static_cast<uint8_t>(v);
  r[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::LifeSkillSubCodes() { return kRows189; }

void Tgk_StageCtrl::HandleLifeSkillMessage(const std::string& payload) { RunSubCodeTable(189, payload); }

void Tgk_StageCtrl::HandleFighterStates(uint8_t, const std::string& body) { ApplyFighterStates(body); }

void Tgk_StageCtrl::HandleStallMoney(uint8_t, const std::string& body) {
  // The money buyers paid into the portable stall.
  MessageReader r(body);
  const int32_t money = r.I32();
  if (ControlBar != nullptr) ControlBar->StallMoney = money;
}

// A result other than 1 or 2 shows nothing.
void Tgk_StageCtrl::HandleOfflinePractice(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result == 1) Notice189(std::string("离线练功") + "设定成功");
  if (result == 2) Notice189(std::string("离线练功") + "设定失败");
}

void Tgk_StageCtrl::HandleSlotMachineFlag(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t value = r.U8();
  if (OwnRole != nullptr) OwnRole->SlotMachineFlag = value;
}

// Reads a text stored as a length byte at the offset followed by its bytes. A length over max is
// cut to max, so 20 with max 15 yields 15 bytes. If even the cut length runs past the record, the
// result is empty and not a partial text. In a zero-padded short record a missing field has length
// 0 and also reads as empty.
std::string Tgk_StageCtrl::ConfessionField(const std::string& record, size_t at, size_t max) {
  if (at >= record.size()) return std::string();
  const size_t n = std::min<size_t>(static_cast<uint8_t>(record[at]), max);
  if (at + 1 + n > record.size()) return std::string();
  return record.substr(at + 1, n);
}

// Reads a number stored low byte first by walking from the highest byte down: 0x10, 0x27 gives
// 10000. The result holds four bytes at most. A field that does not fit in the record gives 0,
// which the caller cannot tell from a stored zero.
uint32_t Tgk_StageCtrl::ConfessionNumber(const std::string& record, size_t at, size_t bytes) {
  if (at + bytes > record.size()) return 0;
  uint32_t v = 0;
  for (size_t i = bytes; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(record[at + i]);
  return v;
}

// Kinds 1 and 2 replace a whole stored list, so an empty body clears it. Kinds 3 and 4 carry a
// result byte, read by a second reader because the first has already handed over the rest of the
// body.
void Tgk_StageCtrl::HandleConfession(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  const std::string data = r.Rest();
  switch (kind) {
    case 1:
      // The table keeps the first hundred records.
      ConfessionRanking = Pieces189(data, ConfessionRecordSize, MaxConfessionRecords);
      return;
    case 2: {
      // The first thousand senders, the newest (last) first.
      ConfessionSenders = Pieces189(data, ConfessionNameSize, MaxConfessionNames);
      // The cap is applied before the reversal: a list that is too long keeps its first entries,
      // and the last of those moves to the front.
      std::reverse(ConfessionSenders.begin(), ConfessionSenders.end());
      return;
    }
    case 3: {
      const uint8_t result = MessageReader(data).U8();
      if (result == 1) Notice189("删除成功");
      if (result == 2) Notice189("删除失败");
      return;
    }
    case 4:
      if (MessageReader(data).U8() == 1) Notice189("加油成功");
      return;
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleMiscRoleValue(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t value = r.I32();
  if (OwnRole != nullptr) OwnRole->MiscRoleValue = value;
}

void Tgk_StageCtrl::HandleTimedQuiz(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t number = r.U16();
  const uint8_t doubled = r.U8();
  const std::string text = PlainPlayerText(r.Rest());
  // The pointer is overwritten on the next line, so the old window has to be closed while
  // SmallWindow still refers to it.
  if (SmallWindow != nullptr) SmallWindow->CloseForm();
  SmallWindow = new TWyl_NormalForm(1);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SmallWindow);
  SmallWindow->ShowText(text);
  SmallWindow->SetQuestionHeader(number, doubled == 1 ? 1 : 0);
}

// Places run from 0 to 2. Any other place gives 0, the same value as a vacant one. Offset 28 must
// stay equal to kFigure in HandleChampionRecords.
uint8_t Tgk_StageCtrl::ChampionFigure(size_t place) const {
  return place < 3 ? ChampionRecords[place * ChampionRecordSize + 28] : 0;
}

std::string Tgk_StageCtrl::ChampionName(size_t place) const {
  if (place >= 3) return {};
  // The name field is a length byte at offset 29 and up to 15 bytes after it. The length is
  // limited again here, so the read stays inside the field whatever the byte holds.
  const uint8_t* name = ChampionRecords.data() + place * ChampionRecordSize + 29;
  return std::string(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 15));
}

// Copies the records in, then corrects the name fields in place, so that ChampionName can read a
// vacant place like any other. The records are stored on every map; the statues are touched only
// while the scene is the champion map.
void Tgk_StageCtrl::HandleChampionRecords(uint8_t, const std::string& body) {
  MessageReader r(body);
  const std::string bytes = r.Bytes(ChampionRecords.size());
  std::copy(bytes.begin(), bytes.end(), ChampionRecords.begin());
  static constexpr size_t kFlag = 8, kFigure = 28, kName = 29, kNameMax = 15;
  uint8_t figures[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    uint8_t* rec = ChampionRecords.data() + i * ChampionRecordSize;
    figures[i] = rec[kFigure];
    if (rec[kFigure] == 0) {
      // A vacant place.
      const std::string vacant = "从缺";
      rec[kFlag] = 0;
      std::fill(rec + kName, rec + kName + 1 + kNameMax, 0);
      // The length comes from the string itself because the byte count of these two characters
      // depends on the source encoding. The 16 bytes of the field were zeroed just before, so
      // nothing of an older name remains behind it.
      rec[kName] = static_cast<uint8_t>(vacant.size());
      std::copy(vacant.begin(), vacant.end(), rec + kName + 1);
    } else if (rec[kName] > kNameMax) {
      rec[kName] = kNameMax;
    }
  }
  if (GameScene != nullptr && GameScene->MapNumber == ChampionMap && NpcList != nullptr)
    NpcList->SetStatueFigures(figures[0], figures[1], figures[2]);
}

// InnerPillRecord is the one copy of the own pill: kind 2 replaces it, and kinds 3, 4 and 8 patch
// single fields, after which the view is redrawn from the record. Kinds 1 and 6 report a result
// and leave the record alone. Kinds 5 and 7 concern characters on the map, not this record.
void Tgk_StageCtrl::HandleInnerPill(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  std::array<uint8_t, 29>& rec = InnerPillRecord;
  switch (kind) {
    case 1: {
      const uint8_t result = r.U8();
      if (result == 1) Notice189("获得一颗五行内丹");
      if (result == 2) Notice189("选择失败");
      return;
    }
    case 2: {
      const std::string bytes = r.Bytes(rec.size());
      std::copy(bytes.begin(), bytes.end(), rec.begin());
      RefreshInnerPillView();
      return;
    }
    case 3: {
      const uint16_t value = r.U16();
      PutWord189(rec, kPillLevel, value);
      // The percentage is not sent but derived from the level value in whole hundreds: 250 gives 2
      // * 6 + 5 = 17, and 99 gives 5. It is kept in one byte, which holds the result for values up
      // to 4199 (251).
      rec[kPillAttack] = static_cast<uint8_t>((value / 100) * 6 + 5);
      RefreshInnerPillView();
      return;
    }
    case 4: {
      const int32_t value = r.I32();
      // Low byte first, the order in which RefreshInnerPillView puts the value together again.
      for (size_t i = 0; i < 4; ++i) rec[kPillValue + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
      RefreshInnerPillView();
      return;
    }
    case 5:
    case 7:
      // The inner-pill marks of characters on the map: 5 sets one slot of
      // each (a slot above 6 ends the message), 7 sets slot 0.
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        uint8_t slot = 0, on = 1;
        if (kind == 5) {
          slot = r.U8();
          on = r.U8();
          // The slot indexes InnerPillMarks, so it is checked before the lookup. Entries of the
          // same message handled before the bad one stay applied.
          if (slot >= 7) throw RangeError("type 189/69: an inner-pill slot above 6");
        }
        // The entry has been read in full by now, so a character that is not on the map is skipped
        // without losing the start of the next entry.
        Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
        if (man != nullptr) man->InnerPillMarks[slot] = on != 0 ? 1 : 0;
      }
      return;
    case 6: {
      const uint8_t result = r.U8();
      if (result != 1) {
        Notice189("转换失败");
        return;
      }
      Notice189("转换成功");
      // Sent on success only: the three bytes 49, 175, 2. The record is not changed by this
      // message itself.
      if (GameLink != nullptr) GameLink->QueueMessage(std::string{'\x31', static_cast<char>(175), '\x02'});
      return;
    }
    case 8: {
      const uint8_t result = r.U8();
      const uint8_t grade = r.U8();
      Notice189(result == 1 ? "强化成功" : "强化失败");
      // A grade above the maximum becomes 0 and is not cut to it: 242 stays 242, 243 is stored as
      // 0. The grade is stored after a failure too.
      rec[kPillGrade] = grade > kMaxPillGrade ? 0 : grade;
      // RefreshInnerPillView alone would redraw mode 3 as well; this message redraws only mode 4.
      if (SmallWindow != nullptr && SmallWindow->Visible && SmallWindow->Mode == 4)
        RefreshInnerPillView();
      return;
    }
    default:
      return;
  }
}

// Decodes the record and hands it to the small window. SmallWindow is shared with the timed quiz,
// so nothing is drawn unless it is visible and in mode 3 or 4; callers can therefore call this
// after any change.
void Tgk_StageCtrl::RefreshInnerPillView() {
  TWyl_NormalForm* w = SmallWindow;
  if (w == nullptr || !w->Visible || (w->Mode != 3 && w->Mode != 4)) return;
  const auto& rec = InnerPillRecord;
  ElixirStatus s;
  s.Element = rec[kPillElement];
  s.LevelValue = Word189(rec, kPillLevel);
  s.EffectPercent = rec[kPillAttack];
  // The top byte is made unsigned before its shift by 24, since a byte of 128 or more would
  // otherwise reach the sign bit of an int. Four bytes of 0xFF come out as -1.
  s.Value = static_cast<int32_t>(rec[kPillValue] | rec[kPillValue + 1] << 8 | rec[kPillValue + 2] << 16 |
                                 static_cast<uint32_t>(rec[kPillValue + 3]) << 24);
  s.Gathered = rec[kPillGathered];
  s.BeadLevel = rec[kPillGrade];
  if (w->Mode == 3)
    w->ShowElixirInfo(s);
  else
    w->ShowElixirDetails(s);
}

void Tgk_StageCtrl::HandleBankLock(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t state = r.U8();
  if (OwnRole != nullptr) OwnRole->BankLocked = state;
  // Notice kind 3 is no colour of the notice line: the plain kind 0 shows.
  if (state == 0) Notice189("钱庄已开锁");
  if (state == 1) Notice189("钱庄已上锁");
}

void Tgk_StageCtrl::HandleSlotBonus(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t value = r.U16();
  if (SlotMachineWindow != nullptr) SlotMachineWindow->SetBonusPrize(value);
  Notice189("恭喜获得\"拉霸加码送\"一次机会");
}

// A sender who is not on the map gets no answer at all. Too little online time declines at once
// without asking the player; exactly ConfessionPlayTime is enough.
void Tgk_StageCtrl::HandleConfessionRequest(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (man == nullptr) return;
  if (OnlineTime < ConfessionPlayTime) {
    SendConfessionAnswer(2, id);
    Notice189("上线时数不足");
    return;
  }
  // The player answers later, so the sender's id travels as the tag of the box and comes back in
  // OnConfessionAnswer. Without a box nothing is asked or sent.
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(id, "是否接受" + PlainPlayerText(man->GetName()) + "告白",
                                 [](DialogContext c, bool ok, int32_t tag) { OnConfessionAnswer(c, ok, tag); },
                                 nullptr);
}

void Tgk_StageCtrl::OnConfessionAnswer(void*, bool ok, int32_t tag) {
  // A tag of -1 names no sender, so no answer goes out.
  if (tag == -1) return;
  SendConfessionAnswer(ok ? 1 : 2, tag);
}

void Tgk_StageCtrl::HandleEventValue(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t value = r.U16();
  // The 53 is the index of a role attribute, not the stall-money sub-code 53.
  if (OwnRole != nullptr) OwnRole->SetAttribute(53, value);
}
