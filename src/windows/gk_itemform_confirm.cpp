// The OK answers of the questions item use asks with the inventory window as
// context: each uses the page-3 entry (the tag, or the entry the command bar
// kept) and mirrors locally what the server is asked to change; the server's
// next attribute message overwrites the mirror. Cancel does nothing.
#include "chars/gk_role.h"
#include "windows/gk_itemform.h"
#include "windows/item_use.h"

namespace {

void ConfirmUse(int32_t entry) {
  if (OwnRole != nullptr) OwnRole->UseItem(3, entry, 0);
}

// Learning points are 16 bits: the mirror wraps as the value does.
void ShiftLearningPoints(int32_t delta) {
  if (OwnRole != nullptr) OwnRole->LearningPoints = static_cast<uint16_t>(OwnRole->LearningPoints + delta);
}

void OpenChestViewer(int32_t mode) {
  if (ItemUseHooks.OpenWindow) ItemUseHooks.OpenWindow("TDov_ShowBmp", ItemUse{}, mode);
}

}  // namespace


void Tgk_ItemForm::ConfirmStoreAura(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  if (OwnRole != nullptr) OwnRole->KillingAura -= 500000;
}

void Tgk_ItemForm::ConfirmTakeAura(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  if (OwnRole != nullptr) OwnRole->KillingAura += 500000;
}

void Tgk_ItemForm::ConfirmUseHeldItem(void*, bool ok, int32_t) {
  if (ok) ConfirmUse(ItemUseState.PendingItem.EntryIndex);
}

void Tgk_ItemForm::ConfirmOpenChestClassic(void*, bool ok, int32_t tag) {
  if (!ok) return;
  // Tags other than 0 and 1 only make the viewer ready.
  OpenChestViewer(tag == 0 ? 0 : tag == 1 ? 2 : -1);
}

void Tgk_ItemForm::ConfirmOpenChestUltimate(void*, bool ok, int32_t) {
  if (ok) OpenChestViewer(1);
}

void Tgk_ItemForm::ConfirmOpenChestGolden(void*, bool ok, int32_t) {
  if (!ok) return;
  OpenChestViewer(3);
  if (OwnRole != nullptr) OwnRole->HeldChestKey = 37333;
}

void Tgk_ItemForm::ConfirmToggleLearnPoints(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  if (OwnRole == nullptr) return;
  if (OwnRole->LearningPoints == 0)
    OwnRole->LearningPoints = 65200;
  else if (OwnRole->LearningPoints >= 65200)
    OwnRole->LearningPoints = 0;
}

void Tgk_ItemForm::ConfirmStoreLearnPoints10k(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  ShiftLearningPoints(-10000);
}

void Tgk_ItemForm::ConfirmTakeLearnPoints10k(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  ShiftLearningPoints(10000);
}

void Tgk_ItemForm::ConfirmStoreLearnPoints25k(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  ShiftLearningPoints(-25000);
}

void Tgk_ItemForm::ConfirmTakeLearnPoints25k(void*, bool ok, int32_t tag) {
  if (!ok) return;
  ConfirmUse(tag);
  ShiftLearningPoints(25000);
}

void Tgk_ItemForm::ConfirmUseItem(void*, bool ok, int32_t tag) {
  if (ok) ConfirmUse(tag);
}

