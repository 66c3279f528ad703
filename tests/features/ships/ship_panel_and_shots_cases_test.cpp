// More cases for the ship panel (its tables, power, events, actions and
// cannon), the shot manager's bearings and tables, the deck fire's clocks
// and the ferry panel's chat line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatfire.h"
#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "net/key_schedule.h"
#include "platform/errors.h"
#include "ship_fixture.h"
#include "ship_window_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"
#include "platform/surface.h"

namespace panel_shot_cases {

// A 32-bit value as its four bytes, for the shot cases that have no panel.
std::string I4(int32_t v) {
  // The low byte goes first, so 501 (0x01F5) becomes F5 01 00 00. The shifts work on an unsigned
  // copy, which keeps a negative id well defined and its top byte in range.
  const auto u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
                     static_cast<char>(u >> 24)};
}

// Base of the panel tests. The reference that CaptainAtSea returns points at the object behind
// ShipPanel, so it is valid only until an event or a close destroys the panel; after that a test
// may read ShipPanel and SeaShips but not the reference.
class PanelCases : public ShipPanelWorld {
 protected:
  // The player is the captain of an anchored ship at sea, standing at mast 1.
  TMir_CtrlBoat& CaptainAtSea() {
    // The tests read this ship back as SeaShips->ShipAt(0). Only the ids, the sea flag and crew
    // slot 1 are filled besides it; tests that steer or fire set OwnAtMast or OwnAtCannon
    // themselves.
    OwnShip(3, 1000, 1000);
    SeaShips->SeaFlag = 1;
    TMir_CtrlBoat& p = *ShipPanel;
    p.ShipId = kOwnId;
    // Crew slots count from 1. Slot 0 stays unused because the look-ups return 0 for "not found"
    // and "no free slot".
    p.Crew[1] = kOwnId;
    return p;
  }
};

// ---- tables --------------------------------------------------------------------------

TEST_F(PanelCases, HeadingsThatPointIntoTheWindTurnAround) {
  // Headings run from 1 to 16 and a turned one moves by half a circle, 8 steps with wrap: 6
  // becomes 14, while 9 would be 17 and becomes 1. The rows probe the edges of each sector's band.
  // In sector 0 the headings 6 and 13 turn, but their neighbours 5 and 14 stay.
  const struct {
    uint8_t sector, heading, adjusted;
  } cases[] = {{0, 6, 14},  {0, 8, 16}, {0, 9, 1},   {0, 13, 5}, {0, 5, 5},   {0, 14, 14}, {1, 4, 12},
               {1, 11, 3},  {1, 12, 12}, {2, 1, 9},  {2, 8, 16}, {2, 9, 9},   {3, 7, 15},  {3, 16, 8},
               {3, 8, 8},   {4, 4, 12}, {4, 13, 5},  {4, 5, 5},  {5, 2, 10},  {5, 11, 3},  {5, 3, 3},
               {6, 9, 1},   {6, 16, 8}, {6, 8, 8},   {7, 7, 15}, {7, 14, 6},  {7, 15, 15}, {8, 7, 7}};
  TMir_CtrlBoat& p = *ShipPanel;
  for (const auto& c : cases) {
    p.WindSector = c.sector;
    EXPECT_EQ(p.WindAdjustedHeading(c.heading), c.adjusted) << int(c.sector) << "/" << int(c.heading);
  }
  // A wind above 360 degrees has no sector, and no heading is turned.
  p.Heading = 7;
  // Heading 7 makes this a real check: sectors 3 and 7 would turn it to 15, so a pending heading
  // of 7 shows that sector 8 left it alone. The event carries the wind as two bytes, and 400 is
  // stored as it came.
  p.HandleShipEvent(By(61) + W2(400));
  EXPECT_EQ(p.WindDirection, 400);
  EXPECT_EQ(p.WindSector, 8);
  EXPECT_EQ(p.PendingHeading, 7);
}

TEST_F(PanelCases, SailFramesOfAnglesAndTheSineTable) {
  // Sixteen frames of 22.5 degrees each, with frame 1 starting at 90. For 113 the distance is 23,
  // just over one step, so the frame is 2; for 0 it is 270, twelve steps, so the frame is 13. An
  // angle of 450 counts as 90, but -1 does not count as 359: it gives 5, not 12.
  const struct {
    int32_t angle;
    uint8_t frame;
  } frames[] = {{90, 1},  {112, 1}, {113, 2},  {314, 10}, {315, 11}, {337, 11}, {338, 12}, {359, 12}, {0, 13},
                {22, 13}, {23, 14}, {44, 14},  {45, 15},  {67, 15},  {68, 16},  {89, 16},  {450, 1},  {-1, 5}};
  for (const auto& c : frames) EXPECT_EQ(TMir_CtrlBoat::HeadingIndexOfAngle(c.angle), c.frame) << c.angle;
  // The sine is in whole percent and comes out close to, but not equal to, the rounded
  // mathematical one: 72 gives 96 and 85 gives 99, where rounding would give 95 and 100. Replacing
  // it with a sin() call would therefore change the power figures. Past the full circle, 361 gives
  // 0.
  const struct {
    int32_t degrees, sine;
  } sines[] = {{0, 0},    {30, 50},  {45, 71},   {70, 94},  {72, 96}, {73, 96}, {85, 99}, {90, 100},
               {100, 98}, {180, 0},  {200, -34}, {270, -100}, {300, -87}, {360, 0}, {361, 0}};
  for (const auto& c : sines) EXPECT_EQ(TMir_CtrlBoat::SailSine(c.degrees), c.sine) << c.degrees;
}

// ---- power ---------------------------------------------------------------------------

TEST_F(PanelCases, TheMaximumPowerTakesTheMastPowerTheShipKindChooses) {
  TMir_CtrlBoat& p = *ShipPanel;
  // Crew slots 2 to 4 man masts 1 to 3 with the ids 602 to 604, so slot number and mast number
  // differ by one. That offset is what the id check on mast 2 (603) relies on.
  for (int e = 2; e <= 4; ++e) {
    p.Crew[static_cast<size_t>(e)] = 600 + e;
    p.CrewPosts[static_cast<size_t>(e)] = static_cast<uint8_t>(e - 1);
  }
  p.MastPower = {0, 10, 20, 30};
  p.Heading = 1;
  p.Supplies[2] = 25;  // a tenth of 25 rounds to the even 2
  p.PartsBonus = 3;
  // s1 to s3 are the powers the three masts must end up with. Kinds 2 and 7 give the middle value
  // 20 to every mast, kinds 4 and 6 give the second mast the third value, and the other kinds keep
  // 10, 20, 30. The maximum adds sailors, base and parts bonus: kind 4 makes 70 + 2 + 70 + 3 =
  // 145.
  const struct {
    uint8_t kind;
    uint8_t s1, s2, s3;
    int32_t base;
  } cases[] = {{1, 10, 20, 30, 50}, {2, 20, 20, 20, 55}, {3, 10, 20, 30, 60}, {4, 10, 30, 30, 70},
               {5, 10, 20, 30, 80}, {6, 10, 30, 30, 90}, {7, 20, 20, 20, 55}, {8, 10, 20, 30, 50}};
  for (const auto& c : cases) {
    p.ShipKind = c.kind;
    p.ComputeSailPower();
    EXPECT_EQ(p.Masts[1].SailPower, c.s1) << int(c.kind);
    EXPECT_EQ(p.Masts[2].SailPower, c.s2) << int(c.kind);
    EXPECT_EQ(p.Masts[3].SailPower, c.s3) << int(c.kind);
    EXPECT_EQ(p.MaxPower, c.s1 + c.s2 + c.s3 + 2 + c.base + 3) << int(c.kind);
  }
  EXPECT_EQ(p.Masts[2].Id, 603);
  EXPECT_EQ(p.Masts[3].SailAngle, 90);
  // Together with the 25 above this pins rounding of halves to the even number: 2.5 going to 2
  // rules out rounding up, and 3.5 going to 4 rules out cutting off.
  p.Supplies[2] = 35;  // 3.5 rounds to 4
  p.ShipKind = 1;
  p.ComputeSailPower();
  EXPECT_EQ(p.MaxPower, 60 + 4 + 50 + 3);
}

TEST_F(PanelCases, CurrentPowerNeverFallsBelowZeroAndIgnoresAnUnreportedWind) {
  TMir_CtrlBoat& p = *ShipPanel;
  // The id and post must match the record put into Masts[1] below: crew member 900 stands at mast
  // 1.
  p.Crew[2] = 900;
  p.CrewPosts[2] = 1;
  p.SailsFurled = 0;
  // At 270 degrees the sail sine is -100 percent, so a sail power of 80 counts as -80; at 90 it
  // counts as +80. Sailors add a tenth of their number only while rowing: 100 of them add nothing
  // in the first two rows and 10 in the fourth. The rows without sailors get just half of the
  // base.
  const struct {
    uint8_t kind;
    uint16_t wind, sailors;
    uint8_t sailPower, rowing;
    int32_t power;
  } cases[] = {
      {1, 270, 100, 80, 0, 0},        // -80 + 50 is clamped
      {1, 0xFFFF, 100, 80, 0, 50},    // no wind: only the base
      {2, 0xFFFF, 0, 80, 0, 28},      // half of 55 rounds to the even 28
      {1, 90, 100, 80, 1, 80 + 10 + 50},
      {7, 0xFFFF, 0, 80, 1, 28},
  };
  for (const auto& c : cases) {
    p.ShipKind = c.kind;
    p.WindDirection = c.wind;
    p.Supplies[2] = c.sailors;
    // The mast record is written directly, without ComputeSailPower, so the expected figures rest
    // on these numbers alone.
    p.Masts[1] = {900, 0, c.sailPower};
    p.Rowing = c.rowing;
    p.ComputePower();
    EXPECT_EQ(p.Power, c.power) << int(c.kind) << "/" << c.wind;
  }
}

