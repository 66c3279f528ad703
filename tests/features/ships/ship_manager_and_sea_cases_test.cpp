// Cases for the ship manager, the ships, their shots and effects, written
// from the behaviour a player and the server rely on: NPC ships at home,
// state changes by id, boarding and leaving, steering headings, bow points,
// NPC gunnery, hit fires, shot speeds and flights. The sea's shared geometry
// is in sea_geometry_test.cpp.
#include "ship_fixture.h"

#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/ships/sea_geometry.h"
#include "platform/errors.h"
#include "ship_tables.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"

namespace {

// Drives the ship manager, ships, shots and effects directly and checks their fields and the bytes
// they queue for the server. The helpers build the little-endian records a case feeds in; the case
// then calls the manager, or a ship, shot or effect taken from its slot or built on the stack, and
// reads the result back. Time moves only when a case calls Pass, so a timer is tested by stopping
// exactly on its interval and then one millisecond later. Sent empties the queues, so each call
// shows only what was queued since the last one. Cases that point a global at a local object reset
// it before that object goes out of scope.
class ShipCases : public SeaTest {
 protected:
  // Builds a 14-byte record: the id in four bytes, then durability, x and y in two bytes each,
  // then the target id in four, all low byte first. The 16-bit parameters match the field widths,
  // so callers holding an int32_t position must cast it.
  static std::string NpcAt(int32_t id, uint16_t durability, uint16_t x, uint16_t y, int32_t target) {
    return Le32(static_cast<uint32_t>(id)) +
           B({durability & 0xFF, durability >> 8, x & 0xFF, x >> 8, y & 0xFF, y >> 8}) +
           Le32(static_cast<uint32_t>(target));
  }
  // Keeps the low two bytes, low byte first, so 1100 (0x044C) becomes 4C 04. Higher bits are
  // dropped, and a negative value would come out as its two's complement.
  static std::string Le16(int32_t v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
  // Velocities travel with 30000 added so that a negative one fits an unsigned field: -15 is
  // written as 29985 and has to be read back as -15. A zero 16-bit field sits between the
  // velocities and the position, which makes the record 19 bytes long.
  static std::string Move(int32_t id, int32_t vx, int32_t vy, int32_t x, int32_t y, int32_t dx, int32_t dy,
                          uint8_t dir) {
    return Le32(static_cast<uint32_t>(id)) + Le16(vx + 30000) + Le16(vy + 30000) + Le16(0) + Le16(x) + Le16(y) +
           Le16(dx) + Le16(dy) + B({dir});
  }
};

// ---------------------------------------------------------------- manager

TEST_F(ShipCases, NpcShipsAtHomeTakeTheirRecordAndTheMapEdges) {
  // The record has to be parsed before the ship is added, because its name, home point and areas
  // are taken from this table at that moment. The point (12700, 100) lies close to the right and
  // top edges so that both clamps are exercised.
  SeaShips->SerShips.Parse(databuilder::SerShipFileBytes({{100000013, "海盗", 12700, 100}}));
  ASSERT_EQ(SeaShips->AddNpcShipAtHome(Le32(100000013)), 0);
  const TMir_NpcBoat& home = *SeaShips->NpcShipAt(0);
  EXPECT_EQ(home.Name, "海盗");
  EXPECT_EQ(home.X, 12700);
  EXPECT_EQ(home.Y, 100);
  EXPECT_EQ(home.MaxDurability, 1500);
  EXPECT_EQ(home.Durability, 1500) << "at home a ship starts with full durability";
  EXPECT_EQ(home.Target, 0);
  EXPECT_EQ(home.State, TMir_Boat::Idle);
  EXPECT_EQ(home.Guns, 2);
  // The home area reaches 250 pixels sideways and 200 up and down: 12700 + 250 = 12950 is cut to
  // 12750, and 100 - 200 = -100 is raised to 0.
  EXPECT_EQ(home.HomeArea, (Rect{12450, 0, 12750, 300})) << "right edge capped at 12750";
  // The patrol area uses 850 and 600 instead: 12700 - 850 = 11850 and 100 + 600 = 700, with the
  // same limits at the right and top.
  EXPECT_EQ(home.PatrolArea, (Rect{11850, 0, 12750, 700}));
  // Without a record: at (0, 0), no name, areas clamped at the origin.
  ASSERT_EQ(SeaShips->AddNpcShipAtHome(Le32(100000024)), 1);
  const TMir_NpcBoat& stray = *SeaShips->NpcShipAt(1);
  EXPECT_EQ(stray.X, 0);
  EXPECT_EQ(stray.Y, 0);
  EXPECT_EQ(stray.Name, "");
  EXPECT_EQ(stray.Durability, 2000);
  EXPECT_EQ(stray.HomeArea, (Rect{0, 0, 250, 200}));
  EXPECT_EQ(stray.PatrolArea, (Rect{0, 0, 850, 600}));
  // A ship placed away from home patrols around its home point but wanders
  // around where it was placed.
  ASSERT_EQ(SeaShips->AddNpcShipAt(NpcAt(100000013, 700, 5000, 5000, 0)), 2);
  const TMir_NpcBoat& placed = *SeaShips->NpcShipAt(2);
  EXPECT_EQ(placed.Durability, 700);
  // The two areas have different centres here. The home area is 5000 plus or minus 250 by 5000
  // plus or minus 200, around the placed point, while the patrol area still comes from the parsed
  // home point (12700, 100).
  EXPECT_EQ(placed.HomeArea, (Rect{4750, 4800, 5250, 5200}));
  EXPECT_EQ(placed.PatrolArea, (Rect{11850, 0, 12750, 700}));
  EXPECT_EQ(SeaShips->NpcHighWater, 3);
}

TEST_F(ShipCases, StateChangesByIdReachBothKindsOfShipAndIgnoreOthers) {
  SeaShips->AddShip(300, 1, "p", 100, 100, 100, 100);
  SeaShips->AddNpcShipAt(NpcAt(100000013, 1500, 400, 400, 0));
  TMir_Boat& p = *SeaShips->ShipAt(0);
  TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  // Flag 1 comes up twice so that both 0 and 2 are tried on a ship under way. Without the second
  // 1, the Idle expected for flag 2 would already hold before the call.
  const struct {
    uint8_t flag, state;
  } flags[] = {{1, TMir_Boat::Moving}, {0, TMir_Boat::Idle}, {1, TMir_Boat::Moving}, {2, TMir_Boat::Idle}};
  for (const auto& f : flags) {
    SeaShips->SetShipMoving(300, f.flag);
    SeaShips->SetShipMoving(100000013, f.flag);
    EXPECT_EQ(p.State, f.state) << int(f.flag);
    EXPECT_EQ(n.State, f.state) << int(f.flag);
  }
  SeaShips->SetShipMoving(301, 1);  // not held
  // Durability turns the NPC ship's sprite too (hull 3: damaged 20608);
  // exactly three tenths still counts as undamaged.
  SeaShips->SetShipDurability(100000013, 449);
  EXPECT_EQ(n.Durability, 449);
  EXPECT_EQ(n.SpriteId, 20608);
  SeaShips->SetShipDurability(100000013, 450);
  EXPECT_EQ(n.SpriteId, 20603);
  // This player ship was added with a maximum of 100, so 10 is below its limit of 30 and hull 1
  // changes from sprite 20601 to 20609.
  SeaShips->SetShipDurability(300, 10);
  EXPECT_EQ(p.Durability, 10);
  EXPECT_EQ(p.SpriteId, 20609);
  // The own ship's durability reaches the ship panel.
  OwnShip(2);
  EnsureHeldForm(ShipPanel);
  SeaShips->SetShipDurability(kOwnId, 77);
  EXPECT_EQ(ShipPanel->Durability, 77);
  // A target makes an NPC ship sail; a sinking one ignores it.
  n.State = TMir_Boat::Idle;
  SeaShips->SetNpcTarget(100000013, 300);
  EXPECT_EQ(n.Target, 300);
  EXPECT_EQ(n.State, TMir_Boat::Moving);
  SeaShips->SinkShip(100000013, 400, 400);
  Sent();
  // Sinking is final for orders: a new target must neither replace the old id nor set the ship
  // moving again.
  SeaShips->SetNpcTarget(100000013, 555);
  EXPECT_EQ(n.Target, 300);
  EXPECT_EQ(n.State, TMir_Boat::Sinking);
}

TEST_F(ShipCases, SinkingAPlayerShipTurnsItToTheWreck) {
  SeaShips->AddShip(300, 3, "p", 100, 100, 100, 100);
  TMir_Boat& p = *SeaShips->ShipAt(0);
  // Direction and frame are given non-zero values first, so that the zeros expected below can only
  // come from the sinking.
  p.Direction = 5;
  p.Frame = 2;
  // The wreck takes the position passed in, not the ship's own, and is drawn 70 pixels lower: y
  // 3000 becomes 3070.
  SeaShips->SinkShip(300, 2000, 3000);
  EXPECT_EQ(p.X, 2000);
  EXPECT_EQ(p.Y, 3070);
  EXPECT_EQ(p.State, TMir_Boat::Sinking);
  EXPECT_EQ(p.MoveTick, FrameNow);
  EXPECT_EQ(p.SpriteId, 41095);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_EQ(p.Direction, 0);
  EXPECT_EQ(p.FrameCount, 0);
  // Sinking stays on the map until the server removes it; unknown ids do
  // nothing.
  SeaShips->SinkShip(301, 0, 0);
  EXPECT_EQ(SeaShips->IndexOfShip(300), 0);
}

TEST_F(ShipCases, OnlyTheFirstHunterOfASunkShipLetsGo) {
  SeaShips->AddShip(300, 1, "prey", 100, 100, 50, 100);
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 400, 400, 300));
  SeaShips->AddNpcShipAt(NpcAt(100000021, 100, 500, 500, 300));
  // Both NPC ships hunt 300, but a call releases just the one in the lower slot. The other keeps
  // its target, and a single message goes out.
  SeaShips->DropNpcTargetOf(300);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The message is two leading bytes, the id of the NPC ship that lets go (not of the sunk ship)
  // in four bytes, and a closing 2. Comparing hex text makes a wrong byte readable in the failure
  // output.
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 63}) + Le32(100000011) + B({2})));
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, 0);
  EXPECT_EQ(SeaShips->NpcShipAt(1)->Target, 300);
}

