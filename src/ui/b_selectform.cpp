/*
 * Shows a scrolling list of strings and reports the one chosen. A press on a line, or SelectIndex,
 * ends in Pick, which records the index and text and then calls OnSelect. TopIndex and the thumb's
 * position describe the same scroll state, so the arrows update the thumb from the index and a
 * drag updates the index from the thumb. Left and Top are used directly as screen coordinates,
 * with no parent origin added.
 */
#include "ui/b_selectform.h"

#include <algorithm>
#include <cmath>

#include "ui/b_image.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TB_SelectForm::TB_SelectForm() {
  Enabled = 1;
  SetBounds(0, 32, 140, 199);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("qel001") : -1;
  Track = new TB_Image(this);
  // The scroll parts start at x = 140, just past the right edge of the 140-pixel-wide form.
  Track->SetBounds(140, 0, 15, 200);
  Track->SetPicture("cwugon21");
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(140, 0, 15, 15);
  UpButton->SetPicture("cwugon22");
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(140, 185, 15, 15);
  DownButton->SetPicture("cwugon23");
  Thumb = new TB_Image(this);
  Thumb->SetBounds(140, ThumbMin, 13, 13);
  Thumb->SetPicture("cwugon24");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb->OnPress = [this](int32_t, int32_t) {
    ThumbDragging = 1;
    // Remembers where the thumb was gripped so that it does not jump. With Top 32, thumb at 100
    // and mouse at 150 the offset is 18; moving the mouse to 170 puts the thumb at 120.
    GrabOffset = (GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0) - Top - Thumb->Top;
  };
  Thumb->OnRelease = [this](int32_t, int32_t) { ThumbDragging = 0; };
}

void TB_SelectForm::Clear() {
  Items.clear();
  TopIndex = 0;
  SelectedText.clear();
  SelectedIndex = -1;
}

std::string TB_SelectForm::GetItem(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Items.size())) return {};
  return Items[static_cast<size_t>(index)];
}

// Compares whole strings exactly; among duplicates the first index is returned.
int32_t TB_SelectForm::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i] == text) return static_cast<int32_t>(i);
  return -1;
}

void TB_SelectForm::ScrollDown() {
  if (TopIndex + kVisibleLines < static_cast<int32_t>(Items.size())) {
    ++TopIndex;
    ThumbFollowsIndex();
  }
}

void TB_SelectForm::ScrollUp() {
  if (TopIndex > 0) {
    --TopIndex;
    ThumbFollowsIndex();
  }
}

void TB_SelectForm::SetListHeight(int32_t h) {
  // ThumbMax bounds the drag and scales both conversions between thumb and index, so it must
  // follow the list height.
  ThumbMax = h + ThumbMin - 30;
  DownButton->SetTop(h);
  Track->SetBounds(Track->Left, Track->Top, Track->Width, h);
}

void TB_SelectForm::SelectIndex(int32_t index) {
  // The index counts from the start of Items, but only a line now in view is accepted.
  if (index < TopIndex || index > TopIndex + kVisibleLines - 1) return;
  if (index >= static_cast<int32_t>(Items.size())) return;  // a visible line without an item
  Pick(index);
}

// Does no range check, so callers must pass a valid index. The selection is stored before OnSelect
// so that the handler can read it, and picking the same item again fires it again.
void TB_SelectForm::Pick(int32_t index) {
  SelectedIndex = index;
  SelectedText = Items[static_cast<size_t>(index)];
  if (OnSelect) OnSelect();
}

void TB_SelectForm::ThumbFollowsIndex() {
  const int32_t n = static_cast<int32_t>(Items.size());
  // Without this check a list of exactly kVisibleLines items would divide by zero.
  if (n <= kVisibleLines || TopIndex > n - kVisibleLines) return;
  // With 40 scroll steps and 160 pixels of travel, TopIndex 10 puts the thumb 40 pixels below
  // ThumbMin.
  const double top = ThumbMin + std::nearbyint(static_cast<double>(TopIndex) * (ThumbMax - ThumbMin) /
                                               (n - kVisibleLines));
  Thumb->SetTop(std::min(static_cast<int32_t>(top), ThumbMax));
}

void TB_SelectForm::IndexFollowsThumb() {
  const int32_t n = static_cast<int32_t>(Items.size());
  // A shorter list would give a negative index, which the unsigned cast cannot hold, and equal
  // limits would divide by zero.
  if (n < kVisibleLines || ThumbMax == ThumbMin) return;
  const double share = static_cast<double>(Thumb->Top - ThumbMin) / (ThumbMax - ThumbMin);
  TopIndex = static_cast<uint16_t>(std::nearbyint(share * (n - kVisibleLines)));
}

void TB_SelectForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) {
    WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, Width, Height}, false);
    // A shorter list keeps the bottom edge of the background.
    if (Height <= 198)
      WidgetPics->DrawPicRect(PicId, target, Left, Top + 20, Rect{0, 219 - Height, Width, 199}, false);
  }
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  for (int32_t i = 0; i < kVisibleLines && TopIndex + i < static_cast<int32_t>(Items.size()); ++i) {
    const Rect r = LineRect(i);
    const Rect s{r.left + Left, r.top + Top, r.right + Left, r.bottom + Top};
    DrawWidgetText(target, {0, s.left, s.top, 0, TextColor, s.Contains(mx, my) ? HoverColor : 0, kLineWidth,
                            kLineHeight, Items[static_cast<size_t>(TopIndex + i)], true});
  }
  // The drag is applied after the lines are drawn, so the new TopIndex shows in the next paint.
  if (ThumbDragging) {
    Thumb->SetTop(std::clamp(my - GrabOffset - Top, ThumbMin, ThumbMax));
    IndexFollowsThumb();
  }
}

void TB_SelectForm::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

void TB_SelectForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Uses the same rectangles and end condition as Paint, so the line that lights up is the one
  // picked; a press below the last item does nothing.
  for (int32_t i = 0; i < kVisibleLines && TopIndex + i < static_cast<int32_t>(Items.size()); ++i) {
    const Rect r = LineRect(i);
    if (Rect{r.left + Left, r.top + Top, r.right + Left, r.bottom + Top}.Contains(x, y)) {
      Pick(TopIndex + i);
      return;
    }
  }
}
