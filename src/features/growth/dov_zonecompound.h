// The attribute upgrade of a headquarters necklace: the list offers the
// necklace and the attribute stone that the current headquarters map asks
// for; the player moves one necklace and one stone into their slots and
// compounds them (one request).
#pragma once

#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/mir_grid.h"

class Tdov_ZoneCompound : public Tgk_Form {
 public:
  struct SlotItem {
    uint16_t ItemId = 0;  // 0: empty
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };

  // At (277, 24), 483 x 363, visible; both slots empty.
  Tdov_ZoneCompound();

  Tgk_Button* CompoundButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  SlotItem Necklace, Stone;
  TMir_Grid* List = nullptr;
  TMir_Grid* NecklaceSlot = nullptr;
  TMir_Grid* StoneSlot = nullptr;

  // The necklace and stone ids a headquarters map asks for (0, 0 off the
  // headquarters maps).
  static void WantedItems(int32_t map, uint16_t& necklace, uint16_t& stone);
  // Only on maps 9601..9613: the list's pages emptied, then the map's
  // necklaces of inventory page 2 into page 2 and its stones of page 4 into
  // page 4, in inventory order.
  void FillList();
  // FillList, focus and the modal state.
  void Open();
  void Close();
  // The slots' entering tests: any necklace 24034..24038 or stone
  // 44037..44041 is taken (and recorded); another item is refused with
  // "属性不合".
  bool NecklaceEntering(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool StoneEntering(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Always accepts; a necklace or stone coming back empties its slot.
  bool ListItemEntering(uint16_t itemId);
  // The compound request when both slots hold an item; closes in every case.
  void CompoundClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Creates, registers and opens the window when there is none.
void OpenNecklaceUpgrade();

// The open window; null while none.
extern Tdov_ZoneCompound* NecklaceUpgradeWindow;
