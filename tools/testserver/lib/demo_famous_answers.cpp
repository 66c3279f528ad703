/*
 * Plays the server's part in the famous battle: lobby, camps, start, purchases and the marks shown
 * in the fight. DemoFamousAnswer turns a request into a list of messages and changes the state on
 * the way; DemoAnswerFamousBattle sends and prints them. DemoFamousBattleMarks watches the other
 * requests and acts on what a start left in the shared DemoFamousState. Spoils lives there too,
 * lowered by purchases and told again after each battle.
 */
#include "demo_famous_answers.h"
#include "demo_answers.h"

#include <cstdio>

#include "demo_life.h"
#include "demo_scene.h"
#include "features/events/famous_spoils.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Nine bytes a match. For the first match a, b and c are 3, 2 and 1, its six players.
std::string MatchEntry(int match, int32_t opener, int a, int b, int c, int started) {
  return B(match) + Le(static_cast<uint32_t>(opener), 4) + B(a) + B(b) + B(c) +
         B(started);
}

std::string Joined(int32_t id, int camp) { return B(34) + B(1) + Le(static_cast<uint32_t>(id), 4) + B(camp); }

}  // namespace

std::string DemoFamousSpoilsMessage(const DemoFamousState& state) {
  // The spoils travel as 16 bits, so the balance has to stay between 0 and 65535.
  return B(39) + Le(static_cast<uint32_t>(state.Spoils), 2);
}

std::vector<std::pair<int, std::string>> DemoFamousAnswer(const std::string& m, int32_t ownId, DemoFamousState& state) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x31) return {};
  // Bytes past the end read as 0, so a short request falls into a harmless value; cases that need
  // the real bytes check the size themselves.
  const auto at = [&m](size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; };
  switch (at(1)) {
    case 0x16:
      // The lobby comes first, since the two joins after it fill its camps.
      return {{50, B(32) + B(1) + B(3) + Le(120, 2)},
              {50, Joined(DemoWalkerA, 2)},
              {50, Joined(DemoWalkerB, 3)}};
    case 0x17:
      return {{50, B(33) + B(at(2)) + Le(90, 2) + Le(DemoWalkerA, 4) + B(1)}};
    // The camp is byte 3; the match number in byte 2 is not looked at.
    case 0x18: return {{50, Joined(ownId, at(3))}};
    case 0x19: return {{50, B(35) + Le(static_cast<uint32_t>(ownId), 4)}};
    case 0x1A:
      if (m.size() < 5) return {};
      // The two value bytes are sent back as they came, which is why five bytes are required.
      return {{50, B(36) + m.substr(3, 2)}};
    case 0x1B:
      // Only 2 is a start and arms the marks. Any other value, such as the cancel's 1, gets the
      // same answer and leaves an earlier start armed. Resetting the count makes the marks begin
      // again at the next own act.
      if (at(3) == 2) {
        state.Started = true;
        state.ActsSeen = 0;
      }
      return {{50, B(37)}};
    case 0x1C:
      if (at(2) == 1)
        return {{50, DemoFamousSpoilsMessage(state)},
                {50, B(31) + MatchEntry(1, DemoWalkerA, 3, 2, 1, 0) + MatchEntry(2, DemoWalkerB, 4, 4, 0, 1)}};
      if ((at(2) == 2 || at(2) == 3) && m.size() >= 5) {
        // The prices of the client's tables; what the spoils do not cover
        // is refused by leaving them as they are.
        const uint16_t n = static_cast<uint16_t>(at(3) | at(4) << 8);
        // -1 stands for "not for sale", so that an unknown number is refused while a price of 0
        // would still pass.
        int32_t price = -1;
        // The range check guards the table index: 58003 reads row 3, and 58019 is the last number
        // allowed.
        if (at(2) == 2 && n >= 58000 && n <= 58019) price = FamousCharacterTable[n - 58000U].Price;
        for (const FamousShopEntry& e : FamousShopTable)
          if (at(2) == 3 && e.ItemId == n) price = e.Price;
        // With 250 spoils a price of 100 leaves 150, and a price of 300 leaves 250. The answer has
        // the same form either way, so only the balance tells the client the outcome.
        if (price >= 0 && state.Spoils >= price) state.Spoils -= price;
        return {{50, DemoFamousSpoilsMessage(state)}};
      }
      return {};
    default:
      return {};
  }
}

