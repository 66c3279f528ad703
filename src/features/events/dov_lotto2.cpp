/*
 * Draws and runs the modal window in which a winner picks one reward per prize grade and sends the
 * claim. OpenLottoExchange makes the single instance held in LottoExchangeWindow, hidden at first;
 * ShowPrizeLists must then fill the grades before there is anything to press. Each grade pairs its
 * text lines with a selection array of the same length, and Paint, Render and the mouse test take
 * their positions from the same constant tables. A press runs through MouseDown, LineAt and
 * LineClick to toggle a pick. ConfirmClick counts the picks, reads period and kind from the
 * prize-claim window, queues the message and closes.
 */
#include "features/events/dov_lotto2.h"

#include <algorithm>

#include "features/events/laba_common.h"
#include "games/lotto/lotto_prize.h"
#include "net/gk_commute.h"
#include "res/filelog.h"
#include "text/character_form.h"
#include "ui/b_combobox.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

TDov_Lotto2* LottoExchangeWindow = nullptr;

namespace {

// These captions name the grade in the "limit reached" notice and head the first three lists; the
// fourth list takes its heading from kExchangeHeaders instead.
constexpr const char* kExchangeCaptions[TDov_Lotto2::kGrades] = {"头奖", "二奖", "三奖", "四奖,普奖"};
constexpr const char* kExchangeHeaders[TDov_Lotto2::kGrades] = {"头奖", "二奖", "三奖", "四奖"};
// Each grade chooses one reward.
constexpr int32_t kExchangeChoose[TDov_Lotto2::kGrades] = {1, 1, 1, 1};
// Most rows shown at once per grade. The reward table holds at most three rows a grade, so with
// these limits every list fits whole and its scroll range is 0.
constexpr int32_t kExchangeMaxVisible[TDov_Lotto2::kGrades] = {14, 14, 6, 6};
constexpr int32_t kExchangeLineX[TDov_Lotto2::kGrades] = {18, 218, 418, 418};
// Grades 3 and 4 share a column: six rows from 80 in steps of 21 end at 80 + 5 * 21 + 16 = 201,
// above the fourth list's start at 250. Raising a row limit or the step can make the two overlap.
constexpr int32_t kExchangeLineY[TDov_Lotto2::kGrades] = {80, 80, 80, 250};
constexpr int32_t kExchangeLineWidth = 132;
constexpr int32_t kExchangeLineHeight = 16;
// The step is larger than the line height, which leaves a 5 pixel gap between rows where neither a
// press nor the hover matches.
constexpr int32_t kExchangeLineStep = 21;
constexpr int32_t kExchangeWidth = 600;
constexpr int32_t kExchangeHeight = 400;
// Per grade: the buttons' x, the up button's y, the down button's y and
// the thumb track's ends.
struct ExchangeScroll {
  int32_t X, UpY, DownY, TrackStart, TrackEnd;
};
// Values are relative to the window. For the first grade the down button is at 400 - 32 = 368 and
// the thumb runs from 78 to 350. TrackEnd has to differ from TrackStart, because ThumbMoved
// divides by their difference.
constexpr ExchangeScroll kExchangeScroll[TDov_Lotto2::kGrades] = {{164, 60, kExchangeHeight - 32, 78, kExchangeHeight - 50},
                                                       {364, 60, kExchangeHeight - 32, 78, kExchangeHeight - 50},
                                                       {564, 60, kExchangeHeight - 202, 78, kExchangeHeight - 220},
                                                       {564, 230, kExchangeHeight - 32, 248, kExchangeHeight - 50}};

// The position of a reward in its row is what the claim message reports, counted from 1.
// ShowPrizeLists skips empty entries, so item 0 may stand only at the end of a row; an empty entry
// before a real one would shift the numbers of those after it.
struct ExchangeReward {
  uint16_t Item;
  int32_t FixedCount;  // -1: the grade's count from the control bar
};
// Options 1..3 of each grade (item 0: none).
constexpr ExchangeReward kExchangeRewards[TDov_Lotto2::kGrades][3] = {{{58513, 2}, {31081, -1}, {37158, -1}},
                                                      {{37151, 10}, {31081, -1}, {37158, -1}},
                                                      {{28205, 10}, {31081, -1}, {37158, -1}},
                                                      {{31081, -1}, {37158, -1}, {0, 0}}};

void ExchangeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

TDov_Lotto2::TDov_Lotto2() {
  SetBounds(150, 60, kExchangeWidth, kExchangeHeight);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("ash005");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(565, 5, 16, 16);
  CloseButton->OnClick = [this] { CloseForm(); };
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(506, 24, 48, 20);
  ConfirmButton->SetPicture(IsSimplifiedChinese(0) ? "log011s" : "log011");
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  // The callbacks capture the grade index by value, since g changes on each pass, and reach the
  // grade through this.
  for (int32_t g = 0; g < kGrades; ++g) {
    Grade& grade = Grades[static_cast<size_t>(g)];
    const ExchangeScroll& s = kExchangeScroll[g];
    grade.Up = new Tgk_Button(this);
    grade.Up->SetBounds(s.X, s.UpY, 12, 12);
    grade.Up->SetPicture("scr007");
    grade.Up->OnClick = [this, g] { ScrollClick(g, -1); };
    grade.Down = new Tgk_Button(this);
    grade.Down->SetBounds(s.X, s.DownY, 12, 12);
    grade.Down->SetPicture("scr008");
    grade.Down->OnClick = [this, g] { ScrollClick(g, 1); };
    grade.Thumb = new Tgk_ScrollButton(this);
    grade.Thumb->Orientation = 1;
    grade.Thumb->PicId = WidgetPicIndex("scr005");
    grade.Thumb->SetBounds(s.X + 1, s.TrackStart, 10, 10);
    grade.Thumb->SetTrackStart(s.TrackStart);
    grade.Thumb->SetTrackEnd(s.TrackEnd);
    grade.Thumb->OnMove = [this, g] { ThumbMoved(g); };
    grade.Thumb->OnRelease = [this, g] { PlaceThumb(g); };
  }
  // Stays hidden until ShowPrizeLists has filled the lists.
  SetVisible(false);
}

TDov_Lotto2::~TDov_Lotto2() {
  // Clears the global only if it still names this instance, so destroying another instance can't
  // drop the live one.
  if (LottoExchangeWindow == this) LottoExchangeWindow = nullptr;
}

void TDov_Lotto2::ShowPrizeLists() {
  // Without a control bar the counts are four zeros, so the rewards with no fixed count read "X0".
  const std::array<uint32_t, 4> counts = ControlBar != nullptr ? ControlBar->LottoPrizeCounts
                                                               : std::array<uint32_t, 4>{};
  for (int32_t g = 0; g < kGrades; ++g) {
    Grade& grade = Grades[static_cast<size_t>(g)];
    grade.Lines.clear();
    for (const ExchangeReward& r : kExchangeRewards[g]) {
      if (r.Item == 0) continue;
      const uint32_t n = r.FixedCount >= 0 ? static_cast<uint32_t>(r.FixedCount) : counts[static_cast<size_t>(g)];
      grade.Lines.push_back(laba::ItemName(r.Item) + "X" + std::to_string(n));
    }
    // A refill keeps the picks made so far.
    grade.Selected.resize(grade.Lines.size(), 0);
    grade.Visible = std::min<int32_t>(static_cast<int32_t>(grade.Lines.size()), kExchangeMaxVisible[g]);
    // Keeps Top within the new list if it has become shorter, so that Top + Visible never passes
    // the last line.
    grade.Top = std::min(grade.Top, static_cast<int32_t>(grade.Lines.size()) - grade.Visible);
    PlaceThumb(g);
  }
  ShowModalForm(this);
}

void TDov_Lotto2::LineClick(int32_t g, int32_t row) {
  if (g < 0 || g >= kGrades) return;
  Grade& grade = Grades[static_cast<size_t>(g)];
  const int32_t line = grade.Top + row;
  if (row < 0 || row >= grade.Visible || line < 0 || line >= static_cast<int32_t>(grade.Selected.size())) return;
  uint8_t& picked = grade.Selected[static_cast<size_t>(line)];
  if (picked != 0) {
    picked = 0;
    return;
  }
  int32_t chosen = 0;
  // Entries are 0 or 1, so their sum is the number of picks.
  for (uint8_t s : grade.Selected) chosen += s;
  if (chosen >= kExchangeChoose[g]) {
    ExchangeNotice(std::string(kExchangeCaptions[g]) + ":选项上限已满");
    return;
  }
  picked = 1;
}

// Comparing the totals is enough: LineClick caps each grade at its own limit, so a sum of 4 means
// one pick in every grade.
void TDov_Lotto2::ConfirmClick() {
  int32_t picked = 0;
  int32_t needed = 0;
  for (int32_t g = 0; g < kGrades; ++g) {
    needed += kExchangeChoose[g];
    for (uint8_t s : Grades[static_cast<size_t>(g)].Selected) picked += s;
  }
  if (picked != needed) {
    ExchangeNotice("尚未完成,各组选项");
    return;
  }
  // The period is the claim window's text, a decimal number 0..65535; the
  // claim kind is its choice. Without that window, or with another text,
  // nothing is claimed.
  const TB_Num_Gift_Form* claim = LottoPrizeWindow;
  const std::string text = claim != nullptr && claim->PeriodBox != nullptr ? claim->PeriodBox->GetText() : std::string();
  // -1 marks a bad text and sticks through the loop below. The limit of five characters keeps the
  // value at 99999 or less, and the range check further down then rejects anything above 65535.
  int64_t period = text.empty() || text.size() > 5 ? -1 : 0;
  // "123" goes 0, 1, 12, 123; "12a" goes 1, 12, -1 and is refused. A sign or a space is refused
  // the same way.
  for (char c : text) period = period < 0 || c < '0' || c > '9' ? -1 : period * 10 + (c - '0');
  const uint8_t kind = claim != nullptr ? claim->ClaimKind : 0;
  if (period < 0 || period > 0xFFFF || kind < 1 || kind > 6) {
    if (WarningLog != nullptr)
      WarningLog->WriteLog("TDov_Lotto2.ConfirmClick: no period or claim kind, period text=" + text, true);
    return;
  }
  // Layout: two fixed bytes, the period word, the kind byte, then one byte per grade in grade
  // order with the option number from 1. Picking the second line in every grade ends the message
  // with 2, 2, 2, 2.
  std::string m = {static_cast<char>(0xA2), 0x1C};
  m += laba::Word(static_cast<uint16_t>(period));
  m.push_back(static_cast<char>(kind));
  for (const Grade& grade : Grades)
    for (size_t i = 0; i < grade.Selected.size(); ++i)
      if (grade.Selected[i] != 0) m.push_back(static_cast<char>(i + 1));
  if (GameLink != nullptr) GameLink->QueueMessage(m);
  CloseForm();
}

void TDov_Lotto2::CloseForm() {
  // Does nothing unless the global holds this window, as the shared close helper works on the
  // global pointer.
  if (LottoExchangeWindow == this) CloseModalHeldForm(LottoExchangeWindow);
}

void TDov_Lotto2::ScrollClick(int32_t g, int32_t step) {
  Grade& grade = Grades[static_cast<size_t>(g)];
  const int32_t count = static_cast<int32_t>(grade.Lines.size());
  // Moves one line at a time and stops at both ends; a list that fits whole does not move.
  if (step < 0 && grade.Top >= 1) --grade.Top;
  if (step > 0 && grade.Top < count - grade.Visible) ++grade.Top;
  PlaceThumb(g);
}

// Maps the first visible line to a thumb position. With 18 lines and 14 visible the range is 4, so
// in the first grade Top 1 gives 78 + 272 * 1 / 4 = 146. A range of 0 puts the thumb at the start
// of the track and avoids dividing by zero.
void TDov_Lotto2::PlaceThumb(int32_t g) {
  Grade& grade = Grades[static_cast<size_t>(g)];
  const ExchangeScroll& s = kExchangeScroll[g];
  const int32_t range = static_cast<int32_t>(grade.Lines.size()) - grade.Visible;
  const int32_t y = range <= 0 ? s.TrackStart : s.TrackStart + (s.TrackEnd - s.TrackStart) * grade.Top / range;
  if (grade.Thumb != nullptr) grade.Thumb->Top = y;
}

// The inverse of PlaceThumb, rounding down. With the same range of 4, a thumb at 200 gives 4 * 122
// / 272 = 1. The thumb is not moved here, so it follows the drag freely; on release PlaceThumb
// snaps it to the exact place of that line, 146.
void TDov_Lotto2::ThumbMoved(int32_t g) {
  Grade& grade = Grades[static_cast<size_t>(g)];
  const ExchangeScroll& s = kExchangeScroll[g];
  const int32_t range = static_cast<int32_t>(grade.Lines.size()) - grade.Visible;
  if (range <= 0 || grade.Thumb == nullptr) return;
  grade.Top = std::clamp(range * (grade.Thumb->Top - s.TrackStart) / (s.TrackEnd - s.TrackStart), 0, range);
}

// Takes the point in the same coordinates as Left and Top, not relative to the window. When it
// returns false, g and row hold the loops' end values and must not be used as indexes.
bool TDov_Lotto2::LineAt(int32_t x, int32_t y, int32_t& g, int32_t& row) const {
  for (g = 0; g < kGrades; ++g) {
    const Grade& grade = Grades[static_cast<size_t>(g)];
    for (row = 0; row < grade.Visible; ++row) {
      const int32_t lx = Left + kExchangeLineX[g];
      const int32_t ly = Top + kExchangeLineY[g] + kExchangeLineStep * row;
      if (x >= lx && x < lx + kExchangeLineWidth && y >= ly && y < ly + kExchangeLineHeight) return true;
    }
  }
  return false;
}

void TDov_Lotto2::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  int32_t g = 0;
  int32_t row = 0;
  if (LineAt(x, y, g, row)) LineClick(g, row);
}

