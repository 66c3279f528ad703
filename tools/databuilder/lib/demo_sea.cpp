#include "demo_sea.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "role_sprites.h"
#include "ship_tables.h"
#include "tables.h"
#include "world/map/tev_objarray.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

constexpr uint8_t kWater = 80;
constexpr uint8_t kGrass = 44;

bool OnIsland(int32_t x, int32_t y) {
  return x >= kDemoIslandLeft && x <= kDemoIslandRight && y >= kDemoIslandTop && y <= kDemoIslandBottom;
}

// A small integer hash for the speckles of the effects: the same picture on
// every run.
uint32_t Noise(int32_t x, int32_t y, int32_t z) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// A palette picture of w x h from an index function.
template <class F>
std::vector<uint8_t> PaletteShape(int32_t w, int32_t h, const std::vector<uint16_t>& palette, F index) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(index(x, y));
  return PalettePicEntry(w, h, 0, 0, palette, idx);
}

// ---- effect strips: frames stacked top to bottom ----

// The shared palette of the effects: 1..8 fire from dark red to white,
// 9..12 water from deep blue to foam, 13..15 wood, 16 rain, 17 smoke.
const std::vector<uint16_t>& EffectPalette() {
  static const std::vector<uint16_t> p = {
      0,
      Rgb(120, 20, 10),  Rgb(170, 40, 10),  Rgb(210, 70, 10),   Rgb(240, 110, 20), Rgb(250, 150, 30),
      Rgb(255, 190, 60), Rgb(255, 225, 120), Rgb(255, 250, 220), Rgb(30, 70, 140),  Rgb(70, 120, 190),
      Rgb(150, 190, 230), Rgb(235, 245, 255), Rgb(90, 60, 30),    Rgb(130, 90, 45),  Rgb(170, 125, 70),
      Rgb(120, 130, 150), Rgb(70, 70, 70)};
  return p;
}

// A burst of fire: a ball that grows, burns bright and breaks into flames
// that fade; t runs 0..1 over the strip. Additive drawing makes the black
// background vanish.
int FireIndex(int32_t x, int32_t y, int32_t w, int32_t h, double t, int32_t frame) {
  const double cx = w / 2.0, cy = h * 0.6;
  const double rx = w * (0.15 + 0.35 * std::min(1.0, t * 2)), ry = h * (0.15 + 0.4 * std::min(1.0, t * 2));
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  // Flames lick upward: the top of the ball is ragged.
  const double rag = 0.25 * static_cast<double>(Noise(x / 6, y / 9, frame) % 100) / 100.0;
  const double d = std::sqrt(dx * dx + dy * dy) + (dy < 0 ? rag : 0);
  if (d >= 1.0) return 0;
  const double heat = (1.0 - d) * (1.1 - 0.8 * t);
  const int level = static_cast<int>(heat * 9);
  if (level <= 0) return t > 0.6 && Noise(x, y, frame) % 7 == 0 ? 17 : 0;
  return std::clamp(level, 1, 8);
}

// A column of water thrown up and falling back.
int SplashIndex(int32_t x, int32_t y, int32_t w, int32_t h, double t, int32_t frame) {
  const double rise = t < 0.5 ? t * 2 : 2 - t * 2;
  const double top = h * (1.0 - 0.9 * rise);
  const double half = w * (0.2 + 0.3 * t);
  const double dx = std::abs(x - w / 2.0);
  if (y < top || dx > half * (0.4 + 0.6 * (y - top) / std::max(1.0, h - top))) return 0;
  const uint32_t n = Noise(x / 2, y / 3, frame) % 10;
  return n < 3 ? 12 : n < 6 ? 11 : n < 8 ? 10 : 0;
}

// Planks and splinters flying out from the middle.
int DebrisIndex(int32_t x, int32_t y, int32_t w, int32_t h, double t, int32_t frame) {
  const double cx = w / 2.0, cy = h / 2.0;
  const double r = std::hypot(x - cx, y - cy) / (w / 2.0);
  if (r > 0.2 + 0.8 * t || r < 0.6 * t) return 0;
  if (Noise(x / 5, y / 5, frame) % 9 != 0) return r < 0.3 && t < 0.4 ? FireIndex(x, y, w, h, t, frame) : 0;
  return 13 + static_cast<int>(Noise(x / 5, y / 5, 99) % 3);
}

template <class F>
std::vector<uint8_t> Strip(int32_t w, int32_t h, int32_t frames, F index) {
  return PaletteShape(w, h * frames, EffectPalette(), [&](int32_t x, int32_t y) {
    const int32_t f = y / h;
    const double t = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
    return index(x, y % h, w, h, t, f);
  });
}

