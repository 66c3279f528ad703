// One value of a chooser picked with a previous arrow, a next arrow and a
// thumb dragged along a horizontal track: the appearance chooser, the
// child's look chooser and the stall style chooser each hold two.
//
// What callers rely on:
// - The value of a thumb position and the thumb position of a value are
//   linear over the range [min, max] and the track [TrackStart, TrackEnd],
//   with integer division (the track end gives max).
// - SetArrows enables the previous arrow unless the value is at (or below)
//   min and the next arrow unless it is at (or above) max.
// - The chooser wires the clicks and the thumb's moves to its own steps.
#pragma once

#include <cstdint>

class Tgk_Button;
class Tgk_Form;
class Tgk_ScrollButton;

struct ArrowSelector {
  Tgk_Button* Prev = nullptr;
  Tgk_Button* Next = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  int32_t TrackStart = 0;
  int32_t TrackEnd = 0;

  // The arrows (20 wide, 18 high, the next one nextHeight) and the 24 x 20
  // thumb, one pixel above the arrows, on the chooser; the previous arrow
  // starts disabled.
  void Build(Tgk_Form* parent, int32_t top, int32_t prevLeft, int32_t trackStart, int32_t trackEnd, int32_t nextLeft,
             int32_t nextHeight);
  void SetArrows(int32_t value, int32_t min, int32_t max) const;
  int32_t ValueAtThumb(int32_t min, int32_t max) const;
  void PlaceThumb(int32_t value, int32_t min, int32_t max) const;
};
