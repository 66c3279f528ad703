// The ship manager: ids and slots, the NPC ships, the screen shake, the NPC
// pursuit messages, the set-sail answer, sinking and leaving.
#include "ship_fixture.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"

namespace {

// Drives the ship manager with hand-built message bytes and checks the slots, high-water marks,
// ship fields and replies that result. NpcRecord packs the 14-byte record that AddNpcShipAt takes:
// id, durability, x, y and target, low byte first. Time moves when a test calls Pass, so a timed
// rule is checked by passing some milliseconds and then calling Update or Draw. Sent hands over
// the messages queued since its last call, so a test must collect one batch before it can judge
// the next.
std::string NpcRecord(int32_t id, uint16_t durability, uint16_t x, uint16_t y, int32_t target) {
  return Le32(static_cast<uint32_t>(id)) + B({durability & 0xFF, durability >> 8, x & 0xFF, x >> 8, y & 0xFF, y >> 8}) +
         Le32(static_cast<uint32_t>(target));
}

TEST_F(SeaTest, IdsAboveOneHundredMillionAreNpcShipsOfTheirLastDigit) {
  EXPECT_FALSE(TMir_BoatManager::IsNpcShipId(100000000));
  EXPECT_TRUE(TMir_BoatManager::IsNpcShipId(100000001));
  // 100000000 itself still counts as a player ship, so it takes slot 0 of the player table. The
  // NPC ship added next also gets slot 0, because the two tables number their slots separately.
  EXPECT_EQ(SeaShips->AddShip(100000000, 1, "edge", 10, 10, 5, 5), 0);
  EXPECT_EQ(SeaShips->IndexOfShip(100000000), 0);
  const int32_t slot = SeaShips->AddNpcShipAt(NpcRecord(100000001, 400, 500, 600, 0));
  ASSERT_EQ(slot, 0);
  const TMir_NpcBoat& npc = *SeaShips->NpcShipAt(slot);
  EXPECT_EQ(npc.HullKind, 1);
  // The maximum comes from the hull kind, here 100000001 % 10 = 1, while the current durability is
  // read from the record.
  EXPECT_EQ(npc.MaxDurability, 500);
  EXPECT_EQ(npc.Durability, 400);
  EXPECT_EQ(npc.Guns, 1);
  EXPECT_EQ(npc.State, TMir_Boat::Idle);
  EXPECT_EQ(SeaShips->IndexOfNpcShip(100000001), 0);
  // Guns and durability by hull kind: NPC hulls are 1..6, so digits 0 and
  // 7..9 name no ship that can be made; the id's range is not checked.
  const struct {
    int32_t id;
    // The refused ids in between use up no slot: after slots 0, 1 and 2 the next ship that can be
    // made gets slot 3. That ship has id 55, far below the NPC range, and is still built as hull 5
    // from its last digit.
    int32_t slot, max, guns;
  } cases[] = {{100000014, 1, 2000, 2}, {100000026, 2, 3000, 3}, {100000030, -1, 0, 0}, {100000037, -1, 0, 0},
               {100000048, -1, 0, 0},   {100000039, -1, 0, 0},   {55, 3, 2500, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(SeaShips->AddNpcShipAt(NpcRecord(c.id, 1, 1, 1, 7)), c.slot) << c.id;
    if (c.slot < 0) continue;
    EXPECT_EQ(SeaShips->NpcShipAt(c.slot)->MaxDurability, c.max);
    EXPECT_EQ(SeaShips->NpcShipAt(c.slot)->Guns, c.guns);
    EXPECT_EQ(SeaShips->NpcShipAt(c.slot)->State, TMir_Boat::Moving);  // a target makes it sail
  }
  // 13 bytes cut the target field short by one, and the record is refused with -1 instead of being
  // read in part.
  EXPECT_EQ(SeaShips->AddNpcShipAt(NpcRecord(100000001, 1, 1, 1, 0).substr(0, 13)), -1);
}

TEST_F(SeaTest, FullTablesCreateNothingAndRemovalsLowerTheHighWater) {
  // Slots are handed out in rising order, so ship 1000 + i sits in slot i. The removals below rely
  // on this to pick the top slots and a hole by id.
  for (int32_t i = 0; i < TMir_BoatManager::PlayerShipSlots; ++i)
    ASSERT_EQ(SeaShips->AddShip(1000 + i, 1, "", 1, 1, 1, 1), i);
  EXPECT_EQ(SeaShips->AddShip(99999, 1, "", 1, 1, 1, 1), -1);
  EXPECT_EQ(SeaShips->IndexOfShip(99999), -1);
  for (int32_t i = 0; i < TMir_BoatManager::NpcShipSlots; ++i)
    ASSERT_EQ(SeaShips->AddNpcShipAt(NpcRecord(100000001 + 10 * i, 1, 1, 1, 0)), i);
  // The id ends in 1, a valid hull, so the full table is the sole reason for the refusal.
  EXPECT_EQ(SeaShips->AddNpcShipAt(NpcRecord(100009991, 1, 1, 1, 0)), -1);
  EXPECT_EQ(SeaShips->ShipHighWater, 2400);
  // The mark is one past the highest used slot. Freeing slots 2399 and 2398 from the top lowers it
  // from 2400 to 2398, while freeing slot 5 leaves used slots above and cannot lower it.
  SeaShips->RemoveShip(1000 + 2399);
  SeaShips->RemoveShip(1000 + 2398);
  EXPECT_EQ(SeaShips->ShipHighWater, 2398);
  SeaShips->RemoveShip(1000 + 5);  // a hole keeps the count
  EXPECT_EQ(SeaShips->ShipHighWater, 2398);
  EXPECT_EQ(SeaShips->AddShip(5, 2, "", 1, 1, 1, 1), 5);  // the hole is taken first
  // RemoveShip also accepts NPC ids: 100000001 + 490 is the ship in slot 49, the last one, so the
  // NPC mark falls from 50 to 49.
  SeaShips->RemoveShip(100000001 + 490);
  EXPECT_EQ(SeaShips->NpcHighWater, 49);
}

TEST_F(SeaTest, AddingAHeldShipKeepsItsNameAndPlace) {
  SeaShips->AddShip(77, 2, "first", 10, 20, 5, 10);
  // The return value is the slot already held. Hull, name, place and durability of the second call
  // are all dropped, because this ship is not yet the current one.
  EXPECT_EQ(SeaShips->AddShip(77, 5, "second", 30, 40, 1, 10), 0);
  const TMir_Boat& s = *SeaShips->ShipAt(0);
  EXPECT_EQ(s.Name, "first");
  EXPECT_EQ(s.X, 10);
  EXPECT_EQ(s.HullKind, 2);
  EXPECT_EQ(s.Durability, 5);
  // The own ship takes the new durability pair.
  SeaShips->CurrentShip = 77;
  SeaShips->AddShip(77, 2, "x", 0, 0, 3, 9);
  EXPECT_EQ(s.Durability, 3);
  EXPECT_EQ(s.MaxDurability, 9);
  // The held object is updated in place, so the reference taken before the second and third calls
  // stays valid and OwnShip points at that same object.
  EXPECT_EQ(SeaShips->OwnShip, &s);
}

TEST_F(SeaTest, AShakeMovesTheViewElevenTimesAtLeast100MsApart) {
  SeaShips->ShakeFlag = 1;
  // Starts far enough back that the first move passes the check of the 100 ms gap.
  int32_t moves = 0, lastMoveTick = -1000;
  // The frame limit ends the loop after 4 seconds of game time if the shake fails to stop by
  // itself.
  for (int frame = 0; frame < 200 && SeaShips->ShakeFlag != 0; ++frame) {
    const int32_t x = view.OriginX, y = view.OriginY;
    const uint32_t countBefore = SeaShips->ShakeCount;
    SeaShips->Update();
    // A frame counts as a move when the tick was renewed in it and the count changed. The last
    // move also clears ShakeFlag, so the flag is tested as well in case the count alone does not
    // show it.
    if (SeaShips->ShakeTick == FrameNow && (countBefore != SeaShips->ShakeCount || SeaShips->ShakeFlag == 0)) {
      ++moves;
      EXPECT_GE(static_cast<int32_t>(FrameNow) - lastMoveTick, 100);
      lastMoveTick = static_cast<int32_t>(FrameNow);
      // The bound applies to the step from the view's place before this frame, not to its distance
      // from where the shake began.
      EXPECT_LE(std::abs(view.OriginX - x), 50);
      EXPECT_LE(std::abs(view.OriginY - y), 50);
    }
    Pass(20);
  }
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(SeaShips->ShakeFlag, 0);
  EXPECT_EQ(SeaShips->ShakeCount, 0);
}

TEST_F(SeaTest, PursuitEvery4000MsTakesAndDropsTheOwnShip) {
  TMir_Boat& own = OwnShip(3, 5000, 5000);
  // Patrol area: 850 x 600 around the NPC ship without a home record.
  SeaShips->AddNpcShipAt(NpcRecord(100000013, 100, 5500, 5300, 0));
  const std::string id = Le32(100000013);
  // Starts the interval at this frame, so the first Update comes after 0 ms and must stay silent.
  SeaShips->PursuitTick = FrameNow;
  SeaShips->Update();
  EXPECT_TRUE(Sent().empty());
  Pass(4001);
  SeaShips->Update();
  const auto take = Sent();
  ASSERT_FALSE(take.empty());
  // The last byte tells the two cases apart: 1 takes the target, 2 gives it up. The comparison
  // uses the last message sent, so others from the same Update do not disturb it.
  EXPECT_EQ(Hex(take.back()), Hex(B({156, 63}) + id + B({1})));
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, kOwnId);
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Chase, 1);
  // Far away, the next check lets it go.
  own.X = own.SubX = 200;
  own.Y = own.SubY = 200;
  own.State = TMir_Boat::Idle;
  // The interval restarts at the last check: 2000 ms changes nothing, and the further 2001 ms
  // bring the total to 4001, just past the limit.
  Pass(2000);
  SeaShips->Update();
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, kOwnId);
  Pass(2001);
  SeaShips->Update();
  const auto drop = Sent();
  ASSERT_FALSE(drop.empty());
  EXPECT_EQ(Hex(drop.back()), Hex(B({156, 63}) + id + B({2})));
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, 0);
  // No pursuit for a guest aboard another's ship.
  SeaShips->CurrentShip = 5;
  own.X = own.SubX = 5000;
  Pass(4001);
  SeaShips->Update();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaTest, TheSetSailAnswerSendsTheCrewAndTheChoice) {
  // The captain's default posts: the first mast, cannon and repair room.
  EnsureHeldForm(ShipPanel)->PartCodes = {"12", "21", "23", "51"};
  ShipPanel->ShipId = 0x01020304;
  TMir_BoatManager::ConfirmSetSail(nullptr, true, 0);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // After the ship id come pairs of ShipId, low byte first, and a post: 1 for part 12, 10 for part
  // 21 and 20 for part 51. Part 23 adds no pair, since part 21 has already filled the cannon post.
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 15, 4, 3, 2, 1, 1, 4, 3, 2, 1, 10, 4, 3, 2, 1, 20})));
  EXPECT_EQ(Hex(sent[1]), Hex(B({156, 18, 1})));
  // A refusal sends the choice byte 2 alone; no crew message goes out even though the parts are
  // still listed.
  TMir_BoatManager::ConfirmSetSail(nullptr, false, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 18, 2})));
  // Without parts there is no post to fill, so the crew message is left out and the acceptance
  // goes out by itself.
  ShipPanel->PartCodes.clear();
  TMir_BoatManager::ConfirmSetSail(nullptr, true, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 18, 1})));
}