TEST_F(ShipCases, LookUpsOutsideTheTablesAndTheFreedOwnShip) {
  EXPECT_EQ(SeaShips->ShipAt(-1), nullptr);
  EXPECT_EQ(SeaShips->ShipAt(2400), nullptr);
  EXPECT_EQ(SeaShips->IndexOfShip(1), -1);
  EXPECT_EQ(SeaShips->IndexOfNpcShip(100000011), -1);
  EXPECT_FALSE(SeaShips->IsOwnShipMoving()) << "no own ship";
  TMir_Boat& own = OwnShip(1);
  EXPECT_FALSE(SeaShips->IsOwnShipMoving());
  // A non-zero velocity on either axis counts, whatever its sign, so each axis is tried alone
  // while the other is zero.
  own.VelY = -1;
  EXPECT_TRUE(SeaShips->IsOwnShipMoving());
  own.VelY = 0;
  own.VelX = 3;
  EXPECT_TRUE(SeaShips->IsOwnShipMoving());
  // The manager drops its own-ship pointer together with the slot, so the reference taken above
  // must not be used after this call. The high-water count falls to 0 when the last ship goes,
  // unlike the shot table, which keeps its count once empty.
  SeaShips->RemoveShip(kOwnId);
  EXPECT_EQ(SeaShips->OwnShip, nullptr);
  EXPECT_EQ(SeaShips->ShipHighWater, 0);
}

TEST_F(ShipCases, ShotSoundsPlayOnlyNearTheView) {
  view.OriginX = 1000;
  view.OriginY = 1000;
  // The cases pin a half-open window around the view origin: x from 800 below it up to but not
  // including 1200 above, y from 600 below up to but not including 600 above. With the origin at
  // 1000, x 200 and 2199 are inside and 199 and 2200 are outside.
  const struct {
    int32_t x, y;
    bool near;
  } cases[] = {{200, 400, true},    {199, 400, false},  {200, 399, false},  {2199, 1599, true},
               {2200, 1000, false}, {1000, 1600, false}, {1000, 1000, true}};
  for (const auto& c : cases) EXPECT_EQ(TMir_BoatManager::IsNearView(c.x, c.y), c.near) << c.x << "," << c.y;
}

TEST_F(ShipCases, AddingAShipTellsItsCaptainOnTheMap) {
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  const int32_t slot = men.AddMan(55);
  const int32_t ship = SeaShips->AddShip(55, 4, "capt", 10, 20, 8, 9);
  EXPECT_EQ(men.GetByIndex(slot)->ShipId, 55);
  EXPECT_EQ(SeaShips->ShipAt(ship)->Visible, 1);
  EXPECT_EQ(SeaShips->ShipAt(ship)->Durability, 8);
  EXPECT_EQ(SeaShips->ShipAt(ship)->MaxDurability, 9);
  // Zeroed by hand so that the second add has to mark the captain again. That add finds id 55
  // already held and returns the same slot instead of taking a new one.
  men.GetByIndex(slot)->ShipId = 0;
  EXPECT_EQ(SeaShips->AddShip(55, 4, "again", 0, 0, 1, 1), ship);
  EXPECT_EQ(men.GetByIndex(slot)->ShipId, 55) << "a held ship still marks its captain";
  // The fixture does not reset this global, so the test must do it while the local manager still
  // exists.
  MapCharacters = nullptr;
}

TEST_F(ShipCases, BoardingPutsTheShipUnderTheOwnCharacterAndLeavingClearsIt) {
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  Tgk_Man& me = *men.OwnMan;
  // The character stands away from the ship at (1000, 1000), so the positions checked below show
  // that boarding moves the ship to the character and not the reverse.
  me.X = 3000;
  me.Y = 4000;
  TMir_Boat& own = OwnShip(1, 1000, 1000);
  scene.MapNumber = 9810;
  EnsureHeldForm(ShipPanel)->ReloadFlag = 1;
  // Adding the ship has already marked the character as aboard; clearing the id lets the check
  // below prove that boarding sets it itself.
  me.ShipId = 0;
  SeaShips->BoardOwnShip();
  EXPECT_EQ(own.State, TMir_Boat::Moving);
  EXPECT_EQ(own.X, 3000);
  EXPECT_EQ(own.Y, 4000);
  EXPECT_EQ(own.SubX, 3000);
  EXPECT_EQ(own.SubY, 4000);
  EXPECT_EQ(me.ShipId, kOwnId);
  EXPECT_EQ(SeaShips->ZoneName, "第十海域");
  EXPECT_EQ(ShipPanel->ReloadFlag, 0);
  // Not held: only the reload flag is cleared.
  role.ShipOwnerId = 999;
  ShipPanel->ReloadFlag = 1;
  SeaShips->ZoneName.clear();
  SeaShips->BoardOwnShip();
  EXPECT_EQ(ShipPanel->ReloadFlag, 0);
  EXPECT_EQ(SeaShips->ZoneName, "");
  // The real id has to be back before leaving, since the checks below expect that very ship to be
  // removed.
  role.ShipOwnerId = kOwnId;
  // Leaving: at-sea cleared, the own ship removed, every aboard id zero.
  SeaShips->SeaFlag = 1;
  // Closing the panel first makes the case cover leaving with no ship panel held.
  CloseHeldForm(ShipPanel);
  SeaShips->LeaveShip();
  EXPECT_EQ(SeaShips->SeaFlag, 0);
  EXPECT_EQ(SeaShips->IndexOfShip(kOwnId), -1);
  EXPECT_EQ(SeaShips->CurrentShip, 0);
  EXPECT_EQ(role.ShipOwnerId, 0);
  EXPECT_EQ(me.ShipId, 0);
  MapCharacters = nullptr;
}

