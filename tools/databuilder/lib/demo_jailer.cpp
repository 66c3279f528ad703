#include "demo_jailer.h"

namespace databuilder {

NpcRecord DemoJailerRecord() {
  NpcRecord r;
  r.SetId(kDemoJailerId);
  r.SetName("狱卒");
  r.SetFigure(10001);
  return r;
}

void AddDemoJailer(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoJailerEvent, kDemoJailerText);
  objects.push_back(
      DemoDistrictObject(kDemoJailerSlot, MapNpcObject, kDemoJailerId, "狱卒", {kDemoJailerEvent}));
  texts.push_back({kDemoJailerText, "狱卒：牢里关着的人都在这名单上，出得起银两就能救人。"});
  // The sign says its line (the server hears of it and sends the fish's
  // values), then the fish's menu opens.
  AddDemoServerEvent(pack, kDemoFishPondEvent, kDemoFishPondText);
  TTev_Effect menu;
  menu.Type = 19;
  menu.Code = kFishMenuService;
  pack.Events[static_cast<size_t>(kDemoFishPondEvent)].Effects.push_back(AddDemoEffect(pack, menu));
  objects.push_back(
      DemoDistrictPost(kDemoFishPondSlot, "鱼池", {kDemoFishPondEvent}));
  texts.push_back({kDemoFishPondText, "鱼池：你的鱼正在池里游来游去。"});
}

}  // namespace databuilder
