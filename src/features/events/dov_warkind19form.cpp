#include "features/events/dov_warkind19form.h"

#include "ui/form_closing.h"

Tdov_Warkind_19_Form* WarKindWindow = nullptr;

void Tdov_Warkind_19_Form::Close() { CloseHeldForm(WarKindWindow); }