TEST_F(ShipCases, MovesOfNpcShipsAndTheDeckWalk) {
  SeaShips->AddNpcShipAt(NpcAt(100000012, 100, 400, 400, 0));
  // One move message serves both tables: the id alone leads it to the NPC ship here. It overwrites
  // position, velocity, destination and direction, and sets an idle ship under way.
  ASSERT_TRUE(SeaShips->MoveShip(Move(100000012, -15, 25, 600, 700, 900, 1000, 3)));
  const TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  EXPECT_EQ(n.VelX, -15);
  EXPECT_EQ(n.VelY, 25);
  EXPECT_EQ(n.X, 600);
  EXPECT_EQ(n.Y, 700);
  EXPECT_EQ(n.DestX, 900);
  EXPECT_EQ(n.DestY, 1000);
  EXPECT_EQ(n.Direction, 3);
  EXPECT_EQ(n.State, TMir_Boat::Moving);
  EXPECT_EQ(n.MoveTick, FrameNow);
  // Each coordinate goes out low byte first, so 0x0312 is sent as 12 03.
  SeaShips->SendWalkTarget(0x0312, 0x0204);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 46, 0x12, 0x03, 0x04, 0x02})));
}

TEST_F(ShipCases, TheGhostShipIsNotPursued) {
  OwnShip(7, 5000, 5000);
  SeaShips->AddNpcShipAt(NpcAt(100000013, 100, 5500, 5300, 0));
  // The pursuit tick is set to the present and 4001 ms then pass, so the silence is not just a
  // timer that had no time to run. The own ship is only 500 by 300 pixels from the NPC ship; what
  // sets it apart is hull 7.
  SeaShips->PursuitTick = FrameNow;
  Pass(4001);
  SeaShips->Update();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Target, 0);
}

TEST_F(ShipCases, PartRecordsAreReadAtTheirOffsets) {
  // One record built byte by byte: padding and unread bytes hold 0xEE.
  std::vector<uint8_t> bytes = {1, 0, 0, 0};
  // A part record is 54 bytes and follows a four-byte count, here 1. Filling it with 0xEE first
  // means that a field read from a wrong offset shows up as 0xEE and not as a harmless zero.
  std::vector<uint8_t> r(54, 0xEE);
  const std::string name = "火炮";
  r[0] = 21;
  // The length is in bytes, not characters. The name field runs from offset 2 to 21, and the
  // durability at 22 stays put however short the name is.
  r[1] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) r[2 + i] = static_cast<uint8_t>(name[i]);
  r[22] = 9;
  // Five materials of four bytes each start at offset 24: the item in two bytes, the count in one,
  // and one unread. Filling the first and the last checks the stride, since entry 4 must be found
  // at 24 + 16 = 40.
  const int mats[5][2] = {{0x1234, 5}, {0, 0}, {0, 0}, {0, 0}, {0x0102, 7}};
  for (int i = 0; i < 5; ++i) {
    r[24 + 4 * i] = mats[i][0] & 0xFF;
    r[25 + 4 * i] = mats[i][0] >> 8;
    r[26 + 4 * i] = static_cast<uint8_t>(mats[i][1]);
  }
  // Three two-byte pairs start at offset 44, so the last pair lies at 48 and ends just before the
  // power byte at 50.
  const int skills[3][2] = {{3, 20}, {0, 0}, {11, 4}};
  for (int i = 0; i < 3; ++i) {
    r[44 + 2 * i] = static_cast<uint8_t>(skills[i][0]);
    r[45 + 2 * i] = static_cast<uint8_t>(skills[i][1]);
  }
  // Power is a signed byte: 0xFD is 253, and 253 - 256 = -3.
  r[50] = 0xFD;
  r[51] = 4;
  r[52] = 6;
  bytes.insert(bytes.end(), r.begin(), r.end());
  const auto parts = ParseShipItemTable(bytes);
  ASSERT_EQ(parts.size(), 1u);
  const ShipItemRecord& p = parts[0];
  EXPECT_EQ(p.PartId, 21);
  EXPECT_EQ(p.Name, name);
  EXPECT_EQ(p.Durability, 9);
  EXPECT_EQ(p.Materials[0].Item, 0x1234);
  EXPECT_EQ(p.Materials[0].Count, 5);
  EXPECT_EQ(p.Materials[1].Item, 0);
  EXPECT_EQ(p.Materials[4].Item, 0x0102);
  EXPECT_EQ(p.Materials[4].Count, 7);
  EXPECT_EQ(p.Skills[0].Number, 3);
  EXPECT_EQ(p.Skills[0].MinLevel, 20);
  EXPECT_EQ(p.Skills[2].Number, 11);
  EXPECT_EQ(p.Skills[2].MinLevel, 4);
  EXPECT_EQ(p.Power, -3);
  EXPECT_EQ(p.FittingKind, 4);
  EXPECT_EQ(p.Capacity, 6);
  // An NPC home record with the longest name still finds its point at 27.
  std::vector<uint8_t> home(31, 0);
  home[0] = 0x15;
  home[1] = 0xE1;
  home[2] = 0xF5;
  home[3] = 0x05;  // 100000021
  home[4] = 22;
  for (int i = 0; i < 22; ++i) home[5 + i] = 'a' + i;
  home[27] = 0x10;
  home[28] = 0x27;
  home[29] = 0x34;
  home[30] = 0x12;
  SerShipTable table;
  table.Parse(home);
  ASSERT_EQ(table.IndexOf(100000021), 0);
  EXPECT_EQ(table.NameAt(0), "abcdefghijklmnopqrstuv");
  EXPECT_EQ(table.HomeX(0), 10000);
  EXPECT_EQ(table.HomeY(0), 0x1234);
  // Unused slots hold id 0, so a plain search for 0 would match the first of them. The lookup must
  // refuse it.
  EXPECT_EQ(table.IndexOf(0), -1) << "the empty slots after the file hold no ship";
}

