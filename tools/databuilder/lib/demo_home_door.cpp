#include "demo_home_door.h"

namespace databuilder {

void AddDemoHomeDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoHomeDoorEvent, kDemoHomeDoorText);
  objects.push_back(DemoObject(kDemoHomeDoorSlot, MapTriggerArea, kDemoHomeDoorX, kDemoHomeDoorY, 1, "我的家",
                               {kDemoHomeDoorEvent}));
  texts.push_back({kDemoHomeDoorText, "我的家：回家看看，家具都摆好了。"});
}

}  // namespace databuilder
