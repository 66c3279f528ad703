#include "features/housing/b_stalltradeform.h"

#include "ui/form_closing.h"

TB_StallTradeForm* StallTradeWindow = nullptr;

void TB_StallTradeForm::Close() { CloseHeldForm(StallTradeWindow); }

bool TB_StallTradeForm::HawkingOpen = false;
