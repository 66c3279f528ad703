// The stacking order of widgets: position 0 is the bottom, the last position
// the top. The list holds references only; it never owns, calls or inspects
// the widgets, and the same widget may stand in it more than once.
#pragma once

#include <cstdint>
#include <vector>

class Tgk_GrBasic;

class Tgk_ZOrderList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The widget at that position; nullptr outside 0 .. Count()-1.
  Tgk_GrBasic* Items(int32_t index) const;
  // Appends at the top; returns the new position (the old count).
  int32_t Add(Tgk_GrBasic* widget);
  // Removes the lowest occurrence; returns its position, or -1 when absent.
  int32_t Remove(Tgk_GrBasic* widget);
  // Removes the entry at index; the entries above move down. Throws
  // RangeError for an index outside the list.
  void Delete(int32_t index);
  // Moves the entry at index to the top, the others keeping their order. An
  // index outside the list does nothing.
  void BringToFront(int32_t index);
  // Position of the lowest occurrence, or -1.
  int32_t IndexOf(const Tgk_GrBasic* widget) const;

 private:
  std::vector<Tgk_GrBasic*> items_;
};
