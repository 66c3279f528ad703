/*
 * Builds the login window, checks the two typed texts and passes accepted ones to the stage
 * machine. A click or Enter leads to Login, which sets Busy and then takes one of two ways. A
 * refused press goes through Refuse to a message, after which ResetAfterMessage empties the
 * password and clears Busy. An accepted press hands both texts to GameStage and returns with Busy
 * still set, so the answer to the login has to end the attempt before another press is taken.
 */
#include "stage/gk_loginform.h"

#include <exception>

#include "net/gk_commute.h"
#include "net/request_fields.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "stage/wyl_forteststr.h"
#include "text/character_form.h"
#include "text/glyph_files.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/widget_pics.h"

namespace {

constexpr uint16_t kEditorColour = 0xFFE0;

// Uses the shared keeper when there is one, else a temporary that lives for this call only.
// Exceptions pass through to the callers, which both catch and log them.
void TouchLoginFile(uint8_t kind) {
  if (LoginFileKeeper) {
    LoginFileKeeper->TouchLoginFile(kind);
  } else {
    TWyl_ForTeststr keeper;
    keeper.TouchLoginFile(kind);
  }
}

// The picture name, with the "s" variant for simplified characters.
std::string Pic(const char* name) { return IsSimplifiedChinese(0) ? std::string(name) + "s" : name; }

}  // namespace

Tgk_LoginForm::Tgk_LoginForm() {
  SetBounds(105, 170, 591, 284);
  Enabled = 1;
  BackgroundPic = WidgetPics != nullptr ? WidgetPics->IndexOfPic(Pic("log010")) : -1;

  auto editor = [](Tgk_Editor* e, int32_t top) {
    e->SetBounds(274, top, 130, 26);
    e->SetCaretPicture("crt007");
    e->SetMaxLength(MaxTextBytes);
    e->SetFontSize(2);
    e->SetFontColor(kEditorColour);
    e->Relayout();
  };
  AccountEditor = new Tgk_Editor(this);
  editor(AccountEditor, 92);
  PasswordEditor = new Tgk_PasswdEditor(this);
  editor(PasswordEditor, 152);
  // Enter and Tab both move on from the account, while in the password editor Enter logs in and
  // Tab goes back.
  AccountEditor->OnEnter = AccountEditor->OnTab = [this](uint16_t, uint8_t) {
    if (GameMenuHandler) GameMenuHandler->SetFocus(PasswordEditor);
  };
  PasswordEditor->OnEnter = [this](uint16_t, uint8_t) { Login(); };
  PasswordEditor->OnTab = [this](uint16_t, uint8_t) {
    if (GameMenuHandler) GameMenuHandler->SetFocus(AccountEditor);
  };

  LoginButton = new Tgk_Button(this);
  LoginButton->SetBounds(159, 215, 48, 20);
  LoginButton->SetPicture(Pic("log011"));
  LoginButton->OnClick = [this] { Login(); };
  ResetButton = new Tgk_Button(this);
  ResetButton->SetBounds(285, 215, 48, 20);
  ResetButton->SetPicture(Pic("log012"));
  ResetButton->OnClick = [this] { Reset(); };
  CloseButton = new Tgk_DoCloseButton(this);
  CloseButton->SetBounds(409, 215, 48, 20);
  CloseButton->SetPicture(Pic("log013"));
  CloseButton->OnClick = [this] { CloseClicked(); };

  // Must follow the creation of both editors, which SetCredentials uses without a null check.
  SetCredentials(CommandLineAccount, CommandLinePassword);
  // A failure here is logged and swallowed, so the window can still be used without the login
  // file.
  try {
    TouchLoginFile(1);
  } catch (const std::exception& e) {
    if (ErrorLog) ErrorLog->WriteError(std::string("login file: ") + e.what());
  }
  SetVisible(false);
}

std::string Tgk_LoginForm::UpperCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<uint8_t>(out[i]);
    // In GBK a trail byte can have the value of a lower-case letter, and changing it would turn
    // the character into another one. The bytes 61 B0 61 62 become 41 B0 61 42: the 61 after the
    // lead byte B0 is skipped.
    if (b >= 0x80) {
      ++i;  // the trail byte stays
    } else if (b >= 'a' && b <= 'z') {
      out[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return out;
}

void Tgk_LoginForm::SetCredentials(const std::string& account, const std::string& password) {
  AccountEditor->SetText(account);
  PasswordEditor->Wipe();
  PasswordEditor->SetText(password);
}

// With the shared message box the reset waits for the callback, so Busy keeps blocking presses
// while the message is up. Without the box the reset follows directly.
void Tgk_LoginForm::Refuse(const char* text) {
  if (SharedMessageBox) {
    SharedMessageBox->ShowMessageThen(text, [this] { ResetAfterMessage(); });
  } else {
    ShowMessage(text);
    ResetAfterMessage();
  }
}

void Tgk_LoginForm::Login() {
  if (Busy) return;
  Busy = 1;
  std::string account = UpperCase(AccountEditor->Text);
  std::string password = UpperCase(PasswordEditor->Text);
  const char* refusal = nullptr;
  // Lengths are in bytes, so two double-byte characters already make the four an account needs.
  // The empty tests come before the length tests, otherwise an empty text would get the "too
  // simple" message.
  if (account.empty())
    refusal = "账号未填写";
  else if (account.size() < MinAccountBytes)
    refusal = "账号或密码太简单,请重新输入";
  else if (password.empty())
    refusal = "密码未填写";
  else if (password.size() < MinPasswordBytes)
    refusal = "账号或密码太简单,请重新输入";
  if (refusal) {
    request_fields::Wipe(password);
    Refuse(refusal);
    return;
  }
  // Only accepted presses count, so a refused first press still leaves the
  // next one to open the connection.
  ++Attempts;
  if (GameCursor) GameCursor->SetMode(Tgk_Cursor::WaitMode);
  if (GameStage) {
    if (Attempts == 1) {
      if (MainWindow) {
        GameStage->GatewayAddress = MainWindow->GatewayAddress;
        GameStage->GatewayPort = MainWindow->GatewayPort;
      }
      GameStage->ConnectAndLogin(account, password);
    } else {
      GameStage->Relogin(account, password);
    }
    GameStage->KeptLogin.GatewayAddress = GameStage->GatewayAddress.substr(0, KeptAddressChars);
  }
  // The stage machine holds what the request needs; no copy stays here.
  request_fields::Wipe(password);
  request_fields::Wipe(account);
  PasswordEditor->Wipe();
  try {
    TouchLoginFile(2);
  } catch (const std::exception& e) {
    if (ErrorLog) ErrorLog->WriteError(std::string("login file: ") + e.what());
  }
}

void Tgk_LoginForm::Reset() {
  // After any other refusal code the typed account stays, and only the password has to be entered
  // again.
  if (LastRefusalCode == 2) AccountEditor->SetText(CommandLineAccount);
  PasswordEditor->Wipe();
  if (GameMenuHandler) GameMenuHandler->SetFocus(AccountEditor);
}

void Tgk_LoginForm::ResetAfterMessage() {
  Reset();
  Busy = 0;
}

void Tgk_LoginForm::CloseClicked() {
  // The client is marked closed first, so closing the socket reports no
  // broken connection.
  if (GameStage) GameStage->QuitGame();
  if (GameLink) GameLink->Disconnect();
}

void Tgk_LoginForm::Paint(Surface& target) {
  // The index stays -1 when the pictures did not exist at construction; the window then has no
  // background.
  if (WidgetPics != nullptr && BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, target, Left, Top, true);
}
