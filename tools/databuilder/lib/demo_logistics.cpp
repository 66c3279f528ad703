/*
 * Ties a post, its event and its spoken line together by shared numbers, appending to the caller's
 * lists.
 */
#include "demo_logistics.h"

#include "mrg_writer.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoLogistics(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  // The event's number is its index in the pack's list, 630 here, and the post below refers to it
  // by that number.
  AddDemoServerEvent(pack, kDemoLogisticsEvent, kDemoLogisticsText);
  objects.push_back(DemoDistrictPost(kDemoLogisticsSlot, "物流中心",
                               {kDemoLogisticsEvent}));
  texts.push_back({kDemoLogisticsText, "物流管事：钱庄的东西可以转存到物流中心。"});
}

}  // namespace databuilder
