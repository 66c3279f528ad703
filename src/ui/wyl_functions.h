// Free helpers of the mall, fish, quiz and table-game windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Tgk_Mem8bit;

// Days, hours, minutes and seconds, each part that is not 0 followed by its
// unit ("天", "小时", "分", "秒"); "无" when all are 0.
std::string SecondsToText(uint32_t seconds);
