// The demo's mahjong table, clay-doll search and assassin run: their
// pictures, all painted here (tiles with their words, the table, buttons,
// dice, avatars, the result panel; the dolls and their 18 backgrounds; the
// road, the assassins and the swordsman), and the games keeper's answer
// "泥偶与刺客", which asks for one of the two and starts it by a scripted
// effect of kind 26 (selectors 23 and 30).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

// Events 220 (the question), 221 (dolls) and 222 (assassins);
// texts from 2200.
inline constexpr int32_t kDemoDollsAssassinsEvent = 220;
inline constexpr int32_t kDemoDollsAssassinsText = 2200;
inline constexpr int32_t kDemoDollsAssassinsSelectors[2] = {23, 30};

// Adds the entries to pic\MirGame4.mrg and pic\MirGB3.mrg, keeping what
// they hold; the words come from the font file (pattern glyphs without).
void WriteDemoTableGamePictures(const std::filesystem::path& dir, const std::string& fontFile);

// The keeper's answer and the events it leads to (after the games keeper's
// own; events padded up to kDemoDollsAssassinsEvent), its texts appended.
void AddDemoDollsAndAssassins(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
