// The ship panel's state, events and actions, the sea channel button, the
// crew windows, the supply window, the owned-ship choice and the dock menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/ship_windows.h"
#include "platform/errors.h"
#include "ship_window_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"

namespace {

class ShipPanelTest : public ShipPanelWorld {
 protected:
  ~ShipPanelTest() override {
    FreeShipWindows();
    delete GroundMap;
    GroundMap = nullptr;
  }
};

TEST_F(ShipPanelTest, TheSeaChannelButtonStepsAndKeepsTheBarInStep) {
  for (const uint8_t extra : {0, 1}) {
    ExtraChannelSwitch = extra;
    TMir_DlgButton button;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
      button.MouseDown(0, 0, 0);
      seen.push_back(button.Channel);
    }
    if (extra == 0) EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
    else EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  }
  ExtraChannelSwitch = 0;
  // A pop-up row chooses the panel's channel.
  TMir_ChannelPop pop(2);
  EXPECT_EQ(pop.Left, 140);
  EXPECT_EQ(pop.Top, 406);
  pop.MouseDown(0, pop.Left + 20, pop.Top + 14 + 18 * 3 + 2);
  EXPECT_EQ(ShipPanel->Channel, 3);
  EXPECT_EQ(pop.SeaRowAt(pop.Left + 5, pop.Top + 20), -1);
}

TEST_F(ShipPanelTest, PartsGiveMastPowerCapacitiesAndTheCannonClass) {
  SeaShips->ShipItems = {Item(12, 20), Item(61, 5), Item(20, 3), Item(21, 2), Item(23, 1), Item(31, 0, 40),
                         Item(81, 0, 30), Item(91, 0, 50), Item(51, 4)};
  OwnShip(3);
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipItems = SeaShips->ShipItems;
  // Slot, code, durability: a mast in slot 4 with a sail (class 6) in slot 1.
  p.LoadShipParts(By(4) + By(12) + By(10) + By(1) + By(61) + By(5) + By(7) + By(20) + By(5) + By(8) + By(21) + By(5) +
                  By(9) + By(23) + By(5) + By(2) + By(31) + By(1) + By(3) + By(81) + By(1) + By(10) + By(91) + By(1) +
                  By(11) + By(51) + By(2));
  EXPECT_EQ(p.MastPower[1], 25);
  EXPECT_EQ(p.MastCount, 1);
  EXPECT_EQ(p.CannonCount, 3);
  EXPECT_EQ(p.RepairCount, 1);
  EXPECT_EQ(p.FoodCapacity, 40);
  EXPECT_EQ(p.SailorCapacity, 30);
  EXPECT_EQ(p.AmmoCapacity, 50);
  EXPECT_EQ(p.PartsBonus, 3 + 2 + 1 + 4);
  EXPECT_EQ(p.MaxDurability, 35);
  EXPECT_EQ(p.CannonCodes, (std::vector<uint8_t>{20, 21, 23}));
  EXPECT_THROW(p.LoadShipParts(By(1) + By(2)), RangeError);
  // A crew member at cannon n takes the class of that cannon's code.
  SeaShips->CurrentShip = 777;
  const struct {
    uint8_t post, cannonClass;
  } cases[] = {{10, 3}, {11, 2}, {12, 1}};
  for (const auto& c : cases) {
    p.Crew[2] = kOwnId;
    p.CrewPosts[2] = c.post;
    p.CannonClass = 0;
    p.RebuildPosts();
    EXPECT_EQ(p.CannonClass, c.cannonClass) << int(c.post);
    EXPECT_EQ(p.OwnAtCannon, 1);
  }
  // The captain's default posts: first mast, cannon and repair room.
  SeaShips->CurrentShip = kOwnId;
  p.ShipId = kOwnId;
  EXPECT_EQ(p.BuildCaptainPosts(), I4(kOwnId) + By(1) + I4(kOwnId) + By(10) + I4(kOwnId) + By(20));
}