TEST_F(ShipCases, RainFallsAroundTheOwnShipUntilItSailsOut) {
  TMir_Boat& own = OwnShip(3, 5000, 6000);
  SeaShips->StartRain();
  EXPECT_EQ(SeaShips->RainFlag, 1);
  // The area reaches 1000 pixels each way from the ship's position when the rain starts. It is the
  // limit that the ship crosses further down.
  EXPECT_EQ(SeaShips->RainArea, (Rect{4000, 5000, 6000, 7000}));
  for (const auto& drop : SeaShips->Rain) EXPECT_TRUE(drop);
  // The drops must cover a grid of three columns 300 pixels apart and five rows 100 apart. The
  // search runs over all slots, so the order in which the grid is filled does not matter.
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 5; ++k) {
      bool found = false;
      for (const auto& drop : SeaShips->Rain) found = found || (drop && drop->X == 300 * j && drop->Y == 100 * k);
      EXPECT_TRUE(found) << j << "," << k;
    }
  SeaShips->StopRain();
  EXPECT_EQ(SeaShips->RainFlag, 0);
  for (const auto& drop : SeaShips->Rain) EXPECT_FALSE(drop);
  // Sailing out of the area stops a new rain.
  SeaShips->StartRain();
  // 6100 is past the area's right edge at 6000. SubX is set along with X because a moving ship
  // advances in fractions of a pixel, and the two have to agree before a step.
  own.X = own.SubX = 6100;
  own.State = TMir_Boat::Moving;
  own.DestX = 9000;
  own.DestY = 6000;
  own.VelX = 10;
  own.MoveTick = FrameNow;
  Pass(100);
  own.Update();
  EXPECT_EQ(SeaShips->RainFlag, 0);
}

TEST_F(ShipCases, SteeringClearsTheReturnRequestAndChaseNeedsTheTargetInThePatrolArea) {
  OwnShip(1, 1000, 1000);
  EnsureHeldForm(ShipPanel)->ReturnRequested = 1;
  SeaShips->SteerOwnShip(1500, 1200);
  EXPECT_EQ(ShipPanel->ReturnRequested, 0);
  EXPECT_EQ(ShipPanel->SteerPointX, 1500);
  EXPECT_EQ(ShipPanel->SteerPointY, 1200);
  SeaShips->AddShip(61, 1, "in", 5100, 5000, 1, 1);
  SeaShips->AddShip(62, 1, "out", 9000, 9000, 1, 1);
  // The three hunters differ only in their target. With a patrol area from 4150 to 5850 across and
  // 4400 to 5600 down, ship 61 at (5100, 5000) is inside and ship 62 at (9000, 9000) is outside.
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 5000, 5000, 61));
  SeaShips->AddNpcShipAt(NpcAt(100000021, 100, 5000, 5000, 62));
  SeaShips->AddNpcShipAt(NpcAt(100000031, 100, 5000, 5000, 12345));
  SeaShips->CheckNpcChase();
  EXPECT_EQ(SeaShips->NpcShipAt(0)->Chase, 1);
  EXPECT_EQ(SeaShips->NpcShipAt(1)->Chase, 0);
  EXPECT_EQ(SeaShips->NpcShipAt(2)->Chase, 0) << "a target that is not held";
}

TEST_F(ShipCases, AnExplosiveShipReportsItsFirstContact) {
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  men.OwnMan->X = 2000;
  men.OwnMan->Y = 3000;
  TMir_Boat& own = OwnShip(8, 2000, 3000);
  const std::string ownAt = B({0xD0, 0x07, 0xB8, 0x0B});
  // The cases mark the contact box around the own ship at (2000, 3000): x offsets from -60 to 59
  // and y offsets from -40 to 49 touch, and 60, 50 or -41 do not.
  const struct {
    bool npc;
    int32_t x, y;
    bool reported;
  } cases[] = {{false, 2059, 3049, true}, {false, 1940, 2960, true}, {false, 2060, 3000, false},
               {false, 2000, 3050, false}, {true, 1940, 2960, true},  {true, 2000, 2959, false}};
  for (const auto& c : cases) {
    SeaShips->ClearOtherShips();
    // The flag blocks further reports once set, so it is cleared for each case. The own ship
    // survives the clearing of the others, which keeps the reference valid through the loop.
    own.ContactReported = 0;
    if (c.npc) {
      SeaShips->AddNpcShipAt(NpcAt(100000011, 100, static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y), 0));
    } else {
      SeaShips->AddShip(61, 1, "other", c.x, c.y, 1, 1);
    }
    own.ReportContact(2000, 3000);
    const auto sent = Sent();
    EXPECT_EQ(own.ContactReported, c.reported ? 1 : 0) << c.npc << " " << c.x << "," << c.y;
    if (c.reported) {
      ASSERT_EQ(sent.size(), 1u) << c.x << "," << c.y;
      // The position sent depends on what was touched: the NPC ship's own coordinates for an NPC
      // ship, but (2000, 3000), where the own ship is, for another player's ship.
      const std::string at = c.npc ? Le16(c.x) + Le16(c.y) : ownAt;
      EXPECT_EQ(Hex(sent[0]), Hex(B({158, 69}) + at)) << c.npc << " " << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(sent.empty()) << c.npc << " " << c.x << "," << c.y;
    }
  }
  // Once reported, the frame does not report again; other hulls never do.
  SeaShips->ClearOtherShips();
  SeaShips->AddShip(61, 1, "other", 2010, 3010, 1, 1);
  own.ContactReported = 0;
  own.Update();
  EXPECT_EQ(Sent().size(), 1u);
  own.Update();
  EXPECT_TRUE(Sent().empty());
  // Ship 61 is still within reach and the id is the player's own, so the hull kind is what keeps
  // this one silent.
  TMir_Boat plain(1);
  plain.Id = kOwnId;
  plain.X = 2000;
  plain.Y = 3000;
  plain.ReportContact(2000, 3000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(plain.ContactReported, 0);
  MapCharacters = nullptr;
}

TEST_F(ShipCases, OnDeckTheCursorMarksTheDeckSpots) {
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  OwnShip(1);
  SeaShips->OnBoardMode = 1;
  view.OriginX = 400;
  view.OriginY = 800;
  // The mouse position is relative to the view, so the origin is added before the spots are
  // tested: 400 + 23 = 423 and 800 + 18 = 818. The left and top edges belong to the spot; the
  // right edge at 572 does not.
  handler.MouseX = 23;  // map (423, 818): the first spot's corner
  handler.MouseY = 18;
  cursor.Mode = 20;
  SeaShips->Update();
  EXPECT_EQ(cursor.Mode, 21);
  handler.MouseX = 172;  // map (572, 818): its right edge is outside
  SeaShips->Update();
  EXPECT_EQ(cursor.Mode, 20);
  // Off deck the cursor is left alone.
  SeaShips->OnBoardMode = 0;
  // The mouse goes back onto the spot, so a mode that stays at 20 is due to being off deck and not
  // to the position.
  handler.MouseX = 23;
  SeaShips->Update();
  EXPECT_EQ(cursor.Mode, 20);
  GameCursor = nullptr;
  GameMenuHandler = nullptr;
}

// ---------------------------------------------------------------- ships

