/*
 * Answers a pet's bag, money and errand requests by changing the DemoState it is handed and
 * building the reply bytes. DemoPetBagAnswers works on state and strings alone; DemoAnswerPetBag
 * wraps it to send the replies and print the line. A filled line marks a request as taken. An
 * errand changes the bag when its request is read, but its result waits in the state's errand list
 * until StepDemoPetErrands, called with the server's clock, finds it due.
 */
#include "demo_pet_bag_answers.h"

#include <algorithm>

#include "demo_life.h"
#include "demo_role.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Whole 5-byte entries from at; a cut tail is left out.
std::vector<DemoPetBagEntry> BagEntries(const std::string& m, size_t at) {
  // Both keys come low byte first: 29 CB 01 00 07 (hex) gives item 52009, second key 1, extra 7.
  // The casts to uint8_t keep bytes above 127 from turning negative where char is signed.
  std::vector<DemoPetBagEntry> out;
  for (; at + 5 <= m.size(); at += 5)
    out.push_back({static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8),
                   static_cast<uint16_t>(static_cast<uint8_t>(m[at + 2]) | static_cast<uint8_t>(m[at + 3]) << 8),
                   static_cast<uint8_t>(m[at + 4])});
  return out;
}

std::string BagWire(const std::vector<DemoPetBagEntry>& entries) {
  // Keeps the field order and low-byte-first keys that BagEntries reads, so moved entries go back
  // in the form they came in.
  std::string out;
  for (const DemoPetBagEntry& e : entries)
    out += B(e.ItemId & 0xFF) + B(e.ItemId >> 8) + B(e.SecondKey & 0xFF) + B(e.SecondKey >> 8) +
           B(e.Extra);
  return out;
}

// Takes the entries the bag holds out of it; the ones taken.
std::vector<DemoPetBagEntry> TakeHeld(DemoPetBagState& bag, const std::vector<DemoPetBagEntry>& wanted) {
  std::vector<DemoPetBagEntry> taken;
  for (const DemoPetBagEntry& e : wanted) {
    // An entry matches when all three fields are equal. Erasing each match at once makes
    // duplicates count: an entry asked twice but held once is taken once.
    const auto it = std::find(bag.Bag.begin(), bag.Bag.end(), e);
    if (it == bag.Bag.end()) continue;
    bag.Bag.erase(it);
    taken.push_back(e);
  }
  return taken;
}

// The demo's errand prices: a sale brings 70 an item, a purchase costs 110.
constexpr int64_t kErrandSale = 70, kErrandPurchase = 110;
// The limit holds for puts (151/28) and errand purchases alike.
constexpr size_t kBagCells = 100;

// Reads m[2] unchecked, so the caller must have seen at least three bytes. An empty return means
// the kind is unknown or kind 5 or 6 came too short; state and line are then untouched.
std::string ErrandResult(const std::string& m, const DecodedRequest& d, DemoState& state, std::string& line) {
  DemoPetBagState& bag = state.PetBag;
  // The errand's kind is the request's second sub-code.
  const int kind = static_cast<uint8_t>(m[2]);
  const auto result = [&](int outcome) { return B(38) + B(kind) + B(outcome); };
  const auto money = [&] { return Le(static_cast<uint32_t>(bag.PetMoney), 4); };
  if (kind >= 1 && kind <= 4) {
    const std::vector<DemoPetBagEntry> asked = BagEntries(m, 3);
    std::vector<DemoPetBagEntry> moved;
    if (kind == 2) {
      // A purchase goes through whole or not at all. Three entries cost 330, so a pet with 300 is
      // refused with outcome 2 and neither its money nor its bag changes.
      const int64_t cost = kErrandPurchase * static_cast<int64_t>(asked.size());
      if (cost > bag.PetMoney || bag.Bag.size() + asked.size() > kBagCells) {
        line = "pet errand (151/30): kind 2 refused";
        return result(2);
      }
      bag.PetMoney -= cost;
      bag.Bag.insert(bag.Bag.end(), asked.begin(), asked.end());
      moved = asked;
    } else if (kind == 4) {
      // Kind 4 only looks: matches are copied and stay in the bag.
      for (const DemoPetBagEntry& e : asked)
        if (std::find(bag.Bag.begin(), bag.Bag.end(), e) != bag.Bag.end()) moved.push_back(e);
    } else {
      // Kinds 1 and 3 take the entries out, and only kind 1 pays. Three asked with two held brings
      // 140.
      moved = TakeHeld(bag, asked);
      if (kind == 1) bag.PetMoney += kErrandSale * static_cast<int64_t>(moved.size());
    }
    line = "pet errand (151/30): kind " + std::to_string(kind) + " back with " + std::to_string(moved.size()) +
           " items, pet money " + std::to_string(bag.PetMoney);
    return result(1) + money() + BagWire(moved);
  }
  if (kind == 5 && m.size() >= 7) {
    // The entries start at offset 7 here, after the four bytes 3 to 6, where the kinds above start
    // at 3. With nothing held the outcome is 2.
    const std::vector<DemoPetBagEntry> moved = TakeHeld(bag, BagEntries(m, 7));
    line = "pet errand (151/30): kind 5 delivered " + std::to_string(moved.size()) + " items to " +
           std::to_string(DecodedNumber(d, "value"));
    return result(moved.empty() ? 2 : 1) + BagWire(moved);
  }
  if (kind == 6 && m.size() >= 7) {
    // 柳青 walks the village as the player does; anyone else is not found.
    const bool walker = DecodedNumber(d, "value") == DemoWalkerA;
    line = std::string("pet errand (151/30): kind 6 ") + (walker ? "found 柳青 nearby" : "found nobody");
    return result(walker ? 3 : 2);
  }
  return {};
}

}  // namespace

