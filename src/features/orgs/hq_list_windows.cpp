// The headquarters windows filled by the server: the bid list, the war
// news, the attack times, the booking window with its time chooser and the
// ranking. Each is a singleton held by its global.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/date_time_text.h"
#include "ui/gk_menuhandler.h"
#include "text/character_form.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

// Colours are 16-bit values with 5 bits red, 6 green and 5 blue, so 0xF800 is full red and 0xFFE0
// red plus green. kBlack is not 0 but a very dark grey, with red 1, green 2 and blue 1.
constexpr int32_t kHqWhite = 0xFFFF;
constexpr int32_t kYellow = 0xFFE0;
constexpr int32_t kHqRed = 0xF800;
constexpr int32_t kHqGreen = 0x07E0;
constexpr int32_t kBlue = 0x001F;
constexpr int32_t kBlack = 0x0841;

// Left and top are relative to the window while x and y are screen positions. The far edges are
// excluded: left 555 with width 16 covers 555 to 570.
bool InRect(const Tgk_GrBasic& w, int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t rx = x - w.Left, ry = y - w.Top;
  return rx >= left && rx < left + width && ry >= top && ry < top + height;
}

// Takes the roster record only, without falling back to the own role; 0 when the roster or the
// record is absent.
uint16_t OwnOrgOfRecord() {
  const int32_t own = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(own)) return p->OrgId;
  return 0;
}

// The organisation's name, "无" for an id the table does not hold.
std::string OrgNameOrNone(int32_t id) {
  const Tgk_Organization* o = OrgTable != nullptr && id != 0 ? OrgTable->Find(id) : nullptr;
  return o != nullptr ? o->Name : std::string("无");
}

// One line of text at (x, y); back 0 draws no background.
void DrawWidgetLine(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& text) {
  if (text.empty()) return;
  DrawWidgetText(target, {0, x, y, 0, colour, back, 96, 15, text, back == 0});
}

// Reads a fixed field made of a length byte and size - 1 text bytes. The length is capped to the
// field, so in a field of 21 bytes a length byte of 200 still yields 20 bytes. A record too short
// for the whole field gives an empty text.
std::string ShortField(const std::string& record, size_t at, size_t size) {
  if (record.size() < at + size) return std::string();
  const size_t n = std::min<size_t>(static_cast<uint8_t>(record[at]), size - 1);
  return record.substr(at + 1, n);
}

}  // namespace

std::unique_ptr<TMir_OrgsNews> OrgNewsWindow;
std::unique_ptr<TMir_OrgCompetePrice> OrgBidWindow;
std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

// ---- the scrolled two-column list -------------------------------------------------------------

OrgListWindow::OrgListWindow() {
  SetBounds(105, 65, 599, 422);
  SetBackground("alf001");
}

// Called after First and Second have been filled. Second is brought to First's length because
// Paint indexes both with the same row, and the scroll position and selection start afresh.
void OrgListWindow::SetRows() {
  Second.resize(First.size());
  Visible = std::min(RowCount(), VisibleMax);
  FirstVisible = 0;
  Selected = -1;
  PlaceThumb();
}

// Maps the first visible row onto the track from 100 to 305: with 10 rows beyond the visible ones
// and FirstVisible 4, the thumb stands at 100 + 820 / 10 = 182. A list that fits keeps it at 100,
// which also avoids dividing by zero.
void OrgListWindow::PlaceThumb() {
  const int32_t range = RowCount() - VisibleMax;
  ThumbY = range > 0 ? 100 + 205 * FirstVisible / range : 100;
}

void OrgListWindow::ScrollUp() {
  if (FirstVisible > 0) --FirstVisible;
  PlaceThumb();
}

void OrgListWindow::ScrollDown() {
  if (FirstVisible < RowCount() - VisibleMax) ++FirstVisible;
  PlaceThumb();
}

// The inverse of PlaceThumb, with y relative to the window. With a range of 10, y 200 gives row 10
// * 100 / 205 = 4. The thumb stays at the dragged pixel instead of snapping to 182, so PlaceThumb
// is not called.
void OrgListWindow::DragThumb(int32_t y) {
  const int32_t range = RowCount() - VisibleMax;
  if (range <= 0) return;
  ThumbY = std::clamp(y, 100, 305);
  FirstVisible = std::clamp(range * (ThumbY - 100) / 205, 0, range);
}

