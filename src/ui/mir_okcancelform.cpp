/*
 * Asks one question at a time and reports the answer through a stored callback, along with the
 * caller's context and tag. AskWithCountdown sets up the whole state, and Render derives the
 * seconds left from the opening time. A timeout, a press of Cancel and replacement by another
 * modal window all end in CancelClick, so they reach the owner as the same false answer.
 */
#include "ui/mir_okcancelform.h"

#include <algorithm>

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TMir_OKCancelForm* SharedCountdownConfirmBox = nullptr;

TMir_OKCancelForm::TMir_OKCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add009") : -1;
  Enabled = 1;
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(25, 85, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(107, 85, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  SetVisible(false);
}

void TMir_OKCancelForm::AskWithCountdown(int32_t tag, std::string_view question, TagAnswer callback,
                                         int32_t seconds, DialogContext context) {
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  AnswerTag = tag;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(OkButton);
    GameMenuHandler->SetModal(true, this);
  }
  TagCallback = std::move(callback);
  Context = context;
  Remaining = Seconds = seconds;
  Question = question;
  TextPlace = LayoutDialogText(Question, LineChars);
  OpenTime = FrameNow;
  TicksDone = 0;
}

void TMir_OKCancelForm::OkClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  const bool ok = ConfirmAllowed();
  // The callback may ask a new question on this box, which overwrites TagCallback; the copy keeps
  // the running function alive. The modal state is released first for the same reason.
  TagAnswer cb = TagCallback;
  if (cb) cb(Context, ok, AnswerTag);
}

void TMir_OKCancelForm::CancelClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  TagAnswer cb = TagCallback;
  if (cb) cb(Context, false, AnswerTag);
}

void TMir_OKCancelForm::ModalReplaced() {
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
  CancelClick();
}

void TMir_OKCancelForm::Render(Tgk_MenuHandler& h) {
  if (Visible && Remaining != 0) {
    const int64_t e = static_cast<int64_t>(TicksSince(OpenTime));
    // At most one update per second passed. With 10 seconds, e = 1001 gives 10 - 1 = 9, and e =
    // 10001 gives 0. A long stall corrects the number at once, because it comes from the elapsed
    // time.
    if (static_cast<int64_t>(TicksDone) * 1000 < e && Remaining > 0) {
      Remaining = static_cast<int32_t>(std::max<int64_t>(Seconds - e / 1000, 0));
      ++TicksDone;
    }
    if (Remaining == 0) {
      ShowCountdown = 0;
      // Remaining is now 0, which closes the outer test, so the press happens once per question.
      CancelButton->MouseDown(0, 0, 0);
    }
  }
  RenderSelfAndChildren(h);
}

void TMir_OKCancelForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  DrawDialogText(target, *this, TextPlace, Question, LineChars, QuestionColor, QuestionBackColor);
  if (ShowCountdown)
    DrawWidgetText(target, {0, Left + 166, Top + 10, 0, 0xF800, 0, 160, 18, std::to_string(Remaining), true});
}
