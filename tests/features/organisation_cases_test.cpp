// Organisation and faction tables and the organisation prompts' answers:
// the headquarters owner list, the ranking head and contest switch, and
// the requests and refusals of the name prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/gk_partymanager.h"
#include "features/orgs/org_windows.h"
#include "features/events/dov_pop5.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "features/orgs/faction_windows.h"
#include "windows/org_name_entry.h"
#include "stage/world_message_fixture.h"

namespace {

// Plays server messages into the organisation, group and faction tables and presses the buttons of
// their windows, then compares the exact bytes sent and the last notice shown. Send delivers a
// message, Drain takes the requests out, and Clear throws away what setup left behind, so it
// belongs right before the step under test. The first fixture works on the tables and prompt
// answers; the second adds a menu handler; the third adds the command bar and prompts and founds a
// faction with the own character as master. Windows live in global pointers that turn false once
// closed.
class OrganisationCases : public WorldMessageTest {
 protected:
  static std::string I(uint32_t v) { return Le32(v); }
  // The own character in organisation 12 with the rank holders given.
  Tgk_Organization& OwnOrg(std::initializer_list<std::pair<size_t, int32_t>> slots) {
    Tgk_Organization& o = *OrgTable->GetByIndex(OrgTable->AddOrg(12));
    // The rank follows from the slot: slot 1 holds the leader with rank 1, slot 4 gives rank 3.
    for (const auto& [slot, id] : slots) o.Members[slot] = {id, Tgk_Organization::SlotRank(slot)};
    Player(Own().Id)->OrgId = 12;
    OwnRole->SetOrganisationId(12);
    return o;
  }
  void Clear() {
    Drain();
    log.Notices.clear();
  }
};

// A shorter owner list leaves the entries above its count as they were.
TEST_F(OrganisationCases, HeadquartersOwnersKeepTheEntriesAboveTheCount) {
  // After the sub number 6 come a count and that many two-byte ids, stored from entry 1 on. The
  // second list has count 1, so it replaces 11 by 21 and leaves 12 and 13.
  Send(157, Byte(6) + Byte(3) + W(11) + W(12) + W(13));
  Send(157, Byte(6) + Byte(1) + W(21));
  EXPECT_EQ(OrgTable->HqOwnerIds[1], 21);
  EXPECT_EQ(OrgTable->HqOwnerIds[2], 12);
  EXPECT_EQ(OrgTable->HqOwnerIds[3], 13);
}

TEST_F(OrganisationCases, TheBidGoesOutForEveryHeadquartersUpToNine) {
  Clear();
  // Headquarters 9 is the top of the range. The amount goes out in eight bytes, low half first, as
  // I(1) + I(0). Minus 5 sends nothing, so a single message is left to drain.
  OrgTable->SelectedHq = 9;
  OrgTable->OnBidAmount(true, 1);
  OrgTable->OnBidAmount(true, -5);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(146) + Byte(2) + Byte(9) + I(1) + I(0)});
}

TEST_F(OrganisationCases, TheRankingHeadAndTheContestSwitchFollowTheirMessages) {
  Send(47, Byte(3) + W(321));
  EXPECT_EQ(OrgTable->TopOrgId, 321);
  Send(47, Byte(6) + Byte(1));
  // Sent while the switch is 1, so a wrong reset to 0 would show.
  Send(47, Byte(6) + Byte(3));
  EXPECT_EQ(FactionTable->FactionContestOff, 1) << "a value other than 1 and 2 changes nothing";
  Send(47, Byte(6) + Byte(2));
  EXPECT_EQ(FactionTable->FactionContestOff, 0);
}