TEST_F(ShipCases, HullKindsSetTheLookOfNewShips) {
  const struct {
    uint8_t kind;
    int32_t sprite;
    int16_t interval, ox, oy, w, h;
  } cases[] = {{1, 20601, 400, 110, 55, 214, 114},  {2, 20602, 400, 110, 55, 214, 114},
               {3, 20603, 500, 110, 120, 220, 224}, {4, 20604, 500, 110, 120, 220, 224},
               {5, 20605, 600, 135, 130, 270, 224}, {6, 20606, 600, 135, 130, 270, 224},
               {7, 20602, 400, 110, 55, 214, 114},  {8, 20601, 500, 110, 55, 214, 114}};
  for (const auto& c : cases) {
    const TMir_Boat s(c.kind);
    EXPECT_EQ(s.SpriteId, c.sprite) << int(c.kind);
    EXPECT_EQ(s.FrameInterval, c.interval) << int(c.kind);
    EXPECT_EQ(s.LightOffsetX, c.ox) << int(c.kind);
    EXPECT_EQ(s.LightOffsetY, c.oy) << int(c.kind);
    EXPECT_EQ(s.LightWidth, c.w) << int(c.kind);
    EXPECT_EQ(s.LightHeight, c.h) << int(c.kind);
    EXPECT_EQ(s.Direction, 7);
    EXPECT_EQ(s.FrameCount, 4);
    EXPECT_EQ(s.Heading, 45);
    EXPECT_EQ(s.HullKind, c.kind);
    // NPC ships exist only for hulls 1 to 6, while player ships also have 7 and 8. These two
    // borrow the sprites of hulls 2 and 1, but hull 8 runs at 500 ms per frame where hull 1 takes
    // 400.
    if (c.kind <= 6) {
      const TMir_NpcBoat n(c.kind);
      EXPECT_EQ(n.SpriteId, c.sprite) << int(c.kind);
      EXPECT_EQ(n.FrameInterval, c.interval) << int(c.kind);
      EXPECT_EQ(n.CurrentCell, 12);
    }
  }
  EXPECT_THROW(TMir_Boat(0), RangeError);
  EXPECT_THROW(TMir_NpcBoat(7), RangeError);
  EXPECT_THROW(TMir_NpcBoat(0), RangeError);
}

TEST_F(ShipCases, BowPointsByHullSizeAndDirection) {
  // Directions run counterclockwise from up: 0 up, 2 left, 4 down, 6 right, with the odd numbers
  // on the diagonals. Hulls 1, 2, 7 and 8 share one set of offsets, 3 and 4 a second, 5 and 6 a
  // third. The offsets are not symmetric: hull 5 reaches 66 pixels up but hull 6 only 50 down.
  const struct {
    uint8_t kind, dir;
    int32_t dx, dy;
  } cases[] = {{1, 0, 0, -34}, {2, 5, 32, 20},  {7, 2, -40, 0},  {8, 7, 32, -20}, {3, 1, -50, -43},
               {4, 5, 47, 30}, {3, 6, 50, 0},   {5, 4, 0, 50},   {6, 7, 64, -35}, {5, 3, -50, 48},
               {6, 2, -75, 0}, {5, 0, 0, -66}};
  for (const auto& c : cases) {
    TMir_Boat s(c.kind);
    s.X = 1000;
    s.Y = 2000;
    s.Direction = c.dir;
    int32_t bx = 0, by = 0;
    s.BowPoint(bx, by);
    EXPECT_EQ(bx, 1000 + c.dx) << int(c.kind) << "/" << int(c.dir);
    EXPECT_EQ(by, 2000 + c.dy) << int(c.kind) << "/" << int(c.dir);
    if (c.kind <= 6) {
      TMir_NpcBoat n(c.kind);
      n.X = 1000;
      n.Y = 2000;
      n.Direction = c.dir;
      n.BowPoint(bx, by);
      EXPECT_EQ(bx, 1000 + c.dx) << "npc " << int(c.kind) << "/" << int(c.dir);
      EXPECT_EQ(by, 2000 + c.dy) << "npc " << int(c.kind) << "/" << int(c.dir);
    }
  }
}

TEST_F(ShipCases, HeadingsInEveryQuadrantBranch) {
  // Headings count clockwise from up, in whole degrees. The angle a comes from the sideways
  // distance over the vertical one, matched against a row of tangents: 50 over 100 is 0.5, tan 26
  // is about 0.488 and tan 27 about 0.510, so a is 27. If no tangent is large enough, a stays 0.
  const struct {
    int32_t dir, x, ty, tx, y, heading;
  } cases[] = {
      {0, 0, -100, -100, 0, 315},  // direction 0 with the target left: 360 - a
      {2, 0, 100, -100, 0, 225},   // direction 2 below: a + 180
      {2, 0, -100, -100, 0, 315},  // direction 2 above: 360 - a
      {4, 0, 100, 100, 0, 135},    // direction 4 with the target right: 180 - a
      {6, 0, -100, 100, 0, 45},    // direction 6 above: a
      {6, 0, 100, 100, 0, 135},    // direction 6 below: 180 - a
      {7, 0, -100, 50, 0, 27},     // ratio 0.5: the first tangent at or above it
      {7, 0, -1, 1000, 0, 0},      // ratio beyond every tangent
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMir_Boat::HeadingDegrees(c.dir, c.x, c.ty, c.tx, c.y), c.heading) << c.dir << " " << c.tx << "," << c.ty;
}

TEST_F(ShipCases, FramesAndLightsAdvanceByTheirIntervals) {
  TMir_Boat s(1);  // 400 ms frames
  // Both timers start together, so the passes add up: at 302 ms the light has changed twice, and
  // the next 98 bring the frame timer to exactly 400, which is not yet enough.
  s.AnimTick = s.LightTick = FrameNow;
  Pass(150);
  s.Update();
  EXPECT_EQ(s.LightFrame, 0) << "150 ms is not more than 150";
  Pass(1);
  s.Update();
  EXPECT_EQ(s.LightFrame, 1);
  Pass(151);
  s.Update();
  EXPECT_EQ(s.LightFrame, 0) << "back to 0 past the maximum 1";
  EXPECT_EQ(s.Frame, 0);
  Pass(98);  // 400 since the animation tick
  s.Update();
  EXPECT_EQ(s.Frame, 0);
  Pass(1);
  s.Update();
  EXPECT_EQ(s.Frame, 1);
  for (int i = 0; i < 3; ++i) {
    Pass(401);
    s.Update();
  }
  EXPECT_EQ(s.Frame, 0) << "wraps at the frame count 4";
}

TEST_F(ShipCases, MovingShipsClampAtTheEdgeAndWaitForTheirDestination) {
  TMir_Boat s(1);
  s.X = s.SubX = 5;
  s.Y = s.SubY = 500;
  s.State = TMir_Boat::Moving;
  s.VelX = -100;  // -12.59 per step
  s.DestX = s.DestY = 3000;
  // The last step is dated to the present, so the 100 ms that follow make one step due.
  s.MoveTick = FrameNow;
  Pass(100);
  s.Update();
  // One step would lead to 5 - 12.59, below zero. The ship stops at the edge and turns idle
  // although its destination is still far off; otherwise it would push against the edge for ever.
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.State, TMir_Boat::Idle);
  // At velocity (0, 0) a ship stays under way until it is at its destination.
  TMir_Boat still(1);
  still.X = still.SubX = 700;
  still.Y = still.SubY = 700;
  still.State = TMir_Boat::Moving;
  still.DestX = 800;
  still.DestY = 700;
  still.MoveTick = FrameNow;
  for (int i = 0; i < 5; ++i) {
    Pass(100);
    still.Update();
  }
  // State and velocity are separate: arrival, not standing still, ends the voyage. IsOwnShipMoving
  // looks at the velocity, so the two can disagree for a ship in this condition.
  EXPECT_EQ(still.State, TMir_Boat::Moving);
  EXPECT_EQ(still.X, 700);
}

