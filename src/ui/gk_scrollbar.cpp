/*
 * Turns mouse presses and drags into positions for two scroll widgets. The button moves its own
 * Left or Top between two limits, while the bar converts between Position in Min..Max and ThumbPos
 * in pixels. UpdateThumb goes from Position to pixels and MouseDrag goes the other way.
 * SetPosition and SetMax change the values alone, so the thumb stays where it was until
 * UpdateThumb runs.
 */
#include "ui/gk_scrollbar.h"

#include <algorithm>

#include "ui/widget_pics.h"

Tgk_ScrollButton::Tgk_ScrollButton(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) { Enabled = 1; }

// Moving() is a reference to Left or Top, so a limit that passes the button pushes it along.
void Tgk_ScrollButton::SetTrackStart(int32_t v) {
  TrackStart = v;
  if (Moving() < v) Moving() = v;
}

void Tgk_ScrollButton::SetTrackEnd(int32_t v) {
  TrackEnd = v;
  if (Moving() > v) Moving() = v;
}

void Tgk_ScrollButton::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Enabled) return;
  Dragging = 1;
  // Keeps the grabbed point under the pointer: with Left 50 and a press at x 56 the offset is 6,
  // and a drag to x 80 puts Left at 74, limits permitting.
  GrabOffset = Orientation == 0 ? x - Left : y - Top;
}

void Tgk_ScrollButton::MouseDrag(uint8_t, int32_t x, int32_t y) {
  if (!Dragging) return;
  int32_t v = (Orientation == 0 ? x : y) - GrabOffset;
  if (v < TrackStart) v = TrackStart;
  else if (v > TrackEnd) v = TrackEnd;
  Moving() = v;
  // Runs for each drag event, even when the limits keep the button in place.
  if (OnMove) OnMove();
}

void Tgk_ScrollButton::MouseUp(uint8_t, int32_t, int32_t) {
  if (!Enabled) return;
  // Dragging is cleared after the callback, so OnRelease still sees it set.
  if (Dragging && OnRelease) OnRelease();
  Dragging = 0;
}

void Tgk_ScrollButton::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  WidgetPics->DrawPic(PicId, target, p.x, p.y, true);
}

// Tests the picture's own pixels, so a see-through part of the thumb does not catch the mouse.
bool Tgk_ScrollButton::HitTest(int32_t mx, int32_t my) {
  if (WidgetPics == nullptr) return false;
  const WidgetPoint p = ScreenPos();
  return WidgetPics->IsOpaqueAt(PicId, mx - p.x, my - p.y);
}

Tgk_ScrollBar::Tgk_ScrollBar(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) { Enabled = 1; }

void Tgk_ScrollBar::SetPictures(const char* up, const char* down, const char* thumb) {
  if (WidgetPics == nullptr) return;
  UpPressedPicture = WidgetPics->IndexOfPic(up);
  DownPressedPicture = WidgetPics->IndexOfPic(down);
  ThumbPicture = WidgetPics->IndexOfPic(thumb);
}

void Tgk_ScrollBar::SetRange(int32_t min, int32_t max, int32_t position) {
  Min = min;
  Max = max;
  Position = position;
  Enabled = min < max ? 1 : 0;
  UpdateThumb();
}

void Tgk_ScrollBar::SetPosition(int32_t v) { Position = v < Min ? Min : (v > Max ? Max : v); }

Tgk_ScrollBar* Tgk_ScrollBar::SetMax(int32_t v) {
  Max = v < Min ? Min : v;
  if (Position > Max) Position = Max;
  if (Min == Max) Enabled = 0;
  return this;
}

