/*
 * Runs the dock and shipyard dialogs: the menus with the ship market, the choice among owned
 * ships, the order for a new ship and the loading of supplies. Each window is held in one global
 * pointer while open; its fill method makes it modal, and a choice is checked locally before
 * DockSend passes it on as a numbered command. Closing clears the global before the form is
 * retired, so callbacks of question boxes reach their window through the global and test it for
 * null. The command bar's PendingValue carries a ship kind or a ship id from one window to the
 * next.
 */
#include "features/ships/ship_windows.h"

#include <algorithm>
#include <climits>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/mir_editor.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/form_closing.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"

// These pointers are null while their window is closed. That state is what the openers and the
// question callbacks test, so a window must be closed through its Close, which resets the pointer.
TMir_SelReBuildShip* ShipChoiceWindow = nullptr;
TMir_MainSelForm* DockMenu = nullptr;
TMir_SeaSupply* SupplyWindow = nullptr;
TMir_DoNewBoat* NewShipWindow = nullptr;

namespace {

void DockNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void DockSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

void DockText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& text,
              int32_t width = 300) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, 16, text, back == 0});
}

// Besides the first opening, this is called again after a question box or a prompt has ended, to
// give the window beneath its focus and modal state back.
void DockModal(Tgk_Form* form) {
  if (form == nullptr || GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// The amount is 64 bits wide, so sums of prices can be compared with it without overflow. Without
// an own character it is 0, and any check for a positive price refuses.
int64_t OwnMoney() { return OwnRole != nullptr ? OwnRole->Money : 0; }

// Pads a text with blanks to n bytes (a longer text stays whole).
std::string PadTo(const std::string& s, size_t n, bool right) {
  if (s.size() >= n) return s;
  // With right set the blanks go in front: "500" padded to 10 becomes seven blanks and 500.
  const std::string pad(n - s.size(), ' ');
  return right ? pad + s : s + pad;
}

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// An empty text is not a number, and neither is one with a sign, a blank or a point.
bool IsDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ValidShipName(const std::string& text) { return GameStage != nullptr && GameStage->IsValidPlayerName(text); }

template <class F>
void RetireHeld(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  // Cleared before the form is retired, so nothing that runs during the retirement can find the
  // dying form through the global.
  global = nullptr;
  RetireShipForm(form);
}

}  // namespace

// Takes a form off the screen and frees it later. The close often comes from one of the form's own
// buttons, whose handler is still running, so deleting the form at once would pull it away beneath
// that handler. The modal state is released and the form hidden before it is queued. Without a
// menu handler there is no queue and the form is deleted directly.
void RetireShipForm(Tgk_Form* form) {
  if (form == nullptr) return;
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  GameMenuHandler->SetModal(false, form);
  GameMenuHandler->ShowForm(form, false);
  GameMenuHandler->QueueFree(form);
}

// ---- the supply window ----------------------------------------------------------------

namespace {

// Entry 0 of these tables is unused, so rows 1..8 index them directly.
constexpr std::array<int32_t, 9> kSupplyEditorY = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr std::array<int32_t, 9> kSupplyButtonY = {0, 79, 116, 152, 190, 229, 265, 302, 338};
// Indexed by ship kind, not by supply row: kind 3 needs at least 50 sailors, kind 5 at least 140.
constexpr std::array<int32_t, 9> kSupplyMinimumCrew = {0, 10, 20, 50, 70, 140, 180, 20, 10};

std::string SupplyName(int32_t row) {
  return row >= 1 && row <= 8 ? std::string(SupplyRowNames[static_cast<size_t>(row - 1)]) : std::string();
}

}  // namespace

// Kind 1 is the loading before setting out, 2 the loading of a ship chosen from the list, 3 the
// aid to another ship and 4 the loading from the ship panel's own amounts. Only aid has the eighth
// row. All kinds share the same code, which branches on Kind.
TMir_SeaSupply::TMir_SeaSupply(uint8_t kind) : Kind(kind), RowCount(kind == 3 ? 8 : 7) {
  SetBounds(200, 25, 399, 507);
  PicId = WidgetPicIndex("seaf10");
  auto* ok = new Tgk_Button(this);
  ok->SetBounds(115, 387, 64, 28);
  ok->SetPicture("seaf11");
  ok->OnClick = [this] { Confirm(); };
  auto* reset = new Tgk_Button(this);
  reset->SetBounds(225, 387, 64, 28);
  reset->SetPicture("seaf12");
  reset->OnClick = [this] { Reset(); };
  // Kind 1 gets no close button, so the player leaves it through the confirm button.
  if (kind != 1) {
    auto* close = new Tgk_Button(this);
    close->SetBounds(317, 5, 23, 23);
    close->SetPicture("seaf20");
    close->OnClick = [this] { Finish(); };
  }
  for (int32_t r = 1; r <= RowCount; ++r) {
    auto* e = new TMir_Editor(this);
    e->SetBounds(170, kSupplyEditorY[static_cast<size_t>(r)], 64, 18);
    e->FontColor = 0xFFE0;
    e->SetMaxLength(7);
    e->SetInputKind(1);
    e->Tag = r;
    e->SetText("0");
    Editors[static_cast<size_t>(r)] = e;
    auto* plus = new Tgk_Button(this);
    plus->SetBounds(244, kSupplyButtonY[static_cast<size_t>(r)], 15, 15);
    plus->SetPicture("seaf13");
    plus->Tag = r;
    plus->OnClick = [this, r] { StepUp(r); };
    auto* minus = new Tgk_Button(this);
    minus->SetBounds(263, kSupplyButtonY[static_cast<size_t>(r)], 15, 15);
    minus->SetPicture("seaf14");
    minus->Tag = r;
    minus->OnClick = [this, r] { StepDown(r); };
  }
  // PendingValue has to be read here, because Close resets it. For kind 2 it holds the ship kind,
  // for kind 3 the id of the ship to be aided.
  if (CommandBar != nullptr) {
    if (kind == 2) ChosenShipKind = CommandBar->PendingValue;
    if (kind == 3) AidedShip = CommandBar->PendingValue;
  }
}

// A text that is empty or not a plain number counts as 0. The value is capped at INT32_MAX after
// each digit, so a long text cannot overflow the 64-bit sum.
int32_t TMir_SeaSupply::Value(int32_t row) const {
  const Tgk_Editor* e = row >= 1 && row <= 8 ? Editors[static_cast<size_t>(row)] : nullptr;
  if (e == nullptr || !IsDigits(e->Text)) return 0;
  int64_t v = 0;
  for (char c : e->Text) v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
  return static_cast<int32_t>(v);
}

void TMir_SeaSupply::SetValue(int32_t row, int64_t value) {
  if (row < 1 || row > 8 || Editors[static_cast<size_t>(row)] == nullptr) return;
  Editors[static_cast<size_t>(row)]->SetText(std::to_string(std::max<int64_t>(0, value)));
}

uint16_t TMir_SeaSupply::OwnAmount(int32_t row) const {
  return ShipPanel != nullptr && row >= 1 && row <= 8 ? ShipPanel->Supplies[static_cast<size_t>(row)] : 0;
}

// Loads the starting amounts. Kind 4 ignores the payload and copies the ship panel. Kind 1 reads
// 3-byte records of row and amount; kinds 2 and 3 read 5-byte records of row, capacity and amount.
// OnBoard is what the ship holds, and Base is what Confirm subtracts. For aid Base stays 0, so the
// whole entered number counts as given.
void TMir_SeaSupply::Fill(const std::string& payload) {
  const size_t recordSize = Kind == 1 ? 3 : 5;
  bool bad = false;
  if (Kind == 4) {
    for (int32_t r = 1; r <= 7; ++r) {
      OnBoard[static_cast<size_t>(r)] = Base[static_cast<size_t>(r)] = OwnAmount(r);
      SetValue(r, OwnAmount(r));
    }
  } else {
    for (size_t at = 0; at < payload.size(); at += recordSize) {
      if (at + recordSize > payload.size()) {
        bad = true;
        break;
      }
      const int32_t row = static_cast<uint8_t>(payload[at]);
      if (row < 1 || row > 8) {
        bad = true;
        break;
      }
      // The byte positions passed here count from 1: at + 2 is the byte directly after the row
      // number.
      const uint16_t first = BytesToWordAt(payload, static_cast<int64_t>(at + 2));
      if (Kind == 1) {
        // Row 8 has no editor in this kind; its record is skipped and reading goes on with the
        // next one.
        if (row == 8) continue;
        OnBoard[static_cast<size_t>(row)] = Base[static_cast<size_t>(row)] = first;
        SetValue(row, first);
        continue;
      }
      const uint16_t amount = BytesToWordAt(payload, static_cast<int64_t>(at + 4));
      if (Kind == 2 && row == 8) continue;
      Capacity[static_cast<size_t>(row)] = first;
      OnBoard[static_cast<size_t>(row)] = amount;
      if (Kind == 2) {
        Base[static_cast<size_t>(row)] = amount;
        SetValue(row, amount);
      }
    }
    if (Kind == 2 || Kind == 3) {
      // The ammunition rows 3..7 share one room, so the first non-zero capacity among them stands
      // for the whole room: 0, 0, 300 gives 300.
      for (int32_t r = 3; r <= 7 && AmmoRoomCapacity == 0; ++r) AmmoRoomCapacity = Capacity[static_cast<size_t>(r)];
    }
    if (Kind == 3)
      for (int32_t r = 1; r <= 8; ++r) Remaining[static_cast<size_t>(r)] = OwnAmount(r);
  }
  // Comes before the throw, so that a malformed payload still leaves a usable window with the rows
  // read up to that point.
  DockModal(this);
  if (bad) throw RangeError("supply record malformed");
}

// Adds 100 to food or sailors and 10 to any other row, then lets ValidateRow cut the result. In
// kind 2 with capacity 250, a press at 200 gives 300, which is brought back to 250 with a notice.
void TMir_SeaSupply::StepUp(int32_t row) {
  if (row < 1 || row > RowCount) return;
  // The ghost ship may be known from the pending choice or from the ship panel, so both are asked.
  // Ghost and explosive ships are refused on ammunition rows 3..7 only.
  const bool ghost =
      (CommandBar != nullptr && CommandBar->PendingValue == 7) || (ShipPanel != nullptr && ShipPanel->ShipKind == 7);
  if (ghost && row >= 3 && row <= 7) return DockNotice("幽灵船不能补给弹药");
  if (ShipPanel != nullptr && ShipPanel->ShipKind == 8 && row >= 3 && row <= 7) return DockNotice("爆炸船不能补给弹药");
  const Tgk_Editor* e = Editors[static_cast<size_t>(row)];
  if (e == nullptr || !IsDigits(e->Text)) {
    SetValue(row, 0);
    return;
  }
  SetValue(row, static_cast<int64_t>(Value(row)) + (row <= 2 ? 100 : 10));
  ValidateRow(row);
}

void TMir_SeaSupply::StepDown(int32_t row) {
  if (row < 1 || row > RowCount) return;
  const Tgk_Editor* e = Editors[static_cast<size_t>(row)];
  if (e == nullptr || e->Text == "0") return;
  if (!IsDigits(e->Text)) {
    SetValue(row, 0);
    return;
  }
  // Supplies already aboard cannot be taken off, so outside aid the amount on board is the lower
  // end.
  const int64_t floor = Kind == 3 ? 0 : OnBoard[static_cast<size_t>(row)];
  const int64_t n = Value(row);
  // Goes down by 10 while that stays above the floor, else by 1. With floor 95 and value 100, 90
  // would be too low, so the value becomes 99; at 95 a press does nothing.
  if (n - 10 >= floor) SetValue(row, n - 10);
  else if (n - 1 >= floor) SetValue(row, n - 1);
  if (Kind == 3) Remaining[static_cast<size_t>(row)] = OwnAmount(row) - Value(row);
}

void TMir_SeaSupply::Overload(int32_t row, const std::string& text) {
  // Repeated overloads of the same row give one notice, so stepping on against the limit does not
  // flood the player. An overload of another row makes the notice possible again.
  if (LastOverloadRow != row) DockNotice(text);
  LastOverloadRow = static_cast<uint8_t>(row);
}

// Brings one row's number into its permitted range. When loading the own ship, the number lies
// between the amount on board and the room. When aiding, it is limited first by the other ship's
// room and then by the own stock, and Remaining is kept in step for the display.
void TMir_SeaSupply::ValidateRow(int32_t row) {
  if (row < 1 || row > RowCount) return;
  Tgk_Editor* e = Editors[static_cast<size_t>(row)];
  if (e == nullptr) return;
  if (e->Text.empty()) e->SetText("0");
  const int64_t v = Value(row);
  const size_t r = static_cast<size_t>(row);
  const std::string name = SupplyName(row);
  if (Kind != 3) {
    if (v < OnBoard[r]) {
      SetValue(row, OnBoard[r]);
      return;
    }
    if (row <= 2) {
      // Kind 2 takes the capacity from the server's record, since the chosen ship need not be the
      // one in the ship panel; the other kinds take it from the panel. Without a panel the limit
      // is 0.
      const int64_t limit = Kind == 2 ? Capacity[r] : (ShipPanel == nullptr ? 0 : row == 1 ? ShipPanel->FoodCapacity : ShipPanel->SailorCapacity);
      if (v > limit) {
        // If the ship already holds more than the limit, the amount on board stays and is not cut.
        SetValue(row, std::max<int64_t>(limit, OnBoard[r]));
        Overload(row, name + "已超载，上限是" + std::to_string(limit));
      }
      return;
    }
    int64_t others = 0;
    for (int32_t k = 3; k <= 7; ++k)
      if (k != row) others += Value(k);
    const int64_t room = Kind == 2 ? AmmoRoomCapacity : (ShipPanel != nullptr ? ShipPanel->AmmoCapacity : 0);
    // The limit is what the other ammunition rows leave free. With room 300 and 250 in the others,
    // an entry of 80 is cut to 50, while the notice names the whole room, 300.
    const int64_t limit = room - others;
    if (v > limit) {
      SetValue(row, std::max<int64_t>(limit, OnBoard[r]));
      Overload(row, name + "已超载，弹药室总置入量是" + std::to_string(room));
    }
    return;
  }
  const int64_t own = OwnAmount(row);
  if (row <= 2) {
    // The aided ship can take only its capacity less what it holds. With capacity 500, 450 on
    // board and an own stock of 30, an entry of 60 exceeds the 50 free and goes back to 0, while
    // 40 fits there but exceeds the stock and becomes 30.
    const int64_t free = static_cast<int64_t>(Capacity[r]) - OnBoard[r];
    if (v > free) {
      SetValue(row, 0);
      Remaining[r] = static_cast<int32_t>(own);
      DockNotice("援助" + name + "，已超载对方能容纳的最大量");
    } else if (v > own) {
      SetValue(row, own);
      Remaining[r] = 0;
      DockNotice("援助" + name + "，已超载我方的最大量");
    } else {
      Remaining[r] = static_cast<int32_t>(own - v);
    }
    return;
  }
  int64_t others = 0;
  // Unlike the loading branch, this sum includes row 8, so bombs given count against the same room
  // as the ammunition.
  for (int32_t k = 3; k <= 8; ++k)
    if (k != row) others += Value(k);
  const int64_t limit = AmmoRoomCapacity - others;
  if (v > limit) {
    SetValue(row, 0);
    Remaining[r] = static_cast<int32_t>(own);
    DockNotice("援助" + name + "已超载，上限是" + std::to_string(limit));
  } else if (v > own) {
    SetValue(row, own);
    Remaining[r] = 0;
    DockNotice("援助" + name + "超过我方物资数量");
  } else {
    Remaining[r] = static_cast<int32_t>(own - v);
  }
}

// Checks the row the player leaves, not the one just pressed, so a number is not corrected while
// it is being typed. The last row edited has no later press; Confirm checks it.
void TMir_SeaSupply::EditorPressed(int32_t row) {
  if (LastEditedRow == row) return;
  if (LastEditedRow > 0) ValidateRow(LastEditedRow);
  LastEditedRow = row;
}

// Aid goes back to giving nothing, with the whole own stock remaining; the other kinds go back to
// the amounts on board.
void TMir_SeaSupply::Reset() {
  for (int32_t r = 1; r <= RowCount; ++r) {
    if (Kind == 3) {
      SetValue(r, 0);
      Remaining[static_cast<size_t>(r)] = OwnAmount(r);
    } else {
      SetValue(r, OnBoard[static_cast<size_t>(r)]);
    }
  }
}

// Checks the last edited row, collects the additions, and then tests in order money, minimum crew
// and whether anything was added at all. Too little money or crew closes the window without
// sending the supplies. What passes is sent with the command of the window's kind.
void TMir_SeaSupply::Confirm() {
  if (LastEditedRow > 0) ValidateRow(LastEditedRow);
  int64_t total = 0;
  int32_t zeros = 0;
  std::string records;
  for (int32_t r = 1; r <= RowCount; ++r) {
    Tgk_Editor* e = Editors[static_cast<size_t>(r)];
    if (e != nullptr && e->Text.empty()) e->SetText("0");
    if (e != nullptr && e->Text == "0") ++zeros;
    // Only the increase is paid for and sent: sailors raised from 200 to 350 give a record of row
    // 2 with 150 and cost 150 times that row's unit price. Rows without an increase send no
    // record.
    const int64_t diff = static_cast<int64_t>(Value(r)) - Base[static_cast<size_t>(r)];
    // Aid comes from the own stock and adds nothing to the price.
    if (Kind != 3 && r <= 7) total += diff * UnitPrice[static_cast<size_t>(r)];
    // Every accepted value is within a 16-bit capacity; a larger one
    // typed and not validated is cut to the field.
    if (diff > 0) records += std::string(1, static_cast<char>(r)) + WordToBytes(static_cast<uint16_t>(std::min<int64_t>(diff, 65535)));
  }
  if (Kind != 3 && total > OwnMoney()) {
    DockNotice("钱不够");
    // The string is one byte of value 2, not two characters. Only kind 1 sends this command when
    // it gives up; kind 4 just closes.
    if (Kind == 1) DockSend(18, std::string(1, 2));
    Close();
    return;
  }
  if (Kind == 1 || Kind == 4) {
    const uint8_t ship = ShipPanel != nullptr ? ShipPanel->ShipKind : 0;
    const int32_t minimum = ship >= 1 && ship <= 8 ? kSupplyMinimumCrew[ship] : 0;
    // The whole number in the sailor row counts, including those already aboard, not just the ones
    // added now.
    if (Value(2) < minimum) {
      DockNotice("水手数不足(或水手室不够)，最小需要" + std::to_string(minimum));
      if (Kind == 1) DockSend(18, std::string(1, 2));
      Close();
      return;
    }
  }
  if (records.empty()) {
    // Seven rows at 0 mean the ship would carry nothing, so the player is asked first. With no
    // increase but some supplies aboard, the window finishes without a question.
    if (zeros == 7 && Kind != 3) {
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(0, "倘若不补给任何物资，船身会动不了，确定不补给吗？",
                                     [](DialogContext, bool ok, int32_t) {
                                       // The window may have been closed while the question was
                                       // open, so it is looked up through the global again. A
                                       // refusal returns to the window with its numbers unchanged.
                                       if (SupplyWindow == nullptr) return;
                                       if (ok) SupplyWindow->Finish();
                                       else DockModal(SupplyWindow);
                                     },
                                     nullptr);
      return;
    }
    Finish();
    return;
  }
  if (Kind == 1 || Kind == 4) DockSend(21, records);
  if (Kind == 2) DockSend(26, records);
  if (Kind == 3) {
    // The aided ship's id goes in front of the records, because these supplies are not for the own
    // ship.
    DockSend(44, IntToBytes(static_cast<uint32_t>(AidedShip)) + records);
    if (CommandBar != nullptr) CommandBar->PendingValue = 0;
  }
  Finish();
}

// Closes the window and, for kind 1, goes on toward departure: ship kinds 1 and 8 are asked at
// once whether to set sail, the others first get the window for inviting people aboard.
void TMir_SeaSupply::Finish() {
  // Copied first, because Close may delete this object and Kind could not be read afterwards.
  const uint8_t kind = Kind;
  Close();
  if (kind != 1) return;
  const uint8_t ship = ShipPanel != nullptr ? ShipPanel->ShipKind : 0;
  if (ship == 1 || ship == 8) {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(927, "确定要出海吗？", TMir_BoatManager::ConfirmSetSail, nullptr);
  } else {
    OpenInviteAboardWindow();
  }
}

void TMir_SeaSupply::Close() {
  // Also reached when the window is given up, so a pending kind or ship id does not reach the next
  // window.
  if (CommandBar != nullptr) CommandBar->PendingValue = 0;
  RetireHeld(SupplyWindow);
}

void TMir_SeaSupply::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  DockText(target, Left + 65, Top + 59, 0x07FF, 0, "补给品");
  if (Kind == 3) {
    DockText(target, Left + 170, Top + 59, 0x07FF, 0, "援助数量");
    DockText(target, Left + 290, Top + 59, 0x07FF, 0, "我船数量");
  } else {
    DockText(target, Left + 180, Top + 59, 0x07FF, 0, "数  量");
    DockText(target, Left + 300, Top + 59, 0x07FF, 0, "价  格");
  }
  static constexpr std::array<int32_t, 9> kNameY = {0, 82, 117, 155, 190, 230, 265, 303, 337};
  for (int32_t r = 1; r <= RowCount; ++r) {
    const int32_t y = Top + kNameY[static_cast<size_t>(r)];
    DockText(target, Left + 57, y, 0xFFFF, 0, SupplyName(r));
    // Aid shows what remains in the own stock; the other kinds show the price of the amount added
    // so far, which starts at 0 because Value equals Base after filling.
    const int64_t shown = Kind == 3 ? Remaining[static_cast<size_t>(r)]
                                    : (static_cast<int64_t>(Value(r)) - Base[static_cast<size_t>(r)]) * UnitPrice[static_cast<size_t>(std::min(r, 7))];
    DockText(target, Left + 295, y, 0xF800, 0, std::to_string(shown));
  }
}

