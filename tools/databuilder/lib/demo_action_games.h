// The demo's action games: the pictures, cursors, sounds and music of the
// dodge, stone-stepping, bird, bee-needle, falling-ball, fast-blade and
// fly-swatting games, all painted here, and the games keeper's "动作游戏"
// answer, which asks for one of the seven and starts it by a scripted
// effect of kind 26 (his sayings answer the outcome).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "mrg_writer.h"

namespace databuilder {

// The first of the action games' events: the question, the
// second page of it, then the seven games.
inline constexpr int32_t kDemoActionGamesEvent = 170;
// The selectors of the kind-26 effects in the order of the answers: dodge,
// stones, birds, needle, ball, then blade and flies on the second page.
inline constexpr int32_t kDemoActionGameSelectors[7] = {2, 5, 25, 10, 20, 28, 27};

// Adds the games' entries to the archives the light-hitting and drinking
// games write (pic\MirGB.mrg, pic\MirGame.mrg) and to the sound archive of
// the game sounds, keeping what they hold, and writes the other archives
// (pic\MirGB2.mrg, pic\MirGB3.mrg, pic\MirGame2..4.mrg, pic\CatchPic.mrg,
// also merged when present) and cursor\Cur80_01/03/04.ani. The carved word
// of the needle game is drawn from the font file (pattern glyphs without).
void WriteDemoActionGames(const std::filesystem::path& dir, const std::string& fontFile);

// The keeper's answer "动作游戏" and the events it leads to (after the
// keeper's own; events padded up to kDemoActionGamesEvent).
void AddDemoActionGames(std::vector<TTev_Object>& objects, EventPackSpec& pack);
std::vector<std::pair<int32_t, std::string>> WithActionGamesTexts(std::vector<std::pair<int32_t, std::string>> texts);

}  // namespace databuilder
