// The scene's frame: world clock, day-night light, the draw passes' light
// mask, and the per-frame rest, timed work and work cursor.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/battle_test_settings.h"
#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/ships/mir_buildship.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "chars/map_follower.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "world/map/gk_mapctrl.h"
#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "scene_fixture.h"
#include "stage/gk_gameset.h"
#include "world/ground/tev_draw.h"
#include "world/map/tev_objarray.h"

namespace {

class SceneFrameTest : public SceneTest {
 protected:
  SceneFrameTest() {
    GameScene->MapNumber = 1000;
    GameScene->SceneKind = 0;
  }
  ~SceneFrameTest() override {
    RestFlags[0] = RestFlags[1] = 0;
    SpWugonOpen = 0;
    SpWugonTimeMs = 0;
  }
};

TEST_F(SceneFrameTest, TheWorldClockRunsThreeStepsPastTheServersValue) {
  // The hour's change reaches the NPCs: the one shown only at hour 0 goes.
  NpcList->Clear();
  NpcList->Add(1, 56483, "");
  NpcList->At(0)->Shown = 1;
  GameScene->SetWorldClock(1001);
  EXPECT_EQ(NpcList->At(0)->Shown, 0);
  EXPECT_EQ(GameScene->WorldClock, 1000u);
  EXPECT_EQ(GameScene->ClockBase, FrameNow - 75000);
  EXPECT_EQ(GameScene->ClockDay, 10);
  EXPECT_EQ(GameScene->ClockHour, 5);
  EXPECT_EQ(GameScene->ClockEighth, 1);
  EXPECT_EQ(GameScene->ClockYear, 0);
  const struct {
    uint32_t ms;
    uint8_t eighth;
  } steps[] = {{74980, 1}, {20, 2}, {75000, 3}, {75000, 3}, {750000, 3}};
  for (const auto& s : steps) {
    Frame(s.ms);
    EXPECT_EQ(GameScene->ClockEighth, s.eighth) << s.ms;
  }
  // The calendar: 34,560 steps a year, 2,880 a month.
  GameScene->SetWorldClockExact(34560 * 2 + 2880 * 11 + 96 * 29 + 8 * 11 + 7);
  GameScene->UpdateClock();
  EXPECT_EQ(GameScene->ClockYear, 2);
  EXPECT_EQ(GameScene->ClockMonth, 11);
  EXPECT_EQ(GameScene->ClockDay, 29);
  EXPECT_EQ(GameScene->ClockHour, 11);
  EXPECT_EQ(GameScene->ClockEighth, 7);
  EXPECT_EQ(GameScene->PeriodEdge, FrameNow + 75000);
  // One world minute every five seconds, 15 a step.
  Frame(10000);
  EXPECT_EQ(GameScene->GameMinuteOfDay(), (8u * 11 + 7) * 15 + 2);
}

TEST_F(SceneFrameTest, TimedNpcsRefreshOnEveryStepOfTheirMaps) {
  // NPC 38536 of map 3313 shows in quarters 1..3 of hour 0.
  for (uint16_t map : {3313, 1000}) {
    GameScene->MapNumber = map;
    MapCharacters->OwnCharacter().MapNumber = 3313;
    NpcList->Clear();
    NpcList->Add(1, 38536, "");
    GameScene->SetWorldClockExact(0);
    GameScene->UpdateClock();
    Frame(75000);
    EXPECT_EQ(NpcList->At(0)->Shown, map == 3313 ? 1 : 0) << map;
  }
}

TEST_F(SceneFrameTest, TheLightFollowsTheHourAndBlendsAtItsEdges) {
  const struct {
    uint16_t map;
    int32_t kind;
    uint32_t clock;  // set exactly now
    uint32_t later;  // ms after
    int32_t brightness;
    uint16_t tint;
  } cases[] = {
      {1000, 0, 0, 0, 24, 69},         // hour 0 begins: the average of hours 11 and 0
      {1000, 0, 0, 75000, 22, 101},    // its second step: hour 0 itself
      {1000, 0, 0, 37500, 23, 69},     // half way: (22 * 112500 + 26 * 37500) / 150000
      {1000, 0, 95, 0, 26, 69},        // hour 11's last step begins: hour 11 itself
      {1000, 0, 95, 37500, 25, 69},    // half way toward hour 0
      {1000, 0, 6 * 8 + 3, 0, 72, 0},  // hour 6
      {1000, 0, 8 * 8 + 3, 0, 64, 4096},
      {2850, 1, 0, 0, 64, 0},  // a scene map off the day cycle
      {2851, 1, 0, 0, 24, 69},
      {21500, 1, 6 * 8 + 3, 0, 72, 0},
      {9605, 6, 6 * 8 + 3, 0, 64, 0},
      {1000, 4, 6 * 8 + 3, 0, 64, 0},
      {1000, 7, 6 * 8 + 3, 0, 64, 0},
  };
  for (const auto& c : cases) {
    GameScene->MapNumber = c.map;
    GameScene->SceneKind = c.kind;
    GameScene->SetWorldClockExact(c.clock);
    GameScene->UpdateClock();
    FrameNow += c.later;
    GameScene->UpdateClock();
    GameScene->UpdateLight();
    EXPECT_EQ(GameScene->Brightness, c.brightness) << c.map << " " << c.clock << " +" << c.later;
    EXPECT_EQ(GameScene->TintColour, c.tint) << c.map << " " << c.clock << " +" << c.later;
  }
  // A battle of kind 5 leaves the light alone.
  TBX_Fight fight;
  fight.BattleKind = 5;
  CurrentFight = &fight;
  GameScene->MapNumber = 1000;
  GameScene->SceneKind = 0;
  GameScene->UpdateLight();
  CurrentFight = nullptr;
  EXPECT_EQ(GameScene->Brightness, 64);
  // On a day-cycle map the shipyard view keeps the light only while the
  // shipyard exists.
  GameScene->MapNumber = 2851;
  GameScene->SceneKind = 5;
  GameScene->SetWorldClockExact(0);
  GameScene->UpdateClock();
  GameScene->UpdateLight();
  EXPECT_EQ(GameScene->Brightness, 24) << "no shipyard";
  ShipyardModel = new TMir_BuildShip;
  GameScene->UpdateLight();
  EXPECT_EQ(GameScene->Brightness, 64) << "the shipyard is open";
  EXPECT_EQ(GameScene->TintColour, 0);
  delete ShipyardModel;
  ShipyardModel = nullptr;
}

TEST_F(SceneFrameTest, ThunderFlashesThenPausesAfterThirtyCounts) {
  GameScene->SetWorldClockExact(6 * 8 + 3);
  GameScene->ThunderOn = 1;
  GameScene->ThunderTick = FrameNow;
  GameScene->ThunderCount = 30;
  Frame(20);
  EXPECT_EQ(GameScene->ThunderCount, 30);  // the pause runs
  Frame(38000);
  EXPECT_EQ(GameScene->ThunderCount, 0);
  EXPECT_EQ(GameScene->ThunderTick, FrameNow);
  // More than 300 ms later every frame flashes.
  Frame(301);
  EXPECT_EQ(GameScene->Brightness, 78);
  EXPECT_EQ(GameScene->ThunderTick, FrameNow);
}

TEST_F(SceneFrameTest, TheLightMaskAndTheCopyThroughIt) {
  CreateFramePictures();
  GameScene->SetWorldClockExact(6 * 8 + 3);  // brightness 72
  Frame(20);
  const struct {
    int32_t kind, battleKind;
    int32_t injury;
    uint16_t first, second;  // mask values of pixels 0 and 1 of row 0
  } cases[] = {
      {0, 0, 0, 72, 72}, {0, 0, 5, 72, 36}, {3, 0, 0, 64, 64}, {2, 13, 0, 64, 64}, {2, 1, 0, 72, 72},
  };
  TBX_Fight fight;
  for (const auto& c : cases) {
    GameScene->SceneKind = c.kind;
    fight.BattleKind = static_cast<uint8_t>(c.battleKind);
    CurrentFight = c.kind == 2 ? &fight : nullptr;
    OwnRole->InjuryValue = c.injury;
    GameScene->DrawScene();
    EXPECT_EQ(FramePic2->Pixels[0], c.first) << c.kind << " " << c.battleKind;
    EXPECT_EQ(FramePic2->Pixels[c.injury ? 1 : 799], c.second) << c.kind;
  }
  CurrentFight = nullptr;
  OwnRole->InjuryValue = 0;
  // The stage's copy: light 32 halves every channel, then the tint adds.
  Surface back(800, 600);
  std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{(20 << 11) | (40 << 5) | 10});
  std::fill_n(FramePic2->Pixels, 800 * 600, uint16_t{32});
  // Written past the light mask's record: it must not count on the fill.
  FramePic2Record.Forget();
  GameScene->TintColour = 1;
  stage.CopyThroughLight(back);
  EXPECT_EQ(back.Pixel(0, 0), (10 << 11) | (20 << 5) | 6);
  EXPECT_EQ(back.Pixel(799, 599), (10 << 11) | (20 << 5) | 6);
  FreeFramePictures();
}

