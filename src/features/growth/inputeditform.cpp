/*
 * Asks for one number in a modal window and sends it to the server. OpenFeeInput makes the single
 * window held by FeeInputWindow when there is none and hands over to FocusEditor. Enter and the OK
 * button both lead to OkClick, which returns to FocusEditor on unusable input and reaches Close
 * only after a valid fee, while the cancel button goes to Close directly.
 */
#include "features/growth/inputeditform.h"

#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TInputEditForm* FeeInputWindow = nullptr;

void OpenFeeInput() {
  if (FeeInputWindow == nullptr) {
    FeeInputWindow = new TInputEditForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FeeInputWindow);
  }
  FeeInputWindow->FocusEditor();
}

TInputEditForm::TInputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("add004");
  Enabled = 1;
  const bool simplified = IsSimplifiedChinese(0);
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  // Five characters are just enough for the limit of 10000 but also let 99999 in, so OkClick still
  // has to test the value.
  Editor->SetMaxLength(5);
  Editor->SetBackPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  Editor->OnEnter = [this](uint16_t, uint8_t) { EditorEnter(); };
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(30, 102, 48, 20);
  OkButton->SetPicture(simplified ? "flw002s" : "flw002");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(112, 102, 48, 20);
  CancelButton->SetPicture(simplified ? "flw003s" : "flw003");
  CancelButton->SetVisible(true);
  CancelButton->OnClick = [this] { Close(); };
}

// True for empty text as well, so OkClick tests for that first: std::stoll throws when it finds no
// digits. A minus sign fails here, so the fee cannot be negative.
bool TInputEditForm::IsDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void TInputEditForm::FocusEditor() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(Editor);
  GameMenuHandler->SetModal(true, this);
}

void TInputEditForm::OkClick() {
  const std::string text = Editor->Text;
  if (text.empty()) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("请输入正确数字", 2);
    FocusEditor();
    return;
  }
  if (!IsDigits(text)) {
    Editor->Clear();
    FocusEditor();
    return;
  }
  // At most five digits fit the editor; a longer text typed some other way
  // is over the limit all the same.
  const int64_t fee = text.size() > 9 ? kMaxFee + 1 : std::stoll(text);
  // Also reached by 00000; the window stays open with its text, and no notice appears.
  if (fee == 0) return;
  if (fee > kMaxFee) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("喂养单位值不可大于 1 万", 2);
    Editor->Clear();
    FocusEditor();
    return;
  }
  if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x20", 2) + Tgk_MsgSender::IntToBytes(fee));
  Close();
}

void TInputEditForm::Close() {
  // Only the window held by the global goes through the modal closing; another instance is just
  // hidden.
  if (FeeInputWindow == this) {
    CloseModalHeldForm(FeeInputWindow);
    return;
  }
  SetVisible(false);
}

void TInputEditForm::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  DrawWidgetText(t, {0, Left + 20, Top + 20, 0, 0x001F, 0, 240, 18, "请输入一单位喂养金额", true});
}

void TInputEditForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The window takes the mouse wherever it is (it is the modal one).
  handler.SetHover(this);
  if (handler.Target != nullptr) Paint(*handler.Target);
  Tgk_Form::Render(handler);
}
