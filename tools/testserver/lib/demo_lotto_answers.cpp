#include "demo_lotto_answers.h"

#include <algorithm>
#include <vector>

#include "games/lotto/lotto_purchase.h"
#include "test_server.h"

namespace testserver {
namespace {

std::string LtByte(int v) { return std::string(1, static_cast<char>(v)); }
std::string LtLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

void LtLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("lotto: " + line);
}

// The numbers before the first zero of a zero-padded field; empty when a
// number is outside 1..49, repeats, or follows a zero.
bool LtNumbers(const std::string& field, std::vector<uint8_t>& out) {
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

uint16_t OwnPicks = 0, ComputerPicks = 0;

}  // namespace

void SendDemoLottoPeriod(TestServer& server) {
  server.Send(151, LtByte(37) + LtByte(1) + LtLe(DemoLottoPeriod, 2));
  server.Send(151, LtByte(37) + LtByte(5) + LtByte(0));
}

bool DemoAnswerLotto(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 162) return false;
  const int sub = static_cast<uint8_t>(m[1]);
  if (sub < 21 || sub > 25) return false;
  const std::string body = m.substr(2);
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
    groups = Combinations(static_cast<uint8_t>(a.size()), 6);
  } else if (sub == 24) {
    valid = LtNumbers(body.substr(0, 5), a) && LtNumbers(body.substr(5), b) && !a.empty();
    for (uint8_t n : a) valid = valid && std::find(b.begin(), b.end(), n) == b.end();
    groups = valid ? Combinations(static_cast<uint8_t>(b.size()), static_cast<uint8_t>(6 - a.size())) : 0;
  } else {
    const int u = static_cast<uint8_t>(body[0]);
    valid = u >= 1 && u <= 5 && static_cast<uint8_t>(body[49]) == 6 - u && LtNumbers(body.substr(1, 48), a) &&
            LtNumbers(body.substr(50), b);
    for (uint8_t n : a) valid = valid && std::find(b.begin(), b.end(), n) == b.end();
    groups = valid ? static_cast<uint64_t>(Combinations(static_cast<uint8_t>(a.size()), static_cast<uint8_t>(u))) *
                         Combinations(static_cast<uint8_t>(b.size()), static_cast<uint8_t>(6 - u))
                   : 0;
  }
  const uint64_t cost = groups * LottoTicketPrice;
  const bool paid = valid && groups > 0 && cost <= money;
  if (paid) moneyDelta -= static_cast<int64_t>(cost);
  const auto left = static_cast<uint32_t>(paid ? money - cost : money);
  LtLine(server, "purchase " + std::to_string(sub) + ": " + std::to_string(groups) + " groups, " +
                     (paid ? "bought for " + std::to_string(cost) : std::string(valid ? "too little money" : "refused")));
  if (sub == 21) {
    if (!paid) return true;
    server.Send(151, LtByte(31) + LtLe(++OwnPicks, 2) + LtLe(left, 4) + body);
  } else if (sub == 22) {
    if (!paid) return true;
    ComputerPicks = static_cast<uint16_t>(ComputerPicks + groups);
    std::string picks;
    for (uint64_t g = 0; g < groups; ++g)
      for (int i = 0; i < 6; ++i) picks += LtByte(static_cast<int>(1 + (g * 7 + i * 8) % 49));
    server.Send(151, LtByte(32) + LtLe(ComputerPicks, 2) + LtLe(left, 4) + LtLe(0, 2) + picks);
  } else {
    server.Send(151, LtByte(sub + 10) + LtByte(paid ? 1 : 2) + LtLe(left, 4));
  }
  return true;
}

}  // namespace testserver
