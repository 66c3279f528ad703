/*
 * Answers the requests by which the demo role grows: study, practice, blade repair, art records
 * and third-turn settings. DemoAnswerGrowth tries them in a fixed order, the event report first,
 * then repair, then the requests that are merely printed, and last study and practice. Only those
 * last two change DemoGrowthState, where skill levels, learning points and essence carry over from
 * one request to the next; repair works from the numbers in the request alone. An empty line or a
 * type of 0 means that a helper did not recognise the request.
 */
#include "demo_growth_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <iterator>

#include "art_files.h"
#include "demo_events.h"
#include "demo_growth.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Where the demo role starts: the first basic skill at level 30 and each
// demo art at the level its role record gives (闪躲纵跃7301 at 30), so a
// practice or a study goes on from there.
std::pair<int, int>& Skill(DemoGrowthState& state, uint16_t id) {
  // The starting level is filled in on first use only; later calls find the entry and keep the
  // progress made. A skill that is neither 8001 nor a demo art starts at level 0.
  auto it = state.Skills.find(id);
  if (it == state.Skills.end()) {
    int level = id == 8001 ? 30 : 0;
    for (const databuilder::DemoArt& a : databuilder::DemoArts())
      if (a.Atr.Id == id) level = a.Level;
    it = state.Skills.emplace(id, std::pair{level, 0}).first;
  }
  return it->second;
}

}  // namespace

DemoGrowthAnswer DemoGrowthRequestAnswer(const std::string& m, DemoGrowthState& state) {
  return DemoGrowthRequestAnswer(m, DecodeRequest(m), state);
}

DemoGrowthAnswer DemoGrowthRequestAnswer(const std::string& m, const DecodedRequest& d, DemoGrowthState& state) {
  // An empty request becomes type 0, which matches no branch and ends in the empty answer.
  const uint8_t type = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
  const auto word = [&d](const char* field) { return static_cast<uint16_t>(DecodedNumber(d, field)); };
  if (type == 0x5E && m.size() >= 7) {
    // The teacher, the skill, the points spent.
    const uint16_t teacher = word("a"), skill = word("b"), points = word("c");
    // The names are bound by reference, so the changes below go straight into the state.
    auto& [level, value] = Skill(state, skill);
    // No more is spent than is left: asking for 50 with 20 points in hand spends 20. The clamp
    // needs LearningPoints to be zero or more, and subtracting the clamped amount keeps it so.
    const int spent = std::clamp<int>(points, 0, state.LearningPoints);
    level += spent;
    // The value is set from the level, not added to: skill 8001 studied from 30 with 5 points goes
    // to level 35 and value 350, whatever practice had put there.
    value = 10 * level;
    state.LearningPoints -= spent;
    // Essence drops by 15 a point and stops at 0, which keeps the two-byte field in the answer
    // from wrapping: 5 points out of 60 leave 0, not -15.
    state.Essence = std::max(0, state.Essence - 15 * spent);
    return {104,
            Le(skill, 2) + Le(static_cast<uint32_t>(level), 2) + Le(static_cast<uint32_t>(value), 4) +
                Le(static_cast<uint32_t>(state.LearningPoints), 2) + Le(static_cast<uint32_t>(state.Essence), 2),
            "study (0x5E): teacher " + std::to_string(teacher) + ", skill " + std::to_string(skill) + ", " +
                std::to_string(points) + " points -> level " + std::to_string(level)};
  }
  if (type == 0x63 && m.size() >= 4) {
    const uint16_t art = word("art");
    const int kind = static_cast<uint8_t>(DecodedNumber(d, "step"));
    auto& [level, value] = Skill(state, art);
    // A practice is worth one level and 100 proficiency for 10 essence, so a first practice of
    // 8001 gives level 31 and proficiency 100. Learning points are untouched but still reported.
    ++level;
    value += 100;
    state.Essence = std::max(0, state.Essence - 10);
    // Here points and essence come ahead of the skill's fields, the reverse of message 104, so the
    // two payloads cannot share one builder as they stand.
    return {112,
            Le(static_cast<uint32_t>(state.LearningPoints), 2) + Le(static_cast<uint32_t>(state.Essence), 2) +
                Le(art, 2) + Le(static_cast<uint32_t>(level), 2) + Le(static_cast<uint32_t>(value), 4),
            "practice (0x63): art " + std::to_string(art) + ", kind " + std::to_string(kind) + " -> level " +
                std::to_string(level) + ", proficiency " + std::to_string(value)};
  }
  return {};
}

