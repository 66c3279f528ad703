// The treasure-digging prompt: where a treasure lies (a sea zone and map
// coordinates) and, when the own character stands within 200 pixels of it
// on its map, whether to dig now. Opened by the fixed treasure-map item
// (mode 1: yes uses the item again) and by the server (mode 0: yes sends the
// dig request with the command bar's item in use). One prompt at a time.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;

class TMir_Treasure : public Tgk_Form {
 public:
  // At (300, 144), 254 x 240, border 8 (second set), "ash002"; yes and no.
  TMir_Treasure();
  // The zone (map - 9800) once shown.
  uint16_t MapNumber = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  std::string Text;
  bool CanDig = false;
  uint8_t OpenMode = 0;
  // Reads map, x and y (u16 each; missing bytes read 0), builds the text
  // and shows the prompt modal.
  void ShowTreasureMap(const std::string& data, uint8_t mode);
  void YesClick();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

extern TMir_Treasure* TreasurePrompt;

// The openers: nothing while a prompt is open.
void OpenTreasurePrompt(const std::string& data, uint8_t mode);
// The fixed treasure map item: zone 6 at (8736, 2304).
void OpenTreasureMapItem();