// ---- parts, crew and posts -------------------------------------------------------------

TEST_F(PanelCases, UnknownPartsCountNothingAndLookUpsGiveDefaults) {
  // Item takes a code, a bonus and a capacity: part 21 brings a bonus of 4 and store 31 holds 40
  // food. The codes 29 and 39 are left out on purpose, to be unknown.
  OwnShip(3);
  SeaShips->ShipItems = {Item(21, 4, 0), Item(31, 0, 40)};
  TMir_CtrlBoat& p = *ShipPanel;
  // The list that follows has three bytes per part. The middle one is the code and the last one
  // adds to the durability: 5 + 6 + 7 + 1 = 19, for known and unknown parts alike.
  p.ShipItems = SeaShips->ShipItems;
  // An unknown cannon (29) and an unknown food store (39) still count.
  p.LoadShipParts(By(7) + By(29) + By(5) + By(8) + By(21) + By(6) + By(2) + By(39) + By(7) + By(3) + By(31) + By(1));
  EXPECT_EQ(p.CannonCount, 2);
  EXPECT_EQ(p.FoodCapacity, 40);
  EXPECT_EQ(p.PartsBonus, 4);
  EXPECT_EQ(p.MaxDurability, 19);
  EXPECT_EQ(p.Durability, 19);
  // The codes come out sorted although 29 was sent before 21, and the food stores 31 and 39 do not
  // appear among them.
  EXPECT_EQ(p.PartCodes, (std::vector<std::string>{"21", "29"}));
  EXPECT_EQ(p.CannonCodes, (std::vector<uint8_t>{21, 29}));
  EXPECT_EQ(p.ShipItemCapacity(31), 40);
  EXPECT_EQ(p.ShipItemCapacity(99), 0);
  EXPECT_EQ(p.ShipItemName(21), "part21");
  EXPECT_EQ(p.ShipItemName(99), "");
  // A second list starts from zero again.
  p.LoadShipParts(By(7) + By(21) + By(1));
  // Had the counters carried over from the first list, there would be three cannons, 40 food and a
  // durability of 20.
  EXPECT_EQ(p.CannonCount, 1);
  EXPECT_EQ(p.FoodCapacity, 0);
  EXPECT_EQ(p.MaxDurability, 1);
  // Crew look-ups.
  EXPECT_EQ(p.FreeCrewSlot(), 1);
  // Seven members fill slots 1 to 7. FreeCrewSlot then answers 0, which callers must read as
  // "none" and never use as a slot.
  for (int e = 1; e <= 7; ++e) p.Crew[static_cast<size_t>(e)] = 100 + e;
  EXPECT_EQ(p.FreeCrewSlot(), 0);
  EXPECT_EQ(p.IndexOfCrew(104), 4);
  EXPECT_EQ(p.IndexOfCrew(999), 0);
  // A full crew takes no further arrival.
  p.HandleShipEvent(By(18) + I4(555));
  EXPECT_EQ(p.IndexOfCrew(555), 0);
}

TEST_F(PanelCases, PostListsFromTheCrewTable) {
  OwnShip(3);
  TMir_CtrlBoat& p = *ShipPanel;
  // The captain at mast 3; crew on standby, at mast 2, and at an unknown post.
  p.Crew = {0, kOwnId, 701, 702, 703, 0, 0, 0};
  // Posts run parallel to Crew by slot. Code 27 lies one past the last repair room, 26, so member
  // 703 must show up in no list, the standby list included: that is why its size must be 2.
  p.CrewPosts = {0, 3, 0, 2, 27, 0, 0, 0};
  p.OwnAtMast = 1;
  p.OwnMastCode = 3;
  p.WindSector = 3;
  p.RebuildPosts();
  ASSERT_EQ(p.StandbyPosts.size(), 2u);
  // The captain is listed on standby as well as at mast 3, so the lists may show one person twice.
  EXPECT_EQ(p.StandbyPosts[0].Id, kOwnId);
  EXPECT_EQ(p.StandbyPosts[1].Id, 701);
  EXPECT_EQ(p.OwnOnStandby, 1);
  EXPECT_EQ(p.MastPosts[3].Id, kOwnId);
  EXPECT_EQ(p.MastPosts[2].Id, 702);
  EXPECT_EQ(p.MastPosts[2].SailFrame, 15);
  for (const auto& post : p.CannonPosts) EXPECT_NE(post.Id, 703);
  for (const auto& post : p.RepairPosts) EXPECT_NE(post.Id, 703);
  // A crew member: the captain heads the standby list; the own repair room.
  SeaShips->CurrentShip = 777;
  // The ship's id is its captain's id. With 777 here the own character becomes an ordinary crew
  // member, found in slot 2.
  p.ShipId = 777;
  p.Crew = {0, 777, kOwnId, 0, 0, 0, 0, 0};
  p.CrewPosts = {0, 1, 21, 0, 0, 0, 0, 0};
  p.WindSector = 8;
  p.RebuildPosts();
  ASSERT_FALSE(p.StandbyPosts.empty());
  // The captain heads the list with code 0 even though the crew table has him at post 1.
  EXPECT_EQ(p.StandbyPosts[0].Id, 777);
  EXPECT_EQ(p.StandbyPosts[0].Code, 0);
  // Rebuilding also derives the own-post fields anew: OwnAtMast was still 1 from the first half.
  // Repair codes start at 20, so code 21 is room 2.
  EXPECT_EQ(p.OwnAtMast, 0);
  EXPECT_EQ(p.OwnAtRepair, 1);
  EXPECT_EQ(p.OwnRepairCode, 21);
  EXPECT_EQ(p.RepairPosts[2].Id, kOwnId);
  EXPECT_EQ(p.RepairPosts[2].Code, 21);
}

TEST_F(PanelCases, TheCaptainsDefaultPostsGoOnlyWithoutAMast) {
  OwnShip(3);
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipId = kOwnId;
  // The captain gets one post for each family of parts aboard, and always the first one: a part
  // code starting with 1 gives mast 1, with 2 cannon 10, with 5 repair room 20. Two cannons, 21
  // and 22, still give only the single post 10, and without parts the text is empty.
  const struct {
    std::vector<std::string> parts;
    std::string posts;
  } cases[] = {{{}, ""},
               {{"21", "22"}, I4(kOwnId) + By(10)},
               {{"12", "52"}, I4(kOwnId) + By(1) + I4(kOwnId) + By(20)}};
  for (const auto& c : cases) {
    p.PartCodes = c.parts;
    EXPECT_EQ(p.BuildCaptainPosts(), c.posts);
  }
  // Posts are sent only while CaptainMastCode is 0 and the list is not empty; otherwise no message
  // goes out at all, not even a bare 15. Commands() hands over what was sent since its last call,
  // so each check sees only its own step.
  p.CaptainMastCode = 1;
  p.SendCaptainPosts();
  EXPECT_TRUE(Commands().empty());
  p.CaptainMastCode = 0;
  p.SendCaptainPosts();
  EXPECT_EQ(Commands(), std::vector<std::string>{By(15) + I4(kOwnId) + By(1) + I4(kOwnId) + By(20)});
  p.PartCodes.clear();
  p.SendCaptainPosts();
  EXPECT_TRUE(Commands().empty());
}

// ---- ship events ---------------------------------------------------------------------

