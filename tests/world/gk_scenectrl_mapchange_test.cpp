// The per-map rules of a scene change: game-master maps, role flags, the
// frame picture, the bar's map name, the scene wait, the home and
// headquarters grids, the companion's order, the weather, and the reload
// after a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "building_files.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/ships/mir_boatmanager.h"
#include "res/const_texts.h"
#include "res/gk_memsur.h"
#include "scene_fixture.h"
#include "windows/gk_commandform.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"

namespace {

TEST_F(SceneTest, GameMasterMapsCloseAnyoneElsesClientAndTheChangeStillRuns) {
  const struct {
    uint16_t map;
    uint8_t gm;
    bool closes;
  } cases[] = {{1800, 0, true}, {1801, 0, true}, {1800, 1, false}, {1802, 0, false}, {1000, 0, false}};
  for (const auto& c : cases) {
    stage.ClientClosed = false;
    GameMasterMode = c.gm;
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(stage.ClientClosed, c.closes) << c.map << "/" << int(c.gm);
    EXPECT_EQ(GameScene->MapNumber, c.map);
    EXPECT_EQ(GameScene->AwaitSceneReady, 1);
  }
  GameMasterMode = 0;
  stage.ClientClosed = false;
}

TEST_F(SceneTest, QuizFlagAndRaceDisplayFollowTheMap) {
  const struct {
    uint16_t map;
    uint8_t quiz;
    uint8_t shown;
    uint8_t checkpoint;  // the race map restarts the marker at checkpoint 1
  } cases[] = {
      {1300, 1, 0, 9}, {2800, 1, 0, 9}, {3300, 1, 0, 9}, {8100, 1, 0, 9},
      {1000, 0, 0, 9}, {6457, 0, 1, 1}, {6456, 0, 0, 9},
  };
  for (const auto& c : cases) {
    OwnRole->QuizEventFlag = 1;
    OwnRole->RaceShown = OwnRole->RaceRunning = 7;
    OwnRole->RaceStartOffset = 40;
    OwnRole->RaceCheckpoint = 9;
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(OwnRole->QuizEventFlag, c.quiz) << c.map;
    EXPECT_EQ(OwnRole->RaceShown, c.shown) << c.map;
    EXPECT_EQ(OwnRole->RaceRunning, 0) << c.map;
    // The race map keeps the runners' offset; every other map clears it.
    EXPECT_EQ(OwnRole->RaceStartOffset, c.map == 6457 ? 40 : 0) << c.map;
    EXPECT_EQ(OwnRole->RaceCheckpoint, c.checkpoint) << c.map;
  }
}

TEST_F(SceneTest, TheFramePictureIsClearedOverAllItsRows) {
  Tgk_PlainPic pic;
  pic.SetSize(800, 600);
  std::fill_n(pic.Pixels, 800 * 600, uint16_t{0xFFFF});
  Tgk_PlainPic* saved = FramePic;
  FramePic = &pic;
  GameScene->ChangeScene(1000);
  FramePic = saved;
  EXPECT_EQ(std::count(pic.Pixels, pic.Pixels + 800 * 600, uint16_t{0}), 800 * 600);
}

TEST_F(SceneTest, TheBarShowsTheMapName) {
  const struct {
    uint16_t map;
    std::string name;
  } cases[] = {
      {15920, "迷宫17层"},
      {15935, "迷宫1层"},
      {23002, MapNames[247] + "2加"},
      {24001, MapNames[248] + "1加"},
      {4396, MapNames[91] + MapNames[92]},
      {7, ""},
  };
  for (const auto& c : cases) {
    bar.MapNameText = "old";
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(bar.MapNameText, c.name) << c.map;
  }
  // Rows of the map-name data pick a table entry for a range of maps.
  Tgk_SceneCtrl::MapNameRows = {{1300, 1305, 12}, {1306, 1306, 9999}};
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1303), MapNames[12]);
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1306), "") << "an entry outside the table names nothing";
  Tgk_SceneCtrl::MapNameRows.clear();
}