TEST_F(ShipPanelTest, PowerFollowsTheWindOnTheSails) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipKind = 1;  // base power 50
  p.Crew[2] = 900;
  p.CrewPosts[2] = 1;
  p.Masts[1] = {900, 0, 50};
  p.Supplies[2] = 100;
  p.SailsFurled = 0;
  const struct {
    uint16_t wind;
    int32_t power;
  } cases[] = {{90, 100}, {180, 50}, {270, 0}, {45, 50 + 36}};
  for (const auto& c : cases) {
    p.WindDirection = c.wind;
    p.ComputePower();
    EXPECT_EQ(p.Power, c.power) << c.wind;
  }
  // Furled sails: base (half without sailors) + bonus + rowing.
  p.SailsFurled = 1;
  p.PartsBonus = 7;
  p.WindDirection = 90;
  p.Rowing = 1;
  p.ComputePower();
  EXPECT_EQ(p.Power, 50 + 7 + 10);
  p.Supplies[2] = 0;
  p.ComputePower();
  EXPECT_EQ(p.Power, 25 + 7);
  // The maximum: sail powers + sailors / 10 + base + bonus.
  p.MastPower[1] = 30;
  p.Supplies[2] = 45;
  p.ComputeSailPower();
  EXPECT_EQ(p.Masts[1].SailPower, 30);
  EXPECT_EQ(p.MaxPower, 30 + 4 + 50 + 7);
}

TEST_F(ShipPanelTest, WindSectorsAndHeadings) {
  const struct {
    int32_t degrees;
    uint8_t sector;
  } cases[] = {{0, 0}, {23, 0}, {24, 7}, {68, 7}, {69, 6}, {200, 4}, {338, 1}, {339, 0}, {360, 0}, {361, 8}};
  for (const auto& c : cases) EXPECT_EQ(TMir_CtrlBoat::SectorOfWind(c.degrees), c.sector) << c.degrees;
  TMir_CtrlBoat& p = *ShipPanel;
  p.Heading = 7;
  p.HandleShipEvent(By(61) + W2(10));
  EXPECT_EQ(p.WindSector, 0);
  EXPECT_EQ(p.PendingHeading, 15);
  EXPECT_EQ(TMir_CtrlBoat::HeadingIndexOfAngle(100), 1);
  EXPECT_EQ(TMir_CtrlBoat::HeadingIndexOfAngle(10), 13);
  EXPECT_EQ(TMir_CtrlBoat::HeadingIndexOfAngle(400), 14);
  EXPECT_EQ(TMir_CtrlBoat::SailSine(71), 96);
  EXPECT_EQ(TMir_CtrlBoat::SailSine(88), 99);
}

