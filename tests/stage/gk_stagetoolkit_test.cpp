// What the stage machine gives the widget toolkit: the board message, the
// board choice request, the look-up lists and the inventory pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/mir_useforce.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/errors.h"
#include "stage/game_hooks.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_billboard.h"
#include "ui/mir_grid.h"
#include "ui/mir_textinputform.h"
#include "windows/mir_drillwugon.h"
#include "world/gk_scenectrl.h"

namespace {

// The hooks work through GameLink, GameMenuHandler and GameStage, so these are set before
// InstallGameHooks and cleared after the hooks are gone. The windows are deleted while the menu
// handler is still reachable, and the members go last, after the destructor's body.
class StageToolkitTest : public ::testing::Test {
 protected:
  StageToolkitTest() : link(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>()) {
    GameLink = &link;
    GameMenuHandler = &handler;
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    InstallGameHooks();
  }
  ~StageToolkitTest() override {
    RemoveGameHooks();
    // Closing a form is put off until ApplyDeferred; running it here finishes such closes before
    // the windows left over are deleted.
    handler.ApplyDeferred();
    delete RankingBoardWindow;
    delete BoardMenuWindow;
    delete GameSender;
    GameSender = nullptr;
    stage.reset();
    GameStage = nullptr;
    GameMenuHandler = nullptr;
    GameLink = nullptr;
  }
  Tgk_Commute link;
  Tgk_MenuHandler handler;
  std::unique_ptr<Tgk_StageCtrl> stage;
};

TEST_F(StageToolkitTest, BoardMessageOpensOneBoard) {
  // The board number 5, the name's length 2, the name, and the value 7 in eight bytes, low byte
  // first. The explicit lengths keep the zero bytes, and "ab" is a literal of its own because
  // \x02ab would be read as one hex escape.
  const std::string payload = std::string("\x05\x02", 2) + "ab" + std::string("\x07\0\0\0\0\0\0\0", 8);
  stage->DispatchMessage(57, payload);
  ASSERT_NE(RankingBoardWindow, nullptr);
  EXPECT_EQ(RankingBoardWindow->Title, "十大高手");
  EXPECT_EQ(RankingBoardWindow->Entries[0].Name, "ab");
  EXPECT_EQ(RankingBoardWindow->Entries[0].Value, 7);
  TMir_TenBoard* first = RankingBoardWindow;
  // While a board is open another board message is dropped: the pointer must still be the first
  // window.
  stage->DispatchMessage(57, std::string("\x01", 1));
  EXPECT_EQ(RankingBoardWindow, first);
  // Close alone does not free the board; the global becomes null once the deferred work has run,
  // and the bad messages then start without a board.
  first->Close();
  handler.ApplyDeferred();
  // An empty message has no board number, and 0 and 0x26 (38) are outside the range. Each must
  // throw before a window is created.
  for (const std::string& bad : {std::string(), std::string(1, '\0'), std::string(1, '\x26')})
    EXPECT_THROW(stage->DispatchMessage(57, bad), RangeError) << bad.size();
  EXPECT_EQ(RankingBoardWindow, nullptr);
}

// The game stage's end takes an open board with it: the next entry shows the
// board its server sends instead of keeping the old one.
TEST_F(StageToolkitTest, TheGameStagesEndFreesAnOpenBoard) {
  stage->DispatchMessage(57, std::string("\x05\x02", 2) + "ab");
  ASSERT_NE(RankingBoardWindow, nullptr);
  stage->FreeGameStageObjects();
  EXPECT_EQ(RankingBoardWindow, nullptr);
  // The board must also be gone from the menu handler's list, or the handler would keep a pointer
  // to a freed form.
  EXPECT_EQ(handler.FormCount(), 0);
  stage->DispatchMessage(57, std::string("\x05\x02", 2) + "cd");
  ASSERT_NE(RankingBoardWindow, nullptr);
  EXPECT_EQ(RankingBoardWindow->Entries[0].Name, "cd");
}

// An open practice window outliving the game stage would keep the command bar
// quiet after the next entry; the third-turn settings and the inner-force
// choice would come back modal.
TEST_F(StageToolkitTest, TheGameStagesEndFreesTheGrowthWindows) {
  Tgk_Role role;
  role.MartialArts[0] = MartialArtSlot{0, 30, 0, 6601};
  // OwnRole points at a local role, so it is set back to null at the end of the test.
  OwnRole = &role;
  OpenPracticeWindow();
  OpenThirdTurnWindow();
  OpenInnerForceWindow();
  ASSERT_TRUE(DrillWugonForm != nullptr && ThirdTurnWindow != nullptr && InnerForceWindow != nullptr);
  ASSERT_EQ(handler.FormCount(), 3);
  stage->FreeGameStageObjects();
  EXPECT_EQ(DrillWugonForm, nullptr);
  EXPECT_EQ(ThirdTurnWindow, nullptr);
  EXPECT_EQ(InnerForceWindow, nullptr);
  EXPECT_EQ(handler.FormCount(), 0);
  // One of these windows may be the modal one; a modal pointer left behind would refer to a freed
  // window.
  EXPECT_EQ(handler.ModalForm, nullptr);
  OwnRole = nullptr;
}

TEST_F(StageToolkitTest, ShutdownTakesTheHooksBack) {
  RemoveGameHooks();
  // The five hooks are joined with || here, so one left installed fails the check, and with &&
  // below, so one not put back fails it.
  EXPECT_FALSE(GridOwnInventoryPage || GridChildBag || ShowItemInfoHook || BoardChoiceSender || LookupListSource);
  InstallGameHooks();
  EXPECT_TRUE(GridOwnInventoryPage && GridChildBag && ShowItemInfoHook && BoardChoiceSender && LookupListSource);
}

TEST_F(StageToolkitTest, BoardChoiceIsQueuedAsARequest) {
  BoardChoiceSender(40);  // no sender outside the stages that have one: nothing
  EXPECT_TRUE(link.NormalQueue.empty());
  // The fixture's destructor deletes this sender.
  GameSender = new Tgk_MsgSender();
  ASSERT_TRUE(OpenBoardMenu(1));
  BoardChoiceSender(40);
  ASSERT_EQ(link.NormalQueue.size() + link.UrgentQueue.size(), 1u);
  // Which queue takes the request is not part of this test, so it is read from whichever holds it.
  // The text is the request code 0x56 and the choice, 40 = 0x28.
  const std::string sent = link.NormalQueue.empty() ? link.UrgentQueue.back() : link.NormalQueue.back();
  EXPECT_EQ(sent, std::string("\x56\x28", 2));
}

TEST_F(StageToolkitTest, LookupListsByKind) {
  Tgk_GameSet settings;
  settings.FriendNames = {"友甲", "友乙"};
  Tgk_OrgManager orgs;
  orgs.GetByIndex(orgs.AddOrg(11))->SetName("帮一");
  orgs.GetByIndex(orgs.AddOrg(12))->SetName("帮二");
  orgs.GetByIndex(orgs.AddOrg(13))->SetName("帮三");
  Tqel_HighLevelSkill skill;
  skill.PermitNames = {"甲", "", "丙", "", ""};
  // In a battle scene the nearby characters are those inside the view
  // around the own character.
  Tgk_SceneCtrl scene;
  scene.SceneKind = 2;
  Tgk_Role role;
  role.Id = 1;
  Tgk_Role* savedRole = OwnRole;
  OwnRole = &role;
  Tgk_ManManager roster;
  roster.AddMan(1);  // the own character
  // Four characters for the nearby list: 1 is the own one, 20 stands 1000 away and is out of view,
  // 30 is near, and 40 is near but has no name in the player roster. Kind 3 therefore gives one
  // name, that of 30.
  roster.GetByIndex(roster.AddMan(20))->SetPosition(1000, 0);
  roster.AddMan(30);
  roster.AddMan(40);  // not known to the player roster
  Tgk_PlayerManager players;
  players.GetByIndex(players.AddPlayer(30))->SetName("近者");
  players.GetByIndex(players.AddPlayer(20))->SetName("远者");
  GameSettings = &settings;
  OrgTable = &orgs;
  AdvancedSkillState = &skill;
  GameScene = &scene;
  MapCharacters = &roster;
  PlayerRoster = &players;
  EXPECT_EQ(LookupListSource(1), (std::vector<std::string>{"帮一", "帮二", "帮三"}));
  EXPECT_EQ(LookupListSource(2), settings.FriendNames);
  EXPECT_EQ(LookupListSource(3), (std::vector<std::string>{"近者"}));
  // The blank permit names are skipped and the others keep their order.
  EXPECT_EQ(LookupListSource(6), (std::vector<std::string>{"甲", "丙"}));
  // With PermitAction set, kind 6 offers the friend names instead of the permit names.
  skill.PermitAction = 1;
  EXPECT_EQ(LookupListSource(6), settings.FriendNames);
  // With its source gone each list must come back empty rather than read through a null pointer,
  // which the loop at the end checks for the four kinds.
  GameSettings = nullptr;
  OrgTable = nullptr;
  AdvancedSkillState = nullptr;
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
  GameScene = nullptr;
  OwnRole = savedRole;
  for (uint8_t kind : {1, 2, 3, 6}) EXPECT_TRUE(LookupListSource(kind).empty()) << int(kind);
}

TEST_F(StageToolkitTest, GridsReadTheOwnInventory) {
  EXPECT_TRUE(GridOwnInventoryPage(1).empty());
  Tgk_Role role;
  // Pages count from 1 in calls and from 0 in the array, so the item put on page 2 is found in
  // Pages[1].
  role.AppendItem(2, 700, 3, 1);
  role.Pages[1].Entries[0].State = 0x80;
  OwnRole = &role;
  const auto page = GridOwnInventoryPage(2);
  // Cleared before the ASSERT, which could leave the test early with OwnRole pointing at a local
  // object.
  OwnRole = nullptr;
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].ItemId, 700);
  EXPECT_EQ(page[0].SecondKey, 3);
  EXPECT_EQ(page[0].State, 0x80);
  EXPECT_TRUE(GridOwnInventoryPage(5).empty());
  EXPECT_TRUE(GridChildBag(0).empty());
  TMir_ChildManager children;
  children.Bags[3][0] = {61901, 1, 2, 0};
  ChildTable = &children;
  const auto bag = GridChildBag(3);
  ChildTable = nullptr;
  // Unlike an inventory page, which returned just its filled entry, a child's bag comes back with
  // all its entries, and the empty ones have item id 0.
  ASSERT_EQ(bag.size(), TMir_ChildManager::kBagEntries);
  EXPECT_EQ(bag[0].ItemId, 61901);
  EXPECT_EQ(bag[1].ItemId, 0);
  EXPECT_EQ(bag[0].Extra, 2);
}

}  // namespace
