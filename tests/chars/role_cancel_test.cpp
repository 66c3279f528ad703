// Cancelling everything the player had started when the server moves the
// character into a special area.
#include <gtest/gtest.h>

#include "features/arts/qel_highlevelskill.h"
#include "role_items_fixture.h"
#include "stage/gk_stagectrl.h"
#include "support/bytes.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/mir_drillwugon.h"
#include "windows/vy_purelistform.h"
#include "windows/vrn_sellshandle.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"
#include "windows/vy_mercenaryform.h"

namespace {

// Cancels the player's pending actions with one call, CancelPendingInteractions, and checks what
// it resets, which messages it queues and which windows it hands to the menu handler. The
// constructor points the globals at the fixture's own objects and drains the queue, so that tests
// see just the messages of their own calls. The destructor clears those globals before the members
// they point to are destroyed.
class CancelTest : public RoleItemsTest {
 protected:
  CancelTest() {
    GameCursor = &cursor;
    AdvancedSkillState = &skills;
    GameMenuHandler = &menus;
    Drain();
  }
  ~CancelTest() override {
    PureListWindow = nullptr;
    GameMenuHandler = nullptr;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
  }
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skills;
  Tgk_MenuHandler menus;
};

TEST_F(CancelTest, WithNothingPendingOnlyTheStallIsWithdrawn) {
  CancelPendingInteractions();
  // The stall message goes out even when no stall was opened, so it turns up in the other message
  // lists of these tests as well.
  EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 25})});
}

TEST_F(CancelTest, PendingThingsEnd) {
  const struct {
    uint8_t mode;
    bool survives;
  } practice[] = {{0, false}, {1, true}, {2, false}};
  // Training kind 1 is the one that goes on. For 0 and 2 both the item and the kind are reset to
  // 0.
  for (const auto& p : practice) {
    skills.PracticeItem = 28001;
    skills.TrainingKind = p.mode;
    CancelPendingInteractions();
    EXPECT_EQ(skills.PracticeItem, p.survives ? 28001 : 0) << int(p.mode);
    EXPECT_EQ(skills.TrainingKind, p.survives ? 1 : 0) << int(p.mode);
  }
  // The three calls above each queued messages, which would spoil the exact list compared below.
  Drain();

  cursor.ToolPending = 1;
  cursor.SetActionValue(9);
  cursor.TargetPicking = 1;
  role.AutoWorkMode = 3;
  // Made on the heap because the cancel takes the form away itself: the global is null afterwards
  // and nothing here deletes it.
  DrillWugonForm = new TMir_DrillWugon();
  role.PracticeFlag = 1;
  CancelPendingInteractions();
  // The target pick is called off with the server too.
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({152, 6}), B({163, 11}), B({160, 25})}));
  EXPECT_EQ(cursor.ToolPending, 0);
  EXPECT_EQ(cursor.ActionValue, 0);
  EXPECT_EQ(cursor.TargetPicking, 0);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(role.AutoWorkMode, 0);
  EXPECT_EQ(DrillWugonForm, nullptr);
  EXPECT_EQ(role.PracticeFlag, 0);
}

TEST_F(CancelTest, TheOwnTeleportEndsOnlyWhileItShows) {
  Own().Y = 700;
  Own().Teleport.Active = 1;
  // BaseY differs from Y so that putting the character back, from 700 to 900, can be seen.
  Own().Teleport.BaseY = 900;
  role.TeleportRequestSent = 1;
  Own().ActionState = 0;  // active but not showing: left alone
  CancelPendingInteractions();
  EXPECT_EQ(Own().Teleport.Active, 1);
  EXPECT_EQ(Own().Y, 700);
  Own().ActionState = 5;
  // Hidden on purpose: ending the teleport must show the character again as well as restore its
  // height.
  Own().ShownOnMap = 0;
  CancelPendingInteractions();
  EXPECT_EQ(Own().Teleport.Active, 0);
  EXPECT_EQ(Own().ActionState, 0);
  EXPECT_EQ(Own().Y, 900);
  EXPECT_EQ(Own().ShownOnMap, 1);
  EXPECT_EQ(role.TeleportRequestSent, 0);
}

TEST_F(CancelTest, AnOpenAuctionHouseIsLeft) {
  Tgk_StageCtrl stage;
  Tgk_StageCtrl* savedStage = GameStage;
  // The local stage hides the fixture's member of the same name. The old pointer is put back at
  // the end because this stage dies with the test.
  GameStage = &stage;
  AuctionWindow = new VRN_SellsMainForm();
  CancelPendingInteractions();
  EXPECT_EQ(AuctionWindow, nullptr);
  EXPECT_EQ(stage.AuctionClosing, 1) << "the auction's list updates are ignored while leaving";
  // The stall is withdrawn first, and the message for leaving the auction follows it.
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({160, 25}), B({36, 2})}));
  GameStage = savedStage;
}

TEST_F(CancelTest, OnlyShownServiceWindowsAreQueuedForHiding) {
  Tvy_PureListForm list;
  PureListWindow = &list;
  list.Visible = 0;
  CancelPendingInteractions();
  EXPECT_TRUE(menus.HideQueue.empty());
  list.Visible = 1;
  CancelPendingInteractions();
  // The window is put in the queue of the menu handler, so hiding it is left to whoever works
  // through that queue.
  EXPECT_EQ(menus.HideQueue, std::vector<Tgk_Form*>{&list});
}

TEST_F(CancelTest, TheShownGiftAndMercenaryWindowsAreQueuedForHiding) {
  Tvy_GiveFlowerForm flower;
  Tvy_AirLightForm lantern;
  FlowerWindow = &flower;
  LanternWindow = &lantern;
  MercenaryWindow = new Tvy_MercenaryForm();
  flower.Visible = 1;
  lantern.Visible = 1;
  MercenaryWindow->Visible = 0;  // a hidden window is left alone
  CancelPendingInteractions();
  EXPECT_EQ(menus.HideQueue, (std::vector<Tgk_Form*>{&flower, &lantern}));
  // The queue keeps its entries between calls, so it is emptied before the second half of the
  // test.
  menus.HideQueue.clear();
  MercenaryWindow->Visible = 1;
  flower.Visible = 0;
  lantern.Visible = 0;
  CancelPendingInteractions();
  EXPECT_EQ(menus.HideQueue, std::vector<Tgk_Form*>{MercenaryWindow});
  menus.HideQueue.clear();
  // The chooser is taken out of the menu handler before it is deleted, since the handler lives
  // longer. It is reached through the mercenary window, so it has to go first.
  menus.RemoveForm(MercenaryWindow->ModeChooser);
  delete MercenaryWindow->ModeChooser;
  delete MercenaryWindow;
  MercenaryWindow = nullptr;
  // The fixture does not clear these two, and both point to locals of this test.
  FlowerWindow = nullptr;
  LanternWindow = nullptr;
}

}  // namespace