void TDov_Lotto2::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    // The background is put together from two crops of one picture: the second starts again at
    // source column 300, so columns 300 to 399 appear twice.
    WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, kExchangeWidth - 200, kExchangeHeight}, true);
    WidgetPics->DrawPicRect(PicId, target, Left + 400, Top, Rect{300, 0, 550, kExchangeHeight}, true);
    const int32_t track = WidgetPicIndex("scr004");
    for (int32_t g = 0; g < kGrades; ++g) {
      const ExchangeScroll& s = kExchangeScroll[g];
      WidgetPics->DrawPicRect(track, target, Left + s.X, Top + s.TrackStart, Rect{0, 0, 12, s.TrackEnd - s.TrackStart + 10},
                              true);
    }
  }
  DrawWidgetText(target, {24, Left + 230, Top + 12, 0, 0x0841, 0, 200, 26, "乐透兑换选单", true});
  static constexpr WidgetPoint kHeaders[kGrades] = {{166, 114}, {366, 114}, {566, 114}, {566, 284}};
  for (int32_t g = 0; g < kGrades; ++g) {
    // The heading reads "(3选1)" for the first three grades and "(2选1)" for the last. The 3 and 2
    // are written out here and have to be changed along with the reward table.
    const std::string head = std::string(g == 3 ? kExchangeHeaders[g] : kExchangeCaptions[g]) + " (" +
                             std::to_string(g == 3 ? 2 : 3) + "选" + std::to_string(kExchangeChoose[g]) + ")";
    DrawWidgetText(target, {0, Left + kHeaders[g].x - 150, Top + kHeaders[g].y - 60, 0, 0x0841, 0, 160, 16, head,
                            true});
  }
}

