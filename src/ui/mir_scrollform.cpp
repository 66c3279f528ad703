/*
 * Ties two buttons and a vertical thumb to one shared line number, TopLine. The buttons step
 * TopLine and then move the thumb to match; a drag works the other way, and the release snaps the
 * thumb to the exact place of the line it reached.
 */
#include "ui/mir_scrollform.h"

#include "ui/widget_pics.h"

TMir_ScrollForm::TMir_ScrollForm() {
  SetBorderWidth(8);
  UseBorderSet2();
  Enabled = 1;
  LineUpButton = new Tgk_Button(this);
  LineUpButton->OnClick = [this] { LineUp(); };
  LineDownButton = new Tgk_Button(this);
  LineDownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
}

void TMir_ScrollForm::LineUp() {
  if (TopLine <= 0) return;
  --TopLine;
  PlaceThumb();
}

void TMir_ScrollForm::LineDown() {
  if (TopLine >= TotalLines - PageLines) return;
  ++TopLine;
  PlaceThumb();
}

void TMir_ScrollForm::ThumbMoved() {
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  // A track of no length would divide by zero below.
  if (TotalLines <= PageLines || span == 0) return;
  // With 30 lines, 10 a page and a track from 20 to 120, a thumb at 70 gives 20 * 50 / 100 = 10.
  TopLine = static_cast<int32_t>(static_cast<int64_t>(TotalLines - PageLines) * (Thumb->Top - Thumb->TrackStart) /
                                 span);
}

void TMir_ScrollForm::PlaceThumb() {
  if (TotalLines <= PageLines) {
    Thumb->Top = Thumb->TrackStart;
    return;
  }
  Thumb->Top = static_cast<int32_t>(Thumb->TrackStart + static_cast<int64_t>(Thumb->TrackEnd - Thumb->TrackStart) *
                                                            TopLine / (TotalLines - PageLines));
}
