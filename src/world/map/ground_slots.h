// The slot rules the ground items and the corpses share: a fixed array of
// owned objects, a live count and a high-water count (one past the last
// slot used). A new object takes the first hole below the high-water count
// while there is one, else the slot at it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

template <class T, size_t N>
int32_t GroundFreeSlot(const std::array<std::unique_ptr<T>, N>& slots, int32_t liveCount, int32_t highWater) {
  if (liveCount < highWater) {
    for (int32_t i = 0; i < highWater; ++i)
      if (!slots[static_cast<size_t>(i)]) return i;
  }
  return highWater < static_cast<int32_t>(N) ? highWater : -1;
}

// Lowers the high-water count past trailing empty slots.
template <class T, size_t N>
void GroundShrinkHighWater(const std::array<std::unique_ptr<T>, N>& slots, int32_t& highWater) {
  while (highWater > 0 && !slots[static_cast<size_t>(highWater - 1)]) --highWater;
}

// The slot of the object below the high-water count, -1 when absent.
template <class T, size_t N>
int32_t GroundIndexOf(const std::array<std::unique_ptr<T>, N>& slots, int32_t highWater, const T* object) {
  if (object == nullptr) return -1;
  for (int32_t i = 0; i < highWater; ++i)
    if (slots[static_cast<size_t>(i)].get() == object) return i;
  return -1;
}

// The object of a slot; null outside 0..high-water count - 1 and for a hole.
template <class T, size_t N>
T* GroundSlotAt(const std::array<std::unique_ptr<T>, N>& slots, int32_t highWater, int32_t index) {
  if (index < 0 || index >= highWater) return nullptr;
  return slots[static_cast<size_t>(index)].get();
}

// The object of a draw-list entry as the class its kind names.
template <class T>
T* GroundEntryObject(const void* object) {
  return static_cast<T*>(const_cast<void*>(object));
}
