// The family message's child sub-codes reach the child tables: the own
// child's record, names, states, the child and traveller lists, a move to
// another place, and the map change that keeps only the own child.
#include <gtest/gtest.h>

#include "demo_children.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "platform/errors.h"
#include "world_message_fixture.h"

namespace {

constexpr int32_t kKid = TMir_ChildManager::KidIdOffset;

class ChildMessageTest : public WorldMessageTest {
 protected:
  static std::string L(int32_t v) { return Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(v)); }
  static std::string Name17(const std::string& n) {
    std::string s = Byte(static_cast<int>(n.size())) + n;
    s.resize(17, '\0');
    return s;
  }
  static std::string ChildRec(int32_t id, int state, uint16_t x, uint16_t y) {
    return L(id) + Byte(1) + Byte(2) + W(0) + W(0) + W(0) + Name17("kid") + Byte(state) + W(0) + Byte(0) + W(x) +
           W(y) + W(0);
  }
  static std::string TravelRec(int32_t id, uint16_t place) {
    return L(id) + Byte(1) + Byte(2) + W(0) + W(0) + W(0) + Name17("trav") + Byte(5) + W(place) + Byte(0) + W(0);
  }
};

TEST_F(ChildMessageTest, SubCodesStoreAndChangeTheChildren) {
  Send(8, SceneChangePayload(1000, 480, 480, 4));
  // A cut own child record is dropped; a whole one makes the own child.
  const std::string own = testserver::DemoOwnChildRecord(77, 480, 480);
  EXPECT_THROW(Send(191, Byte(68) + own.substr(0, 1776)), RangeError);
  EXPECT_EQ(ChildTable->OwnChild, nullptr);
  Send(191, Byte(68) + own);
  ASSERT_NE(ChildTable->OwnChild, nullptr);
  EXPECT_EQ(ChildTable->OwnChild->Name, "小宝");
  Send(191, Byte(65) + L(77 + kKid) + "a name longer than sixteen");
  EXPECT_EQ(ChildTable->OwnChild->Name, "a name longer th");
  // The child list: travellers skipped, the others shown and known.
  AddOther(20, "p20", 600, 480);
  AddPlayer(20, "p20");
  Send(191, Byte(82) + W(2) + ChildRec(20 + kKid, 0, 600, 480) + ChildRec(21 + kKid, 5, 600, 480));
  const int slot = ChildTable->IndexOfId(20 + kKid);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ChildTable->IndexOfId(21 + kKid), -1);
  EXPECT_EQ(PlayerRoster->GetById(20)->HasChild, 1);
  // States: working, skill state, travelling (the whirl begins).
  Send(191, Byte(79) + L(20 + kKid));
  EXPECT_EQ(ChildTable->GetByIndex(slot)->State, 7);
  Send(191, Byte(76) + L(20 + kKid) + Byte(5));
  EXPECT_EQ(ChildTable->GetByIndex(slot)->WhirlFlags, 2);
  EXPECT_EQ(KidInfoTable->Entry(KidInfoTable->IndexOfId(20 + kKid))->State, 5);
  // Back to the parent: it appears in place and follows again.
  Send(191, Byte(77) + L(20 + kKid));
  EXPECT_EQ(ChildTable->GetByIndex(slot)->State, 0);
  EXPECT_EQ(ChildTable->GetByIndex(slot)->WhirlMode, 2);
  // The own child's state.
  Send(191, Byte(94) + Byte(3));
  EXPECT_EQ(ChildTable->OwnChild->State, 3);
  ChildTable->OwnChild->State = 0;
  // A traveller list: partial tails are dropped, whole records stored.
  Send(191, Byte(101) + W(1) + TravelRec(30 + kKid, 2800) + "xx");
  EXPECT_GE(KidInfoTable->IndexOfId(30 + kKid), 0);
  EXPECT_EQ(ChildTable->IndexOfId(30 + kKid), -1) << "city 28 is not here";
  Send(191, Byte(83) + L(30 + kKid) + W(3300));
  EXPECT_EQ(KidInfoTable->Entry(KidInfoTable->IndexOfId(30 + kKid))->Place, 3300);
  // A map change keeps the own child only, 90 away from the new point.
  Send(8, SceneChangePayload(2000, 480, 480, 4));
  EXPECT_EQ(ChildTable->IndexOfId(20 + kKid), -1);
  ASSERT_NE(ChildTable->OwnChild, nullptr);
  EXPECT_EQ(ChildTable->HighWater(), ChildTable->IndexOfId(77 + kKid) + 1);
  EXPECT_EQ(ChildTable->OwnChild->Map, 2000);
  EXPECT_NE(ChildTable->OwnChild->X * 10000 + ChildTable->OwnChild->Y, 480 * 10000 + 480);
  // The removal of a child clears its parent's flag.
  Send(191, Byte(78) + L(77 + kKid));
  EXPECT_EQ(ChildTable->OwnChild, nullptr);
}

}  // namespace
