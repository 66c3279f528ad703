// The connection watch: connect and login, the connect time-out, socket
// errors and broken connections, and the switch to a second server.
#include <string>
#include <vector>

#include "features/events/slot_machine_messages.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/request_fields.h"
#include "platform/show_message.h"
#include "platform/termination.h"
#include "chars/gk_man.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "ui/gk_messageform.h"
#include "ui/game_tick.h"
#include "windows/gk_noteform.h"

namespace {

constexpr const char* kTransferError = "网路传输错误，游戏即将结束";
constexpr const char* kTransferBroken = "网路传输中断，游戏即将结束";
constexpr const char* kServerBroken = "server connected broken. type: 12";

bool SwitchAnnounced() {
  return MainWindow && MainWindow->ServerSwitchValue != 0 && MainWindow->ServerSwitchValue != TGameWindow::NoSwitchValue;
}

}  // namespace

void Tgk_StageCtrl::ConnectAndLogin(const std::string& account, const std::string& password) {
  if (!GameLink) return;
  KeptAccount = account;
  KeptPassword = password;
  GameLink->SetOnConnect([this](ClientSocket&) { OnLinkConnect(); });
  GameLink->SetOnDisconnect([this](ClientSocket&) { OnLinkDisconnect(); });
  GameLink->SetOnError([this](ClientSocket&, SocketErrorKind kind, int& code) { OnLinkError(kind, code); });
  Connecting = 1;
  ConnectStart = FrameNow;
  GameLink->Connect(GatewayAddress, GatewayPort);
}

void Tgk_StageCtrl::Relogin(const std::string& account, const std::string& password) {
  KeptAccount = account;
  KeptPassword = password;
  Connecting = 1;
  ConnectStart = FrameNow;
  LoginAnswerAwaited = 1;
  if (GameLink && GameSender) GameSender->SendLogin(KeptAccount, KeptPassword);
  // Kept until the login answer: a new account's password change sends it
  // again; every other answer wipes it.
}

void Tgk_StageCtrl::OnLinkConnect() {
  if (!GameLink) return;
  GameLink->ClearSendQueues();
  Connecting = 0;
  GameLink->Connected = true;
  LoginAnswerAwaited = 1;
  if (GameSender) GameSender->SendLogin(KeptAccount, KeptPassword);
  // Kept until the login answer (see Relogin).
}

void Tgk_StageCtrl::OnLinkError(SocketErrorKind kind, int& code) {
  code = 0;
  if (kind == SocketErrorKind::Send || kind == SocketErrorKind::Receive) ++SocketErrorCount;
  if (TerminationRequested()) ClientClosed = true;
  if (ClientClosed) return;
  if (SocketErrorCount > SocketErrorLimit) {
    if (!TryQuietClose()) ShowFailure(kTransferError);
  } else if (kind == SocketErrorKind::Disconnect) {
    if (!TryQuietClose()) ShowFailure(kTransferBroken);
  } else if ((kind == SocketErrorKind::Connect || kind == SocketErrorKind::Lookup) && Connecting) {
    // A refused or unreachable server: waiting out the time-out would leave
    // the player without a word for 50 s, so the broken-connection message
    // ends the client at once.
    if (!TryQuietClose()) ShowFailure(kTransferBroken);
  }
  // General and accept errors change nothing.
}

void Tgk_StageCtrl::OnLinkDisconnect() {
  // A termination signal reaches the server too (Ctrl+C in the terminal
  // that runs both): a link that ends before the loop sees the signal ends
  // with the quit, not as a failure.
  if (TerminationRequested()) ClientClosed = true;
  if (SwitchAnnounced() && GameLink && !GameLink->SecondServerEntered) {
    GameLink->SwitchPending = true;
    return;
  }
  // A running poke grid game ends with a connection the server did not end;
  // when the server ends it, its own message has already told the player.
  if (!EndedByServer) LeavePokeGrid();
  if (!ClientClosed && !EndingOnMessage) {
    if (!EndedByServer) {
      if (Leaving)
        ShowFailure(kServerBroken);
      else if (!TryQuietClose())
        ShowFailure(kServerBroken);
    } else if (Stage != 3) {
      if (!TryQuietClose()) ShowFailure(kTransferBroken);
    }
  }
  if (GameLink) GameLink->Connected = false;
}

bool Tgk_StageCtrl::TryQuietClose() {
  if (!GameSettings || !GameSettings->SpecialOptions[Tgk_GameSet::AutoResumeOption] || QuietClosed ||
      !CanAutoRelogin())
    return false;
  QuietClosed = 1;
  // The player sees nothing: the log is where the end is told.
  WriteErrorLog("The connection is lost: the client closes quietly, to resume its running work at the next login");
  CloseClient();
  return true;
}

