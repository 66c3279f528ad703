/*
 * Runs a slot machine of three reels whose outcome is known before they move. OpenMachine picks
 * kind 1..9 or a ticket item (kind 10), loads the symbols and shuffles the reels. A lever press
 * sends a request; StartSpin, given the prize, turns it into a stop for each reel, and Paint then
 * drives StepReels and StepLever until the reels rest and Announce shows the result. Spinning,
 * Ready and Announced tell the phase. KindPending and BonusPending carry a prize over to a later
 * press or to Close.
 */
#include "features/events/mir_laba.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/events/laba_common.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/slot_machine_table.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

std::unique_ptr<TMir_Laba> SlotMachineWindow;

namespace {

// The fixed kind's row of the tables (kind clamped to 1..9).
const SlotKindRow& SlotFixedKind(uint8_t kind) {
  return SlotTables().Kinds[static_cast<size_t>(std::clamp<int>(kind, 1, 9) - 1)];
}

// Pixels per step by the symbols passed: fast in the middle of the run,
// slow over its first and last twelve symbols.
uint8_t SlotReelSpeed(uint16_t steps) {
  // The speed follows the steps made, not the steps left. StartSpin sets stops from 46 to 54, so a
  // reel stopping at 46 ends at speed 30 and one stopping at 54 ends at 10.
  if ((steps >= 1 && steps <= 3) || (steps >= 51 && steps <= 54)) return 10;
  if ((steps >= 4 && steps <= 6) || (steps >= 48 && steps <= 50)) return 20;
  if ((steps >= 7 && steps <= 9) || (steps >= 45 && steps <= 47)) return 30;
  if ((steps >= 10 && steps <= 12) || (steps >= 42 && steps <= 44)) return 40;
  return 50;
}

}  // namespace

TMir_Laba::TMir_Laba() : pictures_(std::make_unique<laba::BigPictures>()) {
  SetBounds(75, 50, 622, 450);
  CloseKey = laba::CloseButton(this, 592, 13, [this] { Close(); });
  ResultText = "开奖中...";
}

TMir_Laba::~TMir_Laba() = default;

void TMir_Laba::OpenMachine(uint16_t value) {
  if (value >= 1 && value <= 9) {
    Kind = static_cast<uint8_t>(value);
    Ticket = SlotFixedKind(Kind).Ticket;
  } else {
    // Any value outside 1..9 is the item id of the ticket itself. Ticket has to be set before
    // SetKind and LoadSymbols, which read the title and the symbols from it.
    Kind = 10;
    Ticket = value;
  }
  SetKind(Kind);
  LoadSymbols();
  ShuffleReels();
  laba::FocusModal(this);
}

void TMir_Laba::SetKind(uint8_t kind) {
  Title = kind >= 1 && kind <= 9 ? SlotFixedKind(kind).Title : laba::ItemName(Ticket);
  if (kind == 9) {
    Background = "Laba01n";
    LeverPicture = "Laba02n";
  }
}

void TMir_Laba::LoadSymbols() {
  uint16_t ids[SymbolCount] = {};
  if (Kind >= 1 && Kind <= 9) {
    const SlotKindRow& k = SlotFixedKind(Kind);
    std::copy(k.Symbols.begin(), k.Symbols.end(), ids);
  } else {
    const ItemRecord* r = nullptr;
    // A ticket whose record cannot be read leaves all symbols and MissId at 0 instead of stopping
    // the window from opening.
    try {
      r = RoleItemRecord(Ticket);
    } catch (const std::exception&) {
      r = nullptr;
    }
    for (int i = 0; i < SymbolCount; ++i) ids[i] = r != nullptr ? r->TicketValue(i + 1) : 0;
    MissId = r != nullptr ? r->TicketValue(10) : 0;
  }
  for (int i = 0; i < SymbolCount; ++i)
    Symbols[static_cast<size_t>(i)] = Symbol{ids[i], 0, laba::SlotByte(ids[i]), laba::ItemName(ids[i])};
}

