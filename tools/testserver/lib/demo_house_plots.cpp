/*
 * Answers the house plot requests of type 158 with ready-made 188 messages. DemoHousePlotAnswers
 * picks the answer by sub-code, and DemoAnswerHousePlots sends the result in order. The one thing
 * remembered between requests is the caller's rentOffered flag, which lets the rent offer follow
 * only the first accepted plot.
 */
#include "demo_house_plots.h"
#include "demo_answers.h"

#include "demo_houses.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A 30-byte house item of an empty plot of the owner.
std::string EmptyPlot(int32_t owner, uint8_t plot) {
  // The fields add up to 4 + 4 + 5 + 17 = 30 bytes, the same shape as House in demo_houses.cpp.
  // Style 0 marks the plot as empty, and the 17 zero bytes are a name of length 0.
  return Le(static_cast<uint32_t>(owner), 4) + Le(0, 4) + B(plot) + B(0) + B(1) + B(1) +
         B(0) + std::string(17, '\0');
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoHousePlotAnswers(const std::string& request, int32_t ownId,
                                                              bool& rentOffered) {
  return DemoHousePlotAnswers(request, DecodeRequest(request), ownId, rentOffered);
}

std::vector<std::pair<int, std::string>> DemoHousePlotAnswers(const std::string& request, const DecodedRequest& d,
                                                              int32_t ownId, bool& rentOffered) {
  if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 158) return {};
  switch (request[1]) {
    case 24:
      // The home on plot 1 (style 1) and the empty plot 2.
      return {{188, B(31) + Le(DemoDistrictMap, 2) + B(DemoHomePlot) + B(1) + Le(DemoDistrictMap, 2) + B(DemoOwnPlot) +
                        B(0)}};
    case 1: {
      // Two bytes of type and sub-code, two of map and one of plot must be there before the fields
      // are used.
      if (request.size() < 5) return {};
      const auto map = static_cast<uint16_t>(DecodedNumber(d, "map"));
      const auto plot = static_cast<uint8_t>(DecodedNumber(d, "plot"));
      if (map != DemoDistrictMap || plot < 1 || plot > 23) return {};
      std::vector<std::pair<int, std::string>> out = {{188, B(34) + Le(map, 2) + EmptyPlot(ownId, plot)}};
      // The flag is set only after the map and plot passed, so a refused request does not use up
      // the offer.
      if (!rentOffered) {
        rentOffered = true;
        // 柳青's house on plot 3: its first floor 23005.
        out.push_back({188, B(11) + Le(23005, 2) + Le(DemoWalkerA, 4) + Le(DemoRentPrice, 4)});
      }
      return out;
    }
    case 7:
      return {{188, B(7) + Le(0, 2) + B(1) + B(4) + "柳青" + B(4) + "石磊"}};
    default:
      return {};
  }
}

void DemoAnswerHousePlots(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId,
                          bool& rentOffered) {
  for (const auto& [type, payload] : DemoHousePlotAnswers(request, decoded, ownId, rentOffered))
    server.Send(type, payload);
}

DemoAnswerSet DemoHousePlotsRows() {
  DemoAnswerSet set{"demo_house_plots.cpp", {}};
  // Returns false even when answers went out, so this row never reports a request as handled.
  const auto housePlots = +[](DemoCall& c) {
    DemoAnswerHousePlots(c.server, c.Message(), c.Decoded(), c.OwnId(), c.state.PlotRentOffered);
    return false;
  };
  // The plot looked at, the own plot, the neighbours.
  set.AddSubs("house plots", 158, {1, 7, 24}, DemoWhen::Always, housePlots);
  return set;
}

}  // namespace testserver
