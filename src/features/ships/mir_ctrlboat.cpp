#include "features/ships/mir_ctrlboat.h"

#include "ui/form_closing.h"

TMir_CtrlBoat* ShipPanel = nullptr;

void TMir_CtrlBoat::HandleShipEvent(const std::string& payload) {
  if (Events.size() >= 32) Events.erase(Events.begin());
  Events.push_back(payload);
}

void TMir_CtrlBoat::Close() {
  if (ShipPanel == nullptr) return;
  ShipPanel->Crew.fill(0);
  CloseHeldForm(ShipPanel);
}

bool TMir_CtrlBoat::IsAtPost(int32_t id) const {
  for (size_t i = 0; i < Crew.size(); ++i)
    if (Crew[i] == id && id != 0) return CrewPosts[i] != 0;
  return false;
}