// The light mask's record refills only what the light writers changed and
// lets the light pass skip the mask where it holds the plain fill: frame by
// frame the stage must draw exactly what a whole fill of the mask and a pass
// reading all of it draw. The writers are the followers' light spots, which
// every lamp glow and spot shares (MergeIntoLightMask).
class LightMaskFramesTest : public SceneFrameTest {
 protected:
  struct Spot {
    int32_t kind, x, y;
    bool doubled = false;
  };
  struct FrameCase {
    const char* name;
    int32_t brightness;
    uint16_t tint = 0;
    std::vector<Spot> spots = {};
    int32_t injury = 0;
    int32_t sceneKind = 0;
    bool remake = false;  // the mask made again before the frame
  };

  LightMaskFramesTest() {
    for (int k = 0; k < 4; ++k)
      for (int f = 0; f < 2; ++f) {
        saved_[k][f] = LightMaskPics[k][f];
        // Sizes from a lamp's small glow to one past half the mask.
        const int32_t w = k == 3 ? 620 : 30 + 40 * k + f, h = k == 3 ? 420 : 26 + 30 * k;
        pics_[k][f].SetSize(w, h);
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < w; ++x)
            pics_[k][f].Pixels[y * w + x] = static_cast<uint16_t>((x * 7 + y * 3 + f * 11) % 190);
        LightMaskPics[k][f] = &pics_[k][f];
      }
    CreateFramePictures();
  }
  ~LightMaskFramesTest() override {
    for (int k = 0; k < 4; ++k)
      for (int f = 0; f < 2; ++f) LightMaskPics[k][f] = saved_[k][f];
    GameScene->SceneKind = 0;
    OwnRole->InjuryValue = 0;
    FreeFramePictures();
  }

  // The back surface of every frame. wholeFill forgets the record before each
  // fill and each light pass, as if it did not exist; unmarked (a frame's index) has that
  // frame's first spot merged without marking.
  std::vector<std::vector<uint16_t>> Draw(const std::vector<FrameCase>& frames, bool wholeFill, int unmarked = -1) {
    // The scene drawn: noise, shifted every frame.
    std::mt19937 rng(41);
    std::vector<uint16_t> noise(800 * 600);
    for (auto& p : noise) p = static_cast<uint16_t>(rng());
    FramePic2Record.Forget();
    std::vector<std::vector<uint16_t>> shown;
    Surface back(800, 600);
    for (size_t i = 0; i < frames.size(); ++i) {
      const FrameCase& c = frames[i];
      if (c.remake) FramePic2->SetSize(800, 600);
      if (wholeFill) FramePic2Record.Forget();
      GameScene->Brightness = c.brightness;
      GameScene->TintColour = c.tint;
      GameScene->SceneKind = c.sceneKind;
      OwnRole->InjuryValue = c.injury;
      GameScene->DrawScene();
      const size_t shift = i * 997 % noise.size();
      std::copy(noise.begin() + static_cast<ptrdiff_t>(shift), noise.end(), FramePic->Pixels);
      std::copy(noise.begin(), noise.begin() + static_cast<ptrdiff_t>(shift), FramePic->Pixels + (noise.size() - shift));
      for (size_t s = 0; s < c.spots.size(); ++s) {
        const Spot& spot = c.spots[s];
        if (static_cast<int>(i) == unmarked && s == 0) {
          const Tgk_PlainPic& pic = pics_[spot.kind - 1][0];
          MergeLightMax(reinterpret_cast<const int16_t*>(pic.Pixels), reinterpret_cast<int16_t*>(FramePic2->Pixels),
                        pic.Bounds(), spot.x, spot.y, pic.Pitch, FramePic2->Pitch);
          continue;
        }
        MapFollower::StampLightSpot(spot.kind, static_cast<int32_t>(i), spot.x, spot.y, spot.doubled);
      }
      // The whole way also reads the whole mask in the light pass.
      if (wholeFill) FramePic2Record.Forget();
      stage.CopyThroughLight(back);
      const uint16_t* shownPixels = back.Lock();
      shown.emplace_back(shownPixels, shownPixels + 800 * 600);
      back.Unlock();
    }
    return shown;
  }

  // The first frame whose pixels differ, or -1.
  static int FirstDifference(const std::vector<std::vector<uint16_t>>& a, const std::vector<std::vector<uint16_t>>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return static_cast<int>(i);
    return -1;
  }

  Tgk_PlainPic pics_[4][2];
  Tgk_PlainPic* saved_[4][2] = {};
};

