// The shot manager (throw-range table, throw bearing and elevation,
// snowballs) and the sea base: facilities, fort messages, hit numbers.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/sea_objects.h"
#include "res/item_table.h"
#include "ship_fixture.h"
#include "ship_tables.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

namespace {

// Feeds the shot manager and the sea base with hand-built bytes and reads back the shots,
// explosions, sprites and replies. ZoneB and ZoneW2 build fields of one and two bytes, low byte
// first. The fixtures point the program's globals at objects they own and reset them afterwards,
// so tests do not see each other's state. In the sea base, message 194 delivers the list of
// facilities, and the fort messages, 188 with a sub-number, then address them by their place in
// that list, counted from 1.
std::string ZoneB(int32_t v) { return std::string(1, static_cast<char>(v)); }
std::string ZoneW2(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// One 124-byte record of the throw-range file: the 31 fields as given.
std::string ZoneRangeRecord(const std::vector<std::string>& fields) {
  // The leading byte gives the length of the text after it: 31 fields of 3 characters and 30
  // commas make 93 + 30 = 123.
  std::string r(1, static_cast<char>(123));
  for (size_t j = 0; j < 31; ++j) {
    std::string f = j < fields.size() ? fields[j] : "  0";
    // Pads short fields with blanks and cuts long ones, so the record keeps its fixed length
    // whatever a test passes in.
    f.resize(3, ' ');
    r += f;
    if (j < 30) r += ',';
  }
  return r;
}

std::vector<uint8_t> ZoneBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Owns the global ShotManager for the length of one test. The destructor sets the pointer to null
// after the delete, so that nothing later uses the freed object.
class ShotManagerTest : public SeaTest {
 protected:
  ShotManagerTest() { ShotManager = new TMir_AmmuManager(); }
  ~ShotManagerTest() override {
    delete ShotManager;
    ShotManager = nullptr;
  }
  TMir_AmmuManager& Shots() { return *ShotManager; }
};

TEST_F(ShotManagerTest, TheRangeFileReadsNumbersAndIgnoresTheRest) {
  std::vector<std::string> row;
  for (int i = 0; i < 31; ++i) row.push_back(std::to_string(100 + 10 * i));
  std::vector<std::string> odd = row;
  // Blanks around a number are skipped, while a field with a letter and a blank field both read as
  // 0. Neither disturbs the rest of the row.
  odd[0] = " 7 ";
  odd[1] = "x12";
  odd[2] = "   ";
  std::string file = ZoneRangeRecord(row) + ZoneRangeRecord(odd);
  for (int r = 2; r < 361; ++r) file += ZoneRangeRecord(row);
  file += ZoneRangeRecord({"999"});  // row 361 is not read
  TMir_AmmuManager::RangeTable t{};
  TMir_AmmuManager::ParseRangeTable(ZoneBytes(file), t);
  EXPECT_EQ(t[0][0], 100);
  EXPECT_EQ(t[0][30], 400);
  EXPECT_EQ(t[1][0], 7);
  EXPECT_EQ(t[1][1], 0) << "not a number";
  EXPECT_EQ(t[1][2], 0);
  EXPECT_EQ(t[359][30], 400);
  // A short last record is not read.
  TMir_AmmuManager::ParseRangeTable(ZoneBytes(ZoneRangeRecord(row).substr(0, 100)), t);
  EXPECT_EQ(t[0][0], 0);
}

TEST_F(ShotManagerTest, TheBuildersRangeFileReadsBack) {
  const auto rows = databuilder::DemoThrowRanges();
  const auto bytes = databuilder::ThrowRangeFileBytes(rows);
  ASSERT_EQ(bytes.size(), 360u * 124u);
  TMir_AmmuManager::RangeTable t{};
  TMir_AmmuManager::ParseRangeTable(bytes, t);
  EXPECT_EQ(t[0][0], 120);
  EXPECT_EQ(t[359][30], 480);
  databuilder::ThrowRangeRow wide{};
  // 1000 needs four characters and a field has three. The builder throws rather than write a cut
  // number.
  wide[3] = 1000;
  EXPECT_THROW(databuilder::ThrowRangeFileBytes({wide}), std::invalid_argument);
}

TEST_F(ShotManagerTest, TheThrowBearingReadsItsRowByDirection) {
  struct Case {
    // Straight down gives 0 just as straight up does: with equal x the angle is 0 on either side.
    // The last case rises 100 over a run of 100, hence 45.
    int x0, y0, x1, y1, angle;
  } cases[] = {{0, 0, 500, 0, 90}, {500, 0, 0, 0, 270}, {0, 500, 0, 0, 0}, {0, 0, 0, 500, 0}, {0, 100, 100, 0, 45}};
  for (const Case& c : cases)
    EXPECT_EQ(TMir_AmmuManager::ThrowAngle(DirectionToward(c.x0, c.y0, c.x1, c.y1), c.x0, c.y0, c.x1, c.y1), c.angle)
        << c.x1 << "," << c.y1;
  EXPECT_EQ(TMir_AmmuManager::ThrowSector(6, 0, 0, 500, 0), 3);
  EXPECT_EQ(TMir_AmmuManager::ThrowSector(0, 0, 500, 0, 0), 0);
}

TEST_F(ShotManagerTest, TheElevationFollowsTheRangeRow) {
  // Straight right: the start moves by (30, -25), so the target at the
  // same height after the shift reads row 90.
  for (int i = 0; i < 31; ++i) Shots().Range[90][static_cast<size_t>(i)] = static_cast<uint16_t>(200 + 10 * i);
  struct Case {
    int distance, elevation;
  } cases[] = {{150, 15}, {199, 15}, {200, 15}, {215, 16}, {495, 44}, {500, 45}, {900, 45}};
  for (const Case& c : cases)
    EXPECT_EQ(Shots().ThrowElevation(1000, 1025, 1030 + c.distance, 1000), c.elevation) << c.distance;
}

TEST_F(ShotManagerTest, FreeingBySerialLowersTheHighWaterMark) {
  Shots().LaunchFacilityShot(1, 13, 45, 0, 0, 100, 100, 0, 0, 5);
  Shots().LaunchFacilityShot(2, 13, 45, 0, 0, 100, 100, 0, 0, 5);
  Shots().LaunchFacilityShot(3, 13, 45, 0, 0, 100, 100, 0, 0, 5);
  EXPECT_EQ(Shots().ShotHighWater, 3);
  EXPECT_EQ(Shots().Shots[2]->State, TMir_Ammunition::Arc);
  // Serial 2 leaves a hole below a live shot, so the mark stays at 3. Freeing serial 3 then drops
  // it past the hole straight to 1.
  Shots().FreeShotsByKey(2);
  EXPECT_EQ(Shots().ShotHighWater, 3);
  Shots().FreeShotsByKey(3);
  EXPECT_EQ(Shots().ShotHighWater, 1);
  EXPECT_EQ(Shots().ShotCount, 1);
}

// Borrows entry 29100 of the global item table for a snowball record and gives the manager an
// empty roster. The old entry is saved before the reset, since the reference writes straight into
// the table, and the destructor puts it back.
class SnowballTest : public ShotManagerTest {
 protected:
  SnowballTest() {
    saved_ = ItemTable[29100];
    ItemRecord& r = ItemTable[29100];
    r = ItemRecord{};
    r.SetId(TMir_AmmuManager::SnowballItem);
    r.SetKind(21);
    // Links the item's id to the borrowed entry, so that looking it up by id finds the record.
    ItemIdIndex[TMir_AmmuManager::SnowballItem] = 29100;
    role.Strength = 100;
    MapCharacters = &men;
  }
  ~SnowballTest() override {
    MapCharacters = nullptr;
    ItemTable[29100] = saved_;
    ItemIdIndex[TMir_AmmuManager::SnowballItem] = 0;
  }
  bool Holds(int n) { return role.CompareItemCount(TMir_AmmuManager::SnowballItem, 2, n); }
  Tgk_ManManager men;
  ItemRecord saved_;
};

TEST_F(SnowballTest, AnOwnThrowTakesOneSnowballEvenOffTheMap) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(role.AddItem(TMir_AmmuManager::SnowballItem, 0, 200, 0), 1);
  const int32_t own = men.OwnId();
  ASSERT_EQ(own, kOwnId);
  ASSERT_EQ(men.GetById(own), nullptr) << "the own character is not on the map";
  // The message is the thrower's id, the shot's serial, and the target's x and y. With the own id
  // it costs a snowball although GetById finds nobody.
  Shots().LaunchSnowball(Le32(static_cast<uint32_t>(own)) + ZoneW2(5) + ZoneW2(300) + ZoneW2(400));
  EXPECT_TRUE(Holds(2));
  EXPECT_EQ(Shots().LastKind, 1);
  // Another thrower who is not on the map launches nothing and takes nothing.
  Shots().LaunchSnowball(Le32(99) + ZoneW2(6) + ZoneW2(300) + ZoneW2(400));
  EXPECT_TRUE(Holds(2));
  // A thrower on the map throws a snowball of kind 11 from above his feet
  // (the roster's first character is the own one).
  ASSERT_GE(men.AddMan(kOwnId), 0);
  Tgk_Man* thrower = men.GetByIndex(men.AddMan(99));
  ASSERT_NE(thrower, nullptr);
  thrower->X = 1000;
  thrower->Y = 1000;
  Shots().LaunchSnowball(Le32(99) + ZoneW2(7) + ZoneW2(1300) + ZoneW2(1000));
  // The slot is not known beforehand, so the shot is found by its serial; empty slots hold null
  // and are skipped.
  const TMir_Ammunition* ball = nullptr;
  for (const auto& s : Shots().Shots)
    if (s && s->Serial == 7) ball = s.get();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->Kind, 11);
  EXPECT_EQ(ball->OwnThrow, 0);
  EXPECT_EQ(thrower->OneShotAction, 4) << "the thrower plays his throw";
  // The message ends after the serial. Reading the missing target throws instead of launching at a
  // made-up place.
  EXPECT_THROW(Shots().LaunchSnowball(Le32(99) + ZoneW2(7)), std::exception);
}

