// The shark games' moving pictures: the animation of the play-once gate,
// the 30 ms pace of the race modes, the steering shark that stops under the
// pointer, its clamps, the drifting unit that leaves the area, the race
// swimmer's minimum step. The shark's record under message 172. The
// training and catching games: hits and catches reported, the final count
// held at 255, the end 3 seconds after the finish.
#include <gtest/gtest.h>

#include "games/shark_record.h"
#include "games/wyl_gameunit.h"
#include "games/wyl_sharkgames.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/gk_memsur.h"
#include "support/link_queues.h"
#include "res/frame_now.h"
#include "windows/gk_noteform.h"

namespace {

// Each unit is given a pointer to one of these owners, whose kind and area govern its movement.
// The catching and race areas are the training area drawn in by 12 pixels on each side.
class SharkUnitTest : public ::testing::Test {
 protected:
  SharkUnitTest() : saved(FrameNow) { FrameNow = 100000; }
  ~SharkUnitTest() override { FrameNow = saved; }
  uint32_t saved;
  GameUnitOwner training{GameUnitOwner::Training, Rect{85, 0, 715, 470}};
  GameUnitOwner catching{GameUnitOwner::Catching, Rect{97, 12, 703, 458}};
  GameUnitOwner race{GameUnitOwner::Race, Rect{97, 12, 703, 458}};
};

// Eight frames of 300 ms take 2,400 ms and the loop runs 3,000, so the last 600 ms show that the
// animation does not start over.
TEST_F(SharkUnitTest, PlayOnceShowsEachFrameFor300MsAndKeepsTheLast) {
  TWyl_GameUnit gate("", &race, 8);
  gate.Place(407, 95, 148, 296, 0, UnitPlayOnce);
  std::vector<int> frames;
  for (int i = 0; i < 60; ++i) {
    FrameNow += 50;
    gate.Step(0, 0);
    // Records a frame only when it changes. A wrap back to frame 0 would add a ninth entry and
    // fail the comparison.
    if (frames.empty() || frames.back() != gate.Frame) frames.push_back(gate.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(gate.Frame, 7);
  EXPECT_EQ(gate.X, 407) << "it never moves";
}

TEST_F(SharkUnitTest, RaceModesMoveAtMostOnceEvery30Ms) {
  struct Case {
    uint8_t mode;
  };
  for (const Case c : {Case{UnitSwim}, Case{UnitJump}}) {
    TWyl_GameUnit u("", &race, 8);
    u.Place(500, 200, 123, 50, 0, c.mode);
    // A scale this large keeps the step from being cut to zero, so only the 30 ms pace can hold a
    // move back.
    u.SpeedScale = 10000;
    u.SpeedFactor = 1;
    int moves = 0;
    for (int i = 0; i < 10; ++i) {  // 100 ms in 10 ms frames
      FrameNow += 10;
      const int32_t last = u.PosX;
      // Renewed before each step so that the target stays 100 pixels ahead and the unit never
      // arrives.
      u.TargetX = u.PosX - 100;
      u.Step(0, 0);
      moves += u.PosX != last;
    }
    // The first step moves at once, since no earlier move holds it back. After that each move
    // waits for 30 ms to pass.
    EXPECT_EQ(moves, 4) << int(c.mode) << ": at 10, 40, 70 and 100 ms";
  }
}

TEST_F(SharkUnitTest, SteeringSharksStopUnderThePointer) {
  struct Case {
    const char* what;
    GameUnitOwner* owner;
    uint8_t mode;
  };
  for (const Case& c : {Case{"training", &training, UnitSteer}, Case{"catching", &catching, UnitSteerX}}) {
    TWyl_GameUnit shark("", c.owner, 8);
    shark.Place(268, 243, 123, 50, 600, c.mode);
    // A target well away from the shark, so that the next check can pass only if the step itself
    // replaced it.
    shark.TargetX = shark.PosX + 200;
    // The pointer on the shark: the target becomes where it is.
    shark.Step(shark.PosX, shark.Y + 10);
    EXPECT_EQ(shark.TargetX, shark.PosX) << c.what;
    const int32_t x = shark.PosX;
    // The pointer has moved 300 pixels off, yet a step alone takes no new target from it, and the
    // shark stays.
    shark.Step(shark.PosX + 300, shark.Y + 10);
    EXPECT_EQ(shark.PosX, x) << c.what << ": no target, no move";
  }
}

TEST_F(SharkUnitTest, TheTrainingSharkStepsTowardItsTargetWithinItsClamps) {
  TWyl_GameUnit shark("", &training, 8);
  shark.Place(268, 243, 123, 50, 600, UnitSteer);
  const int32_t x = shark.PosX;
  shark.TargetX = x + 100;
  // The clock is not advanced here or in the loop below: steering moves once a call, unlike the
  // race modes with their 30 ms pace.
  shark.Step(0, 0);
  EXPECT_EQ(shark.PosX, x + 4) << "4.5 pixels a step, cut toward zero";
  // Far up and left: the centre stays 45 below the top and half a width in.
  shark.TargetX = -1000;
  shark.TargetY = -1000;
  for (int i = 0; i < 400; ++i) shark.Step(0, 0);
  // PosX is the centre, so the limit is the left edge 85 plus half of the width 123, cut to 61:
  // 146.
  EXPECT_EQ(shark.PosX, 85 + 61);
  // Top edge 0, half the height 25 and the margin of 45 make 70.
  EXPECT_EQ(shark.PosY, 0 + 25 + 45);
  // X is the left side of the picture and follows the centre by the same cut half width.
  EXPECT_EQ(shark.X, shark.PosX - 61);
}

TEST_F(SharkUnitTest, ADriftingBombTurnsInvisibleOnceItLeavesTheArea) {
  TWyl_GameUnit bomb("", &training, 1);
  bomb.Place(0, 0, 28, 25, 1, UnitDriftRight);
  bomb.Launch(85, 100, 4);
  // The bound of 1,000 steps ends the loop even if the bomb never leaves. Visible would then still
  // be 1 and the check below fails.
  int steps = 0;
  while (bomb.Visible == 1 && steps < 1000) bomb.Step(0, 0), ++steps;
  EXPECT_EQ(bomb.Visible, 0);
  // Past 743, the right edge plus the bomb's full width, so no part of it is in the area when it
  // disappears.
  EXPECT_GT(bomb.PosX, 715 + 28);
}

TEST_F(SharkUnitTest, ASlowSwimmerMovesOnlyWithTheOnePixelMinimum) {
  TWyl_GameUnit racer("", &race, 8);
  racer.Place(580, 200, 123, 50, 0, UnitSwim);
  racer.TargetX = racer.PosX - 50;
  racer.SpeedFactor = 0.001;
  racer.SpeedScale = 100;
  const int32_t x = racer.PosX;
  // 40 ms is longer than the pace of 30 ms, so when nothing moves the cause is the size of the
  // step and not the clock.
  FrameNow += 40;
  racer.Step(0, 0);
  EXPECT_EQ(racer.PosX, x) << "the step cuts to zero";
  // A hundred times the scale, with the factor unchanged, lifts the step from nothing to one
  // pixel.
  racer.SpeedScale = 10000;
  FrameNow += 40;
  racer.Step(0, 0);
  EXPECT_EQ(racer.PosX, x - 1);
}

// Puts the sub-code byte in front of its data. With no data given, the message is that single
// byte.
std::string SharkSub(int sub, const std::string& data = std::string()) {
  return std::string(1, static_cast<char>(sub)) + data;
}
std::string SharkBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// Whole, then in parts; short parts change nothing; other sub-codes are not
// the record's.
TEST(SharkRecordTest, TheRecordFollowsItsMessages) {
  Tgk_NoteForm log;
  Tgk_NoteForm* savedLog = MessageLog;
  MessageLog = &log;
  // The record is a global that outlives a test, so it is emptied before the ownership checks.
  OwnShark.Clear();
  std::string record(SharkRecord::kSize, '\0');
  record[0] = 3;
  // Replaces three bytes with three, so the offsets behind stay put. The name field takes bytes 1
  // to 16 and the id starts at 17.
  record.replace(1, 3, "Abc");
  record[17] = 7;                    // id 7
  record[21] = 40, record[25] = 12;  // strength, fullness
  record[27] = 5;                    // training 5
  // The result is true although nothing is stored: it tells that the sub-code belongs to the
  // record, not that the data was accepted.
  EXPECT_TRUE(ApplySharkRecordMessage(SharkSub(14, record.substr(0, 73))));
  EXPECT_FALSE(OwnShark.Owned()) << "a short record is not taken";
  ApplySharkRecordMessage(SharkSub(14, record));
  EXPECT_TRUE(OwnShark.Owned());
  EXPECT_EQ(OwnShark.Name(), "Abc");
  EXPECT_EQ(OwnShark.Strength(), 40);

  // Training: the rise is told; the same value only stores the bytes.
  ApplySharkRecordMessage(SharkSub(15, SharkBytes({8, 0, 3, 9})));
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "训练度上升3");
  EXPECT_EQ(OwnShark.Training(), 8);
  EXPECT_EQ(OwnShark.TrainingsToday(), 3);
  EXPECT_EQ(OwnShark.Points(), 9);
  // Same layout as sub-code 15, but the third byte counts games. Training is still 8, so no second
  // notice appears.
  ApplySharkRecordMessage(SharkSub(19, SharkBytes({8, 0, 4, 2})));
  EXPECT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(OwnShark.GamesToday(), 4);

  ApplySharkRecordMessage(SharkSub(16, SharkBytes({9})));
  EXPECT_EQ(OwnShark.Fullness(), 9);
  // The name is cut at 16 characters, the width of its field in the record.
  ApplySharkRecordMessage(SharkSub(20, "A name longer than sixteen"));
  EXPECT_EQ(OwnShark.Name(), "A name longer th");
  ApplySharkRecordMessage(SharkSub(22, SharkBytes({50, 51, 52})));
  EXPECT_EQ(OwnShark.Strength(), 40) << "three of five values change nothing";
  // All five values or none: the fourth is the burst, the fifth the points.
  ApplySharkRecordMessage(SharkSub(22, SharkBytes({50, 51, 52, 53, 6})));
  EXPECT_EQ(OwnShark.Burst(), 53);
  EXPECT_EQ(OwnShark.Points(), 6);
  EXPECT_FALSE(ApplySharkRecordMessage(SharkSub(9))) << "a horse sub-code";
  ApplySharkRecordMessage(SharkSub(17));
  EXPECT_FALSE(OwnShark.Owned()) << "the shark is gone";
  MessageLog = savedLog;
}

// Both games run on this fixture. It replaces the link, the sender and the message log, which is
// where the games' reports and notices are read back.
class SharkGameTest : public ::testing::Test {
 protected:
  SharkGameTest() : saved(FrameNow) {
    FrameNow = 100000;
    GameLink = &link;
    GameSender = &sender;
    savedLog = MessageLog;
    MessageLog = &log;
    frame.SetSize(800, 600);
  }
  ~SharkGameTest() override {
    FrameNow = saved;
    GameSender = nullptr;
    GameLink = nullptr;
    MessageLog = savedLog;
  }
  // Takes the common base, so training and catching share it. The clock moves before Update, and a
  // game that has asked to end is not drawn.
  void Frame(TMiniGame& g) {
    FrameNow += 20;
    g.Update(0, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  static std::string Arcade(std::initializer_list<int> v) { return std::string(1, '\x9F') + SharkBytes(v); }
  uint32_t saved;
  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_NoteForm log;
  Tgk_NoteForm* savedLog = nullptr;
  Tgk_PlainPic frame;
};

TEST_F(SharkGameTest, TrainingReportsEachHitAndItsFinalCountHeldAt255) {
  struct Case {
    int32_t hits;
    int report;
  };
  for (const Case c : {Case{0, 0}, Case{7, 7}, Case{300, 255}}) {
    TWyl_TrainShark g;
    // Sets the outcome directly and runs the countdown out, so that the very next frame finishes
    // the game.
    g.Hits = c.hits;
    g.Countdown.Value = 0;
    Frame(g);
    // The count travels in one byte, so 300 hits are sent as 255. Draining also empties the
    // queues, which lets the later check notice a second report.
    EXPECT_EQ(DrainQueues(link), std::vector<std::string>{Arcade({0x0B, c.report})}) << c.hits;
    EXPECT_EQ(g.Finished, 1);
    EXPECT_EQ(g.Shark->Halted, 1);
    // The activity ends 3 seconds after the finish, not before.
    for (int i = 0; i < 150; ++i) Frame(g);
    // 150 frames are exactly 3,000 ms after the finish. The end comes only with the next frame, at
    // 3,020 ms.
    EXPECT_FALSE(g.EndAsked);
    Frame(g);
    EXPECT_TRUE(g.EndAsked);
    EXPECT_TRUE(DrainQueues(link).empty()) << "the count goes once";
  }
}

TEST_F(SharkGameTest, ABombOnTheSharksBodyIsAHit) {
  TWyl_TrainShark g;
  // Halted so that the frame cannot steer the shark away from the spot where the bomb is launched.
  g.Shark->Halted = 1;
  g.Shark->X = 100;
  g.Shark->Y = 100;
  TWyl_GameUnit& bomb = *g.Bombs[0];
  bomb.Launch(85, 110, 4);
  g.LaunchCount = 6;  // the allowance at 30 seconds: no other bomb goes
  Frame(g);
  EXPECT_EQ(DrainQueues(link), std::vector<std::string>{Arcade({0x0A})});
  EXPECT_EQ(g.Hits, 1);
  // A hit gives its place in the allowance back, from 6 to 5.
  EXPECT_EQ(g.LaunchCount, 5);
  EXPECT_EQ(bomb.Visible, 0);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "误触炸弹");
  // While the shark bites, no bomb can hit it.
  g.MouseDown(1, 0, 0);
  EXPECT_EQ(g.Biting, 1);
  // Launched at the same spot as the bomb that hit, so the bite is what makes the difference.
  g.Bombs[1]->Launch(85, 110, 4);
  // Raised to the allowance again, as the hit had lowered it. Otherwise another bomb could be
  // launched in this frame.
  g.LaunchCount = 6;
  Frame(g);
  EXPECT_TRUE(DrainQueues(link).empty());
}

TEST_F(SharkGameTest, CatchingScoresItsKindsAndWinsAtExactlyThirty) {
  struct Score {
    int32_t before;
    uint8_t kind;
    int32_t after;
  };
  // Kinds 1, 2 and 3 add 1, 3 and 5. Kind 4 takes 10 away but never goes below zero: 9 and 10 both
  // end at 0, and 11 at 1.
  for (const Score c : {Score{0, 1, 1}, Score{0, 2, 3}, Score{0, 3, 5}, Score{9, 4, 0}, Score{10, 4, 0},
                        Score{11, 4, 1}})
    EXPECT_EQ(TWyl_SharkGame::ScoreAfter(c.before, c.kind), c.after) << c.before << " " << int(c.kind);
  struct End {
    int32_t score;
    uint8_t won;
    int report;
  };
  // 30 is the lowest winning score and 29 just misses. A score of 300 wins too and is reported as
  // 255, the most one byte holds.
  for (const End c : {End{30, 1, 30}, End{29, 0, 29}, End{300, 1, 255}}) {
    TWyl_SharkGame g;
    g.Score = c.score;
    g.Countdown.Value = 0;
    Frame(g);
    EXPECT_EQ(g.Won, c.won) << c.score;
    EXPECT_EQ(DrainQueues(link), std::vector<std::string>{Arcade({0x0F, c.report})}) << c.score;
    EXPECT_EQ(g.Catcher->Halted, 1);
  }
}

}  // namespace
