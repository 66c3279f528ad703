#include "windows/vrn_transmigration.h"

#include "ui/gk_menuhandler.h"

VRNTransmigration* TransmigrationWindow = nullptr;

void VRNTransmigration::SetValues(const std::string& seven) {
  for (size_t i = 0; i < Values.size() && i < seven.size(); ++i) Values[i] = static_cast<uint8_t>(seven[i]);
  FirstValues = Values;
}

VRNTransmigration& OpenTransmigration(const std::string& seven, uint8_t mode) {
  CloseTransmigration();
  TransmigrationWindow = new VRNTransmigration();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TransmigrationWindow);
  TransmigrationWindow->SetVisible(true);
  TransmigrationWindow->Mode = mode;
  TransmigrationWindow->SetValues(seven);
  return *TransmigrationWindow;
}

void CloseTransmigration() {
  VRNTransmigration* w = TransmigrationWindow;
  if (w == nullptr) return;
  TransmigrationWindow = nullptr;
  w->SetVisible(false);
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(w);
  delete w;
}
