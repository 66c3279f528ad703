// Type 169, rewards, the event and card flags, the storage box, the
// champion-king teams and their prizes, and the one-line commands.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/mir_laba.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "games/wyl_ballform.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/choice_popup.h"
#include "ui/color_markup.h"
#include "ui/form_closing.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/box_withdrawal.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_noteform2.h"
#include "windows/vrn_kfmanager.h"
#include "windows/wyl_inlay.h"

namespace {

// Notices are dropped silently while MessageLog is null, so the handlers here can report without
// testing it themselves.
void RwNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// The item's name cut at a length, empty for an item without a record.
std::string RwItemNameCut(uint16_t id, size_t limit) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? CutGbk(r->Name(), limit) : std::string();
}

// Shared writer for the event, card and card-set flags. Numbers run from 0 to size * 8 inclusive:
// in a 4-byte array flag 32 is still accepted and lands in byte (32 - 1) / 8 = 3. A number outside
// that range changes nothing.
void RwSetFlag(uint8_t* bytes, size_t size, int n, bool on) {
  if (n < 0 || static_cast<size_t>(n) > size * 8) return;
  // Flag n lives in byte (n - 1) div 8 at bit n mod 8 (flag 0 at byte 0).
  const size_t byte = n == 0 ? 0 : static_cast<size_t>(n - 1) / 8;
  // The bit comes from n itself while the byte comes from n - 1. Flag 9 is byte 1, bit 1; flag 16
  // is byte 1, bit 0. FlagIsSet must keep the same two formulas, or flags would be read from other
  // places than they are written to.
  const int bit = n % 8;
  if (on)
    bytes[byte] |= Tgk_StageCtrl::FlagBitMask(true, bit);
  else
    bytes[byte] &= Tgk_StageCtrl::FlagBitMask(false, bit);
}

template <size_t N>
void RwTakeBytes(MessageReader& r, std::array<uint8_t, N>& out) {
  const std::string b = r.Bytes(N);
  std::copy(b.begin(), b.end(), out.begin());
}

// The name is padded with spaces to 24 bytes so that the counts line up; a 20-byte name gets four.
// ShowStorageList and HandleItemsWithdrawn both build rows here, so a row rewritten after a
// withdrawal keeps its layout.
std::string RwBoxRowText(const Tgk_StageCtrl::BoxContentRecord& e) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%-24s", e.Name.c_str());
  return std::string(buf) + "x " + std::to_string(e.Count);
}

}  // namespace

// ---- flags -------------------------------------------------------------------

uint8_t Tgk_StageCtrl::FlagBitMask(bool on, int bit) {
  // Masking with 7 keeps the shift in 0..7. For bit 3, setting gives 8 and clearing gives 247, the
  // value to AND with so that the other seven bits survive.
  const auto mask = static_cast<uint8_t>(1u << (bit & 7));
  return on ? mask : static_cast<uint8_t>(255 - mask);
}

void Tgk_StageCtrl::SetEventFlag(int n, bool on) { RwSetFlag(EventFlags.data(), EventFlags.size(), n, on); }
void Tgk_StageCtrl::SetCardOwned(int n, bool on) { RwSetFlag(CardFlags.data(), CardFlags.size(), n, on); }
void Tgk_StageCtrl::SetCardSetClaimed(int n, bool on) { RwSetFlag(CardSetFlags.data(), CardSetFlags.size(), n, on); }

bool Tgk_StageCtrl::FlagIsSet(const uint8_t* bytes, size_t size, int n) {
  if (n < 0 || static_cast<size_t>(n) > size * 8) return false;
  const size_t byte = n == 0 ? 0 : static_cast<size_t>(n - 1) / 8;
  return (bytes[byte] & FlagBitMask(true, n % 8)) != 0;
}

// ---- rewards and event commands ------------------------------------------------

void Tgk_StageCtrl::HandleEventReward(uint8_t, const std::string& body) {
  MessageReader r(body);
  const auto money = static_cast<uint32_t>(r.I32());
  const auto bank = static_cast<uint32_t>(r.I32());
  RwNotice("获得奖励金: " + std::to_string(money));
  if (bank != 0) RwNotice("钱庄获得奖励金: " + std::to_string(bank));
  while (!r.AtEnd()) {
    const uint16_t item = r.U16();
    const uint8_t count = r.U8();
    RwNotice("获得: " + RwItemNameCut(item, 70) + "X" + std::to_string(count) + "个");
  }
}

