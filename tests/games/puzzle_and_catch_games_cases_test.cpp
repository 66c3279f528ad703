// Cases for the puzzle and catching games played frame by frame on the game
// tick and the fake clock, without archives (the pictures stay empty): the
// clay dolls' stages, the river's rules and seats, the inner-force fighters,
// the assassins' kill areas and leaps, the fish in the pool and the throw,
// the fruit's step clocks, the fire toad's keys, bats and end, and the cake
// board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "chars/chars_fixture.h"
#include "games/cfruit.h"
#include "games/dov_wantcake.h"
#include "games/qel_finddirtdollgame.h"
#include "games/qel_interforce.h"
#include "games/qel_killassassin.h"
#include "games/qel_passriver.h"
#include "games/vrn_catchfishhandle.h"
#include "games/vrn_firetoadhandle.h"
#include "platform/cursors.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/light_mask.h"
#include "res/gk_memsur.h"

namespace {

// Set-up for all games in these cases. CFruit::StepClocks is static and survives a game, so it is
// cleared here; otherwise a fruit case would depend on which case ran before it. The seed is fixed
// as well, which makes the random parts repeat from run to run.
class PuzzleCatchCases : public CharsTest {
 protected:
  PuzzleCatchCases() {
    ActivityScore = -1;
    RandSeed = 4711;
    frame.SetSize(800, 600);
    scene.TableNumber = 7;
    CFruit::StepClocks = {};
  }
  // Frames of 20 ms: the game tick and the clock move, then the update and
  // the draw, as the host runs them (nothing once the game asked to end).
  void Run(TMiniGame& g, uint32_t ms = 20) {
    // Time passes in whole steps of 20 ms, so 300 ms are 15 frames and an uneven length is rounded
    // up. FrameNow and the fake clock move together, because some games read one and some the
    // other. After the end both still advance, but the game is no longer called.
    for (uint32_t t = 0; t < ms; t += 20) {
      FrameNow += 20;
      clock.Advance(20);
      if (g.EndAsked) continue;
      g.Update(0, 0);
      if (!g.EndAsked) g.Draw(frame);
    }
  }
  // The condition is tested before each frame, so nothing runs if it already holds, and the first
  // frame that fulfils it is the last one run. That lets the callers read exact moments
  // afterwards. The answer comes from the condition itself: a time-out or an early end of the game
  // gives false unless it holds by then.
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 20000) {
    for (uint32_t t = 0; t < limitMs && !done() && !g.EndAsked; t += 20) Run(g);
    return done();
  }
  // Builds the text from a list of bytes with its length, so a zero byte inside a message is kept.
  // A plain C string would end there, and the second end message does finish with a zero.
  static std::string Bytes(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }
  std::vector<std::string> EndMessages() { return {Bytes({152, 190, 7, 3}), Bytes({152, 22, 5, 0})}; }
  static int32_t Cx(const Rect& r) { return (r.left + r.right) / 2; }
  static int32_t Cy(const Rect& r) { return (r.top + r.bottom) / 2; }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    return out;
  }

  Tgk_PlainPic frame;
};

// ---- clay dolls -----------------------------------------------------------------

TEST_F(PuzzleCatchCases, DollStagesRestTenSecondsAndAreLostJustAfterTheirLimit) {
  // Each stage is timed from StageStart, and the ten seconds of rest are part of its limit: stage
  // 1 with 40 s leaves 30 s of play. Both borders are strict, so 10,000 ms still rests and the
  // limit itself still plays.
  struct Case {
    int32_t stage;
    uint32_t limit;
  };
  const Case cases[] = {{1, 40000}, {2, 40000}, {3, 40000}, {4, 50000}, {5, 60000}, {6, 70000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(Tqel_FindDirtDollGame::TimeLimit(c.stage), c.limit);
    ActivityScore = -1;
    Tqel_FindDirtDollGame g;
    // The stage number follows from how many entries of StageReached are set, so filling the first
    // ones jumps straight to the stage under test.
    for (int32_t s = 0; s < c.stage; ++s) g.StageReached[static_cast<size_t>(s)] = 1;
    ASSERT_EQ(g.Stage(), c.stage);
    const uint32_t start = g.StageStart;
    // Sets the time relative to the stage's start and draws. No Update is run, so the change from
    // rest to play, the loss and the end must all come out of Draw.
    auto drawAt = [&](uint32_t elapsed) {
      FrameNow = start + elapsed;
      g.Draw(frame);
    };
    drawAt(10000);
    EXPECT_EQ(g.Ready, 1) << "still the rest screen";
    EXPECT_EQ(g.Playing, 0);
    drawAt(10020);
    EXPECT_EQ(g.Ready, 0);
    EXPECT_EQ(g.Playing, 1);
    drawAt(c.limit);
    EXPECT_EQ(g.Playing, 1) << "the limit itself still plays";
    EXPECT_EQ(ActivityScore, -1);
    drawAt(c.limit + 20);
    EXPECT_EQ(g.Playing, 0);
    EXPECT_EQ(ActivityScore, 0);
    // Throws away whatever was sent up to the loss, so that the comparison after the end sees the
    // closing messages alone.
    Drain();
    drawAt(c.limit + 5000);
    EXPECT_FALSE(g.EndAsked);
    drawAt(c.limit + 5020);
    EXPECT_TRUE(g.EndAsked);
    EXPECT_EQ(Drain(), EndMessages());
  }
}

// Stage s holds 3 * s dolls, from 3 in the first to 18 in the sixth. Every hit area is 6 by 10
// pixels and lies within fixed borders, and the places beyond the stage's count have an empty
// rectangle.
TEST_F(PuzzleCatchCases, DollsOfEveryStageLieInThePictureAndEachStageAddsThree) {
  Tqel_FindDirtDollGame g;
  for (uint8_t p : g.StagePictures) { EXPECT_LE(p, 17); }
  for (int32_t s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    ASSERT_EQ(g.Stage(), s);
    EXPECT_EQ(g.FoundCount, 0);
    EXPECT_EQ(g.StageStart, FrameNow);
    for (size_t i = 0; i < g.Dolls.size(); ++i) {
      const auto& d = g.Dolls[i];
      if (static_cast<int32_t>(i) < 3 * s) {
        EXPECT_GE(d.Hit.left, 92);
        EXPECT_LE(d.Hit.left, 671);
        EXPECT_GE(d.Hit.top, 25);
        EXPECT_LE(d.Hit.top, 454);
        EXPECT_EQ(d.Hit.right, d.Hit.left + 6);
        EXPECT_EQ(d.Hit.bottom, d.Hit.top + 10);
        EXPECT_EQ(d.Found, 0);
        EXPECT_LE(g.DollKinds[i], 2);
      } else {
        EXPECT_EQ(d.Hit, (Rect{0, 0, 0, 0})) << "doll " << i << " is not in this stage";
      }
    }
    // Every doll of the stage found, press by press on its corner.
    FrameNow += 1000;
    // The flags are set by hand to skip the ten seconds of rest.
    g.Ready = 0;
    g.Playing = 1;
    // Several passes are allowed, because dolls can overlap and a press may find a neighbour
    // instead of the doll aimed at. Both loops look at the stage again before each press: the last
    // find already lays out the next stage, and more presses would fall into it.
    for (int pass = 0; pass < 20 && g.Stage() == s && !g.Won; ++pass)
      for (int32_t i = 0; i < 3 * s && g.Stage() == s && !g.Won; ++i) {
        const Rect r = g.Dolls[static_cast<size_t>(i)].Hit;
        if (r.right != 0) g.MouseDown(0, r.left, r.top);
      }
    if (s < 6) {
      EXPECT_EQ(g.Ready, 1);
      EXPECT_EQ(g.Playing, 0);
    }
  }
  EXPECT_EQ(g.Won, 1);
  EXPECT_EQ(g.EndPending, 1);
  EXPECT_EQ(g.StageStart, FrameNow);
}

// A missed doll's light spot: the first picture of the small light mask,
// centred on the doll, brightens the light map only on the own map.
TEST_F(PuzzleCatchCases, DollLightSpotsBrightenTheLightMapOnTheOwnMapOnly) {
  // The spot is 10 by 10, so centred on (400, 300) it covers x 395 to 404 and y 295 to 304. The
  // checks take pixels just inside and just outside of that.
  Tgk_PlainPic spot;
  spot.SetSize(10, 10);
  std::fill(spot.Pixels, spot.Pixels + 100, uint16_t{40});
  Tgk_PlainPic* saved[4][2];
  // All eight mask places receive the same spot, so the result does not depend on which picture
  // the game picks. They point to a local picture and have to be restored before the test returns,
  // as does FramePic2.
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) {
      saved[k][f] = LightMaskPics[k][f];
      LightMaskPics[k][f] = &spot;
    }
  Tgk_PlainPic* savedMap = FramePic2;
  Tgk_PlainPic light;
  light.SetSize(800, 600);
  FramePic2 = &light;
  auto at = [&light](int32_t x, int32_t y) { return light.Pixels[y * light.Width + x]; };
  for (bool sameMap : {true, false}) {
    SCOPED_TRACE(sameMap);
    std::fill(light.Pixels, light.Pixels + 800 * 600, uint16_t{64});
    // The map has just been filled directly, so the record kept about it is dropped before the
    // game draws on it.
    FramePic2Record.Forget();
    scene.MapNumber = 12;
    Own().MapNumber = sameMap ? 12 : 13;
    Tqel_FindDirtDollGame g;
    g.LightSpot(1, 400, 300);
    // The spot would cover x -3 to 6 and y 592 to 601. What is left on the map is x 0 to 6 and y
    // 592 to 599, so (0, 599) is lit and (7, 599) is not.
    g.LightSpot(1, 2, 597);  // clipped at the corner
    const uint16_t lit = sameMap ? 80 : 64;
    EXPECT_EQ(at(400, 300), lit);
    EXPECT_EQ(at(395, 295), lit);
    EXPECT_EQ(at(404, 304), lit);
    EXPECT_EQ(at(394, 300), 64);
    EXPECT_EQ(at(405, 300), 64);
    EXPECT_EQ(at(400, 305), 64);
    EXPECT_EQ(at(0, 599), lit);
    EXPECT_EQ(at(7, 599), 64);
  }
  FramePic2 = savedMap;
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) LightMaskPics[k][f] = saved[k][f];
  FramePic2Record.Forget();
}

