// The demo's puzzle and skill games: the pictures of the jigsaw, the paper
// cutting, the spot-the-difference, the poison-creature, the eagle-flight
// and the hospital games, and the games keeper's second question that
// starts them (拼图, 剪纸, 找不同, 毒物, 飞鹰, 救人).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "event_files.h"
#include "games/ranto_finderror.h"
#include "mrg_writer.h"

namespace databuilder {

// The keeper's answer that leads to the puzzle games, and their question's
// event (the events after it start the six games).
inline constexpr int32_t kDemoPuzzleGamesEvent = 150;
inline constexpr int32_t kDemoPuzzleGamesText = 950;
// The selectors of the six kind-26 effects: jigsaw 24, paper 26,
// differences 32, poison 49, eagle (selector 9 plays game 8), hospital 16.
inline constexpr int32_t kDemoPuzzleSelectors[6] = {24, 26, 32, 49, 9, 16};

// The size of every difference patch of the demo pictures (the game's
// difference table keeps its points further apart).
inline constexpr int32_t kDemoPatchSize = 22;

// Entries of pic\MirGB.mrg (CutPaper, PoisonBG) and pic\MirGame.mrg (the
// play-area frame, the paper game's and the poison game's sheets).
void AddPuzzleGameBackgrounds(MrgWriter& backgrounds);
void AddPuzzleGameSheets(MrgWriter& sheets);
// pic\MirGB2.mrg, pic\MirGame2.mrg, pic\MirGB3.mrg, pic\MirGame3.mrg and
// pic\MirGame4.mrg.
void WritePuzzleGames(const std::filesystem::path& dir);

// The keeper's second question and the six game events (from
// kDemoPuzzleGamesEvent; the events before it padded with switched-off
// ones), their texts appended to texts.
void AddDemoPuzzleGames(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
