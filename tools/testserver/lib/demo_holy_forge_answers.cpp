/*
 * Turns the altar, holy beast, guardian god and skill deletion requests into a list of messages
 * and a printed line. DemoHolyForgeRequestAnswer chooses the case from the first two bytes and
 * changes DemoHolyForgeState where a request feeds the beast or lowers life skills.
 * DemoAnswerHolyForge then reports the event if there is one, prints the line and sends the
 * messages in list order. A refusal still counts as handled but carries no messages, while an
 * unhandled result leaves the request unanswered here. The state must outlive the single call,
 * since the feed value and the skill levels build up in it.
 */
#include "demo_holy_forge_answers.h"
#include "demo_answers.h"
#include "demo_districts.h"

#include <algorithm>

#include "building_files.h"
#include "demo_events.h"
#include "demo_holy_forge.h"
#include "demo_hq.h"
#include "demo_life_skills.h"
#include "demo_scene.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Skips a text of a one-byte count at `at`; false when it does not fit.
bool SkipText1(const std::string& m, size_t& at) {
  // On failure `at` stays where it was; on success it lands just past the text and may equal
  // m.size(). With `at` 2 and a count byte of 2 in a 5-byte message, 2 + 1 + 2 fits exactly and
  // `at` becomes 5.
  if (at >= m.size()) return false;
  const size_t n = static_cast<uint8_t>(m[at]);
  if (at + 1 + n > m.size()) return false;
  at += 1 + n;
  return true;
}

// The layout (180/8) holds what the organisation built there, nothing in
// the demo; the map's own pieces, the statue among them, are the client's.
std::vector<std::pair<uint8_t, std::string>> AltarScene(const DemoHolyForgeState& state) {
  // The scene change (8) comes before its empty ready word (49), and the layout and the beast's
  // values follow for the map just entered. The feed value is read from the state, so coming back
  // to the altar shows what was fed earlier.
  return {{123, B(70) + B(0) + Le(DemoHqOrgId, 4)},
          {157, B(6) + B(1) + Le(DemoHqOrgId, 2)},
          {8, DemoAltarEntry()},
          {49, std::string()},
          {180, B(8)},
          {169, B(51) + B(1) + B(databuilder::kDemoBeastLine) + B(databuilder::kDemoBeastLevel)},
          {169, B(53) + Le(0, 4) + Le(static_cast<uint32_t>(state.FeedValue), 4)}};
}

}  // namespace

// Uses a fresh state, so the feed value sent is 0 whatever a running server's own state holds.
std::vector<std::pair<uint8_t, std::string>> DemoAltarArrival() { return AltarScene(DemoHolyForgeState{}); }

