/*
 * Compares the given name with each known window name and calls the matching opener; an unknown
 * name opens nothing and returns false. Only the box branch uses the number, cut to its low byte.
 */
#include "features/events/reward_openers.h"

#include "features/events/card_system.h"
#include "features/events/day_login.h"
#include "features/events/dov_showbmp.h"
#include "features/events/item_exchange.h"
#include "features/events/mir_treasure.h"

bool OpenRewardWindow(const std::string& name, int32_t arg) {
  if (name == "TDay_Login") {
    OpenDailyLogin();
    return true;
  }
  if (name == "TItem_Exchange") {
    OpenItemExchange();
    return true;
  }
  if (name == "TCard_System") {
    OpenCardSystem();
    return true;
  }
  if (name == "TMir_Treasure") {
    OpenTreasureMapItem();
    return true;
  }
  if (name == "TDov_ShowBmp") {
    OpenTreasureBox(static_cast<uint8_t>(arg));
    return true;
  }
  return false;
}
