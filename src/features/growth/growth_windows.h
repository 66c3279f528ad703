// The martial-art growth windows the command bar and the item use reach by
// class name: the practice window ("TMir_DrillWugon", with the practice
// item as argument), the third-turn settings ("TDov_ThreeTurnRoleWugon")
// the internal-force window ("TMir_UseForce"), the point distribution of the
// books and pills ("Tdov_DrillWugon", with the book type), the special-skill
// exchange ("Tdov_ExchangePoint"), the battle-options form
// ("Tdov_OkCancelForm"), the guardian-god window ("TDov_God_Angel") and the
// holy beast's fee input ("TInputEditForm:<headquarters>").
#pragma once

#include <cstdint>
#include <string>

// True when the name is one of these windows (it opened, or refused with
// its notice).
bool OpenGrowthWindow(const std::string& name, int32_t arg);