bool DemoAnswerFamousBattle(TestServer& server, const std::string& m, int32_t ownId, DemoFamousState& state) {
  // This call already books the purchase or the start, so it must run just once for each request.
  const auto answer = DemoFamousAnswer(m, ownId, state);
  if (answer.empty()) return false;
  // The lobby names only members that stand on the player's map: off the
  // village, where they stroll, 柳青 and 石磊 come up beside the envoy first.
  const uint16_t map = server.SceneMap();
  // An answer that is not empty proves that the request has at least two bytes, so m[1] can be
  // read here.
  if (static_cast<uint8_t>(m[1]) == 0x16 && map != DemoSceneMap) {
    const DemoSpot envoy = DemoSpotBelow("名门之战使者");
    const bool atEnvoy = map == envoy.Map;
    // On the envoy's map the two stand 48 to the left and right of the envoy, on any other map
    // around the demo's own spot.
    const uint16_t x = atEnvoy ? envoy.X : DemoX, y = atEnvoy ? envoy.Y : DemoY;
    server.Send(2, DemoShownCharacter(DemoWalkerA, map, static_cast<uint16_t>(x - 48), y, "柳青") +
                       DemoShownCharacter(DemoWalkerB, map, static_cast<uint16_t>(x + 48), y, "石磊"));
  }
  for (const auto& [type, payload] : answer) server.Send(type, payload);
  if (server.OnLine) {
    std::string line = "famous battle request:";
    for (unsigned char c : m.substr(0, 8)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", c);
      line += hex;
    }
    server.OnLine(line + " answered");
  }
  return true;
}

void DemoFamousBattleMarks(TestServer& server, const Request& request, bool inBattle, int32_t ownId,
                           DemoFamousState& state) {
  // Every battle's start clears the client's count of the spoils: the
  // server tells it again once the battle is over.
  if (state.WasInBattle && !inBattle) {
    // Runs once for each battle, at the first request that finds it over, because the flag is
    // renewed just below.
    server.Send(50, DemoFamousSpoilsMessage(state));
    if (server.OnLine) server.OnLine("famous spoils after the battle: " + std::to_string(state.Spoils) + " (50/39)");
  }
  // Must come before the returns that follow: otherwise a battle without a start, or a request of
  // another type, would leave the flag stale and the spoils would not be restated.
  state.WasInBattle = inBattle;
  if (!state.Started || !inBattle || request.type != 215) return;
  const std::string m = request.message;
  // Only the own acts (an NPC's act carries its id of 100,000,000 and more).
  if (m.size() >= 5) {
    // The id is in bytes 1 to 4, low byte first. The top byte is widened before its shift, as
    // shifting it as an int could run into the sign bit.
    const uint32_t id = static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8 | static_cast<uint8_t>(m[3]) << 16 |
                        static_cast<uint32_t>(static_cast<uint8_t>(m[4])) << 24;
    // An NPC's act leaves before the count. An act too short to carry an id is counted as an own
    // one.
    if (id >= 100000000u) return;
  }
  const std::string own = Le(static_cast<uint32_t>(ownId), 4);
  ++state.ActsSeen;
  std::vector<std::pair<int, std::string>> out;
  // The first own act brings shield, loss and hit together, the second nothing, the third the
  // shield's end.
  if (state.ActsSeen == 1) {
    out.push_back({50, B(79) + own + B(3) + Le(1, 2) + Le(500, 4) + Le(0, 2)});
    out.push_back({50, B(81) + own + Le(320, 4)});
    out.push_back({50, B(84) + own + own + Le(88, 4)});
  } else if (state.ActsSeen == 3) {
    out.push_back({50, B(85) + own + B(3) + B(2)});
    // Disarms the marks, so they show once for each start. If the battle ends sooner, they go on
    // in the next one, as the count is kept.
    state.Started = false;
  }
  for (const auto& [type, payload] : out) server.Send(type, payload);
  if (!out.empty() && server.OnLine)
    server.OnLine("famous battle marks: " + std::to_string(out.size()) + " sent after own act " +
                  std::to_string(state.ActsSeen));
}

DemoAnswerSet DemoFamousAnswersRows() {
  DemoAnswerSet set{"demo_famous_answers.cpp", {}};
  // The marks watch the own acts (215) and the end of any battle.
  const auto famousBattleMarks = +[](DemoCall& c) {
    DemoFamousBattleMarks(c.server, c.request, c.state.Battle.InBattle, c.OwnId(), c.state.Famous);
  };
  set.Watch("famous battle marks", DemoWhen::InGame, famousBattleMarks);
  const auto famousBattle = +[](DemoCall& c) {
    return DemoAnswerFamousBattle(c.server, c.Message(), c.OwnId(), c.state.Famous);
  };
  // 49 is the 0x31 that DemoFamousAnswer checks, and the range covers exactly the cases of its
  // switch.
  set.Add("famous battle", 49, 0x16, 0x1C, DemoWhen::InGame, famousBattle);
  return set;
}

}  // namespace testserver
