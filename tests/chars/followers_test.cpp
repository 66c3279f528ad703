// The followers of map characters: carts and their talk, the mount's riding
// rules and approach, the pet's walk, care and glow.
#include <gtest/gtest.h>

#include <string>

#include "chars/follower_texts.h"
#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/vy_pet.h"
#include "chars_fixture.h"
#include "features/orgs/gk_group.h"
#include "res/item_table.h"
#include "scoped_items.h"
#include "support/bytes.h"
#include "windows/vy_mercenaryform.h"
#include "world/ground/gk_findpath.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Checks carts, passengers, mercenaries, mounts and pets by setting the owner, scene and clock by
// hand, calling one follower method and comparing the fields or texts it leaves. The constructor
// fills the shared line tables with labels that name their own table and index, so an answer such
// as P21 shows which entry was chosen. Random choices come from a queue the tests fill just before
// the call, and time moves when a test sets FrameNow. Messages to the player collect in the log
// and requests in the send queue, so tests empty these before the step they judge.
class FollowersTest : public CharsTest {
 protected:
  FollowersTest() {
    // The texts, the dice and the mercenary window live outside the fixture and outlast a test, so
    // they are reset here and again in the destructor.
    ResetGameFollowerTexts();
    FollowerTexts& t = GameFollowerTexts();
    for (int32_t i = 0; i < 30; ++i) t.SetText(FollowerTexts::PassengerLines, i, "P" + std::to_string(i));
    for (int32_t i = 0; i < 16; ++i) t.SetText(FollowerTexts::SeasonLines, i, "S" + std::to_string(i));
    for (int32_t i = 0; i < 12; ++i) t.SetText(FollowerTexts::FestivalLines, i, "F" + std::to_string(i));
    for (int32_t i = 0; i < 4; ++i) t.SetText(FollowerTexts::LoreLines, i, "L" + std::to_string(i));
    t.SetText(FollowerTexts::HomeTownLine, 0, "H");
    for (int32_t i = 0; i < 49; ++i) t.SetText(FollowerTexts::PetMoodLines, i, "M" + std::to_string(i));
    // A number left in the queue would be taken as the first roll of the next talk and shift the
    // numbers after it.
    FollowerRandom().Queued.clear();
    Own().SetPosition(1000, 1000);
    // The owner's map and the scene's map get the same number, so a follower starts out on the map
    // being shown.
    Own().MapNumber = 1000;
    scene.MapNumber = 1000;
  }
  ~FollowersTest() override {
    FollowerRandom().Queued.clear();
    ResetGameFollowerTexts();
    // The mercenary command opens the program's one mercenary window.
    if (MercenaryWindow != nullptr) {
      // The chooser is reached through the window, so it has to go first; once the window is
      // deleted its pointer can no longer be read.
      delete MercenaryWindow->ModeChooser;
      delete MercenaryWindow;
      MercenaryWindow = nullptr;
    }
  }
  // The next numbers of the followers' dice.
  static void Dice(std::initializer_list<int32_t> v) { FollowerRandom().Queued.assign(v.begin(), v.end()); }
  // Carries one escort item on page 5 with the extra byte given.
  void CarryEscort(uint16_t id, uint8_t extra) {
    // Pages count from 0, so index 4 is page 5. The third value of the entry is the extra byte,
    // from which the passenger talk works out its condition.
    InventoryPage& p = role.Pages[4];
    p.Entries[0] = InventoryEntry{id, 1, extra, 1, 0, 0};
    p.Length = p.Count = 1;
  }
  // Notices pile up over a whole test, so the list holds earlier refusals too unless the test
  // clears log.Notices first.
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    return out;
  }
};

