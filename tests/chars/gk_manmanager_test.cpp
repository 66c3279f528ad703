// The roster: slots and the high-water count, the own character across a
// scene change, collecting for drawing, nearby ids, name cleaning and the
// per-frame update.
#include "chars_fixture.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "stage/gk_rankunion.h"

namespace {

class RosterTest : public CharsTest {};

TEST_F(RosterTest, SlotsAndTheHighWaterCount) {
  EXPECT_EQ(roster.IndexOfId(kOwnId), 0);
  EXPECT_EQ(roster.OwnMan, roster.GetByIndex(0));
  EXPECT_EQ(roster.AddMan(11), 1);
  EXPECT_EQ(roster.AddMan(12), 2);
  EXPECT_EQ(roster.AddMan(13), 3);
  EXPECT_EQ(roster.AddMan(12), 2) << "adding twice answers the same slot";
  EXPECT_EQ(roster.LiveCount(), 4);
  EXPECT_EQ(roster.Count(), 4);
  roster.RemoveMan(12);  // a middle one leaves the high-water count
  EXPECT_EQ(roster.Count(), 4);
  EXPECT_EQ(roster.GetByIndex(2), nullptr);
  roster.RemoveMan(13);  // the highest lowers it past the free slot below
  EXPECT_EQ(roster.Count(), 2);
  EXPECT_EQ(roster.LiveCount(), 2);
  EXPECT_EQ(roster.GetByIndex(2), nullptr);
  roster.RemoveMan(99);  // absent: nothing
  EXPECT_EQ(roster.LiveCount(), 2);
  EXPECT_EQ(roster.AddMan(14), 2);
}

TEST_F(RosterTest, AFullRosterAnswersMinusOne) {
  for (int32_t id = 1000; roster.LiveCount() < Tgk_ManManager::Capacity; ++id) ASSERT_GE(roster.AddMan(id), 0);
  EXPECT_EQ(roster.AddMan(99999), -1);
  EXPECT_EQ(roster.Count(), Tgk_ManManager::Capacity);
  EXPECT_EQ(roster.GetByIndex(Tgk_ManManager::Capacity), nullptr);
  roster.RemoveMan(1500);
  EXPECT_GE(roster.AddMan(99999), 0);
}

TEST_F(RosterTest, TheOwnCharacterComesBackToSlotZeroWithWhatItCarried) {
  Man(11);
  Own().SetSpeed(30);
  Own().AttachCart(4);
  Own().AttachEscort(2, "old");
  Own().ShowPet(6, "cat");
  Own().SetTimedStateByItem(37002);
  Own().ShowItemEffect(40304);
  role.MercenaryKind = 3;
  role.MercenaryName = "merc";
  role.WornSlots[0] = {501, 1, 2, 0};
  role.WornSlots[5] = {506, 3, 4, 0};
  roster.SaveOwnAndClear();
  EXPECT_EQ(roster.OwnMan, nullptr);
  EXPECT_EQ(roster.Count(), 0);
  EXPECT_EQ(roster.LiveCount(), 0);
  EXPECT_EQ(roster.OwnCharacter().Id, 0) << "a blank stand-in until the restore";
  roster.RestoreOwnMan(640, 480);
  ASSERT_EQ(roster.IndexOfId(kOwnId), 0);
  Tgk_Man& own = Own();
  EXPECT_EQ(&own, roster.GetByIndex(0));
  EXPECT_EQ(own.GetX(), 640);
  EXPECT_EQ(own.GetY(), 480);
  EXPECT_EQ(own.GetSpeed(), 400);
  EXPECT_EQ(own.WalkFrameInterval, 65u);
  ASSERT_NE(own.Cart, nullptr);
  EXPECT_EQ(own.Cart->Kind, 4);
  ASSERT_NE(own.Escort, nullptr);
  EXPECT_EQ(own.Escort->Kind, 3);
  EXPECT_EQ(own.Escort->Name, "merc");
  ASSERT_NE(own.Pet, nullptr);
  EXPECT_EQ(own.Pet->Kind, 6);
  EXPECT_EQ(own.Worn[0].ItemId, 501);
  EXPECT_EQ(own.Worn[2].ItemId, 506);
  EXPECT_EQ(own.TimedStateKind, 1);
  EXPECT_EQ(own.TimedStateDuration, 900000u);
  EXPECT_EQ(own.MoveEffectId, 900001);
  EXPECT_EQ(roster.PathState, -1);
  EXPECT_EQ(roster.IndexOfId(11), -1);
}

TEST_F(RosterTest, CollectingForDrawingTakesTheViewRectangleOfTheSceneKind) {
  const struct {
    int32_t kind, x, y;
    bool collected;
  } cases[] = {
      {0, 1000 - 44, 500, true},  {0, 1000 - 45, 500, true},  {0, 1000 - 46, 500, false},
      {0, 1000 + 844, 500, true}, {0, 1000 + 845, 500, false}, {0, 1200, 500 + 629, true},
      {0, 1200, 500 + 630, false}, {0, 1200, 499, false},     {1, 1000 - 60, 500, true},
      {1, 1000 + 860, 500, false}, {1, 1200, 500 + 659, true},
  };
  for (const auto& c : cases) {
    scene.SceneKind = c.kind;
    Own().MapNumber = 5;
    Own().SetPosition(-5000, -5000);
    Tgk_Man& m = Man(20);
    m.MapNumber = 5;
    m.SetPosition(c.x, c.y);
    view.ClearDrawList();
    roster.CollectForDrawing(1000, 500);
    const bool found = view.DrawCount == 1 && view.DrawList[0].Object == &m;
    EXPECT_EQ(found, c.collected) << c.kind << " " << c.x << "," << c.y;
  }
}

TEST_F(RosterTest, PassengersAndCrewReplaceTheCollection) {
  TMir_CartManager lines;
  TMir_BoatManager ships;
  CartLines = &lines;
  SeaShips = &ships;
  auto carriage = std::make_unique<TMir_Cart>();
  carriage->Id = 300;
  carriage->Seats[0] = 20;
  carriage->Seats[5] = 21;
  carriage->Seats[19] = 99;  // not on the map
  lines.Vehicles.push_back(std::move(carriage));
  Man(20).SetPosition(100, 100);  // a screen position inside (0, 0)-(800, 540)
  Man(21).SetPosition(100, 540);
  const auto collected = [this] {
    std::vector<const void*> objects;
    for (int32_t i = 0; i < view.DrawCount; ++i) objects.push_back(view.DrawList[static_cast<size_t>(i)].Object);
    return objects;
  };
  role.VehicleId = 300;
  view.ClearDrawList();
  roster.CollectVehiclePassengers(1000, 1000);
  EXPECT_EQ(collected(), std::vector<const void*>{&Man(20)});
  // A ferry (id above 500): map positions around the view.
  lines.Vehicles[0]->Id = 512;
  role.VehicleId = 512;
  Man(20).SetPosition(1000 - 60, 1000);
  Man(21).SetPosition(1000 + 860, 1000);
  view.ClearDrawList();
  roster.CollectVehiclePassengers(1000, 1000);
  EXPECT_EQ(collected(), std::vector<const void*>{&Man(20)});
  // The crew of the own ship by their deck positions.
  ships.CurrentShip = 5;
  ships.AddShip(5, 1, "mine", 0, 0, 1, 1);
  role.ShipOwnerId = 5;
  TMir_CtrlBoat panel;
  ShipPanel = &panel;
  panel.Crew = {21, 0, 20, 0, 0, 0, 0, 0};
  Man(21).SetDeckPosition(300, 400);
  Man(20).SetDeckPosition(300, 399);
  Man(20).ShownOnMap = 0;
  view.ClearDrawList();
  roster.CollectShipCrew(200, 300);
  EXPECT_EQ(collected(), std::vector<const void*>{&Man(21)});
  role.ShipOwnerId = 6;
  view.ClearDrawList();
  roster.CollectShipCrew(200, 300);
  EXPECT_TRUE(collected().empty()) << "aboard a ship that is not held, no crew";
  ShipPanel = nullptr;
  CartLines = nullptr;
  SeaShips = nullptr;
}

TEST_F(RosterTest, CollectedCharactersBringTheirFollowersAndSkipOtherMaps) {
  Own().MapNumber = 5;
  Own().SetPosition(100, 100);
  Tgk_Man& rider = Man(20);
  rider.MapNumber = 5;
  rider.PlaceAt(300, 300, 4);
  rider.Mount(0);
  rider.RideOn();
  rider.AttachCart(1);
  Tgk_Man& elsewhere = Man(21);
  elsewhere.MapNumber = 6;
  elsewhere.SetPosition(200, 200);
  Tgk_Man& hidden = Man(22);
  hidden.MapNumber = 5;
  hidden.ShownOnMap = 0;
  view.ClearDrawList();
  roster.CollectForDrawing(0, 0);
  ASSERT_EQ(view.DrawCount, 4);
  EXPECT_EQ(view.DrawList[0].Object, &Own());
  // The ridden mount at x - 1 is drawn before its rider; the cart, added
  // later on the rider's point, goes in front of the rider.
  EXPECT_EQ(view.DrawList[1].Object, rider.Horse.get());
  EXPECT_EQ(view.DrawList[1].X, 299);
  EXPECT_EQ(view.DrawList[2].Object, rider.Cart.get());
  EXPECT_EQ(view.DrawList[3].Object, &rider);
  std::vector<int32_t> ids;
  roster.CollectNearbyIds(ids);
  EXPECT_EQ(ids, std::vector<int32_t>{20});
}

TEST_F(RosterTest, NearbyIdsStopAtTwoHundredAndFifty) {
  Own().MapNumber = 5;
  for (int32_t id = 100; id < 400; ++id) {
    Tgk_Man& m = Man(id);
    m.MapNumber = 5;
    m.SetPosition(id, 300);
  }
  view.ClearDrawList();
  roster.CollectForDrawing(0, 0);
  std::vector<int32_t> ids;
  roster.CollectNearbyIds(ids);
  EXPECT_EQ(ids.size(), 250u);
  scene.SceneKind = 2;  // battle: the box around the own character
  Own().SetPosition(100, 300);
  roster.CollectNearbyIds(ids);
  EXPECT_EQ(ids.size(), 250u);
  EXPECT_EQ(ids.front(), 100);
}

TEST(RosterNames, CleanNameReplacesBlankAndUnusableCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a b", "a$b"},
      {std::string("a\0b", 3), "a!b"},
      {"\xA4\x40", "\xA4\x40"},        // an ordinary Big5 character stays
      {"\xA1\x40", "!&"},              // a blank code
      {"\xFA\x41", "}&"},              // lead byte 0xFA
      {"\xA4\x30", "!%"},              // not a Big5 character
      {"ab\xA4", ""},                  // a cut pair empties it
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_ManManager::CleanName(c.in), c.out);
}

