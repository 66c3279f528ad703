// The program-wide text and number prompt: a prompt text, an editor (or, for
// passwords, a masked editor lying over it), OK and Cancel. The owner is
// told (context, ok, value) at the press of OK or Cancel; the prompt hides
// 250 ms later. OK on a number that is empty or not a number answers
// (true, -1); Cancel answers (false, -1).
// The password editor's text is wiped whenever the prompt answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"

// The context handed back to a dialog's callback.
using DialogContext = void*;
using NumberAnswer = std::function<void(DialogContext context, bool ok, int32_t number)>;
using TextAnswer = std::function<void(DialogContext context, bool ok, const std::string& text)>;
using TaggedNumberAnswer = std::function<void(DialogContext context, bool ok, int32_t number, int32_t tag)>;
using TaggedTextAnswer =
    std::function<void(DialogContext context, bool ok, const std::string& text, int32_t tag)>;

class Tgk_TextInputForm : public Tgk_Form {
 public:
  // At (300, 200), 194x195, hidden.
  Tgk_TextInputForm();

  uint16_t PromptColor = 0x0841;
  uint16_t PromptBackColor = 0;
  int32_t LineChars = 20;
  std::string Prompt;
  int32_t PromptTag = 0;
  Tgk_Editor* TextEditor = nullptr;
  Tgk_PasswdEditor* PasswordEditor = nullptr;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  NumberAnswer NumberCallback;
  TextAnswer TextCallback;
  DialogContext Context = nullptr;
  TaggedNumberAnswer TaggedNumberCallback;
  TaggedTextAnswer TaggedTextCallback;
  DialogContext TaggedContext = nullptr;

  // Digits, right-aligned, at most `maximum` (0: no maximum).
  void AskNumber(std::string_view prompt, int32_t maximum, NumberAnswer callback, DialogContext context);
  void AskText(std::string_view prompt, TextAnswer callback, DialogContext context);
  // A text typed into the masked editor: the answer reads it whatever the
  // window manager later shows of the prompt, and it is wiped after the
  // answer.
  void AskPassword(std::string_view prompt, TextAnswer callback, DialogContext context);
  bool PasswordMode = false;
  // The prompts that carry a tag: the untagged callback of their kind is
  // cleared and the tagged one answers with the tag.
  void AskTextWithTag(int32_t tag, std::string_view prompt, TaggedTextAnswer callback, DialogContext context);
  void AskNumberWithTag(int32_t tag, std::string_view prompt, int32_t minimum, int32_t maximum,
                       TaggedNumberAnswer callback, DialogContext context);
  void OkClick();
  void CancelClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  // Another modal window replaces the prompt: queued for hiding, owner told cancel.
  void ModalReplaced() override;

  DialogTextPlace TextPlace{};

 private:
  void Open(std::string_view prompt);
  void WipePassword();
};

extern Tgk_TextInputForm* SharedTextPrompt;