// The number at the end of a label is the entry the kind must select: 47161 takes entry 21 of the
// third escort name list, and 51204 takes entry 3 of the titles. The last two kinds get no name.
TEST_F(FollowersTest, TheKindGivesTypeSpriteAndName) {
  GameFollowerTexts().SetText(FollowerTexts::EscortNamesB, 0, "B0");
  GameFollowerTexts().SetText(FollowerTexts::EscortNamesC, 21, "C21");
  GameFollowerTexts().SetText(FollowerTexts::EscortNamesA, 6, "A6");
  GameFollowerTexts().SetText(FollowerTexts::PassengerTitles, 3, "T3");
  struct Case {
    int32_t kind, type, sprite;
    const char* name;
  };
  const Case cases[] = {{47037, 1, 42101, "B0"}, {47161, 2, 42102, "C21"}, {47147, 0, 42101, "A6"},
                        {51204, 6, 10398, "T3"}, {43002, 7, 10020, ""},     {51501, 5, 10398, ""}};
  for (const Case& c : cases) {
    // A new cart for each case, because SetKind leaves the old type and sprite in place for a kind
    // it does not know, and a leftover value could then pass for a right one.
    Tgk_Car car(&Own());
    car.SetKind(c.kind);
    EXPECT_EQ(car.Type, c.type) << c.kind;
    EXPECT_EQ(car.SpriteId, c.sprite) << c.kind;
    EXPECT_EQ(car.Name, c.name) << c.kind;
    EXPECT_EQ(car.NameColour, 0xFFFF);
  }
  Tgk_Car car(&Own());
  car.SetKind(47037);
  // The number itself is stored even when the table has no entry for it, so Kind can name one
  // thing while Type and SpriteId still belong to 47037.
  car.SetKind(12345);
  EXPECT_EQ(car.Kind, 12345);
  EXPECT_EQ(car.Type, 1) << "a kind outside the table keeps the type";
  EXPECT_EQ(car.SpriteId, 42101);
}

// From 51019 to 51030 there are twelve kinds, as many as there are ordered pairs of four different
// towns: the first goes from 0 to 1 and the last from 3 to 2. At 51031 the routes start again with
// 0 to 1.
TEST_F(FollowersTest, PassengerRoutesOfBothSeriesAndTheValuableLists) {
  struct Case {
    int32_t kind, origin, destination;
  };
  const Case cases[] = {{51019, 0, 1}, {51030, 3, 2}, {51031, 0, 1}, {51297, 4, 2}, {51301, 2, 4},
                        {51209, 1, 0}, {51291, 2, 0}, {51292, 2, 1}, {51501, 5, 4}};
  for (const Case& c : cases) {
    // Both start at -1, which is no town, so an output that was not written shows up in the
    // comparison.
    int32_t o = -1, t = -1;
    ASSERT_TRUE(Tgk_Car::PassengerRoute(c.kind, o, t)) << c.kind;
    EXPECT_EQ(o, c.origin) << c.kind;
    EXPECT_EQ(t, c.destination) << c.kind;
  }
  int32_t o = 0, t = 0;
  // A cargo cart has no route; the return value tells this, and the two outputs are not looked at.
  EXPECT_FALSE(Tgk_Car::PassengerRoute(47037, o, t));
}

// The owner's speed of 260 plus 20 makes 280. Half of that is the distance in pixels per second,
// so 1000 ms give 140 pixels.
TEST_F(FollowersTest, AFollowerWalksByTimeBehindItsOwnerAtOwnerSpeedPlusTwenty) {
  Tgk_Car car(&Own());
  car.SetKind(47037);
  car.PlaceAt(0, 0);
  // The frame interval counts from FrameTick, so it is set to the start time; an older value would
  // make the first frame change come early.
  car.FrameTick = FrameNow;
  const uint32_t t0 = FrameNow;
  car.StartWalk(1000, 0);
  // Frames change every 26000 / 280 = 92 ms while walking.
  At(t0 + 92);
  car.Update();
  EXPECT_EQ(car.Frame, 0);
  At(t0 + 93);
  car.Update();
  EXPECT_EQ(car.Frame, 1);
  At(t0 + 1000);
  // The two updates before this one add nothing to the distance: the place follows from the time
  // since StartWalk, not from the number of updates.
  car.Update();
  EXPECT_EQ(car.X, 140) << "140 px a second at owner speed 260";
  EXPECT_EQ(car.Y, 0);
  EXPECT_EQ(car.State, 1);

  // A target on the start stops at once; one 3000 px away is reached in
  // one frame.
  car.StartWalk(car.X, car.Y);
  car.Update();
  EXPECT_EQ(car.State, 0);
  // The clock stands still between StartWalk and Update, so the 3000 pixels are not walked but
  // jumped: 140 + 3000 = 3140.
  car.StartWalk(car.X + 3000, car.Y);
  car.Update();
  EXPECT_EQ(car.X, 3140);
  EXPECT_EQ(car.State, 0);

  // Standing frames change every 120 ms.
  const uint32_t t1 = FrameNow;
  car.FrameTick = t1;
  // The frame is kept and compared, not given as a number, since the walk before it may have left
  // any standing frame.
  const uint8_t f = car.Frame;
  At(t1 + 120);
  car.Update();
  EXPECT_EQ(car.Frame, f);
  At(t1 + 121);
  car.Update();
  EXPECT_NE(car.Frame, f);
}

