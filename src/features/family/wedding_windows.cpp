// The wedding windows: the booking table, the lottery prizes, the proposal,
// and the invitation cards (sending, the result list, reading a card).
#include <algorithm>
#include <cstring>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "text/character_form.h"
#include "text/gbbig5_convert.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

void WedNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string WedOwnName() {
  return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
}

std::string WedTrim(const std::string& s) {
  size_t a = 0, e = s.size();
  while (a < e && s[a] == ' ') ++a;
  while (e > a && s[e - 1] == ' ') --e;
  return s.substr(a, e - a);
}

// Pads with a space rather than a zero, so 7 becomes " 7" and 12 stays "12"; the date labels keep
// one width.
std::string TwoChars(int32_t n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

// Shows the form and makes it modal. A null focus falls back to the form itself, and without a
// menu handler the form is only made visible.
void WedFocusModal(Tgk_Form* form, Tgk_GrBasic* focus) {
  form->Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(focus != nullptr ? focus : form);
  GameMenuHandler->SetModal(true, form);
}

Tgk_Button* WedButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

void WedBackground(Tgk_Form& f, Surface& target) {
  if (WidgetPics != nullptr && f.PicId >= 0) WidgetPics->DrawPic(f.PicId, target, f.Left, f.Top, false);
}

void WedText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t width, const std::string& text,
             int32_t back = -1) {
  // A negative back means no background: colour 0 is passed and the last field tells the drawing
  // code to leave the background out.
  DrawWidgetText(target, {0, x, y, 0, colour, back < 0 ? 0 : back, width, 20, text, back < 0});
}

}  // namespace

