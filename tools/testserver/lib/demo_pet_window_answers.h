// The demo server's side of the pet window: the demo role's two pets (the
// first follows, kind 52009 with 3 growth points; the second was boarded
// 28 game days before the demo's clock), the answers to the window's
// requests (printed as "pet <what> ..."), and the boarded-pet list that the
// pet keeper's "Q宝寄养所" brings.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoBoardedPetKind = 52003;
inline constexpr const char* DemoBoardedPetName = "阿花";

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

// The pets as a new session finds them: 小白 follows, 阿花 is boarded.
std::vector<DemoPetValues> DemoPetsAtEntry();

// The character's pets (at most five records), the one at its side
// (1-based, 0 for none), and whether 柳青 has asked for that one (the pet
// keeper's trade).
struct DemoPetWindowState {
  std::vector<DemoPetValues> Pets = DemoPetsAtEntry();
  size_t Following = 1;
  bool Offered = false;
};

// The pet list with both records after sub-code 22 (updates) or 12 (opens
// the boarded list).
std::string DemoPetRecords(const DemoPetWindowState& pets, uint8_t sub);
// The pet window's requests of type 151 (8, 11..18, 25, 35): printed and
// answered; false for other requests.
bool DemoAnswerPetWindow(TestServer& server, DemoPetWindowState& pets, const std::string& request,
                         const DecodedRequest& decoded);
// 柳青's offer for the pet at the owner's side is open (or withdrawn).
void DemoOfferFollowingPet(DemoPetWindowState& pets, bool offered);
// The offered pet goes to 柳青: it leaves the list; its name, empty when no
// offer was open.
std::string DemoSellOfferedPet(DemoPetWindowState& pets);
// The pet at the owner's side is boarded (its boarding time now).
void DemoBoardFollowingPet(DemoPetWindowState& pets);
// The pet-shown message (183/23) of the owner's pet: with shown, the pet
// at the owner's side (its kind and name; kind 0 when none follows),
// otherwise kind 0 (the pet leaves the owner's side for a while).
std::string DemoFollowingPetShown(const DemoPetWindowState& pets, int32_t ownId, bool shown);
// A bought pet takes the next free record and follows; its record number,
// 0 when all five are taken.
size_t DemoAddBoughtPet(DemoPetWindowState& pets, uint16_t kind);
// The claim of record n (1-based) from the boarded-pet list: the pet
// comes to the owner's side, the one there is boarded in its place; the
// answers (the pet list, the pet taken out) and the printed line.
std::vector<std::string> DemoClaimBoardedPet(DemoPetWindowState& pets, size_t n, std::string& line);

}  // namespace testserver
