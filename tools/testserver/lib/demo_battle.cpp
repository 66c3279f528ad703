#include "demo_battle.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <algorithm>
#include <iterator>

#include "demo_contest_answers.h"
#include "demo_scene.h"
#include "net/protocol_profile.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

// The check bytes of the commands the own fighter sends in this battle,
// and the serials of every command that carries one (each serial must
// follow the last one the server read).
void AddBattleGuards(TestServer& server, int32_t ownId) {
  using protocol_profile::CheckSelector;
  // Outside a battle the demo reads no serials, while the client numbers
  // its walks, event reports and item requests all the same: the battle's
  // first serial follows the last one the client sent, not the last one
  // this server read.
  server.RebaseSerials();
  // Nor does it read the serials of the other requests sent during a
  // battle (the map's reports, item and party requests, the battle commands
  // it has no rule for), which the client numbers in the same sequence.
  server.ReadsSomeSerialsOnly = true;
  // The acts (215) and the hit reports (216, 223) carry serials too: the
  // server follows them (the serial of a hit report comes after its masked
  // target list), so that the serial of a later command is judged against
  // the last one sent.
  GuardRule acts;
  acts.type = 215;
  acts.place = [](const std::string&) { return std::pair{22, -1}; };
  server.AddGuardRule(acts);
  const uint8_t countMask = protocol_profile::BattleCountMask(static_cast<uint32_t>(ownId), DemoBattleSeed);
  for (int type : {216, 223}) {
    GuardRule hits;
    hits.type = type;
    hits.place = [countMask](const std::string& m) {
      if (m.size() < 6) return std::pair{-1, -1};
      const int n = static_cast<uint8_t>(m[5]) ^ countMask;
      return std::pair{6 + 4 * n, -1};
    };
    server.AddGuardRule(hits);
  }
  server.AddGuardRule({211, -1, -1, 7, [](const std::string& m) {
                         return m.size() >= 7 ? CheckSelector(211, {static_cast<uint8_t>(m[5]), static_cast<uint8_t>(m[6])})
                                              : 0u;
                       }});
  server.AddGuardRule({222, -1, 6, 10, [](const std::string& m) {
                         return m.size() >= 10 ? CheckSelector(222, {static_cast<uint8_t>(m[5])}, U32At(m, 6)) : 0u;
                       }});
  for (int type : {229, 230})
    server.AddGuardRule({type, -1, 2, 6, [type](const std::string& m) {
                           return m.size() >= 6 ? CheckSelector(static_cast<uint8_t>(type), {}, U32At(m, 2)) : 0u;
                         }});
}

// Every battle message the server sends is printed with its type and size.
void SendPrinted(TestServer& server, int type, const std::string& payload) {
  Line(server, "battle send " + std::to_string(type) + " len=" + std::to_string(payload.size()));
  server.Send(type, payload);
}

void EndBattle(TestServer& server, DemoBattleState& state, const std::string& why) {
  state.InBattle = false;
  Line(server, "battle end (" + why + ")");
  // The scene change back onto the map ends the battle on the client.
  Line(server, "battle send 8 scene change");
  SendDemoScene(server);
  // The sparring leaves the player whole: the qi (attribute 24) back at its
  // full, so that the next fight does not start on the last one's 1.
  Line(server, "battle send 123 qi " + std::to_string(DemoRoleQi));
  server.Send(123, std::string{static_cast<char>(24), '\x01'} + Le(static_cast<uint32_t>(DemoRoleQi), 4));
  if (!state.Event) return;
  state.Event = false;
  for (const std::string& row : DemoEventFightAftermath()) {
    Line(server, "event fight send 188/" + std::to_string(static_cast<uint8_t>(row[0])));
    server.Send(188, row);
  }
}

// Whether a running event battle has no NPC standing.
bool EventNpcsFell(const DemoBattleState& state) {
  if (!state.InBattle || !state.Event || state.Npcs.empty()) return false;
  return std::all_of(state.Npcs.begin(), state.Npcs.end(), [](const DemoBattleNpc& n) { return n.Life <= 0; });
}

std::string LifeRecord(int32_t id, int32_t life) {
  return std::string(1, '\0') + Le(static_cast<uint32_t>(id), 4) + Le(static_cast<uint32_t>(life), 4);
}

int32_t Lowered(int32_t life, int32_t max, int32_t percent, int32_t floor) {
  const int32_t hit = std::max(1, max * percent / 100);
  return std::max(floor, life - hit);
}

}  // namespace

