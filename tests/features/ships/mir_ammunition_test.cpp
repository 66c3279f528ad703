// Shots in flight, their landing reports, the effects they leave, the time
// bar, and the deck fires and rain.
#include "ship_fixture.h"

#include <filesystem>
#include <memory>

#include "features/ships/mir_ammumanager.h"
#include "features/ships/sea_objects.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "platform/errors.h"
#include "res/soundform.h"

namespace {

TEST_F(SeaTest, AShotWhoseGroundStartIsItsTargetEndsWithoutAReport) {
  // Equal points fly "down"; a snowball's target is not corrected there.
  TMir_Ammunition shot(11, 30, 500, 500, 500, 500, 1);
  // Reporting is switched on so that the empty Sent() below comes from the way the shot ends, not
  // from a shot that was never meant to report.
  shot.ReportFlag = 1;
  Pass(20);
  shot.Update();
  EXPECT_EQ(shot.State, TMir_Ammunition::Ended);
  EXPECT_EQ(shot.Landed, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaTest, AnOddGroundPositionMovesOnePixelRight) {
  // The fields set below replace what the constructor worked out, leaving a level flight of one
  // pixel a millisecond. With gy held at 0, only gx decides whether a position is odd: gx 1 is
  // moved to X = 2, while gx 2 is even and stays at 2.
  TMir_Ammunition shot(1, 30, 0, 0, 100, 0, 1);
  shot.GroundStartX = shot.GroundStartY = 0;
  shot.GroundTargetX = 100;
  shot.GroundTargetY = 0;
  shot.HorizontalSpeed = 2000;
  shot.VerticalSpeed = 0;
  shot.Gravity = 0;
  shot.SpeedValue = 0;
  shot.ReferenceSide = 1;
  Pass(1);  // gx = 1, gy = 0: odd
  shot.Update();
  EXPECT_EQ(shot.X, 2);
  Pass(1);  // gx = 2: even
  shot.Update();
  EXPECT_EQ(shot.X, 2);
}

TEST_F(SeaTest, ALandingReportListsTheShipsNearItOnceOutsideTheSafeZone) {
  OwnShip(1, 5000, 5000);
  // "near" lies 400 across and 300 down, 500 in a straight line, and is listed; "far" lies 501
  // across and is not. The NPC ship's position bytes 0x88, 0x13 are 5000, low byte first.
  SeaShips->AddShip(61, 1, "near", 5400, 5300, 1, 1);
  SeaShips->AddShip(62, 1, "far", 5501, 5000, 1, 1);
  SeaShips->AddNpcShipAt(Le32(100000011) + B({1, 0, 0x88, 0x13, 0x88, 0x13}) + Le32(0));
  TMir_Ammunition shot(1, 30, 5000, 5000, 5200, 5000, 1);
  shot.Serial = 0x0102;
  shot.ReportFlag = 1;
  shot.X = 5000;
  shot.Y = 5000;
  // The mask is added to both coordinates and sent again as the last byte, so a reader can
  // subtract it. With k = 5 the position 5000 goes out as 5005, bytes 0x8D 0x13, followed by 5.
  // The comparison needs LandingReport to use the same mask as this call.
  const uint8_t k = TMir_Ammunition::ReportMask();
  EXPECT_LT(k, 64);
  const std::string fields = shot.LandingReport(5000, 5000);
  EXPECT_EQ(Hex(fields), Hex(B({2, 1, (5000 + k) & 0xFF, (5000 + k) >> 8, (5000 + k) & 0xFF, (5000 + k) >> 8, k})));
  // The two lists differ in whom they leave out: ShipIdsNear skips the own ship but takes the NPC
  // ship, PlayerShipIdsNear takes the own ship but skips the NPC ship.
  EXPECT_EQ(Hex(SeaShips->ShipIdsNear(5000, 5000)), Hex(Le32(61) + Le32(100000011)));
  EXPECT_EQ(Hex(SeaShips->PlayerShipIdsNear(5000, 5000)), Hex(Le32(kOwnId) + Le32(61)));
  // The flight ends on its own: one report, sub-code 32 for a player's shot.
  for (int i = 0; i < 200 && shot.State != TMir_Ammunition::Ended; ++i) {
    // The loop's limit of 200 steps, four seconds of flight, makes a shot that never lands fail at
    // the ASSERT instead of hanging the test.
    Pass(20);
    shot.Update();
  }
  ASSERT_EQ(shot.State, TMir_Ammunition::Ended);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 32);
  // Two leading bytes with the sub-code second, seven bytes of report fields, then four bytes per
  // ship id. The ids are looked up at the point where the shot came down, not at its target.
  EXPECT_EQ(sent[0].size(), 2u + 7 + 4 * SeaShips->ShipIdsNear(shot.X, shot.Y).size() / 4);
  // Sent() also empties the list, so this shows that an ended shot does not report a second time.
  shot.Update();
  EXPECT_TRUE(Sent().empty());
  // In the safe zone of 9801 the report carries no ids; an NPC's shot is 64.
  TMir_Ammunition safe(1, 30, 10400, 1800, 10450, 1800, 1);
  safe.ReportFlag = 1;
  safe.NpcShooter = 1;
  for (int i = 0; i < 200 && safe.State != TMir_Ammunition::Ended; ++i) {
    Pass(20);
    safe.Update();
  }
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 64);
  EXPECT_EQ(sent[0].size(), 2u + 7);
}