TEST_F(ShipPanelTest, ShipEvents) {
  OwnShip(3);
  AddPlayer(501, "Ann");
  TMir_CtrlBoat& p = *ShipPanel;
  p.Crew[1] = kOwnId;
  // A work assignment that failed changes nothing.
  p.Crew[2] = 501;
  p.CrewPosts[2] = 1;
  p.HandleShipEvent(By(20) + By(0) + I4(501) + By(10));
  EXPECT_EQ(LastNotice(), "分配工作失败");
  EXPECT_EQ(p.CrewPosts[2], 1);
  p.HandleShipEvent(By(20) + By(1) + I4(501) + By(10) + I4(kOwnId) + By(2));
  EXPECT_EQ(p.CrewPosts[2], 10);
  EXPECT_EQ(p.OwnAtMast, 1);
  EXPECT_EQ(p.CaptainMastCode, 2);
  EXPECT_EQ(p.CannonPosts[1].Id, 501);
  EXPECT_THROW(p.HandleShipEvent(By(20) + By(1) + I4(501)), RangeError);
  // Arrivals are ignored at sea.
  SeaShips->SeaFlag = 1;
  p.HandleShipEvent(By(18) + I4(502));
  EXPECT_EQ(p.IndexOfCrew(502), 0);
  SeaShips->SeaFlag = 0;
  p.HandleShipEvent(By(18) + I4(502));
  EXPECT_EQ(p.IndexOfCrew(502), 3);
  // Supplies: food, sailors and ammunition; the first loaded kind is chosen.
  p.HandleShipEvent(By(33) + By(1) + W2(500) + By(2) + W2(60) + By(5) + W2(3) + By(6) + W2(1));
  EXPECT_EQ(p.ShownFood, 500);
  EXPECT_EQ(p.TotalAmmo, 4);
  EXPECT_EQ(p.SelectedAmmo, 3);
  EXPECT_THROW(p.HandleShipEvent(By(33) + By(9) + W2(1)), RangeError);
  p.HandleShipEvent(By(41) + I4(1234) + By(5) + W2(1));
  EXPECT_EQ(role.Money, 1234u);
  p.UseAmmo(3);
  EXPECT_EQ(p.SelectedAmmo, 4);
  p.UseAmmo(4);
  EXPECT_EQ(p.HasAmmo, 0);
  p.HandleShipEvent(By(71) + By(1));
  EXPECT_EQ(p.SailsFurled, 0);
  p.HandleShipEvent(By(72) + By(1));
  EXPECT_EQ(p.Rowing, 1);
  // The own character put off: back to the sea map's port.
  const struct {
    uint16_t sea, port;
  } ports[] = {{9801, 10400}, {9823, 10300}};
  for (const auto& c : ports) {
    EnsureHeldForm(ShipPanel);
    scene.MapNumber = c.sea;
    SeaShips->CurrentShip = kOwnId;
    ShipPanel->HandleShipEvent(By(19) + I4(kOwnId));
    EXPECT_EQ(ShipPanel, nullptr);
    EXPECT_EQ(scene.MapNumber, c.port);
    EXPECT_EQ(LastNotice(), "船长请你下船");
  }
}

TEST_F(ShipPanelTest, PanelActionsSendTheirCommands) {
  TMir_Boat& own = OwnShip(3, 1000, 1000);
  own.DestX = 1200;
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipId = kOwnId;
  p.DoAction(2);
  p.DoAction(3);
  p.DoAction(6);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"\x28\x02", "\x29\x01", "\x2A\x01"}));
  EXPECT_EQ(p.SailsHint, "收帆");
  // Repair from a repair room asks first; OK sends 23 with the room.
  p.OwnAtRepair = 1;
  p.OwnRepairCode = 21;
  p.DoAction(7);
  EXPECT_EQ(confirm.Question, "你现在要修复船只吗？");
  confirm.TagCallback(nullptr, true, confirm.AnswerTag);
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x17" + I4(kOwnId) + By(2)});
  p.OwnAtRepair = 0;
  p.OwnRepairCode = 0;
  p.DoAction(7);
  EXPECT_EQ(LastNotice(), "船内没有修复室或修复室已满");
  // Landing within 200 on open sea sends 52; 201 away refuses.
  GroundMap = new TTev_Draw();
  GroundMap->Width = GroundMap->Height = 200;
  GroundMap->WalkMask.assign(TTev_Draw::WalkMaskBytes, 0);
  GroundMap->SeaMask.assign(TTev_Draw::SeaMaskBytes, 0xFF);
  p.PickLandingPoint(1200, 1000);
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x34" + W2(1200) + W2(1000)});
  p.PickLandingPoint(1201, 1000);
  EXPECT_EQ(LastNotice(), "距离太远，无法登陆");
  EXPECT_TRUE(Commands().empty());
  // Boarding within 100 of an enemy ship; aid an anchored ship.
  const int32_t slot = SeaShips->AddShip(555, 2, "enemy", 1100, 1050, 10, 10);
  TMir_Boat* enemy = SeaShips->ShipAt(slot);
  p.PickBoardingTarget(enemy);
  enemy->X = 1101;
  p.PickBoardingTarget(enemy);
  EXPECT_EQ(LastNotice(), "船只太远，无法肉搏");
  p.PickAidTarget(enemy);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"\x21" + I4(555), "\x2B" + I4(555)}));
  EXPECT_EQ(commands.AidTarget, 555);
  // Not the captain: only repair works.
  SeaShips->CurrentShip = 999;
  p.DoAction(2);
  EXPECT_EQ(LastNotice(), "你不是船长，无法使用");
}