TEST_F(LightMaskFramesTest, KeptRectanglesDrawWhatTheWholeFillDraws) {
  const std::vector<Spot> lamps = {{1, 120, 200}, {2, 500, 330}, {3, 300, 100, true}};
  const std::vector<Spot> moved = {{1, 131, 203}, {2, 488, 341}, {3, 317, 90, true}};
  std::vector<Spot> many;
  for (int i = 0; i < LightMaskRecord::kMaxRects + 3; ++i) many.push_back({1, 20 + 23 * i, 40 + 13 * i});
  const std::vector<FrameCase> frames = {
      {"night, lamps in view", 40, 0x0841, lamps},
      {"the same lamps again", 40, 0x0841, lamps},
      {"the glows move", 40, 0x0841, moved},
      {"spots across every edge", 40, 0x0841, {{2, 5, 300}, {2, 795, 300}, {3, 400, 2, true}, {3, 400, 598}}},
      {"a spot leaves the view", 40, 0x0841, {{2, 5, 300}}},
      {"no light written", 40, 0x0841},
      {"lamps again", 40, 0x0841, lamps},
      {"the brightness changes", 52, 0x0862, lamps},
      {"more spots than the record keeps", 52, 0x0862, many},
      {"after the overflow", 52, 0x0862, moved},
      {"a glow over more than half the mask", 52, 0x0862, {{4, 400, 300}}},
      {"after the big glow", 52, 0x0862, lamps},
      {"the diagonal fill of an injured hero", 52, 0x0862, lamps, 5},
      {"diagonal, the glows move", 52, 0x0862, moved, 5},
      {"diagonal, nothing written", 52, 0x0862, {}, 5},
      {"back to the plain fill", 52, 0x0862, moved},
      {"the mask made again", 52, 0x0862, lamps, 0, 0, true},
      {"after the new mask", 52, 0x0862, lamps},
      {"day: no light", 64, 0},
      {"day, still no light", 64, 0},
      {"day with a spot", 64, 0, {{2, 200, 200}}},
      {"a hosted game's full light", 64, 0x0841, lamps, 0, 3},
      {"night again", 40, 0x0841, lamps},
  };
  const auto whole = Draw(frames, true);
  const auto kept = Draw(frames, false);
  const int first = FirstDifference(kept, whole);
  EXPECT_EQ(first, -1) << (first >= 0 ? frames[static_cast<size_t>(first)].name : "");
  // The lamps must change what is drawn, or the comparison shows nothing.
  EXPECT_NE(whole[5], whole[6]);
  // A writer that does not mark its rectangle shows in the very frame.
  for (int frame : {1, 7, 17})
    EXPECT_EQ(FirstDifference(Draw(frames, false, frame), Draw(frames, true, frame)), frame) << frames[frame].name;
}

