/*
 * Answers sparring requests (type 155) and storage box requests (type 49) and builds the message
 * for a won battle. DemoAnswerContest picks the case from the first two bytes and takes the
 * sparring ids from the decoded request. It keeps no state, so the same request gets the same
 * answer each time.
 */
#include "demo_contest_answers.h"
#include "demo_answers.h"

#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

void ContestLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

}  // namespace

std::string DemoChallenge() { return B(33) + Le(DemoChallenger, 4); }

void DemoContestBattleWon(TestServer& server) {
  server.Send(169, B(44) + Le(DemoRewardMoney, 4) + Le(0, 4) + Le(DemoRewardItem, 2) +
                       B(1));
}

bool DemoAnswerContest(TestServer& server, const std::string& m) {
  return DemoAnswerContest(server, m, DecodeRequest(m));
}

bool DemoAnswerContest(TestServer& server, const std::string& m, const DecodedRequest& d) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 155 && sub == 20 && DecodedNumber(d, "opponent") == DemoChallenger) {
    ContestLine(server, "contest: sparring invitation to 2002, challenged back");
    // The refusal goes out before the counter-challenge. An invitation to another id is not
    // answered here and ends in false.
    server.Send(169, B(34) + Le(DemoChallenger, 4) + B(1));
    server.Send(169, DemoChallenge());
    return true;
  }
  // -1: not read as a sparring answer.
  if (type == 155 && (sub == 21 || sub == 24) && DecodedNumber(d, "inviter", -1) != -1) {
    // Nothing is sent back; an answer other than 1 is printed as accept=0.
    ContestLine(server, "contest: sparring answer id=" + std::to_string(DecodedNumber(d, "inviter")) +
                            " accept=" + std::to_string(DecodedNumber(d, "answer") == 1 ? 1 : 0));
    return true;
  }
  if (type != 49) return false;
  if (sub == 122 && m.size() >= 3) {
    // The asked box number is echoed, then each entry takes 2 + 2 + 1 + 2 = 7 bytes, which makes
    // 23 bytes for three entries.
    std::string list = B(177) + B(static_cast<uint8_t>(m[2]));
    for (const DemoBoxEntry& e : DemoBoxEntries)
      list += Le(e.ItemId, 2) + Le(0, 2) + B(1) + Le(e.Count, 2);
    ContestLine(server, "contest: storage box " + std::to_string(static_cast<uint8_t>(m[2])) + " lists 3 entries");
    server.Send(169, list);
    return true;
  }
  if (sub == 120 && m.size() >= 9) {
    // The item is at bytes 3 and 4. The count starts at byte 8 and has two bytes when the request
    // is long enough, otherwise one.
    const uint32_t item = LeAt(m, 3, 2);
    const uint32_t n = m.size() >= 10 ? LeAt(m, 8, 2) : static_cast<uint8_t>(m[8]);
    // An item that is not in the box keeps a stock of 0, so the test below refuses it.
    uint32_t stock = 0;
    for (const DemoBoxEntry& e : DemoBoxEntries)
      if (e.ItemId == item) stock = e.Count;
    ContestLine(server, "contest: storage take item=" + std::to_string(item) + " n=" + std::to_string(n));
    // A refused take still counts as handled: 3 pieces of item 40304, which has 2, are printed but
    // get no answer.
    if (n == 0 || n > stock) return true;
    server.Send(169, B(178) + m.substr(3, 5) + Le(n, 2));
    return true;
  }
  return false;
}

DemoAnswerSet DemoContestAnswersRows() {
  DemoAnswerSet set{"demo_contest_answers.cpp", {}};
  const auto contest = +[](DemoCall& c) {
    return DemoAnswerContest(c.server, c.Message(), c.Decoded());
  };
  // The storage box (49/120, 49/122) and the sparring requests.
  set.AddSubs("contest", 49, {120, 122}, DemoWhen::InGame, contest);
  set.AddSubs("contest", 155, {20, 21, 24}, DemoWhen::InGame, contest);
  return set;
}

}  // namespace testserver