// ---- river ----------------------------------------------------------------------

class RiverCases : public PuzzleCatchCases {
 protected:
  // Presses one pixel inside the person's present hit area. The area moves with the person, so the
  // same call boards someone from the bank and lands someone from the raft.
  void Click(Tqel_PassRiver& g, int32_t person) {
    const Rect& r = g.People[static_cast<size_t>(person)].HitArea;
    g.MouseDown(0, r.left + 1, r.top + 1);
  }
  void Sail(Tqel_PassRiver& g) { g.MouseDown(0, Cx(g.ButtonArea), Cy(g.ButtonArea)); }
  // Leaves the help screen by setting the flag instead of pressing, since the first press would
  // also act on whatever is under it.
  void Started(Tqel_PassRiver& g) {
    Run(g);
    g.Started = true;
    Run(g);
  }
  // Bank flags from a text of eight letters, L or R, by person.
  static void Banks(Tqel_PassRiver& g, const char* banks) {
    for (size_t i = 0; i < 8; ++i) {
      g.People[i].OnLeft = banks[i] == 'L';
      g.People[i].OnRight = banks[i] == 'R';
    }
  }
};

// The expected numbers fit these rules: 1, the bandit is with others without the hero; 2, a male
// is with the master but without the mistress; 3, a female is with the mistress but without the
// master. The lowest number wins: RLRLLLLL breaks 1 and 3 and gives 1, LLRLLLRR breaks 2 and 3 and
// gives 2.
TEST_F(RiverCases, TheThreeRulesAreTestedInOrderOnTheBanks) {
  // Persons: hero, bandit, master, female, female, mistress, male, male.
  struct Case {
    const char* banks;
    uint8_t fight;
  };
  const Case cases[] = {
      {"LLLLLLLL", 0}, {"RLLLLLLL", 1}, {"RRLLLLLL", 0}, {"RLRRRRRR", 0},
      {"LLRLLLLL", 3}, {"LLLLLRLL", 2}, {"LLLRLRLL", 2}, {"RLRLLLLL", 1},
      {"LLRLLLRL", 2}, {"LLRLLRLL", 0}, {"LLRLLLLR", 2}, {"LLLRRRLL", 2},
      {"LLLRLRRR", 3}, {"LLLLLLRR", 0}, {"LLRLLLRR", 2}, {"LLLLRRRR", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banks);
    ActivityScore = -1;
    Tqel_PassRiver g;
    Banks(g, c.banks);
    EXPECT_EQ(g.CheckRules(), c.fight);
    // A breach records the loss at once, and an unbroken position leaves the result open until
    // everybody is across.
    EXPECT_EQ(ActivityScore, c.fight == 0 ? -1 : 0);
    EXPECT_EQ(g.AllAcross(), false);
  }
  Tqel_PassRiver g;
  Banks(g, "RRRRRRRR");
  EXPECT_EQ(g.CheckRules(), 0);
  EXPECT_TRUE(g.AllAcross());
  EXPECT_EQ(ActivityScore, 1);
}

// Checks where each person stands on either bank, which is also where a landing puts them. At the
// start all are on the left, with a hit area of 50 by 100 from that place, and just the hero, the
// master and the mistress can row.
TEST_F(RiverCases, HomesOnBothBanks) {
  struct Case {
    int32_t left[2], right[2];
  };
  const Case homes[] = {{{93, 323}, {580, 0}},   {{163, 363}, {650, 30}}, {{90, 220}, {375, -5}},
                        {{145, 255}, {430, 10}}, {{200, 290}, {500, 65}}, {{255, 325}, {565, 85}},
                        {{310, 360}, {610, 120}}, {{365, 390}, {655, 150}}};
  Tqel_PassRiver g;
  for (int32_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Case& h = homes[i];
    EXPECT_EQ(Tqel_PassRiver::HomeX(i, false), h.left[0]);
    EXPECT_EQ(Tqel_PassRiver::HomeY(i, false), h.left[1]);
    EXPECT_EQ(Tqel_PassRiver::HomeX(i, true), h.right[0]);
    EXPECT_EQ(Tqel_PassRiver::HomeY(i, true), h.right[1]);
    const auto& c = g.People[static_cast<size_t>(i)];
    EXPECT_EQ(c.HitArea, (Rect{h.left[0], h.left[1], h.left[0] + 50, h.left[1] + 100})) << "at the start";
    EXPECT_EQ(c.OnLeft, 1);
    EXPECT_EQ(c.OnRight, 0);
    EXPECT_EQ(Tqel_PassRiver::Rows(i), i == 0 || i == 2 || i == 5);
  }
}

