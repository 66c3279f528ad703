// The stage machine: which stage the client is in (0 splash, 1 login, 2
// character choice, 3 in game, 4 quit) and whether it is moving to another
// server. Grown as the client shell is built.
#pragma once

#include <cstdint>

class Tgk_StageCtrl {
 public:
  int32_t Stage = 0;
  int32_t NextStage = 1;
  // Set while the client moves to another server: all input is ignored.
  uint8_t SwitchingServer = 0;
  // Set by the stage lock while a world press must be refused.
  uint8_t StageLock = 0;

  // Leaves the current stage for the one held as next.
  void LeaveStage();
};

// The stage machine; null before the main window creates it.
extern Tgk_StageCtrl* GameStage;
