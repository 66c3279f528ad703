// Closing one of the reward windows held by a global: modal off, hidden,
// out of the window manager and freed after the frame (the close may come
// from the window's own press); freed at once without a window manager.
#pragma once

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

template <class F>
void CloseRewardWindow(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  global = nullptr;
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, nullptr);
  GameMenuHandler->ShowForm(form, false);
  GameMenuHandler->RemoveForm(form);
  GameMenuHandler->QueueFree(form);
}

// Registers a new window, focuses it and makes it modal.
inline void PopupRewardWindow(Tgk_Form* form) {
  form->Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->AddForm(form);
  GameMenuHandler->ShowForm(form, true);
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}
