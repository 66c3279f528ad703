/*
 * Links the village to the player's house: one function adds the door's object, event and greeting
 * to the village, the other two supply the house map's own exit. Object and pack must agree on the
 * exit's event number.
 */
#include "demo_home_door.h"

#include "building_files.h"

namespace databuilder {

void AddDemoHomeDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoHomeDoorEvent, kDemoHomeDoorText);
  objects.push_back(DemoObject(kDemoHomeDoorSlot, MapTriggerArea, kDemoHomeDoorX, kDemoHomeDoorY, 1, "我的家",
                               {kDemoHomeDoorEvent}));
  texts.push_back({kDemoHomeDoorText, "我的家：回家看看，家具都摆好了。"});
}

std::vector<TTev_Object> HomeMapObjects() {
  int32_t x = 0, y = 0;
  HomeCellPoint(kDemoHomeExitA, kDemoHomeExitB, x, y);
  return {DemoObject(0, MapTriggerArea, x / 48, y / 48, 1, "出门", {kDemoHomeExitEvent})};
}

EventPackSpec HomeEventPack() {
  // The house's service "leave the house".
  TTev_Effect leave;
  leave.Type = 19;
  leave.Code = 58;
  EventPackSpec pack;
  // Fills event 0, so that the effect event added next becomes number 1.
  PadDemoEvents(pack, kDemoHomeExitEvent);
  AddDemoEffectEvent(pack, leave);
  return pack;
}

}  // namespace databuilder
