// The demo's short battle: what starts it, the start message the client
// reads, the printed events and the two ways it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_battle.h"
#include "demo_famous_answers.h"
#include "ground_map.h"
#include "net/protocol_profile.h"
#include "script.h"
#include "test_server.h"

namespace {

std::string Walk(uint16_t x, uint16_t y) {
  std::string m(1, '\x06');
  for (uint16_t v : {uint16_t{480}, uint16_t{480}, x, y}) {
    m += static_cast<char>(v & 0xFF);
    m += static_cast<char>(v >> 8);
  }
  return m + std::string(3, '\0');
}

TEST(DemoBattle, StartPayloadCarriesKindNumberAndThinker) {
  const std::string p = testserver::DemoBattleStart();
  ASSERT_EQ(p.size(), 24u);
  // Not the thinker at the start: 235 with 1 follows the join.
  EXPECT_EQ(p[6], 0);
  EXPECT_EQ(testserver::DemoBattleThinker(), std::string(1, '\x01'));
  EXPECT_EQ(p[9], 3);
  EXPECT_EQ(static_cast<uint8_t>(p[12]) | static_cast<uint8_t>(p[13]) << 8, 5609);
}

TEST(DemoBattle, OnlyAWalkIntoTheSparringSquareStartsIt) {
  EXPECT_TRUE(testserver::WalksIntoSparringSquare(Walk(300, 450)));
  EXPECT_FALSE(testserver::WalksIntoSparringSquare(Walk(640, 482)));
  EXPECT_FALSE(testserver::WalksIntoSparringSquare(Walk(300, 450).substr(0, 8)));
}

// The event sparring square is the patch of trodden ground south of the
// pond: a walk that ends on one of its tiles starts the event battle, one
// that ends on a tile around it does not, and only its tiles there are
// marked.
TEST(DemoBattle, TheEventSquareIsThePatchOfTroddenGroundSouthOfThePond) {
  databuilder::GroundMapSpec map = databuilder::DemoGroundMap();
  int32_t tiles = 0;
  for (int32_t x = 13; x <= 18; ++x)
    for (int32_t y = 16; y <= 21; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const bool starts = testserver::WalksIntoEventSparringSquare(Walk(static_cast<uint16_t>(x * 48 + 24),
                                                                        static_cast<uint16_t>(y * 48 + 24)));
      EXPECT_EQ(starts, map.Cell(x, y)[0] == 20);
      tiles += starts ? 1 : 0;
    }
  EXPECT_EQ(tiles, 4);
}

// The squares are the village's: after a scene change onto another map the
// same pixels start nothing, and back in the village they start the fight.
TEST(DemoBattle, TheSquaresStartFightsOnlyInTheVillage) {
  testserver::TestServer server;
  const auto scene = [](uint16_t map) {
    return std::string{static_cast<char>(map & 0xFF), static_cast<char>(map >> 8), '\x18', '\x01', '\x18', '\x01', '\x04'};
  };
  testserver::Request walk;
  walk.type = 6;
  walk.message = Walk(300, 450);
  for (const auto& [map, starts] : {std::pair{uint16_t{2000}, false}, {uint16_t{1000}, true}}) {
    SCOPED_TRACE(map);
    server.Send(8, scene(map));
    EXPECT_EQ(server.SceneMap(), map);
    testserver::DemoBattleState state;
    testserver::DemoBattleRespond(server, walk, state, 0);
    EXPECT_EQ(state.InBattle, starts);
  }
}

// Each square starts its own kind: the corners are inside, a pixel past
// them and the other square are not.
TEST(DemoBattle, EachSparringSquareOwnsItsCorners) {
  using testserver::WalksIntoEventSparringSquare;
  using testserver::WalksIntoSparringSquare;
  const struct {
    uint16_t x, y;
    bool sparring, event;
  } cases[] = {
      {240, 400, true, false},  {360, 520, true, false},  {239, 450, false, false}, {361, 520, false, false},
      {720, 864, false, true},  {816, 960, false, true},  {719, 900, false, false}, {770, 961, false, false},
      {770, 863, false, false}, {817, 900, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WalksIntoSparringSquare(Walk(c.x, c.y)), c.sparring) << c.x << "," << c.y;
    EXPECT_EQ(WalksIntoEventSparringSquare(Walk(c.x, c.y)), c.event) << c.x << "," << c.y;
  }
  EXPECT_FALSE(WalksIntoEventSparringSquare(Walk(770, 900).substr(0, 8)));
}

// The event sparring: its kind in the start, the range row with the start,
// the event rows after the NPCs' report and the pill rows only once the
// battle has ended with the map.
TEST(DemoBattle, TheEventSparringSendsItsRowsAfterTheReportAndThePillsAfterTheEnd) {
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoBattleState state;
  testserver::Request walk;
  walk.type = 6;
  walk.message = Walk(770, 900);
  EXPECT_FALSE(testserver::DemoBattleRespond(server, walk, state, 0));
  ASSERT_TRUE(state.InBattle);
  EXPECT_TRUE(state.Event);
  EXPECT_EQ(lines.front(), "battle start kind=" + std::to_string(testserver::DemoEventBattleKind) + " number=139000");
  const std::string start = testserver::DemoBattleStart(testserver::DemoEventBattleKind, testserver::DemoEventBattleNumber);
  EXPECT_EQ(start[9], testserver::DemoEventBattleKind);
  EXPECT_EQ(static_cast<uint8_t>(start[12]) | static_cast<uint8_t>(start[13]) << 8 | static_cast<uint8_t>(start[14]) << 16,
            testserver::DemoEventBattleNumber);
  // The join brings the two NPCs in with the own fighter.
  ASSERT_EQ(state.Npcs.size(), 2u);
  EXPECT_EQ(testserver::DemoEventBattleJoin(7, state.Npcs).size(), 2u + 3 * 20);
  const auto count = [&](const std::string& head) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.rfind(head, 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("event fight send 169/70"), 1u);
  EXPECT_EQ(count("event fight send 169/42"), 0u);

  // The report keeps the joined NPCs; the life list names the own fighter
  // and both.
  std::string report(7, '\0');
  report[0] = static_cast<char>(218);
  report[5] = 2;
  for (uint32_t id : {100009001u, 100109002u}) {
    std::string rec(10, '\0');
    for (int k = 0; k < 4; ++k) rec[static_cast<size_t>(k)] = static_cast<char>(id >> (8 * k));
    report += rec;
  }
  testserver::Request setup;
  setup.type = 218;
  setup.message = report;
  EXPECT_TRUE(testserver::DemoBattleRespond(server, setup, state, 20));
  for (const char* head : {"event fight send 169/42", "event fight send 169/31", "event fight send 169/48",
                           "event fight send 169/131"})
    EXPECT_EQ(count(head), 1u) << head;
  const std::vector<std::string> rows = testserver::DemoEventFightRows(state);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].size(), 1u + 3 * 8);                      // own + two NPCs
  EXPECT_EQ(rows[1].back(), static_cast<char>(testserver::DemoEventPoisonKind));
  EXPECT_EQ(count("event fight send 188/"), 0u);

  // One NPC down is no end; both down end it, and the pills follow the
  // scene change.
  state.Npcs[0].Life = 0;
  testserver::DemoBattleTick(server, state, 30);
  EXPECT_TRUE(state.InBattle);
  state.Npcs[1].Life = 0;
  testserver::DemoBattleTick(server, state, 30);
  EXPECT_FALSE(state.InBattle);
  EXPECT_EQ(count("battle end (event won)"), 1u);
  EXPECT_FALSE(state.Event);
  size_t scene = lines.size(), pills = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "battle send 8 scene change") scene = i;
    if (lines[i] == "event fight send 188/91" && pills == lines.size()) pills = i;
  }
  EXPECT_LT(scene, pills);
  for (const char* head : {"event fight send 188/91", "event fight send 188/95", "event fight send 188/92"})
    EXPECT_EQ(count(head), 1u) << head;

  // The plain sparring afterwards sends no event row.
  lines.clear();
  walk.message = Walk(300, 450);
  testserver::DemoBattleRespond(server, walk, state, 40);
  EXPECT_FALSE(state.Event);
  EXPECT_EQ(count("event fight send"), 0u);
}

