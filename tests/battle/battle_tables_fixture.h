// A running fight whose NPC kinds and items a test adds to the game's
// tables: the first kind added saves the first SavedKinds records of the NPC
// table, its count and its id index, and tear-down puts them back and clears
// the items added; it also frees the combined-attack light and forgets the
// headquarters layout a message may have set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "features/housing/tev_kdraw.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kflight.h"

template <size_t SavedKinds>
class BattleTablesTest : public BattleTest {
 protected:
  BattleTablesTest() { roster.AddMan(kOwnId); }
  ~BattleTablesTest() override {
    if (!kinds_.empty()) {
      for (size_t i = 0; i < savedNpcs_.size(); ++i) NpcTable[i + 1] = savedNpcs_[i];
      NpcCount = savedNpcCount_;
      NpcIdIndex = savedIdIndex_;
    }
    for (auto& [id, index] : items_) {
      ItemIdIndex[id] = 0;
      ItemTable[index] = ItemRecord{};
    }
    delete CooperationLight;
    CooperationLight = nullptr;
    HqLayout = nullptr;
  }
  // An NPC kind in the table (kinds are added in ascending order).
  NpcRecord& Kind(uint16_t kind, int32_t life, int32_t maxLife, const char* name) {
    if (kinds_.empty()) {
      savedNpcCount_ = NpcCount;
      for (size_t i = 0; i < savedNpcs_.size(); ++i) savedNpcs_[i] = NpcTable[i + 1];
      savedIdIndex_ = NpcIdIndex;
    }
    kinds_.push_back(kind);
    NpcRecord& r = NpcTable[kinds_.size()];
    r = NpcRecord{};
    r.SetId(kind);
    r.SetName(name);
    r.SetLife(life);
    r.SetI32(37, maxLife);
    NpcCount = static_cast<uint16_t>(kinds_.size());
    NpcIdIndex[kind] = static_cast<uint16_t>(kinds_.size());
    return r;
  }
  ItemRecord& Item(uint16_t id, uint16_t index, const char* name) {
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetName(name);
    ItemIdIndex[id] = index;
    items_.push_back({id, index});
    return ItemTable[index];
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    return out;
  }

  std::array<NpcRecord, SavedKinds> savedNpcs_;
  std::array<uint16_t, 65536> savedIdIndex_{};
  uint16_t savedNpcCount_ = 0;
  std::vector<uint16_t> kinds_;
  std::vector<std::pair<uint16_t, uint16_t>> items_;
};
