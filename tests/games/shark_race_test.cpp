// The shark race under the server's messages: the field and its lanes, the
// countdown and the swim out, progress with ranks and the distance shown,
// retirements, bites, the result table with and without a prize, the end
// 7 seconds after the result; records cut short and ids that are no
// racer's stop their message only.
#include <gtest/gtest.h>

#include <cstring>

#include "chars/gk_role.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/wyl_sharkrace.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/link_queues.h"
#include "ui/wyl_ani.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Copies the value's own bytes in the machine's order. This matches the low-byte-first order that
// SrU16 spells out only on a little-endian machine.
std::string SrI32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
// Low byte first: 500 is 0x01F4 and becomes F4 01. The braces build a string of exactly two
// characters, so a zero byte stays part of the payload.
std::string SrU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string SrF64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
// The count-and-character constructor keeps a zero byte as content. A stage or lane of 0 still
// takes up its place in the record.
std::string SrB(int v) { return std::string(1, static_cast<char>(v)); }

// A field entry: lane, id, colour, speed.
std::string Racer(int lane, int32_t id, int colour, double speed) { return SrB(lane) + SrI32(id) + SrB(colour) + SrF64(speed); }
// A progress entry: id, speed, stage, distance.
std::string Progress(int32_t id, double speed, int stage, uint16_t distance) {
  // Fifteen bytes an entry: 4 + 8 + 1 + 2. A message is entries laid end to end with no count, so
  // one wrong width would shift each entry after it.
  return SrI32(id) + SrF64(speed) + SrB(stage) + SrU16(distance);
}
std::string ResultEntry(int32_t id, uint16_t wins, uint16_t losses) { return SrI32(id) + SrU16(wins) + SrU16(losses); }

// Points the game's globals at the fixture's own members. The races are locals of the test bodies,
// so they are gone before the destructor takes those globals away.
class SharkRaceTest : public ::testing::Test {
 protected:
  // The initializer list reads FrameNow before the body overwrites it. Role id 7 is what makes the
  // second racer of Field() the own one.
  SharkRaceTest() : saved(FrameNow) {
    FrameNow = 100000;
    role.Id = 7;
    OwnRole = &role;
    GameLink = &link;
    GameSender = &sender;
    savedLog = MessageLog;
    MessageLog = &log;
    GameScene = &scene;
    frame.SetSize(800, 600);
  }
  // Runs before the members are destroyed, so no global is left pointing at a dead object.
  // MessageLog gets its earlier pointer back; the other pointers go to null.
  ~SharkRaceTest() override {
    FrameNow = saved;
    OwnRole = nullptr;
    GameSender = nullptr;
    GameLink = nullptr;
    MessageLog = savedLog;
    GameScene = nullptr;
  }
  // One turn of the game loop: the clock moves first, so Update sees the new time. Once the race
  // has asked to end it is no longer drawn.
  void Frame(TWyl_SharkRace& r, uint32_t ms = 20) {
    FrameNow += ms;
    r.Update(0, 0);
    if (!r.EndAsked) r.Draw(frame);
  }
  // Three racers: the own (7) in lane 2, 8 in lane 1, 9 in lane 3.
  void Field(TWyl_SharkRace& r) {
    // Three leading bytes, then 14 bytes a racer. The tests rely on the resulting indexes: 0 is id
    // 8, 1 is the own id 7, 2 is id 9.
    r.HandleMessage(28, SrB(1) + SrB(2) + SrB(3) + Racer(1, 8, 2, 40) + Racer(2, 7, 1, 50) + Racer(3, 9, 4, 45));
  }
  uint32_t saved;
  Tgk_Role role;
  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_NoteForm log;
  Tgk_NoteForm* savedLog = nullptr;
  Tgk_SceneCtrl scene;
  Tgk_PlainPic frame;
};

