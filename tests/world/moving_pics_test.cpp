// The arrows and the trap started by the scripted NPC services, and the
// battle fog: their steps, their ends and the NPC the trap stands in for.
#include <gtest/gtest.h>

#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "scene_fixture.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/overlays/qel_movingpics.h"

namespace {

// Starts the trap and the arrow volley through the scene's parameter services, or builds an effect
// directly, then calls Step by hand after moving the test's time forward. The trap test moves
// FrameNow and the fog test moves clock, while the arrow test uses both. Running effects sit in
// the globals TrapAnim and FlyingArrows, which outlive a single test, so the fixture clears them
// at the end.
class MovingPicsTest : public SceneTest {
 protected:
  // An ordinary player: the reserved ids get no services.
  MovingPicsTest() { Own().Id = 5000; }
  ~MovingPicsTest() override {
    // A leftover effect would make the next test's service refuse to start a new one, so each
    // pointer is deleted and nulled.
    delete FlyingArrows;
    FlyingArrows = nullptr;
    delete TrapAnim;
    TrapAnim = nullptr;
  }
  Tgk_NPC* PlaceNpc(uint16_t slot, uint16_t id) {
    const int32_t at = NpcList->Add(slot, id, "");
    Tgk_NPC* npc = NpcList->At(at);
    npc->X = 300;
    npc->Y = 200;
    npc->SetShown(1);
    return npc;
  }
};

TEST_F(MovingPicsTest, TrapServiceSpringsOnlyForTrapNpcsAndOneAtATime) {
  const struct {
    uint16_t id;
    int32_t parameter;
    bool running, starts;
  } cases[] = {
      {41234, 7, false, true},   // type 5
      {41243, 3, false, true},   // type 1
      {41244, 7, false, false},  // not a trap NPC
      {41234, 2, false, false},  // type 0
      {41234, 13, false, false}, // type 11
      {41234, 7, true, false},   // a trap still runs
  };
  for (const auto& c : cases) {
    delete TrapAnim;
    // The trap put here by hand stands for one still running; comparing pointers afterwards shows
    // whether the service left it in place.
    TrapAnim = c.running ? new Tqel_MovinGjiguan(3, 0, 0) : nullptr;
    Tqel_MovinGjiguan* before = TrapAnim;
    NpcList->Clear();
    Tgk_NPC* npc = PlaceNpc(40, c.id);
    TTev_Context trigger;
    // The slot links the service to the NPC placed above, whose position the trap takes and which
    // is hidden when it starts.
    trigger.Slot = 40;
    GameScene->RunParamService(47, c.parameter, trigger);
    EXPECT_EQ(TrapAnim != nullptr && TrapAnim != before, c.starts) << c.id << " " << c.parameter;
    EXPECT_EQ(npc->Shown != 0, !c.starts) << c.id << " " << c.parameter;
    if (c.starts) {
      EXPECT_EQ(TrapAnim->Type, c.parameter - 2);
      EXPECT_EQ(TrapAnim->X, 300);
      EXPECT_EQ(TrapAnim->Y, 200);
    }
  }
}

TEST_F(MovingPicsTest, TrapShowsThreeFramesThenGivesTheNpcBack) {
  EXPECT_EQ(Tqel_MovinGjiguan::FrameHeight(5), 46);
  EXPECT_EQ(Tqel_MovinGjiguan::FrameHeight(6), 46);
  EXPECT_EQ(Tqel_MovinGjiguan::FrameHeight(4), 50);
  Tgk_NPC* npc = PlaceNpc(41, 41234);
  npc->SetShown(0);
  Tqel_MovinGjiguan trap(5, 200, 300, 41);
  const struct {
    uint32_t advance;
    // A frame changes only once more than 560 has passed since the last change: 560 keeps frame 1,
    // one more gives frame 2. After frame 3 the same wait clears Active and leaves Frame at 3.
    uint8_t frame, active;
  } steps[] = {{0, 1, 1}, {560, 1, 1}, {1, 2, 1}, {561, 3, 1}, {561, 3, 0}};
  for (const auto& s : steps) {
    FrameNow += s.advance;
    trap.Step();
    EXPECT_EQ(trap.Frame, s.frame) << s.advance;
    EXPECT_EQ(trap.Active, s.active) << s.advance;
    // Frames are stacked vertically and counted from 1 here, so frame 1 spans rows 46 to 92.
    EXPECT_EQ(trap.Source.top, s.frame * 46);
    EXPECT_EQ(trap.Source.bottom, s.frame * 46 + 46);
    EXPECT_EQ(trap.Source.right, 38);
  }
  EXPECT_NE(npc->Shown, 0);
}

TEST_F(MovingPicsTest, ArrowVolleyCrossesAndEndsPastTheMapEdge) {
  TTev_Context none;
  GameScene->RunParamService(46, 0, none);
  ASSERT_NE(FlyingArrows, nullptr);
  Tqel_MovingArrow* first = FlyingArrows;
  GameScene->RunParamService(46, 0, none);
  EXPECT_EQ(FlyingArrows, first);  // a second volley starts nothing
  const int32_t left = MapView->OriginX, top = MapView->OriginY;
  EXPECT_EQ(first->Entries[3].X, left + 800);
  EXPECT_EQ(first->Entries[3].Y, top + 600);
  first->Step();
  FrameNow += 20;
  clock.Advance(20);
  first->Step();
  EXPECT_EQ(first->Entries[0].X, left + 61);
  EXPECT_EQ(first->Entries[0].Y, top + 35);
  EXPECT_EQ(first->Entries[7].X, left + 800 - 55);
  int steps = 0;
  // The cap stops a volley that never ends from hanging the test; the Active check below then
  // fails.
  while (first->Active != 0 && steps < 1000) {
    clock.Advance(20);
    first->Step();
    ++steps;
  }
  EXPECT_EQ(first->Active, 0);
  bool past = false;
  // One arrow beyond either limit is enough.
  for (const auto& e : first->Entries) past = past || e.X < -100 || e.Y < -80;
  EXPECT_TRUE(past);
}

TEST_F(MovingPicsTest, FogDriftsAndComesBackFromTheLowerRight) {
  Tqel_MovingPic fog;
  fog.Entries[0].X = -401;
  fog.Entries[0].Y = 0;
  fog.Entries[1].X = 0;
  fog.Entries[1].Y = 0;
  fog.Step();
  // The new place varies, so only its half-open range is checked.
  EXPECT_GE(fog.Entries[0].X, 700);
  EXPECT_LT(fog.Entries[0].X, 1500);
  EXPECT_GE(fog.Entries[0].Y, 350);
  EXPECT_LT(fog.Entries[0].Y, 750);
  clock.Advance(100);
  fog.Step();
  EXPECT_EQ(fog.Entries[1].X, -5);
  EXPECT_EQ(fog.Entries[1].Y, -2);
}

}  // namespace