namespace {

std::string BackToVillage() {
  // In front of the altar door, one cell below it.
  const databuilder::DemoPlace door = databuilder::DemoPlaceOf("圣兽坛");
  // Cells are 48 pixels wide and 24 reaches the middle of one. A door at cell (10, 10) gives x =
  // 10 * 48 + 24 = 504 and y = 11 * 48 + 24 = 552.
  return Le(door.Map, 2) + Le(static_cast<uint32_t>(door.X * 48 + 24), 2) +
         Le(static_cast<uint32_t>((door.Y + 1) * 48 + 24), 2) + B(4);
}

// Expects type, kind, two counted texts and then the entries. The two texts are only skipped, so
// neither their content nor their length may be added to the printed line.
DemoHolyForgeAnswer LifeSkillDeletion(const std::string& m, DemoHolyForgeState& state) {
  DemoHolyForgeAnswer a;
  a.handled = true;
  size_t at = 2;
  if (!SkipText1(m, at) || !SkipText1(m, at)) {
    a.line = "skill deletion (106): refused, damaged";
    return a;
  }
  // The demo levels are copied in once, before the first subtraction; copying them again would
  // undo earlier deletions. The source table must not hold more than the 11 levels of the state's
  // array.
  if (!state.LifeSkillsKnown) {
    std::copy(std::begin(DemoLifeSkillLevels), std::end(DemoLifeSkillLevels), state.LifeSkills.begin());
    state.LifeSkillsKnown = true;
  }
  const auto kind = static_cast<uint8_t>(m[1]);
  std::string answer = B(kind);
  std::string line = "skill deletion (106):";
  if (kind == 3) {
    // SkipText1 never moves `at` past the end, so the subtraction cannot wrap. Each entry is a
    // two-byte skill number and a one-byte count of levels to remove, and a leftover byte refuses
    // the whole request before any level changes.
    if ((m.size() - at) % 3 != 0) return {{}, "skill deletion (106): refused, damaged", true};
    for (; at + 3 <= m.size(); at += 3) {
      const uint16_t entry = U16At(m, at);
      const auto levels = static_cast<uint8_t>(m[at + 2]);
      // The entry comes from the request and indexes an array of 11, so only 0 to 10 may pass.
      if (entry >= state.LifeSkills.size()) return {{}, "skill deletion (106): refused, no skill " + std::to_string(entry), true};
      uint8_t& level = state.LifeSkills[entry];
      const int before = level;
      // The subtraction is done in int and stops at 0: level 30 less 40 gives 0, where a byte
      // would wrap to 246. The answer carries the level that remains, not the number removed.
      level = static_cast<uint8_t>(std::max(0, before - levels));
      answer += Le(entry, 2) + B(level);
      line += " life skill " + std::to_string(entry) + " " + std::to_string(before) + " -> " + std::to_string(level);
    }
  } else if (kind == 2) {
    // Arts are bare two-byte ids. They are echoed back and printed, and no state changes for them.
    if ((m.size() - at) % 2 != 0) return {{}, "skill deletion (106): refused, damaged", true};
    for (; at + 2 <= m.size(); at += 2) {
      answer += m.substr(at, 2);
      line += " art " + std::to_string(U16At(m, at));
    }
  } else {
    return {{}, "skill deletion (106): refused, kind " + std::to_string(kind), true};
  }
  a.messages.push_back({122, answer});
  a.line = line;
  return a;
}

DemoHolyForgeAnswer AdvancedSkillDeletion(const std::string& m) {
  size_t at = 2;
  // The checks run left to right, so `at` stands behind both texts when the size is compared.
  // Exactly two bytes must remain, which is what makes the reads of m[at] and m[at + 1] below
  // valid.
  if (!SkipText1(m, at) || !SkipText1(m, at) || m.size() != at + 2) return {{}, "advanced skill deletion (160/5): refused", true};
  // The client refreshes its window on the result; the record itself comes
  // with the next craft-skill list.
  return {{{122, B(3)}},
          "advanced skill deletion (160/5): rank " + std::to_string(static_cast<uint8_t>(m[at])) + ", kind " +
              std::to_string(static_cast<uint8_t>(m[at + 1])),
          true};
}

// Every byte gets a leading space and two digits: 0x0A 0xF3 becomes " 0A F3". A `from` at or past
// the end gives an empty string.
std::string HexTail(const std::string& m, size_t from) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = from; i < m.size(); ++i) {
    const auto v = static_cast<uint8_t>(m[i]);
    s += ' ';
    s += kDigits[v >> 4];
    s += kDigits[v & 15];
  }
  return s;
}

}  // namespace

std::string DemoAltarEntry() {
  int32_t x = 0, y = 0;
  // Fills x and y with the arrival cell's pixel position, which the payload carries in the same
  // map, x, y, direction order as BackToVillage.
  databuilder::AltarCellPoint(databuilder::kAltarArrivalA, databuilder::kAltarArrivalB, x, y);
  return Le(databuilder::kDemoAltarMap, 2) + Le(static_cast<uint32_t>(x), 2) + Le(static_cast<uint32_t>(y), 2) + B(4);
}

DemoHolyForgeAnswer DemoHolyForgeRequestAnswer(const std::string& m, DemoHolyForgeState& state) {
  return DemoHolyForgeRequestAnswer(m, DecodeRequest(m), state);
}

