/*
 * Holds the single buying window for one stall entry: ShowItem copies the entry, builds its text
 * lines and then shows the form.
 */
#include "features/housing/k_stalltradeform.h"

#include "features/housing/stall_item_lines.h"
#include "ui/form_closing.h"

TK_StallTradeForm* StallTradeWindow2 = nullptr;

TK_StallTradeForm* TK_StallTradeForm::Ensure() { return EnsureHeldForm(StallTradeWindow2); }

void TK_StallTradeForm::ShowItem(const Tgk_Role::StallEntry& entry) {
  Item = entry;
  Lines = StallItemLines(entry);
  SetFormShown(this, true);
}

void TK_StallTradeForm::Close() { CloseHeldForm(StallTradeWindow2); }
