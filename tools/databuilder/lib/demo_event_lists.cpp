/*
 * Builds an event clerk with a three-way question, the event NPC she announces, the table of spots
 * for such NPCs, and the items and pictures that go with them. The NPC's place is worked out once,
 * from its district stand, and becomes the first entry of the table, so both stay in step when the
 * stand moves. The clerk's events are added in the order of her answers after padding to her first
 * number. The command writes its file through the same function as a demo folder.
 */
#include "demo_districts.h"
#include "demo_event_lists.h"

#include <cstdio>
#include <string>

#include "mrg_writer.h"

namespace databuilder {

DemoEventNpcPlace DemoEventNpcSpot() {
  // The place comes in cells and the result in pixels, 48 to a cell: cell (10, 5) gives the corner
  // (480, 240).
  const DemoPlace place = DemoPlaceOfId(kDemoEventNpcId);
  return {place.Map, place.X * 48, place.Y * 48};
}

EventNpcSpotTable DemoEventNpcSpots() {
  EventNpcSpotTable spots{};
  const DemoEventNpcPlace spot = DemoEventNpcSpot();
  // Index 0 is the spot the header calls spot 1. The casts to 16 bits keep the value only up to
  // cell 1365, as 1366 * 48 is 65568.
  spots[0] = {spot.Map, static_cast<uint16_t>(spot.X), static_cast<uint16_t>(spot.Y)};
  static constexpr int32_t kMaps[9] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
  for (size_t i = 1; i < spots.size(); ++i) {
    const auto k = static_cast<int32_t>(i);
    // Spots run through the nine maps in turn and fill a grid of 40 columns, so no two share a
    // position. Index 85 gets map 5000 (85 % 9 = 4), x = 200 + 48 * 5 = 440 and y = 240 + 48 * 2 =
    // 336.
    spots[i] = {kMaps[i % 9], static_cast<uint16_t>(200 + 48 * (k % 40)), static_cast<uint16_t>(240 + 48 * (k / 40))};
  }
  return spots;
}

void WriteEventNpcSpotFile(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "EventNpcSpot.dat", WriteEventNpcSpots(DemoEventNpcSpots()));
}

Command EventNpcSpotCommand() {
  return {"eventnpcspots", "eventnpcspots OUTDIR  (dat\\EventNpcSpot.dat: the 261 spots of the event NPCs)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder eventnpcspots OUTDIR\n", stderr);
              return 2;
            }
            try {
              // The argument is the output root; the dat folder beneath it is created when absent.
              WriteEventNpcSpotFile(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "eventnpcspots: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

void AddDemoEventClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoEventClerkEvent);
  const int32_t t = kDemoEventClerkText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  // Answer k joins text 3801 + k to event 381 + k. The question itself is event 380, so the next
  // three additions must be the boards, the quiz and the notice, in that order.
  for (int32_t k = 0; k < 3; ++k) question.Pairs.push_back({t + 1 + k, kDemoHeroBoardEvent + k});
  AddDemoEffectEvent(pack, question);
  // The hero boards are the clerk's own service.
  TTev_Effect boards;
  boards.Type = 19;
  boards.Code = kHeroBoardService;
  // The second event after the padding, hence 381, which the first answer names.
  AddDemoEffectEvent(pack, boards);
  // The quiz and the notice ask the server (a condition that always holds).
  for (int32_t k = 0; k < 2; ++k) AddDemoServerEvent(pack, kDemoHeroBoardEvent + 1 + k, t + 4 + k);
  objects.push_back(
      DemoDistrictPost(kDemoEventClerkSlot, "活动司仪", {kDemoEventClerkEvent}));
  texts.push_back({t, "活动司仪：少侠想参加什么活动？"});
  texts.push_back({t + 1, "英雄榜"});
  texts.push_back({t + 2, "智力问答"});
  texts.push_back({t + 3, "活动告示"});
  // This line and the next are the texts handed to the server events above: event 382 gets 3804
  // and event 383 gets 3805.
  texts.push_back({t + 4, "活动司仪：智力问答开始了，请答题。"});
  texts.push_back({t + 5, "活动司仪：活动使者已经来到村中。"});
}

void AddDemoEventNpc(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  // Her greeting must land on 440, the number her map object refers to below.
  PadDemoEvents(pack, kDemoEventNpcEvent);
  TTev_Effect say;
  say.Type = 1;
  say.Numbers = {-1, kDemoEventNpcText};  // the NPC's line, on its own page
  AddDemoEffectEvent(pack, say);
  objects.push_back(DemoDistrictObject(kDemoEventNpcSlot, MapNpcObject, kDemoEventNpcId,
                               "活动使者", {kDemoEventNpcEvent}));
  texts.push_back({kDemoEventNpcText, "活动使者：恭喜少侠找到了我，活动期间我会在这里等候大家。"});
}

NpcRecord DemoEventNpcRecord() {
  NpcRecord r;
  r.SetId(kDemoEventNpcId);
  r.SetName("活动使者");
  r.SetFigure(10001);
  return r;
}

void AddEventListItems(std::vector<ItemRecord>& items) {
  // Fills in what both items share, so they differ only in id, name and description.
  const auto item = [](uint16_t id, const char* name, const char* description) {
    ItemRecord r{};
    r.SetPrice(10);
    r.SetName(name);
    r.SetId(id);
    r.SetKind(20);
    r.SetWeight(1);
    r.SetFullValue(1);
    r.SetDescription(description);
    return r;
  };
  items.push_back(item(kDemoGreetingCard, "贺卡", "新年的祝福，打开来看看"));
  items.push_back(item(kDemoMazeMapItem, "迷宫地图", "标出已找到的迷宫区块"));
}

void AddEventListCarried(std::vector<DemoCarried>& carried) {
  carried.push_back({kDemoGreetingCard, 0, 1});
  carried.push_back({kDemoMazeMapItem, 0, 1});
}

void AddEventListPictures(std::vector<NamedPicture>& pictures) {
  const uint16_t paper = Rgb(236, 222, 188);
  NamedPicture qa = Filled("ash006", 500, 400, paper);
  Bevel(qa, 0, 0, 500, 400, paper, false);
  pictures.push_back(qa);
  NamedPicture box = Filled("ash007", 11, 9, Rgb(120, 120, 120));
  pictures.push_back(box);
  pictures.push_back(Filled("ash008", 11, 9, Rgb(230, 60, 40)));
  NamedPicture maze = Filled("maze", 400, 300, Rgb(40, 40, 60));
  Bevel(maze, 0, 0, 400, 300, Rgb(40, 40, 60), true);
  pictures.push_back(maze);
  for (int32_t n = 1; n <= 18; ++n) {
    // The shade grows with n so that tiles can be told apart. Red reaches 240 at n = 18 and would
    // pass 255 from n = 20.
    NamedPicture tile = Filled("maze_" + std::to_string(n), 56, 86, Rgb(60 + 10 * n, 160, 90));
    // The corners leave a rim of 4 pixels on all sides of the 56 by 86 tile.
    Box(tile, 4, 4, 52, 82, Rgb(30, 90 + 5 * n, 50));
    pictures.push_back(tile);
  }
}

}  // namespace databuilder