// The arguments are scene kind, direction, number of followers and place in the line. Lines of 4
// and 5 followers ask for places 3 and 4, beyond the three places of the triple row, and get that
// row's last offset.
TEST_F(FollowersTest, LineOffsetsByPlaceAndALongLineTakesTheTripleRowsLastPlace) {
  struct Case {
    int32_t sceneKind, direction, count, place, dx, dy;
  };
  const Case cases[] = {{0, 0, 1, 0, 0, 34},    {0, 0, 2, 1, 17, 27},   {1, 3, 3, 1, 30, -30},
                        {0, 6, 4, 3, -28, 18},  {1, 0, 5, 4, 38, 38},   {2, 0, 1, 0, 0, 0},
                        {8, 4, 2, 0, 22, -38}};
  for (const Case& c : cases) {
    // The outputs start at 9 so that the expected 0, 0 of scene kind 2 must really be written and
    // cannot be a value left alone.
    int32_t dx = 9, dy = 9;
    MapFollower::LineOffset(c.sceneKind, c.direction, c.count, c.place, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.sceneKind << "/" << c.direction << "/" << c.count;
    EXPECT_EQ(dy, c.dy) << c.sceneKind << "/" << c.direction << "/" << c.count;
  }
}

// The scene is changed step by step and the changes add up: map 9000 stays set while the ship is
// tested and while the scene kind turns to 1. Moving a step changes what the later ones check.
TEST_F(FollowersTest, CartsHideOnMapsFrom9000AndShipboardCompanionsHide) {
  Tgk_Man& other = Man(30);
  other.MapNumber = 1000;
  other.AttachCart(47037);
  other.AttachEscort(51019, "客");
  other.AttachThird(59000);
  // The ship rule below depends on this type, so the test stops here if the kind no longer gives
  // it.
  ASSERT_EQ(other.Third->Type, 9);
  EXPECT_EQ(other.Cart->DrawStyle(), Tgk_Car::DrawSmallSeeThrough);
  EXPECT_EQ(other.Escort->DrawStyle(), Tgk_Car::DrawSmall);
  scene.MapNumber = 9000;
  EXPECT_EQ(other.Cart->DrawStyle(), Tgk_Car::DrawNone);
  EXPECT_EQ(other.Escort->DrawStyle(), Tgk_Car::DrawSmall) << "passengers are drawn";
  EXPECT_EQ(other.Third->DrawStyle(), Tgk_Car::DrawSmall);
  // A ship id other than 0 hides this companion, and setting it back to 0 shows it again at once,
  // so the style is worked out from the owner at the time of the call.
  other.ShipId = 5;
  EXPECT_EQ(other.Third->DrawStyle(), Tgk_Car::DrawNone);
  other.ShipId = 0;
  EXPECT_EQ(other.Third->DrawStyle(), Tgk_Car::DrawSmall);
  scene.SceneKind = 1;
  EXPECT_EQ(other.Escort->DrawStyle(), Tgk_Car::DrawFull);
  // Still scene kind 1: the map number alone takes the passenger from full size to small.
  scene.MapNumber = 21005;
  EXPECT_EQ(other.Escort->DrawStyle(), Tgk_Car::DrawSmall);
  // The type is written directly, without SetKind, so the kind number stays 47037 and the type
  // alone is changed for this check.
  other.Cart->Type = 2;
  EXPECT_EQ(other.Cart->DrawStyle(), Tgk_Car::DrawNone) << "no escort carts on scene maps";
}

// Passenger lines lie in rows of five, one entry per town. Row 0 tells the origin, row 1 the
// destination, and rows 2 to 4 the three conditions. Condition 2 about town 1 is 4 * 5 + 1, hence
// P21; destination 2 is 1 * 5 + 2, hence P7.
TEST_F(FollowersTest, PassengerTalkByRuleRollAndCondition) {
  ScopedItems items({{51019, 40, 1, 100}, {51297, 40, 1, 100}, {51501, 40, 1, 100}});
  // This kind goes from town 0 to town 1, which gives the 0 in P0 and the 1 in P11 and P21.
  Own().AttachEscort(51019, "");
  Tgk_Car& mine = *Own().Escort;
  // Without the escort item the own passenger never speaks rows 2..4.
  for (int32_t r : {0, 1, 2}) {
    Dice({r});
    EXPECT_EQ(mine.TalkLine(), "") << r;
  }
  Dice({3});
  EXPECT_EQ(mine.TalkLine(), "P0") << "where it comes from";
  Dice({8});
  EXPECT_EQ(mine.TalkLine(), "") << "the four-town rule says nothing on 8";
  // The same roll of 0 that gave silence above now gives a line, because the item is carried. The
  // extra byte picks the row: 90 means condition 0 and 10 means condition 2.
  CarryEscort(51019, 90);
  Dice({0});
  EXPECT_EQ(mine.TalkLine(), "P11") << "condition 0 about town 1";
  CarryEscort(51019, 10);
  Dice({1});
  EXPECT_EQ(mine.TalkLine(), "P21") << "condition 2";
  Dice({5});
  EXPECT_EQ(mine.TalkLine(), "P26");

  Tgk_Man& other = Man(31);
  other.AttachEscort(51297, "");
  Dice({2});
  EXPECT_EQ(other.Escort->TalkLine(), "P7") << "another's passenger tells where it goes";
  // The same roll of 8 left kind 51019 silent, so the meaning of a roll depends on the passenger's
  // kind as well.
  Dice({8});
  EXPECT_EQ(other.Escort->TalkLine(), "P29");

  // The new passenger replaces the old one, and mine was bound to the old one; from here on the
  // code goes through Own().Escort. This route starts at 5, past the towns 0 to 4 of a row, and
  // its talk comes from the separate home town line.
  Own().AttachEscort(51501, "");
  for (int32_t r : {0, 3}) {
    Dice({r});
    EXPECT_EQ(Own().Escort->TalkLine(), "H") << r;
  }
  Dice({2});
  // Talk takes its text from the same choice as TalkLine and puts it in the bubble, so it uses up
  // a queued roll too.
  Own().Escort->Talk();
  EXPECT_EQ(Own().Escort->BubbleText, "H");
  EXPECT_EQ(Own().Escort->BubbleOffsetY, -118);
}

// Season lines lie four to a season, and months count from 0. The entry is month / 3 * 4 plus the
// last roll: month 3 with 1 gives 1 * 4 + 1, S5, and month 9 with 3 gives 3 * 4 + 3, S15.
TEST_F(FollowersTest, MercenaryTalkFollowsTheCalendar) {
  Own().AttachEscort(43001, "阿福");
  Tgk_Car& merc = *Own().Escort;
  scene.ClockMonth = 11;
  // The first, a middle and the last day of month 11 give the same line for two different pairs of
  // rolls, so this festival lasts the whole month and is not tied to one day.
  for (int32_t day : {0, 17, 29}) {
    scene.ClockDay = static_cast<uint8_t>(day);
    Dice({3, 1});
    EXPECT_EQ(merc.TalkLine(), "F0") << day;
    Dice({4, 2});
    EXPECT_EQ(merc.TalkLine(), "F0") << day;
  }
  struct Case {
    int month, day;
    std::initializer_list<int32_t> dice;
    const char* line;
  };
  // The first roll picks the group of lines: 3 may lead to a festival on its day, while 6 leads to
  // the lore lines. On 5/1 the rolls 3 and 0 ask for a third one, and 4 or 1 there decides between
  // P25 and the season line.
  const Case cases[] = {{0, 15, {3, 0}, "F4"}, {0, 0, {4, 2}, "S2"}, {3, 2, {3, 1}, "S5"}, {4, 4, {3, 0}, "F7"},
                        {7, 20, {3, 0}, "F11"}, {5, 1, {3, 0, 4}, "P25"}, {5, 1, {3, 0, 1}, "S5"},
                        {9, 3, {1, 3}, "S15"}, {9, 3, {6, 2}, "L2"}};
  for (const Case& c : cases) {
    scene.ClockMonth = static_cast<uint8_t>(c.month);
    scene.ClockDay = static_cast<uint8_t>(c.day);
    FollowerRandom().Queued.assign(c.dice.begin(), c.dice.end());
    EXPECT_EQ(merc.TalkLine(), c.line) << c.month << "/" << c.day;
  }
  Tgk_Man& other = Man(32);
  // The name is set before the talk because the line is built around the owner's name.
  other.SetName("阿三");
  other.AttachEscort(43002, "护卫");
  Dice({7});
  EXPECT_EQ(other.Escort->TalkLine(), "我是阿三的保镖");
  other.CarriageId = 3;
  EXPECT_EQ(other.Escort->TalkLine(), "") << "silent while the owner rides a carriage";
}

// The figure walking behind the character is not enough; the role's MercenaryKind decides. While
// it is 0 the command ends in a notice and sends nothing.
TEST_F(FollowersTest, TheMercenaryCommandNeedsAMercenary) {
  Own().AttachEscort(43001, "阿福");
  // Drops whatever the setup has queued, so the empty queue checked below speaks for the refused
  // command alone.
  Drain();
  Own().Escort->OpenMercenaryCommand();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"目前无佣兵跟随,无法使用此指令"});
  EXPECT_TRUE(Drain().empty());
  role.MercenaryKind = 43001;
  Own().Escort->OpenMercenaryCommand();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({151, 26})});
}

