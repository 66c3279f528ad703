// The map view's fireworks, firework shows and the wedding flight.
#include <gtest/gtest.h>

#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Puts the view on a controlled clock, a fixed random seed and a particle system of its own. The
// globals it replaces are saved first and restored at the end, so tests do not affect each other
// through them.
class MapEffectsTest : public ::testing::Test {
 protected:
  MapEffectsTest() : clock(50000), scoped(clock), back(800, 600) {
    savedNow = FrameNow;
    FrameNow = 50000;
    savedSeed = RandSeed;
    RandSeed = 777;
    savedFireworks = Fireworks;
    Fireworks = &bursts;
    ClearTexts();
    view = std::make_unique<Tgk_MapCtrl>();
  }
  // Runs while `bursts` is still alive, so the global pointer never outlasts the object it was set
  // to.
  ~MapEffectsTest() override {
    ClearTexts();
    Fireworks = savedFireworks;
    RandSeed = savedSeed;
    FrameNow = savedNow;
  }
  // The text table is global and keeps its fireworks after a test, so it is emptied both before
  // and after each one.
  static void ClearTexts() {
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.TextLength.fill(0);
    TextFireworkTable.Active = 0;
  }
  static int32_t TextCount() {
    int32_t n = 0;
    for (const auto& f : TextFireworkTable.Firework) n += f ? 1 : 0;
    return n;
  }
  // Kind 0 marks a free slot.
  int32_t RunningSlots() const {
    int32_t n = 0;
    for (const auto& s : view->FireSlots) n += s.Kind != 0 ? 1 : 0;
    return n;
  }
  // One frame of the map view's effects: the follow's ageing, then the
  // overlay passes.
  void Frame() {
    // FrameNow and the clock are two separate time sources and must advance together. At 20 ms a
    // frame, five frames make 100 ms and fifteen make 300 ms.
    FrameNow += 20;
    clock.Advance(20);
    view->UpdateFireworks();
    view->DrawFireworkOverlay();
    view->DrawFlightOverlay(back);
  }

  FakeClock clock;
  ScopedClock scoped;
  Surface back;
  uint32_t savedNow = 0;
  uint32_t savedSeed = 0;
  TParticleSystem* savedFireworks = nullptr;
  TParticleSystem bursts;
  std::unique_ptr<Tgk_MapCtrl> view;
};

// The launch point is the given position plus the view's origin, with up to one pixel of random
// shift: kind 3 starts at X 1030 or 1031. As nothing has ended yet, kind k lands in slot k - 1.
TEST_F(MapEffectsTest, AFireworkTakesTheFirstFreeSlotWithTheParticlesOfItsKind) {
  view->OriginX = 1000;
  view->OriginY = 2000;
  const int32_t particles[] = {30, 30, 30, 40, 30};
  for (int32_t kind = 1; kind <= 5; ++kind) view->StartFirework(10 * kind, 20, kind, 4);
  for (int32_t kind = 1; kind <= 5; ++kind) {
    const auto& slot = view->FireSlots[static_cast<size_t>(kind - 1)];
    EXPECT_EQ(slot.Kind, kind);
    ASSERT_EQ(static_cast<int32_t>(slot.Particles.size()), particles[kind - 1]);
    EXPECT_EQ(view->FireAge[static_cast<size_t>(kind - 1)], 1);
    const TMir_Fire& p = *slot.Particles[0];
    EXPECT_GE(p.LaunchX, 1000 + 10 * kind);
    EXPECT_LE(p.LaunchX, 1001 + 10 * kind);
    EXPECT_EQ(p.Speed, 15);  // variant 4: no spread, the bonus 15
    EXPECT_EQ(p.Lift, 1);
  }
}

TEST_F(MapEffectsTest, KindsAndVariantsOutsideOneToFiveStartNothing) {
  for (auto [kind, variant] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 6}, {-1, 3}}) view->StartFirework(0, 0, kind, variant);
  EXPECT_EQ(RunningSlots(), 0);
}

