// The option lists that enhancement, socket, doubling and book items open
// when used from the inventory, and the answers of those lists: each list
// names the matching inventory entries; its answer checks the chosen piece
// and sends the request.
//
// What callers rely on:
// - Every builder fills the shared option list (OptionListForm) and shows
//   it; without the list nothing happens.
// - Rows keep the entry's item id, second key and extra byte in RowSlots
//   (the doubling and book lists their item ids in RowItemIds).
// - Every refusal is a notice of kind 0 and nothing is sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMir_Form;

// Items 37159..37161: the pieces whose second-key nibble of the item
// (bits 4..7, 8..11, 12..15) is set.
void ShowEnhanceTargetList(uint16_t itemId);
// Items 37395..37401 (grade = id - 37394), 37402 (any graded piece) and
// 58513 (socketable pieces of trade class 11).
void ShowGradeList(uint16_t itemId);
// Item 58535: the distinct materials of kind 34 on page 4 (200 at most).
void ShowDoublingList();
// Item 58520: the manual-book list.
void ShowManualMergeList();
// Item 58522: the restorable books and manuals of page 3.
void ShowManualRestoreList();

// At least 20 secret books (57001..57499) on inventory page 3.
bool HasTwentyManuals();

// The answers (1-based rows; hovers 0-based).
void OnEnhanceRowHover(void* context, int32_t index);
void OnEnhanceTargetChosen(void* context, int32_t row);
void OnEnhanceTargetConfirmed(void* context, bool ok, int32_t tag);
void OnItemRowHover(void* context, int32_t index);
void OnExchangeChosen(void* context, int32_t row);
void OnGradedSocketChosen(void* context, int32_t row);
void OnSocketChosen(void* context, int32_t row);
void OnSocketRowHover(void* context, int32_t index);
void OnDoubleChosen(void* context, int32_t row);
void OnDoubleConfirmed(void* context, bool ok, int32_t tag);
void OnManualCombineChosen(void* context, int32_t row);
void OnBookRestoreChosen(void* context, int32_t row);

// The equipment choice of a mode: the enhancement items 37512..37515 list
// the pieces whose upgrade kind is the item id minus 37511; modes 1
// (the NPC repair service), 37407..37417 and 37419 admit only pieces that
// use an extra record (none), so they show the caption alone; mode 2 the
// full-quality entries of the item in Context3. Other modes show nothing.
void ShowEquipChoice(int32_t mode);
void OnWeaponUpgradeChosen(void* context, int32_t row);
// The command bar's "镶嵌强化" menu: row 1 opens the inlay window in mode 3,
// row 2 in mode 4 (an open one is closed and freed first).
void OnInlayMenuChosen(void* context, int32_t row);

// The socket hover's lines for an entry: the limit notice alone, or the
// count and the maximum.
std::vector<std::string> SocketHoverLines(uint16_t itemId, uint16_t secondKey);