std::string FamilyItemName(uint16_t itemId) {
  if (itemId == 0) return {};
  // Id 0 stands for an empty prize place. A lookup that throws gives an empty name too, so one
  // unknown id does not abort the loading of a whole booking table.
  try {
    const ItemRecord* r = RoleItemRecord(itemId);
    return r != nullptr ? r->Name() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Reads five bytes, both 16-bit values low byte first, and does no length check; the caller must
// have made sure the bytes are there. Append writes the same layout back.
PrizeRecord PrizeRecord::Read(const uint8_t* p) {
  PrizeRecord r;
  r.ItemId = static_cast<uint16_t>(p[0] | p[1] << 8);
  r.SecondKey = static_cast<uint16_t>(p[2] | p[3] << 8);
  r.Extra = p[4];
  return r;
}

void PrizeRecord::Append(std::string& out) const {
  out.push_back(static_cast<char>(ItemId & 0xFF));
  out.push_back(static_cast<char>(ItemId >> 8));
  out.push_back(static_cast<char>(SecondKey & 0xFF));
  out.push_back(static_cast<char>(SecondKey >> 8));
  out.push_back(static_cast<char>(Extra));
}

// Layout: tick in bytes 0 to 3, name length in byte 4, a fixed 16-byte name field from 5, then
// three 5-byte prizes at 21, 26 and 31, 36 bytes in all. The length is capped at 16 so a larger
// value cannot pull prize bytes into the name.
WeddingSlotRecord WeddingSlotRecord::Read(const uint8_t* p) {
  WeddingSlotRecord r;
  r.Tick = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
  r.Name.assign(reinterpret_cast<const char*>(p + 5), std::min<size_t>(p[4], 16));
  for (size_t i = 0; i < 3; ++i) r.Prizes[i] = PrizeRecord::Read(p + 21 + 5 * i);
  return r;
}

// ---- booking ----

TMir_BookWedding::TMir_BookWedding() {
  SetBounds(30, 100, 739, 370);
  PicId = WidgetPicIndex(IsSimplifiedChinese(0) ? "mag002s" : "mag002");
  OkButton = WedButton(this, 285, 303, 56, 30, "Buy002");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = WedButton(this, 407, 303, 56, 30, "Buy003");
  CancelButton->OnClick = [this] { Close(); };
}

// The calendar has 96 ticks a day, 30 days a month and 12 months, 34560 ticks a year. Tick 34500
// gives m = 11 and d = 30, so the first label is month 12 day 30 and the second wraps to month 1
// day 1.
void TMir_BookWedding::SetDates(int32_t t) {
  const int32_t m = (t % 34560) / 2880;
  const int32_t d = (t % 2880) / 96 + 1;
  for (int32_t i = 0; i < 8; ++i) {
    int32_t day = d + i, month = m + 1;
    if (day > 30) {
      day -= 30;
      month = month == 12 ? 1 : month + 1;
    }
    DateLabels[static_cast<size_t>(i)] = TwoChars(month) + "月" + TwoChars(day) + "日";
  }
}

void TMir_BookWedding::SplitName(const std::string& name, std::string& line1, std::string& line2) {
  // 7 or 8 bytes, ending on a character boundary.
  auto cut = [](const std::string& s) {
    // Bytes from 0x80 up start a two-byte character, so the step is 2 there. Nine single-byte
    // letters are cut at 7, while four two-byte characters are cut at 8. Both callers pass at
    // least 9 bytes, which keeps s[pos] in range.
    size_t pos = 0;
    while (pos < 7) pos += static_cast<uint8_t>(s[pos]) >= 0x80 ? 2 : 1;
    return std::min(pos, s.size());
  };
  line2.clear();
  if (name.size() < 9) {
    line1 = name;
    return;
  }
  const size_t first = cut(name);
  line1 = name.substr(0, first);
  const std::string rest = name.substr(first);
  // Whatever does not fit the second line is dropped from the split form: 16 single-byte letters
  // show as 7 + 7. The full name stays in Cell::Name, which the hover display uses.
  line2 = rest.size() < 9 ? rest : rest.substr(0, cut(rest));
}

// Slots count down each column of four first: 4 is column 0 row 3, 5 is column 1 row 0, and 32 is
// column 7 row 3. Multiples of 4 need their own branch because s % 4 is 0 there. False leaves col
// and row untouched.
bool TMir_BookWedding::SlotCell(int32_t s, uint8_t& col, uint8_t& row) {
  if (s < 1 || s > 32) return false;
  if (s % 4 == 0) {
    col = static_cast<uint8_t>(s / 4 - 1);
    row = 3;
  } else {
    col = static_cast<uint8_t>(s / 4);
    row = static_cast<uint8_t>(s % 4 - 1);
  }
  return col <= 7;
}

// Payload: a 4-byte start tick, then any number of records, each a slot byte followed by a
// WeddingSlotRecord. Slots that get no record stay free, since every cell is cleared first. A
// malformed payload throws RangeError before the window is shown.
void TMir_BookWedding::LoadTable(uint8_t mode, const std::string& payload) {
  if (payload.size() < 4) throw RangeError("wedding table without its start tick");
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  const int32_t start = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
  if (start < 0) throw RangeError("wedding table with a negative start tick");
  StartTick = start;
  SetDates(start);
  for (auto& column : Cells)
    for (Cell& c : column) c = Cell{};
  size_t at = 4;
  while (at < payload.size()) {
    // Checked before anything is read, because WeddingSlotRecord::Read trusts its pointer.
    if (payload.size() - at < 1 + WeddingSlotRecord::Size) throw RangeError("wedding slot record cut short");
    uint8_t col = 0, row = 0;
    if (!SlotCell(p[at], col, row)) throw RangeError("wedding slot outside 1..32");
    const WeddingSlotRecord rec = WeddingSlotRecord::Read(p + at + 1);
    Cell& c = Cells[col][row];
    c.Name = rec.Name;
    SplitName(c.Name, c.Line1, c.Line2);
    for (size_t i = 0; i < 3; ++i) c.PrizeNames[i] = FamilyItemName(rec.Prizes[i].ItemId);
    // With no prizes this is "__", two characters long, which is why Paint shows the prize line
    // only when it is longer than 2.
    c.PrizeLine = c.PrizeNames[0] + "_" + c.PrizeNames[1] + "_" + c.PrizeNames[2];
    at += 1 + WeddingSlotRecord::Size;
  }
  const std::string own = WedOwnName();
  // Clicked is the last cell pressed, Chosen the cell OkClick would send, and Known the booking
  // that was already in the table. All three must be reset on each load, as the window can be
  // filled again.
  ClickedCol = ClickedRow = ChosenCol = ChosenRow = KnownCol = KnownRow = None;
  OwnBooked = false;
  for (uint8_t c = 0; c < 8 && !OwnBooked; ++c)
    for (uint8_t r = 0; r < 4 && !OwnBooked; ++r)
      if (!own.empty() && Cells[c][r].Name == own) {
        ClickedCol = ChosenCol = KnownCol = c;
        ClickedRow = ChosenRow = KnownRow = r;
        OwnBooked = true;
      }
  if (CommandBar != nullptr) CommandBar->WeddingBookedFlag = OwnBooked ? 1 : 0;
  Mode = mode;
  WedFocusModal(this, this);
}

// Only column 0 and the first row of column 1 depend on the hour; later cells can be booked at any
// time. In column 0 the first two rows are closed, row 2 is open up to hour 2 and row 3 up to hour
// 5.
bool TMir_BookWedding::BookingAllowed(uint8_t col, uint8_t row, int32_t h) {
  if (col == 0) {
    if (row == 2) return h <= 2;
    if (row == 3) return h <= 5;
    return false;
  }
  if (col == 1 && row == 0) return h <= 8;
  return true;
}

// The limits lie two hours later than those for booking, and row 1 of column 0 is open up to hour
// 1. At hour 6, column 0 row 3 can no longer be booked but can still be cancelled.
bool TMir_BookWedding::CancelAllowed(uint8_t col, uint8_t row, int32_t h) {
  if (col == 0) {
    if (row == 1) return h <= 1;
    if (row == 2) return h <= 4;
    if (row == 3) return h <= 7;
    return false;
  }
  if (col == 1 && row == 0) return h <= 10;
  return true;
}

bool TMir_BookWedding::OwnNameAnywhere() const {
  const std::string own = WedOwnName();
  if (own.empty()) return false;
  for (const auto& column : Cells)
    for (const Cell& c : column)
      if (c.Name == own) return true;
  return false;
}

// Takes window coordinates. Cells are 64 by 40 pixels at a pitch of 72 by 42, so the gaps belong
// to no cell: x = 170 lies between column 0, ending at 167, and column 1, starting at 176. On a
// miss col and row keep their values, and Paint relies on that.
bool TMir_BookWedding::CellAt(int32_t x, int32_t y, uint8_t& col, uint8_t& row) {
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 4; ++r)
      if (x >= 104 + 72 * c && x < 168 + 72 * c && y >= 124 + 42 * r && y < 164 + 42 * r) {
        col = static_cast<uint8_t>(c);
        row = static_cast<uint8_t>(r);
        return true;
      }
  return false;
}

void TMir_BookWedding::ClickCell(uint8_t col, uint8_t row) {
  if (Mode != 1 || col > 7 || row > 3) return;
  // Stored before the question is asked, since DepositAnswered and CancelAnswered act on this cell
  // when the answer arrives later.
  ClickedCol = col;
  ClickedRow = row;
  const int32_t h = GameScene != nullptr ? GameScene->ClockHour : 0;
  Cell& cell = Cells[col][row];
  if (cell.Name.empty()) {
    if (!BookingAllowed(col, row, h)) {
      WedNotice("预约时间已过");
      return;
    }
    if (OwnNameAnywhere()) {
      WedNotice("这八天内不能重复预约");
      return;
    }
    // The answer may come after this window has closed, so the callback only compares the context
    // pointer with the current window and does nothing if they differ.
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "预约金2000两，确定要预约吗？",
          [](DialogContext c, bool ok, int32_t) {
            if (WeddingBookWindow.get() == c) WeddingBookWindow->DepositAnswered(ok);
          },
          this);
    return;
  }
  // A booking that came with the table sets OwnBooked and cannot be cancelled here. Only a name
  // entered since the last load can be taken back, and only while the hour allows it.
  if (OwnBooked || cell.Name != WedOwnName() || !CancelAllowed(col, row, h)) return;
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(
        0, "确定要取消预约吗？",
        [](DialogContext c, bool ok, int32_t) {
          if (WeddingBookWindow.get() == c) WeddingBookWindow->CancelAnswered(ok);
        },
        this);
}

