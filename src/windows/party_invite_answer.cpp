// The command bar's answer to a party invitation.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_studywugon.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"

void Tgk_CommandForm::AnswerPartyInvite(bool ok, int32_t inviter) {
  if (GameSender == nullptr) return;
  if (!ok) {
    GameSender->SendPartyInviteAnswer(0, inviter);
    return;
  }
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().Riding != 0) {
    GameSender->SendPartyInviteAnswer(0, inviter);
    if (MessageLog != nullptr) MessageLog->ShowNotice("骑马不可组队", 0);
    return;
  }
  // An inviter standing here but busy (fighting) cannot take the answer now.
  if (MapCharacters != nullptr)
    if (const Tgk_Man* man = MapCharacters->GetById(inviter); man != nullptr && man->StatusCode != 0) return;
  GameSender->SendPartyInviteAnswer(1, inviter);
  // Joining a party ends a martial-art study: its window goes and the
  // scene's scripted effect that opened it ends.
  if (StudyWugonForm != nullptr) {
    TMir_StudyWugon* study = StudyWugonForm;
    StudyWugonForm = nullptr;
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetModal(false, study);
      GameMenuHandler->RemoveForm(study);
    }
    delete study;
    if (GameScene != nullptr) GameScene->EffectDone();
  }
}
