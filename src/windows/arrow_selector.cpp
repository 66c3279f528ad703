/*
 * Builds two arrows and a thumb and converts between a value and the thumb's left edge. It keeps
 * no current value: the owner passes value and range to each call, and Build must come first
 * because the other methods use its widgets and track ends.
 */
#include "windows/arrow_selector.h"

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"

namespace {

Tgk_Button* SelectorArrow(Tgk_Form* parent, const char* picture, int32_t left, int32_t top, int32_t height) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(left, top, 20, height);
  b->SetPicture(picture);
  b->Enabled = 1;
  return b;
}

}  // namespace

void ArrowSelector::Build(Tgk_Form* parent, int32_t top, int32_t prevLeft, int32_t trackStart, int32_t trackEnd,
                          int32_t nextLeft, int32_t nextHeight) {
  TrackStart = trackStart;
  TrackEnd = trackEnd;
  Prev = SelectorArrow(parent, "new007", prevLeft, top, 18);
  Prev->Enabled = 0;
  Next = SelectorArrow(parent, "new008", nextLeft, top, nextHeight);
  Thumb = new Tgk_ScrollButton(parent);
  Thumb->SetBounds(trackStart, top - 1, 24, 20);
  Thumb->PicId = WidgetPicIndex("new009");
  Thumb->Enabled = 1;
  Thumb->Orientation = 0;
  Thumb->SetTrackStart(trackStart);
  Thumb->SetTrackEnd(trackEnd);
}

void ArrowSelector::SetArrows(int32_t value, int32_t min, int32_t max) const {
  Prev->Enabled = value <= min ? 0 : 1;
  Next->Enabled = value >= max ? 0 : 1;
}

int32_t ArrowSelector::ValueAtThumb(int32_t min, int32_t max) const {
  // An empty or reversed track would give a zero or negative divisor.
  if (TrackEnd <= TrackStart) return min;
  // On a track of 100..200 with values 1..5, a thumb at 150 gives 1 + 50 * 4 / 100 = 3, and one at
  // 149 gives 2.
  return min + (Thumb->Left - TrackStart) * (max - min) / (TrackEnd - TrackStart);
}

void ArrowSelector::PlaceThumb(int32_t value, int32_t min, int32_t max) const {
  // A range of one value leaves the thumb where it is and avoids a division by zero.
  if (max > min) Thumb->Left = TrackStart + (TrackEnd - TrackStart) * (value - min) / (max - min);
}