TEST_F(SeaTest, SinkingDropsTheHunterAndNpcWrecksAreRemovedAfterFourSeconds) {
  SeaShips->AddShip(300, 1, "prey", 100, 100, 50, 100);
  SeaShips->AddNpcShipAt(NpcRecord(100000021, 100, 400, 400, 300));
  SeaShips->SinkShip(300, 100, 100);
  const TMir_Boat& prey = *SeaShips->ShipAt(0);
  EXPECT_EQ(prey.State, TMir_Boat::Sinking);
  // Sinking places the wreck 70 pixels below the given y: 100 + 70 = 170.
  EXPECT_EQ(prey.Y, 170);
  EXPECT_EQ(prey.SpriteId, 41095);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 63}) + Le32(100000021) + B({2})));
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, 0);
  // A sinking ship ignores moves.
  const std::string move = Le32(300) + B({0x30, 0x75, 0x30, 0x75, 0, 0, 1, 0, 1, 0, 5, 0, 5, 0, 2});
  EXPECT_TRUE(SeaShips->MoveShip(move));
  EXPECT_EQ(prey.X, 100);
  // A full move has 19 bytes. False means the message was too short; a move that is merely ignored
  // still returns true.
  EXPECT_FALSE(SeaShips->MoveShip(move.substr(0, 18)));
  SeaShips->SinkShip(100000021, 400, 400);
  EXPECT_EQ(SeaShips->NpcShipAt(0)->SpriteId, 41095);
  // Exactly 4000 ms is not yet enough; the extra millisecond below is. The wreck leaves its slot
  // after a Draw followed by an Update, so both calls are needed.
  Pass(4000);
  SeaShips->NpcShipAt(0)->Draw(0, 0);
  EXPECT_EQ(SeaShips->NpcShipAt(0)->RemoveFlag, 0);
  Pass(1);
  SeaShips->NpcShipAt(0)->Draw(0, 0);
  SeaShips->Update();
  EXPECT_EQ(SeaShips->IndexOfNpcShip(100000021), -1);
  EXPECT_EQ(SeaShips->NpcHighWater, 0);
}