TEST_F(RiverCases, TheFirstPressLeavesTheHelpAndBoardsAtOnce) {
  Tqel_PassRiver g;
  // The start moves along with every help frame, so the time spent reading is not counted as
  // playing time.
  Run(g, 200);
  EXPECT_FALSE(g.Started);
  EXPECT_EQ(g.Start, FrameNow) << "the clock starts with the last help frame";
  Click(g, Tqel_PassRiver::Hero);
  EXPECT_TRUE(g.Started);
  EXPECT_EQ(g.People[Tqel_PassRiver::Hero].Aboard, 1) << "the same press boards the hero";
  EXPECT_EQ(g.People[Tqel_PassRiver::Hero].Seat, 1);
}

// Follows two seats through boarding, landing and one crossing. A person's place, hit area and
// picture side have to change together, since the next press is aimed by the hit area.
TEST_F(RiverCases, SeatsAreTakenFirstFreeAndLandingGoesHome) {
  Tqel_PassRiver g;
  Started(g);
  Click(g, Tqel_PassRiver::Hero);
  const auto& hero = g.People[Tqel_PassRiver::Hero];
  EXPECT_EQ(hero.Seat, 1);
  EXPECT_EQ(hero.X, 160);
  EXPECT_EQ(hero.Y, 140);
  EXPECT_EQ(hero.HitArea, (Rect{160, 140, 210, 240}));
  Click(g, Tqel_PassRiver::Master);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].Seat, 2);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].X, 245);
  // The hero lands: home again, and seat 1 is free for the next.
  Click(g, Tqel_PassRiver::Hero);
  EXPECT_EQ(hero.Aboard, 0);
  EXPECT_EQ(hero.Seat, 0);
  EXPECT_EQ(hero.X, 93);
  EXPECT_EQ(hero.Y, 323);
  EXPECT_EQ(hero.HitArea, (Rect{93, 323, 143, 423}));
  EXPECT_EQ(hero.RightPicture, 0);
  EXPECT_FALSE(g.Seat1Taken);
  // The master keeps seat 2 when the hero leaves, so the free seat is the first and the next
  // person gets it.
  Click(g, Tqel_PassRiver::FemaleA);
  EXPECT_EQ(g.People[Tqel_PassRiver::FemaleA].Seat, 1);
  EXPECT_TRUE(g.SeatsFull());
  // The master and the mistress cross; the master lands on the right.
  Click(g, Tqel_PassRiver::FemaleA);
  Click(g, Tqel_PassRiver::Mistress);
  Sail(g);
  ASSERT_TRUE(g.Sailing);
  EXPECT_TRUE(g.RaftRight) << "the shore flips when sailing starts";
  // Presses while sailing do nothing.
  Click(g, Tqel_PassRiver::Master);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].Aboard, 1);
  ASSERT_TRUE(RunUntil(g, [&] { return !g.Sailing; }, 5000));
  const auto& master = g.People[Tqel_PassRiver::Master];
  // The seat's position depends on where the raft is, so after the crossing it is compared with
  // what SeatX and SeatY give for the right bank.
  EXPECT_EQ(master.X, g.SeatX(2));
  EXPECT_EQ(master.Y, g.SeatY());
  Click(g, Tqel_PassRiver::Master);
  EXPECT_EQ(master.Aboard, 0);
  // (375, -5) is the master's home on the right bank, the same pair as in the table of homes
  // above.
  EXPECT_EQ(master.X, 375);
  EXPECT_EQ(master.Y, -5);
  EXPECT_EQ(master.RightPicture, 1);
  EXPECT_EQ(master.OnRight, 1);
  EXPECT_FALSE(g.Broken);
}

// The hero leaves alone, so the bandit stays with the others and the first rule breaks. The breach
// does not stop the raft, which still arrives at 391, but from then on neither landing nor sailing
// again is possible.
TEST_F(RiverCases, PressesAfterABreachDoNothing) {
  Tqel_PassRiver g;
  Started(g);
  Click(g, Tqel_PassRiver::Hero);
  Sail(g);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Failed; }, 2000));
  ASSERT_TRUE(RunUntil(g, [&] { return !g.Sailing; }, 2000)) << "the raft keeps sailing";
  EXPECT_EQ(g.RaftX, 391);
  Click(g, Tqel_PassRiver::Hero);
  EXPECT_EQ(g.People[Tqel_PassRiver::Hero].Aboard, 1);
  Sail(g);
  EXPECT_FALSE(g.Sailing);
}

TEST_F(RiverCases, TheLastCrossingSolvesThePuzzleOnItsFirstStep) {
  Tqel_PassRiver g;
  Started(g);
  Click(g, Tqel_PassRiver::Master);
  Click(g, Tqel_PassRiver::Mistress);
  // The six others are placed on the right bank by hand. The master and the mistress are the last
  // two, already sitting on the raft.
  for (int32_t i : {0, 1, 3, 4, 6, 7}) {
    g.People[static_cast<size_t>(i)].OnLeft = 0;
    g.People[static_cast<size_t>(i)].OnRight = 1;
  }
  Sail(g);
  while (g.RaftX == 135) Run(g);
  EXPECT_EQ(ActivityScore, 1) << "solved as the raft leaves";
  EXPECT_FALSE(g.Failed);
  Drain();
  const uint32_t solved = FrameNow;
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 7000));
  EXPECT_GE(FrameNow - solved, 6000u);
  EXPECT_EQ(ActivityScore, 1);
  EXPECT_EQ(Drain(), EndMessages());
}

// ---- inner force ------------------------------------------------------------------

TEST_F(PuzzleCatchCases, InnerForceHitAreasShiftWithTheTicksParity) {
  // The left edge of a fighter's hit area lies 22 pixels in on an odd tick and 25 on an even one,
  // while the right edge stays at 86. A press test that aims near the left edge would depend on
  // the tick.
  Tqel_InterForce g;
  Run(g);
  g.MouseDown(0, 0, 0);
  ASSERT_TRUE(g.Started);
  for (uint32_t parity : {1u, 0u}) {
    SCOPED_TRACE(parity);
    // Emptying Used before each draw keeps a fighter from falling while the positions are
    // measured.
    for (auto& f : g.Fighters) f.Used = 0;
    // Moves the tick forward to the wanted parity. From 1000 the odd turn gives 1001 + 2 = 1003,
    // and the even turn then gives 1003 - 1 + 2 = 1004.
    FrameNow = (FrameNow | 1u) - (parity ? 0u : 1u) + 2u;
    ASSERT_EQ(FrameNow % 2, parity);
    g.Draw(frame);
    for (int32_t i = 0; i < 6; ++i) {
      const auto& f = g.Fighters[static_cast<size_t>(i)];
      const int32_t x = 250 + 70 * i;
      EXPECT_EQ(f.X, x);
      EXPECT_EQ(f.Y, 255);
      EXPECT_EQ(f.HitArea, (Rect{x + (parity ? 22 : 25), 255, x + 86, 405})) << i;
    }
  }
}

