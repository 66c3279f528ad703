#include "demo_champion_king.h"

#include "demo_event_lists.h"

namespace databuilder {

void AddDemoChampionKing(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoKingTeamsEvent, kDemoKingTeamsText);
  AddDemoServerEvent(pack, kDemoKingPrizesEvent, kDemoKingPrizesText);
  // The clerk's question is the first effect of its event.
  const TTev_Event& clerk = pack.Events.at(static_cast<size_t>(kDemoEventClerkEvent));
  TTev_Effect& question = pack.Effects.at(static_cast<size_t>(clerk.Effects.at(0)));
  question.Pairs.push_back({kDemoKingTeamsText + 1, kDemoKingTeamsEvent});
  question.Pairs.push_back({kDemoKingPrizesText + 1, kDemoKingPrizesEvent});
  texts.push_back({kDemoKingTeamsText, "活动司仪：冠军王大赛报名中，四人以上的队伍由队长报名。"});
  texts.push_back({kDemoKingTeamsText + 1, "冠军王报名"});
  texts.push_back({kDemoKingPrizesText, "活动司仪：这是少侠的冠军王奖品。"});
  texts.push_back({kDemoKingPrizesText + 1, "冠军王奖品"});
}

}  // namespace databuilder