// Comparing the address of a particle in slot 0 shows that the running firework was not replaced;
// the slot count alone would not reveal that.
TEST_F(MapEffectsTest, WithAllHundredSlotsRunningNothingStarts) {
  for (int32_t i = 0; i < Tgk_MapCtrl::FireSlotCount; ++i) view->StartFirework(0, 0, 1 + i % 5, 1);
  ASSERT_EQ(RunningSlots(), 100);
  const auto before = view->FireSlots[0].Particles[0].get();
  view->StartFirework(0, 0, 4, 1);
  EXPECT_EQ(RunningSlots(), 100);
  EXPECT_EQ(view->FireSlots[0].Particles[0].get(), before);
}

// A firework starts at age 1, so 99 frames bring it to 100 and the next one frees its slot. The
// show is switched off one frame later, when a pass finds no firework running.
TEST_F(MapEffectsTest, ASingleFireworkAgesOutAndEndsTheShowWithoutAShowStep) {
  view->ShowCounter = Tgk_MapCtrl::SingleFirework;
  view->ShowOn = 1;
  view->StartFirework(100, 100, 2, 2);
  for (int32_t i = 0; i < 99; ++i) Frame();
  EXPECT_EQ(view->FireAge[0], 100);
  // Ticked up to its end: near it every spark shows the burnt-out frame.
  EXPECT_EQ(view->FireSlots[0].Particles[0]->Frame, 15);
  EXPECT_EQ(RunningSlots(), 1);  // the show step launched nothing more
  Frame();
  EXPECT_EQ(view->FireSlots[0].Kind, 0);
  EXPECT_EQ(view->ShowOn, 1);  // idle only on the pass after the end
  Frame();
  EXPECT_EQ(view->ShowOn, 0);
  EXPECT_EQ(view->ShowCounter, Tgk_MapCtrl::SingleFirework);
}

// At counter 0 each frame launches one more firework, and all of them stay at age 1. The counter
// steps only when more than 300 ms have passed, so frame 15, at exactly 300, leaves it at 0 and
// frame 16, at 320, moves it to 1.
TEST_F(MapEffectsTest, AShowFromCounterZeroLaunchesForItsFirstStepWithoutAgeing) {
  view->ShowOn = 1;
  view->ShowCounter = 0;
  view->LastShowStep = FrameNow;
  for (int32_t i = 0; i < 15; ++i) Frame();  // 300 ms
  EXPECT_EQ(view->ShowCounter, 0);
  EXPECT_EQ(RunningSlots(), 15);
  for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(view->FireAge[static_cast<size_t>(i)], 1);
  Frame();  // more than 300 ms: the counter steps, the launched ones age from the next frame
  EXPECT_EQ(view->ShowCounter, 1);
  Frame();
  EXPECT_EQ(view->FireAge[0], 2);
}

TEST_F(MapEffectsTest, AShowLaunchesItsPatternAtTheStepsPosition) {
  view->OriginX = 1000;
  view->OriginY = 2000;
  const struct {
    uint8_t pattern;
    int16_t counter;
    int32_t kind;
    int32_t x, y;
  } cases[] = {{2, 3, 5, 530, 380}, {1, 4, 3, 350, 300}, {3, 5, 1, 100, 100}, {2, 71, 4, 600, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << int(c.pattern) << " counter " << c.counter);
    // A new view for each case leaves slot 0 free, so the launched firework is always found there.
    view = std::make_unique<Tgk_MapCtrl>();
    view->OriginX = 1000;
    view->OriginY = 2000;
    view->ShowOn = 1;
    view->ShowPattern = c.pattern;
    view->ShowCounter = c.counter;
    // Called directly instead of through Frame, so the time stands still and nothing ages between
    // the launch and the checks.
    view->StepShow();
    const auto& slot = view->FireSlots[0];
    ASSERT_EQ(slot.Kind, c.kind);
    const TMir_Fire& p = *slot.Particles[0];
    EXPECT_EQ(p.Variant, 2);
    EXPECT_GE(p.LaunchX, 1000 + c.x);
    EXPECT_LE(p.LaunchX, 1001 + c.x);
    EXPECT_GE(p.LaunchY, 2000 + c.y);
    EXPECT_LE(p.LaunchY, 2009 + c.y);
  }
  // The show's last step: nothing more is launched.
  view = std::make_unique<Tgk_MapCtrl>();
  view->ShowOn = 1;
  view->ShowCounter = Tgk_MapCtrl::ShowSteps;
  view->StepShow();
  EXPECT_EQ(RunningSlots(), 0);
}

