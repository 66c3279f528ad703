// Corpses on the ground: names, the server's reports and the drag that
// picks one up.
#include <gtest/gtest.h>

#include "ground_items_fixture.h"

namespace {

// Corpses use the same ground fixture as items. AddBody puts one in the list, MarkPending makes it
// wait for the server, and a removal or refusal ends that wait.
class GroundBodyTest : public GroundItemsTest {
 protected:
  bool Collected(const Tgk_Body* body, int32_t left, int32_t top) {
    // Emptied first, so that a corpse listed by an earlier collection cannot count as a hit.
    view.ClearDrawList();
    bodies.CollectForDrawing(left, top);
    return InDrawList(body);
  }
};

TEST_F(GroundBodyTest, ACorpseIsNamedAfterItsOwnerWhenThePlayerIsKnown) {
  const int known = players.AddPlayer(4242);
  ASSERT_GE(known, 0);
  // Name is read straight after AddBody, so the player must be listed and named before the corpse
  // is added.
  players.GetByIndex(known)->SetName("张三");
  const struct {
    int32_t owner;
    const char* name;
  } cases[] = {{0, "无名骸骨"}, {999, "某人的骸骨"}, {4242, "张三的骸骨"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    Tgk_Body* body = bodies.AddBody(c.owner, 40001, 1, 10, 10);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name, c.name);
  }
}

// With the view at 0,0, kind 0 takes x up to 838 and y up to 554. Kind 1 reaches x 852, and kind 8
// reaches y 559. Kind 2 leaves out even a corpse in the middle of the view.
TEST_F(GroundBodyTest, CollectsTheCorpsesOfTheViewsMapAreaWithTheMarginOfTheSceneKind) {
  const struct {
    int32_t kind;
    uint16_t x, y;
    bool in;
  } cases[] = {
      {0, 838, 300, true}, {0, 839, 300, false}, {0, 400, 554, true}, {0, 400, 555, false},
      {1, 852, 300, true}, {1, 853, 300, false}, {8, 400, 559, true}, {6, 400, 560, false},
      {2, 400, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
    bodies.ClearAll();
    scene.SceneKind = c.kind;
    Tgk_Body* body = bodies.AddBody(0, 40001, 1, c.x, c.y);
    EXPECT_EQ(Collected(body, 0, 0), c.in);
  }
  // The last case left kind 2, which collects nothing; only under kind 0 does the check below
  // depend on the pending mark.
  scene.SceneKind = 0;
  Tgk_Body* asked = bodies.AddBody(0, 40001, 1, 100, 100);
  bodies.MarkPending(asked);
  EXPECT_FALSE(Collected(asked, 0, 0));
}

TEST_F(GroundBodyTest, TheServersRemovalTakesALyingCorpseBeforeOneBeingPickedUp) {
  Tgk_Body* asked = bodies.AddBody(0, 40001, 1, 10, 10);
  bodies.MarkPending(asked);
  Tgk_Body* lying = bodies.AddBody(0, 40001, 1, 10, 10);
  // Both corpses match in every value and the pending one has the lower slot, so the choice rests
  // on Pending, not on list order.
  bodies.RemoveByServer(40001, 1, 10, 10);
  EXPECT_EQ(bodies.IndexOf(lying), -1);
  EXPECT_EQ(bodies.IndexOf(asked), 0);
  bodies.RemoveByServer(40001, 1, 10, 11);  // no such corpse
  EXPECT_EQ(bodies.LiveCount, 1);
  bodies.RemoveByServer(40001, 1, 10, 10);
  EXPECT_EQ(bodies.LiveCount, 0);
  EXPECT_EQ(bodies.HighWater, 0);
}

TEST_F(GroundBodyTest, ARefusalLetsTheFirstMatchingCorpseLieAgainAndSaysWhy) {
  Tgk_Body* own = bodies.AddBody(kOwnId, 40001, 1, 10, 10);
  Tgk_Body* other = bodies.AddBody(kStranger, 40002, 1, 10, 10);
  bodies.MarkPending(own);
  bodies.MarkPending(other);
  // A refusal carries no position, only id and key. The notice follows the corpse's owner: the own
  // one gives the weight text, a stranger's the text about having no right.
  bodies.RefusePickUp(40001, 1);
  EXPECT_EQ(own->Pending, 0);
  EXPECT_TRUE(Noticed("负重不足无法捡取"));
  EXPECT_FALSE(Noticed("你无权捡取此尸体"));
  bodies.RefusePickUp(40002, 1);
  EXPECT_EQ(other->Pending, 0);
  EXPECT_TRUE(Noticed("你无权捡取此尸体"));
}

TEST_F(GroundBodyTest, AReleaseOnTheOwnCharacterAsksForTheCorpseWithoutAWeightCheck) {
  Tgk_Body* body = bodies.AddBody(kStranger, 40003, 1, 500, 510);
  // The zero stands where an item's pick-up carries its extra byte.
  const std::string expected = PickUpBytes(500, 510, 0, 40003, 1);
  body->MouseDown();
  EXPECT_EQ(cursor.HeldObject, body);
  HoverStranger();
  body->MouseUp();
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(body->Pending, 0);
  EXPECT_FALSE(cursor.Holding);
  body->MouseDown();
  HoverOwn();
  body->MouseUp();  // capacity 0: corpses are not weighed
  EXPECT_EQ(Drain(), std::vector<std::string>{expected});
  EXPECT_EQ(body->Pending, 1);
  body->MouseDown();  // a pending corpse cannot be taken again
  EXPECT_EQ(body->Held, 0);
  EXPECT_FALSE(cursor.Holding);
}

TEST_F(GroundBodyTest, ACorpseGoingWhileOnTheCursorIsLetGoAndOnlyATakenOneIsNoticed) {
  for (bool clearAll : {false, true}) {
    SCOPED_TRACE(clearAll);
    // The first pass leaves the taken notice in the log, which would fail the quiet ClearAll pass.
    log.Notices.clear();
    Tgk_Body* body = bodies.AddBody(0, 40001, 1, 10, 10);
    body->MouseDown();
    ASSERT_TRUE(cursor.Holding);
    if (clearAll)
      bodies.ClearAll();
    else
      bodies.RemoveByServer(40001, 1, 10, 10);
    EXPECT_EQ(bodies.LiveCount, 0);
    EXPECT_FALSE(cursor.Holding);
    EXPECT_EQ(cursor.HeldObject, nullptr);
    EXPECT_EQ(Noticed("物品已被别人捡走"), !clearAll);  // a new list drops it quietly
  }
}

TEST_F(GroundBodyTest, AFullListTakesNoMoreCorpses) {
  for (int32_t i = 0; i < Tgk_BodyManager::Capacity; ++i) ASSERT_NE(bodies.AddBody(0, 40001, 1, 1, 1), nullptr);
  EXPECT_EQ(bodies.AddBody(0, 40001, 1, 1, 1), nullptr);
  // Slot 17 is the one hole in a full list, so the next corpse must land there.
  bodies.RemoveAt(17);
  EXPECT_EQ(bodies.IndexOf(bodies.AddBody(0, 40001, 1, 1, 1)), 17);
}

}  // namespace