void OpenSupplyWindow(uint8_t kind, const std::string& payload) {
  // Only an open window is closed: closing clears the pending value, which
  // holds the chosen ship's kind or the aided ship's id for the new window.
  if (SupplyWindow != nullptr) TMir_SeaSupply::Close();
  SupplyWindow = new TMir_SeaSupply(kind);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(SupplyWindow);
    GameMenuHandler->ShowForm(SupplyWindow, true);
  }
  // Filled last, because Fill makes the form modal and so needs it registered with the handler.
  // Fill may also throw; the window is then already in place and held by the global.
  SupplyWindow->Fill(payload);
}

// ---- the owned-ship choice ------------------------------------------------------------

TMir_SelReBuildShip::TMir_SelReBuildShip() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("ash002");
  auto* close = new Tgk_Button(this);
  close->SetBounds(219, 3, 16, 16);
  close->SetPicture("cls002");
  close->OnClick = [] { TMir_SelReBuildShip::Close(); };
}

std::string TMir_SelReBuildShip::ActionWord(uint8_t kind) {
  switch (kind) {
    case 1: return "改造";
    case 2: return "启航";
    case 3: return "补给";
    case 4:
    case 7: return "变卖";
    case 5: return "修理";
    case 6: return "装霹雳弹";
    default: return std::string();
  }
}

