// Ships on the sea map: interpolated movement, headings, steering requests,
// sprites by condition, and the NPC ships' gunnery and wandering.
#include "ship_fixture.h"

#include <cmath>

namespace {

TEST_F(SeaTest, MovementTakesOne100MsStepPerFrameToTheNearestPixel) {
  TMir_Boat& s = OwnShip(1, 1000, 1000);
  s.State = TMir_Boat::Moving;
  s.DestX = s.DestY = 5000;
  s.VelX = 40;   // 5.036 per step
  s.VelY = -4;   // -0.5036 per step
  s.MoveTick = FrameNow;
  Pass(99);
  s.Update();
  EXPECT_EQ(s.X, 1000);
  Pass(251);  // a long frame: 350 ms behind
  s.Update();
  EXPECT_EQ(s.X, 1005);
  EXPECT_EQ(s.Y, 999);
  EXPECT_EQ(s.MoveTick, 100000u + 100);
  s.Update();  // the next frames catch up one step each
  s.Update();
  EXPECT_EQ(s.X, 1015);
  EXPECT_EQ(s.MoveTick, 100000u + 300);
  s.Update();
  EXPECT_EQ(s.X, 1015);
  // A ship at its destination stops.
  s.DestX = s.SubX;
  s.DestY = s.SubY;
  s.Update();
  EXPECT_EQ(s.State, TMir_Boat::Idle);
}

TEST_F(SeaTest, HeadingsByDirectionAndTheTableOfTangents) {
  EXPECT_EQ(TMir_Boat::HeadingDegrees(6, 100, 50, 200, 50), 90);
  EXPECT_EQ(TMir_Boat::HeadingDegrees(2, 100, 50, 10, 50), 270);
  EXPECT_EQ(TMir_Boat::HeadingDegrees(0, 100, 10, 100, 50), 0);   // same x
  EXPECT_EQ(TMir_Boat::HeadingDegrees(4, 100, 90, 100, 50), 0);   // same x below
  EXPECT_EQ(TMir_Boat::HeadingDegrees(7, 0, -100, 100, 0), 45);
  EXPECT_EQ(TMir_Boat::HeadingDegrees(5, 0, 100, 100, 0), 135);
  EXPECT_EQ(TMir_Boat::HeadingDegrees(3, 0, 100, -100, 0), 225);
  EXPECT_EQ(TMir_Boat::HeadingDegrees(1, 0, -100, -100, 0), 315);
  EXPECT_EQ(ArctanTable[74], 372);
  EXPECT_EQ(ArctanTable[44], 100);
  EXPECT_EQ(ArctanTable[89], 65535);
}

TEST_F(SeaTest, SteeringSendsTheCourseUnlessTheTurnIsTwoDegreesOrLess) {
  TMir_Boat& s = OwnShip(1, 1000, 1000);
  EnsureHeldForm(ShipPanel);
  s.Heading = 88;  // the new course is 90: a turn of 2 degrees
  s.SteerToward(1500, 1000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(s.State, TMir_Boat::Moving);
  s.Heading = 87;
  s.SteerToward(1600, 1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 16, 90, 0, 0x40, 6, 0xE8, 3, 6})));
  EXPECT_EQ(s.Heading, 90);
  EXPECT_EQ(ShipPanel->AnchorFlag, 1);
  EXPECT_EQ(ShipPanel->AnchorHint, "停泊");
  // Others' ships and ships in a fort send nothing.
  SeaShips->AddShip(5, 1, "other", 0, 0, 1, 1);
  SeaShips->ShipAt(SeaShips->IndexOfShip(5))->SteerToward(900, 900);
  s.InFort = 1;
  s.SteerToward(100, 100);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaTest, SpritesFollowTheDurabilityRatio) {
  const struct {
    uint8_t kind;
    int32_t current, maximum, sprite;
  } cases[] = {
      {1, 30, 100, 20601}, {1, 29, 100, 20609}, {3, 3, 10, 20603}, {5, 0, 100, 20607},
      {7, 1, 100, 20602},  {7, -1, 100, 20602}, {2, -1, 100, 41095}, {6, -1, 100, 41094},
  };
  for (const auto& c : cases) {
    TMir_Boat s(c.kind);
    SeaShips->UpdateShipPicture(s, c.current, c.maximum);
    EXPECT_EQ(s.SpriteId, c.sprite) << int(c.kind) << " " << c.current;
  }
  // A sunk ship keeps its sinking sprite; a maximum of 0 changes nothing.
  TMir_Boat s(1);
  SeaShips->UpdateShipPicture(s, -1, 10);
  SeaShips->UpdateShipPicture(s, 10, 10);
  EXPECT_EQ(s.SpriteId, 41095);
  TMir_Boat t(1);
  SeaShips->UpdateShipPicture(t, 1, 0);
  EXPECT_EQ(t.SpriteId, 20601);
  EXPECT_THROW(TMir_Boat(9), RangeError);
  EXPECT_THROW(TMir_NpcBoat(9), RangeError);
}