void Tgk_StageCtrl::HandleEventCommand(uint8_t, const std::string& body) {
  // An empty body counts as kind 0, which no case handles; it still reaches the popup call at the
  // end.
  const uint8_t h = body.empty() ? 0 : static_cast<uint8_t>(body[0]);
  // Kinds 45..60 lose their kind byte; the others keep it for the list.
  MessageReader r(body, h >= 45 && h <= 60 ? 1 : 0);
  // A case that breaks goes on to ShowChoicePopupByKind with whatever bytes it left unread; a case
  // that returns shows no popup.
  switch (h) {
    case 45: {
      const uint8_t g = r.U8();
      const uint16_t v = r.U16();
      if (g >= 1 && g <= 7 && OwnRole != nullptr) OwnRole->EventCounters[g] = v;
      // Counters 1 to 6 are a silent update. Counter 7, and larger numbers that stored nothing, go
      // on to the popup.
      if (g <= 6) return;
      break;
    }
    case 46: RwTakeBytes(r, EventFlags); break;
    case 47: {
      const uint16_t n = r.U16();
      SetEventFlag(n, r.U8() != 0);
      break;
    }
    case 48: {
      const std::string b = r.Bytes(15);
      // Five 3-byte entries fill CardRewards[1] to CardRewards[5]. The 16-bit part is
      // little-endian: bytes 0x34, 0x12 give 0x1234. The casts to uint8_t come first because a
      // char of 0x80 or more may be negative and would spread its sign into the high bits.
      for (size_t i = 0; i < 5; ++i)
        CardRewards[i + 1] = {static_cast<uint8_t>(b[i * 3]),
                              static_cast<uint16_t>(static_cast<uint8_t>(b[i * 3 + 1]) |
                                                    static_cast<uint8_t>(b[i * 3 + 2]) << 8)};
      break;
    }
    case 49: {
      const uint8_t g = r.U8(), v = r.U8();
      const uint16_t w = r.U16();
      if (g < 1 || g > 5) return;
      CardRewards[g] = {v, w};
      break;
    }
    case 50:
      if (r.U8() == 1) RwNotice("你已经拿过了!!");
      break;
    // These positions take byte p / 8, unlike the numbering of SetEventFlag. Position 8 is byte 1,
    // bit 0, and position 32 is byte 4, bit 0, so the loop needs at least five bytes in
    // EventFlags.
    case 51:
      // Bit positions 1..32 counted from bit 0 of byte 0.
      for (int p = 1; p <= 32; ++p) EventFlags[static_cast<size_t>(p / 8)] &= FlagBitMask(false, p % 8);
      break;
    case 52: RwTakeBytes(r, CardFlags); break;
    case 53: {
      const uint16_t n = r.U16();
      SetCardOwned(n, r.U8() != 0);
      break;
    }
    case 54: RwTakeBytes(r, CardSetFlags); break;
    case 55: {
      const uint16_t n = r.U16();
      SetCardSetClaimed(n, r.U8() != 0);
      break;
    }
    case 56:
      if (r.U8() == 0) RwNotice("领取成功");
      break;
    case 57: RwTakeBytes(r, CardExtra); break;
    case 58: {
      const uint16_t item = r.U16();
      if (SlotMachineWindow) SlotMachineWindow->StartSpin(item);
      break;
    }
    case 59:
      if (r.U8() == 0) RwNotice("使用成功");
      break;
    case 60: {
      const double clock = r.Double();
      // The local frame time is stored next to the server's clock so that the pair describes one
      // moment; change both or neither.
      ServerClockTick = FrameNow;
      ServerClock = clock;
      break;
    }
    default: break;
  }
  ShowChoicePopupByKind(0, h, r.Rest());
}

// ---- the storage box -----------------------------------------------------------

namespace {

struct RwBoxWire {
  uint16_t ItemId, SlotWord;
  uint8_t SlotByte;
  uint16_t Count;
};

RwBoxWire RwReadBoxWire(MessageReader& r) {
  RwBoxWire w{};
  w.ItemId = r.U16();
  w.SlotWord = r.U16();
  w.SlotByte = r.U8();
  w.Count = r.U16();
  return w;
}

}  // namespace