TEST_F(SceneTest, RidingALineAboardAShipNeedsNoSceneReady) {
  const struct {
    uint8_t rides, aboard, awaits;
  } cases[] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    GameScene->AwaitSceneReady = 0;
    OwnRole->RidesCartLine = c.rides;
    OwnRole->AboardShip = c.aboard;
    GameScene->ChangeScene(1000);
    EXPECT_EQ(GameScene->AwaitSceneReady, c.awaits) << int(c.rides) << int(c.aboard);
  }
}

// Aboard a ship, a ground map takes the ship's arrival when it sails the sea,
// and the view follows the ship when it is another character's.
TEST_F(SceneTest, AGroundMapTakesTheShipTheOwnRoleIsAboard) {
  const struct {
    uint16_t map;
    int32_t owner;  // 77 is the own character
    bool ships;
    uint8_t sea;
    int32_t arrivals, originX, originY;
  } cases[] = {
      {1000, 0, true, 1, 0, 600, 700},      // not aboard
      {1000, 77, true, 1, 1, 600, 700},     // own ship at sea
      {1000, 77, true, 0, 0, 600, 700},     // own ship, not at sea
      {1000, 55, true, 0, 0, 1600, 2200},   // another's ship
      {1000, 55, true, 1, 1, 1600, 2200},
      {1000, 55, false, 1, 0, 600, 700},    // no ship list
      {1300, 55, true, 1, 0, 600, 700},     // a scene map
      {9903, 77, true, 1, 0, 0, 0},         // the own ship's deck map
  };
  GroundMap->Width = GroundMap->Height = 100;
  SceneMap->PixelWidth = SceneMap->PixelHeight = 4800;
  for (const auto& c : cases) {
    Own().SetPosition(1000, 1000);
    OwnRole->ShipOwnerId = c.owner;
    SeaShips = c.ships ? new TMir_BoatManager() : nullptr;
    if (SeaShips) {
      SeaShips->SeaFlag = c.sea;
      SeaShips->ShipX = 2000;
      SeaShips->ShipY = 2500;
      if (c.owner != 0) SeaShips->AddShip(c.owner, 1, "ship", 1, 1, 1, 1);
      Own().ShipId = 0;
    }
    GameScene->ChangeScene(c.map);
    // The arrival puts the ship where the own character stands, under way.
    const TMir_Boat* ship = SeaShips ? SeaShips->ShipAt(SeaShips->IndexOfShip(c.owner)) : nullptr;
    const int32_t arrived = ship != nullptr && ship->State == TMir_Boat::Moving && ship->X == Own().X ? 1 : 0;
    EXPECT_EQ(arrived, c.arrivals) << c.map << " " << c.owner;
    EXPECT_EQ(MapView->OriginX, c.originX) << c.map << " " << c.owner;
    EXPECT_EQ(MapView->OriginY, c.originY) << c.map << " " << c.owner;
    delete SeaShips;
    SeaShips = nullptr;
  }
  // The reload after a battle leaves the ship alone.
  OwnRole->ShipOwnerId = 55;
  SeaShips = new TMir_BoatManager();
  SeaShips->SeaFlag = 1;
  SeaShips->AddShip(55, 1, "ship", 1, 1, 1, 1);
  Own().MapNumber = 1000;
  GameScene->ReloadAfterBattle();
  EXPECT_EQ(SeaShips->ShipAt(0)->State, TMir_Boat::Idle);
  EXPECT_EQ(MapView->OriginX, 600);
  delete SeaShips;
  SeaShips = nullptr;
}

// A house map takes the element list the stage holds, and an open house
// window closes there (it has no house to show on a housing map).
TEST_F(SceneTest, AHouseMapTakesTheHeldElementsAndClosesTheHouseWindow) {
  const struct {
    uint16_t map;
    std::vector<int32_t> held;
    // The states of layer-3 elements 0 and 1 afterwards (a value other
    // than 2 or an element number hides the element).
    std::vector<int32_t> states;
    bool closes;
  } cases[] = {
      {21005, {3, 4}, {5, 5}, true}, {22010, {3, 4}, {5, 5}, true},
      {21005, {}, {0, 0}, true},     {1300, {3, 4}, {0, 0}, false},  // not a house map
  };
  for (const auto& c : cases) {
    stage.SceneElementStates = c.held;
    if (HouseInfoWindow == nullptr) HouseInfoWindow = new Tqel_homeAttForm();
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(SceneMap->LoadedMap, c.map);
    EXPECT_EQ((std::vector<int32_t>{SceneMap->Element(3, 0).State, SceneMap->Element(3, 1).State}), c.states) << c.map;
    EXPECT_EQ(HouseInfoWindow == nullptr, c.closes) << c.map;
    EXPECT_EQ(HouseState->OnHousingMap, c.closes) << c.map;
  }
  Tqel_homeAttForm::CloseForm();
  // The reload after a battle loads the house map without the elements.
  stage.SceneElementStates = {9};
  Own().MapNumber = 21005;
  GameScene->ReloadAfterBattle();
  EXPECT_EQ(SceneMap->Element(3, 0).State, 0);
  stage.SceneElementStates.clear();
}

