/*
 * Drives two vehicle runs through a small state machine and seats riders on them. Answer handles
 * requests: an event report (type 107) can start both runs anew, and type 153 boards or leaves.
 * Step moves a run on once its Due time has come, from waiting to under way to arrived, then
 * clears it. Both just build (type, payload) pairs and log lines, which the free functions send
 * and print. Answer and Step share the runs and must be given the same clock, and nothing departs
 * unless Step is called repeatedly.
 */
#include "demo_cart_line_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include "demo_cart_lines.h"
#include "demo_events.h"
#include "test_server.h"
#include "windows/mir_cart_lines.h"

namespace testserver {

namespace {

// A run stands at a station as long as the client's departure countdown,
// which every arrival report starts at 30 seconds.
constexpr uint64_t kWaitMs = 30000;
// Time a run stays in state 3 before Step takes it off; boarding is refused meanwhile, since that
// needs state 1.
constexpr uint64_t kLingerMs = 30000;

// A rider id of 0 marks a free seat; index 0 is skipped because seats count from 1.
bool Empty(const DemoCartLines::Run& r) {
  for (size_t s = 1; s <= 20; ++s)
    if (r.Riders[s] != 0) return false;
  return true;
}

// The count constructor keeps a zero byte, which a C string would drop. Stations and seats go
// through here too, so a value must fit one byte.
std::string CartSub(int sub) { return std::string(1, static_cast<char>(sub)); }

// The items-given message: one item of the id and key.
std::string Given(uint16_t item, uint16_t key) { return std::string(9, '\0') + Le(item, 2) + Le(key, 2) + Le(1, 1); }

// The station a ticket of the boarding request takes the rider to: the
// pass names the stop, the line's own ticket carries it in its key.
int32_t Destination(const std::string& m, int32_t line) {
  const uint16_t item = static_cast<uint16_t>(LeAt(m, 5, 2));
  int32_t stop = 0;
  // Byte 10 needs its own length check: the caller vouches for 10 bytes, not 11. Without it stop
  // stays 0.
  if (item >= 38101 && m.size() >= 11) stop = static_cast<uint8_t>(m[10]);
  // The stop sits in the key's top five bits: a key of 4096 is 2 << 11, so stop 2.
  if (item < 38101) stop = (LeAt(m, 7, 2) >> 11) & 0x1F;
  const auto& stops = cart_lines::Stops(line);
  // Stops count from 1, so stop 2 reads index 1. A stop outside the line's list gives 0.
  return stop >= 1 && static_cast<size_t>(stop) <= stops.size() ? stops[static_cast<size_t>(stop - 1)] : 0;
}

}  // namespace

// An empty result means the message is not for these lines. A refusal is a non-empty result (185/9
// or 185/10), so it counts as answered.
std::vector<std::pair<int, std::string>> DemoCartLines::Answer(const std::string& m, int32_t ownId, uint64_t nowMs) {
  std::vector<std::pair<int, std::string>> out;
  LastLine.clear();
  if (m.size() < 2) return out;
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoLineMasterEvent)
      return out;
    out.push_back({125, answer});
    out.push_back({36, Given(databuilder::kDemoLineTicket, databuilder::kDemoLineTicketKey)});
    out.push_back({36, Given(databuilder::kDemoLinePass, 0)});
    // Only Id, From and To are given; the other fields return to their defaults, so riders of an
    // earlier run are forgotten.
    runs_[0] = {databuilder::kDemoCarriageRun, databuilder::kDemoCarriageFrom, databuilder::kDemoCarriageTo};
    runs_[1] = {databuilder::kDemoFerryRun, databuilder::kDemoFerryFrom, databuilder::kDemoFerryTo};
    for (Run& r : runs_) {
      // Sent whether or not a run was out, and ahead of the arrival, or it would take off the run
      // just placed.
      out.push_back({185, CartSub(7) + Le(static_cast<uint32_t>(r.Id), 2)});
      r.State = 1;
      r.Due = nowMs + kWaitMs;
      // Arrived at the first stop with nobody getting off: the client puts
      // it there, announces it and starts its departure countdown.
      out.push_back({185, CartSub(2) + Le(static_cast<uint32_t>(r.Id), 2) + CartSub(r.From)});
    }
    LastLine = "line master: tickets 38001 and 38101, carriage 101 at station 1, ferry 501 at station 14";
    return out;
  }
  if (type != 153) return out;
  const auto sub = static_cast<uint8_t>(m[1]);
  // Ten bytes cover the run id at 2, the item at 5 and the key at 7. A shorter request gets no
  // answer, not a refusal.
  if ((sub == 1 || sub == 3) && m.size() >= 10) {
    const auto id = static_cast<int32_t>(LeAt(m, 2, 2));
    // Before the first start both ids are 0, so id 0 finds a run here, but its state 0 leaves seat
    // at 0 below.
    Run* r = id == runs_[0].Id ? &runs_[0] : id == runs_[1].Id ? &runs_[1] : nullptr;
    int seat = 0;
    if (r != nullptr && r->State == 1)
      for (int s = 1; s <= 20 && seat == 0; ++s)
        if (r->Riders[static_cast<size_t>(s)] == 0) seat = s;
    // The line is the run id without its last two digits: 101 gives 1, 501 gives 5.
    const int32_t to = r != nullptr ? Destination(m, id / 100) : 0;
    // The seat test must come first: seat is 0 whenever r is null, so r->To is not read through a
    // null pointer.
    if (seat == 0 || to != r->To) {
      out.push_back({185, CartSub(9)});
      LastLine = "line boarding (153/" + std::to_string(sub) + "): refused";
      return out;
    }
    r->Riders[static_cast<size_t>(seat)] = ownId;
    r->Bound[static_cast<size_t>(seat)] = to;
    out.push_back({185, CartSub(4) + Le(static_cast<uint32_t>(id), 2) + CartSub(0) + Le(static_cast<uint32_t>(ownId), 4) +
                            CartSub(seat)});
    LastLine = "line boarding (153/" + std::to_string(sub) + "): " + std::to_string(id) + " seat " +
               std::to_string(seat) + " to station " + std::to_string(to);
    return out;
  }
  if ((sub == 2 || sub == 4) && m.size() >= 5) {
    const auto id = static_cast<int32_t>(LeAt(m, 2, 2));
    Run* r = id == runs_[0].Id ? &runs_[0] : id == runs_[1].Id ? &runs_[1] : nullptr;
    bool gone = false;
    // Getting off is refused under way (state 2).
    if (r != nullptr && r->State != 2)
      for (size_t s = 1; s <= 20; ++s)
        if (r->Riders[s] == ownId) {
          r->Riders[s] = 0;
          gone = true;
        }
    out.push_back({185, gone ? CartSub(5) + Le(static_cast<uint32_t>(id), 2) + Le(static_cast<uint32_t>(ownId), 4) : CartSub(10)});
    LastLine = "line leave (153/" + std::to_string(sub) + "): " + (gone ? "off" : "refused");
    return out;
  }
  return out;
}

