/*
 * Keeps a second message window in the lower right of the game screen: a scrolling notice line
 * above a list of wrapped event lines. AddLine cuts a text into rows and StoreLine keeps each row
 * beside a record with its kind and sender. TopLine is the first row shown, and the scroll buttons
 * and the thumb both work through it. Paint drives everything timed, since DrawNotice steps the
 * notice queue before drawing it, and then draws the rows. Dragging the top edge changes Top and
 * Height together, and ApplyHeight derives the row count and scroll track from the new height.
 */
#include "windows/gk_noteform2.h"

#include <algorithm>

#include "res/screen_cover.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_stream.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

Tgk_NoteForm2* MessageLog2 = nullptr;

namespace {

struct Note2Colours {
  uint8_t Style;
  int32_t Text;
  int32_t Back;
};

// Kinds 21..28 of the event lines.
constexpr std::array<Note2Colours, 8> kNote2LineColours = {{{1, 0x07E0, 0x001F},
                                                            {0, 0xFFE0, 0},
                                                            {0, 0xFFFF, 0},
                                                            {0, 0xF800, 0},
                                                            {0, 0x0418, 0},
                                                            {0, 0x07E0, 0},
                                                            {0, 0xFC00, 0},
                                                            {0, 0x87FF, 0}}};

// Notice kinds 0..4: text and background colour.
constexpr std::array<std::pair<int32_t, int32_t>, 5> kNote2NoticeColours = {
    {{0xFFFF, 0}, {0xFFE0, 0xF800}, {0x0841, 0x07FF}, {0, 0}, {0, 0}}};

// Left and top offsets are relative to the window, while the track x is an absolute screen column,
// so the track does not follow a change of Left.
constexpr int32_t kNote2TextLeft = 20;
constexpr int32_t kNote2NoticeTop = 10;
constexpr int32_t kNote2TrackX = 779;

Tgk_Button* MakeNote2Button(Tgk_NoteForm2* form, int32_t top, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(230, top, 12, 12);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

}  // namespace

// The bounds come first because Columns, VisibleRows, the down button and the track end are
// computed from Width and Height. ApplyHeight repeats the offsets 44, 32 and 46, so both places
// must change together.
Tgk_NoteForm2::Tgk_NoteForm2() {
  SetBounds(548, 492, 252, 108);
  SetBorderWidth(8);
  UseBorderSet2();
  SetFontColor(0x001F);
  backgroundPic_ = WidgetPicIndex("xq005");
  trackPic_ = WidgetPicIndex("scr004");
  Columns = (Width - 32) / CharWidth;
  VisibleRows = (Height - 44) / (LineHeight + 1);
  ClearButton = MakeNote2Button(this, 6, "scr009");
  ClearButton->OnClick = [this] { Clear(); };
  UpButton = MakeNote2Button(this, 20, "scr007");
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = MakeNote2Button(this, Height - 32, "scr008");
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(230, kTrackStart, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kTrackStart;
  Thumb->TrackEnd = Height - 46;
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
}

// Returns the byte count of the first row, or 0 when the text fits. A byte of 0x80 or more starts
// a two-byte character, which is never split: with w = 27 and only double-byte text, 13 characters
// fill 26 bytes, the next would end at 28, and the result is 26.
int32_t Tgk_NoteForm2::FirstBreak(std::string_view text, int32_t w) {
  if (static_cast<int32_t>(text.size()) <= w) return 0;
  int32_t pos = 0;
  while (pos < w) {
    const int32_t step = static_cast<uint8_t>(text[static_cast<size_t>(pos)]) >= 0x80 ? 2 : 1;
    if (pos + step > w) return w - 1;
    pos += step;
  }
  return w;
}

// Continuation rows start with four blanks that count towards the width. With a width of 27, 60
// single-byte characters give rows holding 27, 23 and 10 of them. Only the first row keeps the
// sender, and kind 9 never has one. Kinds from 10 up wrap four cells earlier.
void Tgk_NoteForm2::AddLine(std::string_view text, uint8_t kind, int32_t senderId) {
  if (kind == 9) senderId = -1;
  const int32_t before = Count();
  const int32_t width = kind < 10 ? Columns : Columns - 4;
  std::string rest(text);
  while (!rest.empty()) {
    const int32_t n = FirstBreak(rest, width);
    // A width too small for one character would never shorten the text.
    if (n <= 0) {
      StoreLine(std::move(rest), kind, senderId);
      break;
    }
    StoreLine(rest.substr(0, static_cast<size_t>(n)), kind, senderId);
    rest = "    " + rest.substr(static_cast<size_t>(n));
    senderId = -1;
  }
  // Compares with the count from before the insertion: the view follows the new rows only if the
  // old end was visible.
  if (TopLine + VisibleRows >= before) ScrollToEnd();
}

// Lines and Records run in parallel by index. When full, both drop their oldest entry, so the
// record at an index still describes the line there. The push precedes the record write because
// Count() - 1 must already be the new row.
void Tgk_NoteForm2::StoreLine(std::string line, uint8_t kind, int32_t senderId) {
  if (Count() >= kCapacity) {
    Lines.erase(Lines.begin());
    std::move(Records.begin() + 1, Records.end(), Records.begin());
  }
  Lines.push_back(std::move(line));
  Records[static_cast<size_t>(Count() - 1)] = {kind, senderId};
}

void Tgk_NoteForm2::ScrollToEnd() {
  TopLine = Count() > VisibleRows ? Count() - VisibleRows : 0;
  UpdateThumb();
}

// Maps TopLine linearly onto the track. With a track from 40 to 62, 20 rows and 4 visible, TopLine
// 8 puts the thumb at 40 + 22 * 8 / 16 = 51. When all rows fit there is nothing to divide by, and
// the view returns to row 0.
void Tgk_NoteForm2::UpdateThumb() {
  const int32_t start = Thumb->TrackStart, end = Thumb->TrackEnd;
  if (Count() > VisibleRows) {
    Thumb->Top = start + static_cast<int32_t>(static_cast<int64_t>(end - start) * TopLine / (Count() - VisibleRows));
  } else {
    Thumb->Top = start;
    TopLine = 0;
  }
  if (Thumb->Top > end) Thumb->Top = end;
}

// The inverse of UpdateThumb. It leaves the thumb where it was dragged, as recomputing it from the
// rounded TopLine would make it jump.
void Tgk_NoteForm2::ThumbMoved() {
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  if (Count() > VisibleRows && span > 0)
    TopLine = static_cast<int32_t>(static_cast<int64_t>(Count() - VisibleRows) * (Thumb->Top - Thumb->TrackStart) / span);
  else
    TopLine = 0;
}

void Tgk_NoteForm2::LineUp() {
  if (TopLine >= 1) --TopLine;
  UpdateThumb();
}

void Tgk_NoteForm2::LineDown() {
  if (TopLine < Count() - VisibleRows) ++TopLine;
  UpdateThumb();
}

// Records may keep old values, because they are read only below Count() and StoreLine overwrites
// them. Waiting notices stay queued.
void Tgk_NoteForm2::ClearLines() {
  Lines.clear();
  TopLine = 0;
  Thumb->Top = Thumb->TrackStart;
}

void Tgk_NoteForm2::Clear() {
  ClearLines();
  QueueNotice("荧幕对话清除", 0);
}

int32_t Tgk_NoteForm2::RowTop(int32_t row) const {
  if (row < 0 || row >= VisibleRows) return -1;
  return row * (LineHeight + 1) + 32;
}

// Chooses the blanks before the text so that it enters at the right edge, or at least 6 cells
// behind the previous notice. With 27 columns and 10 cells still to scroll, the gap is 17; with 24
// left it is 6. An empty queue restarts the clock, so idle time does not count towards the first
// step.
void Tgk_NoteForm2::QueueNotice(std::string_view text, uint8_t kind) {
  int32_t pending = 0;
  for (const Notice& n : Notices) pending += static_cast<int32_t>(n.Text.size()) + n.Gap;
  if (Notices.empty()) {
    NoticePos = 0;
    NoticeStepTime = FrameNow;
  }
  const int32_t leftOver = pending - NoticePos;
  const int32_t gap = leftOver < Columns ? std::max(6, Columns - leftOver) : 6;
  Notices.push_back({std::string(text), static_cast<uint8_t>(std::min(gap, 255)), kind});
}

// Moves at most one character per call. NoticePos counts bytes of the gap plus the text, and a
// double-byte character moves as a whole after twice the delay, so the position stays on a
// character boundary.
void Tgk_NoteForm2::AdvanceNotice(uint32_t now) {
  if (Notices.empty()) return;
  const Notice& first = Notices.front();
  const std::string s = std::string(first.Gap, ' ') + first.Text;
  const uint32_t since = now - NoticeStepTime;
  const bool single = NoticePos < static_cast<int32_t>(s.size()) &&
                      static_cast<uint8_t>(s[static_cast<size_t>(NoticePos)]) < 0x80;
  if (since > NoticeStepMs && single) {
    NoticePos += 1;
    NoticeStepTime = now;
  } else if (since > 2u * NoticeStepMs && !single) {
    NoticePos += 2;
    NoticeStepTime = now;
  }
  if (NoticePos >= static_cast<int32_t>(s.size())) {
    Notices.pop_front();
    NoticePos = 0;
    const size_t left = Notices.size();
    // The speed is chosen only when an entry leaves, so a burst of new notices speeds up the line
    // after the current head is gone. At 0 ms a step still needs the clock to have advanced.
    NoticeStepMs = left < 5 ? 100 : left < 10 ? 50 : left < 15 ? 20 : left <= 20 ? 10 : 0;
  }
}

void Tgk_NoteForm2::DrawNotice(Surface& target) {
  AdvanceNotice(FrameNow);
  int32_t budget = Columns;
  int32_t end = 0;
  bool firstText = true;
  for (const Notice& n : Notices) {
    const auto& colours = kNote2NoticeColours[std::min<size_t>(n.Kind, kNote2NoticeColours.size() - 1)];
    std::string shown;
    int32_t x = 0;
    if (firstText) {
      // The head is cut at the right edge first, then at the left. With 27 columns, a gap of 27
      // and NoticePos 10, 10 bytes are shown at x = 17 * 8 = 136 and end at 216, the full width.
      shown = Tgk_NoteForm::CutText(n.Text, budget + NoticePos - n.Gap);
      if (NoticePos < n.Gap) {
        x = (n.Gap - NoticePos) * 8;
      } else {
        const size_t from = static_cast<size_t>(NoticePos - n.Gap);
        shown = from < shown.size() ? shown.substr(from) : std::string();
      }
      firstText = false;
    } else {
      shown = Tgk_NoteForm::CutText(n.Text, budget - n.Gap);
      x = end + n.Gap * 8;
    }
    DrawWidgetText(target, {0, Left + kNote2TextLeft + x, Top + kNote2NoticeTop, 0, colours.first, colours.second,
                            Width, 15, shown, true});
    end = x + 8 * static_cast<int32_t>(shown.size());
    if (end >= Columns * 8) break;
    budget -= end / 8;
  }
}

void Tgk_NoteForm2::DrawLines(Surface& target) {
  // Negative when TopLine lies past the last row, in which case nothing is drawn.
  const int32_t n = std::min(Count() - TopLine, VisibleRows);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t index = TopLine + i;
    const uint8_t kind = Records[static_cast<size_t>(index)].Kind;
    // Kinds outside 21..28 take the colours of kind 23.
    const Note2Colours c = kind >= 21 && kind <= 28 ? kNote2LineColours[kind - 21u] : kNote2LineColours[2];
    DrawWidgetText(target, {0, Left + kNote2TextLeft, Top + 32 + i * (LineHeight + 1), c.Style, c.Text, c.Back, Width,
                            LineHeight + 1, Lines[static_cast<size_t>(index)], false});
  }
}

// Announces the background areas that Paint will fill. Its picture, positions and the test on Top
// must match Paint's; a move or width change between the two calls counts as a broken promise.
void Tgk_NoteForm2::AddCover(ScreenCover& cover) {
  // A promise Paint never checked (the window was not drawn after it) is a
  // broken one.
  if (promisePending_) ++CoverPromisesBroken;
  promisePending_ = false;
  if (!Visible || WidgetPics == nullptr || backgroundPic_ < 0) return;
  promised_ = {Left, Top, Width};
  promisePending_ = true;
  WidgetPics->AddKeyedCover(backgroundPic_, Left, 492, kWholePicture, cover);
  if (Top != 492) WidgetPics->AddKeyedCover(backgroundPic_, Left, Top, Rect{0, 0, Width, 98}, cover);
}

void Tgk_NoteForm2::Paint(Surface& target) {
  if (promisePending_ && promised_ != std::array<int32_t, 3>{Left, Top, Width}) ++CoverPromisesBroken;
  promisePending_ = false;
  if (WidgetPics != nullptr) {
    if (backgroundPic_ >= 0) {
      // The picture stays at 492 whatever the height, and its top 98 rows are drawn again at Top.
      // At the highest Top, 402, that copy reaches 500, so the two leave no gap.
      WidgetPics->DrawPic(backgroundPic_, target, Left, 492, true);
      // At the lowest place the top rows fall on the rows just drawn from the
      // same pixels: a second keyed copy there changes nothing.
      if (Top != 492) WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top, Rect{0, 0, Width, 98}, true);
    }
    if (trackPic_ >= 0) {
      // The track body ends at Top + Height - 36, exactly where the 8-row end piece begins.
      WidgetPics->DrawPicRect(trackPic_, target, kNote2TrackX, Top + 44, Rect{0, 0, 10, Height - 80}, true);
      WidgetPics->DrawPicRect(trackPic_, target, kNote2TrackX, Top + Height - 36, Rect{0, 288, 10, 296}, true);
    }
  }
  DrawNotice(target);
  DrawLines(target);
}

