// The ferryman's voyage end to end over loopback: his event takes the
// player to sea zone 9801 as the captain of his own ship among two others
// and a pirate ship that hunts him; a press on the sea steers (156/16), the
// server's course (186/27) sails the ship and its stop brings it to rest;
// the pirate moves and fires through the server; one ship sinks and the
// voyage ends ashore on map 1000.
#include <gtest/gtest.h>

#include <cstdlib>

#include "demo_districts.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "res/gk_file.h"
#include "demo_events.h"
#include "demo_pet_window_answers.h"
#include "demo_sea.h"
#include "demo_voyage.h"
#include "event_files.h"
#include "features/ships/mir_boatmanager.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "script.h"
#include "stage/scene_input.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_talkform.h"
#include "support/bmp_file.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t SeaServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoFerrymanSlot); }

class SeaLoopbackTest : public SceneLoopbackTest {
 protected:
  SeaLoopbackTest() : back(800, 600) {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoSea(data.path());
    CreateFramePictures();
    // The ships are sprites of the demo's sprite archive.
    sprites = std::make_unique<Tmainrole>();
    const auto& names = Tmainrole::ArchiveNames();
    for (int32_t i = 0; i < Tmainrole::kArchiveCount; ++i)
      if (std::string(names[static_cast<size_t>(i)]) == "role\\npc23.mrg")
        sprites->SetArchive(i, std::make_unique<Tgk_MrgFile>("role\\npc23.mrg"));
    savedSprites = SpriteEngine;
    SpriteEngine = sprites.get();
  }
  ~SeaLoopbackTest() override {
    SpriteEngine = savedSprites;
    FreeFramePictures();
  }
  void EnterMap1000() {
    Enter();
    server.Send(8, SceneChange(SeaServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == SeaServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // A frame that also draws the scene, and hands every ship command to the
  // server's voyage at the server's time.
  bool Sailing(bool done) {
    if (GameStage != nullptr) GameStage->DrawFrame(back);
    while (auto r = server.TakeRequest()) {
      requests.push_back(r->message);
      sea.Answer(server, r->message, ms);
    }
    sea.Step(server, ms);
    return done;
  }
  bool Sent(uint8_t sub) const {
    for (const std::string& m : requests)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 156 && static_cast<uint8_t>(m[1]) == sub) return true;
    return false;
  }
  const std::string* Last(uint8_t sub) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->size() >= 2 && static_cast<uint8_t>((*it)[0]) == 156 && static_cast<uint8_t>((*it)[1]) == sub)
        return &*it;
    return nullptr;
  }
  Surface back;
  std::unique_ptr<Tmainrole> sprites;
  Tmainrole* savedSprites = nullptr;
  testserver::DemoSea sea;
  uint64_t ms = 1000;
  std::vector<std::string> requests;
};

