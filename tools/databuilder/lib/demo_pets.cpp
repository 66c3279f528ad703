/*
 * Supplies the numbered place names and a district's pet keeper, whose map object starts a
 * question event that branches to four server events and the separately built boarding event.
 */
#include "demo_pets.h"

#include "demo_pet_window.h"
#include "features/housing/houses/house_plot_table.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

std::vector<WorldTextEntry> DemoPetWorldTexts() {
  std::vector<WorldTextEntry> out;
  // HousingPlaceNames must hold at least these 17 names.
  for (int i = 0; i < 17; ++i) out.push_back({"PlotPlaceNames", i, HousingPlaceNames[static_cast<size_t>(i)]});
  return out;
}

void AddDemoPetKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoPetKeeperEvent);
  const int32_t t = kDemoPetKeeperText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  // Answer k pairs text 971 + k with event 191 + k, so k = 3 links text 974 to event 194.
  for (int32_t k = 0; k < 4; ++k) question.Pairs.push_back({t + 1 + k, kDemoPetFeedEvent + k});
  // AddDemoPetBoarding supplies both this text and its event.
  question.Pairs.push_back({kDemoPetBoardAnswerText, kDemoPetBoardEvent});
  AddDemoEffectEvent(pack, question);
  // Appended in answer order to land on events 191 to 194, with texts 975 to 978.
  for (int32_t k = 0; k < 4; ++k) AddDemoServerEvent(pack, kDemoPetFeedEvent + k, t + 5 + k);
  objects.push_back(DemoDistrictObject(kDemoPetKeeperSlot, MapNpcObject, kDemoPetKeeperId,
                               "Q宝管家", {kDemoPetKeeperEvent}));
  texts.push_back({t, "Q宝管家：要替你的Q宝做些什么？"});
  texts.push_back({t + 1, "喂食"});
  texts.push_back({t + 2, "治疗"});
  texts.push_back({t + 3, "休息"});
  texts.push_back({t + 4, "与柳青交易Q宝"});
  texts.push_back({t + 5, "Q宝管家：来，吃点东西吧。"});
  texts.push_back({t + 6, "Q宝管家：我来替它看看病。"});
  texts.push_back({t + 7, "Q宝管家：让它好好睡一觉。"});
  texts.push_back({t + 8, "Q宝管家：我去请柳青过来。"});
}

}  // namespace databuilder
