// The demo server's carriage and ferry lines on map 1000.
//   the line master's event (580) -> the event's answer, the two tickets
//     (36) and both runs arriving at their first stations (185/2, which
//     starts the client's 30-second departure countdown): carriage 101 at
//     station 1, ferry 501 at station 14 (a run already out is taken off
//     first, 185/7);
//   half a minute later a run departs (185/3), empty or not, and, once
//     along its path, arrives at its next station (185/2) with the riders
//     bound there getting off; half a minute later it is taken off (185/7)
//     (a player who missed a run asks the line master again);
//   153/1 (or 3 for a group) while a run stands at its first station ->
//     185/4 with the rider in the next free seat; otherwise 185/9;
//   153/2 (or 4) at a station -> 185/5 with the rider gone; otherwise 185/10.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

class DemoCartLines {
 public:
  // The answers (type, payload) to a request at the server's time.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request, int32_t ownId, uint64_t nowMs);
  // The reports that fall due by the time.
  std::vector<std::pair<int, std::string>> Step(uint64_t nowMs);
  // The line printed for the last answer (empty none), and the lines of
  // the last step, one a report (two runs may fall due in one step).
  std::string LastLine;
  std::vector<std::string> StepLines;

  struct Run {
    int32_t Id = 0;
    int32_t From = 0, To = 0;
    // 0 not reported, 1 waiting at From, 2 under way, 3 at To.
    int State = 0;
    uint64_t Due = 0;
    // Seats 1..20: the rider's id and the station they ride to.
    std::array<int32_t, 21> Riders{};
    std::array<int32_t, 21> Bound{};
  };
  const Run& RunOf(int32_t id) const { return id == runs_[0].Id ? runs_[0] : runs_[1]; }

 private:
  std::array<Run, 2> runs_{};
};

// Sends the answers and prints the line; false for other requests.
bool DemoAnswerCartLines(TestServer& server, const std::string& request, DemoCartLines& lines, int32_t ownId,
                         uint64_t nowMs);
// Sends the reports due by the time (the demo's main loop calls it).
void StepDemoCartLines(TestServer& server, DemoCartLines& lines, uint64_t nowMs);

}  // namespace testserver
