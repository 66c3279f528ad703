// The checks both item-use routines and the inventory window run before an
// item is used or placed: the item's requirement fields against the own
// role, the per-item limits of the kind-30 items, and whether an item may go
// on the shortcut bar. Refusals are notices of kind 0.
#pragma once

#include <array>
#include <cstdint>

// True when the own role meets the item's requirement fields. Only the food
// refusal has a notice; the caller shows "使用条件不符" for the rest.
bool CanUseItem(uint16_t itemId);

// True when the use of a kind-30 item may go ahead; shows its own refusals.
// An id without a row gives false silently.
bool ItemUseLimits(uint16_t itemId, uint16_t secondKey, uint8_t extra);

// True when the item may go on the shortcut bar; "此物品不能放置快捷列上"
// otherwise (the summon items are refused silently).
bool IsShortcutEligible(uint16_t itemId);

// The gift-pack contents (item id, count; the pack itself with -1 last) and
// the limits of the effect-count item groups 1..7.
struct GiftPackPair {
  int32_t ItemId;
  int32_t Count;
};
extern const std::array<std::array<GiftPackPair, 5>, 2> GiftPackTable;
extern const std::array<uint16_t, 7> EffectCountLimits;