TEST_F(SeaTest, MovesSetVelocityPlaceAndTheOwnPanelsDirection) {
  OwnShip(1, 0, 0);
  EnsureHeldForm(ShipPanel);
  // vx +20, vy -10, position (500, 600), destination (700, 400), direction 7.
  const std::string move = Le32(kOwnId) + B({0x44, 0x75, 0x26, 0x75, 0, 0, 0xF4, 1, 0x58, 2, 0xBC, 2, 0x90, 1, 7});
  ASSERT_TRUE(SeaShips->MoveShip(move));
  const TMir_Boat& s = *SeaShips->OwnShip;
  EXPECT_EQ(s.VelX, 20);
  EXPECT_EQ(s.VelY, -10);
  EXPECT_EQ(s.SubX, 500);
  EXPECT_EQ(s.DestY, 400);
  EXPECT_EQ(s.Direction, 7);
  EXPECT_EQ(s.State, TMir_Boat::Moving);
  EXPECT_EQ(ShipPanel->DirectionFrame, 2);
  // HeadingDegrees measures y upwards while the map's y grows downwards, so the two y values are
  // passed swapped: the destination's 400 first, then the ship's 600.
  EXPECT_EQ(s.Heading, TMir_Boat::HeadingDegrees(7, 500, 400, 700, 600));
  // Unknown ids are ignored.
  EXPECT_TRUE(SeaShips->MoveShip(Le32(1) + move.substr(4)));
}

