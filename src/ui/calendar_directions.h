// Small helpers that several feature windows share: the text of the game
// calendar, the 8-way direction between two points and the item-kind tests
// of the four item tabs (weapons, armour, other, materials).
#pragma once

#include <cstdint>
#include <string>

// The calendar text of a quarter counter: one quarter (刻) is the unit, 8
// make a double-hour, 12 double-hours a day, 30 days a month, 12 months a
// year, e.g. 0 -> era + "1年1月1日子时0刻", the era being the world text
// EraWord. Every 32-bit count has a text.
std::string GameDateText(uint32_t counter);

// The date parts of a counter, the first year being 0 (month 1..12, day
// 1..30). Counters from year 256 on do not fit the year byte; the server's
// counter stays below.
void SplitGameDate(uint32_t counter, uint8_t& year, uint8_t& month, uint8_t& day);
// The decimal text of n, with one leading blank below 10.
std::string PadGameNumber(uint8_t n);
// The date texts of a counter by mode: 1 month and day ("%2d月%2d日"), 2 the
// year, 3 the month, 4 the day, 5 the double-hour number, 6 the quarter
// (3..6 padded); 0 and any other mode month, day, the double-hour name
// (DoubleHourNames), "时", the quarter unpadded and "刻".
std::string GameTimeText(uint32_t counter, uint8_t mode);

// Direction8: 0 down, 1 down-right, 2 right, 3 up-right, 4 up, 5 up-left,
// 6 left, 7 down-left (screen coordinates, y grows downwards).
// The octant of the vector from point 1 to point 2, each direction covering
// 45 degrees centred on its axis or diagonal; equal points give 0.
int32_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The opposite direction: where point 2 faces to look at point 1.
int32_t DirectionFacing(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

bool IsWeaponTabKind(uint8_t kind);    // below 10
bool IsArmourTabKind(uint8_t kind);    // 10..17
bool IsOtherTabKind(uint8_t kind);     // 18..33, 35..39
bool IsMaterialTabKind(uint8_t kind);  // 34
