// The text layout shared by the program-wide dialogs: a text of n bytes is
// drawn with the 16-pixel drawer at the dialog's corner + (CaptionX, 24),
// where CaptionX centres a short text in a band of LineChars * 8 pixels
// (18 + (LineChars - n) * 4) and a long text starts at 18 and wraps at that
// band; 0x0841 on 0, line height 18, transparent.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/surface.h"

class Surface;
class Tgk_GrBasic;
class Tgk_Form;
class Tgk_MenuHandler;

struct DialogTextPlace {
  int32_t x = 0;
  int32_t y = 0;
};

DialogTextPlace LayoutDialogText(std::string_view text, int32_t lineChars);
void DrawDialogText(Surface& target, const Tgk_GrBasic& dialog, const DialogTextPlace& place,
                    std::string_view text, int32_t lineChars, uint16_t color = 0x0841,
                    uint16_t back = 0);
// Draws the dialog's background picture (PicId) at its corner.
void DrawDialogBack(Surface& target, const Tgk_GrBasic& dialog);
// The month and day pickers: the background (opaque), then the numbers 1..count,
// each "%2d" at the top-left of its place, 0x07E0 on 0xF800 while the mouse
// lies on it, else 0x0841 transparent; the hover test and the children.
void RenderPicker(Tgk_Form& pop, Tgk_MenuHandler& h, int32_t count, const std::function<Rect(int32_t)>& placeOf);
