/*
 * Closes the price input window through the global that holds it.
 */
#include "features/housing/b_inputpriceform.h"

#include "ui/form_closing.h"

TB_InputPriceForm* InputPriceWindow = nullptr;

void TB_InputPriceForm::Close() { CloseHeldForm(InputPriceWindow); }
