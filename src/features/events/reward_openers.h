// The reward windows the command bar, the item use and the notices open by
// their class name: "TDay_Login", "TItem_Exchange", "TCard_System",
// "TMir_Treasure" (the fixed treasure map) and "TDov_ShowBmp" (arg: the
// box's mode). True when the name was one of them.
#pragma once

#include <cstdint>
#include <string>

bool OpenRewardWindow(const std::string& name, int32_t arg);