TEST_F(PanelCases, CrewEventsAnnounceByName) {
  OwnShip(3);
  AddPlayer(501, "Ann");
  AddPlayer(502, "Bo");
  TMir_CtrlBoat& p = *ShipPanel;
  // The own character holds slot 1, so the next arrival must get slot 2.
  p.Crew[1] = kOwnId;
  const struct {
    std::string message, notice;
  } cases[] = {{By(16) + I4(501) + By(1), "Ann愿意跟你一起遨游大海"},
               {By(16) + I4(502) + By(0), "Bo不愿意上你的船"},
               {By(18) + I4(502), "Bo已经登上船"}};
  for (const auto& c : cases) {
    p.HandleShipEvent(c.message);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Ann accepted first but only Bo came aboard. His slot 2 shows that an acceptance (16) reserves
  // nothing and that only the arrival (18) enters the crew; otherwise he would have slot 3.
  EXPECT_EQ(p.IndexOfCrew(502), 2);
  // The own character coming aboard is not a new crew member.
  p.HandleShipEvent(By(18) + I4(kOwnId));
  EXPECT_EQ(p.IndexOfCrew(kOwnId), 1);
  EXPECT_TRUE(Notices().empty());
  // Someone else leaving: out of the crew and the posts.
  p.CrewPosts[2] = 0;
  // Bo has to be in the standby list before he leaves; without the rebuild the check that he is
  // gone from it could pass on an empty list.
  p.RebuildPosts();
  p.HandleShipEvent(By(19) + I4(502));
  EXPECT_EQ(LastNotice(), "Bo已经离开船");
  EXPECT_EQ(p.IndexOfCrew(502), 0);
  for (const auto& s : p.StandbyPosts) EXPECT_NE(s.Id, 502);
  // The departure of another member must leave the panel open.
  EXPECT_NE(ShipPanel, nullptr);
  // A list of arrivals, then names and posts refreshed for known ids only.
  p.HandleShipEvent(By(31) + I4(501) + I4(503));
  // Ann takes slot 2, which Bo freed. Player 503 has no roster entry here and still gets a slot.
  EXPECT_EQ(p.IndexOfCrew(501), 2);
  EXPECT_EQ(p.IndexOfCrew(503), 3);
  // These records put the post byte before the id, the other way round from message 20, where the
  // id comes first. Id 999 is not in the crew and must not be added by a refresh.
  p.HandleShipEvent(By(32) + By(11) + I4(501) + By(21) + I4(999));
  EXPECT_EQ(p.CrewPosts[2], 11);
  EXPECT_EQ(p.CrewNames[2], "Ann");
  EXPECT_EQ(p.IndexOfCrew(999), 0);
  // A repair result.
  p.HandleShipEvent(By(43) + I4(501) + W2(77));
  EXPECT_EQ(p.Durability, 77);
  EXPECT_EQ(LastNotice(), "Ann辛苦修复船只，耐久度为 77");
}

TEST_F(PanelCases, SailAnchorRowingAndSupplyEvents) {
  TMir_Boat& own = OwnShip(3, 1234, 2345);
  TMir_CtrlBoat& p = *ShipPanel;
  p.HandleShipEvent(By(24) + By(2) + W2(100));
  // The angle also sets the frame of the mast's sail: 100 lies between 90 and 112, which is frame
  // 1.
  EXPECT_EQ(p.Masts[2].SailAngle, 100);
  EXPECT_EQ(p.MastPosts[2].SailFrame, 1);
  p.HandleShipEvent(By(70) + By(1));
  EXPECT_EQ(p.AnchorHint, "停泊");
  // The ship is moved between the two messages so that the steer point of 1500 proves the position
  // is read when value 0 arrives, not kept from the start at 1234.
  own.X = 1500;
  p.HandleShipEvent(By(70) + By(0));
  EXPECT_EQ(p.AnchorHint, "起锚");
  EXPECT_EQ(p.SteerPointX, 1500);
  EXPECT_EQ(p.SteerPointY, 2345);
  // The rows run in order on one panel, so state carries over. Value 1 unfurls with 71 and starts
  // rowing with 72, value 2 reverses each, and neither message touches the other flag.
  const struct {
    uint8_t sub, value, furled, rowing;
  } flags[] = {{71, 1, 0, 0}, {71, 2, 1, 0}, {72, 1, 1, 1}, {72, 2, 1, 0}};
  for (const auto& c : flags) {
    p.HandleShipEvent(By(c.sub) + By(c.value));
    EXPECT_EQ(p.SailsFurled, c.furled) << int(c.sub) << "/" << int(c.value);
    EXPECT_EQ(p.Rowing, c.rowing) << int(c.sub) << "/" << int(c.value);
  }
  // Food, sailors, the fourth counter and the durability in one message.
  p.HandleShipEvent(By(74) + W2(300) + W2(40) + By(9) + W2(88));
  // The layout is two bytes of food, two of sailors, one for the counter and two of durability.
  // The shown figures follow at once.
  EXPECT_EQ(p.Food(), 300);
  EXPECT_EQ(p.Sailors(), 40);
  EXPECT_EQ(p.ShownFood, 300);
  EXPECT_EQ(p.ShownSailors, 40);
  EXPECT_EQ(p.FourthCounter, 9);
  EXPECT_EQ(p.Durability, 88);
  // Ammunition counts: the lowest loaded kind is chosen.
  p.HandleShipEvent(By(76) + W2(0) + W2(0) + W2(4) + W2(0) + W2(1) + W2(2));
  // Six two-byte counts, one per kind from 1 to 6: 0, 0, 4, 0, 1, 2. They sum to 7 and kind 3 is
  // the first that is not empty. In Supplies the count of a kind sits at kind + 2.
  EXPECT_EQ(p.TotalAmmo, 7);
  EXPECT_EQ(p.SelectedAmmo, 3);
  EXPECT_EQ(p.HasAmmo, 1);
  // Twelve zero bytes are six empty counts: a complete message, not a short one.
  p.HandleShipEvent(By(76) + std::string(12, '\0'));
  EXPECT_EQ(p.HasAmmo, 0);
  // Any other supply update resets the fourth counter.
  p.HandleShipEvent(By(33) + By(1) + W2(5));
  EXPECT_EQ(p.FourthCounter, 0);
  // A shell of a kind already spent changes nothing.
  p.Supplies[3] = 0;
  // Kind 1 sits in Supplies[3]. With both figures at 0, a plain subtraction would leave the range
  // of a count.
  p.TotalAmmo = 0;
  p.UseAmmo(1);
  EXPECT_EQ(p.Supplies[3], 0);
  EXPECT_EQ(p.TotalAmmo, 0);
  // Sub-codes without effect.
  for (uint8_t sub : {21, 22, 54}) EXPECT_NO_THROW(p.HandleShipEvent(By(sub) + I4(1)));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PanelCases, LoadingTakesTheSecondsOfTheShellKindOnTheOwnCannonOnly) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.OwnAtCannon = 1;
  // Cannon codes start at 10, so code 12 is cannon 3, the number that message 50 must name for the
  // own bar to start.
  p.OwnCannonCode = 12;  // cannon 3
  // Kinds 1, 4 and 5 take as many seconds as their number and kind 6 takes 3. Kinds 0 and 7 lie
  // outside the six shell kinds and fall back to 5.
  const struct {
    uint8_t kind;
    int16_t seconds;
  } cases[] = {{1, 1}, {4, 4}, {5, 5}, {6, 3}, {7, 5}, {0, 5}};
  for (const auto& c : cases) {
    // Bar and flag are cleared on each pass so that a bar left by the row before cannot satisfy
    // the checks.
    p.LoadBar.reset();
    p.ReloadFlag = 0;
    p.HandleShipEvent(By(50) + By(3) + By(c.kind));
    ASSERT_NE(p.LoadBar, nullptr) << int(c.kind);
    EXPECT_EQ(p.LoadBar->Seconds, c.seconds) << int(c.kind);
    EXPECT_EQ(p.LoadBar->Kind, 4);
    EXPECT_EQ(p.LoadBar->FillColour, 0xF800);
    EXPECT_EQ(p.LoadBar->BackColour, 0x0841);
    EXPECT_EQ(p.ReloadFlag, 1);
  }
  p.LoadBar.reset();
  p.ReloadFlag = 0;
  // Cannon 2 is someone else's: neither the bar nor the reload flag may change.
  p.HandleShipEvent(By(50) + By(2) + By(1));
  EXPECT_EQ(p.LoadBar, nullptr);
  EXPECT_EQ(p.ReloadFlag, 0);
}

TEST_F(PanelCases, ShortShipEventsAreRefused) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.Crew[1] = kOwnId;
  // Each message stops inside or before a field it needs: 16 lacks the answer byte, 18 and 19 have
  // half an id, 24 and 43 have one byte of two. Message 74 has 4 of its 7 data bytes and 76 has 4
  // of 12.
  const std::string cases[] = {By(16) + I4(501),  By(18) + W2(1),      By(19) + W2(1),
                               By(24) + By(1) + By(5), By(43) + I4(501) + By(1), By(50) + By(1),
                               By(61) + By(1),    By(74) + W2(1) + W2(2), By(76) + W2(1) + W2(2)};
  for (const auto& m : cases) EXPECT_THROW(p.HandleShipEvent(m), std::exception) << int(m[0]);
  // The captain's slot must survive the refused messages, among them the cut-off departure (19).
  EXPECT_EQ(p.Crew[1], kOwnId);
}

