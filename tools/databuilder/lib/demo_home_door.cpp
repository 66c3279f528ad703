#include "demo_home_door.h"

#include <stdexcept>
#include <string>

#include "building_files.h"

namespace databuilder {

void AddDemoHomeDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  TTev_Effect toHome;
  toHome.Type = 3;
  toHome.TargetMap = kDemoHomeMap;
  HomeEntryPoint(toHome.TargetX, toHome.TargetY);
  toHome.TargetDir = 4;
  TTev_Event door;
  door.Effects = {AddDemoEffect(pack, toHome)};
  door.Status = 1;
  // Events are numbered by their place; builders of higher numbers may have
  // run first and left this one switched off in the padding.
  const auto at = static_cast<size_t>(kDemoHomeDoorEvent);
  if (pack.Events.size() <= at) {
    PadDemoEvents(pack, kDemoHomeDoorEvent);
    pack.Events.push_back(door);
  } else if (pack.Events[at].Status == 0 && pack.Events[at].Effects.empty()) {
    pack.Events[at] = door;
  } else {
    throw std::logic_error("the home door's event " + std::to_string(kDemoHomeDoorEvent) + " is taken");
  }
  objects.push_back(DemoObject(kDemoHomeDoorSlot, MapTriggerArea, kDemoHomeDoorX, kDemoHomeDoorY, 1, "我的家",
                               {kDemoHomeDoorEvent}));
}

}  // namespace databuilder