TEST_F(SnowballTest, AnImpactExplodesOnTheHitCharacterOrTheGround) {
  // Coordinates arrive with 30000 added, and the picture is then shifted: 30500 - 30000 - 50 = 450
  // and 30600 - 30000 - 50 = 550. The final id 0 means that no character was hit.
  Shots().SnowballImpact(ZoneW2(5) + ZoneW2(30500) + ZoneW2(30600) + Le32(0));
  ASSERT_NE(Shots().Explosions[0], nullptr);
  EXPECT_EQ(Shots().Explosions[0]->Kind, 11);
  EXPECT_EQ(Shots().Explosions[0]->X, 450);
  EXPECT_EQ(Shots().Explosions[0]->Y, 550);
  // An id other than 0 selects the hit explosion, kind 12, although 77 is not on the roster. Its
  // picture is shifted by 30 instead of 50: 500 - 30 = 470.
  Shots().SnowballImpact(ZoneW2(6) + ZoneW2(30500) + ZoneW2(30600) + Le32(77));
  EXPECT_EQ(Shots().Explosions[1]->Kind, 12);
  EXPECT_EQ(Shots().Explosions[1]->X, 470);
  EXPECT_EQ(Shots().ExplosionsActive, 1);
  // Explosions are freed by the serial of their shot, so the one with key 6 remains.
  Shots().FreeExplosionsByKey(5);
  EXPECT_EQ(Shots().ExplosionCount, 1);
}

