/*
 * Moves the demo player's money for a plot and a house and tells the client the new amount. The
 * payments change state.Shop.MoneyDelta while the answer is being built, so an answer function
 * must run once per request: a second call would charge again. The DemoPayFor functions wrap that
 * single call, send the result and print the money left. The agent's own handler tops the money up
 * beforehand.
 */
#include "demo_estate_agent.h"
#include "demo_answers.h"

#include "demo_events.h"
#include "demo_houses.h"
#include "demo_house_purse.h"
#include "demo_role.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

// The wanted sum is 1000000 + 4000000 = 5000000, so a player with 1200000 is granted 3800000.
// Comparing first keeps the unsigned subtraction from wrapping for a richer player.
int64_t DemoPlotMoneyGrant(uint32_t money) {
  constexpr uint32_t kWanted = DemoVillagePlotPrice + DemoHouseDownPayment;
  return money >= kWanted ? 0 : static_cast<int64_t>(kWanted - money);
}

std::string DemoPlotBoughtAnswer(const std::string& m, DemoState& state) {
  return DemoPlotBoughtAnswer(m, DecodeRequest(m), state);
}

std::string DemoPlotBoughtAnswer(const std::string& m, const DecodedRequest& d, DemoState& state) {
  if (m.size() < 5 || static_cast<uint8_t>(m[0]) != 158 || m[1] != 1) return {};
  const auto map = static_cast<uint16_t>(DecodedNumber(d, "map"));
  const auto plot = static_cast<uint8_t>(DecodedNumber(d, "plot"));
  // Plots count from 1 to 23. Another map or plot gets no answer and costs nothing.
  if (map != DemoDistrictMap || plot < 1 || plot > 23) return {};
  const uint32_t money = DemoShopMoney(state);
  const bool paid = money >= DemoVillagePlotPrice;
  if (paid) state.Shop.MoneyDelta -= DemoVillagePlotPrice;
  // Read again after the price is taken off, so the answer carries the remaining money; a refused
  // purchase reports the unchanged amount.
  const uint32_t left = DemoShopMoney(state);
  // The map's two bytes are echoed as they came in the request, followed by the plot and the
  // result.
  std::string answer{static_cast<char>(1), static_cast<char>(m[2]), static_cast<char>(m[3]), static_cast<char>(plot),
                     static_cast<char>(paid ? 1 : 0)};
  return answer + Le(left, 4);
}

void DemoPayForPlot(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state) {
  const std::string answer = DemoPlotBoughtAnswer(m, d, state);
  if (answer.empty()) return;
  server.Send(188, answer);
  if (server.OnLine) server.OnLine("plot bought: money left " + std::to_string(DemoShopMoney(state)));
}

std::vector<std::pair<int, std::string>> DemoHouseBuiltAnswers(const std::string& m, DemoState& state,
                                                               int32_t ownId) {
  return DemoHouseBuiltAnswers(m, DecodeRequest(m), state, ownId);
}

std::vector<std::pair<int, std::string>> DemoHouseBuiltAnswers(const std::string& m, const DecodedRequest& d,
                                                               DemoState& state, int32_t ownId) {
  const std::vector<std::pair<int, std::string>> house = DemoHouseBuildAnswer(m, d, ownId);
  // Without a house record nothing is charged, so this test has to stay ahead of the payment.
  if (house.empty()) return {};
  const bool paid = DemoShopMoney(state) >= DemoHouseDownPayment;
  if (paid) state.Shop.MoneyDelta -= DemoHouseDownPayment;
  const uint32_t left = DemoShopMoney(state);
  // Bytes 2 to 5 are copied with no length test here; the function relies on DemoHouseBuildAnswer
  // having returned nothing for a shorter request.
  const std::string answer =
      std::string{static_cast<char>(2), m[2], m[3], m[4], m[5], static_cast<char>(paid ? 0 : 3)} + Le(left, 4);
  std::vector<std::pair<int, std::string>> out = {{188, answer}};
  // The plot's new record follows the payment result and is left out when the money was too
  // little.
  if (paid) out.insert(out.end(), house.begin(), house.end());
  return out;
}

void DemoPayForHouse(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state,
                     int32_t ownId) {
  const auto answers = DemoHouseBuiltAnswers(m, d, state, ownId);
  if (answers.empty()) return;
  for (const auto& [type, payload] : answers) server.Send(type, payload);
  if (server.OnLine) server.OnLine("house built: money left " + std::to_string(DemoShopMoney(state)));
}

bool DemoAnswerEstateAgent(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 107) return false;
  const std::string answer = DemoEventAnswer(d);
  // Four bytes are the event number alone, which means the report was refused or runs no effects;
  // no money is granted then.
  if (answer.size() <= 4) return false;
  const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
  if (event != databuilder::kDemoPlotMoneyEvent) return false;
  const int64_t grant = DemoPlotMoneyGrant(DemoShopMoney(state));
  state.Shop.MoneyDelta += grant;
  // Sent even when the grant is 0, so the client gets its money figure after each accepted report
  // of this event.
  server.Send(123, DemoAttributeList(state.RoleTicks, state.Shop.MoneyDelta));
  if (server.OnLine) server.OnLine("estate agent: plot money " + std::to_string(grant));
  return false;
}

DemoAnswerSet DemoEstateAgentRows() {
  DemoAnswerSet set{"demo_estate_agent.cpp", {}};
  const auto estateAgent = +[](DemoCall& c) {
    return DemoAnswerEstateAgent(c.server, c.Message(), c.Decoded(), c.state);
  };
  set.AddTypes("estate agent", {107}, DemoWhen::InGame, estateAgent);
  const auto housePayment = +[](DemoCall& c) {
    DemoPayForHouse(c.server, c.Message(), c.Decoded(), c.state, c.OwnId());
    // Returns false after the payment, unlike the plot row below, so the request is not claimed
    // here.
    return false;
  };
  // A house built on the own plot.
  set.Add("house payment", 158, 2, 2, DemoWhen::Always, housePayment);
  const auto plotPayment = +[](DemoCall& c) {
    DemoPayForPlot(c.server, c.Message(), c.Decoded(), c.state);
    return true;
  };
  // A plot bought.
  set.Add("plot payment", 158, 1, 1, DemoWhen::Always, plotPayment);
  return set;
}

}  // namespace testserver
