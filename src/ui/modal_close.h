// Closing a modal window that is held by a global, also from a click of
// its own close button: the modal state is given up, the
// window leaves the window list and is freed once the frame's input is done
// (at once when there is no window manager), and the global is cleared.
#pragma once

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

template <class F>
void CloseModalHeldForm(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  global = nullptr;
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
  if (GameMenuHandler->Forms.IndexOf(form) < 0) {
    delete form;
    return;
  }
  GameMenuHandler->ShowForm(form, false);
  GameMenuHandler->RemoveForm(form);
  GameMenuHandler->QueueFree(form);
}

// Shows a window focused and modal (only shown without a window manager).
inline void ShowModalForm(Tgk_Form* form) {
  if (GameMenuHandler == nullptr) {
    form->SetVisible(true);
    return;
  }
  GameMenuHandler->ShowForm(form, true);
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// Registers a new window, shows it focused and modal (only marked visible
// without a window manager).
inline void PopupModalForm(Tgk_Form* form) {
  form->Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->AddForm(form);
  GameMenuHandler->ShowForm(form, true);
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}
