/*
 * Keeps a list's top row and its scroll thumb in step. The arrow buttons change TopRow and then
 * place the thumb from it, while a drag works the other way and derives TopRow from the thumb's
 * place.
 */
#include "features/housing/houses/house_scroll_list.h"

#include "ui/gk_button.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"

void HouseScrollList::MakeScrollControls(int32_t downY, int32_t trackEnd) {
  trackEnd_ = trackEnd;
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(230, 60, 12, 12);
  UpButton->SetPicture("scr007");
  UpButton->OnClick = [this] { ListUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(230, downY, 12, 12);
  DownButton->SetPicture("scr008");
  DownButton->OnClick = [this] { ListDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->SetBounds(231, kTrackStart, 10, 10);
  Thumb->Orientation = 1;
  Thumb->SetTrackStart(kTrackStart);
  Thumb->SetTrackEnd(trackEnd);
  Thumb->OnMove = [this] { ThumbDragged(); };
  // A drag leaves the thumb under the mouse; on release it snaps to the exact place of the row
  // reached.
  Thumb->OnRelease = [this] { SyncThumb(); };
}

void HouseScrollList::CountRows() {
  ListCount = static_cast<int32_t>(Rows.size());
  VisibleRows = ListCount < TopRow + kShownRows ? ListCount : kShownRows;
}

void HouseScrollList::ListUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void HouseScrollList::ListDown() {
  if (TopRow < ListCount - kShownRows) ++TopRow;
  SyncThumb();
}

void HouseScrollList::ThumbDragged() {
  if (ListCount <= kShownRows || Thumb == nullptr || trackEnd_ <= kTrackStart) return;
  const int32_t at = Thumb->Top - kTrackStart;
  // With 30 rows and a track end of 300, a thumb 115 below the start gives 18 * 115 / 222 = 9,
  // rounded down.
  TopRow = (ListCount - kShownRows) * at / (trackEnd_ - kTrackStart);
  if (TopRow < 0) TopRow = 0;
  if (TopRow > ListCount - kShownRows) TopRow = ListCount - kShownRows;
}

void HouseScrollList::SyncThumb() {
  if (Thumb == nullptr) return;
  // The short-list case also keeps the division below from dividing by zero at exactly 12 rows.
  const int32_t top = ListCount <= kShownRows ? kTrackStart
                                              : kTrackStart + (trackEnd_ - kTrackStart) * TopRow / (ListCount - kShownRows);
  Thumb->SetTop(top);
}

void HouseScrollList::PaintTrack(Surface& target) const {
  const int32_t id = WidgetPicIndex("scr004");
  if (id < 0 || WidgetPics == nullptr) return;
  WidgetPics->DrawPicRect(id, target, Left + 239, Top + 85, Rect{0, 0, 10, 40}, true);
  // The first slice is 40 high and ends at 125, where this one joins it.
  WidgetPics->DrawPicRect(id, target, Left + 239, Top + 125, Rect{0, 100, 10, 296}, true);
}
