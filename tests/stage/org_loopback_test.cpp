// The demo's organisation and party over loopback: the own character leads
// 演武队 with 柳青 and 石磊, a step of its walk sends one group move with the
// members' points in formation and the demo server walks them there; the
// organisation steward's event brings 白鹤's invitation, and accepting it
// answers 白鹤's id; the leader's 解散队伍 ends the party.
#include <gtest/gtest.h>

#include <string>

#include "chars/gk_manmanager.h"
#include "demo_life.h"
#include "demo_org_party.h"
#include "demo_org_steward.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "windows/gk_commandform.h"
#include "stage/scene_loopback_fixture.h"

namespace {

std::string OrgLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

using OrgLoopbackTest = SceneLoopbackTest;

TEST_F(OrgLoopbackTest, TheMembersFollowInFormationAndTheStewardsInvitationIsAccepted) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  testserver::SendDemoOrgParty(server, kOwnId);
  // The party is formed with the own character as its leader (42).
  server.Send(42, OrgLe(kOwnId, 4) + OrgLe(7, 2) + "演武队");
  // 柳青, 石磊 and 白鹤 come into view; the first two join the party.
  testserver::DemoBeat view;
  for (const testserver::DemoBeat& b : testserver::DemoLifeBeats())
    if (b.Type == 2 && view.Payload.empty()) view = b;
  server.Send(view.Type, view.Payload, testserver::SendOptions{testserver::Form::Long, {}, true});
  for (int32_t walker : {testserver::DemoWalkerA, testserver::DemoWalkerB})
    server.Send(47, std::string(1, '\x01') + OrgLe(static_cast<uint32_t>(walker), 4) + OrgLe(kOwnId, 4));
  ASSERT_TRUE(RunUntil([] {
    const Tgk_Group* g = GroupTable != nullptr ? GroupTable->LedFormation(kOwnId) : nullptr;
    return g != nullptr && g->Members.size() == 2;
  }));
  ASSERT_NE(OrgTable->Find(12), nullptr);
  EXPECT_EQ(OrgTable->Find(12)->Members[1].Id, kOwnId) << "the own character leads 演武堂";
  Tgk_Group& group = *GroupTable->LedFormation(kOwnId);
  ASSERT_NE(MapCharacters->OwnMan, nullptr);
  Tgk_Man& own = *MapCharacters->OwnMan;
  own.PlaceAt(800, 800, 4);
  while (server.TakeRequest()) {
  }
  // Straight up the map: facing 0, two members at (-22, 38) and (22, 38).
  group.WalkFormation(800, 600);
  ASSERT_EQ(own.Direction, 0);
  const std::string move = NextRequest(46);
  const std::string expected = std::string(1, '\x2E') + OrgLe(testserver::DemoWalkerA, 4) + OrgLe(778, 2) +
                               OrgLe(638, 2) + OrgLe(testserver::DemoWalkerB, 4) + OrgLe(822, 2) + OrgLe(638, 2);
  EXPECT_EQ(move, expected);
  ASSERT_TRUE(testserver::DemoAnswerOrgParty(server, move));
  ASSERT_TRUE(RunUntil([] {
    const Tgk_Man* a = MapCharacters->GetById(testserver::DemoWalkerA);
    return a != nullptr && a->TargetX == 778 && a->TargetY == 638;
  }));

  // The steward's event report: the server sends the invitation.
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoOrgStewardEvent, 0, {}, {0}));
  const std::string report = NextRequest(107);
  ASSERT_TRUE(testserver::DemoAnswerOrgParty(server, report));
  ASSERT_TRUE(RunUntil([] { return AskJoinOrgWindow != nullptr; }));
  EXPECT_EQ(AskJoinOrgWindow->OrgName(), "白鹤帮");
  EXPECT_EQ(AskJoinOrgWindow->InviterName, "白鹤");
  AskJoinOrgWindow->AcceptPress();
  EXPECT_FALSE(AskJoinOrgWindow);
  EXPECT_EQ(NextRequest(79), std::string("\x4F\x01") + OrgLe(testserver::DemoVisitor, 4));

  // The leader disbands the party (解散队伍, 39) and the demo server answers
  // (43): the group is gone and the own character is in no party, as the
  // dock's and the shipyard's menus ask.
  ASSERT_NE(own.PartyId, 0);
  // The command bar is kept by the game (the stage frees it with it).
  if (CommandBar == nullptr) CommandBar = new Tgk_CommandForm();
  CommandBar->ExecuteOwnCommand(2012);
  const std::string disband = NextRequest(39);
  EXPECT_EQ(disband, std::string(1, '\x27'));
  ASSERT_TRUE(testserver::DemoAnswerOrgParty(server, disband, kOwnId));
  ASSERT_TRUE(RunUntil([&own] { return own.PartyId == 0; }));
  EXPECT_EQ(GroupTable->LedFormation(kOwnId), nullptr);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
