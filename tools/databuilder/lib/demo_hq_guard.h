// The headquarters guard (总坛看守员) of a demo district, event 530: it asks what the player wants: a bid for headquarters 5
// (event 531, the bid prompt), its attack times (532, request 94 08), the
// booking of the next attack time (533), a donation of materials (534) or
// the news of the organisations' wars and the ranking (535). Events 533..535
// are reported to the test server, which answers with the windows' data.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoHqGuardEvent = 530;
inline constexpr int32_t kDemoHqGuardBidEvent = 531;
inline constexpr int32_t kDemoHqGuardTimesEvent = 532;
inline constexpr int32_t kDemoHqGuardBookingEvent = 533;
inline constexpr int32_t kDemoHqGuardDonationEvent = 534;
inline constexpr int32_t kDemoHqGuardNewsEvent = 535;
inline constexpr int32_t kDemoHqGuardText = 5300;
inline constexpr int32_t kDemoHqGuardSlot = 410;
// The headquarters the guard keeps (演武堂 holds it).
inline constexpr uint8_t kDemoGuardedHq = 5;

void AddDemoHqGuard(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
