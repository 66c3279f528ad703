// The game-master panel: labels by id, rights, the prompt chains and their
// requests, the lists and the special-function choice.
#include "windows/vrn_gmform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "battle/bx.h"
#include "chars/gk_npcmanager.h"
#include "net/key_schedule.h"
#include "ui/gk_textinputform.h"

namespace {

class GmPanelTest : public ItemServicesTest {
 protected:
  GmPanelTest() { PendingTargetId = 0; }
  ~GmPanelTest() override {
    FreeGmWindows();
    GmGroundSwitch = GmMonitorSwitch = 0;
  }
  VRN_GMForm& Panel(int32_t ownId) {
    Own().Id = ownId;
    OpenGmPanel();
    return *GmPanel;
  }
  // The game-master requests (115) sent since the last call.
  std::vector<std::string> Gm() { return Sent(115, 64); }
  static std::string Req(int32_t target, uint8_t command, const std::string& rest = "") {
    return Bt(115) + I(static_cast<uint32_t>(target)) + Bt(command) + rest;
  }
  // The panel's own prompts answer like the shared one.
  static void AnswerPrompt(Tgk_TextInputForm& p, bool ok, int32_t n) {
    ASSERT_TRUE(p.NumberCallback);
    p.NumberCallback(p.Context, ok, n);
  }
};

TEST_F(GmPanelTest, LabelsFollowTheOwnId) {
  EXPECT_TRUE(VRN_GMForm::LabelsFor(69).empty());
  EXPECT_TRUE(VRN_GMForm::LabelsFor(401).empty());
  const auto a = VRN_GMForm::LabelsFor(70);
  const auto b = VRN_GMForm::LabelsFor(81);
  const auto c = VRN_GMForm::LabelsFor(200);
  ASSERT_EQ(a.size(), 22u);
  EXPECT_EQ(a[0], "禁言");
  EXPECT_EQ(b[8], "帮玩家改名字");
  EXPECT_EQ(a[8], "帮玩家改名字(无此权限)");
  EXPECT_EQ(c[0], "禁言(无此权限)");
  EXPECT_EQ(b[12], "无");
  EXPECT_EQ(c[18], std::string("解锁") + "(无此权限)");
  EXPECT_EQ(VRN_GMForm::CodeOfRow(6), 22);
  EXPECT_EQ(VRN_GMForm::CodeOfRow(19), 18);
  VRN_GMForm& p = Panel(81);
  EXPECT_EQ(p.Count, 22);
  EXPECT_EQ(p.VisibleRows, 12);
  EXPECT_TRUE(handler.ModalForm == &p);
}

TEST_F(GmPanelTest, RightsFollowTheIdRangesOnly) {
  VRN_GMForm& p = Panel(81);
  p.ChooseCommand(0);  // 禁言
  EXPECT_TRUE(Noticed("无此权限"));
  EXPECT_TRUE(prompt.Prompt.empty()) << "nothing is asked";
  EXPECT_EQ(VRN_GMForm::RightOf(81, 9), VRN_GMForm::Right::Allowed) << "set B renames";
  EXPECT_EQ(VRN_GMForm::RightOf(100, 9), VRN_GMForm::Right::Refused);
  EXPECT_EQ(VRN_GMForm::RightOf(355, 1), VRN_GMForm::Right::Silent);
  EXPECT_EQ(VRN_GMForm::RightOf(355, 16), VRN_GMForm::Right::Allowed);
  EXPECT_TRUE(Gm().empty());
}

TEST_F(GmPanelTest, RowsTenAndSeventeenSendAtOnceAndFreeThePanel) {
  for (int32_t index : {9, 16}) {
    VRN_GMForm& p = Panel(1001);  // no rights test outside 70..400
    p.ChooseCommand(index);
    EXPECT_EQ(GmPanel, nullptr);
    handler.ApplyDeferred();
    EXPECT_EQ(Gm(), std::vector<std::string>{Req(index, static_cast<uint8_t>(index))});
  }
  // The next F9 builds a fresh panel scrolled to the top.
  VRN_GMForm& fresh = Panel(1001);
  EXPECT_EQ(fresh.FirstRow, 0);
}

TEST_F(GmPanelTest, PromptChainsSendTheirRequests) {
  VRN_GMForm& p = Panel(100);
  // Row 19 (unlock) is refused for id 100; id 81 may not either: use 355's
  // rows and the plain ones.
  p.ChooseCommand(2);  // jump
  AnswerNumber(true, 4242);
  EXPECT_EQ(p.JumpTargetId, 4242);
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(4242, 3)});
  p.ChooseCommand(18);  // row 19 for an id without the refusal
  EXPECT_TRUE(Noticed("无此权限"));
  Own().Id = 1001;
  p.ChooseCommand(18);
  AnswerNumber(true, 77);
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(77, 17)}) << "row 19 sends command 17";
  // Row 13: item target, item number, quantity; 300 ends the chain.
  p.ChooseCommand(12);
  AnswerNumber(true, 55);
  ASSERT_NE(p.ItemTargetId, 0);
  EXPECT_EQ(p.ItemTargetId, 55);
  Drain();
  p.ItemNumberEntered(true, 40001);
  p.QuantityEntered(true, 300);
  EXPECT_TRUE(Gm().empty()) << "a quantity of 300 sends nothing";
  p.QuantityEntered(true, 3);
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(55, 12, W(40001) + Bt(3))});
  p.ItemNumberEntered(true, 70000);
  EXPECT_EQ(PendingItemNumber, 40001) << "an item number above 65,535 ends the chain";
}