// The time counts from the press that leaves the help screen. Lasting 60 s without a fallen
// fighter wins, and after that neither the drain nor a press changes anything.
TEST_F(PuzzleCatchCases, InnerForceWaitsForThePressAndAWinFreezesTheCircles) {
  Tqel_InterForce g;
  Run(g, 2000);
  EXPECT_FALSE(g.Started);
  for (const auto& f : g.Fighters) { EXPECT_EQ(f.Used, 0) << "nothing drains on the help screen"; }
  EXPECT_EQ(g.Start, FrameNow) << "the clock starts with the last help frame";
  g.MouseDown(0, 0, 0);
  EXPECT_TRUE(g.Started);
  EXPECT_EQ(g.DrainMoment, FrameNow);
  for (auto& f : g.Fighters) f.Used = 0;
  // Sets the start back by 60 s instead of running that long, so the next frame is just past the
  // limit.
  g.Start = FrameNow - 60000;
  Run(g);
  ASSERT_TRUE(g.Won);
  EXPECT_EQ(ActivityScore, 1);
  // A value other than zero shows a change in either direction: a drain would raise it and a reset
  // would clear it.
  for (auto& f : g.Fighters) f.Used = 3;
  Run(g, 500);
  for (const auto& f : g.Fighters) { EXPECT_EQ(f.Used, 3) << "no drain once won"; }
  const Rect r = g.Fighters[1].HitArea;
  g.MouseDown(0, r.left + 5, r.top + 5);
  EXPECT_EQ(g.Fighters[1].Used, 3) << "a press after the win";
}

TEST_F(PuzzleCatchCases, InnerForceFallenFightersFlyOffAndTheGameEndsSixSecondsLater) {
  Tqel_InterForce g;
  Run(g);
  g.MouseDown(0, 0, 0);
  // 16 is enough for the fighter to fall on the next frame, and one fallen fighter loses the game.
  g.Fighters[0].Used = 16;
  Run(g);
  ASSERT_TRUE(g.Lost);
  EXPECT_EQ(g.LossMoment, FrameNow);
  EXPECT_EQ(ActivityScore, 0);
  const uint32_t fell = FrameNow;
  Run(g);
  // The fallen fighters move 6 to the right and 48 up from the first of these frames to the
  // second: 21 to 27 and -38 to -86.
  EXPECT_EQ(g.FallX, 21);
  EXPECT_EQ(g.FallY, -38);
  Run(g);
  EXPECT_EQ(g.FallX, 27);
  EXPECT_EQ(g.FallY, -86);
  Drain();
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 7000));
  // The end comes on the first frame that is more than 6,000 ms after the fall, so at 6,020 ms at
  // the latest.
  EXPECT_GT(FrameNow - fell, 6000u);
  EXPECT_LE(FrameNow - fell, 6020u);
  EXPECT_EQ(ActivityScore, 0);
  EXPECT_EQ(Drain(), EndMessages());
}

// ---- assassins -------------------------------------------------------------------

class AssassinCases : public PuzzleCatchCases {
 protected:
  // Runs a frame, presses to leave the start screen, and then sets the kind by hand, because the
  // place to press depends on it.
  void Begin(Tqel_KillAssassin& g, uint8_t kind) {
    Run(g);
    g.MouseDown(0, 10, 10);
    g.CurrentKind = kind;
  }
  // An ASSERT inside a helper leaves the helper alone, so the test goes on after a failure here.
  // The failure is still recorded.
  void ToFrame5(Tqel_KillAssassin& g) { ASSERT_TRUE(RunUntil(g, [&] { return g.AtFrame5 != 0; })); }
  // (200, 300) lies within the swordsman's area of (130, 217) to (294, 482), and pressing him
  // makes him leap.
  void PressSwordsman(Tqel_KillAssassin& g) { g.MouseDown(0, 200, 300); }
};

// An assassin comes nearer in five frames. When the fifth is reached, a press inside the kill area
// of its kind kills it, and each of the three kinds has its own places, size and area.
TEST_F(AssassinCases, KindsApproachInFivePlacesAndDieOnlyInTheirKillArea) {
  struct Case {
    int32_t places[5][2];
    int32_t halfWidth, height;
    Rect kill;
  };
  const Case kinds[] = {
      {{{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}, 421, 215, {415, 200, 591, 375}},
      {{{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}}, 404, 266, {535, 305, 694, 491}},
      {{{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}, 323, 264, {485, 255, 748, 439}},
  };
  Tqel_KillAssassin g;
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto& kind = g.Kinds[k];
    for (size_t f = 0; f < 5; ++f) {
      EXPECT_EQ(kind.Places[f][0], kinds[k].places[f][0]) << "frame " << f + 1;
      EXPECT_EQ(kind.Places[f][1], kinds[k].places[f][1]) << "frame " << f + 1;
    }
    EXPECT_EQ(kind.HalfWidth, kinds[k].halfWidth);
    EXPECT_EQ(kind.Height, kinds[k].height);
    EXPECT_EQ(kind.KillArea, kinds[k].kill);
  }
  EXPECT_EQ(g.SwordsmanX, 80);
  EXPECT_EQ(g.SwordsmanYNow, 217);
  EXPECT_EQ(g.SwordsmanArea, (Rect{130, 217, 294, 482}));
  EXPECT_EQ(g.WeaponX, 292);
  EXPECT_EQ(g.WeaponY, 255);
  // The road turns every 60 ms; the assassin steps a frame every 300 ms.
  {
    Tqel_KillAssassin h;
    Begin(h, 0);
    std::set<int32_t> roads;
    uint32_t first = 0;
    for (int i = 0; i < 200 && !h.AtFrame5; ++i) {
      Run(h);
      roads.insert(h.RoadIndex);
      if (h.Frame == 1 && first == 0) first = FrameNow;
    }
    ASSERT_EQ(h.AtFrame5, 1);
    EXPECT_EQ(roads, (std::set<int32_t>{0, 1, 2}));
    // From frame 1 to frame 5 there are four steps of 300 ms, at least 1,200 ms. If each falls one
    // frame late they take 4 * 320 = 1,280 ms, which is still below the upper limit.
    EXPECT_GE(FrameNow - first, 1200u);
    EXPECT_LE(FrameNow - first, 1300u);
  }
  // Kind 1 pressed just outside its kill area, then (a fresh encounter)
  // just inside.
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    Tqel_KillAssassin h;
    Begin(h, 1);
    ToFrame5(h);
    const Rect a = h.Kinds[1].KillArea;
    // The right edge is the first column outside, so it misses, while the pixel one to the left
    // and one above the bottom edge still hits. Each try uses a new game, because an encounter
    // keeps count of its presses.
    h.MouseDown(0, inside ? a.right - 1 : a.right, inside ? a.bottom - 1 : a.top);
    EXPECT_EQ(h.Kills, inside ? 1 : 0);
  }
}

// From frame 5 there is about half a second to act. The strike comes more than 500 ms later, and
// from then on even a press in the middle of the kill area cuts nothing.
TEST_F(AssassinCases, APressAfterTheStrikeCutsNothingAndTheHitLoses) {
  Tqel_KillAssassin g;
  Begin(g, 0);
  ToFrame5(g);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Struck != 0; }, 1000));
  EXPECT_GE(FrameNow - g.Frame5Moment, 501u);
  const Rect a = g.Kinds[0].KillArea;
  g.MouseDown(0, Cx(a), Cy(a));
  EXPECT_EQ(g.Kills, 0);
  EXPECT_EQ(g.Done, 0);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Over != 0; }, 3000));
  EXPECT_EQ(g.Lost, 1);
  EXPECT_EQ(ActivityScore, 0);
}