TEST_F(SceneTest, HeadquartersAndHomeGridsMoveABlockedArrivalToAFreePlace) {
  const struct {
    uint16_t map;
    bool blocked;
    std::vector<int> sent;
  } cases[] = {
      {9601, false, {}}, {9601, true, {18, 7}}, {23005, false, {}}, {23005, true, {18, 7}},
  };
  ASSERT_TRUE(databuilder::LoadHqTemplates(HqLayout->Templates));
  for (const auto& c : cases) {
    // Headquarters: a building on the own cell blocks it. Home: a cell of
    // the floor is free, one outside it blocked.
    int32_t x = 200, y = 220;
    HqLayout->Objects->ClearHq();
    // A cell on the headquarters floor.
    if (c.map / 100 == 96) HqLayout->CellToPixel(40, 60, x, y);
    if (c.map / 100 == 96 && c.blocked) {
      int32_t a = 0, b = 0;
      HqLayout->PixelToCell(x, y, a, b);
      HqLayout->Objects->PlaceObject(44, static_cast<uint8_t>(a), static_cast<uint8_t>(b));
    }
    if (c.map / 1000 == 23) HomeLayout->CellToPixel(c.blocked ? 5 : 20, c.blocked ? 5 : 20, x, y);
    Own().SetPosition(x, y);
    sender.ResetLastTarget();
    HqLayout->Width = 2000;
    HqLayout->Height = 1500;
    MapView->HasFreePlace = true;
    MapView->FreePlaceX = 260;
    MapView->FreePlaceY = 280;
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(DrainTypes(), c.sent) << c.map << "/" << c.blocked;
    EXPECT_EQ(Own().X, c.blocked ? 260 : x) << c.map;
    EXPECT_EQ(MapView->MapWidth, c.map / 100 == 96 ? 2000 : HomeLayout->GridWidth);
    EXPECT_EQ(MapView->MapHeight, c.map / 100 == 96 ? 1500 : HomeLayout->GridHeight);
  }
  EXPECT_EQ(HqLayout->LoadedMap, 9601);
  EXPECT_EQ(HomeLayout->LoadedMap, 23005);
}

TEST_F(SceneTest, AHomeMapPlacesTheStoredObjectsOfItsSlot) {
  ASSERT_NE(HomeObjects, nullptr);
  // Without template files nothing can be selected, so nothing is placed
  // again: the slots keep only what the server's layouts gave them.
  HomeObjects->Slot(23005).Objects[0].Key = 3;
  HomeObjects->Slot(23005).Count = 1;
  GameScene->ChangeScene(23005);
  EXPECT_EQ(HomeObjects->CurrentSlot, 23005);
  EXPECT_EQ(HomeObjects->SnapshotCount, 1);
  EXPECT_EQ(HomeObjects->SnapshotTable[0].Key, 3);
  GameScene->ChangeScene(24005);
  EXPECT_EQ(HomeObjects->CurrentSlot, 24005);
  EXPECT_EQ(HomeObjects->SnapshotCount, 0);
}