TEST_F(GmPanelTest, ANameStaysWithEveryLaterRequestAndNamedCommandsTakeThePendingTarget) {
  VRN_GMForm& p = Panel(1001);
  PendingTargetId = 9;
  p.ChooseCommand(13);  // row 14: delete an organisation by name
  AnswerText(true, "ORG");
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(9, 13, "ORG")}) << "the id an earlier command left";
  p.ChooseCommand(14);  // row 15: query by name
  AnswerText(true, "NAME");
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(9, 14, "NAME")});
  // A rename: the id, then the second prompt's name.
  p.ChooseCommand(8);
  AnswerNumber(true, 12);
  EXPECT_EQ(PendingTargetId, 12);
  p.NewNameEntered(true, "NEW");
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(12, 8, "NEW")});
  p.ChooseCommand(0);  // a later mute still carries the new name
  AnswerNumber(true, 5);
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(5, 1, "NEW")});
  // A fresh panel starts without a name.
  FreeGmPanel();
  handler.ApplyDeferred();
  VRN_GMForm& fresh = Panel(1001);
  EXPECT_TRUE(fresh.CommandText.empty());
}

TEST_F(GmPanelTest, BattleNumbersAndTheGroundSwitch) {
  VRN_GMForm& p = Panel(350);
  p.ChooseCommand(20);  // row 21: battle number
  AnswerNumber(false, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(150) + Bt(3) + W(0xFFFF)})
      << "a cancelled battle-number prompt sends the inspect request with -1";
  p.ChooseCommand(20);
  AnswerNumber(true, 17);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Req(17, 20));
  EXPECT_EQ(sent[1], Bt(150) + Bt(3) + W(17));
  p.ChooseCommand(21);  // row 22: like 21 without the inspect request
  AnswerNumber(true, 8);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(8, 20)});
  Tgk_NPCManager npcs;
  NpcList = &npcs;
  p.ChooseCommand(19);  // row 20: transparent ground
  EXPECT_EQ(GmGroundSwitch, 1);
  EXPECT_EQ(npcs.HideSeries41, 1);
  EXPECT_EQ(sceneMap.SortLayer3, 0);
  EXPECT_EQ(handler.GmCommand, 19);
  NpcList = nullptr;
  Own().Id = 95;
  p.ChooseCommand(20);
  EXPECT_TRUE(prompt.Prompt.find("场次") != std::string::npos);
  Own().Id = 80;
  prompt.Prompt.clear();
  p.ChooseCommand(20);
  EXPECT_TRUE(prompt.Prompt.empty()) << "below 90 nothing";
}