// A kill holds the encounter for a second. The next one starts on the first frame past 1,000 ms
// with its press count, frame 5 mark and moment cleared, so that nothing of the old encounter
// counts against it.
TEST_F(AssassinCases, TheNextAssassinComesASecondAfterAKill) {
  Tqel_KillAssassin g;
  Begin(g, 0);
  ToFrame5(g);
  const Rect a = g.Kinds[0].KillArea;
  g.MouseDown(0, Cx(a), Cy(a));
  ASSERT_EQ(g.Kills, 1);
  const uint32_t killed = g.DoneMoment;
  EXPECT_EQ(killed, FrameNow);
  EXPECT_EQ(g.Bleeding, 1);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Done == 0; }, 2000));
  EXPECT_GT(FrameNow - killed, 1000u);
  EXPECT_LE(FrameNow - killed, 1020u);
  EXPECT_EQ(g.Presses, 0);
  EXPECT_EQ(g.AtFrame5, 0);
  EXPECT_EQ(g.DoneMoment, 0u);
  EXPECT_EQ(g.Bleeding, 0) << "the blood lasts 200 ms";
  EXPECT_EQ(g.Over, 0);
  // (700, 50) is above the kill areas of all three kinds and outside the swordsman, so this press
  // is counted without killing or leaping, whichever kind has come.
  g.MouseDown(0, 700, 50);
  EXPECT_EQ(g.Presses, 1) << "the new encounter has its own press";
}

// The swordsman stands at 217 and rises by 200 a step: 17, -183 and so on. The fifteenth step
// reaches 17 - 200 * 14 = -2783. He then comes down by 1,000 a step and is at 217 again after
// three.
TEST_F(AssassinCases, ALeapRisesOutOfThePictureAndComesBackInThreeSteps) {
  Tqel_KillAssassin g;
  Begin(g, 0);
  Run(g);
  PressSwordsman(g);
  ASSERT_EQ(g.Leaping, 1);
  std::vector<int32_t> ys;
  int32_t lowest = g.SwordsmanYNow;
  while (g.Leaping && ys.size() < 500) {
    Run(g);
    // Frames in which the height stays the same are not recorded, so the list holds steps and not
    // frames.
    if (ys.empty() || ys.back() != g.SwordsmanYNow) ys.push_back(g.SwordsmanYNow);
    lowest = std::min(lowest, g.SwordsmanYNow);
  }
  ASSERT_EQ(g.Leaping, 0);
  EXPECT_EQ(lowest, -2783);
  ASSERT_GE(ys.size(), 4u);
  // The last four heights are the top and the three steps down. The loop below checks the rising
  // steps before them.
  const std::vector<int32_t> back(ys.end() - 4, ys.end());
  EXPECT_EQ(back, (std::vector<int32_t>{-2783, -1783, -783, 217}));
  for (size_t i = 0; i + 4 < ys.size(); ++i) { EXPECT_EQ(ys[i], 17 - 200 * static_cast<int32_t>(i)) << i; }
  // The leap ended before this assassin struck: the strike hits.
  EXPECT_EQ(g.Struck, 0);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Over != 0; }, 4000));
  EXPECT_EQ(g.Lost, 1);
}

// Here the leap begins 460 ms after frame 5, just before the strike, so the swordsman is in the
// air when it comes. The encounter ends without a loss, but a dodge adds no kill. In the case
// before, the leap was over too early and the same strike hit.
TEST_F(AssassinCases, ALeapDodgesACloseFighterButScoresNothing) {
  Tqel_KillAssassin g;
  Begin(g, 1);
  ToFrame5(g);
  Run(g, 460);
  ASSERT_EQ(g.Struck, 0);
  PressSwordsman(g);
  ASSERT_EQ(g.Leaping, 1);
  const uint32_t frame5 = g.Frame5Moment;
  ASSERT_TRUE(RunUntil(g, [&] { return g.Done != 0; }, 2000));
  EXPECT_GT(g.DoneMoment - frame5, 1500u) << "the assassin strikes until 1,500 ms after frame 5";
  EXPECT_LE(g.DoneMoment - frame5, 1520u);
  // Another 700 ms bring him down again, to show that landing after the encounter does not count
  // as being hit.
  Run(g, 700);
  EXPECT_EQ(g.Leaping, 0);
  EXPECT_EQ(g.Over, 0);
  EXPECT_EQ(g.Kills, 0);
}

// A lost run reports the loss: the contest report only for number 61 while
// the contest state is 3, the table messages otherwise.
TEST_F(AssassinCases, ALostRunEndsWithTheReportOfItsNumberAndContest) {
  // Number and contest state must both match for the contest report: the second case has the wrong
  // number and the third the wrong state, and each of them gets the ordinary end messages.
  struct Case {
    int32_t number;
    uint8_t contest;
    bool report;
  };
  const Case cases[] = {{61, 3, true}, {30, 3, false}, {61, 2, false}};
  // All six bytes differ, so a swapped order would show. The report carries the low byte of each
  // value first: 0x0102 appears as 2, 1.
  bar.ActivityValues = {0x0102, 0x0304, 0x0506};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number * 10 + c.contest);
    scene.ActivityNumber = c.number;
    bar.CounterMode = c.contest;
    Tqel_KillAssassin g;
    Begin(g, 0);
    Drain();
    // Nothing is pressed after the start, so the first assassin's strike loses the game.
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 8000));
    EXPECT_EQ(g.Lost, 1);
    EXPECT_EQ(Drain(), c.report ? std::vector<std::string>{Bytes({0x31, 0x7C, 2, 1, 4, 3, 6, 5, 1})} : EndMessages());
  }
}

// ---- fish ---------------------------------------------------------------------------

VRN_CatchFishHandle::FishSprite Swimmer(int32_t x, int32_t y, int32_t direction, int32_t frame = 0) {
  VRN_CatchFishHandle::FishSprite f;
  f.X = x;
  f.Y = y;
  f.Direction = direction;
  f.Frame = frame;
  f.Alive = true;
  f.Interval = 0;
  return f;
}