void TDov_Lotto2::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  // Takes the modal state back on any frame in which another form, or none, holds it.
  if (handler.ModalForm != this) handler.SetModal(true, this);
  const int32_t mx = handler.MouseX;
  const int32_t my = handler.MouseY;
  std::string tip;
  if (handler.Target != nullptr) {
    for (int32_t g = 0; g < kGrades; ++g) {
      const Grade& grade = Grades[static_cast<size_t>(g)];
      for (int32_t row = 0; row < grade.Visible; ++row) {
        const size_t line = static_cast<size_t>(grade.Top + row);
        if (line >= grade.Lines.size()) break;
        const int32_t lx = Left + kExchangeLineX[g];
        const int32_t ly = Top + kExchangeLineY[g] + kExchangeLineStep * row;
        // The same rectangle as in LineAt; change both together, or the highlighted line will
        // differ from the one a press picks.
        const bool over = mx >= lx && mx < lx + kExchangeLineWidth && my >= ly && my < ly + kExchangeLineHeight;
        int32_t fg = 0x0841;
        int32_t bg = 0;
        // Hover wins over the picked colours, so a picked line under the mouse does not show its
        // pick until the mouse leaves.
        if (over) {
          fg = 0xFFE0;
          bg = 0xF800;
          tip = grade.Lines[line];
        } else if (grade.Selected[line] != 0) {
          fg = 31;
          bg = 0x07E0;
        }
        DrawWidgetText(*handler.Target, {0, lx, ly, 0, fg, bg, kExchangeLineWidth, kExchangeLineHeight, grade.Lines[line], bg == 0});
      }
    }
  }
  const Rect r = ScreenRect();
  if (mx >= r.left && mx < r.right && my >= r.top && my < r.bottom) handler.SetHover(this);
  Tgk_Form::Render(handler);
  // Drawn after the base class has rendered, so that the tip lies over the buttons and the lists.
  if (!tip.empty() && handler.Target != nullptr)
    DrawWidgetText(*handler.Target, {0, mx + 10, my - 6, 0, 0x0841, 0xFFE0, 160, 16, tip, false});
}

// Returns the existing window as it is, picks included. A caller still has to call ShowPrizeLists
// to fill and show it.
TDov_Lotto2* OpenLottoExchange() {
  if (LottoExchangeWindow != nullptr) return LottoExchangeWindow;
  LottoExchangeWindow = new TDov_Lotto2();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LottoExchangeWindow);
  return LottoExchangeWindow;
}

void CloseLottoExchange() { CloseModalHeldForm(LottoExchangeWindow); }
