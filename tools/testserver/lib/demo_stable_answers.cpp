/*
 * Handles horses, the jump, art caps, book points and special skills in one function,
 * DemoAnswerStable, which tests type, sub-code and mostly the exact length in turn. A request that
 * fits no branch returns false; a recognised one that is refused still returns true, usually with
 * a printed line. Only the special skills and the study points are remembered between requests;
 * the horses and arts come from constant demo data, so renaming, discarding or taking out a horse
 * leaves the next stable list as it was.
 */
#include "demo_stable_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "art_files.h"
#include "chars/man_utils.h"
#include "demo_events.h"
#include "demo_stable.h"
#include "features/growth/dov_drillwugon.h"
#include "net/protocol_profile.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// In cells, along both axes together.
constexpr int32_t kDemoLongestJump = 40;

std::string HorseRecordBytes(uint8_t slot, uint8_t kind, const std::string& name, uint16_t stamina, uint16_t max,
                             uint8_t tameness) {
  // The name is cut to 14 bytes and the record filled up to 17, three leading bytes plus 14, so
  // the stamina starts at the same place for short and long names. The length byte holds the cut
  // length.
  const std::string n = name.substr(0, 14);
  std::string r = std::string{static_cast<char>(slot), static_cast<char>(kind), static_cast<char>(n.size())} + n;
  r.resize(17, '\0');
  return r + Le(stamina, 2) + Le(max, 2) + std::string(1, static_cast<char>(tameness));
}

// Returns a pointer into the constant table, or null when no horse stands in that slot.
const databuilder::DemoStabledHorse* StabledHorse(uint8_t slot) {
  for (const databuilder::DemoStabledHorse& h : databuilder::kDemoStabledHorses)
    if (h.Slot == slot) return &h;
  return nullptr;
}

void StablePrint(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine(line);
}

// The item taken back as message 11 takes it: id, key, extra byte, count.
std::string TakenItem(uint16_t id) { return Le(id, 2) + Le(0, 2) + std::string("\x01\x01", 2); }

bool IsDistributionCode(uint8_t code) {
  for (const BookType& b : BookTypes)
    if (b.RequestCode == code) return true;
  return false;
}

// The levels and the points left travel as two messages and are sent together, so that the
// client's two numbers agree after a grant or a spent point.
void SendSpecialSkills(TestServer& server, const DemoStableState& state) {
  std::string levels(1, '\x2B');
  for (const uint8_t v : state.SpecialSkills) levels.push_back(static_cast<char>(v));
  server.Send(50, levels);
  server.Send(50, std::string(1, '\x2C') + Le(state.SpecialRemaining, 2));
}

}  // namespace

std::string DemoStableListMessage() {
  std::string m(1, '\x08');
  for (const databuilder::DemoStabledHorse& h : databuilder::kDemoStabledHorses)
    m += HorseRecordBytes(h.Slot, h.Kind, h.Name, h.Stamina, h.StaminaMax, h.Tameness);
  return m;
}

std::string DemoArtCapsMessage() {
  namespace pp = protocol_profile;
  std::string m(1, static_cast<char>(pp::ArtCapSubCode));
  size_t n = 0;
  for (const databuilder::DemoArt& a : databuilder::DemoArts()) {
    // Stops at the record limit; further arts are left out of the message.
    if (n++ == pp::ArtCapRecords) break;
    // Starts as zeros, so whatever the three fields below do not cover stays 0.
    std::string rec(pp::ArtCapRecordSize, '\0');
    rec.replace(pp::ArtCapLevelAt, 2, Le(a.Level + 10u, 2));
    rec.replace(pp::ArtCapArtIdAt, 2, Le(static_cast<uint32_t>(a.Atr.Id), 2));
    rec.replace(pp::ArtCapProficiencyAt, 4, Le(100000, 4));
    m += rec;
  }
  return m;
}

