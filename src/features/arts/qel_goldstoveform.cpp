#include "features/arts/qel_goldstoveform.h"

#include "ui/form_closing.h"

Tqel_GoldStoveForm* GoldStoveWindow = nullptr;

void Tqel_GoldStoveForm::CloseForm() { CloseHeldForm(GoldStoveWindow); }
