// The demo's catching games: the pictures of the falling-object game, the
// waterfall fishing, the fruit catching, the fire-toad hunt (its field drawn
// from the game's hazard map, so the paths show) and the find-the-cake board;
// and the games keeper's second question, which starts them by scripted
// effects of kind 26 and answers their outcome with the keeper's sayings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

// The keeper's second question and its six games (events 126..132).
inline constexpr int32_t kDemoCatchGamesEvent = 126;
// The selectors of its games: falling objects, the loaded variant,
// fishing, fruit, fire toad, cake.
inline constexpr int32_t kDemoCatchGameSelectors[6] = {14, 47, 11, 12, 15, 22};

// Writes the games' archives; entries go into an archive another writer made
// before (pic\ItemNpc1.mrg, pic\ItemNpc2.mrg, pic\jm_jpg.mrg,
// pic\jm_bmp.mrg, pic\MirGame4.mrg) beside its own.
void WriteDemoCatchGames(const std::filesystem::path& dir, const std::string& fontFile);

// Adds the second question to the keeper's first (an answer leading to it)
// and its events; call after the keeper was added.
void AddDemoCatchGamesKeeper(EventPackSpec& pack);
// The event texts with the second question and its answers added.
std::vector<std::pair<int32_t, std::string>> WithCatchGamesTexts(std::vector<std::pair<int32_t, std::string>> texts);

}  // namespace databuilder
