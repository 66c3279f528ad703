// The demo's game hall and lotteries: the interface pictures of the table
// lobby and its pop-up, the number-lottery window, the gift exchange, the
// king-card choice and the word trade; the lottery words' texts file
// dat\lottery.txt; and the lottery seller (彩票商) of a district, whose event
// opens the number lottery (effect 19 with 27).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "databuilder.h"
#include "event_files.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoLotterySellerId = 10134;
inline constexpr int32_t kDemoLotterySellerSlot = 97;
inline constexpr int32_t kDemoLotterySellerEvent = 200;

void AddGameHallPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// The texts file: words 1..22, the prize names and the 19 hints, one
// "word N text" / "prize N text" / "hint N text" line each (GBK).
std::string LotteryTextsFile();
// The seller's object, event and effect (events padded with switched-off
// ones up to kDemoLotterySellerEvent).
void AddDemoLotterySeller(std::vector<TTev_Object>& objects, EventPackSpec& pack);
// databuilder lotterywords OUTFILE
Command LotteryWordsCommand();

}  // namespace databuilder
