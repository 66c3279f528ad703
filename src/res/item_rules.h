// Fixed rules over item ids that the item windows, stalls, trade and crafting
// share: the special kinds, the grade of graded equipment and the numbers of
// the four kind-6 items.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

// An inclusive range of item ids.
struct IdRange {
  uint16_t first;
  uint16_t last;
};

// Whether one of the ranges holds the id.
constexpr bool InIdRanges(std::span<const IdRange> ranges, uint32_t id) {
  for (const IdRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// Whether the id lies in one of the ranges.
bool InIdRanges(uint16_t id, std::initializer_list<IdRange> ranges);

// The everyday goods a helper may be sent to buy: the items the work
// filter may offer and a pet's errand catalogue.
bool IsWorkGoodsItem(uint16_t id);

// 1..6 for the items of the fixed special-kind lists, -1 for every other id.
// Kind 1: the per-entry value packs attribute numbers; 2: a condition
// 0..1000; 4: inlay stones (described by suit-stone records); 5:
// strengthening stones; 6: the four items of SpecialItemNumber.
int32_t ItemSpecialKind(uint16_t itemId);

// No item uses an item-extra record this way: false, and kind = 0.
bool ItemUsesExtraRecord(uint16_t itemId, int32_t& kind);
bool ItemUsesExtraRecordById(uint16_t itemId);

// The grade 1..8 of a graded equipment piece, with its class 1..3 (the
// number of sockets that may be drilled into it); 0 and class 0 otherwise.
int32_t ItemGradeInfo(uint16_t itemId, int32_t& gradeClass);

// The weapon skill class of an item: 11..15 for the item kinds 1..5 (the
// weapons), 0 for any other kind or an unknown id.
int32_t GetWeaponSkillClass(uint16_t itemId);

// 3 for 22097, 1 for 25086, 2 for 26103, 4 for 27176; 0 for any other id.
int32_t SpecialItemNumber(uint16_t itemId);

// Whether an inventory page holds items of a kind byte: page 1 kinds 0..9,
// page 2 10..17, page 3 18..33, 35..39, 44, 46 and 47, page 4 34 and 45,
// page 5 40..43 and 50.
bool IsPage1ItemKind(uint8_t kind);
bool IsPage2ItemKind(uint8_t kind);
bool IsPage3ItemKind(uint8_t kind);
bool IsPage4ItemKind(uint8_t kind);
bool IsPage5ItemKind(uint8_t kind);
