/*
 * Builds the demo district's house records and answers a request to build on the player's free
 * plot. House lays out the fixed-size record that the district list, the own home's record and the
 * build answer share, so a change to it reaches all three. Nothing is stored: each message is made
 * afresh from the owner's id.
 */
#include "demo_houses.h"
#include "wire_bytes.h"

#include "test_server.h"

namespace testserver {

namespace {

// One 30-byte house record: owner, tenant, plot, style, doors, signboard and
// the name (a length byte and up to 16 bytes).
std::string House(int32_t owner, uint8_t plot, uint8_t style, uint8_t door1, uint8_t sign, const std::string& name) {
  // The name must be at most 16 bytes: with its length byte it fills the 17 zero bytes, and a
  // longer one would stretch the record past 30 bytes.
  std::string n(17, '\0');
  n[0] = static_cast<char>(name.size());
  n.replace(1, name.size(), name);
  return Le(static_cast<uint32_t>(owner), 4) + Le(0, 4) + B(plot) + B(style) + B(door1) + B(1) +
         B(sign) + n;
}


// The own home on plot 1: style 1 is its layout's house kind; both doors open.
std::string OwnHome(int32_t ownId) { return House(ownId, DemoHomePlot, 1, 1, 2, "我的家"); }

}  // namespace

std::vector<std::pair<int, std::string>> DemoDistrictMessages(int32_t ownId) {
  // No count precedes the five records, so each has to keep its exact 30 bytes.
  return {{188, B(16) + Le(DemoDistrictMap, 2) + House(DemoWalkerA, DemoNeighbourPlot, 1, 2, 2, "柳青") +
                    House(ownId, DemoOwnPlot, 0, 1, 2, "") + House(DemoWalkerA, DemoSoldPlot, 0, 1, 0, "") +
                    House(DemoWalkerB, DemoSignPlot, 3, 1, 3, "石记杂货") + OwnHome(ownId)}};
}

std::string DemoOwnHomeRecord(int32_t ownId) { return B(34) + Le(DemoDistrictMap, 2) + OwnHome(ownId); }

void SendDemoDistrict(TestServer& server, int32_t ownId) {
  for (const auto& [type, payload] : DemoDistrictMessages(ownId)) server.Send(type, payload);
}

std::vector<std::pair<int, std::string>> DemoHouseBuildAnswer(const std::string& request, int32_t ownId) {
  return DemoHouseBuildAnswer(request, DecodeRequest(request), ownId);
}

std::vector<std::pair<int, std::string>> DemoHouseBuildAnswer(const std::string& request, const DecodedRequest& d,
                                                              int32_t ownId) {
  // Two bytes of type and sub-code, two of map, one of plot and one of style make the minimum of
  // 6.
  if (request.size() < 6 || static_cast<uint8_t>(request[0]) != 158 || request[1] != 2) return {};
  const auto map = static_cast<uint16_t>(DecodedNumber(d, "map"));
  const auto plot = static_cast<uint8_t>(DecodedNumber(d, "plot"));
  const auto style = static_cast<uint8_t>(DecodedNumber(d, "style"));
  // Style 0 stands for an empty plot in the district list, so it cannot be built.
  if (map != DemoDistrictMap || plot != DemoOwnPlot || style == 0) return {};
  return {{188, B(34) + Le(map, 2) + House(ownId, plot, style, 2, 2, "我的家")}};
}

}  // namespace testserver
