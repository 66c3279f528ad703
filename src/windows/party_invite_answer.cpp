// The command bar's answer to a party invitation.
#include "requests/gk_msgsender.h"
#include "windows/gk_commandform.h"

void Tgk_CommandForm::AnswerPartyInvite(bool ok, int32_t inviter) {
  if (GameSender != nullptr) GameSender->SendPartyInviteAnswer(ok ? 1 : 0, inviter);
}
