// The demo village as a player walks it, and the demo folder read back:
// every archive holds every entry each of its writers put there.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "demo.h"
#include "demo_districts.h"
#include "demo_lotto.h"
#include "demo_quiz.h"
#include "event_files.h"
#include "ground_map.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "picture_archives.h"
#include "platform/code_page.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"
#include "support/walk_document.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kWalk = 16;  // a walk cell's side in pixels

bool Blocked(const databuilder::GroundMapSpec& map, int32_t wx, int32_t wy) {
  if (wx < 0 || wy < 0 || wx >= map.Width * 3 || wy >= map.Height * 3) return true;
  const uint8_t byte = map.WalkMask[static_cast<size_t>(wx / 8) * 1441 + static_cast<size_t>(wy)];
  return (byte & (0x80 >> (wx % 8))) != 0;
}

// The pixel rectangle [left, right) x [top, bottom) an object's hit test
// takes in on a ground map.
struct Area {
  int32_t left, top, right, bottom;
  bool Meets(int32_t l, int32_t t, int32_t r, int32_t b) const {
    return l < right && left < r && t < bottom && top < b;
  }
  bool Holds(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
Area AreaOf(const TTev_Object& o) {
  if (o.ObjType == MapTriggerArea) return {o.X * 48, o.Y * 48, o.X * 48 + o.Width, o.Y * 48 + o.Height};
  const int32_t hw = o.Width / 2, hh = o.Height / 2;
  return {o.X * 48 - hw + 1, o.Y * 48 - hh + 1, o.X * 48 + hw, o.Y * 48 + hh};
}

std::string Where(const TTev_Object& o) {
  return o.Name + " (slot " + std::to_string(o.Index) + ", cell " + std::to_string(o.X) + "," +
         std::to_string(o.Y) + ")";
}

// The village and each district, walked from the point a player arrives
// on: the village's start, a district's cell below its door back.
class VillageWalk : public ::testing::TestWithParam<uint16_t> {
 protected:
  void SetUp() override {
    const uint16_t which = GetParam();
    map_ = which == 1000 ? databuilder::DemoGroundMap() : databuilder::DemoDistrictGround(which);
    objects_ = databuilder::DemoMapObjects(which);
    ASSERT_FALSE(objects_.empty());
    kStartX = which == 1000 ? 480 : databuilder::kDemoDistrictArrivalX * 48 + 24;
    kStartY = which == 1000 ? 480 : databuilder::kDemoDistrictArrivalY * 48 + 24;
    // The walk cells a player reaches from the arrival point, stepping to
    // the four neighbours.
    reached_.assign(static_cast<size_t>(map_.Width * 3) * map_.Height * 3, false);
    std::deque<std::pair<int32_t, int32_t>> open{{kStartX / kWalk, kStartY / kWalk}};
    ASSERT_FALSE(Blocked(map_, open.front().first, open.front().second));
    Reach(open.front().first, open.front().second) = true;
    while (!open.empty()) {
      const auto [x, y] = open.front();
      open.pop_front();
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (Blocked(map_, x + dx, y + dy) || Reach(x + dx, y + dy)) continue;
        Reach(x + dx, y + dy) = true;
        open.push_back({x + dx, y + dy});
      }
    }
  }
  std::vector<bool>::reference Reach(int32_t wx, int32_t wy) {
    return reached_[static_cast<size_t>(wy) * map_.Width * 3 + static_cast<size_t>(wx)];
  }
  bool Reached(int32_t wx, int32_t wy) {
    return wx >= 0 && wy >= 0 && wx < map_.Width * 3 && wy < map_.Height * 3 && Reach(wx, wy);
  }

  databuilder::GroundMapSpec map_{1, 1};
  int32_t kStartX = 0, kStartY = 0;
  std::vector<TTev_Object> objects_;
  std::vector<bool> reached_;
};

// Nothing opens by walking: no walk cell a player can stand on touches the
// area of an NPC, the arrival point lies in no area at all, and
// two people never stand on one cell or side by side (each takes its own
// clicks). Every NPC has a cell beside it that the player reaches from the
// arrival point.
TEST_P(VillageWalk, NoStandingPlaceTouchesAServiceAndEveryServiceIsReachedBesideIt) {
  std::ostringstream faults;
  for (const TTev_Object& o : objects_) {
    if (o.X < 0) continue;
    const Area a = AreaOf(o);
    if (a.Holds(kStartX, kStartY)) faults << Where(o) << " holds the arrival point\n";
    if (o.ObjType != MapNpcObject) continue;
    bool beside = false;
    for (int32_t wx = a.left / kWalk - 1; wx <= (a.right - 1) / kWalk + 1; ++wx)
      for (int32_t wy = a.top / kWalk - 1; wy <= (a.bottom - 1) / kWalk + 1; ++wy) {
        if (Blocked(map_, wx, wy)) continue;
        if (a.Meets(wx * kWalk, wy * kWalk, wx * kWalk + kWalk, wy * kWalk + kWalk))
          faults << Where(o) << ": walk cell " << wx << "," << wy << " is open in its area\n";
        else
          beside = beside || Reached(wx, wy);
      }
    if (o.ObjType == MapNpcObject && !beside) faults << Where(o) << " cannot be reached\n";
    for (const TTev_Object& p : objects_)
      if (&p != &o && p.X >= 0 && p.ObjType == MapNpcObject && o.ObjType == MapNpcObject &&
          std::abs(p.X - o.X) <= 1 && std::abs(p.Y - o.Y) <= 1 && p.Index < o.Index)
        faults << Where(o) << " stands beside " << Where(p) << "\n";
  }
  EXPECT_EQ(faults.str(), "");
}

// Step-on areas are doors: each sits in a house front (blocked left, right
// and above), is reached from the arrival point through its open side, and
// touches no other object's area.
TEST_P(VillageWalk, StepOnAreasAreDoorsInHouseFronts) {
  std::ostringstream faults;
  int32_t doors = 0;
  for (const TTev_Object& o : objects_) {
    if (o.X < 0 || o.ObjType != MapTriggerArea) continue;
    ++doors;
    EXPECT_EQ(o.Width, 48) << Where(o);
    EXPECT_EQ(o.Height, 48) << Where(o);
    const int32_t wx = o.X * 3, wy = o.Y * 3;
    for (int32_t i = 0; i < 3; ++i) {
      if (!Blocked(map_, wx - 1, wy + i) || !Blocked(map_, wx + 3, wy + i) || !Blocked(map_, wx + i, wy - 1))
        faults << Where(o) << " is open beside or above\n";
      if (!Reached(wx + i, wy + 3)) faults << Where(o) << " cannot be reached from below\n";
    }
    const Area a = AreaOf(o);
    for (const TTev_Object& p : objects_) {
      if (&p == &o || p.X < 0) continue;
      const Area b = AreaOf(p);
      if (a.Meets(b.left, b.top, b.right, b.bottom)) faults << Where(o) << " touches " << Where(p) << "\n";
    }
  }
  // The village's own four doors and one to each district; a district's
  // door back at least.
  EXPECT_GE(doors, GetParam() == 1000 ? 9 : 1);
  EXPECT_EQ(faults.str(), "");
}

// The demo's ground data as the client reads it (the boards' words drawn
// from the pattern glyphs), written once.
const fs::path& GroundDataFolder() {
  static TempDir dir;
  static const bool written = (databuilder::WriteDemoGroundMap(dir.path()), true);
  (void)written;
  return dir.path();
}

// Points as offsets from the top-left corner of the box around them.
std::set<std::pair<int32_t, int32_t>> FromCorner(const std::vector<std::pair<int32_t, int32_t>>& points) {
  int32_t left = INT32_MAX, top = INT32_MAX;
  for (const auto& [x, y] : points) left = std::min(left, x), top = std::min(top, y);
  std::set<std::pair<int32_t, int32_t>> out;
  for (const auto& [x, y] : points) out.insert({x - left, y - top});
  return out;
}

// The ink of a board's picture: the pixels of the one colour that is
// neither its rim (the corner's colour) nor its ground (the commonest).
// Empty when the picture has other colours too.
std::set<std::pair<int32_t, int32_t>> InkOfBoard(const Tgk_MemSur& board) {
  std::map<uint16_t, int32_t> count;
  for (int32_t i = 0; i < board.Width * board.Height; ++i) ++count[board.Pixels[i]];
  const uint16_t rim = board.Pixels[0];
  uint16_t ground = rim;
  for (const auto& [c, n] : count)
    if (c != rim && (ground == rim || n > count[ground])) ground = c;
  if (count.size() != 3) return {};
  std::vector<std::pair<int32_t, int32_t>> ink;
  for (int32_t y = 0; y < board.Height; ++y)
    for (int32_t x = 0; x < board.Width; ++x)
      if (const uint16_t c = board.Pixels[y * board.Width + x]; c != rim && c != ground) ink.push_back({x, y});
  return FromCorner(ink);
}

// Every person and every door of the map has a board with its name beside
// it: above a door's house front, near a person's head. No board lies
// behind a tree's crown; none (all are drawn over or among the characters)
// covers a person, the player standing
// beside a stand (where a walk up to its side ends) or at the arrival, a
// door or the cell below it; no two boards overlap.
TEST_P(VillageWalk, EveryServiceHasItsNameBoardAndNoBoardHidesAPlaceThePlayerNeeds) {
  struct Board {
    Area at;
    std::set<std::pair<int32_t, int32_t>> ink;
    bool taken = false;
  };
  std::vector<Board> boards;
  // The trees' pictures, drawn over what stands behind them.
  std::vector<Area> trees;
  const ScopedDataDir data(GroundDataFolder());
  TTev_Draw ground;
  ground.LoadMap(std::to_string(GetParam()));
  ASSERT_EQ(ground.LoadError, "");
  for (size_t list = 0; list < ground.Objects.size(); ++list)
    for (const auto& o : ground.Objects[list]) {
      const int32_t d = TTev_Draw::DescriptorIndex(o.Key);
      if (d < 0) continue;
      const TTev_Com& com = ground.Descriptors[static_cast<size_t>(d)];
      if (com.PictureName.rfind("DemoTree", 0) == 0) {
        const int32_t left = o.Column * 48 - com.AnchorX, top = o.Row * 48 - com.AnchorY;
        trees.push_back({left, top, left + com.Width, top + com.Height});
      }
      if (com.PictureName.rfind("DemoBoard", 0) != 0) continue;
      std::unique_ptr<Tgk_Mem8bit> picture(LoadGamePicture("pic\\Tev_Com.mrg", com.PictureName));
      ASSERT_NE(picture, nullptr) << com.PictureName;
      EXPECT_EQ(std::pair(picture->Width, picture->Height), std::pair(com.Width, com.Height)) << com.PictureName;
      const int32_t left = o.Column * 48 - com.AnchorX, top = o.Row * 48 - com.AnchorY;
      boards.push_back({{left, top, left + com.Width, top + com.Height}, InkOfBoard(*picture)});
    }
  databuilder::PatternGlyphSource glyphs(0);
  const databuilder::LabelPainter painter(glyphs);
  std::ostringstream faults;
  // Each object's board: the nearest of its words within reach (over a
  // door's front, within three cells across and four above a person's feet).
  for (const TTev_Object& o : objects_) {
    if (o.X < 0 || (o.ObjType != MapNpcObject && o.ObjType != MapTriggerArea)) continue;
    const auto words = FromCorner(painter.InkOf(o.Name));
    const Area reach = o.ObjType == MapTriggerArea ? Area{o.X * 48, o.Y * 48 - 48, o.X * 48 + 48, o.Y * 48}
                                                   : Area{o.X * 48 - 144, o.Y * 48 - 192, o.X * 48 + 144, o.Y * 48};
    Board* nearest = nullptr;
    int32_t best = INT32_MAX;
    for (Board& b : boards) {
      if (b.taken || b.ink != words || !reach.Meets(b.at.left, b.at.top, b.at.right, b.at.bottom)) continue;
      const int32_t dx = (b.at.left + b.at.right) / 2 - o.X * 48, dy = b.at.bottom - o.Y * 48;
      if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = &b;
    }
    if (nearest == nullptr)
      faults << Where(o) << " has no board with its name\n";
    else
      nearest->taken = true;
  }
  // The places a board must leave in view, each the figure of whoever stands
  // there (up to 24 pixels either side of the feet, 72 above them), or the
  // cell itself for a door.
  std::vector<std::pair<std::string, Area>> kept;
  const auto figure = [](int32_t x, int32_t y) { return Area{x - 24, y - 72, x + 24, y}; };
  kept.push_back({"the arrival", figure(kStartX, kStartY)});
  for (const TTev_Object& o : objects_) {
    if (o.X < 0) continue;
    if (o.ObjType == MapTriggerArea) {
      kept.push_back({Where(o), AreaOf(o)});
      kept.push_back({"below " + Where(o), figure(o.X * 48 + 24, o.Y * 48 + 72)});
    } else if (o.ObjType == MapNpcObject) {
      kept.push_back({Where(o), figure(o.X * 48, o.Y * 48)});
      for (const auto& [dx, dy] : {std::pair{0, 40}, {0, -40}, {-40, 0}, {40, 0}}) {
        const int32_t x = o.X * 48 + dx, y = o.Y * 48 + dy;
        if (Reached(x / kWalk, y / kWalk)) kept.push_back({"beside " + Where(o), figure(x, y)});
      }
    }
  }
  for (size_t i = 0; i < boards.size(); ++i) {
    const Area& b = boards[i].at;
    const std::string at = "the board at " + std::to_string(b.left) + "," + std::to_string(b.top);
    if (!boards[i].taken) faults << at << " names no one here\n";
    for (const auto& [what, a] : kept)
      if (a.Meets(b.left, b.top, b.right, b.bottom)) faults << at << " hides " << what << "\n";
    for (const Area& t : trees)
      if (t.Meets(b.left, b.top, b.right, b.bottom))
        faults << at << " lies behind the tree at " << t.left << "," << t.top << "\n";
    for (size_t j = i + 1; j < boards.size(); ++j)
      if (boards[j].at.Meets(b.left, b.top, b.right, b.bottom)) faults << at << " overlaps another board\n";
  }
  EXPECT_EQ(CodePage::GbkToUtf8(faults.str()), "");
}

INSTANTIATE_TEST_SUITE_P(DemoMaps, VillageWalk,
                         ::testing::Values(uint16_t{1000}, databuilder::kDemoMarketMap, databuilder::kDemoGamesMap,
                                           databuilder::kDemoHarbourDistrictMap, databuilder::kDemoContestMap,
                                           databuilder::kDemoMastersMap),
                         [](const ::testing::TestParamInfo<uint16_t>& info) { return "Map" + std::to_string(info.param); });

// The doors between the village and each district lead both ways: the
// village's door to the district's arrival cell, the district's door back
// to the cell below the village's door; every service named for a district
// stands there and no longer in the village.
TEST(DemoDistricts, DoorsLeadBothWaysAndEachServiceStandsInItsDistrict) {
  const databuilder::DemoWorld& world = databuilder::DemoWorldEvents();
  const auto& pack = world.Village.Pack;
  const auto target = [&pack](const TTev_Object& door) -> const TTev_Effect* {
    if (door.Events.empty() || door.Events[0] < 0 || static_cast<size_t>(door.Events[0]) >= pack.Events.size()) return nullptr;
    const TTev_Event& e = pack.Events[static_cast<size_t>(door.Events[0])];
    if (e.Effects.empty() || static_cast<size_t>(e.Effects[0]) >= pack.Effects.size()) return nullptr;
    const TTev_Effect& f = pack.Effects[static_cast<size_t>(e.Effects[0])];
    return f.Type == 3 ? &f : nullptr;
  };
  std::set<uint16_t> maps;
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts()) {
    SCOPED_TRACE(d.Name);
    maps.insert(d.Map);
    const auto in = std::find_if(world.Village.Objects.begin(), world.Village.Objects.end(),
                                 [&d](const TTev_Object& o) { return o.ObjType == MapTriggerArea && o.Name == d.Name; });
    ASSERT_NE(in, world.Village.Objects.end());
    EXPECT_EQ(std::pair(in->X, in->Y), std::pair(d.DoorX, d.DoorY));
    const TTev_Effect* there = target(*in);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(there->TargetMap, d.Map);
    EXPECT_EQ(std::pair(there->TargetX, there->TargetY),
              std::pair(databuilder::kDemoDistrictArrivalX, databuilder::kDemoDistrictArrivalY));
    const std::vector<TTev_Object>& here = databuilder::DemoMapObjects(d.Map);
    const auto out = std::find_if(here.begin(), here.end(), [](const TTev_Object& o) {
      return o.ObjType == MapTriggerArea && o.X == databuilder::kDemoDistrictBackX && o.Y == databuilder::kDemoDistrictBackY;
    });
    ASSERT_NE(out, here.end());
    const TTev_Effect* back = target(*out);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TargetMap, 1000);
    EXPECT_EQ(std::pair(back->TargetX, back->TargetY), std::pair(d.DoorX, d.DoorY + 1));
    for (const std::string& name : d.Services) {
      EXPECT_EQ(databuilder::DemoPlaceOf(name).Map, d.Map) << name;
      EXPECT_TRUE(std::none_of(world.Village.Objects.begin(), world.Village.Objects.end(),
                               [&name](const TTev_Object& o) { return o.Name == name; }))
          << name << " still stands in the village";
    }
  }
  EXPECT_EQ(maps.size(), databuilder::DemoDistricts().size()) << "two districts share a map";
  // The village keeps its first steps.
  for (const char* name : {"杂货商", "钱庄掌柜", "说书人", "门", "灯会", "房屋区"})
    EXPECT_EQ(databuilder::DemoPlaceOf(name).Map, 1000) << name;
}

