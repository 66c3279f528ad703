// Closing a window held by a global: hidden, taken out of the window
// manager, freed, and the global cleared first (so nothing reaches it while
// it goes). Nothing when the global is empty.
#pragma once

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

template <class F>
void CloseHeldForm(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  global = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(form, false);
    GameMenuHandler->RemoveForm(form);
  }
  delete form;
}

// Frees windows held by globals at once, at the end of the game stage (no
// frame follows to apply a queued free): each global is cleared, its window
// gives up the modal state and leaves the window manager. Empty globals are
// passed over.
template <class... F>
void FreeHeldForms(F*&... globals) {
  const auto freeOne = [](auto*& global) {
    auto* form = global;
    if (form == nullptr) return;
    global = nullptr;
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
      GameMenuHandler->RemoveForm(form);
    }
    delete form;
  };
  (freeOne(globals), ...);
}

// Creates the window into its global when it is empty and registers it
// with the window manager; the window (new or old) is returned.
template <class F>
F* EnsureHeldForm(F*& global) {
  if (global == nullptr) {
    global = new F();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(global);
  }
  return global;
}

// Shows or hides a window at once (through the window manager when it is
// listed there).
inline void SetFormShown(Tgk_Form* form, bool shown) {
  if (form == nullptr) return;
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(form) >= 0)
    GameMenuHandler->ShowForm(form, shown);
  else
    form->SetVisible(shown);
}
