/*
 * Appends an escort agency and a confession board to the demo's objects and event pack, and writes
 * a friend list file. An event names its effects by index in the pack and is itself known by its
 * position in the list. Each effect is therefore pushed before its event, and padding comes before
 * the first push.
 */
#include "demo_escort.h"

#include <fstream>

#include "list_files.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoEscortAgency(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoEscortEvent);
  const int32_t t = kDemoEscortText;
  static const char* const kAnswers[] = {"托镖", "领取托镖物品", "镖局工作", "交付打工物品", "贵重镖"};
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  // Answer i joins text 3601 + i to event 361 + i: the third answer, text 3603, runs event 363
  // with service 6.
  for (int32_t i = 0; i < 5; ++i) question.Pairs.push_back({t + 1 + i, kDemoEscortEvent + 1 + i});
  pack.Effects.push_back(question);
  TTev_Event ask;
  // The index of the effect just pushed; another push in between would make the event point at the
  // wrong effect.
  ask.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  ask.Status = 1;
  pack.Events.push_back(ask);
  // These become events 361 to 365, so the services must keep the order and number of kAnswers.
  for (const int32_t service : kDemoEscortServices) {
    TTev_Effect run;
    run.Type = 19;
    run.Code = service;
    pack.Effects.push_back(run);
    TTev_Event answer;
    answer.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
    answer.Status = 1;
    pack.Events.push_back(answer);
  }
  objects.push_back(
      DemoDistrictPost(kDemoEscortSlot, "镖局老板", {kDemoEscortEvent}));
  texts.push_back({t, "镖局老板：托镖、领物、接工作，本镖局样样都办。"});
  for (int32_t i = 0; i < 5; ++i) texts.push_back({t + 1 + i, kAnswers[i]});
}

void WriteDemoMailFriends(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "prlfile");
  const std::string bytes = FriendListBytes({{"__", "柳青", 1002}, {"__", "石磊", 1003}});
  // Binary mode keeps the list's bytes free of newline translation.
  std::ofstream(dir / "prlfile" / FriendListName(kDemoMailCharacterId), std::ios::binary) << bytes;
}

void AddDemoConfessionBoard(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  PadDemoEvents(pack, kDemoConfessionEvent);
  TTev_Effect board;
  board.Type = 19;
  board.Code = kConfessionBoardService;
  AddDemoEffectEvent(pack, board);
  objects.push_back(
      DemoDistrictPost(kDemoConfessionSlot, "告白榜", {kDemoConfessionEvent}));
}

void AddConfessionItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(0);
  r.SetName("加油令");
  r.SetId(kDemoCheerToken);
  r.SetKind(20);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription("凭此令可在告白榜为人加油一次");
  items.push_back(r);
}

void AddConfessionCarried(std::vector<DemoCarried>& carried) { carried.push_back({kDemoCheerToken, 0, 1}); }

}  // namespace databuilder
