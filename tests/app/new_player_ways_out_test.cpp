// Places of the demo a new player walks into and must be able to leave with
// the mouse, against the demo server through the main window: cutting a
// tree on the farm (a press away from the tree ends the work, the side
// buttons open their windows again), the headquarters hall (its bed asks
// whether to rest, and the teleport charm leads out) and the contest ground (walks to
// its people never step on the lane gate, and both hero battles end and
// lead back to it); that the own child follows on
// after a door; and what the sea base and the sea headquarters draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_districts.h"
#include "demo_farm.h"
#include "demo_farm_answers.h"
#include "demo_hq_door.h"
#include "demo_items.h"
#include "demo_lying_things.h"
#include "demo_vexa.h"
#include "demo_vexa_answers.h"
#include "battle/battle_grid.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/npc_modules.h"
#include "features/housing/tev_work.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "support/demo_client.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "test_server.h"
#include "text/character_form.h"
#include "text/drawn_texts.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/gk_sysform.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "demo_life.h"
#include "demo_sea.h"
#include "demo_sea_hq.h"
#include "demo_sea_hq_answers.h"
#include "windows/compose_window_form.h"
#include "windows/tev_comchooseform2.h"
#include "features/orgs/zel_seazoneedit.h"
#include "windows/choice_answers.h"
#include "demo_shipyard_answers.h"
#include "features/ships/mir_boat.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_objects.h"
#include "res/gk_memsur.h"
#include "windows/gk_talkform.h"
#include "world/map/tev_objarray.h"

namespace fs = std::filesystem;