TEST_F(SharkRaceTest, TheFieldPlacesEachRacerInItsLane) {
  TWyl_SharkRace r;
  Field(r);
  ASSERT_EQ(r.Racers.size(), 3u);
  EXPECT_EQ(r.OwnIndex, 1);
  EXPECT_EQ(r.Racers[0].Stage, 1) << "every racer starts in the first stage of the table";
  // y(lane) = 90 + lane x floor(270 / 4) - 12 while counting down.
  EXPECT_EQ(r.RacerSprites[0]->Y, 90 + 1 * 67 - 12);
  // Lane 3 gives 90 + 201 - 12 = 279, and lane 1 above gives 145. The lane height is cut to 67
  // before it is multiplied.
  EXPECT_EQ(r.RacerSprites[2]->Y, 90 + 3 * 67 - 12);
  EXPECT_EQ(r.RacerSprites[1]->X, 580);
  EXPECT_DOUBLE_EQ(r.RacerSprites[1]->SpeedFactor, 100);
  EXPECT_EQ(r.RacerSprites[1]->SpeedScale, 100);

  // Cut and malformed fields.
  struct Case {
    std::string payload;
    size_t racers;
  };
  // Reading stops at the first entry that is cut or has a negative id, and keeps those before it.
  // In the negative id case the sound entry for id 9 that follows is not taken either.
  const Case cases[] = {
      {SrB(1) + SrB(2) + SrB(3), 0},                                  // no entries: no racers, still counting down
      {SrB(1) + SrB(2), 0},                                         // no scene table
      {SrB(1) + SrB(2) + SrB(3) + Racer(1, 8, 2, 40) + "\x01\x02", 1},  // a cut second entry
      {SrB(1) + SrB(2) + SrB(3) + Racer(1, 8, 2, 40) + Racer(2, -1, 1, 50) + Racer(3, 9, 4, 45), 1},  // negative id
      {SrB(1) + SrB(2) + SrB(3) + Racer(1, 1, 1, 1) + Racer(2, 2, 1, 1) + Racer(3, 3, 1, 1) + Racer(4, 4, 1, 1) +
           Racer(5, 5, 1, 1) + Racer(6, 6, 1, 1),
       5},  // at most five racers
  };
  for (const Case& c : cases) {
    TWyl_SharkRace race;
    race.HandleMessage(28, c.payload);
    // The payload is binary, so its length labels a failure. The five lengths differ: 3, 2, 19, 45
    // and 87 bytes.
    EXPECT_EQ(race.Racers.size(), c.racers) << c.payload.size();
    EXPECT_EQ(race.RacerSprites.size(), c.racers);
    EXPECT_EQ(race.Phase, 1);
    // One second in all, well inside the five second countdown, so Update and Draw both run in
    // phase 1 with whatever racers were read.
    for (int i = 0; i < 10; ++i) Frame(race, 100);  // runs without racers too
  }
}

TEST_F(SharkRaceTest, TheCountdownStartsTheSwimOutAndProgressTheRace) {
  TWyl_SharkRace r;
  Field(r);
  // Leaves as soon as the phase changes. The bound of 400 frames is 8 seconds, so a countdown that
  // never ends fails the next check and does not hang the test.
  for (int i = 0; i < 400 && r.Phase == 1; ++i) Frame(r);
  EXPECT_EQ(r.Phase, 2) << "after five seconds";
  EXPECT_EQ(r.RacerSprites[0]->SpeedScale, 200);
  EXPECT_EQ(r.RacerSprites[0]->FrameInterval, 650u);
  // The first progress message starts the race proper, even with a distance of 0 and only one
  // racer in it.
  r.HandleMessage(32, Progress(7, 50, 1, 0));
  EXPECT_EQ(r.Phase, 3);
  EXPECT_EQ(r.RacerSprites[1]->X, 715) << "relaunched at the right edge";
  // 290 / 4 is cut to 72, so lane 2 lies at 90 + 144 - 12 = 222. During the countdown the same
  // lane was at 212.
  EXPECT_EQ(r.RacerSprites[1]->Y, 90 + 2 * (290 / 4) - 12) << "the race's lanes";
  // The own shark swims toward its distance from the goal and stops in
  // the middle.
  r.HandleMessage(32, Progress(7, 50, 1, 500));
  // Ten seconds of frames, time enough to swim in from 715 and halt.
  for (int i = 0; i < 500; ++i) Frame(r);
  EXPECT_EQ(r.RacerSprites[1]->Halted, 1);
  // (630 - 123) / 2 is cut to 253, so the shark must have stopped left of 338.
  EXPECT_LT(r.RacerSprites[1]->X, 85 + (630 - 123) / 2);
}