TEST_F(RosterTest, TheUpdateStepsEveryCharacterAndTheCounters) {
  Tgk_Man& m = Man(20);
  At(1000);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(1000, 0);
  roster.SixStepTick = roster.FourStepTick = 1000;
  At(2000);
  roster.Update();
  EXPECT_EQ(m.GetX(), 130);
  EXPECT_EQ(roster.SixStep, 1);
  EXPECT_EQ(roster.FourStep, 1);
  // The ranking counter runs only while the ranking has a head: every
  // 100 ms, 1..16.
  EXPECT_EQ(roster.RankingCounter, 1);
  RankEntry.CharacterId = 20;
  roster.RankingCounter = 16;
  At(2101);
  roster.Update();
  EXPECT_EQ(roster.RankingCounter, 1);
  At(2201);
  roster.Update();
  EXPECT_EQ(roster.RankingCounter, 1) << "100 ms are not more than 100";
  At(2202);
  roster.Update();
  EXPECT_EQ(roster.RankingCounter, 2);
  RankEntry.CharacterId = 0;
}

TEST_F(RosterTest, AFailingStepLeavesTheNextCharactersToStep) {
  At(1000);
  Tgk_Man& first = Man(20);
  Tgk_Man& failing = Man(21);
  Tgk_Man& third = Man(22);
  for (Tgk_Man* m : {&first, &third}) {
    m->PlaceAt(0, 0, 4);
    m->WalkTo(1000, 0);
  }
  // The second's mount stands under it and asks to be ridden, with no link
  // to queue the request on: its step throws.
  failing.PlaceAt(500, 500, 4);
  failing.Mount(0);
  failing.Horse->WalkToOwner();
  // Each wears a glowing weapon: the glow steps after the walk, so a failed walk leaves it.
  for (Tgk_Man* m : {&first, &failing, &third}) m->Worn[2].ItemId = 12020;
  GameLink = nullptr;
  At(2000);
  EXPECT_NO_THROW(roster.Update());
  GameLink = &link;
  EXPECT_EQ(first.GetX(), 130);
  EXPECT_EQ(third.GetX(), 130) << "the character after the failing one still steps";
  EXPECT_EQ(first.GlowA, 1);
  EXPECT_EQ(failing.GlowA, 0) << "the glow is stepped after the walk, not before it";
  EXPECT_EQ(third.GlowA, 1);
}

}  // namespace
