// The figure variants, overlays and race markers of map characters, drawn
// through a recording blitter.
#include <gtest/gtest.h>

#include "chars/gk_horse.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "demo.h"
#include "net/race_course_table.h"
#include "recording_blitter.h"
#include "res/gk_file.h"
#include "role_items_fixture.h"
#include "support/temp_dir.h"

namespace {

// Draws one character, number 50 at (1000, 800), in its many forms and compares the recorded calls
// by sprite id, action and place. Tests change that character, the roster, the role or the clock
// directly and then draw. The effect archives are shared by the suite, and the globals a test may
// change are put back in the destructor.
class VariantsTest : public RoleItemsTest {
 protected:
  static void SetUpTestSuite() {
    effectDir = new TempDir();
    databuilder::WriteEffectArchives(effectDir->path());
  }
  static void TearDownTestSuite() {
    delete effectDir;
    effectDir = nullptr;
  }
  VariantsTest() {
    savedDir = DataDir;
    DataDir = effectDir->path().string() + "/";
    man.X = 1000;
    man.Y = 800;
    man.Direction = 3;
  }
  ~VariantsTest() override {
    DataDir = savedDir;
    // The race test fills this global table, so it is emptied for the tests that follow.
    RaceCourses = RaceCourseTable();
  }
  // What one disguised drawing shows: ("figure" or "sprite", id, action).
  std::tuple<std::string, int32_t, int32_t> Disguise(uint16_t code, int32_t action, bool small = false) {
    man.Disguised = 1;
    man.DisguiseCode = code;
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    if (small)
      man.DrawDisguisedSmall(0, 0, action, worn, 0);
    else
      man.DrawDisguised(0, 0, action, worn, 0);
    // Any count but one is returned as the result itself, so a failed comparison prints how many
    // calls were made.
    if (rec.Calls.size() != 1) return {"calls", static_cast<int32_t>(rec.Calls.size()), 0};
    return {rec.Calls[0].What, rec.Calls[0].Id, rec.Calls[0].Action};
  }

