#include "ground_map.h"
#include "event_files.h"
#include "demo_districts.h"
#include "demo_labels.h"
#include "glyph_writer.h"

#include "demo_farm.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <tuple>

#include "lzss_encoder.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "le_bytes.h"
#include "platform/record_bytes.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

constexpr size_t kWalkGroup = 1441;
constexpr size_t kWalkBytes = 241 * kWalkGroup;
constexpr size_t kSeaBytes = 38400;
constexpr size_t kPackHead = 124;

uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) & 31) << 11 | ((g >> 2) & 63) << 5 | ((b >> 3) & 31));
}

uint32_t NextRandom(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 16;
}

}  // namespace

GroundMapSpec::GroundMapSpec(uint16_t width, uint16_t height)
    : Width(width), Height(height), Cells(static_cast<size_t>(width) * height), WalkMask(kWalkBytes, 0) {
  for (auto& c : Cells) c = {0, 0, 0, 0, 0};
}

void GroundMapSpec::Block(int32_t cx, int32_t cy, bool blocked) {
  if (cx < 0 || cy < 0 || cx >= 241 * 8 || cy >= static_cast<int32_t>(kWalkGroup)) return;
  uint8_t& byte = WalkMask[static_cast<size_t>(cx / 8) * kWalkGroup + static_cast<size_t>(cy)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (cx % 8));
  byte = blocked ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

void GroundMapSpec::BlockTile(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) Block(x * 3 + i, y * 3 + j);
}

std::vector<uint8_t> GroundMapBytes(const GroundMapSpec& map) {
  std::vector<uint8_t> out;
  PutU16(out, map.Width);
  PutU16(out, map.Height);
  out.push_back(static_cast<uint8_t>(map.StepX + 128));
  out.push_back(static_cast<uint8_t>(map.StepY + 128));
  for (const auto& c : map.Cells) out.insert(out.end(), c.begin(), c.end());
  for (const auto& list : map.Lists) {
    PutU32(out, static_cast<uint32_t>(list.size()));
    for (const GroundObjectPlacement& o : list) {
      PutU32(out, o.Key);
      PutU32(out, static_cast<uint32_t>(o.Column));
      PutU32(out, static_cast<uint32_t>(o.Row));
    }
  }
  out.insert(out.end(), 8, 0);
  out.insert(out.end(), map.WalkMask.begin(), map.WalkMask.end());
  return out;
}

std::vector<uint8_t> GroundMapFile(const GroundMapSpec& map) { return LzssEncode(GroundMapBytes(map), true); }

std::vector<uint8_t> SeaMaskFile(const std::vector<std::pair<int32_t, int32_t>>& seaTiles) {
  std::vector<uint8_t> mask(kSeaBytes, 0);
  for (const auto& [x, y] : seaTiles) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
    mask[static_cast<size_t>(x / 8) * 480 + static_cast<size_t>(y)] |= static_cast<uint8_t>(1 << (x % 8));
  }
  return mask;
}

GroundObjectFiles GroundObjectFilesOf(const std::vector<GroundObjectRecord>& records) {
  GroundObjectFiles files;
  for (const GroundObjectRecord& r : records) {
    const size_t at = files.Pack.size();
    PutU32(files.Index, r.Key);
    PutU32(files.Index, static_cast<uint32_t>(at));
    std::vector<uint8_t> rec(kPackHead, 0);
    const size_t len = std::min<size_t>(r.FileName.size(), 99);
    rec[0] = static_cast<uint8_t>(len);
    std::copy_n(r.FileName.begin(), len, rec.begin() + 1);
    recbytes::PutU32(&rec[100], static_cast<uint32_t>(r.PictureNumber));
    const uint16_t words[] = {r.Width, r.Height, r.AnchorX, r.AnchorY, 255, r.Frames, r.Delay};
    for (size_t i = 0; i < 7; ++i) {
      rec[104 + 2 * i] = static_cast<uint8_t>(words[i]);
      rec[105 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    }
    rec[118] = r.Extra;
    recbytes::PutU32(&rec[119], static_cast<uint32_t>(r.ExtraValue));
    // The walk cells and tile bytes the client skips.
    const size_t cells = static_cast<size_t>(r.Height / 48 * 3) * static_cast<size_t>(r.Width / 48 * 3);
    const size_t tiles = static_cast<size_t>(r.Height / 48) * static_cast<size_t>(r.Width / 48);
    rec.insert(rec.end(), cells + tiles, 0);
    files.Pack.insert(files.Pack.end(), rec.begin(), rec.end());
  }
  return files;
}

std::vector<uint8_t> TerrainTextureJpeg(uint8_t r, uint8_t g, uint8_t b, bool water, int phase, uint32_t seed) {
  constexpr int kW = 480, kH = 384;
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 3);
  uint32_t state = seed;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      int shade = static_cast<int>(NextRandom(state) % 24) - 12;
      if (water) shade += ((x + 2 * y + phase * 16) % 48) < 6 ? 40 : 0;
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(b + shade, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(g + shade, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(r + shade, 0, 255));
    }
  }
  return EncodeJpeg(kW, kH, 3, px, 85);
}

