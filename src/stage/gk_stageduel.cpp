// Messages that mostly pass on: the duel family (50), the contest family
// (169) and the battle messages. A challenge asks the player only when the
// challenger is a known player and the own character can be picked; the
// tournament sign-up shows the race account in its own window and nowhere
// else (never logged).
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/event_dispatch.h"
#include "features/orgs/gk_joinraceform.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"

namespace {

void AnswerChallenge(DialogContext, bool ok, int32_t challenger) {
  if (GameSender != nullptr) GameSender->SendChallengeAnswer(ok ? 1 : 2, challenger);
}

}  // namespace

void Tgk_StageCtrl::HandleDuelFamily(const std::string& payload) {
  if (payload.empty()) throw RangeError("type 50 without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  if (sub >= 12) {
    DispatchEventMessage(payload);
    return;
  }
  switch (sub) {
    case 0:
    case 2: {
      // The id only when all of it is there; a shorter challenge names no
      // one. The answer names the challenger by it: a negative one cannot be
      // sent, so no question is asked.
      const int32_t challenger = payload.size() >= 5 ? MessageReader(payload, 1).Id() : 0;
      if (PlayerRoster == nullptr || MapCharacters == nullptr) return;
      const Tgk_Player* player = PlayerRoster->GetById(challenger);
      if (player == nullptr || !MapCharacters->OwnCharacter().IsSelectable()) return;
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(challenger, player->GetName() + "想向你挑战，接战否？", AnswerChallenge, nullptr);
      return;
    }
    case 11:
      SpecialServerFlag = 1;
      HandleFightSubMessage(payload);
      return;
    case 10:
      HandleFightSubMessage(payload);
      return;
    default:
      if (sub >= 3 && sub <= 9 && CurrentFight != nullptr) HandleFightSubMessage(payload);
      return;
  }
}

void Tgk_StageCtrl::HandleFightSubMessage(const std::string& payload) { HandleSectSkill(payload); }

void Tgk_StageCtrl::HandleContestFamily(const std::string& payload) {
  if (payload.empty()) throw RangeError("type 169 without its sub-code");
  switch (static_cast<uint8_t>(payload[0])) {
    case 1: {
      MessageReader r(payload, 1);
      const std::string account = r.Bytes(Tgk_JoinRaceForm::TextLength);
      const std::string password = r.Bytes(Tgk_JoinRaceForm::TextLength);
      if (JoinRaceWindow == nullptr) {
        JoinRaceWindow = new Tgk_JoinRaceForm();
        if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(JoinRaceWindow);
      }
      JoinRaceWindow->ShowAccount(account, password);
      return;
    }
    case 2:
      if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage("报名失败！");
      return;
    default:
      HandleContestEvent(payload);
      return;
  }
}

