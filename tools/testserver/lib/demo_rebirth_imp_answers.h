// The demo server's side of the rebirth pill and the pet imp: the pill's use
// (11) opens the rebirth window with one point to add (176/5), the
// attributes sent (141) are taken ("设定属性成功", 176/6 result 3); the
// imp's name (151/40, 151/42) is confirmed with the name (183/51) and, for a
// new imp, its values (183/50); a feed (151/43) fills its hunger, a release
// (151/41) is printed. The terminal shows "rebirth ..." and "imp ...".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The attribute values the demo character opens the window with.
std::string DemoRebirthAttributes();
// The messages a request brings (type, payload) and the terminal's line;
// no line for requests of others. A pill use (11) also keeps its usual
// answer, so it brings messages without being handled.
struct DemoRebirthImpAnswer {
  std::vector<std::pair<uint8_t, std::string>> messages;
  std::string line;
  bool handled = false;
};
DemoRebirthImpAnswer DemoRebirthImpRequestAnswer(const std::string& request);
DemoRebirthImpAnswer DemoRebirthImpRequestAnswer(const std::string& request, const DecodedRequest& decoded);
// Sends the answer and prints its line; true when the request is handled.
bool DemoAnswerRebirthImp(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
