/*
 * Answers lotto requests from the books in DemoLottoState. A purchase is checked for size and
 * content, its groups are counted and priced, and only a paid one is stored under the open period;
 * ranges, records, pools and claims are read from those books later. Prizes are not stored: they
 * are worked out again from the record and the period's draw on each request. A draw saves its
 * numbers, announces them and then moves the open period on, because a period below it counts as
 * drawn. The rows at the end tie this to message types 162 and 107.
 */
#include "demo_lotto_answers.h"
#include "demo_answers.h"
#include "request_layouts.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "demo_events.h"
#include "games/lotto/lotto_purchase.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {
namespace {

void LtLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("lotto: " + line);
}

// The numbers before the first zero of a zero-padded field; empty when a
// number is outside 1..49, repeats, or follows a zero.
bool LtNumbers(const std::string& field, std::vector<uint8_t>& out) {
  // Cleared first, so callers can reuse a list. 3, 7, 0, 0 gives {3, 7}, while 3, 0, 7 is refused.
  // An all-zero field is accepted with an empty list, so a caller that needs numbers has to check
  // the size itself. After a refusal the list holds the numbers read so far and must not be used.
  out.clear();
  bool ended = false;
  for (char c : field) {
    const auto n = static_cast<uint8_t>(c);
    if (n == 0) {
      ended = true;
      continue;
    }
    if (ended || n > 49 || std::find(out.begin(), out.end(), n) != out.end()) return false;
    out.push_back(n);
  }
  return true;
}


// The draw of a period: a drawn demo period has its own numbers; the
// periods before the demo's first have fixed ones.
std::string DrawOf(DemoLottoState& lt, uint16_t period) {
  // Returns seven bytes, six numbers and then the special one. Period 3 gives 16, 24, 32, 40, 48,
  // 7 and special 46. The steps of 8 reach at most 40, less than 49, so the six cannot repeat. An
  // open period has no entry either and would get fixed numbers too, so callers compare with
  // OpenPeriod first.
  if (lt.Draws.count(period) == 0) {
    std::string d;
    for (int i = 0; i < 6; ++i) d += B(1 + (period * 5 + i * 8) % 49);
    return d + B(49 - period % 40);
  }
  std::string d(lt.Draws[period].begin(), lt.Draws[period].end());
  return d + B(lt.Specials[period]);
}

// The prizes of one group against a draw: [6] six numbers, [7] five and the
// special one, [5] five, [4] four, [3] three.
void CountPrize(const LottoGroup& g, const std::string& draw, std::array<uint32_t, 8>& prizes) {
  int hits = 0;
  bool special = false;
  for (uint8_t n : g) {
    // Positions 0 to 5 are the drawn numbers and 6 is the special one, so a number found only
    // there is no hit; one not found gives npos, which is also not below 6.
    hits += draw.find(static_cast<char>(n)) < 6 ? 1 : 0;
    special = special || n == static_cast<uint8_t>(draw[6]);
  }
  // The special number matters only with exactly five hits, moving the group from slot 5 to slot
  // 7. Fewer than three hits count nowhere.
  const int slot = hits == 6 ? 6 : hits == 5 ? (special ? 7 : 5) : hits == 4 ? 4 : hits == 3 ? 3 : -1;
  if (slot >= 0) ++prizes[static_cast<size_t>(slot)];
}

