// A few item records in the item table for one test: records 1..n take the
// items (id, kind, weight, full extra byte) and the id index points at them;
// the old records and index entries come back afterwards.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "res/item_table.h"

struct TestItem {
  uint16_t id;
  uint8_t kind;
  uint8_t weight = 0;
  uint8_t full = 0;
};

class ScopedItems {
 public:
  ScopedItems(std::initializer_list<TestItem> items) : ScopedItems(std::span<const TestItem>(items.begin(), items.size())) {}
  explicit ScopedItems(std::span<const TestItem> items) {
    uint16_t index = 1;
    for (const TestItem& t : items) {
      saved_.push_back({index, t.id, ItemTable[index], ItemIdIndex[t.id]});
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(t.id);
      r.SetKind(t.kind);
      r.SetWeight(t.weight);
      r.SetFullValue(t.full);
      ItemIdIndex[t.id] = index++;
    }
  }
  ~ScopedItems() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      ItemTable[it->index] = it->record;
      ItemIdIndex[it->id] = it->oldIndex;
    }
  }
  ScopedItems(const ScopedItems&) = delete;
  ScopedItems& operator=(const ScopedItems&) = delete;
  // The record of an item given to the constructor.
  static ItemRecord& Record(uint16_t id) { return ItemTable[ItemIdIndex[id]]; }

 private:
  struct Saved {
    uint16_t index;
    uint16_t id;
    ItemRecord record;
    uint16_t oldIndex;
  };
  std::vector<Saved> saved_;
};
