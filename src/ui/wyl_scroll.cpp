/*
 * Turns clicks on two buttons and drags of a thumb into one Position and the item window
 * First..Last. A button steps Position through SetPosition, then UpdateThumb places the thumb and
 * fires OnChange; a drag runs the other way, from the thumb's place to Position. ThumbMoved and
 * UpdateThumb are virtual, so the handlers wired in the constructor reach the TWyl_Scroll2
 * versions too.
 */
#include "ui/wyl_scroll.h"

#include <algorithm>

#include "ui/widget_pics.h"

TWyl_Scroll::TWyl_Scroll(Tgk_Form* form, uint8_t orientation) : Form(form) {
  UpButton = new Tgk_Button(form);
  DownButton = new Tgk_Button(form);
  Thumb = new Tgk_ScrollButton(form);
  Thumb->Orientation = orientation;
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
}

void TWyl_Scroll::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  TrackPicture = WidgetPics != nullptr ? WidgetPics->IndexOfPic("scr004") : -1;
  SetTrackPlace(x + 1, y + 16, width, height - 31);
  UpButton->SetBounds(x, y + 1, 12, 12);
  UpButton->SetPicture("scr007");
  DownButton->SetBounds(x, y + height - 12, 12, 12);
  DownButton->SetPicture("scr008");
  Thumb->SetBounds(x + 1, y + 15, 10, 10);
  Thumb->PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("scr005") : -1;
  Thumb->SetTrackStart(y + 15);
  Thumb->SetTrackEnd(y + height - 22);
  TrackEnds = 1;
}

void TWyl_Scroll::SetTrackPlace(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (Form == nullptr) return;
  // The form's corner is added once, here, so the track has to be placed again after the form
  // moves.
  TrackX = static_cast<int16_t>(Form->Left + x);
  TrackY = static_cast<int16_t>(Form->Top + y);
  TrackW = static_cast<int16_t>(width);
  TrackH = static_cast<int16_t>(height);
}

void TWyl_Scroll::SetPageSize(int32_t n) {
  PageSize = n;
  First = 0;
  Last = n - 1;
}

void TWyl_Scroll::SetMax(int32_t n) {
  MaxPosition = n;
  UpdateThumb();
}

void TWyl_Scroll::SetPosition(int32_t p) {
  if (p < 0 || p > MaxPosition || p == Position) return;
  First = p * PageSize;
  Last = First + PageSize - 1;
  Position = p;
}

void TWyl_Scroll::ScrollDown() {
  if (Position < MaxPosition) {
    SetPosition(Position + 1);
    UpdateThumb();
  }
}

void TWyl_Scroll::ScrollUp() {
  if (Position > 0) {
    SetPosition(Position - 1);
    UpdateThumb();
  }
}

void TWyl_Scroll::ThumbMoved() {
  const int32_t s = Thumb->TrackStart, e = Thumb->TrackEnd;
  if (e == s) return;
  const int32_t before = Position;
  // On a track of 100..200 with MaxPosition 4, a thumb at 150 gives 50 * 5 / 100 = 2. The very end
  // gives 5, which SetPosition ignores.
  SetPosition((Thumb->Top - s) * (MaxPosition + 1) / (e - s));
  if (Position != before && OnChange) OnChange();
}

void TWyl_Scroll::UpdateThumb() {
  const int32_t s = Thumb->TrackStart, e = Thumb->TrackEnd;
  // With a single position there is nothing to divide by, so the thumb rests at the start.
  Thumb->Top = MaxPosition == 0 ? s : s + (e - s) * Position / MaxPosition;
  if (OnChange) OnChange();
}

void TWyl_Scroll::DrawTrack(Surface& target) {
  if (TrackPicture == -1 || WidgetPics == nullptr) return;
  WidgetPics->DrawPicRect(TrackPicture, target, TrackX, TrackY, Rect{0, 0, TrackW, TrackH}, true);
  if (!TrackEnds) return;
  // The closing piece ends at the track's bottom: 10 picture rows on a short track, 286 on a
  // longer one.
  if (TrackH < 286) {
    WidgetPics->DrawPicRect(TrackPicture, target, TrackX, TrackY + TrackH - 10, Rect{0, 286, 10, 296}, true);
  } else {
    WidgetPics->DrawPicRect(TrackPicture, target, TrackX, TrackY + TrackH - 286, Rect{0, 10, 10, 296}, true);
  }
}

void TWyl_Scroll2::ThumbMoved() {
  TWyl_Scroll::ThumbMoved();
  UpdateRange();
}

void TWyl_Scroll2::UpdateThumb() {
  TWyl_Scroll::UpdateThumb();
  UpdateRange();
}

void TWyl_Scroll2::UpdateRange() {
  // Replaces the page-based window of SetPosition: position 3 with page size 5 shows 3..7, not
  // 15..19.
  First = Position;
  Last = std::min(Position + PageSize - 1, MaxPosition + PageSize - 1);
}
