#include "chars/gk_role.h"

#include <algorithm>

#include "stage/gk_stagectrl.h"

Tgk_Role* OwnRole = nullptr;
uint8_t GameMasterMode = 0;
uint8_t PrivilegedAccount = 0;
uint8_t TestServerFlag = 0;
uint8_t BallCardMode = 0;

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "platform/errors.h"


#include "features/arts/qel_goldstoveform.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_faceoffform.h"
#include "windows/vy_giveflowerform.h"
#include "windows/vy_mercenaryform.h"
#include "windows/vy_purelistform.h"
#include "windows/vrn_sellshandle.h"

void CancelPendingInteractions() {
  // 1. The own character's teleport effect.
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    Tgk_Man& own = *MapCharacters->OwnMan;
    if (own.ActionState == 5 && own.Teleport.Active != 0) own.EndOwnTeleport();
  }
  // 2, 3. Practice: the window closes; a practice from a book (mode 2) or
  // with no mode ends, mode 1 runs on.
  if (DrillWugonForm != nullptr) DrillWugonForm->CloseButtonClick();
  if (AdvancedSkillState != nullptr && AdvancedSkillState->PracticeItem != 0 &&
      (AdvancedSkillState->TrainingKind == 0 || AdvancedSkillState->TrainingKind == 2)) {
    AdvancedSkillState->PracticeItem = 0;
    AdvancedSkillState->TrainingKind = 0;
  }
  // 4, 5. A pending tool use or target pick.
  if (GameCursor != nullptr && GameCursor->ToolPending != 0) {
    if (GameSender != nullptr) GameSender->SendGameTableCommand(6, "");
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
    GameCursor->SetActionValue(0);
    GameCursor->ToolPending = 0;
  }
  if (GameCursor != nullptr && GameCursor->TargetPicking != 0 && CommandBar != nullptr) CommandBar->CancelTargeting();
  // 6. Automatic work.
  if (OwnRole != nullptr) OwnRole->AutoWorkMode = 0;
  // 7. Alchemy.
  if (FurnaceWindow != nullptr) {
    Tqel_GoldStoveForm::CloseForm();
    if (GameCursor != nullptr) {
      GameCursor->SetMode(0);
      GameCursor->SetArmed(false);
    }
  }
  // 8, 9. The portable stall is withdrawn and its windows close.
  PackUpFirstStall();
  // 10. Service windows that are shown hide at the next deferred update.
  if (GameMenuHandler != nullptr) {
    for (Tgk_Form* form : {static_cast<Tgk_Form*>(FlowerWindow), static_cast<Tgk_Form*>(PureListWindow),
                           static_cast<Tgk_Form*>(FaceChooserWindow), static_cast<Tgk_Form*>(MercenaryWindow),
                           static_cast<Tgk_Form*>(LanternWindow)})
      if (form != nullptr && form->Visible != 0) GameMenuHandler->QueueHide(form);
  }
  // 11. An open auction house closes; closing sends its leave message.
  // Until the server settles the sale, auction updates are ignored.
  if (AuctionWindow != nullptr) {
    if (GameStage != nullptr) GameStage->AuctionClosing = 1;
    CloseAuction();
  }
}

int32_t FindBagSlotByItemKey(uint16_t itemId) {
  if (OwnRole == nullptr) return -1;
  const InventoryPage& page = OwnRole->Pages[0];
  const int32_t n = std::min(page.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (page.Entries[i].ItemId == itemId) return i;
  return -1;
}
