// The name prompt with a friend list. Created once with the shared dialogs
// and registered with the window manager; grown as the chat windows are built.
#pragma once

#include "ui/gk_form.h"

class Tvy_TextInputForm : public Tgk_Form {
 public:
  // Hidden until a feature asks for a name.
  Tvy_TextInputForm();
};

// The name prompt; created by CreateSharedDialogs.
extern Tvy_TextInputForm* NamePromptForm;