namespace {

// A palette picture of w x h from an index function over a palette.
template <class F>
std::vector<uint8_t> Shape(int32_t w, int32_t h, const std::vector<uint16_t>& palette, F index) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(index(x, y));
  return PalettePicEntry(w, h, 0, 0, palette, idx);
}

constexpr uint16_t kTreeKey = 1000;
constexpr uint16_t kFlowerKey = 100;
constexpr uint16_t kStoneKey = 3290;
constexpr uint16_t kSignKey = 200;
constexpr uint16_t kFlagKey = 201;

// The village's sign and flag and the flag by a district's arrival, drawn
// from a cell above their own, 96 pixels high and 44 across at most.
constexpr std::pair<int32_t, int32_t> kVillageSign{12, 8}, kVillageFlag{20, 12}, kDistrictFlag{18, 5};
// Where the demo character enters the village: where its two roads cross.
constexpr int32_t kVillageArrivalX = 480, kVillageArrivalY = 480;
// The village's trees: among the characters, and by the pond near the
// arrival. A tree's picture (96 x 144) is drawn from 24 pixels left of its
// cell and 96 above it, over whatever stands behind it.
constexpr std::pair<int32_t, int32_t> kVillageTrees[] = {{4, 4},  {16, 5}, {22, 16}, {6, 24}, {18, 30},
                                                         {28, 6}, {54, 20}, {7, 15}, {12, 4}, {21, 8}};

// The name boards: pale wood, 24 pixels high and as wide as the words with
// a margin. A board hangs over each door's house front; by each person's
// stand one stands among the people (drawn by depth, level with the
// person's feet), so a player sees who stands where without resting the
// mouse on anyone.
constexpr uint16_t kBoardKeyBase = 210;
// Keys from 500 on share their descriptors with the keys from 1000 (the
// trees').
constexpr uint16_t kBoardKeyLast = 499;
constexpr int32_t kBoardHeight = 24, kBoardMargin = 6, kBoardMinWidth = 48;
// The part of the view a standing figure covers: up to 24 pixels either
// side of its feet and 76 above them.
constexpr int32_t kFigureHalfWidth = 24, kFigureHeight = 76;
// The gap kept between a board and what it must leave in view.
constexpr int32_t kBoardGap = 4;

int32_t BoardWidth(const std::string& name) {
  return std::max(kBoardMinWidth, LabelPainter::Width(name) + 2 * kBoardMargin);
}

