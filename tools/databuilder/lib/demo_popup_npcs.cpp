#include "demo_popup_npcs.h"

namespace databuilder {

namespace {

constexpr int32_t kBountyText = 140;
constexpr int32_t kDatesText = 141;

}  // namespace

void AddDemoPopupNpcs(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  // Near the board keeper, south-west and south-east of the start.
  objects.push_back(DemoObject(kDemoBountyOfficerSlot, MapNpcObject, 7, 19, kDemoBountyOfficerId, "赏金官", {kDemoBountyEvent}));
  objects.push_back(DemoObject(kDemoMidwifeSlot, MapNpcObject, 19, 17, kDemoMidwifeId, "稳婆", {kDemoDatesEvent}));
  // Each reported event makes the client ask the server, which answers with
  // the list.
  for (const auto& [event, text] : {std::pair{kDemoBountyEvent, kBountyText}, std::pair{kDemoDatesEvent, kDatesText}}) {
    AddDemoServerEvent(pack, event, text);
  }
  texts.push_back({kBountyText, "赏金官：这是本期的悬赏名单。"});
  texts.push_back({kDatesText, "稳婆：我把日子给你算好了。"});
}

}  // namespace databuilder
