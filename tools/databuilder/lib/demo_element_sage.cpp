/*
 * Adds a clicked NPC whose question leads to three service events, along with its texts, its NPC
 * record and four item records. Events are placed at fixed numbers rather than appended, so this
 * builder also works after one that has already padded the pack past 713. The question refers to
 * its answers by event number, so the service order must match the order of its pairs.
 */
#include "demo_element_sage.h"

#include <stdexcept>

namespace databuilder {

namespace {

// Puts an event at its number: the number is past the list (padded up to
// it) or a switched-off event left by the padding of a higher builder.
void PlaceElementSageEvent(EventPackSpec& pack, int32_t number, const TTev_Effect& effect) {
  PadDemoEvents(pack, number + 1);
  TTev_Event& slot = pack.Events[static_cast<size_t>(number)];
  // A slot is free only with status 0 and no effects; a clash throws instead of overwriting
  // another builder's event.
  if (slot.Status != 0 || !slot.Effects.empty())
    throw std::logic_error("demo event " + std::to_string(number) + " is taken");
  slot = DemoEvent({}, {AddDemoEffect(pack, effect)});
}

}  // namespace

NpcRecord DemoElementSageRecord() {
  NpcRecord r;
  r.SetId(kDemoElementSageId);
  r.SetName("五行道长");
  r.SetFigure(10001);
  return r;
}

void AddElementPillItems(std::vector<ItemRecord>& items) {
  const std::pair<uint16_t, const char*> pills[] = {
      {37310, "木行内丹"}, {37311, "水行内丹"}, {37312, "火行内丹"}, {37313, "土行内丹"}};
  for (const auto& [id, name] : pills) {
    ItemRecord r{};
    r.SetId(id);
    r.SetName(name);
    r.SetKind(20);
    r.SetWeight(0);
    r.SetFullValue(1);
    r.SetPrice(1000);
    r.SetDescription("五行道长可为你转换的内丹");
    items.push_back(r);
  }
}

void AddDemoElementSage(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoElementSageText;
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  // Each pair is an answer text and its event: 7101 leads to 711, while the farewell 7104 carries
  // -1 instead of an event.
  ask.Pairs = {{t + 1, kDemoElementSageEvent + 1},
               {t + 2, kDemoElementSageEvent + 2},
               {t + 3, kDemoElementSageEvent + 3},
               {t + 4, -1}};
  PlaceElementSageEvent(pack, kDemoElementSageEvent, ask);
  int32_t n = kDemoElementSageEvent;
  // The counter starts at the question and is raised before each placement, putting service 215 at
  // 711, 216 at 712 and 227 at 713.
  for (const int32_t service : {kElementPillService, kElementPillConvertService, kTokenEffectService}) {
    TTev_Effect e;
    e.Type = 19;
    e.Code = service;
    PlaceElementSageEvent(pack, ++n, e);
  }
  objects.push_back(DemoDistrictObject(kDemoElementSageSlot, MapNpcObject, kDemoElementSageId, "五行道长", {kDemoElementSageEvent}));
  texts.push_back({t, "五行道长：金木水火土，五行相生，内丹也能转换。"});
  texts.push_back({t + 1, "五行内丹"});
  texts.push_back({t + 2, "内丹转换"});
  texts.push_back({t + 3, "令牌效用"});
  texts.push_back({t + 4, "告辞"});
}

}  // namespace databuilder