TEST_F(FollowersTest, RidingRulesOfTheOwnMount) {
  Own().Mount(0);
  Tgk_Horse& horse = *Own().Horse;
  EXPECT_EQ(horse.Name, "汗血宝马");
  Tgk_Group group;
  Drain();
  // The group is a local of this test, so the character must let go of it before the test ends;
  // the pointer is cleared below.
  Own().Group = &group;
  horse.RequestRide();
  Own().Riding = 1;
  // The group rule comes before the riding rule: even a mounted member gets the notice and not the
  // dismount request.
  horse.RequestRide();
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"组队不可骑马", "组队不可骑马"}));
  EXPECT_TRUE(Drain().empty());
  Own().Group = nullptr;
  horse.RequestRide();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 2, 2})}) << "riding: the dismount request";
  // The test ends the ride itself, since the request has merely been queued and no answer arrives
  // on the unconnected link.
  Own().Riding = 0;
  Own().AttachCart(47085);
  log.Notices.clear();
  horse.RequestRide();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"保贵重镖无法骑马"});
  // State 2 is the walk toward the rider, so the refusal must come before the horse sets off.
  EXPECT_NE(horse.State, 2);
  // Another character's mount ignores presses.
  Tgk_Man& other = Man(33);
  other.Mount(1);
  other.Horse->RequestRide();
  EXPECT_EQ(other.Horse->State, 0);
  EXPECT_TRUE(Drain().empty());
}

