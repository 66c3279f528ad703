#include "features/arts/qel_highlevelskillrepair.h"

#include "features/housing/service_text_form.h"
#include <algorithm>

#include "ui/form_closing.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "windows/tev_compos.h"

Tqel_HighLevelSkillRepair* RepairWindow = nullptr;

Tqel_HighLevelSkillRepair::Tqel_HighLevelSkillRepair() {
  SetBounds(200, 120, 400, 320);
  for (size_t i = 0; i < Grids.size(); ++i) {
    Grids[i] = new TMir_Grid(this);
    Grids[i]->SetBounds(20 + static_cast<int32_t>(i) * 125, 60, 3 * TMir_Grid::kPitch, 2 * TMir_Grid::kPitch);
    Grids[i]->Build(2, 3, 1, 0);
  }
  ValueEditor = new Tgk_Editor(this);
  ValueEditor->SetBounds(150, 200, 100, 18);
}

void Tqel_HighLevelSkillRepair::Open() { SetFormShown(this, true); }

void Tqel_HighLevelSkillRepair::TakeRecipe(uint16_t itemId) {
  Recipe.fill(0);
  if (ComposeTable == nullptr) return;
  const ComposeRecipe* r = ComposeTable->Recipe(ComposeTable->RecordOf(itemId));
  if (r == nullptr) return;
  const std::string bytes = r->Bytes();
  std::copy_n(bytes.begin(), std::min(bytes.size(), Recipe.size()), Recipe.begin());
}

void Tqel_HighLevelSkillRepair::CloseForm() {
  if (GameMenuHandler != nullptr && RepairWindow != nullptr && GameMenuHandler->ModalForm == RepairWindow)
    GameMenuHandler->SetModal(false, RepairWindow);
  CloseHeldForm(RepairWindow);
}

void Tqel_HighLevelSkillRepair::Paint(Surface& target) {
  PaintTextPanel(target, *this, "物品修复", {});
}

void Tqel_HighLevelSkillRepair::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