// The name prompts: who is looked up, what each refusal says and the exact
// request of each answer.
TEST_F(OrganisationCases, NamePromptsLookUpThePlayerAndSendItsId) {
  OwnOrg({{1, Own().Id}});
  AddPlayer(5, "five").OrgId = 12;
  AddPlayer(6, "free");
  enum Prompt { Recommend, HandOver, Recruit };
  struct Case {
    Prompt prompt;
    std::string name;
    std::string notice;
    std::string sent;
  };
  // FIVE and Free find five and free: the lookup ignores case. Handing over to hero is refused
  // because that is the own character. An empty last column means that no request may leave.
  const Case cases[] = {
      {Recommend, "nobody", "此人目前不在线上", ""},
      {Recommend, "FIVE", "", Byte(68) + I(5)},
      {HandOver, "nobody", "此人目前不在线上", ""},
      {HandOver, "hero", "你已经是帮主了", ""},
      {HandOver, "five", "", Byte(71) + I(5)},
      {Recruit, "Free", "招收讯息已送出", Byte(78) + I(6)},
      {Recruit, "five", "此人已被招收", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " prompt " + std::to_string(c.prompt));
    Clear();
    switch (c.prompt) {
      case Recommend: OrgTable->OnRecommendName(true, c.name); break;
      case HandOver: OrgTable->OnHandOverName(true, c.name); break;
      case Recruit: OrgTable->OnRecruitName(true, c.name); break;
    }
    EXPECT_EQ(LastNotice(), c.notice);
    const auto sent = Drain();
    EXPECT_EQ(sent.empty() ? std::string() : sent[0], c.sent);
    EXPECT_LE(sent.size(), 1u);
  }
  Clear();
  // The names are valid ones from the cases above, so only the false answer can keep the requests
  // back.
  OrgTable->OnRecommendName(false, "five");
  OrgTable->OnHandOverName(false, "five");
  OrgTable->OnRecruitName(false, "free");
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(OrganisationCases, TitleRefusalsForNamesAndMembersOfOtherOrganisations) {
  OwnOrg({{1, Own().Id}, {4, 5}});
  AddPlayer(6, "outsider").OrgId = 40;
  struct Case {
    std::string text;
    std::string notice;
  };
  // The digit before @#@ is the length of the name, as name and title follow without a gap:
  // 6@#@nobody武师 is nobody with the title 武师, and 0@#@武师 has no name at all.
  const Case cases[] = {
      {"0@#@武师", "姓名不能空白"},
      {"6@#@nobody武师", "此人目前不在线上"},
      {"8@#@outsider武师", "此人不是帮内人"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Clear();
    OrgTable->OnGiveTitle(true, c.text);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_TRUE(Drain().empty());
  }
  Clear();
  OrgTable->OnGiveTitle(false, "4@#@five武师");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(OrganisationCases, TheRankViewsChangeRankOpensTheAppointmentForm) {
  OrgRankFormWindow.reset();
  OrgTable->OnRankViewResult(true, "ChangeRank");
  ASSERT_TRUE(OrgRankFormWindow);
  EXPECT_EQ(OrgRankFormWindow->Mode, 2) << "appointment mode";
  EXPECT_TRUE(OrgRankFormWindow->Visible);
  OrgRankFormWindow.reset();
  Clear();
  OrgTable->OnRankViewResult(false, "ViewRule");
  OrgTable->OnRankViewResult(true, "EditRule");
  EXPECT_TRUE(Drain().empty());
}

// Groups come back from the parties of the map characters: one per party,
// made for its leader with the party name, the others as members in roster
// order, and the own character's group becomes the own group.
TEST_F(OrganisationCases, GroupsAreRebuiltFromThePartiesOfTheMapCharacters) {
  Tgk_Party& party = *PartyTable->GetByIndex(PartyTable->AddParty(9));
  party.SetLeader(5, "band");
  // The leader 5 is added second, so a rebuild that took the first character it met for the leader
  // would fail.
  for (int32_t id : {6, 5, 7}) AddOther(id, "m" + std::to_string(id));
  for (int32_t id : {5, 6, 7, Own().Id}) Player(id)->PartyId = 9;
  Own().PartyId = 9;
  GroupTable->Clear();
  GroupTable->RebuildFromParties();
  Tgk_Group* g = GroupTable->FindByLeader(5);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name, "band");
  EXPECT_EQ(g->Members.size(), 3u);
  EXPECT_TRUE(g->HasMember(6) && g->HasMember(7) && g->HasMember(Own().Id));
  EXPECT_FALSE(g->HasMember(5)) << "the leader is never a member";
  EXPECT_EQ(GroupTable->LiveCount, 1);
  EXPECT_EQ(GroupTable->OwnGroup, g);
  EXPECT_EQ(Man(5)->GroupLeader, 1);
  // Removing the group empties its slot but keeps the high-water count.
  const int high = GroupTable->HighWater;
  GroupTable->RemoveGroup(5);
  EXPECT_EQ(GroupTable->HighWater, high);
  EXPECT_EQ(GroupTable->LiveCount, 0);
  EXPECT_EQ(GroupTable->OwnGroup, nullptr);
  // The characters point at their group, so those pointers have to be cleared with it, or they
  // would lead to an emptied slot.
  EXPECT_EQ(Man(6)->Group, nullptr);
  EXPECT_EQ(Man(5)->GroupLeader, 0);
}

TEST_F(OrganisationCases, TheOwnCharacterLeavingItsPartyIsTold) {
  AddOther(5, "lead");
  // Makes the group of leader 5 from party 9, named band; the next message puts the own character
  // in. After the own character leaves, the leader is still there, so the group lives on with an
  // empty member list.
  Send(42, Le32(5) + W(9) + "band");
  Send(47, Byte(1) + Le32(static_cast<uint32_t>(Own().Id)) + Le32(5));
  ASSERT_EQ(GroupTable->OwnGroup, GroupTable->FindByLeader(5));
  Send(45, Le32(static_cast<uint32_t>(Own().Id)));
  EXPECT_EQ(LastNotice(), "你已经离开队伍");
  EXPECT_EQ(GroupTable->OwnGroup, nullptr);
  ASSERT_NE(GroupTable->FindByLeader(5), nullptr);
  EXPECT_TRUE(GroupTable->FindByLeader(5)->Members.empty());
}

// ---- the rank view, the rule window and the rank form ----

TEST_F(OrganisationCases, TheRankViewOfAHeadquartersOwnerAsksForTheFeedAmount) {
  struct Case {
    uint16_t owner;  // owner of headquarters 3
    bool flagged;
  };
  // The own organisation is 12: as owner of headquarters 3 it is flagged and asks with 155, 33;
  // with 40 as owner neither happens.
  for (const Case& c : {Case{12, true}, Case{40, false}}) {
    SCOPED_TRACE(c.owner);
    OwnOrg({{1, Own().Id}});
    OrgTable->HqOwnerIds[3] = c.owner;
    Clear();
    Send(88, W(0) + I(0) + I(0) + W(0));
    ASSERT_TRUE(OrgRankWindow);
    EXPECT_EQ(OrgRankWindow->HqFlag, c.flagged);
    const auto sent = Drain();
    const bool asked = std::find(sent.begin(), sent.end(), Byte(155) + Byte(33)) != sent.end();
    EXPECT_EQ(asked, c.flagged);
    OrgRankWindow->ClosePress();
    EXPECT_FALSE(OrgRankWindow);
    // OwnOrg adds 12 anew in each round, so the entry of this round has to go.
    OrgTable->RemoveOrganization(12);
  }
}

TEST_F(OrganisationCases, TheLeadersRanksButtonOpensTheAppointmentForm) {
  OwnOrg({{1, Own().Id}});
  Send(88, W(0) + I(0) + I(0) + W(0));
  ASSERT_TRUE(OrgRankWindow);
  Clear();
  OrgRankWindow->RanksPress();
  EXPECT_FALSE(OrgRankWindow);
  EXPECT_TRUE(log.Notices.empty());
  ASSERT_TRUE(OrgRankFormWindow);
  EXPECT_EQ(OrgRankFormWindow->Mode, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(36) + Byte(5) + Byte(1)});
}

TEST_F(OrganisationCases, TheRulesPayloadJoinsBothLinesAfterTheNumber) {
  OwnOrg({{1, Own().Id}});
  const std::string longRule(60, 'r');
  // A rule comes as number, length and text, and rules may be left out: only 1 and 11 are sent.
  Send(89, Byte(1) + Byte(60) + longRule + Byte(11) + Byte(3) + "end");
  ASSERT_TRUE(OrgRuleWindow);
  // The first line takes 47 of the 60 characters after the prefix, which leaves 13 for the second
  // line. The payload has to join them again and drop the prefix; it names all 15 rules, an unset
  // one with length 0.
  EXPECT_EQ(OrgRuleWindow->Lines[1][0], "1." + std::string(47, 'r'));
  EXPECT_EQ(OrgRuleWindow->Lines[11][0], "11.end");
  std::string expected;
  for (int n = 1; n <= 15; ++n) {
    const std::string text = n == 1 ? longRule : n == 11 ? std::string("end") : std::string();
    expected += Byte(n) + Byte(static_cast<int>(text.size())) + text;
  }
  EXPECT_EQ(OrgRuleWindow->RulesPayload(), expected);
}

TEST_F(OrganisationCases, TheRuleWindowSendsRulesOnlyWhenOneChanged) {
  OwnOrg({{1, Own().Id}});
  Send(89, Byte(1) + Byte(3) + "old");
  ASSERT_TRUE(OrgRuleWindow);
  // The editor giving back the same rule changes nothing.
  OrgRuleWindow->EditorResult(1, true, "1.old");
  EXPECT_FALSE(OrgRuleWindow->Modified);
  Clear();
  OrgRuleWindow->ClosePress();
  EXPECT_FALSE(OrgRuleWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(36) + Byte(5) + Byte(1)}) << "nothing changed: no rules";
  // A changed rule goes out with the ranks button, which then asks for the
  // rank view.
  Send(89, Byte(1) + Byte(3) + "old");
  ASSERT_TRUE(OrgRuleWindow);
  OrgRuleWindow->EditorResult(1, true, "1.new");
  EXPECT_TRUE(OrgRuleWindow->Modified);
  EXPECT_EQ(OrgRuleWindow->Lines[1][0], "1.new");
  Clear();
  OrgRuleWindow->RanksPress();
  EXPECT_FALSE(OrgRuleWindow);
  const auto sent = Drain();
  std::vector<int> types;
  // A plain char can be signed, so a type above 127 needs the cast to come out as itself.
  for (const auto& m : sent) types.push_back(static_cast<uint8_t>(m[0]));
  EXPECT_EQ(std::count(types.begin(), types.end(), 70), 1);
  EXPECT_NE(std::find(sent.begin(), sent.end(), Byte(81) + Byte(2)), sent.end()) << "the rank view is asked for";
  EXPECT_NE(std::find(sent.begin(), sent.end(), Byte(36) + Byte(5) + Byte(1)), sent.end());
}

