// The demo server's pet bag and errands. The bag keeps what the pet carries
// and its money: a put (151/28) or take (151/29) of 5-byte entries (item id,
// second key, extra byte) is answered with the entries it moved (183/36,
// 183/37), a deposit (151/31) or withdrawal (151/32) of an amount with the
// role's and the pet's money (183/39). An errand (151/30) is printed at
// once and its result (183/38) comes back ten seconds later: the server's
// loop hands its clock to StepDemoPetErrands, which never waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;

inline constexpr uint64_t DemoPetErrandMs = 10000;

struct DemoPetBagEntry {
  uint16_t ItemId = 0, SecondKey = 0;
  uint8_t Extra = 0;
  bool operator==(const DemoPetBagEntry&) const = default;
};

struct DemoPetBagState {
  std::vector<DemoPetBagEntry> Bag;
  int64_t PetMoney = 0;
  // An errand on its way: due once the first step after the request has
  // given it a time (0 until then).
  struct Errand {
    uint64_t DueMs = 0;
    std::string Result;
    std::string Line;
  };
  std::vector<Errand> Errands;
};

// The answers (type 183) to a bag request and what is printed; an errand
// answers nothing now and joins the state's errands. Empty and no line for
// other requests.
std::vector<std::string> DemoPetBagAnswers(const std::string& request, DemoState& state, std::string& line);
std::vector<std::string> DemoPetBagAnswers(const std::string& request, const DecodedRequest& decoded, DemoState& state,
                                           std::string& line);
bool DemoAnswerPetBag(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoState& state);
// The results (type 183) of the errands whose time has come, with their
// lines; nowMs is the server's clock, an errand's ten seconds start at the
// first call after its request.
std::vector<std::string> DueDemoPetErrands(DemoState& state, uint64_t nowMs, std::vector<std::string>& lines);
// Sends those results and prints their lines.
void StepDemoPetErrands(TestServer& server, DemoState& state, uint64_t nowMs);

}  // namespace testserver
