/*
 * Builds two hidden windows at fixed places; showing the reward window goes through the menu
 * handler when there is one and otherwise just sets it visible.
 */
#include "features/ships/zel_seabeastforms.h"

#include "ui/gk_menuhandler.h"

TZEL_FeedStBeast* HolyBeastFeedWindow = nullptr;
TZEL_RewardFeedForm* HolyBeastRewardWindow = nullptr;

TZEL_FeedStBeast::TZEL_FeedStBeast() {
  SetBounds(200, 100, 400, 300);
  Enabled = 1;
  SetVisible(false);
}

TZEL_RewardFeedForm::TZEL_RewardFeedForm() {
  SetBounds(200, 100, 400, 300);
  Enabled = 1;
  SetVisible(false);
}

void TZEL_RewardFeedForm::ShowForm() {
  if (GameMenuHandler != nullptr)
    GameMenuHandler->ShowForm(this, true);
  else
    SetVisible(true);
}