TEST_F(ShipCases, ClickingAShipGoesOnDeckOnlyAboardTheOwnShipAtSea) {
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_StageCtrl stage;
  GameStage = &stage;
  Tgk_DragButton deckSwitch, getOff;
  stage.CartButtons = {&deckSwitch, &getOff};
  EnsureHeldForm(ShipPanel);
  // The deck map depends on the hull: 9902 for hull 3, 9903 for hulls 1 and 7. Hull 8, a ship not
  // at sea and another player's ship must leave both the mode and the map alone.
  const struct {
    uint8_t kind;
    bool own, atSea;
    uint8_t onDeck;
    int32_t map;
  } cases[] = {{3, true, true, 1, 9902}, {7, true, true, 1, 9903}, {1, true, true, 1, 9903},
               {8, true, true, 0, 9801}, {3, true, false, 0, 9801}, {3, false, true, 0, 9801}};
  for (const auto& c : cases) {
    // Going on deck changes the mode and the map number, so each case starts by restoring both and
    // building the own ship afresh. Otherwise a refused click could pass or fail on what the case
    // before it left behind.
    SeaShips->OnBoardMode = 0;
    SeaShips->ClearOtherShips();
    SeaShips->RemoveShip(kOwnId);
    scene.MapNumber = 9801;
    TMir_Boat& own = OwnShip(c.kind);
    ShipPanel->ShipKind = c.kind;
    SeaShips->SeaFlag = c.atSea ? 1 : 0;
    TMir_Boat* clicked = &own;
    if (!c.own) clicked = SeaShips->ShipAt(SeaShips->AddShip(66, c.kind, "other", 1, 1, 1, 1));
    clicked->Click();
    EXPECT_EQ(SeaShips->OnBoardMode, c.onDeck) << int(c.kind) << c.own << c.atSea;
    EXPECT_EQ(scene.MapNumber, c.map) << int(c.kind) << c.own << c.atSea;
    SeaShips->RemoveShip(66);
  }
  // The stage holds pointers to the two local buttons, so the list is emptied before they go out
  // of scope.
  stage.CartButtons = {};
  GameStage = nullptr;
  GameMenuHandler = nullptr;
  MapCharacters = nullptr;
}

TEST_F(ShipCases, NpcShipsReportTheirMovesAndChaseFromBeyondTheTarget) {
  SeaShips->AddNpcShipAt(NpcAt(100000013, 100, 1000, 1000, 0));
  TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  n.MoveTo(1100, 900);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // After the id come the heading 45 in two bytes, the destination 1100 (0x044C) and 900 (0x0384),
  // and the direction 7, up and to the right.
  EXPECT_EQ(Hex(sent[0]), Hex(B({156, 60}) + Le32(100000013) + B({45, 0, 0x4C, 0x04, 0x84, 0x03, 7})));
  EXPECT_EQ(n.State, TMir_Boat::Moving);
  EXPECT_EQ(n.StartX, 1000);
  EXPECT_EQ(n.DestX, 1100);
  EXPECT_EQ(n.DestY, 900);
  // Chasing: a close target is overshot by 100 on each axis, a far one is
  // the destination itself.
  SeaShips->AddShip(300, 1, "prey", 0, 0, 1, 1);
  TMir_Boat& prey = *SeaShips->ShipAt(0);
  n.Chase = 1;
  n.Target = 300;
  // From (1000, 1000) a target counts as close only if it is less than 100 away on both axes. So
  // (1050, 1080) is overshot to (1150, 1180), while (1050, 1100), exactly 100 off on one axis, is
  // taken as it is. An axis with no difference is pushed in the positive direction.
  const struct {
    int32_t tx, ty, dx, dy;
  } cases[] = {{1050, 1080, 1150, 1180}, {950, 950, 850, 850}, {1000, 1000, 1100, 1100}, {1500, 900, 1500, 900},
               {1050, 1100, 1050, 1100}};
  for (const auto& c : cases) {
    prey.X = c.tx;
    prey.Y = c.ty;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(n.PickDestination(x, y));
    EXPECT_EQ(x, c.dx) << c.tx << "," << c.ty;
    EXPECT_EQ(y, c.dy) << c.tx << "," << c.ty;
  }
}

TEST_F(ShipCases, AHuntingNpcShipWandersToItsNextCellEveryFourSeconds) {
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 5000, 5000, kOwnId));
  TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  ASSERT_EQ(n.State, TMir_Boat::Moving);
  n.WanderTick = FrameNow;
  n.ScanTick = n.FireTick = FrameNow;
  n.MoveTick = FrameNow;
  Pass(4000);
  n.Update();
  EXPECT_TRUE(Sent().empty()) << "4000 ms is not more than 4000";
  Pass(1);
  // Read before the update, because the update replaces the current cell and the check below needs
  // the one it started from.
  const uint8_t from = n.CurrentCell;
  n.Update();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u + 4 + 2 + 2 + 2 + 1);
  EXPECT_EQ(Hex(sent[0].substr(0, 6)), Hex(B({156, 60}) + Le32(100000011)));
  // The bytes are made unsigned before they are joined; where char is signed, a byte of 0x80 or
  // more would otherwise be widened as a negative number and spoil the sum.
  const int32_t x = static_cast<uint8_t>(sent[0][8]) | static_cast<uint8_t>(sent[0][9]) << 8;
  const int32_t y = static_cast<uint8_t>(sent[0][10]) | static_cast<uint8_t>(sent[0][11]) << 8;
  bool successor = false;
  // The next cell is drawn at random, so the test accepts any listed successor instead of one
  // fixed result. Cell numbers start at 1, hence the minus one for both tables.
  for (uint8_t c : TMir_NpcBoat::WanderSuccessors[from - 1]) successor = successor || c == n.CurrentCell;
  EXPECT_TRUE(successor);
  const Rect& cell = n.WanderCells[n.CurrentCell - 1];
  EXPECT_GT(x, cell.left);
  EXPECT_LT(x, cell.right);
  EXPECT_GT(y, cell.top);
  EXPECT_LT(y, cell.bottom);
  EXPECT_EQ(n.DestX, x);
  EXPECT_EQ(n.WanderTick, FrameNow);
}

TEST_F(ShipCases, NpcScansAimAtTheTargetAndTwoOthersAndOutOfRangeShotsWait) {
  // Hull 3: two guns. The patrol area is 850 x 600 around (5000, 5000).
  SeaShips->AddNpcShipAt(NpcAt(100000013, 100, 5000, 5000, kOwnId));
  TMir_NpcBoat& n = *SeaShips->NpcShipAt(0);
  OwnShip(1, 5100, 5000);
  // Ships a, b and c all lie in the patrol area, but there are only two places besides the hunted
  // ship, so c is left out. The fourth is beyond the area's edges at 5850 and 5600.
  SeaShips->AddShip(61, 1, "a", 5200, 5000, 1, 1);
  SeaShips->AddShip(62, 1, "b", 5300, 5100, 1, 1);
  SeaShips->AddShip(63, 1, "c", 5400, 5000, 1, 1);
  SeaShips->AddShip(64, 1, "far", 7000, 7000, 1, 1);
  n.ScanTargets();
  // The first index is the target, 0 being the hunted ship, and the second is the gun; both guns
  // get the same aim.
  for (int g = 0; g < 2; ++g) {
    EXPECT_EQ(n.GunTargetX[0][g], 5100) << g;
    EXPECT_EQ(n.GunTargetX[1][g], 5200) << g;
    EXPECT_EQ(n.GunTargetY[2][g], 5100) << g;
    EXPECT_EQ(n.GunTargetX[2][g], 5300) << g;
  }
  EXPECT_EQ(n.VolleyGun, 1);
  EXPECT_EQ(n.VolleyDone, 0);
  // Hull 1 with one gun aiming beyond the table: nothing is sent, the entry
  // stays, and the volley is over.
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 1000, 1000, kOwnId));
  TMir_NpcBoat& small = *SeaShips->NpcShipAt(1);
  SeaShips->OwnShip->X = 3000;
  SeaShips->OwnShip->Y = 1000;
  // The area is widened because the target, 2000 pixels away, would lie outside the usual 850 and
  // never be scanned. The volley step would then have no shot to hold back.
  small.PatrolArea = Rect{0, 0, 12750, 9550};
  small.ScanTargets();
  Sent();
  small.FireVolleyStep();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(small.GunTargetX[0][0], 3000);
  // The gun counter moves on even though nothing was fired. With one gun, 2 is past the last, and
  // that ends the volley; if the counter waited for a shot in range, the volley would never
  // finish.
  EXPECT_EQ(small.VolleyGun, 2);
  EXPECT_EQ(small.VolleyDone, 1);
}

