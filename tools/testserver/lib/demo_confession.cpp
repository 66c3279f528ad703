/*
 * Answers confession board requests, which start with the bytes 49 and 170, from a fixed table of
 * two letters. DemoAnswerConfession asks DemoConfessionLine first and takes an empty line to mean
 * that the request is not its own; then it sends what DemoConfessionAnswer builds. Both functions
 * switch on the third byte, so a new kind of request needs a case in each. The only state changed
 * is the demo purse.
 */
#include "demo_confession.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_role.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A length byte and the text in a field of `width` bytes.
std::string ConfessionField(const std::string& text, size_t width) {
  // The width counts the length byte, so it must be at least 1: a field of 9 holds up to 8 bytes
  // of text, and zeros fill the rest.
  std::string f(width, '\0');
  const size_t n = std::min(text.size(), width - 1);
  f[0] = static_cast<char>(n);
  f.replace(1, n, text.substr(0, n));
  return f;
}

struct DemoLetter {
  uint32_t Cheers;
  int32_t Id;
  const char* Name;
  const char* Text;
  const char* Loved;
  const char* Reply;
  const char* Title;
};

// Kept in ranking order, most cheers first.
const DemoLetter kLetters[] = {
    {12, DemoConfessorIds[0], "柳青", "自从湖畔一别，日日思君不见君。愿与石磊共看江湖明月，此心不渝。", "石磊",
     "我也一直记着湖边那一晚。", "湖畔之约"},
    {5, DemoConfessorIds[1], "阿紫", "小楼一夜听春雨，只盼少侠回头一顾。", "少侠", "", "春雨"},
};

bool IsBoardRequest(const std::string& m) {
  return m.size() >= 3 && static_cast<uint8_t>(m[0]) == 49 && static_cast<uint8_t>(m[1]) == 170;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoConfessionAnswer(const std::string& m) {
  if (!IsBoardRequest(m)) return {};
  switch (static_cast<uint8_t>(m[2])) {
    case 1: {
      std::string p = {63, 1};
      for (const DemoLetter& l : kLetters)
        p += Le(l.Cheers, 4) + Le(static_cast<uint32_t>(l.Id), 4) + ConfessionField(l.Name, 9) +
             ConfessionField(l.Text, 255) + ConfessionField(l.Loved, 9) + ConfessionField(l.Reply, 251) +
             ConfessionField(l.Title, 31);
      // Each letter takes 4 + 4 + 9 + 255 + 9 + 251 + 31 = 563 bytes, so with its two leading
      // bytes the payload is 1128 bytes and needs the long form.
      return {{189, p}};
    }
    case 3: {
      // The client turns the list round: the last sender listed first.
      std::string p = {63, 2};
      for (auto l = std::rbegin(kLetters); l != std::rend(kLetters); ++l)
        p += Le(static_cast<uint32_t>(l->Id), 4) + ConfessionField(l->Name, 9) + std::string(4, '\0') +
             ConfessionField(l->Loved, 9) + Le(l->Cheers, 2);
      return {{189, p}};
    }
    case 4:
      return {{189, std::string{63, 3, 1}}};
    case 5:
      return {{189, std::string{63, 4, 1}}};
    default:
      return {};
  }
}

std::string DemoConfessionLine(const std::string& m) {
  if (!IsBoardRequest(m)) return std::string();
  switch (static_cast<uint8_t>(m[2])) {
    case 1:
      return "confession ranking asked: two letters sent";
    case 3:
      return "confession senders asked: two names sent";
    case 4:
      return "confession delete";
    case 5: {
      uint32_t id = 0;
      // The id is read from its highest byte down: 209, 7, 0, 0 gives 7 * 256 + 209 = 2001. A
      // request under 7 bytes skips the loop and prints id 0.
      for (size_t i = m.size() >= 7 ? 4 : 0; i-- > 0;) id = (id << 8) | static_cast<uint8_t>(m[3 + i]);
      return "confession cheer " + std::to_string(id);
    }
    default:
      return std::string();
  }
}

bool DemoAnswerConfession(TestServer& server, const std::string& request, DemoState& state) {
  const std::string line = DemoConfessionLine(request);
  if (line.empty()) return false;
  // A list of letters is longer than a short frame holds: such answers go
  // in the long form.
  for (const auto& [type, payload] : DemoConfessionAnswer(request))
    server.Send(type, payload, SendOptions{payload.size() > 251 ? Form::Long : Form::Short, {}, true});
  // The board's fees are 10,000: the demo purse is topped up to them when
  // the board is looked at.
  const uint32_t money = DemoShopMoney(state);
  // A non-empty line has already proved that request[2] exists. With 500 in the purse the delta
  // grows by 9500; a purse of 10000 or more is left alone.
  if (static_cast<uint8_t>(request[2]) == 1 && money < DemoConfessionFee) {
    state.Shop.MoneyDelta += DemoConfessionFee - money;
    server.Send(123, DemoAttributeList(state.RoleTicks, state.Shop.MoneyDelta));
  }
  if (server.OnLine) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoConfessionRows() {
  DemoAnswerSet set{"demo_confession.cpp", {}};
  const auto confession = +[](DemoCall& c) {
    return DemoAnswerConfession(c.server, c.Message(), c.state);
  };
  set.Add("confession", 49, 170, 170, DemoWhen::InGame, confession);
  return set;
}

}  // namespace testserver
