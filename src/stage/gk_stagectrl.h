// The stage machine: leads from the splash picture through login into the
// game and out again. Grown as the stages and handlers are built.
#pragma once

#include <cstdint>

class Tgk_StageCtrl {
 public:
  // A walk request waiting for its turn (at most one walk every 600 ms).
  bool WalkPending = false;
  int32_t PendingWalkX = -1;
  int32_t PendingWalkY = -1;

  // Drops the waiting walk request (the position report does so before it
  // is built, so an older walk target does not follow it).
  void ClearPendingWalk() {
    WalkPending = false;
    PendingWalkX = -1;
    PendingWalkY = -1;
  }
};

// The one stage machine; null before the main window creates it.
extern Tgk_StageCtrl* GameStage;
