#include "demo_prize_clerk.h"

namespace databuilder {

void AddDemoPrizeClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoPrizeClerkEvent, kDemoPrizeClerkText);
  objects.push_back(DemoDistrictPost(kDemoPrizeClerkSlot, "兑奖使者",
                               {kDemoPrizeClerkEvent}));
  texts.push_back({kDemoPrizeClerkText, "兑奖使者：活动奖品任选一件。"});
}

}  // namespace databuilder
