#include "features/housing/b_stalltradeform.h"

#include "features/housing/stall_item_lines.h"
#include "ui/form_closing.h"

TB_StallTradeForm* StallTradeWindow = nullptr;

void TB_StallTradeForm::Close() { CloseHeldForm(StallTradeWindow); }

bool TB_StallTradeForm::HawkingOpen = false;

TB_StallTradeForm* TB_StallTradeForm::Ensure() { return EnsureHeldForm(StallTradeWindow); }

void TB_StallTradeForm::ShowItem(const Tgk_Role::StallEntry& entry) {
  Item = entry;
  Lines = StallItemLines(entry);
  SetFormShown(this, true);
}
