// The sea headquarters' holy-beast windows: the feeding window, filled by
// the server's answer to the feeding request, and the leader's reward
// window. Kept by their globals once made; for now they open at their place,
// and their contents come with the windows themselves.
#pragma once

#include "ui/gk_form.h"

class TZEL_FeedStBeast : public Tgk_Form {
 public:
  TZEL_FeedStBeast();
};

class TZEL_RewardFeedForm : public Tgk_Form {
 public:
  TZEL_RewardFeedForm();
  // Shows the window with the window manager.
  void ShowForm();
};

extern TZEL_FeedStBeast* HolyBeastFeedWindow;
extern TZEL_RewardFeedForm* HolyBeastRewardWindow;
