#include "demo_wishes.h"
#include "demo_answers.h"

#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string WishSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

}  // namespace

std::vector<std::pair<int, std::string>> DemoTickerMessages() { return {{188, WishSub(66) + DemoStandingNotice}}; }

std::vector<std::pair<int, std::string>> DemoWishLightMessages() {
  const struct {
    int32_t id;
    uint8_t light;
    const char* wish;
  } wishes[] = {
      {52001, 2, "愿家人平安，年年有余。"},
      {52002, 5, "愿早日练成绝世武功，行侠仗义。"},
      {52003, 8, "愿天下太平，江湖无事。"},
  };
  std::string records;
  for (const auto& w : wishes) {
    const std::string text = w.wish;
    records += Le(w.id, 4) + std::string(1, static_cast<char>(w.light)) +
               std::string(1, static_cast<char>(text.size())) + text;
  }
  return {{188, WishSub(77) + WishSub(1)}, {188, WishSub(75) + records}};
}

std::vector<std::pair<int, std::string>> DemoWishAnswer(const std::string& m, int32_t ownId) {
  if (m.size() < 3 || static_cast<uint8_t>(m[0]) != 158) return {};
  const auto sub = static_cast<uint8_t>(m[1]);
  const std::string light = m.substr(2, 1);
  if (sub == 63) return {{188, WishSub(76) + light}};
  if (sub == 62) return {{188, WishSub(74) + Le(ownId, 4) + light + m.substr(3)}};
  return {};
}

void SendDemoTicker(TestServer& server) {
  for (const auto& [type, payload] : DemoTickerMessages()) server.Send(type, payload);
}

void SendDemoWishLights(TestServer& server) {
  for (const auto& [type, payload] : DemoWishLightMessages()) server.Send(type, payload);
}

void DemoAnswerWish(TestServer& server, const std::string& m) {
  for (const auto& [type, payload] : DemoWishAnswer(m, DemoOwnId)) server.Send(type, payload);
}

DemoAnswerSet DemoWishesRows() {
  DemoAnswerSet set{"demo_wishes.cpp", {}};
  const auto wish = +[](DemoCall& c) {
    DemoAnswerWish(c.server, c.Message());
    return false;
  };
  // A wish lit and a wish light looked at.
  set.AddSubs("wish", 158, {62, 63}, DemoWhen::Always, wish);
  return set;
}

}  // namespace testserver