void OrgListWindow::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Closing can free this very object, as some lists pass their global to ReleaseAndFree, so
  // nothing of the window may be touched afterwards.
  if (InRect(*this, x, y, 555, 27, 16, 16)) return ClosePress();
  if (InRect(*this, x, y, 519, 87, 12, 12)) return ScrollUp();
  if (InRect(*this, x, y, 519, 316, 12, 12)) return ScrollDown();
  // A press on the track moves one row towards the pointer rather than jumping there. ThumbY is
  // relative to the window, hence the subtraction of Top.
  if (InRect(*this, x, y, 520, 100, 10, 206)) return y - Top < ThumbY ? ScrollUp() : ScrollDown();
  // Rows are 20 pixels apart but only 16 high; the third covers 150 to 165, and a press in the gap
  // below it leaves the selection unchanged.
  for (int32_t i = 0; i < Visible; ++i)
    if (InRect(*this, x, y, 80, 110 + 20 * i, 424, 16)) {
      Selected = FirstVisible + i;
      return;
    }
}

void OrgListWindow::Paint(Surface& target) {
  DrawBackground(target);
  PaintHeads(target);
  for (int32_t i = 0; i < Visible && FirstVisible + i < RowCount(); ++i) {
    const size_t row = static_cast<size_t>(FirstVisible + i);
    const int32_t y = Top + 110 + 20 * i;
    const int32_t colour = static_cast<int32_t>(row) == Selected ? kYellow : kHqWhite;
    DrawText(target, Left + 80, y, colour, 232, First[row]);
    const std::string& second = Second[row];
    // Right alignment reckons 8 pixels a byte: the four digits of "1234" start at 488 - 32 = 456
    // and so end at 488.
    if (RightAligned)
      DrawText(target, Left + 488 - 8 * static_cast<int32_t>(second.size()), y, colour, 192, second);
    else
      DrawText(target, Left + 312, y, colour, 192, second);
  }
  if (PicId >= 0 && WidgetPics != nullptr) {
    const int32_t thumb = WidgetPics->IndexOfPic("scr005");
    if (thumb >= 0) WidgetPics->DrawPic(thumb, target, Left + 520, Top + ThumbY, true);
  }
}

// ---- bids --------------------------------------------------------------------------------------

TMir_OrgCompetePrice::TMir_OrgCompetePrice() { RightAligned = true; }

void TMir_OrgCompetePrice::ShowBids(uint8_t index, const std::string& data) {
  // Read whole first: a cut entry shows nothing.
  std::vector<std::pair<std::string, int64_t>> bids;
  for (size_t at = 0; at < data.size();) {
    const size_t n = static_cast<uint8_t>(data[at]);
    // An entry is a length byte, n name bytes and an 8-byte bid, so a 4-byte name takes 13 bytes.
    // The throw comes before any member of the window changes.
    if (at + 1 + n + 8 > data.size()) throw RangeError("bid list entry cut short");
    int64_t bid = 0;
    // Copied byte by byte because the bid follows a name of variable length and may lie at an
    // unaligned address.
    std::memcpy(&bid, data.data() + at + 1 + n, 8);
    bids.emplace_back(data.substr(at + 1, n), bid);
    at += 1 + n + 8;
  }
  Title = "「" + HqName(index) + "」" + "竞标情况";
  First.clear();
  Second.clear();
  for (size_t i = 0; i < bids.size(); ++i) {
    // Numbers follow the order of the message; nothing is sorted here.
    First.push_back(std::to_string(i + 1) + "_" + bids[i].first);
    Second.push_back(std::to_string(bids[i].second));
  }
  SetRows();
  OpenModal();
}

void TMir_OrgCompetePrice::PaintHeads(Surface& target) {
  DrawText(target, Left + 180, Top + 41, kYellow, 400, Title);
  DrawText(target, Left + 80, Top + 90, kYellow, 232, "---------组织名称---------");
  DrawText(target, Left + 312, Top + 90, kYellow, 232, "---------竞标价---------");
}

void TMir_OrgCompetePrice::ClosePress() { ReleaseAndFree(OrgBidWindow); }

// ---- war news ----------------------------------------------------------------------------------

TMir_OrgsNews::TMir_OrgsNews() {}

