// The demo's Go and five-in-a-row boards and the two dice tables: their
// pictures (the boards, stones, markers and buttons in pic\MirGame4.mrg; the
// house table's background in pic\GambleBG.mrg and its dice, cup, chip and
// buttons in pic\Gamble1.mrg; the team table's buttons and labels in
// pic\Gamble2.mrg, next to the odd-or-even dice already there), painted
// here; and the dice keeper (骰子庄家) of a district, who asks house dice or team
// dice: the first asks the server for the house table (effect 25), the
// second reports its event, and the server forms the group's table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr uint16_t kDemoDiceKeeperId = 10310;
inline constexpr int32_t kDemoDiceKeeperSlot = 200;
// The question, then the house table and the team table.
inline constexpr int32_t kDemoDiceKeeperEvent = 310;
inline constexpr int32_t kDemoHouseDiceEvent = 311;
inline constexpr int32_t kDemoTeamDiceEvent = 312;
inline constexpr int32_t kDemoDiceKeeperText = 3100;

// Adds to the archives named above, keeping what they hold.
void WriteDemoBoardDicePictures(const std::filesystem::path& dir, const std::string& fontFile);
// The keeper's object and events (padded with switched-off events up to
// kDemoDiceKeeperEvent), their texts appended.
void AddDemoDiceKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
