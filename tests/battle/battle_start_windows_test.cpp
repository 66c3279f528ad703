// What the start of a battle (message 209) ends or prepares around the
// fight: the item held on the cursor, the windows a fight replaces, the war
// window of battle kind 19, the ship of battle kind 8 and the counters of
// two event battles.
#include "battle_fixture.h"
#include "chars/scoped_items.h"

#include <algorithm>
#include <functional>

#include "features/arts/mir_buildlight.h"
#include "features/events/dov_warkind19form.h"
#include "features/orgs/race_windows.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "ui/gk_cursor.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_sysbutton.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_mainwugon.h"
#include "battle/bx_fighter_draw.h"
#include "windows/vy_airlightform.h"

namespace {

// The globals point at members of the fixture, so each test can set a window's state before the
// start and read it afterwards without opening the real one.
class BattleStartWindowsTest : public BattleTest {
 protected:
  BattleStartWindowsTest() {
    GameCursor = &cursor;
    CommandBar = &command;
    ShipPanel = &ship;
    LanternWindow = &lantern;
  }
  // The pointers are cleared here because the members are destroyed right after this body and the
  // base class after them; base teardown must not find a global that points at a dead window.
  ~BattleStartWindowsTest() override {
    Tdov_Warkind_19_Form::Close();
    LanternWindow = nullptr;
    ShipPanel = nullptr;
    CommandBar = nullptr;
    GameCursor = nullptr;
  }
  // Same layout as the body of message 209 elsewhere in these tests, with start word 1, thinker 1,
  // seed 5 and event 0, so that only kind and number vary.
  static std::string StartOf(uint8_t kind, int32_t number) {
    std::string p = Tgk_MsgSender::WordToBytes(1) + Tgk_MsgSender::IntToBytes(300);
    p += std::string("\x01\x00\x00", 3);
    p += static_cast<char>(kind);
    p += std::string("\x00\x00", 2);
    p += Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(number)) + Tgk_MsgSender::IntToBytes(5);
    p += Tgk_MsgSender::WordToBytes(0) + Tgk_MsgSender::WordToBytes(0);
    return p;
  }
  // The state (low 7 bits) of the first inventory entry of the item.
  int ItemState(uint16_t item) {
    for (const auto& page : role.Pages)
      for (const auto& e : page.Entries)
        if (e.ItemId == item) return e.State & 0x7F;
    // -1 cannot be mistaken for a state, as the mask limits those to 0 to 127.
    return -1;
  }
  Tgk_Cursor cursor;
  Tgk_CommandForm command;
  TMir_CtrlBoat ship;
  Tvy_AirLightForm lantern;
};

TEST_F(BattleStartWindowsTest, TheItemHeldForACommandGoesBackToTheBag) {
  const ScopedItems items{{300, 34}};
  role.AddItem(300, 1, 2, 17);
  // Id, key and extra repeat the values given to AddItem, so the command bar's record names
  // exactly the entry that holds state 17. Cursor mode 47 makes the start set that state back to
  // 0; mode 46 leaves it at 17.
  command.LastItemId = 300;
  command.LastItemKey = 1;
  command.LastItemExtra = 2;
  cursor.Mode = 46;
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_EQ(ItemState(300), 17) << "another cursor mode holds no item";
  screen.EndBattle();
  cursor.Mode = 47;
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_EQ(ItemState(300), 0);
}

TEST_F(BattleStartWindowsTest, AShownWindowTheFightReplacesIsHidden) {
  lantern.SetVisible(true);
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_FALSE(lantern.Visible);
}