// Turns a tick into a date of 12 months of 30 days with 96 parts a day; whole years drop out with
// the remainder by 34560. Tick 3000 is month 2 with 120 left, so day 2 with 24 left, which is
// double hour index 3 and quarter 0. Tick 0 gives an empty text.
std::string TMir_OrgsNews::CalendarText(uint32_t tick) {
  if (tick == 0) return std::string();
  const uint32_t r = tick % 34560;
  const uint32_t month = r / 2880 + 1;
  const uint32_t day = r % 2880 / 96 + 1;
  const uint32_t s = r % 2880 % 96;
  return std::to_string(month) + "月" + std::to_string(day) + "日" + DoubleHourNames[s / 8] + "时" +
         std::to_string(s % 8) + "刻";
}

void TMir_OrgsNews::ShowNews(const std::string& data) {
  if (data.size() < RecordSize) throw RangeError("war news shorter than its record");
  Record = data.substr(0, RecordSize);
  // The record holds 30 ally fields of 21 bytes up to 630, three names of 23 bytes up to 699, then
  // the 4-byte end tick.
  const uint32_t end = LeValue(Record, 699, 4);
  const std::string endText = "，战争结束时间：" + CalendarText(end);
  const std::string own = OrgTable != nullptr ? OrgTable->NameOf(OwnOrgOfRecord()) : std::string();
  const std::string a = ShortField(Record, 630, 23), b = ShortField(Record, 653, 23), c = ShortField(Record, 676, 23);
  First.clear();
  Second.clear();
  // The own side is recognised by comparing names, so no war row appears when the own organisation
  // has no known name or is none of the three. From the texts below, a declares war on b, and c is
  // the one asked for help.
  if (!a.empty() && !own.empty()) {
    std::string first, second;
    if (a == own) {
      first = b + "(" + "被宣战" + ")";
      second = "本组织向" + b + "宣战";
      if (!c.empty()) second += "_而" + b + "向" + c + "求援";
      second += endText;
    } else if (b == own) {
      first = a + "(" + "宣战" + ")";
      second = a + "向" + "我方宣战";
      if (!c.empty()) second += "_本组织向" + c + "求援";
      second += endText;
    } else if (c == own) {
      first = a + "(" + "求援" + ")";
      second = a + "向" + b + "宣战" + "_" + b + "向" + "我方求援" + endText;
    }
    if (!first.empty()) {
      First.push_back(first);
      Second.push_back(second);
      // Room for the wrapped text: 24 bytes a line, at most 3 more rows.
      const size_t extra = std::min<size_t>((second.size() + 23) / 24 - 1, 3);
      // Blank rows go into both columns, which keeps them in step and moves the allies below the
      // wrapped text.
      for (size_t i = 0; i < extra; ++i) {
        First.emplace_back();
        Second.emplace_back();
      }
    }
  }
  for (size_t k = 0; k < 30; ++k) {
    const std::string ally = ShortField(Record, 21 * k, 21);
    if (ally.empty()) continue;
    First.push_back(ally);
    Second.push_back("结盟");
  }
  SetRows();
  OpenModal();
}

void TMir_OrgsNews::PaintHeads(Surface& target) {
  if (WidgetPics != nullptr) {
    const int32_t title = WidgetPics->IndexOfPic(IsSimplifiedChinese(0) ? "alf004s" : "alf004");
    if (title >= 0) WidgetPics->DrawPic(title, target, Left + 121, Top + 26, true);
  }
  DrawText(target, Left + 80, Top + 90, kYellow, 232, "---------组织名称---------");
  DrawText(target, Left + 312, Top + 90, kYellow, 232, "----------状态----------");
}

void TMir_OrgsNews::ClosePress() { ReleaseAndFree(OrgNewsWindow); }

// ---- attack times ------------------------------------------------------------------------------

TMir_ViewOrgFightDay::TMir_ViewOrgFightDay() {
  SetBounds(105, 65, 599, 422);
  SetBackground("alf001");
}

void TMir_ViewOrgFightDay::ShowTimes(const std::string& data) {
  for (size_t k = 1; k <= 8; ++k) {
    Times[k].clear();
    const size_t at = (k - 1) * RecordSize;
    // A record the data does not fully cover leaves its time empty, and Rows then skips that
    // headquarters.
    if (at + RecordSize > data.size()) continue;
    double when = 0;
    std::memcpy(&when, data.data() + at + 1, 8);
    // A stored value of 0 means no time is set. The 8 bytes read begin after the record's first
    // byte, which is not used here.
    if (when != 0) Times[k] = DateTimeText(when);
  }
  OpenModal();
}