struct PixelRect {
  int32_t Left, Top, Right, Bottom;
  bool Meets(const PixelRect& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
};

PixelRect FigureAt(int32_t x, int32_t y) { return {x - kFigureHalfWidth, y - kFigureHeight, x + kFigureHalfWidth, y}; }

struct PlacedBoard {
  uint16_t Map;
  size_t List;
  std::string Name;
  PixelRect At;
  int32_t Column, Row;
  uint16_t Key = 0;
};

// What the boards of one map must leave in view: every person and the
// player beside each stand (the middle of each side, where a walk up to it
// ends), each door with the cell below it, the arrival and the sign and
// flags.
std::vector<PixelRect> KeptInView(uint16_t mapNumber, const std::vector<TTev_Object>& objects) {
  std::vector<PixelRect> kept;
  const auto decor = [&kept](std::pair<int32_t, int32_t> at) {
    kept.push_back({at.first * 48, at.second * 48 - 48, at.first * 48 + 44, at.second * 48 + 48});
  };
  if (mapNumber == 1000) {
    kept.push_back(FigureAt(kVillageArrivalX, kVillageArrivalY));
    decor(kVillageSign);
    decor(kVillageFlag);
    // A board behind a tree's crown would be half hidden.
    for (const auto& [x, y] : kVillageTrees) kept.push_back({x * 48 - 24, y * 48 - 96, x * 48 + 72, y * 48 + 48});
  } else if (mapNumber == kDemoFarmMap) {
    kept.push_back(FigureAt(kDemoFarmStartX, kDemoFarmStartY));
  } else {
    kept.push_back(FigureAt(kDemoDistrictArrivalX * 48 + 24, kDemoDistrictArrivalY * 48 + 24));
    decor(kDistrictFlag);
  }
  for (const TTev_Object& o : objects) {
    if (o.X < 0) continue;
    if (o.ObjType == MapTriggerArea) {
      kept.push_back({o.X * 48, o.Y * 48, o.X * 48 + 48, o.Y * 48 + 48});
      kept.push_back(FigureAt(o.X * 48 + 24, o.Y * 48 + 72));
      continue;
    }
    if (o.ObjType != MapNpcObject) continue;
    const int32_t cx = o.X * 48, cy = o.Y * 48;
    PixelRect self = FigureAt(cx, cy);
    if (o.Pose == 1 && (o.Point2X != 0 || o.Point2Y != 0)) {
      // A patrol: the whole way to its second point.
      const PixelRect end = FigureAt(o.Point2X * 48, o.Point2Y * 48);
      self = {std::min(self.Left, end.Left), std::min(self.Top, end.Top), std::max(self.Right, end.Right),
              std::max(self.Bottom, end.Bottom)};
    }
    kept.push_back(self);
    // The first open walk cell past the stand's blocked cells on each side.
    const int32_t hw = o.Width / 2, hh = o.Height / 2;
    const int32_t left = (cx - hw + 1) / 16 * 16 - 8, right = ((cx + hw - 1) / 16 + 1) * 16 + 8;
    const int32_t top = (cy - hh + 1) / 16 * 16 - 8, bottom = ((cy + hh - 1) / 16 + 1) * 16 + 8;
    for (const auto& [x, y] : {std::pair{cx, top}, {cx, bottom}, {left, cy}, {right, cy}}) kept.push_back(FigureAt(x, y));
  }
  return kept;
}

// The boards of every demo map, each with its object key: one key for each
// name and anchor (where the picture is drawn from its entry's cell), from
// the first key on.
std::vector<PlacedBoard> PlaceNameBoards() {
  std::vector<uint16_t> maps = {1000};
  for (const DemoDistrict& d : DemoDistricts()) maps.push_back(d.Map);
  maps.push_back(kDemoFarmMap);
  std::vector<PlacedBoard> boards;
  for (uint16_t m : maps) {
    const std::vector<TTev_Object>& objects = DemoMapObjects(m);
    const PixelRect ground = {0, 0, (m == 1000 ? 60 : m == kDemoFarmMap ? kDemoFarmColumns : kDemoDistrictWidth) * 48,
                              (m == 1000 ? 40 : m == kDemoFarmMap ? kDemoFarmRows : kDemoDistrictHeight) * 48};
    std::vector<PixelRect> kept = KeptInView(m, objects);
    const auto fits = [&](const PixelRect& r) {
      if (r.Left < ground.Left || r.Top < ground.Top || r.Right > ground.Right || r.Bottom > ground.Bottom) return false;
      const PixelRect spaced = {r.Left - kBoardGap, r.Top - kBoardGap, r.Right + kBoardGap, r.Bottom + kBoardGap};
      return std::none_of(kept.begin(), kept.end(), [&spaced](const PixelRect& k) { return spaced.Meets(k); });
    };
    // The door boards first: they hang over the house fronts, which nothing
    // else uses.
    for (const TTev_Object& o : objects) {
      if (o.ObjType != MapTriggerArea || o.X < 0 || o.Y < 1) continue;
      const int32_t w = BoardWidth(o.Name), left = o.X * 48 + 24 - w / 2, top = (o.Y - 1) * 48;
      boards.push_back({m, 2, o.Name, {left, top, left + w, top + kBoardHeight}, o.X, o.Y - 1});
      kept.push_back(boards.back().At);
    }
    for (const TTev_Object& o : objects) {
      if (o.ObjType != MapNpcObject || o.X < 0) continue;
      const int32_t w = BoardWidth(o.Name), cx = o.X * 48, cy = o.Y * 48;
      // Above the head, clear of a player beside the stand's top; else by the
      // head on the right or on the left.
      const int32_t high = cy - 40 - kFigureHeight - kBoardGap - kBoardHeight;
      const int32_t level = cy - kFigureHeight - kBoardGap - kBoardHeight;
      const int32_t side = kFigureHalfWidth + kBoardGap;
      const PixelRect choices[] = {{cx - w / 2, high, cx - w / 2 + w, high + kBoardHeight},
                                   {cx + side, level, cx + side + w, level + kBoardHeight},
                                   {cx - side - w, level, cx - side, level + kBoardHeight}};
      const auto at = std::find_if(std::begin(choices), std::end(choices), fits);
      if (at == std::end(choices))
        throw std::logic_error("no place on map " + std::to_string(m) + " for the name board of the person at " +
                               std::to_string(o.X) + "," + std::to_string(o.Y));
      // Its list entry stands on the row above the stand, so that the board is
      // drawn in depth level with the person's feet.
      boards.push_back({m, 1, o.Name, *at, std::max(o.X, (at->Left + 47) / 48), o.Y - 1});
      kept.push_back(*at);
    }
  }
  std::vector<std::tuple<std::string, int32_t, int32_t>> seen;
  for (PlacedBoard& b : boards) {
    const std::tuple<std::string, int32_t, int32_t> look{b.Name, b.Column * 48 - b.At.Left, b.Row * 48 - b.At.Top};
    auto it = std::find(seen.begin(), seen.end(), look);
    if (it == seen.end()) it = seen.insert(seen.end(), look);
    b.Key = static_cast<uint16_t>(kBoardKeyBase + (it - seen.begin()));
    if (b.Key > kBoardKeyLast) throw std::logic_error("more name boards than board keys");
  }
  return boards;
}

const std::vector<PlacedBoard>& NameBoards() {
  static const std::vector<PlacedBoard> boards = PlaceNameBoards();
  return boards;
}


bool InLake(int32_t x, int32_t y) {
  const double dx = (x - 40) / 9.0, dy = (y - 26) / 6.0;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

void HangNameBoards(GroundMapSpec& map, uint16_t mapNumber) {
  for (const PlacedBoard& b : NameBoards())
    if (b.Map == mapNumber) map.Lists[b.List].push_back({b.Key, b.Column, b.Row});
}

GroundMapSpec DemoGroundMap() {
  GroundMapSpec map(60, 40);
  map.StepX = 1;
  map.StepY = 0;
  for (int32_t x = 0; x < 60; ++x) {
    for (int32_t y = 0; y < 40; ++y) {
      auto& c = map.Cell(x, y);
      c = {44, 0, 0, 0, 0};  // grass
      if (y == 10 || x == 10) c[0] = 20;  // the road cross
      if (x >= kDemoEventSparringColumn && x < kDemoEventSparringColumn + kDemoEventSparringTiles &&
          y >= kDemoEventSparringRow && y < kDemoEventSparringRow + kDemoEventSparringTiles)
        c[0] = 20;  // the event sparring square
      if (InLake(x, y)) {
        c[0] = 80;
        map.BlockTile(x, y);
      }
    }
  }
  // The lake's shore carries coast pieces.
  for (int32_t x = 0; x < 60; ++x) {
    for (int32_t y = 0; y < 40; ++y) {
      if (InLake(x, y)) continue;
      bool shore = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) shore = shore || InLake(x + dx, y + dy);
      if (shore) map.Cell(x, y)[4] = static_cast<uint8_t>(4 + (x + y) % 3);
    }
  }
  // A ridge in the north-east.
  for (int32_t x = 48; x <= 57; ++x) {
    for (int32_t y = 2; y <= 6; ++y) {
      map.Cell(x, y)[3] = static_cast<uint8_t>(4 + x % 3);
      map.BlockTile(x, y);
    }
  }
  // Trees stand among the characters; flowers and a stone lie flat; a sign
  // and a flag hang over everyone.
  for (const auto& [x, y] : kVillageTrees) {
    map.Lists[1].push_back({kTreeKey, x, y});
    map.BlockTile(x, y);
  }
  for (int32_t i = 0; i < 12; ++i) map.Lists[0].push_back({kFlowerKey, 2 + (i * 7) % 50, 14 + (i * 5) % 22});
  map.Lists[0].push_back({kStoneKey, 30, 30});
  map.Lists[2].push_back({kSignKey, kVillageSign.first, kVillageSign.second});
  map.Lists[3].push_back({kFlagKey, kVillageFlag.first, kVillageFlag.second});
  // A pond with its shore and water lilies, a rocky knoll and rocks near
  // the place the demo character enters (the trees there are above).
  const auto inPond = [](int32_t x, int32_t y) {
    const int dx = x - 16, dy = y - 14;
    return dx * dx * 4 + dy * dy * 9 <= 36;
  };
  for (int32_t x = 11; x <= 21; ++x)
    for (int32_t y = 11; y <= 17; ++y) {
      if (inPond(x, y)) {
        map.Cell(x, y)[0] = 80;
        map.BlockTile(x, y);
        continue;
      }
      bool shore = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) shore = shore || inPond(x + dx, y + dy);
      if (shore) map.Cell(x, y)[4] = static_cast<uint8_t>(4 + (x + y) % 3);
    }
  for (const auto& [x, y] : {std::pair{15, 14}, {17, 13}, {16, 15}}) map.Lists[0].push_back({kDemoLilyKey, x, y});
  for (int32_t x = 2; x <= 5; ++x)
    for (int32_t y = 6; y <= 7; ++y) {
      map.Cell(x, y)[3] = static_cast<uint8_t>(4 + x % 3);
      map.BlockTile(x, y);
    }
  for (const auto& [x, y] : {std::pair{8, 12}, {19, 18}, {13, 6}}) map.Lists[0].push_back({kStoneKey, x, y});
  BlockVillageStands(map, DemoMapObjects(1000));
  HangNameBoards(map, 1000);
  return map;
}

