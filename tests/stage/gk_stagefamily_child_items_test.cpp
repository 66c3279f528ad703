// The family message's item sub-codes move items between the player's
// inventory and the own child's bags, dress the children and change extra
// bytes; item lists take whole records only and worn-slot bytes outside
// 1..9 drop the message.
#include <gtest/gtest.h>

#include <string>

#include "features/family/mir_childmanager.h"
#include "service_message_fixture.h"

namespace {

class ChildItemMessageTest : public ServiceMessageTest {
 protected:
  static constexpr int32_t kChild = kOwnId + TMir_ChildManager::KidIdOffset;
  ChildItemMessageTest() {
    ChildTable = &children;
    std::string rec(TMir_ChildManager::OwnChildRecordSize, '\0');
    rec.replace(11, 4, L(kChild));
    rec.replace(42, 2, W(1000));
    children.LoadOwnChild(rec);
  }
  ~ChildItemMessageTest() override { ChildTable = nullptr; }
  static std::string W(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
  static std::string L(int32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>((v >> 16) & 0xFFFF)); }
  static std::string B(int v) { return std::string(1, static_cast<char>(v)); }
  static std::string Rec5(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + B(extra); }

  TMir_ChildManager children;
};

TEST_F(ChildItemMessageTest, ItemsMoveBetweenThePlayerAndTheChild) {
  role.AddItem(40001, 3, 0, 0);
  role.AddItem(40001, 4, 0, 0);
  // 69: put on the child (a partial tail is dropped).
  ASSERT_TRUE(Send(191, B(69) + Rec5(40001, 3, 0) + Rec5(40001, 4, 0) + "xy"));
  EXPECT_EQ(children.CountCarried(40001, 0), 2);
  EXPECT_EQ(Count(40001), 0);
  EXPECT_EQ(LastNotice(), "放置物品成功");
  // Without a free entry the one on the quick bar goes.
  role.AddItem(40001, 5, 0, 20);
  ASSERT_TRUE(Send(191, B(69) + Rec5(40001, 5, 0)));
  EXPECT_EQ(Count(40001), 0);
  EXPECT_EQ(children.CountCarried(40001, 0), 3);
  children.RemoveCarriedItem(1, 40001, 5, 0);
  // 70: taken back.
  ASSERT_TRUE(Send(191, B(70) + Rec5(40001, 4, 0)));
  EXPECT_EQ(children.CountCarried(40001, 0), 1);
  EXPECT_EQ(Count(40001), 1);
  EXPECT_EQ(LastNotice(), "取出物品成功");
  // 74: counts of an item with its default extra byte.
  ASSERT_TRUE(Send(191, B(74) + B(0) + W(40002) + W(2)));
  EXPECT_EQ(children.CountKey(1, 40002, 0, 0), 2);
  // 75: the money and the sold entries.
  children.MarkCarried(40002, 0, ItemTable[ItemIdIndex[40002]].FullValue(), 16);
  ASSERT_TRUE(Send(191, B(75) + L(1234) + B(1) + Rec5(40002, 0, ItemTable[ItemIdIndex[40002]].FullValue())));
  EXPECT_EQ(children.CountKey(1, 40002, 0, 0), 1);
  EXPECT_EQ(role.Money, 1234u);
  // 80: picked up in a battle.
  ASSERT_TRUE(Send(191, B(80) + W(40943)));
  EXPECT_EQ(children.CountKey(1, 40943, 0, 0), 1);
  EXPECT_EQ(LastNotice(), "小孩捡到腰包");
  // 92, 93, 98: one entry in, out, a new extra byte.
  ASSERT_TRUE(Send(191, B(92) + Rec5(40010, 8, 2)));
  ASSERT_TRUE(Send(191, B(98) + W(40010) + W(8) + B(2) + B(9)));
  EXPECT_EQ(children.CountCarried(40010, 9), 1);
  ASSERT_TRUE(Send(191, B(93) + Rec5(40010, 8, 9)));
  EXPECT_EQ(children.CountCarried(40010, 9), 0);
}

TEST_F(ChildItemMessageTest, PutOnAndTakeOffDressTheChildren) {
  children.AddCarriedItem(11001, 5, 0);
  children.MarkCarried(11001, 5, 0, 18);
  ASSERT_TRUE(Send(191, B(71) + L(kChild) + Rec5(11001, 5, 0) + B(1)));
  EXPECT_EQ(children.WornSlots[0].ItemId, 11001);
  EXPECT_EQ(children.OwnChild->Worn[0].ItemId, 11001);
  EXPECT_EQ(children.CountCarried(11001, 0), 0);
  // A slot byte outside 1..9 drops the message.
  ASSERT_TRUE(Send(191, B(72) + L(kChild) + Rec5(11001, 5, 0) + B(10)));
  EXPECT_EQ(children.WornSlots[0].ItemId, 11001);
  EXPECT_EQ(children.CountCarried(11001, 0), 0);
  ASSERT_TRUE(Send(191, B(72) + L(kChild) + Rec5(11001, 5, 0) + B(1)));
  EXPECT_EQ(children.WornSlots[0].ItemId, 0);
  EXPECT_EQ(children.CountCarried(11001, 0), 1);
  // Another child on the map shows the piece.
  const int slot = children.AddChild(kChild + 1);
  ASSERT_TRUE(Send(191, B(71) + L(kChild + 1) + Rec5(20001, 1, 0) + B(6)));
  EXPECT_EQ(children.GetByIndex(slot)->Worn[2].ItemId, 20001);
  ASSERT_TRUE(Send(191, B(72) + L(kChild + 1) + Rec5(20001, 1, 0) + B(6)));
  EXPECT_EQ(children.GetByIndex(slot)->Worn[2].ItemId, 0);
  // A short answer changes nothing.
  EXPECT_FALSE(Send(191, B(71) + L(kChild) + W(11001)));
}

}  // namespace