// Reads one record per owned ship, whose fields depend on the kind: a slot byte except for 1 and
// 6, then ship kind, name length and name, then a damage byte for 1 and 6 or a 4-byte amount for
// 4, 5 and 7. The amount is the repair cost for 5 and the worth for 4 and 7.
void TMir_SelReBuildShip::Fill(uint8_t kind, const std::string& payload) {
  Kind = kind;
  Rows.clear();
  Title = "请选择要" + ActionWord(kind) + "的船只";
  MessageReader r(payload);
  bool bad = false;
  try {
    while (!r.AtEnd()) {
      Row row;
      if (kind != 1 && kind != 6) row.Slot = r.U8();
      row.ShipKind = r.U8();
      // Refused here because the painting uses ShipKind - 1 as a table index without a check of
      // its own.
      if (row.ShipKind < 1 || row.ShipKind > 8) throw RangeError("ship kind out of range");
      const uint8_t n = r.U8();
      row.Name = r.Bytes(n);
      if (kind == 1 || kind == 6) row.Damaged = r.U8();
      if (kind == 4 || kind == 7 || kind == 5) {
        const int32_t v = r.I32();
        if (v < 0) throw RangeError("negative worth");
        if (kind == 5) row.Cost = v;
        else row.Worth = "价值:" + std::to_string(v) + " " + "两";
      }
      // A row is added only after its last field, so a record that fails halfway leaves no partial
      // row, and the complete ones before it stay.
      Rows.push_back(row);
    }
  } catch (const GameError&) {
    bad = true;
  }
  if (kind == 7 && OptionListForm != nullptr) OptionListForm->RowValues.clear();
  DockModal(this);
  if (bad) throw RangeError("owned-ship record malformed");
}