// Directions are 0 right, 1 down, 2 left, 3 up. Kind 1 swims 25 sideways or 8 up and down, kind 2
// 35 or 12. A fish that passes an edge is put 20 back and turns: 680 + 25 = 705 becomes 685, and
// 325 - 8 = 317 becomes 337.
TEST_F(PuzzleCatchCases, FishSwimByTheirKindsStepAndTurnAtThePoolsEdges) {
  struct Case {
    bool kind2;
    int32_t x, y, direction;
    int32_t wantX, wantY;
    bool turns;
  };
  const Case cases[] = {
      {false, 400, 380, 0, 425, 380, false}, {false, 400, 380, 1, 400, 388, false},
      {false, 400, 380, 2, 375, 380, false}, {false, 400, 380, 3, 400, 372, false},
      {true, 400, 380, 0, 435, 380, false},  {true, 400, 380, 1, 400, 392, false},
      {true, 400, 380, 2, 365, 380, false},  {true, 400, 380, 3, 400, 368, false},
      {false, 680, 380, 0, 685, 380, true},  {false, 60, 380, 2, 55, 380, true},
      {false, 400, 445, 1, 400, 433, true},  {false, 400, 325, 3, 400, 337, true},
      {true, 670, 380, 0, 685, 380, true},   {true, 400, 440, 1, 400, 432, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind2) + " " + std::to_string(c.x) + "," + std::to_string(c.y) + " d" +
                 std::to_string(c.direction));
    VRN_CatchFishHandle g;
    // The two kinds live in separate lists, each with its own count of living fish. The list and
    // its count are kept apart, so a test that fills one has to set the other.
    auto& list = c.kind2 ? g.NearFish2 : g.NearFish;
    list.assign(1, Swimmer(c.x, c.y, c.direction));
    (c.kind2 ? g.Near2Alive : g.NearAlive) = 1;
    g.Step();
    EXPECT_EQ(list[0].X, c.wantX);
    EXPECT_EQ(list[0].Y, c.wantY);
    EXPECT_EQ(list[0].Frame, 1);
    EXPECT_EQ(list[0].Fall, 1);
    if (c.turns) {
      // The new direction is random, so the check asks for a different one within 0 to 3 instead
      // of a certain value.
      EXPECT_NE(list[0].Direction, c.direction);
    } else {
      EXPECT_EQ(list[0].Direction, c.direction);
    }
    EXPECT_GE(list[0].Direction, 0);
    EXPECT_LE(list[0].Direction, 3);
  }
  // Past its eleventh frame a fish starts its cycle again in a new direction.
  VRN_CatchFishHandle g;
  // Frames count from 0, so frame 10 is the eleventh. The next step starts again at 0, clears Fall
  // as well and chooses a direction other than the old one.
  g.NearFish.assign(1, Swimmer(400, 380, 0, 10));
  g.NearFish[0].Fall = 10;
  g.NearAlive = 1;
  g.Step();
  EXPECT_EQ(g.NearFish[0].Frame, 0);
  EXPECT_EQ(g.NearFish[0].Fall, 0);
  EXPECT_NE(g.NearFish[0].Direction, 0);
}

// The catch is decided when the button is released, and what follows is animation: the hand ends
// after six steps, the throw after seven, and the seventh starts the splash for a catch or a miss.
TEST_F(PuzzleCatchCases, FishAThrowAnimatesAndEndsInTheSplashOfItsResult) {
  VRN_CatchFishHandle g;
  EXPECT_EQ(g.Hand.X, 100);
  EXPECT_EQ(g.Hand.Y, 300);
  auto stillFish = [](int32_t x, int32_t y) {
    auto f = Swimmer(x, y, 0);
    // The long interval keeps the fish where they are while Step runs the animation, so the second
    // throw meets the pool as it was set up.
    f.Interval = 100000;
    return f;
  };
  g.NearFish = {stillFish(100, 450), stillFish(300, 350)};
  g.NearAlive = 2;
  g.Gauge = 22;
  // The throw is drawn 20 above the mouse, at (340, 355), and takes the fish at (300, 350). The
  // other one at (100, 450) is too far away and stays for the second throw.
  g.MouseUp(0, 340, 375);
  ASSERT_EQ(g.Caught, 1);
  EXPECT_TRUE(g.Hand.Alive);
  EXPECT_TRUE(g.Throw.Alive);
  EXPECT_EQ(g.Throw.X, 340);
  EXPECT_EQ(g.Throw.Y, 355);
  for (int i = 0; i < 6; ++i) g.Step();
  EXPECT_FALSE(g.Hand.Alive) << "the hand runs six frames";
  EXPECT_TRUE(g.Throw.Alive);
  EXPECT_FALSE(g.CatchSplash.Alive);
  g.Step();
  EXPECT_FALSE(g.Throw.Alive) << "the throw runs seven";
  EXPECT_TRUE(g.CatchSplash.Alive);
  EXPECT_FALSE(g.MissSplash.Alive);
  // The splash appears 90 to the left and 240 above the throw: 340 - 90 = 250 and 355 - 240 = 115.
  // The miss below follows the same sum, from (600, 430) to (510, 190).
  EXPECT_EQ(g.CatchSplash.X, 250);
  EXPECT_EQ(g.CatchSplash.Y, 115);
  // A throw that misses the fish left in the pool.
  g.CatchSplash.Alive = false;
  g.Gauge = 22;
  g.MouseUp(0, 600, 450);
  EXPECT_EQ(g.Caught, 1);
  EXPECT_FALSE(g.ThrowCaught);
  for (int i = 0; i < 7; ++i) g.Step();
  EXPECT_TRUE(g.MissSplash.Alive);
  EXPECT_FALSE(g.CatchSplash.Alive);
  EXPECT_EQ(g.MissSplash.X, 510);
  EXPECT_EQ(g.MissSplash.Y, 190);
}

// A far fish that reaches its tenth frame becomes a kind-2 fish one time in
// five, a kind-1 fish otherwise.
TEST_F(PuzzleCatchCases, FishEndingTheirFallBecomeKindOneFourTimesInFive) {
  VRN_CatchFishHandle g;
  for (int32_t i = 0; i < 400; ++i) {
    VRN_CatchFishHandle::FishSprite f;
    f.Lane = i % 4;
    f.X = 234 + 100 * f.Lane;
    f.Y = 280;
    f.Alive = true;
    f.Interval = 0;
    g.FarFish.push_back(f);
  }
  g.FarAlive = 400;
  for (int i = 0; i < 9; ++i) g.Step();
  EXPECT_EQ(g.FarAlive, 400) << "nine frames fallen";
  g.Step();
  EXPECT_EQ(g.FarAlive, 0);
  EXPECT_EQ(g.NearFish.size() + g.NearFish2.size(), 400u);
  EXPECT_EQ(g.NearAlive, static_cast<int32_t>(g.NearFish.size()));
  EXPECT_EQ(g.Near2Alive, static_cast<int32_t>(g.NearFish2.size()));
  EXPECT_GT(g.NearFish2.size(), 40u);
  EXPECT_LT(g.NearFish2.size(), 130u);
  for (const auto& f : g.FarFish) { EXPECT_EQ(f.Frame, 10); }
}

// The first fish falls between 2,400 and 2,600 ms and the second between 4,900 and 5,200 ms, which
// leaves room for the frames around each 2.5 s.
TEST_F(PuzzleCatchCases, FishDropEveryTwoAndAHalfSecondsInTheirLanes) {
  VRN_CatchFishHandle g;
  Run(g, 2400);
  EXPECT_EQ(g.FarFish.size(), 0u);
  Run(g, 200);
  EXPECT_EQ(g.FarFish.size(), 1u);
  Run(g, 2300);
  EXPECT_EQ(g.FarFish.size(), 1u);
  Run(g, 300);
  EXPECT_EQ(g.FarFish.size(), 2u);
  // Forty more fish are made directly to look at their random values. The four lanes stand at X
  // 234, 334, 434 and 534, and the interval is between 5 and 104.
  for (int i = 0; i < 40; ++i) {
    g.FarAlive = g.NearAlive = 0;
    g.SpawnFarFish();
  }
  for (const auto& f : g.FarFish) {
    EXPECT_GE(f.Lane, 0);
    EXPECT_LE(f.Lane, 3);
    EXPECT_EQ(f.X, 234 + 100 * f.Lane);
    EXPECT_GE(f.Interval, 5);
    EXPECT_LE(f.Interval, 104);
  }
}

