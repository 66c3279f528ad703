// The own role with a small item table (one or two items of each rule), the
// request sender on an unconnected link, the message log, the ground items
// and the inventory window.
#pragma once

#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "chars_fixture.h"
#include "res/item_table.h"
#include "windows/gk_itemform.h"
#include "windows/gk_commandform.h"
#include "world/map/gk_gditemmanager.h"

// Fills rows 1 to 20 of the global item table with the items of kItems and points the ground,
// window, command bar and fight globals at its own members; the destructor restores the saved rows
// and sets the pointers to null. Tests hand out items through Give, which runs the role's AddItem,
// or through Wear, which writes the worn slot directly. They then read the result from the role's
// pages and from the message log. The globals borrow the members, so they must be cleared before
// the members go.
class RoleItemsTest : public CharsTest {
 protected:
  struct TestItem {
    uint16_t id;
    uint8_t kind;
    uint8_t slot;
    uint8_t tradeClass = 0;
    uint8_t weight = 1;
    const char* name = "";
  };
  // The columns are id, kind, slot, trade class, weight and name. The position plus one is the row
  // in ItemTable, so 11001 lands in row 1 and 40010 in row 20.
  static constexpr TestItem kItems[] = {
      {11001, 1, 6, 0, 5, "长剑"},     {11002, 1, 6, 0, 5, "短剑"},   {14901, 4, 6, 0, 5, "火枪"},
      {14902, 4, 6, 0, 5, "新火枪"},   {11023, 1, 6, 0, 5, "禁剑"},   {11128, 1, 6, 0, 5, "门派剑"},
      {11180, 1, 6, 0, 5, "属性剑"},   {20001, 10, 1, 0, 2, "帽子"},  {22055, 12, 2, 0, 2, "门派衣"},
      {23001, 13, 3, 0, 1, "风筝"},    {23002, 13, 3, 0, 1, "新风筝"}, {40001, 21, 0, 0, 1, "药"},
      {40002, 21, 0, 4, 1, "信物"},    {40943, 21, 0, 0, 1, "腰包"},  {47040, 21, 0, 0, 1, "镖"},
      {58405, 21, 0, 4, 1, "制服"},    {45001, 45, 0, 0, 1, "锄头"},  {51019, 40, 0, 0, 1, "护身符"},
      {51500, 40, 0, 0, 1, "灯笼"},    {40010, 18, 0, 0, 1, "旗子"},
  };

  RoleItemsTest() {
    for (size_t i = 0; i < std::size(kItems); ++i) {
      // Row 0 is left alone, because index 0 is what the destructor writes for an id that has no
      // row any more.
      const uint16_t index = static_cast<uint16_t>(i + 1);
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kItems[i].id);
      r.SetKind(kItems[i].kind);
      r.SetEquipSlot(kItems[i].slot);
      r.SetTradeClass(kItems[i].tradeClass);
      r.SetWeight(kItems[i].weight);
      r.SetName(kItems[i].name);
      ItemIdIndex[kItems[i].id] = index;
    }
    GroundItems = &ground;
    InventoryWindow = &window;
    CommandBar = &command;
    role.Strength = 100;  // room for everything carried
  }
  ~RoleItemsTest() override {
    for (size_t i = 0; i < std::size(kItems); ++i) {
      ItemTable[i + 1] = saved_[i];
      ItemIdIndex[kItems[i].id] = 0;
    }
    CurrentFight = nullptr;
    GroundItems = nullptr;
    InventoryWindow = nullptr;
    CommandBar = nullptr;
  }

  ItemRecord& Record(uint16_t id) { return ItemTable[ItemIdIndex[id]]; }
  // Adds the item to its page; the index of its entry.
  int32_t Give(uint16_t id, uint16_t key = 1, uint8_t extra = 50, uint8_t state = 0) {
    EXPECT_EQ(role.AddItem(id, key, extra, state), 1) << id;
    const InventoryPage& p = role.Pages[ItemPage(id) - 1];
    // Searching from the end finds the newest entry when an older one has the same id and key.
    for (int32_t i = p.Length - 1; i >= 0; --i)
      if (p.Entries[i].ItemId == id && p.Entries[i].SecondKey == key) return i;
    return -1;
  }
  InventoryEntry& Entry(int page, int32_t index) { return role.Pages[page - 1].Entries[index]; }
  // Takes the slot number from 1, so slot 6 is WornSlots[5]. Neither the item table nor the role's
  // counts are consulted, so ids without a row can be worn too.
  void Wear(int slot, uint16_t id, uint16_t key = 1, uint8_t extra = 50) {
    role.WornSlots[slot - 1] = WornItemSlot{id, key, extra, 0};
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const NoticeEntry& e : log.Notices) out.push_back(e.Text);
    return out;
  }
  bool Noticed(const std::string& text) const { return log.IsNoticeQueued(text); }
  void Later(uint64_t ms) { clock.Advance(ms); }
  void StartFight(uint8_t kind) {
    // The fixture owns the fight and CurrentFight borrows it, so a test ends the fight by setting
    // CurrentFight to null.
    fight = std::make_unique<TBX_Fight>();
    fight->BattleKind = kind;
    CurrentFight = fight.get();
  }

  std::vector<ItemRecord> saved_;
  Tgk_GdItemManager ground;
  Tgk_ItemForm window;
  Tgk_CommandForm command;
  std::unique_ptr<TBX_Fight> fight;
};
