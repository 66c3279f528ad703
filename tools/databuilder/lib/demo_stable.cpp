/*
 * Builds the demo's stable keeper and three items as plain data that callers collect in their own
 * lists. The item records and the carried copies share the same three ids. The map object names
 * the keeper's NPC id and the opening event, whose question leads through text codes counted from
 * 6400 to the stable event and the exchange event.
 */
#include "demo_stable.h"

namespace databuilder {

namespace {

ItemRecord StableItem(uint16_t id, const char* name, const char* description, int32_t price) {
  ItemRecord r{};
  r.SetId(id);
  r.SetName(name);
  // Kind 26: the item use opens its window by the item's id.
  r.SetKind(26);
  r.SetWeight(0);
  r.SetFullValue(1);
  r.SetPrice(price);
  r.SetDescription(description);
  return r;
}

}  // namespace

void AddStableItems(std::vector<ItemRecord>& items) {
  items.push_back(StableItem(kDemoTechniqueBook, "武技天书(满)", "将一万点武技值分配给自己的武功", 5000));
  items.push_back(StableItem(kDemoSmallPill, "武曲周天丹(小)", "将五万点熟练度分配给自己的武功", 3000));
  items.push_back(StableItem(kDemoBattleToken, "战斗设定令", "设定战斗中是否增援与行动状态", 100));
}

void AddStableCarried(std::vector<DemoCarried>& carried) {
  for (const uint16_t id : {kDemoTechniqueBook, kDemoSmallPill, kDemoBattleToken}) carried.push_back({id, 0, 1});
}

NpcRecord DemoStableKeeperRecord() {
  NpcRecord r;
  r.SetId(kDemoStableKeeperId);
  r.SetName("马厩教头");
  r.SetFigure(10001);
  return r;
}

void AddDemoStableKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoStableKeeperText;
  PadDemoEvents(pack, kDemoStableKeeperEvent);
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  // Each pair is an answer's text and the event it leads to: text 6401 goes to event 641 and 6402
  // to 642, while 6403 carries -1 in place of an event.
  ask.Pairs = {{t + 1, kDemoStableEvent}, {t + 2, kDemoSkillExchangeEvent}, {t + 3, -1}};
  AddDemoEffectEvent(pack, ask);
  AddDemoServerEvent(pack, kDemoStableEvent, t + 4);
  AddDemoServerEvent(pack, kDemoSkillExchangeEvent, t + 5);
  // After the server's answer the exchange opens.
  TTev_Effect exchange;
  exchange.Type = 19;
  exchange.Code = kSkillExchangeService;
  // The index is unchecked, so event 642 must exist by now. Appending puts the exchange behind the
  // effects that event already holds.
  pack.Events[static_cast<size_t>(kDemoSkillExchangeEvent)].Effects.push_back(AddDemoEffect(pack, exchange));
  objects.push_back(DemoDistrictObject(kDemoStableKeeperSlot, MapNpcObject, kDemoStableKeeperId, "马厩教头", {kDemoStableKeeperEvent}));
  texts.push_back({t, "马厩教头：少侠要领马，还是要兑换绝技点数？"});
  texts.push_back({t + 1, "领取马匹"});
  texts.push_back({t + 2, "兑换绝技点数"});
  texts.push_back({t + 3, "随便看看"});
  texts.push_back({t + 4, "马厩教头：马厩里有两匹马，挑一匹吧。"});
  texts.push_back({t + 5, "马厩教头：学点我先送你，去兑换绝技点数吧。"});
}

}  // namespace databuilder
