/*
 * Extends a demo district's objects, events and texts with a safe box, an apprenticeship notice, a
 * teaching elder and a martial master. Each Add function ties the three lists together by fixed
 * numbers: an object names its event, and an event's effect names its text and the events its
 * answers lead to. The two record functions build the NPC entries whose ids the placed objects
 * use.
 */
#include "demo_master.h"

#include <stdexcept>

#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoSafeBox(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts, int32_t remitEvent) {
  objects.push_back(DemoServicePost(kDemoApprenticeSlot, kDemoApprenticeX, kDemoApprenticeY, "拜师帖",
                               {kDemoApprenticeEvent}));
  for (const auto& [event, text] : {std::pair{kDemoSafeBoxEvent, kDemoSafeBoxNoticeText},
                                    std::pair{kDemoApprenticeEvent, kDemoApprenticeNoticeText}}) {
    AddDemoServerEvent(pack, event, text);
  }
  TTev_Effect more;
  more.Type = 9;
  more.Code = kDemoBankMoreText;
  // Each row pairs a text with the event it leads to; -1 leads to none and ends the talk.
  more.Pairs = {{135, remitEvent}, {kDemoSafeBoxRowText, kDemoSafeBoxEvent}, {kDemoLeaveText, -1}};
  // Padding fills the list up to 162 so that the event appended next gets that index; a list
  // already longer would put it elsewhere.
  PadDemoEvents(pack, kDemoBankMoreEvent);
  pack.Events.push_back(DemoEvent({}, {AddDemoEffect(pack, more)}));
  texts.push_back({kDemoBankMoreRowText, "更多"});
  texts.push_back({kDemoLeaveText, "离开"});
  texts.push_back({kDemoBankMoreText, "钱庄掌柜：还要办什么？"});
  texts.push_back({kDemoSafeBoxRowText, "保险箱"});
  texts.push_back({kDemoSafeBoxNoticeText, "钱庄掌柜：这是你保险箱里的东西。"});
  texts.push_back({kDemoApprenticeNoticeText, "拜师帖：柳青想拜你为师。"});
}

NpcRecord DemoTeachingElderRecord() {
  NpcRecord r;
  r.SetId(kDemoTeachingElderId);
  r.SetName("传功长老");
  r.SetFigure(10001);
  return r;
}

void AddDemoTeachingElder(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoTeachingElderText;
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  ask.Pairs = {{t + 1, kDemoTeachingElderEvent + 1}, {t + 2, kDemoMasterInviteEvent}, {t + 3, -1}};
  TTev_Effect study;
  study.Type = 19;
  study.Code = kLogoutStudyService;
  // Each at its number, whether the list ends before it or a higher
  // builder's padding left it switched off.
  int32_t number = kDemoTeachingElderEvent;
  // The question takes 790 and the study service 791, the number its first row names. Padding to
  // number + 1 makes the slot exist before it is referenced.
  for (const TTev_Effect& e : {ask, study}) {
    PadDemoEvents(pack, number + 1);
    TTev_Event& slot = pack.Events[static_cast<size_t>(number)];
    // Only a switched-off event without effects may be replaced; anything else means two builders
    // claim one number, and the build stops.
    if (slot.Status != 0 || !slot.Effects.empty())
      throw std::logic_error("demo event " + std::to_string(number) + " is taken");
    slot = DemoEvent({}, {AddDemoEffect(pack, e)});
    ++number;
  }
  AddDemoServerEvent(pack, kDemoMasterInviteEvent, t + 4);
  objects.push_back(DemoDistrictObject(kDemoTeachingElderSlot, MapNpcObject, kDemoTeachingElderId, "传功长老", {kDemoTeachingElderEvent}));
  texts.push_back({t, "传功长老：传功授艺，全凭心意。少侠有何贵干？"});
  texts.push_back({t + 1, "离线练功"});
  texts.push_back({t + 2, "柳青的拜帖"});
  texts.push_back({t + 3, "告辞"});
  texts.push_back({t + 4, "传功长老：柳青托我把拜帖交给你。"});
}

}  // namespace databuilder

namespace databuilder {

NpcRecord DemoArtMasterRecord() {
  NpcRecord r;
  r.SetId(kDemoArtMasterId);
  r.SetName("武学宗师");
  r.SetFigure(10001);
  return r;
}

void AddDemoArtMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoArtMasterEvent, kDemoArtMasterText);
  // The object carries the same id as DemoArtMasterRecord, so the two must change together.
  objects.push_back(DemoDistrictObject(kDemoArtMasterSlot, MapNpcObject, kDemoArtMasterId,
                               "武学宗师", {kDemoArtMasterEvent}));
  texts.push_back({kDemoArtMasterText, "武学宗师：自创武功，先要过得了自己这一关。"});
}

}  // namespace databuilder