TEST_F(SceneTest, TheCompanionCarriesTheCommandBarsOrder) {
  Tgk_CommandForm commands;
  CommandBar = &commands;
  MapCharacters->AddMan(900);
  const struct {
    bool hasOrder;
    int32_t companion;
    uint8_t carries;
  } cases[] = {{true, 900, 1}, {false, 900, 0}, {true, 0, 0}, {true, 901, 0}};
  for (const auto& c : cases) {
    Tgk_Man& pet = *MapCharacters->GetByIndex(MapCharacters->IndexOfId(900));
    pet.CarriesOrder = 0;
    pet.OrderValue = 0;
    Own().CompanionId = c.companion;
    commands.HasPetOrder = c.hasOrder;
    commands.PetOrder = 513;
    GameScene->ChangeScene(1000);
    EXPECT_EQ(pet.CarriesOrder, c.carries) << c.hasOrder << "/" << c.companion;
    EXPECT_EQ(pet.OrderValue, c.carries ? 513 : 0);
  }
  CommandBar = nullptr;
}

TEST_F(SceneTest, WeatherOfTheNewMap) {
  const struct {
    const char* what;
    uint8_t forced;
    uint8_t seasonKind;  // 255: no season weather
    uint8_t serverKind;
    uint16_t map;
    uint8_t hour, weatherSwitch;
    bool exists;
    uint8_t kind, amount, mark;
  } cases[] = {
      {"server rain on a map that shows it", 0, 0, 3, 1000, 2, 0, true, 3, 2, 0},
      {"server snow 2 is not shown on list A", 0, 0, 2, 1000, 2, 0, true, 0, 0, 0},
      {"list B shows every kind", 0, 0, 2, 1400, 2, 0, true, 2, 2, 0},
      {"forced weather keeps it", 1, 4, 3, 1000, 2, 0, true, 4, 0, 0},
      {"no season weather: nothing made", 0, 255, 3, 1000, 2, 0, false, 0, 0, 0},
      {"timed snow goes on in a weather hour", 0, 1, 0, 20, 6, 1, true, 1, 2, 1},
      {"timed snow ends outside the hours, switch on: freed", 0, 1, 0, 20, 2, 1, false, 0, 0, 0},
      {"timed snow ends, switch off: kind 0", 0, 1, 0, 20, 6, 0, true, 0, 0, 1},
      {"timed snow onto a map without weather", 0, 1, 0, 1100, 6, 1, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    delete SeasonWeather;
    SeasonWeather = nullptr;
    if (c.seasonKind != 255) {
      SeasonWeather = new TB_WeatherManager();
      SeasonWeather->Kind = c.seasonKind;
    }
    ServerWeather = {c.serverKind, 2};
    GameScene->ForcedWeather = c.forced;
    GameScene->ClockHour = c.hour;
    GameScene->WeatherSwitch = c.weatherSwitch;
    GameScene->ChangeScene(c.map);
    ASSERT_EQ(SeasonWeather != nullptr, c.exists) << c.what;
    if (!c.exists) continue;
    EXPECT_EQ(SeasonWeather->Kind, c.kind) << c.what;
    EXPECT_EQ(SeasonWeather->Amount, c.amount) << c.what;
    EXPECT_EQ(SeasonWeather->MapMark, c.mark) << c.what;
  }
  ServerWeather = {};
  // The thunder tick starts with the server's weather while thunder is on.
  GameScene->ForcedWeather = 0;
  GameScene->ThunderOn = 1;
  if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
  SeasonWeather->Kind = 0;
  ServerWeather = {3, 1};
  GameScene->ChangeScene(1000);
  EXPECT_EQ(GameScene->ThunderTick, FrameNow);
  GameScene->ChangeScene(1101);  // a map without weather
  EXPECT_EQ(GameScene->ThunderTick, 0u);
  ServerWeather = {};
}

TEST(WeatherTables, AmountsAndShowingMaps) {
  const struct {
    int32_t map, amount;
  } amounts[] = {{66, 1}, {9522, 1}, {9523, 0}, {20, 2}, {24, 2}, {25, 0}, {22006, 2}, {22007, 0}, {10102, 3}, {0, 0}};
  for (const auto& c : amounts) EXPECT_EQ(MapWeatherAmount(c.map), c.amount) << c.map;
  EXPECT_TRUE(MapHasWeather(1000));
  EXPECT_FALSE(MapHasWeather(1100));
  TB_WeatherManager w;
  const struct {
    uint8_t kind, amount, wantKind, wantAmount;
  } builds[] = {{3, 2, 3, 2}, {3, 4, 3, 2}, {11, 1, 11, 2}, {10, 7, 10, 7}, {0, 2, 0, 7}};
  for (const auto& c : builds) {
    w.SetWeather(c.kind, c.amount);
    EXPECT_EQ(w.Kind, c.wantKind);
    EXPECT_EQ(w.Amount, c.wantAmount) << int(c.kind) << "/" << int(c.amount);
  }
}

TEST_F(SceneTest, ReloadAfterABattleStandsTheCharacterAndRebuildsGridMaps) {
  const struct {
    uint16_t map;
    int32_t kind, loaded;
  } cases[] = {{9601, 6, 9601}, {23005, 8, 23005}};
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    Own().SetAction(5, 1, 40, 3);
    MapCharacters->PathState = 3;
    HqLayout->LoadedMap = HomeLayout->LoadedMap = 0;
    GameScene->SceneKind = 2;
    GameScene->ReloadAfterBattle();
    EXPECT_EQ(GameScene->SceneKind, c.kind);
    EXPECT_EQ(c.kind == 6 ? HqLayout->LoadedMap : HomeLayout->LoadedMap, c.loaded);
    EXPECT_EQ(Own().Action, 0);
    EXPECT_EQ(Own().FrameDuration, 100);
    EXPECT_EQ(Own().FrameCount, 8);
    EXPECT_EQ(MapCharacters->PathState, -1);
  }
}

