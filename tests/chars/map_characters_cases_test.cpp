// Map characters checked against their rules one table at a time: shown
// names, timed states, item effects, click and target ids, reach, follower
// lines, placements, riding, walks on the map and the deck, the roster's
// look-ups, the known players, the free spots around a point and the rules
// that show and hide the map's NPCs.
#include <algorithm>

#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "chars/npc_fixture.h"
#include "chars_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "world/ground/gk_findpath.h"
#include "windows/gk_commandform.h"

namespace {

// Adds a shortcut to the player record behind a character. Most tests below run a table over one
// character and remove it from the roster between rows wherever a leftover state, follower or
// effect would change the next row's answer.
class MapCharCases : public CharsTest {
 protected:
  // Dereferences the look-up without a check, so the id must already have a player record. The
  // test that uses it creates character 20 first.
  Tgk_Player& Record(int32_t id) { return *players.GetByIndex(players.IndexOfId(id)); }
};

// GetDisplayName swaps a blank double-byte code at either end for the visible \xA1\xB7, and a
// single blank byte (space or zero) for \x0A. Trail bytes such as \x44 or \x40 are printable
// characters on their own, so the end of the name has to be recognised as a two-byte pair and not
// by its last byte.
TEST_F(MapCharCases, ShownNamesTurnEveryBlankCodeAtEitherEndVisible) {
  // A sample across the blank-code table, at the start and at the end.
  const char* const codes[] = {"\xA0\xFF", "\xA1\x44", "\xA1\xA3", "\xA2\x58", "\xA3\xF8", "\xC6\xBF",
                               "\xC7\x3E", "\xC8\x1D", "\xF9\xFF", "\xFA\x40", "\xFB\x58", "\xFC\xF8",
                               "\xFD\x39", "\xFF\xC4", "\xFF\xFF"};
  Tgk_Man& m = Man(20);
  for (const char* code : codes) {
    SCOPED_TRACE(testing::PrintToString(std::string(code)));
    Record(20).Name = std::string(code) + "ab";
    // The literal is split because a hex escape swallows each hex digit after it: written in one
    // piece, the letters a and b would be read as part of \xB7.
    EXPECT_EQ(m.GetDisplayName(), "\xA1\xB7" "ab");
    Record(20).Name = std::string("ab") + code;
    EXPECT_EQ(m.GetDisplayName(), "ab\xA1\xB7");
    // With nothing else in the name, the start rule and the end rule meet on the same two bytes.
    // The result must still be one replacement of two bytes.
    Record(20).Name = std::string(code);
    EXPECT_EQ(m.GetDisplayName(), "\xA1\xB7") << "one character is first and last";
  }
  // Both fields are std::string because two rows hold a zero byte. A plain character pointer would
  // end there, which is also why those rows pass the length 3 explicitly.
  const struct {
    std::string name, shown;
  } cases[] = {
      {"ab\xA1\x41", "ab\xA1\x41"},                      // next to a blank code: not in the table
      {"\xB0\xA1" "ab", "\xB0\xA1" "ab"},                // an ordinary character stays
      {std::string("\0ab", 3), "\x0A" "ab"},             // a zero byte at the start
      {std::string("ab\0", 3), "ab\x0A"},                // and at the end
      {" ", "\x0A"},
      {"\xB0\xA1 ", "\xB0\xA1\x0A"},                     // a space after a double-byte character
  };
  for (const auto& c : cases) {
    Record(20).Name = c.name;
    EXPECT_EQ(m.GetDisplayName(), c.shown) << testing::PrintToString(c.name);
  }
}

// An item sets three things together: kind, duration in milliseconds and start time. Kind alone
// does not tell the items apart, since 37001, 37002 and 37006 share kind 1 with 600000, 900000 and
// 300000 ms, so the duration has to be checked beside it.
TEST_F(MapCharCases, TimedStatesByItemAndByRecordValue) {
  Tgk_Man& m = Man(20);
  const struct {
    uint16_t item;
    int32_t kind;
    uint32_t duration;
  } items[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
               {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};
  for (const auto& c : items) {
    // Moves the clock for each row, so a start time left over from the previous item cannot pass
    // for a new one.
    At(FrameNow + 10);
    m.SetTimedStateByItem(c.item);
    EXPECT_EQ(m.TimedStateKind, c.kind) << c.item;
    EXPECT_EQ(m.TimedStateDuration, c.duration) << c.item;
    EXPECT_EQ(m.TimedStateStart, FrameNow) << c.item;
  }
  // Record values outside 1..5 (and item 37000) only move the start.
  m.SetTimedStateByItem(37004);
  // The two values just outside the accepted range, 0 and 6, and a negative one.
  for (int32_t v : {0, 6, -1}) {
    At(FrameNow + 10);
    m.SetTimedStateFromRecord(v);
    EXPECT_EQ(m.TimedStateKind, 3) << v;
    EXPECT_EQ(m.TimedStateDuration, 900000u) << v;
    EXPECT_EQ(m.TimedStateStart, FrameNow) << v;
  }
  At(FrameNow + 10);
  m.SetTimedStateByItem(37000);
  EXPECT_EQ(m.TimedStateKind, 3);
  EXPECT_EQ(m.TimedStateStart, FrameNow);
  m.ClearTimedState();
  EXPECT_EQ(m.TimedStateKind, 0);
}

// Each listed item starts a 45000 ms effect with its own picture id and its own offset from the
// character. The offsets differ by item, so they are checked along with the id.
TEST_F(MapCharCases, ItemMoveEffectsByItem) {
  const struct {
    uint16_t item;
    int32_t effect, dx, dy;
  } cases[] = {{40304, 900001, -5, -40}, {40305, 900004, -1, -35}, {40306, 900005, 0, -40},
               {58509, 900011, 0, -40},  {58510, 900012, 0, -40},  {58511, 900013, 0, -40},
               {58512, 900014, 0, -40}};
  for (const auto& c : cases) {
    Tgk_Man& m = Man(20);
    // Both fields start with values the call has to overwrite: off must become on, and kind 3 must
    // go back to 0.
    m.MoveEffectOn = 0;
    m.MoveEffectKind = 3;
    At(FrameNow + 7);
    m.ShowItemEffect(c.item);
    EXPECT_EQ(m.MoveEffectOn, 1) << c.item;
    EXPECT_EQ(m.MoveEffectId, c.effect) << c.item;
    EXPECT_EQ(m.MoveEffectOffsetX, c.dx) << c.item;
    EXPECT_EQ(m.MoveEffectOffsetY, c.dy) << c.item;
    EXPECT_EQ(m.MoveEffectKind, 0) << c.item;
    EXPECT_EQ(m.MoveEffectDuration, 45000u) << c.item;
    EXPECT_EQ(m.MoveEffectStart, FrameNow) << c.item;
  }
  // Neighbouring ids start nothing.
  for (uint16_t item : {40303, 40307, 58508, 58513}) {
    // A different character is needed here, as number 20 still carries the effect of the last row
    // above. Number 21 has none, so 0 in both fields means that nothing was started.
    Tgk_Man& m = Man(21);
    m.ShowItemEffect(item);
    EXPECT_EQ(m.MoveEffectOn, 0) << item;
    EXPECT_EQ(m.MoveEffectId, 0) << item;
  }
}

// Five questions about one character that depend on its status, its action state and its id.
// Action states 2 and 3 make it unselectable; status 2 closes the click and the normal target and
// opens the battle target; other non-zero status codes close all three but leave
// GetIdOutsideBattle answering.
TEST_F(MapCharCases, ClickTargetAndBattleIds) {
  // -1 is a real answer of these methods, so rows that skip a check need a value outside the
  // possible results.
  constexpr int32_t kNone = -2;  // not asked
  const struct {
    int32_t id;
    uint8_t status, action;
    int32_t click, target, battle, outside;
    bool selectable;
  } cases[] = {
      {20, 0, 0, 20, 20, -1, 20, true},
      {20, 0, 1, 20, 20, -1, 20, true},
      {20, 0, 4, 20, 20, -1, 20, true},
      {20, 3, 0, -1, -1, -1, 20, true},    // any status code: no click, no target
      {20, 2, 0, -1, -1, 20, -1, true},    // fighting: only the battle target
      {20, 0, 2, -1, -1, -1, 20, false},   // action states 2 and 3
      {20, 0, 3, -1, -1, -1, 20, false},
      {20, 2, 3, -1, -1, -1, -1, false},
      {100, 0, 0, 100, -1, -1, 100, true}, // ids 100..300 are no targets
      {300, 0, 0, 300, -1, -1, 300, true},
      {99, 0, 0, 99, 99, -1, 99, true},
      {301, 0, 0, 301, 301, -1, 301, true},
      {150, 2, 0, -1, -1, 150, -1, true},  // but battle targets
      {0, 0, 0, -1, kNone, kNone, 0, true},
  };
  for (const auto& c : cases) {
    // The braces turn the uint8_t values into int; streamed as they are, they would print as
    // characters.
    SCOPED_TRACE(testing::Message() << "id " << c.id << " status " << int{c.status} << " action "
                                    << int{c.action});
    Tgk_Man& m = Man(c.id);
    m.StatusCode = c.status;
    m.Action = c.action;
    EXPECT_EQ(m.GetClickId(), c.click);
    if (c.target != kNone) {
      EXPECT_EQ(m.GetTargetId(), c.target);
    }
    if (c.battle != kNone) {
      EXPECT_EQ(m.GetBattleTargetId(), c.battle);
    }
    EXPECT_EQ(m.GetIdOutsideBattle(), c.outside);
    EXPECT_EQ(m.IsSelectable(), c.selectable);
    // Removing the character gives the next row a fresh one, which matters because several rows
    // use id 20 with different states.
    roster.RemoveMan(c.id);
  }
  // Own character: never a click, target or battle target.
  Own().StatusCode = 2;
  EXPECT_EQ(Own().GetBattleTargetId(), -1);
  Own().StatusCode = 0;
  // A grouped fighter is fought through its group's target id; the own
  // group's id is no target.
  Tgk_Group own;
  // The group's leader id doubles as the id of the group: a GroupTargetId equal to it, 50, counts
  // as the own group, while 60 belongs to the other one.
  own.LeaderId = 50;
  Own().Group = &own;
  Tgk_GroupManager groups;
  groups.OwnGroup = &own;
  GroupTable = &groups;
  Tgk_Group theirs;
  theirs.LeaderId = 60;
  Tgk_Man& g = Man(22);
  g.Group = &theirs;
  g.GroupTargetId = 60;
  // The answer is the group's target id 60, not the character's own id 22.
  EXPECT_EQ(g.GetTargetId(), 60);
  g.StatusCode = 2;
  EXPECT_EQ(g.GetBattleTargetId(), 60);
  g.GroupTargetId = 50;
  EXPECT_EQ(g.GetBattleTargetId(), -1) << "the own group's id";
  g.StatusCode = 0;
  EXPECT_EQ(g.GetTargetId(), -1) << "the own group's id";
  // The groups and the group manager live on this test's stack, while the characters and the
  // global table outlive it. Each pointer is cleared before the objects go out of scope, or it
  // would dangle.
  g.Group = nullptr;
  Own().Group = nullptr;
  groups.OwnGroup = nullptr;
  GroupTable = nullptr;
}

// Reach is a circle in screen pixels around the character's feet, and the circle itself counts as
// inside. Which radius applies depends on the item and on the question asked: 45003 has no reach
// as a tool but 160 pixels as a composing tool.
TEST_F(MapCharCases, ReachRadiiOfEveryToolGroup) {
  Tgk_Man& m = Man(20);
  m.SetPosition(500, 400);
  // Screen position is map position minus origin: 500 - 100 = 400 and 400 - 100 = 300. The
  // coordinates handed to the reach methods below are screen coordinates.
  view.OriginX = 100;
  view.OriginY = 100;  // the character stands at screen (400, 300)
  enum Kind { Tool, Compose, For };
  const struct {
    Kind kind;
    int32_t key, radius;  // radius 0: never in reach, not even at the feet
  } cases[] = {
      {Tool, 16125, 60},   {Tool, 44201, 60},   {Tool, 44231, 60},   {Tool, 45014, 60},  {Tool, 45428, 60},
      {Tool, 55003, 60},   {Tool, 55028, 60},   {Tool, 55048, 60},   {Tool, 59630, 60},  {Tool, 59634, 60},
      {Tool, 59696, 60},   {Tool, 45018, 150},  {Tool, 45037, 150},  {Tool, 45405, 180}, {Tool, 45425, 180},
      {Tool, 45010, 80},   {Tool, 45039, 80},   {Tool, 45423, 80},   {Tool, 16126, 0},   {Tool, 44230, 0},
      {Tool, 59631, 0},    {Tool, 59697, 0},    {Tool, 45003, 0},    {Compose, 45003, 160},
      {Compose, 45025, 160}, {Compose, 45005, 0}, {Compose, 16121, 0}, {For, 41003, 160},  {For, 41262, 160},
      {For, 41268, 160},   {For, 42003, 160},   {For, 42116, 160},   {For, 45431, 160},  {For, 41261, 0},
      {For, 42004, 0},     {For, 42117, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key " << c.key);
    // Gives the three questions one shape. The first two read their item from the role record, so
    // it has to be written before the call; the third takes the item as an argument.
    auto in = [&](int32_t x, int32_t y) {
      switch (c.kind) {
        case Tool:
          role.ToolItem = static_cast<uint16_t>(c.key);
          return m.IsInToolReach(x, y);
        case Compose:
          role.ComposeToolItem = static_cast<uint16_t>(c.key);
          return m.IsInComposeReach(x, y);
        default:
          return m.IsInReachFor(c.key, x, y);
      }
    };
    // Distance 0 would be inside any circle, even one of radius 0, so a refusal at the feet shows
    // that the item has no circle at all.
    if (c.radius == 0) {
      EXPECT_FALSE(in(400, 300));
      continue;
    }
    EXPECT_TRUE(in(400, 300));
    // For radius 60 this asks at y 240, still inside, and then at y 239, just outside. The same
    // pair is repeated to the right, so both axes take part.
    EXPECT_TRUE(in(400, 300 - c.radius)) << "on the circle";
    EXPECT_FALSE(in(400, 300 - c.radius - 1));
    EXPECT_TRUE(in(400 + c.radius, 300));
    EXPECT_FALSE(in(400 + c.radius + 1, 300));
  }
}

// Each query returns how many places the line has and which one the asking follower takes. A place
// is the number of attached followers ahead of it: with cart and third attached, the place after
// the cart is 1 and after the third 2. The fourth follower is counted only by LinePlaceAfterThird,
// so with it alone the others return a count of 0.
TEST_F(MapCharCases, FollowerLinePlacesCountWhatIsAttached) {
  struct Places {
    int32_t n, place;
  };
  const struct {
    const char* name;
    bool cart, escort, third, fourth, mount;
    // In these rows the last place is its own count minus one, which gives -1 for an empty line. A
    // caller has to expect that value.
    Places first, afterCart, afterEscort, afterThird, last;
  } cases[] = {
      {"escort and mount", false, true, false, false, true, {2, 0}, {2, 0}, {2, 1}, {2, 1}, {2, 1}},
      {"cart and third", true, false, true, false, false, {2, 0}, {2, 1}, {2, 1}, {2, 2}, {2, 1}},
      {"fourth alone", false, false, false, true, false, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, -1}},
      {"cart alone", true, false, false, false, false, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tgk_Man& m = Man(20);
    if (c.cart) m.AttachCart(1);
    if (c.escort) m.AttachEscort(2, "e");
    if (c.third) m.AttachThird(3);
    if (c.fourth) m.AttachFourth(4);
    if (c.mount) m.Mount(1);
    // Pairs each query with its expected result, so one loop can call all of them through member
    // pointers. The order here is the number printed on a failure.
    const std::pair<void (Tgk_Man::*)(int32_t&, int32_t&) const, Places> queries[] = {
        {&Tgk_Man::LinePlaceFirst, c.first},           {&Tgk_Man::LinePlaceAfterCart, c.afterCart},
        {&Tgk_Man::LinePlaceAfterEscort, c.afterEscort}, {&Tgk_Man::LinePlaceAfterThird, c.afterThird},
        {&Tgk_Man::LinePlaceLast, c.last}};
    int i = 0;
    for (const auto& [query, want] : queries) {
      // 0 and -1 are valid results, so the output variables start at -9 to show a query that
      // writes nothing.
      int32_t n = -9, place = -9;
      (m.*query)(n, place);
      EXPECT_EQ(n, want.n) << "query " << i;
      EXPECT_EQ(place, want.place) << "query " << i;
      ++i;
    }
    roster.RemoveMan(20);
  }
}

// Placing a character must reset the start, the target and the start time of its walk together. A
// walk position is worked out from these, so a stale one would pull the character back towards the
// old walk at the next step.
TEST_F(MapCharCases, ActionsAndPlacementsEndStandingWithTheWalkRebased) {
  Tgk_Man& m = Man(20);
  m.SetAction(1, 3, 70, 6);
  // Repeating the current action must not restart the animation: frame 3, duration 70 and count 6
  // from the first call remain.
  m.SetAction(1, 0, 100, 8);  // already walking: nothing changes
  EXPECT_EQ(m.AnimFrame, 3);
  EXPECT_EQ(m.FrameDuration, 70);
  EXPECT_EQ(m.FrameCount, 6);

  m.SetPosition(100, 100);
  m.WalkTo(900, 100);
  // The character is in the middle of a walk when it is placed, so there is an old start, an old
  // target and an old time to replace.
  At(FrameNow + 300);
  m.PlaceAt(400, 500, 3);
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.FrameCount, 8);
  EXPECT_EQ(m.FrameDuration, 100);
  EXPECT_EQ(m.Direction, 3);
  EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(400, 500));
  EXPECT_EQ(std::pair(m.TargetX, m.TargetY), std::pair(400, 500));
  EXPECT_EQ(std::pair(m.MoveStartX, m.MoveStartY), std::pair(400, 500));
  EXPECT_EQ(m.MoveStart, FrameNow);

  // Facing the new place from the old one.
  const struct {
    int32_t x, y;
    uint8_t dir;
  } facings[] = {{400, 300, 0}, {200, 500, 2}, {600, 500, 6}, {600, 700, 5}};
  for (const auto& f : facings) {
    // PlaceFacing moves the character, so it goes back to the same starting point for each row.
    // Direction 4 is none of the expected values, and the walk gives it a target that has to be
    // dropped.
    m.PlaceAt(400, 500, 4);
    m.WalkTo(1000, 1000);
    At(FrameNow + 10);
    m.PlaceFacing(f.x, f.y);
    EXPECT_EQ(m.Direction, f.dir) << f.x << "," << f.y;
    EXPECT_EQ(m.Action, 0);
    EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(f.x, f.y));
    EXPECT_EQ(std::pair(m.TargetX, m.TargetY), std::pair(f.x, f.y));
    EXPECT_EQ(m.MoveStart, FrameNow);
  }

