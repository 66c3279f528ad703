// The crystal furnace: what each slot takes, the start's refusal and
// request, the five seconds of frames before the items go out, the release
// of a slot, closing while it burns and the server's restart (188/94).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/arts/qel_stonemaker.h"
#include "platform/surface.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/mir_grid.h"

namespace {

// Each test gets an open furnace window, a cursor of its own and four made-up item records written
// into the global tables, and the destructor undoes this. Tests fill slots through Drop, set the
// clock with At, then call Start, Paint or Animate and compare the window's fields with the
// requests taken from the queue. Because every look empties that queue, a check sees only what was
// sent since the previous one.
class StoneMakerTest : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29801;
  static constexpr uint16_t kItems[4] = {36031, 36051, 44068, 44070};
  StoneMakerTest() : screen(800, 600) {
    GameCursor = &cursor;
    for (size_t i = 0; i < std::size(kItems); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      // The old record must be copied before the lines below overwrite it; saved[i] belongs to
      // index 29801 + i, and the destructor relies on that order.
      saved.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kItems[i]);
      r.SetKind(26);
      r.SetWeight(1);
      ItemIdIndex[kItems[i]] = index;
    }
    Tqel_StoneMaker::Open();
    Drain();
  }
  ~StoneMakerTest() override {
    // Some tests have already closed the window, so closing must also work a second time. It comes
    // before GameCursor is cleared because closing a burning furnace resets the cursor.
    Tqel_StoneMaker::CloseForm();
    handler.ApplyDeferred();
    for (size_t i = 0; i < std::size(kItems); ++i) {
      ItemTable[kFirstIndex + i] = saved[i];
      ItemIdIndex[kItems[i]] = 0;
    }
    GameCursor = nullptr;
  }
  // Not usable after CloseForm, which leaves StoneMakerWindow null.
  Tqel_StoneMaker& Furnace() { return *StoneMakerWindow; }
  // Puts an item in a slot as a drop does: the drop test, then the cell.
  bool Drop(int32_t slot, uint16_t id) {
    // Slots count from 1 here, while SlotGrids and Slots count from 0.
    TMir_Grid& g = *Furnace().SlotGrids[static_cast<size_t>(slot - 1)];
    if (!g.OnItemDropIn(id, 1, 0, 0, 0, std::string())) return false;
    g.PutItemAt(id, 1, 0, 0, 1, 0, 0);
    return true;
  }
  // The furnace requests (type 158, sub-codes 77 and 78) queued since the
  // last look.
  std::vector<std::string> FurnaceRequests() {
    std::vector<std::string> out;
    // Char may be signed, so without the cast byte 158 could read as -98 and never match. Other
    // messages are discarded as well.
    for (const std::string& m : Drain())
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 158 && (m[1] == 77 || m[1] == 78)) out.push_back(m);
    return out;
  }
  Tgk_Cursor cursor;
  Surface screen;
  std::vector<ItemRecord> saved;
};

TEST_F(StoneMakerTest, EachSlotTakesItsOwnSet) {
  const struct {
    int32_t slot;
    uint16_t id;
    bool taken;
  } cases[] = {
      {1, 36031, true},  {1, 36040, true},  {1, 36041, false}, {1, 36051, false}, {2, 36051, true},
      {2, 36060, true},  {2, 36031, false}, {3, 44068, true},  {3, 44070, true},  {3, 44069, false},
      {3, 36031, true},  {3, 36055, true},  {3, 59230, true},  {3, 59231, false}, {3, 44157, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.id));
    log.Notices.clear();
    // Without this, an item accepted earlier would remain: 36041 is refused right after 36040 was
    // taken, and the slot must then read 0.
    Furnace().Slots = {};
    EXPECT_EQ(Drop(c.slot, c.id), c.taken);
    EXPECT_EQ(Furnace().Slots[static_cast<size_t>(c.slot - 1)].ItemId, c.taken ? c.id : 0);
    EXPECT_EQ(LastNotice(), c.taken ? "" : "该栏位无法放置此物品");
  }
}

TEST_F(StoneMakerTest, AnEmptyCrystalSlotRefusesTheStart) {
  ASSERT_TRUE(Drop(1, 36031));
  Furnace().Start();
  EXPECT_EQ(LastNotice(), "晶炼资料不足喔");
  EXPECT_TRUE(FurnaceRequests().empty());
  EXPECT_EQ(Furnace().StartTick, 0u);
  EXPECT_TRUE(Furnace().StartButton->Visible);
}

