#include "features/ships/mir_boatmanager.h"

TMir_BoatManager* SeaShips = nullptr;

void TMir_BoatManager::FreeOthers() {
  std::vector<int32_t> kept;
  for (int32_t id : Ships)
    if (id == CurrentShip && id != 0) kept.push_back(id);
  Ships.swap(kept);
}