// The walk document's tables name every object of the village and its
// districts (the ways back aside) at the map and cell where it stands, and
// nothing that stands elsewhere.
TEST(DemoDistricts, TheWalkDocumentsTablesGiveEveryObjectItsMapAndCell) {
  const std::vector<WalkDocumentRow> rows = WalkDocumentRows(std::string(QZ_DOCS_DIR) + "/demo.md");
  ASSERT_FALSE(rows.empty()) << QZ_DOCS_DIR;
  std::set<std::tuple<uint16_t, int32_t, int32_t, std::string>> listed;
  std::ostringstream faults;
  for (const WalkDocumentRow& r : rows) {
    const auto& objects = databuilder::DemoMapObjects(r.Map);
    if (std::none_of(objects.begin(), objects.end(),
                     [&](const TTev_Object& o) { return o.Name == r.Name && o.X == r.X && o.Y == r.Y; }))
      faults << r.Line << ": no such object there\n";
    listed.insert({r.Map, r.X, r.Y, r.Name});
  }
  std::vector<uint16_t> maps = {1000};
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts()) maps.push_back(d.Map);
  for (uint16_t m : maps)
    for (const TTev_Object& o : databuilder::DemoMapObjects(m))
      if (o.X >= 0 && o.Name != "回村" && !listed.count({m, o.X, o.Y, o.Name}))
        faults << CodePage::GbkToUtf8(o.Name) << " (map " << m << ", " << o.X << ", " << o.Y << ") is not in the tables\n";
  EXPECT_EQ(faults.str(), "");
}