// Expands one stored record into its groups and counts each against the draw. Kinds 1 and 2 hold
// six plain numbers; the wheels hold zero-padded fields, which are read again with LtNumbers. A
// field that fails there leaves all the counts at zero.
std::array<uint32_t, 8> PrizesOf(const DemoLottoRecord& r, const std::string& draw) {
  std::array<uint32_t, 8> prizes{};
  std::vector<uint8_t> a, b;
  const auto each = [&](const LottoGroup& g) {
    CountPrize(g, draw, prizes);
    return true;
  };
  if (r.Kind <= 2) {
    LottoGroup g{};
    std::copy(r.Bytes.begin(), r.Bytes.begin() + 6, g.begin());
    CountPrize(g, draw, prizes);
  } else if (r.Kind == 3 && LtNumbers(r.Bytes, a)) {
    EnumerateWheel(2, a, {}, 0, each);
  } else if (r.Kind == 4 && LtNumbers(r.Bytes.substr(0, 5), a) && LtNumbers(r.Bytes.substr(5), b)) {
    // Kind 4 is 5 bytes of fixed numbers followed by 48 bytes of the others.
    EnumerateWheel(3, a, b, 0, each);
  } else if (r.Kind == 5 && LtNumbers(r.Bytes.substr(2, 48), a) && LtNumbers(r.Bytes.substr(50), b)) {
    // Kind 5 keeps the use count at 0 and its complement at 1, so the two 48-byte groups start at
    // 2 and 50. This must match the order in which DemoAnswerLotto rearranges the purchase.
    EnumerateWheel(4, a, b, static_cast<uint8_t>(r.Bytes[0]), each);
  }
  return prizes;
}

std::string PrizeBytes(const std::array<uint32_t, 8>& prizes) {
  std::string s;
  for (uint32_t p : prizes) s += Le(p, 4);
  return s;
}

// The player's prizes in a drawn period, summed over every kind.
std::array<uint32_t, 8> OwnPrizes(DemoLottoState& lt, uint16_t period) {
  std::array<uint32_t, 8> sum{};
  // The open period has no draw yet, so it yields zeros instead of prizes against made-up numbers.
  if (period >= lt.OpenPeriod) return sum;
  for (const DemoLottoRecord& r : lt.Bought)
    if (r.Period == period) {
      const auto p = PrizesOf(r, DrawOf(lt, period));
      for (size_t i = 0; i < 8; ++i) sum[i] += p[i];
    }
  return sum;
}

void AnswerRange(TestServer& server, DemoLottoState& lt, uint16_t first, uint16_t last) {
  // All the draws' numbers first, then all their winner counts.
  std::string draws;
  std::string counts;
  uint16_t count = 0;
  // The loop counter is 32 bits wide, so a last period of 65535 cannot wrap it into an endless
  // loop. Undrawn periods are cut off and count holds what was really added: with period 7 open,
  // 5..9 gives periods 5 and 6 and a count of 2.
  for (uint32_t p = first; p <= last && p < lt.OpenPeriod; ++p, ++count) {
    auto winners = OwnPrizes(lt, static_cast<uint16_t>(p));
    // These fixed winners of slots 6 and 4 appear again in AnswerPool as 1 and 12; both places
    // have to change together for the two answers to agree.
    winners[6] += 1;  // 白鹤's group
    winners[4] += 12;
    winners[3] += 120;
    draws += DrawOf(lt, static_cast<uint16_t>(p));
    counts += PrizeBytes(winners);
  }
  server.Send(151, B(36) + Le(first, 2) + Le(count, 2) + draws + counts, SendOptions{Form::Long});
  LtLine(server, "draw results " + std::to_string(first) + ".." + std::to_string(last));
}

void AnswerRecords(TestServer& server, DemoLottoState& lt, uint16_t period) {
  const bool drawn = period < lt.OpenPeriod;
  // One message goes out for each kind that has records in the period, then the winners as kind 6
  // in every case. Before the draw the records are still listed, with zero prizes.
  for (uint8_t kind = 1; kind <= 5; ++kind) {
    std::string records;
    uint16_t count = 0;
    std::array<uint32_t, 8> prizes{};
    for (const DemoLottoRecord& r : lt.Bought) {
      if (r.Period != period || r.Kind != kind) continue;
      records += r.Bytes;
      ++count;
      if (!drawn) continue;
      const auto p = PrizesOf(r, DrawOf(lt, period));
      for (size_t i = 0; i < 8; ++i) prizes[i] += p[i];
    }
    if (count == 0) continue;
    server.Send(151, B(38) + Le(period, 2) + B(kind) + Le(count, 2) + records + PrizeBytes(prizes),
                SendOptions{Form::Long});
  }
  std::string winners(190, '\0');
  if (drawn) {
    const std::string name = "白鹤";
    winners[0] = static_cast<char>(name.size());
    // Replaces as many bytes as the name has, so the block keeps its 190 bytes. The name starts at
    // 1 and has to end before byte 17, which is set next.
    winners.replace(1, name.size(), name);
    winners[17] = 1;
  }
  server.Send(151, B(38) + Le(period, 2) + B(6) + Le(0, 2) + winners, SendOptions{Form::Long});
  LtLine(server, "records of period " + std::to_string(period));
}