  static TempDir* effectDir;
  std::string savedDir;
  // The id 50 matters: the roster and race tests below put the same number into their lists.
  Tgk_Man& man = Man(50);
};
TempDir* VariantsTest::effectDir = nullptr;

using Shown = std::tuple<std::string, int32_t, int32_t>;

TEST_F(VariantsTest, DisguisesAreFiguresOrSprites) {
  // Figure 3 is the character's own, so a 3 in the results means the disguise was not shown.
  man.SetFigure(3);
  // Code 10000 is drawn as a figure numbered by its low byte, 10000 & 0xFF = 16, while 10001 is
  // already a sprite. For sprites the character's action 7 becomes 2 and action 1 stays 1.
  EXPECT_EQ(Disguise(10000, 7), (Shown{"figure", 10000 & 0xFF, 7}));
  EXPECT_EQ(Disguise(10001, 7), (Shown{"sprite", 10001, 2}));
  EXPECT_EQ(Disguise(41500, 1), (Shown{"figure", 3, 1}));  // walking shows the true figure
  EXPECT_EQ(Disguise(41500, 7), (Shown{"sprite", 41500, 2}));
  EXPECT_EQ(Disguise(43001, 1), (Shown{"figure", 3, 1}));
  EXPECT_EQ(Disguise(42001, 1), (Shown{"sprite", 42001, 1}));
  EXPECT_EQ(Disguise(20000, 8), (Shown{"figure", 3, 8}));  // riding
  EXPECT_EQ(Disguise(500, 9, true), (Shown{"figure", 3, 9}));
}

// The sprite switches only when more than 200 ms have passed since BlinkTick, which then takes the
// current tick. From 100000, a draw at 100200 is still too early and one at 100201 switches again.
TEST_F(VariantsTest, BlinkingDisguisesShowTheNextSpriteEvery200Ms) {
  man.BlinkTick = 0;
  At(100000);
  EXPECT_EQ(std::get<1>(Disguise(41109, 7)), 41110);
  At(100100);
  EXPECT_EQ(std::get<1>(Disguise(41109, 7)), 41109);
  At(100200);
  EXPECT_EQ(std::get<1>(Disguise(41109, 7)), 41109);
  At(100201);
  EXPECT_EQ(std::get<1>(Disguise(41109, 7)), 41110);
  EXPECT_EQ(man.BlinkTick, 100201u);
}

TEST_F(VariantsTest, RankCostumesMarksAndSideSprites) {
  const struct {
    int32_t rank;
    uint8_t profession;
    int32_t sprite;  // 0: nothing
  } costumes[] = {{1, 3, 10772}, {2, 3, 10773}, {4, 3, 10773}, {1, 100, 10774}, {3, 130, 10775}, {5, 3, 0}};
  // Rank 1 has its own costume and ranks 2 to 4 share another; professions 100 and 130 get sprites
  // two numbers higher. Rank 5 draws nothing.
  for (const auto& c : costumes) {
    man.SetProfession(c.profession);
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    man.DrawRankCostume(100, 100, 7, worn, 0, 1, c.rank, man.Id);
    if (c.sprite == 0) {
      EXPECT_TRUE(rec.Calls.empty()) << c.rank;
      continue;
    }
    ASSERT_EQ(rec.Calls.size(), 1u);
    EXPECT_EQ(rec.Calls[0].Id, c.sprite);
    EXPECT_TRUE(rec.Calls[0].Small);
    // The character's X of 1000 less the view's 100.
    EXPECT_EQ(rec.Calls[0].X, 900);
  }
  RecordingBlitter rec;
  man.DrawStatusMark(0, 0, 7, 0);
  man.DrawMarkSprite(0, 0, 7, 0, 2);
  man.DrawMarkSprite(0, 0, 7, 0, 14);
  man.DrawMarkSprite(0, 0, 7, 0, 3);  // no such mark
  // The direction is changed before each pair of side drawings; the unknown mark 3 and side 7 must
  // add no call, leaving five.
  man.Direction = 1;
  man.DrawSideSprite(0, 0, 7, 0, 2);
  man.Direction = 7;
  man.DrawSideSprite(0, 0, 7, 0, 6);
  man.DrawSideSprite(0, 0, 7, 0, 7);  // no such side
  // Seen from (1000, 800), the status mark and mark 2 are moved by (-50, -25), mark 14 is not
  // moved, and the side sprites stand 65 to the right or left and 25 lower.
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> want = {
      {20507, 950, 775}, {10696, 950, 775}, {10694, 1000, 800}, {10789, 1065, 825}, {10793, 935, 825}};
  std::vector<std::tuple<int32_t, int32_t, int32_t>> got;
  for (const auto& c : rec.Calls) got.emplace_back(c.Id, c.X, c.Y);
  EXPECT_EQ(got, want);
}

TEST_F(VariantsTest, RanksMarksAndHeadMarksFromTheRoster) {
  // The rank is the place in the list counted from 1, so 11 has rank 1 and 50 has rank 2. Zeros
  // fill empty places, and id 0 must therefore never match.
  players.ChampionIds = {11, 50, 0, 0};
  players.CrownedIds = {50, 0, 0};
  players.HonourB = {0, 0, 12};
  players.HonourListIds = {13};
  EXPECT_EQ(PlayerRankOf(50), 2);
  EXPECT_EQ(PlayerRankOf(11), 1);
  EXPECT_EQ(PlayerRankOf(0), 0);
  EXPECT_TRUE(IsMarkedPlayerA(50));
  EXPECT_FALSE(IsMarkedPlayerA(0));
  EXPECT_TRUE(IsMarkedPlayerB(12));
  EXPECT_FALSE(man.IsMarkedB());
  EXPECT_TRUE(IsMarkedPlayerC(13));
  // Emptying the list removes the mark at once, so nothing is remembered from the earlier call.
  players.HonourListIds.clear();
  EXPECT_FALSE(IsMarkedPlayerC(13));

  roster.HeadMarkPictures.push_back(std::make_unique<Tgk_Mem8bit>());
  // Frames are 32 pixels wide and side by side, so frame 2 is cut from 64 to 96. Only one picture
  // is loaded, so head mark 1 draws and 2 does not.
  roster.HeadMarkFrame = 2;
  RecordingBlitter rec;
  man.DrawHeadMark(0, 0, 1);
  man.DrawHeadMark(0, 0, 2);  // no such picture
  ASSERT_EQ(rec.Calls.size(), 1u);
  EXPECT_EQ(rec.Calls[0].What, "key");
  EXPECT_EQ(rec.Calls[0].X, 987);
  EXPECT_EQ(rec.Calls[0].Y, 655);
  EXPECT_EQ(rec.Calls[0].Source.left, 64);
  EXPECT_EQ(rec.Calls[0].Source.right, 96);
}

TEST_F(VariantsTest, PetsAndThrows) {
  // Hiding without a pet must be harmless.
  man.HidePet();  // none: nothing
  man.ShowPet(52001, "Spot");
  Tvy_Pet* pet = man.Pet.get();
  ASSERT_NE(pet, nullptr);
  man.X = 1200;
  // A second ShowPet reuses the existing pet object. An empty name keeps the old one, and the pet
  // is moved to the character's new place.
  man.ShowPet(52002, "");
  EXPECT_EQ(man.Pet.get(), pet);
  EXPECT_EQ(pet->Name, "Spot");
  EXPECT_EQ(pet->X, 1200);
  man.HidePet();
  EXPECT_EQ(man.Pet, nullptr);

  At(123456);
  // The throw turns the character to the target and starts one-shot action 4 from frame 0 at the
  // current tick.
  man.PlayThrowAction(1400, 800);  // straight to the right
  EXPECT_EQ(man.Direction, Direction8Of(1200, 800, 1400, 800));
  EXPECT_EQ(man.OneShotAction, 4);
  EXPECT_EQ(man.ActionClock, 123456u);
  EXPECT_EQ(man.AnimFrame, 0);
}

// The clock advances 201 ms before every draw, and drawing is what moves the effect on. The second
// strip reaches frame 1 on step 5 and the third on step 26, while the first is last seen on step
// 28. On step 50 the effect turns itself off and lets go of its first strip.
TEST_F(VariantsTest, TheTripleEffectEndsOnItsFiftiethStep) {
  man.TripleActive = 1;
  At(100000);
  man.StartTripleEffect();
  int strip1Last = -1;
  for (int step = 1; step <= 50; ++step) {
    At(100000 + 201 * step);
    RecordingBlitter rec;
    man.DrawTripleEffect(0, 0);
    if (step == 5) { EXPECT_EQ(man.TripleFrames[1], 1); }
    if (step == 26) { EXPECT_EQ(man.TripleFrames[2], 1); }
    for (const auto& c : rec.Calls)
      if (c.Pic == man.TripleStrips[0].get()) strip1Last = step;
    if (step < 50) { EXPECT_EQ(man.TripleActive, 1) << step; }
  }
  EXPECT_EQ(man.TripleActive, 0);
  EXPECT_EQ(man.TripleStrips[0], nullptr);
  EXPECT_EQ(strip1Last, 28);
}

TEST_F(VariantsTest, TimedOverlays) {
  // Every kind gets a picture of its own, 6 frames of 40 by 20 pixels and 100 ms a frame; only the
  // last has the other layout.
  for (size_t k = 0; k < 7; ++k) {
    auto& kind = roster.OverlayKinds[k];
    kind.Picture = std::make_unique<Tgk_Mem8bit>();
    kind.FrameCount = 6;
    kind.Layout = k == 6 ? 1 : 0;
    kind.Width = 40;
    kind.Height = 20;
    kind.FrameTime = 100;
  }
  man.Overlays[0].Active = 1;
  man.Overlays[6].Active = 1;
  man.Overlays[6].Frame = 2;
  scene.SceneKind = 1;
  {
    RecordingBlitter rec;
    man.DrawOverlays(300, 200);
    ASSERT_EQ(rec.Calls.size(), 2u);
    EXPECT_EQ(rec.Calls[1].What, "addkey");
    // Centred on 300 by half the width of 40. The height is 200 less half of 20 less 54, and frame
    // 2 starts at 2 * 40 = 80 in the picture.
    EXPECT_EQ(rec.Calls[1].X, 280);
    EXPECT_EQ(rec.Calls[1].Y, 200 - 10 - 54);
    EXPECT_EQ(rec.Calls[1].Source.left, 80);
  }
  // Index 2 draws nothing itself and also stops the pass, so the active overlay at index 6 is no
  // longer drawn.
  man.Overlays[2].Active = 1;
  {
    RecordingBlitter rec;
    man.DrawOverlays(300, 200);
    ASSERT_EQ(rec.Calls.size(), 1u);  // overlay 1, then overlay 3 ends the pass
  }
  man.Overlays = {};
  man.Overlays[3] = {1, 0, 1, 0};
  scene.SceneKind = 0;
  {
    RecordingBlitter rec;
    man.DrawOverlays(300, 200);
    ASSERT_EQ(rec.Calls.size(), 1u);
    // Two more terms apply in this case: 200 - 10 - 54 - 18 + 13 = 131.
    EXPECT_EQ(rec.Calls[0].Y, 200 - 10 - 54 - 18 + 13);
  }
  std::vector<int> frames;
  // Each round is 101 ms on, just past the frame time, so it advances one frame. The frame is
  // noted before advancing: 0 to 5 are seen, and the sixth advance ends the overlay. The limit of
  // 7 only stops a loop that would not end.
  for (int i = 1; i <= 7 && man.Overlays[3].Active != 0; ++i) {
    frames.push_back(man.Overlays[3].Frame);
    At(100000 + 101 * static_cast<uint32_t>(i));
    man.AdvanceOverlays();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(man.Overlays[3].Active, 0);
}

TEST_F(VariantsTest, GlowWeaponsAndAura) {
  man.Worn[2].ItemId = 11023;
  EXPECT_FALSE(man.WearsGlowWeapon());
  man.Worn[2].ItemId = 12020;
  EXPECT_TRUE(man.WearsGlowWeapon());
  // GlowA starts over after 10 and GlowB has not reached its end at 27, so one step gives 0 and
  // 28.
  man.GlowA = 10;
  man.GlowB = 27;
  At(100081);
  man.StepItemGlow();
  EXPECT_EQ(man.GlowA, 0);
  EXPECT_EQ(man.GlowB, 28);
  // The aura level belongs to the player record, so the character needs one before Player()
  // returns anything.
  players.AddPlayer(50);
  Tgk_Player* p = man.Player();
  ASSERT_NE(p, nullptr);
  p->AuraLevel = 3;
  EXPECT_FALSE(man.HasAura());
  p->AuraLevel = 10;
  EXPECT_TRUE(man.HasAura());
  // Aura frames start over after 27, and the same step moves frame 0 on to 1.
  man.AuraFrames[4] = 27;
  At(100200);
  man.StepItemGlow();
  EXPECT_EQ(man.AuraFrames[4], 0);
  EXPECT_EQ(man.AuraFrames[0], 1);
}

TEST_F(VariantsTest, StallSigns) {
  man.StateFlags = 0x08;
  man.StallSignPresent = 1;
  // Only one line has text, so the change of lines must skip the empty ones and come back to index
  // 3.
  man.StallLines[3] = "ABC";
  man.StallColour = 0x1234;
  man.StallY = 500;
  scene.SceneKind = 0;
  // The two positions lie on either side of a switch: at 399 the sign uses vendor04 with its text
  // 37 pixels to the right, at 400 vendor03 with its text 125 to the left.
  for (const auto& [sx, picture, textX] :
       {std::tuple<int32_t, const char*, int32_t>{399, "vendor04", 436}, {400, "vendor03", 275}}) {
    man.StallX = sx;
    // More than three seconds pass before each drawing, so the line is due to change.
    At(FrameNow + 3001);
    RecordingBlitter rec;
    man.DrawStallSign(0, 0);
    ASSERT_EQ(rec.Calls.size(), 2u);
    EXPECT_EQ(rec.Calls[0].Text, picture);
    EXPECT_EQ(rec.Calls[0].Y, 360);
    EXPECT_EQ(rec.Calls[1].Text, "ABC");  // the only line, at every change
    EXPECT_EQ(rec.Calls[1].X, textX);
    EXPECT_EQ(rec.Calls[1].Y, 375);
    EXPECT_EQ(man.StallLine, 3);
  }
  // At 1001 the stall is out of view and neither sign nor text is drawn.
  man.StallX = 1001;
  RecordingBlitter rec;
  man.DrawStallSign(0, 0);
  EXPECT_TRUE(rec.Calls.empty());
}

TEST_F(VariantsTest, FlashSlotsAreFoundAndStoppedByPicture) {
  TSingleFlashPicMem nine, five;
  nine.Record.Key = 9;
  five.Record.Key = 5;
  man.FlashSlots[1].Slot = &nine;
  EXPECT_EQ(&man.FlashSlotOf(9), &man.FlashSlots[1]);
  // Without a match the third slot is returned, whether or not it is in use.
  EXPECT_EQ(&man.FlashSlotOf(5), &man.FlashSlots[2]);  // none: the third
  man.FlashSlots[0].Slot = &five;
  // With picture 9 in two slots, each stop empties one, the lower index first, so the third call
  // finds nothing and returns false. Slot 0 with picture 5 is left alone.
  man.FlashSlots[2].Slot = &nine;
  EXPECT_TRUE(man.StopFlashPicture(9));  // the first holding it
  EXPECT_TRUE(man.FlashSlots[1].IsEmpty());
  EXPECT_FALSE(man.FlashSlots[2].IsEmpty());
  EXPECT_TRUE(man.StopFlashPicture(9));
  EXPECT_FALSE(man.StopFlashPicture(9));
  EXPECT_EQ(man.FlashSlots[0].GetKey(), 5);
  // The character outlives this test body, so its slot must not keep pointing at the local picture
  // record.
  man.FlashSlots[0].Reset();
}

TEST_F(VariantsTest, RaceMarkersAndTheStartLine) {
  role.LoadRaceMarkers();
  ASSERT_NE(role.RacePictures[0], nullptr);
  // The same address after a second load shows that the pictures were not read again.
  const Tgk_Mem8bit* first = role.RacePictures[5].get();
  role.LoadRaceMarkers();
  EXPECT_EQ(role.RacePictures[5].get(), first);  // loaded once
  // Route 2 gets places for checkpoints 27 and 28 only, so 29 below has no marker to draw.
  RaceCourses.Set(2, 27, {6240, 4704, 1});
  RaceCourses.Set(2, 28, {7248, 2928, 0});
  role.RaceRoute = 2;
  const struct {
    int cp;
    int32_t vx, vy;
    int width;  // 0: nothing drawn
  } cases[] = {{27, 6240 - 800, 4704 - 540, 102}, {27, 6240 - 801, 4704, 0}, {27, 6240, 4704 - 541, 0},
               {28, 7248, 2928, 162},             {29, 7248, 2928, 0}};
  // A marker is still drawn 800 pixels right of or 540 below the view's corner, and no longer at
  // 801 or 541.
  for (const auto& c : cases) {
    role.RaceCheckpoint = c.cp;
    RecordingBlitter rec;
    role.DrawRaceMarker(c.vx, c.vy);
    if (c.width == 0) {
      EXPECT_TRUE(rec.Calls.empty()) << c.cp << " " << c.vx;
      continue;
    }
    ASSERT_EQ(rec.Calls.size(), 1u) << c.cp;
    EXPECT_EQ(rec.Calls[0].Source.Width(), c.width);
  }

  // Values from 100000000 up stand for runners drawn by the start line itself, and the rest is
  // their id: 100000008 gives 8.
  role.RaceRunners[0].Value = 100000000 + 7;
  role.RaceRunners[1].Value = 100000000 + 8;
  role.RaceRunners[2].Value = 55;  // a real character: not drawn here
  role.RaceCheckpoint = 1;
  role.RaceShown = 1;
  {
    RecordingBlitter rec;
    role.DrawRaceStart(7000, 2000);
    ASSERT_EQ(rec.Calls.size(), 2u);
    EXPECT_EQ(rec.Calls[1].Id, 8);
    // With the view at (7000, 2000) this is the map position (7104, 2256).
    EXPECT_EQ(rec.Calls[1].X, 104);
    EXPECT_EQ(rec.Calls[1].Y, 256);
    EXPECT_EQ(rec.Calls[1].Direction, 5);
  }
  role.RaceRunning = 1;
  int calls = 0;
  // Each drawing moves the two runners 20 pixels further apart, so the second has them at 104 + 20
  // and 104 - 20. After the offset 220 nothing is drawn, which makes 12 drawings; the limit of 20
  // only bounds the loop.
  for (int i = 0; i < 20; ++i) {
    RecordingBlitter rec;
    role.DrawRaceStart(7000, 2000);
    if (rec.Calls.empty()) break;
    ++calls;
    if (i == 1) {
      EXPECT_EQ(rec.Calls[0].X, 124);  // runner 1 to the right
      EXPECT_EQ(rec.Calls[1].X, 84);   // runner 2 to the left
      EXPECT_EQ(rec.Calls[1].Direction, 2);
    }
  }
  EXPECT_EQ(calls, 12);  // offsets 0, 20, .., 220
  // The start line belongs to checkpoint 1, so it stays hidden at 2 even with RaceRunning back at
  // 0.
  role.RaceCheckpoint = 2;
  RecordingBlitter rec;
  role.RaceRunning = 0;
  role.DrawRaceStart(7000, 2000);
  EXPECT_TRUE(rec.Calls.empty());
}

// While the race shows, merchants run on the race mount in a plain figure
// and the runners on their own mounts, figures 20 pixels higher; a runner
// in another state and anyone outside the race are not drawn.
TEST_F(VariantsTest, TheRaceDrawsMerchantsAndRunnersOnTheirMounts) {
  OwnRole->RaceShown = 1;
  // Runner entry 2 is the character itself on mount 3. The loop below switches its Value between
  // 50 and 0 to take it in and out of the race.
  OwnRole->RaceRunners[2] = {50, 3, 0};
  const struct {
    uint8_t figure;
    bool runner;
    int32_t kind;
    std::vector<Shown> shown;
  } cases[] = {
      {12, false, 1, {{"sprite", Tgk_Man::kRaceMountSprite, 1}, {"figure", 1, 8}}},
      {140, false, 1, {{"sprite", Tgk_Man::kRaceMountSprite, 1}, {"figure", 128, 8}}},
      {12, false, 7, {}},
      {3, true, 1, {{"sprite", MountTable[3].SpriteId, 1}, {"figure", 3, 8}}},
      {3, true, 7, {{"sprite", MountTable[3].SpriteId, 2}, {"figure", 3, 9}}},
      {3, true, 2, {}},
      {3, false, 1, {}},
  };
  for (const auto& c : cases) {
    man.SetFigure(c.figure);
    OwnRole->RaceRunners[2].Value = c.runner ? 50 : 0;
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    // True means the race has decided the drawing, even when it drew nothing, so the usual figure
    // must not follow. The merchant figures 12 and 140 are replaced by the plain ones 1 and 128.
    EXPECT_TRUE(man.DrawRaceFigure(0, 0, 0, c.kind, worn));
    std::vector<Shown> shown;
    for (const auto& call : rec.Calls) shown.emplace_back(call.What, call.Id, call.Action);
    EXPECT_EQ(shown, c.shown) << int(c.figure) << " kind " << c.kind;
    if (rec.Calls.size() == 2) {
      EXPECT_EQ(rec.Calls[1].Y, rec.Calls[0].Y - 20);
    }
  }
  OwnRole->RaceShown = 0;
  RecordingBlitter rec;
  std::array<uint16_t, 3> worn{};
  // The character still counts as no runner or merchant here, but with RaceShown at 0 the answer
  // is false whatever the figure.
  EXPECT_FALSE(man.DrawRaceFigure(0, 0, 0, 1, worn)) << "no race, the usual figure";
}

}  // namespace
