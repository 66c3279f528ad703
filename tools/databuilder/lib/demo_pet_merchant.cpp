/*
 * Builds a district's pet merchant: his map object starts a question event whose answers lead to
 * two service events or end the talk, and an NPC record under the same id gives his name and
 * figure.
 */
#include "demo_pet_merchant.h"

namespace databuilder {

void AddDemoPetMerchant(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoPetMerchantText;
  PadDemoEvents(pack, kDemoPetMerchantEvent);
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  ask.Pairs = {{t + 1, kDemoPetMerchantEvent + 1}, {t + 2, kDemoPetMerchantEvent + 2}, {t + 3, -1}};
  AddDemoEffectEvent(pack, ask);
  // Appended right after the question, so this order sets the numbers: 38 becomes event 881 and 42
  // event 882, as the answer pairs expect.
  for (int32_t service : {38, 42}) {
    TTev_Effect e;
    e.Type = 19;
    e.Code = service;
    AddDemoEffectEvent(pack, e);
  }
  objects.push_back(DemoDistrictObject(kDemoPetMerchantSlot, MapNpcObject, kDemoPetMerchantId, "Q宝商人", {kDemoPetMerchantEvent}));
  texts.push_back({t, "Q宝商人：十四种Q宝，任君挑选！身上已有Q宝的，先寄养再来买。"});
  texts.push_back({t + 1, "购买Q宝"});
  texts.push_back({t + 2, "寄养身上的Q宝"});
  texts.push_back({t + 3, "告辞"});
}

std::vector<NpcRecord> DemoPetMerchantNpcRecords() {
  NpcRecord r;
  r.SetId(kDemoPetMerchantId);
  r.SetName("Q宝商人");
  r.SetFigure(10001);
  return {r};
}

}  // namespace databuilder