int32_t DemoNpcMaxLife(int32_t kind) {
  if (kind == 9001) return 300;
  if (kind == 9002) return 500;
  return 100;
}

std::vector<int32_t> NpcIdsOfReport(const std::string& m) {
  std::vector<int32_t> ids;
  if (m.size() < 7) return ids;
  const size_t count = static_cast<uint8_t>(m[5]);
  for (size_t k = 0; k < count && 7 + 10 * k + 4 <= m.size(); ++k) ids.push_back(static_cast<int32_t>(U32At(m, 7 + 10 * k)));
  return ids;
}

std::string DemoNpcSpeed(const std::vector<DemoBattleNpc>& npcs) {
  std::string p = Le(static_cast<uint32_t>(npcs.size()), 2);
  for (const DemoBattleNpc& n : npcs)
    p += Le(static_cast<uint32_t>(n.Id), 4) + static_cast<char>(DemoNpcDelay) + static_cast<char>(DemoNpcRange);
  return p;
}

bool ReadHitReport(const std::string& m, int32_t ownId, int32_t& attacker, std::vector<int32_t>& targets) {
  const uint32_t idMask = protocol_profile::BattleIdMask(static_cast<uint32_t>(ownId), DemoBattleSeed);
  const uint8_t countMask = protocol_profile::BattleCountMask(static_cast<uint32_t>(ownId), DemoBattleSeed);
  if (m.size() < 6) return false;
  attacker = static_cast<int32_t>(U32At(m, 1) ^ idMask);
  const size_t n = static_cast<uint8_t>(m[5]) ^ countMask;
  if (m.size() < 6 + 4 * n + 5) return false;
  targets.clear();
  for (size_t k = 0; k < n; ++k) targets.push_back(static_cast<int32_t>(U32At(m, 6 + 4 * k) ^ idMask));
  return true;
}

std::vector<std::string> ApplyHitReport(DemoBattleState& state, const std::string& m, std::string& line) {
  std::vector<std::string> out;
  int32_t attacker = 0;
  std::vector<int32_t> targets;
  const int type = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
  const int32_t ownId = state.OwnId != 0 ? state.OwnId : DemoOwnId;
  if (!ReadHitReport(m, ownId, attacker, targets)) {
    line = "battle hit " + std::to_string(type) + " unreadable";
    return out;
  }
  line = "battle hit " + std::to_string(type) + " attacker=" + std::to_string(attacker) + " targets=" +
         std::to_string(targets.size());
  for (int32_t id : targets) {
    if (id == ownId) {
      state.OwnLife = Lowered(state.OwnLife, DemoOwnLife, DemoOwnHitSharePercent, 1);
      line += " own=" + std::to_string(state.OwnLife);
      out.push_back(LifeRecord(id, state.OwnLife));
      continue;
    }
    for (DemoBattleNpc& n : state.Npcs)
      if (n.Id == id && n.Life > 0) {
        n.Life = Lowered(n.Life, n.MaxLife, DemoHitSharePercent, 0);
        line += " " + std::to_string(id) + "=" + std::to_string(n.Life);
        out.push_back(LifeRecord(id, n.Life));
      }
  }
  return out;
}

std::string DemoBattleStart(uint8_t kind, int32_t number) {
  std::string p;
  p += Le(1, 2);                       // start word
  p += Le(300, 4);                     // opponent value
  p += '\0';                                // not thinker: 235 follows the join
  p += std::string(2, '\0');                // fight bytes A, B
  p += static_cast<char>(kind);             // battle kind
  p += std::string(2, '\0');                // fight byte C, fight mode
  p += Le(static_cast<uint32_t>(number), 4);
  p += Le(DemoBattleSeed, 4);
  p += Le(0, 2);                       // no map event
  p += Le(0, 2);                       // no opponent NPC
  return p;
}

std::string DemoBattleJoin(int32_t ownId) {
  std::string p = Le(1, 2);        // one record of 20 bytes
  p += Le(static_cast<uint32_t>(ownId), 4);
  p += '\x01';                          // camp 1
  p += std::string(2, '\0');            // row, column (the client places)
  p += '\x06';                          // facing right
  p += Le(100, 4);                  // life
  p += Le(0, 2);                    // look
  p += '\0';                            // status bits
  p += '\0';                            // drawn
  p += Le(0, 4);                    // no owner
  return p;
}