// The press by itself starts the walk; the request to mount goes out on arrival. Its last byte is
// 1, where the dismount request has 2.
TEST_F(FollowersTest, TheMountWalksToItsRiderAndAsksOnce) {
  Own().Mount(2);
  Tgk_Horse& horse = *Own().Horse;
  horse.PlaceAt(900, 900);
  Drain();
  horse.RequestRide();
  EXPECT_EQ(horse.State, 2);
  // 150 steps of 20 ms are 3000 ms, more than the 100 pixels on each axis need. The steps left
  // after arrival show that the request is not repeated.
  for (int i = 0; i < 150; ++i) {
    At(FrameNow + 20);
    horse.Update();
  }
  EXPECT_EQ(horse.X, 1000);
  EXPECT_EQ(horse.Y, 1000);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 2, 1})}) << "sent once";
  EXPECT_EQ(horse.RideRequestSent, 1);
  // Ridden, it stands under its rider; the next approach may ask again.
  Own().RideOn();
  EXPECT_EQ(horse.State, 3);
  EXPECT_EQ(horse.RideRequestSent, 0);
}

// The bar width depends on the kind number and the life: kind 1 with 17280 gives 25, half of the
// 50 that kind 6 has with 103680. Kind 5 stays at 50 even with life 0, and the numbers 0 and 7,
// outside the kinds, give 0.
TEST_F(FollowersTest, MountsShowOnGroundMapsAndTheLifeBar) {
  Own().Mount(4);
  EXPECT_TRUE(Own().Horse->Shown());
  scene.SceneKind = 1;
  EXPECT_FALSE(Own().Horse->Shown());
  scene.SceneKind = 0;
  Own().Riding = 1;
  Own().SetFigure(21);
  EXPECT_FALSE(Own().Horse->Shown()) << "the figure carries its horse";
  struct Case {
    int32_t kindNumber, life, width;
  };
  const Case cases[] = {{5, 0, 50}, {5, 999, 50}, {1, 17280, 25}, {6, 103680, 50}, {0, 100, 0}, {7, 100, 0}};
  for (const Case& c : cases) EXPECT_EQ(Tgk_Horse::LifeBarWidth(c.kindNumber, c.life), c.width) << c.kindNumber;
}

// 260 + 40 = 300, and half of that per second gives the 150 pixels after 1000 ms, by the same rule
// as for carts.
TEST_F(FollowersTest, APetWalksAtOwnerSpeedPlusForty) {
  Own().ShowPet(52001, "小白");
  Tvy_Pet& pet = *Own().Pet;
  EXPECT_EQ(pet.SpriteId, 20504);
  pet.PlaceAt(0, 0);
  const uint32_t t0 = FrameNow;
  pet.StartWalk(1000, 0);
  At(t0 + 1000);
  pet.Update();
  EXPECT_EQ(pet.X, 150);
}