TEST_F(OrganisationCases, TheRankFormsTitleModeClosesOnOkAndCancelAnswersNothing) {
  OpenOrgRankForm(1);
  ASSERT_TRUE(OrgRankFormWindow);
  EXPECT_EQ(OrgRankFormWindow->SecondMax, 10u);
  std::vector<std::pair<bool, std::string>> answers;
  OrgRankFormWindow->Answer = [&answers](bool ok, const std::string& text) { answers.emplace_back(ok, text); };
  // Blanks at both ends are cut before the length is counted: ab gives 2, hence the answer
  // 2@#@ab武师.
  OrgRankFormWindow->NameText = "  ab ";
  OrgRankFormWindow->SecondText = " 武师 ";
  OrgRankFormWindow->OkPress();
  EXPECT_FALSE(OrgRankFormWindow) << "title mode: freed after its answer";
  OpenOrgRankForm(2);
  ASSERT_TRUE(OrgRankFormWindow);
  OrgRankFormWindow->Answer = [&answers](bool ok, const std::string& text) { answers.emplace_back(ok, text); };
  OrgRankFormWindow->CancelPress();
  EXPECT_FALSE(OrgRankFormWindow);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], std::make_pair(true, std::string("2@#@ab武师")));
  EXPECT_EQ(answers[1], std::make_pair(false, std::string()));
}