TEST_F(SharkRaceTest, RanksAndTheDistanceShown) {
  struct Rank {
    const char* what;
    // All arrays run in index order: racer 8, the own racer 7, racer 9.
    std::array<int, 3> stage, distance;
    std::array<uint8_t, 3> gaveUp;
    std::array<uint8_t, 3> ranks;
  };
  // A rank is one more than the number of racers ahead that have not retired. In the first case
  // two are ahead of the last racer, so it is 3 and rank 2 stays empty. In the third, racer 9 at
  // 200 has only the retired one at 300 ahead and is still 1.
  const Rank cases[] = {
      {"equal stage and distance share a rank", {1, 1, 1}, {100, 100, 50}, {0, 0, 0}, {1, 1, 3}},
      {"a higher stage is ahead", {1, 2, 1}, {600, 10, 300}, {0, 0, 0}, {2, 1, 3}},
      {"a retired racer is ahead of nobody but has its rank", {1, 1, 1}, {100, 300, 200}, {0, 1, 0}, {2, 1, 1}},
  };
  for (const Rank& c : cases) {
    TWyl_SharkRace r;
    Field(r);
    for (size_t i = 0; i < 3; ++i) r.Racers[i].GaveUp = c.gaveUp[i];
    // All three entries go in one message because the ranking follows the whole message. Sent
    // singly, the early rankings would compare new distances with old ones.
    r.HandleMessage(32, Progress(8, 40, c.stage[0], static_cast<uint16_t>(c.distance[0])) +
                            Progress(7, 50, c.stage[1], static_cast<uint16_t>(c.distance[1])) +
                            Progress(9, 45, c.stage[2], static_cast<uint16_t>(c.distance[2])));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r.Racers[i].Rank, c.ranks[i]) << c.what << " " << i;
    EXPECT_EQ(r.OwnRank, c.ranks[1]) << c.what;
  }
  struct Shown {
    uint8_t stage;
    int32_t distance;
    int32_t shown;
  };
  // v = (4 - stage) x 1000 - nearest(distance x 5 / 3); v + 500 - v mod 500.
  for (const Shown c : {Shown{1, 0, 3500}, Shown{1, 300, 3000}, Shown{1, 1, 3000}, Shown{3, 600, 500},
                        Shown{3, 0, 1500}, Shown{3, 1200, -500}, Shown{3, 1, 1000}})
    EXPECT_EQ(TWyl_SharkRace::DistanceShown(c.stage, c.distance), c.shown) << int(c.stage) << " " << c.distance;
}

TEST_F(SharkRaceTest, ARetiredRacerSwimsOffToTheRight) {
  TWyl_SharkRace r;
  Field(r);
  r.HandleMessage(31, SrI32(9));
  EXPECT_EQ(r.Racers[2].GaveUp, 1);
  ASSERT_FALSE(log.Notices.empty());
  EXPECT_EQ(log.Notices.back().Text, "放弃比赛！") << "the room window named no shark";
  r.HandleMessage(32, Progress(8, 40, 1, 100) + Progress(7, 50, 1, 100) + Progress(9, 45, 1, 300));
  // The right edge plus a full sprite width, 838, so the shark is wholly out of the area when it
  // arrives.
  EXPECT_EQ(r.RacerSprites[2]->TargetX, 715 + 123);
  EXPECT_EQ(r.Racers[2].Rank, 1) << "still ranked by its distance";
  for (int i = 0; i < 300; ++i) Frame(r);
  EXPECT_EQ(r.RacerSprites[2]->Visible, 0) << "gone past the right edge";
}

