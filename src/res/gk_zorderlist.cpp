/*
 * Keeps widget pointers in a vector whose order is the stacking order. Removing or raising an
 * entry shifts those above it down by one, so a position kept from before such a call may name
 * another widget.
 */
#include "res/gk_zorderlist.h"

#include <algorithm>

#include "platform/errors.h"

Tgk_GrBasic* Tgk_ZOrderList::Items(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int32_t Tgk_ZOrderList::Add(Tgk_GrBasic* widget) {
  items_.push_back(widget);
  return Count() - 1;
}

int32_t Tgk_ZOrderList::Remove(Tgk_GrBasic* widget) {
  const int32_t index = IndexOf(widget);
  if (index >= 0) items_.erase(items_.begin() + index);
  return index;
}

void Tgk_ZOrderList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) throw RangeError("list index out of bounds");
  items_.erase(items_.begin() + index);
}

void Tgk_ZOrderList::BringToFront(int32_t index) {
  if (index < 0 || index >= Count()) return;
  // The pointer is copied first because erase overwrites its place: raising index 0 of A, B, C
  // gives B, C, A.
  Tgk_GrBasic* widget = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(widget);
}

int32_t Tgk_ZOrderList::IndexOf(const Tgk_GrBasic* widget) const {
  const auto it = std::find(items_.begin(), items_.end(), widget);
  return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}