TEST(DemoBattle, StartsPrintsCommandsAndEndsOnTheResultOrSilence) {
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoBattleState state;
  testserver::Request walk;
  walk.type = 6;
  walk.message = Walk(400, 450);
  EXPECT_FALSE(testserver::DemoBattleRespond(server, walk, state, 0));
  EXPECT_FALSE(state.InBattle);
  testserver::Request attack;
  attack.type = 48;
  attack.message = std::string(1, '\x30');
  EXPECT_TRUE(testserver::DemoBattleRespond(server, attack, state, 10));
  ASSERT_TRUE(state.InBattle);
  // Every message sent is printed: the start, the join with the thinker
  // flag, the speed and the first 198.
  EXPECT_EQ(lines, (std::vector<std::string>{"battle start kind=3 number=5609", "battle send 209 len=24",
                                             "battle send 220 len=22", "battle send 235 len=1 thinker",
                                             "battle send 213 len=8", "battle send 198 len=0"}));
  testserver::Request move;
  move.type = 211;
  move.message = std::string("\xD3\0\0\0\0\x04\x05\x00", 8);
  EXPECT_TRUE(testserver::DemoBattleRespond(server, move, state, 20));
  EXPECT_EQ(lines[lines.size() - 2], "battle move row=4 column=5");
  EXPECT_EQ(lines.back(), "battle send 198 len=0");
  EXPECT_EQ(state.OwnRow, 4);
  EXPECT_EQ(state.OwnColumn, 5);
  // Each own act costs the own fighter life in the server's model.
  testserver::Request act;
  act.type = 215;
  act.message = std::string(1, '\xD7') + std::string(27, '\0');
  act.message[5] = 4;                  // a hidden-weapon throw
  act.message[7] = '\x05';             // move 100101
  act.message[8] = '\x87';
  act.message[9] = '\x01';
  act.message[17] = '\x83';            // item 16003
  act.message[18] = '\x3E';
  EXPECT_TRUE(testserver::DemoBattleRespond(server, act, state, 25));
  EXPECT_EQ(lines[lines.size() - 4], "battle own act code=4 move=100101 item=16003");
  EXPECT_EQ(lines[lines.size() - 3], "battle life own=95");
  EXPECT_EQ(lines[lines.size() - 2], "battle send 216 len=9");
  EXPECT_EQ(state.OwnLife, 95);
  testserver::Request result;
  result.type = 229;
  const uint8_t mask = protocol_profile::BattleOutcomeMask(testserver::DemoOwnId, testserver::DemoBattleSeed);
  result.message = std::string(1, '\xE5') + static_cast<char>(1 ^ mask) + std::string(5, '\0');
  EXPECT_TRUE(testserver::DemoBattleRespond(server, result, state, 30));
  EXPECT_FALSE(state.InBattle);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "battle result 229 outcome=1");
  EXPECT_EQ(lines[lines.size() - 3], "battle end (result)");
  EXPECT_EQ(lines[lines.size() - 2], "battle send 8 scene change");
  // After the scene change the qi is whole again.
  EXPECT_EQ(lines.back(), "battle send 123 qi " + std::to_string(testserver::DemoRoleQi));
  testserver::DemoBattleRespond(server, attack, state, 1000);
  testserver::DemoBattleTick(server, state, 1000 + testserver::DemoBattleSilenceMs - 1);
  EXPECT_TRUE(state.InBattle);
  testserver::DemoBattleTick(server, state, 1000 + testserver::DemoBattleSilenceMs);
  EXPECT_FALSE(state.InBattle);
  EXPECT_EQ(lines[lines.size() - 3], "battle end (silence)");
}