std::vector<DemoBattleNpc> DemoEventBattleNpcs() {
  // The sparring set's two NPCs in slots 0 and 1 on the second camp's cells.
  std::vector<DemoBattleNpc> npcs;
  const struct {
    int32_t kind, row, column;
  } placed[] = {{9001, 12, 18}, {9002, 11, 19}};
  for (size_t slot = 0; slot < std::size(placed); ++slot) {
    const int32_t max = DemoNpcMaxLife(placed[slot].kind);
    npcs.push_back({100000000 + static_cast<int32_t>(slot) * 100000 + placed[slot].kind, max, max, placed[slot].row,
                    placed[slot].column});
  }
  return npcs;
}

std::string DemoEventBattleJoin(int32_t ownId, const std::vector<DemoBattleNpc>& npcs) {
  std::string p = Le(static_cast<uint32_t>(1 + npcs.size()), 2) + DemoBattleJoin(ownId).substr(2);
  // The own record's row and column (after its count, id and camp).
  p[7] = static_cast<char>(DemoEventOwnRow);
  p[8] = static_cast<char>(DemoEventOwnColumn);
  for (const DemoBattleNpc& n : npcs) {
    p += Le(static_cast<uint32_t>(n.Id), 4);
    p += '\x02';  // camp 2
    p += static_cast<char>(n.Row);
    p += static_cast<char>(n.Column);
    p += '\x02';  // facing left
    p += Le(static_cast<uint32_t>(n.Life), 4);
    p += Le(0, 2);  // look
    p += '\0';          // status bits
    p += '\0';          // drawn
    p += Le(0, 4);  // no owner
  }
  return p;
}

std::string DemoBattleJoin() { return DemoBattleJoin(DemoOwnId); }
std::string DemoBattleSpeed() { return DemoBattleSpeed(DemoOwnId); }
std::string DemoBattleLife(int32_t life) { return DemoBattleLife(life, DemoOwnId); }

std::string DemoBattleThinker() { return std::string(1, '\x01'); }

std::string DemoFleeResult() { return std::string(1, '\x01'); }

std::string DemoBattleSpeed(int32_t ownId) {
  return Le(1, 2) + Le(static_cast<uint32_t>(ownId), 4) + static_cast<char>(DemoOwnDelay) +
         static_cast<char>(DemoOwnRange);
}

std::string DemoBattleLife(int32_t life, int32_t ownId) {
  return std::string(1, '\0') + Le(static_cast<uint32_t>(ownId), 4) + Le(static_cast<uint32_t>(life), 4);
}

std::string DescribeNpcReport(const std::string& m) {
  // type, sum (4), count, check byte, 10-byte records.
  if (m.size() < 7) return "short";
  uint32_t sum = 0;
  for (size_t i = 5; i < m.size(); ++i) sum += static_cast<uint8_t>(m[i]);
  const size_t count = static_cast<uint8_t>(m[5]);
  const bool sized = m.size() == 7 + 10 * count;
  return "npcs=" + std::to_string(count) + (U32At(m, 1) == sum && sized ? " sum ok" : " sum bad");
}

