// The demo character's role: what it carries and wears, its role record,
// and the attribute and recovery messages the demo server sends while it
// plays.
#pragma once

#include <cstdint>
#include <string>

#include "test_server.h"

namespace testserver {

struct DemoState;

// The item list of the enter-game message (count and 5-byte records): the
// sword, three pills and the robe, which is also worn.
std::string DemoItemList();
// The nine worn-item records: the robe in slot 3.
std::string DemoWornItems();
// The whole role record of the demo character.
std::string DemoRoleRecord();
// The essence the demo record starts with, and its maximum.
inline constexpr uint16_t DemoEssence = 420;
inline constexpr uint16_t DemoEssenceMax = 600;
// Every 10 s of nowMs once the character is in the game: an attribute list
// (essence falls by 30, back to the start below 100; experience grows) and
// the recovery tick, each printed through the server's line callback.
inline constexpr uint64_t DemoRoleTickMs = 10000;
void DemoRoleTick(TestServer& server, DemoState& state, uint64_t nowMs);
// The attribute list of the n-th tick (n from 1).
std::string DemoAttributeList(int n);

}  // namespace testserver