// Packs the headquarters that have a time without gaps: the y position follows the number of rows
// so far, not k. With times for 2 and 5 only, they stand at 127 and 152.
std::vector<std::pair<int32_t, int32_t>> TMir_ViewOrgFightDay::Rows() const {
  std::vector<std::pair<int32_t, int32_t>> rows;
  for (int32_t k = 1; k <= 8; ++k)
    if (!Times[static_cast<size_t>(k)].empty())
      rows.emplace_back(k, 127 + 25 * static_cast<int32_t>(rows.size()));
  return rows;
}

void TMir_ViewOrgFightDay::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (InRect(*this, x, y, 555, 27, 16, 16)) ClosePress();
}

void TMir_ViewOrgFightDay::ClosePress() { ReleaseAndFree(ViewSiegeDayWindow); }

void TMir_ViewOrgFightDay::Paint(Surface& target) {
  DrawBackground(target);
  DrawText(target, Left + 80, Top + 90, kYellow, 64, "总  坛");
  DrawText(target, Left + 145, Top + 90, kYellow, 150, "组      织");
  DrawText(target, Left + 300, Top + 90, kYellow, 200, "开放攻坛时间");
  DrawText(target, Left + 80, Top + 102, kYellow, 64, "------");
  DrawText(target, Left + 145, Top + 102, kYellow, 150, "----------");
  DrawText(target, Left + 300, Top + 102, kYellow, 200, "------------");
  for (const auto& [k, y] : Rows()) {
    const uint16_t holder = OrgTable != nullptr ? OrgTable->HqOwnerIds[static_cast<size_t>(k)] : 0;
    DrawText(target, Left + 80, Top + y, kHqWhite, 64, HqName(k));
    DrawText(target, Left + 145, Top + y, kHqWhite, 150, OrgNameOrNone(holder));
    DrawText(target, Left + 300, Top + y, kHqWhite, 200, Times[static_cast<size_t>(k)]);
  }
}

// ---- booking -----------------------------------------------------------------------------------

TMir_OrgFightTimePop::TMir_OrgFightTimePop(TMir_SetOrgFightDay& owner) : owner_(owner) {
  SetBounds(402, 280, 105, 109);
  // Without the picture PicId is -1, and Paint fills a plain rectangle instead.
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("org009") : -1;
  Tag = -1;
}

int32_t TMir_OrgFightTimePop::LineAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 5; ++i)
    if (InRect(*this, x, y, 4, 10 + 18 * (i - 1), 95, 18)) return i;
  return 0;
}

// Each pair holds a time slot and the headquarters that booked it. If several pairs name the slot
// the last one wins, and 0 means none does.
uint8_t TMir_OrgFightTimePop::BookedBy(int32_t slot) const {
  uint8_t hq = 0;
  for (const auto& [s, h] : owner_.Pairs)
    if (s == slot && slot >= 1 && slot <= 5) hq = h;
  return hq;
}

std::string TMir_OrgFightTimePop::HoverText() const {
  const int32_t line = LineAt(MouseX, MouseY);
  if (line == 0 || !Taken(line)) return std::string();
  return HqName(BookedBy(line)) + "已预定";
}

void TMir_OrgFightTimePop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  // A press on a taken line or outside the lines keeps the earlier choice.
  if (line != 0 && !Taken(line)) Tag = line;
}

bool TMir_OrgFightTimePop::HitTest(int32_t mouseX, int32_t mouseY) {
  // Remembers the pointer on each hit test, since HoverText and Paint work from this stored
  // position.
  MouseX = mouseX;
  MouseY = mouseY;
  return Tgk_PopForm::HitTest(mouseX, mouseY);
}

void TMir_OrgFightTimePop::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect(Rect{Left, Top, Left + Width, Top + Height}, 0xC618);
  const int32_t hover = LineAt(MouseX, MouseY);
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t y = Top + 10 + 18 * (i - 1);
    if (Taken(i))
      DrawWidgetLine(target, Left + 4, y, kHqRed, 0, LineTexts[static_cast<size_t>(i)]);
    else if (i == hover)
      DrawWidgetLine(target, Left + 4, y, kHqGreen, kHqRed, LineTexts[static_cast<size_t>(i)]);
    else
      DrawWidgetLine(target, Left + 4, y, kBlack, 0, LineTexts[static_cast<size_t>(i)]);
  }
  // Drawn after all lines so that the hint lies over them; it is placed by the pointer, not by the
  // window's corner.
  const std::string hint = HoverText();
  if (!hint.empty()) DrawWidgetLine(target, MouseX + 15, MouseY, kHqWhite, kBlue, hint);
}