// ---- the sea base -----------------------------------------------------------------------

class SeaBaseTest : public SeaTest {
 protected:
  SeaBaseTest() {
    // These globals point at members of the fixture. The destructor's body clears them before the
    // members themselves are destroyed.
    MessageLog = &log;
    CommandBar = &commands;
    GameStage = &stage;
    scene.MapNumber = 9857;
  }
  ~SeaBaseTest() override {
    // No shot manager is made here, but a shot from the great fort creates one. For tests that
    // fire none the pointer is null, and deleting null does nothing.
    delete ShotManager;
    ShotManager = nullptr;
    GameStage = nullptr;
    CommandBar = nullptr;
    MessageLog = nullptr;
  }
  // One record has nine bytes: kind, x, y and a strength of four bytes.
  static std::string Record(int kind, int x, int y, int strength) {
    return ZoneB(kind) + ZoneW2(x) + ZoneW2(y) + Le32(static_cast<uint32_t>(strength));
  }
  // The list of the sea base: a flag, two gates, a fort, a battery, two mines.
  static std::string List() {
    // The leading 7 is the record count and must match what follows. The order matters too,
    // because tests address the facilities by it: 2 and 3 are the gates, 4 the fort, 5 the
    // battery, 6 and 7 the mines.
    return ZoneW2(7) + Record(10, 7300, 3900, 1) + Record(20, 5344, 5500, 9000) + Record(20, 4816, 5900, 9000) +
           Record(30, 6000, 4000, 5000) + Record(40, 6500, 4200, 3000) + Record(50, 6000, 5000, 1) +
           Record(60, 6100, 5000, 1);
  }
  void Fort(int sub, const std::string& body) { stage.DispatchMessage(188, ZoneB(sub) + body); }
  // Messages count facilities from 1 and the manager's slots from 0. The result is dereferenced,
  // so the number must name a facility that exists.
  Tqel_SeaZoneEqu& At(int number) { return *SeaShips->FacilityAt(number - 1); }