void Tgk_StageCtrl::ShowFailure(const std::string& text) {
  LastFailureMessage = text;
  WriteErrorLog("The game ends: " + text);
  if (SharedMessageBox) {
    SharedMessageBox->ShowMessageThen(text, [this] { CloseClient(); });
    return;
  }
  // Before the shared dialogs exist the platform's box waits for the player
  // (or, headless, reports the text).
  ShowMessage(text);
  CloseClient();
}

void Tgk_StageCtrl::CloseClient() {
  // Set first: the disconnect that follows must not report the failure again.
  ClientClosed = true;
  // The client ends after a failure: the caller of the program learns it.
  if (MainWindow && MainWindow->ExitCode == 0) MainWindow->ExitCode = 1;
  if (GameLink && GameLink->Connected) GameLink->Disconnect();
  request_fields::Wipe(KeptLogin.Account);
  request_fields::Wipe(KeptLogin.Password);
  ScrubKeptTexts();
  if (MainWindow) MainWindow->Close();
}

void Tgk_StageCtrl::QuitGame() {
  ClientClosed = true;
  ScrubKeptTexts();
  if (GameLink && GameLink->Connected) GameLink->Disconnect();
  if (MainWindow) MainWindow->Close();
}

void Tgk_StageCtrl::ScrubKeptTexts() {
  request_fields::Wipe(KeptAccount);
  request_fields::Wipe(KeptPassword);
  request_fields::Wipe(NewPassword);
  request_fields::Wipe(DarkCode);
}

void Tgk_StageCtrl::SetDarkCode(const std::string& code) {
  request_fields::Wipe(DarkCode);
  DarkCode = code;
}

void Tgk_StageCtrl::SetNewPassword(const std::string& password) {
  request_fields::Wipe(NewPassword);
  NewPassword = password;
}

void Tgk_StageCtrl::SendLogout() {
  if (GameLink && GameSender) GameSender->SendLogout();
}

void Tgk_StageCtrl::WatchConnection() {
  if (ClientClosed) return;
  if (Stage == 1 && Connecting && TicksSince(ConnectStart) > ConnectTimeoutMs) {
    // A connection that never came up is told to the player; a login answer
    // that never came on an open connection ends the client as it always did.
    if (GameLink && !GameLink->Connected) {
      Connecting = 0;
      ShowFailure(kTransferBroken);
      return;
    }
    if (MainWindow) MainWindow->ExitCode = 1;
    QuitGame();
    return;
  }
  // A switch that the new server does not complete in time ends the client
  // instead of leaving it frozen with its input ignored.
  if (SwitchingServer && TicksSince(SwitchStartTick) > SwitchTimeoutMs) {
    SwitchingServer = 0;
    ShowFailure(kTransferBroken);
  }
}

void Tgk_StageCtrl::BeginServerSwitch(int32_t port, const std::string& address) {
  if (MainWindow) MainWindow->ServerSwitchValue = port;
  GatewayAddress = address;
  SwitchingServer = 1;
  SwitchStartTick = FrameNow;
  if (!GameLink) return;
  GameLink->SwitchPending = false;
  GameLink->NormalSocket->Close();
}

void Tgk_StageCtrl::LoadCharacterSettings() {
  SettingsCharacterId = -1;
  if (!GameSettings || !MapCharacters) return;
  const int32_t id = MapCharacters->OwnCharacter().Id;
  if (id < 0) return;
  GameSettings->Load(id, GameLink && GameLink->OnSecondServer);
  SettingsCharacterId = id;
}

void Tgk_StageCtrl::SaveCharacterSettings(bool endOfStage) {
  if (!GameSettings || SettingsCharacterId < 0) return;
  std::vector<std::string> failures;
  try {
    failures = GameSettings->Save(SettingsCharacterId);
  } catch (const std::exception& e) {
    failures.push_back(e.what());
  }
  ReportSaveFailures("character settings", failures);
  if (endOfStage) SettingsCharacterId = -1;
}

void Tgk_StageCtrl::ReportSaveFailures(const char* what, const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  for (const std::string& f : failures)
    if (ErrorLog) ErrorLog->WriteError(std::string(what) + " not saved: " + f);
  if (!SaveFailureTold) SaveFailureToTell = true;
}

void Tgk_StageCtrl::TellSaveFailure() {
  if (!SaveFailureToTell || SaveFailureTold || MessageLog == nullptr) return;
  SaveFailureToTell = false;
  SaveFailureTold = true;
  MessageLog->ShowNotice(kSaveFailedNotice, 0);
}
