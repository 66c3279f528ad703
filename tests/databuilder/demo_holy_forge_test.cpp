// The demo's altar and skill eraser as the client and the server read
// them: the eraser, the altar door and the landing beside it stand on free
// cells of map 1000; on the altar map the arrival and the way back are
// floor inside the scene, the statue in view from the arrival; the server's answers to
// the feeding and the deletions follow the request, refuse damaged ones and
// never print a password or dark code.
#include "demo_districts.h"
#include "demo_holy_forge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "building_files.h"
#include "demo_holy_forge_answers.h"
#include "demo_life_skills.h"
#include "features/housing/layout_grid.h"
#include "ground_map.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoHolyForgeTest : public ::testing::Test {
 protected:
  DemoHolyForgeTest() : data(dir.path()) { databuilder::WriteDemoGroundMap(dir.path()); }
  ~DemoHolyForgeTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

// The eraser stands on a blocked stand with a free place in front of it;
// the door and the landing below it are free.
TEST_F(DemoHolyForgeTest, TheEraserStandsOnItsStandAndTheDoorAndTheLandingAreFree) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  const databuilder::DemoPlace eraser = databuilder::DemoPlaceOf("技能删除师");
  const databuilder::DemoPlace door = databuilder::DemoPlaceOf("圣兽坛");
  ASSERT_EQ(eraser.Map, door.Map) << "the eraser stands by the altar's door";
  g.LoadMap(std::to_string(eraser.Map));
  ASSERT_EQ(g.LoadError, "");
  const struct {
    const char* what;
    int32_t x, y;
  } cells[] = {{"before the eraser", eraser.X * 48, eraser.Y * 48 + 40},
               {"altar door", door.X * 48 + 24, door.Y * 48 + 24},
               {"landing", door.X * 48 + 24, (door.Y + 1) * 48 + 24}};
  for (const auto& c : cells) EXPECT_FALSE(g.IsBlocked(c.x / 16, c.y / 16)) << c.what;
  EXPECT_TRUE(g.IsBlocked(eraser.X * 3, eraser.Y * 3)) << "the eraser's stand";
}

TEST(DemoAltarMap, ItsPlacesAreFloorInsideTheSceneAndTheStatueIsInViewOnArrival) {
  LayoutGrid grid;
  databuilder::AltarSceneSize(grid.GridWidth, grid.GridHeight);
  grid.BlockAll();
  grid.ApplyFixedCells(databuilder::kDemoAltarMap);
  grid.ApplyPeaceCells(databuilder::kDemoAltarMap);
  const struct {
    const char* what;
    int32_t a, b;
    bool floor;
  } cells[] = {{"arrival", databuilder::kAltarArrivalA, databuilder::kAltarArrivalB, true},
               {"way back", databuilder::kAltarBackA, databuilder::kAltarBackB, true},
               // The map's own statue stands on the altar.
               {"statue", databuilder::kAltarStatueA, databuilder::kAltarStatueB, false}};
  for (const auto& c : cells) {
    EXPECT_EQ(grid.IsCellBlocked(c.a, c.b), !c.floor) << c.what;
    int32_t x = 0, y = 0;
    grid.CellToPixel(c.a, c.b, x, y);
    EXPECT_TRUE(x >= 48 && x + 48 <= grid.GridWidth && y >= 16 && y + 16 <= grid.GridHeight) << c.what;
  }
  // The way back is a cell of its own, not the arrival's.
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  grid.CellToPixel(databuilder::kAltarArrivalA, databuilder::kAltarArrivalB, ax, ay);
  grid.CellToPixel(databuilder::kAltarBackA, databuilder::kAltarBackB, bx, by);
  EXPECT_FALSE(ax / 48 == bx / 48 && ay / 48 == by / 48);
  // The view centred on the arrival (as far as the scene lets it) shows the
  // statue, 120 wide and 90 high over its cell, on the ground above the
  // control bar, beside the player, with its name 160 rows over it (the
  // beast's line 1, level 1).
  const int32_t ox = std::clamp(ax - 400, 0, grid.GridWidth - 800), oy = std::clamp(ay - 300, 0, grid.GridHeight - 600);
  int32_t sx = 0, sy = 0;
  grid.CellToPixel(databuilder::kAltarStatueA, databuilder::kAltarStatueB, sx, sy);
  sx -= ox;
  sy -= oy;
  EXPECT_TRUE(sx - 60 >= 0 && sx + 60 <= 760 && sy <= 420) << sx << "," << sy;
  EXPECT_GT(std::abs(sx - (ax - ox)), 60) << "clear of the player's figure";
  EXPECT_GE(sy - 160, 0) << "the name's row";
}

