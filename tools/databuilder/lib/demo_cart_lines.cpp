#include "demo_cart_lines.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "cart_line_files.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "platform/record_bytes.h"
#include "role_sprites.h"
#include "scene_map.h"
#include "tables.h"
#include "widget_pictures.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

// The demo's ground maps have cells of 48 pixels; a point in the middle of
// a cell.
constexpr uint16_t Px(int32_t cell) { return static_cast<uint16_t>(cell * 48 + 24); }

CartStation Station(uint16_t id, uint16_t x, uint16_t y, uint16_t ax, uint16_t ay) {
  CartStation s;
  s.Id = id;
  s.StopX = {x, x};
  s.StopY = {y, y};
  s.AlightX = {ax, ax};
  s.AlightY = {ay, ay};
  return s;
}

double PathLength(const std::vector<CartPoint>& path) {
  double d = 0;
  for (size_t i = 1; i < path.size(); ++i)
    d += std::hypot(static_cast<double>(path[i].X) - path[i - 1].X, static_cast<double>(path[i].Y) - path[i - 1].Y);
  return d;
}

// ---- sprites ----

// Screen vectors of the eight directions (0 up, counter-clockwise).
constexpr double kDirections[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};

enum : uint8_t { kBody = 1, kRoof, kWheel, kSpoke, kHorse, kTrim, kWater };

Palette256 LinePalette(bool ferry) {
  Palette256 p{};
  p[kBody] = ferry ? Rgb(120, 80, 40) : Rgb(150, 40, 30);
  p[kRoof] = ferry ? Rgb(230, 220, 190) : Rgb(80, 60, 40);
  p[kWheel] = Rgb(40, 30, 20);
  p[kSpoke] = Rgb(200, 180, 120);
  p[kHorse] = Rgb(110, 80, 50);
  p[kTrim] = Rgb(230, 190, 60);
  p[kWater] = Rgb(210, 230, 250);
  return p;
}

// A carriage (box on two wheels behind a horse) or a ferry (a flat barge
// under a canopy) seen from above at an angle, facing the direction; the
// frame turns the wheels or rocks the barge.
SpriteFrame LineFrame(bool ferry, int32_t direction, int32_t frame) {
  const int32_t w = 120, h = 100;
  double ux = kDirections[direction][0], uy = kDirections[direction][1] * 0.6;
  const double n = std::hypot(ux, uy);
  ux /= n, uy /= n;
  const int32_t bob = ferry && (frame % 4 == 1 || frame % 4 == 2) ? 1 : 0;
  return ShapeFrame(-w / 2, static_cast<int16_t>(-h + 10 - bob), w, h, [&](int c, int r) -> uint8_t {
    const double px = c - w / 2.0, py = r - (h - 30.0);
    const double along = px * ux + py * uy, across = -px * uy + py * ux;
    if (ferry) {
      if (std::abs(along) < 44 && std::abs(across) < 16) {
        // The canopy over the middle of the deck.
        if (py < -4 && py > -30 && std::abs(px) < 26) return kRoof;
        return std::abs(across) > 13 || std::abs(along) > 41 ? kTrim : kBody;
      }
      const bool wake = along < -44 && along > -54 && std::abs(across) < 12 && (c + r + frame) % 3 == 0;
      return wake ? kWater : 0;
    }
    // The horse ahead of the box.
    if (along > 26 && along < 50 && std::abs(across) < 6) return kHorse;
    if (std::abs(along) < 26 && std::abs(across) < 14) {
      if (py < -14) return kRoof;
      return std::abs(across) > 11 ? kTrim : kBody;
    }
    // The wheels on both sides, their spokes turning with the frame.
    for (const double side : {-1.0, 1.0}) {
      const double wx = across - side * 16, wy = along + 6;
      const double d = std::hypot(wx, wy);
      if (d < 9) {
        const double a = std::atan2(wy, wx) + frame * 3.14159265358979 / 8;
        return std::abs(std::sin(2 * a)) < 0.25 ? kSpoke : kWheel;
      }
    }
    return 0;
  });
}

std::vector<uint8_t> LineSprite(bool ferry) {
  std::vector<SpriteFrame> all;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < 8; ++f) all.push_back(LineFrame(ferry, d, f));
  return BuildSpriteFrameEntry(LinePalette(ferry), all);
}

// ---- inside scenes ----

// The carriage's inside: benches along the walls under a roof, the windows
// showing the road; the words "车厢" on the front wall.
std::vector<uint16_t> CarriageInside(const LabelPainter& painter) {
  NamedPicture p = Filled("7bg", 800, 600, Rgb(60, 40, 25));
  Box(p, 0, 0, 800, 180, Rgb(90, 60, 35));
  for (int32_t x = 60; x < 760; x += 140) Box(p, x, 50, x + 90, 130, Rgb(140, 190, 220));
  Box(p, 0, 180, 800, 560, Rgb(150, 110, 70));
  for (int32_t y = 200; y < 560; y += 24) Box(p, 0, y, 800, y + 2, Rgb(120, 85, 55));
  Bevel(p, 380, 260, 740, 300, Rgb(120, 40, 30), false);
  Bevel(p, 380, 390, 740, 430, Rgb(120, 40, 30), false);
  painter.DrawCentred(p, Rect{0, 8, 800, 40}, "车厢", Rgb(250, 230, 160));
  return p.pixels;
}

