/*
 * Builds the shared windows in one pass and tears them down again, keeping each in a global
 * pointer. One small helper registers a new window with the manager and hands it back, the other
 * unregisters, deletes and nulls it.
 */
#include "ui/shared_dialogs.h"

#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "ui/vy_textinputform.h"
#include "ui/wyl_selectform.h"

namespace {

template <typename T>
T* Listed(T* form) {
  GameMenuHandler->AddForm(form);
  return form;
}

template <typename T>
void Free(T*& form) {
  // A null pointer is skipped, so freeing a window twice does nothing. Unregistering comes before
  // the delete, while the form still exists for the manager to look up.
  if (form == nullptr) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(form);
  delete form;
  form = nullptr;
}

}  // namespace

void CreateSharedDialogs() {
  // The manager and the message box together mark the set as created.
  if (GameMenuHandler != nullptr && SharedMessageBox != nullptr) return;
  if (GameCursor == nullptr) GameCursor = new Tgk_Cursor();
  SharedMessageBox = new Tgk_MessageForm();
  if (GameMenuHandler == nullptr) GameMenuHandler = new Tgk_MenuHandler();
  // The box had to wait for the manager, so it is registered here and not through Listed.
  GameMenuHandler->AddForm(SharedMessageBox);
  SharedTextPrompt = Listed(new Tgk_TextInputForm());
  SharedConfirmBox = Listed(new Tgk_OKCancelForm());
  OptionListForm = Listed(new TMir_Form());
  SharedCountdownConfirmBox = Listed(new TMir_OKCancelForm());
  NameEntryPrompt = Listed(new Tvy_TextInputForm());
  SharedLineChooser = Listed(new TWyl_SelectForm());
}

void FreeSharedDialogs() {
  Free(SharedLineChooser);
  Free(NameEntryPrompt);
  Free(SharedCountdownConfirmBox);
  Free(OptionListForm);
  Free(SharedConfirmBox);
  Free(SharedTextPrompt);
  // The message box was created before the manager; it goes after it.
  Tgk_MessageForm* box = SharedMessageBox;
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(box);
  delete GameMenuHandler;
  GameMenuHandler = nullptr;
  delete box;
  SharedMessageBox = nullptr;
  delete GameCursor;
  GameCursor = nullptr;
}