  Tgk_NoteForm log;
  Tgk_CommandForm commands;
  Tgk_StageCtrl stage;
};

TEST_F(SeaBaseTest, TheEquipmentListBuildsTheFacilitiesInOrder) {
  stage.DispatchMessage(194, ZoneB(1) + List());
  EXPECT_EQ(SeaShips->FacilityCount, 7u);
  // The command bar keeps the list without the leading sub-number. This copy is what a later
  // change of side reads again.
  EXPECT_EQ(commands.SeaZoneList, List());
  // The flag has sprite 0; its place is checked through ZoneMark instead.
  const int sprites[] = {0, 41195, 41195, 41201, 41200, 41193, 41194};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(At(n).Number, n);
    EXPECT_EQ(At(n).SpriteId, sprites[n - 1]) << n;
  }
  EXPECT_EQ(At(2).GateArea, 1);
  EXPECT_EQ(At(3).GateArea, 2);
  // The gates get areas of their own in list order, and this point lies in the first gate's area
  // but not in the second's.
  EXPECT_TRUE(At(2).InGateArea(5400, 5500));
  EXPECT_FALSE(At(3).InGateArea(5400, 5500));
  EXPECT_NE(At(4).HitNumbers, nullptr);
  EXPECT_EQ(At(6).HitNumbers, nullptr);
  ASSERT_NE(SeaShips->ZoneMark, nullptr);
  EXPECT_TRUE(SeaShips->ZoneMark->Contains(7300, 3900));
  // An empty list changes nothing; a short one is refused whole.
  stage.DispatchMessage(194, ZoneB(1) + ZoneW2(0));
  EXPECT_EQ(SeaShips->FacilityCount, 7u);
  // The count announces two records and one follows. The list throws before the old facilities are
  // replaced, so the seven stay in place.
  EXPECT_THROW(stage.ReadSeaZoneEquipment(ZoneW2(2) + Record(40, 1, 1, 1)), std::exception);
  EXPECT_EQ(SeaShips->FacilityCount, 7u);
  // More than 1000 records: the first 1000 are read.
  std::string big = ZoneW2(1200);
  // Each record's x is its index, so X = 999 at number 1000 proves that reading stopped after
  // record 999, counted from 0.
  for (int i = 0; i < 1200; ++i) big += Record(40, i, 1, 1);
  stage.ReadSeaZoneEquipment(big);
  EXPECT_EQ(SeaShips->FacilityCount, 1000u);
  EXPECT_EQ(At(1000).X, 999);
}