// The frame loop no longer clears the back surface: whatever the last frame
// left there, the stage's frame must come out the same, black where the
// stage shows nothing. Nor does the stage clear FramePic when the ground map
// writes all of it: whatever FramePic held, the frame comes out the same.
TEST_F(SceneFrameTest, TheStageFrameDrawsEveryPixelOfTheBackSurface) {
  GameScene->SetWorldClockExact(6 * 8 + 3);
  GroundMap->LoadMap("1000");
  // Tiles in colour, so that a ground left out shows.
  for (auto& t : GroundMap->Textures)
    for (int32_t i = 0; i < t->Width * t->Height; ++i) t->Pixels[i] = static_cast<uint16_t>(0x0841 + i % 4099);
  const struct {
    const char* name;
    int backW, backH;
    bool framePictures;
    int32_t stage;
    int32_t sceneKind = 0;
    int32_t originX = 0, originY = 0;
    bool poisonFramePic = false;
    bool insideVehicle = false;
  } cases[] = {
      {"the light pass covers the back surface", 800, 600, true, Tgk_StageCtrl::StageGame},
      {"a larger back surface: the rest is black", 1000, 700, true, Tgk_StageCtrl::StageGame},
      {"no frame pictures", 800, 600, false, Tgk_StageCtrl::StageGame},
      {"the login stage", 800, 600, true, Tgk_StageCtrl::StageLogin},
      {"the ground map writes all of FramePic", 800, 600, true, Tgk_StageCtrl::StageGame, 0, 100, 50, true},
      {"below the ground's last full tile row", 800, 600, true, Tgk_StageCtrl::StageGame, 0, 100, 40, true},
      {"left of and above the ground map", 800, 600, true, Tgk_StageCtrl::StageGame, 0, -30, -20, true},
      {"the sea-zone editing view", 800, 600, true, Tgk_StageCtrl::StageGame, 12, 100, 40, true},
      {"inside the own carriage on a ground map", 800, 600, true, Tgk_StageCtrl::StageGame, 0, 100, 40, true, true},
      {"a scene map", 800, 600, true, Tgk_StageCtrl::StageGame, 1, 100, 40, true},
  };
  for (const auto& c : cases) {
    if (c.framePictures) CreateFramePictures();
    else FreeFramePictures();
    stage.Stage = c.stage;
    GameScene->SceneKind = c.sceneKind;
    OwnRole->VehicleId = c.insideVehicle ? 501 : 0;
    CartLines->InsideView = c.insideVehicle ? 1 : 0;
    Frame(20);
    MapView->OriginX = c.originX;
    MapView->OriginY = c.originY;
    Surface clean(c.backW, c.backH), dirty(c.backW, c.backH);
    dirty.Fill(0xABCD);
    if (c.framePictures) std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0});
    stage.DrawFrame(clean);
    if (c.poisonFramePic)
      for (int32_t i = 0; i < 800 * 600; ++i) FramePic->Pixels[i] = static_cast<uint16_t>(0xF81F ^ (i * 7));
    stage.DrawFrame(dirty);
    int wrong = 0;
    for (int y = 0; y < c.backH && wrong == 0; ++y)
      for (int x = 0; x < c.backW; ++x)
        if (dirty.Pixel(x, y) != clean.Pixel(x, y)) {
          ADD_FAILURE() << c.name << " at " << x << "," << y;
          ++wrong;
          break;
        }
    if (c.backW > 800) { EXPECT_EQ(clean.Pixel(c.backW - 1, c.backH - 1), 0) << c.name; }
  }
  stage.Stage = Tgk_StageCtrl::StageSplash;
  GameScene->SceneKind = 0;
  OwnRole->VehicleId = 0;
  CartLines->InsideView = 0;
  FreeFramePictures();
}

