#include "features/arts/qel_goldstoveform.h"

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"

Tqel_GoldStoveForm* GoldStoveWindow = nullptr;

void Tqel_GoldStoveForm::CloseForm() { CloseHeldForm(GoldStoveWindow); }

void Tqel_GoldStoveForm::StopComposing() {
  BusyTick = 0;
  if (GameCursor != nullptr) {
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
  }
}

void Tqel_GoldStoveForm::ComposeNext() {
  if (OwnRole != nullptr && OwnRole->GetCarriedWeight() >= OwnRole->GetMaxLoad()) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("负重超载,无法合成", 0);
    if (AdvancedSkillState != nullptr) AdvancedSkillState->ComposeRemaining = 0;
    StopComposing();
    return;
  }
  if (GameSender != nullptr) GameSender->SendGoldStoveCommand(Recipe);
  if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(0, 89, "cursor\\Cur64_02.ani");
}
