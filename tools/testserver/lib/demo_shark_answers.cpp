/*
 * Plays the server's part of the shark games: requests of type 159 change a DemoSharkState and are
 * mostly answered with type 172, whose first byte is a sub-code. Starting a game notes its kind
 * and time, reports add up in Reported, and the end request turns them into training. Getting
 * ready in the race room plans the whole race at once as timed payloads. StepDemoSharks sends
 * those as they fall due, so it has to be called repeatedly, on the same clock as the requests.
 */
#include "demo_shark_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "demo_life.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Copies the double's bytes in the host's own order, so the result is little-endian only on a
// little-endian machine.
std::string ShDouble(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

void ShPrint(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("demo: " + line);
}

// The record has a fixed size: a length byte, then at most 16 name bytes, which keeps the name
// clear of the fields from byte 17 on.
std::string SharkRecord(const DemoShark& k) {
  std::string r(74, '\0');
  const std::string name = k.Name.substr(0, 16);
  r[0] = static_cast<char>(name.size());
  std::copy(name.begin(), name.end(), r.begin() + 1);
  r[17] = 1;
  for (int i = 0; i < 4; ++i) r[21 + i] = static_cast<char>(k.Values[i]);
  r[25] = static_cast<char>(k.Fullness);
  r[26] = static_cast<char>(k.Colour);
  r.replace(27, 2, Le(k.Training, 2));
  r[29] = static_cast<char>(k.Points);
  r[32] = static_cast<char>(k.TrainingsToday);
  r[33] = static_cast<char>(k.GamesToday);
  return r;
}

constexpr uint16_t kOpenRoom = 1;    // 柳青's room, with 石磊
constexpr uint16_t kRacingRoom = 2;  // the visitor's, racing

std::string RoomEntry(uint16_t number, uint8_t racing, int32_t owner, uint8_t players, uint8_t max) {
  return Le(number, 2) + B(racing) + Le(static_cast<uint32_t>(owner), 4) + B(players) + B(max) +
         B(0) + Le(0, 4);
}

// Makes 26 bytes (4 + 17 + 2 + 2 + 1). The name must be 16 bytes at most: a longer one would
// stretch the record and shift what follows it.
std::string RoomPlayer(int32_t id, const std::string& shark, uint16_t wins, uint16_t losses, bool ready) {
  std::string name(17, '\0');
  name[0] = static_cast<char>(shark.size());
  name.replace(1, shark.size(), shark);
  return Le(static_cast<uint32_t>(id), 4) + name + Le(wins, 2) + Le(losses, 2) + B(ready ? 1 : 0);
}

// The head takes 14 bytes and the three players 78, so the resize fills the last 52 of the 144
// with zeros.
std::string RoomRecord(const DemoSharkState& s, int32_t ownId, bool ownReady) {
  std::string r = Le(kOpenRoom, 2) + std::string(6, '\0') + B(3) + B(0) + Le(0, 4);
  r += RoomPlayer(DemoWalkerA, "青龙", 5, 2, true);
  r += RoomPlayer(DemoWalkerB, "黑石", 3, 4, true);
  r += RoomPlayer(ownId, s.Shark.Name, 0, 0, ownReady);
  r.resize(144, '\0');
  return r;
}

// The race: three sharks, three stages of 600; each progress message moves
// them by their speeds; the walker's shark bites 柳青's midway.
void PlanRace(DemoSharkState& s, int32_t ownId) {
  // A new plan drops what an earlier race had not sent yet, and the index must go back to 0 with
  // it.
  s.Race.clear();
  s.RaceNext = 0;
  struct Racer {
    int32_t Id;
    uint8_t Lane, Colour;
    double Speed;
    int32_t Stage = 1, Distance = 0;
  };
  // The first walker has to stay at index 0, as the bite below slows racers[0].
  std::vector<Racer> racers = {{DemoWalkerA, 1, 1, 42}, {ownId, 2, s.Shark.Colour, 45}, {DemoWalkerB, 3, 4, 40}};
  std::string field = B(1) + B(2) + B(3);
  for (const Racer& r : racers)
    field += B(r.Lane) + Le(static_cast<uint32_t>(r.Id), 4) + B(r.Colour) + ShDouble(r.Speed);
  s.Race.push_back({0, B(28) + field});
  std::vector<int32_t> finished;
  uint64_t at = 5500;
  // The loop ends once all three have finished; 60 steps is the upper bound. With these speeds the
  // player's shark moves 72 a step and needs 25 steps for 1800, the second walker's moves 64 and
  // needs 29, and the bitten one moves 67 for nine steps, then 57, and needs 30.
  for (int step = 0; step < 60 && finished.size() < racers.size(); ++step, at += 700) {
    std::string progress = B(32);
    for (Racer& r : racers) {
      if (r.Stage <= 3) {
        r.Distance += static_cast<int32_t>(r.Speed * 1.6);
        if (r.Distance >= 600) {
          // The distance beyond 600 carries over into the next stage. Past stage 3 the shark stops
          // moving and is reported as standing at 600 of stage 3.
          r.Distance -= 600;
          if (++r.Stage > 3) finished.push_back(r.Id);
        }
      }
      progress += Le(static_cast<uint32_t>(r.Id), 4) + ShDouble(r.Speed) +
                  B(std::min(r.Stage, 3)) + Le(static_cast<uint16_t>(r.Stage > 3 ? 600 : r.Distance), 2);
    }
    s.Race.push_back({at, progress});
    if (step == 8) {
      // Placed 100 ms after this step's progress and 600 ms before the next, which keeps the plan
      // in time order, as StepDemoSharks needs.
      s.Race.push_back({at + 100, B(37) + Le(DemoWalkerB, 4) + Le(DemoWalkerA, 4)});
      s.Race.push_back({at + 100, B(36) + Le(DemoWalkerA, 4)});
      racers[0].Speed -= 6;  // bitten: slower
    }
  }
  std::string result = B(33);
  // The shark that finished first gets the pair 1, 0 and each other one 0, 1. After 30 steps the
  // time stands at 26500, so the result is due at 28000 ms.
  for (int32_t id : finished) {
    const bool first = id == finished.front();
    result += Le(static_cast<uint32_t>(id), 4) + Le(first ? 1 : 0, 2) + Le(first ? 0 : 1, 2);
  }
  s.Race.push_back({at + 1500, result});
}

void SendShark(TestServer& server, int sub, const std::string& data, const std::string& line) {
  server.Send(172, B(sub) + data);
  ShPrint(server, line + " (172/" + std::to_string(sub) + ")");
}

}  // namespace