void TMir_Laba::ShuffleReels() {
  // Each reel gets its own order, in which each symbol index occurs once; repeated draws are
  // thrown away. Steps 1 and Position 0 are the start that the stop numbers in StartSpin count
  // from.
  for (Reel& reel : Reels) {
    bool drawn[SymbolCount] = {};
    int n = 0;
    while (n < SymbolCount) {
      const auto v = static_cast<uint8_t>(RandomBelow(SymbolCount));
      if (drawn[v]) continue;
      drawn[v] = true;
      reel.Order[static_cast<size_t>(n++)] = v;
    }
    reel.Offset = 5;
    reel.Steps = 1;
    reel.Interval = 40;
    reel.Position = 0;
    reel.Speed = 5;
  }
}

bool TMir_Laba::IsMissItem(uint16_t id) const {
  // An id of 0 must not count as a miss, or it would match a MissId of 0 when the ticket has no
  // record.
  if (id == 0) return false;
  if (Kind == 10) return id == MissId;
  const SlotKindRow& k = SlotFixedKind(Kind);
  return std::find(k.Misses.begin(), k.Misses.end(), id) != k.Misses.end();
}

// Gives the place of the prize in this reel's order, counted from 1, or NoPlace. For kind 5, reel
// 0 must be asked first: it chooses the symbol that stands for the prize, and the other reels
// reuse it through Kind5Symbol.
uint16_t TMir_Laba::ReelStopIndex(int32_t reel, uint16_t prize) {
  if (reel < 0 || reel >= ReelCount) return NoPlace;
  if (Kind == 5) {
    if (reel == 0) {
      int32_t matches = 0;
      for (int j = 0; j < SymbolCount; ++j) {
        if (SlotTables().Kind5Prizes[static_cast<size_t>(j)] != prize) continue;
        ++matches;
        // The first match is taken, and later ones may replace it. For the second match the draw
        // is 0..49 and has to exceed 25, so 24 draws in 50 replace the first.
        if (matches == 1 || static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(100 / matches))) > 50 / matches)
          Kind5Symbol = Symbols[static_cast<size_t>(j)].ItemId;
      }
    }
    if (Kind5Symbol != 0) prize = Kind5Symbol;
  }
  const Reel& r = Reels[static_cast<size_t>(reel)];
  for (int i = 0; i < SymbolCount; ++i)
    if (Symbols[r.Order[static_cast<size_t>(i)]].ItemId == prize) return static_cast<uint16_t>(i + 1);
  return NoPlace;
}

void TMir_Laba::AddToInventory(uint16_t itemId) {
  // Kind 10 adds nothing here, neither from StartSpin nor from Close.
  if (Kind < 10 && OwnRole != nullptr && itemId != 0) OwnRole->AddItem(itemId, 0, laba::SlotByte(itemId), 0);
}

void TMir_Laba::StartSpin(uint16_t itemId) {
  PrizeName = laba::ItemName(itemId);
  AddToInventory(itemId);
  // Cleared for each spin, so a kind 5 prize without a matching symbol does not take over the
  // symbol of the spin before.
  Kind5Symbol = 0;
  std::array<uint16_t, ReelCount> stops{};
  if (IsMissItem(itemId)) {
    uint8_t s[ReelCount];
    s[0] = static_cast<uint8_t>(RandomBelow(SymbolCount));
    // Drawing again until the three indexes differ keeps a miss from landing on the same symbol
    // index twice.
    do s[1] = static_cast<uint8_t>(RandomBelow(SymbolCount));
    while (s[1] == s[0]);
    do s[2] = static_cast<uint8_t>(RandomBelow(SymbolCount));
    while (s[2] == s[0] || s[2] == s[1]);
    for (int r = 0; r < ReelCount; ++r) stops[static_cast<size_t>(r)] = ReelStopIndex(r, Symbols[s[r]].ItemId);
  } else {
    for (int r = 0; r < ReelCount; ++r) stops[static_cast<size_t>(r)] = ReelStopIndex(r, itemId);
  }
  // A prize the reels cannot show starts no spin: its name is taken and it
  // is in the inventory (kinds 1..9), nothing else changes.
  if (std::find(stops.begin(), stops.end(), NoPlace) != stops.end()) return;
  for (int r = 0; r < ReelCount; ++r) {
    Reel& reel = Reels[static_cast<size_t>(r)];
    // 45 is five full turns of nine symbols, so the reel still ends on the wanted place. For place
    // 4 StopAt is 49: from Steps 1 that is 48 moves, and 48 % 9 = 3 is the index of place 4.
    reel.StopAt = static_cast<uint16_t>(stops[static_cast<size_t>(r)] + 45);
    reel.Stopped = 0;
    reel.ReelTick = FrameNow;
  }
  Spinning = 1;
  Ready = 0;
  Announced = 0;
  // Kind 10 remembers the prize until the next press and keeps its close key. The other kinds hide
  // the key until Announce brings it back.
  if (Kind == 10)
    KindPending = itemId;
  else if (CloseKey != nullptr)
    CloseKey->SetVisible(false);
}

