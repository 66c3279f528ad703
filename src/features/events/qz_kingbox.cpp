#include "features/events/qz_kingbox.h"

#include "ui/form_closing.h"
#include "ui/gk_cursor.h"

TQZ_KingBox* KingPrizeBox = nullptr;

void TQZ_KingBox::ShowPrizes(int32_t count) {
  PrizeCount = count;
  SetFormShown(this, true);
}

void TQZ_KingBox::CloseBox() {
  if (KingPrizeBox == nullptr) return;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  CloseHeldForm(KingPrizeBox);
}