  // The deck: facing from the old deck place; the map place is kept.
  m.PlaceAt(700, 800, 4);
  m.DeckX = 50;
  m.DeckY = 50;
  m.SetDeckPosition(50, 10);
  EXPECT_EQ(m.Direction, 0);
  EXPECT_EQ(std::pair(m.DeckX, m.DeckY), std::pair(50, 10));
  // The target fields are shared: after a deck move they hold deck coordinates, while the walk
  // start and the position still hold the map place (700, 800). Code that reads the target must
  // know which of the two is in use.
  EXPECT_EQ(std::pair(m.TargetX, m.TargetY), std::pair(50, 10));
  EXPECT_EQ(std::pair(m.MoveStartX, m.MoveStartY), std::pair(700, 800));
  EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(700, 800));
  EXPECT_EQ(m.Action, 0);
}

// The speed value is not the speed itself: value 30 gives a speed of 400 and value 20 gives 260.
// Leaving a ridden mount puts the value back to 20 whatever it was before.
TEST_F(MapCharCases, RidingOffAndDismountingWalkAtSpeedValueTwenty) {
  Tgk_Man& m = Man(20);
  // Without a mount the call changes nothing and does not fail.
  m.RideOn();
  EXPECT_EQ(m.Riding, 0) << "no mount";
  m.PlaceAt(300, 300, 4);
  m.Mount(1);
  m.SetSpeed(30);
  ASSERT_EQ(m.GetSpeed(), 400);
  At(FrameNow + 50);
  // Moves the character without touching its walk start, which is still 300. Mounting has to bring
  // the start to 320 and its time to now.
  m.SetPosition(320, 300);
  m.RideOn();
  EXPECT_EQ(m.Riding, 1);
  EXPECT_EQ(m.Horse->State, 3);
  EXPECT_EQ(m.MoveStart, FrameNow);
  EXPECT_EQ(m.MoveStartX, 320);
  m.RideOff();
  EXPECT_EQ(m.Riding, 0);
  EXPECT_EQ(m.GetSpeed(), 260);
  ASSERT_NE(m.Horse, nullptr) << "the mount stays where it stands";
  EXPECT_EQ(m.Horse->State, 0);
  // A target equal to its own place leaves the mount nowhere to go.
  EXPECT_EQ(m.Horse->TargetX, m.Horse->X);
  // Dismounting a ridden mount also comes back to speed value 20; a led
  // mount leaves the speed alone.
  m.SetSpeed(30);
  m.RideOn();
  m.Dismount();
  EXPECT_EQ(m.Horse, nullptr);
  EXPECT_EQ(m.Riding, 0);
  EXPECT_EQ(m.GetSpeed(), 260);
  m.Mount(1);
  m.SetSpeed(30);
  m.Dismount();
  EXPECT_EQ(m.GetSpeed(), 400);
}

// WalkFromTo places the character at the midpoint between where it is drawn and where the report
// says it started, then walks from there. From (100, 200) with a reported start of (300, 400) that
// is (200, 300). Half pixels round down: (101 + 300) shr 1 = 200.
TEST_F(MapCharCases, ReportedWalksStartHalfwayToTheReportedStart) {
  const struct {
    int32_t x, y, rx, ry, tx, ty;
    int32_t mx, my;
    uint8_t dir;
  } cases[] = {
      {100, 200, 300, 400, 1000, 200, 200, 300, 6},
      {101, 200, 300, 200, 0, 200, 200, 200, 2},   // (101 + 300) shr 1
      {500, 500, 500, 500, 500, 100, 500, 500, 0},
  };
  for (const auto& c : cases) {
    Tgk_Man& m = Man(20);
    m.PlaceAt(c.x, c.y, 4);
    At(FrameNow + 10);
    m.WalkFromTo(c.rx, c.ry, c.tx, c.ty);
    EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(c.mx, c.my)) << c.x;
    // The walk start must move to the midpoint along with the position, or the next step would be
    // measured from the old place.
    EXPECT_EQ(std::pair(m.MoveStartX, m.MoveStartY), std::pair(c.mx, c.my)) << c.x;
    EXPECT_EQ(std::pair(m.TargetX, m.TargetY), std::pair(c.tx, c.ty)) << c.x;
    EXPECT_EQ(m.MoveStart, FrameNow);
    EXPECT_EQ(m.Action, 1);
    EXPECT_EQ(m.Direction, c.dir) << c.x;
  }
}