// Changes only the local table; the server hears of the booking in OkClick. On either answer the
// window takes focus and modality again.
void TMir_BookWedding::DepositAnswered(bool ok) {
  if (ok && ClickedCol <= 7 && ClickedRow <= 3) {
    Cell& c = Cells[ClickedCol][ClickedRow];
    // 16 bytes is also the most a name read from a slot record can hold.
    c.Name = WedTrim(WedOwnName()).substr(0, 16);
    SplitName(c.Name, c.Line1, c.Line2);
    ChosenCol = ClickedCol;
    ChosenRow = ClickedRow;
  }
  WedFocusModal(this, this);
}

// Clears the cell and the choice, so a following OkClick has nothing to send.
void TMir_BookWedding::CancelAnswered(bool ok) {
  if (ok && ClickedCol <= 7 && ClickedRow <= 3) {
    Cells[ClickedCol][ClickedRow] = Cell{};
    ClickedCol = ClickedRow = ChosenCol = ChosenRow = None;
  }
  WedFocusModal(this, this);
}

void TMir_BookWedding::OkClick() {
  // Sends only a new choice. An existing booking also fills ChosenCol, so KnownCol and OwnBooked
  // are what keep it from being sent a second time.
  if (Mode == 1 && ChosenCol <= 7 && ChosenRow <= 3 && KnownCol == None && !OwnBooked && GameSender != nullptr) {
    // A slot is 24 ticks, four to a day. Column 2 row 1 gives (2 * 4 + 1) * 24 = 216 ticks after
    // the start. The message is the byte 2 followed by this tick, low byte first.
    const int32_t tick = StartTick + (ChosenCol * 4 + ChosenRow) * 24;
    std::string data(1, static_cast<char>(2));
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((static_cast<uint32_t>(tick) >> (8 * i)) & 0xFF));
    GameSender->SendMarriageCommand(data);
  }
  Close();
}

