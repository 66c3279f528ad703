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