TEST_F(ShipPanelTest, SteeringKeysAndBoardingMaps) {
  OwnShip(3);
  SeaShips->SeaFlag = 1;
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipId = kOwnId;
  p.OwnAtMast = 1;
  p.OwnMastCode = 2;
  p.WindSector = 8;
  p.Heading = p.ConfirmedHeading = 5;
  // Furled sails refuse turning and confirming.
  p.TurnRight();
  EXPECT_EQ(LastNotice(), "现在是收帆状态");
  EXPECT_EQ(p.Heading, 5);
  p.SailsFurled = 0;
  p.TurnRight();
  EXPECT_EQ(p.HeadingPending, 1);
  p.SailsFurled = 1;
  p.ConfirmHeading();
  EXPECT_EQ(LastNotice(), "现在是收帆状态");
  EXPECT_EQ(p.HeadingPending, 1);
  p.SailsFurled = 0;
  p.ConfirmHeading();
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x11" + I4(kOwnId) + By(2) + W2(203)});
  // A key the panel gets while its chat input has the focus does not turn.
  p.Heading = 5;
  uint16_t key = 'A';
  p.KeyDown(key, 0);
  EXPECT_EQ(p.Heading, 5);
  // The firing angle falls back to 45 outside 15..85.
  const struct {
    const char* text;
    int angle;
  } angles[] = {{"90", 45}, {"15", 15}, {"85", 85}, {"", 45}};
  for (const auto& c : angles) {
    p.OwnAtCannon = 1;
    p.HasAmmo = 1;
    p.LoadBar = std::make_unique<TMir_TimeBar>();
    p.LoadBar->Done = 1;
    p.AngleInput->SetText(c.text);
    p.Aim();
    EXPECT_EQ(p.FiringAngle, c.angle) << c.text;
    EXPECT_EQ(p.LoadBar, nullptr);
  }
  const struct {
    uint8_t own, enemy;
    int32_t map;
  } maps[] = {{3, 6, 9900}, {3, 1, 9901}, {2, 5, 9901}, {1, 2, 9904}};
  for (const auto& c : maps) EXPECT_EQ(TMir_CtrlBoat::BoardingMap(c.own, c.enemy), c.map);
}

