#include "chars/gk_role.h"

#include <algorithm>

#include "stage/gk_stagectrl.h"

Tgk_Role* OwnRole = nullptr;
uint8_t GameMasterMode = 0;
uint8_t CardListMode = 0;

#include "chars/gk_man.h"
#include "platform/errors.h"


#include "features/arts/qel_goldstoveform.h"
#include "features/housing/b_inputpriceform.h"
#include "features/housing/b_setitempriceform.h"
#include "features/housing/b_stallinoutitemform.h"
#include "features/housing/b_stalltradeform.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"

void Tgk_Role::CheckMapRules(int32_t map) {
  if ((map == 64 || map == 1744) && HqEquipmentWorn != 0) {
    HqEquipmentWorn = 0;
    if (MessageLog != nullptr) MessageLog->ShowNotice("进入武林大会会场，卸下总坛装备", 0);
  }
}

void CancelPendingInteractions() {
  TB_StallTradeForm::Close();
  TB_InputPriceForm::Close();
  TB_SetItemPriceForm::Close();
  TB_StallInOutItemForm::Close();
  Tqel_GoldStoveForm::CloseForm();
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  if (OwnRole != nullptr) {
    OwnRole->AutoWorkMode = 0;
    OwnRole->WorkState = 0;
  }
}

int32_t FindBagSlotByItemKey(uint16_t itemId) {
  if (OwnRole == nullptr) return -1;
  const InventoryPage& page = OwnRole->Pages[0];
  const int32_t n = std::min(page.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (page.Entries[i].ItemId == itemId) return i;
  return -1;
}
