/*
 * Asks a question in a modal box and hands the answer to a callback. AskWithTag and AskWithData
 * store the payload, callback and context first and then call Open, which takes the focus and the
 * modal state. OkClick and CancelClick choose the callback by TagMode, so the mode has to match
 * what was stored last.
 */
#include "ui/gk_okcancelform.h"

#include "ui/game_hooks.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_OKCancelForm* SharedConfirmBox = nullptr;

// An unset hook counts as allowed; the test comes first because calling an empty std::function
// throws.
bool ConfirmAllowed() { return !(ConfirmRefused && ConfirmRefused()); }

Tgk_OKCancelForm::Tgk_OKCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add009") : -1;
  Enabled = 1;
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(30, 89, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(112, 89, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  SetVisible(false);
}

void Tgk_OKCancelForm::Open(std::string_view question) {
  // The box is reused, so a press left over from the last question is cleared.
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(OkButton);
    GameMenuHandler->SetModal(true, this);
  }
  Question = question;
  TextPlace = LayoutDialogText(Question, LineChars);
}

void Tgk_OKCancelForm::AskWithTag(int32_t tag, std::string_view question, TagAnswer callback,
                                  DialogContext context) {
  TagMode = 1;
  AnswerTag = tag;
  TagCallback = std::move(callback);
  Context = context;
  Open(question);
}

void Tgk_OKCancelForm::AskWithData(std::string_view data, std::string_view question, DataAnswer callback,
                                   DialogContext context) {
  TagMode = 0;
  AnswerData = data;
  DataCallback = std::move(callback);
  Context = context;
  Open(question);
}

// The modal state ends before the callback runs, so a callback that asks again does not have its
// new question closed here. The callback and the data are copied for the same reason: a new
// question assigns the members while the old callback is still running.
void Tgk_OKCancelForm::OkClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  const bool ok = ConfirmAllowed();
  if (TagMode) {
    TagAnswer cb = TagCallback;
    if (cb) cb(Context, ok, AnswerTag);
  } else {
    DataAnswer cb = DataCallback;
    const std::string data = AnswerData;
    if (cb) cb(Context, ok, data);
  }
}

// Cancel answers false without consulting ConfirmAllowed. Tag mode still passes the tag, data mode
// an empty string instead of AnswerData.
void Tgk_OKCancelForm::CancelClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (TagMode) {
    TagAnswer cb = TagCallback;
    if (cb) cb(Context, false, AnswerTag);
  } else {
    DataAnswer cb = DataCallback;
    if (cb) cb(Context, false, std::string());
  }
}

// Takes the Cancel path, so the owner of a displaced question still gets an answer.
void Tgk_OKCancelForm::ModalReplaced() {
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
  CancelClick();
}

void Tgk_OKCancelForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  DrawDialogText(target, *this, TextPlace, Question, LineChars, QuestionColor, QuestionBackColor);
}
