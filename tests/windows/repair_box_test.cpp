// The repair box window: which entries a box lists, their quality and
// condition, the ticks a box's uses allow, the pages and the request.
#include "features/growth/dov_repairbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"

namespace {

class RepairBoxTest : public ItemServicesTest {
 protected:
  // The four records differ in one respect at a time: the page, the class code, or a maximum of
  // zero. The list test can therefore tell which rule kept an item out.
  RepairBoxTest() {
    // Swords of the sun box's class on page 1, hats of class + 1 on page 2.
    Repairable(11001, 2101, 40);
    Repairable(20001, 2102, 40);
    Repairable(11002, 2201, 40);  // the moon box's
    Repairable(11023, 2101, 0);   // no maximum durability
  }
  ~RepairBoxTest() override {
    if (RepairBoxWindow != nullptr) RepairBoxWindow->Close();
  }
  void Repairable(uint16_t id, int32_t code, uint8_t full) {
    Record(id).SetEffect(2, code, 0);
    Record(id).SetFullValue(full);
  }
  Tdov_RepairBox& Open(uint16_t box, uint8_t uses) {
    OpenRepairBox(box, uses);
    EXPECT_NE(RepairBoxWindow, nullptr);
    return *RepairBoxWindow;
  }
  // Clicks inside a row of the list: rows are 27 high and the first is hit 110 below the window's
  // top, so row 2 is hit at 110 + 54 = 164.
  static void Tick(Tdov_RepairBox& w, int32_t row) { w.MouseDown(1, w.Left + 150, w.Top + 110 + 27 * row); }
};

// The grade follows the share of the maximum: 32 of 40 is 80%, 30 is 75%, 16 is 40%, 10 is 25% and
// 7 is 17.5%. The two best grades share a colour and the two lowest rows share both text and
// colour.
TEST_F(RepairBoxTest, ConditionByDurability) {
  const struct {
    int32_t d, m;
    std::string text;
    uint16_t colour;
  } cases[] = {{40, 40, "极佳", 0x07FF}, {32, 40, "佳", 0x07FF}, {30, 40, "良好", 0x07E0}, {16, 40, "普通", 0xFFFF},
               {10, 40, "不佳", 0xFFE0}, {7, 40, "快坏了", 0xF800}, {0, 40, "快坏了", 0xF800}};
  for (const auto& c : cases) {
    const RepairCondition r = RepairConditionOf(c.d, c.m);
    EXPECT_EQ(r.Text, c.text) << c.d;
    EXPECT_EQ(r.Colour, c.colour) << c.d;
  }
}

TEST_F(RepairBoxTest, ListsTheBoxsClassesAndTicksUpToItsUses) {
  ASSERT_EQ(ItemPage(11001), 1);
  ASSERT_EQ(ItemPage(20001), 2);
  Give(11001, 1, 30);
  Give(11002, 1, 10);
  Give(11023, 1, 5);
  // The hat is given before the second sword but is listed after it, since entries are gathered
  // page by page.
  Give(20001, 1, 40);
  Give(11001, 2, 10);
  Tdov_RepairBox& w = Open(48030, 2);
  ASSERT_EQ(w.Entries.size(), 3u) << "the moon box's sword and the one without a maximum are left out";
  EXPECT_EQ(w.Entries[0].Quality, "75％");
  EXPECT_EQ(w.Entries[1].ItemId, 11001) << "page 1 first";
  EXPECT_EQ(w.Entries[2].ItemId, 20001);
  EXPECT_EQ(w.Entries[2].Quality, "100％");
  EXPECT_EQ(handler.ModalForm, &w);
  // At full quality: refused; two ticks for two uses; a third refused
  // until one is taken back.
  Tick(w, 2);
  EXPECT_TRUE(Noticed("此物品良率完整,无须修复"));
  EXPECT_EQ(w.SelectedCount, 0);
  Tick(w, 0);
  Tick(w, 1);
  EXPECT_EQ(w.SelectedCount, 2);
  log.Notices.clear();
  // Row 2 is also at full quality, yet with both uses taken the notice is the one about the limit.
  Tick(w, 2);
  EXPECT_TRUE(Noticed("修复数量已达上限"));
  Tick(w, 1);
  EXPECT_EQ(w.SelectedCount, 1);
  // Ticks row 1 again, so the request carries both swords.
  Tick(w, 1);
  // Empties the queue, leaving only what RepairClick sends for the check below.
  Drain();
  w.RepairClick();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // After the box id and a zero word comes the number of ticks, then for each ticked item its id,
  // the second value passed to Give, and its durability: 30 for the first sword, 10 for the
  // second.
  EXPECT_EQ(sent[0], Bt(0x9B) + Bt(0x1D) + W(48030) + W(0) + Bt(2) + W(11001) + W(1) + Bt(30) + W(11001) + W(2) +
                         Bt(10));
  EXPECT_EQ(RepairBoxWindow, nullptr) << "closed after the request";
}

TEST_F(RepairBoxTest, TenRowsAPageAndNothingSentWithoutATick) {
  const struct {
    int entries;
    int pages;
    size_t lastRows;
  } cases[] = {{0, 1, 0}, {10, 1, 10}, {11, 2, 1}, {20, 2, 10}};
  // Pages are rounded up with a minimum of one: 11 entries give 2 pages with 1 row on the last,
  // and no entries still give one empty page.
  for (const auto& c : cases) {
    // Starts each case from an empty page, so the entries of the case before are not counted
    // again.
    role.Pages[0] = InventoryPage{};
    for (int i = 0; i < c.entries; ++i) Give(11001, static_cast<uint16_t>(i + 1), 5);
    Tdov_RepairBox& w = Open(58536, 1);
    EXPECT_EQ(w.PageCount, c.pages) << c.entries;
    w.PageUp();
    EXPECT_EQ(w.Page, 1);
    for (int i = 0; i < 3; ++i) w.PageDown();
    EXPECT_EQ(w.Page, c.pages) << "down stops at the last page";
    EXPECT_EQ(w.Rows.size(), c.lastRows) << c.entries;
    Drain();
    w.RepairClick();
    EXPECT_TRUE(Drain().empty());
    ASSERT_EQ(RepairBoxWindow, &w) << "still open";
    // A click without a tick leaves the window open, so it is closed here and the handler's
    // deferred work is run before the next case opens its own.
    w.Close();
    handler.ApplyDeferred();
  }
}

}  // namespace
