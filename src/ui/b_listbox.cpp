/*
 * Shows a scrolling window of text lines and keeps TopIndex, the first visible line, in step with
 * a thumb on a track. Lines are either stored in Lines or made on demand by LineSource, and Count
 * is the logical length in both cases. Buttons and track presses change TopIndex and then move the
 * thumb, while a drag moves the thumb and then derives TopIndex. Render paints first, because
 * Paint sets the hover flag that Render reads and may end a drag. The arrows, track and thumb are
 * siblings of the list, so their positions are relative to the parent.
 */
#include "ui/b_listbox.h"

#include <cmath>

#include "ui/b_image.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

std::string CutLineText(std::string_view text) {
  return std::string(text.substr(0, TB_ListLine::kMaxText));
}

// The bytes of a line that fit in `cells` half-width cells, never ending
// inside a double-byte character.
size_t ListLineFit(const std::string& text, int32_t cells) {
  // j runs one ahead of the bytes taken. With 4 cells, single-byte text gives j = 1, 2, 3, 4 and
  // so 3 bytes, while double-byte text gives j = 1, 3, 5 and so 4 bytes.
  size_t j = 1;
  while (static_cast<int32_t>(j) < cells && j - 1 < text.size())
    j += static_cast<uint8_t>(text[j - 1]) < 0x7F ? 1 : 2;
  return std::min(j - 1, text.size());
}

}  // namespace

TB_ListBox::TB_ListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  HintEnabled = 0;
  UpButton = new Tgk_Button(parent);
  DownButton = new Tgk_Button(parent);
  Track = new TB_Image(parent);
  Thumb = new TB_Image(parent);
  // The frame is set before the parts because PlacePart adds the list's Left and Top to their
  // positions.
  SetFrame("lote02", 0, 0, 263, 312);
  SetUpButton("ash013", 245, 7, 12, 12);
  SetTrack("ash011", 246, 7, 10, 296);
  SetThumb("tel006", 246, 19, 10, 10);
  SetDownButton("ash014", 245, 293, 12, 12);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  // The press event carries only x, so the height of the press is read from the menu handler.
  Track->OnPress = [this](int32_t, int32_t) {
    PageAt(GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0);
  };
  Thumb->OnPress = [this](int32_t, int32_t) {
    ThumbDragging = 1;
    const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
    GrabOffset = static_cast<uint8_t>(my - ParentOrigin().y - Top - Thumb->Top);
  };
  Thumb->OnRelease = [this](int32_t, int32_t) { ThumbDragging = 0; };
}

uint8_t TB_ListBox::VisibleLines() const {
  // The constructor's height of 312 with margin 10 gives 292 / 16, so 18 whole lines. Margins
  // larger than the height give 0.
  const int32_t n = (Height - 2 * Margin) / 16;
  return static_cast<uint8_t>(n < 0 ? 0 : n);
}

// The rectangles are relative to the list's corner and depend on its height, its margin and the
// track's position, so a change to any of these needs a new call. With the track at 246 and margin
// 10, lines end at 236.
void TB_ListBox::ComputeLineRects() {
  LineRects.clear();
  const int32_t right = (Track != nullptr ? Track->Left : Left + Width) - Left - Margin;
  for (int32_t i = 0; i < VisibleLines(); ++i)
    LineRects.push_back(Rect{Margin, Margin + 16 * i, right, Margin + 16 * (i + 1)});
}

void TB_ListBox::SetFrame(const char* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  PicId = picture != nullptr && WidgetPics != nullptr ? WidgetPics->IndexOfPic(picture) : -1;
  SetBounds(x, y, width, height);
  ComputeLineRects();
}

// Takes a position relative to the list and stores it relative to the parent, which the parts
// share with the list.
void TB_ListBox::PlacePart(Tgk_GrBasic* part, int32_t x, int32_t y, int32_t width, int32_t height) {
  part->SetBounds(Left + x, Top + y, width, height);
  part->SetVisible(true);
}