TEST_F(SeaTest, SteeringGrowsTheSailedDistanceOnlyForTheCaptainUpTo800) {
  TMir_Boat& own = OwnShip(1, 1000, 1000);
  EnsureHeldForm(ShipPanel)->SteerPointX = 1000;
  ShipPanel->SteerPointY = 1000;
  // The leg from (1000, 1000) is 300 by 400, so its length is 500.
  SeaShips->SteerOwnShip(1300, 1400);
  EXPECT_FLOAT_EQ(SeaShips->SailedDistance, 500);
  // This leg is at least 600 long, which would take the total past 1100; it stops at 800.
  SeaShips->SteerOwnShip(1300, 2000);
  EXPECT_FLOAT_EQ(SeaShips->SailedDistance, 800);
  EXPECT_EQ(own.State, TMir_Boat::Moving);
  SeaShips->SailedDistance = 0;
  SeaShips->CurrentShip = 9;  // a guest steers nothing
  SeaShips->SteerOwnShip(100, 100);
  EXPECT_FLOAT_EQ(SeaShips->SailedDistance, 0);
}

TEST_F(SeaTest, ClearingOtherShipsKeepsTheShipAboard) {
  OwnShip(2);
  SeaShips->AddShip(11, 1, "a", 1, 1, 1, 1);
  SeaShips->AddNpcShipAt(NpcRecord(100000011, 1, 1, 1, 0));
  SeaShips->SailedDistance = 300;
  SeaShips->ClearOtherShips();
  EXPECT_EQ(SeaShips->IndexOfShip(11), -1);
  EXPECT_EQ(SeaShips->IndexOfShip(kOwnId), 0);
  // The pointer must survive the clearing, since the ship aboard stays in its slot. LeaveShip
  // below is what resets it, together with CurrentShip and the role's owner id.
  EXPECT_NE(SeaShips->OwnShip, nullptr);
  EXPECT_EQ(SeaShips->NpcHighWater, 0);
  EXPECT_FLOAT_EQ(SeaShips->SailedDistance, 0);
  SeaShips->LeaveShip();
  EXPECT_EQ(SeaShips->CurrentShip, 0);
  EXPECT_EQ(SeaShips->OwnShip, nullptr);
  EXPECT_EQ(role.ShipOwnerId, 0);
}

