// The demo's lotto seller (彩票商) of a district, event 450: it
// asks what the player wants: buying opens the purchase window (event 520,
// service 99), claiming the prize-claim window (event 521, service 100), and
// the draw (event 522) is reported to the test server, which draws the
// open period 7 and opens period 8. With it, the lotto windows' pictures
// (tabs, buttons, the number strip, the pop-up, the claim, exchange and
// draw windows).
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
inline constexpr int32_t kDemoLottoBuyEvent = 520;
inline constexpr int32_t kDemoLottoClaimEvent = 521;
inline constexpr int32_t kDemoLottoDrawEvent = 522;
inline constexpr int32_t kDemoLottoQuestionText = 5200;
inline constexpr int32_t kDemoLottoDrawText = 5220;

void AddDemoLottoSeller(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
// Events 520..522 of the seller's question (built after the other events).
void AddDemoLottoChoices(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);
void AddLottoPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
