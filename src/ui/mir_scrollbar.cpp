/*
 * Ties a position in a list to two arrows, a draggable thumb and a track that can be held down.
 * The parts are siblings in the parent's coordinates, so the bar places them itself, and Relayout
 * derives the track, the thumb's range and RowsShown from the two buttons. StepUp and StepDown
 * change Position and then move the thumb; ThumbMoved reads Position back from the thumb. A press
 * on the track steps once and sets a held flag, which Render turns into repeated steps until the
 * mouse is released.
 */
#include "ui/mir_scrollbar.h"

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

TMir_ScrollBar* TMir_ScrollBar::Create(Tgk_GrBasic* parent) {
  const int32_t trackPicture = WidgetPicIndex("cwugon21");
  const int32_t backgroundPicture = WidgetPicIndex("vscrBG");
  auto* up = new Tgk_Button(parent);
  up->SetBounds(230, 60, 15, 15);
  up->PicId = WidgetPicIndex("cwugon22");
  auto* down = new Tgk_Button(parent);
  down->SetBounds(230, -32, 15, 15);
  down->PicId = WidgetPicIndex("cwugon23");
  auto* thumb = new Tgk_ScrollButton(parent);
  thumb->SetBounds(231, 78, 13, 13);
  thumb->PicId = WidgetPicIndex("cwugon24");
  thumb->Enabled = 1;
  thumb->Orientation = 1;
  // The bar has no height yet: the owner lays it out afterwards.
  thumb->TrackStart = 78;
  thumb->TrackEnd = -50;
  thumb->SetVisible(true);
  // Created last, so the handlers are attached afterwards; they keep a plain pointer, and the bar
  // must exist for as long as its parts can call them.
  auto* bar = new TMir_ScrollBar(parent);
  bar->TrackPicture = trackPicture;
  bar->BackgroundPicture = backgroundPicture;
  bar->UpButton = up;
  bar->DownButton = down;
  bar->Thumb = thumb;
  up->OnClick = [bar] { bar->StepUp(); };
  down->OnClick = [bar] { bar->StepDown(); };
  thumb->OnMove = [bar] { bar->ThumbMoved(); };
  thumb->OnRelease = [bar] { bar->UpdateThumb(); };
  return bar;
}

void TMir_ScrollBar::Relayout() {
  Thumb->Left = UpButton->Left;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
  Thumb->TrackStart = Thumb->Top;
  // With the up button at 60, 15 high, and the down button at 260, the length is 181. A 13-pixel
  // thumb then runs from 78 to 245 and ends at 258, two pixels above the button.
  TrackLength = static_cast<uint16_t>(DownButton->Top - UpButton->Top - UpButton->Height - 4);
  Thumb->TrackEnd = UpButton->Top + UpButton->Height + 2 + TrackLength - Thumb->Height;
  // The track is drawn as two cuts of the picture so that both of its ends show. For length 181
  // and picture height 200 these are rows 0 to 161 and 180 to 200, together 181.
  if (TrackLength > 20 && TrackLength < TrackPictureHeight) {
    TrackTopPart = static_cast<uint16_t>(TrackLength - 20);
    TrackBottomStart = static_cast<uint16_t>(TrackPictureHeight - 20);
  } else {
    TrackTopPart = static_cast<uint16_t>(TrackPictureHeight - 20);
    // A longer track repeats part of the picture: length 281 takes 180 rows from the top and then
    // rows 99 to 200, which adds up to 281.
    TrackBottomStart = static_cast<uint16_t>(2 * TrackPictureHeight - 20 - TrackLength);
  }
  TrackTop = UpButton->Top + UpButton->Height + 2;
  TrackLeft = UpButton->Left;
  RowsShown = LinePitch == 0 ? 0
                             : (DownButton->Top - 2 - UpButton->Top - UpButton->Height - 2) / LinePitch;
  // Each layout clears the item count, so the owner has to set it again after moving or resizing
  // the bar or its buttons.
  SetItemCount(0);
}

