#include "demo_master.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoSafeBox(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts) {
  objects.push_back(DemoObject(kDemoApprenticeSlot, MapTriggerArea, kDemoApprenticeX, kDemoApprenticeY, 1, "拜师帖",
                               {kDemoApprenticeEvent}));
  TTev_Condition anyTime;
  anyTime.Type = 6;
  const auto condition = static_cast<int32_t>(pack.Conditions.size());
  pack.Conditions.push_back(anyTime);
  for (const auto& [event, text] : {std::pair{kDemoSafeBoxEvent, kDemoSafeBoxNoticeText},
                                    std::pair{kDemoApprenticeEvent, kDemoApprenticeNoticeText}}) {
    while (pack.Events.size() < static_cast<size_t>(event)) {
      TTev_Event off;
      off.Status = 0;
      pack.Events.push_back(off);
    }
    TTev_Effect notice;
    notice.Type = 14;
    notice.Code = text;
    TTev_Event e;
    e.Conditions = {condition};
    e.Effects = {static_cast<int32_t>(pack.Effects.size())};
    e.Status = 1;
    pack.Effects.push_back(notice);
    pack.Events.push_back(e);
  }
  texts.push_back({kDemoSafeBoxRowText, "保险箱"});
  texts.push_back({kDemoSafeBoxNoticeText, "钱庄掌柜：这是你保险箱里的东西。"});
  texts.push_back({kDemoApprenticeNoticeText, "拜师帖：柳青想拜你为师。"});
}

}  // namespace databuilder