void Tgk_ScrollBar::UpdateThumb() {
  // With the default sizes the travel is 110 - 20 = 90 pixels, so position 10 in 0..30 puts the
  // thumb at 10 * 90 / 30 = 30. The product is taken in 64 bits so that wide ranges do not
  // overflow, and Max == Min is kept away from the division.
  const int64_t travel = TrackLength - ThumbHeight;
  if (Enabled && Max != Min) {
    ThumbPos = static_cast<int32_t>((static_cast<int64_t>(Position) - Min) * travel /
                                    (static_cast<int64_t>(Max) - Min));
  } else {
    ThumbPos = 0;
  }
}

void Tgk_ScrollBar::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Enabled) return;
  const WidgetPoint p = ScreenPos();
  const int32_t rx = x - p.x, ry = y - p.y;
  const int32_t old = Position;
  // The rectangles are relative to the bar's corner. The 28 above the thumb's travel must match
  // the one in Paint, or presses would miss the drawn thumb.
  const Rect thumb{0, 28 + ThumbPos, ThumbWidth, 28 + ThumbPos + ThumbHeight};
  const Rect above{4, 28, 4 + TrackWidth, 28 + ThumbPos};
  const Rect below{4, 28 + ThumbPos + ThumbHeight, 4 + TrackWidth, Height - 28};
  const Rect up{4, 4, 4 + ArrowWidth, 4 + ArrowHeight};
  const Rect down{4, Height - 4 - ArrowHeight, 4 + ArrowWidth, Height - 4};
  if (thumb.Contains(rx, ry)) {
    ThumbDragging = 1;
    // Mixes screen y with ThumbPos on purpose: y 240 at ThumbPos 30 stores 210, and a drag to y
    // 255 gives 255 - 210 = 45 directly.
    GrabOffset = y - ThumbPos;
  } else if (above.Contains(rx, ry) || below.Contains(rx, ry)) {
    // The track itself does nothing.
  } else if (up.Contains(rx, ry)) {
    Position -= ArrowStep;
    UpPressed = 1;
  } else if (down.Contains(rx, ry)) {
    Position += ArrowStep;
    DownPressed = 1;
  }
  // std::clamp needs its low bound not above its high one, hence the max. An arrow press at the
  // end of the range leaves Position as it was and calls no OnChange.
  Position = std::clamp(Position, Min, std::max(Min, Max));
  if (Position != old) {
    UpdateThumb();
    if (OnChange) OnChange();
  }
}

void Tgk_ScrollBar::MouseDrag(uint8_t, int32_t, int32_t y) {
  if (!ThumbDragging) return;
  const int32_t travel = TrackLength - ThumbHeight;
  ThumbPos = std::clamp(y - GrabOffset, 0, std::max(travel, 0));
  const int32_t old = Position;
  if (travel > 0)
    Position = static_cast<int32_t>(Min + (static_cast<int64_t>(Max) - Min) * ThumbPos / travel);
  if (Position != old && OnChange) OnChange();
}

// While dragged the thumb follows the pointer by pixels, but Position moves in whole steps. With
// range 0..5 and travel 90, ThumbPos 45 gives position 2, and letting go snaps the thumb to 2 * 90
// / 5 = 36.
void Tgk_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
  if (ThumbDragging) UpdateThumb();
  ThumbDragging = 0;
}

void Tgk_ScrollBar::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  // The pressed picture lasts for one paint: drawing it clears the flag.
  if (UpPressed) {
    WidgetPics->DrawPicRect(UpPressedPicture, target, p.x + 4, p.y + 4, Rect{18, 0, 36, 20}, true);
    UpPressed = 0;
  }
  if (DownPressed) {
    WidgetPics->DrawPicRect(DownPressedPicture, target, p.x + 4, p.y + Height - ArrowHeight - 4,
                            Rect{18, 0, 36, 20}, true);
    DownPressed = 0;
  }
  WidgetPics->DrawPic(ThumbPicture, target, p.x, p.y + 28 + ThumbPos, true);
}

bool Tgk_ScrollBar::HitTest(int32_t mx, int32_t my) {
  return Enabled && ScreenRect().Contains(mx, my);
}
