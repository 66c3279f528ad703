// The home storage window: the furniture kept in the home's store (key and
// count, at most 77 entries). Least form; its list box grows in place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class TDOV_HomeStoreForm {
 public:
  static constexpr size_t MaxEntries = 77;
  struct Entry {
    uint8_t Key = 0;
    uint16_t Count = 0;
  };
  std::array<Entry, MaxEntries> Entries{};
  uint8_t Visible = 0;
  int32_t Refreshes = 0;
  void Clear() { Entries.fill(Entry{}); }
  // Stores (key, count) into the first empty entry; false when all 77 hold
  // one.
  bool AddEntry(uint8_t key, uint16_t count);
  void Refresh() { ++Refreshes; }
};

// Null while the window does not exist.
extern std::unique_ptr<TDOV_HomeStoreForm> HomeStoreWindow;