namespace {

bool WalkEndsIn(const std::string& walk, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (walk.size() < 9 || static_cast<uint8_t>(walk[0]) != 6) return false;
  const int32_t x = static_cast<uint8_t>(walk[5]) | static_cast<uint8_t>(walk[6]) << 8;
  const int32_t y = static_cast<uint8_t>(walk[7]) | static_cast<uint8_t>(walk[8]) << 8;
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

bool WalksIntoSparringSquare(const std::string& walk) {
  return WalkEndsIn(walk, SparLeft, SparTop, SparRight, SparBottom);
}

bool WalksIntoEventSparringSquare(const std::string& walk) {
  return WalkEndsIn(walk, EventSparLeft, EventSparTop, EventSparRight, EventSparBottom);
}

std::vector<std::string> DemoEventFightRows(const DemoBattleState& state) {
  const int32_t own = state.OwnId != 0 ? state.OwnId : DemoOwnId;
  std::string lives(1, static_cast<char>(42));
  lives += Le(static_cast<uint32_t>(own), 4) + Le(static_cast<uint32_t>(state.OwnLife), 4);
  for (const DemoBattleNpc& n : state.Npcs)
    lives += Le(static_cast<uint32_t>(n.Id), 4) + Le(static_cast<uint32_t>(n.Life), 4);
  std::string poison(1, static_cast<char>(31));
  poison += Le(static_cast<uint32_t>(own), 4) + static_cast<char>(DemoEventPoisonKind);
  std::string tag(1, static_cast<char>(48));
  tag += static_cast<char>(DemoEventTagRow);
  tag += static_cast<char>(DemoEventTagColumn);
  tag += Le(DemoEventTagValue, 2);
  std::string boss(1, static_cast<char>(131));
  boss += Le(static_cast<uint32_t>(DemoEventBoss), 4) + static_cast<char>(DemoEventBossStage);
  return {lives, poison, tag, boss};
}

std::vector<std::string> DemoEventFightAftermath() {
  const auto sub = [](int code, std::string body) { return std::string(1, static_cast<char>(code)) + body; };
  return {sub(91, {static_cast<char>(DemoEventCharm), '\x01'}), sub(95, {static_cast<char>(DemoEventPill), '\x01'}),
          sub(92, Le(DemoEventTradePoints, 2))};
}

bool DemoBattleRespond(TestServer& server, const Request& request, DemoBattleState& state, uint64_t nowMs) {
  const std::string& m = request.message;
  // The own fighter is the state's own character (the demo's by default).
  const int32_t own = state.OwnId != 0 ? state.OwnId : DemoOwnId;
  if (!state.InBattle) {
    // The squares are the village's: a walk on another map over the same
    // pixels starts nothing.
    const bool village = server.SceneMap() == 0 || server.SceneMap() == DemoSceneMap;
    const bool event = request.type != 48 && village && WalksIntoEventSparringSquare(m);
    if (request.type != 48 && !event && !(village && WalksIntoSparringSquare(m))) return false;
    state.InBattle = true;
    state.Event = event;
    state.LastCommandMs = nowMs;
    AddBattleGuards(server, own);
    const uint8_t kind = event ? DemoEventBattleKind : DemoBattleKind;
    const int32_t number = event ? DemoEventBattleNumber : DemoBattleNumber;
    Line(server, "battle start kind=" + std::to_string(kind) + " number=" + std::to_string(number));
    SendPrinted(server, 209, DemoBattleStart(kind, number));
    // The thinker role comes with the join, in the same write, so that the
    // client's first battle frame already decides for the NPCs.
    // The event battle brings its NPCs in with the own fighter.
    state.Npcs = event ? DemoEventBattleNpcs() : std::vector<DemoBattleNpc>{};
    const std::string join = event ? DemoEventBattleJoin(own, state.Npcs) : DemoBattleJoin(own);
    Line(server, "battle send 220 len=" + std::to_string(join.size()));
    Line(server, "battle send 235 len=1 thinker");
    server.SendJoined({{220, join}, {235, DemoBattleThinker()}});
    SendPrinted(server, 213, DemoBattleSpeed(own));
    // An event battle takes no range from the speed message: the trap-kind
    // row (169/70, kind 0) gives the own fighter its range of 4.
    if (event) {
      Line(server, "event fight send 169/70");
      server.Send(169, std::string{static_cast<char>(70), '\0'});
    }
    SendPrinted(server, 198, std::string());
    state.OwnRow = event ? DemoEventOwnRow : 0;
    state.OwnColumn = event ? DemoEventOwnColumn : 0;
    state.OwnLife = DemoOwnLife;
    return request.type == 48;
  }
  if (request.type < 210 || request.type > 249) return false;
  state.LastCommandMs = nowMs;
  switch (request.type) {
    case 211:
      // The own move carries its cell as it is (only NPC moves are masked).
      if (m.size() >= 7) {
        state.OwnRow = static_cast<uint8_t>(m[5]);
        state.OwnColumn = static_cast<uint8_t>(m[6]);
        Line(server, "battle move row=" + std::to_string(state.OwnRow) + " column=" + std::to_string(state.OwnColumn));
      }
      SendPrinted(server, 198, std::string());
      break;
    case 215: {
      Line(server, "battle command 215 len=" + std::to_string(m.size()));
      // An NPC's act (the thinker's): printed; its hit report follows.
      if (m.size() >= 5 && U32At(m, 1) >= 100000000u) {
        Line(server, "battle npc act id=" + std::to_string(U32At(m, 1)) +
                         (m.size() >= 6 ? " code=" + std::to_string(static_cast<uint8_t>(m[5])) : std::string()));
        break;
      }
      // The own act: its action code, move and the prepared item it uses
      // (a hidden weapon, pill or battle item), as the player chose them.
      if (m.size() >= 28)
        Line(server, "battle own act code=" + std::to_string(static_cast<uint8_t>(m[5])) + " move=" +
                         std::to_string(U32At(m, 7)) + " item=" +
                         std::to_string(static_cast<uint8_t>(m[17]) | static_cast<uint8_t>(m[18]) << 8));
      const int32_t life = state.OwnLife - DemoCounterDamage < 1 ? 1 : state.OwnLife - DemoCounterDamage;
      if (life != state.OwnLife) {
        state.OwnLife = life;
        Line(server, "battle life own=" + std::to_string(life));
        SendPrinted(server, 216, DemoBattleLife(life, own));
      }
      SendPrinted(server, 198, std::string());
      break;
    }
    case 222:
      Line(server, "battle command 222 len=" + std::to_string(m.size()));
      SendPrinted(server, 198, std::string());
      break;
    case 249:
      // The flight always succeeds: the client ends the fight (result 6)
      // and reports it; the report brings the map back.
      Line(server, "battle flee len=" + std::to_string(m.size()));
      SendPrinted(server, 249, DemoFleeResult());
      break;
    case 210:
    case 217:
    case 219:
      Line(server, "battle set-up command " + std::to_string(request.type) + " len=" + std::to_string(m.size()));
      break;
    case 218: {
      Line(server, "battle set-up command 218 " + DescribeNpcReport(m));
      // The event battle keeps the NPCs it brought in.
      if (!state.Event) {
        state.Npcs.clear();
        for (int32_t id : NpcIdsOfReport(m)) {
          const int32_t max = DemoNpcMaxLife(id % 100000);
          state.Npcs.push_back({id, max, max, 0, 0});
        }
      }
      if (!state.Npcs.empty()) SendPrinted(server, 213, DemoNpcSpeed(state.Npcs));
      if (state.Event)
        for (const std::string& row : DemoEventFightRows(state)) {
          Line(server, "event fight send 169/" + std::to_string(static_cast<uint8_t>(row[0])));
          server.Send(169, row);
        }
      break;
    }
    case 212:
      if (m.size() >= 7)
        Line(server, "battle npc move id=" + std::to_string(U32At(m, 1)) + " row=" +
                         std::to_string(static_cast<uint8_t>(m[5])) + " column=" + std::to_string(static_cast<uint8_t>(m[6])));
      break;
    case 216:
    case 223: {
      std::string line;
      const std::vector<std::string> lives = ApplyHitReport(state, m, line);
      Line(server, line);
      for (const std::string& p : lives) SendPrinted(server, 216, p);
      if (EventNpcsFell(state)) EndBattle(server, state, "event won");
      break;
    }
    case 229:
    case 230: {
      const uint8_t mask = protocol_profile::BattleOutcomeMask(static_cast<uint32_t>(own), DemoBattleSeed);
      const int outcome = m.size() >= 2 ? (static_cast<uint8_t>(m[1]) ^ mask) : -1;
      Line(server, "battle result " + std::to_string(request.type) + " outcome=" + std::to_string(outcome));
      EndBattle(server, state, "result");
      if (request.type == 229 && outcome == 1) DemoContestBattleWon(server);
      break;
    }
    default:
      Line(server, "battle command " + std::to_string(request.type) + " len=" + std::to_string(m.size()));
      break;
  }
  return true;
}

void DemoBattleTick(TestServer& server, DemoBattleState& state, uint64_t nowMs) {
  if (EventNpcsFell(state)) EndBattle(server, state, "event won");
  else if (state.InBattle && nowMs - state.LastCommandMs >= DemoBattleSilenceMs) EndBattle(server, state, "silence");
}

DemoAnswerSet DemoBattleRows() {
  DemoAnswerSet set{"demo_battle.cpp", {}};
  const auto battle = +[](DemoCall& c) {
    return DemoBattleRespond(c.server, c.request, c.state.Battle, c.state.NowMs);
  };
  set.AddTypes("battle", {6, 48}, DemoWhen::InGame, battle);
  // Every command of a running battle.
  for (int type = 210; type <= 249; ++type) set.Add("battle", type, kAnySub, kAnySub, DemoWhen::InGame, battle);
  return set;
}

}  // namespace testserver
