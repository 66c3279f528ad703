/*
 * Keeps TopRow and the thumb of a scrolling list in step. The arrows change TopRow and then place
 * the thumb, while dragging works the other way round, and releasing the thumb snaps it to the
 * exact place of its row. Size the window first, then call BuildScrollButtons, then SetItemCount,
 * which relies on Capacity.
 */
#include "ui/mir_popform.h"

#include <algorithm>
#include <cmath>

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

TMir_PopForm::TMir_PopForm() {
  UpButton = new Tgk_Button(this);
  DownButton = new Tgk_Button(this);
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
}

void TMir_PopForm::BuildScrollButtons() {
  FirstRow = VisibleRows = TopRow = 0;
  TrackPicture = WidgetPics != nullptr ? WidgetPics->IndexOfPic("ash011") : -1;
  UpButton->SetBounds(Width - 18, 4, 15, 15);
  UpButton->SetPicture("npg001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->SetBounds(Width - 18, Height - 19, 15, 15);
  DownButton->SetPicture("npg002");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb->SetBounds(Width - 15, 20, 10, 10);
  Thumb->PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("scr005") : -1;
  Thumb->Orientation = 1;
  Thumb->SetTrackStart(20);
  // The 10-pixel thumb then stops at Height - 21, two pixels above the down arrow.
  Thumb->SetTrackEnd(Height - 31);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
  // Height 130 gives 6.5, rounded to 6, so 4 rows; 150 gives 7.5, rounded to 8, so 6 rows.
  const double rows = std::nearbyint(static_cast<double>(Height) / 20.0) - 2;  // ties to even
  Capacity = static_cast<uint8_t>(std::clamp(rows, 0.0, 255.0));
  Tag = 0;
}

void TMir_PopForm::SetItemCount(int32_t n) {
  TopRow = 0;
  ItemCount = n;
  VisibleRows = std::min<int32_t>(n, Capacity);
}

void TMir_PopForm::ScrollUp() {
  if (TopRow >= 1) {
    --TopRow;
    UpdateThumb();
  }
}

void TMir_PopForm::ScrollDown() {
  if (TopRow < ItemCount - Capacity) {
    ++TopRow;
    UpdateThumb();
  }
}

void TMir_PopForm::ThumbMoved() {
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  if (Capacity < ItemCount && span > 0)
    TopRow = (ItemCount - Capacity) * (Thumb->Top - Thumb->TrackStart) / span;
}

void TMir_PopForm::UpdateThumb() {
  // Also keeps the division below from meeting a zero divisor.
  if (Capacity >= ItemCount) {
    Thumb->Top = Thumb->TrackStart;
  } else {
    Thumb->Top = Thumb->TrackStart + (Thumb->TrackEnd - Thumb->TrackStart) * TopRow / (ItemCount - Capacity);
  }
}

void TMir_PopForm::PopupAt(int32_t x, int32_t y) {
  if (x != 0 && y != 0) {
    Left = x;
    Top = y;
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetListPop(this);
}