void AnswerPool(TestServer& server, DemoLottoState& lt, uint16_t period) {
  const auto own = OwnPrizes(lt, period);
  const bool drawn = period < lt.OpenPeriod;
  // The first prize: 1,000,000 shared by 白鹤's group and the player's.
  std::string pool = Le(drawn ? 0 : 3000000, 8) + Le(1000000, 8) + Le(1 + own[6], 4) + Le(300000, 8) +
                     Le(own[7], 4) + Le(100000, 8) + Le(own[5], 4) + Le(60000, 8) + Le(12 + own[4], 4);
  server.Send(151, B(41) + Le(period, 2) + pool);
  LtLine(server, "pool of period " + std::to_string(period));
}

void AnswerClaim(TestServer& server, DemoLottoState& lt, uint16_t period, uint8_t kind) {
  if (period >= lt.OpenPeriod || kind < 1 || kind > 6) {
    LtLine(server, "claim of period " + std::to_string(period) + " refused");
    return;
  }
  // The claim is remembered by period alone, whatever kind was asked for. The check stands before
  // the push, otherwise a first claim would find itself and be answered as a repeated one.
  if (std::find(lt.Claimed.begin(), lt.Claimed.end(), period) != lt.Claimed.end()) {
    server.Send(151, B(40) + Le(period, 2));
    LtLine(server, "period " + std::to_string(period) + " claimed before");
    return;
  }
  lt.Claimed.push_back(period);
  std::string records;
  for (uint8_t k = 1; k <= 5; ++k) {
    // Kind 6 takes in all five kinds; any other value takes just its own. A kind without records
    // in the period is left out of the answer.
    if (kind != 6 && kind != k) continue;
    const bool any = std::any_of(lt.Bought.begin(), lt.Bought.end(),
                                 [&](const DemoLottoRecord& r) { return r.Period == period && r.Kind == k; });
    if (any) records += B(k) + std::string(32, '\0');
  }
  server.Send(151, B(39) + Le(period, 2) + Le(0, 4) + records);
  LtLine(server, "claim of period " + std::to_string(period) + " kind " + std::to_string(kind));
}

}  // namespace

void ResetDemoLotto() { DefaultDemoState().Lotto = {}; }

void SendDemoLottoPeriod(TestServer& server) { SendDemoLottoPeriod(server, DemoStateOf(server).Lotto); }

void SendDemoLottoPeriod(TestServer& server, const DemoLottoState& lt) {
  server.Send(151, B(37) + B(1) + Le(lt.OpenPeriod, 2));
  server.Send(151, B(37) + B(5) + B(0));
}

bool DemoLottoDrawEvent(TestServer& server, DemoLottoState& lt, const std::string& m) {
  const std::string answer = DemoEventAnswer(m);
  // The size is tested first so that the two-byte event number is not read from a shorter answer.
  if (answer.size() < 2 || U16At(answer, 0) != DemoLottoDrawEventNumber) return false;
  SendDemoLottoDraw(server, lt);
  return false;
}

void SendDemoLottoDraw(TestServer& server) { SendDemoLottoDraw(server, DemoStateOf(server).Lotto); }