Tgk_GrBasic* TMir_ScrollBar::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tgk_GrBasic::SetBounds(left, top, width, height);
  // The buttons keep their own sizes, and the track is what remains between them.
  UpButton->SetBounds(left, top, UpButton->Width, UpButton->Height);
  DownButton->SetBounds(left, top + height - DownButton->Height, DownButton->Width, DownButton->Height);
  Relayout();
  return this;
}

void TMir_ScrollBar::SetUpButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  UpButton->SetBounds(l, t, w, h);
  Relayout();
}
void TMir_ScrollBar::SetDownButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  DownButton->SetBounds(l, t, w, h);
  Relayout();
}
// No new layout here: the thumb's height enters TrackEnd at the next Relayout, which also sets its
// place again.
void TMir_ScrollBar::SetThumbBounds(int32_t l, int32_t t, int32_t w, int32_t h) { Thumb->SetBounds(l, t, w, h); }
void TMir_ScrollBar::SetUpButtonPicture(std::string_view key) { UpButton->PicId = WidgetPicIndex(key); }
void TMir_ScrollBar::SetDownButtonPicture(std::string_view key) { DownButton->PicId = WidgetPicIndex(key); }
void TMir_ScrollBar::SetThumbPicture(std::string_view key) { Thumb->PicId = WidgetPicIndex(key); }
void TMir_ScrollBar::SetTrackPicture(std::string_view key) { TrackPicture = WidgetPicIndex(key); }
void TMir_ScrollBar::SetBackgroundPicture(std::string_view key) { BackgroundPicture = WidgetPicIndex(key); }

void TMir_ScrollBar::SetItemCount(int32_t count) {
  ItemCount = count;
  // With 9 rows shown, 5 items give 5 and 30 items give 9.
  VisibleCount = (count < Position + RowsShown && count <= RowsShown) ? count : RowsShown;
  if (count >= 0 && count <= 10) RepeatInterval = 200;
  else if (count >= 11 && count <= 20) RepeatInterval = 150;
  else if (count >= 21 && count <= 30) RepeatInterval = 100;
  else RepeatInterval = 60;
}

void TMir_ScrollBar::ScrollToTop() {
  Position = 0;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
}

void TMir_ScrollBar::ScrollToEnd() {
  // When everything fits there is nothing to scroll, and the position stays as it is.
  if (RowsShown >= ItemCount) return;
  Position = 0;
  Thumb->Top = Thumb->TrackStart;
  // Each step moves the position by one; the count bounds the loop even when
  // the thumb cannot reach its end.
  for (int32_t guard = 0; Thumb->Top < Thumb->TrackEnd && guard <= ItemCount; ++guard) StepDown();
}

void TMir_ScrollBar::StepUp() {
  if (Position >= 1) {
    --Position;
    UpdateThumb();
  }
}

void TMir_ScrollBar::StepDown() {
  if (Position < ItemCount - RowsShown) {
    ++Position;
    UpdateThumb();
  }
}

void TMir_ScrollBar::UpdateThumb() {
  const int32_t start = Thumb->TrackStart, end = Thumb->TrackEnd;
  if (RowsShown >= ItemCount) {
    Thumb->Top = start;
    return;
  }
  // The product is formed in 64 bits so that a long list can't overflow it. With 12 items, 9 rows
  // and a range of 78 to 245, position 1 puts the thumb at 78 + 167 / 3 = 133.
  Thumb->Top = static_cast<int32_t>(start + static_cast<int64_t>(end - start) * Position /
                                                (ItemCount - RowsShown));
}

void TMir_ScrollBar::ThumbMoved() {
  const int32_t start = Thumb->TrackStart, end = Thumb->TrackEnd;
  if (RowsShown >= ItemCount || end == start) return;
  // The division rounds down, so the last position needs the thumb right at its end: 3 * 166 / 167
  // is 2, and 3 * 167 / 167 is 3.
  Position = static_cast<int32_t>(static_cast<int64_t>(ItemCount - RowsShown) * (Thumb->Top - start) /
                                  (end - start));
}

// The parts are not children of the bar, so hiding the bar alone would leave them on the screen.
void TMir_ScrollBar::SetAllVisible(bool flag) {
  UpButton->SetVisible(flag);
  DownButton->SetVisible(flag);
  Thumb->SetVisible(flag);
  SetVisible(flag);
}