// WeddingFirst makes one step launch kind 5 and is cleared by it, so the following step takes the
// pattern. The opening firework still holds slot 0, which puts the second one in slot 1.
TEST_F(MapEffectsTest, TheWeddingShowOpensWithItsFireworkThenTakesTheRandomPattern) {
  view->ShowOn = 1;
  view->WeddingFirst = 1;
  view->ShowCounter = 2;
  view->StepShow();
  EXPECT_EQ(view->FireSlots[0].Kind, 5);
  EXPECT_EQ(view->FireSlots[0].Particles[0]->Variant, 2);
  EXPECT_EQ(view->WeddingFirst, 0);
  view->StepShow();
  EXPECT_EQ(view->FireSlots[1].Kind, 3);  // position 2 of the random pattern
}

TEST_F(MapEffectsTest, TheWeddingFlightSaysItsBlessingOnceAndFliesAgainForTheNextWedding) {
  int32_t textLeaderX = -1;
  for (int32_t wedding = 1; wedding <= 2; ++wedding) {
    SCOPED_TRACE(wedding);
    view->FlightOn = 1;
    int32_t frames = 0;
    // The limit of 2000 frames turns a flight that never ends into a failed check instead of an
    // endless loop.
    while (view->FlightOn && frames < 2000) {
      const int32_t before = TextCount();
      Frame();
      // Notes where the first pair is in the frame in which the text appears. The total checked
      // after each flight shows that just one text was added.
      if (TextCount() != before) textLeaderX = view->FlightPairs[0].BX;
      ++frames;
    }
    EXPECT_LT(frames, 2000);
    EXPECT_EQ(TextCount(), wedding);
    EXPECT_EQ(textLeaderX, 126);
    EXPECT_EQ(view->FlightPhase2, 0);  // back at the start
    EXPECT_EQ(view->FlightPairs[0].BX, 0);
  }
  // The first flight's text is still in slot 1, so the second flight's went to the next one.
  const TMir_LetCharFire& text = *TextFireworkTable.Firework[1];
  EXPECT_EQ(text.Text, "荣谐伉俪百年好合");
  EXPECT_EQ(text.Style, 1);
  // Eight characters counted as two bytes each; in UTF-8 they would take 24.
  EXPECT_EQ(TextFireworkTable.TextLength[1], 16);
  EXPECT_EQ(bursts.Count, 14u);
  EXPECT_EQ(TextFireworkTable.Active, 1);
}

// Usable slots run from 1 to SlotCount, so index 0 stays empty here and must not be taken for a
// free one. Without a slot the particle bursts are left out too.
TEST_F(MapEffectsTest, TheBlessingNeedsAFreeTextFireworkSlot) {
  for (int32_t i = 1; i <= TextFireworkSlots::SlotCount; ++i)
    TextFireworkTable.Firework[static_cast<size_t>(i)] = std::make_unique<TMir_LetCharFire>();
  view->StartWeddingText();
  EXPECT_EQ(bursts.Count, 0u);
}

// The first frame only starts the timer, so the number changes after five more. Picture 1 begins
// at X 0 and picture 2 at 36, one picture width further.
TEST_F(MapEffectsTest, TheFlightsBirdsChangeTheirPictureFrameEveryHundredMilliseconds) {
  view->FlightOn = 1;
  Frame();  // the timer starts
  EXPECT_EQ(view->FrameNumber, 0);
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(view->FrameNumber, 1);
  EXPECT_EQ(view->FlightFrame.left, 0);
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(view->FrameNumber, 2);
  EXPECT_EQ(view->FlightFrame.left, 36);
}

}  // namespace