TEST_F(SeaTest, GoingOnDeckPlacesTheCrewAndShowsTheWayBack) {
  Tgk_ManManager men;
  // The globals point at objects on this test's stack, so they are set back to null before the
  // test returns.
  MapCharacters = &men;
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_StageCtrl stage;
  GameStage = &stage;
  Tgk_DragButton deckSwitch, getOff;
  stage.CartButtons = {&deckSwitch, &getOff};
  OwnShip(2);
  SeaShips->SeaFlag = 1;
  ShipPanel = new TMir_CtrlBoat();
  ShipPanel->ShipKind = 2;
  // Crew holds character ids. The sailor is looked up in MapCharacters by this id, so he must be
  // on the roster before EnterDeck is called.
  ShipPanel->Crew[2] = 77;
  Tgk_Man& sailor = *men.GetByIndex(men.AddMan(77));
  SeaShips->EnterDeck();
  EXPECT_EQ(SeaShips->OnBoardMode, 1);
  EXPECT_EQ(scene.MapNumber, 9903);
  EXPECT_EQ(sailor.DeckX, 790) << "the crew stands on the small deck";
  EXPECT_EQ(sailor.DeckY, 590);
  EXPECT_EQ(handler.ShowQueue, std::vector<Tgk_GrBasic*>{&deckSwitch}) << "only the switch button is shown";
  // The buttons were declared after the stage and are destroyed before it, so its list is emptied
  // while they still exist.
  stage.CartButtons = {};
  GameStage = nullptr;
  GameMenuHandler = nullptr;
  MapCharacters = nullptr;
}

TEST_F(SeaTest, DeckSpotsAreHalfOpenRectanglesByHull) {
  EXPECT_TRUE(TMir_BoatManager::IsDeckSpot(1, 423, 818));
  EXPECT_FALSE(TMir_BoatManager::IsDeckSpot(1, 572, 850));
  EXPECT_TRUE(TMir_BoatManager::IsDeckSpot(7, 1458, 566));
  EXPECT_TRUE(TMir_BoatManager::IsDeckSpot(4, 1057, 351));
  // The spot is hull 1's own corner from above: each hull has its own rectangles, and a spot on
  // one deck means nothing on another.
  EXPECT_FALSE(TMir_BoatManager::IsDeckSpot(4, 423, 818));
  EXPECT_FALSE(TMir_BoatManager::IsDeckSpot(8, 423, 818));
}

TEST_F(SeaTest, RegisteringForDrawingListsShipsNearTheView) {
  view.OriginX = 1000;
  view.OriginY = 1000;
  SeaShips->AddShip(1, 1, "in", 900, 1200, 1, 1);
  // 849 lies 151 pixels left of the view and is left out, while 900 is near enough. Downwards the
  // limit falls between 739 and 740 pixels below the origin.
  SeaShips->AddShip(2, 1, "left", 849, 1200, 1, 1);
  SeaShips->AddShip(3, 1, "below", 1200, 1740, 1, 1);
  SeaShips->AddNpcShipAt(NpcRecord(100000011, 1, 1949, 1739, 0));
  view.ClearDrawList();
  SeaShips->RegisterForDrawing(view.OriginX, view.OriginY);
  ASSERT_EQ(view.DrawCount, 2);
  // Player ships are registered before NPC ships, which fixes the order of the entries.
  EXPECT_EQ(view.DrawList[0].Kind, Tgk_MapCtrl::DrawShip);
  EXPECT_EQ(view.DrawList[1].Kind, Tgk_MapCtrl::DrawNpcShip);
  // The ships are still near the view, so the empty list comes from the scene kind alone.
  scene.SceneKind = 1;
  view.ClearDrawList();
  SeaShips->RegisterForDrawing(view.OriginX, view.OriginY);
  EXPECT_EQ(view.DrawCount, 0);
}

}  // namespace
