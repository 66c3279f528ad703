// The NPC services' windows that are built: the service names its window
// through OpenServiceWindow, and this opens the window itself. Windows of
// subsystems still to come keep falling through (nothing opens).
#include <string>

#include "features/events/dov_pop5.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "ui/mir_billboard.h"
#include "windows/gk_deleteroleform.h"
#include "windows/list_popups.h"
#include "windows/tev_zonestoreresform.h"
#include "windows/vy_purelistform.h"
#include "windows/wyl_store.h"
#include "world/npc_services.h"

bool OpenWorldServiceWindow(const std::string& window, int32_t a, int32_t b) {
  if (window == "TMir_billboard") {
    // Only while neither board window is open (OpenBoardMenu checks both).
    OpenBoardMenu(a);
    return true;
  }
  if (window == "ListPopup") {
    // A local option list (code a, sub-code b), such as the midwife's services.
    ShowListPopupByCode(static_cast<uint8_t>(a), static_cast<uint8_t>(b), std::string());
    return true;
  }
  if (window == "Tgk_DeleteRoleForm") {
    AskPasswordConfirm(a);
    return true;
  }
  if (window == "Tdov_Pop_5") {
    // The tournament clerk's lists: a entries in mode b.
    OpenEventListPopup(a, b);
    return true;
  }
  if (window == "TWyl_store") {
    GetMallStore()->OpenStore();
    return true;
  }
  if (window == "Tvy_PureListForm:狱中玩家名单") {
    OpenJailList(static_cast<uint8_t>(a), b);
    return true;
  }
  if (window == "Tqel_Game_BoardForm") {
    // The house's game board, opened by a scripted effect.
    Tqel_Game_BoardForm::Open();
    return true;
  }
  if (window == "TTev_ZoneStoreResForm") {
    OpenResourceStore();
    return true;
  }
  return false;
}