// ---- the invitation, the members online and the expel window ----

TEST_F(OrganisationCases, TheInvitationReadsTheThirdNumberBeforeTheSixtyFourBitSecond) {
  // In the record the first number lies at 276, the third at 280 and the 64-bit second at 284. The
  // rules start at 292 with 101 bytes each, so rule 15 lies at 292 + 101 * 14 = 1706 and begins
  // with its length.
  std::string record(Tgk_AskJoinOrgForm::RecordSize, '\0');
  record.replace(276, 4, I(7));
  record.replace(280, 4, I(9));
  // The low half comes first. Its top bit is set, so a reader that took it as signed would spoil
  // the high half 2.
  record.replace(284, 8, I(0x89ABCDEF) + I(2));
  record.replace(292 + 101 * 14, 4, Byte(3) + "end");
  Send(84, I(33) + record);
  ASSERT_TRUE(AskJoinOrgWindow);
  EXPECT_EQ(AskJoinOrgWindow->FirstNumber(), 7);
  EXPECT_EQ(AskJoinOrgWindow->ThirdNumber(), 9);
  EXPECT_EQ(AskJoinOrgWindow->SecondNumber(), (int64_t{2} << 32) + 0x89ABCDEF);
  EXPECT_EQ(AskJoinOrgWindow->RuleText(15), "15.end");
  AskJoinOrgWindow->AcceptPress();
  EXPECT_FALSE(AskJoinOrgWindow);
}

