/*
 * Shows one item of another player's stall in a small text panel. Ensure makes the window,
 * ShowItem fills it, Paint draws from what was stored, and either way of closing works through the
 * one global.
 */
#include "features/housing/b_stalltradeform.h"

#include "features/housing/modal_close.h"
#include "features/housing/service_text_form.h"
#include "features/housing/stall_item_lines.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "ui/gk_closebutton.h"

TB_StallTradeForm* StallTradeWindow = nullptr;

void TB_StallTradeForm::Close() { CloseHeldForm(StallTradeWindow); }

bool TB_StallTradeForm::HawkingOpen = false;

TB_StallTradeForm* TB_StallTradeForm::Ensure() { return EnsureHeldForm(StallTradeWindow); }

void TB_StallTradeForm::ShowItem(const Tgk_Role::StallEntry& entry) {
  Item = entry;
  // The lines are built once here and kept, so Paint shows the entry as it was at this call.
  Lines = StallItemLines(entry);
  SetFormShown(this, true);
}

TB_StallTradeForm::TB_StallTradeForm() {
  SetBounds(280, 160, 240, 150);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(218, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  // From its own button the window is freed once the frame's input is done.
  CloseButton->OnClick = [] { CloseModalHeldForm(StallTradeWindow); };
}

void TB_StallTradeForm::Paint(Surface& target) {
  uint16_t index = 0;
  // Only the name is looked up at each paint.
  PaintTextPanel(target, *this, GetItemRecord(Item.ItemId, index).Name(), Lines);
}

void TB_StallTradeForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