bool DemoAnswerStable(TestServer& server, const std::string& m, int32_t ownId, DemoStableState& state,
                      int& studyPoints) {
  // Runs on the first message of any kind, even one too short to be answered. Started keeps later
  // calls from filling up points already spent.
  if (!state.Started) {
    std::copy(std::begin(databuilder::kDemoSpecialSkills), std::end(databuilder::kDemoSpecialSkills),
              state.SpecialSkills.begin());
    state.SpecialRemaining = databuilder::kDemoSpecialRemaining;
    state.Started = true;
  }
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    // An answer shorter than two bytes gives 0 instead of a read past its end.
    const uint16_t event = answer.size() >= 2 ? U16At(answer, 0) : 0;
    if (event == databuilder::kDemoStableEvent) {
      server.Send(172, DemoStableListMessage());
      StablePrint(server, "stable list (172/8): 2 horses sent");
    } else if (event == databuilder::kDemoSkillExchangeEvent) {
      server.Send(123, std::string("\x28\x01", 2) + Le(databuilder::kDemoGrantedStudyPoints, 4));
      // Set, not added: repeating the event brings the points back to the granted amount and does
      // not pile them up.
      studyPoints = static_cast<int>(databuilder::kDemoGrantedStudyPoints);
      SendSpecialSkills(server, state);
      StablePrint(server, "special skills: " + std::to_string(databuilder::kDemoGrantedStudyPoints) + " study points granted");
    }
    // The report is left unhandled so that the event's own answer still follows.
    return false;
  }
  const std::string own = Le(static_cast<uint32_t>(ownId), 4);
  if (type == 159 && sub == 1) {
    const std::string name = m.substr(2);
    StablePrint(server, "horse rename (159/1): " + name);
    server.Send(172, std::string(1, '\x02') + own + name);
    return true;
  }
  if (type == 159 && sub == 5 && m.size() == 2) {
    StablePrint(server, "horse discarded (159/5)");
    // The same 172/6 that a take-out sends with the horse's kind and name; here a single zero
    // stands in their place.
    server.Send(172, std::string(1, '\x06') + own + std::string(1, '\0'));
    return true;
  }
  if (type == 159 && sub == 6 && m.size() == 3) {
    const databuilder::DemoStabledHorse* h = StabledHorse(static_cast<uint8_t>(m[2]));
    StablePrint(server, "horse taken out (159/6): slot " + std::to_string(static_cast<uint8_t>(m[2])) +
                      (h != nullptr ? std::string(" ") + h->Name : std::string(" refused")));
    if (h == nullptr) return true;
    // The record is sent with slot 0 and not the slot it was taken from.
    server.Send(172, std::string(1, '\x09') + HorseRecordBytes(0, h->Kind, h->Name, h->Stamina, h->StaminaMax, h->Tameness));
    server.Send(172, std::string(1, '\x06') + own + std::string(1, static_cast<char>(h->Kind)) + h->Name);
    return true;
  }
  if (type == 159 && sub == 7 && m.size() == 10) {
    // The light-foot jump: the own character is set down at the target
    // (message 7), facing the way it jumped. The client offers at most 40
    // cells (twice the best light-foot art's 20); a longer one is refused.
    const int32_t fx = U16At(m, 2), fy = U16At(m, 4), tx = U16At(m, 6), ty = U16At(m, 8);
    // Coordinates are divided by 16 to get cells before subtracting, and the two axes are added.
    // From 160,160 to 480,320 is 20 + 10 = 30 cells and allowed; to 640,480 it is 30 + 20 = 50 and
    // refused.
    const int32_t cells = std::abs(tx / 16 - fx / 16) + std::abs(ty / 16 - fy / 16);
    StablePrint(server, "jump (159/7): " + std::to_string(fx) + "," + std::to_string(fy) + " -> " + std::to_string(tx) +
                      "," + std::to_string(ty) + (cells > kDemoLongestJump ? " refused" : ""));
    if (cells > kDemoLongestJump) return true;
    server.Send(7, own + Le(tx, 2) + Le(ty, 2) + std::string(1, static_cast<char>(Direction8Of(fx, fy, tx, ty))));
    return true;
  }
  if (type == 0x31 && sub == 0x10 && m.size() == 2) {
    // 32 records pass the short form's length.
    server.Send(protocol_profile::ArtCapMessageType, DemoArtCapsMessage(), SendOptions{Form::Long});
    StablePrint(server, "art caps (0x31 0x10): " + std::to_string(databuilder::DemoArts().size()) + " arts answered");
    return true;
  }
  if (type == 0x31 && IsDistributionCode(sub)) {
    // The first book's amounts take 2 bytes, the others' 4.
    const bool book = sub == BookTypes[0].RequestCode;
    const size_t step = book ? 4 : 6;
    // The length test alone would let an empty list through, since 0 divides evenly. Two records
    // make 10 bytes for the first book and 14 for the others.
    if ((m.size() - 2) % step != 0 || m.size() == 2) {
      StablePrint(server, "art points: refused");
      return true;
    }
    char head[32];
    std::snprintf(head, sizeof head, "art points (0x31 0x%02X):", sub);
    std::string line = head;
    for (size_t at = 2; at + step <= m.size(); at += step) {
      const uint32_t points =
          book ? U16At(m, at + 2) : U16At(m, at + 2) | static_cast<uint32_t>(U16At(m, at + 4)) << 16;
      line += " " + std::to_string(U16At(m, at)) + " +" + std::to_string(points);
    }
    StablePrint(server, line);
    // The amounts are only printed; what the client gets back is the removal of the item this code
    // belongs to.
    for (const BookType& b : BookTypes)
      if (b.RequestCode == sub) server.Send(11, TakenItem(b.ItemId));
    return true;
  }
  if (type == 0x31 && sub == 0x1E && m.size() == 3) {
    const int skill = static_cast<uint8_t>(m[2]);
    // Skills count from 1 on the wire and from 0 in the array, so this range also guards the index
    // below.
    if (skill < 1 || skill > 5) return true;
    uint8_t& v = state.SpecialSkills[static_cast<size_t>(skill - 1)];
    // A skill stops at 80 and needs a point left: 79 with 3 left becomes 80 with 2, and the next
    // request changes neither. The numbers are sent again either way.
    if (v < 80 && state.SpecialRemaining > 0) {
      ++v;
      --state.SpecialRemaining;
    }
    StablePrint(server, "special skill point (0x31 0x1E): skill " + std::to_string(skill) + " -> " + std::to_string(v));
    SendSpecialSkills(server, state);
    return true;
  }
  if (type == 0x9B && sub == 0x3F && m.size() == 4) {
    StablePrint(server, "battle options (0x9B 0x3F): reinforce " + std::to_string(static_cast<uint8_t>(m[2])) + ", active " +
                      std::to_string(static_cast<uint8_t>(m[3])));
    return true;
  }
  return false;
}

DemoAnswerSet DemoStableAnswersRows() {
  DemoAnswerSet set{"demo_stable_answers.cpp", {}};
  const auto stable = +[](DemoCall& c) {
    // LearningPoints is passed by reference, so a grant lands in the growth state shared with the
    // other answers.
    return DemoAnswerStable(c.server, c.Message(), c.OwnId(), c.state.Stable, c.state.Growth.LearningPoints);
  };
  set.AddTypes("stable", {107, 159}, DemoWhen::InGame, stable);
  // The art caps, the special skill points and each book's distribution.
  set.AddSubs("stable", 49, {0x10, 0x1E}, DemoWhen::InGame, stable);
  // Rows come from the same table IsDistributionCode searches, so a new book type is registered
  // and recognised together.
  for (const BookType& b : BookTypes) set.Add("stable", 49, b.RequestCode, b.RequestCode, DemoWhen::InGame, stable);
  set.Add("stable", 155, 0x3F, 0x3F, DemoWhen::InGame, stable);
  return set;
}

}  // namespace testserver
