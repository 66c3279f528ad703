#include "windows/command_services.h"

#include "chars/gk_role.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/wyl_store.h"

bool OpenCommandBarService(const std::string& window, int32_t kind) {
  if (window == "TWyl_store") {
    // The catalogue arrived (93/9/2): the mall holds it from now on and
    // opens with its pages built again from it.
    if (OwnRole != nullptr && !MallCatalogue.empty()) OwnRole->SyncInfo.MallCatalogueReceived = true;
    MallCatalogueArrived();
    return true;
  }
  if (window == "SpousePick" || window == "TargetPick") {
    // The scene set cursor mode 6; the next click in the world picks.
    const bool spouse = window == "SpousePick";
    if (GameCursor != nullptr)
      GameCursor->ArmClickAction([spouse](uint8_t, uint8_t) {
        if (CommandBar == nullptr) return;
        spouse ? CommandBar->PickMarriageTarget(PressedObject()) : CommandBar->PickEventPartner(PressedObject());
      });
    return true;
  }
  if (window == "ConfirmBox:你确定要离婚吗？") {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "你确定要离婚吗？",
          [kind](DialogContext, bool ok, int32_t) {
            if (CommandBar == nullptr) return;
            kind == 1 ? CommandBar->ConfirmSoleDivorce(ok) : CommandBar->ConfirmDivorce(ok);
          },
          nullptr);
    return true;
  }
  if (window == "ConfirmBox:要买爆炸船吗?(一艘2万)") {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "要买爆炸船吗?(一艘2万)",
          [](DialogContext, bool ok, int32_t) {
            if (CommandBar != nullptr) CommandBar->ConfirmBuyBlastShip(ok);
          },
          nullptr);
    return true;
  }
  return false;
}
