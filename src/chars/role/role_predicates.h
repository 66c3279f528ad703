// Small fixed rules several windows share: item groups, the pet's backpack,
// the area radius of a worn item, the special practice map and its arts, a
// shuffled number text and the weapon attribute lines.
#pragma once

#include <cstdint>
#include <string>

bool IsSpecialRangeItem(uint16_t itemId);
// Id 0 asks whether any worn slot 1..9 holds uniform gear.
bool IsUniformGear(uint16_t itemId);
bool PetHasBackpack();
uint8_t WornItemRadius();
bool IsSpecialPracticeMap(int32_t map);
bool IsPracticeMapArt(int32_t artId);
// The numbers 1..n in a random order: mode 0 run together, mode 1 each in a
// field of two; any other mode an empty text.
std::string RandomOrderString(uint8_t n, int32_t mode);
// Line 1 or 2 of weapon attribute record 1..40 (the own weapons': 1..4).
std::string DescribeWeaponAttribute(int32_t record, int32_t line);
std::string DescribeOwnWeaponAttribute(int32_t record, int32_t line);
// Whether a glow weapon list or the special equipment holds the item: such
// equipment is refused in the special scenes.
bool IsGlowEquipment(uint16_t itemId);
