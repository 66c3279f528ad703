// The clay-doll search and the assassin run played frame by frame on the
// game tick and the fake clock, without pictures: what a press finds or
// cuts, how stages and encounters end, and the end messages each game sends.
#include <gtest/gtest.h>

#include <functional>

#include "chars/chars_fixture.h"
#include "games/qel_finddirtdollgame.h"
#include "games/qel_killassassin.h"

namespace {

// Run moves FrameNow and the fake clock by the same 20 ms and then draws, so a game sees one
// consistent time whichever of the two it reads. ActivityScore starts at -1, so a later 0 or 1
// must have been written by the game. Table number 7 is also the third byte of the first message
// in EndMessages.
class DollAssassinTest : public CharsTest {
 protected:
  DollAssassinTest() {
    ActivityScore = -1;
    frame.SetSize(800, 600);
    scene.TableNumber = 7;
  }
  // Rounds up to whole frames, so 4900 ms is 245 draws, and stops early once the game asks to end.
  void Run(TMiniGame& g, uint32_t ms) {
    for (uint32_t t = 0; t < ms && !g.EndAsked; t += 20) {
      FrameNow += 20;
      clock.Advance(20);
      g.Draw(frame);
    }
  }
  // The condition is tested before each frame, so one that already holds costs no time. At the
  // limit or the game's end it is tested once more, and that result is returned.
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 20000) {
    for (uint32_t t = 0; t < limitMs && !g.EndAsked; t += 20) {
      if (done()) return true;
      Run(g, 20);
    }
    return done();
  }
  std::vector<std::string> EndMessages() { return {Bytes({152, 190, 7, 3}), Bytes({152, 22, 5, 0})}; }
  static std::string Bytes(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

  Tgk_PlainPic frame;
};

TEST_F(DollAssassinTest, DollPressesFindOnlyTheCornerAndOnlyWhilePlaying) {
  Tqel_FindDirtDollGame g;
  ASSERT_EQ(g.Stage(), 1);
  const Rect first = g.Dolls[0].Hit;
  g.MouseDown(0, first.left, first.top);
  EXPECT_EQ(g.FoundCount, 0) << "the rest screen";
  Run(g, 10020);
  ASSERT_EQ(g.Playing, 1);
  // The hit rectangle excludes its right and bottom edges: left + 6 and top + 10 miss, while left
  // + 5 and top + 9, pressed below, are the last point inside.
  g.MouseDown(0, first.left + 6, first.top);
  g.MouseDown(0, first.left, first.top + 10);
  EXPECT_EQ(g.FoundCount, 0) << "outside the 6 x 10 corner";
  // Two dolls on one spot: one press each.
  g.Dolls[1].Hit = g.Dolls[2].Hit = first;
  g.MouseDown(0, first.left + 5, first.top + 9);
  EXPECT_EQ(g.FoundCount, 1);
  EXPECT_EQ(g.Dolls[0].Found, 1);
  EXPECT_EQ(g.Dolls[1].Found, 0);
  // The same point now yields doll 1, because doll 0 is already found and is passed over.
  g.MouseDown(0, first.left + 5, first.top + 9);
  EXPECT_EQ(g.Dolls[1].Found, 1);
  g.MouseDown(0, first.left + 5, first.top + 9);
  // The third find finishes stage 1: the next one rests with six dolls.
  EXPECT_EQ(g.Stage(), 2);
  EXPECT_EQ(g.Ready, 1);
  EXPECT_EQ(g.Playing, 0);
  EXPECT_EQ(g.FoundCount, 0);
  EXPECT_NE(g.Dolls[5].Hit.right, 0);
}

TEST_F(DollAssassinTest, ALostStageEndsFiveSecondsAfterItsLimit) {
  Tqel_FindDirtDollGame g;
  Drain();
  // The 40 seconds count from the start of the game and include the rest screen, which is over by
  // 10020 ms.
  Run(g, 40020);
  EXPECT_EQ(g.Playing, 0);
  EXPECT_EQ(ActivityScore, 0);
  const Rect first = g.Dolls[0].Hit;
  g.MouseDown(0, first.left + 1, first.top + 1);
  EXPECT_EQ(g.FoundCount, 0) << "a lost stage finds nothing";
  // 4900 ms and then 200 ms more bracket the five-second wait from both sides.
  Run(g, 4900);
  EXPECT_FALSE(g.EndAsked);
  Run(g, 200);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(Drain(), EndMessages());
}

TEST_F(DollAssassinTest, TheLastDollOfStageSixWins) {
  Tqel_FindDirtDollGame g;
  Drain();
  // Marking every stage as reached makes the game treat stage six as current, and setting Playing
  // and Ready by hand skips its rest screen. With three dolls in stage 1 and six in stage 2, stage
  // six has 18, hence 18 presses on one shared spot.
  g.StageReached.fill(1);
  g.Playing = 1;
  g.Ready = 0;
  for (auto& d : g.Dolls) d.Hit = Rect{100, 100, 106, 110};
  for (int i = 0; i < 18; ++i) g.MouseDown(0, 101, 101);
  EXPECT_EQ(g.Won, 1);
  Run(g, 4980);
  EXPECT_EQ(ActivityScore, 1);
  EXPECT_FALSE(g.EndAsked);
  Run(g, 100);
  EXPECT_EQ(Drain(), EndMessages());
}

// Every press runs the stage's done test, also after the last doll: the
// won stage starts its five seconds again.
TEST_F(DollAssassinTest, APressAfterTheWinStartsItsFiveSecondsAgain) {
  Tqel_FindDirtDollGame g;
  Drain();
  g.StageReached.fill(1);
  g.Playing = 1;
  g.Ready = 0;
  for (auto& d : g.Dolls) d.Hit = Rect{100, 100, 106, 110};
  for (int i = 0; i < 18; ++i) g.MouseDown(0, 101, 101);
  ASSERT_EQ(g.Won, 1);
  // Had the press below not restarted the wait, the game would end about 1000 ms into the next
  // run.
  Run(g, 4000);
  g.MouseDown(0, 300, 300);
  EXPECT_EQ(g.StageStart, FrameNow);
  Run(g, 4980);
  EXPECT_FALSE(g.EndAsked);
  Run(g, 100);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(Drain(), EndMessages());
}

class AssassinTest : public DollAssassinTest {
 protected:
  // Starts the game with the given kind of assassin on its way.
  void Begin(Tqel_KillAssassin& g, uint8_t kind) {
    // The kind is set last, after the help is closed, so it replaces whatever kind the game holds
    // by then.
    Run(g, 20);
    g.MouseDown(0, 10, 10);
    EXPECT_EQ(g.Presses, 0) << "the press that leaves the help is not counted";
    g.CurrentKind = kind;
  }
  // A failed ASSERT here leaves just this helper; the calling test goes on.
  void ToFrame5(Tqel_KillAssassin& g) { ASSERT_TRUE(RunUntil(g, [&] { return g.AtFrame5 != 0; })); }
  static int32_t MidX(const Rect& r) { return (r.left + r.right) / 2; }
  static int32_t MidY(const Rect& r) { return (r.top + r.bottom) / 2; }
};

TEST_F(AssassinTest, ACutDuringTheWindUpKillsAndTheTenthKillWinsOnTheNextFrame) {
  Tqel_KillAssassin g;
  Drain();
  Begin(g, 0);
  ToFrame5(g);
  const Rect area = g.Kinds[0].KillArea;
  // Nine kills are planted so that one cut reaches ten. The press itself raises Kills and Done,
  // while Over and the score follow in the next frame.
  g.Kills = 9;
  g.MouseDown(0, MidX(area), MidY(area));
  EXPECT_EQ(g.Kills, 10);
  EXPECT_EQ(g.Done, 1);
  EXPECT_EQ(g.Over, 0);
  Run(g, 20);
  EXPECT_EQ(g.Over, 1);
  EXPECT_EQ(g.Lost, 0);
  EXPECT_EQ(ActivityScore, 1);
  Run(g, 3100);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(Drain(), EndMessages());
}

TEST_F(AssassinTest, AnEarlyPressUsesTheEncountersOnlyPressAndTheStrikeLoses) {
  Tqel_KillAssassin g;
  Begin(g, 1);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Frame == 3; }));
  // This press, made before frame 5, uses up the encounter's press, so the well-aimed one below no
  // longer counts.
  g.MouseDown(0, 700, 50);
  ToFrame5(g);
  const Rect area = g.Kinds[1].KillArea;
  g.MouseDown(0, MidX(area), MidY(area));
  EXPECT_EQ(g.Kills, 0);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Over != 0; }, 3000));
  EXPECT_EQ(g.Lost, 1);
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(AssassinTest, TheWeaponThrowerIsOnlyDodged) {
  {
    Tqel_KillAssassin g;
    Begin(g, 2);
    ToFrame5(g);
    const Rect area = g.Kinds[2].KillArea;
    g.MouseDown(0, MidX(area), MidY(area));
    EXPECT_EQ(g.Kills, 0) << "kind 2 is never cut down";
  }
  Tqel_KillAssassin g;
  Begin(g, 2);
  ToFrame5(g);
  Run(g, 200);
  g.MouseDown(0, 200, 300);  // the swordsman leaps
  EXPECT_EQ(g.Leaping, 1);
  ASSERT_TRUE(RunUntil(g, [&] { return g.WeaponFlying != 0; }));
  ASSERT_TRUE(RunUntil(g, [&] { return g.Leaping == 0; }, 3000));
  EXPECT_EQ(g.SwordsmanYNow, Tqel_KillAssassin::SwordsmanY);
  // Runs on well past the landing, so a strike that took effect late would still show up in Over.
  Run(g, 1500);
  EXPECT_EQ(g.Over, 0) << "the leap spanned the strike";
  EXPECT_EQ(g.Kills, 0);
}

TEST_F(AssassinTest, ContestGameSixtyOneReportsInsteadOfTheTableMessages) {
  scene.ActivityNumber = 61;
  bar.CounterMode = 3;
  // The report carries these values low byte first: 0x0102 appears as 2, 1.
  bar.ActivityValues = {0x0102, 0x0304, 0x0506};
  Tqel_KillAssassin g;
  Drain();
  Begin(g, 0);
  ToFrame5(g);
  g.Kills = 9;
  const Rect area = g.Kinds[0].KillArea;
  g.MouseDown(0, MidX(area), MidY(area));
  Run(g, 3200);
  ASSERT_TRUE(g.EndAsked);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bytes({0x31, 0x7C, 2, 1, 4, 3, 6, 5, 0})});
  // Without the contest the same game sends the table messages.
  bar.CounterMode = 0;
  Tqel_KillAssassin h;
  // ActivityNumber is still 61 here, so CounterMode alone makes the difference between the two
  // kinds of ending.
  Begin(h, 0);
  Run(h, 61000);
  EXPECT_EQ(h.Lost, 1) << "the time ran out";
  EXPECT_EQ(Drain(), EndMessages());
}

}  // namespace
