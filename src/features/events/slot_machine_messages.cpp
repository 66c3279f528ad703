/*
 * Decodes the slot machine, chest ranking and poke grid messages and hands their values to the
 * windows that show them. DispatchSlotMachineMessage picks a handler by the first byte, and the
 * handler checks the payload length before it reads fields at fixed offsets. The prize rings live
 * on OwnRole, so they are laid before the window that shows them opens. Messages that open a
 * window create it through laba::MakeForm, while most later results are dropped when the window is
 * gone.
 */
#include "features/events/slot_machine_messages.h"

#include <cstdlib>

#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "features/events/dov_happypoke.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/laba_common.h"
#include "features/events/mir_laba.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "res/slot_machine_table.h"
#include "stage/gk_stagectrl.h"

namespace {

// The byte readers below do no bounds check, so a handler has to call this first with the full
// size of its fixed fields.
void SlotNeed(const std::string& payload, size_t size, const char* what) {
  if (payload.size() < size) throw RangeError(what);
}

uint8_t SlotByte8(const std::string& payload, size_t at) { return static_cast<uint8_t>(payload[at]); }

// Assembles four bytes with the lowest first: 01 02 00 00 gives 1 + 2 * 256 = 513.
uint32_t SlotDword(const std::string& payload, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(SlotByte8(payload, at + static_cast<size_t>(i))) << (8 * i);
  return v;
}

PrizeRingEntry SlotRecord(const std::string& payload, size_t at) {
  return PrizeRingEntry::Read(reinterpret_cast<const uint8_t*>(payload.data()) + at);
}

// Places the records after the sub-code on the ring in a random order:
// cell m receives record p(m); cells without a record stay empty.
template <size_t N>
void LayRing(std::array<PrizeRingEntry, N>& ring, const std::string& payload) {
  // Clearing first matters because cells that get no record are skipped in the loop and would
  // otherwise keep the previous prizes.
  ring.fill(PrizeRingEntry{});
  // The division drops an incomplete record at the end, and the minimum drops records beyond the
  // ring. The subtraction relies on the dispatcher having refused an empty payload.
  const size_t records = std::min((payload.size() - 1) / PrizeRingEntry::Size, N);
  // The order string is read as two digits per cell: if it began with 0312, cell 0 would take
  // record 3 and cell 1 record 12.
  const std::string order = RandomOrderString(static_cast<uint8_t>(N), 1);
  for (size_t m = 0; m < N && 2 * m + 1 < order.size(); ++m) {
    const int p = std::atoi(order.substr(2 * m, 2).c_str());
    // Record numbers start at 1, so record 3 begins at byte 1 + 2 * Size. A number above the
    // received count leaves its cell empty.
    if (p >= 1 && static_cast<size_t>(p) <= records)
      ring[m] = SlotRecord(payload, 1 + PrizeRingEntry::Size * static_cast<size_t>(p - 1));
  }
}

void PokeStart(const std::string& p) {
  // One sub-code byte, a word, a dword and 100 cells, 107 bytes in all.
  SlotNeed(p, 1 + 6 + 100, "poke grid start shorter than its cells");
  TDov_HappyPoke* w = laba::MakeForm(PokeGrid);
  w->GameKey = laba::ReadWord(p, 1);
  w->GameId = SlotDword(p, 3);
  // The cells arrive column by column: column 2, row 3 is byte 7 + 20 + 3 = 30.
  for (size_t c = 0; c < 10; ++c)
    for (size_t r = 0; r < 10; ++r) w->Cells[c][r] = SlotByte8(p, 7 + 10 * c + r);
  w->Popup();
}

void PokeState(const std::string& p) {
  SlotNeed(p, 12, "poke grid state shorter than its fields");
  // An update for another game is ignored and the grid stays open; PokeResult closes it in the
  // same situation.
  if (!PokeGrid || SlotDword(p, 3) != PokeGrid->GameId) return;
  // A zero in the first cell byte means that no cell opens, but the three counters are still
  // refreshed.
  if (SlotByte8(p, 7) != 0) PokeGrid->OpenCell(SlotByte8(p, 7), SlotByte8(p, 8));
  PokeGrid->CounterC = SlotByte8(p, 9);
  PokeGrid->CounterB = SlotByte8(p, 10);
  PokeGrid->CounterA = SlotByte8(p, 11);
}

void PokeResult(const std::string& p) {
  SlotNeed(p, 13, "poke grid result shorter than its fields");
  if (!PokeGrid) return;
  if (SlotDword(p, 3) != PokeGrid->GameId) {
    PokeGrid->Leave();
    return;
  }
  const uint8_t result = SlotByte8(p, 9);
  static const char* const kResults[3] = {"铭谢惠顾..", "安慰奖..", "头奖.."};
  // Results 2..4 index the three texts from 0, so 3 shows the second one; only these results open
  // a cell.
  if (result >= 2 && result <= 4) {
    PokeGrid->OpenCell(SlotByte8(p, 7), SlotByte8(p, 8));
    laba::Notice(kResults[result - 2]);
  } else if (result == 5) {
    laba::Notice("点数不足");
  }
  // The grid is enabled again for every result of the matching game, including values without a
  // notice.
  PokeGrid->Enabled = 1;
  const uint16_t prize = laba::ReadWord(p, 10);
  if (prize >= 1) laba::Notice("获得 " + laba::ItemName(prize) + "*" + std::to_string(SlotByte8(p, 12)));
}

void ChestResult(const std::string& p) {
  SlotNeed(p, 1 + PrizeRingEntry::Size, "chest result shorter than its record");
  PrizeRingEntry e = SlotRecord(p, 1);
  const bool lucky = OwnRole != nullptr && OwnRole->HeldChestKey == 37509;
  std::string text;
  if (lucky) {
    // The lucky box's prize is shown as the display item of its count (the
    // ring holds those with count 1); the text adds the box prize's count.
    const uint8_t count = e.Count;
    // The drawn item replaces the box prize, so the count must already be saved: it selects the
    // row here and appears in the text after e.Count becomes 1.
    e.ItemId = LuckyBoxItem(count, e.ItemId);
    text = "恭喜获得" + laba::ItemName(e.ItemId) + laba::ItemName(37505) + std::to_string(count) + "个";
    e.Count = 1;
  }
  // ResultText is set before the spin starts. With the window closed, a lucky prize is still
  // announced as a notice, while an ordinary result is dropped.
  if (ChestMachine) {
    if (lucky) ChestMachine->ResultText = text;
    ChestMachine->SpinResult(e);
  } else if (lucky) {
    laba::Notice(text);
  }
}

void ChestRankingMessage(const std::string& p) {
  SlotNeed(p, 3, "chest ranking without the own count");
  if (GameStage == nullptr) return;
  auto& table = GameStage->ChestRankingTable;
  // A ranking shorter than the last one must not leave old rows behind.
  table.fill(Tgk_StageCtrl::ChestRank{});
  const size_t size = Tgk_StageCtrl::ChestRank::Size;
  const size_t records = std::min((p.size() - 3) / size, table.size());
  for (size_t i = 0; i < records; ++i) {
    const size_t at = 3 + size * i;
    Tgk_StageCtrl::ChestRank& r = table[i];
    r.ValueA = SlotDword(p, at);
    r.ValueB = SlotDword(p, at + 4);
    r.Opened = SlotDword(p, at + 8);
    // Each text is a length byte followed by a fixed field, 16 bytes from offset 13 and 12 bytes
    // from offset 30. The minimum keeps an oversized length from running into the next field.
    r.Name = p.substr(at + 13, std::min<size_t>(SlotByte8(p, at + 12), 16));
    r.Server = p.substr(at + 30, std::min<size_t>(SlotByte8(p, at + 29), 12));
  }
  // Must be read before MakeForm, which fills the pointer.
  const bool created = !ChestRanking;
  TFLT_KeyKing* w = laba::MakeForm(ChestRanking);
  // The own count is taken when the window is made; later rankings only
  // refresh the table.
  if (created) w->OwnCount = laba::ReadWord(p, 1);
  w->Show();
}

}  // namespace

