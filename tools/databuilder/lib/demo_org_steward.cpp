#include "demo_org_steward.h"

namespace databuilder {

void AddDemoOrgSteward(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  while (pack.Events.size() < static_cast<size_t>(kDemoOrgStewardEvent)) {
    TTev_Event off;
    off.Status = 0;
    pack.Events.push_back(off);
  }
  // A server condition: the client reports the event and the server answers
  // with the invitation.
  TTev_Condition anyTime;
  anyTime.Type = 6;
  const auto condition = static_cast<int32_t>(pack.Conditions.size());
  pack.Conditions.push_back(anyTime);
  TTev_Effect say;
  say.Type = 14;
  say.Code = kDemoOrgStewardText;
  pack.Effects.push_back(say);
  TTev_Event invite;
  invite.Conditions = {condition};
  invite.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  invite.Status = 1;
  pack.Events.push_back(invite);
  objects.push_back(DemoObject(kDemoOrgStewardSlot, MapTriggerArea, kDemoOrgStewardX, kDemoOrgStewardY, 1, "帮会总管",
                               {kDemoOrgStewardEvent}));
  texts.push_back({kDemoOrgStewardText, "帮会总管：白鹤帮正在招人，白鹤想请你入帮。"});
}

}  // namespace databuilder