TEST_F(SceneFrameTest, TimedWorkEndsAfterTheDurationOfTheCursorMode) {
  const struct {
    int32_t mode;
    uint8_t subKind;
    bool variant1;
    uint8_t customOn;
    uint32_t ms;
  } cases[] = {
      {22, 2, false, 0, 8000}, {22, 1, false, 0, 5000},      {47, 0, true, 0, 180000}, {47, 0, false, 0, 360000},
      {47, 0, false, 1, 7000}, {48, 0, false, 1, 2500},      {67, 0, true, 1, 7000},   {102, 0, false, 0, 10000},
      {5, 0, false, 0, 5000},  {65, 0, false, 0, 1200000},
  };
  for (const auto& c : cases) {
    SpWugonOpen = c.customOn;
    SpWugonTimeMs = 7000;
    stage.ServerVariant[1] = c.variant1;
    cursor.SetMode(c.mode);
    cursor.SubKind = c.subKind;
    GameScene->WorkRunning = 1;
    GameScene->WorkStart = FrameNow;
    Frame(c.ms);
    EXPECT_EQ(GameScene->WorkRunning, 1) << c.mode << " " << int(c.subKind);
    Frame(1);
    EXPECT_EQ(GameScene->WorkRunning, 0) << c.mode << " " << int(c.subKind);
  }
  stage.ServerVariant[1] = false;
}

