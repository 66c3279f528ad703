// The demo's pet window: its pictures, the pet foods 54001..54017 in the
// item table (the demo role carries 54002, 54008 and 54010), and the pet
// keeper's answer "Q宝寄养所" (event 330), whose report the test
// server answers with the role's pet list that opens the boarded-pet list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "demo_items.h"
#include "event_files.h"
#include "items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoPetBoardEvent = 330;
inline constexpr int32_t kDemoPetBoardText = 3300;
// The keeper's answer line (his question lists it after his own four).
inline constexpr int32_t kDemoPetBoardAnswerText = 3301;


void AddPetWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
void AddPetFoodItems(std::vector<ItemRecord>& items);
// The demo price of a pet kind (52001 costs 1000, each next kind 100 more).
inline constexpr int32_t DemoPetKindPrice(uint16_t kind) { return 1000 + 100 * (static_cast<int32_t>(kind) - 52001); }
// The name of a pet kind 52001..52019 as the store sells it (empty for
// another kind).
std::string DemoPetKindName(uint16_t kind);
// The pet kinds 52001..52019 as items (the store's goods and prices).
void AddPetKindItems(std::vector<ItemRecord>& items);
void AddPetFoodCarried(std::vector<DemoCarried>& carried);
// The keeper's boarding answer: its event (padding the list up to it) and
// texts.
void AddDemoPetBoarding(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
