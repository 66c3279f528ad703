#include "demo_sea_hq_answers.h"
#include "demo_answers.h"

#include <cstdio>

#include "demo_lying_things.h"
#include "demo_scene.h"
#include "recipe_file.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string SeaHqRecord(int code, int x, int y, int durability) {
  return B(code) + Le(static_cast<uint32_t>(x), 2) + Le(static_cast<uint32_t>(y), 2) +
         Le(static_cast<uint32_t>(durability), 4);
}

// The editor showed the sea base's island (map 9857) where the player was
// on the harbour; its end leaves that island's ground and view behind, so the
// player is set down on the harbour again beside the envoy, as the other
// services that take him away do.
void SendBackBesideTheEnvoy(TestServer& server) {
  const DemoSpot back = DemoSpotBelow("海上总坛使者");
  server.Send(8, Le(back.Map, 2) + Le(back.X, 2) + Le(back.Y, 2) + B(4));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, back.Map);
}

}  // namespace

void ResetDemoSeaHqStock() { DefaultDemoState().SeaHqStock = {}; }

std::string DemoSeaHqFacilities() {
  // A tower and a battery on the island, a large mine off its north shore
  // and the second water gate.
  return Le(4, 2) + SeaHqRecord(30, 7100, 4000, 5000) + SeaHqRecord(40, 7600, 4100, 2000) +
         SeaHqRecord(50, 7000, 3560, 100) + SeaHqRecord(20, 4816, 5966, 10000);
}

std::string DemoSeaHqStock(const DemoSeaHqStockCounts& stock) {
  const std::array<int, 5>& counts = stock.Counts;
  std::string out;
  for (int i = 0; i < 5; ++i)
    out += Le(49053 + static_cast<uint32_t>(i), 2) + Le(0, 2) + B(200) +
           Le(static_cast<uint32_t>(counts[i]), 2);
  return out;
}

std::string DemoSeaHqBeast() { return B(3) + Le(1200, 4) + Le(4500, 4); }

std::string DemoSeaLayoutLine(const std::string& data) {
  const uint32_t count = LeAt(data, 0, 2);
  std::string line = "sea layout (A6 01): " + std::to_string(count) + " facilities";
  size_t at = 2;
  for (uint32_t i = 0; i < count && at + 9 <= data.size(); ++i, at += 9) {
    line += i == 0 ? ": " : ", ";
    line += std::to_string(static_cast<uint8_t>(data[at])) + "@" + std::to_string(LeAt(data, at + 1, 2)) + "," +
            std::to_string(LeAt(data, at + 3, 2)) + " (" + std::to_string(LeAt(data, at + 5, 4)) + ")";
  }
  line += "; stock";
  for (; at + 7 <= data.size(); at += 7)
    line += " " + std::to_string(LeAt(data, at, 2)) + "x" + std::to_string(LeAt(data, at + 5, 2));
  return line;
}

void SendDemoSeaHeadquarters(TestServer& server) {
  // Entries 1..8 stay with the land headquarters' own messages.
  server.Send(157, B(6) + B(9) + std::string(16, '\0') + Le(DemoSeaHqOrgId, 2));
}

bool DemoAnswerSeaHq(TestServer& server, const std::string& m) {
  return DemoAnswerSeaHq(server, DemoStateOf(server).SeaHqStock, m);
}

bool DemoAnswerSeaHq(TestServer& server, DemoSeaHqStockCounts& stock, const std::string& m) {
  const auto line = [&server](const std::string& text) {
    if (server.OnLine) server.OnLine(text);
  };
  if (m.size() >= 4 && static_cast<uint8_t>(m[0]) == 147 && static_cast<uint8_t>(m[1]) == 3) {
    // The special composing (a work product): a facility of the stock.
    const uint32_t n = LeAt(m, 2, 2);
    const std::vector<databuilder::RecipeRow> rows = databuilder::DemoRecipes();
    const uint16_t product = n >= 1 && n <= rows.size() ? rows[n - 1].Product : 0;
    if (product < 49053 || product > 49057) return false;
    const int count = ++stock.Counts[product - 49053];
    line("sea headquarters: special compose (147/3) of recipe " + std::to_string(n) + ", item " +
         std::to_string(product) + ": " + std::to_string(count) + " in stock");
    return true;
  }
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 166) return false;
  switch (static_cast<uint8_t>(m[1])) {
    case 2:
      server.Send(194, B(1) + DemoSeaHqFacilities());
      server.Send(194, B(2) + DemoSeaHqStock(stock));
      server.Send(194, B(3) + B(1));
      line("sea headquarters: arranging on map 9857 (194/1 four facilities, 194/2 stock, 194/3 start)");
      return true;
    case 1:
      line(DemoSeaLayoutLine(m.substr(2)));
      server.Send(194, B(3) + B(4));
      SendBackBesideTheEnvoy(server);
      return true;
    case 3:
      line("sea layout (A6 03): editing ended without a change");
      SendBackBesideTheEnvoy(server);
      return true;
    case 4:
      server.Send(194, B(4) + DemoSeaHqBeast());
      line("sea headquarters: the holy beast's state (194/4)");
      return true;
    case 7:
      // The leader's reward per feeding unit: the server only takes it.
      line("sea headquarters: the reward per feeding unit set to " + std::to_string(LeAt(m, 2, 4)) + " (A6 07)");
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoSeaHqAnswersRows() {
  DemoAnswerSet set{"demo_sea_hq_answers.cpp", {}};
  const auto seaHeadquarters = +[](DemoCall& c) {
    return DemoAnswerSeaHq(c.server, c.state.SeaHqStock, c.Message());
  };
  set.AddTypes("sea headquarters", {147, 166}, DemoWhen::InGame, seaHeadquarters);
  return set;
}

}  // namespace testserver