// The distance covered is split by each axis's share of the whole way. For (300, 400) the length
// is 500, and 1000 ms cover 130 pixels, so x gains 130 * 300 / 500 = 78 and y gains 130 * 400 /
// 500 = 104.
TEST_F(MapCharCases, DiagonalWalksShareTheSpeedBetweenTheAxes) {
  const struct {
    int32_t tx, ty;
    uint32_t after;
    int32_t x, y;
    uint8_t dir;
  } cases[] = {
      {2300, 2400, 1000, 2078, 2104, 5},  // 500 long: 130 pixels along it
      {2300, 2400, 2000, 2156, 2208, 5},
      {2300, 2400, 5000, 2300, 2400, 5},  // clamped on both axes
      {1700, 1600, 1000, 1922, 1896, 1},
      {2000, 1000, 500, 2000, 1935, 0},   // the odd sum's extra pixel stops at the target column
  };
  for (const auto& c : cases) {
    Tgk_Man& m = Man(20);
    // Fixes the start time of the walk, because PlaceAt and WalkTo take it from the clock. The
    // second call then sets the exact time that has passed.
    At(50000);
    m.PlaceAt(2000, 2000, 4);
    m.WalkTo(c.tx, c.ty);
    EXPECT_EQ(m.Direction, c.dir) << c.tx << "," << c.ty;
    At(50000 + c.after);
    // One step after the whole time has to land on the right point, so the result does not depend
    // on how many steps were made on the way. In the last row 500 ms cover 65 pixels and end at y
    // 1935; the sum with x 2000 is odd, but x must not pass the target column.
    m.Step();
    EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(c.x, c.y)) << c.tx << "," << c.ty << " after " << c.after;
  }
}

// A frame advances only when more than the frame time has passed, and what counts as the frame
// time depends on the action: standing adds 50 to the stored duration, walking uses the interval
// of the speed value instead, and other states use the stored duration as it is.
TEST_F(MapCharCases, AnimationFramesAdvanceByTheFrameTimeOfTheState) {
  const struct {
    const char* name;
    uint8_t action;
    uint16_t duration;
    uint32_t frameTime;
  } cases[] = {
      {"standing", 0, 100, 150},   // frame duration + 50
      {"walking", 1, 100, 65},     // the walk frame interval of speed value 30
      {"circling", 6, 90, 90},     // any other state: the frame duration
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tgk_Man& m = Man(20);
    m.SetSpeed(30);
    m.PlaceAt(100, 100, 4);
    // The walk has to outlast all three steps below; if it ended early, the character would stand
    // and use the standing frame time.
    if (c.action == 1) m.WalkTo(5000 - 2002, 100);  // a long walk inside the box
    // Set after the placing and the walk, because PlaceAt itself writes the action, the frame
    // duration and the frame count.
    m.Action = c.action;
    m.FrameDuration = c.duration;
    m.FrameCount = 8;
    // Two frames before the count of 8, so one advance reaches the last frame, 7, and the next one
    // wraps to 0.
    m.AnimFrame = 6;
    const uint32_t t = FrameNow;
    m.AnimFrameTick = t;
    At(t + c.frameTime);
    m.Step();
    EXPECT_EQ(m.AnimFrame, 6);
    At(t + c.frameTime + 1);
    m.Step();
    EXPECT_EQ(m.AnimFrame, 7);
    EXPECT_EQ(m.AnimFrameTick, FrameNow);
    At(FrameNow + c.frameTime + 1);
    m.Step();
    EXPECT_EQ(m.AnimFrame, 0) << "wraps at the frame count";
    roster.RemoveMan(20);
  }
  // The leap in the map step: 50 ms.
  Tgk_Man& m = Man(21);
  m.PlaceAt(100, 100, 4);
  // The leap has a fixed frame time of its own; the stored duration plays no part in the 50 and 51
  // ms checks.
  m.LeapTo(100, 100, 400, 100);
  m.AnimFrame = 1;
  const uint32_t t = FrameNow;
  m.AnimFrameTick = t;
  At(t + 50);
  m.Step();
  EXPECT_EQ(m.AnimFrame, 1);
  At(t + 51);
  m.Step();
  EXPECT_EQ(m.AnimFrame, 2);
}

// Stopping passes on to the cart, escort, pet and led mount, but not to the third and fourth
// followers. A follower is stopped when its state is 0 and its target is its own place.
TEST_F(MapCharCases, AnotherCharacterStoppingStopsItsCartsPetAndLedMount) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(1000, 1000, 4);
  m.AttachCart(1);
  m.AttachEscort(2, "e");
  m.AttachThird(3);
  m.AttachFourth(4);
  m.ShowPet(5, "p");
  m.Mount(1);
  m.WalkTo(2000, 1000);
  At(FrameNow + 1000);
  m.Step();
  // Reads the place reached during the walk, which is where the stop has to pin the target and the
  // walk start.
  const int32_t x = m.GetX();
  ASSERT_GT(x, 1000);
  // Empties the messages sent so far, so the check at the end sees only what StopHere itself
  // sends.
  Drain();
  m.StopHere();
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(std::pair(m.TargetX, m.TargetY), std::pair(x, 1000));
  EXPECT_EQ(std::pair(m.MoveStartX, m.MoveStartY), std::pair(x, 1000));
  EXPECT_EQ(m.MoveStart, FrameNow);
  const MapFollower* stopped[] = {m.Cart.get(), m.Escort.get(), m.Pet.get(), m.Horse.get()};
  for (const MapFollower* f : stopped) {
    EXPECT_EQ(f->State, 0);
    EXPECT_EQ(std::pair(f->TargetX, f->TargetY), std::pair(f->X, f->Y));
  }
  // The third and fourth followers keep following.
  EXPECT_NE(m.Third->State, 0);
  EXPECT_NE(m.Fourth->State, 0);
  EXPECT_TRUE(Drain().empty()) << "only the own character reports its stop";
}

// On a ship the deck position moves with the same speed and direction rules as on the map, but the
// map position and the followers stay as they are.
TEST_F(MapCharCases, DeckWalksMoveTheDeckPositionOnly) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(700, 700, 4);
  m.AttachCart(1);
  m.DeckX = 0;
  m.DeckY = 0;
  At(60000);
  m.WalkToOnDeck(1000, 0);
  EXPECT_EQ(m.Action, 1);
  EXPECT_EQ(m.Direction, 6);
  EXPECT_EQ(m.Cart->State, 0) << "followers are not told";
  At(61000);
  m.StepOnDeck();
  // One second at the speed of a newly added character, the same 130 pixels as on the map.
  EXPECT_EQ(std::pair(m.DeckX, m.DeckY), std::pair(130, 0));
  EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(700, 700));
  // Twenty seconds would cover far more than the 1000 pixels, so the position stops at the target
  // and the character stands.
  At(80000);
  m.StepOnDeck();
  EXPECT_EQ(m.DeckX, 1000);
  EXPECT_EQ(m.Action, 0);
  // Out of the box: the deck position jumps to the target.
  m.WalkToOnDeck(5000, 0);
  At(80001);
  m.StepOnDeck();
  EXPECT_EQ(m.DeckX, 5000);
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.GetX(), 700);
  // Leaps do nothing on the deck; a bubble still expires.
  m.Action = 4;
  m.BubbleShown = 1;
  m.BubbleText = "hi";
  m.BubbleStartTick = FrameNow;
  // The text is cleared together with the flag, so no old line is left in the record of a bubble
  // that has gone.
  At(FrameNow + 2001);
  m.StepOnDeck();
  EXPECT_EQ(m.DeckX, 5000);
  EXPECT_EQ(m.BubbleShown, 0);
  EXPECT_EQ(m.BubbleText, "");
}

// Look-ups answer unknown ids and indexes outside the list with -1, a null pointer or an empty
// name, so callers have to test the result. The own walk direction is -1 whenever the own
// character is not walking.
TEST_F(MapCharCases, RosterLookUpsAndTheOwnWalkDirection) {
  EXPECT_EQ(roster.GetOwnWalkDirection(), -1);
  Own().PlaceAt(1000, 1000, 4);
  Own().WalkTo(1000, 500);
  EXPECT_EQ(roster.GetOwnWalkDirection(), 0);
  Own().WalkTo(500, 1500);
  EXPECT_EQ(roster.GetOwnWalkDirection(), 3);
  Own().StopHere();
  EXPECT_EQ(roster.GetOwnWalkDirection(), -1);

  const int a = roster.AddMan(20);
  // Adding an id that is already there returns its index and adds no second character; the count
  // of 2 is the own character and this one.
  EXPECT_EQ(roster.AddMan(20), a);
  EXPECT_EQ(roster.LiveCount(), 2);
  EXPECT_EQ(roster.IndexOfId(21), -1);
  EXPECT_EQ(roster.GetByIndex(-1), nullptr);
  // Count is one past the last index, so it is the first index that must give null.
  EXPECT_EQ(roster.GetByIndex(roster.Count()), nullptr);
  roster.RemoveMan(21);
  EXPECT_EQ(roster.LiveCount(), 2);

  // Names of factions and organisations, empty for unknown ids.
  FactionTable = new Tgk_FactionManager();
  OrgTable = new Tgk_OrgManager();
  FactionTable->GetByIndex(FactionTable->AddFaction(150))->SetName("north");
  OrgTable->GetByIndex(OrgTable->AddOrg(34))->SetName("guild");
  EXPECT_EQ(Tgk_ManManager::GetFactionName(150), "north");
  EXPECT_EQ(Tgk_ManManager::GetFactionName(151), "");
  EXPECT_EQ(Tgk_ManManager::GetOrgName(34), "guild");
  EXPECT_EQ(Tgk_ManManager::GetOrgName(35), "");
  Tgk_Player& onMap = *roster.GetById(20)->Player();
  onMap.FactionId = 150;
  onMap.OrgId = 34;
  // This player is known but not on the map. The refresh has to reach the records of both.
  Tgk_Player& known = *players.GetByIndex(players.AddPlayer(900));
  known.FactionId = 150;
  known.OrgId = 35;
  // An old name that must be cleared: organisation 35 is not in the table, and the name would
  // otherwise outlive it.
  known.OrgName = "old";
  roster.RefreshFactionNames();
  roster.RefreshOrgNames();
  EXPECT_EQ(onMap.FactionName, "north");
  EXPECT_EQ(known.FactionName, "north");
  EXPECT_EQ(onMap.OrgName, "guild");
  EXPECT_EQ(known.OrgName, "") << "an organisation no longer in the table";
  delete FactionTable;
  FactionTable = nullptr;
  delete OrgTable;
  OrgTable = nullptr;
}

// The fast speed is chosen when a character is added, not when its speed is read. Changing the
// mode therefore has no effect on characters already in the roster, only on those added
// afterwards.
TEST_F(MapCharCases, GameMastersSeeTheirStaffWalkFast) {
  GameMasterMode = 1;  // the own role record's game-master flag
  for (int32_t id : {341, 342, 345, 347, 1020, 1050, 1051, 1066, 1069})
    EXPECT_EQ(Man(id).GetSpeed(), 1000) << id;
  for (int32_t id : {343, 1021, 1067}) EXPECT_EQ(Man(id).GetSpeed(), 260) << id;
  GameMasterMode = 0;
  EXPECT_EQ(Man(1069).GetSpeed(), 1000) << "already added";
  // Only adding the character again lets it take the speed of the current mode.
  roster.RemoveMan(1069);
  EXPECT_EQ(Man(1069).GetSpeed(), 260);
}

