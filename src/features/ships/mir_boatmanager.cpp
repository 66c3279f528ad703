#include "features/ships/mir_boatmanager.h"

#include "requests/gk_msgsender.h"

TMir_BoatManager* SeaShips = nullptr;

void TMir_BoatManager::FreeOthers() {
  std::vector<int32_t> kept;
  for (int32_t id : Ships)
    if (id == CurrentShip && id != 0) kept.push_back(id);
  Ships.swap(kept);
}

void TMir_BoatManager::SendWalkTarget(int32_t x, int32_t y) {
  if (OnBoardMode != 0 && GameSender != nullptr) GameSender->SendDeckWalkTarget(x, y);
}