// A battle's start clears the client's famous-clan spoils: the first
// request after any battle brings them again, once (the item shop showed
// 剩余战利金:0 after a sparring until the next login).
TEST(DemoBattle, TheFamousSpoilsAreToldAgainOnceABattleIsOver) {
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoFamousState famous;
  famous.Spoils = 200;
  testserver::Request walk;
  walk.type = 6;
  walk.message = Walk(640, 482);
  for (const bool inBattle : {false, true, true, false, false})
    testserver::DemoFamousBattleMarks(server, walk, inBattle, testserver::DemoOwnId, famous);
  EXPECT_EQ(lines, (std::vector<std::string>{"famous spoils after the battle: 200 (50/39)"}));
}

TEST(DemoBattle, TheFleeCommandGetsASuccessfulFlight) {
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoBattleState state;
  state.InBattle = true;
  testserver::Request flee;
  flee.type = 249;
  flee.message = std::string(1, '\xF9');
  EXPECT_TRUE(testserver::DemoBattleRespond(server, flee, state, 10));
  EXPECT_EQ(lines, (std::vector<std::string>{"battle flee len=1", "battle send 249 len=1"}));
  EXPECT_EQ(testserver::DemoFleeResult(), std::string(1, '\x01'));
  EXPECT_TRUE(state.InBattle);  // the client's result report ends it
}

