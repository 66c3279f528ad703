/*
 * Sends movement messages through the world fixture and checks where the own character, id 77, and
 * the others end up. Each test places characters with AddOther, joins a payload from fixed-width
 * pieces, passes it to Send and reads the outcome from Own(), Man(id), the map view or the scene.
 * Most pairs of checks contrast the own character with another one, because the same message type
 * has wider effects when it names id 77.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "world/map/gk_mapctrl.h"
#include "world_message_fixture.h"

namespace {

class MovesTest : public WorldMessageTest {
 protected:
  // One record takes 12 bytes: a 4-byte id and four 2-byte coordinates, start before target. The
  // cast lets a negative id through, so -1 goes out as 0xFFFFFFFF.
  static std::string Walk(int32_t id, uint16_t sx, uint16_t sy, uint16_t tx, uint16_t ty) {
    return Le32(static_cast<uint32_t>(id)) + W(sx) + W(sy) + W(tx) + W(ty);
  }
};

TEST_F(MovesTest, WalkListLeavesTheOwnCharacterAndSurvivesAMissingMiddleRecord) {
  AddOther(5, "five", 100, 100);
  AddOther(6, "six", 200, 200);
  // Id 999 belongs to nobody, yet the record for 6 behind it must still be applied: an unknown id
  // skips one record and does not end the list.
  Send(6, Walk(77, 0, 0, 900, 900) + Walk(5, 100, 100, 300, 100) + Walk(999, 1, 1, 2, 2) +
              Walk(6, 200, 200, 200, 600));
  EXPECT_EQ(Own().X, 500);
  EXPECT_EQ(Own().TargetX, 500);
  EXPECT_EQ(Own().Action, 0);
  EXPECT_EQ(Man(5)->TargetX, 300);
  EXPECT_EQ(Man(5)->Action, 1);
  EXPECT_EQ(Man(6)->TargetY, 600);
  EXPECT_EQ(Man(6)->Action, 1);
}

TEST_F(MovesTest, WalkStartsFromTheMidpointOfKnownAndReportedPlaces) {
  AddOther(5, "five", 100, 100);
  Send(6, Walk(5, 120, 140, 400, 100));
  // (100 + 120) / 2 = 110 across and (100 + 140) / 2 = 120 down.
  EXPECT_EQ(Man(5)->X, 110);
  EXPECT_EQ(Man(5)->Y, 120);
}

TEST_F(MovesTest, ACutLastWalkRecordIsNotRead) {
  AddOther(5, "five", 100, 100);
  AddOther(6, "six", 100, 100);
  // The second record has 11 of its 12 bytes. The list ends there without an exception, and
  // character 6 keeps the target it was placed with.
  Send(6, Walk(5, 100, 100, 300, 100) + Walk(6, 100, 100, 300, 100).substr(0, 11));
  EXPECT_EQ(Man(5)->TargetX, 300);
  EXPECT_EQ(Man(6)->TargetX, 100);
}

TEST_F(MovesTest, ANegativeIdEndsTheWalkList) {
  AddOther(5, "five", 100, 100);
  AddOther(6, "six", 100, 100);
  // The record with id -1 is whole, so its sign ends the list and not its length. The valid record
  // for 6 after it is never applied.
  Send(6, Walk(5, 100, 100, 300, 100) + Walk(-1, 1, 1, 2, 2) + Walk(6, 100, 100, 300, 100));
  EXPECT_EQ(Man(5)->TargetX, 300);
  EXPECT_EQ(Man(6)->TargetX, 100);
}

TEST_F(MovesTest, PositionOfTheOwnCharacterClearsThePathAndCentresTheView) {
  AddOther(5, "five", 100, 100);
  MapView->SetMapSize(4000, 4000);
  MapView->CenterOn(500, 500);
  const int32_t ox = MapView->OriginX, oy = MapView->OriginY;
  // A value other than -1 makes the reset by the own character's message visible.
  MapCharacters->PathState = 2;
  Send(7, Le32(5) + W(1500) + W(1600) + Byte(3));
  EXPECT_EQ(Man(5)->X, 1500);
  EXPECT_EQ(Man(5)->Direction, 3);
  EXPECT_EQ(MapView->OriginX, ox);  // another character: the view stays
  EXPECT_EQ(MapView->OriginY, oy);
  EXPECT_EQ(MapCharacters->PathState, 2);
  Send(7, Le32(77) + W(2000) + W(2100) + Byte(2));
  EXPECT_EQ(Own().X, 2000);
  EXPECT_EQ(Own().Y, 2100);
  EXPECT_EQ(MapCharacters->PathState, -1);
  EXPECT_NE(MapView->OriginX, ox);
  EXPECT_NE(MapView->OriginY, oy);
}

TEST_F(MovesTest, ShortOrNegativePositionChangesNothing) {
  AddOther(5, "five", 100, 100);
  EXPECT_THROW(Send(7, Le32(5) + W(1500) + W(1600)), RangeError);
  EXPECT_THROW(Send(7, Le32(0xFFFFFFFF) + W(1500) + W(1600) + Byte(1)), RangeError);
  EXPECT_EQ(Man(5)->X, 100);
}

TEST_F(MovesTest, OwnCharacterMovedInBattleResetsTheBattleScreenAndChangesTheScene) {
  GameScene->SceneKind = 2;
  GameScene->BattleMode = true;
  Send(113, Le32(77) + W(1000) + W(480) + W(480) + Byte(2));
  EXPECT_FALSE(GameScene->BattleMode);
  EXPECT_EQ(GameScene->MapNumber, 1000);
  EXPECT_EQ(MapCharacters->PathState, -1);
}

TEST_F(MovesTest, AnotherCharacterMovedIsPlacedWithItsMap) {
  AddOther(5, "five", 100, 100);
  const uint16_t map = GameScene->MapNumber;
  // The word after the id is the map and the next two are the place. The map is stored on the
  // character, while the scene stays on its own map.
  Send(113, Le32(5) + W(1234) + W(300) + W(320) + Byte(6));
  EXPECT_EQ(Man(5)->X, 300);
  EXPECT_EQ(Man(5)->MapNumber, 1234);
  EXPECT_EQ(GameScene->MapNumber, map);
}

TEST_F(MovesTest, AFollowerWalksToTheEvenPointAndOthersStay) {
  GameScene->SceneKind = 0;
  AddOther(5, "leader");
  // No group: nothing happens.
  Send(28, W(101) + W(200));
  EXPECT_EQ(Own().TargetX, 500);
  // Leading its own group: nothing either.
  GroupTable->AddGroup(77, "p");
  // The own character leads this group, so character 5 is the follower and the own target must
  // stay at 500.
  GroupTable->JoinGroup(77, *MapCharacters->GetById(5));
  Send(28, W(101) + W(200));
  EXPECT_EQ(Own().TargetX, 500);
  GroupTable->Clear();
  GroupTable->AddGroup(5, "p");
  GroupTable->JoinGroup(5, Own());
  // Beyond the path planner's window the walk goes straight to the point.
  Send(28, W(2001) + W(200));
  // The odd 2001 is raised to 2002, while 200 is even already and stays.
  EXPECT_EQ(Own().TargetX, 2002);
  EXPECT_EQ(Own().TargetY, 200);
}

}  // namespace
