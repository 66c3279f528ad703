// Free helpers of the mall, fish, quiz and table-game windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Tgk_Mem8bit;

// Reads an entry of a .mrg archive from its start into a new picture made
// transparent with key colour 0; the caller owns it. Null when the archive
// or the entry is missing or the entry is not a picture.
Tgk_Mem8bit* LoadArchivePicture(std::string_view archive, std::string_view entry);
// Days, hours, minutes and seconds, each part that is not 0 followed by its
// unit ("天", "小时", "分", "秒"); "无" when all are 0.
std::string SecondsToText(uint32_t seconds);