TEST_F(FollowersTest, AnAwayPetLeavesTheScreenPastSixteenSceneCellsOnEitherAxis) {
  Own().ShowPet(52001, "");
  Tvy_Pet& pet = *Own().Pet;
  // Cells count from the view's corner; no scene grid, so no step is blocked.
  MapView->OriginX = MapView->OriginY = 0;
  VRN_SceneHandle* const savedScene = SceneMap;
  SceneMap = nullptr;
  const struct {
    int32_t kind, cell, column, row;
    bool hidden;
  } cases[] = {
      {1, 20, 15, 8, false}, {1, 20, 16, 8, true}, {1, 20, 8, 16, true},
      {0, 16, 17, 8, false}, {0, 16, 20, 8, true}, {0, 16, 2, 8, true},
  };
  for (const auto& c : cases) {
    scene.SceneKind = c.kind;
    pet.Away = 1;
    // The hidden flag is cleared by hand, so a case that expects a visible pet does not inherit
    // the mark of the case before.
    pet.HiddenAway = 0;
    pet.PlaceAt(c.column * c.cell + c.cell / 2, c.row * c.cell + c.cell / 2);
    pet.StopFollow();  // a step of the last case may still be under way
    pet.Update();
    EXPECT_EQ(pet.HiddenAway, c.hidden ? 1 : 0) << c.kind << " " << c.column << "," << c.row;
  }
  SceneMap = savedScene;
  scene.SceneKind = 0;
}

TEST_F(FollowersTest, AnAwayPetWalksToItsStepPointByTheLineOrAPath) {
  Tgk_FindPath finder;
  finder.SetSize(51, 39);
  finder.SetNodePool(360);
  // The global slot points at a local finder, so it has to be emptied before this test returns.
  PathFinders[6] = &finder;
  Own().ShowPet(52001, "");
  Tvy_Pet& pet = *Own().Pet;
  MapView->OriginX = MapView->OriginY = 0;
  // The pet in cell (10, 10) faces east: its step point is 40 pixels on,
  // in cell (13, 10).
  const int32_t x = 10 * 16 + 8, y = 10 * 16 + 8;
  enum Ground { Open, StepPointWalled, NeighbourWalled, StepPointEnclosed, Open_Walking };
  const struct {
    Ground ground;
    bool walks, hidden;
    const char* what;
  } cases[] = {
      {Open, true, false, "the straight line reaches the step point"},
      {StepPointWalled, true, true, "a blocked step point hides the pet, which still walks on the line it had"},
      {NeighbourWalled, true, false, "no line, but a path around the wall"},
      {StepPointEnclosed, false, false, "no line and no path: the pet stays"},
      {Open_Walking, true, false, "a walk under way is aimed at the step point again"},
  };
  for (const auto& c : cases) {
    // Reading the map again removes the walls of the case before, as BlockCell can only add them.
    OpenGround();
    if (c.ground == StepPointWalled) BlockCell(13, 10);
    // Column 11 lies on the straight line from 10 to 13, so this one wall rules out the direct
    // walk in both cases. The second also closes the eight cells around the step point, which
    // itself stays free but cannot be reached.
    if (c.ground == NeighbourWalled || c.ground == StepPointEnclosed) BlockCell(11, 10);
    if (c.ground == StepPointEnclosed)
      for (int32_t col = 12; col <= 14; ++col)
        for (int32_t row = 9; row <= 11; ++row)
          if (col != 13 || row != 10) BlockCell(col, row);
    pet.Away = 1;
    pet.HiddenAway = 0;
    pet.PlaceAt(x, y);
    pet.StopFollow();
    // The old target is x + 300, far from the step point, so the comparison below shows whether
    // Update has aimed the walk anew.
    if (c.ground == Open_Walking) pet.StartWalk(x + 300, y);
    // The step point is derived from the direction, so this has to be set before Update.
    pet.Direction = 6;
    pet.Update();
    EXPECT_EQ(pet.State, c.walks ? 1 : 0) << c.what;
    EXPECT_EQ(pet.HiddenAway, c.hidden ? 1 : 0) << c.what;
    if (c.ground == Open || c.ground == Open_Walking) {
      // Toward the step point, moved to a free cell as the walk behind the
      // owner moves its targets.
      int32_t tx = x + 40, ty = y;
      MapView->MoveToFreeCellNear(tx, ty, 50);
      EXPECT_EQ(pet.TargetX, tx) << c.what;
      EXPECT_EQ(pet.TargetY, ty) << c.what;
    }
  }
  PathFinders[6] = nullptr;
}

