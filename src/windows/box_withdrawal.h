// The storage box's withdrawal list: the stage machine keeps the box's
// entries (Tgk_StageCtrl::BoxContents) and shows them in the option list;
// these are the list's answers. Row r shows entry r - 1.
//
// What callers rely on:
// - A left click takes one piece, a right click asks how many; both check
//   the carried entries (300) and the carried weight first, and a refusal
//   is a notice with nothing sent.
// - The request is 49/120: box number, item id, slot word, slot byte, then
//   the byte 1 (a click) or the typed 16-bit quantity.
// - The list stays open; the prompt hands its modal state back unless the
//   request went out or a capacity check refused it.
#pragma once

#include <cstdint>

void OnBoxTakeOne(void* context, int32_t row);
void OnBoxTakeMany(void* context, int32_t row);
void OnBoxTakeAmount(void* context, bool ok, int32_t number);
void OnBoxRowHover(void* context, int32_t index);