GroundMapSpec DemoDistrictGround(uint16_t district) {
  GroundMapSpec map(kDemoDistrictWidth, kDemoDistrictHeight);
  map.StepX = 1;
  map.StepY = 0;
  const bool harbour = district == kDemoHarbourDistrictMap;
  const auto water = [harbour](int32_t y) { return harbour && y >= 19; };
  for (int32_t x = 0; x < map.Width; ++x)
    for (int32_t y = 0; y < map.Height; ++y) {
      auto& c = map.Cell(x, y);
      c = {44, 0, 0, 0, 0};  // grass
      // The road down from the door and the lanes between the rows.
      if ((x == kDemoDistrictBackX && y > kDemoDistrictBackY) || ((y == 10 || y == 14 || y == 18) && x >= 2 && x < map.Width - 2))
        c[0] = 20;
      if (water(y)) {
        c[0] = 80;
        map.BlockTile(x, y);
      } else if (water(y + 1)) {
        c[4] = static_cast<uint8_t>(4 + (x + y) % 3);
      }
    }
  // Trees along the top and, but for the harbour's shore, the bottom;
  // flowers between the stands.
  for (int32_t x : {2, 6, 10, 22, 26, 30}) {
    map.Lists[1].push_back({kTreeKey, x, 1});
    map.BlockTile(x, 1);
    if (!harbour) {
      map.Lists[1].push_back({kTreeKey, x, 20});
      map.BlockTile(x, 20);
    }
  }
  for (int32_t i = 0; i < 8; ++i) map.Lists[0].push_back({kFlowerKey, 2 + (i * 7) % 28, 6 + (i * 5) % 12});
  map.Lists[3].push_back({kFlagKey, kDistrictFlag.first, kDistrictFlag.second});
  BlockVillageStands(map, DemoMapObjects(district));
  HangNameBoards(map, district);
  return map;
}