// The name has to be walked character by character, not searched byte by byte. In \xB0\xA1\x40 the
// bytes A1 40 do stand next to each other, but A1 belongs to the character begun by B0 and 40 is a
// character of its own, so nothing is replaced.
TEST_F(MapCharCases, ShownPlayerNamesReplaceEveryWholeA140) {
  const int i = players.AddPlayer(500);
  const struct {
    std::string name, shown;
  } shown[] = {
      {"a\xA1\x40" "b\xA1\x40", "a\xA1\xB7" "b\xA1\xB7"},  // also in the middle
      {"\xA1\x40", "\xA1\xB7"},
      {"\xB0\xA1\x40", "\xB0\xA1\x40"},                  // A1 as a trail byte: another character
      {"\xA1\x41", "\xA1\x41"},
      {"ab", "ab"},
  };
  for (const auto& c : shown) {
    players.GetByIndex(i)->Name = c.name;
    EXPECT_EQ(players.GetByIndex(i)->GetShownName(), c.shown) << testing::PrintToString(c.name);
  }
}

// A tint can come from a bit in TintBits, a bit in StatusCode or a non-zero status effect. With a
// single source active, the choice must be that source's tint; bit 4 of TintBits gives 0, the same
// value as no tint.
TEST_F(MapCharCases, EachTintSourceAloneGivesItsTint) {
  enum Src { TintBit, StatusBit, Effect };
  const struct {
    Src src;
    int n;
    int32_t tint;
  } cases[] = {{TintBit, 0, 2},   {TintBit, 1, 7},   {TintBit, 2, 3},   {TintBit, 3, 5},   {TintBit, 4, 0},
               {TintBit, 5, 1},   {TintBit, 6, 10},  {TintBit, 7, 4},   {StatusBit, 6, 6}, {StatusBit, 7, 9},
               {Effect, 0, 28},   {Effect, 1, 24},   {Effect, 2, 7},    {Effect, 3, 1},    {Effect, 4, 26},
               {Effect, 5, 27},   {Effect, 6, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.src << " " << c.n);
    Tgk_Man& m = Man(20);
    switch (c.src) {
      case TintBit:
        m.TintBits = static_cast<uint8_t>(1u << c.n);
        break;
      case StatusBit:
        m.StatusCode = static_cast<uint8_t>(1u << c.n);
        break;
      case Effect:
        // Sets the effect to 3 here and to 1 further down; both count as active.
        m.StatusEffects[static_cast<size_t>(c.n)] = 3;
        break;
    }
    EXPECT_EQ(m.ChooseTint(false), c.tint);
    // Status effects are not counted on the deck.
    EXPECT_EQ(m.ChooseTint(true), c.src == Effect ? 0 : c.tint);
    // A fresh character per row clears the other sources and the place reached in the rotation.
    roster.RemoveMan(20);
  }
  // Three sources in list order (tint bits, status bits, effects); after the
  // last the first comes back.
  Tgk_Man& m = Man(21);
  m.TintBits = 0x04;        // 3
  m.StatusCode = 0x40;      // 6
  m.StatusEffects[6] = 1;   // 25
  const struct {
    uint32_t at;
    int32_t tint;
  } steps[] = {{200000, 3}, {202001, 6}, {204002, 25}, {206003, 3}};
  for (const auto& st : steps) {
    At(st.at);
    EXPECT_EQ(m.ChooseTint(false), st.tint) << st.at;
  }
}

// WornList returns the three worn items to draw and may change the tint it is given. A hidden
// weapon is not left out but replaced by -2 stored as uint16_t, which is 65534. Faction 10 shows
// its weapon only with mark 1 and faction 19 with mark 2, while factions 11 and 0 show it here
// with mark 0.
TEST_F(MapCharCases, TheWornListHidesSomeFactionsWeaponsAndDimsOneRobeAtNight) {
  const struct {
    uint16_t faction;
    uint8_t mark;
    bool weaponShown;
  } factions[] = {{10, 1, true}, {10, 0, false}, {10, 2, false}, {19, 2, true},
                  {19, 1, false}, {11, 0, true},  {0, 0, true}};
  Tgk_Man& m = Man(20);
  m.Worn[0].ItemId = 1001;
  m.Worn[1].ItemId = 1003;
  m.Worn[2].ItemId = 1006;
  for (const auto& c : factions) {
    m.Player()->FactionId = c.faction;
    m.FactionMark = c.mark;
    // The tint is passed by reference, so 4 has to come back unchanged from the rows that only
    // concern the weapon.
    int32_t tint = 4;
    const std::array<uint16_t, 3> worn = m.WornList(tint);
    EXPECT_EQ(worn[0], c.weaponShown ? 1001 : static_cast<uint16_t>(-2)) << c.faction << "/" << int{c.mark};
    EXPECT_EQ(worn[1], 1003);
    EXPECT_EQ(worn[2], 1006);
    EXPECT_EQ(tint, 4);
  }
  // Faction 0 takes the weapon rule out of play, so only the robe decides the tint now. It turns
  // to 10 at hours 0 and 2 and stays 4 at hours 3 and 11.
  m.Player()->FactionId = 0;
  m.Worn[1].ItemId = 27068;
  for (const auto& [hour, tint] : {std::pair{0, 10}, {2, 10}, {3, 4}, {11, 4}}) {
    scene.ClockHour = static_cast<uint8_t>(hour);
    int32_t t = 4;
    m.WornList(t);
    EXPECT_EQ(t, tint) << "hour " << hour;
  }
}

// A new leg moves to the next of eight ring points, 7 going back to 0, and climbs by 2. Scene
// kinds 0 and 8 stop at height 70, kinds 1 and 6 at 90. From 69 the climb would give 71, which is
// cut to 70. Reaching the cap also sets the speed to 100; below it, the speed of 255 stays.
TEST_F(MapCharCases, CirclingLegsClimbToTheCapOfTheSceneKind) {
  const struct {
    int32_t sceneKind;
    uint8_t step, height;
    uint8_t nextStep, nextHeight, speed, direction;
  } legs[] = {
      {0, 7, 0, 0, 2, 255, 4},   {0, 3, 10, 4, 12, 255, 0},  {0, 5, 68, 6, 70, 100, 2}, {0, 5, 69, 6, 70, 100, 2},
      {8, 1, 68, 2, 70, 100, 6}, {1, 2, 68, 3, 70, 255, 7},  {1, 2, 88, 3, 90, 100, 7}, {6, 6, 89, 7, 90, 100, 3},
      {2, 0, 95, 1, 97, 255, 5},  // other kinds: no cap
  };
  for (const auto& c : legs) {
    SCOPED_TRACE(testing::Message() << "kind " << c.sceneKind << " step " << int{c.step} << " height "
                                    << int{c.height});
    scene.SceneKind = c.sceneKind;
    const int index = roster.AddMan(20);
    Tgk_Man& m = *roster.GetByIndex(index);
    m.PlaceAt(1000, 1000, 4);
    // Asserted because the target checks below read the ring points that this call fills in.
    ASSERT_TRUE(roster.SetRingPoints(index, 970, 1000));
    m.Action = 6;
    m.Circling = 1;
    m.CirclingStep = c.step;
    m.CirclingHeight = c.height;
    m.CirclingSpeed = 255;
    At(FrameNow + 10);
    // No time passes, so the step can only begin the leg; the position check at the end of the
    // loop relies on that.
    m.StepCircling(0);  // start and target coincide: the next leg begins
    EXPECT_EQ(m.CirclingStep, c.nextStep);
    EXPECT_EQ(m.CirclingHeight, c.nextHeight);
    EXPECT_EQ(m.CirclingSpeed, c.speed);
    EXPECT_EQ(m.Direction, c.direction);
    EXPECT_EQ(m.TargetX, m.CircleX[c.nextStep]);
    // The ring points lie at ground level. Screen y grows downwards, so the height is subtracted
    // to lift the target.
    EXPECT_EQ(m.TargetY, m.CircleY[c.nextStep] - c.nextHeight);
    EXPECT_EQ(std::pair(m.MoveStartX, m.MoveStartY), std::pair(1000, 1000));
    EXPECT_EQ(m.MoveStart, FrameNow);
    EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(1000, 1000)) << "nothing moves in that step";
    roster.RemoveMan(20);
  }
}

// The speed falls in stages as the circle rises, judged by the height after the climb of 2. For
// kinds 0 and 8 the heights 20, 40 and 70 give 205, 160 and 100; for kinds 1 and 6 the stages come
// at 30, 60 and 90. That is why kind 6 at a new height of 20 still flies at 255.
TEST_F(MapCharCases, ArrivingOnACirclingLegSetsTheSpeedByTheNewHeight) {
  const struct {
    int32_t sceneKind;
    uint8_t height, speed;
  } cases[] = {{0, 18, 205}, {0, 38, 160}, {0, 68, 100}, {0, 10, 255}, {8, 38, 160},
               {1, 28, 205}, {1, 58, 160}, {1, 88, 100}, {6, 18, 255}, {2, 38, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.sceneKind << " height " << int{c.height});
    scene.SceneKind = c.sceneKind;
    const int index = roster.AddMan(20);
    Tgk_Man& m = *roster.GetByIndex(index);
    m.PlaceAt(1000, 1000, 4);
    ASSERT_TRUE(roster.SetRingPoints(index, 970, 1000));
    m.Action = 6;
    m.Circling = 1;
    m.CirclingStep = 2;
    m.CirclingHeight = c.height;
    m.CirclingSpeed = 255;
    // Ten pixels, well within the step of 1000 below, so the leg ends and the next one begins in
    // the same call.
    m.TargetX = 1010;  // a short leg that one long step finishes
    m.TargetY = 1000;
    m.MoveStartX = 1000;
    m.MoveStartY = 1000;
    m.StepCircling(1000);
    EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(1010, 1000));
    EXPECT_EQ(m.CirclingStep, 3);
    EXPECT_EQ(m.CirclingHeight, c.height + 2);
    EXPECT_EQ(m.CirclingSpeed, c.speed);
    EXPECT_EQ(m.TargetX, m.CircleX[3]);
    roster.RemoveMan(20);
  }
}

