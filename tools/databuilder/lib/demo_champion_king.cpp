/*
 * Builds the envoy's dialogue as linked events, texts and a map object, while the NPC record that
 * the object's id refers to is returned separately for the caller to store.
 */
#include "demo_champion_king.h"

namespace databuilder {

void AddDemoChampionKing(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts) {
  // Must come first: the question is added without an event number, so its place after the padding
  // makes it 921.
  PadDemoEvents(pack, kDemoKingEnvoyEvent);
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoKingEnvoyText;
  // Each pair joins an answer's label to its event: text 5231 leads to 523, text 5241 to 524.
  question.Pairs = {{kDemoKingTeamsText + 1, kDemoKingTeamsEvent}, {kDemoKingPrizesText + 1, kDemoKingPrizesEvent}};
  AddDemoEffectEvent(pack, question);
  AddDemoServerEvent(pack, kDemoKingTeamsEvent, kDemoKingTeamsText);
  AddDemoServerEvent(pack, kDemoKingPrizesEvent, kDemoKingPrizesText);
  objects.push_back(DemoDistrictObject(kDemoKingEnvoySlot, MapNpcObject, kDemoKingEnvoyId,
                               "冠军王使者", {kDemoKingEnvoyEvent}));
  texts.push_back({kDemoKingEnvoyText, "冠军王使者：冠军王大赛开始了，少侠要报名还是领奖？"});
  texts.push_back({kDemoKingTeamsText, "冠军王使者：冠军王大赛报名中，四人以上的队伍由队长报名。"});
  texts.push_back({kDemoKingTeamsText + 1, "冠军王报名"});
  texts.push_back({kDemoKingPrizesText, "冠军王使者：这是少侠的冠军王奖品。"});
  texts.push_back({kDemoKingPrizesText + 1, "冠军王奖品"});
}

NpcRecord DemoKingEnvoyRecord() {
  NpcRecord r;
  r.SetId(kDemoKingEnvoyId);
  r.SetName("冠军王使者");
  r.SetFigure(10001);
  return r;
}

}  // namespace databuilder