namespace {

class NewPlayerWaysOutTest : public DemoClientTest {
 protected:
  void SetUp() override {
    DemoClientTest::SetUp();
    if (HasFatalFailure()) return;
    LogInDemo();
    if (HasFatalFailure()) return;
    // The ranking board that greets the player closes at its close button.
    ClickAt(674, 121);
    Frames(2);
  }
  void StepServer(uint64_t nowMs) override {
    if (living_) life_.Step(*server_, nowMs);
  }
  bool Printed(const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  void MoveTo(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(1);
  }
  // The mouse moves onto the point, a frame finds what lies under it, and
  // the left button is pressed and let go there.
  void ClickAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
  }
  static Tgk_Man& Own() { return MapCharacters->OwnCharacter(); }
  // The screen point of a map point.
  static int32_t ScreenX(int32_t mapX) { return mapX - MapView->OriginX; }
  static int32_t ScreenY(int32_t mapY) { return mapY - MapView->OriginY; }
  // A click on the map point, as a player makes it: the mouse at the
  // screen's edge scrolls the view towards a point off the screen, and a
  // point still off it is walked towards by clicks on the screen's side of
  // it first. Frames run until the own character stands still again.
  void WalkClick(int32_t mapX, int32_t mapY) {
    const auto shown = [&] {
      const int32_t x = ScreenX(mapX), y = ScreenY(mapY);
      return x >= 40 && x <= 700 && y >= 30 && y <= 480;
    };
    for (int leg = 0; leg < 8; ++leg) {
      for (int f = 0; f < 30 && !shown(); ++f) {
        const int32_t x = ScreenX(mapX), y = ScreenY(mapY);
        MoveTo(x < 40 ? 0 : x > 700 ? 799 : 400, y < 30 ? 0 : y > 480 ? 599 : 300);
      }
      const int32_t x = ScreenX(mapX), y = ScreenY(mapY);
      const bool reached = shown();
      ClickAt(std::clamp(x, 40, 700), std::clamp(y, 30, 480));
      Frames(2);
      RunUntil([] { return Own().X == Own().TargetX && Own().Y == Own().TargetY; }, 1500);
      Frames(2);
      if (reached || GameScene->AwaitSceneReady != 0) return;
    }
  }
  // The world picture of a frame drawn now, 800 x 600.
  static std::vector<uint16_t> WorldFrame() {
    Form1->DXTimer1Timer();
    std::vector<uint16_t> px(800 * 600);
    for (int32_t y = 0; y < 600; ++y)
      std::copy_n(FramePic->Pixels + y * (FramePic->Pitch / 2), 800, px.begin() + y * 800);
    return px;
  }
  // The pixels of the box (clipped to the screen) in which two frames differ.
  static int32_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, 600); ++y)
      for (int32_t x = std::max(left, 0); x < std::min(right, 800); ++x) n += a[y * 800 + x] != b[y * 800 + x];
    return n;
  }
  // The ferryman's second answer, 去海上基地: aboard a ship at the sea base,
  // its facilities in.
  void ToTheSeaBase() {
    EnterDistrict(databuilder::kDemoHarbourDistrictMap);
    TTev_Context talk;
    talk.Slot = databuilder::kDemoFerrymanSlot;
    ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->Answers[1], "去海上基地");
    const Rect second = TalkWindow->AnswerAreas[1];
    TalkWindow->MouseDown(0, second.left + 1, second.top + 1);
    ASSERT_TRUE(RunUntil([] {
      return GameScene->MapNumber == databuilder::kDemoSeaBaseMap && GameScene->AwaitSceneReady == 0 &&
             SeaShips != nullptr && SeaShips->FacilityCount == testserver::DemoSeaBaseFacilities.size();
    }));
    Frames(5);
  }
  // The server's answer to a district door: the player stands at the
  // district's arrival cell.
  void EnterDistrict(uint16_t map) {
    const auto word = [](int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    server_->Send(8, word(map) + word(databuilder::kDemoDistrictArrivalX * 48 + 24) +
                         word(databuilder::kDemoDistrictArrivalY * 48 + 24) + std::string(1, '\4'));
    server_->Send(49, std::string());
    testserver::SendDemoGroundOfMap(*server_, map);
    ASSERT_TRUE(RunUntil([map] { return GameScene->MapNumber == map && GameScene->AwaitSceneReady == 0; }));
    Frames(5);
  }

  // Through the door 总坛 of the contest ground into the organisation's
  // hall; the mouse finds its bed (the hall's drawing makes the bed's
  // module the hover target) and a click on it asks whether to rest.
  void ToTheHallsBed() {
    EnterDistrict(databuilder::kDemoContestMap);
    const databuilder::DemoPlace door = databuilder::DemoPlaceOf("总坛");
    // From below and to its side (right below it, the own figure would take
    // the click).
    WalkClick((door.X + 1) * 48 + 24, (door.Y + 1) * 48 + 24);
    WalkClick(door.X * 48 + 24, door.Y * 48 + 24);
    ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == 9701 && GameScene->AwaitSceneReady == 0; }))
        << GameScene->MapNumber;
    Frames(10);
    int32_t bx = -1, by = -1;
    for (int32_t y = 20; y < 440 && bx < 0; y += 10)
      for (int32_t x = 10; x < 740 && bx < 0; x += 10) {
        MoveTo(x, y);
        const auto* m = dynamic_cast<const TTev_NPCModule*>(GameMenuHandler->Hover());
        if (m != nullptr && m->Key == 3) bx = x, by = y;
      }
    ASSERT_GE(bx, 0) << "the mouse finds the bed";
    ClickAt(bx, by);
    ASSERT_TRUE(RunUntil([] { return SharedConfirmBox != nullptr && SharedConfirmBox->Visible != 0; }, 50));
    EXPECT_EQ(SharedConfirmBox->Question, "是否要休息？");
  }

  // On the farm, up to the middle tree with the axe taken up from the bag,
  // a press on the tree's picture starts the cut; (sx, sy) is that press.
  void StartCuttingTheMiddleTree(int32_t& sx, int32_t& sy) {
    for (const auto& [type, payload] : testserver::DemoFarmMessages(databuilder::kDemoFarmTripEvent, Own().Id))
      server_->Send(type, payload);
    ASSERT_TRUE(RunUntil(
        [] { return GameScene->MapNumber == databuilder::kDemoFarmMap && GameScene->AwaitSceneReady == 0; }));
    Frames(5);
    // Up to the middle tree's foot.
    const auto [tx, ty] = databuilder::kDemoFarmTrees[1];
    WalkClick(tx * 48 + 24, (ty + 1) * 48 + 24);
    // The axe from the bag.
    int32_t tab = -1, index = -1;
    for (int32_t p = 0; p < 4 && tab < 0; ++p)
      for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
        if (OwnRole->Pages[p].Entries[i].ItemId == databuilder::kDemoAxe) {
          tab = p, index = i;
          break;
        }
    ASSERT_GE(tab, 0) << "the demo character carries the axe";
    UseInventoryEntry(tab + 1, index, 400, 300);
    ASSERT_EQ(GameCursor->Mode, 20);
    // The mouse finds the tree's picture, low on its trunk.
    sx = -1, sy = -1;
    for (int32_t dy = 40; dy >= -96 && sx < 0; dy -= 8)
      for (int32_t dx = -24; dx <= 72 && sx < 0; dx += 8) {
        MoveTo(ScreenX(tx * 48 + dx), ScreenY(ty * 48 + dy));
        if (GroundMap->WorkKindUnderMouse == 1) sx = ScreenX(tx * 48 + dx), sy = ScreenY(ty * 48 + dy);
      }
    ASSERT_GE(sx, 0) << "the mouse finds the tree";
    ClickAt(sx, sy);
    ASSERT_TRUE(RunUntil([] { return GameCursor->Mode == 22; }, 50));
  }

  // The living map's timeline (the walkers, their party), for a test that
  // starts it.
  testserver::DemoLife life_;
  bool living_ = false;
};