void SendDemoLottoDraw(TestServer& server, DemoLottoState& lt) {
  const uint16_t period = lt.OpenPeriod;
  // The first own pick of the period wins the first prize.
  LottoGroup six = {3, 7, 12, 25, 31, 49};
  for (const DemoLottoRecord& r : lt.Bought)
    if (r.Period == period && r.Kind == 1) {
      std::copy(r.Bytes.begin(), r.Bytes.begin() + 6, six.begin());
      break;
    }
  // Starts at 18 and moves up past numbers already among the six, with 49 wrapping to 1. A pick
  // holding 18 and 19 gives 20.
  uint8_t special = 18;
  while (std::find(six.begin(), six.end(), special) != six.end()) special = static_cast<uint8_t>(special % 49 + 1);
  // Saved before DrawOf is called below, which would otherwise return the fixed numbers for this
  // period.
  lt.Draws[period] = six;
  lt.Specials[period] = special;
  server.Send(151, B(37) + B(2) + Le(period, 2));
  // The result at once: the client's balls reveal the numbers one by one
  // and print them at the end. Announcing each number as well (37/3) would
  // put all seven in the chat before the first ball rolls.
  server.Send(151, B(37) + B(4) + Le(period, 2) + DrawOf(lt, period));
  lt.OpenPeriod = static_cast<uint16_t>(period + 1);
  SendDemoLottoPeriod(server, lt);
  LtLine(server, "period " + std::to_string(period) + " drawn, " + std::to_string(lt.OpenPeriod) + " open");
}

bool DemoAnswerLotto(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  return DemoAnswerLotto(server, DemoStateOf(server).Lotto, m, DecodeRequest(m), money, moneyDelta);
}