void TB_ListBox::SetUpButton(std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  UpButton->SetPicture(picture);
  PlacePart(UpButton, x, y, w, h);
}

void TB_ListBox::SetDownButton(std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  DownButton->SetPicture(picture);
  PlacePart(DownButton, x, y, w, h);
}

void TB_ListBox::SetTrack(std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  Track->SetPicture(picture);
  PlacePart(Track, x, y, w, h);
  ComputeLineRects();
}

void TB_ListBox::SetThumb(std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  Thumb->SetPicture(picture);
  PlacePart(Thumb, x, y, w, h);
}

void TB_ListBox::MoveTo(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  for (Tgk_GrBasic* part : {static_cast<Tgk_GrBasic*>(UpButton), static_cast<Tgk_GrBasic*>(DownButton),
                            static_cast<Tgk_GrBasic*>(Track), static_cast<Tgk_GrBasic*>(Thumb)}) {
    part->Left += x;
    part->Top += y;
  }
}

// After Reserve, Lines is longer than Count, so new items first overwrite the blank slots.
// Reserve(2) and three calls fill slots 0 and 1, then append slot 2.
int32_t TB_ListBox::AddItem(std::string_view text) {
  TB_ListLine line;
  line.Text = CutLineText(text);
  if (Count < static_cast<int64_t>(Lines.size()))
    Lines[static_cast<size_t>(Count)] = line;
  else
    Lines.push_back(line);
  ++Count;
  PlaceThumb();
  return static_cast<int32_t>(Count - 1);
}

void TB_ListBox::Clear() {
  Count = 0;
  TopIndex = 0;
  Lines.clear();
  // The thumb is reset directly because PlaceThumb leaves it alone when there are fewer than two
  // lines.
  Thumb->SetTop(UpButton->Top + UpButton->Height);
}

void TB_ListBox::Reserve(int32_t n) {
  Count = 0;
  Lines.assign(static_cast<size_t>(n < 0 ? 0 : n), TB_ListLine{});
}

void TB_ListBox::SetSourceCount(int64_t n) {
  Count = n < 0 ? 0 : n;
  PlaceThumb();
}

void TB_ListBox::ResetCapacity(int64_t n) {
  Clear();
  // Clearing a vector keeps its capacity, so a release is requested before the new room is
  // reserved.
  Lines.shrink_to_fit();
  if (!LineSource && n > 0) Lines.reserve(static_cast<size_t>(n));
}

void TB_ListBox::RemoveAt(int64_t index) {
  // Both limits matter: slots from Count on are only reserved, and with a line source Count can
  // exceed the stored lines.
  if (index < 0 || index >= Count || index >= static_cast<int64_t>(Lines.size())) return;
  Lines.erase(Lines.begin() + index);
  --Count;
}

TB_ListLine TB_ListBox::GetLine(int64_t index) const {
  // A line from the source has no stored colour or selection, so both read as 0.
  if (LineSource) return index >= 0 && index < Count ? TB_ListLine{CutLineText(LineSource(index)), 0, 0} : TB_ListLine{};
  if (index < 0 || index >= static_cast<int64_t>(Lines.size())) return {};
  return Lines[static_cast<size_t>(index)];
}

void TB_ListBox::SetLine(int64_t index, const TB_ListLine& line) {
  if (index < 0 || index >= static_cast<int64_t>(Lines.size())) return;
  Lines[static_cast<size_t>(index)] = line;
  // The caller's line may hold a longer text, so the copy is cut to keep the kMaxText limit.
  Lines[static_cast<size_t>(index)].Text = CutLineText(line.Text);
}

void TB_ListBox::SetLineText(int64_t index, std::string_view text) {
  if (index < 0 || index >= static_cast<int64_t>(Lines.size())) return;
  Lines[static_cast<size_t>(index)].Text = CutLineText(text);
}

