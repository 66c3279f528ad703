/*
 * Answers the logistics centre, the bed's fee and the paid rest, and supplies the sky's timed
 * messages. DemoHouseServiceAnswers builds the replies, adding stored units to DemoLogisticsState
 * and charging the rest through moneyDelta. DemoAnswerHouseServices sends them, after the event
 * report when the request was an event. An empty reply list means the request belongs to something
 * else.
 */
#include "demo_house_services.h"
#include "demo_answers.h"

#include "demo_events.h"
#include "demo_logistics.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A storage list: count, then item id, a kept zero and the count.
std::string StorageList(const std::vector<std::pair<uint16_t, uint16_t>>& items) {
  // The two-byte count leads, then six bytes per item, so the two demo items make 2 + 2 * 6 = 14
  // bytes.
  std::string p = Le(static_cast<uint32_t>(items.size()), 2);
  for (const auto& [id, count] : items) p += Le(id, 2) + Le(0, 2) + Le(count, 2);
  return p;
}

bool IsService(const std::string& m, uint8_t sub) {
  return m.size() >= 2 && static_cast<uint8_t>(m[0]) == 158 && static_cast<uint8_t>(m[1]) == sub;
}

}  // namespace

std::vector<std::pair<uint16_t, uint16_t>> DemoBankItemsToStore() {
  // The demo's pills and its sword.
  return {{28901, 5}, {11901, 1}};
}

std::vector<DemoBeat> DemoSkyBeats() {
  // Both first beats share one time, so their place in the list is what puts the lightning ahead
  // of the rain.
  return {{DemoThunderAtMs, 188, B(64) + B(6) + B(1)},
          {DemoThunderAtMs, 188, B(64) + B(1) + B(1)},
          {DemoClearSkyAtMs, 188, B(64) + B(0) + B(0)}};
}

std::string DemoItemInUseMessage(uint16_t item) { return B(55) + Le(item, 2); }

std::vector<std::pair<int, std::string>> DemoHouseServiceAnswers(const std::string& m, uint32_t money,
                                                                 DemoLogisticsState& state, int64_t& moneyDelta) {
  if (m.empty()) return {};
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 107 || type == 111) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2 || U16At(answer, 0) != databuilder::kDemoLogisticsEvent) return {};
    // The map is copied into a list, so stored items go out in ascending id order; an empty store
    // sends a count of 0.
    std::vector<std::pair<uint16_t, uint16_t>> stored(state.Stored.begin(), state.Stored.end());
    return {{188, B(46) + StorageList(stored)}, {188, B(48) + StorageList(DemoBankItemsToStore())}};
  }
  if (IsService(m, 41) && m.size() == 8) {
    // The item sits at offset 2 and the amount at 6; the two bytes between are not read.
    const uint16_t item = U16At(m, 2), amount = U16At(m, 6);
    bool known = false;
    // Item and amount must match one listed entry: 5 of item 28901 pass, while 0 or 6 are answered
    // with result 2 and leave the store unchanged.
    for (const auto& [id, count] : DemoBankItemsToStore()) known = known || (id == item && amount >= 1 && amount <= count);
    if (known) state.Stored[item] = static_cast<uint16_t>(state.Stored[item] + amount);
    return {{188, B(47) + B(known ? 1 : 2)}};
  }
  if (IsService(m, 34) && m.size() == 2) return {{188, B(39) + Le(DemoRestFee, 4)}};
  if (IsService(m, 35) && m.size() == 2) {
    // Testing the purse first keeps the unsigned subtraction below from wrapping. A purse of 150
    // gets result 2 and 150 back; a purse of 500 gets result 1 and 300, with -200 added to
    // moneyDelta.
    if (money < DemoRestFee) return {{188, B(42) + B(2) + Le(money, 4)}};
    moneyDelta -= DemoRestFee;
    return {{188, B(42) + B(1) + Le(money - DemoRestFee, 4)}};
  }
  return {};
}

bool DemoAnswerHouseServices(TestServer& server, const std::string& request, uint32_t money, int64_t& moneyDelta) {
  return DemoAnswerHouseServices(server, DemoStateOf(server).Logistics, request, money, moneyDelta);
}

bool DemoAnswerHouseServices(TestServer& server, DemoLogisticsState& state, const std::string& request, uint32_t money,
                             int64_t& moneyDelta) {
  // Only the exact six-byte form counts as the start of the rest. It is printed and handled
  // without a reply.
  if (request.size() == 6 && static_cast<uint8_t>(request[0]) == 87) {
    if (server.OnLine) server.OnLine("demo: the overnight rest begins (87)");
    return true;
  }
  const auto answers = DemoHouseServiceAnswers(request, money, state, moneyDelta);
  if (answers.empty()) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  // The centre's line first, as the event's notice.
  if (type == 107 || type == 111) DemoAnswerEventReport(server, request);
  for (const auto& [t, payload] : answers) {
    server.Send(t, payload);
    // Every answer built above is of type 188 and starts with its sub-code, which is why the type
    // is fixed here and payload[0] exists.
    if (server.OnLine) server.OnLine("sent type=188 sub=" + std::to_string(static_cast<uint8_t>(payload[0])));
  }
  return true;
}

DemoAnswerSet DemoHouseServicesRows() {
  DemoAnswerSet set{"demo_house_services.cpp", {}};
  // The fee goes into the shop's MoneyDelta, so rest and shop share one running change of the
  // purse.
  const auto houseServices = +[](DemoCall& c) {
    return DemoAnswerHouseServices(c.server, c.state.Logistics, c.Message(), c.Money(), c.state.Shop.MoneyDelta);
  };
  set.AddTypes("house services", {87, 107, 111}, DemoWhen::InGame, houseServices);
  // The rest fee and the rest; the bank deposit.
  set.AddSubs("house services", 158, {34, 35, 41}, DemoWhen::InGame, houseServices);
  return set;
}

}  // namespace testserver
