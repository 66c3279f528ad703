// The program-wide message box: a text and an OK button. It is opened with
// ShowMessage (or ShowMessageThen, whose callback runs after OK) and shows
// at the next frame; OK hides it 250 ms after the press and then runs the
// callback.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class Tgk_MessageForm : public Tgk_Form {
 public:
  // At (300, 200), 196x144, hidden.
  Tgk_MessageForm();

  int32_t LineChars = 20;
  Tgk_DoCloseButton* OkButton = nullptr;
  NotifyEvent ThenCallback;

  void ShowMessage(std::string_view text);
  void ShowMessageThen(std::string_view text, NotifyEvent callback);
  void OkClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  // Another modal window replaces the box: it is only queued for hiding.
  void ModalReplaced() override;

  DialogTextPlace TextPlace{};
};

extern Tgk_MessageForm* SharedMessageBox;