void TB_ListBox::SetLineColor(int64_t index, uint16_t color) {
  if (index < 0 || index >= static_cast<int64_t>(Lines.size())) return;
  Lines[static_cast<size_t>(index)].Color = color;
}

// The index is not range-checked here; ScrollUp, ScrollDown and PageAt check it before they call.
void TB_ListBox::SetTopIndex(int32_t index) {
  TopIndex = index;
  PlaceThumb();
}

void TB_ListBox::ScrollUp() {
  if (TopIndex > 0) SetTopIndex(TopIndex - 1);
}

void TB_ListBox::ScrollDown() {
  // With 20 lines and 18 visible, scrolling stops at TopIndex 2. A list that fits never scrolls.
  if (TopIndex < Count - VisibleLines()) SetTopIndex(TopIndex + 1);
}

void TB_ListBox::PageAt(int32_t mouseY) {
  if (Count < 2) return;
  const int32_t v = VisibleLines();
  // Thumb->Top is relative to the parent, so the parent's origin is taken off the screen position
  // before comparing.
  if (mouseY - ParentOrigin().y < Thumb->Top) {
    SetTopIndex(TopIndex <= v ? 0 : TopIndex - v);
  } else {
    // Down jumps two pages while that stays inside the list, else to the
    // last full page.
    const int64_t next = static_cast<int64_t>(TopIndex) + 2 * static_cast<int64_t>(v);
    // With 18 visible of 100 lines, TopIndex 10 goes to 46, while 70 would reach 106 and goes to
    // 82 instead.
    SetTopIndex(static_cast<int32_t>(next < Count ? next : std::max<int64_t>(Count - v, 0)));
  }
}

void TB_ListBox::PlaceThumb() {
  const int32_t v = VisibleLines();
  // A list that fits has no scroll range, and Count equal to v would divide by zero below.
  if (Count < 2 || v >= Count) return;
  // With the constructor's layout the span is 293 - 7 - 12 - 10 = 264. For 118 lines, 18 visible,
  // TopIndex 50 puts the thumb at 19 + 132 = 151.
  const int32_t span = DownButton->Top - UpButton->Top - DownButton->Height - Thumb->Height;
  Thumb->SetTop(UpButton->Top + UpButton->Height +
                static_cast<int32_t>(std::nearbyint(static_cast<double>(TopIndex) * span / (Count - v))));
}

// The inverse of PlaceThumb, used during a drag: in the same layout a thumb at 151 gives 100 * 132
// / 264 = 50.
void TB_ListBox::IndexFollowsThumb() {
  if (Count < 2) return;
  const int32_t span = DownButton->Top - UpButton->Top - UpButton->Height - Thumb->Height;
  if (span <= 0) return;
  const double top = std::nearbyint(static_cast<double>(Count - VisibleLines()) *
                                    (Thumb->Top - UpButton->Top - UpButton->Height) / span);
  // TopIndex is written directly, since SetTopIndex would move the thumb to the rounded line's
  // position while the mouse holds it. A list shorter than the window gives a negative value,
  // which becomes 0.
  TopIndex = top < 0 ? 0 : static_cast<int32_t>(top);
}