void BlockVillageStands(GroundMapSpec& map, const std::vector<TTev_Object>& objects) {
  for (const TTev_Object& o : objects) {
    if (o.X < 0) continue;
    if (o.ObjType == MapNpcObject) {
      // The centred area holds the points strictly within half its size of
      // the object's cell corner.
      const int32_t cx = o.X * 48, cy = o.Y * 48;
      const int32_t hw = o.Width / 2, hh = o.Height / 2;
      for (int32_t wx = (cx - hw + 1) / 16; wx <= (cx + hw - 1) / 16; ++wx)
        for (int32_t wy = (cy - hh + 1) / 16; wy <= (cy + hh - 1) / 16; ++wy) map.Block(wx, wy);
    } else if (o.ObjType == MapTriggerArea) {
      for (const auto& [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}}) {
        const int32_t x = o.X + dx, y = o.Y + dy;
        if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) continue;
        map.Lists[0].push_back({kStoneKey, x, y});
        map.BlockTile(x, y);
      }
    }
  }
}

void WriteDemoGroundMap(const fs::path& dir, const std::string& fontFile) {
  const GroundMapSpec map = DemoGroundMap();
  MrgWriter maps;
  maps.Add("1000", GroundMapFile(map));
  for (const DemoDistrict& d : DemoDistricts()) maps.Add(std::to_string(d.Map), GroundMapFile(DemoDistrictGround(d.Map)));
  WriteGameArchive(dir, "pic\\MapMrg5.mrg", maps);
  std::vector<std::pair<int32_t, int32_t>> sea;
  for (int32_t x = 0; x < map.Width; ++x)
    for (int32_t y = 0; y < map.Height; ++y)
      if (InLake(x, y)) sea.push_back({x, y});
  MrgWriter seas;
  seas.Add("1000", SeaMaskFile(sea));
  std::vector<std::pair<int32_t, int32_t>> shore;
  for (int32_t x = 0; x < kDemoDistrictWidth; ++x)
    for (int32_t y = 19; y < kDemoDistrictHeight; ++y) shore.push_back({x, y});
  seas.Add(std::to_string(kDemoHarbourDistrictMap), SeaMaskFile(shore));
  WriteGameArchive(dir, "dat\\SeaBK.mrg", seas);

  // Object descriptors and their pictures.
  std::vector<GroundObjectRecord> records = {
      {kFlowerKey, "DemoFlower.bmp", 100, 48, 48, 0, 0},
      {kDemoLilyKey, "DemoLily.bmp", 101, 48, 48, 0, 0},
      {kSignKey, "DemoSign.bmp", 200, 48, 96, 0, 48},
      {kFlagKey, "DemoFlag.bmp", 201, 48, 96, 0, 48},
      {kTreeKey, "DemoTree.bmp", 1000, 96, 144, 24, 96},
      {kStoneKey, "DemoStone.bmp", 3290, 48, 48, 0, 0},
  };
  for (GroundObjectRecord& r : DemoFarmObjectRecords()) records.push_back(std::move(r));
  // One picture a board key, drawn from its list entry's cell less the
  // anchor.
  std::vector<const PlacedBoard*> boards;
  for (const PlacedBoard& b : NameBoards()) {
    if (std::any_of(boards.begin(), boards.end(), [&b](const PlacedBoard* k) { return k->Key == b.Key; })) continue;
    boards.push_back(&b);
    records.push_back({b.Key, "DemoBoard" + std::to_string(b.Key) + ".bmp", b.Key,
                       static_cast<uint16_t>(b.At.Right - b.At.Left), static_cast<uint16_t>(kBoardHeight),
                       static_cast<uint16_t>(b.Column * 48 - b.At.Left), static_cast<uint16_t>(b.Row * 48 - b.At.Top)});
  }
  const GroundObjectFiles objects = GroundObjectFilesOf(records);
  fs::create_directories(dir / "pic");
  WriteFileBytes(dir / "pic" / "Comt2.Pos", objects.Index);
  WriteFileBytes(dir / "pic" / "S02.pak", objects.Pack);
  const std::vector<uint16_t> palette = {0,
                                         Rgb565(40, 110, 40),    // leaves
                                         Rgb565(100, 70, 40),    // bark, wood
                                         Rgb565(230, 200, 60),   // petals
                                         Rgb565(140, 140, 150),  // stone
                                         Rgb565(200, 40, 40),    // cloth
                                         Rgb565(245, 235, 210),  // paper
                                         Rgb565(60, 150, 70),    // lily pad
                                         Rgb565(240, 150, 190)};  // lily blossom
  MrgWriter com;
  com.Add("DemoTree", Shape(96, 144, palette, [](int x, int y) {
    const int dx = x - 48, dy = y - 52;
    if (dx * dx + dy * dy < 44 * 44) return 1;
    return (x >= 40 && x < 56 && y >= 80) ? 2 : 0;
  }));
  com.Add("DemoFlower", Shape(48, 48, palette, [](int x, int y) {
    const int dx = (x % 16) - 8, dy = (y % 16) - 8;
    return dx * dx + dy * dy < 12 ? 3 : 0;
  }));
  // Two round pads with a notch, one carrying a pink blossom.
  com.Add("DemoLily", Shape(48, 48, palette, [](int x, int y) {
    const int bx = x - 30, by = y - 20;
    if (bx * bx + by * by < 14) return 8;
    for (const auto& [cx, cy, r] : {std::tuple{18, 28, 11}, std::tuple{32, 22, 9}}) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy < r * r && !(dx > 0 && dy < 0 && dx > -dy * 3)) return 7;
    }
    return 0;
  }));
  com.Add("DemoStone", Shape(48, 48, palette, [](int x, int y) {
    const int dx = x - 24, dy = y - 28;
    return dx * dx + 2 * dy * dy < 300 ? 4 : 0;
  }));
  com.Add("DemoSign", Shape(48, 96, palette, [](int x, int y) {
    if (y < 40 && x >= 4 && x < 44) return 6;
    return (x >= 21 && x < 27) ? 2 : 0;
  }));
  com.Add("DemoFlag", Shape(48, 96, palette, [](int x, int y) {
    if (x < 4) return 2;
    return (y < 32 && x < 40) ? 5 : 0;
  }));
  // Plain coloured sheets: coast and relief pieces, and the blend masks
  // (0xFFFF lets the neighbour through, 0 keeps the tile's own ground).
  // Coast pieces: sand scattered over the shore, open between the grains.
  com.Add("Coast", Shape(144, 2976, {0, Rgb565(200, 190, 140), Rgb565(170, 160, 110)}, [](int x, int y) {
    const int v = (x * 7 + y * 13 + (x / 5) * (y / 7)) % 11;
    return v < 2 ? 1 : v < 4 ? 2 : 0;
  }));
  // Relief pieces: a boulder in every 48-pixel cell, lit from the top left.
  com.Add("Mt1", Shape(432, 2112, {0, Rgb565(150, 130, 105), Rgb565(95, 80, 62)}, [](int x, int y) {
    const int dx = x % 48 - 24, dy = y % 48 - 26;
    if (dx * dx + dy * dy >= 21 * 21) return 0;
    return dx + dy < 0 ? 1 : 2;
  }));
  // The name boards: pale wood with a dark rim and the name in the game's
  // font (a pattern when no font file is given).
  const auto writeBoards = [&](GlyphSource& glyphs) {
    const LabelPainter painter(glyphs);
    std::vector<uint16_t> wood = palette;
    const auto inkIndex = static_cast<int>(wood.size());
    wood.push_back(Rgb565(50, 30, 15));
    for (const PlacedBoard* b : boards) {
      const int32_t w = b->At.Right - b->At.Left;
      const int32_t ox = (w - LabelPainter::Width(b->Name)) / 2;
      const int32_t oy = (kBoardHeight - LabelPainter::kCellHeight) / 2;
      std::vector<bool> inked(static_cast<size_t>(w * kBoardHeight), false);
      for (const auto& [dx, dy] : painter.InkOf(b->Name)) {
        const int32_t x = ox + dx, y = oy + dy;
        if (x >= 0 && y >= 0 && x < w && y < kBoardHeight) inked[static_cast<size_t>(y * w + x)] = true;
      }
      com.Add("DemoBoard" + std::to_string(b->Key), Shape(w, kBoardHeight, wood, [&](int x, int y) {
        if (inked[static_cast<size_t>(y * w + x)]) return inkIndex;
        return x < 2 || y < 2 || x >= w - 2 || y >= kBoardHeight - 2 ? 2 : 6;
      }));
    }
  };
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    writeBoards(glyphs);
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    writeBoards(glyphs);
  }
  WriteGameArchive(dir, "pic\\Tev_Com.mrg", com);
  MrgWriter com5;
  com5.Add("Mask3", Shape(480, 384, {0, 0xFFFF}, [](int x, int y) {
    // Row r holds the mask of the neighbour in direction 7 - r (0 up-left,
    // 1 up, 2 up-right, 3 left, 4 right, 5 down-left, 6 down, 7 down-right):
    // a ragged band along its side or corner lets it through.
    static constexpr int kStep[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const int n = 7 - y / 48, lx = x % 48, ly = y % 48;
    const int sx = kStep[n][0], sy = kStep[n][1];
    const int ex = sx < 0 ? lx : 47 - lx, ey = sy < 0 ? ly : 47 - ly;
    const int reach = 9 + (lx * 7 + ly * 13) % 5;
    if (sx != 0 && sy != 0) return ex * ex + ey * ey < reach * reach ? 1 : 0;
    return (sx != 0 ? ex : ey) < reach ? 1 : 0;
  }));
  WriteGameArchive(dir, "pic\\Tev_Com5.mrg", com5);

  // Textures: the map's terrains, and the default dirt.
  MrgWriter textures;
  textures.Add("Grass1", TerrainTextureJpeg(70, 140, 60, false, 0, 1));
  textures.Add("Road1", TerrainTextureJpeg(170, 140, 100, false, 0, 2));
  for (int phase = 0; phase < 3; ++phase)
    textures.Add("Water" + std::to_string(phase + 1), TerrainTextureJpeg(40, 90, 170, true, phase, 3 + phase));
  WriteGameArchive(dir, "pic\\Tev_J5.mrg", textures);
  MrgWriter dirt;
  dirt.Add("Dirt1", TerrainTextureJpeg(130, 100, 70, false, 0, 9));
  WriteGameArchive(dir, "pic\\Tev_J.mrg", dirt);
}

