// The small shared functions of the sea: the eight screen directions between
// two points, the sine table of arc flights, the names of the sea zones, of
// the ship kinds and of the supply rows, and the numeral look-up of the crew
// windows. The view projection is in view_projection.h; the safe zone of a
// sea map is IsInSafeArea (ui/gk_cursor.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "res/const_texts.h"

// Screen directions: 0 up, 1 up-left, 2 left, 3 down-left, 4 down,
// 5 down-right, 6 right, 7 up-right (screen y grows downward).
// The direction of point 1 as seen from point 2; equal points give 0. Each
// direction covers 45 degrees centred on its axis. A coordinate difference
// that leaves 32 bits raises OverflowError.
int32_t DirectionFrom(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The direction from point 1 toward point 2; equal points give 4 (down).
int32_t DirectionToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// -sin(i degrees) for i = 0..360: negative for 1..179, an upward offset on
// the screen. Filled once on first use.
const std::array<double, 361>& SineTable();

// The name of a sea map: 9801..9830 the numbered zones, two-digit ones
// spelt digit by digit with a units 0 written 十 ("第十海域", "第一五海域",
// "第二十海域", "第二一海域"); 9853 and 9854 their harbours' names from
// StationNames; any other map gives "".
std::string SeaZoneName(int32_t map);

// 1..10 for the numeral that equals the text, 0 for anything else.
int32_t IndexOfChineseNumeral(std::string_view text);

// The names of ship kinds 1..8 (index kind - 1); kind 7 is the ghost ship,
// kind 8 the explosive ship. The fifth is shown in traditional characters,
// 樓船; it is kept in its GB2312 form 楼船, which the glyph conversion turns
// into those glyphs: 樓 lies outside GB2312, would pass the conversion
// unconverted and draw another character (国). ShipClassNames of the item
// texts differs.
extern const TextTable<8> ShipKindNames;
// The names of supply rows 1..8: food, sailors, five ammunition kinds, bombs.
extern const TextTable<8> SupplyRowNames;