// Builders that fill one archive in turn keep each other's entries: every
// archive of a written demo folder holds every entry every write put there
// (the village map among the sea maps, the mini-games' pictures beside each
// other).
TEST(DemoArchives, HoldEveryEntryEachBuilderPutThere) {
  TempDir dir;
  databuilder::ArchiveLedger ledger;
  databuilder::DemoOptions options;
  options.pack1Size = 2000;
  options.pack2Size = 1500;
  options.ledger = &ledger;
  databuilder::WriteDemoData(dir.path() / "data", options);
  ASSERT_GT(ledger.Writes.size(), 50u);
  size_t shared = 0;
  for (const auto& [path, writes] : ledger.Writes) {
    fs::path file = path;
    // The table folder "Dat" is merged into "dat" at the end.
    if (!fs::exists(file)) {
      std::string s = file.string();
      const size_t at = s.find("/Dat/");
      if (at != std::string::npos) file = s.replace(at, 5, "/dat/");
    }
    ASSERT_TRUE(fs::exists(file)) << path;
    if (writes.size() > 1) ++shared;
    const std::string rel = fs::relative(file, dir.path() / "data").string();
    struct DataDirScope {
      explicit DataDirScope(const fs::path& d) : saved(DataDir) { DataDir = d.string() + "/"; }
      ~DataDirScope() { DataDir = saved; }
      std::string saved;
    } scope(dir.path() / "data");
    Tgk_MrgFile archive(rel);
    for (size_t w = 0; w < writes.size(); ++w)
      for (const std::string& name : writes[w])
        EXPECT_GE(archive.IndexOf(name), 0) << rel << ": entry " << name << " of write " << w + 1 << " of "
                                            << writes.size();
  }
  EXPECT_GT(shared, 0u) << "some archives are filled by more than one builder";
  // The village map with its pond, and the sea maps beside the sea.
  const std::string saved = DataDir;
  DataDir = (dir.path() / "data").string() + "/";
  EXPECT_GE(Tgk_MrgFile("pic\\MapMrg5.mrg").IndexOf("1000"), 0);
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts()) {
    EXPECT_GE(Tgk_MrgFile("pic\\MapMrg5.mrg").IndexOf(std::to_string(d.Map)), 0) << d.Name;
    EXPECT_GE(Tgk_MrgFile("pic\\NpcMrg2.mrg").IndexOf(std::to_string(d.Map)), 0) << d.Name;
    EXPECT_GE(Tgk_MrgFile("pic\\EvtMrg2.mrg").IndexOf(std::to_string(d.Map)), 0) << d.Name;
  }
  EXPECT_GE(Tgk_MrgFile("pic\\MapMrg6.mrg").IndexOf("9801"), 0);
  DataDir = saved;
}

}  // namespace

