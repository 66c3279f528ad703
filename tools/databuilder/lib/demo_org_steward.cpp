#include "demo_org_steward.h"

namespace databuilder {

void AddDemoOrgSteward(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  // The client reports the event and the server answers with the invitation.
  AddDemoServerEvent(pack, kDemoOrgStewardEvent, kDemoOrgStewardText);
  objects.push_back(DemoDistrictPost(kDemoOrgStewardSlot, "帮会总管",
                               {kDemoOrgStewardEvent}));
  texts.push_back({kDemoOrgStewardText, "帮会总管：白鹤帮正在招人，白鹤想请你入帮。"});
}

}  // namespace databuilder