// Gives the row counted from 1. Rows are 25 pixels apart but only 16 high: a local y of 110 lies
// in row 2 (105 to 120), and 100 lies in the gap and gives -1.
int32_t TMir_SelReBuildShip::RowAt(int32_t x, int32_t y) const {
  const int32_t lx = x - Left, ly = y - Top;
  for (size_t i = 0; i < Rows.size(); ++i) {
    const int32_t top = 80 + 25 * static_cast<int32_t>(i);
    if (lx >= 17 && lx < 264 && ly >= top && ly < top + 16) return static_cast<int32_t>(i) + 1;
  }
  return -1;
}

// Acts on the chosen row by the window's kind. Some refusals leave the window open so that another
// ship can be picked, while others, such as too little money for a rebuild, close it.
void TMir_SelReBuildShip::Choose(int32_t n) {
  if (n < 1 || static_cast<size_t>(n) > Rows.size()) return;
  Selected = n;
  const Row row = Rows[static_cast<size_t>(n - 1)];
  // A ship is named to the server in two ways: kinds 1, 6 and 7 send its place in the list, the
  // others the slot byte from its record.
  const std::string number(1, static_cast<char>(n));
  const std::string slot(1, static_cast<char>(row.Slot));
  switch (Kind) {
    case 1:
      if (row.ShipKind == 7) return DockNotice("幽灵船不能改造");
      if (row.Damaged == 1) return DockNotice("待修复，修理好才能改造");
      if (OwnMoney() < 10000) {
        DockNotice("改造费要一万元，身上钱不够");
        return Close();
      }
      DockSend(10, number);
      // For a rebuild PendingValue takes the own character's id, not a ship kind as in the cases
      // for 2 and 3.
      if (CommandBar != nullptr)
        CommandBar->PendingValue =
            MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0);
      // An existing model is kept; one is made only when none is there.
      if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
      return Close();
    case 2:
    case 3:
      DockSend(Kind == 2 ? 12 : 25, slot);
      // The supply window of kind 2 reads this as its ship kind. Closing this window leaves
      // PendingValue alone, unlike closing the supply window.
      if (CommandBar != nullptr) CommandBar->PendingValue = row.ShipKind;
      return Close();
    case 4:
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(0, "你的船" + row.Worth + "，确定要卖吗？",
                                     [](DialogContext, bool ok, int32_t) {
                                       TMir_SelReBuildShip* w = ShipChoiceWindow;
                                       if (w == nullptr) return;
                                       if (!ok) return DockModal(w);
                                       // Selected is checked against the rows again, because the
                                       // list may have changed while the question was open.
                                       if (w->Selected >= 1 && static_cast<size_t>(w->Selected) <= w->Rows.size())
                                         DockSend(28, std::string(1, static_cast<char>(w->Rows[static_cast<size_t>(w->Selected - 1)].Slot)));
                                       TMir_SelReBuildShip::Close();
                                     },
                                     nullptr);
      return;
    case 5:
      if (row.ShipKind == 7) DockNotice("幽灵船不能修复");
      else if (OwnMoney() < row.Cost) DockNotice("修理费要" + std::to_string(row.Cost));
      else DockSend(45, slot);
      // Closes after a refusal as well as after a sent request.
      return Close();
    case 6:
      if (row.ShipKind == 7) DockNotice("幽灵船不能补给弹药");
      else if (row.ShipKind == 8) DockNotice("爆炸船不能补给弹药");
      else DockSend(53, number);
      return Close();
    case 7:
      // Only the three smallest ship kinds can be put up for sale here; the window stays open
      // after the refusal.
      if (row.ShipKind < 1 || row.ShipKind > 3) return DockNotice("此等级的船不能寄卖");
      if (SharedTextPrompt != nullptr) {
        SharedTextPrompt->AskNumber("请输入要卖" + std::string(ShipKindNames[row.ShipKind - 1u]) + "_" + row.Name + "」号的价钱", INT32_MAX,
                                    [](DialogContext, bool ok, int32_t price) {
                                      if (ShipChoiceWindow != nullptr) ShipChoiceWindow->PriceEntered(ok, price);
                                    },
                                    nullptr);
        // Eight characters are enough for the highest price PriceEntered accepts, 12000000. The
        // prompt is shared, so PriceEntered has to undo this limit.
        if (SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(8);
      }
      return;
    default: return;
  }
}

