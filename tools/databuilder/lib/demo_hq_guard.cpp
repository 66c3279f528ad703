/*
 * Gives a district its headquarters guard: a question whose answers lead to two client services
 * and three events reported to the server. Events are placed at fixed numbers instead of being
 * appended, so this builder can run after ones with higher numbers.
 */
#include "demo_hq_guard.h"

#include <stdexcept>

namespace databuilder {

namespace {

// Puts the event at its number: a builder of higher numbers that ran first
// left the number switched off in its padding.
void PlaceEvent(EventPackSpec& pack, int32_t number, const TTev_Event& event) {
  // Padding to number + 1 makes sure the slot itself exists before it is indexed.
  PadDemoEvents(pack, number + 1);
  TTev_Event& slot = pack.Events[static_cast<size_t>(number)];
  // Only a slot that is switched off and has no effects may be filled, so a number used twice
  // stops the build instead of overwriting an event.
  if (slot.Status != 0 || !slot.Effects.empty()) throw std::logic_error("demo event " + std::to_string(number) + " is taken");
  slot = event;
}

// The effect goes into the pack first, because the event refers to it through what AddDemoEffect
// returns.
void PlaceService(EventPackSpec& pack, int32_t number, int32_t service, int32_t value) {
  TTev_Effect run;
  run.Type = 27;
  run.Code = service;
  run.Arg = value;
  TTev_Event e;
  e.Effects = {AddDemoEffect(pack, run)};
  e.Status = 1;
  PlaceEvent(pack, number, e);
}

}  // namespace

void AddDemoHqGuard(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts) {
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoHqGuardText;
  // Each pair joins an answer's text to the event it starts; the last, for leaving, has -1 and
  // starts none. Texts 5301 to 5306 are the answers, 5307 to 5309 the replies.
  question.Pairs = {{kDemoHqGuardText + 1, kDemoHqGuardBidEvent},     {kDemoHqGuardText + 2, kDemoHqGuardTimesEvent},
                    {kDemoHqGuardText + 3, kDemoHqGuardBookingEvent}, {kDemoHqGuardText + 4, kDemoHqGuardDonationEvent},
                    {kDemoHqGuardText + 5, kDemoHqGuardNewsEvent},    {kDemoHqGuardText + 6, -1}};
  TTev_Event ask;
  ask.Effects = {AddDemoEffect(pack, question)};
  ask.Status = 1;
  PlaceEvent(pack, kDemoHqGuardEvent, ask);
  // The bid prompt (service 3) and the attack times (service 4), both for
  // the guard's headquarters.
  PlaceService(pack, kDemoHqGuardBidEvent, 3, kDemoGuardedHq);
  PlaceService(pack, kDemoHqGuardTimesEvent, 4, kDemoGuardedHq);
  AddDemoServerEvent(pack, kDemoHqGuardBookingEvent, kDemoHqGuardText + 7);
  AddDemoServerEvent(pack, kDemoHqGuardDonationEvent, kDemoHqGuardText + 8);
  AddDemoServerEvent(pack, kDemoHqGuardNewsEvent, kDemoHqGuardText + 9);
  objects.push_back(DemoDistrictPost(kDemoHqGuardSlot, "总坛看守员",
                               {kDemoHqGuardEvent}));
  texts.push_back({kDemoHqGuardText, "总坛看守员：这里是麒麟城总坛，有什么事？"});
  texts.push_back({kDemoHqGuardText + 1, "竞标总坛"});
  texts.push_back({kDemoHqGuardText + 2, "查询攻坛时间"});
  texts.push_back({kDemoHqGuardText + 3, "预定攻坛时间"});
  texts.push_back({kDemoHqGuardText + 4, "捐献物资"});
  texts.push_back({kDemoHqGuardText + 5, "组织情报"});
  texts.push_back({kDemoHqGuardText + 6, "离开"});
  texts.push_back({kDemoHqGuardText + 7, "总坛看守员：请选下次开放攻坛的时间。"});
  texts.push_back({kDemoHqGuardText + 8, "总坛看守员：把材料放进右边的格子吧。"});
  texts.push_back({kDemoHqGuardText + 9, "总坛看守员：这是各组织的消息。"});
}

}  // namespace databuilder
