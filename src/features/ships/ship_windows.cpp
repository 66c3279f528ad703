#include "features/ships/ship_windows.h"

#include <algorithm>

#include "ui/form_closing.h"

TMir_BuildShip* Shipyard = nullptr;
TMir_SelReBuildShip* ShipChoiceWindow = nullptr;
TMir_MainSelForm* DockMenu = nullptr;
TMir_SeaSupply* SupplyWindow = nullptr;

namespace {

// Pads (or cuts) a text to n bytes, never splitting a double-byte character.
std::string PadTo(const std::string& s, size_t n, bool right) {
  std::string t;
  for (size_t i = 0; i < s.size();) {
    const size_t w = static_cast<uint8_t>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
    if (t.size() + w > n) break;
    t.append(s, i, w);
    i += w;
  }
  const std::string pad(n - t.size(), ' ');
  return right ? pad + t : t + pad;
}

}  // namespace

void TMir_BuildShip::HandleMessage(const std::string& payload) {
  if (Messages.size() >= 32) Messages.erase(Messages.begin());
  Messages.push_back(payload);
}

void TMir_SelReBuildShip::Fill(uint8_t mode, const std::string& data) {
  Mode = mode;
  Data = data;
}

void TMir_SelReBuildShip::CloseForm() { CloseHeldForm(ShipChoiceWindow); }

std::string TMir_MainSelForm::KindName(uint8_t kind) {
  // The kinds' own names are the shipyard's data; until the sea reads them
  // the menu names the kind by its number.
  return "船型" + std::to_string(kind);
}

std::string TMir_MainSelForm::EntryLine(uint8_t kind, int32_t price, const std::string& name) {
  return PadTo(name, 16, false) + "  " + PadTo(KindName(kind), 10, false) + "  " +
         PadTo(std::to_string(price), 10, true);
}

void TMir_MainSelForm::AddEntry(uint8_t number, uint8_t kind, int32_t price, const std::string& name) {
  Entries.push_back(Entry{number, EntryLine(kind, price, name)});
}

void TMir_MainSelForm::RemoveEntry(uint8_t number) {
  Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [number](const Entry& e) { return e.Number == number; }),
                Entries.end());
}

void TMir_SeaSupply::CloseForm() { CloseHeldForm(SupplyWindow); }

void FreeShipWindows() {
  delete Shipyard;
  Shipyard = nullptr;
  CloseHeldForm(ShipChoiceWindow);
  CloseHeldForm(DockMenu);
  CloseHeldForm(SupplyWindow);
}
