#include "demo_master.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoSafeBox(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts) {
  objects.push_back(DemoObject(kDemoApprenticeSlot, MapTriggerArea, kDemoApprenticeX, kDemoApprenticeY, 1, "拜师帖",
                               {kDemoApprenticeEvent}));
  for (const auto& [event, text] : {std::pair{kDemoSafeBoxEvent, kDemoSafeBoxNoticeText},
                                    std::pair{kDemoApprenticeEvent, kDemoApprenticeNoticeText}}) {
    AddDemoServerEvent(pack, event, text);
  }
  texts.push_back({kDemoSafeBoxRowText, "保险箱"});
  texts.push_back({kDemoSafeBoxNoticeText, "钱庄掌柜：这是你保险箱里的东西。"});
  texts.push_back({kDemoApprenticeNoticeText, "拜师帖：柳青想拜你为师。"});
}

}  // namespace databuilder
