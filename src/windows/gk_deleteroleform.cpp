/*
 * Asks for the password and the dark code before an irreversible action, then sends that action's
 * request with both. AskPasswordConfirm finds or creates the single window held in ConfirmWindow,
 * and AskConfirm stores the kind that later steers ConfirmClick and Paint. Confirming takes the
 * typed texts, sends them, wipes them and retires the window. Cancelling only wipes the editors,
 * so the same window serves the next question.
 */
#include "windows/gk_deleteroleform.h"

#include "net/gk_commute.h"
#include "net/request_fields.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/vrn_delskillform.h"

Tgk_DeleteRoleForm* ConfirmWindow = nullptr;

namespace {

constexpr int32_t kConfirmTextColour = 0x0841;

// Only ASCII letters change; the trail byte of a double-byte character
// stays as it is.
std::string ConfirmUpper(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    // A lead byte makes the loop step over its trail byte, which may itself lie in the range a to
    // z. The bytes B0 61 61 become B0 61 41: only the last one is a letter of its own.
    if (b >= 0x80)
      ++i;
    else if (b >= 'a' && b <= 'z')
      s[i] = static_cast<char>(b - 32);
  }
  return s;
}

Tgk_PasswdEditor* ConfirmEditor(Tgk_Form* parent) {
  auto* e = new Tgk_PasswdEditor(parent);
  e->SetBounds(48, 80, 132, 32);
  e->SetBackPicture("yes003");
  e->SetCaretPicture("crt007");
  e->SetFontSize(0);
  e->SetFontColor(0xFFE0);
  e->SetBackColor(0);
  e->SetMaxLength(10);
  e->Relayout();
  return e;
}

void ConfirmFocus(Tgk_GrBasic* w) {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(w);
}

}  // namespace