// Acts only if the global slot still holds this window. Since the window may be gone afterwards,
// callers make this their last step.
void TMir_BookWedding::Close() {
  if (WeddingBookWindow.get() == this) CloseFamilyWindow(WeddingBookWindow);
}

void TMir_BookWedding::MouseDown(uint8_t, int32_t x, int32_t y) {
  uint8_t col = 0, row = 0;
  if (CellAt(x - Left, y - Top, col, row)) ClickCell(col, row);
}

void TMir_BookWedding::Paint(Surface& target) {
  WedBackground(*this, target);
  for (int32_t i = 0; i < 8; ++i)
    DrawWidgetText(target, {0, Left + 102 + 72 * i, Top + 99, 0, 0xFFE0, 0, 64, 20, DateLabels[static_cast<size_t>(i)], true});
  // CellAt leaves these at None when the mouse is over no cell, and then no cell is drawn as
  // hovered.
  uint8_t hc = None, hr = None;
  CellAt(mouseX_ - Left, mouseY_ - Top, hc, hr);
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 4; ++r) {
      const Cell& cell = Cells[c][r];
      const int32_t x = Left + 104 + 72 * c, y = Top + 124 + 42 * r;
      if (c == hc && r == hr) {
        DrawWidgetText(target, {0, x, y, 0, cell.Name.empty() ? 0xFFFF : 0xFFE0, 0x001F, 64, 20,
                                cell.Name.empty() ? std::string("   空   ") : cell.Name, false});
        if (WedTrim(cell.PrizeLine).size() > 2) {
          const int32_t tx = mouseX_ + Left + 8 * static_cast<int32_t>(cell.PrizeLine.size()) > 750 ? mouseX_ - 64 : mouseX_;
          DrawWidgetText(target, {0, tx, mouseY_ - 16, 0, 0xFFFF, 0xA800, 600, 20, "抽奖礼品：" + cell.PrizeLine, false});
        }
      } else if (cell.Name.empty()) {
        WedText(target, x, y, 0xFFFF, 64, "   空   ");
      } else {
        WedText(target, x, y, 0xFFE0, 64, cell.Line1);
        WedText(target, x, y + 20, 0xFFE0, 64, cell.Line2);
      }
    }
  // Each row covers three of the day's twelve double hours, which matches 24 of its 96 ticks.
  static const char* const kRowLabels[4] = {"子、丑、寅", "卯、辰、巳", "午、未、申", "酉、戌、亥"};
  const int32_t mx = mouseX_ - Left, my = mouseY_ - Top;
  for (int32_t r = 0; r < 4; ++r)
    if (mx >= 64 && mx < 98 && my >= 121 + 42 * r && my < 163 + 42 * r)
      DrawWidgetText(target, {0, mouseX_, mouseY_ - 16, 0, 0xFFE0, 0xA800, 80, 20, kRowLabels[r], false});
  if (mx >= 102 && mx < 674 && my >= 89 && my < 118)
    DrawWidgetText(target, {0, mouseX_, mouseY_ - 36, 0, 0xFFE0, 0xA800, 120, 20, "游戏时间1日等于真实时间2小时", false});
}

