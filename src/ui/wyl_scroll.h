// A paging scroller made of widgets on its owner form: an up and a down
// button and a thumb. Position runs 0..MaxPosition; the owner shows the
// items First..Last and reads them on OnChange. TWyl_Scroll2 moves the
// window by one row per position instead of one page.
#pragma once

#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"

class TWyl_Scroll {
 public:
  // The buttons and the thumb become children of the form (orientation of
  // the thumb: 0 horizontal, 1 vertical).
  TWyl_Scroll(Tgk_Form* form, uint8_t orientation);
  virtual ~TWyl_Scroll() = default;
  TWyl_Scroll(const TWyl_Scroll&) = delete;
  TWyl_Scroll& operator=(const TWyl_Scroll&) = delete;

  int32_t PageSize = 0;
  int32_t Position = 0;
  int32_t MaxPosition = 0;
  int32_t First = 0;
  int32_t Last = 0;
  Tgk_Form* Form = nullptr;
  NotifyEvent OnChange;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  int16_t TrackX = 0;
  int16_t TrackY = 0;
  int16_t TrackW = 0;
  int16_t TrackH = 0;
  uint8_t TrackEnds = 0;

  virtual void ThumbMoved();
  virtual void UpdateThumb();

  // Places the parts (relative to the form's left and top).
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetTrackPlace(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetPageSize(int32_t n);
  void SetMax(int32_t n);
  // Ignored outside 0..MaxPosition and for the current position.
  void SetPosition(int32_t p);
  void ScrollUp();
  void ScrollDown();
  void DrawTrack(Surface& target);
};

class TWyl_Scroll2 : public TWyl_Scroll {
 public:
  using TWyl_Scroll::TWyl_Scroll;
  void ThumbMoved() override;
  void UpdateThumb() override;
  // The visible rows: First = position, Last = position + page - 1, never
  // past the last row of the highest position.
  void UpdateRange();
};
