// The ground map's answers: walk and sea tests, the battle background of a
// fight and the arrival point on a blocked cell of the six world maps.
#include <algorithm>

#include "world/ground/tev_draw.h"

// clang-format off
const std::array<TTev_Draw::ArrivalPointTable, 6> TTev_Draw::ArrivalTables = {{
    {{  // map 1000
        {{{25, 21}, {55, 15}, {93, 15}, {146, 19}, {180, 22}, {235, 22}}},
        {{{16, 58}, {73, 57}, {108, 54}, {145, 51}, {167, 49}, {227, 51}}},
        {{{19, 89}, {61, 94}, {105, 95}, {139, 104}, {177, 103}, {233, 100}}},
        {{{25, 153}, {68, 143}, {102, 142}, {129, 135}, {182, 134}, {235, 123}}},
        {{{25, 171}, {74, 173}, {106, 179}, {134, 185}, {168, 185}, {230, 178}}},
    }},
    {{  // map 2000
        {{{27, 21}, {71, 18}, {101, 32}, {127, 33}, {188, 28}, {243, 15}}},
        {{{20, 55}, {66, 57}, {95, 64}, {138, 62}, {189, 63}, {239, 64}}},
        {{{16, 81}, {69, 84}, {97, 99}, {145, 97}, {174, 99}, {233, 100}}},
        {{{4, 145}, {43, 142}, {99, 151}, {142, 143}, {176, 153}, {233, 137}}},
        {{{16, 185}, {55, 179}, {98, 183}, {139, 173}, {173, 176}, {226, 176}}},
    }},
    {{  // map 3000
        {{{11, 20}, {68, 22}, {99, 21}, {127, 20}, {185, 23}, {224, 23}}},
        {{{20, 51}, {63, 66}, {103, 65}, {126, 65}, {185, 62}, {236, 70}}},
        {{{22, 108}, {58, 103}, {102, 108}, {143, 109}, {182, 110}, {226, 111}}},
        {{{22, 136}, {54, 136}, {99, 151}, {91, 140}, {145, 141}, {219, 142}}},
        {{{8, 177}, {70, 172}, {109, 192}, {140, 183}, {194, 193}, {228, 180}}},
    }},
    {{  // map 4000
        {{{20, 20}, {53, 30}, {98, 24}, {150, 21}, {181, 15}, {227, 16}}},
        {{{19, 61}, {61, 76}, {107, 58}, {131, 52}, {175, 62}, {241, 55}}},
        {{{11, 100}, {48, 99}, {92, 101}, {143, 103}, {171, 110}, {220, 103}}},
        {{{20, 113}, {64, 134}, {109, 132}, {136, 133}, {200, 128}, {217, 139}}},
        {{{30, 183}, {64, 184}, {100, 176}, {136, 173}, {175, 172}, {235, 183}}},
    }},
    {{  // map 5000
        {{{28, 18}, {63, 21}, {108, 23}, {156, 23}, {198, 26}, {242, 20}}},
        {{{21, 64}, {74, 65}, {114, 59}, {153, 57}, {198, 58}, {243, 58}}},
        {{{16, 102}, {65, 92}, {116, 104}, {160, 105}, {200, 105}, {237, 102}}},
        {{{29, 140}, {59, 149}, {106, 144}, {156, 146}, {190, 144}, {239, 132}}},
        {{{24, 176}, {70, 178}, {120, 178}, {136, 173}, {195, 181}, {233, 175}}},
    }},
    {{  // map 6000
        {{{28, 18}, {63, 21}, {110, 23}, {152, 25}, {198, 26}, {242, 20}}},
        {{{21, 64}, {74, 65}, {114, 59}, {157, 58}, {198, 58}, {243, 61}}},
        {{{16, 102}, {59, 103}, {116, 105}, {160, 105}, {200, 99}, {237, 102}}},
        {{{29, 140}, {59, 140}, {106, 144}, {156, 146}, {185, 144}, {239, 132}}},
        {{{20, 173}, {74, 175}, {120, 178}, {136, 173}, {197, 173}, {233, 175}}},
    }},
}};
// clang-format on

bool TTev_Draw::IsBlocked(int32_t cx, int32_t cy) const {
  // Cells are finer than tiles: three to a tile in each direction. Anything outside the map counts
  // as blocked, and this test must stay ahead of the lookup, since a negative cell would turn into
  // a huge index.
  if (cx < 0 || cy < 0 || cx >= 3 * Width || cy >= 3 * Height) return true;
  // Each byte holds eight cells side by side in x, the leftmost in the top bit, and each group of
  // eight columns takes WalkGroupBytes bytes, one per row. Cell (10, 4) is read from byte
  // WalkGroupBytes + 4 with mask 0x80 >> 2 = 0x20.
  const uint8_t byte = WalkMask[static_cast<size_t>(cx / 8) * WalkGroupBytes + static_cast<size_t>(cy)];
  return (byte & (0x80 >> (cx % 8))) != 0;
}

bool TTev_Draw::IsSea(int32_t x, int32_t y) const {
  const int32_t tx = x / TileSize, ty = y / TileSize;
  // Beyond the mask there is only open sea.
  if (tx < 0 || ty < 0 || tx >= MaxColumns || ty >= MaxRows) return true;
  // The bit order is the reverse of the walk mask: the leftmost tile sits in the lowest bit. Tile
  // (10, 4) is bit 1 << 2 of byte MaxRows + 4.
  const uint8_t byte = SeaMask[static_cast<size_t>(tx / 8) * MaxRows + static_cast<size_t>(ty)];
  return (byte & (1 << (tx % 8))) != 0;
}

