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
// How the character looks: the portrait (face), the body's figure code and
// the sex the figure implies (female figures from 128). A created character
// keeps the looks chosen in the creation window; every other one is figure
// 1 with the first portrait.
struct DemoLooks {
  uint8_t Face = 1;
  uint8_t Figure = 1;
  uint8_t Sex() const { return Figure >= 128 ? 2 : 1; }
};
// The looks in the creation data of a role request (type 25): birthplace,
// name, nickname, seven attributes, then the portrait and the figure; the
// default looks when the data is cut short or names no body figure.
DemoLooks DemoCreatedLooks(const std::string& creation);
// The whole role record of the demo character.
// A game master's record sets the account bytes at offset 71.
std::string DemoRoleRecord(bool gameMaster = false, DemoLooks looks = {});
// The demo character's birthday in its role record: the month byte is the
// role byte every check byte mixes in.
inline constexpr uint8_t DemoBirthMonth = 3;
inline constexpr uint8_t DemoBirthDay = 15;
// The essence the demo record starts with, and its maximum.
inline constexpr uint16_t DemoEssence = 420;
inline constexpr uint16_t DemoEssenceMax = 600;
inline constexpr uint16_t DemoSpirit = 300;
// The practice window's art for every hand: dodging (basic skill 13) known
// at this level, its first demo art (闪躲纵跃7301) in its slot.
inline constexpr int kDemoDodgeSkill = 13;
inline constexpr uint16_t kDemoDodgeSkillLevel = 40;
inline constexpr uint16_t kDemoDodgeArt = 7301;
// The status counter the demo role starts with, for the attribute window.
// Counter 1 blocks nothing: the sealed (6), numbed (3) and coma (9) counters
// would stop the player's clicks on the ground from walking.
inline constexpr int DemoCondition = 1;
// The money of the n-th tick: the record's 5000 at every tick. The purse
// changes only by what the player pays and earns; a purse that grew with
// the ticks would hold more at each login of a server run.
inline constexpr uint32_t DemoMoneyAt(int) { return 5000; }
// Every 10 s of nowMs once the character is in the game: an attribute list
// (essence falls by 30, back to the start below 100; experience grows) and
// the recovery tick, each printed through the server's line callback.
// Nothing is given unasked: a pill every tick would fill the bag.
// While the house dice table is open the money is left out of the list.
inline constexpr uint64_t DemoRoleTickMs = 10000;
void DemoRoleTick(TestServer& server, DemoState& state, uint64_t nowMs);
// The attribute list of the n-th tick (n from 1).
// moneyDelta: what the shop visits gained (negative: spent).
std::string DemoAttributeList(int n, int64_t moneyDelta = 0, bool withMoney = true);
// The character's money now: the tick's money and what the shop moved.
uint32_t DemoShopMoney(const DemoState& state);

}  // namespace testserver
