// The demo's lotto seller (彩票商) on map 1000 at (31, 11), event 450: it
// opens the lotto purchase window (service 99); the test server keeps
// period 7 open and answers the purchases. With it, the purchase window's
// pictures (tabs, buttons, the number strip, the pop-up).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoLottoSellerEvent = 450;
inline constexpr int32_t kDemoLottoSellerText = 4500;
inline constexpr int32_t kDemoLottoSellerSlot = 340;
inline constexpr int32_t kDemoLottoSellerX = 31;
inline constexpr int32_t kDemoLottoSellerY = 11;

void AddDemoLottoSeller(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
void AddLottoPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
