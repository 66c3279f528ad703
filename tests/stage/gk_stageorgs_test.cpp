/*
 * Drives the organisation and headquarters messages through the world fixture and checks the
 * member table, the notices and the windows they open. Organisation 12, "iron", is created for
 * each test, and Send applies a payload to it, to the player roster and to the own role. Answers
 * that go back to the server are read with Drain, which also empties the queue, so tests call it
 * before the step they want to watch. Some windows are held in globals and are freed with
 * FreeHeldForms before a test ends or reopens them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/housing/building/store_windows.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "ui/form_closing.h"
#include "ui/gk_okcancelform.h"
#include "world_message_fixture.h"

namespace {

// Starts each test with organisation 12. The org pointer refers to the record held by OrgTable,
// and the fixture does not free it.
class OrgMessageTest : public WorldMessageTest {
 protected:
  OrgMessageTest() {
    OrgTable->AddOrg(12);
    org = OrgTable->Find(12);
    org->SetName("iron");
  }
  // Gives a 7-byte payload: 4-byte member id, rank byte, 2-byte organisation id. Passing another
  // orgId, such as 99, addresses an organisation that is not in the table.
  static std::string Rank(int32_t member, int rank, uint16_t orgId = 12) {
    return Le32(static_cast<uint32_t>(member)) + Byte(rank) + W(orgId);
  }
  // Member slots count from 1 to MemberSlots inclusive, so slot 1 lands at position 0 of the
  // returned vector.
  std::vector<int32_t> SlotIds() const {
    std::vector<int32_t> ids;
    for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i) ids.push_back(org->Members[i].Id);
    return ids;
  }
  Tgk_Organization* org = nullptr;
};

TEST_F(OrgMessageTest, RankChangeUpdatesEverySlotOfTheMemberAndRankFiveEmptiesThem) {
  // The same member stands in two slots, which proves that the update does not stop at the first
  // match.
  org->Members[2] = {5, 3};
  org->Members[7] = {5, 3};
  Send(81, Rank(5, 2));
  EXPECT_EQ(org->Members[2].Rank, 2);
  EXPECT_EQ(org->Members[7].Rank, 2);
  EXPECT_EQ(org->Members[1].Id, 0);  // not added anywhere else
  Send(81, Rank(5, 5));
  EXPECT_EQ(org->Members[2].Id, 0);
  EXPECT_EQ(org->Members[7].Id, 0);
  EXPECT_EQ(org->Members[7].Rank, 0);
}

TEST_F(OrgMessageTest, RankChangeForAMemberInNoSlotTakesTheFirstEmptyOne) {
  struct Case {
    const char* what;
    int rank;
    bool full;
  };
  // Rank 5 empties slots only when the member already holds one. A member in no slot is entered
  // with rank 5 like any other rank.
  const Case cases[] = {
      {"rank 2 fills the first empty slot", 2, false},
      {"rank 5 also enters the first empty slot", 5, false},
      {"a full table adds nothing", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left member 9 or a full table behind, so every slot is emptied first.
    for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i) org->Members[i] = {};
    // Slots 1 and 2 are taken, which makes slot 3 the first empty one.
    org->Members[1] = {1, 1};
    org->Members[2] = {2, 3};
    if (c.full)
      for (size_t i = 3; i <= Tgk_Organization::MemberSlots; ++i) org->Members[i] = {static_cast<int32_t>(100 + i), 4};
    Send(81, Rank(9, c.rank));
    const std::vector<int32_t> ids = SlotIds();
    // Counting over the whole table also catches a second entry of member 9, which a look at slot
    // 3 alone would miss.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 9), c.full ? 0 : 1);
    if (!c.full) {
      EXPECT_EQ(org->Members[3].Id, 9);
      EXPECT_EQ(org->Members[3].Rank, c.rank);
    }
  }
}

TEST_F(OrgMessageTest, RankChangeOfTheOwnCharacterSetsTheOwnOrganisationAndNamesTheMember) {
  AddPlayer(77, "hero");
  Send(81, Rank(77, 3));
  EXPECT_EQ(OwnRole->GetOrganisationId(), 12);
  EXPECT_EQ(LastNotice(), "hero在帮里的位阶改变");
  // A member outside the roster is named by the remembered target name.
  stage.OrgTargetName = "far";
  // Player 40 was not added to the roster, so the name comes from OrgTargetName.
  Send(81, Rank(40, 3));
  EXPECT_EQ(LastNotice(), "far在帮里的位阶改变");
  // An unknown organisation ends the handling after the ids were set.
  EXPECT_THROW(Send(81, Rank(77, 3, 99)), RangeError);
  // The own id has already become 99 when the lookup of the organisation throws, and it is not
  // rolled back.
  EXPECT_EQ(OwnRole->GetOrganisationId(), 99);
}

TEST_F(OrgMessageTest, LeavingEmptiesTheSlotsOnlyForAKnownPlayer) {
  org->Members[4] = {6, 3};
  // Player 6 is not in the roster yet, so the message leaves the slot alone. The same bytes take
  // effect once the player has been added.
  Send(87, Le32(6));
  EXPECT_EQ(org->Members[4].Id, 6);
  AddPlayer(6, "six").OrgId = 12;
  OwnRole->SetOrganisationId(12);
  Send(87, Le32(6));
  EXPECT_EQ(org->Members[4].Id, 0);
  EXPECT_EQ(Player(6)->OrgId, 0);
  EXPECT_EQ(LastNotice(), "six已经脱离组织");
}

TEST_F(OrgMessageTest, InvitationWindowOpensOnceAndAnswersTheInviterId) {
  // Removes anything queued earlier, so that the later checks of Drain see only what the
  // invitation causes.
  Drain();
  AddPlayer(5, "lead");
  AddPlayer(6, "six");
  Send(84, Le32(5) + Byte(4) + "iron");
  ASSERT_TRUE(AskJoinOrgWindow);
  EXPECT_EQ(AskJoinOrgWindow->InviterName, "lead");
  EXPECT_EQ(AskJoinOrgWindow->OrgName(), "iron");
  // A second invitation while the window is open is dropped: the name stays "iron" and nothing is
  // sent back to player 6.
  Send(84, Le32(6) + Byte(4) + "wood");
  EXPECT_EQ(AskJoinOrgWindow->OrgName(), "iron");
  EXPECT_TRUE(Drain().empty());
  stage.AnswerOrgInvitation(true);
  // The answer carries id 5, the first inviter, behind the message type 79 and the byte 1 for
  // acceptance.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(79) + Byte(1) + Le32(5)});
  EXPECT_FALSE(AskJoinOrgWindow);
  // A negative inviter id throws before a window is created.
  EXPECT_THROW(Send(84, Le32(0xFFFFFFFF) + "x"), RangeError);
  EXPECT_FALSE(AskJoinOrgWindow);
}

// A notice that names a player the roster does not know is not shown; the
// slot changes before it stay done.
TEST_F(OrgMessageTest, NoticesNamingAPlayerOutsideTheRosterAreNotShown) {
  AddPlayer(5, "five");
  AddPlayer(6, "six");
  // The cases share one organisation and run in order. The first hand-over puts 6 in slot 1 and
  // the second puts 9 there, and the check after the loop relies on no later case changing it.
  const struct {
    const char* label;
    int type;
    std::string payload;
    std::string notice;  // empty: none
  } cases[] = {
      {"hand-over", 80, Le32(5) + Le32(6) + W(12), "「iron」的five将帮主的位置让给six"},
      {"hand-over to a stranger", 80, Le32(5) + Le32(9) + W(12), ""},
      {"title", 83, Le32(5) + Le32(6) + "hero", "five赠与six'hero'封号"},
      {"title from a stranger", 83, Le32(9) + Le32(6) + "hero", ""},
      {"refusal", 85, Le32(6) + Byte(0) + W(12), "six拒绝加入组织"},
      {"refusal of a stranger", 85, Le32(9) + Byte(0) + W(12), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this, a case that expects no notice would see the one left by the case before.
    log.Notices.clear();
    Send(c.type, c.payload);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  EXPECT_EQ(org->Members[1].Id, 9) << "the hand-over to a stranger still took the slot";
}

TEST_F(OrgMessageTest, FoundingHandOverAndMoney) {
  AddPlayer(5, "lead");
  AddPlayer(6, "six");
  // The payload holds the founder's id, the new organisation's id and its name. The organisation
  // is created, and the founder takes slot 1.
  Send(79, Le32(5) + W(30) + "wood");
  ASSERT_NE(OrgTable->Find(30), nullptr);
  EXPECT_EQ(OrgTable->Find(30)->Members[1].Id, 5);
  EXPECT_EQ(Player(5)->OrgId, 30);
  EXPECT_EQ(LastNotice(), "lead创立wood组织");
  // The new leader already has slot 3. The hand-over must empty it when it fills slot 1, or member
  // 6 would be listed twice.
  OrgTable->Find(30)->Members[3] = {6, 2};
  Send(80, Le32(5) + Le32(6) + W(30));
  EXPECT_EQ(OrgTable->Find(30)->Members[1].Id, 6);
  EXPECT_EQ(OrgTable->Find(30)->Members[3].Id, 0);
  // The organisation's money is 64-bit.
  Send(82, Le32(500) + Le32(0) + Le32(1));
  // The first value is the own money. The other two are the low and high halves of the
  // organisation's: 0 + 1 * 4294967296.
  EXPECT_EQ(OwnRole->Money, 500u);
  EXPECT_EQ(LastNotice(), "目前尚余：500 组织尚余：4294967296");
}

TEST_F(OrgMessageTest, MailDiplomacyAndHeadquarters) {
  const size_t notices = log.Notices.size();
  // An empty payload is passed over without a notice and without an exception.
  Send(152, "");
  EXPECT_EQ(log.Notices.size(), notices);
  Send(152, Byte(3) + Le32(12));
  EXPECT_EQ(LastNotice(), "已经成功寄给12人");

  // State 0 words the notice as our answer to their declaration, and state 1 as their answer to
  // ours. Only state 1 moves on, to 2.
  struct Case {
    uint8_t state;
    uint8_t answer;
    const char* notice;
  };
  const Case cases[] = {
      {0, 0, "我方不接受iron宣战"},
      {0, 1, "我方接受iron宣战"},
      {1, 0, "iron不接受我方宣战"},
  };
  for (const Case& c : cases) {
    stage.DiplomacyState = c.state;
    Send(173, Byte(4) + Byte(c.answer) + "iron");
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(stage.DiplomacyOrgName, "iron");
    EXPECT_EQ(stage.DiplomacyState, c.state == 1 ? 2 : c.state);
  }
  EXPECT_THROW(Send(180, Byte(2) + Byte(9) + Byte(1) + std::string(8, '\0')), RangeError);
  EXPECT_THROW(Send(180, ""), RangeError);
}

TEST_F(OrgMessageTest, StoreListLeavesOutHiddenKindsOnHeadquartersMapsOnly) {
  // One store entry takes 5 bytes: the kind, how many there are and how many of them are in use.
  auto entry = [](uint8_t kind, uint16_t count, uint16_t used) { return Byte(kind) + W(count) + W(used); };
  Own().SetMap(9606);
  // Kind 42 is hidden on this map and is not stored either, so kind 98 moves up into entry 0. Its
  // free number is 5 - 2 = 3.
  Send(180, Byte(7) + W(9606) + Le32(0) + entry(42, 1, 0) + entry(98, 5, 2));
  ASSERT_NE(HqStore, nullptr);
  EXPECT_EQ(HqStore->Entries[0].Key, 98);
  EXPECT_EQ(HqStore->Entries[1].Key, 0);
  ASSERT_EQ(HqStore->List->Lines.size(), 1u);
  // The altar wall, 5 in all, 3 not in use.
  EXPECT_EQ(HqStore->List->Lines[0], std::string("石墙") + std::string(16, ' ') + "5" + std::string(13, ' ') + "3" +
                                         std::string(13, ' '));
  // Another map's list changes nothing.
  Send(180, Byte(7) + W(9607) + Le32(0) + entry(96, 3, 0));
  // The own character stands on 9606 while the list names 9607, so the stored entries stay.
  EXPECT_EQ(HqStore->Entries[0].Key, 98);
  // While the window is open a further list only redraws it.
  Own().SetMap(9701);
  // The map matches this time, but the open window keeps its old entries. The same message is
  // repeated below after the window has been freed, and only then are both kinds stored.
  Send(180, Byte(7) + W(9701) + Le32(0) + entry(42, 1, 0) + entry(75, 2, 0));
  EXPECT_EQ(HqStore->Entries[0].Key, 98);
  EXPECT_EQ(HqStore->Entries[1].Key, 0);
  // Off the altar maps every key is kept; key 75 is listed under the gate
  // group starting at 76.
  FreeHeldForms(HqStore);
  Send(180, Byte(7) + W(9701) + Le32(0) + entry(42, 1, 0) + entry(75, 2, 0));
  ASSERT_NE(HqStore, nullptr);
  EXPECT_EQ(HqStore->Entries[0].Key, 42);
  EXPECT_EQ(HqStore->Entries[1].Key, 75);
  EXPECT_EQ(HqStore->Entries[2].Key, 0);
  ASSERT_EQ(HqStore->List->Lines.size(), 2u);
  EXPECT_EQ(HqStore->List->Lines[1].substr(0, 8), "木制城门");
  EXPECT_EQ(TTev_ZoneStoreForm::NameOfKey(77), "石门") << "77 is read as 78, named from the altar groups";
  EXPECT_EQ(TTev_ZoneStoreForm::NameOfKey(1), "石柱");
  EXPECT_EQ(TTev_ZoneStoreForm::NameOfKey(5), "");
  FreeHeldForms(HqStore);
}

TEST_F(OrgMessageTest, CabinetAnswerOpensOneBoxChoice) {
  // The last byte decides: 1 refuses with a notice and opens no window, 0 opens the choice.
  Send(180, Byte(9) + Byte(0) + Byte(1));
  EXPECT_EQ(LastNotice(), "你无权使用此柜");
  EXPECT_EQ(BoxChoice, nullptr);
  Send(180, Byte(9) + Byte(0) + Byte(0));
  ASSERT_NE(BoxChoice, nullptr);
  ASSERT_EQ(BoxChoice->List->Lines.size(), 3u);
  EXPECT_EQ(BoxChoice->List->Lines[1], "领取物品");
  // A second answer replaces the first choice (the old one is freed).
  Send(180, Byte(9) + Byte(0) + Byte(0));
  ASSERT_NE(BoxChoice, nullptr);
  // Taking items asks for the box of the cabinet clicked: locked or not.
  ASSERT_NE(HqLayout, nullptr);
  Drain();
  // Both values are tried because BoxLocked is copied into the last byte of the request, and one
  // value alone could pass with a constant there.
  for (const uint8_t locked : {uint8_t{1}, uint8_t{0}}) {
    HqLayout->BoxLocked = locked;
    BoxChoice->SendBoxWork();
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(147) + Byte(10) + Byte(locked)});
  }
  // BoxChoice is a global that outlives the test, so the window is freed here.
  FreeHeldForms(BoxChoice);
}

TEST_F(OrgMessageTest, EmptyStoreBoxClosesTheReceiveWindow) {
  // The last byte counts the units in this one box entry and not the entries in the list.
  auto box = [](uint8_t count) { return W(58000) + W(0) + Byte(0) + Byte(count); };
  Send(180, Byte(10) + Byte(0) + Byte(0) + box(2));
  EXPECT_EQ(stage.HqReceiveShown, 1);
  // One entry of two units is still one row.
  EXPECT_EQ(stage.HqBoxEntries.size(), 1u);
  Send(180, Byte(10) + Byte(0) + Byte(0));
  EXPECT_EQ(LastNotice(), "您没有任何物品");
  EXPECT_EQ(stage.HqReceiveShown, 0);
  // Entries of count 0 hold no unit either.
  Send(180, Byte(10) + Byte(0) + Byte(0) + box(0));
  EXPECT_EQ(stage.HqReceiveShown, 0);
  // More than 1001 entries end the handling.
  std::string many;
  // 1002 entries are one more than the 1001 allowed. Each holds a unit, so the number of entries
  // is what stops the handling.
  for (int i = 0; i < 1002; ++i) many += box(1);
  EXPECT_THROW(Send(180, Byte(10) + Byte(0) + Byte(0) + many), RangeError);
}

}  // namespace
