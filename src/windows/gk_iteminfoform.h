// The item information pop-up. Grown as the inventory windows are built; so
// far it remembers what it was asked to show and opens as the window
// manager's pop-up, centred on the point and kept 20 pixels inside the screen.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_ItemInfoForm : public Tgk_PopForm {
 public:
  Tgk_ItemInfoForm();

  int32_t ItemId = 0;
  int32_t SlotWord = 0;
  int32_t SlotByte = 0;
  int32_t Price = -1;  // -1: no price shown

  void ShowItemInfo(int32_t itemId, int32_t slotWord, int32_t slotByte, int32_t centreX, int32_t centreY,
                    int32_t price);
};

// The item information pop-up; null until the game windows exist.
extern Tgk_ItemInfoForm* ItemInfoPopup;
