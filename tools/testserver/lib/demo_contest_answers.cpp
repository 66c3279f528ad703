#include "demo_contest_answers.h"

#include "test_server.h"

namespace testserver {

namespace {

std::string ContestLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string ContestB(int v) { return std::string(1, static_cast<char>(v)); }
uint32_t ContestAt(const std::string& m, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[at + i])) << (8 * i);
  return v;
}

void ContestLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

}  // namespace

std::string DemoChallenge() { return ContestB(33) + ContestLe(DemoChallenger, 4); }

void DemoContestBattleWon(TestServer& server) {
  server.Send(169, ContestB(44) + ContestLe(DemoRewardMoney, 4) + ContestLe(0, 4) + ContestLe(DemoRewardItem, 2) +
                       ContestB(1));
}

bool DemoAnswerContest(TestServer& server, const std::string& m) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 155 && sub == 20 && m.size() >= 6 && ContestAt(m, 2, 4) == static_cast<uint32_t>(DemoChallenger)) {
    ContestLine(server, "contest: sparring invitation to 2002, challenged back");
    server.Send(169, ContestB(34) + ContestLe(DemoChallenger, 4) + ContestB(1));
    server.Send(169, DemoChallenge());
    return true;
  }
  if (type == 155 && (sub == 21 || sub == 24) && m.size() >= 7) {
    ContestLine(server, "contest: sparring answer id=" + std::to_string(ContestAt(m, 2, 4)) +
                            " accept=" + std::to_string(static_cast<uint8_t>(m[6]) == 1 ? 1 : 0));
    return true;
  }
  if (type != 49) return false;
  if (sub == 122 && m.size() >= 3) {
    std::string list = ContestB(177) + ContestB(static_cast<uint8_t>(m[2]));
    for (const DemoBoxEntry& e : DemoBoxEntries)
      list += ContestLe(e.ItemId, 2) + ContestLe(0, 2) + ContestB(1) + ContestLe(e.Count, 2);
    ContestLine(server, "contest: storage box " + std::to_string(static_cast<uint8_t>(m[2])) + " lists 3 entries");
    server.Send(169, list);
    return true;
  }
  if (sub == 120 && m.size() >= 9) {
    const uint32_t item = ContestAt(m, 3, 2);
    const uint32_t n = m.size() >= 10 ? ContestAt(m, 8, 2) : static_cast<uint8_t>(m[8]);
    uint32_t stock = 0;
    for (const DemoBoxEntry& e : DemoBoxEntries)
      if (e.ItemId == item) stock = e.Count;
    ContestLine(server, "contest: storage take item=" + std::to_string(item) + " n=" + std::to_string(n));
    if (n == 0 || n > stock) return true;
    server.Send(169, ContestB(178) + m.substr(3, 5) + ContestLe(n, 2));
    return true;
  }
  return false;
}

}  // namespace testserver
