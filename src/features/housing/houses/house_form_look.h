// What the house windows share: the background picture at the window's
// corner (a light panel when the picture is absent, so the blue texts still
// read), a line of plain text, and the OK / cancel pictures by the player's
// character set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/form_closing.h"

void PaintHouseBackground(Surface& target, const Tgk_Form& form, std::string_view picture);
// Plain 16-pixel text at (x, y) of the screen; width 0 takes the text's
// byte length x 12.
void DrawHouseText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text,
                   int32_t lineHeight = 12, int32_t width = 0);
// The picture name with a final "s" in the simplified character set.
std::string HouseButtonPicture(const char* base);
// A button at (x, y) of the form with its picture and action.
Tgk_Button* AddHouseButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& picture,
                           NotifyEvent action);
