// The four tab buttons of the item sheet ("ivt001") that the pet bank and
// the pet trade's item choice share: the pictures tab001..tab004 (with an
// "s" in simplified Chinese) at y 187, each tagged with its number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class Tgk_GrBasic;
class Tgk_TabButton;

// Makes the buttons on owner, the first one selected; a press calls select
// with the button's number (1..4).
void AddItemSheetTabs(Tgk_GrBasic* owner, std::array<Tgk_TabButton*, 4>& tabs,
                      const std::function<void(int32_t)>& select);
