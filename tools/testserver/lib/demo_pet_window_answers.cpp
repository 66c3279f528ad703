/*
 * Keeps the role's pet list and answers the pet window's requests from it. Following is a 1-based
 * index into that list, with 0 for no pet, so boarding, selling, buying and claiming each have to
 * keep it in step with the records. DemoAnswerPetWindow picks the answer by sub-code, and
 * DemoPetRecords writes the whole list again after a change.
 */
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

// DemoAddBoughtPet refuses a purchase beyond this many records; boarded pets count too.
constexpr size_t kDemoPetSlots = 5;
// A pet boarded now carries the world clock as its boarding time.
constexpr auto kDemoBoardedNow = static_cast<int32_t>(DemoWorldClock);

// Growth points given as (code, points) pairs: each code 1..4 raises its
// value within 200, never more than the points left.
void ApplyPoints(DemoPetValues& pet, const std::string& pairs) {
  // A lone last byte is ignored. With 3 points left, the pairs (1,5) and (2,4) give 3 to the first
  // value and nothing to the second.
  for (size_t at = 0; at + 1 < pairs.size(); at += 2) {
    const int code = static_cast<uint8_t>(pairs[at]);
    const int points = std::min<int>(static_cast<uint8_t>(pairs[at + 1]), pet.GrowthPoints);
    if (code < 1 || code > 4) continue;
    uint8_t& v = pet.Raised[static_cast<size_t>(code - 1)];
    // The cap can give less than asked: a value of 199 offered 5 points takes 1, and the other 4
    // stay with the pet.
    const int given = std::min(points, 200 - v);
    v = static_cast<uint8_t>(v + given);
    pet.GrowthPoints = static_cast<uint8_t>(pet.GrowthPoints - given);
  }
}

}  // namespace

std::vector<DemoPetValues> DemoPetsAtEntry() {
  // The order matters: Following starts at 1, so the first record is the one at the owner's side.
  // Its last field, 0, means not boarded. The second lies 28 * 96 = 2688 clock units back, 96 to a
  // game day.
  return {
      {DemoPetKind, DemoPetName, 60, 1200, 80, 10, {20, 30, 30, 25}, 70, 0, 3, 0},
      {DemoBoardedPetKind, DemoBoardedPetName, 45, 800, 60, 30, {15, 12, 14, 18}, 40, 0, 0,
       static_cast<int32_t>(DemoWorldClock) - 28 * 96},
  };
}

// With no pet following, the offer stays closed even when offered is true.
void DemoOfferFollowingPet(DemoPetWindowState& pets, bool offered) { pets.Offered = offered && pets.Following != 0; }

std::string DemoSellOfferedPet(DemoPetWindowState& pets) {
  if (!pets.Offered || pets.Following == 0 || pets.Following > pets.Pets.size()) return {};
  pets.Offered = false;
  // The name is copied first because the erase below destroys the record.
  std::string name = pets.Pets[pets.Following - 1].Name;
  pets.Pets.erase(pets.Pets.begin() + static_cast<std::ptrdiff_t>(pets.Following - 1));
  // Later records move down by one after the erase, so the old number would now point at another
  // pet or past the end.
  pets.Following = 0;
  return name;
}

void DemoBoardFollowingPet(DemoPetWindowState& pets) {
  if (pets.Following == 0 || pets.Following > pets.Pets.size()) return;
  // A boarded pet keeps its record; the nonzero time is what marks it as boarded.
  pets.Pets[pets.Following - 1].Boarded = kDemoBoardedNow;
  pets.Following = 0;
}

std::string DemoFollowingPetShown(const DemoPetWindowState& pets, int32_t ownId, bool shown) {
  // The range is checked before the 1-based number is used as an index. When the test fails, the
  // message carries kind 0 and no name.
  const bool follows = shown && pets.Following != 0 && pets.Following <= pets.Pets.size();
  const DemoPetValues* pet = follows ? &pets.Pets[pets.Following - 1] : nullptr;
  return B(23) + Le(static_cast<uint32_t>(ownId), 4) + Le(pet != nullptr ? pet->Kind : 0, 2) +
         (pet != nullptr ? pet->Name : std::string());
}