// ---------------------------------------------------------------- shots and effects

TEST_F(ShipCases, HitFiresByHullAndHitKind) {
  SeaShips->AddShip(90, 1, "hit", 3000, 3000, 1, 1);
  // The hit kind picks the first fire: kind 10 for hit 1, or one that depends on the hull for hit
  // 0. Hulls 3 to 6 add a second fire, 7 for hulls 3 and 4 and 8 for hulls 5 and 6. Hulls 7 and 8
  // burn with none.
  const struct {
    uint8_t hull, hit;
    std::vector<std::array<int32_t, 3>> fires;  // kind, x offset, y offset
  } cases[] = {
      {1, 0, {{2, -105, -185}}},
      {2, 1, {{10, -45, -65}}},
      {3, 0, {{3, -105, -185}, {7, -135, -170}}},
      {4, 1, {{10, -45, -65}, {7, -135, -170}}},
      {6, 0, {{9, -55, -140}, {8, -155, -170}}},
      {5, 1, {{10, -45, -65}, {8, -155, -170}}},
      {7, 0, {}},
      {8, 1, {}},
  };
  for (const auto& c : cases) {
    // The table and its high-water count are reset together, so that every case fills from slot 0
    // and the order of the fires can be checked by index.
    SeaShips->Fires = {};
    SeaShips->FireHighWater = 0;
    SeaShips->AddHitFires(5, c.hull, c.hit, 90, 3000, 3000);
    size_t n = 0;
    for (const auto& f : SeaShips->Fires) n += f ? 1 : 0;
    ASSERT_EQ(n, c.fires.size()) << int(c.hull) << "/" << int(c.hit);
    for (size_t i = 0; i < c.fires.size(); ++i) {
      const TMir_AmmuFire& f = *SeaShips->Fires[i];
      EXPECT_EQ(f.Kind, c.fires[i][0]) << int(c.hull) << "/" << int(c.hit) << " #" << i;
      EXPECT_EQ(f.X, 3000 + c.fires[i][1]) << int(c.hull) << "/" << int(c.hit) << " #" << i;
      EXPECT_EQ(f.Y, 3000 + c.fires[i][2]) << int(c.hull) << "/" << int(c.hit) << " #" << i;
      EXPECT_EQ(f.OwnerSlot, 0) << "attached to the hit ship";
    }
  }
}

TEST_F(ShipCases, EffectFramesStepBy100MsOr60MsAndFinishPastTheLast) {
  const struct {
    uint8_t kind;
    uint32_t step;
    int frames;
  } cases[] = {{4, 100, 6}, {1, 100, 9}, {14, 60, 10}, {12, 60, 4}};
  for (const auto& c : cases) {
    TMir_AmmuFire f(c.kind);
    f.FrameTick = FrameNow;
    Pass(c.step);
    f.Advance();
    EXPECT_EQ(f.Frame, 0) << int(c.kind) << ": not more than the interval";
    // Frame 0 is shown from the start, so an effect of 6 frames takes five steps to reach frame 5
    // and a sixth to finish. Finished must stay 0 while the last frame is showing.
    for (int i = 1; i < c.frames; ++i) {
      Pass(c.step + 1);
      f.Advance();
      EXPECT_EQ(f.Frame, i) << int(c.kind);
      EXPECT_EQ(f.Finished, 0) << int(c.kind) << " frame " << i;
    }
    Pass(c.step + 1);
    f.Advance();
    EXPECT_EQ(f.Finished, 1) << int(c.kind);
  }
}

TEST_F(ShipCases, EffectsAttachOnlyToHeldOwners) {
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 400, 500, 0));
  const int32_t npc = SeaShips->AddFire(1, 4, 100000011, 300, 300);
  ASSERT_GE(npc, 0);
  EXPECT_EQ(SeaShips->Fires[npc]->OwnerSlot, 0);
  EXPECT_EQ(SeaShips->Fires[npc]->OwnerIsNpc, 1);
  // The offset is the owner's position minus the effect's: 400 - 300 = 100 and 500 - 300 = 200.
  EXPECT_EQ(SeaShips->Fires[npc]->OwnerOffsetX, 100);
  EXPECT_EQ(SeaShips->Fires[npc]->OwnerOffsetY, 200);
  EXPECT_EQ(SeaShips->FiresFlag, 1);
  // An owner of 0, an unknown id and the id of an NPC ship that is not held all still give an
  // effect. It is left unattached, at the point passed in.
  for (int32_t owner : {0, 12345, 100000021}) {
    const int32_t slot = SeaShips->AddFire(1, 4, owner, 10, 20);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(SeaShips->Fires[slot]->OwnerSlot, -1) << owner;
    EXPECT_EQ(SeaShips->Fires[slot]->X, 10);
    EXPECT_EQ(SeaShips->Fires[slot]->Y, 20);
  }
  // With every slot empty the fires flag goes down.
  SeaShips->Fires = {};
  SeaShips->UpdateFires(0, 0);
  EXPECT_EQ(SeaShips->FiresFlag, 0);
}

TEST_F(ShipCases, RemovingAVolleyKeepsTheHighWaterOfAnEmptyTable) {
  // Shots with the same first argument form one volley and are removed together, so one call for 5
  // has to empty two slots.
  SeaShips->AddShot(5, 1, 30, 0, 0, 100, 0, 0, 0, 1);
  SeaShips->AddShot(5, 1, 30, 0, 0, 100, 0, 0, 0, 1);
  SeaShips->AddShot(6, 1, 30, 0, 0, 100, 0, 0, 0, 1);
  EXPECT_EQ(SeaShips->ShotHighWater, 3);
  SeaShips->RemoveShotsOf(6);
  EXPECT_FALSE(SeaShips->Shots[2]);
  EXPECT_EQ(SeaShips->ShotHighWater, 2);
  SeaShips->RemoveShotsOf(5);
  EXPECT_FALSE(SeaShips->Shots[0]);
  EXPECT_FALSE(SeaShips->Shots[1]);
  EXPECT_EQ(SeaShips->ShotHighWater, 2) << "an all-empty table keeps its old count";
  // A full table refuses a shot.
  for (int32_t i = 0; i < TMir_BoatManager::ShotSlots; ++i) {
    // Slots are handed out from the lowest free one, whatever the leftover count of 2 says, so the
    // returned index runs from 0 up to the end of the table.
    ASSERT_EQ(SeaShips->AddShot(7, 1, 30, 0, 0, 100, 0, 0, 0, 1), i);
  }
  EXPECT_EQ(SeaShips->AddShot(8, 1, 30, 0, 0, 100, 0, 0, 0, 1), -1);
}

