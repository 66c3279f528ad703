// The places, sizes and backgrounds the option list takes for the choice
// pop-ups and the list pop-ups; the art-window frames serve both.
#pragma once

#include <cstdint>

#include "ui/mir_form.h"

struct PopupFrame {
  int16_t Left, Top, Width, Height;
  const char* Picture;
};

inline constexpr PopupFrame kArtListFrame{285, 85, 295, 326, "cwugon2"};
inline constexpr PopupFrame kArtSmallFrame{290, 115, 274, 184, "cwugon1"};

// Moves the (closed) option list into the frame.
inline void PlaceInFrame(TMir_Form& list, const PopupFrame& f) {
  list.SetBounds(f.Left, f.Top, f.Width, f.Height);
  list.PictureKey = f.Picture;
}
