// Facings, free spots, ellipse points, item links and the small tests.
#include <optional>

#include "chars/man_utils.h"
#include "chars_fixture.h"
#include "items.h"
#include "platform/errors.h"
#include "res/item_table.h"

namespace {

// For the functions that read the scene, the walk grid or the link keys; the pure functions below
// use plain TEST.
class UtilsTest : public CharsTest {};

// Directions run counter-clockwise from 0 for up, with y growing downwards, and a point on itself
// gives 4. The tangent is about 0.4142, so at a distance of 1000 an offset of 414 still counts as
// straight and 415 as diagonal.
TEST(ManUtils, Direction8OfSplitsTheCircleAtTheTangentOf22AndAHalfDegrees) {
  const struct {
    int32_t x, y;
    uint8_t dir;
  } cases[] = {{0, -10, 0},     {-10, -10, 1},   {-10, 0, 2},    {-10, 10, 3},  {0, 10, 4},
               {10, 10, 5},     {10, 0, 6},      {10, -10, 7},   {0, 0, 4},     {1000, -414, 6},
               {1000, -415, 7}, {-1000, 414, 2}, {-1000, 415, 3}, {414, -1000, 0}, {415, -1000, 7}};
  for (const auto& c : cases) EXPECT_EQ(Direction8Of(0, 0, c.x, c.y), c.dir) << c.x << "," << c.y;
}

TEST(ManUtils, EllipsePointsAreHalfAsTallAsWide) {
  std::array<int32_t, 8> x{}, y{};
  EllipsePoints(480, 480, 90, x, y);
  const std::array<int32_t, 8> ex = {480, 416, 390, 416, 480, 544, 570, 544};
  const std::array<int32_t, 8> ey = {435, 448, 480, 512, 525, 512, 480, 448};
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  // Here the leftmost point would lie at 10 - 90 = -80, and the call throws.
  EXPECT_THROW(EllipsePoints(10, 480, 90, x, y), RangeError);
}

TEST_F(UtilsTest, FreeSpotsAreTriedBehindTheFacingFirstAndItLast) {
  std::array<int32_t, 8> x{}, y{};
  EllipsePoints(480, 480, 90, x, y);
  int32_t ox = -1, oy = -1;
  // Facing up: down-left first.
  ASSERT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 1);
  // Index 3 is down-left, at (416, 512).
  EXPECT_EQ(ox, x[3]);
  EXPECT_EQ(oy, y[3]);
  // Blocking every candidate but the facing's own leaves it as the answer.
  for (int k = 0; k < 8; ++k)
    if (k != 0) BlockCell(x[k] / 16, y[k] / 16);
  ASSERT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 1);
  EXPECT_EQ(ox, x[0]);
  BlockCell(x[0] / 16, y[0] / 16);
  // The marker values show that a failed search leaves both outputs untouched.
  ox = oy = -1;
  EXPECT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 0);
  EXPECT_EQ(ox, -1);
  EXPECT_EQ(oy, -1);
}

TEST_F(UtilsTest, FreeSpotsSkipCellColumnZeroAndFollowTheSceneKind) {
  int32_t ox = 0, oy = 0;
  // Down-left of (70, 480) lies in cell column 0: down-right is taken.
  ASSERT_EQ(FindFreeSpotAround(70, 480, 90, 0, ox, oy), 1);
  // Down-left would be at x 6, and 6 / 16 is column 0. Down-right is at 70 + 63.64, rounded to
  // 134.
  EXPECT_EQ(ox, 134);
  EXPECT_EQ(oy, 512);
  // Scene maps test their 20-pixel grid (all blocked before a load).
  scene.SceneKind = 1;
  EXPECT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 0);
  // In cells of 20 pixels the point (416, 512) is column 20, row 25, inside the new grid.
  sceneMap.SetWalkGrid(100, 100);
  ASSERT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 1);
  EXPECT_EQ(ox, 416);
  scene.SceneKind = 2;
  EXPECT_EQ(FindFreeSpotAround(480, 480, 90, 0, ox, oy), 0);
}