void TB_ListBox::Paint(Surface& target) {
  const WidgetPoint o = ParentOrigin();
  if (WidgetPics != nullptr && PicId >= 0)
    WidgetPics->DrawPicRect(PicId, target, o.x + Left, o.y + Top, Rect{0, 0, Width, Height}, false);
  HoveredThisFrame = 0;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  for (size_t i = 0; i < LineRects.size(); ++i) {
    const int64_t index = TopIndex + static_cast<int64_t>(i);
    if (index < 0 || index >= Count || (!LineSource && index >= static_cast<int64_t>(Lines.size()))) break;
    TB_ListLine made;
    if (LineSource) made.Text = CutLineText(LineSource(index));
    // The reference avoids copying a stored line; made must live in the loop body so that it
    // outlasts the drawing call.
    const TB_ListLine& line = LineSource ? made : Lines[static_cast<size_t>(index)];
    const Rect r = LineRects[i];
    const Rect s{o.x + Left + r.left, o.y + Top + r.top, o.x + Left + r.right, o.y + Top + r.top + 16};
    const int32_t width = r.right - r.left;
    uint16_t back = line.Selected ? 0x07FF : 0;
    if (HoverHighlight && s.Contains(mx, my)) {
      back = HoverColor;
      if (OnHover) {
        // Reaching a line with the mouse ends a thumb drag, so Render skips the drag step in this
        // frame.
        ThumbDragging = 0;
        OnHover(static_cast<int32_t>(index));
      }
      HoveredThisFrame = 1;
    }
    DrawWidgetText(target, {0, s.left, s.top, 0, line.Color != 0 ? line.Color : 0x0841, back, width, 16,
                            line.Text.substr(0, ListLineFit(line.Text, width / 8)), true});
  }
}

void TB_ListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // This repeats in each frame without a hovered line, so the handler must tolerate repeated -1
  // calls.
  if (!HoveredThisFrame && OnHover) OnHover(-1);
  if (ScreenRect().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
  for (Tgk_GrBasic* part : {static_cast<Tgk_GrBasic*>(Track), static_cast<Tgk_GrBasic*>(UpButton),
                            static_cast<Tgk_GrBasic*>(DownButton), static_cast<Tgk_GrBasic*>(Thumb)})
    part->Render(h);
  if (ThumbDragging) {
    const int32_t candidate = h.MouseY - GrabOffset - ParentOrigin().y - Top;
    // Outside the space between the arrows the thumb keeps its last position.
    if (candidate >= UpButton->Top + UpButton->Height && candidate <= DownButton->Top - Thumb->Height)
      Thumb->SetTop(candidate);
    IndexFollowsThumb();
  }
}

int32_t TB_ListBox::LineAt(int32_t x, int32_t y) const {
  const WidgetPoint o = ParentOrigin();
  const int32_t px = x - o.x - Left;
  const int32_t py = y - o.y - Top;
  for (size_t i = 0; i < LineRects.size(); ++i) {
    const int64_t index = TopIndex + static_cast<int64_t>(i);
    // Only stored lines can be hit, so a list whose lines all come from a source gives -1.
    if (index >= Count || index >= static_cast<int64_t>(Lines.size())) break;
    if (LineRects[i].Contains(px, py)) return static_cast<int32_t>(index);
  }
  return -1;
}

void TB_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Enabled || Count <= 0) return;
  LineHit = 0;
  const int32_t index = LineAt(x, y);
  if (index >= 0) {
    LineHit = 1;
    if (OnLineClick) OnLineClick(index);
    // Checked again because OnLineClick may have shortened the list.
    if (index < static_cast<int64_t>(Lines.size())) {
      TB_ListLine& hit = Lines[static_cast<size_t>(index)];
      // Read before the others are cleared, so a click on the selected line deselects it even in
      // single selection.
      const uint8_t flag = hit.Selected ? 0 : 1;
      if (MultiSelect == 0)
        for (auto& line : Lines) line.Selected = 0;
      hit.Selected = flag;
    }
    LastClicked = index;
  }
  // Fires for a press on the margin or an empty row too, after any selection change.
  if (OnPress) OnPress();
}

void TB_ListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Enabled || Count <= 0) return;
  const int32_t index = LineAt(x, y);
  if (index >= 0 && OnLineRightClick) OnLineRightClick(index);
  if (OnRightPress) OnRightPress();
}

void TB_ListBox::DblClick() {
  // LineHit comes from an earlier left press, so a double click off the lines is ignored;
  // LastClicked holds the line's index.
  if (Enabled && LineHit && OnDblClick) OnDblClick();
}