// Ends the price question. A cancelled or refused price returns to the ship list; a price of 0 is
// accepted.
void TMir_SelReBuildShip::PriceEntered(bool ok, int32_t price) {
  // The shared prompt serves other questions next: give it its usual limit back.
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(16);
  if (!ok) return DockModal(this);
  if (price < 0 || price > 12000000) {
    DockNotice("金额不正确");
    return DockModal(this);
  }
  // The request is one byte with the row's place, counted from 1, followed by the 4-byte price.
  DockSend(65, std::string(1, static_cast<char>(Selected)) + IntToBytes(static_cast<uint32_t>(price)));
  Close();
}

// A press beside the rows gives -1, which Choose ignores.
void TMir_SelReBuildShip::MouseDown(uint8_t, int32_t x, int32_t y) { Choose(RowAt(x, y)); }

void TMir_SelReBuildShip::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  DockText(target, Left + 50, Top + 25, 0x0540, 0, Title);
  DockText(target, Left + 50, Top + 50, 0x0015, 0, "船类");
  DockText(target, Left + 162, Top + 50, 0x0015, 0, "船号");
  PaintRows(target);
}

void TMir_SelReBuildShip::Render(Tgk_MenuHandler& handler) {
  // The mouse position is stored before painting, because PaintRows finds the hovered row from it.
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  RenderSelfAndChildren(handler);
}

void TMir_SelReBuildShip::PaintRows(Surface& target) {
  const int32_t hovered = RowAt(MouseX, MouseY);
  for (size_t i = 0; i < Rows.size(); ++i) {
    const Row& row = Rows[i];
    const int32_t y = Top + 80 + 25 * static_cast<int32_t>(i);
    const bool hot = static_cast<int32_t>(i) + 1 == hovered;
    const int32_t colour = hot ? 0x07FF : 0x001F, back = hot ? 0x001F : 0;
    DockText(target, Left + 17, y, colour, back, std::string(ShipKindNames[row.ShipKind - 1u]));
    // In the rebuild list a damaged ship's name is red, which matches the refusal in Choose; while
    // hovered it takes the highlight colour instead.
    DockText(target, Left + 112, y, !hot && Kind == 1 && row.Damaged == 1 ? 0xF800 : colour, back, row.Name);
    if (hot && Kind == 4) DockText(target, MouseX + 20, MouseY, 0xFFFF, 0xF800, row.Worth);
  }
}

void TMir_SelReBuildShip::Close() { RetireHeld(ShipChoiceWindow); }

// ---- dock and shipyard menus ------------------------------------------------------------

TMir_MainSelForm::TMir_MainSelForm(uint8_t menuKind, uint8_t dockKind) : MenuKind(menuKind), DockKind(dockKind) {
  static constexpr std::array<int32_t, 6> kPitch = {21, 21, 63, 47, 95, 38};
  RowPitch = kPitch[std::min<size_t>(dockKind, 5)];
  FirstRowTop = menuKind == 3 ? 100 : 135;
  if (menuKind == 3) SetBounds(280, 15, 399, 507);
  else SetBounds(280, 45, 335, 436);
  PicId = WidgetPicIndex(menuKind == 1 ? "seaf01" : menuKind == 2 ? "seaf06" : "seaf17");
  auto* close = new Tgk_Button(this);
  close->SetBounds(296, 1, 23, 23);
  close->SetPicture(menuKind == 3 ? "seaf20" : "seaf08");
  close->OnClick = [] { TMir_MainSelForm::Close(); };
  if (menuKind == 3) {
    ScrollBar = TMir_ScrollBar::Create(this);
    ScrollBar->SetBounds(360, 87, 15, 360);
  }
}

// Builds fixed columns: 16 for the name, 2 blanks, 10 for the kind and 10 for the right-aligned
// price. Choose and SelectedIsOffered cut the name back out of the first 16 bytes, so these widths
// must change together with them.
std::string TMir_MainSelForm::MarketLine(uint8_t kind, int32_t price, const std::string& name) {
  const std::string kindName = kind >= 1 && kind <= 8 ? std::string(ShipKindNames[kind - 1u]) : std::string();
  return PadTo(name, 16, false) + "  " + PadTo(kindName, 10, false) + PadTo(std::to_string(price), 10, true);
}

// The only place that adds market rows. It refuses bad values before touching either list, so Rows
// and Market keep the same length and the same index means the same ship.
bool TMir_MainSelForm::AddMarketRow(uint8_t id, uint8_t kind, int32_t price, const std::string& name) {
  if (kind < 1 || kind > 8 || price < 0) return false;
  Rows.push_back(MarketLine(kind, price, name));
  Market.push_back(MarketRow{id, price, static_cast<uint8_t>(name.size()), kind});
  if (ScrollBar != nullptr) ScrollBar->SetItemCount(static_cast<int32_t>(Rows.size()));
  return true;
}

