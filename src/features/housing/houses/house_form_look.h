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
// A window's title in the 24-pixel glyphs at (x, y) of the screen.
void DrawHouseTitle(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text);
// The same text on a filled back colour (a row under the mouse).
void DrawHouseTextOn(Surface& target, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string& text);
// A further picture of a window at (x, y) of the screen; nothing when absent.
void DrawHousePicture(Surface& target, std::string_view picture, int32_t x, int32_t y);
// Whether the window manager's mouse lies in the rectangle (right and
// bottom edges included).
bool HouseMouseIn(const Rect& r);
// The picture name with a final "s" in the simplified character set.
std::string HouseButtonPicture(const char* base);
// A button at (x, y) of the form with its picture and action.
Tgk_Button* AddHouseButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& picture,
                           NotifyEvent action);

class Tgk_ScrollButton;

// A vertical "scr003" thumb at left x of the form, sliding from trackStart
// to trackEnd, with its drag and release actions.
Tgk_ScrollButton* AddHouseThumb(Tgk_Form* form, int32_t x, int32_t trackStart, int32_t trackEnd, NotifyEvent moved,
                                NotifyEvent released);
// The top row a dragged thumb stands for in a list of count rows showing
// shown of them; top itself while the list fits.
int32_t HouseThumbTopRow(const Tgk_ScrollButton& thumb, int32_t count, int32_t shown, int32_t top);
// The thumb placed for the top row.
void PlaceHouseThumb(Tgk_ScrollButton& thumb, int32_t count, int32_t shown, int32_t top);