// The tournament's query windows and histories leave the screen to the
// fight; the prize choice of the first three places is none of them and
// stays open through it.
TEST_F(BattleStartWindowsTest, TheTournamentQueriesLeaveForTheFightThePrizeChoiceStays) {
  const struct {
    const char* window;
    // The global is read through a function because the windows do not exist until OpenRaceWindow
    // runs in the loop; a pointer copied into the table would keep its earlier value.
    std::function<Tgk_Form*()> global;
    bool stays;
  } cases[] = {
      {"Tgk_WugonRaceForm", [] { return WugonRaceWindow; }, false},
      {"Tgk_WugonHistoryForm", [] { return WugonHistoryWindow; }, false},
      {"Tgk_FactionRaceForm", [] { return FactionRaceWindow; }, false},
      {"Tgk_FactionHistoryForm", [] { return FactionHistoryWindow; }, false},
      {"Tgk_PrizeForm", [] { return PrizeWindow; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(OpenRaceWindow(c.window, 101));
    ASSERT_NE(c.global(), nullptr);
    c.global()->SetVisible(true);
    stage.DispatchMessage(209, StartOf(3, 1000));
    // The start hides these windows but does not free them: the global must still be set, and only
    // Visible differs between the rows.
    ASSERT_NE(c.global(), nullptr);
    EXPECT_EQ(c.global()->Visible != 0, c.stays);
    screen.EndBattle();
  }
  CloseRaceWindows();
}

TEST_F(BattleStartWindowsTest, KindNineteenShowsTheWarWindowInPlaceOfTheControlBar) {
  bar.SetVisible(true);
  stage.DispatchMessage(209, StartOf(19, 1000));
  EXPECT_FALSE(bar.Visible);
  ASSERT_NE(WarKindWindow, nullptr);
  EXPECT_TRUE(WarKindWindow->Visible);
  // Another kind leaves both as they were.
  screen.EndBattle();
  // The war window of the first battle is closed by hand, so that a null global after the second
  // start proves that kind 3 opens none.
  Tdov_Warkind_19_Form::Close();
  bar.SetVisible(true);
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_TRUE(bar.Visible);
  EXPECT_EQ(WarKindWindow, nullptr);
}

TEST_F(BattleStartWindowsTest, AShipBattleTellsTheShipAndClearsThePanelFlag) {
  ship.Flag = 1;
  // Empties the queue first, so the messages checked below come from the start itself.
  Drain();
  stage.DispatchMessage(209, StartOf(8, 990200));
  EXPECT_EQ(cursor.Mode, 11);
  EXPECT_EQ(ship.Flag, 0);
  const std::vector<std::string> sent = Drain();
  // The message to the ship may stand among others, so it is looked up by its bytes: type 156,
  // then 40, and 2 at the end. The cast is needed because 156 does not fit a signed char.
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& m) {
    return m.size() >= 3 && static_cast<uint8_t>(m[0]) == 156 && m[1] == 40 && m.back() == 2;
  }));
  screen.EndBattle();
  ship.Flag = 1;
  Drain();
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_EQ(ship.Flag, 1);
}

TEST_F(BattleStartWindowsTest, TwoEventBattlesStartTheirCountersAfresh) {
  struct Case {
    int32_t number;
    bool cleared;
  };
  // 211200 and 17133 clear the kill count and the flag table, 211400 keeps both. The mark in the
  // first list goes for 211200 alone, so 17133 shows the counters cleared with the mark still on.
  for (const Case& c : {Case{211200, true}, Case{17133, true}, Case{211400, false}}) {
    // The values are planted anew for each number, since the round before may have cleared them.
    bar.KillCount = 9;
    bar.FlagTable[3][1] = 1;
    ControlBarMarks.Lists[0][2] = BattleMapMark{4, 5, 1};
    stage.DispatchMessage(209, StartOf(14, c.number));
    EXPECT_EQ(bar.KillCount == 0, c.cleared) << c.number;
    EXPECT_EQ(bar.FlagTable[3][1] == 0, c.cleared) << c.number;
    // Only battle 211200 draws its marks from the first list.
    EXPECT_EQ(ControlBarMarks.Lists[0][2].On == 0, c.number == 211200) << c.number;
    screen.EndBattle();
  }
  ControlBarMarks = BattleMapMarks{};
}

