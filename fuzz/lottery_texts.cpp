// The lottery words' texts file (dat\lottery.txt) as any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "games/lotto/lottery_windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LotteryTexts texts;
  texts.Read(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