int32_t DemoTrainingReward(int32_t hitsReported, int32_t hitsClaimed, uint64_t elapsedMs) {
  // The game runs 30 seconds; an earlier end is no game. The start and the
  // end each cross the network once: a second of slack.
  if (elapsedMs < 29000) return 0;
  // The hits are the ones reported as they happened; a final count that
  // claims fewer is not believed.
  const int32_t hits = std::max(hitsReported, hitsClaimed);
  // Fewer hits earn more, but a full game gives at least 1: 3 hits reported and 1 claimed count as
  // 3 and give 7, while 12 hits give 1.
  return std::max(1, 10 - hits);
}

int32_t DemoCatchingReward(int32_t scoreReported, int32_t scoreClaimed, uint64_t elapsedMs) {
  // The game runs 60 seconds, with the same second of slack.
  if (elapsedMs < 59000) return 0;
  // The claim can lower the score but not raise it above the reports: 20 reported and 50 claimed
  // count as 20 and give 6. The clamp needs scoreReported to be 0 or more.
  const int32_t score = std::clamp(scoreClaimed, 0, scoreReported);
  return score >= 30 ? 10 : score / 3;
}

bool DemoAnswerSharks(TestServer& server, const std::string& m, int32_t ownId, uint64_t nowMs) {
  return DemoAnswerSharks(server, DemoStateOf(server).Sharks, m, ownId, nowMs);
}