TEST_F(ShipPanelTest, InvitationsAndCrewWork) {
  OwnShip(3);
  AddPlayer(501, "Ann");
  AddPlayer(502, "Bo");
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipKind = 3;
  p.ShipId = kOwnId;
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  EXPECT_EQ(InviteAboardWindow->Seats, 3);
  // OK without names asks to set sail.
  InviteAboardWindow->Confirm();
  EXPECT_EQ(InviteAboardWindow, nullptr);
  EXPECT_EQ(confirm.Question, "确定要出海吗？");
  confirm.TagCallback(nullptr, false, confirm.AnswerTag);
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x12\x02"});
  // Accepted players are put off again by cancel.
  OpenInviteAboardWindow();
  p.HandleShipEvent(By(16) + I4(501) + By(1));
  EXPECT_EQ(LastNotice(), "Ann愿意跟你一起遨游大海");
  InviteAboardWindow->AddName("Bo");
  InviteAboardWindow->CancelAll();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"\x1D" + I4(501), "\x1D" + I4(502)}));
  EXPECT_TRUE(InviteAboardWindow->Names.empty());
  // The invitee's refusals come before 13.
  Tgk_Man man;
  man.Id = 501;
  InviteAboardWindow->PickPlayer(&man);
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x0D" + I4(501)});
  TMir_InvitManGetOnShip::Close();
  // Posts of three masts and two cannons.
  p.PartCodes = {"11", "12", "13", "21", "22"};
  p.CannonCodes = {21, 22};
  p.Crew[2] = 501;
  p.Crew[3] = 502;
  OpenCrewWorkWindow(2);
  ASSERT_NE(CrewWorkWindow, nullptr);
  TMir_AllotWork& w = *CrewWorkWindow;
  EXPECT_EQ(w.FullPosts, (std::vector<std::string>{"第一桅杆", "第二桅杆", "第三桅杆", "第一炮舱", "第二炮舱", "待命"}));
  w.EditedRow = 2;
  w.PickPost(3);  // 第一炮舱 for Ann
  EXPECT_EQ(std::count(w.FreePosts.begin(), w.FreePosts.end(), "第一炮舱"), 0);
  w.EditedRow = 3;
  w.PickPost(0);  // 第一桅杆 for Bo
  EXPECT_EQ(w.BuildAssignment(), I4(501) + By(10) + I4(502) + By(1) + I4(kOwnId) + By(2) + I4(kOwnId) + By(11));
  w.Reset();
  EXPECT_EQ(w.FreePosts.size(), 6u);
  w.Confirm();
  EXPECT_EQ(CrewWorkWindow, nullptr);
  EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(ShipPanelTest, SupplyWindowChecksAndSends) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipKind = 3;
  p.FoodCapacity = 1000;
  p.SailorCapacity = 100;
  p.AmmoCapacity = 50;
  role.Money = 1000000;
  OpenSupplyWindow(1, By(1) + W2(200) + By(2) + W2(60) + By(3) + W2(20) + By(8) + W2(5));
  ASSERT_NE(SupplyWindow, nullptr);
  TMir_SeaSupply& s = *SupplyWindow;
  EXPECT_EQ(s.Value(1), 200);
  // One overload notice per row.
  s.StepUp(2);
  s.StepUp(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"水手已超载，上限是100"});
  EXPECT_EQ(s.Value(2), 100);
  // Minus steps 10, then 1 within the last 10 above what is on board.
  s.SetValue(1, 215);
  s.StepDown(1);
  EXPECT_EQ(s.Value(1), 205);
  s.StepDown(1);
  EXPECT_EQ(s.Value(1), 204);
  s.SetValue(1, 100);
  s.EditorPressed(1);
  s.EditorPressed(3);
  EXPECT_EQ(s.Value(1), 200);
  // A kind-3 hull goes on to the invitation window.
  s.Confirm();
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x15" + By(2) + W2(40)});
  EXPECT_EQ(SupplyWindow, nullptr);
  EXPECT_NE(InviteAboardWindow, nullptr);
  TMir_InvitManGetOnShip::Close();
  // A small boat goes to the set-sail question.
  p.ShipKind = 1;
  OpenSupplyWindow(1, By(2) + W2(10));
  SupplyWindow->Confirm();
  EXPECT_EQ(confirm.Question, "确定要出海吗？");
  EXPECT_EQ(InviteAboardWindow, nullptr);
  // The chosen ship's kind reaches the dock supply: a ghost ship takes no
  // ammunition.
  commands.PendingValue = 7;
  OpenSupplyWindow(2, By(3) + W2(50) + W2(0));
  Notices();
  SupplyWindow->StepUp(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"幽灵船不能补给弹药"});
  TMir_SeaSupply::Close();
  // Aid: the aided ship (left in the pending value by the aid pick) first,
  // then the rows raised.
  commands.PendingValue = 4321;
  p.Supplies[1] = 100;
  OpenSupplyWindow(3, By(1) + W2(500) + W2(100));
  SupplyWindow->SetValue(1, 30);
  SupplyWindow->ValidateRow(1);
  EXPECT_EQ(SupplyWindow->Remaining[1], 70);
  SupplyWindow->Confirm();
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x2C" + I4(4321) + By(1) + W2(30)});
  EXPECT_EQ(commands.PendingValue, 0);
  // A row outside 1..8 ends the list.
  EXPECT_THROW(OpenSupplyWindow(2, By(1) + W2(10) + W2(5) + By(9) + W2(1) + W2(1)), RangeError);
  EXPECT_EQ(SupplyWindow->OnBoard[1], 5);
}

