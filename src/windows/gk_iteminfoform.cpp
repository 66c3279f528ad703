#include "windows/gk_iteminfoform.h"

#include <algorithm>

Tgk_ItemInfoForm* ItemInfoPopup = nullptr;

Tgk_ItemInfoForm::Tgk_ItemInfoForm() {
  Enabled = 1;
  SetVisible(false);
}

void Tgk_ItemInfoForm::ShowItemInfo(int32_t itemId, int32_t slotWord, int32_t slotByte, int32_t centreX,
                                    int32_t centreY, int32_t price) {
  ItemId = itemId;
  SlotWord = slotWord;
  SlotByte = slotByte;
  Price = price;
  const int32_t x = std::clamp(centreX - Width / 2, 20, std::max(20, 800 - 20 - Width));
  const int32_t y = std::clamp(centreY - Height / 2, 20, std::max(20, 600 - 20 - Height));
  Tgk_PopForm::PopupAt(this, x, y);
}
