/*
 * Packs message bodies by hand, passes them to Send with a message type, and compares the party,
 * group, player and faction tables and the notices with what each body should have caused. Forming
 * or listing parties comes first in a test, because the joins, departures and invitations that
 * follow refer to a leader who must already be known. Party and group are separate records of one
 * band: the group is looked up by its leader, the party by its id, and both have to change
 * together.
 */
#include <gtest/gtest.h>

#include "features/orgs/gk_factionmanager.h"
#include "platform/errors.h"
#include "ui/gk_okcancelform.h"
#include "world_message_fixture.h"

namespace {

class PartyTest : public WorldMessageTest {
 protected:
  static std::string Formed(int32_t leader, uint16_t party, const std::string& name) {
    return Le32(static_cast<uint32_t>(leader)) + W(party) + name;
  }
  static std::string ListEntry(uint16_t party, int32_t leader, const std::string& name) {
    // The length byte lets entries stand back to back in one body, whereas the name in Formed
    // simply runs to the end.
    return W(party) + Le32(static_cast<uint32_t>(leader)) + Byte(static_cast<int>(name.size())) + name;
  }
};

TEST_F(PartyTest, FormedPartyGetsItsLeaderAndMapGroup) {
  AddOther(5, "lead");
  Send(42, Formed(5, 9, "band"));
  Tgk_Party* party = PartyTable->FindById(9);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->Name, "band");
  EXPECT_EQ(party->LeaderId, 5);
  EXPECT_EQ(Player(5)->PartyId, 9);
  ASSERT_NE(GroupTable->FindByLeader(5), nullptr);
  EXPECT_EQ(GroupTable->FindByLeader(5)->Name, "band");
  // Formed again under the same id: replaced, not doubled.
  Send(42, Formed(5, 9, "crew"));
  EXPECT_EQ(PartyTable->LiveCount, 1);
  EXPECT_EQ(PartyTable->FindById(9)->Name, "crew");
  Send(43, Le32(5));
  EXPECT_EQ(PartyTable->FindById(9), nullptr);
  EXPECT_EQ(Player(5)->PartyId, 0);
  EXPECT_EQ(GroupTable->FindByLeader(5), nullptr);
}

TEST_F(PartyTest, JoinAndLeaveAndALeaderLeavingDisbands) {
  AddOther(5, "lead");
  AddOther(6, "six");
  Send(42, Formed(5, 9, "band"));
  // The body names the joining player and the leader but no party id, so party 9 has to be found
  // through leader 5. Members then holds 6 alone, as the leader is kept in LeaderId.
  Send(47, Byte(1) + Le32(6) + Le32(5));
  EXPECT_EQ(Player(6)->PartyId, 9);
  EXPECT_EQ(PartyTable->FindById(9)->Members, std::vector<int32_t>{6});
  EXPECT_EQ(GroupTable->FindByLeader(5)->Members, std::vector<int32_t>{6});
  Send(47, Byte(1) + Le32(77) + Le32(5));
  EXPECT_EQ(LastNotice(), "你已经加入队伍");
  Send(44, Le32(77));
  EXPECT_EQ(LastNotice(), "你已被踢出队伍");
  EXPECT_EQ(PartyTable->FindById(9)->Members, std::vector<int32_t>{6});
  Send(45, Le32(6));
  EXPECT_TRUE(PartyTable->FindById(9)->Members.empty());
  EXPECT_EQ(Player(6)->PartyId, 0);
  Send(47, Byte(1) + Le32(6) + Le32(5));
  // This is the same message that took out member 6 above. Sent for the leader, it drops party and
  // group and resets the remaining member's PartyId.
  Send(45, Le32(5));
  EXPECT_EQ(PartyTable->FindById(9), nullptr);
  EXPECT_EQ(Player(6)->PartyId, 0);
  EXPECT_EQ(GroupTable->FindByLeader(5), nullptr);
}