size_t DemoAddBoughtPet(DemoPetWindowState& pets, uint16_t kind) {
  if (pets.Pets.size() >= kDemoPetSlots) return 0;
  // A young pet of the store: its kind's name, plain values.
  pets.Pets.push_back({kind, databuilder::DemoPetKindName(kind), 30, 0, 100, 0, {10, 10, 10, 10}, 60, 0, 0, 0});
  // The new record is the last one, so its number equals the list's size: a third pet gets number
  // 3.
  pets.Following = pets.Pets.size();
  return pets.Following;
}

std::vector<std::string> DemoClaimBoardedPet(DemoPetWindowState& pets, size_t n, std::string& line) {
  line = "pet claim " + std::to_string(n);
  // The line is already set here, so a number outside the list is still printed though nothing is
  // answered.
  if (n == 0 || n > pets.Pets.size()) return {};
  if (pets.Pets[n - 1].Boarded == 0 && pets.Following == n) {
    line += ": already at the owner's side";
  } else {
    // The pet at the owner's side takes the claimed one's place.
    DemoBoardFollowingPet(pets);
    // Clearing the time and setting Following must come after the boarding above, which stamps
    // whichever pet Following names at that moment. In the other order the claimed pet itself
    // would be boarded.
    pets.Pets[n - 1].Boarded = 0;
    pets.Following = n;
    line += ": " + pets.Pets[n - 1].Name + " comes back";
  }
  // Sent as well when the pet was already at the owner's side.
  return {DemoPetRecords(pets, 22), B(14) + B(static_cast<int>(n))};
}

std::string DemoPetRecords(const DemoPetWindowState& pets, uint8_t sub) {
  std::string out = B(sub) + B(static_cast<int>(pets.Pets.size()));
  for (const DemoPetValues& p : pets.Pets) {
    // size() counts bytes, not characters, so the length written before a Chinese name is larger
    // than its number of characters.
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
    const bool follows = pets.Following != 0 && &p == &pets.Pets[pets.Following - 1];
    // Pets that don't follow get seven zeros instead of fewer fields, so the records share one
    // layout.
    for (int32_t level : {0, 30, 30, 0, 0, 20, 20}) out += Le(static_cast<uint32_t>(follows ? level : 0), 4);
  }
  return out;
}

bool DemoAnswerPetWindow(TestServer& server, DemoPetWindowState& pets, const std::string& request,
                         const DecodedRequest& d) {
  if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 151) return false;
  // Drops the type and sub-code. The rest may be empty.
  const std::string data = request.substr(2);
  switch (static_cast<uint8_t>(request[1])) {
    case 8:
      Line(server, "pet rename " + data);
      server.Send(183, B(11) + B(1) + data);
      return true;
    case 11: {
      std::string line;
      // A negative number becomes a huge size_t, which DemoClaimBoardedPet turns away as outside
      // the list. The call fills line before the loop's first pass.
      for (const std::string& a : DemoClaimBoardedPet(pets, static_cast<size_t>(DecodedNumber(d, "value")), line))
        server.Send(183, a);
      Line(server, line);
      return true;
    }
    case 12:
      Line(server, "pet abandon " + std::to_string(DecodedNumber(d, "value")));
      return true;
    case 13:
    case 15:
      Line(server, "pet feed " + std::to_string(DecodedNumber(d, "item")));
      server.Send(183, B(17) + B(1));
      return true;
    // This sub-code prints a fixed item, where 13 and 15 read theirs from the request.
    case 14:
      Line(server, "pet feed 54010");
      server.Send(183, B(17) + B(1));
      return true;
    // Printed without a reply; returning true still marks the request as taken.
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
      // The points are applied before the list is built, so the reply shows the raised values.
      // With no pet following, the list goes out unchanged.
      if (pets.Following != 0) ApplyPoints(pets.Pets[pets.Following - 1], data);
      server.Send(183, DemoPetRecords(pets, 22));
      return true;
    }
    case 25:
      Line(server, "pet status");
      server.Send(183, DemoPetRecords(pets, 22));
      return true;
    case 35:
      Line(server, "pet errand");
      return true;
    // Other sub-codes of 151 are neither printed nor answered here, and false tells the caller so.
    default:
      return false;
  }
}

}  // namespace testserver