TEST_F(PanelCases, AWorkAssignmentSetsTheCaptainsOwnPostAndTheMaximumPower) {
  OwnShip(1);
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipKind = 1;
  p.Crew = {0, kOwnId, 701, 0, 0, 0, 0, 0};
  p.MastPower = {0, 40, 0, 0};
  // Mast, cannon and repair are the own-post flags expected for each code, and at most one is set.
  // Standby, code 0, clears all three. Only a mast post is kept in CaptainMastCode.
  const struct {
    uint8_t code;
    uint8_t mast, cannon, repair, ownCode, captainMast;
  } cases[] = {{2, 1, 0, 0, 2, 2}, {14, 0, 1, 0, 14, 0}, {25, 0, 0, 1, 25, 0}, {0, 0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    // A value none of the rows expects, so the 0 in three of them must really be written.
    p.CaptainMastCode = 3;
    // A record for an id outside the crew changes nothing.
    p.HandleShipEvent(By(20) + By(1) + I4(kOwnId) + By(c.code) + I4(701) + By(1) + I4(999) + By(3));
    EXPECT_EQ(p.CrewPosts[1], c.code);
    EXPECT_EQ(p.CrewPosts[2], 1);
    EXPECT_EQ(p.IndexOfCrew(999), 0);
    EXPECT_EQ(p.OwnAtMast, c.mast) << int(c.code);
    EXPECT_EQ(p.OwnAtCannon, c.cannon) << int(c.code);
    EXPECT_EQ(p.OwnAtRepair, c.repair) << int(c.code);
    // The code field of a post is compared only while its flag is set; the other code fields are
    // left open.
    if (c.mast) {
      EXPECT_EQ(p.OwnMastCode, c.ownCode);
    }
    if (c.cannon) {
      EXPECT_EQ(p.OwnCannonCode, c.ownCode);
    }
    if (c.repair) {
      EXPECT_EQ(p.OwnRepairCode, c.ownCode);
    }
    EXPECT_EQ(p.CaptainMastCode, c.captainMast) << int(c.code);
    EXPECT_EQ(p.MastPosts[1].Id, 701);
    // The maximum power follows the assignment: mast 1 manned by 701.
    EXPECT_EQ(p.Masts[1].Id, 701);
    // Mast 1 brings its 40 and ship kind 1 its base of 50. The bound is open upwards because
    // sailors and parts may add to it.
    EXPECT_GE(p.MaxPower, 40 + 50);
  }
}

TEST_F(PanelCases, SettingSailShowsThePanelAndAnyOtherAnswerClosesIt) {
  TMir_Boat& own = OwnShip(3, 1500, 1600);
  TMir_CtrlBoat& p = *ShipPanel;
  p.ShipId = kOwnId;
  p.Crew[1] = kOwnId;
  p.PartCodes = {"12"};
  // Set against the expected result, as the hidden panel is, so that the message has to change
  // both.
  p.ReturnRequested = 1;
  p.SetVisible(false);
  p.HandleShipEvent(By(25) + By(1));
  EXPECT_EQ(SeaShips->SeaFlag, 1);
  EXPECT_EQ(SeaShips->GuestFlag, 1);
  EXPECT_EQ(p.ReturnRequested, 0);
  EXPECT_NE(p.Visible, 0);
  EXPECT_EQ(own.State, TMir_Boat::Moving);
  EXPECT_EQ(p.SteerPointX, 1500);
  EXPECT_EQ(p.SteerPointY, 1600);
  EXPECT_EQ(SeaShips->ZoneName, SeaZoneName(9801));
  // Setting sail also sends the captain's default posts: the mast part 12 gives post 1.
  EXPECT_EQ(Commands(), std::vector<std::string>{By(15) + I4(kOwnId) + By(1)});
  p.HandleShipEvent(By(25) + By(0));
  // The panel is destroyed here. From this point the reference p dangles, so the checks use only
  // the globals.
  EXPECT_EQ(ShipPanel, nullptr);
  EXPECT_EQ(SeaShips->SeaFlag, 0);
  EXPECT_EQ(SeaShips->CurrentShip, 0);
}

TEST_F(PanelCases, FunctionKeysRunTheActions) {
  TMir_CtrlBoat& p = CaptainAtSea();
  // Without a course, action 2 is refused with a notice, so the ship gets a destination first.
  SeaShips->ShipAt(0)->DestX = 1500;
  // The keys are F2, F3 and F6, and they send the same bytes as the first round of actions 2, 3
  // and 6 in the toggle test. F5, tested below, runs the work assignment, which is refused while
  // nobody else is aboard.
  const struct {
    uint16_t key;
    std::string command;
  } cases[] = {{0x71, "\x28\x02"}, {0x72, "\x29\x01"}, {0x75, "\x2A\x01"}};
  for (const auto& c : cases) {
    uint16_t key = c.key;
    p.KeyDown(key, 0);
    EXPECT_EQ(Commands(), std::vector<std::string>{c.command}) << c.key;
  }
  uint16_t f5 = 0x74;
  p.KeyDown(f5, 0);
  EXPECT_EQ(LastNotice(), "没有船员可以分配工作");
}

// ---- the panel's actions ---------------------------------------------------------------

TEST_F(PanelCases, ActionsThatNeedTheCaptainOrAState) {
  TMir_CtrlBoat& own = CaptainAtSea();
  TMir_Boat& ship = *SeaShips->ShipAt(0);
  (void)own;
  struct Case {
    int32_t action;
    const char* notice;
    void (*setup)(TMir_CtrlBoat&, TMir_Boat&, Tgk_SceneCtrl&);
  };
  // Each row spoils one condition for one action and names the notice that must follow.
  const Case cases[] = {
      {1, "幽灵船不能肉搏", [](TMir_CtrlBoat& p, TMir_Boat&, Tgk_SceneCtrl&) { p.ShipKind = 7; }},
      {2, "请先点画面，启动行驶方向", [](TMir_CtrlBoat&, TMir_Boat& b, Tgk_SceneCtrl&) { b.DestX = b.DestY = 0; }},
      {4, "请先把船停泊", [](TMir_CtrlBoat&, TMir_Boat& b, Tgk_SceneCtrl&) { b.VelX = b.VelY = 3; }},
      {5, "没有船员可以分配工作", [](TMir_CtrlBoat&, TMir_Boat&, Tgk_SceneCtrl&) {}},
      {8, "特殊场景不能使用此指令", [](TMir_CtrlBoat&, TMir_Boat&, Tgk_SceneCtrl& s) { s.MapNumber = 9857; }},
  };
  for (const Case& c : cases) {
    TMir_CtrlBoat& p = *ShipPanel;
    // Every pass first restores a state in which the action is not refused by an earlier row's
    // change. Without this the ghost ship of row one or the zeroed course would leak into later
    // rows.
    p.ShipKind = 3;
    scene.MapNumber = 9801;
    ship.VelX = ship.VelY = 0;
    ship.DestX = ship.DestY = 1500;
    c.setup(p, ship, scene);
    p.DoAction(c.action);
    EXPECT_EQ(LastNotice(), c.notice) << c.action;
    EXPECT_TRUE(Commands().empty()) << c.action;
  }
  // A crew member may use none of them; the repair action tells its own.
  SeaShips->CurrentShip = 999;
  // The ship now belongs to 999, so the player is no longer its captain. The map is reset because
  // the last row left the special scene in place.
  scene.MapNumber = 9801;
  for (int32_t action : {1, 3, 4, 5, 6, 8}) {
    ShipPanel->DoAction(action);
    EXPECT_EQ(LastNotice(), "你不是船长，无法使用") << action;
  }
  ShipPanel->DoAction(7);
  EXPECT_EQ(LastNotice(), "你担任的工作不是修复师");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PanelCases, TheToggleActionsGoBackAndForth) {
  TMir_CtrlBoat& p = CaptainAtSea();
  SeaShips->ShipAt(0)->DestX = 1500;
  // Two rounds take each toggle there and back: the first sends one value of the second byte, the
  // next round the other. Order matters in the expected list, as the three actions alternate.
  for (int i = 0; i < 2; ++i) {
    p.DoAction(2);
    p.DoAction(3);
    p.DoAction(6);
  }
  EXPECT_EQ(Commands(), (std::vector<std::string>{"\x28\x02", "\x29\x01", "\x2A\x01", "\x28\x01", "\x29\x02", "\x2A\x02"}));
  EXPECT_EQ(p.SailsHint, "扬帆");
  EXPECT_EQ(p.RowingHint, "用水手划");
  EXPECT_EQ(p.AnchorFlag, 1);
  EXPECT_EQ(p.SailsFurled, 1);
  EXPECT_EQ(p.Rowing, 0);
}

TEST_F(PanelCases, SteeringWrapsAndCancelReturnsToTheConfirmedHeading) {
  TMir_CtrlBoat& p = CaptainAtSea();
  p.OwnAtMast = 1;
  p.OwnMastCode = 1;
  p.SailsFurled = 0;
  // Sector 8 turns no heading, so the pending heading equals the chosen one while the wrap from 1
  // to 16 and back is tested.
  p.WindSector = 8;
  p.Heading = p.ConfirmedHeading = 1;
  p.TurnLeft();
  EXPECT_EQ(p.Heading, 16);
  EXPECT_EQ(p.PendingHeading, 16);
  p.TurnRight();
  EXPECT_EQ(p.Heading, 1);
  p.Heading = 16;
  p.TurnRight();
  EXPECT_EQ(p.Heading, 1);
  // The pending heading is the wind-adjusted one.
  p.WindSector = 0;
  // Sector 0 turns heading 6 to 14. Heading keeps the player's 6 while PendingHeading holds the
  // turned 14, and cancelling goes back to ConfirmedHeading, which is still 1.
  p.Heading = 5;
  p.TurnRight();
  EXPECT_EQ(p.Heading, 6);
  EXPECT_EQ(p.PendingHeading, 14);
  EXPECT_EQ(p.HeadingPending, 1);
  p.CancelHeading();
  EXPECT_EQ(p.Heading, 1);
  EXPECT_EQ(p.HeadingPending, 0);
  // Confirm without a pending heading sends nothing.
  p.ConfirmHeading();
  EXPECT_TRUE(Commands().empty());
  // Off the mast or in port: turning does nothing, without a notice.
  for (int c = 0; c < 2; ++c) {
    // The first pass is at sea but off the mast, the second at the mast but in port. One left turn
    // and two right turns are used because an equal number would cancel out and hide a turn that
    // went through.
    p.OwnAtMast = c == 0 ? 0 : 1;
    SeaShips->SeaFlag = c == 0 ? 1 : 0;
    p.Heading = 3;
    p.TurnLeft();
    p.TurnRight();
    p.TurnRight();
    EXPECT_EQ(p.Heading, 3) << c;
    EXPECT_TRUE(Notices().empty()) << c;
  }
}

TEST_F(PanelCases, LoadingAndFiringTheOwnCannon) {
  TMir_CtrlBoat& p = CaptainAtSea();
  p.OwnAtCannon = 1;
  p.OwnCannonCode = 12;
  // The shell count must be in place before SelectFirstAmmo, which picks the lowest kind that has
  // any.
  p.Supplies[4] = 3;  // kind 2
  p.SelectFirstAmmo();
  ASSERT_EQ(p.SelectedAmmo, 2);
  p.LoadCannon();
  EXPECT_EQ(Commands(), std::vector<std::string>{By(30) + I4(kOwnId) + By(3) + By(2)});
  // Busy reloading: nothing.
  p.ReloadFlag = 1;
  p.LoadCannon();
  EXPECT_TRUE(Commands().empty());
  p.ReloadFlag = 0;
  // A crew member sends the cannon of its own crew entry.
  SeaShips->CurrentShip = 777;
  // The own character is in slot 3 at post 13, which is cannon 4, while OwnCannonCode still says
  // 12. The 4 in the message shows that a crew member's cannon comes from the crew table. The id
  // sent is the ship's, 777.
  p.Crew = {0, 777, 800, kOwnId, 0, 0, 0, 0};
  p.CrewPosts = {0, 0, 0, 13, 0, 0, 0, 0};
  p.LoadCannon();
  EXPECT_EQ(Commands(), std::vector<std::string>{By(30) + I4(777) + By(4) + By(2)});
  SeaShips->CurrentShip = kOwnId;
  // No shells, or the ship in the safe zone.
  p.HasAmmo = 0;
  // The ammunition check would answer first, so HasAmmo is set again before the ship is moved into
  // the safe zone; otherwise the second notice could not appear.
  p.LoadCannon();
  EXPECT_EQ(LastNotice(), "弹药用尽了");
  p.HasAmmo = 1;
  SeaShips->ShipAt(0)->X = 10400;
  SeaShips->ShipAt(0)->Y = 1900;
  p.LoadCannon();
  EXPECT_EQ(LastNotice(), "船只在安全区域不能发炮");
  EXPECT_TRUE(Commands().empty());
  // Aiming waits for a full loading bar.
  p.FiringAngle = 30;
  // The typed 60 is not taken over, neither without a bar nor with one whose Done is 0, and an
  // unfinished bar must stay in place.
  p.AngleInput->SetText("60");
  p.Aim();
  EXPECT_EQ(p.FiringAngle, 30);
  p.LoadBar = std::make_unique<TMir_TimeBar>();
  p.LoadBar->Done = 0;
  p.Aim();
  EXPECT_EQ(p.FiringAngle, 30);
  EXPECT_NE(p.LoadBar, nullptr);
  p.LoadBar.reset();
  // Firing: into the safe zone is refused; elsewhere sends 31.
  p.ReloadFlag = 1;
  // A refused shot clears ReloadFlag too; otherwise the cannon would stay busy, as LoadCannon does
  // nothing while the flag is set.
  p.FireAt(10400, 1900);
  EXPECT_EQ(LastNotice(), "安全区域不能炮击");
  EXPECT_EQ(p.ReloadFlag, 0);
  EXPECT_TRUE(Commands().empty());
  p.ReloadFlag = 1;
  p.FiringAngle = 50;
  p.CannonClass = 2;
  // The own ship is still at the safe-zone position from above, so only the target's position
  // decides. The message holds ship, cannon, target x and y, angle and cannon class.
  p.FireAt(3000, 2000);
  EXPECT_EQ(p.ReloadFlag, 0);
  EXPECT_EQ(Commands(), std::vector<std::string>{By(31) + I4(kOwnId) + By(3) + W2(3000) + W2(2000) + By(50) + By(2)});
}

TEST_F(PanelCases, AmmunitionChoiceSkipsSpentKindsAndTheAngleKeysStopAtTheirLimits) {
  TMir_CtrlBoat& p = CaptainAtSea();
  p.OwnAtCannon = 1;
  p.OwnCannonCode = 10;
  p.Supplies = {0, 0, 0, 0, 5, 0, 2, 0, 1};  // kinds 2, 4 and 6 loaded
  p.SelectFirstAmmo();
  EXPECT_EQ(p.SelectedAmmo, 2);
  // The choice stops at both ends instead of wrapping: three steps up from 2 give 4, 6, 6, and
  // three steps down give 4, 2, 2.
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    p.NextAmmo();
    seen.push_back(p.SelectedAmmo);
  }
  for (int i = 0; i < 3; ++i) {
    p.PreviousAmmo();
    seen.push_back(p.SelectedAmmo);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 6, 6, 4, 2, 2}));
  // W and S change the angle by one degree and hold it between 15 and 85. An empty input stays
  // empty and is not treated as 0.
  const struct {
    const char* before;
    uint16_t key;
    const char* after;
  } keys[] = {{"84", 'W', "85"}, {"85", 'W', "85"}, {"16", 'S', "15"}, {"15", 'S', "15"}, {"", 'W', ""}};
  for (const auto& c : keys) {
    p.AngleInput->SetText(c.before);
    uint16_t key = c.key;
    p.KeyDown(key, 0);
    EXPECT_EQ(p.AngleInput->Text, c.after) << c.before << " " << char(c.key);
  }
}