TEST_F(SceneFrameTest, RestRefillsOnceAndOnlyTheLeaderReports) {
  const struct {
    bool inGroup;
    int32_t leader;  // of the own group
    bool reported;
  } cases[] = {{false, 0, true}, {true, 77, true}, {true, 5, false}};
  for (const auto& c : cases) {
    GroupTable->OwnGroup = nullptr;
    if (c.inGroup) {
      GroupTable->Slots[0] = std::make_unique<Tgk_Group>();
      GroupTable->OwnGroup = GroupTable->Slots[0].get();
      GroupTable->OwnGroup->LeaderId = c.leader;
    }
    Own().Id = 77;
    OwnRole->Essence = 0;
    OwnRole->EssenceMax = 1500;
    OwnRole->InnerForce = 100;
    OwnRole->InnerForceMax = 300000;
    RestFlags[0] = RestFlags[1] = 1;
    GameScene->RestStart = FrameNow;
    Drain();
    Frame(1500);  // a tenth of the rest
    EXPECT_EQ(OwnRole->Essence, 150);
    EXPECT_EQ(OwnRole->InnerForce, 100 + 30000);
    Frame(1500);  // only the gain since the last frame
    EXPECT_EQ(OwnRole->Essence, 300);
    Frame(12000);
    EXPECT_EQ(OwnRole->Essence, 1500);
    EXPECT_EQ(OwnRole->InnerForce, 300000);
    EXPECT_TRUE(DrainTypes().empty());
    Frame(1);  // the first frame past 15 s
    EXPECT_EQ(RestFlags[1], 0);
    EXPECT_EQ(DrainTypes(), c.reported ? std::vector<int>{87} : std::vector<int>{});
    Frame(20);
    EXPECT_TRUE(DrainTypes().empty());
  }
}

TEST_F(SceneFrameTest, TheRestCursorGainsOnlyWhatEachFrameAdds) {
  cursor.SetMode(60);
  GameScene->WorkRunning = 1;
  GameScene->WorkStart = FrameNow;
  OwnRole->Spirit = 10;
  OwnRole->SpiritMax = 1500;
  Frame(1500);
  EXPECT_EQ(OwnRole->Spirit, 160);
  Frame(1500);
  EXPECT_EQ(OwnRole->Spirit, 310);
  OwnRole->Spirit = 1600;  // above the maximum: set back to it
  Frame(20);
  EXPECT_EQ(OwnRole->Spirit, 1500);
}

TEST_F(SceneFrameTest, AWorkToolOverItsSpotArmsTheWorkCursor) {
  const struct {
    int32_t workKind;
    uint16_t tool;
    int32_t modeBefore, modeAfter;
  } cases[] = {
      {1, 45423, 20, 21}, {1, 45001, 20, 20}, {2, 45001, 20, 21}, {4, 45428, 20, 21},
      {-1, 45423, 21, 20}, {0, 45423, 21, 21}, {3, 45421, 0, 0},
  };
  for (const auto& c : cases) {
    cursor.SetMode(c.modeBefore);
    GroundMap->WorkKindUnderMouse = c.workKind;
    OwnRole->ToolItem = c.tool;
    Frame(20);
    EXPECT_EQ(cursor.Mode, c.modeAfter) << c.workKind << " " << c.tool;
  }
  // A party member who does not lead leaves the cursor alone.
  Own().PartyId = 9;
  Own().PartyLeader = 0;
  cursor.SetMode(20);
  GroundMap->WorkKindUnderMouse = 1;
  OwnRole->ToolItem = 45423;
  Frame(20);
  EXPECT_EQ(cursor.Mode, 20);
}