// Moves a due run one state on, at most one per call. The next Due counts from nowMs, not from the
// old Due, so a late call delays the rest of the run and skips no report.
std::vector<std::pair<int, std::string>> DemoCartLines::Step(uint64_t nowMs) {
  std::vector<std::pair<int, std::string>> out;
  StepLines.clear();
  for (Run& r : runs_) {
    if (r.State == 0 || nowMs < r.Due) continue;
    const std::string id = Le(static_cast<uint32_t>(r.Id), 2);
    if (r.State == 1) {
      // A run keeps its time, empty or not: an arrival reported again would
      // be a new arrival, announced to everyone standing by. A player who
      // missed it asks the line master for new runs.
      out.push_back({185, CartSub(3) + id + CartSub(r.From)});
      r.State = 2;
      // One second is added to the travel time: a path of 10 seconds puts the arrival 11000 ms
      // after departure.
      r.Due = nowMs + 1000 * static_cast<uint64_t>(databuilder::DemoRunSeconds(r.Id / 100) + 1);
      StepLines.push_back("line " + std::to_string(r.Id) + (Empty(r) ? " departs empty" : " departs"));
    } else if (r.State == 2) {
      std::string off;
      for (size_t s = 1; s <= 20; ++s)
        if (r.Riders[s] != 0 && r.Bound[s] == r.To) {
          // Five bytes a rider, id then seat; the list stays empty when nobody gets off.
          off += Le(static_cast<uint32_t>(r.Riders[s]), 4) + CartSub(static_cast<int>(s));
          r.Riders[s] = 0;
        }
      out.push_back({185, CartSub(2) + id + CartSub(r.To) + off});
      r.State = 3;
      r.Due = nowMs + kLingerMs;
      StepLines.push_back("line " + std::to_string(r.Id) + " arrives at station " + std::to_string(r.To));
    } else {
      out.push_back({185, CartSub(7) + id});
      StepLines.push_back("line " + std::to_string(r.Id) + " taken off");
      // Id returns to 0 as well, so a later boarding request for the old id finds no run.
      r = Run{};
    }
  }
  return out;
}

bool DemoAnswerCartLines(TestServer& server, const std::string& request, DemoCartLines& lines, int32_t ownId,
                         uint64_t nowMs) {
  const auto answers = lines.Answer(request, ownId, nowMs);
  if (answers.empty()) return false;
  for (const auto& [type, payload] : answers) server.Send(type, payload);
  if (server.OnLine && !lines.LastLine.empty()) server.OnLine(lines.LastLine);
  return true;
}

void StepDemoCartLines(TestServer& server, DemoCartLines& lines, uint64_t nowMs) {
  // Step has to run before StepLines is read, because it clears and refills them.
  for (const auto& [type, payload] : lines.Step(nowMs)) server.Send(type, payload);
  if (server.OnLine)
    for (const std::string& line : lines.StepLines) server.OnLine(line);
}

DemoAnswerSet DemoCartLineAnswersRows() {
  DemoAnswerSet set{"demo_cart_line_answers.cpp", {}};
  const auto cartLines = +[](DemoCall& c) {
    return DemoAnswerCartLines(c.server, c.Message(), c.state.CartLines, c.OwnId(), c.state.NowMs);
  };
  set.AddTypes("cart lines", {107, 153}, DemoWhen::InGame, cartLines);
  return set;
}

}  // namespace testserver