// The watch asks the fight a game master may ask for: request kind 1, flag
// 0, a character target, styles 2 and 6, as the command bar's watch.
TEST_F(GmPanelTest, TheWatchAsksToWatchTheGivenPlayersFight) {
  const KeyScheduleState savedKey = KeyScheduleOutputs;
  const uint8_t seed[4] = {11, 22, 33, 44};
  KeySchedule(seed);
  scene.SceneKind = 2;  // no background choice to make
  TBX screen;
  BattleScreen = &screen;
  for (int32_t ownId : {100, 1001}) {
    SCOPED_TRACE(ownId);
    VRN_GMForm& p = Panel(ownId);
    p.ChooseCommand(17);  // row 18: 观战
    AnswerNumber(true, 5000);
    EXPECT_EQ(handler.GmTarget, 5000);
    EXPECT_EQ(handler.GmCommand, 17);
    const auto sent = Sent(48, 11);
    ASSERT_EQ(sent.size(), 1u) << "a game master's id may ask to watch";
    EXPECT_EQ(sent[0].substr(0, 8), Bt(48) + I(5000) + Bt(1) + Bt(0) + Bt(1));
    EXPECT_EQ(sent[0].substr(9, 2), Bt(2) + Bt(6));
    FreeGmWindows();
  }
  BattleScreen = nullptr;
  KeyScheduleOutputs = savedKey;
}

TEST_F(GmPanelTest, ScenePlayersPickTheJumpTarget) {
  VRN_GMForm& p = Panel(350);
  Man(500).MapNumber = Own().MapNumber;
  Man(501).MapNumber = static_cast<uint16_t>(Own().MapNumber + 1);
  p.ChooseCommand(5);  // row 6: the players of the own map
  ASSERT_NE(GmAttributeView, nullptr);
  ASSERT_EQ(GmAttributeView->Lines.size(), 2u) << "the own character and 500";
  EXPECT_EQ(GmAttributeView->Lines[1], std::string("玩家ID:500  昵称:"));
  GmAttributeView->RowChosen(1);
  EXPECT_EQ(p.SelectedPlayerId, 500);
  ASSERT_NE(GmChoiceWindow, nullptr);
  // A press beside both choices sends nothing and closes all three.
  TDOV_SelForm* choice = GmChoiceWindow;
  choice->MouseDown(0, choice->Left + 5, choice->Top + 5);
  EXPECT_TRUE(Gm().empty());
  EXPECT_EQ(GmChoiceWindow, nullptr);
  EXPECT_EQ(GmAttributeView, nullptr);
  EXPECT_EQ(GmPanel, nullptr);
  handler.ApplyDeferred();
  // Choice 0 jumps to the picked player.
  VRN_GMForm& again = Panel(350);
  again.SelectedPlayerId = 500;
  FillGmAttributeView({"a"});
  GmAttributeView->RowChosen(0);
  GmChoiceWindow->MouseDown(0, GmChoiceWindow->Left + 30, GmChoiceWindow->Top + 50);
  handler.ApplyDeferred();
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(Own().Id, 3)}) << "row 0 names the first character on the map";
}

TEST_F(GmPanelTest, AShorterLockListShowsItsLastRows) {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back("L" + std::to_string(i));
  FillGmLockList(lines);
  VRN_LockForm& list = *GmLockList;
  for (int i = 0; i < 40; ++i) list.ScrollDown();
  EXPECT_EQ(list.FirstRow, 18);
  EXPECT_EQ(list.Thumb->Top, list.Thumb->TrackEnd);
  lines.resize(20);
  FillGmLockList(lines);
  EXPECT_EQ(list.FirstRow, 8) << "lowered to show the last 12";
  lines.resize(10);
  FillGmLockList(lines);
  EXPECT_EQ(list.FirstRow, 0);
  EXPECT_EQ(list.Thumb->Top, 78) << "12 or fewer lines keep the thumb at the top";
  list.ScrollDown();
  EXPECT_EQ(list.FirstRow, 0);
  // A press on a row selects it and nothing else.
  list.MouseDown(0, list.Left + 20, list.Top + 80 + 21 * 2 + 3);
  EXPECT_EQ(list.Selected, 2);
  EXPECT_EQ(GmChoiceWindow, nullptr);
}

}  // namespace
