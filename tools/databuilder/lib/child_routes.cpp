#include "child_routes.h"
#include "le_bytes.h"

#include <cstdio>

#include "tables.h"

namespace databuilder {


std::vector<uint8_t> ChildLineFile(const std::vector<ChildLineSpec>& lines) {
  std::vector<uint8_t> out;
  PutU16(out, static_cast<uint16_t>(lines.size()));
  for (const ChildLineSpec& l : lines) {
    out.push_back(l.route);
    PutU16(out, l.map);
    PutU16(out, l.arrival);
    for (const auto& [x, y] : l.points) {
      PutU16(out, x);
      PutU16(out, y);
    }
    out.push_back(l.tail);
  }
  return out;
}

std::vector<uint8_t> CityChildFile(const std::vector<std::vector<CityEntrySpec>>& blocks) {
  std::vector<uint8_t> out;
  PutU16(out, static_cast<uint16_t>(blocks.size()));
  for (const auto& block : blocks)
    for (size_t i = 0; i < 100; ++i) {
      const CityEntrySpec e = i < block.size() ? block[i] : CityEntrySpec{};
      PutI32(out, e.map);
      PutU16(out, e.x);
      PutU16(out, e.y);
    }
  return out;
}

ChildLineSpec StraightChildLine(uint8_t route, uint16_t map, uint16_t arrival, uint16_t x0, uint16_t y0, uint16_t x1,
                                uint16_t y1) {
  ChildLineSpec l;
  l.route = route;
  l.map = map;
  l.arrival = arrival;
  for (int i = 0; i < 20; ++i) {
    l.points[static_cast<size_t>(i)] = {static_cast<uint16_t>(x0 + (x1 - x0) * i / 19),
                                        static_cast<uint16_t>(y0 + (y1 - y0) * i / 19)};
  }
  return l;
}

std::vector<ChildLineSpec> DemoChildLines() {
  // Across the village of map 1000, south of where the player arrives
  // (480, 480): leg code 121 walks it west to east, 122 back.
  return {StraightChildLine(2, 1000, 1300, 160, 600, 1300, 660)};
}

std::vector<std::vector<CityEntrySpec>> DemoCityWalks() {
  // Block 1 is the walk through city 1300 (map 1305 is the demo's yard).
  std::vector<std::vector<CityEntrySpec>> blocks(5);
  blocks[1] = {{1305, 200, 300}, {1305, 400, 300}, {1305, 400, 500}, {1305, 200, 500}};
  return blocks;
}

std::vector<uint8_t> ChildItemListFile(const ChildItemListSpec& lists) {
  std::vector<uint8_t> out;
  auto put = [&out](const std::vector<uint16_t>& ids) {
    PutU16(out, static_cast<uint16_t>(ids.size()));
    for (uint16_t id : ids) PutU16(out, id);
  };
  put(lists.pickups);
  for (size_t t = 0; t < 4; ++t) {
    put(lists.childRows[t]);
    put(lists.ownRows[t]);
    put(lists.extras[t]);
  }
  return out;
}

namespace {

void AddIdRun(std::vector<uint16_t>& out, uint16_t first, uint16_t last) {
  for (uint32_t id = first; id <= last; ++id) out.push_back(static_cast<uint16_t>(id));
}

}  // namespace

ChildItemListSpec GameChildItemLists() {
  ChildItemListSpec s;
  s.pickups = {33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
               32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
               11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
               12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
               11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
               23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};
  // Woodcutting.
  s.childRows[0] = {44151, 44152, 44153, 44154, 44155, 44156, 44169};
  s.ownRows[0] = s.childRows[0];
  AddIdRun(s.extras[0], 61724, 61744);
  AddIdRun(s.extras[0], 36041, 36050);
  // Mining.
  s.childRows[1] = {44001, 44002, 44003, 44004, 44005, 44006, 44007, 44023, 44026, 44022, 44035};
  s.ownRows[1] = s.childRows[1];
  AddIdRun(s.extras[1], 61745, 61765);
  AddIdRun(s.extras[1], 36011, 36020);
  // Farming.
  s.childRows[2] = {44206, 44207, 44208, 44209, 44210, 44212, 44213, 44214, 44215, 44216, 44217, 44223, 44224, 44225, 44230};
  AddIdRun(s.childRows[2], 55701, 55717);
  s.ownRows[2] = s.childRows[2];
  AddIdRun(s.extras[2], 59601, 59607);
  AddIdRun(s.extras[2], 59634, 59640);
  AddIdRun(s.extras[2], 59667, 59673);
  // Fishing: the child's rows leave out 44057..44060 and 58249.
  AddIdRun(s.childRows[3], 44051, 44056);
  AddIdRun(s.childRows[3], 44061, 44067);
  AddIdRun(s.ownRows[3], 44051, 44067);
  s.ownRows[3].push_back(58249);
  for (uint16_t id : {28197, 28198, 40937, 40938, 40939}) {
    s.childRows[3].push_back(id);
    s.ownRows[3].push_back(id);
  }
  AddIdRun(s.extras[3], 59501, 59507);
  return s;
}

void WriteDemoChildRoutes(const std::filesystem::path& dir) {
  WriteTableFile(dir, "dat\\ChildItemList.dat", ChildItemListFile(GameChildItemLists()));
  WriteTableFile(dir, "dat\\ChildLine.dat", ChildLineFile(DemoChildLines()));
  WriteTableFile(dir, "dat\\CityChild.dat", CityChildFile(DemoCityWalks()));
}

Command ChildRoutesCommand() {
  return {"childroutes", "childroutes OUTDIR  (the children's route lines dat\\ChildLine.dat and city walks dat\\CityChild.dat)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder childroutes OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoChildRoutes(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