TEST_F(SeaTest, ClassFourTakesElevations15To45Only) {
  // The constructor itself throws. 14 and 46 lie just outside the range; 15 and 45 below are its
  // accepted ends.
  EXPECT_THROW(TMir_Ammunition(1, 14, 0, 0, 100, 100, 4), RangeError);
  EXPECT_THROW(TMir_Ammunition(1, 46, 0, 0, 100, 100, 4), RangeError);
  TMir_Ammunition low(1, 15, 0, 0, 0, -100, 4);  // straight up: direction 0
  EXPECT_EQ(low.SpeedValue, 840);
  EXPECT_FLOAT_EQ(low.Gravity, 1800);
  TMir_Ammunition high(1, 45, 0, 0, 0, -100, 4);
  EXPECT_EQ(high.SpeedValue, 900);
  // Other classes by direction group and band; elevations outside the bands
  // keep the speed and change only the gravity.
  TMir_Ammunition side(1, 35, 0, 0, 100, 0, 2);
  EXPECT_EQ(side.SpeedValue, 490);
  EXPECT_FLOAT_EQ(side.Gravity, 800);
  TMir_Ammunition steep(1, 60, 0, 0, 100, 0, 2);
  EXPECT_EQ(steep.SpeedValue, 550);
  EXPECT_FLOAT_EQ(steep.Gravity, 720);
}

TEST_F(SeaTest, ShootingFlashesAtTheMuzzleAndLandingsSplash) {
  SeaShips->AddShip(70, 3, "gun", 2000, 2000, 1, 1);
  // The muzzle offset depends on the ship's heading as well as on the shot's, so the heading is
  // fixed before shooting.
  SeaShips->ShipAt(0)->Direction = 0;
  SeaShips->ShootFrom(70, 2000, 1500, 33, 1, 30, 0, 1);  // shooting up: r = 0
  ASSERT_TRUE(SeaShips->Shots[0]);
  EXPECT_EQ(SeaShips->Shots[0]->StartX, 2000);
  EXPECT_EQ(SeaShips->Shots[0]->StartY, 1990);  // the muzzle (0, -10)
  ASSERT_TRUE(SeaShips->Fires[0]);
  EXPECT_EQ(SeaShips->Fires[0]->Kind, 1);
  // An effect's position is the corner of its picture: the muzzle point (2000, 1990) less 32
  // across and 40 up.
  EXPECT_EQ(SeaShips->Fires[0]->X, 2000 - 32);
  EXPECT_EQ(SeaShips->Fires[0]->Y, 1990 - 40);
  SeaShips->ShootFrom(71, 0, 0, 34, 1, 30, 0, 1);  // no such shooter
  EXPECT_FALSE(SeaShips->Shots[1]);
  // A hit on a hull of kind 5 burns and breaks.
  SeaShips->AddHitFires(35, 5, 0, 70, 3000, 3000);
  // Slot 0 still holds the muzzle flash, so the two effects of this one hit take slots 1 and 2.
  EXPECT_EQ(SeaShips->Fires[1]->Kind, 9);
  EXPECT_EQ(SeaShips->Fires[1]->X, 3000 - 55);
  EXPECT_EQ(SeaShips->Fires[2]->Kind, 8);
  // The owner is kept as the ship's index in the list, 0 for ship 70, not as its id.
  EXPECT_EQ(SeaShips->Fires[2]->OwnerSlot, 0);
  int32_t dx = 0, dy = 0;
  TMir_BoatManager::MuzzleOffset(5, 3, 6, dx, dy);
  EXPECT_EQ(dx, 20);
  EXPECT_EQ(dy, 15);
  TMir_BoatManager::MuzzleOffset(3, 2, 4, dx, dy);
  EXPECT_EQ(dx, -25);
  EXPECT_EQ(dy, 15);
}