TEST_F(SeaLoopbackTest, TheFerrymanTakesThePlayerToSeaWhereAPressSteersTheShip) {
  EnterMap1000();
  // The pet at the player's side ashore.
  server.Send(183, testserver::DemoFollowingPetShown(testserver::DemoStateOf(server).Pets, kOwnId, true));
  ASSERT_TRUE(RunUntil([] { return MapCharacters->OwnCharacter().Pet != nullptr; }));
  TTev_Context talk;
  talk.Slot = databuilder::kDemoFerrymanSlot;
  ASSERT_NE(MapObjects->Slot(talk.Slot), nullptr);
  ASSERT_TRUE(MapObjects->Events.Happen(talk.Slot, talk));
  // He asks where to: 出海 is the voyage.
  ASSERT_TRUE(RunUntil([&] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
  ASSERT_EQ(TalkWindow->Answers[0], "出海");
  const Rect first = TalkWindow->AnswerAreas[0];
  TalkWindow->MouseDown(0, first.left + 1, first.top + 1);
  std::string report;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 107) report = r->message;
    return !report.empty();
  }));
  ASSERT_TRUE(sea.StartOnReport(report, kOwnId, ms));
  EXPECT_FALSE(sea.AtSea()) << "the event's own answer goes first";
  testserver::DemoAnswerEventReport(server, report);
  ASSERT_TRUE(RunUntil([&] { return !MapObjects->Events.WaitingForServer; }));
  ms += 600;
  sea.Step(server, ms);
  ASSERT_TRUE(sea.AtSea());

  // At sea: the captain's ship at the start, the two others and the pirate.
  ASSERT_TRUE(RunUntil([&] {
    return Sailing(GameScene->MapNumber == testserver::DemoSeaMap && SeaShips != nullptr &&
                   SeaShips->OwnShip != nullptr && SeaShips->OwnShip->X == testserver::DemoSeaStartX &&
                   SeaShips->NpcHighWater == 1 && SeaShips->ShipHighWater == 3);
  }));
  ASSERT_TRUE(RunUntil([&] { return Sailing(GameScene->AwaitSceneReady == 0); }));
  // The pet stays ashore: aboard it stood on the water where the ship started.
  EXPECT_TRUE(RunUntil([&] { return Sailing(MapCharacters->OwnCharacter().Pet == nullptr); }));
  TMir_Boat& own = *SeaShips->OwnShip;
  EXPECT_EQ(SeaShips->CurrentShip, kOwnId);
  EXPECT_EQ(own.HullKind, testserver::DemoOwnHull);
  EXPECT_EQ(own.Y, testserver::DemoSeaStartY);
  EXPECT_EQ(own.MaxDurability, testserver::DemoOwnDurability);
  EXPECT_EQ(own.SpriteId, 20603);
  for (int32_t sprite : {20601, 20603, 20605, 20607, 20608, 20609})
    EXPECT_GE(SpriteEngine->GetSpriteFrames(sprite, 1, 5), 0) << sprite;
  EXPECT_GE(SpriteEngine->GetSpriteFrames(41095, 2, 0), 0);
  EXPECT_NE(MapCharacters->OwnCharacter().AboardShip, 0);
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Id, testserver::DemoPirateId);
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, kOwnId) << "the pirate hunts the player";

  // The start's course of no length left the heading due east (90); a press
  // to the south-east of the ship on the screen steers it there.
  EXPECT_EQ(own.Heading, 90);
  const int32_t sx = own.X - MapView->OriginX, sy = own.Y - MapView->OriginY;
  ASSERT_GT(sx, 0);
  ASSERT_LT(sx + 300, 800);
  ASSERT_LT(sy + 150, 600);
  SceneInputOfGame.WorldPress(0, sx + 300, sy + 150);
  ASSERT_TRUE(RunUntil([&] { return Sailing(Sent(16)); }));
  const std::string& steer = *Last(16);
  ASSERT_EQ(steer.size(), 9u);
  // Twice as far across as down: 180 - 64 degrees, down-right.
  EXPECT_EQ(static_cast<uint8_t>(steer[2]) | static_cast<uint8_t>(steer[3]) << 8, 116);
  EXPECT_EQ(static_cast<uint8_t>(steer[8]), 5);
  const int32_t tx = static_cast<uint8_t>(steer[4]) | static_cast<uint8_t>(steer[5]) << 8;
  const int32_t ty = static_cast<uint8_t>(steer[6]) | static_cast<uint8_t>(steer[7]) << 8;
  EXPECT_NEAR(tx, testserver::DemoSeaStartX + 300, 1);
  EXPECT_EQ(ty, testserver::DemoSeaStartY + 150);

  // The server's course sails the ship; the view goes with it.
  ASSERT_TRUE(RunUntil([&] {
    ms += 20;
    return Sailing(own.X > testserver::DemoSeaStartX + 100);
  }));
  EXPECT_EQ(own.State, TMir_Boat::Moving);
  // A person may look at the frame of the sailing ship.
  if (const char* path = std::getenv("QZ_SEA_FRAME_BMP")) WriteSurfaceBmp(back, path);
  EXPECT_GT(own.Y, testserver::DemoSeaStartY + 30);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, own.X);
  // At the server's arrival time the stop brings it to rest there.
  ASSERT_TRUE(RunUntil([&] {
    ms += 20;
    return Sailing(own.State == TMir_Boat::Idle);
  }));
  EXPECT_EQ(own.X, tx);
  EXPECT_EQ(own.Y, ty);

  // The pirate's moves and shots go through the server: its volley is fired
  // by the server (186/51) and lands by the player's report.
  ASSERT_TRUE(RunUntil([&] {
    ms += 20;
    return Sailing(Sent(62));
  }, 1000));
  ASSERT_TRUE(RunUntil([&] {
    ms += 20;
    return Sailing(Sent(64));
  }, 400));

  // 青鸾号 sinks and is taken away; the voyage ends ashore.
  ms = 1600 + testserver::DemoSeaSinkMs + 100;
  ASSERT_TRUE(RunUntil([&] {
    const TMir_Boat* a = SeaShips->ShipAt(SeaShips->IndexOfShip(testserver::DemoSeaShipA));
    return Sailing(a != nullptr && a->State == TMir_Boat::Sinking);
  }));
  ms += 7000;
  ASSERT_TRUE(RunUntil([&] { return Sailing(SeaShips->IndexOfShip(testserver::DemoSeaShipA) < 0); }));
  ms = 1600 + testserver::DemoSeaReturnMs + 100;
  ASSERT_TRUE(RunUntil([&] { return Sailing(GameScene->MapNumber == SeaServiceMap() && SeaShips == nullptr); }));
  EXPECT_EQ(MapCharacters->OwnCharacter().AboardShip, 0);
  EXPECT_FALSE(sea.AtSea());
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