// The offsets do not mirror by a fixed rule: 52004 has x 15 on side 0 and -15 on side 1, while
// 52019 has a positive x on side 1. Edit a table entry by kind, scene and side together.
TEST_F(FollowersTest, ThePetSideComesFromTheKindTableBySceneKind) {
  struct Case {
    int32_t kind, sceneKind, side, ox, oy, oz;
  };
  const Case cases[] = {{52001, 0, 0, 20, 10, 10},  {52001, 0, 1, -20, -45, 10}, {52001, 1, 1, -20, -17, 10},
                        {52004, 0, 0, 15, -25, 40}, {52004, 6, 1, -15, -15, 25}, {52012, 0, 1, -30, -30, -10},
                        {52012, 8, 1, -25, -45, -10}, {52019, 0, 1, 15, -25, 40}, {52019, 1, 1, 30, 20, 25}};
  for (const Case& c : cases) {
    int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
    ASSERT_TRUE(Tvy_Pet::KindPlace(c.kind, c.sceneKind, c.side, sprite, ox, oy, oz, by)) << c.kind;
    EXPECT_EQ(ox, c.ox) << c.kind << "/" << c.sceneKind << "/" << c.side;
    EXPECT_EQ(oy, c.oy) << c.kind << "/" << c.sceneKind << "/" << c.side;
    EXPECT_EQ(oz, c.oz) << c.kind << "/" << c.sceneKind << "/" << c.side;
  }
  int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
  EXPECT_FALSE(Tvy_Pet::KindPlace(52020, 0, 0, sprite, ox, oy, oz, by));
}

// A round costs two points of satiety and stops at 0: 3 becomes 1, then 0. Condition and tameness
// drop by one in the round that reaches 0, not in the one before.
TEST_F(FollowersTest, TheOwnPetGetsHungryEveryTwoMinutes) {
  Own().ShowPet(52001, "小白");
  Tvy_Pet& pet = *Own().Pet;
  pet.Satiety = 3;
  pet.Condition = 60;
  pet.Tameness = 5;
  const uint32_t t0 = FrameNow;
  At(t0 + 120000);
  pet.Update();
  EXPECT_EQ(pet.Satiety, 3) << "not before the interval has passed";
  At(t0 + 120001);
  pet.Update();
  EXPECT_EQ(pet.Satiety, 1);
  EXPECT_EQ(pet.Condition, 60);
  // This is 120001 ms after the last round, not after the start, because the interval begins anew
  // with each round.
  At(t0 + 240002);
  pet.Update();
  EXPECT_EQ(pet.Satiety, 0);
  EXPECT_EQ(pet.Condition, 59);
  EXPECT_EQ(pet.Tameness, 4);
  EXPECT_EQ(pet.Mood, 0) << "the mood follows the condition in the same frame";
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"小白需要喂食......", "小白需要喂食......"}));
  ASSERT_FALSE(log.Rows.empty());
  EXPECT_EQ(log.RawLines.back(), "<Q宝讯息>小白饿到快生病了!");
  EXPECT_EQ(log.Rows.back().Kind, 10);
  // Another character's pet has no care.
  Tgk_Man& other = Man(34);
  other.ShowPet(52002, "");
  other.Pet->Satiety = 40;
  At(t0 + 500000);
  other.Pet->Update();
  EXPECT_EQ(other.Pet->Satiety, 40);
}

// The pet's values are the own role's record of it, which the server sends
// after the figure was made: a fed pet (satiety 80) loses two a round and
// raises no alarm, and the figure mirrors the record.
TEST_F(FollowersTest, TheCareRoundWorksOnTheRolesRecordOfThePet) {
  Own().ShowPet(52001, "小白");
  Tvy_Pet& pet = *Own().Pet;
  // The selector counts from 1 and 0 means no pet, so 1 selects Pets[0].
  role.PetSelector = 1;
  role.Pets[0].Kind = 52001;
  role.Pets[0].Satiety = 80;
  role.Pets[0].Condition = 70;
  role.Pets[0].Tameness = 60;
  // The figure still holds 0 here. A round that worked on the figure's own value would raise the
  // hunger alarm checked below.
  ASSERT_EQ(pet.Satiety, 0);
  const uint32_t t0 = FrameNow;
  At(t0 + 120001);
  pet.Update();
  EXPECT_EQ(role.GetPetSatiety(), 78);
  EXPECT_EQ(role.GetPetCondition(), 70);
  EXPECT_EQ(role.GetPetTameness(), 60);
  EXPECT_EQ(pet.Satiety, 78);
  EXPECT_TRUE(log.RawLines.empty()) << log.RawLines.front();
  EXPECT_TRUE(log.Notices.empty());
  role.PetSelector = 0;
  role.Pets[0] = {};
}