TEST_F(SeaTest, TheOwnShipsDamageLightsAndClearsTheDeckFires) {
  TMir_Boat& s = OwnShip(4);
  SeaShips->SetShipDurability(kOwnId, 20);
  EXPECT_EQ(SeaShips->DamagedFlag, 1);
  SeaShips->LightDeckFires();
  int lit = 0;
  for (const auto& f : SeaShips->DeckFires) lit += f ? 1 : 0;
  EXPECT_EQ(lit, 28);
  SeaShips->SetShipDurability(kOwnId, 80);
  EXPECT_EQ(SeaShips->DamagedFlag, 0);
  EXPECT_EQ(SeaShips->DeckFiresLit, 0);
  for (const auto& f : SeaShips->DeckFires) EXPECT_FALSE(f);
  EXPECT_EQ(s.SpriteId, 20604);
}

TEST_F(SeaTest, NpcShipsAimByDistanceAndFireOnlyForTheHuntedPlayer) {
  const std::string record = Le32(100000015) + B({0x10, 0x27, 0xE8, 3, 0xE8, 3}) + Le32(kOwnId);
  ASSERT_EQ(SeaShips->AddNpcShipAt(record), 0);
  TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  // Right of the ship (direction 6): 304 .. 307 is elevation 15 in mode 1.
  int seen15 = 0;
  for (int i = 0; i < 50; ++i) {
    const int32_t e = n.ChooseElevation(1000 + 305, 1000);
    EXPECT_TRUE(e == 15 || e == 25) << e;  // mode 2 limits to 15, mode 3 adds 10
    seen15 += e == 15;
  }
  EXPECT_GT(seen15, 25);
  EXPECT_EQ(n.ChooseElevation(1000 + 303, 1000), -1);  // nearer than the table
  EXPECT_EQ(n.ChooseElevation(1000 + 700, 1000), -1);  // beyond it
  // Hunting the own character: a scan aims at the own ship, a volley step
  // fires ship message 62 once per slot with a target.
  OwnShip(1, 1305, 1000);
  n.ScanTick = FrameNow;
  n.FireTick = FrameNow;
  n.ScanTargets();
  n.FireVolleyStep();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 12u);
  EXPECT_EQ(Hex(sent[0].substr(0, 10)), Hex(B({156, 62}) + Le32(100000015) + B({0x19, 5, 0xE8, 3})));
  EXPECT_EQ(static_cast<uint8_t>(sent[0][11]), 3);
  // Another player's hunter does nothing here.
  n.Target = 999;
  n.VolleyDone = 0;
  Pass(9000);
  n.Update();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaTest, WanderCellsBorderTheHomeArea) {
  TMir_NpcBoat n(1);
  n.HomeArea = Rect{1000, 2000, 1400, 2400};
  n.BuildWanderCells();
  EXPECT_EQ(n.WanderCells[0], (Rect{1000, 2000, 1100, 2100}));
  EXPECT_EQ(n.WanderCells[3], (Rect{1300, 2000, 1400, 2100}));
  EXPECT_EQ(n.WanderCells[5], (Rect{1300, 2100, 1400, 2200}));
  EXPECT_EQ(n.WanderCells[11], (Rect{1300, 2300, 1400, 2400}));
  n.CurrentCell = 12;
  int32_t x = 0, y = 0;
  ASSERT_TRUE(n.PickDestination(x, y));
  bool inNext = false;
  for (uint8_t c : TMir_NpcBoat::WanderSuccessors[11])
    inNext = inNext || (c == n.CurrentCell && n.WanderCells[c - 1].Contains(x, y));
  EXPECT_TRUE(inNext);
  // Chasing a ship that is not held fails.
  n.Chase = 1;
  n.Target = 12345;
  EXPECT_FALSE(n.PickDestination(x, y));
}

}  // namespace
