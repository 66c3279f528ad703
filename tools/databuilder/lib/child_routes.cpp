/*
 * Builds the children's route lines and city walks, each file a 16-bit count followed by its items
 * without padding. The demo functions supply the data, the two file functions turn it into bytes,
 * and WriteDemoChildRoutes, which the command calls, writes both under the output folder.
 */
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
    // No point count goes into the file, so every line must carry the same number of points for
    // the records to keep one length.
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
      // Each block takes exactly 100 entries of 8 bytes: short blocks are filled with default
      // entries, and entries past the hundredth are dropped. Block 1 therefore always starts at 2
      // + 800 = 802.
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
    // Twenty points make 19 steps, so dividing by 19 puts the last point exactly on the end. From
    // 160 to 1300 each step is 60; multiplying before dividing keeps uneven steps from drifting,
    // and the int arithmetic lets a line run backwards too.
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
  // Four corners of a square; CityChildFile fills this block's other 96 entries and the four empty
  // blocks, whose presence keeps the walk at index 1.
  blocks[1] = {{1305, 200, 300}, {1305, 400, 300}, {1305, 400, 500}, {1305, 200, 500}};
  return blocks;
}


void WriteDemoChildRoutes(const std::filesystem::path& dir) {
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