// The start has to remember which buttons were visible. With button 4 hidden beforehand and slot 2
// emptied during the fight, the end brings back 0, 1, 3 and 5 only, and skips the null slot.
TEST_F(BattleStartWindowsTest, TheSystemButtonsGiveTheFightTheScreenAndComeBack) {
  std::array<Tgk_SysButton, 6> buttons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    SideButtons[i] = &buttons[i];
    buttons[i].SetVisible(i != 4);  // the player put one away
  }
  stage.DispatchMessage(209, StartOf(3, 1000));
  for (const Tgk_SysButton& b : buttons) EXPECT_FALSE(b.Visible);
  SideButtons[2] = nullptr;  // one is freed during the fight
  screen.EndBattle();
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].Visible != 0, i != 4 && i != 2) << i;
  // A second end shows nothing more.
  buttons[0].SetVisible(false);
  screen.EndBattle();
  EXPECT_FALSE(buttons[0].Visible);
  // The slots point at the local array, which is gone when the test returns.
  SideButtons.fill(nullptr);
}

TEST_F(BattleStartWindowsTest, ThePracticeWindowClosesAndIsNotResumedLater) {
  stage.PendingAction.Kind = 1;
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_EQ(stage.PendingAction.Kind, 1) << "no practice window: the record stays";
  screen.EndBattle();
  // The window passes to the start handler, which clears the global. Only when there was a window
  // to close is the pending record reset as well.
  DrillWugonForm = new TMir_DrillWugon();
  stage.DispatchMessage(209, StartOf(3, 1000));
  EXPECT_EQ(DrillWugonForm, nullptr);
  EXPECT_EQ(stage.PendingAction.Kind, 0);
}

TEST_F(BattleStartWindowsTest, TheLightChoiceClosesInItsSceneUnlessTheArtIsTried) {
  struct Case {
    uint8_t sceneKind;
    uint8_t battleKind;
    bool open;
  };
  // Both conditions must hold for closing: scene 11 and a battle kind other than 9. The second and
  // third rows each break one of them.
  for (const Case& c : {Case{11, 3, false}, Case{11, 9, true}, Case{0, 3, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.sceneKind) << " " << int(c.battleKind));
    OpenLightChoice();
    // Set again in each round, because a battle start changes the scene kind.
    scene.SceneKind = c.sceneKind;
    stage.DispatchMessage(209, StartOf(c.battleKind, 1000));
    EXPECT_EQ(LightChoiceWindow != nullptr, c.open);
    EXPECT_EQ(LightChoiceData != nullptr, c.open);
    CloseLightChoice();
    screen.EndBattle();
  }
}

TEST_F(BattleStartWindowsTest, AtSeaTheControlBarStandsInForTheShipPanel) {
  TMir_BoatManager boats;
  SeaShips = &boats;
  ship.SetVisible(true);
  bar.SetVisible(false);
  screen.BattleKind = 8;
  screen.StartBattle();
  EXPECT_TRUE(ship.Visible) << "not sailing: nothing changes";
  screen.EndBattle();
  // The swap depends on SeaFlag and not on the battle kind alone: with kind 8 and no flag the ship
  // panel stayed. The end of the battle undoes the swap, so the panel returns and the bar hides.
  boats.SeaFlag = 1;
  screen.StartBattle();
  EXPECT_FALSE(ship.Visible);
  EXPECT_TRUE(bar.Visible);
  screen.EndBattle();
  EXPECT_TRUE(ship.Visible);
  EXPECT_FALSE(bar.Visible);
  SeaShips = nullptr;
}

TEST_F(BattleStartWindowsTest, ASparBattleEndsTheWaitForTheAnswer) {
  stage.AwaitingSparringReply = 1;
  screen.BattleKind = 3;
  screen.StartBattle();
  EXPECT_EQ(stage.AwaitingSparringReply, 1);
  screen.EndBattle();
  // Kind 12 is the one that clears the waiting flag; kind 3 above left it at 1.
  screen.BattleKind = 12;
  screen.StartBattle();
  EXPECT_EQ(stage.AwaitingSparringReply, 0);
}

}  // namespace