// When the landing leg reaches its target, the circling state, the landing flag and the height are
// all cleared and the character stands. Only the own character sends a command about it.
TEST_F(MapCharCases, TheLandingLegEndsTheCircling) {
  // Another character: the roster ends its circling.
  const int index = roster.AddMan(20);
  Tgk_Man& m = *roster.GetByIndex(index);
  m.PlaceAt(1000, 1000, 4);
  ASSERT_TRUE(roster.SetRingPoints(index, 970, 1000));
  m.Action = 6;
  m.Circling = 1;
  m.Landing = 1;
  // 2 is the circling bit. The other bit stands for an unrelated effect that the landing must
  // leave running.
  m.EffectBits = 2 | 4;
  m.CirclingSpeed = 100;
  m.CirclingHeight = 40;
  m.MoveStartX = 1000;
  m.MoveStartY = 960;
  // The character starts 40 pixels above its landing point, matching the height of 40.
  m.SetY(960);
  m.TargetX = 1000;
  m.TargetY = 1000;
  Drain();
  m.StepCircling(2000);
  EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(1000, 1000));
  EXPECT_EQ(m.EffectBits, 4) << "only the circling bit goes";
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.Circling, 0);
  EXPECT_EQ(m.Landing, 0);
  EXPECT_EQ(m.CirclingHeight, 0);
  EXPECT_TRUE(Drain().empty());

  // The own character landing at speed 100 tells the server (one role command).
  Tgk_Man& own = Own();
  own.PlaceAt(2000, 1960, 4);
  own.Action = 6;
  own.Circling = 1;
  own.Landing = 1;
  own.EffectBits = 2;
  own.CirclingSpeed = 100;
  // The target and walk start are written after PlaceAt, which sets both to the place it is given.
  own.TargetX = 2000;
  own.TargetY = 2000;
  own.MoveStartX = 2000;
  own.MoveStartY = 1960;
  own.StepCircling(2000);
  EXPECT_EQ(own.EffectBits & 2, 0);
  EXPECT_EQ(own.Action, 0);
  EXPECT_EQ(Drain().size(), 1u);
}

// StartHitEffectA and StartHitEffectB take a roster index, while StartMarkEffect takes a character
// id. The three share one frame time field, so the last call decides it.
TEST_F(MapCharCases, TimedEffectsTakeTheVariantAndTheirFrameTimes) {
  const int index = roster.AddMan(20);
  Tgk_Man& m = *roster.GetByIndex(index);
  const struct {
    int32_t variant;
    uint8_t frameA, frameB;
  } cases[] = {{0, 180, 77}, {1, 250, 80}, {2, 180, 80}, {4, 180, 80}, {5, 180, 77}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    roster.HitEffectVariant = c.variant;
    // A value none of the effects uses. If it is still there after the call, the frame time was
    // kept.
    m.EffectFrameTime = 77;
    At(FrameNow + 5);
    roster.StartHitEffectB(index);
    EXPECT_EQ(m.EffectBits & 16, 16);
    EXPECT_EQ(m.EffectFrameTime, c.frameB) << "variants 1..4 step every 80 ms, others keep theirs";
    EXPECT_EQ(m.EffectKind, c.variant);
    EXPECT_EQ(m.EffectStartTick, FrameNow);
    roster.StartHitEffectA(index);
    EXPECT_EQ(m.EffectFrameTime, c.frameA);
    EXPECT_EQ(m.EffectKind, c.variant);
    roster.StartMarkEffect(20);
    EXPECT_EQ(m.EffectFrameTime, 180);
    // Each start adds its own bit and leaves the others set, so after three starts all three bits
    // are present.
    EXPECT_EQ(m.EffectBits, 1 | 4 | 16);
    // Cleared by hand, because the same character is used for the next row.
    m.EffectBits = 0;
  }
  roster.HitEffectVariant = 0;
}

// The list entry holds the y by which an object is sorted, which is not always its own y. A
// circling character adds its height, 300 + 5 = 305, but low on the ring with its circle picture
// shown it counts as 30 pixels higher, 270. At height 10 the circle no longer matters: 310.
TEST_F(MapCharCases, CollectedDepthOfCirclersShipsCrewAndEveryFollower) {
  Own().MapNumber = 5;
  Own().SetPosition(-5000, -5000);  // off the view
  // Finds an entry by the address of its object and returns null if the object was not collected,
  // which is the expected answer for the crew of another's ship.
  const auto entryOf = [&](const void* object) -> const Tgk_MapCtrl::DrawEntry* {
    for (int32_t i = 0; i < view.DrawCount; ++i)
      if (view.DrawList[i].Object == object) return &view.DrawList[i];
    return nullptr;
  };
  const struct {
    const char* name;
    uint8_t bits, picture, height;
    uint8_t aboard;
    int32_t ship;
    bool collected;
    int32_t depthY;
  } cases[] = {
      {"standing", 0, 0, 0, 0, 0, true, 300},
      {"circling low with its circle", 2, 1, 5, 0, 0, true, 270},
      {"circling at height 10", 2, 1, 10, 0, 0, true, 310},
      {"circling low without its circle", 2, 0, 5, 0, 0, true, 305},
      {"a height but not circling", 0, 1, 5, 0, 0, true, 300},
      {"aboard another's ship", 0, 0, 0, 1, 99, false, 0},
      {"aboard its own ship", 0, 0, 0, 1, 20, true, 300},
      {"a ship id but not aboard", 0, 0, 0, 0, 99, true, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tgk_Man& m = Man(20);
    m.MapNumber = 5;
    m.SetPosition(400, 300);
    m.EffectBits = c.bits;
    m.CirclingPictureShown = c.picture;
    m.CirclingHeight = c.height;
    m.AboardShip = c.aboard;
    m.ShipId = c.ship;
    view.ClearDrawList();
    roster.CollectForDrawing(0, 0);
    const auto* e = entryOf(&m);
    // Compares presence with expectation in both directions, so a character that should be missing
    // fails the row as well.
    ASSERT_EQ(e != nullptr, c.collected);
    if (e != nullptr) {
      EXPECT_EQ(e->X, 400);
      EXPECT_EQ(e->Y, c.depthY);
      EXPECT_EQ(e->Element, 0);
    }
    roster.RemoveMan(20);
  }
  // Every follower at its own place; a led mount too.
  Tgk_Man& m = Man(21);
  m.MapNumber = 5;
  m.PlaceAt(400, 300, 4);
  m.AttachEscort(2, "e");
  m.AttachThird(3);
  m.AttachFourth(4);
  m.ShowPet(5, "p");
  m.Mount(1);
  const MapFollower* followers[] = {m.Escort.get(), m.Third.get(), m.Fourth.get(), m.Pet.get(), m.Horse.get()};
  int32_t k = 0;
  for (const MapFollower* f : followers) {
    // The pointers are const only for the list above; the followers themselves are not, so writing
    // through the cast is allowed. Each gets a place of its own, such as (100, 200) and (110,
    // 201), so mixed-up entries would show.
    const_cast<MapFollower*>(f)->X = 100 + 10 * k;
    const_cast<MapFollower*>(f)->Y = 200 + k;
    ++k;
  }
  view.ClearDrawList();
  roster.CollectForDrawing(0, 0);
  // The character and its five followers. The own character stands off the view, so it adds
  // nothing.
  EXPECT_EQ(view.DrawCount, 6);
  k = 0;
  for (const MapFollower* f : followers) {
    const auto* e = entryOf(f);
    ASSERT_NE(e, nullptr) << k;
    EXPECT_EQ(std::pair(e->X, e->Y), std::pair(100 + 10 * k, 200 + k)) << k;
    ++k;
  }
}

// What counts as reachable depends on the scene kind: ground maps use 16-pixel cells and a limit
// on the row distance, scene maps a 20-pixel grid. The finders are emptied first, so none from
// elsewhere takes part.
TEST_F(MapCharCases, ReachOnScenesAndRowDistances) {
  PathFinders.fill(nullptr);
  // Centre of a cell in pixels, so that a position lies clearly inside the cell meant: cell 50
  // gives 808 here and cell 10 gives 210 on the scene grid.
  const auto centre16 = [](int32_t cell) { return cell * 16 + 8; };
  const auto centre20 = [](int32_t cell) { return cell * 20 + 10; };
  Own().MapNumber = 100;
  Tgk_Man& other = Man(20);
  other.MapNumber = 100;
  // Ground map rows: 32 apart is accepted and flooded, 33 never.
  const struct {
    int32_t rows;
    bool reached;
  } rows[] = {{30, true}, {33, false}, {40, false}};
  for (const auto& c : rows) {
    Own().SetPosition(centre16(50), centre16(50));
    other.SetPosition(centre16(52), centre16(50 + c.rows));
    EXPECT_EQ(roster.CanReachMan(20), c.reached) << c.rows << " rows";
  }
  // A scene map tests its 20-pixel grid, row first.
  scene.SceneKind = 1;
  sceneMap.SetWalkGrid(100, 100);
  Own().SetPosition(centre20(10), centre20(10));
  other.SetPosition(centre20(20), centre20(12));
  EXPECT_TRUE(roster.CanReachMan(20));
  // The wall covers all 100 rows, so there is no way around it from column 10 to column 20.
  for (int32_t r = 0; r < 100; ++r) sceneMap.SetBlocked(r, 15, true);  // a wall down column 15
  EXPECT_FALSE(roster.CanReachMan(20));
  // Column 14 is on the near side of the wall. The way down to row 40 is free, so it is the wall
  // and not the distance that refused the target before.
  other.SetPosition(centre20(14), centre20(40));  // same side, 30 rows down
  EXPECT_TRUE(roster.CanReachMan(20));
  // Battle scenes have no reach at all.
  scene.SceneKind = 2;
  // Both stand on the same point, the easiest case there is, and it is still refused.
  other.SetPosition(Own().GetX(), Own().GetY());
  EXPECT_FALSE(roster.CanReachMan(20));
  scene.SceneKind = 0;
}

// On map 6457 a click is ignored while the walking flag is 0: no walk, no new target and no
// message. The flag is read at the click, so setting it lets the very next click through.
TEST_F(MapCharCases, GroundClicksOnTheContestMapWaitForItsWalkingFlag) {
  Tgk_FindPath finder;
  finder.SetSize(51, 39);
  finder.SetNodePool(360);
  // The finder lives on this test's stack, so the table must be emptied again before the test
  // ends.
  PathFinders[0] = &finder;
  view.OriginX = 800;  // both points inside the planning window
  view.OriginY = 800;
  Own().MapNumber = 6457;
  Own().PlaceAt(1000, 1000, 4);
  Drain();
  role.ContestWalking = 0;
  roster.ClickWalkGroundMap(1100, 1000);
  EXPECT_EQ(Own().Action, 0);
  EXPECT_EQ(Own().TargetX, 1000);
  EXPECT_TRUE(Drain().empty());
  role.ContestWalking = 1;
  roster.ClickWalkGroundMap(1100, 1000);
  EXPECT_EQ(Own().TargetX, 1100);
  EXPECT_EQ(Own().Action, 1);
  // Another map never waits.
  role.ContestWalking = 0;
  Own().MapNumber = 6458;
  // Placing the character ends the first walk and takes its target away; 1100 can then only come
  // from the new click.
  Own().PlaceAt(1000, 1000, 4);
  At(FrameNow + 601);
  roster.ClickWalkGroundMap(1100, 1000);
  EXPECT_EQ(Own().TargetX, 1100);
  PathFinders.fill(nullptr);
}

// The update is a fixed record of 48 bytes with two-byte numbers stored low byte first. Names have
// a length byte in front of them, and the loader removes exactly the record from the front of the
// text it is given.
TEST_F(MapCharCases, EveryFieldOfTheAppearanceUpdateAtItsOffset) {
  const auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  std::string u(48, '\0');
  u.replace(0, 2, le16(1234));
  u.replace(2, 2, le16(2345));
  u[4] = 7;
  u.replace(5, 2, le16(3001));
  u.replace(7, 2, le16(3003));
  u.replace(9, 2, le16(3006));
  // The value is stored 2000 higher than it is meant, so 2400 is read as 400.
  u.replace(11, 2, le16(2400));
  u[13] = 2;
  u[14] = 5;
  u[15] = 0x21;
  u[16] = 3;
  u[17] = 42;
  u.replace(18, 2, le16(11));
  u[20] = 4;  // timed state: kind 3
  u.replace(21, 2, le16(12));
  u[23] = 4;
  u.replace(24, 4, "ward");
  u.replace(34, 2, le16(13));
  u[36] = 3;
  u.replace(37, 3, "dog");
  // The last byte is a speed value, not a speed: 30 reads back as 400.
  u[47] = 30;
  Tgk_Man& m = Man(20);
  // Text behind the record belongs to whatever is read next and has to be left untouched.
  std::string text = u + "next";
  m.LoadAppearanceUpdate(text);
  EXPECT_EQ(text, "next");
  EXPECT_EQ(std::pair(m.GetX(), m.GetY()), std::pair(1234, 2345));
  EXPECT_EQ(m.Direction, 7);
  EXPECT_EQ(m.Worn[0].ItemId, 3001);
  EXPECT_EQ(m.Worn[1].ItemId, 3003);
  EXPECT_EQ(m.Worn[2].ItemId, 3006);
  EXPECT_EQ(m.EvilValue, 400);
  EXPECT_EQ(m.RedNameValue, 2);
  EXPECT_EQ(m.StatusCode, 5);
  EXPECT_EQ(m.TintBits, 0x21);
  EXPECT_EQ(m.FactionMark, 3);
  EXPECT_EQ(m.LifeSkillTitle, 42);
  ASSERT_NE(m.Cart, nullptr);
  EXPECT_EQ(m.Cart->Kind, 11);
  // The record value 4 is not the kind itself; it stands for kind 3, as item 37004 does in the
  // timed state test.
  EXPECT_EQ(m.TimedStateKind, 3);
  ASSERT_NE(m.Escort, nullptr);
  EXPECT_EQ(m.Escort->Kind, 12);
  EXPECT_EQ(m.Escort->Name, "ward");
  ASSERT_NE(m.Pet, nullptr);
  EXPECT_EQ(m.Pet->Name, "dog");
  EXPECT_EQ(m.GetSpeed(), 400);
  EXPECT_EQ(m.Action, 0);

  // Zero kinds attach nothing; the own character takes no timed state from
  // a record.
  std::string plain(48, '\0');
  plain[20] = 1;
  plain[47] = 20;
  Own().TimedStateKind = 0;
  // Works on a copy, because loading uses up the text and the same record is loaded again for the
  // other character.
  std::string ownText = plain;
  Own().LoadAppearanceUpdate(ownText);
  EXPECT_EQ(Own().TimedStateKind, 0);
  EXPECT_EQ(Own().Cart, nullptr);
  EXPECT_EQ(Own().Escort, nullptr);
  EXPECT_EQ(Own().Pet, nullptr);
  Tgk_Man& other = Man(21);
  std::string otherText = plain;
  other.LoadAppearanceUpdate(otherText);
  EXPECT_EQ(other.TimedStateKind, 1);
  EXPECT_EQ(other.TimedStateStart, FrameNow);
  EXPECT_EQ(other.Cart, nullptr);
}

// A counter moves only when more than its interval has passed since its own tick. Title counters
// also need a holder: the one with holder id 0 stays at 7 throughout, while 12 goes back to 5.
TEST_F(MapCharCases, MarkCountersStepAndWrapOnTheirClocks) {
  // Six-step: every 200 ms, 0..5.  Four-step: every 200 ms, 0..3.
  roster.SixStep = 5;
  roster.FourStep = 3;
  roster.SixStepTick = roster.FourStepTick = 10000;
  roster.TitleTicks = {10000, 10000, 10000};
  roster.TitleCounters = {12, 7, 5};
  players.TitleHolderIds = {31, 0, 33};
  At(10200);
  roster.Update();
  EXPECT_EQ(roster.SixStep, 5) << "200 ms are not more than 200";
  EXPECT_EQ(roster.FourStep, 3);
  EXPECT_EQ(roster.TitleCounters, (std::array<int32_t, 3>{12, 7, 5}));
  At(10201);
  roster.Update();
  EXPECT_EQ(roster.SixStep, 0);
  EXPECT_EQ(roster.FourStep, 0);
  // Title counters run only for a holder; past 12 they restart at 5.
  EXPECT_EQ(roster.TitleCounters, (std::array<int32_t, 3>{5, 7, 6}));
  // 201 ms after the last advance, not after the first tick. It shows that each advance has moved
  // the tick on.
  At(10402);
  roster.Update();
  EXPECT_EQ(roster.SixStep, 1);
  EXPECT_EQ(roster.FourStep, 1);
  EXPECT_EQ(roster.TitleCounters, (std::array<int32_t, 3>{6, 7, 7}));
  // The ranking counter stands still while the ranking has no head.
  RankEntry.CharacterId = 0;
  roster.RankingCounter = 4;
  At(20000);
  roster.Update();
  EXPECT_EQ(roster.RankingCounter, 4);
  players.TitleHolderIds = {};
}

// Drawing is what advances the icon, so a character that is not drawn keeps its frame. The number
// of frames depends on the status code, from 2 for code 13 to 6 for code 2.
TEST_F(MapCharCases, StatusIconFramesAdvanceEvery240MsAndWrapAtTheirCount) {
  Surface display(800, 600);
  const struct {
    uint8_t code;
    int32_t frames;
  } cases[] = {{2, 6}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {11, 3}, {13, 2}, {15, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.code});
    Tgk_Man& m = Man(20);
    m.SetPosition(400, 300);
    m.StatusCode = c.code;
    // Two frames before the count, so the first advance reaches the last frame and the second one
    // wraps.
    m.StatusIconFrame = c.frames - 2;
    uint32_t t = FrameNow;
    m.StatusIconFrameTick = t;
    At(t + 240);
    m.DrawStatusIcon(display, 0, 0);
    EXPECT_EQ(m.StatusIconFrame, c.frames - 2) << "240 ms are not more than 240";
    At(t + 241);
    m.DrawStatusIcon(display, 0, 0);
    EXPECT_EQ(m.StatusIconFrame, c.frames - 1);
    EXPECT_EQ(m.StatusIconFrameTick, FrameNow);
    At(FrameNow + 241);
    m.DrawStatusIcon(display, 0, 0);
    EXPECT_EQ(m.StatusIconFrame, 0) << "wraps at the frame count";
    roster.RemoveMan(20);
  }
}