TEST_F(SeaBaseTest, StrengthUpdatesChangeTheSprites) {
  stage.DispatchMessage(194, ZoneB(1) + List());
  struct Case {
    int number, strength, sprite;
  } cases[] = {{2, 6999, 41197}, {2, 0, 41199}, {2, 7000, 41195}, {4, 3999, 41202}, {4, 0, 41203},
               {5, 1, 41200},    {5, 0, 0},     {6, 1, 41193},    {6, 0, 0},        {7, 0, 0}};
  for (const Case& c : cases) {
    Fort(84, ZoneW2(c.number) + Le32(static_cast<uint32_t>(c.strength)));
    EXPECT_EQ(At(c.number).SpriteId, c.sprite) << c.number << " " << c.strength;
    EXPECT_EQ(At(c.number).Strength, c.strength);
  }
  EXPECT_EQ(At(2).HitNumbers->Value, 7000);
  // A mine goes only at exactly 0.
  Tqel_SeaZoneEqu mine;
  mine.SetKind(60);
  mine.UpdateSprite(60, -3);
  EXPECT_EQ(mine.SpriteId, 41194);
  // A destroyed facility burns.
  Fort(85, ZoneW2(4));
  EXPECT_EQ(At(4).SpriteId, 41203);
  ASSERT_NE(At(4).Effects[1], nullptr);
  EXPECT_EQ(At(4).Effects[1]->Kind, 16);
  // The fire's picture is drawn from its corner, so it starts 66 pixels left of the fort's x of
  // 6000.
  EXPECT_EQ(At(4).Effects[1]->X, 6000 - 66);
}

TEST_F(SeaBaseTest, OnlyBatteriesFireAndTheirBlastsFollowTheirAim) {
  stage.DispatchMessage(194, ZoneB(1) + List());
  Fort(82, ZoneW2(4) + ZoneW2(100) + ZoneW2(200));
  EXPECT_EQ(At(4).Shots, nullptr) << "a fort fires nothing";
  Fort(82, ZoneW2(5) + ZoneW2(100) + ZoneW2(200));
  ASSERT_NE(At(5).Shots, nullptr);
  EXPECT_EQ(At(5).Shots->ShotCount, 1);
  // The target is stored with the battery, and the impact message further down depends on it.
  EXPECT_EQ(At(5).TargetX, 100);
  ASSERT_NE(At(5).Effects[0], nullptr);
  EXPECT_EQ(At(5).Effects[0]->X, 6500 - 15);
  // The message's own coordinates, 9999, are ignored: the blast uses the stored x of 100, shifted
  // left by 130.
  Fort(83, ZoneW2(5) + ZoneW2(9999) + ZoneW2(9999) + ZoneB(1));
  EXPECT_EQ(At(5).Effects[1]->X, 100 - 130) << "at the facility's last target";
  // The great fort shoots through the shot manager; number 1001 ends the
  // message.
  Fort(82, ZoneW2(10000) + ZoneW2(7000) + ZoneW2(3500));
  ASSERT_NE(ShotManager, nullptr);
  EXPECT_EQ(ShotManager->ShotCount, 1);
  // Slots may be null or hold an object of kind 0, so the search accepts neither and does not rely
  // on slot 0.
  const auto shot = std::find_if(ShotManager->Shots.begin(), ShotManager->Shots.end(),
                                 [](const auto& s) { return s != nullptr && s->Kind != 0; });
  ASSERT_NE(shot, ShotManager->Shots.end());
  EXPECT_EQ((*shot)->Kind, 13);
  EXPECT_EQ((*shot)->StartX, 7368);
  EXPECT_EQ((*shot)->StartY, 3912);
  EXPECT_EQ((*shot)->TargetX, 7000);
  EXPECT_EQ((*shot)->TargetY, 3500);
  // The muzzle blast stands at the fort.
  const auto blast = std::find_if(ShotManager->Explosions.begin(), ShotManager->Explosions.end(),
                                  [](const auto& e) { return e != nullptr && e->Kind != 0; });
  ASSERT_NE(blast, ShotManager->Explosions.end());
  EXPECT_EQ((*blast)->X, 7368);
  EXPECT_EQ((*blast)->Y, 3912);
  // Facilities end at 1000, so 1001 is neither a facility nor the great fort, and the call throws.
  EXPECT_THROW(stage.HandleSeaFortMessage(82, ZoneW2(1001) + ZoneW2(1) + ZoneW2(1)), std::exception);
}

