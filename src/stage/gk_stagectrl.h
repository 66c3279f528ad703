// The stage machine: leads from the splash picture through login into the
// game and out again. Grown as the stages and handlers are built.
#pragma once

#include <cstdint>
#include <string>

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
};

// The one stage machine; null before the main window creates it.
extern Tgk_StageCtrl* GameStage;