bool DemoAnswerLotto(TestServer& server, DemoLottoState& lt, const std::string& m, const DecodedRequest& d,
                     uint32_t money, int64_t& moneyDelta) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 162) return false;
  const int sub = static_cast<uint8_t>(m[1]);
  if (sub >= 26 && sub <= 29) {
    const size_t sizes[4] = {4, 2, 7, 2};
    // A request of the wrong size is printed and still counts as handled. The check also covers
    // the claim, which reads its fields by offset.
    if (m.size() != 2 + sizes[sub - 26]) {
      LtLine(server, "request " + std::to_string(sub) + " of " + std::to_string(m.size() - 2) + " bytes refused");
      return true;
    }
    const auto field = [&d](const char* name) { return static_cast<uint16_t>(DecodedNumber(d, name)); };
    if (sub == 26) AnswerRange(server, lt, field("first"), field("last"));
    if (sub == 27) AnswerRecords(server, lt, field("period"));
    // The claim has no layout of its own: its period and kind by offset.
    if (sub == 28) AnswerClaim(server, lt, U16At(m, 2), static_cast<uint8_t>(m[4]));
    if (sub == 29) AnswerPool(server, lt, field("period"));
    return true;
  }
  if (sub < 21 || sub > 25) return false;
  const std::string body = m.substr(2);
  // Body sizes for 21..25: six numbers, a two-byte count, one 49-byte field, 5 + 48, and 1 + 48 +
  // 1 + 48.
  static constexpr size_t kSizes[5] = {6, 2, 49, 53, 98};
  if (body.size() != kSizes[sub - 21]) {
    LtLine(server, "request " + std::to_string(sub) + " of " + std::to_string(body.size()) + " bytes refused");
    return true;
  }
  // The groups the request buys, worked out here.
  uint64_t groups = 0;
  std::vector<uint8_t> a, b;
  bool valid = true;
  if (sub == 21) {
    valid = LtNumbers(body, a) && a.size() == 6;
    groups = 1;
  } else if (sub == 22) {
    groups = static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8;
    valid = groups >= 1 && groups <= 1000;
  } else if (sub == 23) {
    valid = LtNumbers(body, a) && a.size() >= 6;
    // Each choice of six is one group: 8 numbers make 28.
    groups = Combinations(static_cast<uint8_t>(a.size()), 6);
  } else if (sub == 24) {
    valid = LtNumbers(body.substr(0, 5), a) && LtNumbers(body.substr(5), b) && !a.empty();
    for (uint8_t n : a) valid = valid && std::find(b.begin(), b.end(), n) == b.end();
    // The fixed numbers are in every group and the rest is filled from the others: 2 fixed and 6
    // others make C(6, 4) = 15 groups. The fixed field is 5 bytes long, so at least one place is
    // left to fill.
    groups = valid ? Combinations(static_cast<uint8_t>(b.size()), static_cast<uint8_t>(6 - a.size())) : 0;
  } else {
    const int u = static_cast<uint8_t>(body[0]);
    valid = u >= 1 && u <= 5 && static_cast<uint8_t>(body[49]) == 6 - u && LtNumbers(body.substr(1, 48), a) &&
            LtNumbers(body.substr(50), b);
    for (uint8_t n : a) valid = valid && std::find(b.begin(), b.end(), n) == b.end();
    // Takes u numbers from the first group and 6 - u from the second: u = 2 with 4 and 5 numbers
    // gives 6 * 5 = 30.
    groups = valid ? static_cast<uint64_t>(Combinations(static_cast<uint8_t>(a.size()), static_cast<uint8_t>(u))) *
                         Combinations(static_cast<uint8_t>(b.size()), static_cast<uint8_t>(6 - u))
                   : 0;
  }
  // Kept in 64 bits so that a large purchase is compared with the money at its full cost.
  const uint64_t cost = groups * LottoTicketPrice;
  const bool paid = valid && groups > 0 && cost <= money;
  if (paid) moneyDelta -= static_cast<int64_t>(cost);
  const auto left = static_cast<uint32_t>(paid ? money - cost : money);
  LtLine(server, "purchase " + std::to_string(sub) + ": " + std::to_string(groups) + " groups, " +
                     (paid ? "bought for " + std::to_string(cost) : std::string(valid ? "too little money" : "refused")));
  // Computer picks are stored further down, one record a group, because their numbers are made
  // there. The kind is the request number less 20.
  if (paid && sub != 22) {
    // Kept as the records list carries them (a combination wheel: the use
    // count, its complement, then the two groups).
    const std::string bytes = sub == 25 ? body.substr(0, 1) + body.substr(49, 1) + body.substr(1, 48) + body.substr(50)
                                        : body;
    lt.Bought.push_back({lt.OpenPeriod, static_cast<uint8_t>(sub - 20), bytes});
  }
  // A refused 21 or 22 is only printed, while 23..25 are answered either way, with 2 and the
  // unchanged money on refusal.
  if (sub == 21) {
    if (!paid) return true;
    server.Send(151, B(31) + Le(++lt.OwnPicks, 2) + Le(left, 4) + body);
  } else if (sub == 22) {
    if (!paid) return true;
    lt.ComputerPicks = static_cast<uint16_t>(lt.ComputerPicks + groups);
    std::string picks;
    for (uint64_t g = 0; g < groups; ++g) {
      std::string group;
      // Group 0 is 1, 9, 17, 25, 33, 41 and group 1 is 8, 16, 24, 32, 40, 48. The groups repeat
      // after seven, since 7 * 7 is 49.
      for (int i = 0; i < 6; ++i) group += B(static_cast<int>(1 + (g * 7 + i * 8) % 49));
      lt.Bought.push_back({lt.OpenPeriod, 2, group});
      picks += group;
    }
    server.Send(151, B(32) + Le(lt.ComputerPicks, 2) + Le(left, 4) + Le(0, 2) + picks);
  } else {
    server.Send(151, B(sub + 10) + B(paid ? 1 : 2) + Le(left, 4));
  }
  return true;
}

DemoAnswerSet DemoLottoAnswersRows() {
  DemoAnswerSet set{"demo_lotto_answers.cpp", {}};
  // The plus sign turns the lambda into a plain function pointer, so it can capture nothing and
  // takes its state from the call.
  const auto lotto = +[](DemoCall& c) {
    return DemoAnswerLotto(c.server, c.state.Lotto, c.Message(), c.Decoded(), c.Money(), c.state.Shop.MoneyDelta);
  };
  set.Add("lotto", 162, 21, 29, DemoWhen::InGame, lotto);
  const auto lottoDraw = +[](DemoCall& c) {
    return DemoLottoDrawEvent(c.server, c.state.Lotto, c.Message());
  };
  set.AddTypes("lotto draw", {107}, DemoWhen::InGame, lottoDraw);
  return set;
}

}  // namespace testserver