// The two effects keep time differently. A hit effect compares the time since its start with frame
// time times counter, so its frames are due at fixed moments. The mark measures from its last
// frame, so a late drawing moves all later frames back.
TEST_F(MapCharCases, HitAndMarkEffectFramesFollowTheirClocks) {
  Surface display(800, 600);
  const int index = roster.AddMan(20);
  Tgk_Man& m = *roster.GetByIndex(index);
  m.SetPosition(400, 300);
  roster.HitEffectVariant = 0;
  roster.StartHitEffectA(index);  // frame time 180
  const uint32_t t = FrameNow;
  // A frame is due while frame time x counter is below the time since the start.
  const struct {
    uint32_t at;
    uint8_t frame;
  } hits[] = {{1, 1}, {150, 1}, {180, 1}, {181, 2}, {360, 2}, {361, 3}};
  for (const auto& h : hits) {
    At(t + h.at);
    m.DrawEffects(display, 0, 0);
    EXPECT_EQ(m.EffectFrame, h.frame) << h.at;
  }
  // The mark: a frame after more than its frame time since the last one.
  m.EffectBits = 0;
  roster.StartMarkEffect(20);
  const uint32_t u = FrameNow;
  const struct {
    uint32_t at;
    uint8_t frame;
  } marks[] = {{180, 0}, {181, 1}, {361, 1}, {362, 2}};
  for (const auto& k : marks) {
    At(u + k.at);
    m.DrawMarkEffect(0, 0);
    EXPECT_EQ(m.EffectFrame, k.frame) << k.at;
  }
}

// Stopping the own character sets the path state to -1 and sends a single message whose first byte
// is 7, whichever of these three scene kinds it is on.
TEST_F(MapCharCases, TheOwnStopOffGroundMapsCancelsThePathAndReports) {
  // On a free scene-map cell and on kinds without a grid the point stays.
  const struct {
    int32_t kind, x, y;
  } cases[] = {{1, 1010, 1010}, {2, 1110, 1010}, {3, 1210, 1010}};
  sceneMap.SetWalkGrid(100, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    scene.SceneKind = c.kind;
    Own().PlaceAt(c.x, c.y, 4);
    Own().WalkTo(c.x + 300, c.y);
    roster.PathState = 3;
    // Time passes but no step is made, so the character is still at its starting point. The stop
    // has to keep that point and not work out a new one.
    At(FrameNow + 1000);
    Drain();
    Own().StopHere();
    EXPECT_EQ(Own().Action, 0);
    EXPECT_EQ(roster.PathState, -1);
    EXPECT_EQ(std::pair(Own().GetX(), Own().GetY()), std::pair(c.x, c.y));
    EXPECT_EQ(std::pair(Own().TargetX, Own().TargetY), std::pair(c.x, c.y));
    const auto sent = Drain();
    // Asserted, because the next line reads the first message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 7);
  }
  scene.SceneKind = 0;
}

// StartCircle takes a roster index and PairCircle two character ids. The ring has a radius of 30
// around a point 30 pixels left of the character: (1000, 800) gives the centre (970, 800). The
// partner shares that ring on the opposite side, as points 2 and 6 are half a ring apart.
TEST_F(MapCharCases, OneCirclerStartsOnPointSixAndItsPartnerOnPointTwo) {
  const int index = roster.AddMan(20);
  Tgk_Man& a = *roster.GetByIndex(index);
  a.PlaceAt(1000, 800, 4);
  At(FrameNow + 10);
  roster.StartCircle(index);
  EXPECT_EQ(a.EffectBits & 2, 2);
  std::array<int32_t, 8> x{}, y{};
  EllipsePoints(970, 800, 30, x, y);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(a.CircleX[k], x[k]) << k;
    EXPECT_EQ(a.CircleY[k], y[k]) << k;
  }
  EXPECT_EQ(std::pair(a.GetX(), a.GetY()), std::pair(x[6], y[6]));
  EXPECT_EQ(std::pair(a.TargetX, a.TargetY), std::pair(x[7], y[7]));
  // The walk start and the saved place keep the original position, although the character has
  // already been moved to point 6.
  EXPECT_EQ(std::pair(a.MoveStartX, a.MoveStartY), std::pair(1000, 800));
  EXPECT_EQ(std::pair(a.SavedX, a.SavedY), std::pair(1000, 800));
  EXPECT_EQ(a.Action, 6);
  EXPECT_EQ(a.FrameDuration, 100);
  EXPECT_EQ(a.FrameCount, 8);
  EXPECT_EQ(a.CirclingStep, 7);
  EXPECT_EQ(a.Direction, 2);
  EXPECT_EQ(a.CirclingFrame, 0);
  EXPECT_EQ(a.CirclingFrameTime, 100);
  EXPECT_EQ(a.CirclingHeight, 0);
  EXPECT_EQ(a.CirclingSpeed, 255);
  EXPECT_EQ(a.CirclingPictureShown, 1);
  EXPECT_EQ(a.CirclingDuration, 10000);
  EXPECT_EQ(a.Landing, 0);
  EXPECT_EQ(a.Circling, 0) << "alone it is not flying yet";
  EXPECT_EQ(a.MoveStart, FrameNow);
  EXPECT_EQ(a.CirclingStartTick, FrameNow) << "the landing clock starts";

  // The partner joins the ring on point 2 heading for point 3.
  Tgk_Man& b = Man(30);
  b.PlaceAt(1500, 900, 4);
  roster.PairCircle(20, 30);
  // The partner takes over the first one's ring instead of getting one around its own place at
  // (1500, 900).
  EXPECT_EQ(b.CircleX, a.CircleX);
  EXPECT_EQ(std::pair(b.GetX(), b.GetY()), std::pair(x[2], y[2]));
  EXPECT_EQ(std::pair(b.TargetX, b.TargetY), std::pair(x[3], y[3]));
  EXPECT_EQ(std::pair(b.MoveStartX, b.MoveStartY), std::pair(x[2], y[2]));
  // Unlike the first one, the partner has point 2 as its saved place, not the place it came from.
  EXPECT_EQ(std::pair(b.SavedX, b.SavedY), std::pair(x[2], y[2]));
  EXPECT_EQ(b.CirclingFrame, 3);
  EXPECT_EQ(b.CirclingFrameTime, 60);
  EXPECT_EQ(b.CirclingStep, 3);
  EXPECT_EQ(b.Direction, 7);
  EXPECT_EQ(b.CirclingSpeed, 255);
  EXPECT_EQ(b.Action, 6);
  EXPECT_EQ(a.Circling, 1);
  EXPECT_EQ(b.Circling, 1);
  EXPECT_EQ(std::pair(a.GetX(), a.GetY()), std::pair(x[6], y[6])) << "the first was circling already";

  // On a ship the ring is centred on the deck position.
  const int s = roster.AddMan(40);
  Tgk_Man& sailor = *roster.GetByIndex(s);
  sailor.PlaceAt(3000, 3000, 4);
  sailor.ShipId = 9;
  sailor.DeckX = 400;
  sailor.DeckY = 300;
  roster.StartCircle(s);
  // Deck place (400, 300) minus 30 gives the centre (370, 300). The map place (3000, 3000) plays
  // no part.
  EllipsePoints(370, 300, 30, x, y);
  EXPECT_EQ(sailor.CircleX[0], x[0]);
  EXPECT_EQ(sailor.CircleY[4], y[4]);
}

