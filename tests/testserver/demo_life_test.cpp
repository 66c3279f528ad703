#include "demo_life.h"

#include <gtest/gtest.h>

#include <set>

#include "demo_firework_beats.h"
#include "demo_scene.h"
#include "script.h"
#include "test_server.h"

namespace {

int32_t IdAt(const std::string& p, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

TEST(DemoLife, BeatsKeepTheirOrderAndWholeRecords) {
  const auto beats = testserver::DemoLifeBeats();
  ASSERT_FALSE(beats.empty());
  std::set<int32_t> inView;
  std::set<int32_t> gone;
  uint32_t last = 0;
  for (const auto& b : beats) {
    EXPECT_GE(b.AtMs, last);
    last = b.AtMs;
    switch (b.Type) {
      case 2:
        ASSERT_EQ(b.Payload.size() % 96, 0u);
        for (size_t at = 0; at < b.Payload.size(); at += 96) inView.insert(IdAt(b.Payload, at));
        break;
      case 6:
        ASSERT_EQ(b.Payload.size() % 12, 0u);
        for (size_t at = 0; at < b.Payload.size(); at += 12) {
          EXPECT_TRUE(inView.count(IdAt(b.Payload, at))) << b.AtMs;
          EXPECT_FALSE(gone.count(IdAt(b.Payload, at))) << b.AtMs;
        }
        break;
      case 4:
        EXPECT_TRUE(b.Payload[0] == 1 || b.Payload[0] == 7);
        EXPECT_TRUE(inView.count(IdAt(b.Payload, 1))) << b.AtMs;
        EXPECT_FALSE(gone.count(IdAt(b.Payload, 1))) << b.AtMs;
        EXPECT_EQ(b.Payload[5], '\0');  // no item links
        break;
      case 13:
        EXPECT_EQ(b.Payload.size(), 13u);
        break;
      case 98:
        gone.insert(IdAt(b.Payload, 0));
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(inView.size(), 3u);
  EXPECT_EQ(gone, std::set<int32_t>{testserver::DemoVisitor});
}

// The village's timeline changes what is drawn, never what the player
// must answer: a window whose opener is a server message (the timed quiz's
// banner, 189/66) is reached at its NPC (题目牌), not sent on a timer over
// a player who is busy elsewhere.
TEST(DemoLife, NoBeatOpensAWindowOverThePlayer) {
  const struct {
    int type;
    uint8_t sub;
    const char* window;
  } openers[] = {
      {189, 66, "the timed quiz's banner"},
  };
  for (const testserver::DemoBeat& b : testserver::DemoLifeBeats())
    for (const auto& o : openers)
      EXPECT_FALSE(b.Type == o.type && !b.Payload.empty() && static_cast<uint8_t>(b.Payload[0]) == o.sub)
          << o.window << " at " << b.AtMs << " ms";
}

TEST(DemoLife, EveryBeatGoesOutWhenDueAndNoneBefore) {
  testserver::TestServer server;
  testserver::DemoLife life;
  life.Step(server, 5000);  // not started: nothing
  EXPECT_FALSE(life.Running());
  life.Start(1000);
  life.Step(server, 1999);
  EXPECT_TRUE(life.Running());
  // Every beat, the long ones too, is framed without an error.
  EXPECT_NO_THROW(life.Step(server, 100000000));
  EXPECT_FALSE(life.Running());
}

// The fight pauses the village: nothing goes out while paused, and the
// beats after the pause keep their distances, shifted by the pause.
TEST(DemoLife, APauseHoldsTheBeatsAndShiftsTheRestByItsLength) {
  testserver::TestServer server;
  const auto beats = testserver::DemoLifeBeats();
  ASSERT_GE(beats.size(), 3u);
  // The first two beats have different times.
  size_t firstLater = 1;
  while (firstLater < beats.size() && beats[firstLater].AtMs == beats[0].AtMs) ++firstLater;
  ASSERT_LT(firstLater, beats.size());
  const uint64_t start = 1000, pause = 60000;
  testserver::DemoLife life;
  life.Start(start);
  life.Step(server, start + beats[0].AtMs);
  EXPECT_EQ(life.Sent(), firstLater);
  life.Step(server, start + beats[0].AtMs + 1, true);
  life.Step(server, start + beats[firstLater].AtMs + 10000, true);
  EXPECT_EQ(life.Sent(), firstLater) << "a beat went out during the pause";
  life.Step(server, start + beats[0].AtMs + 1 + pause, true);
  // Resumed: the next beat is due its old distance after the pause's end.
  const uint64_t resumed = start + beats[0].AtMs + 1 + pause;
  life.Step(server, resumed);
  EXPECT_EQ(life.Sent(), firstLater);
  life.Step(server, start + beats[firstLater].AtMs + pause - 1);
  EXPECT_EQ(life.Sent(), firstLater);
  life.Step(server, start + beats[firstLater].AtMs + pause);
  EXPECT_GT(life.Sent(), firstLater);
  // A new entry starts unpaused.
  life.Step(server, resumed + 5, true);
  life.Start(2000000);
  life.Step(server, 2000000 + beats[0].AtMs);
  EXPECT_EQ(life.Sent(), firstLater);
}

// The gift shower falls on whatever map the client stands on: while the
// player is in the yard when it falls due it waits, and it comes once he is
// back in the village; the beats of no map go on meanwhile.
TEST(DemoLife, TheVillagesGiftShowerWaitsForThePlayersReturnToTheVillage) {
  const auto isShower = [](int type, const std::string& payload) {
    return type == 184 && !payload.empty() && payload[0] == '\x04';
  };
  const auto sceneTo = [](testserver::TestServer& server, uint16_t map) {
    server.Send(8, std::string{static_cast<char>(map & 0xFF), static_cast<char>(map >> 8), 0, 1, 0, 1, 4});
  };
  const struct {
    const char* when;
    uint16_t mapAtShower;
    bool shownThen;
  } cases[] = {
      {"in the village", testserver::DemoSceneMap, true},
      {"in the yard", testserver::DemoYardMap, false},
      {"in a district", 2000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    testserver::TestServer server;
    sceneTo(server, testserver::DemoSceneMap);
    testserver::DemoLife life;
    life.Start(0);
    life.Step(server, testserver::DemoGiftShowerAtMs - 1);
    sceneTo(server, c.mapAtShower);
    const size_t before = life.Sent();
    life.Step(server, testserver::DemoGiftShowerAtMs + 500);
    EXPECT_GT(life.Sent(), before);
    EXPECT_EQ(life.Waiting(), c.shownThen ? 0u : 1u);
    life.Step(server, testserver::DemoGiftShowerAtMs + 60000);
    EXPECT_EQ(life.Waiting(), c.shownThen ? 0u : 1u) << "the shower went out away from the village";
    sceneTo(server, testserver::DemoSceneMap);
    life.Step(server, testserver::DemoGiftShowerAtMs + 60020);
    EXPECT_EQ(life.Waiting(), 0u);
  }
  // The shower is the one beat that waits for its map.
  size_t showers = 0;
  for (const testserver::DemoBeat& b : testserver::DemoLifeBeats())
    if (isShower(b.Type, b.Payload)) {
      ++showers;
      EXPECT_EQ(b.Map, testserver::DemoSceneMap);
    }
  EXPECT_EQ(showers, 1u);
}

// The system window's online time reads the 51s: one step per 75 seconds
// of the entry, none while the battle pauses the village, and the clock
// goes on from the entry's.
TEST(DemoLife, TheClockStepsEverySeventyFiveSecondsOutsideBattles) {
  testserver::TestServer server;
  testserver::DemoLife life;
  life.Start(0);
  life.Step(server, testserver::DemoClockStepMs - 1);
  EXPECT_EQ(life.ClockTicks(), 0u);
  life.Step(server, 6 * 60000);  // six minutes: four steps
  EXPECT_EQ(life.ClockTicks(), 4u);
  life.Step(server, 6 * 60000 + 1, true);
  life.Step(server, 20 * 60000, true);
  life.Step(server, 20 * 60000 + 1);
  EXPECT_EQ(life.ClockTicks(), 4u) << "the battle counted as online time";
  life.Step(server, 20 * 60000 + 1 + 60000);  // 7 min outside battles: five steps
  EXPECT_EQ(life.ClockTicks(), 5u);
  const std::string tick = testserver::DemoClockTick(5);
  ASSERT_EQ(tick.size(), 8u);
  EXPECT_EQ(static_cast<uint32_t>(IdAt(tick, 0)), testserver::DemoWorldClock + 5);
  EXPECT_EQ(IdAt(tick, 4), 5);
  life.Start(30 * 60000);
  EXPECT_EQ(life.ClockTicks(), 0u);
}

}  // namespace