DemoHolyForgeAnswer DemoHolyForgeRequestAnswer(const std::string& m, const DecodedRequest& d, DemoHolyForgeState& state) {
  if (m.size() < 2) return {};
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if ((type == 8 || type == 93) && DemoRequestedMap(m) == databuilder::kDemoAltarMap)
    return {AltarScene(state), "altar: map 9606 and its statue", true};
  if (type == 107) {
    const std::string event = DemoEventAnswer(d);
    // An event answer too short to hold a number gives -1, which no two-byte event number can
    // equal, so it falls through to the unhandled return.
    const int32_t number = event.size() >= 2 ? U16At(event, 0) : -1;
    if (number == databuilder::kDemoAltarDoorEvent)
      return {AltarScene(state), "altar: 演武堂 holds headquarters 1, the player stands on map 9606", true};
    // The scene change and its ready word: without the word the client
    // waits for the map and takes no walk or click.
    if (number == databuilder::kDemoAltarBackEvent)
      return {{{8, BackToVillage()}, {49, std::string()}}, "altar: back to map " + std::to_string(databuilder::DemoPlaceOf("圣兽坛").Map), true};
    return {};
  }
  if (type == 0x9B && sub >= 0x1F && sub <= 0x22) {
    // 0x22 is kept out of this branch because kWhat has three names: 0x1F, 0x20 and 0x21 map to
    // indexes 0, 1 and 2. Only 0x21 gets a message back, the current feed value.
    if (sub != 0x22) {
      static const char* const kWhat[3] = {"beast upgrade", "feeding fee", "beast window"};
      DemoHolyForgeAnswer a{{}, std::string(kWhat[sub - 0x1F]) + " (0x9B 0x" + (sub == 0x1F ? "1F" : sub == 0x20 ? "20" : "21") +
                                    "):" + HexTail(m, 2),
                            true};
      if (sub == 0x21) a.messages.push_back({169, B(53) + Le(0, 4) + Le(static_cast<uint32_t>(state.FeedValue), 4)});
      return a;
    }
    // Type, sub-code and four bytes for item and count; the size is settled before the decoded
    // fields are used.
    if (m.size() != 6) return {{}, "feeding (0x9B 0x22): refused, damaged", true};
    const auto item = static_cast<uint16_t>(DecodedNumber(d, "item"));
    const auto count = static_cast<uint16_t>(DecodedNumber(d, "count"));
    // The upper bound on count also limits the removal messages built below, as there is one for
    // each piece.
    if (item != databuilder::kDemoBeastFood || count < 1 || count > databuilder::kDemoBeastFoodCarried)
      return {{}, "feeding (0x9B 0x22): refused, item " + std::to_string(item) + " x " + std::to_string(count), true};
    DemoHolyForgeAnswer a;
    a.handled = true;
    // The food goes: one removal (11) per piece, as the bag holds them.
    for (uint16_t i = 0; i < count; ++i) a.messages.push_back({11, Le(item, 2) + Le(0, 2) + B(1) + B(1)});
    const int32_t fed = databuilder::kDemoFeedPerFood * count;
    state.FeedValue += fed;
    // The total is raised first, so the message holds the gain and then the new total: a gain of
    // 30 on a value of 50 sends 30 and 80.
    a.messages.push_back({169, B(54) + Le(static_cast<uint32_t>(fed), 4) + Le(static_cast<uint32_t>(state.FeedValue), 4)});
    a.line = "feeding (0x9B 0x22): item " + std::to_string(item) + " x " + std::to_string(count) + ", feed value " +
             std::to_string(state.FeedValue);
    return a;
  }
  if (type == 0x31 && sub >= 0x8F && sub <= 0x93) {
    static const char* const kDigits = "0123456789ABCDEF";
    return {{}, std::string("guardian god (0x31 0x") + kDigits[sub >> 4] + kDigits[sub & 15] + "):" + HexTail(m, 2), true};
  }
  if (type == 106 && m.size() >= 2) return LifeSkillDeletion(m, state);
  if (type == 160 && sub == 5) return AdvancedSkillDeletion(m);
  return {};
}

bool DemoAnswerHolyForge(TestServer& server, const std::string& request, DemoHolyForgeState& state) {
  return DemoAnswerHolyForge(server, request, DecodeRequest(request), state);
}

bool DemoAnswerHolyForge(TestServer& server, const std::string& request, const DecodedRequest& d,
                         DemoHolyForgeState& state) {
  const DemoHolyForgeAnswer a = DemoHolyForgeRequestAnswer(request, d, state);
  if (!a.handled) return false;
  // Handled requests of type 107 are only the two altar door events, so other events are not
  // reported from here. The report goes out ahead of the scene messages.
  if (!request.empty() && static_cast<uint8_t>(request[0]) == 107) DemoAnswerEventReport(server, d);
  if (server.OnLine) server.OnLine(a.line);
  for (const auto& [type, payload] : a.messages) server.Send(type, payload);
  return true;
}

DemoAnswerSet DemoHolyForgeAnswersRows() {
  DemoAnswerSet set{"demo_holy_forge_answers.cpp", {}};
  // The plus sign turns the lambda into a plain function pointer, so it can capture nothing and
  // takes server, request and state from the call. Its result must stay false for foreign
  // requests, because the home registers for types 8, 93 and 107 as well.
  const auto holyForge = +[](DemoCall& c) {
    return DemoAnswerHolyForge(c.server, c.Message(), c.Decoded(), c.state.HolyForge);
  };
  // The altar's map and its doors, the guardian gods (49/0x8F..0x93), the
  // holy beast (155/0x1F..0x22) and the two skill deletions.
  set.AddTypes("holy forge", {8, 93, 106, 107}, DemoWhen::InGame, holyForge);
  set.Add("holy forge", 49, 0x8F, 0x93, DemoWhen::InGame, holyForge);
  set.Add("holy forge", 155, 0x1F, 0x22, DemoWhen::InGame, holyForge);
  set.Add("holy forge", 160, 5, 5, DemoWhen::InGame, holyForge);
  return set;
}

}  // namespace testserver