namespace {

// Effect `index` of event `event` of the village pack; null when the event
// is missing, switched off or has no such effect.
const TTev_Effect* EffectOf(int32_t event, size_t index) {
  const auto& pack = databuilder::DemoWorldEvents().Village.Pack;
  if (event < 0 || static_cast<size_t>(event) >= pack.Events.size()) return nullptr;
  const TTev_Event& e = pack.Events[static_cast<size_t>(event)];
  if (e.Status == 0 || e.Effects.size() <= index || static_cast<size_t>(e.Effects[index]) >= pack.Effects.size())
    return nullptr;
  return &pack.Effects[static_cast<size_t>(e.Effects[index])];
}

}  // namespace

// The services of the game hall and the market street start what they
// offer: each object's event (or an answer of its question) runs its own
// effect, a service by the number its window has.
TEST(DemoDistricts, EachGameServiceRunsItsOwnEffect) {
  const int32_t lottoAsks = 1;  // the lotto seller speaks, then asks
  struct Case {
    const char* name;
    uint16_t map;
    int32_t x;       // the cell's column (two sellers share a name)
    size_t effect;   // the effect of the object's event
    int32_t answer;  // -1: that effect itself, else the event of that answer of its question
    uint8_t type;
    int32_t code;
  } cases[] = {
      {"问答先生", databuilder::kDemoGamesMap, 20, 0, -1, 14, databuilder::kDemoQuizMasterText},
      {"生肖摊", databuilder::kDemoGamesMap, 24, 0, -1, 9, databuilder::kDemoZodiacStallText},
      {"生肖摊", databuilder::kDemoGamesMap, 24, 0, 0, 27, 51},
      {"生肖摊", databuilder::kDemoGamesMap, 24, 0, 1, 27, 51},
      {"题目牌", databuilder::kDemoGamesMap, 28, 0, -1, 14, databuilder::kDemoQuestionBoardText},
      // The number lottery, then the lotto's purchase and claim windows.
      {"彩票商", databuilder::kDemoMarketMap, 4, 0, -1, 19, 27},
      {"彩票商", databuilder::kDemoMarketMap, 8, lottoAsks, 0, 19, 99},
      {"彩票商", databuilder::kDemoMarketMap, 8, lottoAsks, 1, 19, 100},
      {"彩票商", databuilder::kDemoMarketMap, 8, lottoAsks, 2, 14, databuilder::kDemoLottoDrawText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x) + " answer " + std::to_string(c.answer));
    const std::vector<TTev_Object>& here = databuilder::DemoMapObjects(c.map);
    const auto o = std::find_if(here.begin(), here.end(),
                                [&c](const TTev_Object& x) { return x.Name == c.name && x.X == c.x; });
    ASSERT_NE(o, here.end());
    ASSERT_FALSE(o->Events.empty());
    const TTev_Effect* f = EffectOf(o->Events[0], c.effect);
    if (c.answer >= 0) {
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->Type, 9);
      ASSERT_LT(static_cast<size_t>(c.answer), f->Pairs.size());
      f = EffectOf(f->Pairs[static_cast<size_t>(c.answer)].second, 0);
    }
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Type, c.type);
    EXPECT_EQ(f->Code, c.code);
  }
}
