// The character ids the housing features treat apart, in one place: the
// game's own helpers (71..400, Tgk_SceneCtrl::IsReservedCharacter) use no
// furniture; game masters (351..360) are shown as "GM" with their number
// and offer nothing in a trade; while a trade is open, player characters
// (ids above 1900) use no furniture either.
#pragma once

#include <cstdint>

namespace housing_ids {

inline constexpr int32_t GameMasterFirst = 351, GameMasterLast = 360;
inline constexpr int32_t TradingPlayersAbove = 1900;

inline bool IsGameMaster(int32_t id) { return id >= GameMasterFirst && id <= GameMasterLast; }

}  // namespace housing_ids
