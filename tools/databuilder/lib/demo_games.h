// The demo's action games corner: the pictures, cursors and sounds of the
// drinking contest, the light-hitting game and the bee-catching game, and
// the games keeper (游戏总管) of a district who asks which game to play and
// starts it by a scripted effect of kind 26; its follow-ups make him say
// 过关 or 再接再厉.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "mrg_writer.h"

namespace databuilder {

inline constexpr uint16_t kDemoGamesKeeperId = 10031;
inline constexpr int32_t kDemoGamesKeeperSlot = 75;
inline constexpr int32_t kDemoGamesKeeperEvent = 120;
// The selectors of the kind-26 effects: drinking, light-hitting, bees.
inline constexpr int32_t kDemoGameSelectors[3] = {0, 46, 13};

// pic\MirGB.mrg (HitBG, DrinkBG), pic\MirGame.mrg (Hit01, Hit02, Drink01,
// Drink02, WineQty, Number, Number01, NumBoard), pic\jm_jpg.mrg and
// pic\jm_bmp.mrg ("bee"), and cursor\Cur82_01..03.ani.
void WriteDemoGames(const std::filesystem::path& dir);
// The effect sounds sg01..sg19 of the games.
void AddDemoGameSounds(MrgWriter& archive);

// The keeper's object, events and effects (events padded with
// switched-off ones up to kDemoGamesKeeperEvent).
void AddDemoGamesKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack);
// The event texts with the keeper's question, answers and sayings added.
std::vector<std::pair<int32_t, std::string>> WithGamesKeeperTexts(std::vector<std::pair<int32_t, std::string>> texts);

}  // namespace databuilder