TEST(DemoBattle, SpeedAndLifeNameTheOwnFighter) {
  const std::string speed = testserver::DemoBattleSpeed();
  ASSERT_EQ(speed.size(), 8u);
  EXPECT_EQ(speed[0], 1);
  EXPECT_EQ(static_cast<uint8_t>(speed[2]) | static_cast<uint8_t>(speed[3]) << 8, testserver::DemoOwnId);
  EXPECT_EQ(speed[6], testserver::DemoOwnDelay);
  EXPECT_EQ(speed[7], testserver::DemoOwnRange);
  const std::string life = testserver::DemoBattleLife(95);
  ASSERT_EQ(life.size(), 9u);
  EXPECT_EQ(static_cast<uint8_t>(life[5]), 95);
}

TEST(DemoBattle, TheJoinCarriesTheOwnRecordAndTheNpcReportIsSummed) {
  const std::string join = testserver::DemoBattleJoin();
  ASSERT_EQ(join.size(), 2u + 20u);
  EXPECT_EQ(join[0], 1);
  EXPECT_EQ(static_cast<uint8_t>(join[2]) | static_cast<uint8_t>(join[3]) << 8, testserver::DemoOwnId);
  EXPECT_EQ(join[6], 1);  // camp 1
  // type, sum, count 1, check byte, one 10-byte record.
  std::string report = std::string(1, '\xDA') + std::string(4, '\0') + '\x01' + '\x05' + std::string(10, '\x02');
  const uint32_t sum = 1 + 5 + 10 * 2;
  report[1] = static_cast<char>(sum);
  EXPECT_EQ(testserver::DescribeNpcReport(report), "npcs=1 sum ok");
  report[1] = static_cast<char>(sum + 1);
  EXPECT_EQ(testserver::DescribeNpcReport(report), "npcs=1 sum bad");
  EXPECT_EQ(testserver::DescribeNpcReport(report.substr(0, 12)), "npcs=1 sum bad");
  EXPECT_EQ(testserver::DescribeNpcReport("\xDA"), "short");
}

}  // namespace

