#include "windows/gk_selecttalkerform.h"

#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"

Tgk_SelectTalkerForm* TalkerEntry = nullptr;

Tgk_SelectTalkerForm::Tgk_SelectTalkerForm() {
  Editor = new Tgk_Editor(this);
  Editor->SetMaxLength(16);
  Editor->SetVisible(true);
}

void Tgk_SelectTalkerForm::ResetInput() {
  Editor->SetText("");
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Editor);
}
