#include "demo_popup_npcs.h"

namespace databuilder {

namespace {

constexpr int32_t kBountyText = 140;
constexpr int32_t kDatesText = 141;

}  // namespace

void AddDemoPopupNpcs(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  // Near the board keeper, south-west and south-east of the start.
  objects.push_back(DemoObject(kDemoBountyOfficerSlot, MapNpcObject, 7, 14, kDemoBountyOfficerId, "赏金官", {kDemoBountyEvent}));
  objects.push_back(DemoObject(kDemoMidwifeSlot, MapNpcObject, 15, 13, kDemoMidwifeId, "稳婆", {kDemoDatesEvent}));
  // A condition that always holds (a calendar window without bounds) makes
  // the client ask the server, which answers with the list.
  TTev_Condition anyTime;
  anyTime.Type = 6;
  const auto condition = static_cast<int32_t>(pack.Conditions.size());
  pack.Conditions.push_back(anyTime);
  for (const auto& [event, text] : {std::pair{kDemoBountyEvent, kBountyText}, std::pair{kDemoDatesEvent, kDatesText}}) {
    while (pack.Events.size() < static_cast<size_t>(event)) {
      TTev_Event off;
      off.Status = 0;
      pack.Events.push_back(off);
    }
    TTev_Effect notice;
    notice.Type = 14;
    notice.Code = text;
    TTev_Event e;
    e.Conditions = {condition};
    e.Effects = {static_cast<int32_t>(pack.Effects.size())};
    e.Status = 1;
    pack.Effects.push_back(notice);
    pack.Events.push_back(e);
  }
  texts.push_back({kBountyText, "赏金官：这是本期的悬赏名单。"});
  texts.push_back({kDatesText, "稳婆：我把日子给你算好了。"});
}

}  // namespace databuilder