bool TMir_MainSelForm::AddMarketRow(const std::string& record) {
  MessageReader r(record);
  // The fixed part is 7 bytes: id, kind, 4-byte price and name length. The name's bytes are
  // checked for separately, once the length is known.
  if (!r.Has(7)) return false;
  const uint8_t id = r.U8(), kind = r.U8();
  const int32_t price = r.I32();
  const uint8_t n = r.U8();
  if (!r.Has(n)) return false;
  return AddMarketRow(id, kind, price, r.Bytes(n));
}

void TMir_MainSelForm::RemoveMarketRow(uint8_t id) {
  for (size_t i = 0; i < Market.size(); ++i) {
    // Removes the first match from both lists at the same index. Selected is not moved, so
    // afterwards it may point at another ship; SelectedIsOffered compares kind and name for that
    // reason.
    if (Market[i].Id != id) continue;
    Market.erase(Market.begin() + static_cast<std::ptrdiff_t>(i));
    Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (ScrollBar != nullptr) ScrollBar->SetItemCount(static_cast<int32_t>(Rows.size()));
}

// Fills the rows for the menu's kind. The first two menus have fixed texts whose order Choose
// relies on, so a new entry in the middle would shift the actions. The market reads records until
// the payload ends or one is malformed; rows before a bad one stay.
void TMir_MainSelForm::FillChoices(const std::string& payload) {
  Rows.clear();
  Market.clear();
  bool bad = false;
  if (MenuKind == 1) {
    Rows = {"造 新 船", "改    造", "修    理"};
  } else if (MenuKind == 2 && DockKind == 4) {
    Rows = {"补    给", "修    理"};
  } else if (MenuKind == 2) {
    Rows = {"领船出海", "买    船", "卖    船", "补    给"};
    if (DockKind == 5) Rows.push_back("寄卖船只");
  } else {
    try {
      ShipItems = LoadShipItemTable();
    } catch (const GameError&) {
      // A damaged part table only costs the part names: ShipItemName then gives empty texts, and
      // the market opens all the same.
      ShipItems.clear();
    }
    MessageReader r(payload);
    while (!r.AtEnd()) {
      if (!r.Has(7)) {
        bad = true;
        break;
      }
      const uint8_t id = r.U8(), kind = r.U8();
      const int32_t price = r.I32();
      const uint8_t n = r.U8();
      if (!r.Has(n) || !AddMarketRow(id, kind, price, r.Bytes(n))) {
        bad = true;
        break;
      }
    }
  }
  DockModal(this);
  if (bad) throw RangeError("market record malformed");
}

std::string TMir_MainSelForm::ShipItemName(uint8_t partId) const {
  for (const ShipItemRecord& r : ShipItems)
    if (r.PartId == partId) return r.Name;
  return std::string();
}

// Counts rows from 0, unlike the ship choice and the new-ship window, which count from 1. In the
// market the scroll position is added: scrolled by 5, a local y of 145 lies in the third visible
// row (142 to 158) and gives 7.
int32_t TMir_MainSelForm::RowAt(int32_t x, int32_t y) const {
  const int32_t lx = x - Left, ly = y - Top;
  if (MenuKind == 3) {
    const int32_t first = ScrollBar != nullptr ? ScrollBar->Position : 0;
    for (int32_t i = 0; i < 17; ++i) {
      const int32_t row = i + first, top = 100 + 21 * i;
      if (row >= static_cast<int32_t>(Rows.size())) break;
      if (lx >= 40 && lx < 350 && ly >= top && ly < top + 16) return row;
    }
    return -1;
  }
  for (size_t i = 0; i < Rows.size(); ++i) {
    const int32_t top = FirstRowTop + RowPitch * static_cast<int32_t>(i);
    if (lx >= 135 && lx < 224 && ly >= top && ly < top + 16) return static_cast<int32_t>(i);
  }
  return -1;
}

// Carries out a menu row. In the branches that call Close before going on, nothing afterwards
// reads a member, because without a menu handler the form is already deleted at that point.
void TMir_MainSelForm::Choose(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= Rows.size()) return;
  Selected = row;
  if (MenuKind == 1) {
    Close();
    // A new-ship window that is still open is left as it is, so a second one cannot overwrite the
    // pointer.
    if (row == 0 && NewShipWindow == nullptr) {
      NewShipWindow = new TMir_DoNewBoat(1);
      if (GameMenuHandler != nullptr) {
        GameMenuHandler->AddForm(NewShipWindow);
        GameMenuHandler->ShowForm(NewShipWindow, true);
      }
      NewShipWindow->FillKinds();
    }
    if (row == 1) DockSend(9, std::string());
    if (row == 2) DockSend(22, std::string());
    return;
  }
  if (MenuKind == 2 && DockKind == 4) {
    Close();
    if (row == 0) {
      // With a ship panel the amounts are known locally and the supply window opens at once as
      // kind 4; without one the request goes to the server first.
      if (ShipPanel != nullptr) OpenSupplyWindow(4, std::string());
      else DockSend(24, std::string());
    } else {
      DockSend(22, std::string());
    }
    return;
  }
  if (MenuKind == 2) {
    switch (row) {
      case 0: {
        const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
        // Pet, mercenary, escort cargo and horse are tested in this order, and only the first
        // obstacle is reported. The menu closes whether the request was sent or refused.
        if ((own != nullptr && own->Pet != nullptr) || (OwnRole != nullptr && OwnRole->GetPetKind() != 0))
          DockNotice("宠物不能带上船");
        else if (OwnRole != nullptr && OwnRole->MercenaryKind != 0)
          DockNotice("佣兵不能带上船");
        else if (OwnRole != nullptr && OwnRole->HasEscortCargo())
          DockNotice("运镖不能上船");
        else if (own != nullptr && own->Horse != nullptr)
          DockNotice("带马不能上船");
        else
          DockSend(11, std::string());
        return Close();
      }
      case 1:
        // Buying needs 200000 in money and level 5 in skill 9, which the notice calls fishing.
        // Both refusals leave the menu open.
        if (OwnMoney() < 200000) return DockNotice("钱不够");
        if (OwnRole == nullptr || OwnRole->CommonSkills[9].Level < 5) return DockNotice("捕鱼技能不足");
        if (SharedTextPrompt != nullptr)
          SharedTextPrompt->AskText("请输入船名",
                                    [](DialogContext, bool ok, const std::string& text) {
                                      if (DockMenu != nullptr) DockMenu->ShipNameEntered(ok, text);
                                    },
                                    nullptr);
        return;
      case 2:
        DockSend(27, std::string());
        return Close();
      case 3:
        DockSend(24, std::string());
        return Close();
      case 4:
        Close();
        ShowListPopupByCode(255, 105, std::string());
        return;
      default: return;
    }
  }
  // The market: remember the ship and ask for its equipment.
  const MarketRow& m = Market[static_cast<size_t>(row)];
  // The id and name of the pressed ship are kept while its equipment is asked for, and the market
  // stays open.
  ClickedId = m.Id;
  ClickedName = TrimBlanks(Rows[static_cast<size_t>(row)].substr(0, 16));
  DockSend(68, std::string(1, static_cast<char>(m.Id)));
}

