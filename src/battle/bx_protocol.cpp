// Support routines of the battle protocol: the status bits of the join
// messages, the map statuses a fighter follows, the own-cell report's gate
// and the game master's battle debug log.
#include <cstdio>

#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "res/filelog.h"

int32_t DebugLogIds[3] = {0, 0, 0};

bool StatusKindBit(int32_t index, uint16_t mask) {
  uint16_t bit = 0;
  switch (index) {
    case 5: case 21: bit = 1; break;
    case 9: case 22: bit = 2; break;
    case 7: case 23: bit = 4; break;
    case 4: case 24: bit = 8; break;
    case 1: case 25: bit = 16; break;
    case 8: case 26: bit = 32; break;
    case 27: bit = 64; break;
    case 2: bit = 128; break;
    case 6: bit = 256; break;
    case 3: bit = 512; break;
    case 10: bit = 1024; break;
    case 11: bit = 2048; break;
    case 12: bit = 4096; break;
    case 13: bit = 8192; break;
    case 16: bit = 16384; break;
    case 14: bit = 32768; break;
    default: return false;
  }
  return (mask & bit) != 0;
}

void RefreshFighterStatusFromMap(int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) throw RangeError("people slot out of range");
  if (CurrentFight == nullptr || MapCharacters == nullptr) return;
  Human& h = CurrentFight->People[slot];
  const Tgk_Man* man = MapCharacters->GetById(h.CharId);
  if (man == nullptr) return;
  for (int i = 21; i <= 27; ++i) {
    const uint8_t b = man->StatusEffects[static_cast<size_t>(i - 21)];
    if (b == 0) h.StatusValues[i] = 0;
    else if (b == 1) h.StatusValues[i] = 1;
  }
}

bool StandReportAllowed() {
  if (CurrentFight == nullptr) return false;
  if (CurrentFight->BattleKind == 14 && CurrentFight->BattleNumber == 1739700 && OwnRole != nullptr &&
      OwnRole->CountItem(58994) >= 1)
    return false;
  return true;
}

void AppendBattleDebugLine(const std::string& text) {
  // Only a server-granted game master whose character is listed may log.
  if (GameMasterMode == 0 || MapCharacters == nullptr) return;
  const int32_t own = MapCharacters->OwnCharacter().Id;
  bool listed = false;
  for (int32_t id : DebugLogIds) listed = listed || (id != 0 && id == own);
  if (!listed) return;
  // The file lies in the current folder. A file that cannot be written is
  // noted and the message goes on: a debug line never costs a battle update.
  std::FILE* file = std::fopen("ab198.txt", "ab");
  if (file == nullptr) {
    if (WarningLog != nullptr) WarningLog->WriteLog("ab198.txt cannot be opened", true);
    return;
  }
  const LocalDateTime t = CurrentClock().Local();
  std::fprintf(file, "%s %02d:%02d:%02d\r\n", text.c_str(), t.hour, t.minute, t.second);
  if (std::fclose(file) != 0 && WarningLog != nullptr) WarningLog->WriteLog("ab198.txt cannot be written", true);
}