TEST_F(PanelCases, PicksOnShipsThatDoNotQualifyDoNothing) {
  TMir_CtrlBoat& p = CaptainAtSea();
  TMir_Boat* own = SeaShips->ShipAt(0);
  p.PickBoardingTarget(own);
  // A ship of kind 7 may not be boarded, and picking it is ignored silently, as is picking the own
  // ship for boarding or aid.
  const int32_t ghost = SeaShips->AddShip(556, 7, "ghost", 1050, 1050, 10, 10);
  p.PickBoardingTarget(SeaShips->ShipAt(ghost));
  p.PickAidTarget(own);
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Notices().empty());
  const int32_t other = SeaShips->AddShip(557, 2, "other", 1050, 1050, 10, 10);
  // Both velocities are set, since a ship counts as moving only when neither of them is 0.
  SeaShips->ShipAt(other)->VelX = SeaShips->ShipAt(other)->VelY = 2;
  p.PickAidTarget(SeaShips->ShipAt(other));
  EXPECT_EQ(LastNotice(), "对方船要在停泊状态");
  EXPECT_TRUE(Commands().empty());
  // Either velocity alone is still anchored.
  SeaShips->ShipAt(other)->VelY = 0;
  p.PickAidTarget(SeaShips->ShipAt(other));
  EXPECT_EQ(Commands(), std::vector<std::string>{By(43) + I4(557)});
}

TEST_F(PanelCases, ALandingPointOnLandOrBlockedWaterSendsNothing) {
  TMir_CtrlBoat& p = CaptainAtSea();
  // GroundMap is a global that this test fills with its own object. It must be deleted and set
  // back to null at the end, or later tests would see this map.
  GroundMap = new TTev_Draw();
  GroundMap->Width = GroundMap->Height = 200;
  for (int c = 0; c < 2; ++c) {
    // Land everywhere, then open sea that is blocked everywhere.
    GroundMap->SeaMask.assign(TTev_Draw::SeaMaskBytes, c == 0 ? 0x00 : 0xFF);
    // The two masks change together so that one reason applies at a time: first the walk mask is
    // clear and only the missing sea refuses, then the sea is there and only the set walk mask
    // refuses.
    GroundMap->WalkMask.assign(TTev_Draw::WalkMaskBytes, c == 0 ? 0x00 : 0xFF);
    p.PickLandingPoint(1100, 1100);
    EXPECT_TRUE(Commands().empty()) << c;
    EXPECT_TRUE(Notices().empty()) << c;
  }
  delete GroundMap;
  GroundMap = nullptr;
}

