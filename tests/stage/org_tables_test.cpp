// The faction, organisation and party tables (slots, high-water and live
// counts, the message readers, duty titles) and the answers of the
// organisation prompts (the exact requests and refusals).
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/gk_partymanager.h"
#include "platform/errors.h"
#include "stage/game_hooks.h"
#include "windows/tev_comchooseform2.h"
#include "windows/world_click_callbacks.h"
#include "world/school_texts.h"
#include "world_message_fixture.h"

namespace {

class OrgTablesTest : public WorldMessageTest {
 protected:
  // The texts are held by the school_texts namespace and would outlast the test; a later one that
  // expects an empty faction name could then find one.
  ~OrgTablesTest() override { school_texts::Clear(); }
  static std::string I(uint32_t v) { return Le32(v); }
  // Sets the setting's school names and duty titles, as the texts file does.
  static void LoadSchoolTexts(const std::string& text) {
    school_texts::LoadFromBytes(std::vector<uint8_t>(text.begin(), text.end()));
  }
  // The own character in organisation 12 with the rank holders given.
  Tgk_Organization& OwnOrg(std::initializer_list<std::pair<size_t, int32_t>> slots) {
    Tgk_Organization& o = *OrgTable->GetByIndex(OrgTable->AddOrg(12));
    // Members is used from index 1, and the rank follows from the slot: slot 1 is rank 1, 2 and 3
    // are rank 2, 4 to 7 are rank 3 and 8 to 15 are rank 4.
    for (const auto& [slot, id] : slots) o.Members[slot] = {id, Tgk_Organization::SlotRank(slot)};
    // Membership is kept in two places, the roster's player and the own role. GetOwnRank goes by
    // the player's OrgId, so an unset one would give -1 however the slots are filled.
    Player(Own().Id)->OrgId = 12;
    OwnRole->SetOrganisationId(12);
    return o;
  }
};

TEST_F(OrgTablesTest, AFreshFactionTableHoldsTheFortyTwoFactionsNamedFromTheSchoolTable) {
  LoadSchoolTexts("name\t0\t0\t演武门\nname\t1\t0\t青竹帮\n");
  Tgk_FactionManager t;
  EXPECT_EQ(t.HighWater, 42);
  EXPECT_EQ(t.LiveCount, 42);
  // Slots count from 0 and a fresh table holds the ids in order, so faction 10 is in slot 9.
  // School rows start there too: row 0 names faction 10 and row 1 faction 11, while faction 1 has
  // no name.
  EXPECT_EQ(t.IndexOfId(10), 9);
  EXPECT_EQ(t.Find(10)->Name, "演武门");
  EXPECT_EQ(t.Find(11)->Name, "青竹帮");
  EXPECT_EQ(t.Find(1)->Name, "");
  EXPECT_EQ(t.IndexOfId(43), -1);
  EXPECT_EQ(t.GetMaster(43), -1);
  EXPECT_EQ(t.FactionSwitches[11].FactionId, 101);
  EXPECT_FALSE(t.FactionSwitches[0].On);
}

TEST_F(OrgTablesTest, RemovingTrimsTheHighWaterOnlyAtTheTopAndHolesAreReused) {
  Tgk_FactionManager t;
  t.RemoveFaction(42);
  EXPECT_EQ(t.HighWater, 41);
  // Faction 5 sits in slot 4, below the top, so its removal leaves a hole: the high-water count
  // stays 41 and only the live count falls, to 40.
  t.RemoveFaction(5);
  EXPECT_EQ(t.HighWater, 41);
  EXPECT_EQ(t.LiveCount, 40);
  EXPECT_EQ(t.AddFaction(150), 4) << "the lowest hole";
  EXPECT_EQ(t.AddFaction(151), 41) << "no hole left: the high-water slot";
  EXPECT_EQ(t.HighWater, 42);
  t.RemoveFaction(999);
  EXPECT_EQ(t.LiveCount, 42);
}

TEST_F(OrgTablesTest, ARecordForAnIdAlreadyHeldReplacesIt) {
  const int first = OrgTable->AddOrg(30);
  OrgTable->GetByIndex(first)->SetName("old");
  const int live = OrgTable->LiveCount;
  EXPECT_EQ(OrgTable->AddOrg(30), first);
  EXPECT_EQ(OrgTable->LiveCount, live);
  EXPECT_EQ(OrgTable->Find(30)->Name, "");
  EXPECT_EQ(FactionTable->FoundFaction(5, 10, "again"), 9);
  EXPECT_EQ(FactionTable->LiveCount, 42);
  EXPECT_EQ(FactionTable->GetMaster(10), 5);
  // The faction list replaces a known faction too, rather than hiding the
  // new record behind the old one.
  Send(67, W(1) + I(77) + W(10) + Byte(4) + "wolf" + std::string(4, 'x') + std::string(32, '\0'));
  // The payload is a record count, then master id, faction id, name length, an eight-byte name
  // field and 32 bytes of ids. Only the four bytes named by the length are the name; the x bytes
  // are padding and must not show.
  EXPECT_EQ(FactionTable->LiveCount, 42);
  EXPECT_EQ(FactionTable->IndexOfId(10), 9);
  EXPECT_EQ(FactionTable->NameOf(10), "wolf");
  EXPECT_EQ(FactionTable->GetMaster(10), 77);
}

TEST_F(OrgTablesTest, RemovingAFactionClearsItFromTheKnownPlayers) {
  Tgk_Player& p = AddPlayer(5, "five");
  p.FactionId = 120;
  p.SetFactionName("wolf");
  p.SetFactionTitle("elder");
  Tgk_Player& other = AddPlayer(6, "six");
  other.FactionId = 121;
  FactionTable->FoundFaction(5, 120, "wolf");
  FactionTable->RemoveFaction(120);
  EXPECT_EQ(p.FactionId, 0);
  EXPECT_EQ(p.FactionName, "");
  EXPECT_EQ(p.FactionTitle, "");
  EXPECT_EQ(other.FactionId, 121);
  EXPECT_EQ(FactionTable->Find(120), nullptr);
}

TEST_F(OrgTablesTest, TheFactionListReadsWholeRecordsAndDropsACountItCannotHold) {
  const std::string record = I(77) + W(120) + Byte(4) + "wolf" + std::string(4, 'x') + I(8) + I(9) + std::string(24, '\0');
  Send(67, W(1) + record);
  ASSERT_NE(FactionTable->Find(120), nullptr);
  EXPECT_EQ(FactionTable->Find(120)->Name, "wolf");
  // Id 9 lies in the second of the record's eight id fields and counts as a holder of duty 1 but
  // not of 2. A duty number of 5 is out of range and raises instead of answering false.
  EXPECT_TRUE(FactionTable->HoldsDuty(120, 9, 1));
  EXPECT_FALSE(FactionTable->HoldsDuty(120, 9, 2));
  EXPECT_THROW(FactionTable->HoldsDuty(120, 9, 5), RangeError);
  const int live = FactionTable->LiveCount;
  // One record is 4 + 2 + 1 + 8 + 32 = 47 bytes, so a count of 2 asks for 94 where only 47 follow.
  EXPECT_THROW(Send(67, W(2) + record), RangeError);
  EXPECT_EQ(FactionTable->LiveCount, live) << "nothing half stored";
}

TEST_F(OrgTablesTest, DutyHoldersFillTheRowsAndAFaultyGroupDropsTheMessage) {
  // Faction 33 is row 5, faction 26 row 4.
  Send(47, Byte(5) + Byte(2) + Byte(33) + Byte(2) + I(501) + I(502) + Byte(26) + Byte(1) + I(601));
  // After the sub-code 5 and the number of groups, a group is a faction, a holder count and the
  // ids. An id's place is its duty: 502 comes second for faction 33 and so holds duty 2.
  EXPECT_TRUE(FactionTable->IsDutyHolder(33, 502, 2));
  EXPECT_TRUE(FactionTable->IsDutyHolder(26, 601, 1));
  EXPECT_FALSE(FactionTable->IsDutyHolder(26, 0, 2)) << "an empty slot matches nobody";
  struct Case {
    const char* what;
    std::string payload;
  };
  // In the negative id case the group before the bad one is valid and would put 700 in place of
  // 601. Finding 601 still there shows that the whole message is checked before a row changes.
  const Case cases[] = {
      {"eight holders", Byte(5) + Byte(1) + Byte(33) + Byte(8) + std::string(32, '\1')},
      {"a negative id", Byte(5) + Byte(2) + Byte(26) + Byte(1) + I(700) + Byte(33) + Byte(1) + I(0xFFFFFFFF)},
      {"a faction without duties", Byte(5) + Byte(1) + Byte(50) + Byte(1) + I(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(Send(47, c.payload), RangeError);
    EXPECT_TRUE(FactionTable->IsDutyHolder(26, 601, 1)) << "the rows are untouched";
  }
  // A faction above 100 names the champion and ends the list.
  Send(47, Byte(5) + Byte(2) + Byte(101) + Byte(0) + I(4444) + Byte(33) + Byte(9));
  // The group after 101 claims nine holders but carries no ids, so reading on would raise; that
  // the message passes shows that the list stopped at the champion.
  EXPECT_EQ(PlayerRoster->SelfMadeChampionId, 4444);
}

TEST_F(OrgTablesTest, DutyTitlesTakeTheFemaleHalfOnlyWhereTheTableHasOne) {
  // Title row 2 is the male title of duty 2 and row 9 its female one. The word none stands for no
  // female title, so faction 26 falls back to the male title.
  LoadSchoolTexts("duty\t33\t2\t长老\nduty\t33\t9\t女长老\nduty\t26\t2\t护法\nduty\t26\t9\tnone\n");
  Tgk_FactionManager& t = *FactionTable;
  t.DutyTable[4][1] = 700;  // faction 33, duty 2
  t.DutyTable[3][1] = 800;  // faction 26, duty 2
  EXPECT_EQ(t.GetDutyTitle(700, 128), "女长老");
  EXPECT_EQ(t.GetDutyTitle(700, 5), "长老");
  EXPECT_EQ(t.GetDutyTitle(800, 128), "护法");
  EXPECT_EQ(t.GetDutyTitle(0, 5), "");
  // A holder in two rows takes the first row's title.
  t.DutyTable[0][0] = 700;  // faction 25, duty 1: no title table
  EXPECT_EQ(t.GetDutyTitle(700, 5), "");
}

TEST_F(OrgTablesTest, AnOrganisationRecordEatsSixtyOnePlusItsNameAndSetsTheRanks) {
  std::string ids;
  // Fifteen ids of four bytes and the length byte make the sixty-one; the name follows. The reader
  // takes its part off the front of data, so "next" is what remains.
  for (uint32_t i = 1; i <= 15; ++i) ids += I(100 + i);
  std::string data = ids + Byte(4) + "iron" + "next";
  Tgk_Organization o;
  o.ReadFromMessage(data);
  EXPECT_EQ(data, "next");
  EXPECT_EQ(o.Name, "iron");
  const int32_t ranks[15] = {1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
  for (size_t s = 1; s <= 15; ++s) EXPECT_EQ(o.Members[s].Rank, ranks[s - 1]) << s;
  EXPECT_EQ(o.GetMemberRank(115), 4);
  EXPECT_EQ(o.GetMemberRank(5), -1);
  // The length promises nine bytes and three follow. The failed read must leave the earlier name
  // in place.
  std::string cut = ids + Byte(9) + "abc";
  EXPECT_THROW(o.ReadFromMessage(cut), RangeError);
  EXPECT_EQ(o.Name, "iron");
}

TEST_F(OrgTablesTest, TheOwnRankIsMinusOneOutsideTheFifteenSlots) {
  OwnOrg({{1, 5}});
  EXPECT_EQ(OrgTable->GetOwnRank(), -1);
  OrgTable->Find(12)->Members[3] = {Own().Id, 2};
  EXPECT_EQ(OrgTable->GetOwnRank(), 2);
  Player(Own().Id)->OrgId = 99;
  EXPECT_EQ(OrgTable->GetOwnRank(), -1) << "an unknown organisation";
}

// The composing window and the placing tests ask the stage's own tables
// once the game hooks are in: the organisation rank, the medicine box, the
// sea-beast level and the map's world objects.
TEST_F(OrgTablesTest, TheComposingAndPlacingTestsAskTheStagesOwnTables) {
  InstallGameHooks();
  struct Undo {
    // The destructor takes the hooks out on each way out of the test, also when an ASSERT returns
    // early, so they do not stay installed for the next test.
    ~Undo() { RemoveGameHooks(); }
  } undo;
  ASSERT_TRUE(ComposeHooks.OwnOrgRank && ComposeHooks.PouchCount && ComposeHooks.HolyBeastLevel &&
              WorldClickHooks.HitsObject);
  EXPECT_EQ(ComposeHooks.OwnOrgRank(), -1) << "in no organisation";
  OwnOrg({{1, 5}, {4, Own().Id}});
  EXPECT_EQ(ComposeHooks.OwnOrgRank(), 3);
  OwnRole->MedicineBoxAdd(23001, 7);
  EXPECT_EQ(ComposeHooks.PouchCount(23001), 7);
  EXPECT_EQ(ComposeHooks.PouchCount(23002), -1);
  GameStage->SeaBeastLevel = 2;
  EXPECT_EQ(ComposeHooks.HolyBeastLevel(), 2);
  TMir_ItemNpcManager* saved = WorldObjectList;
  WorldObjectList = nullptr;
  EXPECT_FALSE(WorldClickHooks.HitsObject(425, 320, -1)) << "no world objects: nothing is in the way";
  TMir_ItemNpcManager objects;
  WorldObjectList = &objects;
  objects.AddObject(42, TMir_ItemNpc::SandCastle, 400, 400, 0, 0);  // its footprint centres on (425, 319)
  EXPECT_TRUE(WorldClickHooks.HitsObject(425, 320, -1)) << "inside the castle's footprint";
  EXPECT_FALSE(WorldClickHooks.HitsObject(700, 700, -1));
  WorldObjectList = saved;
}

TEST_F(OrgTablesTest, HeadquartersOwnersAndTheBidAnswer) {
  Send(157, Byte(6) + Byte(2) + W(11) + W(12));
  EXPECT_EQ(OrgTable->HqOwnerIds[1], 11);
  EXPECT_EQ(OrgTable->HqOwnerIds[2], 12);
  EXPECT_THROW(Send(157, Byte(6) + Byte(10) + std::string(20, '\1')), RangeError);
  EXPECT_EQ(OrgTable->HqOwnerIds[3], 0);
  EXPECT_FALSE(OrgTable->OwnsHq(9, 0)) << "no organisation never owns the sea headquarters";
  // A list of nine names the sea headquarters' owner as its ninth entry.
  std::string nine;
  for (int k = 1; k <= 9; ++k) nine += W(static_cast<uint16_t>(40 + k));
  Send(157, Byte(6) + Byte(9) + nine);
  EXPECT_EQ(OrgTable->HqOwnerIds[1], 41);
  EXPECT_EQ(OrgTable->HqOwnerIds[9], 49);
  EXPECT_TRUE(OrgTable->OwnsHq(9, 49));
  Drain();
  // Three answers that must stay silent: an amount of 0, a cancelled prompt and a headquarters
  // number above 9. The single Drain below covers them together.
  OrgTable->SelectedHq = 3;
  OrgTable->OnBidAmount(true, 0);
  OrgTable->OnBidAmount(false, 500);
  OrgTable->SelectedHq = 10;
  OrgTable->OnBidAmount(true, 500);
  EXPECT_TRUE(Drain().empty());
  OrgTable->SelectedHq = 3;
  OrgTable->OnBidAmount(true, 500);
  EXPECT_EQ(Hex(Drain().at(0)), Hex(Byte(146) + Byte(2) + Byte(3) + I(500) + I(0)));
}

TEST_F(OrgTablesTest, APartyAddedAgainReplacesTheOldAndClearsItsMembers) {
  Tgk_Player& a = AddPlayer(5, "a");
  a.PartyId = 9;
  const int at = PartyTable->AddParty(9);
  PartyTable->GetByIndex(at)->AddMember(5);
  for (int32_t id = 6; id <= 11; ++id) PartyTable->GetByIndex(at)->AddMember(id);
  EXPECT_EQ(PartyTable->GetByIndex(at)->Members.size(), 6u) << "a seventh is ignored";
  EXPECT_EQ(PartyTable->AddParty(9), at);
  EXPECT_EQ(a.PartyId, 0);
  EXPECT_EQ(PartyTable->LiveCount, 1);
  PartyTable->RemoveParty(9);
  EXPECT_EQ(PartyTable->HighWater, 0);
}

// ---- the organisation prompts' answers ----

TEST_F(OrgTablesTest, FoundingNamesGoOutAsTypedUpToSixteenBytes) {
  struct Case {
    std::string name;
    const char* notice;  // null: sent
  };
  // The limit counts bytes: two blanks and fourteen letters are 16 and pass with the blanks kept,
  // seventeen letters do not. The bytes A1 A1 are the double-byte blank, so a name made of these
  // counts as empty just like one of plain blanks.
  const Case cases[] = {
      {"  abcdefghijklmn", nullptr},
      {"abcdefghijklmnopq", "名字不能超过8个字"},
      {"\xA1\xA1\xA1\xA1", "组织名字不能空白"},
      {"   ", "组织名字不能空白"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drain();
    log.Notices.clear();
    OrgTable->OnFoundName(true, c.name);
    if (c.notice == nullptr) {
      EXPECT_EQ(Drain(), std::vector<std::string>{Byte(69) + c.name});
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(Drain().empty());
    }
  }
  OrgTable->OnFoundName(false, "abc");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(OrgTablesTest, AppointmentsCheckTheRankDigitAndTheMember) {
  OwnOrg({{1, Own().Id}});
  AddPlayer(5, "five").OrgId = 12;
  AddPlayer(6, "stranger").OrgId = 40;
  struct Case {
    std::string text;
    const char* notice;
    std::string sent;
  };
  // The prompt's text is the name's length in bytes, the mark @#@, the name and the new rank:
  // "4@#@five5" puts five at rank 5. The first number tells where the name ends. The character
  // hero is the own one and holds rank 1, which an appointment cannot change. A name outside the
  // roster is still sent, with id 0 and the name behind the rank.
  const Case cases[] = {
      {"4@#@five1", "请输入2~5数字", ""},
      {"4@#@five6", "请输入2~5数字", ""},
      {"4@#@five ", "位阶不能空白", ""},
      {"0@#@5", "姓名不能空白", ""},
      {"4@#@hero3", "帮主可以让位，位阶不能改变", ""},
      {"8@#@stranger3", "此人不是帮内人", ""},
      {"4@#@five5", "", Byte(72) + I(5) + Byte(5)},
      {"7@#@faraway2", "", Byte(72) + I(0) + Byte(2) + "faraway"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Drain();
    log.Notices.clear();
    OrgTable->OnAppointRank(true, c.text);
    EXPECT_EQ(LastNotice(), c.notice);
    const auto sent = Drain();
    EXPECT_EQ(sent.empty() ? std::string() : sent[0], c.sent);
  }
  EXPECT_EQ(stage.OrgTargetName, "faraway") << "the offline member's name is kept for the answer";
}

TEST_F(OrgTablesTest, TitlesNeedARankHolderOfTheOwnOrganisation) {
  OwnOrg({{1, Own().Id}, {4, 5}});
  AddPlayer(5, "five").OrgId = 12;
  AddPlayer(6, "six").OrgId = 12;
  Drain();
  OrgTable->OnGiveTitle(true, "3@#@six武师");
  EXPECT_EQ(LastNotice(), "此人位阶太低，不足封号");
  OrgTable->OnGiveTitle(true, "4@#@five ");
  EXPECT_EQ(LastNotice(), "封号不能空白");
  OrgTable->OnGiveTitle(true, "17@#@abcdefghijklmnopq武师");
  EXPECT_EQ(LastNotice(), "不可超过八个字");
  EXPECT_TRUE(Drain().empty());
  OrgTable->OnGiveTitle(true, "4@#@five武师");
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(77) + I(5) + "武师"});
  OrgTable->OnGiveTitle(true, "4@#@five\x01");
  EXPECT_TRUE(Drain().empty()) << "a title that fails the text gate is not sent";
}

TEST_F(OrgTablesTest, MoneyRecruitingAndTheInvitationAnswer) {
  OwnRole->Money = 1000;
  Drain();
  // The prompt's -1 (no number) goes nowhere; every typed amount goes, the
  // server judges it (0 and more than the money carried included).
  OrgTable->OnDonateAmount(true, -1);
  OrgTable->OnWithdrawAmount(true, -1);
  OrgTable->OnDonateAmount(false, 10);
  EXPECT_TRUE(Drain().empty());
  OrgTable->OnDonateAmount(true, 1001);
  OrgTable->OnDonateAmount(true, 0);
  OrgTable->OnWithdrawAmount(true, 0);
  OrgTable->OnWithdrawAmount(true, 1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Byte(73) + Byte(2) + I(1001), Byte(73) + Byte(2) + I(0),
                                               Byte(73) + Byte(1) + I(0), Byte(73) + Byte(1) + I(1)}));
  AddPlayer(5, "five").OrgId = 3;
  OrgTable->OnRecruitName(true, "five");
  EXPECT_EQ(LastNotice(), "此人已被招收");
  // Unlike an appointment, recruiting needs the player in the roster: an unknown name is refused
  // here instead of being sent with id 0.
  OrgTable->OnRecruitName(true, "nobody");
  EXPECT_EQ(LastNotice(), "此人目前不在线上");
  EXPECT_TRUE(Drain().empty());
  OrgTable->OnInvitationAnswer(false, 33);
  OrgTable->OnInvitationAnswer(true, 33);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Byte(79) + Byte(0) + I(33), Byte(79) + Byte(1) + I(33)}));
}

TEST_F(OrgTablesTest, RuleAndRankViewResults) {
  Drain();
  // A request needs both a true result and the name of a view: EditRule with true and ViewRank
  // with false send nothing, while below ViewRank asks with 2 and ViewRule with 3.
  OrgTable->OnRuleWindowResult(true, "EditRule");
  OrgTable->OnRuleWindowResult(false, "ViewRank");
  EXPECT_TRUE(Drain().empty());
  OrgTable->OnRuleWindowResult(true, "ViewRank");
  OrgTable->OnRankViewResult(true, "ViewRule");
  EXPECT_EQ(Drain(), (std::vector<std::string>{Byte(81) + Byte(2), Byte(81) + Byte(3)}));
}

}  // namespace