void WriteGroundSeeds(const fs::path& dir) {
  GroundMapSpec small(4, 3);
  small.Cell(1, 1) = {80, 1, 0, 4, 5};
  small.Lists[0] = {{3290, 1, 1}};
  small.Lists[1] = {{1000, 2, 2}};
  small.BlockTile(3, 2);
  fs::create_directories(dir / "ground_map");
  WriteFileBytes(dir / "ground_map" / "small.map", GroundMapFile(small));
  fs::create_directories(dir / "sea_mask");
  WriteFileBytes(dir / "sea_mask" / "lake.sea", SeaMaskFile({{0, 0}, {5, 7}, {639, 479}}));
  WriteFileBytes(dir / "sea_mask" / "short.sea", {0xFF, 0x01});
  const GroundObjectFiles objects =
      GroundObjectFilesOf({{1000, "Tree.bmp", 1, 96, 144, 24, 96}, {3290, "Stone.bmp", 2}, {9999, "Flag", 3}});
  fs::create_directories(dir / "object_index");
  WriteFileBytes(dir / "object_index" / "three.pos", objects.Index);
  fs::create_directories(dir / "object_pack");
  WriteFileBytes(dir / "object_pack" / "three.pak", objects.Pack);
}

Command GroundMapCommand() {
  return {"groundmap",
          "groundmap OUTDIR  (the demo ground map 1000: map, sea mask, object files and pictures, textures, sheets)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder groundmap OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoGroundMap(argv[0]);
            return 0;
          }};
}

Command GroundSeedsCommand() {
  return {"ground-seeds", "ground-seeds DIR  (seeds of the ground map, sea mask and object file fuzz targets)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder ground-seeds DIR\n", stderr);
              return 2;
            }
            WriteGroundSeeds(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
