// The part-making window: the parts the shipyard can make, what the chosen
// one needs, and the two ways to have it made: by the captain himself or by
// a nearby player hired for a wage. Modal while open; the shipyard scene
// shows its panel and the chosen part's picture under it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/ships/ship_tables.h"
#include "ui/gk_form.h"

class Tgk_Button;

class TMir_DoShipItem : public Tgk_Form {
 public:
  static constexpr int32_t PageRows = 13;

  TMir_DoShipItem();
  ~TMir_DoShipItem() override;

  Tgk_Button* HireButton = nullptr;
  Tgk_Button* MakeButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  // Every part of the yard's table but id 66 and parts of durability 0.
  std::vector<ShipItemRecord> Parts;
  int32_t LastIndex = -1;
  int32_t FirstRow = 0;
  int32_t Selected = -1;
  std::string HireName;
  int32_t MouseX = -1, MouseY = -1;

  void BuildList();
  // Builds the list, hides the bar's chat and right arrows, and makes the
  // window modal.
  void Open();
  // Clears the yard's making state, restores the bar and frees the window.
  void CloseWindow();
  void PreviousPage();
  void NextPage();
  // The list index drawn under the screen point on the current page, -1.
  int32_t RowAt(int32_t x, int32_t y) const;
  void MakeMyself();
  void Hire();
  void HireNameChosen(bool ok, const std::string& name);
  void WageEntered(bool ok, int32_t wage);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TMir_DoShipItem* PartMakingWindow;