// Rain: slanted streaks, shifted a little from picture to picture.
std::vector<uint8_t> RainPicture(int32_t n) {
  return PaletteShape(300, 120, EffectPalette(), [n](int32_t x, int32_t y) {
    const int32_t u = x + y / 3 + n * 7;
    return (u % 37 == 0 && Noise(u / 37, (y + n * 11) / 14, 5) % 3 == 0) ? 16 : 0;
  });
}

// ---- ship lights: light values 0..256, brightest in the middle ----

std::vector<uint8_t> LightPicture(int32_t w, int32_t h, double strength) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double d = std::sqrt(dx * dx + dy * dy);
      px[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(d >= 1.0 ? 0 : std::lround(256 * strength * (1 - d)));
    }
  }
  return PlainPicEntry(w, h, px);
}

// ---- ship sprites ----

// Screen vectors of the eight directions (0 up, counter-clockwise).
constexpr std::array<std::array<int, 2>, 8> kDirections = {
    {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};

enum : uint8_t { kHull = 1, kDeck, kSail, kMast, kFoam, kSmoke, kDark, kWaterLine, kFlag };

struct HullLook {
  int32_t Length;
  uint16_t Sail;
  bool Damaged;
  bool Sinking;
};

Palette256 ShipPalette(const HullLook& look) {
  Palette256 p{};
  p[kHull] = look.Damaged ? Rgb(80, 50, 30) : Rgb(120, 75, 35);
  p[kDeck] = look.Damaged ? Rgb(120, 95, 60) : Rgb(190, 150, 95);
  p[kSail] = look.Damaged ? Rgb(150, 140, 120) : look.Sail;
  p[kMast] = Rgb(70, 45, 20);
  p[kFoam] = Rgb(230, 240, 250);
  p[kSmoke] = Rgb(60, 60, 60);
  p[kDark] = Rgb(30, 20, 10);
  p[kWaterLine] = Rgb(40, 80, 140);
  p[kFlag] = Rgb(200, 30, 30);
  return p;
}

// One frame of a ship seen from above at an angle: a pointed hull along the
// direction, a deck, a mast with a square sail facing the viewer, foam at
// the bow that comes and goes with the frame.
SpriteFrame ShipFrame(const HullLook& look, int32_t direction, int32_t frame) {
  const int32_t len = look.Length, beam = len / 3;
  const int32_t w = len + 40, h = len * 2 / 3 + 90;
  const double cx = w / 2.0, cy = h - len / 3.0 - 20;
  double ux = kDirections[static_cast<size_t>(direction)][0], uy = kDirections[static_cast<size_t>(direction)][1] * 0.6;
  const double n = std::hypot(ux, uy);
  ux /= n, uy /= n;
  const int32_t bob = (frame % 4 == 1 || frame % 4 == 2) ? 1 : 0;
  const int32_t mastH = len * 2 / 3, sailW = static_cast<int32_t>(len * (0.25 + 0.2 * std::abs(uy)));
  return ShapeFrame(static_cast<int16_t>(-w / 2), static_cast<int16_t>(-(cy + bob)), static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), [&](int c, int r) -> uint8_t {
                      const double px = c - cx, py = r - cy - bob;
                      // Ship coordinates: along the keel (bow positive) and across it.
                      const double along = px * ux + py * uy, across = -px * uy + py * ux;
                      const double half = len / 2.0;
                      if (look.Sinking) {
                        // Only the stern and the mast top show above the water.
                        if (py > 0 && std::abs(px) < len / 4.0 && py < 8) return py > 5 ? kWaterLine : kHull;
                        if (std::abs(px + 6) < 2 && py <= 0 && py > -mastH / 2) return kMast;
                        if (std::abs(px) < len / 3.0 && py >= 6 && py < 12 && (c + r) % 3 == 0) return kFoam;
                        return 0;
                      }
                      // The sail and mast stand above the middle of the deck.
                      if (std::abs(px) < 2 && py < 0 && py > -mastH) return kMast;
                      if (std::abs(px) < sailW / 2.0 && py < -mastH / 4.0 && py > -mastH * 0.85) {
                        if (look.Damaged && Noise(c / 4, r / 4, 1) % 4 == 0) return 0;  // torn
                        return kSail;
                      }
                      if (py < -mastH && py > -mastH - 8 && px > 0 && px < 12) return kFlag;
                      if (along > half || along < -half) {
                        // Foam curls off the bow.
                        const bool bowFoam = along > half && along < half + 10 && std::abs(across) < beam / 2.0 &&
                                             frame % 2 == 0 && (c + r) % 2 == 0;
                        return bowFoam ? kFoam : 0;
                      }
                      const double taper = along > half / 3 ? (half - along) / (half * 2 / 3) : 1.0;
                      const double width = beam / 2.0 * std::max(0.1, taper);
                      if (std::abs(across) > width) return 0;
                      if (look.Damaged && Noise(c / 6, r / 6, 2) % 5 == 0) return kSmoke;
                      return std::abs(across) > width - 3 ? kHull : (std::abs(along) < 3 ? kDark : kDeck);
                    });
}