// ---- fruit ----------------------------------------------------------------------------

TEST_F(PuzzleCatchCases, FruitStepsRunOnlyOnceMoreThanTheirIntervalHasPassed) {
  struct Case {
    const char* name;
    uint32_t interval;
    std::function<void(CFruit&)> setup;
    std::function<bool(const CFruit&)> ran;
  };
  auto falling = [](const CFruit& g) {
    return std::count_if(g.Slots.begin(), g.Slots.end(), [](const CFruit::FallingFruit& s) { return s.State == 1; });
  };
  // Declared outside the table because two functions of the spawn case share it: the set-up stores
  // how many fruits are falling, and the check looks for more.
  long before = 0;
  const Case cases[] = {
      {"fall", 90, [](CFruit& g) { g.Slots[7] = CFruit::FallingFruit{1, 2, 300, 100}; },
       [](const CFruit& g) { return g.Slots[7].Y == 110; }},
      {"spawn", 1400, [&](CFruit& g) { before = falling(g); }, [&](const CFruit& g) { return falling(g) > before; }},
      {"walk", 120, [](CFruit& g) { g.Catcher.TargetX = 600; }, [](const CFruit& g) { return g.Catcher.X == 415; }},
      {"flash", 100,
       [](CFruit& g) {
         g.Catcher.Flash = 2;
         g.Catcher.FlashStep = 0;
       },
       [](const CFruit& g) { return g.Catcher.FlashStep == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFruit::StepClocks = {};
    CFruit g;
    g.Update(0, 0);  // every step runs once and takes the clock
    // The set-up comes after the first update, since that one runs every step and would already
    // move what the case has placed.
    c.setup(g);
    clock.Advance(c.interval);
    g.Update(0, 0);
    EXPECT_FALSE(c.ran(g)) << "at the interval itself";
    clock.Advance(1);
    g.Update(0, 0);
    EXPECT_TRUE(c.ran(g));
  }
  // The step clocks outlive a game: the next one starts with no step due.
  const auto kept = CFruit::StepClocks;
  CFruit next;
  EXPECT_EQ(CFruit::StepClocks, kept);
  next.Slots[0] = CFruit::FallingFruit{1, 1, 300, 100};
  next.Update(0, 0);
  EXPECT_EQ(next.Slots[0].Y, 100);
  EXPECT_EQ(next.Fruits, 0);
}

// A step is 15 pixels and is taken when the target is at least 10 away. From 650 to 660 it would
// reach 665 and is held at the edge 660; from 150 to 140 it is held at 140. Away from the edges it
// may overshoot: 400 with target 410 goes to 415. State 1 stands and 2 walks.
TEST_F(PuzzleCatchCases, FruitCatcherStopsWithinNinePixelsAndStaysWithinItsEdges) {
  // A standing catcher keeps the facing it takes; one that stops walking
  // faces nowhere.
  struct Case {
    int32_t state, x, target;
    int32_t wantX, wantState, wantFacing;
  };
  const Case cases[] = {{1, 650, 660, 660, 2, 1},  {1, 651, 660, 651, 1, 1},  {2, 651, 660, 651, 1, 0},
                        {1, 150, 140, 140, 2, -1}, {1, 149, 140, 149, 1, -1}, {2, 149, 140, 149, 1, 0},
                        {1, 400, 390, 385, 2, -1}, {1, 400, 410, 415, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + ": " + std::to_string(c.x) + " to " + std::to_string(c.target));
    CFruit::Role r;
    r.State = c.state;
    // A cell other than 0 at the start makes it visible that stopping puts the walk picture back
    // to its first cell.
    r.StepCell = 2;
    r.X = c.x;
    r.TargetX = c.target;
    r.Step();
    EXPECT_EQ(r.X, c.wantX);
    EXPECT_EQ(r.State, c.wantState);
    EXPECT_EQ(r.Facing, c.wantFacing);
    if (c.wantState == 1) { EXPECT_EQ(r.StepCell, 0); }
  }
}

// The flash goes through steps 1 and 2 and is then switched off by setting both the step and the
// flash itself to -1.
TEST_F(PuzzleCatchCases, FruitFlashLastsThreeStepsAndCellsFollowTheKind) {
  CFruit g;
  g.Update(0, 0);  // every step runs once and takes the clock
  g.Catcher.Flash = 1;
  g.Catcher.FlashStep = 0;
  for (int32_t want : {1, 2, -1}) {
    clock.Advance(101);
    g.Update(0, 0);
    EXPECT_EQ(g.Catcher.FlashStep, want);
  }
  EXPECT_EQ(g.Catcher.Flash, -1);
  for (int32_t kind = 0; kind <= 5; ++kind) {
    // -9 is no valid column, so the check proves that FruitCell filled it in. The column is the
    // kind itself, and kind 5 alone returns 1 instead of -1.
    int32_t column = -9;
    EXPECT_EQ(CFruit::FruitCell(kind, column), kind == 5 ? 1 : -1) << kind;
    EXPECT_EQ(column, kind);
  }
  CFruit::Role r;
  r.State = 2;
  for (int32_t s = 0; s < 4; ++s) {
    r.StepCell = s;
    r.Facing = -1;
    // Walking cells are 120 wide and 110 high and lie side by side by step. The row from 190 faces
    // left and the row from 80 faces right, so step 3 to the left is x 360 to 480.
    EXPECT_EQ(r.Cell(), (Rect{120 * s, 190, 120 * s + 120, 300})) << "left " << s;
    r.Facing = 1;
    EXPECT_EQ(r.Cell(), (Rect{120 * s, 80, 120 * s + 120, 190})) << "right " << s;
  }
}

// ---- fire toad --------------------------------------------------------------------------

class ToadCases : public PuzzleCatchCases {
 protected:
  // Puts the bats near the top right of the field, far from the figure's start at (145, 440) and
  // well above the goal, so that they do not touch it during the few frames a case runs.
  static void ParkBats(VRN_FireToadHandle& g) {
    for (auto& b : g.Bats) {
      b.X = 700;
      b.Y = 30;
    }
  }
  // Places the figure at (636, 340), 19 to the left and 35 above the point (655, 375), which is
  // close enough for the next frame to count the toad as reached.
  static void AtGoal(VRN_FireToadHandle& g) {
    g.FigureX = 655 - 19;
    g.FigureY = 375 - 35;
  }
};

TEST_F(ToadCases, ArrowKeysTurnTheFigureAndItWalksTwoPixelsAFrame) {
  struct Case {
    uint16_t key;
    uint8_t heading;
    int32_t dx, dy;
  };
  const Case cases[] = {{37, VRN_FireToadHandle::Left, -2, 0},
                        {38, VRN_FireToadHandle::Up, 0, -2},
                        {39, VRN_FireToadHandle::Right, 2, 0},
                        {40, VRN_FireToadHandle::Down, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    VRN_FireToadHandle g;
    ParkBats(g);
    g.KeyDown(c.key, 0);
    EXPECT_EQ(g.FigureHeading, c.heading);
    EXPECT_EQ(g.State, VRN_FireToadHandle::Moving);
    // The position is read after a first frame, and the step is then measured over the second one,
    // when the walk is surely under way.
    Run(g);
    const int32_t x = g.FigureX, y = g.FigureY;
    Run(g);
    EXPECT_EQ(g.FigureX - x, c.dx);
    EXPECT_EQ(g.FigureY - y, c.dy);
  }
  VRN_FireToadHandle g;
  ParkBats(g);
  // Keys other than the arrows must not start the walk: after five frames the figure still waits
  // at its starting place, facing up.
  g.KeyDown(65, 0);
  g.KeyDown(13, 0);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Waiting);
  EXPECT_EQ(g.FigureHeading, VRN_FireToadHandle::Up);
  Run(g, 100);
  EXPECT_EQ(g.FigureX, 145);
  EXPECT_EQ(g.FigureY, 440);
}

// A bat may start as far out as (1019, 579), beyond the field that ends at (720, 450). MoveBat
// brings it back in, so no start has to be rejected. Several seeds are tried because the starting
// places are random.
TEST_F(ToadCases, BatsStartAnywhereAndAreKeptInTheField) {
  for (uint32_t seed : {1u, 99u, 31337u}) {
    SCOPED_TRACE(seed);
    RandSeed = seed;
    VRN_FireToadHandle g;
    EXPECT_EQ(g.Bats[0].Direction, 1);
    EXPECT_EQ(g.Bats[1].Direction, 2);
    for (const auto& b : g.Bats) {
      EXPECT_GE(b.X, 300);
      EXPECT_LE(b.X, 1019);
      EXPECT_GE(b.Y, 100);
      EXPECT_LE(b.Y, 579);
    }
    struct Place {
      int32_t x, y;
    };
    // Two places are far outside and two are a single pixel beyond the borders, so each of the
    // four sides is tested closely. The hit area must follow the corrected position: 37 by 13, set
    // in by 8 and 4.
    for (const Place p : {Place{2000, 2000}, Place{-50, -50}, Place{721, 451}, Place{79, 29}}) {
      auto& b = g.Bats[0];
      b.X = p.x;
      b.Y = p.y;
      g.MoveBat(b);
      EXPECT_GE(b.X, 80);
      EXPECT_LE(b.X, 720);
      EXPECT_GE(b.Y, 30);
      EXPECT_LE(b.Y, 450);
      EXPECT_EQ(b.HitArea, (Rect{b.X + 8, b.Y + 4, b.X + 45, b.Y + 17}));
    }
  }
}

TEST_F(ToadCases, OnlyALostGameLeavesTheBurnNotice) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    log.Notices.clear();
    ActivityScore = -1;
    VRN_FireToadHandle g;
    ParkBats(g);
    if (win) {
      AtGoal(g);
    } else {
      // Three hazards are enough to lose on the next frame, without waiting for bats or fire.
      g.HazardCount = 3;
    }
    Run(g);
    ASSERT_EQ(g.State, VRN_FireToadHandle::Over);
    EXPECT_EQ(g.Won, win);
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
    EXPECT_EQ(ActivityScore, win ? 1 : 0);
    const auto notices = NoticeTexts();
    const bool burnt = std::find(notices.begin(), notices.end(), "被火烧伤...路人救至破庙...") != notices.end();
    EXPECT_EQ(burnt, !win);
  }
}

