#include "features/orgs/race_windows.h"

std::unique_ptr<Tgk_WugonRaceForm> WugonRaceWindow;
std::unique_ptr<Tgk_WugonHistoryForm> WugonHistoryWindow;
std::unique_ptr<Tgk_PrizeForm> PrizeWindow;
std::unique_ptr<Tgk_FactionRaceForm> FactionRaceWindow;
std::unique_ptr<Tgk_FactionHistoryForm> FactionHistoryWindow;
std::unique_ptr<Tdov_NpcRaceForm> NpcRaceWindow;
std::unique_ptr<Tdov_SelectNpcRole> SelectNpcRoleWindow;

bool OpenRaceWindow(const std::string& name) {
  if (name == "Tgk_WugonRaceForm") {
    OpenFeatureWindow(WugonRaceWindow);
    return true;
  }
  if (name == "Tgk_FactionRaceForm") {
    OpenFeatureWindow(FactionRaceWindow);
    return true;
  }
  if (name == "Tdov_NpcRaceForm") {
    OpenFeatureWindow(NpcRaceWindow);
    return true;
  }
  if (name == "Tgk_WugonHistoryForm") {
    OpenFeatureWindow(WugonHistoryWindow);
    return true;
  }
  if (name == "Tgk_FactionHistoryForm") {
    OpenFeatureWindow(FactionHistoryWindow);
    return true;
  }
  if (name == "Tgk_PrizeForm") {
    OpenFeatureWindow(PrizeWindow);
    return true;
  }
  return false;
}

void CloseRaceWindows() {
  WugonRaceWindow.reset();
  WugonHistoryWindow.reset();
  PrizeWindow.reset();
  FactionRaceWindow.reset();
  FactionHistoryWindow.reset();
  NpcRaceWindow.reset();
  SelectNpcRoleWindow.reset();
}
