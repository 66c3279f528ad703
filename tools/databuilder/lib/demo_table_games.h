// The demo's table-server games: the pictures of the chess table (board,
// pieces, marker, buttons, status frame and figures), of the odd-or-even
// dice, of the river crossing and of the inner-force circles, all painted
// here; and the games keeper's "桌边游戏" answer (on the second page of his
// action games), which asks for 单双, 渡河 or 内力 and starts it by a
// scripted effect of kind 26 (his sayings answer the outcome).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "widget_pictures.h"

namespace databuilder {

// The question's event; the three games follow it.
inline constexpr int32_t kDemoTableGamesEvent = 210;
inline constexpr int32_t kDemoTableGamesText = 2100;
// The selectors of the kind-26 effects: odd-or-even, river, inner force.
inline constexpr int32_t kDemoTableGameSelectors[3] = {21, 31, 29};

// Interface pictures: the odd and even choices gbl001..gbl004 (and their
// simplified names) and the river's sail button RPBtns.
void AddTableGamePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// Adds to pic\MirGame4.mrg and pic\MirGB3.mrg (keeping what they hold) and
// writes pic\WylGame.mrg, pic\Gamble1.mrg, pic\Gamble2.mrg, pic\GambleB2.mrg
// (also merged when present).
void WriteDemoTableGames(const std::filesystem::path& dir, const std::string& fontFile);
// The question and the three game events (events padded with switched-off
// ones up to kDemoTableGamesEvent), their texts appended.
void AddDemoTableGames(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
