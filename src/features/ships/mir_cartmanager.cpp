#include "features/ships/mir_cartmanager.h"

#include <algorithm>

TMir_CartManager* CartLines = nullptr;

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"

int TMir_CartManager::IndexOfCart(int32_t id) const {
  for (size_t i = 0; i < Vehicles.size(); ++i)
    if (Vehicles[i].Id == id) return static_cast<int>(i);
  return -1;
}

std::string TMir_CartManager::FellowPassengerIds() const {
  const size_t n = std::min<size_t>(FellowPassengers.size(), 255);
  std::string out(1, static_cast<char>(n));
  for (size_t i = 0; i < n; ++i) {
    const auto id = static_cast<uint32_t>(FellowPassengers[i]);
    for (int b = 0; b < 4; ++b) out += static_cast<char>((id >> (8 * b)) & 0xFF);
  }
  return out;
}

void TMir_CartManager::AskGetOff() {
  const int i = OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1;
  if (i < 0) return;
  const Vehicle& v = Vehicles[static_cast<size_t>(i)];
  if (!v.AtStation) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("还未靠站请稍候", 0);
    return;
  }
  const char* question = (v.Kind == 5 || v.Kind == 6) ? "确定要在此站下船？" : "确定要在此站下车？";
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      v.Id, question,
      [](DialogContext, bool ok, int32_t) {
        if (ok && CartLines != nullptr) CartLines->GetOffHere();
      },
      nullptr);
}

void TMir_CartManager::GetOffHere() {
  Boarded = 0;
  if (GameStage != nullptr) GameStage->HideCartButtons();
}
