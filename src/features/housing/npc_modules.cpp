#include "features/housing/npc_modules.h"

#include "features/dov_kdraw.h"
#include "features/housing/placed_use.h"
#include "features/housing/tev_kdraw.h"

void TTev_NPCModule::Click() {
  ++Clicks;
  ClickHqObject(*this);
}

void TDOV_NPCModule::Click() {
  ++Clicks;
  ClickHomeObject(*this);
}

void TDOV_NPCModule::RightClick() {
  ++RightClicks;
  RightClickHomeObject(*this);
}

bool TDOV_HomeWorkForm::TakeFromGroup(int32_t key) {
  if (HomeLayout == nullptr) return false;
  const int32_t g = GroupIndexOf(HomeLayout->FurnitureGroups, key);
  if (g < 0) return false;
  TemplateGroup& group = HomeLayout->FurnitureGroups[static_cast<size_t>(g)];
  if (group.Available <= 0) return false;
  --group.Available;
  ++StockRefreshes;
  return true;
}

void TDOV_HomeWorkForm::ReturnToGroup(int32_t groupStart) {
  if (HomeLayout == nullptr) return;
  const int32_t g = GroupIndexOf(HomeLayout->FurnitureGroups, groupStart);
  if (g < 0) return;
  ++HomeLayout->FurnitureGroups[static_cast<size_t>(g)].Available;
  ++StockRefreshes;
}

bool TDOV_HomeWorkForm::IsFurnitureFree(int32_t key, int32_t a, int32_t b) const {
  for (const HeldPiece& p : HeldFurniture)
    if (p.Key == key && p.A == a && p.B == b) return false;
  return true;
}

void TDOV_HomeWorkForm::NextVariant() {
  TDOV_KDraw* e = HomeLayout;
  if (e == nullptr) return;
  const int32_t g = GroupIndexOf(e->FurnitureGroups, e->CurrentGroup);
  if (g < 0) return;
  const TemplateGroup& group = e->FurnitureGroups[static_cast<size_t>(g)];
  e->VariantIndex = (e->VariantIndex + 1) % group.KeyCount;
  e->SelectTemplate(e->CurrentGroup + e->VariantIndex);
}

namespace {

TemplateGroup* HqGroupStarting(int32_t groupStart) {
  if (HqLayout == nullptr || groupStart == 0) return nullptr;
  for (TemplateGroup& g : HqLayout->MapGroups())
    if (g.FirstKey == groupStart) return &g;
  return nullptr;
}

}  // namespace

bool TTev_ZoneWorkForm::TakeFromGroup(int32_t groupStart) {
  TemplateGroup* g = HqGroupStarting(groupStart);
  if (g == nullptr || g->Available <= 0) return false;
  --g->Available;
  ++StockRefreshes;
  return true;
}

void TTev_ZoneWorkForm::ReturnToGroup(int32_t groupStart) {
  TemplateGroup* g = HqGroupStarting(groupStart);
  if (g == nullptr) return;
  ++g->Available;
  ++StockRefreshes;
}

void TTev_ZoneWorkForm::NextVariant() {
  TTev_KDraw* e = HqLayout;
  if (e == nullptr) return;
  const TemplateGroup* g = HqGroupStarting(e->CurrentGroup);
  if (g == nullptr || g->KeyCount == 0) return;
  const int32_t group = e->CurrentGroup;
  e->VariantIndex = (e->VariantIndex + 1) % g->KeyCount;
  e->SelectTemplate(group + e->VariantIndex);
}
