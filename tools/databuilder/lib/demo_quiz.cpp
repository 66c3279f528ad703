#include "demo_quiz.h"

namespace databuilder {

void AddDemoQuizMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  while (pack.Events.size() < static_cast<size_t>(kDemoQuizMasterEvent)) {
    TTev_Event off;
    off.Status = 0;
    pack.Events.push_back(off);
  }
  // A server condition: the client reports the event and the server asks.
  TTev_Condition anyTime;
  anyTime.Type = 6;
  const auto condition = static_cast<int32_t>(pack.Conditions.size());
  pack.Conditions.push_back(anyTime);
  TTev_Effect say;
  say.Type = 14;
  say.Code = kDemoQuizMasterText;
  pack.Effects.push_back(say);
  TTev_Event ask;
  ask.Conditions = {condition};
  ask.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  ask.Status = 1;
  pack.Events.push_back(ask);
  objects.push_back(DemoObject(kDemoQuizMasterSlot, MapTriggerArea, kDemoQuizMasterX, kDemoQuizMasterY, 1, "问答先生",
                               {kDemoQuizMasterEvent}));
  texts.push_back({kDemoQuizMasterText, "问答先生：十道题，每题十五秒，答对一题才能看下一题。"});
}

}  // namespace databuilder