TEST_F(ShipPanelTest, OwnedShipChoiceSendsRowsOrSlots) {
  role.Money = 1000000;
  const std::string two = By(1) + By(7) + By(2) + "aa" + By(2) + By(2) + By(2) + "bb";
  const struct {
    uint8_t kind;
    std::string payload, sent;
  } cases[] = {
      {2, two, "\x0C" + By(2)},
      {3, two, "\x19" + By(2)},
      {6, By(1) + By(1) + "a" + By(0) + By(2) + By(1) + "b" + By(0), "\x35" + By(2)},
      {1, By(1) + By(1) + "a" + By(0) + By(2) + By(1) + "b" + By(0), "\x0A" + By(2)},
      {5, By(1) + By(1) + By(1) + "a" + I4(10) + By(6) + By(2) + By(1) + "b" + I4(10), "\x2D" + By(6)},
  };
  for (const auto& c : cases) {
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(c.kind, c.payload);
    ShipChoiceWindow->Choose(2);
    EXPECT_EQ(Commands(), std::vector<std::string>{c.sent}) << int(c.kind);
    EXPECT_EQ(ShipChoiceWindow, nullptr);
  }
  // Consignment: kinds 1..3 only, at most 12,000,000.
  ShipChoiceWindow = new TMir_SelReBuildShip();
  ShipChoiceWindow->Fill(7, By(1) + By(4) + By(1) + "a" + I4(0) + By(2) + By(3) + By(1) + "b" + I4(0));
  ShipChoiceWindow->Choose(1);
  EXPECT_EQ(LastNotice(), "此等级的船不能寄卖");
  ShipChoiceWindow->Choose(2);
  ShipChoiceWindow->PriceEntered(true, 12000001);
  EXPECT_EQ(LastNotice(), "金额不正确");
  ShipChoiceWindow->PriceEntered(true, 12000000);
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x41" + By(2) + I4(12000000)});
  // A record cut short ends the list with what was read.
  ShipChoiceWindow = new TMir_SelReBuildShip();
  EXPECT_THROW(ShipChoiceWindow->Fill(2, By(1) + By(2) + By(1) + "a" + By(2) + By(9) + By(1) + "b"), RangeError);
  EXPECT_EQ(ShipChoiceWindow->Rows.size(), 1u);
}

TEST_F(ShipPanelTest, DockMenusAndTheMarket) {
  EXPECT_TRUE(OpenDockMenu("TMir_MainSelForm", 2, 3));
  ASSERT_NE(DockMenu, nullptr);
  EXPECT_EQ(DockMenu->Rows.size(), 4u);
  const struct {
    uint32_t money;
    uint8_t fishing;
    const char* notice;
  } buys[] = {{199999, 5, "钱不够"}, {200000, 4, "捕鱼技能不足"}, {200000, 5, ""}};
  for (const auto& c : buys) {
    role.Money = c.money;
    role.CommonSkills[9].Level = c.fishing;
    DockMenu->Choose(1);
    EXPECT_EQ(LastNotice(), c.notice);
    ASSERT_NE(DockMenu, nullptr);
  }
  // Closing a dock menu sends nothing.
  TMir_MainSelForm::Close();
  EXPECT_TRUE(Commands().empty());
  // The market keeps each row's own name length.
  DockMenu = new TMir_MainSelForm(3, 1);
  DockMenu->FillChoices(By(4) + By(2) + I4(100) + By(5) + "Alpha" + By(6) + By(1) + I4(90) + By(2) + "Bo");
  ASSERT_TRUE(DockMenu->AddMarketRow(By(7) + By(3) + I4(80) + By(3) + "Cat"));
  EXPECT_FALSE(DockMenu->AddMarketRow(By(8) + By(9) + I4(80) + By(3) + "Dog"));
  DockMenu->RemoveMarketRow(6);
  ASSERT_EQ(DockMenu->Market.size(), 2u);
  EXPECT_EQ(DockMenu->Market[1].NameLength, 3);
  DockMenu->Choose(1);
  EXPECT_EQ(DockMenu->ClickedName, "Cat");
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x44" + By(7)});
  TMir_MainSelForm::Close();
  EXPECT_EQ(Commands(), std::vector<std::string>{"\x45"});
  // The new-ship requirements.
  role.Money = 40000;
  EXPECT_EQ(TMir_DoNewBoat::CheckRequirements(1), "钱不够");
}

}  // namespace