// The ferry's deck: planks between the rails, the water beyond.
std::vector<uint16_t> FerryDeck(const LabelPainter& painter) {
  NamedPicture p = Filled("109bg", 1555, 1023, Rgb(40, 90, 150));
  Box(p, 200, 150, 1355, 873, Rgb(170, 130, 80));
  for (int32_t y = 150; y < 873; y += 30) Box(p, 200, y, 1355, y + 2, Rgb(130, 95, 55));
  Box(p, 200, 150, 1355, 160, Rgb(90, 60, 30));
  Box(p, 200, 863, 1355, 873, Rgb(90, 60, 30));
  painter.DrawCentred(p, Rect{200, 170, 1355, 200}, "渡船", Rgb(250, 240, 200));
  return p.pixels;
}

void WriteInsideScenes(const std::filesystem::path& dir, const LabelPainter& painter) {
  MrgWriter backgrounds;
  backgrounds.Add("7bg", JpegEntry(800, 600, CarriageInside(painter)));
  backgrounds.Add("109bg", JpegEntry(1555, 1023, FerryDeck(painter)));
  WriteGameArchive(dir, "pic\\SceneBG7.mrg", backgrounds);
  SceneMapSpec carriage(800, 600);
  carriage.Background = "7bg";
  SceneMapSpec ferry(1555, 1023);
  ferry.Background = "109bg";
  MrgWriter maps;
  maps.Add("7", SceneMapFile(carriage));
  maps.Add("109", SceneMapFile(ferry));
  WriteGameArchive(dir, "dat\\WSG7.dat", maps);
}

}  // namespace

// The server reports the runs to the map the line master stands on, the
// harbour district: the carriage drives its first lane (row 10), the ferry
// the water along its south edge (rows 19..21); each stop's passengers get
// off beside it, on the lane and on the shore (row 18).
const std::vector<CartPoint>& DemoCarriagePath() {
  // From the lane's west end below the line master east along it, across
  // the road from the district's door, to its east end; on the lane's upper
  // edge, so that the hover label (120 pixels above the wheels) lies between
  // the two rows of name boards, not on a pale board that its yellow words
  // would vanish on.
  constexpr int32_t y = Px(10) - 34;
  static const std::vector<CartPoint> path = {{Px(5), y}, {Px(16), y}, {Px(27), y}};
  return path;
}

const std::vector<CartPoint>& DemoFerryPath() {
  // Along the water from the harbour's west end to its east end.
  static const std::vector<CartPoint> path = {{Px(4), Px(20)}, {Px(10), Px(20)}, {Px(22), Px(20)}, {Px(28), Px(20)}};
  return path;
}

std::vector<CartStation> DemoCartStations() {
  const CartPoint a = DemoCarriagePath().front(), b = DemoCarriagePath().back();
  const CartPoint c = DemoFerryPath().front(), d = DemoFerryPath().back();
  return {Station(kDemoCarriageFrom, a.X, a.Y, Px(6), Px(11)), Station(kDemoCarriageTo, b.X, b.Y, Px(26), Px(11)),
          Station(kDemoFerryFrom, c.X, c.Y, Px(4), Px(18)), Station(kDemoFerryTo, d.X, d.Y, Px(28), Px(18))};
}

int32_t DemoRunSeconds(int32_t line) {
  const bool ferry = line >= 5;
  const double speed = (ferry ? 600 : 700) / 2.0;
  return static_cast<int32_t>(std::ceil(PathLength(ferry ? DemoFerryPath() : DemoCarriagePath()) / speed));
}

void AddDemoLineMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoLineMasterEvent, kDemoLineMasterText);
  objects.push_back(DemoDistrictPost(kDemoLineMasterSlot, "车马管事",
                               {kDemoLineMasterEvent}));
  texts.push_back({kDemoLineMasterText, "车马管事：马车在路西头，渡船在水边，半分钟后开。车票拿好。"});
}

void WriteDemoCartLines(const std::filesystem::path& dir, const std::string& fontFile) {
  WriteTableFile(dir, "dat\\CartSta.dat", CartStationFileBytes(DemoCartStations()));
  // Record n is the route of line n: line 1 and line 5 with their stops,
  // the others empty.
  std::vector<CartRoute> routes(5);
  routes[0].StopCount = 2;
  routes[0].Stops[0] = {kDemoCarriageFrom, 0, 0};
  routes[0].Stops[1] = {kDemoCarriageTo, 10, 12};
  routes[4].StopCount = 2;
  routes[4].Stops[0] = {kDemoFerryFrom, 0, 0};
  routes[4].Stops[1] = {kDemoFerryTo, 10, 12};
  WriteTableFile(dir, "dat\\CartRoot.dat", CartRouteFileBytes(routes));
  // Path 1 of each line is its first pair (nodes 1 to 2).
  WriteTableFile(dir, "dat\\CartPath.dat",
                 CartPathFileBytes({{1, 1, DemoCarriagePath()}, {5, 1, DemoFerryPath()}}));
  // Searched before the sea's ship archive: the ferry's eight frames a
  // direction serve the line's frame count.
  MrgWriter sprites;
  for (const char* action : {"w", "s"}) {
    sprites.Add(std::string("role\\42104") + action + ".cp", LineSprite(false));
    sprites.Add(std::string("role\\20605") + action + ".cp", LineSprite(true));
  }
  WriteGameArchive(dir, "role\\npc22.mrg", sprites);
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  WriteInsideScenes(dir, LabelPainter(*glyphs));
}

}  // namespace databuilder