// A link is a zero byte, the item id with its low byte first, two more bytes and a last one. F9 2A
// reads as 0x2AF9, which is 11001, and the rest matches the key {11001, 5, 1}. The explicit length
// 6 is needed because of the zero bytes.
TEST_F(UtilsTest, ItemLinksBecomeNamesOrDisappear) {
  ItemRecord sword;
  sword.SetId(11001);
  sword.SetName("剑");
  LoadItemTableFrom({databuilder::BuildItem3File(std::vector<ItemRecord>{sword}), std::nullopt, std::nullopt});
  const std::string link = std::string("\0\xF9\x2A\x05\x00\x01", 6);  // item 11001
  log.LinkKeyCount = 1;
  log.LinkKeys[0] = {11001, 5, 1};
  // Item 1 is neither in the table nor among the keys: with the check the link vanishes, without
  // it the brackets stay empty.
  const std::string unknown = std::string("\0\x01\x00\x00\x00\x00", 6);
  const struct {
    std::string text;
    bool check;
    std::string out;
  } cases[] = {
      {"plain", true, "plain"},
      {"a" + link + "b", true, "a【剑】b"},
      {"a" + unknown + "b", false, "a【】b"},
      {"a" + unknown + "b", true, "ab"},
      {link + link, true, "【剑】【剑】"},
      {"x" + link.substr(0, 4), true, "x" + link.substr(0, 4)},  // cut short: as far as expanded
      {link + "y" + link.substr(0, 3), false, "【剑】y" + link.substr(0, 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandItemLinks(c.text, c.check), c.out) << c.check;
  // The item table is global, so the sword's table is replaced before other tests run.
  LoadItemTableFrom({});
}

TEST(ManUtils, PagesMoodsAreasAndRawIntegers) {
  EXPECT_TRUE(IsPage1ItemKind(9));
  EXPECT_TRUE(IsPage2ItemKind(17));
  EXPECT_FALSE(IsPage3ItemKind(34));
  EXPECT_FALSE(IsPage3ItemKind(45));
  EXPECT_TRUE(IsPage4ItemKind(34));
  EXPECT_TRUE(IsPage4ItemKind(45));
  EXPECT_TRUE(IsPage3ItemKind(47));
  EXPECT_TRUE(IsPage5ItemKind(50));
  for (uint8_t k : {48, 49, 51, 255})
    EXPECT_FALSE(IsPage1ItemKind(k) || IsPage2ItemKind(k) || IsPage3ItemKind(k) || IsPage4ItemKind(k) ||
                 IsPage5ItemKind(k))
        << int{k};
  // Both ends of each band are tested: 0 to 24, 25 to 49, 50 to 75 and 76 to 100. Values outside
  // give 0.
  const std::pair<int32_t, int32_t> moods[] = {{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 0}, {-1, 0}};
  for (const auto& [v, mood] : moods) EXPECT_EQ(PetMoodOf(v), mood) << v;
  // Several results are the number divided by 100, as 3345 gives 33, but 5000 and 9804 have their
  // own answers and 1234 gives -1.
  const std::pair<int32_t, int32_t> areas[] = {{3345, 33}, {5000, 5}, {1300, 13}, {10712, 107}, {9852, 98}, {9804, 7}, {1234, -1}};
  for (const auto& [m, area] : areas) EXPECT_EQ(CityNumberOf(m), area) << m;
  // Positions count from 1: position 2 starts at FE, and FE FF FF FF with the low byte first is
  // -2. Position 0, or fewer than four bytes left, throws.
  EXPECT_EQ(ReadInt32At(std::string("\x00\xFE\xFF\xFF\xFF", 5), 2), -2);
  EXPECT_THROW(ReadInt32At(std::string("\x01\x02\x03\x04", 4), 2), RangeError);
  EXPECT_THROW(ReadInt32At(std::string("\x01\x02\x03\x04", 4), 0), RangeError);
}

}  // namespace