uint16_t LuckyBoxItem(uint8_t count, uint16_t item) {
  // Rows without items are skipped, so RandomBelow is not called with zero and the caller keeps
  // its item.
  for (const LuckyBoxRow& row : SlotTables().LuckyBox)
    if (row.Count == count && !row.Items.empty())
      return row.Items[RandomBelow(static_cast<uint32_t>(row.Items.size()))];
  return item;
}

// True means the sub-code is known, even if its window was closed or its result value has no
// notice; an unknown code or an empty payload gives false.
bool DispatchSlotMachineMessage(const std::string& p) {
  if (p.empty()) return false;
  switch (SlotByte8(p, 0)) {
    case 96: {
      SlotNeed(p, 2, "lamp machine answer without its result");
      const uint8_t result = SlotByte8(p, 1);
      if (result == 1) laba::MakeForm(ChosenPrizeMachine)->Show();
      if (result == 2) laba::Notice("点数不足");
      if (result == 3) laba::Notice("资格不符");
      if (result == 4) laba::Notice("物品种类不对");
      return true;
    }
    case 95: {
      SlotNeed(p, 2, "mall purchase answer without its result");
      static const char* const kMallAnswers[8] = {"购买成功",         "剩余点数不足,或商品已售完",
                                                  "该物品已超过单日购买上限", "尚未开放",
                                                  "商城购买人数太拥挤了，请等待", "点数不足",
                                                  "购买失败",         "物品信息有误"};
      const uint8_t result = SlotByte8(p, 1);
      if (result >= 1 && result <= 8) laba::Notice(kMallAnswers[result - 1]);
      return true;
    }
    case 99: {
      SlotNeed(p, 2, "points purchase answer without its result");
      static const char* const kAnswers[4] = {"购买成功", "点数不足", "资格不符", "物品种类不对"};
      const uint8_t result = SlotByte8(p, 1);
      if (result >= 1 && result <= 4) laba::Notice(kAnswers[result - 1]);
      return true;
    }
    case 97: {
      SlotNeed(p, 3, "lamp machine spin without its item");
      const uint16_t item = laba::ReadWord(p, 1);
      if (item == 0)
        laba::Notice("点数不足");
      else if (ChosenPrizeMachine)
        ChosenPrizeMachine->SpinResult(item);
      return true;
    }
    case 98:
      SlotNeed(p, 4, "double-or-nothing verdict shorter than its fields");
      if (ChosenPrizeMachine) ChosenPrizeMachine->DoubleResult(SlotByte8(p, 3));
      return true;
    case 101: PokeStart(p); return true;
    case 102: PokeState(p); return true;
    case 103: PokeResult(p); return true;
    case 104:
      if (PokeGrid) PokeGrid->Leave();
      return true;
    case 112:
      // Without the own role there is no ring to fill, so the message counts as handled and no
      // window opens.
      if (OwnRole == nullptr) return true;
      LayRing(OwnRole->PrizeRing, p);
      laba::MakeForm(OnlinePrizeMachine)->Show();
      return true;
    case 113:
      SlotNeed(p, 1 + PrizeRingEntry::Size, "online spin shorter than its record");
      if (OnlinePrizeMachine) OnlinePrizeMachine->SpinResult(SlotRecord(p, 1));
      return true;
    case 115: {
      if (OwnRole == nullptr) return true;
      LayRing(OwnRole->ChestRing, p);
      TFLT_Laba* w = laba::MakeForm(ChestMachine);
      // The window may remain from an earlier opening, so its spin state is reset and the keys are
      // counted again before it is shown.
      w->State = 0;
      w->Target = 0;
      w->CountKeys();
      w->Show();
      return true;
    }
    case 116: ChestResult(p); return true;
    case 119:
      if (ChestMachine) {
        ChestMachine->CountKeys();
        laba::Notice("加码成功..");
      }
      return true;
    case 120: ChestRankingMessage(p); return true;
    default: return false;
  }
}

void FreeSlotMachineWindows() {
  laba::DropForm(ChosenPrizeMachine);
  laba::DropForm(OnlinePrizeMachine);
  laba::DropForm(PrizeGroupChooser);
  laba::DropForm(ChestMachine);
  laba::DropForm(ChestRanking);
  laba::DropForm(SlotMachineWindow);
  laba::DropForm(PokeGrid);
}

void LeavePokeGrid() {
  if (PokeGrid) PokeGrid->Leave();
}