TEST_F(PartyTest, PartyListWithAMissingLeaderMakesALeaderlessParty) {
  AddOther(5, "lead");
  Player(5)->PartyId = 3;
  Send(69, ListEntry(3, 5, "band") + ListEntry(4, 1234, "solo"));
  ASSERT_NE(PartyTable->FindById(4), nullptr);
  EXPECT_EQ(PartyTable->FindById(4)->LeaderId, 0);
  EXPECT_EQ(PartyTable->FindById(4)->Name, "solo");
  EXPECT_EQ(PartyTable->FindById(3)->LeaderId, 5);
  EXPECT_NE(GroupTable->FindByLeader(5), nullptr);
  // A cut entry ends the list there.
  EXPECT_THROW(Send(69, ListEntry(7, 5, "x") + ListEntry(8, 5, "longname").substr(0, 9)), RangeError);
  // The header takes 2 + 4 + 1 = 7 bytes, so nine bytes leave two of the eight name letters. Party
  // 7 was stored before the throw and stays.
  EXPECT_NE(PartyTable->FindById(7), nullptr);
  EXPECT_EQ(PartyTable->FindById(8), nullptr);
}

TEST_F(PartyTest, InvitationFromOutOfReachIsRefusedWithoutAsking) {
  Tgk_OKCancelForm box;
  SharedConfirmBox = &box;
  Drain();
  AddOther(5, "lead", 500 + 16 * 60, 500);
  Send(46, Le32(5));
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(45) + Byte(0) + Le32(5)});
  EXPECT_EQ(box.TagMode, 0);
  // Near, leading a group: asked.
  Man(5)->PlaceAt(520, 500, 4);
  GroupTable->AddGroup(5, "band");
  Send(46, Le32(5));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(box.AnswerTag, 5);
  EXPECT_EQ(box.Question, "band小队队长lead 想邀你加入队伍，接受吗？");
  EXPECT_GE(box.Left, 150);
  EXPECT_LT(box.Left, 500);
  // The box is a local of this test, so the shared pointer must not outlive it.
  SharedConfirmBox = nullptr;
}

TEST_F(PartyTest, HonourListsAndSwitches) {
  Send(47, Byte(4) + Le32(0) + Le32(5) + Le32(6));
  EXPECT_EQ(PlayerRoster->CrownedIds, (std::array<int32_t, 3>{1, 5, 6}));
  EXPECT_TRUE(PlayerRoster->IsCrownedId(5)) << "the crowns the characters draw";
  Send(47, Byte(10) + Le32(7));
  EXPECT_EQ(PlayerRoster->ChampionIds, (std::array<int32_t, 4>{7, 0, 0, 0}));
  Send(47, Byte(11) + Le32(1) + Le32(2) + W(3));
  EXPECT_EQ(PlayerRoster->HonourD, (std::vector<uint32_t>{1, 2}));
  EXPECT_TRUE(PlayerRoster->HonourListIds.empty()) << "rebuilt once E arrives";
  Send(47, Byte(12) + Le32(0) + Le32(9) + Le32(0x80000000u));
  // The two ids from kind 11 come first, then those of kind 12 without the 0 and without
  // 0x80000000, which is negative as an int32_t.
  EXPECT_EQ(PlayerRoster->HonourListIds, (std::vector<int32_t>{1, 2, 9}));
  EXPECT_TRUE(PlayerRoster->IsHonourListId(9));
  Send(47, Byte(6) + Byte(1));
  EXPECT_EQ(FactionTable->FactionContestOff, 1);
  Send(47, Byte(6) + Byte(2));
  EXPECT_EQ(FactionTable->FactionContestOff, 0);
  EXPECT_THROW(Send(47, Byte(7) + Byte(1)), RangeError);
  EXPECT_THROW(Send(47, ""), RangeError);
}

TEST_F(PartyTest, FigureSwapSavesAndReturnsTheFigure) {
  AddPlayer(5, "five").Figure = 12;
  Send(47, Byte(4) + Le32(5));
  Send(47, Byte(8) + Byte(1));
  EXPECT_EQ(PlayerRoster->SwappedPlayerId, 5);
  // A second save that overwrote the first would store 99, and the restore below would then give
  // 99 instead of 12.
  Player(5)->Figure = 99;
  Send(47, Byte(8) + Byte(1));  // already saved: kept
  EXPECT_EQ(PlayerRoster->SwappedFigure, 12);
  Send(47, Byte(8) + Byte(0));
  EXPECT_EQ(Player(5)->Figure, 12);
  EXPECT_FALSE(PlayerRoster->SwapSaved);
}

}  // namespace
