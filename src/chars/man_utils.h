// Free functions the map characters, their followers and several features
// share: facings, free spots, ellipse points, raw integers in byte strings,
// item-kind pages, small code tests, item links in chat texts, the area of
// the current map and faction duties. None keeps state.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>
#include <string>

#include "chars/name_chars.h"
#include "res/item_rules.h"

// The facing 0..7 of a movement as seen on the screen (0 up, then
// anticlockwise; y grows downwards); a zero movement faces 4.
uint8_t Direction8Of(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

// The eight screen points of the ellipse of radius r around (x, y), point k
// in direction k. RangeError when a point falls outside 0..65535.
void EllipsePoints(int32_t x, int32_t y, int32_t radius, std::array<int32_t, 8>& outX, std::array<int32_t, 8>& outY);

// The first of the eight ellipse points at the distance that the current
// scene kind lets a character stand on, tried in the order of the facing's
// row (the spot behind first, the facing itself last). 1 and the spot, or
// 0 with the out values untouched.
int FindFreeSpotAround(int32_t x, int32_t y, int32_t distance, uint8_t facing, int32_t& outX, int32_t& outY);
// Every candidate of FindFreeSpotAround that passes, in the order tried
// (a formation's places around its leader).
std::vector<std::pair<int32_t, int32_t>> FreeSpotsAround(int32_t x, int32_t y, int32_t distance, uint8_t facing);

// The view point of a ground point, both coordinates truncated.
void ProjectGroundPoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY);

// The little-endian signed 32-bit value of the four bytes from the 1-based
// position; RangeError unless all four lie inside the string.
int32_t ReadInt32At(const std::string& bytes, int64_t position);

// The inventory page of an item kind is IsPage1ItemKind..IsPage5ItemKind
// (res/item_rules.h); kinds 48, 49 and from 51 belong to none.
inline bool IsItemKind42(uint8_t kind) { return kind == 42; }
inline bool IsFlagOne(uint8_t b) { return b == 1; }
// The pet windows' mood code of a value 0..100.
int32_t PetMoodOf(int32_t value);

// Replaces every item link (a zero byte and a 5-byte record: item id, a
// 16-bit value, one byte) by the item's name in "【%s】" — or by nothing when
// check is set and the message log does not know the record. A link cut
// short ends the expansion: the text is answered as far as it went.
std::string ExpandItemLinks(const std::string& text, bool check);

// The area number of the current map for the children's routes, -1 none.
int32_t CurrentCityNumber();
int32_t CityNumberOf(int32_t map);