void TMir_Laba::Announce() {
  laba::Notice("获得" + PrizeName);
  ResultText = "获得" + PrizeName;
  Announced = 1;
  if (CloseKey != nullptr) CloseKey->SetVisible(true);
  // Without a pending prize, Spinning stays 1 and Ready stays 0, so the result remains on the
  // reels and LeverPress ignores further presses.
  if (KindPending != 0 || BonusPending != 0) PrepareNextRound();
}

void TMir_Laba::StepReels(uint32_t now) {
  if (Spinning == 0) return;
  for (Reel& reel : Reels) {
    // The unsigned difference stays right when the tick counter wraps around.
    if (reel.Stopped != 0 || now - reel.ReelTick <= reel.Interval) continue;
    reel.Offset = static_cast<uint8_t>(reel.Offset + reel.Speed);
    // Offset is the way slid within one symbol of 120 pixels. At speed 50 it goes 50, 100, 150, so
    // a symbol takes three ticks; the rest beyond 120 is dropped. At most 120 + 50 = 170 is
    // reached, which fits in 8 bits.
    if (reel.Offset > 120) {
      reel.Offset = 0;
      ++reel.Steps;
      reel.Position = static_cast<uint8_t>((reel.Position + 1) % SymbolCount);
      if (reel.Steps >= reel.StopAt) reel.Stopped = 1;
    }
    reel.Speed = SlotReelSpeed(reel.Steps);
    reel.ReelTick = now;
  }
  const bool allStopped = std::all_of(Reels.begin(), Reels.end(), [](const Reel& r) { return r.Stopped != 0; });
  // Announced keeps this from running again at each paint after the reels have stopped.
  if (allStopped && Announced == 0) Announce();
}

void TMir_Laba::PrepareNextRound() {
  // Kind 4 goes on to a bonus round with its own pictures, title and symbols; the reels are
  // shuffled again for it.
  if (Kind == 4) {
    Background = "Laba01n";
    LeverPicture = "Laba02n";
    for (int i = 0; i < SymbolCount; ++i) {
      const uint16_t id = SlotTables().Bonus.Symbols[static_cast<size_t>(i)];
      Symbols[static_cast<size_t>(i)] = Symbol{id, 0, laba::SlotByte(id), laba::ItemName(id)};
    }
    Title = SlotTables().Bonus.Title;
    ShuffleReels();
  } else if (Kind == 10) {
    LoadSymbols();
  }
  // Kind 10 keeps Spinning and the stopped reels, so the last result stays in view; LeverPress
  // clears them at the next press.
  if (Kind != 10) {
    for (Reel& reel : Reels) reel.Stopped = 0;
    Announced = 0;
    LeverDone = 0;
    Spinning = 0;
    ResultText = "开奖中...";
  }
  Ready = 1;
  LeverFrame = 0;
  LeverCountdown = 4;
}

bool TMir_Laba::OnLever(int32_t x, int32_t y) const {
  return laba::Inside(x, y, Left + Width + 4, Top + 30, Left + Width + 48, Top + 70);
}

