/*
 * Answers requests about headquarters bids, bookings, attack times, donations and war news, plus
 * two roadside events, from figures fixed in the code. DemoHqGuardAnswersRows registers the
 * handler; DemoAnswerHqGuard picks a branch by the request's type and sub-code, or for type 107 by
 * the reported event, and the builders above it make the payloads. Nothing is stored between
 * requests, so a bid or a booked line does not change a later answer.
 */
#include "demo_hq_guard_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <cstring>

#include "demo_events.h"
#include "demo_hq.h"
#include "demo_hq_guard.h"
#include "demo_wayfarer.h"
#include "test_server.h"

namespace testserver {

namespace {

// Pads the encoded name with zero bytes, or cuts it, to exactly size bytes, so whatever follows
// keeps its offset.
std::string HqFixed(const std::string& s, size_t size) {
  std::string f = Str(s);
  f.resize(size, '\0');
  return f;
}

// Has to lie in 1 to 5, or SendHolder's list names no holder; were it 2, the other headquarters'
// line in DemoAttackTimes would vanish.
constexpr uint8_t kHq = databuilder::kDemoGuardedHq;

// One u16 per headquarters, zero except for the held one. The 5 sent ahead of the ids matches the
// loop's bound, so the two change together.
void SendHolder(TestServer& server) {
  std::string ids;
  for (int k = 1; k <= 5; ++k) ids += Le(k == kHq ? DemoHqOrgId : 0, 2);
  server.Send(157, B(6) + B(5) + ids);
}

std::string DemoBooking() {
  // 2026/12/20; slot 3 taken by headquarters 2, the own booking the 16:00
  // slot of the following day (7), which takes no line.
  return Le(46376, 2) + B(3) + B(2) + B(7) + B(kHq);
}

// Eight records of nine bytes, a zero byte and a double holding a day number plus the fraction of
// the day: 46376 + 16.0 / 24 is 16:00 of day 46376. A headquarters without an attack carries 0.
// The double goes out in the host's own byte order.
std::string DemoAttackTimes() {
  std::string data;
  for (int k = 1; k <= 8; ++k) {
    const double when = k == kHq ? 46376 + 16.0 / 24 : k == 2 ? 46377 + 18.0 / 24 : 0;
    std::string d(8, '\0');
    std::memcpy(d.data(), &when, 8);
    data += B(0) + d;
  }
  return data;
}

// 30 names of 21 bytes, three of 23 and a u32 give 703 bytes. Unused names still take their full
// width. At 96 ticks a day the last number is 3 * 2880 + 5 * 96 + 40 = 9160 ticks.
std::string DemoNews() {
  std::string r;
  for (int k = 0; k < 30; ++k) r += HqFixed(k == 0 ? "白鹤帮" : k == 1 ? "青龙会" : "", 21);
  r += HqFixed("演武堂", 23) + HqFixed("铁骑门", 23) + HqFixed("", 23);
  return r + Le(3 * 2880 + 5 * 96 + 40, 4);
}

std::string DemoRanking() {
  std::string r;
  const uint32_t points[] = {900, 750, 600};
  const uint32_t ids[] = {DemoHqOrgId, 40, 0};
  for (int i = 0; i < 3; ++i) r += Le(ids[i], 4) + Le(points[i], 4);
  return r;
}

}  // namespace

// The order is fixed and not sorted by amount: a bid of 5000 still comes after the 3000.
std::string DemoHqBidList(uint64_t amount) {
  return Str("铁骑门") + Le(3000, 8) + Str("演武堂") + Le(amount, 8);
}

bool DemoAnswerHqGuard(TestServer& server, const std::string& m) {
  return DemoAnswerHqGuard(server, m, DecodeRequest(m));
}

// The decoded form must come from the same bytes as m, since sizes and the echoed byte are read
// from m and the numbers from d.
bool DemoAnswerHqGuard(TestServer& server, const std::string& m, const DecodedRequest& d) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(d);
    if (answer.size() < 2) return false;
    // The event number is little-endian, low byte first; the size check above keeps both reads
    // inside the answer.
    const int event = static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8;
    if (event == databuilder::kDemoHqGuardBookingEvent) {
      // A true return claims the report, so each event branch answers the report itself before
      // sending its own messages.
      DemoAnswerEventReport(server, d);
      SendHolder(server);
      server.Send(181, B(11) + DemoBooking());
      Line(server, "headquarters guard: booking (181/11)");
      return true;
    }
    if (event == databuilder::kDemoHqGuardDonationEvent) {
      DemoAnswerEventReport(server, d);
      server.Send(180, B(4) + Le(1200, 4) + Le(800, 4) + Le(450, 4) + Le(90, 4));
      Line(server, "headquarters guard: donation totals (180/4)");
      return true;
    }
    if (event == databuilder::kDemoWayfarerEncounterEvent) {
      // Kind 6 (the message carries it less 5), outcome 2: the passer-by
      // picks a fight whatever the player answers.
      DemoAnswerEventReport(server, d);
      server.Send(188, B(61) + B(1) + B(2));
      Line(server, "wayfarer: roadside encounter (188/61)");
      return true;
    }
    if (event == databuilder::kDemoWayfarerStoryEvent) {
      // The storyteller's story, told in turn with the player.
      DemoAnswerEventReport(server, d);
      server.Send(169, B(46) + B(databuilder::kDemoWayfarerStoryStep) + B(databuilder::kDemoWayfarerStoryGroup));
      Line(server, "wayfarer: story (169/46)");
      return true;
    }
    if (event == databuilder::kDemoHqGuardNewsEvent) {
      DemoAnswerEventReport(server, d);
      server.Send(173, B(10) + DemoNews());
      server.Send(181, B(34) + DemoRanking());
      Line(server, "headquarters guard: war news (173/10) and ranking (181/34)");
      return true;
    }
    // Another event's report is left untouched, with nothing sent, because other handlers take
    // type 107 as well.
    return false;
  }
  if (type == 146 && sub == 2 && m.size() >= 11) {
    const auto amount = static_cast<uint64_t>(DecodedNumber(d, "amount"));
    const auto hq = static_cast<uint8_t>(DecodedNumber(d, "level"));
    // The result byte is a constant 1: neither the character's money nor the rival's 3000 is
    // compared with the amount. The list that follows repeats the amount just bid.
    server.Send(180, B(2) + B(hq) + B(1) + Le(amount, 8));
    server.Send(180, B(1) + B(hq) + DemoHqBidList(amount));
    Line(server, "headquarters guard: bid " + std::to_string(amount) + " for " + std::to_string(hq) + " (180/2, 180/1)");
    return true;
  }
  if (type != 148) return false;
  switch (sub) {
    case 6:
      // The headquarters hall's bed, after its question: the rest begins.
      server.Send(181, B(7) + B(1));
      Line(server, "headquarters: the bed's rest begins (148/6, 181/7 1)");
      return true;
    case 8:
      SendHolder(server);
      server.Send(181, B(9) + DemoAttackTimes());
      Line(server, "headquarters guard: attack times (181/9)");
      return true;
    case 9:
      SendHolder(server);
      server.Send(181, B(11) + DemoBooking());
      Line(server, "headquarters guard: booking (181/11)");
      return true;
    case 10:
      // With only two bytes substr(2, 1) would be empty and the answer would go out one byte
      // short.
      if (m.size() < 3) return false;
      server.Send(181, B(12) + m.substr(2, 1) + B(1));
      Line(server, "headquarters guard: booked line " + std::to_string(DecodedNumber(d, "b")) + " (181/12)");
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoHqGuardAnswersRows() {
  DemoAnswerSet set{"demo_hq_guard_answers.cpp", {}};
  // The plus turns the lambda into a plain function pointer, which works only while it captures
  // nothing.
  const auto headquartersGuard = +[](DemoCall& c) {
    return DemoAnswerHqGuard(c.server, c.Message(), c.Decoded());
  };
  set.AddTypes("headquarters guard", {107, 146, 148}, DemoWhen::InGame, headquartersGuard);
  return set;
}

}  // namespace testserver