bool DemoAnswerSharks(TestServer& server, DemoSharkState& s, const std::string& m, int32_t ownId, uint64_t nowMs) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 159) return false;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub < 0x08 || sub > 0x1D) return false;
  DemoShark& k = s.Shark;
  const std::string data = m.substr(2);
  switch (sub) {
    case 0x08:
      if (k.Owned) return true;
      k = DemoShark{};
      SendShark(server, 14, SharkRecord(k), "a shark adopted");
      return true;
    case 0x09:
    case 0x0D:
      // Both games share these three fields, so starting one replaces the other, and the count has
      // to begin again at 0.
      s.Game = sub;
      s.GameStart = nowMs;
      s.Reported = 0;
      ShPrint(server, sub == 0x09 ? "shark training started" : "shark catching game started");
      return true;
    case 0x0A:
      if (s.Game == 0x09) ++s.Reported;
      ShPrint(server, "training: a bomb hit (" + std::to_string(s.Reported) + ")");
      return true;
    case 0x0E: {
      if (s.Game != 0x0D || data.empty()) return true;
      const uint8_t kind = static_cast<uint8_t>(data[0]);
      // Kinds 1 to 3 add 1, 3 and 5; kind 4 takes 10 but stops at 0, so 12 becomes 2 and 7 becomes
      // 0. The score thus stays valid for the clamp in DemoCatchingReward.
      s.Reported = kind == 1 ? s.Reported + 1 : kind == 2 ? s.Reported + 3 : kind == 3 ? s.Reported + 5
                   : kind == 4 ? (s.Reported <= 9 ? 0 : s.Reported - 10) : s.Reported;
      ShPrint(server, "catching: kind " + std::to_string(kind) + " caught, score " + std::to_string(s.Reported));
      return true;
    }
    case 0x0B:
    case 0x0F: {
      // An end counts only for the game that is running. As Game is cleared below, a repeated end
      // adds nothing and gets no answer.
      if (data.empty() || s.Game != (sub == 0x0B ? 0x09 : 0x0D)) return true;
      const int32_t claimed = static_cast<uint8_t>(data[0]);
      const uint64_t elapsed = nowMs - s.GameStart;
      const int32_t rise = sub == 0x0B ? DemoTrainingReward(s.Reported, claimed, elapsed)
                                       : DemoCatchingReward(s.Reported, claimed, elapsed);
      k.Training = static_cast<uint16_t>(std::min<int32_t>(k.Training + rise, 65535));
      uint8_t& today = sub == 0x0B ? k.TrainingsToday : k.GamesToday;
      // The day's count rises even when the game ended too early and the reward was 0.
      ++today;
      s.Game = 0;
      SendShark(server, sub == 0x0B ? 15 : 19, Le(k.Training, 2) + B(today) + B(k.Points),
                std::string(sub == 0x0B ? "training ended: " : "catching ended: ") + std::to_string(claimed) +
                    " claimed, " + std::to_string(s.Reported) + " reported, training +" + std::to_string(rise));
      return true;
    }
    case 0x0C:
      k.Fullness = static_cast<uint8_t>(std::min(100, k.Fullness + 20));
      SendShark(server, 18, B(k.Fullness) + ShDouble(0), "the shark fed, fullness " + std::to_string(k.Fullness));
      return true;
    case 0x10:
      k.Name = data.substr(0, 16);
      SendShark(server, 20, k.Name, "the shark renamed " + k.Name);
      return true;
    case 0x11:
      // Only the flag is cleared here; the next adoption replaces the whole shark.
      k.Owned = false;
      SendShark(server, 17, "", "the shark abandoned");
      return true;
    case 0x12:
      if (data.size() < 5) return true;
      for (int i = 0; i < 4; ++i) k.Values[i] = static_cast<uint8_t>(data[static_cast<size_t>(i)]);
      k.Points = static_cast<uint8_t>(data[4]);
      SendShark(server, 22, data.substr(0, 5), "the shark's points placed");
      return true;
    case 0x1C:
    case 0x1D:
      SendShark(server, 38, B(0), "a shark item used");
      return true;
    case 0x13:
      SendShark(server, 23,
                Le(2, 2) + RoomEntry(kOpenRoom, 0, DemoWalkerA, 2, 3) + RoomEntry(kRacingRoom, 1, DemoVisitor, 2, 2),
                "the race hall's rooms");
      return true;
    case 0x14:
      ShPrint(server, "the race hall left");
      return true;
    case 0x15:
      if (data.size() < 8) return true;
      SendShark(server, 34, data.substr(0, 2), "a race room opened");
      // Laid out as in RoomRecord: a head of 14 bytes, one player of 26 and 104 zeros make 144.
      // The head takes data up to byte 7, hence the check for 8 bytes.
      SendShark(server, 29,
                data.substr(0, 2) + std::string(6, '\0') + B(1) + data.substr(3, 1) + data.substr(4, 4) +
                    RoomPlayer(ownId, k.Name, 0, 0, false) + std::string(144 - 14 - 26, '\0'),
                "the own room");
      return true;
    case 0x19:
      if (data.size() < 2) return true;
      if (static_cast<uint8_t>(data[0]) != kOpenRoom) {
        ShPrint(server, "race room " + std::to_string(static_cast<uint8_t>(data[0])) + " cannot be joined");
        return true;
      }
      s.OwnReady = false;
      SendShark(server, 29, RoomRecord(s, ownId, false), "race room 1 joined");
      return true;
    case 0x17:
      if (data.size() < 3) return true;
      s.OwnReady = data[2] == 1;
      SendShark(server, 29, RoomRecord(s, ownId, s.OwnReady), s.OwnReady ? "ready" : "not ready");
      if (s.OwnReady) {
        // Everybody is ready: the owner starts the race.
        PlanRace(s, ownId);
        // The planned times count from here; the first payload has time 0 and goes out at the next
        // StepDemoSharks call.
        s.RaceStart = nowMs;
      }
      return true;
    case 0x16:
    case 0x1A:
      SendShark(server, 30, "", "the race room left");
      return true;
    case 0x18:
    case 0x1B:
      ShPrint(server, "race room request " + std::to_string(sub) + " (the demo's rooms are the walkers')");
      return true;
    default: return false;
  }
}