// The search tries eight points of a ring of radius 90 in an order that depends on the facing and
// takes the first free one. Facing 0, for example, tries point 3 first, then 5, 2, 6 and 1.
TEST_F(MapCharCases, FreeSpotsStartBehindEachFacing) {
  std::array<int32_t, 8> x{}, y{};
  EllipsePoints(480, 480, 90, x, y);
  // The first direction tried for each facing (every candidate is free).
  const uint8_t first[8] = {3, 5, 6, 7, 7, 1, 2, 3};
  // With the first four of each row blocked the fifth is taken.
  const uint8_t fifth[8] = {1, 7, 0, 1, 5, 3, 4, 5};
  const uint8_t rows[8][8] = {{3, 5, 2, 6, 1, 7, 4, 0}, {5, 4, 6, 3, 7, 2, 0, 1}, {6, 5, 7, 4, 0, 3, 1, 2},
                              {7, 6, 0, 5, 1, 4, 2, 3}, {7, 1, 6, 2, 5, 3, 0, 4}, {1, 0, 2, 7, 3, 6, 4, 5},
                              {2, 1, 3, 0, 4, 7, 5, 6}, {3, 2, 4, 1, 5, 0, 6, 7}};
  for (uint8_t f = 0; f < 8; ++f) {
    int32_t ox = -1, oy = -1;
    ASSERT_EQ(FindFreeSpotAround(480, 480, 90, f, ox, oy), 1);
    EXPECT_EQ(std::pair(ox, oy), std::pair(x[first[f]], y[first[f]])) << "facing " << int{f};
  }
  for (uint8_t f = 0; f < 8; ++f) {
    // Clears the cells blocked for the previous facing, which would otherwise close points that
    // this one needs.
    OpenGround();
    // Divides by the 16-pixel cell size to block the cell under each point.
    for (int k = 0; k < 4; ++k) BlockCell(x[rows[f][k]] / 16, y[rows[f][k]] / 16);
    int32_t ox = -1, oy = -1;
    ASSERT_EQ(FindFreeSpotAround(480, 480, 90, f, ox, oy), 1);
    EXPECT_EQ(std::pair(ox, oy), std::pair(x[fifth[f]], y[fifth[f]])) << "facing " << int{f};
  }
}

// Builds NPCs for the visibility tests. Their hour window is the same everywhere, so the table
// rows differ only in map, id, object, place and time.
class NpcShownCases : public NpcWorldTest {
 protected:
  // An NPC with the hour window 3..5.
  Tgk_NPC& Npc(uint16_t id, uint16_t objectIndex, int32_t x = 480, int32_t y = 480) {
    Tgk_NPC& n = AddNpc(id, x, y, objectIndex);
    n.Looks1[3] = 3;
    n.Looks2[3] = 5;
    return n;
  }
};

// Rules at creation look at the map, the NPC id, the object index, the hour and sometimes its
// quarter. NPC 38536 on map 3313, for example, is shown at hour 0 in quarters 1 and 3 but not in
// quarter 0, and not at hour 1.
TEST_F(NpcShownCases, MapAndHourRulesAtCreation) {
  const struct {
    uint16_t map, id, object;
    int hour, quarter;
    uint8_t shown;
  } cases[] = {
      {3000, 56483, 1, 0, 0, 1},   {8000, 56483, 1, 1, 0, 1},   {6000, 56483, 1, 2, 0, 0},
      {1000, 56483, 1, 5, 0, 1},   {8000, 39003, 1, 5, 0, 0},   {8000, 39007, 1, 5, 0, 0},
      {8000, 39005, 1, 5, 0, 1},   {1304, 39035, 1, 5, 0, 0},   {10702, 39035, 1, 5, 0, 0},
      {1000, 39035, 1, 5, 0, 1},   {2801, 39003, 1, 5, 0, 0},   {3313, 38536, 1, 0, 1, 1},
      {3313, 38536, 1, 0, 3, 1},   {3313, 38536, 1, 0, 0, 0},   {3313, 38536, 1, 1, 2, 0},
      {9113, 22085, 1, 0, 0, 1},   {9113, 22085, 1, 0, 1, 0},   {3324, 23005, 1, 8, 3, 1},
      {3324, 23005, 1, 8, 4, 0},   {2822, 10001, 5, 10, 0, 1},  {2822, 10001, 6, 9, 0, 0},
      {2822, 10001, 7, 9, 0, 1},   {5000, 10001, 141, 0, 0, 1}, {5000, 10001, 144, 1, 0, 0},
      {5000, 10001, 145, 1, 0, 1}, {5000, 10001, 145, 10, 0, 1}, {5000, 10001, 145, 9, 0, 0},
      {5000, 10001, 145, 2, 0, 0}, {6000, 10001, 144, 10, 0, 1}, {6000, 10001, 144, 5, 0, 0},
      {3000, 10001, 115, 0, 0, 1}, {3000, 10001, 115, 2, 0, 0}, {6000, 10001, 115, 5, 0, 1},
      {15, 26049, 1, 8, 0, 1},     {15, 26049, 1, 7, 0, 0},     {2402, 10001, 16, 4, 0, 1},
      {2402, 10001, 21, 6, 0, 0},  {2402, 10001, 18, 6, 0, 1},  {4000, 10001, 124, 2, 0, 0},
      {1000, 22026, 1, 6, 0, 0},   {1000, 30024, 1, 3, 0, 1},   {1000, 39001, 1, 0, 0, 0},
      {1000, 39030, 1, 0, 0, 0},   {1000, 39009, 1, 0, 0, 1},   {1000, 39020, 1, 0, 0, 1},
      {1000, 39001, 1, 1, 0, 1},   {2807, 38708, 1, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " npc " << c.id << " object " << c.object << " at "
                                    << c.hour << "/" << c.quarter);
    NpcList->Clear();
    // Map and hour are set before the rules run, because the rules read both.
    OnMap(c.map);
    SetHour(c.hour, c.quarter);
    Tgk_NPC& n = Npc(c.id, c.object);
    // Starts from the opposite of the expected answer, so a rule that does nothing fails the row.
    n.Shown = 1 - c.shown;
    n.ApplyVisibilityRules();
    EXPECT_EQ(n.Shown, c.shown);
  }
}

// These NPCs depend on switches, the camp contest, garden spots and event slots, not on the clock.
// Place can matter to the pixel: on map 1300 NPC 60007 is hidden at x 320 while the contest is off
// but shown at 321.
TEST_F(NpcShownCases, RulesThatFollowTheServersState) {
  Tgk_CommandForm commands;
  Tgk_CommandForm* savedCommands = CommandBar;
  // Replaces the global form with a local one. The rows use only EXPECT, so a failing row still
  // reaches the lines that put the old form back; an ASSERT in the loop would leave a dangling
  // pointer.
  CommandBar = &commands;
  enum Setup { None, Flag6, CampOn, CampOnOwn1, CampOnOwn2, Spot6, Treasure };
  const struct {
    Setup setup;
    uint16_t map, id;
    int32_t x, y;
    uint8_t shown;
  } cases[] = {
      {None, 1000, 38414, 480, 480, 0},     {Flag6, 1000, 38414, 480, 480, 1},
      {None, 1300, 60007, 320, 400, 0},     {None, 1300, 60007, 321, 400, 1},
      {None, 2800, 60007, 540, 1420, 0},    {None, 3300, 60007, 1000, 480, 0},
      {None, 8100, 60007, 920, 400, 0},     {None, 8100, 60007, 320, 400, 1},
      {CampOn, 1300, 60007, 320, 400, 1},   {None, 3300, 60862, 480, 480, 0},
      {CampOnOwn1, 3300, 60862, 480, 480, 1}, {CampOnOwn2, 3300, 60862, 480, 480, 1},
      {None, 1000, 55001, 480, 480, 0},     {None, 1000, 60063, 480, 480, 0},
      {None, 1000, 60064, 480, 480, 1},     {None, 2885, 56660, 960, 1380, 0},
      {Spot6, 2885, 56665, 960, 1380, 1},   {Spot6, 2885, 56660, 200, 1740, 0},
      {Treasure, 4000, 60235, 480, 480, 1}, {Treasure, 4000, 60234, 480, 480, 0},
      {Treasure, 5000, 60235, 480, 480, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "setup " << c.setup << " map " << c.map << " npc " << c.id << " at "
                                    << c.x << "," << c.y);
    NpcList->Clear();
    // Each row starts with all of these states cleared, so only its own setup can show or hide the
    // NPC.
    commands.NpcSwitch = {};
    bar.CampContestOn = c.setup == CampOn || c.setup == CampOnOwn1 || c.setup == CampOnOwn2;
    bar.OwnCamp = c.setup == CampOnOwn1 ? 1 : c.setup == CampOnOwn2 ? 2 : 0;
    bar.GardenSpotValues = {};
    PlayerRoster->EventNpcSlots = {};
    if (c.setup == Flag6) commands.NpcSwitch[6] = 1;
    if (c.setup == Spot6) bar.GardenSpotValues[6] = 3;
    // The slot names NPC 60235 on map 4000 and the place (900, 700). Both id and map must match,
    // as the last two rows show.
    if (c.setup == Treasure) PlayerRoster->EventNpcSlots[1] = {60235, 4000, 900, 700};
    OnMap(c.map);
    SetHour(5);
    Tgk_NPC& n = Npc(c.id, 1, c.x, c.y);
    // The slot has to be known before the rules run. The stake at (960, 1380) gets slot 6 and
    // finds the value 3 there; the one at (200, 1740) gets slot 1, finds 0 and is hidden.
    n.AssignStakeSlot();
    n.ApplyVisibilityRules();
    EXPECT_EQ(n.Shown, c.shown);
    if (c.setup == Treasure && c.shown) {
      EXPECT_EQ(std::pair(n.X, n.Y), std::pair(900, 700));
      // The home moves along with the position, so a later stroll starts from the new place and
      // not from the old one.
      EXPECT_EQ(std::pair(n.HomeX, n.HomeY), std::pair(900, 700));
    }
  }
  bar.CampContestOn = 0;
  bar.OwnCamp = 0;
  CommandBar = savedCommands;
}