void Tgk_StageCtrl::ShowStorageList(const std::string& body) {
  MessageReader r(body);
  const uint8_t box = r.U8();
  BoxContents.clear();
  while (!r.AtEnd()) {
    const RwBoxWire w = RwReadBoxWire(r);
    if (BoxContents.size() == BoxCapacity) break;
    BoxContentRecord e{w.ItemId, w.SlotWord, w.SlotByte, w.Count, RwItemNameCut(w.ItemId, 20)};
    // Before the first entry with a larger id: equal ids keep their order.
    const auto at = std::upper_bound(BoxContents.begin(), BoxContents.end(), e.ItemId,
                                     [](uint16_t id, const BoxContentRecord& x) { return id < x.ItemId; });
    // Rows are added below in this same order, which is what lets row n stand for BoxContents[n -
    // 1] when a withdrawal is answered. Inserting id 6 into 5, 7, 7 gives 5, 6, 7, 7.
    BoxContents.insert(at, std::move(e));
  }
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  if (list->Showing) list->CloseList();
  list->PictureKey = "get003";
  list->SetBounds(280, 85, 324, 382);
  list->Caption = "按右键可输入数量";
  list->CaptionColor = 1397;
  list->Context = box;
  list->CaptionTop = 23;
  list->Header1Top = 23;
  list->Header1Left = 23;
  list->RowColor = 0xFFFF;
  list->Header1 = box < StorageBoxHeaders.size() ? StorageBoxHeaders[box] : std::string();
  list->Header1Color = 0xFC00;
  if (!BoxContents.empty()) {
    list->Context3 = static_cast<int32_t>(BoxContents.size());
    list->Header2 = "目前已存放" + std::to_string(BoxContents.size()) + "种物品";
    list->Header2Color = 2016;
    list->Header2Top = 333;
    list->Header2Left = 240;
  }
  // The list stays open after either kind of choice, so HandleItemsWithdrawn can rewrite the
  // chosen row in place.
  list->CloseOnChoose = false;
  list->CloseOnRightChoose = false;
  list->OnChoose = OnBoxTakeOne;
  list->OnRightChoose = OnBoxTakeMany;
  list->OnHover = OnBoxRowHover;
  list->ChooseContext = list->RightChooseContext = list->HoverContext = list;
  list->ClearRows();
  list->RowValues.clear();
  for (const BoxContentRecord& e : BoxContents) {
    list->AddRow(RwBoxRowText(e));
    list->RowValues.push_back(e.ItemId);
  }
  list->RowLeft = 45;
  list->ShowList(2);
}

void Tgk_StageCtrl::HandleItemsStored(const std::string& body) {
  MessageReader r(body);
  while (!r.AtEnd()) {
    const RwBoxWire w = RwReadBoxWire(r);
    if (OwnRole != nullptr) OwnRole->RemoveItems(w.ItemId, w.SlotWord, w.SlotByte, 0, w.Count);
  }
}

void Tgk_StageCtrl::HandleItemsWithdrawn(const std::string& body) {
  MessageReader r(body);
  // PendingBoxRow counts from 1, so 0 matches no row; the upper check guards against a list that
  // has since become shorter.
  const bool rowKnown = PendingBoxRow >= 1 && static_cast<size_t>(PendingBoxRow) <= BoxContents.size();
  BoxContentRecord* e = rowKnown ? &BoxContents[static_cast<size_t>(PendingBoxRow - 1)] : nullptr;
  bool any = false;
  uint16_t last = 0;
  while (!r.AtEnd()) {
    const RwBoxWire w = RwReadBoxWire(r);
    // Withdrawn items are added one unit per AddItem call, so a count of 3 makes three calls and a
    // count of 0 adds nothing.
    if (OwnRole != nullptr)
      for (uint16_t i = 0; i < w.Count; ++i) OwnRole->AddItem(w.ItemId, w.SlotWord, w.SlotByte, 0);
    RwNotice("已成功提领出:" + (e != nullptr ? e->Name : std::string()) + "x " + std::to_string(w.Count));
    last = w.Count;
    any = true;
  }
  if (!any || e == nullptr) return;
  // Subtraction stops at 0: 5 held and 3 taken leaves 2, while 5 held and 9 taken leaves 0 instead
  // of wrapping round in 16 bits.
  e->Count = static_cast<uint16_t>(e->Count > last ? e->Count - last : 0);
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  const auto row = static_cast<size_t>(PendingBoxRow - 1);
  // An emptied entry is rewritten, not erased, so the rows after it keep their numbers.
  if (row < list->Rows.size()) list->Rows[row] = RwBoxRowText(*e);
  // Context3 holds the number of item kinds named in the heading. It drops by one when the row
  // reaches zero, and the range test keeps it from going below 0.
  if (e->Count == 0 && list->Context3 >= 1 && list->Context3 <= static_cast<int32_t>(BoxCapacity)) {
    --list->Context3;
    list->Header2 = "目前已存放" + std::to_string(list->Context3) + "种物品";
  }
}