// Closes the menu in each case: after a sent name, a refused name and a cancelled prompt.
void TMir_MainSelForm::ShipNameEntered(bool ok, const std::string& text) {
  if (ok) {
    if (ValidShipName(text)) DockSend(51, text);
    else DockNotice("请输入适当的文字");
  }
  Close();
}

// Confirms that the selected row is still the ship on offer, by kind and trimmed name, since rows
// can be removed while the offer is shown.
bool TMir_MainSelForm::SelectedIsOffered() const {
  if (Selected < 0 || static_cast<size_t>(Selected) >= Market.size() || static_cast<size_t>(Selected) >= Rows.size())
    return false;
  return Market[static_cast<size_t>(Selected)].Kind == OfferedKind &&
         TrimBlanks(Rows[static_cast<size_t>(Selected)].substr(0, 16)) == OfferedName;
}

void TMir_MainSelForm::BuyNameEntered(bool ok, const std::string& text) {
  if (!ok) {
    DockModal(OptionListForm);
    return;
  }
  if (TrimBlanks(text).empty()) return;
  if (!ValidShipName(text)) return DockNotice("请输入适当的文字");
  if (Selected < 0 || static_cast<size_t>(Selected) >= Market.size()) return;
  const MarketRow& m = Market[static_cast<size_t>(Selected)];
  // The row's text begins with the name, so the stored length gives it back exactly, including
  // blanks at its end that trimming would lose.
  const std::string oldName = Rows[static_cast<size_t>(Selected)].substr(0, m.NameLength);
  // Layout: id, length of the old name, old name, new name. The length byte marks where the new
  // name starts: id 3 with "abc" renamed "xyz" sends 3, 3, abcxyz. The new name is cut to 16
  // bytes, the width of the name column.
  DockSend(67, std::string(1, static_cast<char>(m.Id)) + std::string(1, static_cast<char>(m.NameLength)) + oldName +
                   text.substr(0, std::min<size_t>(16, text.size())));
  if (OptionListForm != nullptr) SetFormShown(OptionListForm, false);
  DockModal(this);
}

void TMir_MainSelForm::MouseDown(uint8_t, int32_t x, int32_t y) { Choose(RowAt(x, y)); }

void TMir_MainSelForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  if (MenuKind == 3) {
    DockText(target, Left + 40, Top + 60, 0x07FF, 0, "船名");
    DockText(target, Left + 182, Top + 60, 0x07FF, 0, "等级");
    DockText(target, Left + 310, Top + 60, 0x07FF, 0, "价钱");
  }
  const int32_t hovered = RowAt(MouseX, MouseY);
  const int32_t normal = MenuKind == 1 ? 0x001F : MenuKind == 2 ? 0x07FF : 0xFFFF;
  const int32_t first = MenuKind == 3 && ScrollBar != nullptr ? ScrollBar->Position : 0;
  for (size_t i = static_cast<size_t>(first); i < Rows.size(); ++i) {
    const int32_t slot = static_cast<int32_t>(i) - first;
    // The same 17 rows, pitch and first row as in RowAt; if one changes without the other, presses
    // hit a different row than the one drawn.
    if (MenuKind == 3 && slot >= 17) break;
    const bool hot = static_cast<int32_t>(i) == hovered || static_cast<int32_t>(i) == Selected;
    const int32_t x = MenuKind == 3 ? 40 : 135, y = MenuKind == 3 ? 100 + 21 * slot : FirstRowTop + RowPitch * slot;
    DockText(target, Left + x, Top + y, hot ? 0xFFFF : normal, hot ? 0x001F : 0, Rows[i], MenuKind == 3 ? 320 : 144);
  }
}

void TMir_MainSelForm::Render(Tgk_MenuHandler& handler) {
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  RenderSelfAndChildren(handler);
}

void TMir_MainSelForm::Close() {
  // The market reports its closing to the server. This needs DockMenu, so it has to come before
  // RetireHeld clears it.
  if (DockMenu != nullptr && DockMenu->MenuKind == 3) DockSend(69, std::string());
  RetireHeld(DockMenu);
}

bool OpenDockMenu(const std::string& window, int32_t menuKind, int32_t dockKind) {
  // The result tells whether the window name was recognised, not whether a menu opened: an open
  // menu or membership in a party gives true without opening anything.
  if (window != "TMir_MainSelForm") return false;
  if (DockMenu != nullptr) return true;
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().PartyId != 0) return true;
  DockMenu = new TMir_MainSelForm(static_cast<uint8_t>(menuKind), static_cast<uint8_t>(dockKind));
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(DockMenu);
    GameMenuHandler->ShowForm(DockMenu, true);
  }
  // With the empty payload a market starts without rows; they come later through AddMarketRow.
  DockMenu->FillChoices(std::string());
  return true;
}

// ---- the new-ship window --------------------------------------------------------------------

const std::array<ShipBuildRow, 6> ShipBuildTable = {{
    {"小艇", 5, {{{44155, 10}, {0, 0}, {0, 0}}}, 20, 0, 20, 1},
    {"快艇", 8, {{{44154, 20}, {0, 0}, {0, 0}}}, 30, 0, 25, 2},
    {"虎级战船", 15, {{{44153, 20}, {44152, 10}, {44019, 20}}}, 40, 10, 30, 4},
    {"龙级战船", 20, {{{44153, 30}, {44152, 20}, {44018, 20}}}, 50, 20, 40, 5},
    {"楼船", 50, {{{44151, 30}, {44169, 10}, {44017, 30}}}, 60, 30, 50, 7},
    {"铁甲大战船", 80, {{{44151, 40}, {44169, 20}, {44016, 30}}}, 70, 40, 60, 7},
}};

namespace {

std::string MaterialName(uint16_t item) {
  // Item 0 marks an unused material place in ShipBuildTable and is not looked up.
  if (item == 0) return std::string();
  uint16_t index = 0;
  return GetItemRecord(item, index).Name();
}

int32_t NewShipRowX(int32_t kind) {
  // Centres the name in a column 200 pixels wide at 8 pixels per byte: a name of 4 bytes is 32
  // wide and starts at 84. RowAt uses the same width for the press area.
  return (200 - 8 * static_cast<int32_t>(std::string(ShipBuildTable[static_cast<size_t>(kind - 1)].Name).size())) / 2;
}

}  // namespace

TMir_DoNewBoat::TMir_DoNewBoat(uint8_t) {
  SetBounds(180, 100, 489, 331);
  PicId = WidgetPicIndex("seaf09");
  auto* close = new Tgk_Button(this);
  close->SetBounds(463, 3, 23, 23);
  close->SetPicture("seaf08");
  close->OnClick = [] { TMir_DoNewBoat::Close(); };
}

std::array<std::string, 3> TMir_DoNewBoat::MaterialNames(int32_t kind) const {
  std::array<std::string, 3> names;
  if (kind < 1 || kind > 6) return names;
  for (size_t i = 0; i < 3; ++i) names[i] = MaterialName(ShipBuildTable[static_cast<size_t>(kind - 1)].Materials[i][0]);
  return names;
}