TEST_F(OrganisationCases, PickingAnotherMemberOnlineWhispersToHimAndCloses) {
  AddPlayer(5, "five");
  // An entry is a name with its length in front, then the rank and a byte 0. Rows count from 1, so
  // row 3 is far, who is not in the roster, and row 1 is five.
  Send(92, Byte(4) + "five" + Byte(3) + Byte(0) + Byte(4) + "hero" + Byte(1) + Byte(0) + Byte(3) + "far" + Byte(4) +
               Byte(0));
  ASSERT_TRUE(OrgOnlineWindow);
  EXPECT_EQ(OrgOnlineWindow->Ranks, (std::vector<std::string>{"3", "1", "4"}));
  OrgOnlineWindow->RowPress(3);
  EXPECT_TRUE(OrgOnlineWindow) << "a name outside the roster does nothing";
  OrgOnlineWindow->RowPress(1);
  EXPECT_FALSE(OrgOnlineWindow);
  EXPECT_EQ(bar.WhisperTarget, 5);
}

TEST_F(OrganisationCases, TheExpelWindowClosesOnAnEmptyNameAndAsksForTheList) {
  OwnOrg({{1, Own().Id}});
  OpenExpelWindow();
  ASSERT_TRUE(ExpelWindow);
  EXPECT_FALSE(ExpelListWanted) << "opening clears the wish";
  Clear();
  ExpelWindow->NameText = "";
  ExpelWindow->Expel();
  EXPECT_FALSE(ExpelWindow);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty());
  OpenExpelWindow();
  ExpelWindow->ListPress();
  EXPECT_FALSE(ExpelWindow);
  EXPECT_TRUE(ExpelListWanted);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(79) + Byte(7)});
  OpenExpelWindow();
  ExpelWindow->CancelPress();
  EXPECT_FALSE(ExpelWindow);
  EXPECT_TRUE(Drain().empty());
  ExpelListWanted = false;
}

// ---- the NPC talk ----

class OrganisationWindowCases : public OrganisationCases {
 protected:
  OrganisationWindowCases() { GameMenuHandler = &handler; }
  // The order matters: the windows close first, the handler then carries out what closing put off,
  // and only after that is the global cleared, before the member it points at is destroyed.
  ~OrganisationWindowCases() override {
    CloseOrgWindows();
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    GameMenuHandler = nullptr;
    OrgTable->SelectedHq = 0;
    OrgTable->HqOwnerIds = {};
  }
  Tgk_MenuHandler handler;
};

TEST_F(OrganisationWindowCases, EachStoryHasItsNumberOfLines) {
  // Both tables are indexed by kind - 17, for the 24 kinds from 17 to 40. Kind 27 is entry 10: 3
  // lines and timeout group 0, the only 0 in the table.
  const int32_t counts[24] = {5, 7, 10, 9, 7, 9, 11, 8, 4, 3, 3, 4, 11, 2, 4, 4, 5, 6, 3, 4, 4, 7, 7, 5};
  const uint8_t groups[24] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 6, 6, 7, 7, 7, 7, 7, 8, 8, 9, 9, 10, 10};
  for (uint8_t kind = 17; kind <= 40; ++kind) {
    EXPECT_EQ(TMir_NpcTalk::StoryLineCount(kind), counts[kind - 17]) << int(kind);
    EXPECT_EQ(TMir_NpcTalk::StoryTimeoutGroup(kind), groups[kind - 17]) << int(kind);
  }
}

TEST_F(OrganisationWindowCases, TheThirdStoryOfGroupFiveEndsWithItsMessageAndNoPopup) {
  ASSERT_NE(OpenNpcTalk(27, std::string(), 0), nullptr);
  Drain();
  // Story 27 has three lines, so two clicks lead to the last one and the third ends the talk with
  // its message.
  for (int i = 1; i <= 2; ++i) {
    OrgTalkWindow->ArrowClick();
    ASSERT_TRUE(OrgTalkWindow) << i;
  }
  EXPECT_TRUE(Drain().empty());
  OrgTalkWindow->ArrowClick();
  EXPECT_FALSE(OrgTalkWindow);
  EXPECT_EQ(EventListPopup, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x9B) + Byte(0x1C) + Byte(0x02) + Byte(0x05)});
}

TEST_F(OrganisationWindowCases, TheGuardTalksOnlyToTheLeader) {
  Tgk_Organization& o = OwnOrg({{4, Own().Id}});
  Send(181, Byte(9) + std::string(72, '\0'));
  EXPECT_FALSE(OrgTalkWindow) << "rank 3: no talk";
  // The own character moves from slot 4 to slot 1 by hand and the same message is sent again, so
  // the rank alone decides.
  o.Members[4] = {};
  o.Members[1] = {Own().Id, 1};
  Send(181, Byte(9) + std::string(72, '\0'));
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Question, "您好，想查询什么？");
  EXPECT_EQ(OrgTalkWindow->Lines, (std::vector<std::string>{"1.查询攻坛时间", "2.取消"}));
}

