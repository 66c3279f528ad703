// Message 172: the horses of the characters on the map and of the own role.
#include "chars/horse_messages.h"
#include "stage/gk_stagectrl.h"

void Tgk_StageCtrl::HandlePlayerRecord(const std::string& payload) {
  if (payload.empty() || static_cast<uint8_t>(payload[0]) == 1) return;
  ApplyHorseMessage(payload);
}