TEST_F(StoneMakerTest, TheItemsGoOutAfterFiveSecondsWithZeroForAnEmptyThirdSlot) {
  ASSERT_TRUE(Drop(1, 36031));
  ASSERT_TRUE(Drop(2, 36051));
  At(200000);
  Furnace().Start();
  // This also takes the start request off the queue, so the check at 205000 can expect none.
  EXPECT_EQ(FurnaceRequests(), std::vector<std::string>{Bt(158) + Bt(77)});
  EXPECT_FALSE(Furnace().StartButton->Visible);
  EXPECT_EQ(cursor.Mode, Tqel_StoneMaker::kCursorShape);
  EXPECT_NE(cursor.ClickPending, 0);
  At(205000);
  Furnace().Paint(screen);
  EXPECT_TRUE(FurnaceRequests().empty()) << "five seconds exactly still burn";
  // 205001 - 200000 is 5001, the first millisecond past the limit. Paint is what notices it and
  // sends the ids in slot order.
  At(205001);
  Furnace().Paint(screen);
  EXPECT_EQ(FurnaceRequests(), std::vector<std::string>{Bt(158) + Bt(78) + W(36031) + W(36051) + W(0)});
  EXPECT_EQ(Furnace().StartTick, 0u);
  EXPECT_TRUE(Furnace().StartButton->Visible);
  EXPECT_EQ(cursor.Mode, 0);
  // The slot record and the grid cell hold the item separately, so both have to be emptied.
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(Furnace().Slots[s].ItemId, 0) << s;
    EXPECT_EQ(Furnace().SlotGrids[s]->CellAt(0, 0)->ItemId, 0) << s;
  }
}

TEST_F(StoneMakerTest, FramesAdvanceEverySixtyMilliseconds) {
  ASSERT_TRUE(Drop(1, 36031));
  ASSERT_TRUE(Drop(2, 36051));
  At(300000);
  Furnace().Start();
  // Exactly 60 ms is not enough; the frame moves at 61.
  At(300060);
  Furnace().Animate(screen, FrameNow);
  EXPECT_EQ(Furnace().FireFrame, 0);
  At(300061);
  Furnace().Animate(screen, FrameNow);
  EXPECT_EQ(Furnace().FireFrame, 1);
  EXPECT_EQ(Furnace().SmokeFrame, 1);
  // FrameNow stays at 300061, so the times passed run from 300122 to 300610, each 61 ms after the
  // last. With the advance above that makes ten: fire returns to 0 while smoke, whose cycle is
  // longer, reaches 10.
  for (int i = 0; i < 9; ++i) Furnace().Animate(screen, FrameNow + 61u * static_cast<uint32_t>(i + 1));
  EXPECT_EQ(Furnace().FireFrame, 0) << "ten advances wrap the fire";
  EXPECT_EQ(Furnace().SmokeFrame, 10);
}

TEST_F(StoneMakerTest, AReleasedItemGoesBackToTheItemArea) {
  ASSERT_TRUE(Drop(3, 44070));
  Furnace().ReleaseSlot3();
  EXPECT_EQ(Furnace().Slots[2].ItemId, 0);
  EXPECT_EQ(Furnace().SlotGrids[2]->CellAt(0, 0)->ItemId, 0);
  bool back = false;
  // The whole of Cells[2] is searched, so the position is left open. 44070 exceeds 32767, hence
  // the comparison as unsigned 16 bits.
  for (const GridCell& c : Furnace().ItemArea->Cells[2]) back = back || static_cast<uint16_t>(c.ItemId) == 44070;
  EXPECT_TRUE(back);
}

TEST_F(StoneMakerTest, ClosingWhileBurningDisarmsAndSendsNothing) {
  ASSERT_TRUE(Drop(1, 36031));
  ASSERT_TRUE(Drop(2, 36051));
  Furnace().Start();
  // Discards the start request, so the last check covers only what follows the close.
  FurnaceRequests();
  Tqel_StoneMaker::CloseForm();
  EXPECT_EQ(StoneMakerWindow, nullptr);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(cursor.ClickPending, 0);
  handler.ApplyDeferred();
  At(FrameNow + 10000);
  EXPECT_TRUE(FurnaceRequests().empty());
}

TEST_F(StoneMakerTest, TheServerRestartsTheAnimation) {
  At(400000);
  ASSERT_TRUE(Send(188, Bt(94)));
  // No slot was filled, so this path does not need the items that Start demands.
  EXPECT_EQ(Furnace().StartTick, 400000u);
  EXPECT_EQ(Furnace().FrameTick, 400000u);
  EXPECT_EQ(cursor.Mode, Tqel_StoneMaker::kCursorShape);
  EXPECT_FALSE(Furnace().StartButton->Visible);
  // Without the window the message does nothing.
  Tqel_StoneMaker::CloseForm();
  EXPECT_TRUE(Send(188, Bt(94)));
}

}  // namespace
