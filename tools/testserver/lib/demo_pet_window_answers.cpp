#include "demo_pet_window_answers.h"
#include "wire_bytes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "demo_pet_answers.h"
#include "demo_pet_window.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

struct DemoPetValues {
  uint16_t Kind;
  std::string Name;
  uint8_t Tameness;
  int32_t Growth;
  uint8_t Satiety, Fatigue;
  // Learning, strength, stamina, speed: the growth points' codes 1..4.
  std::array<uint8_t, 4> Raised;
  uint8_t Condition, Sick, GrowthPoints;
  int32_t Boarded;
};

const std::vector<DemoPetValues> kDemoPetsAtEntry = {
    {DemoPetKind, DemoPetName, 60, 1200, 80, 10, {20, 30, 30, 25}, 70, 0, 3, 0},
    {DemoBoardedPetKind, DemoBoardedPetName, 45, 800, 60, 30, {15, 12, 14, 18}, 40, 0, 0,
     static_cast<int32_t>(DemoWorldClock) - 28 * 96},
};

// The character's pets (at most five records) and the one at its side
// (1-based, 0 for none): 小白 follows at entry, 阿花 is boarded.
std::vector<DemoPetValues> DemoPets = kDemoPetsAtEntry;
size_t DemoFollowingPet = 1;
constexpr size_t kDemoPetSlots = 5;
// A pet boarded now carries the world clock as its boarding time.
constexpr auto kDemoBoardedNow = static_cast<int32_t>(DemoWorldClock);

// Growth points given as (code, points) pairs: each code 1..4 raises its
// value within 200, never more than the points left.
void ApplyPoints(DemoPetValues& pet, const std::string& pairs) {
  for (size_t at = 0; at + 1 < pairs.size(); at += 2) {
    const int code = static_cast<uint8_t>(pairs[at]);
    const int points = std::min<int>(static_cast<uint8_t>(pairs[at + 1]), pet.GrowthPoints);
    if (code < 1 || code > 4) continue;
    uint8_t& v = pet.Raised[static_cast<size_t>(code - 1)];
    const int given = std::min(points, 200 - v);
    v = static_cast<uint8_t>(v + given);
    pet.GrowthPoints = static_cast<uint8_t>(pet.GrowthPoints - given);
  }
}

}  // namespace

// 柳青 has asked for the pet at the owner's side (the pet keeper's trade).
bool DemoPetOffered = false;

void ResetDemoPetWindow() {
  DemoPets = kDemoPetsAtEntry;
  DemoFollowingPet = 1;
  DemoPetOffered = false;
}

void DemoOfferFollowingPet(bool offered) { DemoPetOffered = offered && DemoFollowingPet != 0; }

std::string DemoSellOfferedPet() {
  if (!DemoPetOffered || DemoFollowingPet == 0 || DemoFollowingPet > DemoPets.size()) return {};
  DemoPetOffered = false;
  std::string name = DemoPets[DemoFollowingPet - 1].Name;
  DemoPets.erase(DemoPets.begin() + static_cast<std::ptrdiff_t>(DemoFollowingPet - 1));
  DemoFollowingPet = 0;
  return name;
}

void DemoBoardFollowingPet() {
  if (DemoFollowingPet == 0 || DemoFollowingPet > DemoPets.size()) return;
  DemoPets[DemoFollowingPet - 1].Boarded = kDemoBoardedNow;
  DemoFollowingPet = 0;
}

std::string DemoFollowingPetShown(int32_t ownId, bool shown) {
  const bool follows = shown && DemoFollowingPet != 0 && DemoFollowingPet <= DemoPets.size();
  const DemoPetValues* pet = follows ? &DemoPets[DemoFollowingPet - 1] : nullptr;
  return B(23) + Le(static_cast<uint32_t>(ownId), 4) + Le(pet != nullptr ? pet->Kind : 0, 2) +
         (pet != nullptr ? pet->Name : std::string());
}

