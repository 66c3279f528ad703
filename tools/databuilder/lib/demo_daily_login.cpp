/*
 * Adds the daily-login clerk by joining an event, a map object and a spoken line through shared
 * ids.
 */
#include "demo_daily_login.h"

namespace databuilder {

void AddDemoDailyLoginClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                            std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoDailyLoginEvent, kDemoDailyLoginText);
  // The district list places the clerk by this name, so both must match.
  objects.push_back(DemoDistrictPost(kDemoDailyLoginSlot, "每日登入",
                               {kDemoDailyLoginEvent}));
  texts.push_back({kDemoDailyLoginText, "每日登入：少侠今日的登入好礼在此。"});
}

}  // namespace databuilder
