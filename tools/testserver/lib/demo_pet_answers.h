// The demo server's pet and home: at entry the role gets its pet (the pet
// list, then the pet taken out, so it follows the own character) and one
// land-tax warning of a plot; the pet's care requests are answered with
// their success messages, and the pet reacts to each step of gathering.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoPetWindowState;

inline constexpr uint16_t DemoPetKind = 52009;
inline constexpr const char* DemoPetName = "小白";

// The pet list (183/22) of the demo role.
std::string DemoPetList(const DemoPetWindowState& pets);
// The entry messages: the pet list (the pets as a session starts with
// them), the pet taken out, the tax warning.
void SendDemoPet(TestServer& server, DemoPetWindowState& pets);
void SendDemoPet(TestServer& server);
// Feeding (151/13), healing (151/19), rest (151/20) and renaming (151/8)
// are answered; true when the request was one of these. The pet keeper's
// answers come as event reports (107), which the events still answer
// (false): feeding, healing and rest send their success messages, the trade
// sends 柳青's pet-trade offer to the own character (ownId) as the seller,
// his confirmation and his cancel. A step of gathering (90) brings the
// pet's reaction and is left to the farm's answers (false).
bool DemoAnswerPets(TestServer& server, DemoPetWindowState& pets, const std::string& request,
                    const DecodedRequest& decoded, int32_t ownId);
bool DemoAnswerPets(TestServer& server, const std::string& request, int32_t ownId);
// The following pet's reaction (183/32) to a step of gathering of the
// kind (1 tree, 2 water, 3 ore), which DemoAnswerPets sends and leaves the
// step to the farm's answers.
std::string DemoPetWorkReaction(uint8_t kind);
// The messages (type 183 unless the pair says 64) of the keeper's answer
// event; empty for other events.
std::vector<std::pair<int, std::string>> DemoPetKeeperMessages(const DemoPetWindowState& pets, int32_t event,
                                                               int32_t ownId);
// The forms without pets: those of DemoStateOf(server), and of
// DefaultDemoState() for the keeper's messages.
std::vector<std::pair<int, std::string>> DemoPetKeeperMessages(int32_t event, int32_t ownId);

}  // namespace testserver
