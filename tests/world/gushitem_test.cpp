// Items bursting out of one point of the map: their arcs, their landing as
// ground items, the slot reuse and the bounds of a burst.
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "scene_fixture.h"
#include "world/map/gk_gditemmanager.h"
#include "world/overlays/wyl_gushitemmrg.h"

namespace {

// The low byte goes first: 5000 is 0x1388 and becomes the bytes 0x88, 0x13. A zero byte is kept,
// so the string may hold NULs.
std::string GushWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// In a payload a record takes 2 + 2 + 1 + 2 + 2 = 9 bytes; it is written field by field because
// the struct in memory may be padded.
struct GushRecord {
  uint16_t item, key;
  uint8_t kind;
  uint16_t x, y;
};

// A 5-byte header (mode, x, y) comes before the records. No record count is written, so only the
// length tells it: two records give 5 + 18 = 23 bytes.
std::string BurstPayload(uint8_t mode, uint16_t x, uint16_t y, const std::vector<GushRecord>& records) {
  std::string p(1, static_cast<char>(mode));
  p += GushWord(x) + GushWord(y);
  for (const auto& r : records)
    p += GushWord(r.item) + GushWord(r.key) + std::string(1, static_cast<char>(r.kind)) + GushWord(r.x) + GushWord(r.y);
  return p;
}

class GushTest : public SceneTest {
 protected:
  ~GushTest() override { TWyl_GushItemMrg::FreeCurrent(); }
  // A live manager is kept, so a second burst joins the items of the first one.
  void Burst(const std::string& payload) {
    if (GushItems == nullptr) GushItems = new TWyl_GushItemMrg();
    GushItems->Start(payload);
  }
  // Slots below HighWater can be empty, hence the null check. The result still belongs to
  // GroundItems.
  const Tgk_GroundItem* GroundAt(uint16_t item, int32_t x, int32_t y) const {
    for (int32_t i = 0; i < GroundItems->HighWater; ++i) {
      const auto& g = GroundItems->Items[static_cast<size_t>(i)];
      if (g && g->ItemId == item && g->X == x && g->Y == y) return g.get();
    }
    return nullptr;
  }
};

TEST_F(GushTest, ANearTargetLandsAtTheNextTickAsAGroundItem) {
  Burst(BurstPayload(0, 100, 100, {{5000, 7, 2, 103, 100}}));
  ASSERT_NE(GushItems, nullptr);
  EXPECT_EQ(GushItems->FlyingCount(), 1);
  GushItems->TickAll();
  EXPECT_NE(GroundAt(5000, 103, 100), nullptr);
  // The last item gone, the manager goes too.
  EXPECT_EQ(GushItems, nullptr);
}

TEST_F(GushTest, ALevelFlightKeepsItsRowAndArcsBackToTheGround) {
  Burst(BurstPayload(0, 100, 500, {{5001, 0, 0, 400, 500}}));
  const TWyl_GushItem* item = GushItems->Slots[0].get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Distance, 300);
  EXPECT_EQ(item->Half, 150);
  // Only the range of the arc is fixed, so the later checks use the value read here. Negative
  // lifts are upwards.
  const int32_t arc = item->Arc;
  EXPECT_LE(arc, -50);
  EXPECT_GE(arc, -149);
  int32_t lowest = 0, lastX = 100;
  for (int frame = 0; frame < 2000 && GushItems != nullptr; ++frame) {
    FrameNow += 20;
    GushItems->TickAll();
    // The manager goes with its last item and takes the slot along; item would dangle, so the loop
    // ends before reading it.
    if (GushItems == nullptr) break;
    EXPECT_EQ(item->Y, 500);
    EXPECT_GE(item->X, lastX);
    EXPECT_LE(item->Lift, 0);
    EXPECT_GE(item->Lift, arc);
    lastX = item->X;
    lowest = std::min(lowest, item->Lift);
  }
  EXPECT_EQ(GushItems, nullptr);
  EXPECT_LE(lowest, arc / 2);  // it rose well above the ground halfway
  EXPECT_NE(GroundAt(5001, 400, 500), nullptr);
}

TEST_F(GushTest, SlotsAreReusedAndABurstIsBounded) {
  Burst(BurstPayload(0, 100, 100, {{1, 0, 0, 900, 900}, {2, 0, 0, 900, 900}, {3, 0, 0, 900, 900}}));
  EXPECT_EQ(GushItems->Count, 3);
  // Picked up in flight: gone without landing.
  EXPECT_TRUE(GushItems->RemoveByKey(2, 0, 900, 900, 0));
  EXPECT_FALSE(GushItems->RemoveByKey(2, 0, 900, 900, 0));
  EXPECT_EQ(GushItems->FirstFreeSlot(), 1);
  // Item 4 fills the freed slot 1 and item 5 goes behind the others: two left plus two new make 4.
  Burst(BurstPayload(0, 100, 100, {{4, 0, 0, 900, 900}, {5, 0, 0, 900, 900}}));
  EXPECT_EQ(GushItems->Count, 4);
  EXPECT_EQ(GushItems->Find(4, 0, 900, 900, 0), 1);
  GushItems->FreeAll();
  EXPECT_EQ(GushItems->Count, 0);

  // One record more than a burst may bring in: the 2000th is dropped without an error.
  std::vector<GushRecord> many(2000, GushRecord{9, 0, 0, 900, 900});
  Burst(BurstPayload(0, 100, 100, many));
  EXPECT_EQ(GushItems->Count, 1999);
  EXPECT_EQ(GushItems->FlyingCount(), 1999);
}

TEST_F(GushTest, ShortPayloadsAndPiecesOfRecords) {
  // Anything shorter than the 5-byte header throws, and a bare header is an empty burst. In the
  // last case the 8 bytes left over are one short of a record and are ignored.
  const struct {
    std::string payload;
    bool throws;
    int32_t count;
  } cases[] = {
      {"", true, 0},
      {std::string("\0\1\0\2", 4), true, 0},
      {BurstPayload(0, 1, 2, {}), false, 0},
      {BurstPayload(0, 1, 2, {{1, 0, 0, 50, 50}}) + std::string(8, '\1'), false, 1},
  };
  for (const auto& c : cases) {
    TWyl_GushItemMrg m;
    if (c.throws)
      EXPECT_THROW(m.Start(c.payload), RangeError);
    else
      EXPECT_NO_THROW(m.Start(c.payload));
    EXPECT_EQ(m.Count, c.count) << c.payload.size();
  }
}

}  // namespace
