// The program-wide OK/cancel box with a countdown: left alone for its number
// of seconds it presses its own Cancel button, so the owner is told cancel.
// A countdown of 0 seconds never ends by itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_okcancelform.h"

class TMir_OKCancelForm : public Tgk_Form {
 public:
  // At (300, 200), 194x133, hidden.
  TMir_OKCancelForm();

  std::string Question;
  int32_t LineChars = 20;
  uint16_t QuestionColor = 0x0841;
  uint16_t QuestionBackColor = 0;
  int32_t AnswerTag = 0;
  TagAnswer TagCallback;
  DialogContext Context = nullptr;
  int32_t Seconds = 0;
  int32_t Remaining = 0;
  uint32_t OpenTime = 0;
  int32_t TicksDone = 0;
  uint8_t ShowCountdown = 0;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  void AskWithCountdown(int32_t tag, std::string_view question, TagAnswer callback, int32_t seconds,
                        DialogContext context = nullptr);
  void OkClick();
  void CancelClick();

  void Paint(Surface& target) override;
  // Steps the countdown, then draws.
  void Render(Tgk_MenuHandler& h) override;
  void ModalReplaced() override;

  DialogTextPlace TextPlace{};
};

extern TMir_OKCancelForm* SharedCountdownConfirmBox;
