#include "features/events/qz_kingbox.h"

#include "ui/form_closing.h"
#include "ui/gk_cursor.h"

TQZ_KingBox* KingBox = nullptr;

void TQZ_KingBox::CloseBox() {
  if (KingBox == nullptr) return;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  CloseHeldForm(KingBox);
}
