// The cash-gift objects on the map.
#pragma once

#include <cstdint>
#include <vector>

class TMir_LetCashGift {
 public:
  std::vector<int32_t> Gifts;
  // Frees the cash-gift objects.
  void Clear() { Gifts.clear(); }
};

extern TMir_LetCashGift* CashGifts;