TEST_F(SeaTest, HitsOnTheGhostAndTheExplosiveShipAreHeardButDoNotBurn) {
  // No sound device: the effect names are kept as if they played.
  TsoundForm* savedSound = GameSound;
  GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [](std::string* error) {
    *error = "no device here";
    return std::unique_ptr<AudioDevice>();
  });
  // An effect name is expected even without a device, so the sound setting must not be what
  // silences it.
  if (!GameSound->SoundOn()) GameSound->ToggleSound();
  const struct {
    uint8_t hull, hitKind;
    const char* sound;
  } cases[] = {{7, 0, "AMMU01"}, {8, 1, "AMMU08"}};
  for (const auto& c : cases) {
    // Without clearing, a name left by the case before could stand in for a sound that was not
    // asked for.
    LastEffectName.clear();
    SeaShips->AddHitFires(40, c.hull, c.hitKind, 70, 100, 100);
    EXPECT_EQ(LastEffectName, c.sound) << int(c.hull);
    EXPECT_EQ(SeaShips->FiresFlag, 0) << "no fires";
  }
  delete GameSound;
  GameSound = savedSound;
}

// The shot pictures as the interface archive (balls 0xF800, the second
// picture 0x07E0) and an 800 x 600 frame picture to draw into.
struct ShotPictures {
  ShotPictures() : savedDir(DataDir), savedPool(MenuPicPoolSize), savedCache(MenuPicCache), savedFrame(FramePic) {
    std::filesystem::create_directories(dir.path() / "pic");
    databuilder::MrgWriter mrg;
    // The balls and the second picture get different colours, so a single pixel read back tells
    // which of them was drawn there.
    for (const char* ball : {"year9201", "year_Thi"})
      mrg.Add(ball, databuilder::MenuPicEntry(180, 36, std::vector<uint16_t>(180 * 36, 0xF800)));
    mrg.Add("year9202", databuilder::MenuPicEntry(20, 10, std::vector<uint16_t>(200, 0x07E0)));
    mrg.Write(dir.path() / "pic" / "menu.mrg");
    DataDir = dir.path().string() + "/";
    MenuPicPoolSize = 1000000;
    cache = std::make_unique<Tgk_CachePicDB>(DataDir + "pic\\menu.mrg");
    MenuPicCache = cache.get();
    frame.SetSize(800, 600);
    FramePic = &frame;
  }
  ~ShotPictures() {
    // The globals go back to their old values before the cache is freed, so that they never point
    // at a destroyed object. The directory goes last, as the first member declared, after the
    // cache that reads from it.
    FramePic = savedFrame;
    MenuPicCache = savedCache;
    cache.reset();
    MenuPicPoolSize = savedPool;
    DataDir = savedDir;
  }
  // Pitch counts bytes and a pixel takes two, hence the halving here and in At(). With a pitch of
  // 1600, pixel (302, 302) is element 302 * 800 + 302 = 241902.
  void Clear() { std::fill_n(frame.Pixels, static_cast<size_t>(frame.Pitch / 2) * 600, uint16_t{0}); }
  uint16_t At(int32_t x, int32_t y) const { return frame.Pixels[static_cast<size_t>(y * frame.Pitch / 2 + x)]; }
  TempDir dir;
  std::string savedDir;
  int32_t savedPool;
  Tgk_CachePicDB* savedCache;
  Tgk_PlainPic* savedFrame;
  std::unique_ptr<Tgk_CachePicDB> cache;
  Tgk_PlainPic frame;
};

