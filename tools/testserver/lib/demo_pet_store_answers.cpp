/*
 * Sells pets from the store, boards the following pet and plays 柳青's side of a pet trade. The
 * answer functions change the state and return messages plus a line to print; DemoAnswerPetStore
 * tries the pet bag first, then the store, then the trade, and sends what comes back. The trade
 * spans several requests, and what it remembers between them is the Offered flag in the pet state,
 * which decides what a confirmation does.
 */
#include "demo_pet_store_answers.h"
#include "demo_answers.h"

#include "demo_life.h"
#include "demo_pet_bag_answers.h"
#include "demo_pet_window.h"
#include "demo_pet_window_answers.h"
#include "demo_role.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::vector<std::string> DemoPetStoreAnswers(const std::string& m, DemoState& state, std::string& line) {
  return DemoPetStoreAnswers(m, DecodeRequest(m), state, line);
}

std::vector<std::string> DemoPetStoreAnswers(const std::string& m, const DecodedRequest& d, DemoState& state,
                                             std::string& line) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 151) return {};
  const auto sub = static_cast<uint8_t>(m[1]);
  if (sub == 10) {
    line = "pet boarded (151/10)";
    // The boarded pet leaves its owner's side (183/23 with kind 0).
    const int32_t own = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
    // Boarding comes before the list is built, so the list already carries the new boarding time.
    DemoBoardFollowingPet(state.Pets);
    return {B(13) + B(1), B(23) + Le(static_cast<uint32_t>(own), 4) + B(0) + B(0),
            DemoPetRecords(state.Pets, 22)};
  }
  if (sub != 7 || m.size() < 4 || m[2] != 1) return {};
  const auto code = static_cast<uint8_t>(DecodedNumber(d, "choice"));
  // The choice is an offset from 52000: code 9 is kind 52009. Codes outside 1 to 19 are refused
  // below, whatever the money.
  const auto kind = static_cast<uint16_t>(52000 + code);
  const uint32_t money = DemoShopMoney(state);
  const auto price = static_cast<uint32_t>(databuilder::DemoPetKindPrice(kind));
  const bool paid = code >= 1 && code <= 19 && money >= price;
  if (paid) state.Shop.MoneyDelta -= price;
  line = "pet store (151/7): " + std::string(paid ? "bought " : "refused ") + std::to_string(kind) +
         ", money " + std::to_string(DemoShopMoney(state));
  // A refusal is answered too, with 2 in place of 1. The money is read after the deduction, so it
  // is the new balance.
  std::vector<std::string> answers = {B(10) + B(0) + B(paid ? 1 : 2) + Le(DemoShopMoney(state), 4)};
  // The bought pet joins the list and comes to the owner's side.
  if (const size_t slot = paid ? DemoAddBoughtPet(state.Pets, kind) : 0; slot != 0) {
    answers.push_back(DemoPetRecords(state.Pets, 22));
    answers.push_back(B(14) + B(static_cast<int>(slot)));
  }
  return answers;
}

std::vector<std::string> DemoPetTradeAnswers(const std::string& m, int32_t ownId, std::string& line) {
  // Works on the default state's own pets, so an offer withdrawn or a sale made through this form
  // changes that state.
  return DemoPetTradeAnswers(DefaultDemoState().Pets, m, ownId, line);
}

std::vector<std::string> DemoPetTradeAnswers(DemoPetWindowState& pets, const std::string& m, int32_t ownId,
                                             std::string& line) {
  return DemoPetTradeAnswers(pets, m, DecodeRequest(m), ownId, line);
}

