// The demo's fireworks and gift shower on the village map: 20 s after the
// entry the server writes a text firework over the own character (177 kind
// 3), 40 s after it rains six gifts around the start (184 sub-code 4, mode
// 1), or as soon as the player is back in the village when he stands on
// another map then. A gift that has landed lies as a ground item; its
// pick-up is answered (taken, 16) and printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_life.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint32_t DemoTextFireworkAtMs = 20000;
inline constexpr uint32_t DemoGiftShowerAtMs = 40000;
inline constexpr char DemoTextFireworkText[] = "演武村欢迎你";

struct DemoGift {
  uint16_t id, x, y;
};
// The six gifts around the start, in record order.
std::vector<DemoGift> DemoGifts();
// The shower's payload after the sub-code byte: mode 1, then the records.
std::string DemoGiftShowerMessage();
std::vector<DemoBeat> DemoFireworkBeats();
// The answer to a pick-up request of a landed gift (second key 0): taken.
// Nothing for any other request.
std::vector<std::pair<int, std::string>> DemoGiftPickUpAnswer(const std::string& request);
std::vector<std::pair<int, std::string>> DemoGiftPickUpAnswer(const std::string& request,
                                                              const DecodedRequest& decoded);
// Sends that answer and prints the pick-up; false when the request is no
// gift's.
bool DemoAnswerGiftPickUp(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