DemoRepairAnswer DemoRepairRequestAnswer(const std::string& m) {
  return DemoRepairRequestAnswer(m, DecodeRequest(m));
}

DemoRepairAnswer DemoRepairRequestAnswer(const std::string& m, const DecodedRequest& d) {
  if (m.size() < 7 || static_cast<uint8_t>(m[0]) != 0x9B || static_cast<uint8_t>(m[1]) != 0x1D) return {};
  const auto box = static_cast<uint16_t>(DecodedNumber(d, "box"));
  const auto uses = static_cast<uint8_t>(DecodedNumber(d, "uses"));
  const std::string entries = DecodedText(d, "entries");
  // Seven bytes of head, then five for each blade: 17 bytes make two entries. The size check above
  // matters here, since the unsigned subtraction would wrap for anything shorter.
  const size_t n = (m.size() - 7) / 5;
  DemoRepairAnswer a;
  // At least one blade and no more than the box has uses; the second bound also keeps the
  // subtraction for the uses left from wrapping. The refusal carries a line but no messages, so
  // the request is taken and only printed.
  if (box != databuilder::kDemoRepairBox || (m.size() - 7) % 5 != 0 || n == 0 || n > uses) {
    a.line = "repair (0x9B 0x1D): refused";
    return a;
  }
  // Item id, second key, extra byte and count, as 11 and 119 carry them.
  const auto entry = [](uint16_t id, uint16_t key, uint8_t extra) {
    return Le(id, 2) + Le(key, 2) + std::string(1, static_cast<char>(extra)) + std::string(1, '\x01');
  };
  std::string names;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 5 * i;
    const uint16_t id = U16At(entries, at), key = U16At(entries, at + 2);
    const auto durability = static_cast<uint8_t>(entries[at + 4]);
    const auto known = std::find_if(std::begin(databuilder::kDemoWornBlades), std::end(databuilder::kDemoWornBlades),
                                    [id](const databuilder::DemoWornBlade& b) { return b.Id == id; });
    // Returning a fresh answer drops the messages already gathered, so one unknown blade refuses
    // the whole request and none is repaired halfway.
    if (known == std::end(databuilder::kDemoWornBlades)) return {{}, "repair (0x9B 0x1D): refused"};
    // The pair names the same item twice, 11 with its old durability and 119 with the full one, so
    // the order must stay.
    a.messages.push_back({11, entry(id, key, durability)});
    a.messages.push_back({119, entry(id, key, databuilder::kDemoBladeDurability)});
    names += " " + std::to_string(id) + " " + std::to_string(durability) + "->" +
             std::to_string(databuilder::kDemoBladeDurability);
  }
  a.messages.push_back({11, entry(box, 0, uses)});
  // A box with 5 uses and two blades goes out as 11 with 5 and 119 with 3. When nothing is left,
  // the 119 is omitted and no box comes back.
  const auto left = static_cast<uint8_t>(uses - n);
  if (left > 0) a.messages.push_back({119, entry(box, 0, left)});
  a.line = "repair (0x9B 0x1D): box " + std::to_string(box) + ":" + names + ", " + std::to_string(left) + " uses left";
  return a;
}

std::string DemoArtRecordsMessage() {
  std::string m(1, '\x05');
  for (const databuilder::DemoTaught& r : databuilder::kDemoArtRecords) m += Le(r.Skill, 2) + Le(r.MaxLevel, 2);
  return m;
}