TEST_F(SceneFrameTest, TheCameraFollowsTheOwnCharacterOrItsShip) {
  MapView->SetMapSize(20000, 20000);
  MapView->CenterOn(0, 0);
  Tgk_GameSet settings;
  settings.SpecialOptions[Tgk_GameSet::CentredViewOption] = 1;  // the view stays centred on the followed point
  GameSettings = &settings;
  Own().SetPosition(5000, 5000);
  Own().SeaX = 8000;
  Own().SeaY = 8000;
  const struct {
    bool panel;
    int32_t currentShip;
    uint8_t seaFlag, shipView;
    int32_t centreX;
  } cases[] = {
      {false, 0, 1, 0, 5000},   // no ship panel
      {true, 77, 0, 1, 5000},   // the own ship off the sea
      {true, 77, 1, 1, 8000},   // at sea, the ship view: the sea position
      {true, 12, 0, 0, 11000},  // another ship: the ship's position
  };
  TMir_CtrlBoat panel;
  for (const auto& c : cases) {
    ShipPanel = c.panel ? &panel : nullptr;
    SeaShips = new TMir_BoatManager();
    SeaShips->CurrentShip = c.currentShip;
    SeaShips->SeaFlag = c.seaFlag;
    SeaShips->ShipView = c.shipView;
    SeaShips->ShipX = SeaShips->ShipY = 11000;
    Own().Id = 77;
    Frame(20);
    EXPECT_EQ(MapView->OriginX + 400, c.centreX) << c.currentShip << " " << int(c.seaFlag);
    delete SeaShips;
    SeaShips = nullptr;
  }
  ShipPanel = nullptr;
  GameSettings = nullptr;
}

TEST_F(SceneFrameTest, TheCameraTakesOnlyAWalkAsAWalkingDirection) {
  // Facing left at screen column 30: a walk keeps 100 pixels free on the
  // left, any other action state counts as standing (40 pixels).
  const struct {
    uint8_t action;
    int32_t column;
  } cases[] = {{5, 40}, {6, 40}};
  for (const auto& c : cases) {
    MapView->SetMapSize(20000, 20000);
    MapView->CenterOn(1000, 1000);
    Own().SetPosition(MapView->OriginX + 30, 1000);
    Own().Action = c.action;
    Own().Direction = 2;
    Frame(20);
    EXPECT_EQ(Own().X - MapView->OriginX, c.column) << int(c.action);
    Own().Action = 0;
  }
}

TEST_F(SceneFrameTest, TheEventsJustFiredMarkClearsAfterThreeSeconds) {
  MapObjects->Events.JustFired = 1;
  MapObjects->Events.FiredTick = FrameNow;
  Frame(2999);
  EXPECT_EQ(MapObjects->Events.JustFired, 1);
  Frame(1);
  EXPECT_EQ(MapObjects->Events.JustFired, 0);
}

// The advanced skills' per-frame step runs on the map scenes, not while a
// battle runs.
TEST_F(SceneFrameTest, TheAdvancedSkillsStepOnMapScenesOnly) {
  Tqel_HighLevelSkill skills;
  Tqel_HighLevelSkill* const saved = AdvancedSkillState;
  AdvancedSkillState = &skills;
  skills.ItemInUseName = "lamp";
  if (FrameNow == 0) Frame(1);  // a tick of 0 means no item in use
  const struct {
    uint8_t sceneKind;
    bool steps;
  } cases[] = {{2, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sceneKind));
    GameScene->SceneKind = c.sceneKind;
    skills.ItemInUseTick = FrameNow;
    log.Notices.clear();
    Frame(600001);
    EXPECT_EQ(!log.Notices.empty() && log.Notices.back().Text == "lamp 使用中", c.steps);
  }
  AdvancedSkillState = saved;
}

TEST_F(SceneFrameTest, NothingRunsWhileTheSceneIsAwaited) {
  GameScene->SetWorldClockExact(0);
  GameScene->ClockBase = FrameNow - 74990;
  GameScene->AwaitSceneReady = 1;
  GameScene->SceneChangeTick = FrameNow;
  Frame(20);
  EXPECT_EQ(GameScene->ClockEighth, 0);  // the clock was not updated
  GameScene->AwaitSceneReady = 0;
  Frame(20);
  EXPECT_EQ(GameScene->ClockEighth, 1);
}

}  // namespace
