/*
 * Builds the shark keeper's NPC record, map object, events and texts. His question leads to events
 * that each start one scene service. Events are numbered by the order they are appended, so that
 * order must match the pairs of the question.
 */
#include "demo_shark_keeper.h"

namespace databuilder {

NpcRecord DemoSharkKeeperRecord() {
  NpcRecord r;
  r.SetId(kDemoSharkKeeperId);
  r.SetName("鲨鱼师傅");
  r.SetFigure(10001);
  return r;
}

void AddDemoSharkKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoSharkKeeperText;
  PadDemoEvents(pack, kDemoSharkKeeperEvent);
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  ask.Pairs = {{t + 1, kDemoSharkKeeperEvent + 1},
               {t + 2, kDemoSharkKeeperEvent + 2},
               {t + 3, kDemoSharkKeeperEvent + 3},
               {t + 4, -1}};
  AddDemoEffectEvent(pack, ask);
  // Each choice runs one service of the scene, which checks the money, the
  // shark and its fullness and sends the request.
  for (const int32_t service : {kSharkAdoptService, kSharkWindowService, kSharkRaceHallService}) {
    // The list order fixes the numbers: after the question at 750, adopting lands on 751, the
    // shark window on 752 and the race hall on 753.
    TTev_Effect e;
    e.Type = 19;
    e.Code = service;
    AddDemoEffectEvent(pack, e);
  }
  objects.push_back(DemoDistrictObject(kDemoSharkKeeperSlot, MapNpcObject, kDemoSharkKeeperId, "鲨鱼师傅", {kDemoSharkKeeperEvent}));
  texts.push_back({t, "鲨鱼师傅：养一条鲨鱼吧，训练好了能去斗鱼场比赛。"});
  texts.push_back({t + 1, "领养鲨鱼"});
  texts.push_back({t + 2, "照顾鲨鱼"});
  texts.push_back({t + 3, "斗鱼场"});
  texts.push_back({t + 4, "随便看看"});
}

}  // namespace databuilder
