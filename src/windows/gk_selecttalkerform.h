// The whisper-target name entry: a name typed here and confirmed becomes
// the control bar's whisper partner (SetWhisperTargetByName). Grown with
// the command bar's windows; so far the chat path only resets it.
#pragma once

#include "ui/gk_form.h"

class Tgk_Editor;

class Tgk_SelectTalkerForm : public Tgk_Form {
 public:
  Tgk_SelectTalkerForm();
  Tgk_Editor* Editor = nullptr;
  // Empties the name and gives it the focus.
  void ResetInput();
};

// The entry; null until it is first made.
extern Tgk_SelectTalkerForm* TalkerEntry;