// A slot needs the right map, an id from 56660 to 56665 and an exact place. One pixel to the side,
// x 201 instead of 200, already gives 0, which means no slot.
TEST_F(NpcShownCases, TrainingStakesTakeTheSlotOfTheirPlace) {
  const struct {
    uint16_t map, id;
    int32_t x, y;
    uint8_t slot;
  } cases[] = {{2885, 56660, 200, 1740, 1}, {2885, 56663, 960, 1380, 6}, {2885, 56665, 1900, 280, 24},
               {2885, 56661, 480, 940, 13}, {2885, 56660, 201, 1740, 0}, {2886, 56660, 200, 1740, 0},
               {2885, 56666, 200, 1740, 0}, {2885, 56659, 200, 1740, 0}};
  for (const auto& c : cases) {
    NpcList->Clear();
    OnMap(c.map);
    Tgk_NPC& n = Npc(c.id, 1, c.x, c.y);
    n.AssignStakeSlot();
    EXPECT_EQ(n.StakeSlot, c.slot) << c.map << " " << c.id << " at " << c.x << "," << c.y;
  }
}

// An hour change acts on NPCs that already exist and may leave them as they were. NPC 39005 on map
// 1000 is hidden at hour 0 and shown at hour 1, but at hour 2 it keeps whatever it had, which is
// why that row appears with both starting values.
TEST_F(NpcShownCases, HourChangesShowAndHideByMapAndObject) {
  const struct {
    uint16_t map, id, object;
    int hour;
    uint8_t before, after;
  } cases[] = {
      {2822, 10001, 5, 10, 0, 1},  {2822, 10001, 6, 9, 1, 0},   {2822, 10001, 7, 9, 1, 1},
      {5000, 10001, 143, 0, 0, 1}, {5000, 10001, 143, 1, 1, 0}, {5000, 10001, 145, 11, 0, 1},
      {5000, 10001, 145, 2, 1, 0}, {6000, 10001, 144, 1, 0, 1}, {6000, 10001, 144, 5, 1, 0},
      {3000, 10001, 115, 10, 0, 1}, {3000, 10001, 115, 3, 1, 0}, {15, 26049, 1, 8, 0, 1},
      {15, 26049, 1, 9, 1, 0},     {1000, 39005, 1, 0, 1, 0},   {1000, 39005, 1, 1, 0, 1},
      {1000, 39005, 1, 2, 0, 0},   {1000, 39005, 1, 2, 1, 1},   {1000, 39009, 1, 0, 1, 1},
      {4000, 10001, 124, 3, 0, 1}, {4000, 10001, 124, 6, 1, 0}, {2402, 10001, 17, 3, 0, 1},
      {1000, 10001, 1, 3, 0, 0},   {1000, 56483, 1, 0, 0, 1},   {1000, 56483, 1, 5, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " npc " << c.id << " object " << c.object
                                    << " hour " << c.hour << " from " << int{c.before});
    NpcList->Clear();
    OnMap(c.map);
    Tgk_NPC& n = Npc(c.id, c.object);
    n.Shown = c.before;
    // Gives the NPC a walk in progress and clocks at 0, so that the halt on hiding and the restart
    // on showing can both be seen.
    n.Walking = 1;
    n.TargetX = 900;
    n.FrameTick = n.IdleSince = 0;
    FrameNow += 100;
    SetHour(c.hour);
    NpcList->OnHourChanged(c.hour);
    EXPECT_EQ(n.Shown, c.after);
    if (c.before == 0 && c.after == 1) {
      // Its clocks restart now; otherwise the whole hidden time would count as waiting.
      EXPECT_EQ(n.FrameTick, FrameNow) << "shown again from now";
      EXPECT_EQ(n.IdleSince, FrameNow);
    }
    if (c.before == 1 && c.after == 0) {
      EXPECT_EQ(n.Walking, 0) << "halted where it stands";
      EXPECT_EQ(n.TargetX, n.X);
      EXPECT_EQ(n.StartX, n.X);
    }
  }
}

// SetShown is a request, not a plain assignment: on map 8000 the hidden kinds 39003 and 39007 stay
// hidden even when asked to show.
TEST_F(NpcShownCases, HiddenKindsAndTheSeries41SwitchOnTheStageMap) {
  const struct {
    uint16_t map, id;
    uint8_t shown;
  } kinds[] = {{8000, 39003, 0}, {8000, 39007, 0}, {8000, 39005, 1}, {1000, 39003, 1}};
  for (const auto& c : kinds) {
    NpcList->Clear();
    OnMap(c.map);
    Tgk_NPC& n = Npc(c.id, 1);
    n.Shown = 0;
    n.SetShown(1);
    EXPECT_EQ(n.Shown, c.shown) << c.map << " " << c.id;
  }
  // The stage's NPC of map 2806 stays shown under the switch; its other
  // 41xxx NPCs do not.
  NpcList->Clear();
  OnMap(2806);
  // At stage 2 the map's stage NPC is 41270. That keeps 41269 hidden even after the switch is
  // turned off again.
  bar.StatueStage = 2;
  Tgk_NPC& stage = Npc(41270, 9);
  Tgk_NPC& first = Npc(41269, 6);
  Tgk_NPC& other = Npc(41300, 1);
  NpcList->HideSeries41 = 1;
  NpcList->UpdateVisibility();
  EXPECT_EQ(stage.Shown, 1);
  EXPECT_EQ(first.Shown, 0);
  EXPECT_EQ(other.Shown, 0);
  NpcList->HideSeries41 = 0;
  NpcList->UpdateVisibility();
  EXPECT_EQ(other.Shown, 1);
  EXPECT_EQ(first.Shown, 0);
  bar.StatueStage = 0;
}

// A stroll picks a point in a square around home. On ground maps, kind 0, the mode sets the radius
// from 75 to 190; in the other scene kinds tested it is 75 whatever the mode.
TEST_F(NpcShownCases, StrollRadiiByModeAndSceneKind) {
  // The largest roll: random(2r) = 2r - 1, so the target lies r - 1 past home.
  NpcList->Random = [](uint32_t below) { return below - 1; };
  const struct {
    int32_t kind;
    uint8_t mode;
    int32_t r;
  } cases[] = {{0, 2, 75}, {0, 3, 110}, {0, 4, 150}, {0, 5, 190}, {2, 2, 75}, {2, 5, 75}, {3, 4, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << int{c.mode});
    NpcList->Clear();
    GameScene->SceneKind = c.kind;
    Tgk_NPC& n = AddNpc(10001, 1000, 1000);
    n.MoveMode = c.mode;
    n.PickWalkTarget();
    int32_t x = 1000 + c.r - 1, y = 1000 + c.r - 1;  // an even sum
    // On ground maps the target is moved to a free cell, so the expected point goes through the
    // same function before the comparison.
    if (c.kind == 0) MapView->MoveToFreeCell(x, y, 50);
    EXPECT_EQ(std::pair(n.TargetX, n.TargetY), std::pair(x, y));
  }
  // The smallest roll from near the corner: values below 1 become 0, and an
  // odd sum moves x one further.
  GameScene->SceneKind = 2;
  NpcList->Random = [](uint32_t) { return 0u; };
  // A roll of 0 gives home minus 75. From (50, 200) that is (-25, 125), then (0, 125) after the
  // lower limit, and the odd sum makes it (1, 125). From (77, 76) it is (2, 1) and then (3, 1).
  const struct {
    int32_t homeX, homeY, x, y;
  } corners[] = {{50, 50, 0, 0}, {50, 200, 1, 125}, {200, 50, 126, 0}, {76, 76, 1, 1}, {77, 76, 3, 1}};
  for (const auto& c : corners) {
    NpcList->Clear();
    Tgk_NPC& n = AddNpc(10001, c.homeX, c.homeY);
    n.MoveMode = 2;
    n.PickWalkTarget();
    EXPECT_EQ(std::pair(n.TargetX, n.TargetY), std::pair(c.x, c.y)) << c.homeX << "," << c.homeY;
  }
  // Other modes keep the target.
  Tgk_NPC& n = AddNpc(10001, 300, 300);
  // Mode 6 has no radius here, so the target set by hand on the next line has to survive.
  n.MoveMode = 6;
  n.TargetX = 310;
  n.PickWalkTarget();
  EXPECT_EQ(n.TargetX, 310);
}

// The sprite of NPC 56666 on map 2885 follows the growth level at each step, as long as the NPC is
// shown. The neighbouring id 56665 on the same map must not change.
TEST_F(NpcShownCases, TheHolyBeastShowsItsGrowthStage) {
  const uint16_t sprites[] = {44091, 44086, 44082, 44088, 44079, 44090};
  OnMap(2885);
  Tgk_NPC& beast = AddNpc(56666);
  Tgk_NPC& other = AddNpc(56665);
  other.Sprite = 1234;
  for (uint8_t stage = 0; stage < 6; ++stage) {
    GameStage->SeaBeastLevel = stage;
    Step(20);
    EXPECT_EQ(beast.Sprite, sprites[stage]) << int{stage};
    EXPECT_EQ(other.Sprite, 1234);
  }
  // One past the last stage. The sprite of stage 5 stays, so an unknown level neither clears it
  // nor reads beyond the list.
  GameStage->SeaBeastLevel = 6;
  Step(20);
  EXPECT_EQ(beast.Sprite, sprites[5]) << "other values leave the sprite";
  // Elsewhere and while hidden the sprite stays.
  GameStage->SeaBeastLevel = 0;
  beast.Shown = 0;
  Step(20);
  EXPECT_EQ(beast.Sprite, sprites[5]);
  beast.Shown = 1;
  OnMap(2886);
  Step(20);
  EXPECT_EQ(beast.Sprite, sprites[5]);
  GameStage->SeaBeastLevel = 0;
}

// Loading map 8206 gives NPCs 39003 and 39007 fixed names in place of those in the map data. Other
// ids there, and the same ids on map 8207, keep the loaded name.
TEST_F(NpcShownCases, TheLoadNamesTheExchangeNpcsOfItsMap) {
  const auto npc = [](int32_t slot, uint16_t id) {
    TTev_Object o = Object(slot, MapNpcObject, slot, 2);
    o.Id = id;
    o.Name = "plain";
    return o;
  };
  const struct {
    uint16_t map;
    const char* first;
    const char* second;
  } cases[] = {{8206, "对对碰特使", "兑换商人"}, {8207, "plain", "plain"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    NpcList->Clear();
    OnMap(c.map);
    Load({npc(1, 39003), npc(2, 39007), npc(3, 39005)}, {});
    NpcList->LoadMap();
    // Asserted first, because the look-ups below are dereferenced without a check.
    ASSERT_EQ(NpcList->Count, 3);
    EXPECT_EQ(NpcList->FindByNumber(39003)->Name, c.first);
    EXPECT_EQ(NpcList->FindByNumber(39007)->Name, c.second);
    EXPECT_EQ(NpcList->FindByNumber(39005)->Name, "plain");
  }
}

}  // namespace