void TMir_Laba::SendLeverRequest() {
  if (Kind == 4) {
    laba::QueueEvent("\x88");
  } else if (Kind == 9) {
    laba::QueueEvent("\xB7");
  } else if (Kind == 10) {
    // The ticket is looked for first, so without one the player gets the notice and no message is
    // sent.
    if (OwnRole != nullptr && OwnRole->CompareItemCount(Ticket, 0, 1)) {
      if (GameLink != nullptr) GameLink->QueueMessage(std::string("\xA2\x32") + laba::Word(Ticket));
    } else {
      laba::Notice("拉霸券不足!");
    }
  } else if (Kind == 5 && OwnRole != nullptr && OwnRole->SlotMachineFlag != 0) {
    Close();
  } else if (OwnRole != nullptr && GameSender != nullptr) {
    InventoryPage& page = OwnRole->Pages[2];
    // Uses the first filled entry that holds the ticket and returns, so one pull spends one ticket
    // at most.
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      InventoryEntry& e = page.Entries[i];
      if (e.ItemId != Ticket || e.Filled == 0) continue;
      // An entry in state 20 gives up its quick slot before the item is used. The second test
      // resets the state only if the call has left it at 20.
      if (e.State == 20) {
        OwnRole->ClearQuickSlotOfItem(e.ItemId, e.SecondKey, e.Extra, i);
        if (e.State == 20) e.State = 0;
      }
      GameSender->SendUseItem(e.ItemId, e.SecondKey, 0, 1, e.Extra);
      return;
    }
  }
}

void TMir_Laba::LeverPress(int32_t x, int32_t y) {
  // While Ready is 0 a running spin cannot be interrupted; Ready 1 lets a press through although
  // Spinning may still be 1 for kind 10.
  if (Spinning != 0 && Ready == 0) return;
  const bool onLever = OnLever(x, y);
  if (onLever && BonusPending != 0) {
    const uint16_t bonus = BonusPending;
    // Cleared before the spin, or Announce would prepare yet another round and Close would hand
    // out the same prize again.
    BonusPending = 0;
    StartSpin(bonus);
    return;
  }
  // A press anywhere in the window clears the old kind 10 result, but only one on the lever goes
  // on to send a request.
  if (KindPending != 0) {
    ShuffleReels();
    for (Reel& reel : Reels) reel.Stopped = 0;
    Announced = 0;
    LeverDone = 0;
    Spinning = 0;
    ResultText = "开奖中...";
    KindPending = 0;
  }
  if (onLever) SendLeverRequest();
}

int32_t TMir_Laba::StepLever(uint32_t now) {
  if (now - LeverTick >= 150) {
    LeverTick = now;
    // While the machine is ready, the lever flips between pictures 0 and 4 at each tick of 150 ms.
    // Otherwise it makes one pull and then rests.
    if (Ready == 1) {
      LeverFrame = LeverFrame == 0 ? 1 : 0;
    } else if (LeverDone == 0) {
      // The tick that brings the lever down also starts its way back, so the
      // fully pulled frame 4 is never shown: 1, 2, 3, 3, 2, 1, 0.
      if (LeverFrame < 4) ++LeverFrame;
      if (LeverFrame == 4 && LeverCountdown > 0 && --LeverCountdown == 0)
        LeverDone = 1;
    }
  }
  if (Ready == 1) return LeverFrame == 0 ? 0 : 4;
  return LeverFrame < 4 ? LeverFrame : LeverCountdown;
}

void TMir_Laba::Close() {
  if (SlotMachineWindow.get() != this) return;
  // Covers a prize the player has not been told of yet. A bonus comes first, because StartSpin has
  // not added it to the inventory; a kind 10 prize counts only until it is announced.
  uint16_t prize = BonusPending;
  if (prize == 0 && Announced == 0) prize = KindPending;
  if (prize != 0) {
    PrizeName = laba::ItemName(prize);
    laba::Notice("获得" + PrizeName);
    AddToInventory(prize);
  }
  if (GameMenuHandler != nullptr && ItemInfoPopup != nullptr && HoveredSymbol >= 0) ItemInfoPopup->SetVisible(false);
  laba::CloseForm(SlotMachineWindow);
}

void TMir_Laba::MouseDown(uint8_t, int32_t x, int32_t y) { LeverPress(x, y); }

bool TMir_Laba::HitTest(int32_t x, int32_t y) {
  // The lever is drawn to the right of the form's own width, so the hit area is widened to reach
  // it.
  return laba::Inside(x, y, Left, Top, Left + Width + LeverWidth, Top + Height);
}