std::vector<uint8_t> ShipSprite(const HullLook& look) {
  const int32_t frames = look.Sinking ? 1 : 4;
  std::vector<SpriteFrame> all;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < frames; ++f) all.push_back(ShipFrame(look, look.Sinking ? 0 : d, f));
  return BuildSpriteFrameEntry(ShipPalette(look), all);
}

}  // namespace

NpcRecord DemoFerrymanRecord() {
  NpcRecord r;
  r.SetId(kDemoFerrymanId);
  r.SetName("渡口船夫");
  r.SetFigure(10001);
  return r;
}

void AddDemoFerryman(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  // The client asks the server, whose answer takes the player to sea.
  AddDemoServerEvent(pack, kDemoFerrymanEvent, kDemoFerrymanText);
  objects.push_back(DemoDistrictObject(kDemoFerrymanSlot, MapNpcObject, kDemoFerrymanId,
                               "渡口船夫", {kDemoFerrymanEvent}));
  texts.push_back({kDemoFerrymanText, "渡口船夫：船已备好，客官坐稳了，这就出海！"});
}

void AddSeaPictures(std::vector<NamedPicture>& pictures) {
  // Cannon balls: four frames of 21 pixels side by side in bands of 17 rows
  // (kinds 5, 6, 2, kind 4's band, 1, 3), then the shadow band.
  NamedPicture balls = Filled("seaf64", 84, 136, 0);
  const uint16_t bands[7] = {Rgb(90, 90, 100),  Rgb(200, 80, 40),  Rgb(60, 60, 60), Rgb(220, 200, 60),
                             Rgb(120, 60, 160), Rgb(40, 40, 40),   Rgb(230, 120, 30)};
  for (int32_t band = 0; band < 7; ++band) {
    for (int32_t f = 0; f < 4; ++f) {
      for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
          const double dx = x - 10.5, dy = y - 8.5;
          const double d = std::hypot(dx, dy);
          const bool spark = d < 8 && d >= 5 && Noise(x, y, f) % 5 == 0;
          if (d < 5 || spark)
            balls.pixels[static_cast<size_t>(band * 17 + y) * 84 + f * 21 + x] =
                d < 2 && dx < 0 ? Rgb(230, 230, 230) : bands[band];
        }
      }
    }
  }
  // The shadow: a flat dark ellipse at (0, 119)-(21, 136).
  for (int32_t y = 0; y < 17; ++y)
    for (int32_t x = 0; x < 21; ++x)
      if (std::pow((x - 10.5) / 9, 2) + std::pow((y - 8.5) / 4, 2) < 1)
        balls.pixels[static_cast<size_t>(119 + y) * 84 + x] = Rgb(20, 30, 50);
  pictures.push_back(std::move(balls));
  NamedPicture flag = Filled("seaf78", 28, 30, 0);
  Box(flag, 2, 0, 4, 30, Rgb(70, 45, 20));
  Box(flag, 4, 2, 26, 16, Rgb(20, 20, 20));
  Box(flag, 12, 6, 18, 12, Rgb(235, 235, 235));
  pictures.push_back(std::move(flag));
}

GroundMapSpec DemoSeaMap() {
  GroundMapSpec map(kDemoSeaColumns, kDemoSeaRows);
  map.StepX = 1;
  map.StepY = 1;
  for (int32_t x = 0; x < kDemoSeaColumns; ++x) {
    for (int32_t y = 0; y < kDemoSeaRows; ++y) {
      auto& c = map.Cell(x, y);
      c = {kWater, 0, 0, 0, 0};
      if (OnIsland(x, y)) {
        c[0] = kGrass;
        map.BlockTile(x, y);
      }
    }
  }
  // The island's edge carries coast pieces.
  for (int32_t x = kDemoIslandLeft; x <= kDemoIslandRight; ++x)
    for (int32_t y = kDemoIslandTop; y <= kDemoIslandBottom; ++y)
      if (x == kDemoIslandLeft || x == kDemoIslandRight || y == kDemoIslandTop || y == kDemoIslandBottom)
        map.Cell(x, y)[4] = static_cast<uint8_t>(4 + (x + y) % 3);
  return map;
}

std::vector<std::pair<int32_t, int32_t>> DemoSeaMaskTiles() {
  std::vector<std::pair<int32_t, int32_t>> tiles;
  for (int32_t x = kDemoIslandLeft; x <= kDemoIslandRight; ++x)
    for (int32_t y = kDemoIslandTop; y <= kDemoIslandBottom; ++y) tiles.push_back({x, y});
  return tiles;
}

