#include "demo_item_answers.h"
#include "demo_answers.h"

#include <string>

#include "request_layouts.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string ItemRecord5(const DecodedRequest& d) {
  return Le(static_cast<uint32_t>(DecodedNumber(d, "item")), 2) +
         Le(static_cast<uint32_t>(DecodedNumber(d, "key")), 2) +
         Le(static_cast<uint32_t>(DecodedNumber(d, "flag")), 1);
}

}  // namespace

DemoItemAnswer DemoItemRequestAnswer(const std::string& request) {
  if (request.empty()) return {};
  const auto type = static_cast<uint8_t>(request[0]);
  const int sub = request.size() > 1 ? static_cast<uint8_t>(request[1]) : -1;
  const bool waist = type == 152 && (sub == 14 || sub == 15);
  if (type != 11 && type != 13 && type != 21 && type != 22 && !waist) return {};
  const DecodedRequest d = DecodeRequest(request);
  if (!d.error.empty()) return {0, {}, d.error};
  // A looser layout of the same type (a drop of prepared entries, a game-
  // table command of any kind) may read the bytes too: the item layout must.
  for (const char* field : {"item", "key", "flag"})
    if (type != 22 && d.numbers.count(field) == 0) return {0, {}, d.layout->name + ": not an item request"};
  if (type == 13 && d.layout->name != "drop item") return {0, {}, "drop: not an item drop"};
  const std::string own = Le(static_cast<uint32_t>(DemoOwnId), 4);
  switch (type) {
    case 11:  // the units used up
      return {11, ItemRecord5(d) + Le(static_cast<uint32_t>(DecodedNumber(d, "amount")), 1), {}};
    case 13:  // the dropped thing, now lying where it fell
      return {13, own + ItemRecord5(d) + Le(static_cast<uint32_t>(DecodedNumber(d, "x")), 2) +
                      Le(static_cast<uint32_t>(DecodedNumber(d, "y")), 2), {}};
    case 21:  // the piece worn in its slot
      return {23, own + Le(static_cast<uint32_t>(DecodedNumber(d, "slot")), 1) + ItemRecord5(d), {}};
    case 22:  // the slot taken off
      return {24, own + Le(static_cast<uint32_t>(DecodedNumber(d, "slot")), 1), {}};
    default:  // the waist pack took the item (18) or gave it back (19)
      return {184, std::string(1, static_cast<char>(sub == 14 ? 18 : 19)) + ItemRecord5(d), {}};
  }
}

bool DemoAnswerItemRequest(TestServer& server, const Request& request) {
  const DemoItemAnswer a = DemoItemRequestAnswer(request.message);
  if (!a.error.empty() && server.OnLine) server.OnLine("demo: refused item request: " + a.error);
  if (a.type == 0) return !a.error.empty();
  if (a.type == 11 && server.OnLine && a.payload.size() >= 6) {
    const auto u16 = [&a](size_t at) {
      return static_cast<unsigned>(static_cast<uint8_t>(a.payload[at])) |
             static_cast<unsigned>(static_cast<uint8_t>(a.payload[at + 1])) << 8;
    };
    server.OnLine("demo: use (11): item " + std::to_string(u16(0)) + ", key " + std::to_string(u16(2)) +
                  ", one unit taken");
  }
  server.Send(a.type, a.payload);
  return true;
}

DemoAnswerSet DemoItemAnswersRows() {
  DemoAnswerSet set{"demo_item_answers.cpp", {}};
  const auto itemRequest = +[](DemoCall& c) {
    DemoAnswerItemRequest(c.server, c.request);
    return true;
  };
  set.AddTypes("item request", {11, 13, 21, 22}, DemoWhen::Always, itemRequest);
  // The waist pack's put and take.
  set.AddSubs("item request", 152, {14, 15}, DemoWhen::Always, itemRequest);
  return set;
}

}  // namespace testserver
