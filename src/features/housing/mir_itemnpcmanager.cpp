#include "features/housing/mir_itemnpcmanager.h"

TMir_ItemNpcManager* ItemNpcs = nullptr;

void TMir_ItemNpcManager::FreeManager() {
  if (ItemNpcs == nullptr) return;
  ItemNpcs->FreeAll();
  delete ItemNpcs;
  ItemNpcs = nullptr;
}