// After a battle the own horse stands beside the character again, and a
// battle against a map object is reported over with the NPC of its number.
TEST_F(SceneTest, ReloadAfterABattlePlacesTheHorseAndReportsTheObjectBattle) {
  NpcList->Clear();
  NpcList->Add(0, 4710, "");
  NpcList->Add(1, 4711, "");
  const struct {
    bool horse;
    uint8_t objectBattle;
    int32_t npc;
    std::vector<int32_t> reported;
  } cases[] = {{true, 1, 4711, {4711}}, {false, 1, 4711, {4711}}, {true, 0, 4711, {}}, {true, 1, 4799, {}}};
  for (const auto& c : cases) {
    Own().MapNumber = 1000;
    Own().SetPosition(480, 960);
    if (c.horse) {
      Own().Mount(0);
      Own().Horse->PlaceAt(7, 7);
    } else {
      Own().Dismount();
    }
    MapObjects->Events.ObjectBattlesOver.clear();
    GameScene->ObjectBattle = c.objectBattle;
    GameScene->ObjectBattleNpc = c.npc;
    GameScene->ReloadAfterBattle();
    EXPECT_EQ(Own().Horse != nullptr, c.horse) << c.npc;
    if (c.horse) {
      EXPECT_EQ(Own().Horse->X, 480) << c.npc;
      EXPECT_EQ(Own().Horse->Y, 960) << c.npc;
    }
    EXPECT_EQ(MapObjects->Events.ObjectBattlesOver, c.reported) << c.npc << int(c.objectBattle);
  }
}

TEST_F(SceneTest, OwnArtLevelAndHeldItems) {
  OwnRole->MartialArts[0] = {0, 7, 0, 100};
  OwnRole->MartialArts[1] = {0, 0, 0, 200};
  OwnRole->MartialArts[2] = {0, 9, 0, 300};  // beyond the count: not learnt
  OwnRole->MartialArtCount = 2;
  EXPECT_EQ(GetOwnArtLevel(100), 7);
  EXPECT_EQ(GetOwnArtLevel(200), 0);
  EXPECT_EQ(GetOwnArtLevel(300), -1);
  OwnRole->AppendItem(1, 11, 0, 0);
  OwnRole->AppendItem(3, 12, 0, 0);
  const uint16_t items[] = {11, 12, 13};
  const struct {
    int32_t last, mode;
    bool holds;
  } cases[] = {{1, 1, true}, {2, 1, false}, {2, 2, true}, {0, 2, true}, {1, 3, false}, {-1, 1, false}};
  for (const auto& c : cases) EXPECT_EQ(OwnRoleHasItems(items, c.last, c.mode), c.holds) << c.last << "/" << c.mode;
  const uint16_t missing[] = {13, 14};
  EXPECT_FALSE(OwnRoleHasItems(missing, 1, 2));
}

}  // namespace
