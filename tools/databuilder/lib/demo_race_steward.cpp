/*
 * Appends a question-asking NPC to the caller's object, event and text lists. Each choice of the
 * question pairs a text number with the event it leads to, and both run on from one base number.
 * The NPC's name record is built separately and is tied to the placed object by its id.
 */
#include "demo_race_steward.h"

#include "demo_npcs.h"

namespace databuilder {

void AddDemoRaceSteward(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoRaceText;
  const int32_t e = kDemoRaceStewardEvent;
  // AddDemoEffectEvent is given no event number, so position decides it: with the pack padded to
  // 870, the question, service 122 and service 88 follow as 870, 871 and 872.
  PadDemoEvents(pack, e);
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  ask.Pairs = {{t + 1, e + 1}, {t + 2, e + 2}, {t + 3, kDemoRacePrizeEvent}, {t + 4, kDemoRaceRolesEvent}, {t + 5, -1}};
  AddDemoEffectEvent(pack, ask);
  // 871: the faction tournament of the own faction (or the open one, 101);
  // 872: the NPC-team tournament's query window.
  for (int32_t service : {122, 88}) {
    TTev_Effect open;
    open.Type = 19;
    open.Code = service;
    AddDemoEffectEvent(pack, open);
  }
  AddDemoServerEvent(pack, kDemoRacePrizeEvent, t + 6);
  AddDemoServerEvent(pack, kDemoRaceRolesEvent, t + 7);
  objects.push_back(DemoDistrictObject(kDemoRaceStewardSlot, MapNpcObject, kDemoRaceStewardId, "比武总管", {kDemoRaceStewardEvent}));
  texts.push_back({t, "比武总管：门派竞技与团队比武的赛程、成绩，都可以在我这里查询。"});
  texts.push_back({t + 1, "门派竞技查询"});
  texts.push_back({t + 2, "团队比武查询"});
  texts.push_back({t + 3, "领取比赛奖品"});
  texts.push_back({t + 4, "团队比武选角"});
  texts.push_back({t + 5, "告辞"});
  texts.push_back({t + 6, "比武总管：少侠名列前三，请挑选奖品。"});
  texts.push_back({t + 7, "比武总管：团队比武即将开始，请在四十五秒内选好角色。"});
}

std::vector<NpcRecord> DemoRaceStewardRecords() {
  NpcRecord r;
  r.SetId(kDemoRaceStewardId);
  r.SetName("比武总管");
  r.SetFigure(10001);
  return {r};
}

}  // namespace databuilder
