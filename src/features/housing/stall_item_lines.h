// The lines a buying window shows for one item of another player's stall:
// "还剩" count "个", the price item's name " x " its count per unit (when it
// has one) and the money per unit.
#pragma once

#include <string>
#include <vector>

#include "chars/gk_role.h"

std::vector<std::string> StallItemLines(const Tgk_Role::StallEntry& entry);