// ---- champion-king teams and prizes ------------------------------------------------

namespace {

// The layout used below is a flag byte at 0, then 17-byte name fields from offset 9. Ten such
// fields end exactly at 9 + 170 = 179.
constexpr size_t RwkTeamRecord = 179;

// A short string of at most `limit` text bytes stored in a field of
// limit + 1 bytes; a length past the field is cut to it.
std::string RwFieldText(const std::string& rec, size_t at, size_t limit) {
  // The length byte is read as unsigned, so 200 becomes the limit, 16 for a member name, and not a
  // negative count.
  const size_t len = std::min<size_t>(static_cast<uint8_t>(rec[at]), limit);
  return PlainPlayerText(rec.substr(at + 1, len));
}

Tgk_StageCtrl::ChampionKingTeam RwTeamOf(const std::string& rec) {
  Tgk_StageCtrl::ChampionKingTeam t;
  t.HasPassword = rec[0] != 0 ? 1 : 0;
  for (size_t m = 0; m < t.Members.size(); ++m) t.Members[m] = RwFieldText(rec, 9 + 17 * m, 16);
  return t;
}

void RwRefreshKingWindow() {
  if (KingTeamWindow != nullptr) KingTeamWindow->ShowTeams();
}

}  // namespace

void Tgk_StageCtrl::HandleKingTeams(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 170: {
      ChampionKingTeams = {};
      // Teams are numbered 1 to 20, leaving element 0 empty. The table was cleared just above, so
      // a list that fails part way leaves the remaining teams blank rather than stale.
      for (size_t k = 1; k <= 20; ++k) ChampionKingTeams[k] = RwTeamOf(r.Bytes(RwkTeamRecord));
      EnsureHeldForm(KingTeamWindow)->ShowTeams();
      return;
    }
    case 171: {
      const uint8_t k = r.U8();
      if (k < 1 || k > 20) throw RangeError("type 169/171: team outside 1..20");
      ChampionKingTeams[k] = RwTeamOf(r.Bytes(RwkTeamRecord));
      // Sub-codes 171 and 172 refresh a window that already exists but, unlike 170, do not create
      // one.
      RwRefreshKingWindow();
      return;
    }
    case 172: {
      const uint8_t k = r.U8();
      if (k < 1 || k > 20) throw RangeError("type 169/172: team outside 1..20");
      ChampionKingTeams[k] = {};
      RwRefreshKingWindow();
      return;
    }
    case 175: {
      KingPrizeList.clear();
      size_t records = 0;
      while (!r.AtEnd()) {
        const uint16_t item = r.U16();
        const uint16_t count = r.U16();
        ++records;
        // The table keeps 600 prizes; the rest are counted, never stored.
        if (KingPrizeList.size() < KingPrizeCapacity) KingPrizeList.push_back({item, count, RwItemNameCut(item, 20)});
      }
      if (records == 0) return;
      // The window is told the stored count, so with more records than the capacity it gets the
      // capacity.
      EnsureHeldForm(KingPrizeBox)->ShowPrizes(static_cast<int32_t>(KingPrizeList.size()));
      return;
    }
    default:  // 176
      TQZ_KingBox::CloseBox();
      return;
  }
}

// ---- one-line commands -----------------------------------------------------------