TEST_F(ShipCases, AnNpcShotIsReportedByTheHuntedPlayer) {
  SeaShips->AddNpcShipAt(NpcAt(100000011, 100, 2000, 2000, kOwnId));
  // This second ship hunts player 999, not the own id 4242. Its shot is still created and shown,
  // but without the report flag.
  SeaShips->AddNpcShipAt(NpcAt(100000021, 100, 3000, 3000, 999));
  SeaShips->ShootFrom(100000011, 2000, 2500, 9, 1, 30, 0, 1);
  ASSERT_TRUE(SeaShips->Shots[0]);
  EXPECT_EQ(SeaShips->Shots[0]->ReportFlag, 1);
  EXPECT_EQ(SeaShips->Shots[0]->NpcShooter, 1);
  EXPECT_EQ(SeaShips->Shots[0]->Serial, 9u);
  EXPECT_EQ(SeaShips->Shots[0]->StartX, 2000) << "small hulls have no muzzle offset";
  EXPECT_EQ(SeaShips->Shots[0]->StartY, 2000);
  ASSERT_TRUE(SeaShips->Fires[0]);
  // The fire at the gun is placed 32 pixels left of and 40 above the shot's start: 2000 - 32 and
  // 2000 - 40.
  EXPECT_EQ(SeaShips->Fires[0]->X, 1968);
  EXPECT_EQ(SeaShips->Fires[0]->Y, 1960);
  SeaShips->ShootFrom(100000021, 3000, 3500, 10, 1, 30, 0, 1);
  ASSERT_TRUE(SeaShips->Shots[1]);
  EXPECT_EQ(SeaShips->Shots[1]->ReportFlag, 0) << "another player's hunter";
}

TEST_F(ShipCases, InitialSpeedsAndGravityByDirectionClassAndElevation) {
  // Speed and gravity depend on direction, elevation band and class together. Several cases use
  // the last elevation of a band, 34 or 44, to show that it still belongs there. The start is (0,
  // 0), so the signs of the target alone decide the direction.
  const struct {
    int32_t tx, ty, e, cls, speed;
    float gravity;
  } cases[] = {
      {-100, -100, 50, 1, 500, 660.8f},  // direction 1, beyond the bands: the initial speed
      {-100, 100, 50, 2, 540, 660.8f},   // direction 3
      {0, 100, 50, 3, 600, 680.8f},      // direction 4
      {0, -100, 50, 1, 480, 680.8f},     // direction 0
      {100, 0, 10, 1, 480, 720.0f},      // direction 6, below the bands
      {0, 100, 20, 3, 450, 900.0f},      // direction 4, 15..29
      {100, 100, 42, 1, 450, 720.0f},    // direction 5, 40..44
      {-100, 0, 30, 1, 390, 900.0f},     // direction 2, 30..34
      {100, -100, 37, 3, 530, 730.0f},   // direction 7, 35..39
      {-100, 0, 44, 3, 600, 750.0f},     // direction 2, 40..44
      {0, -100, 34, 2, 440, 800.0f},     // direction 0, 30..34
  };
  for (const auto& c : cases) {
    const TMir_Ammunition shot(1, c.e, 0, 0, c.tx, c.ty, c.cls);
    EXPECT_EQ(shot.SpeedValue, c.speed) << c.tx << "," << c.ty << " e" << c.e << " c" << c.cls;
    EXPECT_FLOAT_EQ(shot.Gravity, c.gravity) << c.tx << "," << c.ty << " e" << c.e << " c" << c.cls;
  }
  // Class 4 has a speed table of its own, so its value does not follow from the rows above.
  const TMir_Ammunition table(1, 20, 0, 0, 100, 100, 4);  // direction 5 in the class-4 table
  EXPECT_EQ(table.SpeedValue, 675);
}

TEST_F(ShipCases, StraightShotsCorrectTheirRangeButNotTheirLandingLine) {
  const struct {
    uint8_t kind;
    int32_t tx, ty, corrected;
  } cases[] = {
      {1, 0, 100, 76},    // down: 0.6 x 2 x h x v / g
      {1, 0, -100, -88},  // up: 0.7
      {11, 100, 0, 97},   // a snowball to the right: 1.1
      {1, 100, 0, 0},     // other shots keep their target
      {12, 0, 100, 100},
  };
  for (const auto& c : cases) {
    const TMir_Ammunition shot(c.kind, 20, 0, 0, c.tx, c.ty, 1);
    EXPECT_EQ(shot.TargetY, c.corrected) << int(c.kind) << " " << c.tx << "," << c.ty;
    // The uncorrected y is kept separately: the correction changes where the shot is aimed, but
    // the line used to judge the landing must still run to the real target.
    EXPECT_EQ(shot.LineTargetY, c.ty) << int(c.kind);
  }
}

TEST_F(ShipCases, SidesOfTheLandingLine) {
  // The line runs level from (0, 0) to (100, 0). As y grows downwards, the point 10 below it gives
  // -1 and the one 10 above gives 1. A point on the line's extension past the target gives 7, a
  // value of its own.
  const TMir_Ammunition shot(1, 30, 0, 0, 100, 0, 1);
  EXPECT_EQ(shot.SideOfLine(50, 10), -1);
  EXPECT_EQ(shot.SideOfLine(50, -10), 1);
  EXPECT_EQ(shot.SideOfLine(250, 0), 7);
  EXPECT_EQ(shot.ReferenceSide, 1) << "the target 10 pixels up";
}

TEST_F(ShipCases, ArcFlightsRiseAndEndOnTheTarget) {
  TMir_Ammunition shot(12, 30, 0, 0, 300, 400, 5);
  EXPECT_FLOAT_EQ(shot.ArcLength, 500);
  // The height is two thirds of the length, cut to a whole number: 500 x 2 / 3 = 333.
  EXPECT_EQ(shot.ArcHeightMax, 333);
  shot.State = TMir_Ammunition::Arc;
  Pass(1000);  // f = 250: half way
  shot.Update();
  // Half of the 500 pixels are flown after 1000 ms, so x is 300 x 250 / 500 = 150. The height is
  // negative because up is towards smaller y; it is kept apart from Y, which stays on the straight
  // line.
  EXPECT_EQ(shot.X, 150);
  EXPECT_EQ(shot.Y, 200);
  EXPECT_EQ(shot.ArcHeight, -333);
  EXPECT_EQ(shot.State, TMir_Ammunition::Arc);
  Pass(1000);
  shot.Update();
  EXPECT_EQ(shot.X, 300);
  EXPECT_EQ(shot.Y, 400);
  EXPECT_EQ(shot.ArcHeight, 0);
  EXPECT_EQ(shot.State, TMir_Ammunition::Ended);
}

TEST_F(ShipCases, ShipsNearALandingLieInAHalfOpenRectangle) {
  OwnShip(1, 5000, 5000);
  // The rectangle reaches 500 pixels sideways and 400 up and down from the landing point. Its left
  // and top edges are inside and the other two are not: x 4500 counts, 5500 does not.
  const struct {
    int32_t id, x, y;
    bool near;
  } ships[] = {{71, 4500, 4600, true}, {72, 5499, 5399, true}, {73, 5500, 5000, false}, {74, 5000, 5400, false},
               {75, 4499, 5000, false}};
  // The own ship was added first and so leads the list of player ships; the other query leaves it
  // out. Both results are bare four-byte ids in slot order, with no count in front.
  std::string expected = Le32(kOwnId), others;
  for (const auto& s : ships) {
    SeaShips->AddShip(s.id, 1, "", s.x, s.y, 1, 1);
    if (s.near) others += Le32(static_cast<uint32_t>(s.id));
  }
  EXPECT_EQ(Hex(SeaShips->ShipIdsNear(5000, 5000)), Hex(others));
  EXPECT_EQ(Hex(SeaShips->PlayerShipIdsNear(5000, 5000)), Hex(expected + others));
}

}  // namespace
