// The cash-gift objects on the map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMir_LetCashGift {
 public:
  std::vector<int32_t> Gifts;
  // The event's value byte and the gift data the server started it with.
  uint8_t Value = 0;
  std::string Data;
  void Start(uint8_t value, const std::string& data) {
    Value = value;
    Data = data;
  }
  // Frees the cash-gift objects.
  void Clear() { Gifts.clear(); }
};

extern TMir_LetCashGift* CashGifts;
