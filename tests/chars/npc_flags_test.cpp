// Look-ups of NPCs by kind, placed copies and the flag NPCs of held places.
#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "stage/gk_rankunion.h"

namespace {

// Checks how the roster finds NPCs by id, adds and drops copies, and picks flag sprites from the
// champion records and the rank entry. Each test fills the roster through AddNpc, so slots follow
// the order of the calls, while the object index is passed separately.
class NpcFlagsTest : public NpcWorldTest {
 protected:
  // RankEntry outlives the fixture, so it is reset here; otherwise a State or FlagPicture set by
  // one test would reach the next.
  ~NpcFlagsTest() override { RankEntry = Tgk_RankUnion{}; }
};

TEST_F(NpcFlagsTest, LookUpsByKind) {
  AddNpc(30001, 100, 100, 1);
  AddNpc(30002, 200, 200, 2);
  AddNpc(30001, 300, 300, 3);
  EXPECT_EQ(NpcList->IndexOfKind(30001, -1), 0);
  // The second argument is an object index, with -1 matching any: index 3 sits in slot 2, while
  // index 2 belongs to a 30002 and gives -1.
  EXPECT_EQ(NpcList->IndexOfKind(30001, 3), 2);
  EXPECT_EQ(NpcList->IndexOfKind(30001, 2), -1);
  EXPECT_EQ(NpcList->IndexOfKind(39999, -1), -1);
  // The count starts at 1, so 2 finds slot 2 and 0 finds nothing.
  EXPECT_EQ(NpcList->IndexOfNthKind(30001, 2), 2);
  EXPECT_EQ(NpcList->IndexOfNthKind(30002, 2), -1);
  EXPECT_EQ(NpcList->IndexOfNthKind(30002, 0), -1);
  EXPECT_EQ(NpcList->IndexOfKindAt(30001, 300, 300), 2);
  EXPECT_EQ(NpcList->IndexOfKindAt(30001, 200, 200), -1);
}

TEST_F(NpcFlagsTest, CopiesArePlacedAndRemovedOneAtATime) {
  NpcList->PlaceCopy(30005, 10, 10, 1);  // not on the map
  EXPECT_EQ(NpcList->Count, 0);
  EXPECT_EQ(NpcList->CopyCount, 0);
  AddNpc(30005, 100, 100, 4).Looks1 = {1, 2, 3, 4, 5};
  NpcList->PlaceCopy(30005, 640, 480, 1);
  NpcList->PlaceCopy(30005, 640, 480, 1);
  NpcList->PlaceCopy(30005, 640, 480, 3);  // no such mode
  ASSERT_EQ(NpcList->Count, 3);
  EXPECT_EQ(NpcList->CopyCount, 2);
  EXPECT_EQ(NpcList->At(2)->Looks1, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  Tgk_NPC* second = NpcList->At(2);
  NpcList->PlaceCopy(30005, 640, 480, 2);
  EXPECT_EQ(NpcList->Count, 2);
  EXPECT_EQ(NpcList->CopyCount, 1);
  EXPECT_EQ(NpcList->At(1), second);  // the first in roster order went first
  // The first call removes the last copy; the second finds none, leaving the original in place and
  // CopyCount at 0.
  NpcList->PlaceCopy(30005, 640, 480, 2);
  NpcList->PlaceCopy(30005, 640, 480, 2);
  EXPECT_EQ(NpcList->Count, 1);
  EXPECT_EQ(NpcList->CopyCount, 0);
  // A full roster refuses the copy; it is counted all the same.
  NpcList->Count = Tgk_NPCManager::Capacity;
  NpcList->PlaceCopy(30005, 640, 480, 1);
  NpcList->Count = 1;
  EXPECT_EQ(NpcList->CopyCount, 1);
}

TEST_F(NpcFlagsTest, PlaceAndUnionFlags) {
  Tgk_NPC& place1 = AddNpc(41288, 100, 100, 38);
  Tgk_NPC& place2 = AddNpc(41288, 200, 100, 39);
  Tgk_NPC& place3 = AddNpc(41288, 300, 100, 36);
  Tgk_NPC& unionFlag = AddNpc(41288, 400, 100, 37);
  // Records are 45 bytes apart with the figure at offset 28, so these two writes feed object
  // indexes 38 and 39.
  stage.ChampionRecords[28] = 1;  // the records' figure bytes
  stage.ChampionRecords[45 + 28] = 2;
  NpcList->ShowPlaceFlags();
  EXPECT_EQ(place1.DisplaySprite, 41385);
  EXPECT_EQ(place2.DisplaySprite, 41389);
  EXPECT_EQ(place3.DisplaySprite, 41378);

  NpcList->SetFlagPicture(37, 0);  // picture 0: nothing
  EXPECT_EQ(unionFlag.DisplaySprite, 0);
  NpcList->SetUnionFlagPicture(37, 41390, false);
  EXPECT_EQ(unionFlag.DisplaySprite, 41378);
  NpcList->SetUnionFlagPicture(37, 41390, true);
  EXPECT_EQ(unionFlag.DisplaySprite, 41390);

  RankEntry.State = 1;
  NpcList->ShowUnionFlag();
  EXPECT_EQ(unionFlag.DisplaySprite, 41387);
  EXPECT_EQ(RankEntry.FlagPicture, 41387);
  RankEntry.State = 0;
  NpcList->ShowUnionFlag();
  EXPECT_EQ(unionFlag.DisplaySprite, 41378);
  EXPECT_EQ(RankEntry.FlagPicture, 0);
  // The 5 is a marker: with FlagPicture already 0, a repeated reset would overwrite it with 41378.
  unionFlag.DisplaySprite = 5;
  NpcList->ShowUnionFlag();  // a second call with state 0 changes nothing
  EXPECT_EQ(unionFlag.DisplaySprite, 5);
}

}  // namespace