TEST_F(SeaBaseTest, HitNumbersJumpDigitByDigitForTwoSeconds) {
  TZEL_HitNumJump n;
  n.Start(1234, 1000, 500);
  EXPECT_EQ(n.DigitCount, 4);
  // Digits are stored from the units upwards. The units stand 60 right of the start and each
  // further digit 15 to the left: 1060 - 3 * 15 = 1015 for the thousands.
  EXPECT_EQ(n.Digits[0].X, 1060);
  EXPECT_EQ(n.Digits[0].Digit, 4);
  EXPECT_EQ(n.Digits[3].X, 1015);
  EXPECT_EQ(n.Digits[3].Digit, 1);
  EXPECT_EQ(n.Digits[3].Source, (Rect{0, 45, 15, 60}));
  EXPECT_EQ(n.Digits[3].Step, 3);
  for (int frame = 0; frame < 7; ++frame) {
    n.Update();
    FrameNow += 20;
  }
  EXPECT_EQ(TZEL_HitNumJump::JumpHeights[n.Digits[3].Step], 50);
  // The loop used up 7 * 20 = 140 ms, so this brings the clock to exactly 2000 ms after Start. The
  // numbers still show then and finish one millisecond later.
  FrameNow += 2000 - 7 * 20;
  n.Update();
  EXPECT_EQ(n.Finished, 0);
  FrameNow += 1;
  n.Update();
  EXPECT_EQ(n.Finished, 1);
  struct Case {
    int value, digits, shown;
  } cases[] = {{0, 1, 0}, {999999, 6, 999999}, {1000000, 6, 999999}, {-5, 1, 0}};
  for (const Case& c : cases) {
    n.Start(c.value, 0, 0);
    EXPECT_EQ(n.DigitCount, c.digits) << c.value;
    EXPECT_EQ(n.Value, c.shown);
    EXPECT_EQ(n.Finished, 0);
  }
  // The headquarters' own numbers.
  stage.DispatchMessage(194, ZoneB(1) + List());
  Fort(90, Le32(321));
  EXPECT_EQ(SeaShips->ZoneMark->HitNumbers.Value, 321);
  // The headquarters' numbers start from x = 7312, with the same 60 pixels to the units digit as
  // above.
  EXPECT_EQ(SeaShips->ZoneMark->HitNumbers.Digits[0].X, 7312 + 60);
}

TEST_F(SeaBaseTest, AFortClickAsksToEnterAndSidesAndFortsMoveShips) {
  stage.DispatchMessage(194, ZoneB(1) + List());
  TMir_Boat& own = OwnShip();
  At(4).Click();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 158);
  // The request carries the player's own id and the fort's list number. The number is also kept in
  // PendingFort until an answer arrives.
  EXPECT_EQ(sent[0].substr(1), ZoneB(67) + Le32(kOwnId) + ZoneW2(4));
  EXPECT_EQ(own.PendingFort, 4);
  // Not a fort, a sunk ship, the other side, or a ship already inside.
  At(5).Click();
  // Each state is undone before the next is set, so every click is refused for one reason alone.
  own.Side = 2;
  At(4).Click();
  own.Side = 0;
  own.InFort = 1;
  At(4).Click();
  own.InFort = 0;
  own.Durability = 0;
  At(4).Click();
  EXPECT_TRUE(Sent().empty());
  // A refusal clears the pending fort.
  Fort(87, ZoneB(2));
  EXPECT_EQ(own.PendingFort, 0);
  EXPECT_EQ(log.Notices.back().Text, "距离太远或碉堡空间已满无法进入");
  // The last byte is the direction: 1 puts the ship inside the fort, 2 takes it out.
  Fort(88, Le32(kOwnId) + ZoneB(1));
  EXPECT_EQ(own.InFort, 1);
  Fort(88, Le32(kOwnId) + ZoneB(2));
  EXPECT_EQ(own.InFort, 0);
  // The own side's change reads the kept list again.
  SeaShips->ClearFacilities();
  Fort(86, Le32(kOwnId) + ZoneB(2));
  EXPECT_EQ(own.Side, 2);
  EXPECT_EQ(SeaShips->FacilityCount, 7u);
}

}  // namespace