TEST_F(OrganisationWindowCases, TheSpeakersNameIsCentredUnderThePortrait) {
  ASSERT_NE(OpenNpcTalk(1, std::string(), 0), nullptr);
  TMir_NpcTalk& t = *OrgTalkWindow;
  struct Case {
    std::string name;
    int32_t dx;
  };
  // The name starts left of 102 by half its width, at 7 pixels a letter with the half cut: 3
  // letters give 21 / 2 = 10, 5 letters 35 / 2 = 17.
  for (const Case& c : {Case{"abc", 102 - 10}, Case{"abcde", 102 - 17}, Case{"", 102}}) {
    t.SetSpeakerName(c.name);
    EXPECT_EQ(t.NameX, t.Left + c.dx) << c.name;
    EXPECT_EQ(t.NameY, t.Top + 211);
    EXPECT_EQ(t.SpeakerName, c.name);
  }
}

TEST_F(OrganisationWindowCases, TheSiegeTalkAsksWithTheHeadquartersName) {
  OrgTable->SelectedHq = 2;
  Send(181, Byte(10));
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Lines, (std::vector<std::string>{"1.加入攻方", "2.加入守方", "3.观战", "4.取消"}));
  EXPECT_EQ(OrgTalkWindow->SpeakerName, "总坛看守员");
  EXPECT_EQ(handler.ModalForm, OrgTalkWindow.get()) << "the talk is modal";
}

// ---- the item transfer window ----

TEST_F(OrganisationWindowCases, DonatedMaterialsCountByTheirTable) {
  struct Case {
    uint16_t id;
    int32_t material;  // 0 wood, 1 stone, 2 steel, 3 charcoal; -1 none
    int32_t value;
  };
  // Several ids sit at the edge of a range: 44021 still counts as steel and 44022 as nothing;
  // 44161 is charcoal and 44162 nothing, yet 44168 counts again.
  const Case cases[] = {
      {44151, 0, 60},  {44156, 0, 1},   {44001, 1, 60},  {44006, 1, 2},   {44007, 1, 1},    {44008, 2, 60},
      {44014, 2, 1},   {44015, 2, 200}, {44021, 2, 4},   {44157, 3, 10},  {44158, 3, 40},   {44161, 3, 300},
      {44168, 3, 300}, {44022, -1, 0},  {44162, -1, 0},  {44150, -1, 0},  {40805, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int32_t material = -1, value = 0;
    EXPECT_EQ(TMir_ItemForm::MaterialOf(c.id, material, value), c.material >= 0);
    if (c.material >= 0) {
      EXPECT_EQ(material, c.material);
      EXPECT_EQ(value, c.value);
    }
    TMir_ItemForm w(1);
    // Three added and one taken back leave two: 44015 gives 600 - 200 = 400 steel. An id without a
    // material leaves all four sums at 0. Each case has a fresh window, because the sums build up.
    w.AddMaterialValue(c.id, 3);
    w.AddMaterialValue(c.id, -1);
    for (int32_t m = 0; m < 4; ++m) {
      EXPECT_EQ(w.Donated[m], m == c.material ? 2 * c.value : 0) << m;
    }
  }
  for (uint16_t id : {44001, 44021, 44151, 44161, 44168}) EXPECT_TRUE(TMir_ItemForm::Donatable(id)) << id;
  for (uint16_t id : {44000, 44022, 44150, 44162, 44167, 44169}) EXPECT_FALSE(TMir_ItemForm::Donatable(id)) << id;
}

TEST_F(OrganisationWindowCases, TheDonationsOkSendsTheFilledSlotsInRowOrderOnce) {
  OpenItemWindow(1, std::string());
  ASSERT_TRUE(ItemWindow);
  TMir_ItemForm& w = *ItemWindow;
  ASSERT_EQ(w.Slots.size(), 24u);
  FrameNow += 1000;
  Clear();
  w.OkClick();
  EXPECT_TRUE(Drain().empty()) << "no filled slot: nothing";
  // Slot 9 is filled before slot 2, yet 2 goes out first. A slot sends its item, its count and its
  // last value, here 7; the third value, 4, stays behind. The empty click above started no wait,
  // since this one sends at the same clock time.
  w.Slots[9] = {44157, 3, 4, 7};
  w.Slots[2] = {44001, 1, 4, 0};
  w.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x93) + Byte(0x02) + W(44001) + W(1) + Byte(0) + W(44157) + W(3) +
                                              Byte(7)});
  for (const auto& slot : w.Slots) EXPECT_EQ(slot.Page, 0) << "the slots are emptied";
  w.Slots[0] = {44001, 1, 4, 0};
  w.OkClick();
  EXPECT_TRUE(Drain().empty()) << "within a second of the last send";
  w.ClosePress();
}