std::vector<std::string> DemoPetTradeAnswers(DemoPetWindowState& pets, const std::string& m, const DecodedRequest& d,
                                             int32_t ownId, std::string& line) {
  if (m.size() < 3 || static_cast<uint8_t>(m[0]) != 151) return {};
  const auto own = static_cast<uint32_t>(ownId);
  const auto seller = static_cast<uint32_t>(DemoWalkerA);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (sub == 21 && m.size() >= 6) {
    const auto id = static_cast<uint32_t>(DecodedNumber(d, "value"));
    // Another id leaves a line but no answers; DemoAnswerPetStore then prints the line and still
    // returns false.
    if (id != seller) {
      line = "pet trade (151/21): " + std::to_string(id) + " has no pet to sell";
      return {};
    }
    line = "pet trade (151/21): 柳青 sells his 52003 for " + std::to_string(DemoTradePetPrice);
    // 柳青 is the seller in this trade, so an earlier offer for the role's own pet is withdrawn.
    // Left open, it would make the coming confirmation give that pet away.
    DemoOfferFollowingPet(pets, false);
    // Tameness, growth, satiety, fatigue, learning, strength, stamina,
    // speed, condition, sick flag, growth points; then the kind.
    const std::string values = B(55) + Le(900, 4) + B(70) + B(20) + B(25) + B(18) +
                               B(22) + B(16) + B(65) + B(0) + B(1);
    // The kind goes low byte first: 52003 is 0xCB23, sent as 23 CB.
    const std::string kind{static_cast<char>(DemoTradePetKind & 0xFF), static_cast<char>(DemoTradePetKind >> 8)};
    return {B(27) + Le(seller, 4) + Le(own, 4) + values + kind,
            B(28) + Le(seller, 4) + B(1) + kind + std::string(2, '\0') + B(1) + B(0),
            B(29) + Le(own, 4) + Le(DemoTradePetPrice, 4), B(31) + B(1) + Le(seller, 4)};
  }
  if (sub != 22) return {};
  const auto step = static_cast<uint8_t>(DecodedNumber(d, "value"));
  // DemoSellOfferedPet both tests for an open offer and carries out the sale, and its name tells
  // which happened. It also clears the offer, so a repeated confirmation gets the plain
  // completion.
  if (step == 1) {
    line = "pet trade (151/22): confirmed, the trade completes";
    // The owner's pet sold to 柳青 leaves the owner (the abandon result)
    // and the map.
    if (const std::string sold = DemoSellOfferedPet(pets); !sold.empty()) {
      line += ": " + sold + " goes to 柳青";
      return {B(30), B(15) + B(1), B(23) + Le(own, 4) + B(0) + B(0)};
    }
    // With no offer open the role's list stays as it is and only the completion goes out.
    return {B(30)};
  }
  // The second step stands on the window under the demo's "取消" picture:
  // the demo takes it as the cancel it reads.
  if (step == 0 || step == 2) {
    line = step == 0 ? "pet trade (151/22): cancelled" : "pet trade (151/22): second step, taken as a cancel";
    // Closes the offer so that a later confirmation can't sell the pet.
    DemoOfferFollowingPet(pets, false);
    return {B(31) + B(0) + Le(own, 4)};
  }
  return {};
}

bool DemoAnswerPetStore(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state,
                        int32_t ownId) {
  // These handlers share type 151 and tell their requests apart by sub-code, so a request that one
  // doesn't take passes to the next.
  if (DemoAnswerPetBag(server, m, d, state)) return true;
  std::string line;
  std::vector<std::string> answers = DemoPetStoreAnswers(m, d, state, line);
  if (answers.empty()) answers = DemoPetTradeAnswers(state.Pets, m, d, ownId, line);
  // Prints the line of a request that was recognised but gets no answer, before it is handed on as
  // not taken.
  if (answers.empty() && !line.empty() && server.OnLine) server.OnLine(line);
  if (answers.empty()) return false;
  for (const std::string& a : answers) server.Send(183, a);
  if (server.OnLine) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoPetStoreAnswersRows() {
  DemoAnswerSet set{"demo_pet_store_answers.cpp", {}};
  // The plus turns the captureless lambda into a plain function pointer.
  const auto petStore = +[](DemoCall& c) {
    return DemoAnswerPetStore(c.server, c.Message(), c.Decoded(), c.state, c.OwnId());
  };
  set.AddTypes("pet store", {151}, DemoWhen::InGame, petStore);
  return set;
}

}  // namespace testserver