void TMir_Laba::Paint(Surface& target) {
  laba::DrawPic(target, Background.c_str(), Left, Top);
  // Centres the title in 220 pixels at 8 pixels a byte: 10 bytes leave 140, so it starts at Left +
  // 270.
  laba::Text(target, 0, Left + 200 + (220 - 8 * static_cast<int32_t>(Title.size())) / 2, Top + 35, 0xFFE0, 192, 30,
             Title);
  if (Spinning != 0) {
    // The reels move only from here, so a window that is not painted does not advance its spin.
    StepReels(FrameNow);
    for (int r = 0; r < ReelCount; ++r) {
      const Reel& reel = Reels[static_cast<size_t>(r)];
      const uint16_t shown = Symbols[reel.Order[reel.Position]].ItemId;
      const uint16_t next = Symbols[reel.Order[(reel.Position + 1) % SymbolCount]].ItemId;
      // With an offset of 30, the shown symbol is drawn 30 pixels lower with its upper 90 rows,
      // and the bottom 30 rows of the next one fill the gap above.
      const int32_t x = Left + 40 + 210 * r, y = Top + 80, off = std::min<int32_t>(reel.Offset, 120);
      // The symbol slides down out of the window; the next one follows above it.
      pictures_->Draw(target, x, y + off, shown, Rect{0, 0, 120, 120 - off});
      if (off > 0) pictures_->Draw(target, x, y, next, Rect{0, 120 - off, 120, 120});
    }
    laba::Text(target, 0, Left + (622 - 8 * static_cast<int32_t>(ResultText.size())) / 2, Top + 236, 0xFFE0, 192,
               30, ResultText);
  }
  for (int i = 0; i < SymbolCount; ++i) {
    // The list fills column by column: symbol 4 has c = 1 and r = 1, so its icon is at Left + 220,
    // Top + 331.
    const int32_t c = i / 3, r = i % 3;
    const Symbol& s = Symbols[static_cast<size_t>(i)];
    if (WidgetPics != nullptr && s.ItemId != 0)
      WidgetPics->DrawIcon(target, Left + 20 + 200 * c, Top + 275 + 56 * r, s.ItemId, 0, true);
    laba::Text(target, 0, Left + 75 + 200 * c, Top + 288 + 56 * r, 0xFFFF, 192, 30, s.Name);
  }
  const int32_t frame = StepLever(FrameNow);
  laba::DrawPicPart(target, LeverPicture.c_str(), Left + Width, Top + 30,
                    Rect{LeverWidth * frame, 0, LeverWidth * (frame + 1), 257});
}

void TMir_Laba::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  if (h.Target != nullptr) Paint(*h.Target);
  if (SlotMachineWindow.get() != this) return;
  int32_t hovered = -1;
  for (int i = 0; i < SymbolCount && hovered < 0; ++i) {
    const int32_t c = i / 3, r = i % 3;
    if (laba::Inside(mouseX_, mouseY_, Left + 25 + 200 * c, Top + 280 + 56 * r, Left + 65 + 200 * c, Top + 320 + 56 * r))
      hovered = i;
  }
  if (hovered < 0) {
    if (HoveredSymbol >= 0 && ItemInfoPopup != nullptr) ItemInfoPopup->SetVisible(false);
    HoveredSymbol = -1;
  } else if (hovered != HoveredSymbol) {
    // The popup is opened only when the mouse reaches another symbol, not at each frame over the
    // same one.
    HoveredSymbol = hovered;
    const Symbol& s = Symbols[static_cast<size_t>(hovered)];
    if (ItemInfoPopup != nullptr && s.ItemId != 0)
      ItemInfoPopup->ShowItemInfo(s.ItemId, s.Second, s.SlotByte, Left + 20 + 200 * (hovered / 3) - 55,
                                  Top + 275 + 56 * (hovered % 3) - 55, -1);
  }
  if (Spinning == 0 && OnLever(mouseX_, mouseY_) && h.Target != nullptr)
    DrawWidgetText(*h.Target, {0, Left + Width + 6, Top + 75, 0, 0x0841, 0xFFE0, 48, 30, "开始!", false});
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void OpenSlotMachine(uint16_t value) {
  // A machine already open keeps its kind and its spin.
  if (SlotMachineWindow) return;
  laba::MakeForm(SlotMachineWindow)->OpenMachine(value);
}