// Returns the amount ChooseBattleBackground adds for a special object near the tile, or 0 for
// none. The first match in list order wins, not the nearest one.
int32_t TTev_Draw::NearSpecialObject(int32_t cx, int32_t cy) const {
  struct Span {
    uint32_t first, last;
    int32_t added;
  };
  // Both ends of a span are inclusive and the spans do not overlap, so a key has at most one
  // answer: 3269 gives 311, 3270 gives 310.
  static constexpr Span kSpans[] = {
      {3250, 3269, 311}, {3270, 3285, 310}, {3286, 3301, 314}, {3302, 3309, 313}, {3310, 3333, 312}};
  for (const PlacedObject& o : Objects[0]) {
    // Only the three by three block of tiles around the position counts. An object in it whose key
    // is in no span does not end the search.
    if (o.Column < cx - 1 || o.Column > cx + 1 || o.Row < cy - 1 || o.Row > cy + 1) continue;
    for (const Span& s : kSpans)
      if (o.Key >= s.first && o.Key <= s.last) return s.added;
  }
  return 0;
}

// Builds the number as a sum: base by direction, then either a special object's amount or a
// hundred for relief or water plus a terrain class. Direction 2 with relief 20, water 5 and class
// 3 gives 10000 + 100 + 3 = 10103.
void TTev_Draw::ChooseBattleBackground(int32_t x, int32_t y, int32_t direction) {
  int32_t number = direction >= 1 && direction <= 4 ? 10000 : 11000;
  const int32_t ux = x & 0xFFFF, uy = y & 0xFFFF;
  // Rounds up to the next tile unless the position lies exactly on a tile border.
  const int32_t cx = ux / TileSize + (ux % TileSize != 0 ? 1 : 0);
  const int32_t cy = uy / TileSize + (uy % TileSize != 0 ? 1 : 0);
  const int32_t special = NearSpecialObject(cx, cy);
  if (special != 0) {
    BattleBackground = number + special;
    return;
  }
  // Counts over the tiles of a rectangle that lie inside the map.
  auto count = [this](int32_t x0, int32_t x1, int32_t y0, int32_t y1, auto test) {
    int32_t n = 0;
    // Clipping to the map keeps CellAt within range; tiles beyond the edge simply add nothing.
    for (int32_t tx = std::max(0, x0); tx <= std::min(Width - 1, x1); ++tx)
      for (int32_t ty = std::max(0, y0); ty <= std::min(Height - 1, y1); ++ty)
        if (test(CellAt(tx, ty))) ++n;
    return n;
  };
  // Water is counted over 6 by 6 tiles, relief over 9 by 13. The raw counts are compared, not
  // their shares, and a tie goes to water.
  const int32_t water =
      count(cx - 3, cx + 2, cy - 3, cy + 2, [](const Cell& c) { return c.Terrain == 80 || c.Terrain == 90; });
  const int32_t relief = count(cx - 4, cx + 4, cy - 6, cy + 6, [](const Cell& c) { return c.Relief != 0; });
  if (relief != 0 && water != 0)
    number += relief > water ? 100 : 200;
  else if (relief != 0)
    number += 100;
  else if (water != 0)
    number += 200;
  int32_t cls = -1;
  for (int32_t k = 0; k <= 4 && cls < 0; ++k) {
    const int32_t n = count(cx - 5, cx + 5, cy - 5, cy + 5, [k](const Cell& c) {
      const Terrain* t = TerrainOf(c.Terrain);
      return t != nullptr && t->Class == k;
    });
    // The divisor is the full 11 by 11 block even where the map edge cuts it. Integer division
    // makes 74 tiles the least that passes: 7400 / 121 is 61, while 7300 / 121 is 60. Two classes
    // can't both pass, so the order of the loop does not matter.
    if (n * 100 / 121 > 60) cls = k;
  }
  // With no dominant class the result is the same as for class 1.
  BattleBackground = number + (cls >= 0 ? cls : 1);
}

// Changes x and y in place. Other map numbers, and positions in none of the areas, leave them
// untouched.
void TTev_Draw::SnapToArrivalPoint(int32_t map, int32_t& x, int32_t& y) const {
  if (map % 1000 != 0 || map < 1000 || map > 6000) return;
  const ArrivalPointTable& table = ArrivalTables[static_cast<size_t>(map / 1000 - 1)];
  for (int32_t i = 0; i < 5; ++i) {
    for (int32_t j = 0; j < 6; ++j) {
      // The map is split into five rows of six areas, each 2112 wide and 1920 high, with a
      // narrower last one at the right. On map 1000, x 5000 and y 2500 fall in column 2, row 1,
      // whose point is tile (108, 54).
      const int32_t left = j * 2112, top = i * 1920;
      const int32_t right = j == 5 ? 12815 : (j + 1) * 2112 - 1;
      const int32_t bottom = (i + 1) * 1920 - 1;
      if (x < left || x >= right || y < top || y >= bottom) continue;
      x = table[static_cast<size_t>(i)][static_cast<size_t>(j)].X * TileSize;
      y = table[static_cast<size_t>(i)][static_cast<size_t>(j)].Y * TileSize;
      return;
    }
  }
}
