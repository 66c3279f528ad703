#include "demo_house_purse.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoEstateAgent(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  while (pack.Events.size() < static_cast<size_t>(kDemoEstateAgentEvent)) {
    TTev_Event off;
    off.Status = 0;
    pack.Events.push_back(off);
  }
  const int32_t t = kDemoEstateAgentText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  question.Pairs.push_back({t + 1, kDemoPlotMoneyEvent});
  pack.Effects.push_back(question);
  TTev_Event ask;
  ask.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  ask.Status = 1;
  pack.Events.push_back(ask);
  TTev_Condition anyTime;
  anyTime.Type = 6;
  pack.Conditions.push_back(anyTime);
  TTev_Effect say;
  say.Type = 14;
  say.Code = t + 2;
  pack.Effects.push_back(say);
  TTev_Event answer;
  answer.Conditions = {static_cast<int32_t>(pack.Conditions.size() - 1)};
  answer.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  answer.Status = 1;
  pack.Events.push_back(answer);
  objects.push_back(DemoObject(kDemoEstateAgentSlot, MapTriggerArea, kDemoEstateAgentX, kDemoEstateAgentY, 1, "房产经纪",
                               {kDemoEstateAgentEvent}));
  texts.push_back({t, "房产经纪：房屋区的空地一块一百万两，要先领购地款吗？"});
  texts.push_back({t + 1, "领取购地款"});
  texts.push_back({t + 2, "房产经纪：购地款已给你，去房屋区点一块空地吧。"});
}

}  // namespace databuilder