void TMir_DoNewBoat::FillKinds() { DockModal(this); }

int32_t TMir_DoNewBoat::RowAt(int32_t x, int32_t y) const {
  const int32_t lx = x - Left, ly = y - Top;
  for (int32_t k = 1; k <= 6; ++k) {
    const int32_t rx = NewShipRowX(k), ry = 90 + 26 * (k - 1);
    const int32_t w = 8 * static_cast<int32_t>(std::string(ShipBuildTable[static_cast<size_t>(k - 1)].Name).size());
    if (lx >= rx && lx < rx + w && ly >= ry && ly < ry + 16) return k;
  }
  return -1;
}

// Gives the first unmet requirement as the notice to show, or an empty text when the ship may be
// built. The order is money, materials, fishing and then craftsman skill.
std::string TMir_DoNewBoat::CheckRequirements(int32_t kind) {
  if (kind < 1 || kind > 6) return "钱不够";
  const ShipBuildRow& b = ShipBuildTable[static_cast<size_t>(kind - 1)];
  // The table's price is in units of ten thousand: the 8 of the second ship means 80000. The
  // product is formed in 64 bits.
  if (OwnMoney() < static_cast<int64_t>(b.Price) * 10000) return "钱不够";
  for (const auto& m : b.Materials)
    if (m[0] != 0 && (OwnRole == nullptr || !OwnRole->CompareItemCount(m[0], 0, m[1]))) return MaterialName(m[0]) + "数量不够";
  if (OwnRole == nullptr || OwnRole->CommonSkills[9].Level < b.FishingLevel) return "捕鱼技能等级不足";
  // OwnRole needs no test here, because the line before has already returned when it is null.
  if (OwnRole->CommonSkills[1].Level < b.CraftsmanLevel) return "工匠技能等级不足";
  return std::string();
}

void TMir_DoNewBoat::Choose(int32_t row) {
  if (row < 1 || row > 6) return;
  // Chosen is the ship being ordered, Shown the one whose requirements are displayed. After a
  // refusal only Chosen is reset, so the player still sees what was missing.
  Chosen = Shown = row;
  const std::string refusal = CheckRequirements(row);
  if (!refusal.empty()) {
    DockNotice(refusal);
    Chosen = -1;
    return;
  }
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText("请为你的「" + std::string(ShipBuildTable[static_cast<size_t>(row - 1)].Name) + "」命名",
                              [](DialogContext, bool ok, const std::string& text) {
                                if (NewShipWindow != nullptr) NewShipWindow->NameEntered(ok, text);
                              },
                              nullptr);
}

void TMir_DoNewBoat::NameEntered(bool ok, const std::string& text) {
  if (!ok) {
    // Clearing the choice lets the display follow the mouse again in Render.
    Chosen = -1;
    return DockModal(this);
  }
  if (!ValidShipName(text)) return DockNotice("请输入适当的文字");
  // Copied before Close, because the form and its Chosen may be gone when the model is given the
  // hull kind.
  const auto hull = static_cast<uint8_t>(Chosen);
  DockSend(1, std::string(1, static_cast<char>(hull)) + text);
  Close();
  // The hull kind stays with the request: its answer (186/1) pays for it.
  if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
  ShipyardModel->RequestedHull = hull;
}

void TMir_DoNewBoat::MouseDown(uint8_t, int32_t x, int32_t y) { Choose(RowAt(x, y)); }

void TMir_DoNewBoat::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    // The ship pictures lie side by side, 170 pixels each: kind 3 is cut from x 340 to 510.
    if (Shown >= 1)
      WidgetPics->DrawPicRect(WidgetPics->IndexOfPic("seaf36"), target, Left + 150, Top + 85,
                              Rect{(Shown - 1) * 170, 0, Shown * 170, 105}, true);
  }
  for (int32_t k = 1; k <= 6; ++k) {
    const bool hot = k == Chosen || RowAt(MouseX, MouseY) == k;
    DockText(target, Left + NewShipRowX(k), Top + 90 + 26 * (k - 1), hot ? 0x07FF : 0x0015, hot ? 0x0015 : 0,
             ShipBuildTable[static_cast<size_t>(k - 1)].Name);
  }
  if (Shown < 1) return;
  const ShipBuildRow& b = ShipBuildTable[static_cast<size_t>(Shown - 1)];
  const auto names = MaterialNames(Shown);
  auto line = [&](int32_t lx, int32_t vx, int32_t y, const std::string& label, const std::string& value) {
    DockText(target, Left + lx, Top + y, 0xFFE0, 0xFC00, label);
    DockText(target, Left + vx, Top + y, 0xFFFF, 0xFC00, value);
  };
  DockText(target, Left + 220, Top + 57, 0x07E0, 0, "【所需材料与技能等级】");
  line(185, 233, 183, "金钱：", std::to_string(b.Price) + "万");
  line(185, 233, 203, "木材：", names[0] + " " + std::to_string(b.Materials[0][1]));
  if (b.Materials[1][1] != 0) DockText(target, Left + 233, Top + 223, 0xFFFF, 0xFC00, names[1] + " " + std::to_string(b.Materials[1][1]));
  if (b.Materials[2][1] != 0) line(185, 217, 253, "铁：", names[2] + " " + std::to_string(b.Materials[2][1]));
  line(335, 383, 92, "捕鱼：", std::to_string(b.FishingLevel) + " " + "级");
  if (b.CraftsmanLevel != 0) line(335, 383, 112, "工匠：", std::to_string(b.CraftsmanLevel) + " " + "级");
  // Without a craftsman line the two lines below move up by 20 pixels, so no gap is left.
  const int32_t y = b.CraftsmanLevel != 0 ? 132 : 112;
  line(335, 415, y, "船耐久度：", std::to_string(b.Durability));
  line(335, 415, y + 20, "限乘人数：", std::to_string(b.CrewLimit) + "人");
}

void TMir_DoNewBoat::Render(Tgk_MenuHandler& handler) {
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  // While a ship is chosen and being named, hovering does not change the display. Otherwise the
  // last hovered ship stays shown after the mouse has left the rows.
  if (Chosen < 1) {
    const int32_t hovered = RowAt(MouseX, MouseY);
    if (hovered >= 1) Shown = hovered;
  }
  RenderSelfAndChildren(handler);
}

void TMir_DoNewBoat::Close() { RetireHeld(NewShipWindow); }

// Takes down what the sea windows hold globally. ShipyardModel is not a form and outlives the
// windows that create it, so it is deleted here by hand; it is set to null because Choose and
// NameEntered make a new one only when they find none.
void FreeShipWindows() {
  TMir_BuildStock::CloseBar();
  delete ShipyardModel;
  ShipyardModel = nullptr;
  CloseHeldForm(ShipChoiceWindow);
  CloseHeldForm(DockMenu);
  CloseHeldForm(SupplyWindow);
  CloseHeldForm(NewShipWindow);
  TMir_AllotWork::Close();
  TMir_InvitManGetOnShip::Close();
}