TEST_F(FollowersTest, TiredPetsWarnByFatigue) {
  Own().ShowPet(52001, "小白");
  Tvy_Pet& pet = *Own().Pet;
  struct Case {
    uint8_t fatigue;
    const char* message;
    int kind;
    bool notice;
  };
  const Case cases[] = {{120, "小白宠物看起来有点疲倦!", 14, false},
                        {180, "小白宠物看起来很累的样子", 14, true},
                        {200, "小白宠物累到快要生病!", 10, false}};
  for (const Case& c : cases) {
    log.Notices.clear();
    log.ClearLog();
    // A high satiety keeps the hunger warnings out, so the single log line must come from the
    // fatigue.
    pet.Satiety = 200;
    pet.Fatigue = c.fatigue;
    pet.CareRound();
    ASSERT_EQ(log.RawLines.size(), 1u) << int(c.fatigue);
    EXPECT_EQ(log.RawLines.back(), std::string("<Q宝讯息>") + c.message);
    EXPECT_EQ(log.Rows.back().Kind, c.kind);
    EXPECT_EQ(NoticeTexts(), c.notice ? std::vector<std::string>{"宠物需要休息........  宠物需要休息........"}
                                      : std::vector<std::string>{})
        << int(c.fatigue);
  }
  pet.Training = 1;
  pet.Satiety = 10;
  log.Notices.clear();
  pet.CareRound();
  EXPECT_EQ(pet.Satiety, 10) << "no loss and no warnings in training";
  EXPECT_TRUE(log.Notices.empty());
}

// The clock has twelve double hours, 0 to 11, and the night runs across the turn of the day: 10,
// 11, 0, 1. The kind of glow goes by growth: none at 9999, 4 at 50000 and 2 at 100000.
TEST_F(FollowersTest, ShiningPetsGlowInTheNightDoubleHoursOnly) {
  Own().ShowPet(52009, "");
  Tvy_Pet& pet = *Own().Pet;
  pet.Growth = 50000;
  for (int hour = 0; hour < 12; ++hour) {
    scene.ClockHour = static_cast<uint8_t>(hour);
    const bool night = hour == 0 || hour == 1 || hour == 10 || hour == 11;
    EXPECT_EQ(pet.GlowSpotKind(), night ? 4 : 0) << hour;
  }
  scene.ClockHour = 0;
  pet.Growth = 100000;
  EXPECT_EQ(pet.GlowSpotKind(), 2);
  pet.Growth = 9999;
  EXPECT_EQ(pet.GlowSpotKind(), 0);
  Own().ShowPet(52001, "");
  pet.Growth = 100000;
  EXPECT_EQ(pet.GlowSpotKind(), 0) << "other kinds never glow";
}

// Up to 9 the time stays at 280000 ms, then drops to 252000 at 10. From 10 to 25 it falls by
// 150000 ms over 15 points, and a very high sum still leaves 12000 ms. Zero and negative sums are
// accepted.
TEST_F(FollowersTest, SkillOutingsLastByLevelAndSpeed) {
  struct Case {
    int32_t levelPlusSpeed, ms;
  };
  const Case cases[] = {{0, 280000}, {-3, 280000}, {25, 102000}, {1000, 12000}, {5, 280000}, {9, 280000}, {10, 252000}};
  for (const Case& c : cases) EXPECT_EQ(Tvy_Pet::SkillOutingMs(c.levelPlusSpeed), c.ms) << c.levelPlusSpeed;
}

// Mood lines lie in rows of seven. Hungry with roll 0 is 5 * 7 + 0 = 35, and sick with roll 6 is 4
// * 7 + 6 = 34.
TEST_F(FollowersTest, OwnPetTalkByItsState) {
  Own().ShowPet(52003, "");
  Tvy_Pet& pet = *Own().Pet;
  pet.Satiety = 100;
  pet.Mood = 2;
  Dice({3});
  EXPECT_EQ(pet.TalkLine(), "M3");
  pet.Satiety = 40;
  Dice({0});
  EXPECT_EQ(pet.TalkLine(), "M35") << "hungry: row 5";
  // Satiety is still 40 here, so sickness takes precedence over hunger.
  pet.SickFlag = 1;
  Dice({6});
  EXPECT_EQ(pet.TalkLine(), "M34") << "sick: row 4";
  Tgk_Man& other = Man(35);
  other.ShowPet(52003, "");
  EXPECT_EQ(other.Pet->TalkLine(), "M44") << "another's pet: its sound";
  other.ShowPet(52009, "");
  EXPECT_EQ(other.Pet->TalkLine(), "");
}

}  // namespace