TEST_F(SeaTest, InAnArcOnlyKindTwelveCastsItsSecondPicture) {
  ShotPictures pics;
  const auto shadowDrawn = [&](uint8_t kind) {
    pics.Clear();
    TMir_Ammunition shot(kind, 45, 300, 300, 600, 300, 5);
    shot.State = TMir_Ammunition::Arc;
    // With the ball lifted 100 pixels away, the pixel tested at (302, 302) can only take its
    // colour from the second picture.
    shot.ArcHeight = -100;  // the ball high above its shadow's point
    shot.Draw(0, 0);
    return pics.At(302, 302) == 0x07E0;
  };
  EXPECT_TRUE(shadowDrawn(12));
  EXPECT_FALSE(shadowDrawn(21));
}

TEST_F(SeaTest, BatteryShotsAreDrawnWithTheShipsShotsNotWithTheEffects) {
  ShotPictures pics;
  SeaShips->Facilities[0] = std::make_unique<Tqel_SeaZoneEqu>();
  SeaShips->FacilityCount = 1;
  Tqel_SeaZoneEqu& battery = *SeaShips->Facilities[0];
  battery.Shots = std::make_unique<TMir_AmmuManager>();
  battery.Shots->LaunchFacilityShot(1, 12, 45, 300, 300, 600, 300, 0, 0, 5);
  // The effects must be drawn first: the frame is not cleared in between, and a ball already drawn
  // would spoil the check for an empty pixel.
  SeaShips->DrawEffects(0, 0);
  EXPECT_EQ(pics.At(302, 302), 0) << "not among the effects";
  SeaShips->DrawShots(0, 0);
  EXPECT_NE(pics.At(302, 302), 0) << "with the ships' shots";
}

TEST_F(SeaTest, DebrisEffectsLeaveEightSplashes) {
  for (uint8_t kind : {7, 8}) {
    // Slots and high-water mark are reset together, so that the second kind starts in slot 0 again
    // and the first kind's splashes are not counted.
    SeaShips->Fires = {};
    SeaShips->FireHighWater = 0;
    SeaShips->AddFire(1, kind, 0, 500, 500);
    const int frames = kind == 7 ? 6 : 8;
    for (int i = 0; i < frames + 1; ++i) {
      Pass(101);
      SeaShips->UpdateFires(0, 0);
    }
    // A finished effect is only marked and keeps its slot; the manager's Update() below frees it.
    EXPECT_EQ(SeaShips->Fires[0]->Finished, 1);
    int splashes = 0;
    for (const auto& f : SeaShips->Fires) splashes += f && f->Kind == 6 ? 1 : 0;
    EXPECT_EQ(splashes, 8) << int(kind);
    SeaShips->Update();
    EXPECT_FALSE(SeaShips->Fires[0]);
  }
  EXPECT_THROW(TMir_AmmuFire(17), RangeError);
  EXPECT_THROW(TMir_AmmuFire(0), RangeError);
}

TEST_F(SeaTest, AttachedEffectsFollowTheirShip) {
  SeaShips->AddShip(80, 1, "a", 1000, 1000, 1, 1);
  // The effect keeps its distance to the owner from this moment: (900, 800) less (1000, 1000) is
  // (-100, -200). With the ship at (1100, 1050) it therefore moves to (1000, 850).
  const int32_t slot = SeaShips->AddFire(1, 2, 80, 900, 800);
  TMir_Boat& ship = *SeaShips->ShipAt(0);
  ship.X = 1100;
  ship.Y = 1050;
  Pass(101);
  SeaShips->UpdateFires(0, 0);
  EXPECT_EQ(SeaShips->Fires[slot]->X, 1000);
  EXPECT_EQ(SeaShips->Fires[slot]->Y, 850);
  SeaShips->RemoveShip(80);  // a freed owner leaves the effect in place
  Pass(101);
  SeaShips->UpdateFires(0, 0);
  EXPECT_EQ(SeaShips->Fires[slot]->X, 1000);
}