std::vector<std::string> DemoPetBagAnswers(const std::string& m, DemoState& state, std::string& line) {
  return DemoPetBagAnswers(m, DecodeRequest(m), state, line);
}

std::vector<std::string> DemoPetBagAnswers(const std::string& m, const DecodedRequest& d, DemoState& state,
                                           std::string& line) {
  // The length test must come first, since m[0] and m[1] are read after it.
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 151) return {};
  DemoPetBagState& bag = state.PetBag;
  const auto sub = static_cast<uint8_t>(m[1]);
  if (sub == 28) {
    std::vector<DemoPetBagEntry> put = BagEntries(m, 2);
    // Cuts the put to the free cells: with 97 held, five entries become three, and the reply names
    // just those three. The inner min keeps the unsigned subtraction from wrapping below zero.
    put.resize(std::min(put.size(), kBagCells - std::min(kBagCells, bag.Bag.size())));
    bag.Bag.insert(bag.Bag.end(), put.begin(), put.end());
    line = "pet bag (151/28): put " + std::to_string(put.size()) + ", holds " + std::to_string(bag.Bag.size());
    return {B(36) + BagWire(put)};
  }
  if (sub == 29) {
    const std::vector<DemoPetBagEntry> taken = TakeHeld(bag, BagEntries(m, 2));
    line = "pet bag (151/29): took " + std::to_string(taken.size()) + ", holds " + std::to_string(bag.Bag.size());
    return {B(37) + BagWire(taken)};
  }
  if ((sub == 31 || sub == 32) && m.size() >= 6) {
    const int64_t asked = DecodedNumber(d, "value");
    const int64_t carried = DemoShopMoney(state);
    // Deposits up to what is carried, withdrawals up to what the pet holds.
    const int64_t amount = std::min(asked, sub == 31 ? carried : bag.PetMoney);
    // The role's change and the pet's are equal and opposite, so their sum stays the same. A
    // deposit of 500 with 300 carried moves 300.
    state.Shop.MoneyDelta += sub == 31 ? -amount : amount;
    bag.PetMoney += sub == 31 ? amount : -amount;
    line = std::string("pet money (151/") + std::to_string(sub) + "): " + (sub == 31 ? "deposit " : "withdraw ") +
           std::to_string(amount) + ", pet holds " + std::to_string(bag.PetMoney);
    // Asks for the role's money again because carried was read before the move.
    return {B(39) + Le(DemoShopMoney(state), 4) + Le(static_cast<uint32_t>(bag.PetMoney), 4)};
  }
  if (sub == 30 && m.size() >= 3) {
    std::string back;
    const std::string result = ErrandResult(m, d, state, back);
    // Leaving line empty here lets DemoAnswerPetBag report the request as not taken.
    if (result.empty()) return {};
    line = "pet errand (151/30): kind " + std::to_string(static_cast<uint8_t>(m[2])) + " sent";
    // The result is already final; later bag requests don't alter it. The 0 marks an errand whose
    // time hasn't started.
    bag.Errands.push_back({0, result, back});
  }
  return {};
}

bool DemoAnswerPetBag(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state) {
  std::string line;
  const std::vector<std::string> answers = DemoPetBagAnswers(m, d, state, line);
  // The test is on line, not on answers, because an accepted errand has no answer yet.
  if (line.empty()) return false;
  for (const std::string& a : answers) server.Send(183, a);
  if (server.OnLine) server.OnLine(line);
  return true;
}

std::vector<std::string> DueDemoPetErrands(DemoState& state, uint64_t nowMs, std::vector<std::string>& lines) {
  std::vector<std::string> due;
  auto& errands = state.PetBag.Errands;
  for (auto it = errands.begin(); it != errands.end();) {
    // The first step after the request starts the wait. Seen first at 5000, an errand is due at
    // 15000: a step at 14999 leaves it, one at 15000 delivers it.
    if (it->DueMs == 0) it->DueMs = nowMs + DemoPetErrandMs;
    if (nowMs < it->DueMs) {
      ++it;
      continue;
    }
    due.push_back(it->Result);
    lines.push_back(it->Line);
    // erase returns the following element, so the iterator isn't advanced again on this path.
    it = errands.erase(it);
  }
  return due;
}

void StepDemoPetErrands(TestServer& server, DemoState& state, uint64_t nowMs) {
  std::vector<std::string> lines;
  // The call runs once, before the first pass, so lines is complete when the loop below prints it.
  for (const std::string& m : DueDemoPetErrands(state, nowMs, lines)) server.Send(183, m);
  if (server.OnLine)
    for (const std::string& l : lines) server.OnLine(l);
}

}  // namespace testserver
