// Message 172: the horses of the characters on the map and of the own role,
// (sub-code 1) the game masters' player record, (51) a trading party's
// coins, and the own shark's record (14..22).
#include "chars/horse_messages.h"
#include "games/shark_record.h"
#include "stage/gk_stagectrl.h"

void Tgk_StageCtrl::HandlePlayerRecord(const std::string& payload) {
  if (payload.empty()) return;
  if (static_cast<uint8_t>(payload[0]) == 51) return HandleTradeOfferCoins(payload.substr(1));
  if (static_cast<uint8_t>(payload[0]) != 1) {
    if (!ApplyHorseMessage(payload)) ApplySharkRecordMessage(payload);
    return;
  }
  // Sub-code 1: a game master's view of a player's whole record; a shorter
  // payload holds no whole record and is left alone.
  if (payload.size() >= 1 + kPlayerRecordSize) ShowPlayerRecord(payload.substr(1, kPlayerRecordSize));
}
