/*
 * Feeds server messages about the characters in view to the world and checks the resulting
 * character, player and group tables. Messages 2 and 97 add or update characters, 98 removes them,
 * and the rest change marks, worn items, carts or state bytes of a character already there.
 * Characters are found by id, so a test first shows or adds the id it then addresses.
 */
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "world_message_fixture.h"

namespace {

using ViewTest = WorldMessageTest;

std::string Shown(int32_t id, uint16_t map, const std::string& record) {
  return Le32(static_cast<uint32_t>(id)) + Tgk_MsgSender::WordToBytes(map) + record;
}

TEST_F(ViewTest, CharactersShownAreAddedAndKnownOnesUpdatedInPlace) {
  // The payload has no count: the records follow each other until the bytes run out.
  Send(2, Shown(5, 1000, ListRecord(100, 120, "five")) + Shown(6, 3345, ListRecord(200, 220, "six")));
  ASSERT_NE(Man(5), nullptr);
  EXPECT_EQ(Man(5)->GetName(), "five");
  EXPECT_EQ(Man(5)->X, 100);
  EXPECT_EQ(Man(5)->MapNumber, 1000);
  EXPECT_EQ(Man(5)->SpecialWalk, 0);
  EXPECT_EQ(Man(6)->SpecialWalk, 1);
  EXPECT_EQ(Man(6)->SpecialWalkValue, 10102);
  // Slot and live count are noted before the repeats, because a second entry for id 5 would change
  // one of them. Message 97 moves the character and leaves the name that message 2 gave.
  const int slot = MapCharacters->IndexOfId(5);
  const int live = MapCharacters->LiveCount();
  Send(2, Shown(5, 1000, ListRecord(300, 320, "fifth")));
  Send(97, Shown(5, 1000, ViewRecord(310, 330)));
  EXPECT_EQ(MapCharacters->IndexOfId(5), slot);
  EXPECT_EQ(MapCharacters->LiveCount(), live);
  EXPECT_EQ(Man(5)->GetName(), "fifth");
  EXPECT_EQ(Man(5)->X, 310);
  EXPECT_EQ(Man(5)->Y, 330);
}

TEST_F(ViewTest, ACutRecordEndsTheMessageAfterTheWholeOnes) {
  const std::string whole = Shown(5, 1000, ListRecord(100, 120, "five"));
  // The cut leaves 44 bytes of the second record after its id and map. That ends the message
  // quietly, unlike an id outside the signed range, which throws.
  const std::string cut = Shown(6, 1000, ListRecord(200, 220, "six")).substr(0, 50);
  Send(2, whole + cut);
  EXPECT_NE(Man(5), nullptr);
  EXPECT_EQ(Man(6), nullptr);
  Send(97, Shown(7, 1000, ViewRecord(1, 1)).substr(0, 20));
  EXPECT_EQ(Man(7), nullptr);
  EXPECT_THROW(Send(2, Le32(0xFFFFFFFF) + W(1000) + ListRecord(1, 1, "x")), RangeError);
}

TEST_F(ViewTest, EnteringCharacterJoinsTheMapGroupOfItsParty) {
  PartyTable->AddParty(9);
  PartyTable->FindById(9)->LeaderId = 5;
  PartyTable->FindById(9)->SetName("band");
  AddPlayer(5, "lead");
  AddPlayer(6, "member").PartyId = 9;
  GameScene->AwaitSceneReady = 0;
  Send(97, Shown(6, 1000, ViewRecord(100, 100, 43005)));
  // The leader has no character on the map, yet the group is made under its id and takes the
  // party's name. The member list holds 6 alone, without the leader.
  ASSERT_NE(GroupTable->FindByLeader(5), nullptr);
  EXPECT_EQ(GroupTable->FindByLeader(5)->Name, "band");
  EXPECT_EQ(GroupTable->FindByLeader(5)->Members, std::vector<int32_t>{6});
  ASSERT_TRUE(Man(6)->Cart);
  EXPECT_EQ(Man(6)->Cart->ArrivedTick, FrameNow);
  // Entering again lists it once.
  Send(97, Shown(6, 1000, ViewRecord(100, 100)));
  EXPECT_EQ(GroupTable->FindByLeader(5)->Members, std::vector<int32_t>{6});
}

TEST_F(ViewTest, LeaderLeavingTheViewTakesItsWholeGroup) {
  AddOther(5, "lead");
  AddOther(6, "member");
  GroupTable->AddGroup(5, "band");
  GroupTable->JoinGroup(5, *Man(6));
  Send(98, Le32(5));
  EXPECT_EQ(Man(5), nullptr);
  EXPECT_EQ(GroupTable->FindByLeader(5), nullptr);
  // What goes with the leader is the group entry and the member's link to it. The member's own
  // character stays until message 98 names it.
  EXPECT_EQ(Man(6)->GroupTargetId, 0);
  Send(98, Le32(6));
  EXPECT_EQ(Man(6), nullptr);
}

TEST_F(ViewTest, TimedMarksByValue) {
  AddOther(5, "five");
  const struct {
    uint8_t mark;
    int32_t kind;
  } cases[] = {{1, 1}, {2, 1}, {3, 4}, {4, 3}, {5, 2}, {0, 0}};
  for (const auto& c : cases) {
    // The kind is set to -1 before each message so that a value left by the previous case cannot
    // pass for the new one.
    Man(5)->MarkKind = -1;
    Send(135, Le32(5) + Byte(c.mark));
    EXPECT_EQ(Man(5)->MarkKind, c.kind) << int(c.mark);
  }
  Man(5)->StartMark(2, 7);
  // A value of 6 is outside the table and must leave both the running mark and its start time
  // alone.
  Send(135, Le32(5) + Byte(6));
  EXPECT_EQ(Man(5)->MarkKind, 2);
  EXPECT_EQ(Man(5)->MarkStart, 7u);
}

TEST_F(ViewTest, WornItemsOfAnotherCharacterShownAndCleared) {
  AddOther(5, "five");
  // Each entry is a category byte, the item id, a word and a byte. Categories 1, 3 and 6 land in
  // places 0, 1 and 2, so the category is not the index.
  Send(23, Le32(5) + Byte(1) + W(11001) + W(0) + Byte(0) + Byte(3) + W(12001) + W(0) + Byte(0) + Byte(6) +
               W(13001) + W(0) + Byte(0));
  EXPECT_EQ(Man(5)->Worn[0].ItemId, 11001);
  EXPECT_EQ(Man(5)->Worn[1].ItemId, 12001);
  EXPECT_EQ(Man(5)->Worn[2].ItemId, 13001);
  Send(24, Le32(5) + Byte(10));
  for (const auto& w : Man(5)->Worn) EXPECT_EQ(w.ItemId, 0);
  Man(5)->SetWornItem(3, 12001, 0, 0);
  // 23 - 20 is category 3, which is place 1, the item set just above.
  Send(24, Le32(5) + Byte(23));  // 21 and above: category c - 20
  EXPECT_EQ(Man(5)->Worn[1].ItemId, 0);
}

TEST_F(ViewTest, PlayerInfosAddPlayersAndACutEntryStopsThere) {
  const std::string info = Byte(4) + "jade" + Byte(0) + Byte(2) + Byte(7) + W(0) + W(0) + W(3);
  // Entry 41 ends right after its name and the read throws, but 40 was stored before that and
  // stays.
  EXPECT_THROW(Send(64, Le32(40) + info + Le32(41) + info.substr(0, 5)), RangeError);
  ASSERT_NE(Player(40), nullptr);
  EXPECT_EQ(Player(40)->GetName(), "jade");
  EXPECT_EQ(Player(40)->Figure, 7);
  EXPECT_EQ(Player(40)->PartyId, 3);
}

TEST_F(ViewTest, CartsBytesAndActionStates) {
  AddOther(5, "five");
  Send(134, Le32(5) + W(47040));
  ASSERT_TRUE(Man(5)->Cart);
  EXPECT_EQ(Man(5)->Cart->Kind, 47040);
  Send(134, Le32(5) + W(0));
  EXPECT_FALSE(Man(5)->Cart);
  // The position counts from 1, so 2 writes index 1.
  Send(167, Le32(5) + Byte(2) + Byte(9));
  EXPECT_EQ(Man(5)->DisplayBytes[1], 9);
  Send(130, Le32(5) + Byte(3) + Byte(1));
  EXPECT_EQ(Man(5)->ActionState, 3);
  EXPECT_EQ(Man(5)->StateFlags, 1);
}

}  // namespace
