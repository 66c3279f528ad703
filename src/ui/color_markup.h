// Colour markup in list texts: a run "[[[" ... "]]]" holds settings such as
// FontColor=Gold or BackColor=DarkBlue (names without regard to case) that
// change the text or background colour for the rest of the text. The colour
// names are the 23 of the text renderer's palette (TColorType).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Surface;

// The setting names.
enum class TCommandType : uint8_t { FontColor, BackColor };

// The palette value of a colour name; nothing for an unknown name.
std::optional<uint16_t> ColorByName(std::string_view name);

// Draws the text at (x, y) in the starting colours, run by run, wrapping at
// width pixels; the font size (0..2) fixes the cell that pieces are laid out
// in. A colour value that is no colour name ends the drawing there. A width
// narrower than one cell lays each piece out whole. A piece never ends
// inside a double-byte character.
void DrawMarkupText(Surface& target, int32_t x, int32_t y, int32_t width, uint16_t textColor,
                    uint16_t backColor, int32_t fontSize, std::string_view text);
// The text without its markup runs.
std::string StripMarkup(std::string_view text);
// A text from another player made safe to draw: the markup runs removed,
// then every byte that starts no whole double-byte character (lead 0x81..
// 0xFE, trail 0x40..0xFE but not 0x7F) and every control byte dropped.
std::string PlainPlayerText(std::string_view text);
