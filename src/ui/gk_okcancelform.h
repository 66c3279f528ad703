// The program-wide OK/cancel box. It answers the owner at the press of OK or
// Cancel with (context, ok, tag) in tag mode or (context, ok, data) in data
// mode, and hides 250 ms later. OK while a hosted mini-game runs answers
// ok = false after a notice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_textinputform.h"

using TagAnswer = std::function<void(DialogContext context, bool ok, int32_t tag)>;
using DataAnswer = std::function<void(DialogContext context, bool ok, const std::string& data)>;

// Whether a confirmation may be given now: false (after the notice
// "请先离开小游戏") while a hosted mini-game runs.
bool ConfirmAllowed();

class Tgk_OKCancelForm : public Tgk_Form {
 public:
  // At (300, 200), 194x133, hidden.
  Tgk_OKCancelForm();

  std::string Question;
  int32_t LineChars = 20;
  uint16_t QuestionColor = 0x0841;
  uint16_t QuestionBackColor = 0;
  int32_t AnswerTag = 0;
  std::string AnswerData;
  uint8_t TagMode = 0;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  TagAnswer TagCallback;
  DataAnswer DataCallback;
  DialogContext Context = nullptr;

  void AskWithTag(int32_t tag, std::string_view question, TagAnswer callback, DialogContext context);
  void AskWithData(std::string_view data, std::string_view question, DataAnswer callback,
                   DialogContext context);
  void OkClick();
  void CancelClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  void ModalReplaced() override;

  DialogTextPlace TextPlace{};

 private:
  void Open(std::string_view question);
};

extern Tgk_OKCancelForm* SharedConfirmBox;