void Tgk_StageCtrl::HandleSmallEventCommand(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 56:
      if (GameSender != nullptr) GameSender->SendDropItem(0, 0, 0, 0, 0);
      return;
    // These four pass the body on whole, with the sub-code translated into the popup's own kind.
    case 97: ShowChoicePopupByKind(0, 1, body); return;
    case 114: ShowChoicePopupByKind(0, 15, body); return;
    case 153: ShowChoicePopupByKind(0, 19, body); return;
    case 154: ShowChoicePopupByKind(0, 46, body); return;
    case 115:
      if (CurrentFight != nullptr) return;
      if (GameSender != nullptr) GameSender->SendAttack(0, 1, 1, 0, 3, 0, 1, 17503, 0, 0, 0);
      return;
    case 120:
      if (OwnRole != nullptr) OwnRole->Unequip(6);
      return;
    case 58:
    case 184: {
      // The prize of a three-reel spin.
      const uint16_t item = r.U16();
      if (SlotMachineWindow) SlotMachineWindow->StartSpin(item);
      return;
    }
    case 186:
      // A shorter record area stores nothing.
      if (body.size() < EventRecordsSize) return;
      EventRecords = body.substr(0, EventRecordsSize);
      return;
    case 193:
      while (!r.AtEnd()) {
        const int32_t id = r.Id();
        // The 16-byte field, a length byte and up to 15 text bytes, is read before the player
        // lookup, so an unknown player does not shift the records after it.
        const std::string field = r.Bytes(16);
        const std::string title = RwFieldText(field, 0, 15);
        Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
        if (p == nullptr) continue;
        p->EventTitle = title;
        PlayerRoster->LastEventTitle = title;
      }
      return;
    case 194:
      while (!r.AtEnd()) {
        const auto art = static_cast<uint32_t>(r.I32());
        const uint16_t a = r.U16();
        const int32_t b = r.I32();
        if (ControlBar == nullptr) continue;
        auto& slots = ControlBar->ArtSlots;
        // A slot already holding this art is updated; failing that the first slot with id 0 is
        // taken, and with none free the record is dropped. With slots 12, 0, 0, art 12 rewrites
        // the first and art 30 fills the second.
        auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.ArtId == art; });
        if (it == slots.end())
          it = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s.ArtId == 0; });
        if (it == slots.end()) continue;
        it->ArtId = art;
        it->A = a;
        it->B = b;
        it->Name = KFData != nullptr ? KFData->GetKFName(static_cast<int32_t>(art), 0) : std::string();
      }
      return;
    case 195:
      if (GameLink != nullptr) GameLink->ContestServerFlag = true;
      return;
    case 208:
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        // Ids are appended to those already held, not put in their place; past the capacity they
        // are still read so the loop can reach the end.
        if (EventIds.size() < EventIdCapacity) EventIds.push_back(id);
      }
      return;
    case 209:
      // The span only views the bytes of body, so it is valid for the length of this call.
      StoreItemExtraRecords(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
      return;
    case 210: {
      const uint8_t result = r.U8();
      const uint8_t value = r.U8();
      if (InlayWindow != nullptr) InlayWindow->ShowResult(result, value);
      return;
    }
    default: {  // 212
      // This byte picks one of three forms: 1 and 2 carry a number g, 3 has nothing more that is
      // read, and other values do nothing.
      const uint8_t h = r.U8();
      if (h == 1) {
        const uint8_t g = r.U8();
        if (g == 0) RwNotice("签注失败或没有签注");
        // Signs are numbered from 1 on the wire, so 12 reads ZodiacSigns[11]; above 12 nothing is
        // shown.
        if (g >= 1 && g <= 12) RwNotice(std::string("签注:") + ZodiacSigns[g - 1]);
      } else if (h == 2) {
        const uint8_t g = r.U8();
        if (g < 1 || g > 12) return;
        if (MessageLog2 != nullptr) MessageLog2->AddLine("元宵生肖猜猜乐开奖了！", 24, -1);
        EnsureHeldForm(ZodiacDraw)->Start(g);
      } else if (h == 3) {
        if (MapCharacters != nullptr) MapCharacters->OwnCharacter().EventBits |= 1;
      }
      return;
    }
  }
}
