// Automatic essence and spirit refills from the shortcut pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "requests/msg_sender_fixture.h"
#include "scoped_items.h"
#include "stage/gk_gameset.h"

namespace {

// Restoring items: id, effect kind (first effect), amount.
constexpr struct {
  uint16_t id;
  int32_t kind;
  int32_t amount;
} kRefillItems[] = {{28001, 22, 100}, {28002, 22, 300}, {28003, 22, 700}, {28004, 26, 40}, {28005, 1, 5}};

// Puts the restoring items into the item table and points the global GameSettings at this
// fixture's own settings. The destructor clears that pointer because settings_ dies with the
// fixture. Essence starts at 50 of 600, so 550 is missing unless a test sets other values.
class RoleRefillTest : public MsgSenderTest {
 protected:
  RoleRefillTest() {
    for (const auto& item : kRefillItems)
      ScopedItems::Record(item.id).SetEffect(item.kind == 26 ? 2 : 0, item.kind, item.amount);
    GameSettings = &settings_;
    role.Essence = 50;
    role.EssenceMax = 600;
  }
  ~RoleRefillTest() override { GameSettings = nullptr; }
  void Slot(int page, int slot, uint16_t id, uint8_t extra = 1) {
    // Pages count from 1 but the table from 0, so page 0 would wrap to a huge index. The slot also
    // carries its page number in its last byte.
    settings_.ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)] =
        QuickItemSlot{id, 0, extra, 1, 0, 0, static_cast<uint8_t>(page)};
  }
  uint16_t At(int page, int slot) const {
    return settings_.ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)].ItemId;
  }
  // (item id, count) of every use request queued.
  std::vector<std::pair<uint16_t, int>> Uses() {
    std::vector<std::pair<uint16_t, int>> out;
    // A use request starts with 11, followed by the item id, low byte first; byte 6 is the count.
    // Draining empties the queue, so a second call would not report the same requests again.
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 11)
        out.emplace_back(static_cast<uint16_t>(static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8),
                         static_cast<uint8_t>(m[6]));
    return out;
  }
  ScopedItems items_{{28001, 20}, {28002, 20}, {28003, 20}, {28004, 20}, {28005, 20}};
  Tgk_GameSet settings_;
};

using UseList = std::vector<std::pair<uint16_t, int>>;

// Three items of 100 bring 50 to 350. The 300 item would give 650 and does not fit. The last 28001
// would still fit at 450, yet the count stays at three, so the walk ends at the first item that is
// too large.
TEST_F(RoleRefillTest, TakesWhatFillsTheEssenceAndOneMore) {
  Slot(1, 0, 28001);
  Slot(1, 1, 28005);  // restores something else
  Slot(1, 2, 28001);
  Slot(2, 0, 28001);
  Slot(2, 1, 28002);
  Slot(2, 2, 28001);
  bar.LoadShortcutPage();
  Drain();
  EXPECT_TRUE(role.RefillEssence());
  EXPECT_EQ(Uses(), (UseList{{28001, 3}})) << "50 + 300 fits, + 300 more would pass 600";
  EXPECT_EQ(At(1, 0), 0);
  EXPECT_EQ(At(2, 0), 0);
  EXPECT_EQ(At(2, 1), 28002);
  EXPECT_EQ(At(1, 1), 28005);
  EXPECT_EQ(role.EssenceUpdateSkips, 3);
  EXPECT_EQ(settings_.ShortcutPageNumber, 2) << "the bar shows the page emptied last";
}

// 50 + 700 passes 600, but a first item is taken regardless of the maximum. The 28001 behind it
// then stays in its slot.
TEST_F(RoleRefillTest, TheFirstItemIsUsedEvenWhenItOverfills) {
  Slot(3, 4, 28003);
  Slot(3, 5, 28001);
  bar.LoadShortcutPage();
  EXPECT_TRUE(role.RefillEssence());
  EXPECT_EQ(Uses(), (UseList{{28003, 1}}));
  EXPECT_EQ(role.EssenceUpdateSkips, 1);
  EXPECT_EQ(At(3, 5), 28001);
}

TEST_F(RoleRefillTest, AttributeFiftyOneLimitsTheEssenceItems) {
  const std::pair<uint16_t, int> cases[] = {{12, 2}, {15, 0}, {14, 1}};
  for (const auto& [attr, taken] : cases) {
    settings_.ClearShortcutPages();
    // The slots differ in their extra byte so that they cannot merge, and the number of requests
    // equals the number of items taken. Four items restore 400 of 5000, which leaves Attr51 as the
    // limit under test.
    for (int slot = 0; slot < 4; ++slot) Slot(1, slot, 28001, static_cast<uint8_t>(slot));
    bar.LoadShortcutPage();
    role.Attr51 = attr;
    role.Essence = 0;
    role.EssenceMax = 5000;
    Drain();
    EXPECT_EQ(role.RefillEssence(), taken > 0) << attr;
    EXPECT_EQ(static_cast<int>(Uses().size()), taken) << attr;
  }
}

