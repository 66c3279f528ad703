/*
 * Checks, prints and answers the automation panel's requests. DemoAutoPanelLine recognises and
 * validates a request and returns its log line; DemoAnswerAutoPanel reads the outcome from that
 * text, then decodes the request again to act on it.
 */
#include "demo_panel_answers.h"
#include "demo_answers.h"

#include "demo_scene.h"
#include "net/protocol_profile.h"
#include "request_layouts.h"
#include "demo_lying_things.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

bool IsMapMove(const std::string& m) {
  return m.size() >= 3 && static_cast<uint8_t>(m[0]) == 193 && m[1] == 3 && m[2] == 2;
}
bool IsCompose(const std::string& m) {
  return m.size() >= 3 && static_cast<uint8_t>(m[0]) == 193 && m[1] == 3 && m[2] == 3;
}

}  // namespace

std::string DemoAutoPanelLine(const std::string& m) {
  if (m.empty()) return {};
  const int type = static_cast<uint8_t>(m[0]);
  if (type != 73 && !IsMapMove(m) && !IsCompose(m)) return {};
  const DecodedRequest d = DecodeRequest(m);
  if (!d.error.empty()) return "demo: refused request " + std::to_string(type) + ": " + d.error;
  // The cast makes the amount signed: 4294967295 prints as -1.
  if (type == 73)
    return "demo: org money kind " + std::to_string(DecodedNumber(d, "kind")) + " amount " +
           std::to_string(static_cast<int32_t>(DecodedNumber(d, "value")));
  // Move and compose each have their own marker; a well-formed request with the wrong one is
  // refused.
  if (DecodedNumber(d, "marker") !=
      (IsMapMove(m) ? protocol_profile::MoveMapMarker : protocol_profile::AutoComposeMarker))
    return "demo: refused request 193: wrong guard";
  if (IsCompose(m)) return "demo: auto compose (193/3/3): recipe " + std::to_string(DecodedNumber(d, "value"));
  return "demo: map move (193/3/2): point " + std::to_string(static_cast<int32_t>(DecodedNumber(d, "position"))) +
         " to map " + std::to_string(DecodedNumber(d, "map")) + " at " +
         std::to_string(static_cast<int32_t>(DecodedNumber(d, "x"))) + "," +
         std::to_string(static_cast<int32_t>(DecodedNumber(d, "y")));
}

bool DemoAnswerAutoPanel(TestServer& server, const std::string& m, int& composesAnswered) {
  const std::string line = DemoAutoPanelLine(m);
  if (line.empty()) return false;
  if (server.OnLine) server.OnLine(line);
  // The prefix must match the refusal texts of DemoAutoPanelLine, or refused requests would be
  // acted on. Reading m[0] is fine, since an empty message gave an empty line.
  if (line.rfind("demo: refused", 0) == 0 || static_cast<uint8_t>(m[0]) == 73) return true;
  const DecodedRequest d = DecodeRequest(m);
  if (IsCompose(m)) {
    // Counted before the test, so the first compose succeeds, the second fails and the third
    // succeeds. Refused ones never reach the counter.
    if (++composesAnswered % 2 == 1)
      server.Send(26, std::string(1, static_cast<char>(104)) + "合成成功");
    else
      server.Send(100, std::string(9, '\0'));  // item 0, nothing made: the plain work failure
    return true;
  }
  const int64_t map = DecodedNumber(d, "map");
  // A move to a map outside the demo is printed and counts as answered, but the character stays
  // where it is.
  if (!IsDemoTownMap(map) && map != DemoYardMap) return true;
  // The scene change onto the point, then the scene-ready message.
  server.Send(8, Le(static_cast<uint32_t>(map), 2) + Le(static_cast<uint32_t>(DecodedNumber(d, "x")), 2) +
                     Le(static_cast<uint32_t>(DecodedNumber(d, "y")), 2) + Le(DemoDirection, 1));
  server.Send(49, std::string());
  // Sent last, so that the new map's ground things follow the scene change.
  SendDemoGroundOfMap(server, static_cast<uint16_t>(map));
  return true;
}

DemoAnswerSet DemoPanelAnswersRows() {
  DemoAnswerSet set{"demo_panel_answers.cpp", {}};
  const auto automationPanel = +[](DemoCall& c) {
    // The result is ignored, so every message of types 73 and 193 that gets here counts as
    // handled, even one that printed nothing.
    DemoAnswerAutoPanel(c.server, c.Message(), c.state.PanelComposes);
    return true;
  };
  set.AddTypes("automation panel", {73, 193}, DemoWhen::Always, automationPanel);
  return set;
}

}  // namespace testserver
