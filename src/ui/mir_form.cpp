#include "ui/mir_form.h"

TMir_Form* OptionListForm = nullptr;

TMir_Form::TMir_Form() {
  Enabled = 1;
  SetVisible(false);
}
