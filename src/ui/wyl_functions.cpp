/*
 * Splits a count of seconds by integer division and remainder, so 3605 gives "1小时5秒" and 86400
 * gives "1天".
 */
#include "ui/wyl_functions.h"


std::string SecondsToText(uint32_t seconds) {
  const uint32_t parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const char* const units[4] = {"天", "小时", "分", "秒"};
  std::string out;
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) out += std::to_string(parts[i]) + units[i];
  return out.empty() ? std::string("无") : out;
}