void TMir_BookWedding::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Kept in members because Paint is given only the surface.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

// ---- the proposal ----

TMir_AskMarry::TMir_AskMarry() {
  SetBounds(222, 100, 352, 255);
  PicId = WidgetPicIndex("mag008");
  AcceptButton = WedButton(this, 83, 182, 56, 30, "Buy002");
  AcceptButton->OnClick = [this] { Accept(); };
  RefuseButton = WedButton(this, 217, 182, 56, 30, "Buy003");
  RefuseButton->OnClick = [this] { Refuse(); };
}

void TMir_AskMarry::Open(const std::string& question) {
  Question = question;
  // Starts the time that CheckTimeOut measures, so every Open restarts it.
  OpenTick = GetGameTick();
  WedFocusModal(this, this);
}

// Message: the byte 7, the proposer's id in four bytes low byte first, then the answer, 1 for yes
// and 2 for no. ProposerId must therefore be set before any answer. The window closes even when
// there is no sender.
void TMir_AskMarry::Answer(uint8_t answer) {
  if (GameSender != nullptr) {
    std::string data(1, static_cast<char>(7));
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((static_cast<uint32_t>(ProposerId) >> (8 * i)) & 0xFF));
    data.push_back(static_cast<char>(answer));
    GameSender->SendMarriageCommand(data);
  }
  Close();
}

void TMir_AskMarry::Accept() {
  if (OwnRole == nullptr) return;
  if (OwnRole->SpouseId != 0 || !WedTrim(OwnRole->SpouseName).empty()) {
    // Refused here, not answered: the server hears nothing of it.
    WedNotice("你已婚");
    Close();
    return;
  }
  const int32_t faction = OwnRole->GetFactionId();
  // Faction 10 goes on only if the check for item 50060 succeeds; otherwise, as with a married
  // player, the window closes without an answer being sent.
  if (faction == 10 && !OwnRole->CompareItemCount(50060, 2, 1)) {
    WedNotice("俗家弟子才能结婚");
    Close();
    return;
  }
  if ((faction == 19 && !OwnRole->CompareItemCount(50521, 2, 1)) ||
      (faction == 23 && !OwnRole->CompareItemCount(50606, 2, 1))) {
    // These two factions get a warning first, and the window stays open until it is answered. If
    // the box is missing the warning cannot be given, so the proposal is refused rather than
    // accepted unasked.
    if (SharedConfirmBox != nullptr) {
      SharedConfirmBox->AskWithTag(
          0, "贵门派结婚会触发叛派，确定要结婚吗？",
          [](DialogContext c, bool ok, int32_t) {
            if (ProposalWindow.get() == c) ProposalWindow->LeaveFactionAnswered(ok);
          },
          this);
      return;
    }
    Refuse();
    return;
  }
  Answer(1);
}

void TMir_AskMarry::LeaveFactionAnswered(bool ok) {
  if (ok)
    Answer(1);
  else
    Refuse();
}

void TMir_AskMarry::Refuse() { Answer(2); }

// Refuses once more than TimeOut ticks have passed since Open. True means the window has already
// been closed, so Render returns at once without touching it.
bool TMir_AskMarry::CheckTimeOut() {
  if (GetGameTick() - OpenTick <= TimeOut) return false;
  Refuse();
  return true;
}

void TMir_AskMarry::Close() {
  if (ProposalWindow.get() == this) CloseFamilyWindow(ProposalWindow);
}

void TMir_AskMarry::Paint(Surface& target) {
  WedBackground(*this, target);
  DrawWidgetText(target, {0, Left + 170, Top + 48, 0, 0xFFE0, 0, 144, 20, Question, true});
}

void TMir_AskMarry::Render(Tgk_MenuHandler& h) {
  if (!Visible || CheckTimeOut()) return;
  RenderSelfAndChildren(h);
}