TEST_F(SharkRaceTest, AnIdThatIsNoRacersStopsItsMessageOnly) {
  TWyl_SharkRace r;
  Field(r);
  // The unknown id 55 sits between two known racers, so the checks below can tell what was done
  // before it from what was skipped after it.
  r.HandleMessage(32, Progress(8, 40, 1, 100) + Progress(55, 45, 2, 900) + Progress(9, 45, 2, 300));
  EXPECT_EQ(r.Racers[0].Distance, 100) << "entries before the stranger are kept";
  EXPECT_EQ(r.Racers[2].Stage, 1) << "entries after it are not";
  EXPECT_EQ(r.Phase, 1) << "and no ranking follows";
  r.HandleMessage(32, Progress(7, 50, 1, 10) + "\x07\x00");  // a cut entry is dropped
  // This message had one whole entry, which is enough to rank and to go from the countdown
  // straight to the race, without phase 2.
  EXPECT_EQ(r.Phase, 3) << "the next message is handled";
  r.HandleMessage(31, SrI32(-3));
  r.HandleMessage(36, SrI32(55));
  // The unknown id 55 leaves the index at -1, meaning nobody is attacked. Id 8 then sets it to 0,
  // its place in Racers.
  EXPECT_EQ(r.AttackedIndex, -1);
  r.HandleMessage(36, SrI32(8));
  EXPECT_EQ(r.AttackedIndex, 0);
  // Emptied so that the counts below cover message 37 alone.
  log.Notices.clear();
  r.HandleMessage(37, SrI32(9) + SrI32(8));
  EXPECT_EQ(r.AttackAnim->Active, 1);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, " 遭 咬伤速度减慢");
  // Both ids of a bite must be racers: here the first is known, the second is not, and the notice
  // count stays at 1.
  r.HandleMessage(37, SrI32(9) + SrI32(55));
  EXPECT_EQ(log.Notices.size(), 1u) << "a stranger: no notice";
}

TEST_F(SharkRaceTest, TheResultTableAndTheEnd) {
  struct Case {
    uint8_t currency;
    uint32_t stake;
    std::string prize;
  };
  // Currency 0 leaves the prize line empty whatever the stake. The other two name three times the
  // stake: 3 x 5000 = 15000 and 3 x 100 = 300.
  const Case cases[] = {{0, 5000, ""}, {1, 5000, "恭喜第一名获得Quenkar币  15000两"}, {2, 100, "恭喜第一名获得娱乐币  300两"}};
  for (const Case& c : cases) {
    // Set before the result arrives, since the prize line is built from the scene's stake and
    // currency.
    scene.RaceStakeCurrency = c.currency;
    scene.RaceStake = c.stake;
    TWyl_SharkRace r;
    Field(r);
    // The order of the entries is the finishing order. The unknown id 55 in second position uses
    // up no place, so racer 7 behind it becomes second.
    r.HandleMessage(33, ResultEntry(9, 3, 1) + ResultEntry(55, 0, 0) + ResultEntry(7, 2, 2) + ResultEntry(8, 0, 4));
    EXPECT_EQ(r.Phase, 4);
    EXPECT_EQ(r.Scene, 4);
    // Five places and the prize line. With three racers, places four and five remain as empty
    // strings and the prize keeps index 5.
    ASSERT_EQ(r.ResultLines.size(), 6u);
    EXPECT_EQ(r.ResultLines[0], "第一名  " + std::string(17, ' ') + "  3胜1负");
    EXPECT_EQ(r.ResultLines[1], "第二名  " + std::string(17, ' ') + "  2胜2负") << "a stranger makes no line";
    EXPECT_EQ(r.ResultLines[2], "第三名  " + std::string(17, ' ') + "  0胜4负");
    EXPECT_EQ(r.ResultLines[3], "");
    EXPECT_EQ(r.ResultLines[4], "");
    EXPECT_EQ(r.ResultLines[5], c.prize);
    // Racer 9 won and entered the field with speed 45, so the factor is 245.
    EXPECT_DOUBLE_EQ(r.RacerSprites[2]->SpeedFactor, 5 * 45 + 20) << "the winner swims fastest";
    // 350 frames of 20 ms are exactly 7,000 ms, and the race must still be running then. The two
    // frames after it reach 7,040 ms.
    for (int i = 0; i < 350; ++i) Frame(r);
    EXPECT_FALSE(r.EndAsked) << "7,000 ms after the result";
    Frame(r, 20);
    Frame(r, 20);
    EXPECT_TRUE(r.EndAsked);
  }
  EXPECT_TRUE(DrainQueues(link).empty()) << "the race sends nothing";
}

}  // namespace