std::string DemoGrowthRequestLine(const std::string& m) {
  if (m.size() < 2) return "";
  const auto type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  // The exact length is two head bytes and three two-byte art ids; with any other length the
  // request is not recognised.
  if (type == 0x31 && sub == 0x5B && m.size() == 8)
    return "third-turn settings (0x31 0x5B): arts " + std::to_string(U16At(m, 2)) + ", " +
           std::to_string(U16At(m, 4)) + ", " + std::to_string(U16At(m, 6));
  if (type == 0x98 && sub == 0xB5) {
    std::string line = "art records asked (0x98 0xB5):";
    // The bound asks for two whole bytes, so an odd byte at the end is passed over.
    for (size_t at = 2; at + 2 <= m.size(); at += 2) line += " " + std::to_string(U16At(m, at));
    return line;
  }
  return "";
}

void SendDemoThirdTurnMark(TestServer& server, const std::string& account, int32_t ownId) {
  // Only the first four letters count, in either case: an account Turn01 gets the mark, and one
  // shorter than four letters cannot match.
  std::string a = account.substr(0, 4);
  for (char& c : a)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (a != "turn") return;
  server.Send(188, std::string(1, '\x60') + Le(static_cast<uint32_t>(ownId), 4));
  if (server.OnLine) server.OnLine("demo: " + account + " carries the third-turn mark (188/96)");
}

bool DemoAnswerGrowth(TestServer& server, const std::string& request, DemoGrowthState& state) {
  return DemoAnswerGrowth(server, request, DecodeRequest(request), state);
}

bool DemoAnswerGrowth(TestServer& server, const std::string& request, const DecodedRequest& d, DemoGrowthState& state) {
  if (!request.empty() && static_cast<uint8_t>(request[0]) == 107) {
    // The records keeper's event: the records go out, the report is still
    // answered further down the chain.
    const std::string answer = DemoEventAnswer(d);
    // The answer's first two bytes are the event number, and the size check guards that read.
    if (answer.size() >= 2 && U16At(answer, 0) == databuilder::kDemoRecordsKeeperEvent) {
      server.Send(184, DemoArtRecordsMessage());
      if (server.OnLine) server.OnLine("art records (184/5): 3 records sent");
    }
    return false;
  }
  if (const DemoRepairAnswer r = DemoRepairRequestAnswer(request, d); !r.line.empty()) {
    if (server.OnLine) server.OnLine(r.line);
    for (const auto& [type, payload] : r.messages) server.Send(type, payload);
    return true;
  }
  // These requests are printed and taken without any message in return.
  if (const std::string line = DemoGrowthRequestLine(request); !line.empty()) {
    if (server.OnLine) server.OnLine(line);
    return true;
  }
  // By the time the answer is returned the state has already changed, so this may run only once
  // for a request.
  const DemoGrowthAnswer a = DemoGrowthRequestAnswer(request, d, state);
  if (a.type == 0) return false;
  if (server.OnLine) server.OnLine(a.line);
  server.Send(a.type, a.payload);
  return true;
}

DemoAnswerSet DemoGrowthAnswersRows() {
  DemoAnswerSet set{"demo_growth_answers.cpp", {}};
  const auto growth = +[](DemoCall& c) {
    return DemoAnswerGrowth(c.server, c.Message(), c.Decoded(), c.state.Growth);
  };
  // In the hex used above, 94 is 0x5E (study) and 99 is 0x63 (practice). Type 107 must be listed
  // for the records to go out, though the handler returns false for it. Likewise 49, 152 and 155
  // below are 0x31, 0x98 and 0x9B, each claimed for a single sub-code.
  set.AddTypes("growth", {94, 99, 107}, DemoWhen::InGame, growth);
  // The third-turn settings, the art records asked, the repair box.
  set.Add("growth", 49, 0x5B, 0x5B, DemoWhen::InGame, growth);
  set.Add("growth", 152, 0xB5, 0xB5, DemoWhen::InGame, growth);
  set.Add("growth", 155, 0x1D, 0x1D, DemoWhen::InGame, growth);
  return set;
}

}  // namespace testserver