TEST_F(SeaTest, AFiveSecondBarIsFullAt5000Ms) {
  TMir_TimeBar bar;
  // 100 pixels in five seconds make one pixel per 50 ms. After 2500 ms the bar has grown by 50,
  // from 10 to 60. At 4974 ms the 99.48 pixels are cut to 99, so Done waits for the full 5000 ms;
  // later time does not push the bar past 110.
  bar.Setup(4, Rect{10, 0, 110, 8}, 5, 0xFFFF, 0, Rect{0, 0, 100, 8});
  EXPECT_EQ(bar.Filled.right, 10);
  Pass(2500);
  bar.Advance();
  EXPECT_EQ(bar.Filled.right, 60);
  EXPECT_EQ(bar.Done, 0);
  Pass(2474);  // 99.48 pixels
  bar.Advance();
  EXPECT_EQ(bar.Filled.right, 109);
  EXPECT_EQ(bar.Done, 0);
  Pass(26);
  bar.Advance();
  EXPECT_EQ(bar.Filled.right, 110);
  EXPECT_EQ(bar.Done, 1);
  Pass(3000);
  bar.Advance();
  EXPECT_EQ(bar.Filled.right, 110);
}

TEST_F(SeaTest, DeckFiresLoopTheirLastFramesAndRainCycles) {
  for (uint8_t kind : {1, 2}) {
    TMir_BoatFire fire(kind);
    const int loopStart = kind == 1 ? 4 : 8, last = kind == 1 ? 12 : 16;
    std::vector<int> frames;
    // Forty steps pass the end more than once. Kind 1 counts 1 to 12, then goes back to 4 on the
    // 13th step; kind 2 counts to 16 and goes back to 8 on the 17th. The opening frames are not
    // shown again.
    for (int i = 0; i < 40; ++i) {
      Pass(101);
      fire.Step();
      frames.push_back(fire.Frame);
    }
    for (int i = 0; i < last; ++i) EXPECT_EQ(frames[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(frames[static_cast<size_t>(last)], loopStart);
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), last);
  }
  EXPECT_THROW(TMir_BoatFire(3), RangeError);
  // 28 fires for the large hulls, 14 for the small ones.
  for (const auto& c : {std::pair<uint8_t, int>{3, 28}, {6, 28}, {1, 14}, {2, 14}, {7, 0}}) {
    // Fires of the previous hull must go first, or they would be counted for the next one; hull
    // kind 7 expects none at all.
    SeaShips->ClearDeckFires();
    EnsureHeldForm(ShipPanel)->ShipKind = c.first;
    SeaShips->LightDeckFires();
    int n = 0;
    for (const auto& f : SeaShips->DeckFires) n += f ? 1 : 0;
    EXPECT_EQ(n, c.second) << int(c.first);
  }
  TMir_SeaRain rain;
  for (int i = 0; i < 6; ++i) {
    Pass(61);
    rain.Step();
  }
  EXPECT_EQ(rain.Frame, 1);
  OwnShip(1, 3000, 3000);
  SeaShips->StartRain();
  EXPECT_EQ(SeaShips->RainFlag, 1);
  // The area reaches 1000 pixels to each side of the own ship at (3000, 3000), so the ship has to
  // be placed before the rain starts.
  EXPECT_EQ(SeaShips->RainArea, (Rect{2000, 2000, 4000, 4000}));
  EXPECT_EQ(SeaShips->Rain[14]->X, 600);
  EXPECT_EQ(SeaShips->Rain[14]->Y, 400);
  SeaShips->StopRain();
  EXPECT_EQ(SeaShips->RainFlag, 0);
  EXPECT_FALSE(SeaShips->Rain[0]);
}

}  // namespace