// On the farm the axe is taken to a tree: the steps go on and a press on
// the tree keeps them going, a press on the open ground ends the work; the
// next press walks, and the side buttons 物品 and 系统 open their windows.
TEST_F(NewPlayerWaysOutTest, TreeCuttingOnTheFarmEndsAtAPressAway) {
  int32_t sx = -1, sy = -1;
  ASSERT_NO_FATAL_FAILURE(StartCuttingTheMiddleTree(sx, sy));
  ASSERT_TRUE(RunUntil([this] { return Printed("gathering (90): step kind 1"); }, 600));
  // A press on the tree itself keeps the work going.
  ClickAt(sx, sy);
  Frames(3);
  EXPECT_EQ(GameCursor->Mode, 22);
  // A press on the open ground ends the work; the next one walks.
  const int32_t gx = ScreenX(databuilder::kDemoFarmStartX), gy = ScreenY(databuilder::kDemoFarmStartY);
  ClickAt(gx, gy);
  ASSERT_TRUE(RunUntil([] { return GameCursor->Mode != 22; }, 50)) << "the work goes on after a press away";
  ASSERT_TRUE(RunUntil([this] { return Printed("gathering (90): stop"); }, 50));
  ClickAt(gx, gy);
  EXPECT_TRUE(RunUntil([] { return Own().TargetX != Own().X || Own().TargetY != Own().Y; }, 20));
  // The side buttons 物品 and 系统 open their windows at one press.
  ClickAt(756 + 22, 122 + 30);
  EXPECT_TRUE(RunUntil([] { return InventoryWindow != nullptr && InventoryWindow->Visible != 0; }, 50));
  ClickAt(756 + 22, 244 + 30);
  EXPECT_TRUE(RunUntil([] { return SystemWindow != nullptr && SystemWindow->Visible != 0; }, 50));
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The axe is a work tool: after a cut and the stop it lies on its page of
// the bag (page 3, where the work held it), carried and free, and is taken
// up again for the next cut.
TEST_F(NewPlayerWaysOutTest, TheAxeStaysOnItsPageAfterACutAndTheStop) {
  int32_t sx = -1, sy = -1;
  ASSERT_NO_FATAL_FAILURE(StartCuttingTheMiddleTree(sx, sy));
  ASSERT_TRUE(RunUntil([this] { return Printed("gathering (90): step kind 1"); }, 600));
  ClickAt(ScreenX(databuilder::kDemoFarmStartX), ScreenY(databuilder::kDemoFarmStartY));
  ASSERT_TRUE(RunUntil([this] { return Printed("gathering (90): stop"); }, 50));
  Frames(10);
  const InventoryPage& tools = OwnRole->Pages[2];
  const auto axe = std::find_if(tools.Entries, tools.Entries + tools.Length,
                                [](const InventoryEntry& e) { return e.ItemId == databuilder::kDemoAxe; });
  ASSERT_NE(axe, tools.Entries + tools.Length) << "the axe on the tools' page";
  EXPECT_EQ(axe->State & 0x7F, 0) << "free, not held or marked for use";
  EXPECT_EQ(OwnRole->CountItem(databuilder::kDemoAxe), 1);
  UseInventoryEntry(3, static_cast<int32_t>(axe - tools.Entries), 400, 300);
  EXPECT_EQ(GameCursor->Mode, 20) << "the axe taken up again";
}

// Through the door 总坛 of the contest ground into the organisation's hall:
// the mouse finds its bed (the hall's drawing makes the bed's module the
// hover target), a click asks whether to rest, and the 传送符 leads out.
TEST_F(NewPlayerWaysOutTest, TheHeadquartersHallsBedAsksToRestAndTheCharmLeadsOut) {
  ASSERT_NO_FATAL_FAILURE(ToTheHallsBed());
  SharedConfirmBox->CancelClick();
  // The 传送符 takes the player out of the hall to the village.
  ClickAt(756 + 22, 122 + 30);
  ASSERT_TRUE(RunUntil([] { return InventoryWindow != nullptr && InventoryWindow->Visible != 0; }, 50));
  InventoryWindow->Tag = 3;
  Tgk_ItemImage* slot = nullptr;
  for (int32_t row = 0; slot == nullptr && row < 20; ++row) {
    InventoryWindow->FirstRow[2] = row;
    for (Tgk_ItemImage* i : InventoryWindow->Slots)
      if (slot == nullptr && i->GetSlotEntry(i->Tag).ItemId == databuilder::DemoTeleportItem) slot = i;
  }
  ASSERT_NE(slot, nullptr);
  slot->RightMouseDown(0, 0, 0);
  ASSERT_NE(LookupPrompt, nullptr);
  LookupPrompt->Editor->SetText("传送点5");
  LookupPrompt->OkClick();
  EXPECT_TRUE(RunUntil([] { return GameScene->MapNumber == 1000 && GameScene->AwaitSceneReady == 0; }, 800))
      << GameScene->MapNumber;
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The hall's bed: OK asks the server to rest (148/6), which begins it
// (181/7): "过夜休息..." and the resting cursor.
TEST_F(NewPlayerWaysOutTest, TheHeadquartersHallsBedRestsAtItsOk) {
  ASSERT_NO_FATAL_FAILURE(ToTheHallsBed());
  const Rect ok = SharedConfirmBox->OkButton->ScreenRect();
  ClickAt((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  EXPECT_TRUE(RunUntil([] {
    return std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                       [](const auto& n) { return n.Text == "过夜休息..."; });
  }, 100));
  EXPECT_TRUE(Printed("headquarters: the bed's rest begins (148/6, 181/7 1)"));
  EXPECT_EQ(ControlBar->MapNameText, "演武堂总坛") << "the map-name band";
  EXPECT_EQ(GameCursor->Mode, 60);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// Walks across the contest ground from its arrival cell, to its people,
// to the cells below their stands and along the lanes: none steps on the
// lane gate 英雄战道, which starts a hero battle (a walk to the cell below
// its old stand went through it). The gate itself is entered
// by a click on it from below.
TEST_F(NewPlayerWaysOutTest, WalksAcrossTheContestGroundNeverStepOnTheLaneGate) {
  EnterDistrict(databuilder::kDemoContestMap);
  const struct {
    int32_t x, y;  // the cell clicked
  } walks[] = {{20, 13}, {24, 12}, {28, 13}, {12, 13}, {20, 9}, {24, 9}, {22, 10}, {28, 14}, {20, 16}, {4, 14}};
  for (const auto& w : walks) {
    WalkClick(w.x * 48 + 24, w.y * 48 + 24);
    Frames(20);
    ASSERT_EQ(GameScene->MapNumber, databuilder::kDemoContestMap) << "walking to " << w.x << "," << w.y;
    ASSERT_FALSE(Printed("the lane gate")) << "walking to " << w.x << "," << w.y;
    WalkClick(databuilder::kDemoDistrictArrivalX * 48 + 24, databuilder::kDemoDistrictArrivalY * 48 + 24);
    ASSERT_EQ(GameScene->MapNumber, databuilder::kDemoContestMap) << "back from " << w.x << "," << w.y;
    ASSERT_FALSE(Printed("the lane gate")) << "back from " << w.x << "," << w.y;
  }
  // The gate from below and to its side (right below it, the own figure
  // would take the click).
  const databuilder::DemoPlace gate = databuilder::DemoPlaceOf("英雄战道");
  WalkClick((gate.X - 1) * 48 + 24, (gate.Y + 1) * 48 + 24);
  EXPECT_EQ(GameScene->MapNumber, databuilder::kDemoContestMap) << "beside the cell below the gate";
  WalkClick(gate.X * 48 + 24, gate.Y * 48 + 24);
  EXPECT_TRUE(RunUntil([] { return GameScene->MapNumber == databuilder::kDemoLaneMap; }, 200));
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// Both hero battles of the contest ground end the server's way and put the
// player back there: the lane gate's fight against 石磊 and the herald's
// battlefield against 铁面客. Twice the own hero casts its first skill on
// the other hero; the second cast fells him, the server moves the
// character back onto map 5000 beside the gate or below the herald, the
// battle is over and the control bar is back.
TEST_F(NewPlayerWaysOutTest, TheHeroBattlesEndAndLeadBackToTheContestGround) {
  const struct {
    const char* place;  // where the battle is entered
    int32_t slot;       // its event
    uint16_t map;       // the battle's map
    int32_t rival;
  } battles[] = {{"英雄战道", databuilder::kDemoLaneGateSlot, databuilder::kDemoLaneMap, testserver::DemoWalkerB},
                 {"英雄战场使者", databuilder::kDemoHeroHeraldSlot, databuilder::kDemoHeroMap, testserver::DemoRivalHero}};
  for (const auto& b : battles) {
    SCOPED_TRACE(b.place);
    EnterDistrict(databuilder::kDemoContestMap);
    TTev_Context event;
    event.Slot = b.slot;
    ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(b.slot, event); }));
    ASSERT_TRUE(RunUntil([&] {
      return GameScene->MapNumber == b.map && CurrentFight != nullptr && CurrentFight->BattleKind == 19 &&
             CurrentFight->People[0].Arrived != 0;
    }));
    Frames(10);
    TDov_VexaStore::CloseShop();
    ASSERT_NE(WarKindWindow, nullptr);
    for (int cast = 0; cast < 2; ++cast) {
      ASSERT_NE(CurrentFight, nullptr) << "cast " << cast;
      TBX_Fight& f = *CurrentFight;
      Tdov_Warkind_19_Form& hud = *WarKindWindow;
      ASSERT_TRUE(RunUntil([&] { return f.People[0].CommandReady == 1 && hud.IsSkillReady(1); }, 3000))
          << "cast " << cast;
      const uint32_t before = hud.SkillButtons[1].LastUse;
      hud.KeyCommand('S');
      Frames(1);
      // The rival when he stands within reach, else the cell beside the hero.
      const Human* rival = nullptr;
      for (const Human& h : f.People)
        if (h.InUse != 0 && h.CharId == b.rival) rival = &h;
      ASSERT_NE(rival, nullptr);
      int32_t row = rival->Row, column = rival->Column;
      if (f.Cell(row, column).TargetMark == 0) {
        row = f.People[0].Row;
        column = f.People[0].Column + 1;
      }
      ASSERT_NE(f.Cell(row, column).TargetMark, 0) << "cast " << cast;
      int32_t x = 0, y = 0;
      CellToScreen(row, column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
      BattleScreen->MouseMove(x, y);
      // A player clicks a moment after the gauge fills: the display's
      // upkeep has then made the skill the command again.
      ASSERT_TRUE(RunUntil([&] { return f.People[0].Gauge >= 35; }));
      Frames(2);
      BattleScreen->MouseDown(x, y, 0);
      BattleScreen->MouseUp(x, y, 0);
      ASSERT_TRUE(RunUntil([&] { return CurrentFight == nullptr || hud.SkillButtons[1].LastUse != before; }))
          << "cast " << cast << " on " << row << "," << column;
    }
    ASSERT_TRUE(RunUntil([] {
      return CurrentFight == nullptr && GameScene->MapNumber == databuilder::kDemoContestMap &&
             GameScene->AwaitSceneReady == 0;
    }));
    EXPECT_TRUE(Printed("falls: the hero battle ends, back on map 5000"));
    EXPECT_EQ(WarKindWindow, nullptr);
    ASSERT_NE(ControlBar, nullptr);
    EXPECT_TRUE(RunUntil([] { return ControlBar->Visible != 0; }, 5)) << "the control bar is back";
    const databuilder::DemoPlace place = databuilder::DemoPlaceOf(b.place);
    EXPECT_LE(std::abs(Own().X / 48 - place.X), 1) << Own().X;
    EXPECT_EQ(Own().Y / 48, place.Y + 1) << Own().Y;
    // An ordinary walk on the contest ground again.
    WalkClick(databuilder::kDemoDistrictArrivalX * 48 + 24, databuilder::kDemoDistrictArrivalY * 48 + 24);
    EXPECT_EQ(Own().X / 48, databuilder::kDemoDistrictArrivalX);
    EXPECT_EQ(GameScene->MapNumber, databuilder::kDemoContestMap);
    lines_.clear();
  }
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The ferryman's 去海上基地 sets the player aboard a ship at the sea base:
// the pet stays ashore; the fort, a battery and a mine stand in view, each
// drawn where it stands
// (the frame differs there from one drawn without the facilities), and the
// gates and the small mine out of view draw their pictures too; a click
// on the open sea steers the ship there (the server answers its course).
// (One test: the demo server keeps one base visit at a time.)
TEST_F(NewPlayerWaysOutTest, TheSeaBaseDrawsItsFacilitiesAndAClickOnTheSeaSteersTheShip) {
  ASSERT_NO_FATAL_FAILURE(ToTheSeaBase());
  EXPECT_EQ(ControlBar->MapNameText, "海上基地") << "the map-name band";
  // 小白 stays ashore: a pet follows its owner's walks, and aboard he stood
  // on the water where the ship started.
  EXPECT_TRUE(RunUntil([] { return Own().Pet == nullptr; }, 50)) << "the pet came along";
  // Two frames of the same moment, the second without the facilities.
  const std::vector<uint16_t> with = WorldFrame();
  std::vector<int32_t> sprites;
  for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i) {
    sprites.push_back(SeaShips->FacilityAt(i)->SpriteId);
    SeaShips->FacilityAt(i)->SpriteId = 0;
  }
  const std::vector<uint16_t> without = WorldFrame();
  for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i) SeaShips->FacilityAt(i)->SpriteId = sprites[i];
  const struct {
    uint8_t kind;
    const char* name;
  } shown[] = {{30, "the fort"}, {40, "a battery"}, {50, "the big mine"}};
  for (const auto& s : shown) {
    const Tqel_SeaZoneEqu* f = nullptr;
    for (uint32_t i = 0; i < SeaShips->FacilityCount && f == nullptr; ++i) {
      const Tqel_SeaZoneEqu* c = SeaShips->FacilityAt(i);
      const int32_t x = c->X - MapView->OriginX, y = c->Y - MapView->OriginY;
      if (c->Kind == s.kind && x >= 60 && x < 740 && y >= 170 && y < 460) f = c;
    }
    ASSERT_NE(f, nullptr) << s.name << " stands in view, clear of the edges";
    // Over its foot, where its picture stands.
    const int32_t fx = f->X - MapView->OriginX, fy = f->Y - MapView->OriginY;
    EXPECT_GE(Differing(with, without, fx - 60, fy - 170, fx + 60, fy + 10), 400)
        << s.name << " at " << f->X << "," << f->Y;
  }
  // Every facility with a picture, the two water gates and the small mine
  // far off the ship's view too, is drawn: each in turn set down left of the
  // ship, in view, with and without its picture.
  for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i) {
    Tqel_SeaZoneEqu* f = SeaShips->FacilityAt(i);
    if (f->Kind == 10) continue;  // the headquarters' flag has no picture of its own
    const int32_t x = f->X, y = f->Y, sprite = f->SpriteId;
    f->X = MapView->OriginX + 150;
    f->Y = MapView->OriginY + 250;
    const std::vector<uint16_t> drawn = WorldFrame();
    f->SpriteId = 0;
    const std::vector<uint16_t> bare = WorldFrame();
    f->SpriteId = sprite;
    EXPECT_GE(Differing(drawn, bare, 150 - 60, 250 - 170, 150 + 60, 250 + 10), 200)
        << "facility " << i << " of kind " << int{f->Kind} << " (sprite " << sprite << ")";
    f->X = x;
    f->Y = y;
  }
  // Up and to the left of the ship, on open water clear of the facilities.
  const TMir_Boat* own = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
  ASSERT_NE(own, nullptr);
  const int32_t x0 = own->X, y0 = own->Y;
  ClickAt(x0 - MapView->OriginX - 150, y0 - MapView->OriginY - 100);
  EXPECT_TRUE(RunUntil([this] { return Printed("sea base: steer (156/16)"); }, 20));
  EXPECT_TRUE(RunUntil([&] { return own->X < x0 - 30 && own->Y < y0 - 20; }, 200))
      << "the ship stands at " << own->X << "," << own->Y;
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// 演武堂 holds the sea headquarters: the envoy's 1.布置海上总坛 opens the
// editor over the base's island, where the tower and the battery the server
// holds stand drawn (the frame differs there from one drawn without them);
// its mine and water gate draw their pictures too.
TEST_F(NewPlayerWaysOutTest, TheSeaHeadquartersEditorDrawsTheTowerAndBatteryOnTheIsland) {
  EnterDistrict(databuilder::kDemoHarbourDistrictMap);
  TTev_Context talk;
  talk.Slot = databuilder::kDemoSeaEnvoySlot;
  ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
  Frames(3);
  OnSeaBaseChosen(nullptr, 1);  // 1.布置海上总坛
  ASSERT_TRUE(RunUntil([] {
    return GameScene->SceneKind == 12 && GameScene->AwaitSceneReady == 0 && SeaZoneEditor != nullptr &&
           SeaZoneEditor->Count() == 4;
  }));
  Frames(5);
  const std::vector<uint16_t> with = WorldFrame();
  SeaZoneEditor->Moving = 1;  // the editor draws no facility while one moves
  const std::vector<uint16_t> without = WorldFrame();
  SeaZoneEditor->Moving = 0;
  for (const uint8_t code : {30, 40}) {
    const auto f = std::find_if(SeaZoneEditor->Facilities.begin(), SeaZoneEditor->Facilities.end(),
                                [code](const SeaZoneFacility& c) { return c.Code == code; });
    ASSERT_NE(f, SeaZoneEditor->Facilities.end()) << int{code};
    const int32_t fx = f->X - MapView->OriginX, fy = f->Y - MapView->OriginY;
    ASSERT_TRUE(fx >= 0 && fx < 800 && fy >= 0 && fy < 600) << int{code} << " in view at " << fx << "," << fy;
    EXPECT_GE(Differing(with, without, fx - 60, fy - 170, fx + 60, fy + 10), 400) << int{code} << " at " << f->X << ","
                                                                                 << f->Y;
  }
  // Each of the four the server holds (the mine off the north shore and the
  // water gate too) draws its picture: each in turn set down in view, with
  // and without it.
  for (SeaZoneFacility& f : SeaZoneEditor->Facilities) {
    const int32_t x = f.X, y = f.Y, picture = f.Picture;
    f.X = MapView->OriginX + 150;
    f.Y = MapView->OriginY + 250;
    const std::vector<uint16_t> drawn = WorldFrame();
    f.Picture = 0;
    const std::vector<uint16_t> bare = WorldFrame();
    f.Picture = picture;
    EXPECT_GE(Differing(drawn, bare, 150 - 60, 250 - 170, 150 + 60, 250 + 10), 200)
        << int{f.Code} << " (picture " << picture << ")";
    f.X = x;
    f.Y = y;
  }
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The own child 小宝 follows the demo character (the living map's
// timeline brings it). Through the 码头 door onto the harbour district it
// is set down beside the arrival point and then walks along as before: it
// does not stay behind where it was set down.
TEST_F(NewPlayerWaysOutTest, TheOwnChildFollowsOnAfterADoorLeadsToAnotherMap) {
  life_.Start(clock_.MonotonicMs());
  living_ = true;
  ASSERT_TRUE(RunUntil([] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
  const auto near = [](int32_t reach) {
    const TMir_ChildMan* c = ChildTable->OwnChild;
    return c != nullptr && std::abs(c->X - Own().X) <= reach && std::abs(c->Y - Own().Y) <= reach;
  };
  WalkClick(600, 528);
  ASSERT_TRUE(RunUntil([&] { return near(150); }, 300)) << "the child follows in the village";
  const auto districts = databuilder::DemoDistricts();
  const auto harbour = std::find_if(districts.begin(), districts.end(), [](const databuilder::DemoDistrict& d) {
    return d.Map == databuilder::kDemoHarbourDistrictMap;
  });
  ASSERT_NE(harbour, districts.end());
  WalkClick((harbour->DoorX + 1) * 48 + 24, (harbour->DoorY + 1) * 48 + 24);
  WalkClick(harbour->DoorX * 48 + 24, harbour->DoorY * 48 + 24);
  ASSERT_TRUE(RunUntil([] {
    return GameScene->MapNumber == databuilder::kDemoHarbourDistrictMap && GameScene->AwaitSceneReady == 0;
  }));
  Frames(5);
  EXPECT_TRUE(near(150)) << "set down beside the arrival point";
  // Down the district's road, three cells and then three more.
  for (const int32_t cells : {3, 6}) {
    WalkClick(databuilder::kDemoDistrictArrivalX * 48 + 24, (databuilder::kDemoDistrictArrivalY + cells) * 48 + 24);
    EXPECT_TRUE(RunUntil([&] { return near(150); }, 300))
        << cells << " cells down: the child stands at " << ChildTable->OwnChild->X << "," << ChildTable->OwnChild->Y
        << ", the player at " << Own().X << "," << Own().Y;
  }
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The leader of 演武堂 sets the reward per feeding unit: the envoy's
// 4.设定收购金额 shows the reward window with its question, and the amount
// typed there goes to the server at the confirm button.
TEST_F(NewPlayerWaysOutTest, TheSeaHeadquartersRewardWindowSendsTheAmountTyped) {
  EnterDistrict(databuilder::kDemoHarbourDistrictMap);
  TTev_Context talk;
  talk.Slot = databuilder::kDemoSeaEnvoySlot;
  ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
  Frames(3);
  OnSeaBaseChosen(nullptr, 4);  // 4.设定收购金额
  Frames(2);
  ASSERT_NE(SeaBeastRewardWindow, nullptr);
  ASSERT_TRUE(SeaBeastRewardWindow->Visible != 0);
  EXPECT_EQ(GameMenuHandler->ModalForm, SeaBeastRewardWindow);
  SeaBeastRewardWindow->Editor->SetText("500");
  const Tgk_Button& ok = *SeaBeastRewardWindow->OkButton;
  ClickAt(SeaBeastRewardWindow->Left + ok.Left + ok.Width / 2, SeaBeastRewardWindow->Top + ok.Top + ok.Height / 2);
  EXPECT_TRUE(RunUntil([this] { return Printed("the reward per feeding unit set to 500"); }, 50));
  EXPECT_TRUE(RunUntil([] { return SeaBeastRewardWindow == nullptr; }, 10)) << "the window closes";
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The envoy's 2.蛟龙特殊合成 lists the five facilities the organisation
// composes for its stock; a chosen one shows its materials, and its compose
// button sends the work request that the server adds to the stock.
TEST_F(NewPlayerWaysOutTest, TheSpecialComposingListsTheSeaFacilitiesAndComposesOne) {
  testserver::ResetDemoSeaHqStock();
  EnterDistrict(databuilder::kDemoHarbourDistrictMap);
  TTev_Context talk;
  talk.Slot = databuilder::kDemoSeaEnvoySlot;
  ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
  Frames(3);
  OnSeaBaseChosen(nullptr, 2);  // 2.蛟龙特殊合成
  Frames(2);
  ASSERT_NE(ComposeWindowForm, nullptr);
  ASSERT_TRUE(ComposeWindowForm->Visible != 0);
  const TTev_ComChooseForm2& w = ComposeWindow();
  EXPECT_EQ(w.RowNames, (std::vector<std::string>{"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"}));
  // The first row (ten pixels in from the list's corner), as a click on it
  // chooses it.
  const TTev_ListBox3& list = *ComposeWindowForm->ProductList;
  ClickAt(ComposeWindowForm->Left + list.Left + 30, ComposeWindowForm->Top + list.Top + 10 + list.LineHeight / 2);
  Frames(2);
  ASSERT_EQ(w.Product, databuilder::kDemoSeaFacilityFirstItem);
  EXPECT_EQ(w.Requirements, (std::vector<std::string>{"1 级", "需要原料: 钢铁x20", std::string(10, ' ') + "木材x30",
                                                      std::string(10, ' ') + "石头x40"}));
  const Tgk_Button& compose = *ComposeWindowForm->ComposeButton;
  ClickAt(ComposeWindowForm->Left + compose.Left + compose.Width / 2, ComposeWindowForm->Top + compose.Top + compose.Height / 2);
  EXPECT_TRUE(RunUntil([this] { return Printed("special compose (147/3)") && Printed("item 49053: 4 in stock"); }, 50));
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The famous-clan item shop asks for nothing when it opens: the spoils it
// shows (250 in the demo) are the role's from the entry on, before any
// match list was asked for.
TEST_F(NewPlayerWaysOutTest, TheFamousSpoilsAreKnownFromTheEntry) {
  Frames(5);
  ASSERT_NE(OwnRole, nullptr);
  EXPECT_EQ(OwnRole->BattleSpoils, testserver::DemoFamousSpoils);
}

// The mouse resting on 小宝 shows his name as the other people's names
// show under it (nothing drew it before: no name on the map at all).
TEST_F(NewPlayerWaysOutTest, TheOwnChildUnderTheMouseShowsItsName) {
  life_.Start(clock_.MonotonicMs());
  living_ = true;
  ASSERT_TRUE(RunUntil([] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
  Frames(60);
  struct Names : DrawnTextWatcher {
    std::vector<std::string> Seen;
    Names() { DrawnTextWatch = this; }
    ~Names() override { DrawnTextWatch = nullptr; }
    void Before(const DrawnText& t) override { Seen.emplace_back(t.Text); }
    void After(const DrawnText&) override {}
  };
  const TMir_ChildMan* child = ChildTable->OwnChild;
  const auto named = [](const Names& n) { return std::count(n.Seen.begin(), n.Seen.end(), std::string("小宝")) > 0; };
  {
    Names away;
    MoveTo(ScreenX(child->X) + 200, 470);
    Frames(2);
    EXPECT_FALSE(named(away)) << "no name while the mouse is elsewhere";
  }
  // Up the figure from its feet until the mouse lies on it.
  bool hovered = false;
  for (int32_t up = 10; up <= 70 && !hovered; up += 5) {
    MoveTo(ScreenX(child->X), ScreenY(child->Y) - up);
    Frames(1);
    hovered = static_cast<HoverObject*>(GameHover.hovered) == child;
  }
  ASSERT_TRUE(hovered) << "the child at " << child->X << "," << child->Y;
  Names over;
  Frames(2);
  EXPECT_TRUE(named(over));
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

}  // namespace
