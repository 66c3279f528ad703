// The option list: the window in which NPC services, shops and many features
// list rows for the player to choose from. Created once with the shared
// dialogs and reused. Grown as the option-list features are built; it closes
// itself in its own close handler, so the close button does not hide it.
#pragma once

#include "ui/gk_form.h"

class TMir_Form : public Tgk_Form {
 public:
  // Hidden until a feature shows its list.
  TMir_Form();
};

// The option list; created by CreateSharedDialogs.
extern TMir_Form* OptionListForm;