void StepDemoSharks(TestServer& server, uint64_t nowMs) { StepDemoSharks(server, DemoStateOf(server).Sharks, nowMs); }

void StepDemoSharks(TestServer& server, DemoSharkState& s, uint64_t nowMs) {
  // Sends everything due, so a late call catches up in order. It stops at the first payload still
  // ahead, and RaceNext keeps one from being sent twice.
  while (s.RaceNext < s.Race.size() && s.RaceStart + s.Race[s.RaceNext].AtMs <= nowMs) {
    const std::string& p = s.Race[s.RaceNext].Payload;
    server.Send(172, p);
    if (p[0] == 28 || p[0] == 33) ShPrint(server, p[0] == 28 ? "the race starts (172/28)" : "the race's result (172/33)");
    ++s.RaceNext;
  }
}

DemoAnswerSet DemoSharkAnswersRows() {
  DemoAnswerSet set{"demo_shark_answers.cpp", {}};
  const auto sharks = +[](DemoCall& c) {
    return DemoAnswerSharks(c.server, c.state.Sharks, c.Message(), c.OwnId(), c.state.NowMs);
  };
  // 8 to 29 is the same range as the 0x08 to 0x1D checked in DemoAnswerSharks; the two must change
  // together.
  set.Add("sharks", 159, 8, 29, DemoWhen::InGame, sharks);
  return set;
}

}  // namespace testserver