Tgk_DeleteRoleForm::Tgk_DeleteRoleForm() {
  SetBounds(250, 150, 254, 240);
  SetBorderWidth(8);
  UseBorderSet3();
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("add002");
  Password = ConfirmEditor(this);
  DarkCode = ConfirmEditor(this);
  DarkCode->SetTop(134);
  Password->OnEnter = [this](uint16_t, uint8_t) { ConfirmFocus(DarkCode); };
  // This copies the handler, so a later change to OnEnter leaves OnTab as it was. Enter moves on
  // and finally confirms, while Tab just goes back and forth between the two editors.
  Password->OnTab = Password->OnEnter;
  DarkCode->OnEnter = [this](uint16_t, uint8_t) { ConfirmClick(); };
  DarkCode->OnTab = [this](uint16_t, uint8_t) { ConfirmFocus(Password); };
  auto button = [this](int32_t left, const char* pic) {
    auto* b = new Tgk_ModalButton(this);
    b->SetBounds(left, 186, 48, 20);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  OkButton = button(35, "yes001");
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = button(148, "yes002");
  // The button hides the window; the typed secrets go with it.
  CancelButton->OnClick = [this] { CancelClick(); };
}

// ConfirmWindow keeps pointing here after a cancel, so the next AskPasswordConfirm reuses this
// object and creates no second one.
void Tgk_DeleteRoleForm::CancelClick() {
  Password->Wipe();
  DarkCode->Wipe();
}

void Tgk_DeleteRoleForm::AskConfirm(int32_t kind) {
  // The character deletion's longer prompt takes two lines: everything
  // below it moves 25 pixels down.
  const int32_t shift = kind == 1 ? 25 : 0;
  Password->SetTop(80 + shift);
  DarkCode->SetTop(134 + shift);
  // The buttons move by 10 pixels, not 25: for kind 1 the tops are 105 and 159 for the editors and
  // 196 for the buttons.
  OkButton->SetTop(186 + (kind == 1 ? 10 : 0));
  CancelButton->SetTop(186 + (kind == 1 ? 10 : 0));
  Password->Wipe();
  DarkCode->Wipe();
  Kind = kind;
  switch (kind) {
    case 1: Prompt = "！！！删除角色将丧失所有资料(含物流中心物品)"; break;
    case 2:
    case 9: Prompt = "你确定要背叛师门？"; break;
    case 3: Prompt = "删除技能"; break;
    case 4: Prompt = "输入密暗码 按确定即执行自宫"; break;
    case 5: Prompt = "输入密暗码按确定即执行叛师"; break;
    case 6:
    case 7:
    case 8: Prompt = "请输入密码及暗码"; break;
    default: break;
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
  ConfirmFocus(Password);
}

void Tgk_DeleteRoleForm::ConfirmClick() {
  using request_fields::Byte;
  using request_fields::Text1;
  // The texts are copied out first because both editors are wiped and overwritten further down.
  std::string pw = ConfirmUpper(Password->Text), dc = ConfirmUpper(DarkCode->Text);
  // A missing sender or link drops the request silently, yet the window is still retired below
  // whatever the kind.
  switch (Kind) {
    case 1:
      if (GameSender != nullptr) GameSender->SendDeleteRole(pw, dc);
      break;
    case 2:
    case 9:
      if (GameSender != nullptr) GameSender->SendConfirmedAction(pw, dc);
      break;
    case 3:
      if (DeleteSkillWindow != nullptr) DeleteSkillWindow->SendConfirmed(pw, dc);
      break;
    case 4:
      if (GameSender != nullptr) GameSender->SendRawMessage(Byte(152) + Byte(13) + Text1(pw) + Text1(dc));
      break;
    case 5:
      if (GameSender != nullptr) GameSender->SendRawMessage(Byte(153) + Byte(19) + Text1(pw) + Text1(dc));
      break;
    case 6:
      if (GameSender != nullptr) GameSender->SendRoleCommand(16, Text1(pw) + Text1(dc));
      break;
    case 7:
      if (GameSender != nullptr) GameSender->SendChildCommand(5, Text1(pw) + dc);
      break;
    case 8: {
      // The chosen server entry's text ends the request (empty when none was
      // chosen: the server answers that). The request holds the password:
      // its copy here is wiped once it is queued.
      const std::string entry = OptionListForm != nullptr ? OptionListForm->PendingText : std::string();
      if (GameLink != nullptr) {
        std::string request = Byte(49) + Byte(73) + Text1(pw) + Text1(dc) + entry;
        GameLink->QueueMessage(request);
        request_fields::Wipe(request);
      }
      // Cleared even when there was no link, so that a later kind 8 request can't pick up this
      // choice.
      if (OptionListForm != nullptr) OptionListForm->PendingText.clear();
      break;
    }
    default:
      break;
  }
  request_fields::Wipe(pw);
  request_fields::Wipe(dc);
  Password->Wipe();
  DarkCode->Wipe();
  Password->SetText(PasswordFiller);
  DarkCode->SetText(DarkCodeFiller);
  // This runs inside a click or key handler of one of the window's own children, so the window is
  // queued for freeing and not deleted on the spot.
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueFree(this);
  // With the global reset, the next question builds a new window and never touches the one waiting
  // to be freed.
  if (ConfirmWindow == this) ConfirmWindow = nullptr;
}

void Tgk_DeleteRoleForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  auto text = [&](int32_t x, int32_t y, int32_t width, const std::string& t) {
    DrawWidgetText(target, {0, Left + x, Top + y, 0, kConfirmTextColour, 0, width, 18, t, true});
  };
  // The captions sit 9 or 10 pixels above the editor tops that AskConfirm sets, so the two places
  // must change together.
  if (Kind == 1) {
    text(30, 15, 200, Prompt);
    text(34, 95, 96, "输入密码");
    text(34, 150, 96, "输入暗码");
  } else {
    text(34, 20, 180, Prompt);
    text(34, 70, 96, "输入密码");
    text(34, 124, 96, "输入暗码");
  }
}

void AskPasswordConfirm(int32_t kind) {
  if (ConfirmWindow == nullptr) {
    ConfirmWindow = new Tgk_DeleteRoleForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ConfirmWindow);
  }
  ConfirmWindow->AskConfirm(kind);
}