std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Secrets() { return std::string(1, '\x06') + "pass12" + std::string(1, '\x06') + "dark12"; }

TEST(DemoHolyForgeAnswers, RequestsAreAnsweredAsTheyAskAndSecretsStayUnprinted) {
  const uint8_t before = testserver::DemoLifeSkillLevels[2];
  struct Case {
    const char* what;
    std::string request;
    std::vector<std::pair<uint8_t, std::string>> messages;  // checked when the line is not a refusal
    bool refused;
  };
  const std::string food = Le16(databuilder::kDemoBeastFood);
  // Two pieces fed: the contribution and the total, both twice a piece's value.
  const std::string twoPieces = Le16(2 * databuilder::kDemoFeedPerFood) + Le16(0);
  const std::string feedAnswer = std::string(1, '\x36') + twoPieces + twoPieces;
  const Case cases[] = {
      {"two of the food", std::string("\x9B\x22", 2) + food + Le16(2),
       {{11, food + Le16(0) + "\x01\x01"}, {11, food + Le16(0) + "\x01\x01"}, {169, feedAnswer}},
       false},
      {"more food than carried", std::string("\x9B\x22", 2) + food + Le16(4), {}, true},
      {"another item", std::string("\x9B\x22", 2) + Le16(40102) + Le16(1), {}, true},
      {"a short feeding", std::string("\x9B\x22", 2) + food, {}, true},
      {"ten levels of life skill 2", std::string("\x6A\x03", 2) + Secrets() + Le16(2) + "\x0A",
       {{122, std::string(1, '\x03') + Le16(2) + std::string(1, static_cast<char>(before - 10))}},
       false},
      {"more levels than held stop at 0", std::string("\x6A\x03", 2) + Secrets() + Le16(2) + "\x64",
       {{122, std::string(1, '\x03') + Le16(2) + std::string(1, '\0')}},
       false},
      {"a skill past the eleventh", std::string("\x6A\x03", 2) + Secrets() + Le16(11) + "\x0A", {}, true},
      {"a dark code past the end", std::string("\x6A\x03", 2) + std::string(1, '\x06') + "pass12\x09" + "dark", {}, true},
      {"two arts", std::string("\x6A\x02", 2) + Secrets() + Le16(6101) + Le16(6202),
       {{122, std::string(1, '\x02') + Le16(6101) + Le16(6202)}},
       false},
      {"an advanced skill", std::string("\xA0\x05", 2) + Secrets() + "\x02\x05", {{122, std::string(1, '\x03')}}, false},
      {"an advanced skill without its kind", std::string("\xA0\x05", 2) + Secrets() + "\x02", {}, true},
  };
  for (const Case& c : cases) {
    testserver::DemoHolyForgeState state;
    const testserver::DemoHolyForgeAnswer a = testserver::DemoHolyForgeRequestAnswer(c.request, state);
    EXPECT_TRUE(a.handled) << c.what;
    EXPECT_EQ(a.line.find("refused") != std::string::npos, c.refused) << c.what << ": " << a.line;
    EXPECT_EQ(a.line.find("pass12"), std::string::npos) << c.what;
    EXPECT_EQ(a.line.find("dark"), std::string::npos) << c.what;
    if (c.refused) {
      EXPECT_TRUE(a.messages.empty()) << c.what;
    } else {
      EXPECT_EQ(a.messages, c.messages) << c.what;
    }
  }
}

TEST(DemoHolyForgeAnswers, TheFeedValueGrowsOverFeedings) {
  testserver::DemoHolyForgeState state;
  const std::string one = std::string("\x9B\x22", 2) + Le16(databuilder::kDemoBeastFood) + Le16(1);
  for (int i = 1; i <= 3; ++i) {
    testserver::DemoHolyForgeRequestAnswer(one, state);
    EXPECT_EQ(state.FeedValue, i * databuilder::kDemoFeedPerFood);
  }
}

}  // namespace
