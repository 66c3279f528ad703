/*
 * Runs one reusable modal box: opening it lays out the text, takes the modal state and queues the
 * box for showing; OK hides it, gives up modal state and focus, then runs the stored callback.
 */
#include "ui/gk_messageform.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_MessageForm* SharedMessageBox = nullptr;

Tgk_MessageForm::Tgk_MessageForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add004") : -1;
  Enabled = 1;
  OkButton = new Tgk_DoCloseButton(this);
  OkButton->SetBounds(64, 98, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  SetVisible(false);
}

void Tgk_MessageForm::ShowMessage(std::string_view text) {
  SetCaption(text);
  TextPlace = LayoutDialogText(Caption, LineChars);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, this);
    GameMenuHandler->QueueShow(this);
  }
  ThenCallback = nullptr;
}

void Tgk_MessageForm::ShowMessageThen(std::string_view text, NotifyEvent callback) {
  ShowMessage(text);
  // Must follow ShowMessage, which clears ThenCallback; set earlier, the callback would be lost.
  ThenCallback = std::move(callback);
}

void Tgk_MessageForm::OkClick() {
  SetVisible(false);
  // Released before the callback runs, so that a box opened by the callback keeps its own modal
  // state.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->SetFocus(nullptr);
  }
  // The callback may open the box again: it runs from a copy.
  NotifyEvent then = ThenCallback;
  if (then) then();
}

// The callback is not run here; it stays stored until the next ShowMessage clears it.
void Tgk_MessageForm::ModalReplaced() {
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
}

void Tgk_MessageForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  DrawDialogText(target, *this, TextPlace, Caption, LineChars);
}
