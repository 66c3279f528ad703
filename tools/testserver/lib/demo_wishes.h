// The demo's notice ticker and wishing lights. After entering the game the
// server sets the ticker's standing notice (188/66). The lantern square (map
// 2808, reached through the "灯会" spot on map 1000) gets its 36 lights with
// three wishes of absent players (188/77 code 1, 188/75); a press on a free
// light (158/63) is granted (188/76), and a written wish (158/62) comes back
// as the own character's wish on that light (188/74).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_scene.h"

namespace testserver {

class TestServer;

inline constexpr const char* DemoStandingNotice = "演武村公告：今晚东边灯会，欢迎各位侠客前去许愿！";

// Type and payload of each message, in sending order.
std::vector<std::pair<int, std::string>> DemoTickerMessages();
std::vector<std::pair<int, std::string>> DemoWishLightMessages();
// The answer to a wish request (type 158, sub-code 63 or 62); empty for
// other requests and short ones. ownId is the asking character's id.
std::vector<std::pair<int, std::string>> DemoWishAnswer(const std::string& request, int32_t ownId);

void SendDemoTicker(TestServer& server);
void SendDemoWishLights(TestServer& server);
void DemoAnswerWish(TestServer& server, const std::string& request);

}  // namespace testserver