TMir_SetOrgFightDay::TMir_SetOrgFightDay() {
  SetBounds(290, 110, 238, 150);
  SetBackground("add007");
  // The window owns the chooser through this plain pointer, while the menu handler is merely told
  // of it; the destructor has to undo both.
  Pop = new TMir_OrgFightTimePop(*this);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
}

// The handler must let go of the chooser, as popup and as form, before the delete, or it would
// keep a pointer to freed memory. CancelClick has already done so on its path; this covers
// destruction by another way.
TMir_SetOrgFightDay::~TMir_SetOrgFightDay() {
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->Popup == Pop) GameMenuHandler->SetPopup(nullptr);
    GameMenuHandler->RemoveForm(Pop);
  }
  delete Pop;
}

// Slots 1 to 5 show the day and the time; 6 to 10 repeat the same five times with the day left
// blank. Slot 7 takes time index 1 after 12 spaces, so both kinds line up.
std::string TMir_SetOrgFightDay::SlotText(int32_t slot) const {
  if (slot < 1 || slot > 10) return std::string();
  char day[40];
  std::snprintf(day, sizeof day, "%-12s", slot <= 5 ? DayText.c_str() : "");
  return day + SiegeTimeSlots[static_cast<size_t>(slot <= 5 ? slot - 1 : slot - 6)];
}

void TMir_SetOrgFightDay::ShowBooking(const std::string& data) {
  if (data.size() < 2) throw RangeError("booking data without its day");
  DayText = ShortDateText(static_cast<double>(LeValue(data, 0, 2)));
  ChosenText.clear();
  BookingText.clear();
  const uint16_t own = OwnOrgOfRecord();
  const uint8_t selected = OrgTable != nullptr ? OrgTable->SelectedHq : 0;
  for (size_t k = 0; k < Pairs.size(); ++k) {
    const size_t at = 2 + 2 * k;
    // Pair k lies at byte 2 + 2k, pair 3 at bytes 8 and 9. Pairs beyond the data are set to zero,
    // so none from an earlier message survive.
    Pairs[k] = at + 2 <= data.size()
                   ? std::make_pair(static_cast<uint8_t>(data[at]), static_cast<uint8_t>(data[at + 1]))
                   : std::make_pair(uint8_t{0}, uint8_t{0});
    // The booked time is shown only for the selected headquarters and only if the own organisation
    // owns it.
    if (Pairs[k].second != 0 && Pairs[k].second == selected && OrgTable != nullptr &&
        OrgTable->OwnsHq(selected, own))
      BookingText = SlotText(Pairs[k].first);
  }
  OpenModal();
}

void TMir_SetOrgFightDay::OpenTimes() {
  for (size_t i = 1; i <= 5; ++i) Pop->LineTexts[i] = SiegeTimeSlots[i - 1];
  // Opening the chooser drops the previous choice, so pressing OK without picking again books
  // nothing.
  ChosenText.clear();
  Pop->Tag = -1;
  Pop->Visible = 1;
  Tgk_PopForm::PopupAt(Pop, 402, 280);
}

void TMir_SetOrgFightDay::BookClick() {
  // The request must go out before CancelClick, which gives up the window and with it the chooser
  // whose Tag is read here. Without a choice the window just closes.
  if (Pop->Tag >= 1 && Pop->Tag <= 5 && GameSender != nullptr)
    GameSender->SendNpcCommand(10, 0, std::string(), static_cast<uint8_t>(Pop->Tag));
  CancelClick();
}

void TMir_SetOrgFightDay::CancelClick() {
  // The chooser goes with the window (it is freed with it).
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->Popup == Pop) GameMenuHandler->SetPopup(nullptr);
    GameMenuHandler->RemoveForm(Pop);
  }
  // Has to stay the last statement, because it gives up the global that owns this window.
  ReleaseAndFree(SetSiegeDayWindow);
}