Rect TMir_ScrollBar::UpperHoldArea() const {
  return Rect{TrackLeft, TrackTop, TrackLeft + TrackWidth, Thumb->Top};
}
Rect TMir_ScrollBar::LowerHoldArea() const {
  return Rect{TrackLeft, Thumb->Top + Thumb->Height, TrackLeft + TrackWidth, TrackTop + TrackLength};
}

void TMir_ScrollBar::MouseDown(uint8_t, int32_t x, int32_t y) {
  const WidgetPoint o = ParentOrigin();
  // The hold areas are in the parent's coordinates, so its origin is taken off first.
  const int32_t rx = x - o.x, ry = y - o.y;
  if (UpperHoldArea().Contains(rx, ry)) {
    StepUp();
    UpHeld = 1;
    // The first step happens at once; the time is noted so that Render waits a full interval
    // before the next.
    LastStepTime = FrameNow;
  } else if (LowerHoldArea().Contains(rx, ry)) {
    StepDown();
    DownHeld = 1;
    LastStepTime = FrameNow;
  } else {
    UpHeld = 0;
    DownHeld = 0;
  }
}

void TMir_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
  UpHeld = 0;
  DownHeld = 0;
}

void TMir_ScrollBar::Paint(Surface& target) {
  // Picture index 0 counts as no picture here, just like -1.
  if (!Visible || TrackPicture <= 0 || WidgetPics == nullptr) return;
  const WidgetPoint o = ParentOrigin();
  const int32_t x = o.x + TrackLeft, y = o.y + TrackTop;
  WidgetPics->DrawPicRect(TrackPicture, target, x, y, Rect{0, 0, TrackWidth, TrackTopPart}, true);
  WidgetPics->DrawPicRect(TrackPicture, target, x, y + TrackTopPart,
                          Rect{0, TrackBottomStart, TrackWidth, TrackPictureHeight}, true);
}

void TMir_ScrollBar::Render(Tgk_MenuHandler& h) {
  if (UpHeld && TicksSince(LastStepTime) > RepeatInterval) {
    StepUp();
    // Restarting from the current frame means a slow frame yields one step, not a burst to catch
    // up.
    LastStepTime = FrameNow;
  }
  if (DownHeld && TicksSince(LastStepTime) > RepeatInterval) {
    StepDown();
    LastStepTime = FrameNow;
  }
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  const WidgetPoint o = ParentOrigin();
  if (RowsShown < ItemCount && BackgroundPicture > 0 && WidgetPics != nullptr && h.Target != nullptr) {
    if (UpHeld) {
      const int32_t rows = Thumb->Top - (UpButton->Top + UpButton->Height);
      if (rows > 0)
        WidgetPics->DrawPicRect(BackgroundPicture, *h.Target, o.x + Left, o.y + TrackTop,
                                Rect{0, 0, TrackWidth, rows}, true);
    }
    if (DownHeld) {
      // Lines up the lower end of the picture with the end of the track. With length 181, the up
      // button at 60 and the thumb at 100, rows 155 to 300 are drawn from 112 down to 257.
      const int32_t from = BackgroundPictureHeight - TrackLength + Thumb->Top - UpButton->Top - 4;
      WidgetPics->DrawPicRect(BackgroundPicture, *h.Target, o.x + Left, o.y + Thumb->Top + Thumb->Height - 1,
                              Rect{0, from, TrackWidth, BackgroundPictureHeight}, true);
    }
  }
  const int32_t rx = h.MouseX - o.x, ry = h.MouseY - o.y;
  // Hovering leaves two pixels free on either side of the thumb, so these areas are slightly
  // smaller than the hold areas.
  const Rect upper{TrackLeft, TrackTop, TrackLeft + TrackWidth, Thumb->Top - 2};
  const Rect lower{TrackLeft, Thumb->Top + Thumb->Height + 2, TrackLeft + TrackWidth, TrackTop + TrackLength};
  if (upper.Contains(rx, ry) || lower.Contains(rx, ry)) h.SetHover(this);
}