size_t DemoAddBoughtPet(uint16_t kind) {
  if (DemoPets.size() >= kDemoPetSlots) return 0;
  // A young pet of the store: its kind's name, plain values.
  DemoPets.push_back({kind, databuilder::DemoPetKindName(kind), 30, 0, 100, 0, {10, 10, 10, 10}, 60, 0, 0, 0});
  DemoFollowingPet = DemoPets.size();
  return DemoFollowingPet;
}

std::vector<std::string> DemoClaimBoardedPet(size_t n, std::string& line) {
  line = "pet claim " + std::to_string(n);
  if (n == 0 || n > DemoPets.size()) return {};
  if (DemoPets[n - 1].Boarded == 0 && DemoFollowingPet == n) {
    line += ": already at the owner's side";
  } else {
    // The pet at the owner's side takes the claimed one's place.
    DemoBoardFollowingPet();
    DemoPets[n - 1].Boarded = 0;
    DemoFollowingPet = n;
    line += ": " + DemoPets[n - 1].Name + " comes back";
  }
  return {DemoPetRecords(22), B(14) + B(static_cast<int>(n))};
}

std::string DemoPetRecords(uint8_t sub) {
  std::string out = B(sub) + B(static_cast<int>(DemoPets.size()));
  for (const DemoPetValues& p : DemoPets) {
    const std::string name = p.Name;
    // Unused byte, kind, name; tameness, growth, satiety, fatigue, learning,
    // strength, stamina, speed, condition, sick flag, growth points; the
    // boarding time; life skills 1..7.
    out += B(0) + Le(p.Kind, 2) + B(static_cast<int>(name.size())) + name;
    out += B(p.Tameness) + Le(static_cast<uint32_t>(p.Growth), 4) + B(p.Satiety) + B(p.Fatigue);
    for (uint8_t v : p.Raised) out += B(v);
    out += B(p.Condition) + B(p.Sick) + B(p.GrowthPoints);
    out += Le(static_cast<uint32_t>(p.Boarded), 4);
    // The following pet may sell, buy, deliver and search (the errand
    // window's pages); the boarded one has learnt nothing.
    const bool follows = DemoFollowingPet != 0 && &p == &DemoPets[DemoFollowingPet - 1];
    for (int32_t level : {0, 30, 30, 0, 0, 20, 20}) out += Le(static_cast<uint32_t>(follows ? level : 0), 4);
  }
  return out;
}

bool DemoAnswerPetWindow(TestServer& server, const std::string& request) {
  if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 151) return false;
  const std::string data = request.substr(2);
  switch (static_cast<uint8_t>(request[1])) {
    case 8:
      Line(server, "pet rename " + data);
      server.Send(183, B(11) + B(1) + data);
      return true;
    case 11: {
      std::string line;
      for (const std::string& a : DemoClaimBoardedPet(data.empty() ? 0 : static_cast<uint8_t>(data[0]), line))
        server.Send(183, a);
      Line(server, line);
      return true;
    }
    case 12:
      Line(server, "pet abandon " + std::to_string(data.empty() ? 0 : static_cast<uint8_t>(data[0])));
      return true;
    case 13:
    case 15:
      Line(server, "pet feed " + std::to_string(U16At(request, 2)));
      server.Send(183, B(17) + B(1));
      return true;
    case 14:
      Line(server, "pet feed 54010");
      server.Send(183, B(17) + B(1));
      return true;
    case 16:
      Line(server, "pet punish");
      return true;
    case 17:
      Line(server, "pet scold");
      return true;
    case 18: {
      std::string shown;
      for (size_t at = 0; at + 1 < data.size(); at += 2)
        shown += " " + std::to_string(static_cast<uint8_t>(data[at])) + "," +
                 std::to_string(static_cast<uint8_t>(data[at + 1]));
      Line(server, "pet points" + shown);
      if (DemoFollowingPet != 0) ApplyPoints(DemoPets[DemoFollowingPet - 1], data);
      server.Send(183, DemoPetRecords(22));
      return true;
    }
    case 25:
      Line(server, "pet status");
      server.Send(183, DemoPetRecords(22));
      return true;
    case 35:
      Line(server, "pet errand");
      return true;
    default:
      return false;
  }
}

}  // namespace testserver
