#include "features/housing/b_stallinoutitemform.h"

#include "ui/form_closing.h"

TB_StallInOutItemForm* StallInOutItemWindow = nullptr;

void TB_StallInOutItemForm::Close() { CloseHeldForm(StallInOutItemWindow); }
