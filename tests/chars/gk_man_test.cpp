// One map character: the player record link, shown names, worn items,
// followers, timed states, reach, click ids and the record loaders.
#include "chars/gk_role.h"
#include "chars_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/gk_group.h"
#include "platform/errors.h"

namespace {

// Checks one character by loading or setting its state and reading back ids, names, reach and
// followers. Names, figure and memberships sit in the known players' record, which the character
// looks up by its id; place, worn items and followers sit on the character itself. The two
// builders below make byte records with fixed offsets for the loaders, which are also fed short
// and over-long input to show that a refusal changes nothing. Tests that create or change a global
// table put it back at their end.
class ManTest : public CharsTest {};

// The low byte goes first: 300 is 0x012C and becomes 2C 01.
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The 50-byte character record.
std::string CharacterRecord(const std::string& name, const std::string& second, uint16_t map, uint16_t x,
                            uint16_t y) {
  // Each text has a length byte in front of a fixed 16-byte field: the first name's length is at 4
  // and its text at 5 to 20, the second's at 21 and 22 to 37. Every replace swaps equal sizes, so
  // the record stays at 50 bytes.
  std::string r(50, '\0');
  // The count of 4 is needed: without it the literal would end at its first zero byte, and the
  // record would shrink by three bytes.
  r.replace(0, 4, "\x09\x00\x00\x00", 4);
  r[4] = static_cast<char>(name.size());
  r.replace(5, name.size(), name);
  r[21] = static_cast<char>(second.size());
  r.replace(22, second.size(), second);
  r.replace(38, 2, Le16(map));
  r.replace(42, 2, Le16(x));
  r.replace(46, 2, Le16(y));
  return r;
}

// A 90-byte appearance record with every field set.
std::string Appearance() {
  std::string r(90, '\0');
  r.replace(0, 2, Le16(300));
  r.replace(2, 2, Le16(400));
  r[4] = 2;
  r[5] = 3;
  r.replace(6, 3, "Ann");
  r[22] = 2;
  r.replace(23, 2, "ab");
  r.replace(39, 2, Le16(12));  // faction
  r.replace(41, 2, Le16(34));  // organisation
  r.replace(43, 2, Le16(5));   // party
  r[45] = 3;
  r[46] = 133;
  r.replace(47, 2, Le16(1001));
  r.replace(49, 2, Le16(1003));
  r.replace(51, 2, Le16(1006));
  // The value is stored with 2000 added so that it can be negative: 2350 is read as 350, and 1000
  // in the update below as -1000.
  r.replace(53, 2, Le16(2350));
  r[55] = 1;
  r[56] = 2;
  r[57] = 0x11;
  r[58] = 4;
  r[59] = 55;
  r.replace(60, 2, Le16(6));  // cart
  r[62] = 3;                  // timed state: kind 4
  r.replace(63, 2, Le16(8));  // escort
  r[65] = 5;
  r.replace(66, 5, "guard");
  r.replace(76, 2, Le16(9));  // pet
  r[78] = 3;
  r.replace(79, 3, "cat");
  r[89] = 30;
  return r;
}

TEST_F(ManTest, WithoutARecordTheNameIsEmptyAndTheCodesZero) {
  // With no known players there is nowhere to keep a name, so SetName has no effect and the
  // getters fall back to empty and 0.
  PlayerRoster = nullptr;
  Tgk_Man m;
  m.SetId(44);
  m.SetName("nobody");
  EXPECT_EQ(m.GetName(), "");
  EXPECT_EQ(m.GetSecondName(), "");
  EXPECT_EQ(m.GetProfession(), 0);
  EXPECT_EQ(m.GetFigure(), 0);
  PlayerRoster = &players;
  // With the known players the id gets its record at once.
  Tgk_Man& k = Man(45);
  ASSERT_GE(players.IndexOfId(45), 0);
  k.SetName("a name longer than sixteen");
  // The name is cut to 16 bytes, the size of the name field in the records.
  EXPECT_EQ(k.GetName(), "a name longer th");
  // The record leaving the known players leaves the character nameless.
  players.RemovePlayer(45);
  EXPECT_EQ(k.GetName(), "");
}

TEST_F(ManTest, ShownNamesMakeBlankEndsVisible) {
  // Some literals are split after an escape because the letters a and b are hex digits and would
  // otherwise be read as part of the number.
  const struct {
    std::string name, shown;
  } cases[] = {
      {" ab", "\x0A" "ab"},
      {"ab ", "ab\x0A"},
      {"a b", "a b"},
      {"ab\xA1\x40", "ab\xA1\xB7"},
      {"\xA1\x40" "ab", "\xA1\xB7" "ab"},
      {"a\xA1\x40" "b", "a\xA1\x40" "b"},   // in the middle: unchanged
      {"ab\xC8\x58", "ab\xC8\x58"},          // in the name table only
      {"\xB0", ""},                           // a cut pair
      {"", ""},
  };
  Tgk_Man& m = Man(20);
  for (const auto& c : cases) {
    // The name is written straight into the record, past SetName, so the raw bytes reach
    // GetDisplayName as given.
    players.GetByIndex(players.IndexOfId(20))->Name = c.name;
    EXPECT_EQ(m.GetDisplayName(), c.shown);
  }
  // Through a cross-server connection the home server comes first, cut to
  // 6 bytes (5 while the short server names are asked for).
  players.GetByIndex(players.IndexOfId(20))->Name = "ab";
  // Eight bytes long, so both limits cut it: 6 leave Easter and 5 leave Easte, followed by a space
  // and the name.
  m.ServerName = "Eastern1";
  link.OnSecondServer = true;
  EXPECT_EQ(m.GetDisplayName(), "Easter ab");
  stage.ShortServerNames = 1;
  EXPECT_EQ(m.GetDisplayName(), "Easte ab");
  link.OnSecondServer = false;
  EXPECT_EQ(m.GetDisplayName(), "ab");
  // A cut pair shows nothing, not even the home server.
  link.OnSecondServer = true;
  players.GetByIndex(players.IndexOfId(20))->Name = "ab\xB0";
  EXPECT_EQ(m.GetDisplayName(), "");
  players.GetByIndex(players.IndexOfId(20))->Name = "ab";
  EXPECT_EQ(m.GetDisplayName(), "Easte ab");
  link.OnSecondServer = false;
}

TEST_F(ManTest, WornItemsByCategory) {
  Tgk_Man& m = Man(20);
  // Categories 1, 3 and 6 go to slots 0, 1 and 2. Categories 2 and 7 come last on purpose: had
  // they a slot, their 102 or 107 would overwrite a value checked below.
  for (int32_t category : {1, 3, 6, 2, 7}) m.SetWornItem(category, static_cast<uint16_t>(100 + category), 1, 2);
  EXPECT_EQ(m.Worn[0].ItemId, 101);
  EXPECT_EQ(m.Worn[1].ItemId, 103);
  EXPECT_EQ(m.Worn[2].ItemId, 106);
  m.ClearWornItems();
  EXPECT_EQ(m.Worn[0].ItemId, 0);
  EXPECT_EQ(m.Worn[1].ItemId, 0);
  EXPECT_EQ(m.Worn[2].ItemId, 106) << "category 6 stays";
  m.ClearWornItem(6);
  EXPECT_EQ(m.Worn[2].ItemId, 0);
}

// The suit mark: a worn piece listed anywhere in the suit table (every row,
// both ends of each, the last entries), in any worn slot; an empty slot
// never matches the table's empty entries.
TEST_F(ManTest, SuitPiecesAreFoundAnywhereInTheTable) {
  // The table is shared by the program, so a copy is kept and put back at the end.
  const auto saved = SuitItemTable;
  SuitItemTable = {};
  Tgk_Man m;
  EXPECT_FALSE(WearsSuitPiece(m)) << "nothing worn, the table empty";
  for (const size_t at : {0, 7, 8, 29, 30, 59, 60, 79, 80, 81, 87, 88, 89}) {
    SuitItemTable = {};
    // The entry number splits into a row and a place of 30: entry 59 is row 1, place 29, and entry
    // 60 is row 2, place 0.
    SuitItemTable[at / 30][at % 30] = 2002;
    for (size_t slot = 0; slot < 3; ++slot) {
      m.Worn = {};
      m.Worn[slot].ItemId = 2002;
      EXPECT_TRUE(WearsSuitPiece(m)) << "entry " << at << ", slot " << slot;
      m.Worn[slot].ItemId = 2003;
      EXPECT_FALSE(WearsSuitPiece(m)) << "entry " << at << ", slot " << slot;
    }
  }
  SuitItemTable = saved;
}

// Figures 133, 6 and 8 get sprite 20583 + 6 = 20589, while their neighbours 9, 131 and 135 keep
// 20583. The figure is set before Mount, which makes the horse with the sprite for it.
TEST_F(ManTest, MountsOfSomeFiguresShowTheirSpriteSixOn) {
  const struct {
    uint8_t figure;
    int32_t sprite;
  } cases[] = {{133, 20583 + 6}, {6, 20583 + 6}, {8, 20583 + 6}, {9, 20583}, {131, 20583}, {135, 20583}};
  Tgk_Man& m = Man(20);
  m.PlaceAt(40, 60, 4);
  for (const auto& c : cases) {
    m.SetFigure(c.figure);
    m.Mount(2);
    EXPECT_EQ(m.Horse->SpriteId, c.sprite) << int{c.figure};
    EXPECT_EQ(m.Horse->X, 40);
  }
  m.RideOn();
  EXPECT_EQ(m.Horse->State, 3);
  m.Dismount();
  EXPECT_EQ(m.Horse, nullptr);
  EXPECT_EQ(m.Riding, 0);
  EXPECT_EQ(m.GetSpeed(), 260);
}

// The record's numbers are not the kinds: 3 means kind 4, 4 means kind 3 and 5 means kind 2, while
// 1 and 2 share kind 1.
TEST_F(ManTest, TimedStatesByRecordAndByItem) {
  Tgk_Man& m = Man(20);
  const struct {
    int32_t v, kind;
  } records[] = {{1, 1}, {2, 1}, {3, 4}, {4, 3}, {5, 2}};
  for (const auto& c : records) {
    m.SetTimedStateFromRecord(c.v);
    EXPECT_EQ(m.TimedStateKind, c.kind);
    EXPECT_EQ(m.TimedStateDuration, 1000000u);
  }
  m.SetTimedStateByItem(37003);
  EXPECT_EQ(m.TimedStateKind, 4);
  EXPECT_EQ(m.TimedStateDuration, 900000u);
  // The clock moves by 5 ms so that a renewed start differs from the first one; the second item
  // leaves kind and duration as they were.
  At(FrameNow + 5);
  m.SetTimedStateByItem(37007);
  EXPECT_EQ(m.TimedStateKind, 4);
  EXPECT_EQ(m.TimedStateDuration, 900000u);
  EXPECT_EQ(m.TimedStateStart, FrameNow) << "only the start moves";
  m.ShowItemEffect(40305);
  EXPECT_EQ(m.MoveEffectId, 900004);
  EXPECT_EQ(m.MoveEffectOffsetY, -35);
  EXPECT_EQ(m.MoveEffectDuration, 45000u);
}

// The reach is measured in view coordinates: 500, 400 less the origin 100, 100 puts the character
// at 400, 300. With tool 16121 x = 340 is 60 away and still in reach, x = 339 is 61 away and out.
// For 45007 the limit is 80.
TEST_F(ManTest, ReachDependsOnTheHeldToolAndTheViewOrigin) {
  Tgk_Man& m = Man(20);
  m.SetPosition(500, 400);
  view.OriginX = 100;
  view.OriginY = 100;
  const struct {
    uint16_t tool;
    int32_t x, y;
    bool in;
  } cases[] = {{99, 400, 300, false},  // not in the table: never, also at distance 0
               {16121, 340, 300, true}, {16121, 339, 300, false}, {45001, 250, 300, true},
               {45002, 220, 300, true}, {45007, 320, 300, true},  {45007, 319, 300, false}};
  for (const auto& c : cases) {
    role.ToolItem = c.tool;
    EXPECT_EQ(m.IsInToolReach(c.x, c.y), c.in) << c.tool << " " << c.x;
  }
  EXPECT_TRUE(m.IsInReachFor(41265, 240, 300));
  // The point is the character's own place, so the answer comes from the item and not from the
  // distance.
  EXPECT_FALSE(m.IsInReachFor(41269, 400, 300));
  role.ComposeToolItem = 45013;
  EXPECT_TRUE(m.IsInComposeReach(400, 460));
}

// A result of -1 means there is nothing to click or aim at. In a group GroupTargetId takes the
// place of the character's own id, and a member who is not the leader cannot be clicked.
TEST_F(ManTest, ClickAndTargetIds) {
  Tgk_Man& m = Man(20);
  EXPECT_EQ(m.GetClickId(), 20);
  EXPECT_EQ(m.GetTargetId(), 20);
  EXPECT_EQ(Own().GetClickId(), -1);
  EXPECT_EQ(Own().GetTargetId(), -1);
  EXPECT_EQ(Man(150).GetTargetId(), -1);
  Tgk_Group group;
  m.Group = &group;
  m.GroupTargetId = kOwnId;
  EXPECT_EQ(m.GetTargetId(), -1) << "a group target that is the own character";
  m.GroupTargetId = 33;
  EXPECT_EQ(m.GetTargetId(), 33);
  EXPECT_EQ(m.GetClickId(), -1);
  EXPECT_FALSE(m.IsSelectable());
  m.GroupLeader = 1;
  EXPECT_TRUE(m.IsSelectable());
  m.Group = nullptr;
  // GroupTargetId is still 33 but no longer counts without a group. With this status the battle
  // getter alone gives the id, and the other two return -1.
  m.StatusCode = 2;
  EXPECT_EQ(m.GetBattleTargetId(), 20);
  EXPECT_EQ(m.GetTargetId(), -1);
  EXPECT_EQ(m.GetIdOutsideBattle(), -1);
}

TEST_F(ManTest, TheCharacterRecordFillsNamesAndPlace) {
  Tgk_Man& m = Man(20);
  // The space in the name becomes a dollar sign, and the map number 3345 also switches on the
  // special walk with its value.
  m.LoadFromRecord(CharacterRecord("A b", "two", 3345, 500, 600));
  EXPECT_EQ(m.Id, 20) << "the record's id is not read";
  EXPECT_EQ(m.GetName(), "A$b");
  EXPECT_EQ(m.GetSecondName(), "two");
  EXPECT_EQ(m.MapNumber, 3345);
  EXPECT_EQ(m.GetX(), 500);
  EXPECT_EQ(m.GetY(), 600);
  EXPECT_EQ(m.SpecialWalk, 1);
  EXPECT_EQ(m.SpecialWalkValue, 10102);
  EXPECT_EQ(m.Direction, 4);
  // Refused with nothing changed: a short record, a name too long.
  std::string longName = CharacterRecord("x", "", 1, 1, 1);
  // One more than the 16 bytes of the name field. The length must be checked before anything is
  // stored, or the old name and map would be lost.
  longName[4] = 17;
  for (const std::string& bad : {CharacterRecord("B", "", 1, 1, 1).substr(0, 49), longName}) {
    EXPECT_THROW(m.LoadFromRecord(bad), RangeError);
    EXPECT_EQ(m.GetName(), "A$b");
    EXPECT_EQ(m.MapNumber, 3345);
  }
}

TEST_F(ManTest, TheAppearanceRecordsFillTheCharacterAndItsFollowers) {
  FactionTable = new Tgk_FactionManager();
  // The appearance record carries the numbers 12 and 34, and the names are looked up in these two
  // tables, so both must be filled before loading.
  FactionTable->Find(12)->SetName("north");
  OrgTable = new Tgk_OrgManager();
  OrgTable->GetByIndex(OrgTable->AddOrg(34))->SetName("guild");
  Tgk_Man& m = Man(20);
  std::string text = Appearance() + "rest";
  m.LoadAppearance(text);
  // The loader takes its 90 bytes off the front of the text and leaves the rest for whoever reads
  // next.
  EXPECT_EQ(text, "rest");
  const Tgk_Player& p = *m.Player();
  EXPECT_EQ(p.Name, "Ann");
  EXPECT_EQ(p.SecondName, "ab");
  EXPECT_EQ(p.FactionName, "north");
  EXPECT_EQ(p.OrgName, "guild");
  EXPECT_EQ(p.PartyId, 5);
  EXPECT_EQ(p.Figure, 133);
  EXPECT_EQ(m.GetX(), 300);
  EXPECT_EQ(m.GetY(), 400);
  EXPECT_EQ(m.Direction, 2);
  EXPECT_EQ(m.Worn[2].ItemId, 1006);
  EXPECT_EQ(m.EvilValue, 350);
  EXPECT_EQ(m.StatusCode, 2);
  EXPECT_EQ(m.TintBits, 0x11);
  EXPECT_EQ(m.LifeSkillTitle, 55);
  ASSERT_NE(m.Cart, nullptr);
  EXPECT_EQ(m.Cart->Kind, 6);
  ASSERT_NE(m.Escort, nullptr);
  EXPECT_EQ(m.Escort->Name, "guard");
  ASSERT_NE(m.Pet, nullptr);
  EXPECT_EQ(m.Pet->Name, "cat");
  EXPECT_EQ(m.TimedStateKind, 4);
  EXPECT_EQ(m.GetSpeed(), 400);

  // The 48-byte update: the same fields without names and memberships.
  std::string u(48, '\0');
  u.replace(0, 2, Le16(10));
  u.replace(2, 2, Le16(20));
  u[4] = 6;
  u.replace(5, 2, Le16(2001));
  u.replace(11, 2, Le16(1000));
  u[47] = 20;
  // Set to 1 beforehand so that the 0 expected below shows the update clearing it.
  m.SpecialFigure = 1;
  m.LoadAppearanceUpdate(u);
  EXPECT_TRUE(u.empty());
  EXPECT_EQ(m.GetX(), 10);
  EXPECT_EQ(m.Direction, 6);
  EXPECT_EQ(m.Worn[0].ItemId, 2001);
  EXPECT_EQ(m.EvilValue, -1000);
  EXPECT_EQ(m.SpecialFigure, 0);
  EXPECT_EQ(m.GetSpeed(), 260);
  EXPECT_EQ(m.GetName(), "Ann");

  // Short records and over-long texts are refused and consume nothing.
  std::string shortText = Appearance().substr(0, 89);
  EXPECT_THROW(m.LoadAppearance(shortText), RangeError);
  EXPECT_EQ(shortText.size(), 89u);
  std::string longPet = Appearance();
  // The pet's name has 10 bytes, 79 to 88, before the last byte of the record, so a length of 11
  // would run into it.
  longPet[78] = 11;
  EXPECT_THROW(m.LoadAppearance(longPet), RangeError);
  EXPECT_EQ(longPet.size(), 90u);
  std::string shortUpdate(47, '\0');
  EXPECT_THROW(m.LoadAppearanceUpdate(shortUpdate), RangeError);
  EXPECT_EQ(m.GetX(), 10);
  // The tables are reached through global pointers, which must not keep pointing at deleted
  // objects for the next test.
  delete FactionTable;
  FactionTable = nullptr;
  delete OrgTable;
  OrgTable = nullptr;
}

// Without followers the count is 0 and the place -1, so a caller must not use the place as an
// index unchecked. The count depends on the method asked: with the same followers it is 4 after
// the cart and 5 after the third.
TEST_F(ManTest, FollowerLinePlaces) {
  Tgk_Man& m = Man(20);
  int32_t n = 0, place = 0;
  m.LinePlaceLast(n, place);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(place, -1);
  m.AttachCart(1);
  m.AttachEscort(2, "");
  m.AttachThird(3);
  m.AttachFourth(4);
  m.Mount(0);
  m.LinePlaceAfterCart(n, place);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(place, 1);
  m.LinePlaceAfterEscort(n, place);
  EXPECT_EQ(place, 2);
  m.LinePlaceAfterThird(n, place);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(place, 3);
  m.LinePlaceLast(n, place);
  EXPECT_EQ(place, 3);
}

}  // namespace