TEST_F(PanelCases, TheFiringAnimationRunsOnceAndTheMastCounterCycles) {
  TMir_CtrlBoat& p = *ShipPanel;
  Surface target(800, 600);
  p.StartFireAnimation();
  EXPECT_EQ(p.FireStep, 0);
  EXPECT_EQ(p.FireInterval, 100u);
  EXPECT_EQ(p.FireStart, FrameNow);
  // The step changes the animation goes through from its start at 0; it
  // rises only once an interval has passed.
  std::vector<int> steps;
  // The 200 passes of 10 ms cover 2000 ms, far more than one run of the animation needs. Only
  // changes are recorded, so a second run would add a further 1 after the closing 0.
  for (int i = 0; i < 200; ++i) {
    Pass(10);
    p.Paint(target);
    if (p.FireStep != (steps.empty() ? 0 : steps.back())) steps.push_back(p.FireStep);
    if (i == 0) { EXPECT_EQ(p.FireStep, 0) << "10 ms in"; }
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(p.FireInterval, 100u);
  // The mast counter steps every 350 ms: 1, 2, 3, 1.
  std::vector<int> masts;
  // A pass of 351 ms is just over the interval, so each paint makes one step. The checks compare
  // neighbours because the 2000 ms above have already moved the counter to a value the test does
  // not fix.
  for (int i = 0; i < 4; ++i) {
    Pass(351);
    p.Paint(target);
    masts.push_back(p.MastFrame);
  }
  EXPECT_EQ(masts[1], masts[0] % 3 + 1);
  EXPECT_EQ(masts[2], masts[1] % 3 + 1);
  EXPECT_EQ(masts[3], masts[2] % 3 + 1);
}

TEST_F(PanelCases, ABoardingFightLowersTheAnchorAndAttacks) {
  // The key schedule is global state, so it is saved here and put back at the end for the tests
  // that follow.
  const KeyScheduleState savedKey = KeyScheduleOutputs;
  const uint8_t seed[4] = {11, 22, 33, 44};
  KeySchedule(seed);  // the fight request carries a check byte
  TMir_CtrlBoat& p = CaptainAtSea();
  // With the flag cleared, the fight has to lower the anchor itself.
  p.AnchorFlag = 0;
  SeaShips->AddShip(558, 2, "enemy", 1050, 1050, 10, 10);
  p.StartBoardingFight(kOwnId, 558);
  EXPECT_EQ(p.AnchorFlag, 1);
  EXPECT_EQ(p.AnchorHint, "起锚");
  const std::vector<std::string> sent = Sent();
  // Must stop the test when it fails, because the lines below index the first two messages. Sent()
  // gives the messages with their leading 156, which Commands() leaves out.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], By(156) + By(40) + By(2));
  EXPECT_NE(static_cast<uint8_t>(sent[1][0]), 156) << "then the fight request";
  KeyScheduleOutputs = savedKey;
}

TEST_F(PanelCases, TalkTargetByAnAbsentName) {
  ShipPanel->SetTalkTargetByName("Zed");
  EXPECT_EQ(LastNotice(), "Zed 不在游戏中");
}

// ---- crew windows ----------------------------------------------------------------------

class CrewWindowCases : public PanelCases {
 protected:
  CrewWindowCases() {
    // The global points at a member of this fixture. Members are destroyed after the destructor's
    // body, so the destructor closes the windows and clears the pointer while men still exists.
    MapCharacters = &men;
    men.AddMan(kOwnId);
    OwnShip(3);
    AddPlayer(501, "Ann");
    AddPlayer(502, "Bo");
    ShipPanel->ShipKind = 3;
    ShipPanel->ShipId = kOwnId;
    ShipPanel->Crew[1] = kOwnId;
  }
  ~CrewWindowCases() override {
    TMir_AllotWork::Close();
    TMir_InvitManGetOnShip::Close();
    MapCharacters = nullptr;
  }
  Tgk_ManManager men;
};

TEST_F(CrewWindowCases, SeatsAndPostTexts) {
  // Kinds 1 and 8 have no seat for guests.
  const struct {
    uint8_t kind;
    int32_t seats;
  } seats[] = {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 6}, {6, 6}, {7, 1}, {8, 0}};
  for (const auto& c : seats) EXPECT_EQ(TMir_InvitManGetOnShip::SeatsOfKind(c.kind), c.seats) << int(c.kind);
  // The number inside a family is the code itself for masts, the code minus 9 for cannons and
  // minus 19 for repair rooms: 16 is cannon 7. Both directions are checked on each row. They are
  // not inverse for standby: its text gives 0, but code 0 gives an empty text.
  const struct {
    uint8_t code;
    const char* text;
  } posts[] = {{1, "第一桅杆"}, {3, "第三桅杆"}, {10, "第一炮舱"}, {16, "第七炮舱"},
               {20, "第一修复室"}, {26, "第七修复室"}};
  for (const auto& c : posts) {
    EXPECT_EQ(TMir_AllotWork::PostText(c.code), c.text) << int(c.code);
    EXPECT_EQ(TMir_AllotWork::PostCode(c.text), c.code) << c.text;
  }
  EXPECT_EQ(TMir_AllotWork::PostText(0), "");
  EXPECT_EQ(TMir_AllotWork::PostText(27), "");
  EXPECT_EQ(TMir_AllotWork::PostCode("待命"), 0);
  EXPECT_EQ(TMir_AllotWork::PostCode("第百桅杆"), 0) << "not a known numeral";
}

TEST_F(CrewWindowCases, PostListsAndChosenTextsFromTheParts) {
  TMir_CtrlBoat& p = *ShipPanel;
  // One mast, eight cannons (only seven listed) and two repair rooms.
  p.PartCodes = {"11", "21", "22", "23", "24", "25", "26", "27", "28", "51", "52"};
  p.Crew = {0, kOwnId, 501, 502, 503, 504, 0, 0};
  // Slot 3 holds repair room 3 (22) although the parts bring only two rooms. Its text is still
  // shown, since it comes from the code and not from the post list.
  p.CrewPosts = {0, 0, 12, 22, 27, 0, 0, 0};
  OpenCrewWorkWindow(2);
  ASSERT_NE(CrewWorkWindow, nullptr);
  const TMir_AllotWork& w = *CrewWorkWindow;
  EXPECT_EQ(w.FullPosts, (std::vector<std::string>{"第一桅杆", "第一炮舱", "第二炮舱", "第三炮舱", "第四炮舱", "第五炮舱",
                                                   "第六炮舱", "第七炮舱", "第一修复室", "第二修复室", "待命"}));
  // Posts already held are not taken out when the window opens, so cannon 3 is still on offer
  // although slot 2 has it.
  EXPECT_EQ(w.FreePosts, w.FullPosts);
  EXPECT_EQ(w.Chosen[2], "第三炮舱");
  EXPECT_EQ(w.Chosen[3], "第三修复室");
  EXPECT_EQ(w.Chosen[4], "");
  EXPECT_EQ(w.Chosen[5], "");
}

TEST_F(CrewWindowCases, EveryPostTakenLeavesTheCaptainNothingAndStandbyStaysFree) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.PartCodes = {"11", "21"};
  p.Crew = {0, kOwnId, 501, 502, 503, 0, 0, 0};
  OpenCrewWorkWindow(2);
  ASSERT_NE(CrewWorkWindow, nullptr);
  TMir_AllotWork& w = *CrewWorkWindow;
  // PickPost takes an index into FreePosts for the row being edited. A picked post leaves that
  // list and the rest move up, which is why index 0 means a different post each time.
  w.EditedRow = 2;
  w.PickPost(0);  // 第一桅杆
  w.EditedRow = 3;
  w.PickPost(0);  // now 第一炮舱
  EXPECT_EQ(w.Chosen[3], "第一炮舱");
  EXPECT_EQ(w.FreePosts, std::vector<std::string>{"待命"});
  w.EditedRow = 4;
  w.PickPost(0);  // standby stays on offer
  EXPECT_EQ(w.Chosen[4], "待命");
  EXPECT_EQ(w.FreePosts, std::vector<std::string>{"待命"});
  // Member 503 on standby gets no record, and neither does the captain, as nothing but standby is
  // left for him.
  EXPECT_EQ(w.BuildAssignment(), I4(501) + By(1) + I4(502) + By(10));
}

TEST_F(CrewWindowCases, AnEmptyChoiceIsStandbyAndTheCaptainTakesTheFirstFreePosts) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.PartCodes = {"11", "12", "21", "22", "51"};
  p.Crew = {0, kOwnId, 501, 0, 0, 0, 0, 0};
  OpenCrewWorkWindow(2);
  ASSERT_NE(CrewWorkWindow, nullptr);
  TMir_AllotWork& w = *CrewWorkWindow;
  // Ann has chosen nothing and is left out. The captain takes the first free post of each family:
  // mast 1, cannon 10 and repair room 20.
  EXPECT_EQ(w.BuildAssignment(), I4(kOwnId) + By(1) + I4(kOwnId) + By(10) + I4(kOwnId) + By(20));
  w.EditedRow = 2;
  w.PickPost(0);  // 第一桅杆 for Ann: the captain takes the second mast
  EXPECT_EQ(w.BuildAssignment(), I4(501) + By(1) + I4(kOwnId) + By(2) + I4(kOwnId) + By(10) + I4(kOwnId) + By(20));
}

TEST_F(CrewWindowCases, OnTheWayToSeaTheCrewWorkAsksToSetSail) {
  TMir_CtrlBoat& p = *ShipPanel;
  // One mast and no choice for Ann, so the captain ends up with mast 1 in the message checked at
  // the end.
  p.PartCodes = {"11"};
  p.Crew = {0, kOwnId, 501, 0, 0, 0, 0, 0};
  // OK with accepted names goes on to the crew work in mode 1.
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  InviteAboardWindow->AddName("Ann");
  InviteAboardWindow->Confirm();
  EXPECT_EQ(InviteAboardWindow, nullptr);
  ASSERT_NE(CrewWorkWindow, nullptr);
  EXPECT_EQ(CrewWorkWindow->Mode, 1);
  CrewWorkWindow->Confirm();
  EXPECT_EQ(CrewWorkWindow, nullptr);
  EXPECT_EQ(confirm.Question, "确定要出海吗？");
  EXPECT_EQ(confirm.AnswerTag, 0);
  // The test plays the answer "yes" by calling the stored callback itself. The posts must reach
  // the server before the departure (18).
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  EXPECT_EQ(Commands(), (std::vector<std::string>{By(15) + I4(kOwnId) + By(1), By(18) + By(1)}));
}

TEST_F(CrewWindowCases, SettingSailFromTheInvitationSendsTheDefaultPostsFirst) {
  // Nobody is added to the invitation, so confirming it asks at once, under tag 927, instead of
  // opening the crew work.
  ShipPanel->PartCodes = {"21"};
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  InviteAboardWindow->Confirm();
  EXPECT_EQ(confirm.AnswerTag, 927);
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  EXPECT_EQ(Commands(), (std::vector<std::string>{By(15) + I4(kOwnId) + By(10), By(18) + By(1)}));
  // Without any default post only the answer goes.
  ShipPanel->PartCodes.clear();
  // The first confirmation used up the window, so it is opened anew.
  OpenInviteAboardWindow();
  InviteAboardWindow->Confirm();
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  EXPECT_EQ(Commands(), std::vector<std::string>{By(18) + By(1)});
}