// ---- headquarters lists, booking ----

TEST_F(OrganisationWindowCases, TheBidListsThumbFollowsTheFirstRowAndRowsAreSelected) {
  std::string data;
  // A bid is a name with its length and an eight-byte number. With 15 rows and 11 visible the
  // first row can go from 0 to 4, which is the 4 in the thumb's formula.
  for (int i = 1; i <= 15; ++i) data += Byte(1) + "o" + I(static_cast<uint32_t>(i)) + I(0);
  Send(180, Byte(1) + Byte(2) + data);
  ASSERT_TRUE(OrgBidWindow);
  TMir_OrgCompetePrice& w = *OrgBidWindow;
  EXPECT_EQ(w.Visible, 11);
  w.ScrollDown();
  w.ScrollDown();
  EXPECT_EQ(w.FirstVisible, 2);
  EXPECT_EQ(w.ThumbY, 100 + 205 * 2 / 4);
  // The added 1 makes up for the cut division: reckoned back and rounded down, 153 * 4 / 205 would
  // give row 2, while 154 * 4 / 205 gives 3.
  w.DragThumb(100 + 205 * 3 / 4 + 1);
  EXPECT_EQ(w.FirstVisible, 3);
  // A press on the track above the thumb goes one row up.
  w.MouseDown(0, w.Left + 524, w.Top + 101);
  EXPECT_EQ(w.FirstVisible, 2);
  // A press in the zone of visible row 1 (x 80..504, y 130..146) selects it.
  w.MouseDown(0, w.Left + 90, w.Top + 135);
  EXPECT_EQ(w.Selected, 3);
  w.ClosePress();
  EXPECT_FALSE(OrgBidWindow);
}

TEST_F(OrganisationWindowCases, SlotTextsOutsideTheRangeAreEmptyAndAnUnheldBookingChoosesNothing) {
  OrgTable->SelectedHq = 4;
  // The message brings one number and no booking pairs, so the booking text stays empty, no slot
  // is taken and the tag is -1, nothing chosen.
  Send(181, Byte(11) + W(45292));
  ASSERT_TRUE(SetSiegeDayWindow);
  TMir_SetOrgFightDay& w = *SetSiegeDayWindow;
  EXPECT_EQ(w.BookingText, "");
  EXPECT_EQ(w.SlotText(0), "");
  EXPECT_EQ(w.SlotText(11), "");
  // The day is padded to 12 characters before the time. The sum here needs a day text of at most
  // 12, as the unsigned difference would otherwise wrap to a huge count.
  EXPECT_EQ(w.SlotText(5), w.DayText + std::string(12 - w.DayText.size(), ' ') + "22:00°23:30");
  w.OpenTimes();
  ASSERT_NE(w.Pop, nullptr);
  EXPECT_EQ(w.Pop->LineTexts[2], "16:00°17:30");
  EXPECT_EQ(w.Pop->LineTexts[5], "22:00°23:30");
  EXPECT_EQ(w.Pop->Tag, -1);
  for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_FALSE(w.Pop->Taken(slot)) << "missing pairs book nothing";
  Clear();
  w.CancelClick();
  EXPECT_FALSE(SetSiegeDayWindow);
  EXPECT_TRUE(Drain().empty());
}

// ---- the faction command window ----

class FactionCommandCases : public OrganisationWindowCases {
 protected:
  static constexpr uint16_t kFaction = 120;
  FactionCommandCases() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    CommandBar = &command;
    if (Player(Own().Id) == nullptr) AddPlayer(Own().Id, "hero");
    OwnRole->SetFactionId(kFaction);
    FactionTable->FoundFaction(Own().Id, kFaction, "演武门");
  }
  // The windows go while the bar and the boxes still stand. Those are members and die after this
  // body, so the globals let go of them first; the base destructor then takes down the menu
  // handler.
  ~FactionCommandCases() override {
    CloseOrgWindows();
    handler.ApplyDeferred();
    CommandBar = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_CommandForm command;
};

