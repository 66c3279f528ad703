/*
 * Adds the headquarters door to a district as a trigger area, a server event and its greeting,
 * joined by shared numbers.
 */
#include "demo_hq_door.h"

namespace databuilder {

void AddDemoHqDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoHqDoorEvent, kDemoHqDoorText);
  objects.push_back(
      DemoDistrictObject(kDemoHqDoorSlot, MapTriggerArea, 1, "总坛", {kDemoHqDoorEvent}));
  texts.push_back({kDemoHqDoorText, "总坛：演武堂的总坛到了。组织指令「布置总坛」可以布置厅堂。"});
}

}  // namespace databuilder
