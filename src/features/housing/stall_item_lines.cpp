/*
 * Turns one stall entry into two or three text lines, the middle one present only when the price
 * includes an item.
 */
#include "features/housing/stall_item_lines.h"

#include "res/item_table.h"

std::vector<std::string> StallItemLines(const Tgk_Role::StallEntry& e) {
  std::vector<std::string> lines = {"还剩" + std::to_string(e.Count) + "个"};
  if (e.PayItemId != 0) {
    uint16_t index = 0;
    lines.push_back(GetItemRecord(e.PayItemId, index).Name() + " x " + std::to_string(e.PayItemsPerUnit));
  }
  lines.push_back(std::to_string(e.MoneyPerUnit));
  return lines;
}
