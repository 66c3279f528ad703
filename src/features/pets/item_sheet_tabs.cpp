/*
 * Builds four tab buttons that report their number through one callback.
 */
#include "features/pets/item_sheet_tabs.h"

#include <string>

#include "text/character_form.h"
#include "ui/gk_button.h"

void AddItemSheetTabs(Tgk_GrBasic* owner, std::array<Tgk_TabButton*, 4>& tabs,
                      const std::function<void(int32_t)>& select) {
  const bool simplified = IsSimplifiedChinese(0);
  for (int32_t t = 1; t <= 4; ++t) {
    auto* tab = new Tgk_TabButton(owner);
    // Tabs overlap by 6 pixels: 56 wide, 50 apart.
    tab->SetBounds(16 + 50 * t, 187, 56, 20);
    tab->Tag = t;
    tab->SetPicture("tab00" + std::to_string(t) + (simplified ? "s" : ""));
    tab->SetVisible(true);
    // Captured by copy, since the caller's function may be gone by the time of a press.
    tab->OnClick = [select, t] { select(t); };
    tabs[static_cast<size_t>(t - 1)] = tab;
  }
  tabs[0]->SetSelected(true);
}
