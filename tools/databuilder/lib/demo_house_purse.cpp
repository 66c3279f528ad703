/*
 * Adds an estate agent whose question leads, through its single answer, to a second event reported
 * to the server.
 */
#include "demo_house_purse.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoEstateAgent(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  // The question must become event 280, so padding comes first; the answer's pair then names 281,
  // which the next server event fills.
  PadDemoEvents(pack, kDemoEstateAgentEvent);
  const int32_t t = kDemoEstateAgentText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  question.Pairs.push_back({t + 1, kDemoPlotMoneyEvent});
  AddDemoEffectEvent(pack, question);
  AddDemoServerEvent(pack, kDemoPlotMoneyEvent, t + 2);
  objects.push_back(DemoServicePost(kDemoEstateAgentSlot, kDemoEstateAgentX, kDemoEstateAgentY, "房产经纪",
                               {kDemoEstateAgentEvent}));
  texts.push_back({t, "房产经纪：房屋区的空地一块一百万两，盖房首付四百万两，要先领购地款吗？"});
  texts.push_back({t + 1, "领取购地款"});
  texts.push_back({t + 2, "房产经纪：购地款已给你，去房屋区买块空地，或在你的空地上盖房吧。"});
}

}  // namespace databuilder