// The layout keeps every control inside the window's 150 pixels: the
// changed time at y 80, the time box with its arrow at y 100, OK and
// Cancel at y 124.
void TMir_SetOrgFightDay::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (InRect(*this, x, y, 60, 124, 48, 20)) return BookClick();
  if (InRect(*this, x, y, 145, 124, 48, 20)) return CancelClick();
  if (InRect(*this, x, y, 216, 98, 17, 20)) return OpenTimes();
}

void TMir_SetOrgFightDay::Paint(Surface& target) {
  DrawBackground(target);
  // The chooser does not report back; its choice is picked up here on the next paint.
  if (Pop->Tag >= 1 && Pop->Tag <= 5) ChosenText = Pop->LineTexts[static_cast<size_t>(Pop->Tag)];
  DrawText(target, Left + 103, Top + 15, kBlue, 130, HqName(OrgTable != nullptr ? OrgTable->SelectedHq : 0));
  DrawText(target, Left + 47, Top + 35, kBlue, 190, "预定下次开放攻坛时间");
  DrawText(target, Left + 15, Top + 58, kHqRed, 90, "预定时间：");
  DrawText(target, Left + 100, Top + 58, kBlack, 136, BookingText);
  DrawText(target, Left + 15, Top + 80, kBlue, 90, "修改时间：");
  if (!ChosenText.empty()) {
    char day[40];
    std::snprintf(day, sizeof day, "%-12s", DayText.c_str());
    DrawText(target, Left + 100, Top + 80, kBlack, 136, day + ChosenText);
  }
  if (WidgetPics != nullptr) {
    const int32_t box = WidgetPics->IndexOfPic("yes003");
    if (box >= 0) {
      // The box is joined from two parts of one picture: 106 pixels from its left end, then the 28
      // from 130 to 158 at x 211, which is 105 + 106. The 24 pixels between them are left out,
      // making the box narrower.
      WidgetPics->DrawPicRect(box, target, Left + 105, Top + 98, Rect{0, 0, 106, 22}, true);
      WidgetPics->DrawPicRect(box, target, Left + 211, Top + 98, Rect{130, 0, 158, 22}, true);
    }
  }
  DrawText(target, Left + 15, Top + 102, kBlue, 90, DayText);
  DrawText(target, Left + 115, Top + 102, kHqWhite, 96, ChosenText);
  DrawText(target, Left + 72, Top + 126, kHqWhite, 48, "确定");
  DrawText(target, Left + 157, Top + 126, kHqWhite, 48, "取消");
}

// ---- ranking -----------------------------------------------------------------------------------

TMir_IntegrationRankOrg::TMir_IntegrationRankOrg() {}

void TMir_IntegrationRankOrg::ShowRanking(const std::string& data) {
  // Checked before the lists are cleared, so a malformed message leaves the earlier ranking in
  // place.
  if (data.size() % 8 != 0) throw RangeError("ranking not in whole records");
  Places.clear();
  First.clear();
  Second.clear();
  for (size_t at = 0; at + 8 <= data.size() && Places.size() < MaxPlaces; at += 8) {
    const int32_t id = static_cast<int32_t>(LeValue(data, at, 4));
    const int32_t points = static_cast<int32_t>(LeValue(data, at + 4, 4));
    Places.emplace_back(id, points);
    // An id of 0 uses up its place but gets no row, so the numbers can skip: with the second
    // record empty, the list shows 1 and 3.
    if (id == 0) continue;
    const Tgk_Organization* o = OrgTable != nullptr ? OrgTable->Find(id) : nullptr;
    First.push_back(std::to_string(Places.size()) + "  " + (o != nullptr ? o->Name : std::string("无")));
    // For an organisation the table does not hold, the points are hidden along with the name,
    // though Places keeps them.
    Second.push_back(o != nullptr ? std::to_string(points) : std::string("无"));
  }
  SetRows();
  OpenModal();
}

void TMir_IntegrationRankOrg::PaintHeads(Surface& target) {
  DrawText(target, Left + 260, Top + 50, kYellow, 200, "总坛巅峰榜");
  DrawText(target, Left + 80, Top + 90, kYellow, 232, "名次  组      织");
  DrawText(target, Left + 312, Top + 90, kYellow, 200, "积分统计");
}

// Only hidden: the next ranking message refills the same window.
void TMir_IntegrationRankOrg::ClosePress() { Release(); }