// The frame that reaches the toad is also the one in which the two minutes are over. The time is
// looked at first, so the game is lost.
TEST_F(ToadCases, TheToadReachedOnTheLastSecondsFrameIsStillALoss) {
  VRN_FireToadHandle g;
  ParkBats(g);
  // The fake clock alone jumps ahead while FrameNow stays, so the loss shows that the time limit
  // is read from this clock.
  clock.Advance(120000);
  AtGoal(g);
  Run(g);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Over);
  EXPECT_FALSE(g.Won);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
  EXPECT_EQ(ActivityScore, 0);
}

// After the end a mouse press still makes the figure duck and the release lets it stand up again,
// but the space bar (32) no longer does anything. ReleaseScreen has to give the normal cursor
// back.
TEST_F(ToadCases, TheMouseStillChangesThePoseAfterTheEnd) {
  VRN_FireToadHandle g;
  ParkBats(g);
  AtGoal(g);
  Run(g);
  ASSERT_EQ(g.State, VRN_FireToadHandle::Over);
  g.MouseDown(0, 10, 10);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Ducking);
  g.MouseUp(0, 10, 10);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Walking);
  // Keys are not.
  g.KeyDown(32, 0);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Walking);
  g.ReleaseScreen();
  EXPECT_EQ(CurrentCursorShape(), 0) << "the arrow comes back";
}

// ---- find the cake ------------------------------------------------------------------------

TEST_F(PuzzleCatchCases, CakeBoxesGoDownTheColumnsFirst) {
  TDOV_WantCake g;
  struct Case {
    int32_t box;
    Rect area;
  };
  const Case cases[] = {{1, {135, 85, 200, 130}},  {2, {135, 185, 200, 230}}, {4, {135, 385, 200, 430}},
                        {5, {235, 85, 300, 130}},  {11, {335, 285, 400, 330}}, {23, {635, 285, 700, 330}},
                        {24, {635, 385, 700, 430}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(g.Boxes[static_cast<size_t>(c.box - 1)], c.area);
    EXPECT_EQ(g.BoxAt(c.area.left, c.area.top), c.box);
    EXPECT_EQ(g.BoxAt(c.area.right - 1, c.area.bottom - 1), c.box);
  }
  EXPECT_EQ(g.BoxAt(170, 150), 0) << "between two rows";
  EXPECT_EQ(g.TriesLeft, 5);
  EXPECT_EQ(g.State, 0);
}

// After 6 the count returns to 1: 6 % 6 + 1 = 1. Thirteen frames are two full rounds and one more,
// and exactly two sixes also means that the first count seen is not a 6.
TEST_F(PuzzleCatchCases, CakeShuffleCountCyclesOneToSixAFrame) {
  TDOV_WantCake g;
  std::vector<int32_t> seen;
  for (int i = 0; i < 13; ++i) {
    Run(g);
    seen.push_back(g.ShuffleCount);
  }
  for (size_t i = 1; i < seen.size(); ++i) { EXPECT_EQ(seen[i], seen[i - 1] % 6 + 1) << i; }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 6), 2);
}

// The times are tested a little before and after each limit: 4,800 and 5,200 ms for the intro of 5
// s, 300 and 500 ms for the miss of 400 ms. A miss costs a try at once, and once its picture is
// gone Clicked is cleared again.
TEST_F(PuzzleCatchCases, CakeIntroLastsFiveSecondsAndAMissShowsFor400Ms) {
  TDOV_WantCake g;
  Run(g, 4800);
  EXPECT_FALSE(g.ClicksAllowed);
  EXPECT_TRUE(g.IntroRunning);
  Run(g, 400);
  EXPECT_TRUE(g.ClicksAllowed);
  EXPECT_FALSE(g.IntroRunning);
  const Rect box7 = g.Boxes[6];
  g.MouseDown(0, box7.left + 1, box7.top + 1);
  EXPECT_EQ(g.TriesLeft, 4);
  EXPECT_TRUE(g.Clicked);
  EXPECT_TRUE(g.MissShown);
  EXPECT_FALSE(g.Found) << "box 7 never holds the token";
  Run(g, 300);
  EXPECT_TRUE(g.MissShown);
  Run(g, 200);
  EXPECT_FALSE(g.MissShown);
  EXPECT_FALSE(g.Clicked);
  EXPECT_EQ(g.State, 0);
}

}  // namespace
