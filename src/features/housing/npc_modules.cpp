/*
 * Counts each press on a module, then passes the module to its placed_use.h handler.
 */
#include "features/housing/npc_modules.h"

#include "features/housing/placed_use.h"

void TTev_NPCModule::Click() {
  ++Clicks;
  ClickHqObject(*this);
}

void TDOV_NPCModule::Click() {
  ++Clicks;
  ClickHomeObject(*this);
}

void TDOV_NPCModule::RightClick() {
  ++RightClicks;
  RightClickHomeObject(*this);
}
