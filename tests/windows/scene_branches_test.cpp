// The scene and world branches of the input routing that reach the editors,
// sea, event and housing objects, the locks of the practice and tournament
// windows and the whisper target, driven through the window manager's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopanel/tform3.h"
#include "battle/bx_fight.h"
#include "chat_fixture.h"
#include "features/housing/building/work_windows.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/mir_buildlight.h"
#include "features/dov_kdraw.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/dov_pxq.h"
#include "features/events/event_popups.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/ships/mir_ammumanager.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_objects.h"
#include "features/ships/ship_windows.h"
#include "ui/form_closing.h"
#include "games/vrn_dicehandle.h"
#include "stage/scene_input.h"
#include "ui/gk_button.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_popform.h"
#include "windows/mir_drillwugon.h"
#include "world/map/gk_mapctrl.h"

namespace {

// A button that counts the presses it gets.
class CountingButton : public Tgk_Button {
 public:
  explicit CountingButton(Tgk_GrBasic* parent) : Tgk_Button(parent) { SetVisible(true); }
  void MouseDown(uint8_t, int32_t, int32_t) override { ++presses; }
  int presses = 0;
};

class TestWindow : public Tgk_Form {
 public:
  TestWindow() { SetVisible(true); }
};

class SceneBranchesTest : public ChatWorld {
 protected:
  SceneBranchesTest() {
    stage->Stage = Tgk_StageCtrl::StageGame;
    GameCursor = &cursor;
    MapView = &view;
    view.OriginX = 1000;
    view.OriginY = 2000;
  }
  ~SceneBranchesTest() override {
    MapView = nullptr;
    handler.SetHover(nullptr);
  }
  void Press(uint8_t button, HoverObject* on, int32_t x = 100, int32_t y = 50) {
    handler.SetHover(on);
    handler.MouseDown(button, 0, x, y);
    handler.MouseUp(button, 0, x, y);
    handler.SetHover(nullptr);
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    handler.KeyDown(key, shift);
    handler.KeyUp(key, shift);
  }
  Tgk_Cursor cursor;
  Tgk_MapCtrl view;
};

// Objects of the housing, sea and event worlds take a left press with their
// own click handlers: furniture only on a home map, a team's carriage only
// for its leader unless the carriage waits for anyone.
TEST_F(SceneBranchesTest, ALeftPressReachesTheClickHandlersOfHousingSeaAndEventObjects) {
  Tgk_Group team;
  enum Thing { Building, Furniture, Carriage, Lantern, Ship, Facility };
  const struct {
    const char* what;
    Thing thing;
    int32_t sceneKind;
    bool inTeam, leader;
    uint8_t carriageState;
    int clicks;
  } cases[] = {
      {"headquarters building", Building, 6, false, false, 0, 1},
      {"furniture at home", Furniture, 8, false, false, 0, 1},
      {"furniture outside a home map", Furniture, 0, false, false, 0, 0},
      {"carriage, no team", Carriage, 0, false, false, 0, 1},
      {"carriage, team member", Carriage, 0, true, false, 0, 0},
      {"carriage, team leader", Carriage, 0, true, true, 0, 1},
      {"waiting carriage, team member", Carriage, 0, true, false, 1, 1},
      {"riddle lantern", Lantern, 0, false, false, 0, 1},
      {"ship", Ship, 0, false, false, 0, 1},
      {"sea-zone facility", Facility, 0, false, false, 0, 1},
  };
  Tgk_Man& own = men.OwnCharacter();
  for (const auto& c : cases) {
    TTev_NPCModule building;
    TDOV_NPCModule furniture;
    TMir_Cart carriage;
    TMir_GuessLight lantern;
    // The ship is the own ship at sea whose crew has the player at a post:
    // its click answers with a notice instead of going on deck.
    TMir_Boat ship(1);
    ship.Id = 999;
    TMir_BoatManager sea;
    sea.SeaFlag = 1;
    sea.CurrentShip = 999;
    SeaShips = &sea;
    EnsureHeldForm(ShipPanel)->Crew[1] = own.Id;
    ShipPanel->CrewPosts[1] = 1;
    int shipNotices = 0;
    Tqel_SeaZoneEqu facility;
    carriage.State = c.carriageState;
    own.Group = c.inTeam ? &team : nullptr;
    own.GroupLeader = c.leader ? 1 : 0;
    scene.SceneKind = c.sceneKind;
    HoverObject* things[] = {&building, &furniture, &carriage, &lantern, &ship, &facility};
    const int* counts[] = {&building.Clicks, &furniture.Clicks, &carriage.Clicks,
                           &lantern.Clicks,  &shipNotices,      &facility.Clicks};
    log->Notices.clear();
    Press(0, things[c.thing]);
    for (const auto& n : log->Notices) shipNotices += n.Text == "你不是待命人员，无法到甲板上" ? 1 : 0;
    SeaShips = nullptr;
    CloseHeldForm(ShipPanel);
    EXPECT_EQ(*counts[c.thing], c.clicks) << c.what;
    EXPECT_TRUE(Sent().empty()) << c.what << ": no walk onto it";
  }
  own.Group = nullptr;
  // A right press on furniture is its own.
  TDOV_NPCModule furniture;
  Press(1, &furniture);
  EXPECT_EQ(furniture.RightClicks, 1);
}

// The scenes that take the mouse themselves: the shipyard and the light
// builder get presses (only without a modal window), releases and moves;
// the editors follow the mouse, place at a press in editing mode, mark
// their release, move by the arrows, keep the layout for the undo at a
// press while building and take the next variant at a right press.
TEST_F(SceneBranchesTest, EditingAndBuildingScenesGetTheirOwnMouseAndArrows) {
  TMir_BuildShip yard;
  TMir_BuildLight light;
  TTev_KDraw hq;
  TDOV_KDraw home;
  TZEL_SeaZoneEdit sea;
  TSea_Build seaWindow;
  TTev_ZoneWorkForm zoneWork;
  TDOV_HomeWorkForm homeWork;
  ShipyardModel = &yard;
  LightChoiceData = &light;
  HqLayout = &hq;
  TDOV_KDraw* const savedHome = HomeLayout;
  HomeLayout = &home;
  SeaZoneEditor = &sea;
  SeaZoneBuildWindow = &seaWindow;
  HqWork = &zoneWork;
  HomeWork = &homeWork;

  // The light builder: a light pressed in cell 2, dragged and released
  // on slot 1.
  scene.SceneKind = 11;
  handler.MouseDown(0, 0, 155, 210);
  EXPECT_EQ(light.SelectedCell, 2);
  handler.MouseMove(0, 130, 110);
  EXPECT_EQ(light.DragX, 130);
  handler.MouseUp(0, 0, 130, 110);
  EXPECT_EQ(light.Slots[0], 2);
  EXPECT_EQ(light.SelectedCell, 0);
  handler.ModalActive = 1;
  handler.MouseDown(0, 0, 155, 210);
  handler.ModalActive = 0;
  EXPECT_EQ(light.SelectedCell, 0) << "not under a modal window";
  handler.MouseUp(0, 0, 155, 210);
  // The shipyard: a press on a free builder place by someone who is not
  // the captain is refused; a release ends the captain's drag.
  scene.SceneKind = 5;
  yard.CaptainId = -5;
  log->Notices.clear();
  handler.ModalActive = 1;
  Press(0, nullptr, 735, 82);
  handler.ModalActive = 0;
  EXPECT_TRUE(log->Notices.empty()) << "not under a modal window";
  Press(0, nullptr, 735, 82);
  ASSERT_EQ(log->Notices.size(), 1u);
  EXPECT_EQ(log->Notices[0].Text, "你不是船长，无法使用");
  yard.CaptainId = MapCharacters->OwnId();
  yard.Drag = 1;
  Press(0, nullptr, 10, 10);
  EXPECT_EQ(yard.Drag, 0);

  // The headquarters and home editors, in editing mode and out of it.
  const struct {
    int32_t kind;
    LayoutGrid* editor;
    int32_t* editCount;
    const int32_t* backupCount;
    uint8_t* editingActive;
  } editors[] = {
      {7, &hq, &hq.Objects->EditCount, &hq.Objects->BackupCount, &hq.EditingActive},
      {9, &home, &home.Objects->EditCount, &home.Objects->BackupCount, &home.EditingActive}};
  for (const auto& e : editors) {
    scene.SceneKind = e.kind;
    // While building, a press first keeps the layout for the undo.
    *e.editingActive = 1;
    *e.editCount = 3;
    Press(0, nullptr, 100, 50);
    EXPECT_EQ(*e.backupCount, 3) << e.kind;
    *e.editingActive = 0;
    *e.editCount = 4;
    e.editor->Editing = 0;
    Press(0, nullptr, 100, 50);
    EXPECT_EQ(e.editor->PlacedFlag, 0) << e.kind << ": nothing placed outside editing mode";
    e.editor->Editing = 1;
    e.editor->Dragging = 1;
    Press(0, nullptr, 100, 50);
    EXPECT_EQ(e.editor->PlacedFlag, 1) << e.kind;
    EXPECT_EQ(e.editor->PlaceX, 1100) << e.kind;
    EXPECT_EQ(e.editor->PlaceY, 2050) << e.kind;
    EXPECT_EQ(e.editor->Dragging, 0) << e.kind;
    EXPECT_EQ(e.editor->Released, 1) << e.kind;
    handler.MouseMove(0, 33, 44);
    EXPECT_EQ(e.editor->MouseX, 33) << e.kind;
    Key(38);
    EXPECT_EQ(e.editor->LastMove, 1) << e.kind << ": up";
    Key(39);
    EXPECT_EQ(e.editor->LastMove, 4) << e.kind << ": right";
    EXPECT_EQ(*e.backupCount, 3) << e.kind << ": kept only while building";
    EXPECT_TRUE(Sent().empty()) << e.kind << ": no walk";
  }
  // A right press while furnishing takes the next piece of the group in
  // hand (the large cabinets, keys 1..4).
  scene.SceneKind = 9;
  home.CurrentGroup = 1;
  home.VariantIndex = 0;
  Press(1, nullptr);
  EXPECT_EQ(home.VariantIndex, 0) << "not building";
  home.EditingActive = 1;
  Press(1, nullptr);
  EXPECT_EQ(home.VariantIndex, 1);
  home.EditingActive = 0;
  // Not editing, the headquarters map's editor still follows the mouse.
  scene.SceneKind = 6;
  handler.MouseMove(0, 55, 66);
  EXPECT_EQ(hq.MouseX, 55);

  // The sea-zone editor.
  scene.SceneKind = 12;
  handler.SetHover(nullptr);
  handler.MouseDown(0, 0, 100, 50);
  EXPECT_EQ(sea.ButtonHeld, 1);
  handler.MouseUp(0, 0, 100, 50);
  EXPECT_EQ(sea.ButtonHeld, 0);
  handler.MouseMove(0, 70, 80);
  EXPECT_EQ(sea.CursorY, 80);
  const int32_t seaViewY = view.OriginY;
  Key(40);
  EXPECT_EQ(view.OriginY, seaViewY + 32) << "the down arrow scrolls the editor's view";
  seaWindow.SelectedRow = 3;
  Press(1, nullptr);
  EXPECT_EQ(seaWindow.SelectedRow, -1) << "a right press drops the window's choice";

  // In the shipyard the arrows step the bar's tabs and parts and never
  // scroll the map.
  TMir_BuildStock stock;
  stock.SetVisible(true);
  ShipyardBar = &stock;
  scene.SceneKind = 5;
  view.ArrowScroll = 0;
  uint16_t right = 39;
  handler.KeyDown(right, 0);
  EXPECT_EQ(yard.FirstTab, 2) << "the right arrow shows the next tabs";
  EXPECT_EQ(view.ArrowScroll, 0);
  handler.KeyUp(right, 0);

  ShipyardBar = nullptr;
  ShipyardModel = nullptr;
  LightChoiceData = nullptr;
  HqLayout = nullptr;
  HomeLayout = savedHome;
  SeaZoneEditor = nullptr;
  SeaZoneBuildWindow = nullptr;
  HqWork = nullptr;
  HomeWork = nullptr;
}

// While the practice window is open (and, whatever the busy kind, the
// tournament party window), a press anywhere but on it or on the control
// bar's server-line button is dropped, unless a box waits for an answer.
TEST_F(SceneBranchesTest, ThePracticeAndTournamentWindowsKeepThePressesWhileNoBoxIsUp) {
  Tgk_MessageForm messageBox;
  Tgk_OKCancelForm confirmBox;
  Tgk_TextInputForm prompt;
  SharedMessageBox = &messageBox;
  SharedConfirmBox = &confirmBox;
  SharedTextPrompt = &prompt;
  TMir_DrillWugon drill;
  TDov_PXQSelParty party;
  auto* drillButton = new CountingButton(&drill);
  auto* partyButton = new CountingButton(&party);
  auto* serverLine = new CountingButton(bar.get());
  auto* otherBarButton = new CountingButton(bar.get());
  bar->ServerLineButton = serverLine;
  handler.AddForm(&drill);
  handler.AddForm(&party);
  handler.AddForm(bar.get());

  enum Window { Practice, Tournament };
  enum Target { WindowButton, ServerLine, OtherBarButton, WorldObject };
  enum Box { None, Message, Confirm, Prompt };
  const struct {
    const char* what;
    Window window;
    Target target;
    Box shown;
    uint8_t busyKind;
    bool reached;
  } cases[] = {
      {"practice: its own button", Practice, WindowButton, None, 0, true},
      {"practice: the server line", Practice, ServerLine, None, 0, true},
      {"practice: another bar button", Practice, OtherBarButton, None, 0, false},
      {"practice: a world object", Practice, WorldObject, None, 0, false},
      {"practice: the message box is up", Practice, WorldObject, Message, 0, true},
      {"practice: the confirm box is up", Practice, WorldObject, Confirm, 0, true},
      {"practice: the prompt does not lift it", Practice, WorldObject, Prompt, 0, false},
      {"practice: busy kind 2", Practice, WorldObject, None, 2, true},
      {"tournament: its own button", Tournament, WindowButton, None, 0, true},
      {"tournament: the server line", Tournament, ServerLine, None, 0, true},
      {"tournament: a world object", Tournament, WorldObject, None, 0, false},
      {"tournament: any busy kind", Tournament, WorldObject, None, 2, false},
      {"tournament: the prompt is up", Tournament, WorldObject, Prompt, 0, true},
  };
  for (const auto& c : cases) {
    TMir_ItemNpc object;
    DrillWugonForm = c.window == Practice ? &drill : nullptr;
    PXQSidesWindow = c.window == Tournament ? &party : nullptr;
    drill.SetVisible(c.window == Practice);
    party.SetVisible(c.window == Tournament);
    bar->SetVisible(true);
    messageBox.SetVisible(c.shown == Message);
    confirmBox.SetVisible(c.shown == Confirm);
    prompt.SetVisible(c.shown == Prompt);
    cursor.BusyKind = c.busyKind;
    CountingButton* windowButton = c.window == Practice ? drillButton : partyButton;
    HoverObject* targets[] = {windowButton, serverLine, otherBarButton, &object};
    const int before = c.target == WindowButton ? windowButton->presses
                       : c.target == ServerLine ? serverLine->presses
                                                : otherBarButton->presses;
    Press(0, targets[c.target]);
    const int after = c.target == WindowButton ? windowButton->presses
                      : c.target == ServerLine ? serverLine->presses
                                               : otherBarButton->presses;
    const bool reached = c.target == WorldObject ? object.Clicks == 1 : after == before + 1;
    EXPECT_EQ(reached, c.reached) << c.what;
    handler.SetFocus(nullptr);
  }
  cursor.BusyKind = 0;
  DrillWugonForm = nullptr;
  PXQSidesWindow = nullptr;
  handler.RemoveForm(&drill);
  handler.RemoveForm(&party);
  handler.RemoveForm(bar.get());
  bar->ServerLineButton = nullptr;
  SharedMessageBox = nullptr;
  SharedConfirmBox = nullptr;
  SharedTextPrompt = nullptr;
}

// A left press on another character makes it the whisper target of the
// window the player types in: the ship console, else the battle-mode display
// while it replaces the hidden control bar, else the control bar.
TEST_F(SceneBranchesTest, ClickToWhisperPicksTheWindowThePlayerTypesIn) {
  settings.SpecialOptions[Tgk_GameSet::ClickWhisperOption] = 1;
  Tgk_Man* other = AddPlayer(6000, "Other", true);
  TMir_CtrlBoat console;
  Tdov_Warkind_19_Form hud;
  ShipPanel = &console;
  WarKindWindow = &hud;
  const struct {
    const char* what;
    bool console, hud, bar;
    int32_t consoleTarget, hudTarget;
  } cases[] = {
      {"ship console open", true, true, false, 6000, 0},
      {"battle-mode display, bar hidden", false, true, false, 0, 6000},
      {"battle-mode display under the bar", false, true, true, 0, 0},
      {"control bar", false, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    console.TalkTarget = 0;
    hud.TalkTarget = 0;
    console.SetVisible(c.console);
    hud.SetVisible(c.hud);
    bar->SetVisible(c.bar);
    Press(0, other);
    EXPECT_EQ(console.TalkTarget, c.consoleTarget) << c.what;
    EXPECT_EQ(hud.TalkTarget, c.hudTarget) << c.what;
  }
  ShipPanel = nullptr;
  WarKindWindow = nullptr;
}

// The ground press on scene kinds 0 and 1 beyond the plain walk: the jump
// mode's press, the ship that sails where the player aims, and the house that
// takes the press first on its map.
TEST_F(SceneBranchesTest, AGroundPressJumpsSailsOrGoesToTheHouseFirst) {
  Tgk_Man& own = men.OwnCharacter();
  own.X = 1300;
  own.Y = 2200;
  scene.SceneKind = 0;
  // The jump mode takes one press, and then the press walks again.
  men.JumpMode = 1;
  SceneInputOfGame.WorldPress(0, 100, 50);
  EXPECT_EQ(men.JumpMode, 0);

  // Aboard as the captain, the press steers the own ship there.
  TMir_BoatManager sea;
  SeaShips = &sea;
  own.AboardShip = 1;
  sea.CurrentShip = own.Id;
  sea.AddShip(own.Id, 1, "mine", 1300, 2200, 1, 1);
  SceneInputOfGame.WorldPress(0, 101, 50);
  const auto steered = Sent();
  ASSERT_FALSE(steered.empty());
  const std::string steer = steered.back();
  EXPECT_EQ(steer.substr(0, 2), std::string("\x9C\x10", 2));
  EXPECT_EQ(steer.substr(4, 4), std::string("\x4E\x04\x02\x08", 4)) << "the odd sum moves one pixel right";
  EXPECT_EQ(sea.OwnShip->State, TMir_Boat::Moving);
  sea.OnBoardMode = 1;
  SceneInputOfGame.WorldPress(0, 101, 50);
  for (const auto& m : Sent()) EXPECT_NE(static_cast<uint8_t>(m[0]), 156) << "on deck the character walks";
  SeaShips = nullptr;
  SceneInputOfGame.WorldPress(0, 101, 50);
  own.AboardShip = 0;
  Sent();

  Tqel_homeHandle house;
  HouseState = &house;
  scene.SceneKind = 1;
  const struct {
    int32_t map;
    uint8_t consumes;
    int presses;
    uint8_t consumedAfter;
  } cases[] = {{21000, 1, 1, 0}, {22006, 0, 1, 0}, {21010, 1, 0, 1}, {1000, 0, 0, 0}};
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    // A press on a district map looks for a plot, which first forgets the
    // last pressed one.
    house.ClickedIndex = 99;
    house.PlotHit = c.consumes;
    SceneInputOfGame.WorldPress(0, 100, 50);
    EXPECT_EQ(house.ClickedIndex == 0 ? 1 : 0, c.presses) << c.map;
    EXPECT_EQ(house.PlotHit, c.consumedAfter) << c.map << ": the house's flag is cleared once used";
  }
  HouseState = nullptr;
  scene.MapNumber = 1000;
}

// The rank pop-up takes a left press itself and closes on any press; a list
// pop keeps a press on its scroll buttons (the thumb takes the focus) and
// closes on any other.
TEST_F(SceneBranchesTest, TheRankPopUpAndTheListPopsScrollButtonsKeepTheirPresses) {
  Tdov_RankPop rank;
  RankPopup = &rank;
  handler.AddForm(&rank);
  for (const uint8_t button : {0, 1}) {
    handler.SetPopup(&rank);
    rank.SetVisible(true);
    TMir_ItemNpc object;
    Press(button, &object);
    EXPECT_EQ(rank.Presses, 1) << "button " << int(button) << ": only the left press picks";
    EXPECT_EQ(handler.Popup, nullptr);
    EXPECT_EQ(rank.Visible, 0);
    EXPECT_EQ(object.Clicks, 0) << "the press ends at the pop-up";
  }
  handler.RemoveForm(&rank);
  RankPopup = nullptr;

  TMir_PopForm list;
  list.SetBounds(300, 100, 200, 200);
  list.BuildScrollButtons();
  handler.AddForm(&list);
  handler.SetListPop(&list);
  handler.ApplyDeferred();
  Press(0, list.Thumb);
  EXPECT_EQ(handler.ListPop, &list);
  EXPECT_EQ(handler.Focus, list.Thumb);
  Press(0, list.UpButton);
  EXPECT_EQ(handler.ListPop, &list);
  Press(1, list.UpButton);
  EXPECT_EQ(handler.ListPop, nullptr) << "a right press closes the list";
  handler.SetListPop(&list);
  TMir_ItemNpc object;
  Press(0, &object);
  EXPECT_EQ(handler.ListPop, nullptr);
  EXPECT_EQ(object.Clicks, 1) << "the press goes on after closing the list";
  handler.RemoveForm(&list);
}

// Moving over the famous-clan lobby's camp buttons shows the hand, except
// over the chosen camp's button.
TEST_F(SceneBranchesTest, TheFamousFightModeButtonsChangeTheCursor) {
  Tdov_FamousFight fights;
  fights.SetVisible(true);
  for (auto& b : fights.CampButtons) b = new CountingButton(&fights);
  FamousFightWindow = &fights;
  const struct {
    uint8_t mode;
    size_t over;
    int32_t cursorMode;
  } cases[] = {{1, 0, 0}, {1, 1, 8}, {2, 2, 8}, {3, 2, 0}, {0, 1, 5}};
  for (const auto& c : cases) {
    fights.ChosenCamp = c.mode;
    cursor.SetMode(5);
    handler.SetHover(fights.CampButtons[c.over]);
    handler.MouseMove(0, 10, 10);
    EXPECT_EQ(cursor.Mode, c.cursorMode) << "mode " << int(c.mode) << " over " << c.over;
  }
  handler.SetHover(nullptr);
  FamousFightWindow = nullptr;
}

// Keys: the automation panel sees every key first and ends those it takes;
// the martial-art preview gets the keys and presses of scene kind 10; the
// ship console gets every key while it shows and keeps them while focused.
TEST_F(SceneBranchesTest, ThePanelThePreviewAndTheShipConsoleGetTheirKeys) {
  // A battle binding of the panel: Alt+F1 picks the first art slot.
  TForm3 panel;
  panel.Edit28.Text = "Alt + F1";
  TForm3* savedPanel = AutoPanel;
  AutoPanel = &panel;
  TBX_Fight* savedFight = CurrentFight;
  TBX_Fight fight;
  CurrentFight = &fight;
  bar->SetVisible(true);
  Key(112, 2);
  EXPECT_NE(handler.Focus, bar->ChatEditor) << "a taken key goes no further";
  CurrentFight = savedFight;
  Key(66);
  EXPECT_EQ(handler.Focus, bar->ChatEditor) << "an untaken key goes on to the chat line";
  AutoPanel = savedPanel;
  handler.SetFocus(nullptr);

  // The preview takes the presses in its scene: the lights move there.
  LightPreviewWindow = new TDOV_KFDemo();
  LightPreviewData = new TDOV_EditLight();
  EXPECT_EQ(scene.SceneKind, 10);
  Key(66);
  Press(0, nullptr, 300, 200);
  EXPECT_EQ(LightPreviewData->LightX, 125);
  EXPECT_EQ(LightPreviewData->LightY, 25);
  TDOV_KFDemo::ClosePreview();
  handler.ApplyDeferred();
  EXPECT_EQ(LightPreviewWindow, nullptr);
  EXPECT_EQ(LightPreviewData, nullptr);

  struct KeyedConsole : TMir_CtrlBoat {
    void KeyDown(uint16_t&, uint8_t) override { ++keys; }
    int keys = 0;
  } console;
  ShipPanel = &console;
  scene.SceneKind = 0;
  Key(66);
  EXPECT_EQ(console.keys, 0) << "hidden";
  console.SetVisible(true);
  handler.AddForm(&console);
  Key(66);
  EXPECT_EQ(console.keys, 1);
  EXPECT_EQ(handler.Focus, bar->ChatEditor) << "the key goes on while the console is not the focus";
  handler.SetFocus(&console);
  Key(66);
  EXPECT_EQ(console.keys, 2);
  EXPECT_EQ(handler.Focus, &console);
  handler.SetFocus(nullptr);
  handler.RemoveForm(&console);
  ShipPanel = nullptr;
}

// The arrows scroll the map view (3, 1, 4, 2 for up, down, left, right)
// while the view is not kept centred (option 人物置中 off), unless the role rides a carriage
// line below 500; the release stops it.
TEST_F(SceneBranchesTest, ArrowKeysScrollTheMapViewByTheSettingAndTheCarriage) {
  const struct {
    uint16_t key;
    uint8_t setting;
    int32_t line;
    int32_t scroll;
  } cases[] = {{38, 1, 0, 3},   {40, 1, 0, 1},   {37, 1, 0, 4}, {39, 1, 0, 2},
               {38, 0, 0, 0},   {38, 1, 300, 9}, {38, 1, 499, 9}, {38, 1, 500, 3}};
  for (const auto& c : cases) {
    settings.SpecialOptions[Tgk_GameSet::CentredViewOption] = c.setting != 0 ? 0 : 1;  // 人物置中 off scrolls
    role.RideLine = c.line;
    view.ArrowScroll = 9;
    uint16_t key = c.key;
    handler.KeyDown(key, 0);
    EXPECT_EQ(view.ArrowScroll, c.scroll) << c.key << " setting " << int(c.setting) << " line " << c.line;
    handler.KeyUp(key, 0);
    EXPECT_EQ(view.ArrowScroll, 0);
  }
  role.RideLine = 0;
}

// The campfire (59) and sand-castle (102) cursors end with a press on the
// ground and send nothing; the game table's first shot makes the manager
// of the shots in flight.
TEST_F(SceneBranchesTest, PlacingCursorsEndOnTheGroundAndTheFirstShotKeepsTheShots) {
  TMir_ItemNpcManager objects;
  TMir_ItemNpcManager* savedObjects = WorldObjectList;
  WorldObjectList = &objects;
  for (int32_t mode : {59, 102}) {
    cursor.SetMode(mode);
    cursor.ClickPending = 1;
    Press(0, nullptr, 101, 50);
    EXPECT_EQ(objects.LiveCount, 0) << mode;
    EXPECT_EQ(cursor.Mode, 0);
    EXPECT_TRUE(Sent().empty()) << "the press goes no further";
  }
  WorldObjectList = savedObjects;

  TMir_AmmuManager* savedShots = ShotManager;
  ShotManager = nullptr;
  cursor.SetMode(57);
  cursor.FireClickAction(0, 0, 10, 20);
  ASSERT_NE(ShotManager, nullptr);
  TMir_AmmuManager* first = ShotManager;
  FrameNow += 2000;
  cursor.SetMode(57);
  cursor.FireClickAction(0, 0, 10, 20);
  EXPECT_EQ(ShotManager, first) << "made once";
  delete ShotManager;
  ShotManager = savedShots;
  Sent();
}

// The dice table takes a right press before every window and a left press
// only where no window or object took it; its releases and moves always.
// An activity hands what it leaves of a press to the windows, never to the
// world, and keeps every move.
TEST_F(SceneBranchesTest, TheDiceTableAndTheActivityTakeTheirPressesAroundTheWindows) {
  VRN_DiceHandle dice;
  VRN_DiceHandle* savedDice = DiceGame;
  DiceGame = &dice;
  scene.DiceMode = 0;
  scene.SceneKind = 4;
  TestWindow window;
  auto* button = new CountingButton(&window);
  handler.AddForm(&window);
  // A press reaches the table when the bet on the area under it goes back
  // (right) or the area is chosen for a bet (left).
  const struct {
    const char* what;
    uint8_t button;
    bool onWindow;
    bool tableTook;
    int buttonPresses;
  } cases[] = {
      {"left on the table", 0, false, true, 0},
      {"left on a window", 0, true, false, 1},
      {"right on the table", 1, false, true, 0},
      {"right on a window", 1, true, true, 0},
  };
  for (const auto& c : cases) {
    dice.DicePhase = 1;
    dice.Areas[0].Bet = 7;
    dice.TotalBet = 7;
    dice.SelectedArea = -1;
    dice.PromptOpen = 0;
    dice.RebetButton.Pressed = 1;
    button->presses = 0;
    Press(c.button, c.onWindow ? static_cast<HoverObject*>(button) : nullptr, 285, 180);
    const bool took = c.button == 0 ? dice.SelectedArea == 0 : dice.Areas[0].Bet == 0;
    EXPECT_EQ(took, c.tableTook) << c.what;
    EXPECT_EQ(dice.RebetButton.Pressed, 0) << c.what << ": every release reaches the table";
    EXPECT_EQ(button->presses, c.buttonPresses) << c.what;
    handler.SetFocus(nullptr);
  }
  handler.MouseMove(0, 5, 6);
  EXPECT_EQ(dice.MouseX, 5);
  DiceGame = savedDice;

  scene.SceneKind = 3;
  TMir_ItemNpc object;
  button->presses = 0;
  Press(0, button);
  EXPECT_EQ(button->presses, 1) << "a window under the game takes the press";
  handler.SetFocus(nullptr);
  Press(0, &object);
  EXPECT_EQ(object.Clicks, 0) << "the world behind the game does not";
  EXPECT_TRUE(Sent().empty());
  cursor.MapX = -1;
  handler.MouseMove(0, 7, 8);
  EXPECT_EQ(cursor.MapX, -1) << "the move ends with the game";
  scene.SceneKind = 0;
  handler.MouseMove(0, 7, 8);
  EXPECT_EQ(cursor.MapX, 1007);
  handler.RemoveForm(&window);
}

}  // namespace
