// The stage machine: leads from the splash picture through login into the
// game and out again. Grown as the stages and handlers are built.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/client_socket.h"

class Tgk_StageCtrl {
 public:
  // 0 splash, 1 login, 2 character choice, 3 in game, 4 quit.
  int32_t Stage = 0;
  int32_t NextStage = 1;
  // Set while the client moves to another server: all input is ignored.
  uint8_t SwitchingServer = 0;
  // Set while world presses must be refused.
  uint8_t StageLock = 0;

  // Leaves the current stage for the one held as next (any key or press on
  // the splash stage).
  void LeaveStage() { Stage = NextStage; }

  // A walk request waiting for its turn (at most one walk every 600 ms).
  bool WalkPending = false;
  int32_t PendingWalkX = -1;
  int32_t PendingWalkY = -1;

  // Drops the waiting walk request (the position report does so before it
  // is built, so an older walk target does not follow it).
  void ClearPendingWalk() {
    WalkPending = false;
    PendingWalkX = -1;
    PendingWalkY = -1;
  }

  // The last texts the pet requests sent, kept for the handlers of their
  // answers: the pet bank's sub-codes 28 and 29 and the pet life skills'
  // kinds 1 to 5. Overwritten only when such a request is queued.
  std::string PetBankText28;
  std::string PetBankText29;
  std::string PetLifeSkillText;

  // ---- kept login and names (gk_stagenames.cpp) ---------------------------
  // The kept login record: the account and the kept password that the
  // special-settings window keeps scrambled (memory only, never written),
  // and the gateway address of the first login (at most 15 characters).
  struct KeptLoginRecord {
    std::string Account;
    std::string Password;
    std::string GatewayAddress;
  };
  KeptLoginRecord KeptLogin;
  // True when the kept login record holds a kept password (the settings
  // load turns the automatic-resume option on then).
  bool KeptLoginHasPassword() const { return !KeptLogin.Password.empty(); }

  // A name received from the server rewritten for display: a lone byte 0
  // becomes "!", a blank "$", and a double-byte character that is not a
  // Big5 character becomes two code characters (see the source). Empty when
  // the text ends inside a double-byte character.
  static std::string SanitizeName(const std::string& text);

  // ---- dispatch of server messages (gk_dispatch.cpp) ----------------------
  // Every server message is routed by its type (0..255) to the one handler of
  // that type. A listed type whose handler is not built yet goes to
  // RecordUnhandled, so no message is lost silently; unlisted types are
  // ignored.
  using MessageHandler = void (Tgk_StageCtrl::*)(const std::string& payload);
  // The handler name of each type; null for an ignored type.
  static const char* RouteName(uint32_t type);
  // Routes one message. A type above 255 is ignored. A handler's exception
  // goes to the caller (DrainReceiveQueue logs it).
  void DispatchMessage(uint32_t type, const std::string& payload);
  // Takes every queued message of GameLink, front first, and dispatches it.
  // A message whose handler fails is logged with its type, length and error
  // (never its bytes) and dropped; the next message follows in the same call.
  void DrainReceiveQueue();

  // The recorder of messages whose handler is not built yet: a count per
  // type, the last handler name and payload length, and one warning-log line
  // the first time each type arrives.
  struct UnhandledRecord {
    uint32_t Type = 0;
    const char* Handler = nullptr;
    size_t Length = 0;
  };
  std::array<uint32_t, 256> UnhandledCounts{};
  UnhandledRecord LastUnhandled;
  void RecordUnhandled(uint32_t type, const char* handler, const std::string& payload);
  // Messages whose handler raised, counted since creation.
  uint32_t FailedMessages = 0;

  // The shared families: type 151 split by its first byte, the battle types
  // forwarded with their type, and the event family of type 50.
  void ForwardBattleMessage(uint8_t type, const std::string& payload);
  void HandleGiftCardMessage(const std::string& payload);
  void HandleLottoMessage(const std::string& payload);
  void HandleDuelFamily(const std::string& payload);

  // ---- connection watch, login and server switch (gk_stagelink.cpp) -------
  static constexpr uint32_t ConnectTimeoutMs = 50000;
  static constexpr uint32_t SwitchTimeoutMs = 50000;
  static constexpr int32_t SocketErrorLimit = 50;

  std::string GatewayAddress;
  int32_t GatewayPort = 0;
  // The texts a login, a password change or the second password need; never
  // logged, wiped by ScrubKeptTexts.
  std::string KeptAccount;
  std::string KeptPassword;
  std::string DarkCode;
  std::string NewPassword;
  uint8_t Connecting = 0;
  uint32_t ConnectStartTick = 0;
  int32_t SocketErrorCount = 0;
  uint8_t EndedByServer = 0;
  uint8_t Leaving = 0;
  uint8_t QuietClosed = 0;
  // FrameNow when the server switch was announced.
  uint32_t SwitchStartTick = 0;
  // Set once a failure ended the client (the main window is to close).
  bool ClientClosed = false;
  // The failure message shown last (also kept without a dialog to show it).
  std::string LastFailureMessage;

  void ConnectAndLogin(const std::string& account, const std::string& password);
  void Relogin(const std::string& account, const std::string& password);
  void OnLinkConnect();
  void OnLinkDisconnect();
  void OnLinkError(SocketErrorKind kind, int& code);
  void CloseClient();
  void QuitGame();
  void ScrubKeptTexts();
  void SetDarkCode(const std::string& code);
  void SetNewPassword(const std::string& password);
  void SendLogout();
  // The login stage's connect time-out and the server switch's time-out; the
  // stage update runs it every frame.
  void WatchConnection();
  // The server-switch message: the announced port marks the switch, the
  // address replaces the gateway address, the normal socket is closed.
  void BeginServerSwitch(int32_t port, const std::string& address);
  // The main loop's switch steps, once per frame before the stage update:
  // a prepared switch moves the link to the second socket; the next frame
  // finds that socket inactive, resets link and sender and logs in once with
  // the own character id and the re-login password.
  void StepServerSwitch();
  // Set once the switch's re-login ran (it runs once).
  bool SwitchDone = false;
  // The password of the switch's re-login, a setting; the default is the
  // value the servers expect.
  static constexpr const char* DefaultSwitchPassword = "580947";
  std::string SwitchPassword = DefaultSwitchPassword;
  // Whether a resumable activity lets a failure close the client quietly
  // (it records that activity in the kept login record). No activity is
  // resumable yet, so it answers false.
  bool CanAutoRelogin();

 private:
  // Shows a failure message whose acknowledgement ends the client.
  void ShowFailure(const std::string& text);
  // True (and the client closed at once) when a quiet close is allowed.
  bool TryQuietClose();
};

// The one stage machine; null before the main window creates it.
extern Tgk_StageCtrl* GameStage;