TEST_F(RoleRefillTest, SpiritUsesAnyOfTheThreeEffectsAndNoLimit) {
  role.Attr51 = 20;
  role.Spirit = 10;
  role.SpiritMax = 100;
  Slot(1, 0, 28001);
  Slot(1, 1, 28004);
  Slot(1, 2, 28004, 2);
  Slot(1, 3, 28004, 3);
  bar.LoadShortcutPage();
  EXPECT_TRUE(role.RefillSpirit());
  EXPECT_EQ(Uses(), (UseList{{28004, 1}, {28004, 1}})) << "two of 40 fit 90; another extra byte is another item";
  EXPECT_EQ(At(1, 0), 28001);
  EXPECT_EQ(At(1, 3), 28004);
  EXPECT_EQ(role.EssenceUpdateSkips, 0);
  settings_.ClearShortcutPages();
  EXPECT_FALSE(role.RefillSpirit());
}

// Slots of one item merge into one use request by item id and extra byte
// alone (the first request of that item must have the slot's extra byte);
// a new request counts the slot's active byte, a merged slot one more.
TEST_F(RoleRefillTest, UsesMergeByItemAndExtraByteAndCountTheActiveByte) {
  struct Fill {
    uint16_t key;
    uint8_t extra, active;
  };
  struct Use {
    uint16_t key;
    uint8_t extra;
    int count;
    bool operator==(const Use&) const = default;
  };
  // In the third case the first request has extra byte 1, so both slots with 2 open requests of
  // their own. In the fourth, the last slot matches the first request and adds one, not its active
  // byte of 3: 1 + 1 = 2.
  const struct {
    const char* what;
    std::vector<Fill> slots;
    std::vector<Use> uses;
  } cases[] = {
      {"active bytes 2, 1, 1", {{0, 1, 2}, {0, 1, 1}, {0, 1, 1}}, {{0, 1, 4}}},
      {"second keys 11 and 12", {{11, 1, 1}, {12, 1, 1}}, {{11, 1, 2}}},
      {"another extra byte after the first", {{0, 1, 1}, {0, 2, 1}, {0, 2, 1}}, {{0, 1, 1}, {0, 2, 1}, {0, 2, 1}}},
      {"the same extra byte after another", {{0, 1, 1}, {0, 2, 1}, {0, 1, 3}}, {{0, 1, 2}, {0, 2, 1}}},
  };
  role.Essence = 0;
  role.EssenceMax = 5000;
  for (const auto& c : cases) {
    settings_.ClearShortcutPages();
    for (size_t i = 0; i < c.slots.size(); ++i)
      settings_.ShortcutPageTable[0][i] = QuickItemSlot{28001, c.slots[i].key, c.slots[i].extra, c.slots[i].active, 0, 0, 1};
    bar.LoadShortcutPage();
    role.EssenceUpdateSkips = 0;
    Drain();
    EXPECT_TRUE(role.RefillEssence()) << c.what;
    std::vector<Use> got;
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 11)
        got.push_back({static_cast<uint16_t>(static_cast<uint8_t>(m[3]) | static_cast<uint8_t>(m[4]) << 8),
                       static_cast<uint8_t>(m[5]), static_cast<uint8_t>(m[6])});
    EXPECT_EQ(got, c.uses) << c.what;
  }
}

TEST_F(RoleRefillTest, LowEssenceDuringAutomaticWorkStartsARefill) {
  // The threshold depends on the maximum: 599 is low at 1201, while 300 is not at 1200.
  const struct {
    uint16_t essence, max;
    bool low;
  } cases[] = {{0, 2000, true}, {599, 1201, true}, {300, 1200, false}, {79, 600, true}, {80, 600, false}};
  for (const auto& c : cases) {
    role.EssenceMax = c.max;
    role.Essence = c.essence;
    EXPECT_EQ(role.IsEssenceLow(), c.low) << c.essence << " of " << c.max;
  }
  Slot(1, 0, 28001);
  role.EssenceMax = 600;
  role.AutoWorkState = 2;
  Drain();
  // Code 22 sets the essence. 50 of 600 is below 80, so the update itself triggers the refill,
  // which leaves one skip for the next update to consume.
  role.SetAttribute(22, 50);
  EXPECT_EQ(Uses(), (UseList{{28001, 1}}));
  role.SetAttribute(22, 150);  // the item's own update passes
  EXPECT_EQ(role.EssenceUpdateSkips, 0);
}

}  // namespace