namespace {

std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A hit report as the client masks it.
std::string Hit(uint8_t type, uint32_t attacker, const std::vector<uint32_t>& targets) {
  const uint32_t idMask = protocol_profile::BattleIdMask(static_cast<uint32_t>(testserver::DemoOwnId),
                                                         testserver::DemoBattleSeed);
  const uint8_t countMask = protocol_profile::BattleCountMask(static_cast<uint32_t>(testserver::DemoOwnId),
                                                              testserver::DemoBattleSeed);
  std::string m(1, static_cast<char>(type));
  m += Le(attacker ^ idMask, 4);
  m += static_cast<char>(static_cast<uint8_t>(targets.size()) ^ countMask);
  for (uint32_t t : targets) m += Le(t ^ idMask, 4);
  return m + Le(7, 4) + "\x01";
}

TEST(DemoBattle, HitReportsLowerTheTargetsLivesAndKnockNpcsOutAtTheSecondHit) {
  testserver::DemoBattleState state;
  state.OwnLife = testserver::DemoOwnLife;
  const uint32_t dummy = 100009001u, sparrer = 100109002u;
  state.Npcs = {{static_cast<int32_t>(dummy), 300, 300, 0, 0}, {static_cast<int32_t>(sparrer), 500, 500, 0, 0}};
  std::string line;
  auto lives = testserver::ApplyHitReport(state, Hit(216, testserver::DemoOwnId, {dummy}), line);
  ASSERT_EQ(lives.size(), 1u);
  EXPECT_EQ(lives[0], std::string(1, '\0') + Le(dummy, 4) + Le(150, 4));
  EXPECT_NE(line.find("attacker=" + std::to_string(testserver::DemoOwnId)), std::string::npos);
  testserver::ApplyHitReport(state, Hit(223, testserver::DemoOwnId, {dummy, sparrer}), line);
  EXPECT_EQ(state.Npcs[0].Life, 0);
  EXPECT_EQ(state.Npcs[1].Life, 250);
  // An NPC's hit on the own fighter never takes its last point.
  for (int i = 0; i < 30; ++i) testserver::ApplyHitReport(state, Hit(223, sparrer, {testserver::DemoOwnId}), line);
  EXPECT_EQ(state.OwnLife, 1);
  // Short or miscounted reports change nothing.
  EXPECT_TRUE(testserver::ApplyHitReport(state, Hit(216, 1, {}).substr(0, 4), line).empty());
  EXPECT_TRUE(testserver::ApplyHitReport(state, Hit(216, 1, {sparrer}).substr(0, 9), line).empty());
  EXPECT_EQ(state.Npcs[1].Life, 250);
}

TEST(DemoBattle, TheNpcReportNamesTheNpcsThatGetTheirSpeed) {
  std::string report = std::string(1, '\xDA') + Le(0, 4) + "\x02" + "\x05";
  report += Le(100009001u, 4) + std::string(6, '\0') + Le(100109002u, 4) + std::string(6, '\0');
  EXPECT_EQ(testserver::NpcIdsOfReport(report), (std::vector<int32_t>{100009001, 100109002}));
  EXPECT_TRUE(testserver::NpcIdsOfReport(report.substr(0, 20)).size() == 1u);
  const std::string speed = testserver::DemoNpcSpeed({{100009001, 300, 300, 0, 0}});
  EXPECT_EQ(speed, Le(1, 2) + Le(100009001u, 4) + std::string(1, static_cast<char>(testserver::DemoNpcDelay)) +
                       std::string(1, static_cast<char>(testserver::DemoNpcRange)));
}

// A client that leaves mid-fight leaves its battle running on the server;
// a new login drops it, so that its silence does not end a battle of the
// new session minutes later and send it back onto the village.
TEST(DemoBattle, ALoginDropsTheBattleTheLastSessionLeftRunning) {
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoState state;
  state.InGame = true;
  testserver::Request walk;
  walk.type = 6;
  walk.message = Walk(770, 900);
  testserver::DemoRespond(server, walk, state);
  ASSERT_TRUE(state.Battle.InBattle);
  ASSERT_TRUE(state.Battle.Event);
  testserver::Request login;
  login.type = 1;
  login.message = std::string{'\x01', '\0', '\x05', '\0'} + "demo1";
  testserver::DemoRespond(server, login, state);
  EXPECT_FALSE(state.Battle.InBattle);
  EXPECT_FALSE(state.Battle.Event);
  lines.clear();
  testserver::DemoBattleTick(server, state.Battle, state.NowMs + testserver::DemoBattleSilenceMs);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
