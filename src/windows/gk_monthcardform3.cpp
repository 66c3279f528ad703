/*
 * Takes a name and an identity number, checks them on the client and queues one message to the
 * server when the check passes. ShowRealNameForm creates the window at the first call and reuses
 * it afterwards; both buttons and the editors' key events lead back into its methods. Submit
 * copies the texts, empties the editors and then picks one of three ends: send, report a bad entry
 * and show the window again, or report a minor and close the client. The copies are wiped before
 * Submit returns.
 */
#include "windows/gk_monthcardform3.h"

#include "net/gk_commute.h"
#include "net/request_fields.h"
#include "res/identity_check.h"
#include "res/text_helpers.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tgk_MonthCardForm3* RealNameWindow = nullptr;

namespace {

constexpr int32_t kRealNameTextColour = 0x0841;

// Only ASCII letters change; the trail byte of a double-byte character
// stays as it is.
std::string RealNameUpper(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    // The index steps over both bytes of a double-byte character, since a trail byte can have the
    // value of a lower-case letter and changing it would turn the character into another one.
    if (b >= 0x80)
      ++i;
    else if (b >= 'a' && b <= 'z')
      s[i] = static_cast<char>(b - 32);
  }
  return s;
}

template <class E>
E* RealNameEditor(Tgk_Form* parent, int32_t top) {
  auto* e = new E(parent);
  e->SetBounds(28, top, 152, 32);
  e->SetBackPicture("cwugon26");
  e->SetCaretPicture("crt007");
  e->SetFontSize(0);
  e->SetFontColor(0xFFE0);
  e->SetBackColor(0);
  e->SetMaxLength(18);
  e->Relayout();
  return e;
}

void ShowAgainAfterMessage() {
  if (RealNameWindow != nullptr) RealNameWindow->ShowForm();
}

void EndClientAfterMessage() {
  if (GameStage != nullptr) GameStage->CloseClient();
}

}  // namespace

std::string RealNameMessage(const std::string& name, const std::string& number) {
  using request_fields::Byte;
  const std::string n = StripSpacesLower(RealNameUpper(name));
  const std::string m = StripSpacesLower(RealNameUpper(number));
  // Low byte first: a length of 18 is written as 18, 0. The lengths are taken from the stripped
  // texts, so they match the bytes that follow.
  auto word = [](size_t v) { return Byte(static_cast<uint8_t>(v & 0xFF)) + Byte(static_cast<uint8_t>((v >> 8) & 0xFF)); };
  return Byte(1) + Byte(1) + word(n.size()) + n + word(m.size()) + m;
}

Tgk_MonthCardForm3::Tgk_MonthCardForm3() {
  SetBounds(242, 188, 254, 240);
  SetBorderWidth(8);
  UseBorderSet3();
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("add002");
  NameEditor = RealNameEditor<Tgk_Editor>(this, 80);
  NumberEditor = RealNameEditor<Tgk_PasswdEditor>(this, 134);
  NameEditor->OnEnter = [this](uint16_t, uint8_t) { FocusIdEditor(); };
  NameEditor->OnTab = NameEditor->OnEnter;
  // Enter in the number editor does nothing: OK must be clicked.
  NumberEditor->OnTab = [this](uint16_t, uint8_t) { FocusNameEditor(); };
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(148, 186, 48, 20);
  OkButton->SetPicture("m9_002");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { Submit(); };
  ResetButton = new Tgk_Button(this);
  ResetButton->SetBounds(35, 186, 48, 20);
  ResetButton->SetPicture("m9_001");
  ResetButton->SetVisible(true);
  ResetButton->OnClick = [this] { Reset(); };
  SetVisible(false);
}

void Tgk_MonthCardForm3::WipeEditors() {
  // The legal name is overwritten before the editor forgets it, as the
  // number editor does with its text.
  request_fields::Wipe(NameEditor->Text);
  // DisplayText is a string of its own, so wiping Text leaves it untouched.
  request_fields::Wipe(NameEditor->DisplayText);
  NameEditor->Clear();
  NumberEditor->Wipe();
}

void Tgk_MonthCardForm3::ShowForm() {
  WipeEditors();
  // Without a menu handler the window only becomes visible; there is no focus or modal state to
  // set.
  if (GameMenuHandler == nullptr) {
    SetVisible(true);
    return;
  }
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(NameEditor);
  GameMenuHandler->SetModal(true, this);
}

void Tgk_MonthCardForm3::HideForm() {
  WipeEditors();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  SetVisible(false);
}

void Tgk_MonthCardForm3::FocusIdEditor() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NumberEditor);
}

void Tgk_MonthCardForm3::FocusNameEditor() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
}

void Tgk_MonthCardForm3::Submit() {
  std::string name = RealNameUpper(NameEditor->Text);
  std::string number = RealNameUpper(NumberEditor->Text);
  // The texts are already copied, so the editors can be emptied before the verdict is known; every
  // way out leaves them blank.
  WipeEditors();
  // Starting at 1 sends entries of the wrong length to the last branch without calling the check.
  // The name needs at least 4 bytes, which two double-byte characters fill.
  int32_t verdict = 1;
  if (name.size() > 3 && number.size() == 18) verdict = IdentityNumberCheck(number);
  if (verdict == 0) {
    // The window stays as it is after sending: nothing here calls HideForm.
    if (GameLink != nullptr) GameLink->QueueMessage(RealNameMessage(name, number));
  } else if (verdict == 8) {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessageThen(MinorText, EndClientAfterMessage);
  } else {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessageThen(BadEntryText, ShowAgainAfterMessage);
  }
  request_fields::Wipe(name);
  request_fields::Wipe(number);
}

void Tgk_MonthCardForm3::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) {
    WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
    WidgetPics->DrawPicRect(backgroundPic_, target, 480, Top, Rect{180, 0, 260, 240}, true);
  }
  if (GameFont != nullptr)
    GameFont->DrawBigText(Left + 20, Top + 18, 0, kRealNameTextColour, 0, 280, 18, Title, target, true);
  auto text = [&](int32_t x, int32_t y, int32_t width, const std::string& t) {
    DrawWidgetText(target, {0, Left + x, Top + y, 0, kRealNameTextColour, 0, width, 18, t, true});
  };
  text(60, 46, 180, "请认真填写以下资料");
  text(14, 70, 192, "真实姓名:");
  text(14, 124, 192, "身份证号:");
}

void Tgk_MonthCardForm3::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void ShowRealNameForm() {
  if (RealNameWindow == nullptr) {
    RealNameWindow = new Tgk_MonthCardForm3();
    // Registered only when created; later calls find the same object, because HideForm hides it
    // without deleting it.
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(RealNameWindow);
  }
  RealNameWindow->ShowForm();
}