void WriteDemoSea(const fs::path& dir) {
  // The map and its mask, in archives of their own beside map 1000's.
  MrgWriter maps;
  maps.Add(std::to_string(kDemoSeaMap), GroundMapFile(DemoSeaMap()));
  WriteGameArchive(dir, "pic\\MapMrg6.mrg", maps);
  MrgWriter seas;
  seas.Add(std::to_string(kDemoSeaMap), SeaMaskFile(DemoSeaMaskTiles()));
  WriteGameArchive(dir, "dat\\SeaBK1.mrg", seas);
  // The coast maps take their water from "water7".."water9" and their coast
  // pieces from "Coast2".
  MrgWriter water;
  for (int phase = 0; phase < 3; ++phase)
    water.Add("water" + std::to_string(phase + 7), TerrainTextureJpeg(25, 70, 150, true, phase, 21 + phase));
  WriteGameArchive(dir, "pic\\Tev_J4.mrg", water);
  MrgWriter coast;
  coast.Add("Coast2", PaletteShape(144, 2976, {0, Rgb(215, 200, 150), Rgb(235, 240, 245)}, [](int x, int y) {
    const int v = (x * 5 + y * 11 + (x / 4) * (y / 6)) % 13;
    return v < 2 ? 1 : v < 3 ? 2 : 0;
  }));
  WriteGameArchive(dir, "pic\\Tev_Com4.mrg", coast);

  // Ship sprites: the moving frames serve the ships at rest too.
  MrgWriter sprites;
  const struct {
    int32_t Id;
    HullLook Look;
  } ships[] = {
      {20601, {70, Rgb(240, 240, 230), false, false}},  {20602, {76, Rgb(200, 220, 240), false, false}},
      {20603, {100, Rgb(240, 230, 200), false, false}}, {20604, {108, Rgb(230, 200, 200), false, false}},
      {20605, {130, Rgb(245, 235, 210), false, false}}, {20606, {138, Rgb(210, 210, 230), false, false}},
      {20607, {134, 0, true, false}},                   {20608, {104, 0, true, false}},
      {20609, {72, 0, true, false}},                    {41094, {134, 0, true, true}},
      {41095, {90, 0, true, true}},
  };
  for (const auto& s : ships)
    sprites.Add("role\\" + std::to_string(s.Id) + (s.Look.Sinking ? "s" : "w") + ".cp", ShipSprite(s.Look));
  WriteGameArchive(dir, "role\\npc23.mrg", sprites);

  // Effects of the sea battle.
  MrgWriter effects;
  effects.Add("Ammu01", Strip(70, 50, 9, FireIndex));
  effects.Add("Ammu02", Strip(230, 210, 15, FireIndex));
  effects.Add("Ammu03", Strip(250, 210, 18, FireIndex));
  effects.Add("BigW", Strip(78, 105, 6, SplashIndex));
  effects.Add("MinW", Strip(58, 85, 6, SplashIndex));
  effects.Add("SmlW", Strip(23, 48, 6, SplashIndex));
  for (int32_t n = 1; n <= 5; ++n) effects.Add("rain0" + std::to_string(n), RainPicture(n));
  WriteGameArchive(dir, "pic\\MirShip.mrg", effects);
  MrgWriter wrecks;
  wrecks.Add("mwood", Strip(248, 247, 6, DebrisIndex));
  wrecks.Add("bwood", Strip(320, 320, 8, DebrisIndex));
  wrecks.Add("bfire3", Strip(120, 180, 11, FireIndex));
  wrecks.Add("bfire5", Strip(110, 110, 11, FireIndex));
  WriteGameArchive(dir, "pic\\MirShip01.mrg", wrecks);
  // Night lights of the three hull sizes, two flickers each.
  MrgWriter lights;
  const struct {
    const char* Name;
    int32_t W, H;
  } lamps[] = {{"AFire", 270, 224}, {"BFire", 220, 224}, {"CFire", 214, 114}};
  for (const auto& l : lamps) {
    lights.Add(std::string(l.Name) + "1", LightPicture(l.W, l.H, 0.9));
    lights.Add(std::string(l.Name) + "2", LightPicture(l.W, l.H, 0.75));
  }
  WriteGameArchive(dir, "pic\\BWFire.mrg", lights);

  WriteTableFile(dir, "dat\\ShipItem.dat", ShipItemFileBytes(DemoShipItems()));
  WriteTableFile(dir, "dat\\SerShip.Dat", SerShipFileBytes(DemoSerShips()));
}

}  // namespace databuilder