void Tgk_NoteForm2::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  // Remembered for GetCursorMode, which receives no coordinates.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  Tgk_Form::Render(h);
  if (h.Target != nullptr) DrawWidgetText(*h.Target, {0, kNote2TrackX, Top + 11, 0, 0x528A, 0, 16, 16, "c", true});
}

int32_t Tgk_NoteForm2::GetCursorMode() {
  const bool onEdge = mouseX_ >= Left && mouseX_ < Left + Width &&
                      ((mouseY_ >= Top && mouseY_ < Top + 10) || (mouseY_ >= Top + Height - 10 && mouseY_ < Top + Height));
  return onEdge ? -7 : Tgk_Form::GetCursorMode();
}

WidgetPoint Tgk_NoteForm2::GetClientOrigin() const { return {Left, Top + BorderWidth}; }

void Tgk_NoteForm2::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (x >= Left && x < Left + Width && y >= Top && y < Top + 10) Resizing = 1;
}

// Top plus Height stays 600, so the bottom edge is fixed and the height runs from 108 to 198.
// Positions outside 402..492 are ignored, not clamped. The two control bar buttons move along with
// the top edge.
void Tgk_NoteForm2::MouseDrag(uint8_t, int32_t, int32_t y) {
  if (!Resizing || y < 402 || y > 492) return;
  Top = y;
  if (ControlBar != nullptr && ControlBar->NoteButton != nullptr && ControlBar->BirdToggle != nullptr) {
    // Above the bar's client area: negative tops, set directly.
    ControlBar->NoteButton->Left = 761;
    ControlBar->NoteButton->Top = y - 657;
    ControlBar->NoteButton->Width = ControlBar->NoteButton->Height = 19;
    ControlBar->BirdToggle->Left = 743;
    ControlBar->BirdToggle->Top = y - 652;
    ControlBar->BirdToggle->Width = 18;
    ControlBar->BirdToggle->Height = 19;
  }
  ApplyHeight(600 - y);
}

// UpdateThumb must come last, since it reads both the new VisibleRows and the new TrackEnd.
void Tgk_NoteForm2::ApplyHeight(int32_t height) {
  Height = height;
  VisibleRows = (Height - 44) / (LineHeight + 1);
  DownButton->Top = Height - 32;
  Thumb->TrackEnd = Height - 46;
  UpdateThumb();
}

void Tgk_NoteForm2::SaveToStream(WidgetStream& s) const { s.WriteI32(Height); }

void Tgk_NoteForm2::LoadFromStream(WidgetStream& s) {
  // A height from a damaged settings file stays within what a drag gives.
  ApplyHeight(std::clamp(s.ReadI32(), 108, 198));
}

void Tgk_NoteForm2::MouseUp(uint8_t, int32_t, int32_t) {
  if (!Resizing) return;
  if (GameCursor != nullptr) GameCursor->SetHolding(false);
  Resizing = 0;
}