// What each command of the master sends, whether it closes the window first
// and what the next member-list pick will do.
TEST_F(FactionCommandCases, EachCommandSendsItsRequestAndClosesOrStays) {
  struct Case {
    int32_t code;
    int type, sub;
    bool stays;
    int32_t pending;  // -1 unchanged
  };
  // Commands 104, 108, 109 and 201 send the same request 161, 36; only the pending number 4, 1, 2
  // or 3 tells later what the pick from the member list is for. 111 and 112 share 153, 41 in the
  // same way.
  const Case cases[] = {
      {102, 161, 8, false, -1},  {103, 161, 37, false, -1}, {104, 161, 36, false, 4},  {105, 161, 9, true, -1},
      {106, 161, 22, false, -1}, {107, 161, 10, false, -1}, {108, 161, 36, false, 1},  {109, 161, 36, false, 2},
      {110, 161, 24, false, -1}, {111, 153, 41, false, 111}, {112, 153, 41, false, 112}, {113, 161, 9, true, -1},
      {201, 161, 36, false, 3},  {203, 161, 23, false, -1}, {301, 161, 9, true, -1},  {302, 161, 8, false, -1},
      {305, 161, 21, false, -1}, {307, 161, 24, false, -1}, {310, 161, 34, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The round before may have left its window open, as 105 does, and closing may be put off;
    // each command has to start from a new window.
    CloseOrgWindows();
    handler.ApplyDeferred();
    OpenFactionWindow();
    ASSERT_TRUE(FactionWindow);
    command.PendingFactionAction = -1;
    Clear();
    FactionWindow->ExecuteCommand(c.code);
    // Closing is put off to the handler, so the window can be judged only after this.
    handler.ApplyDeferred();
    EXPECT_EQ(LastNotice(), "");
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(c.type) + Byte(c.sub)});
    EXPECT_EQ(static_cast<bool>(FactionWindow), c.stays);
    EXPECT_EQ(command.PendingFactionAction, c.pending);
    // 113 sends the same bytes as 105 and 301; the mark on the window tells it apart.
    if (c.code == 113 && FactionWindow) {
      EXPECT_EQ(FactionWindow->MergeConfirm, 1);
    }
  }
}

TEST_F(FactionCommandCases, CommandsOfOthersAndNominationsWithAMasterAreRefused) {
  OpenFactionWindow();
  // The master's nomination check: a faction with a master.
  Clear();
  // The own character is the master the faction was founded with, so the nomination is refused,
  // and this refusal closes the window, unlike those below.
  FactionWindow->ExecuteCommand(308);
  handler.ApplyDeferred();
  EXPECT_EQ(LastNotice(), "掌门尚在，勿轻举妄动");
  EXPECT_FALSE(FactionWindow);
  EXPECT_TRUE(Drain().empty());
  // A plain member is no master and holds no duty: every refusal keeps the
  // window open on its tab.
  FactionTable->SetMaster(kFaction, 5);
  OpenFactionWindow();
  struct Case {
    int32_t code;
    const char* notice;
  };
  for (const Case& c : {Case{102, "你不是掌门人"}, Case{113, "你不是掌门人"}, Case{201, "无权使用此指令"},
                        Case{204, "无权使用此指令"}}) {
    SCOPED_TRACE(c.code);
    Clear();
    FactionWindow->ExecuteCommand(c.code);
    handler.ApplyDeferred();
    EXPECT_EQ(LastNotice(), c.notice);
    ASSERT_TRUE(FactionWindow);
    EXPECT_TRUE(Drain().empty());
  }
  // A faction without a master may count its nomination votes.
  FactionTable->ClearMaster(kFaction);
  Clear();
  // The same command as at the start, now from a plain member: without a master it sends 161, 28
  // and closes the window.
  FactionWindow->ExecuteCommand(308);
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(161) + Byte(28)});
  EXPECT_FALSE(FactionWindow);
}

TEST_F(FactionCommandCases, TheMailCommandAsksBeforeItCostsTheFactionMoney) {
  OpenFactionWindow();
  Clear();
  // The window gives way to the shared confirm box, and no request has left while its question
  // stands, as a letter costs the faction a hundred liang for each member.
  FactionWindow->ExecuteCommand(202);
  handler.ApplyDeferred();
  EXPECT_FALSE(FactionWindow);
  EXPECT_EQ(confirm.Question, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？");
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
