#include "ui/vy_textinputform.h"

Tvy_TextInputForm* NamePromptForm = nullptr;

Tvy_TextInputForm::Tvy_TextInputForm() {
  Enabled = 1;
  SetVisible(false);
}