TEST_F(CrewWindowCases, PuttingAnAcceptedPlayerOffAsksFirst) {
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  InviteAboardWindow->AddName("Bo");
  InviteAboardWindow->AskPutOff("Bo");
  EXPECT_EQ(confirm.Question, "你是否要请Bo下船？");
  // The first call answers "no", which must send nothing. The second answers "yes" and sends Bo's
  // id, although the question was asked by name.
  confirm.DataCallback(confirm.Context, false, confirm.AnswerData);
  EXPECT_TRUE(Commands().empty());
  InviteAboardWindow->AskPutOff("Bo");
  confirm.DataCallback(confirm.Context, true, confirm.AnswerData);
  EXPECT_EQ(Commands(), std::vector<std::string>{By(29) + I4(502)});
}

TEST_F(CrewWindowCases, InviteesOnTheMapAreRefusedInOrder) {
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  Tgk_Man* own = &men.OwnCharacter();
  Tgk_Man* guest = men.GetByIndex(men.AddMan(501));
  ASSERT_NE(guest, nullptr);
  struct Case {
    const char* notice;
    uint8_t ownFigure, guestFigure;
    int32_t party;
  };
  // The rows follow the order of the checks. In the first, both figures are 1, a pair that the
  // last row accepts, so the party alone refuses. The next two fail on the pair of figures, one in
  // each direction, and the fourth shows a pair of other figures that passes.
  const Case cases[] = {
      {"此人在组队状态不能上船", 1, 1, 9},
      {"只能邀请商人", 11, 1, 0},
      {"不能邀请商人", 1, 145, 0},
      {"", 138, 18, 0},
      {"", 1, 1, 0},
  };
  for (const Case& c : cases) {
    own->SetFigure(c.ownFigure);
    guest->SetFigure(c.guestFigure);
    guest->PartyId = c.party;
    InviteAboardWindow->PickPlayer(guest);
    // The window must be visible again whether the pick was refused or sent.
    EXPECT_NE(InviteAboardWindow->Visible, 0) << "shown again";
    const std::vector<std::string> sent = Commands();
    if (c.notice[0] != 0) {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(sent.empty()) << c.notice;
    } else {
      EXPECT_TRUE(Notices().empty());
      EXPECT_EQ(sent, std::vector<std::string>{By(13) + I4(501)}) << int(c.ownFigure);
    }
  }
  // Not a known player, or the own character: nothing.
  // A map character gets a player record with its id; this one's record has
  // left the roster while the character stays.
  Tgk_Man* stranger = men.GetByIndex(men.AddMan(888));
  players.RemovePlayer(888);
  ASSERT_EQ(players.GetById(888), nullptr);
  InviteAboardWindow->PickPlayer(stranger);
  EXPECT_EQ(Commands(), std::vector<std::string>{}) << "not in the roster";
  // The own character gets a roster entry first, so that a missing entry cannot be the reason why
  // nothing is sent.
  AddPlayer(kOwnId, "Me");
  InviteAboardWindow->PickPlayer(own);
  EXPECT_TRUE(Commands().empty()) << "the own character";
  InviteAboardWindow->PickPlayer(nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CrewWindowCases, InviteesWithFollowersAreRefusedInOrder) {
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  Tgk_Man* guest = men.GetByIndex(men.AddMan(501));
  ASSERT_NE(guest, nullptr);
  // Every follower at once, taken away one by one: each refusal shows while
  // the ones before it are gone.
  guest->ShowPet(3, "Pip");
  // The followers are checked in a fixed order: pet, escort, cart, horse. As long as an earlier
  // one is present, its notice hides the others.
  guest->AttachEscort(2, "Guard");
  guest->AttachCart(50522);
  guest->Mount(1);
  const struct {
    const char* notice;
    void (*drop)(Tgk_Man&);
  } cases[] = {
      {"宠物不能带上船", [](Tgk_Man& m) { m.HidePet(); }},
      {"佣兵不能带上船", [](Tgk_Man& m) { m.DetachEscort(); }},
      {"运镖不能上船", [](Tgk_Man& m) { m.FreeCart(); }},
      {"带马不能上船", [](Tgk_Man& m) { m.Dismount(); }},
  };
  for (const auto& c : cases) {
    InviteAboardWindow->PickPlayer(guest);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_TRUE(Commands().empty()) << c.notice;
    EXPECT_NE(InviteAboardWindow->Visible, 0) << "shown again";
    c.drop(*guest);
  }
  InviteAboardWindow->PickPlayer(guest);
  EXPECT_EQ(Commands(), std::vector<std::string>{By(13) + I4(501)});
}

TEST_F(CrewWindowCases, AnExplosiveShipsInvitationTakesNoPress) {
  // Only the hull kind of the ship itself changes; the panel's ShipKind keeps the 3 from the
  // fixture.
  SeaShips->ShipAt(0)->HullKind = 8;
  OpenInviteAboardWindow();
  ASSERT_NE(InviteAboardWindow, nullptr);
  InviteAboardWindow->AddName("Ann");
  TMir_InvitManGetOnShip& w = *InviteAboardWindow;
  // Neither press may hide the window for a pick or ask about putting Ann off.
  w.MouseDown(0, w.Left + 30, w.Top + 60);
  w.MouseDown(0, w.Left + 50, w.Top + 85);
  EXPECT_NE(w.Visible, 0);
  EXPECT_TRUE(confirm.Question.empty());
}

// ---- the shot manager ---------------------------------------------------------------------

class ShotCases : public SeaTest {
 protected:
  // The same rule as in the crew fixture: the global pointer is valid only while this object lives
  // and must be cleared before men is destroyed.
  ShotCases() { MapCharacters = &men; }
  ~ShotCases() override { MapCharacters = nullptr; }
  Tgk_ManManager men;
  TMir_AmmuManager shots;
};

TEST_F(ShotCases, BearingsByDirectionAndTheirSectors) {
  // Angles run clockwise from up, with y growing downwards. An odd direction fixes the quadrant;
  // an even one allows two and the points decide, so direction 2 gives 225 or 315. From (0,200) to
  // (100,0) the angle is atan(100/200), rounded to 27. The sector is the nearest multiple of 30
  // with halves going down: 27 gives 1, 45 also 1, 135 gives 4. An unknown direction such as 9
  // gives 0.
  const struct {
    int32_t direction, x0, y0, x1, y1, angle, sector;
  } cases[] = {
      {7, 0, 100, 100, 0, 45, 1},    {5, 0, 0, 100, 100, 135, 4},   {3, 100, 0, 0, 100, 225, 7},
      {1, 100, 100, 0, 0, 315, 10},  {2, 100, 0, 0, 100, 225, 7},   {2, 100, 100, 0, 0, 315, 10},
      {6, 0, 0, 100, 100, 135, 4},   {6, 0, 100, 100, 0, 45, 1},    {0, 0, 100, 100, 0, 45, 1},
      {0, 100, 100, 0, 0, 315, 10},  {4, 100, 0, 0, 100, 225, 7},   {4, 0, 0, 100, 100, 135, 4},
      {9, 0, 100, 100, 0, 0, 0},     {7, 0, 200, 100, 0, 27, 1},    {7, 0, 1, 10000, 0, 0, 0},
      {6, 0, 0, 500, 0, 90, 3},      {2, 500, 0, 0, 0, 270, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TMir_AmmuManager::ThrowAngle(c.direction, c.x0, c.y0, c.x1, c.y1), c.angle)
        << c.direction << ": " << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_EQ(TMir_AmmuManager::ThrowSector(c.direction, c.x0, c.y0, c.x1, c.y1), c.sector)
        << c.direction << ": " << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST_F(ShotCases, WithoutTheRangeFileEveryThrowIsAt45) {
  for (const auto& row : shots.Range)
    for (uint16_t v : row) ASSERT_EQ(v, 0);
  // With a table of zeros there is no elevation to find, so 45 degrees is used whatever the
  // distance, here 300 and 400.
  EXPECT_EQ(shots.ThrowElevation(1000, 1000, 1300, 1000), 45);
  EXPECT_EQ(shots.ThrowElevation(1000, 1000, 1000, 1400), 45);
}

TEST_F(ShotCases, FullTablesRefuseAndSlotsAreReused) {
  // The result is the slot number, or -1 when the table is full. The first argument is the key by
  // which shots are freed again, the last one marks an own throw.
  EXPECT_EQ(shots.LaunchShot(1, 11, 30, 0, 0, 100, 100, 0, 0, 4, 1), 0);
  EXPECT_EQ(shots.LaunchShot(2, 11, 30, 0, 0, 100, 100, 0, 0, 4, 0), 1);
  ASSERT_NE(shots.Shots[0], nullptr);
  EXPECT_EQ(shots.Shots[0]->OwnThrow, 1);
  EXPECT_EQ(shots.Shots[0]->State, TMir_Ammunition::Flying);
  shots.FreeShotsByKey(1);
  EXPECT_EQ(shots.LaunchShot(3, 11, 30, 0, 0, 100, 100, 0, 0, 4, 0), 0) << "the first free slot";
  // Reusing slot 0 leaves the high-water mark at 2, as slot 1 is still the highest one in use.
  EXPECT_EQ(shots.ShotHighWater, 2);
  // Slots 0 and 1 are taken, so 998 more shots fill the table of 1000.
  for (int i = 2; i < TMir_AmmuManager::Slots; ++i) shots.LaunchShot(10, 11, 30, 0, 0, 100, 100, 0, 0, 4, 0);
  EXPECT_EQ(shots.ShotCount, 1000);
  EXPECT_EQ(shots.LaunchShot(11, 11, 30, 0, 0, 100, 100, 0, 0, 4, 0), -1);
  EXPECT_EQ(shots.ShotCount, 1000);
  // Explosions have a table of their own, so the full shot table does not hinder them. All share
  // key 5 and can be freed in one call.
  for (int i = 0; i < TMir_AmmuManager::Slots; ++i) ASSERT_EQ(shots.StartExplosion(5, 11, 0, 0, 0, 0), i);
  EXPECT_EQ(shots.StartExplosion(6, 11, 0, 0, 0, 0), -1);
  EXPECT_EQ(shots.ExplosionCount, 1000);
  shots.FreeExplosionsByKey(5);
  EXPECT_EQ(shots.ExplosionCount, 0);
  EXPECT_EQ(shots.ExplosionHighWater, 1000) << "unchanged when no slot is used";
}

TEST_F(ShotCases, ExplosionsFollowACharacterAndNearbyCharactersAreFoundInAHalfOpenBox) {
  ASSERT_GE(men.AddMan(kOwnId), 0);
  const int index = men.AddMan(321);
  Tgk_Man* hit = men.GetByIndex(index);
  ASSERT_NE(hit, nullptr);
  men.OwnCharacter().MapNumber = hit->MapNumber = 5;
  men.OwnCharacter().SetPosition(100, 100);
  hit->SetPosition(395, 340);  // body point (400, 300), in the view at the map's origin
  view.ClearDrawList();
  men.CollectForDrawing(0, 0);
  const int32_t slot = shots.StartExplosion(9, 12, 370, 310, 321, 3);
  ASSERT_GE(slot, 0);
  const TMir_AmmuFire& e = *shots.Explosions[static_cast<size_t>(slot)];
  // The explosion remembers the character's index and the distance to it: 395 - 370 = 25 and 340 -
  // 310 = 30. The last argument of StartExplosion arrives as the hit variant.
  EXPECT_EQ(e.OwnerSlot, index);
  EXPECT_EQ(e.OwnerOffsetX, 25);
  EXPECT_EQ(e.OwnerOffsetY, 30);
  EXPECT_EQ(men.HitEffectVariant, 3);
  EXPECT_EQ(shots.ExplosionsActive, 1);
  const int32_t lone = shots.StartExplosion(9, 12, 0, 0, 4444, 0);
  // An unknown character does not prevent the explosion; it simply follows nobody.
  EXPECT_EQ(shots.Explosions[static_cast<size_t>(lone)]->OwnerSlot, -1);
  // The body point (400, 300) is found if it lies from 100 below the searched point up to, but not
  // including, 100 above it. Searching at 500 covers 400 to 599 and hits; searching at 300 covers
  // 200 to 399 and misses.
  const struct {
    int32_t x, y;
    int32_t id;
  } cases[] = {{400, 300, 321}, {500, 400, 321}, {300, 200, 0}, {301, 201, 321}, {400, 199, 0}};
  for (const auto& c : cases) {
    const std::string id = shots.FindCharacterNear(c.x, c.y);
    // A miss returns four zero bytes, not an empty string.
    EXPECT_EQ(id, I4(c.id)) << c.x << "," << c.y;
  }
}

// ---- deck fire --------------------------------------------------------------------------

TEST_F(SeaTest, ADeckFireGlowFlickersEvery250MsAndAStoppedFireStandsStill) {
  TMir_BoatFire fire(1);
  // The glow flips once more than 250 ms have gone by since the last flip: 251 flips it, 200 is
  // too little, 200 + 60 flips it back, 249 is too little and 249 + 2 flips again.
  const struct {
    uint32_t pass;
    uint8_t glow;
  } steps[] = {{251, 1}, {200, 1}, {60, 0}, {249, 0}, {2, 1}};
  for (const auto& s : steps) {
    Pass(s.pass);
    fire.Step();
    EXPECT_EQ(fire.Glow, s.glow) << s.pass;
  }
  const uint8_t frame = fire.Frame;
  fire.Stopped = 1;
  Pass(1000);
  fire.Step();
  fire.Draw(0, 0);
  EXPECT_EQ(fire.Frame, frame);
  // A glow wholly outside the view stamps nothing.
  fire.Stopped = 0;
  // The fire runs again before this check, so only its position can be the reason why nothing is
  // stamped.
  fire.X = 5000;
  fire.Y = 5000;
  EXPECT_FALSE(fire.MergeGlow(0, 0));
}

// ---- the ferry panel's chat line -------------------------------------------------------------

class FerryChat : public ChatWorld {
 protected:
  FerryChat() { handler.AddForm(bar.get()); }
  ~FerryChat() override {
    // Closing the panel shows the control bar again, so it comes before the bar leaves the
    // handler. It also runs when the test has closed the panel already and must bear a second
    // call.
    TMir_BoatMenuTemp::ClosePanel();
    handler.RemoveForm(bar.get());
  }
};

TEST_F(FerryChat, EnterSendsTheLineThroughTheControlBar) {
  TMir_BoatMenuTemp::OpenForRide();
  ASSERT_NE(FerryPanel, nullptr);
  EXPECT_EQ(bar->Visible, 0);
  bar->ChooseChannel(7);
  // Moves the clock on by the chat throttle, so that the line is not held back as sent too soon.
  FrameNow += Tgk_ControlForm::ChatThrottleMs;
  FerryPanel->ChatInput->SetText("hello");
  FerryPanel->SendChat();
  EXPECT_FALSE(Sent().empty());
  // The panel's input has to be empty only if the bar's editor no longer holds the line.
  if (bar->ChatEditor->Text != "hello") {
    EXPECT_EQ(FerryPanel->ChatInput->Text, "");
  }
  TMir_BoatMenuTemp::ClosePanel();
  EXPECT_EQ(FerryPanel, nullptr);
  EXPECT_NE(bar->Visible, 0);
}

class ShipPanelChat : public ChatWorld {
 protected:
  ShipPanelChat() {
    handler.AddForm(bar.get());
    // The panel must exist before it can be added to the handler. The destructor goes the other
    // way and removes it before closing it, so the handler never keeps a destroyed form.
    EnsureHeldForm(ShipPanel);
    handler.AddForm(ShipPanel);
  }
  ~ShipPanelChat() override {
    handler.RemoveForm(ShipPanel);
    CloseHeldForm(ShipPanel);
    handler.RemoveForm(bar.get());
  }
};

TEST_F(ShipPanelChat, TalkTargetsChannelsAndTheChatLine) {
  AddPlayer(601, "Ann");
  // One call sets the whisper target in the control bar, switches the panel to channel 1 and
  // writes a log line.
  ShipPanel->SetTalkTarget(601);
  EXPECT_EQ(bar->WhisperTarget, 601);
  EXPECT_EQ(ShipPanel->Channel, 1);
  ASSERT_FALSE(log->Rows.empty());
  EXPECT_EQ(log->Rows.back().Text, "交谈对象设为 Ann");
  const size_t rows = log->Rows.size();
  // Player 602 is not in the roster: target and log must stay as they were.
  ShipPanel->SetTalkTarget(602);
  EXPECT_EQ(bar->WhisperTarget, 601);
  EXPECT_EQ(log->Rows.size(), rows);
  ShipPanel->ChooseChannel(3);
  // The choice reaches both the panel and the bar's button, and the keyboard moves to the chat
  // input.
  EXPECT_EQ(ShipPanel->Channel, 3);
  EXPECT_EQ(bar->ChannelButton->Channel, 3);
  EXPECT_EQ(handler.Focus, ShipPanel->ChatInput);
  // Enter sends through the control bar.
  bar->ChooseChannel(7);
  ShipPanel->SelectChannel(7);
  FrameNow += Tgk_ControlForm::ChatThrottleMs;
  ShipPanel->ChatInput->SetText("ahoy");
  ShipPanel->SendChat();
  EXPECT_FALSE(Sent().empty());
  if (bar->ChatEditor->Text != "ahoy") {
    EXPECT_EQ(ShipPanel->ChatInput->Text, "");
  }
}

TEST_F(ShipPanelChat, LettersTurnOnlyWhileThePanelItselfHasTheFocus) {
  TMir_CtrlBoat& p = *ShipPanel;
  p.Heading = 5;
  handler.SetFocus(&p);
  uint16_t a = 'A';
  p.KeyDown(a, 0);
  EXPECT_EQ(p.Heading, 4) << "unchecked: no mast, no sea";
  // Focus is set again before every key, since a key press may hand it to the chat input, as W
  // does below. Unlike TurnLeft and TurnRight, the letter keys turn the heading without checking
  // for mast or sea.
  handler.SetFocus(&p);
  uint16_t d = 'D';
  p.KeyDown(d, 0);
  EXPECT_EQ(p.Heading, 5);
  // W raises the angle and hands the keyboard to the chat input.
  handler.SetFocus(&p);
  p.AngleInput->SetText("40");
  uint16_t w = 'W';
  p.KeyDown(w, 0);
  EXPECT_EQ(p.AngleInput->Text, "41");
  EXPECT_EQ(handler.Focus, p.ChatInput);
  // With the chat input focused, A turns nothing.
  uint16_t a2 = 'A';
  p.KeyDown(a2, 0);
  EXPECT_EQ(p.Heading, 5);
}

}  // namespace panel_shot_cases
