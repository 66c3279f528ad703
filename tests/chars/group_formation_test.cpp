// The own group's formation: the members' points around the leader's target
// by member count, facing and map kind, one group move per step, and the
// stop and scene-change points of the members.
#include <gtest/gtest.h>

#include "chars_fixture.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "support/bytes.h"

namespace {

class GroupFormationTest : public CharsTest {
 protected:
  GroupFormationTest() {
    GroupTable = &groups;
    Own().PlaceAt(4000, 4000, 4);
  }
  ~GroupFormationTest() override {
    groups.Clear();
    GroupTable = nullptr;
  }
  // The own group with members 20, 21, ... placed far from the walk.
  Tgk_Group& OwnGroupOf(int members) {
    Tgk_Group& g = *groups.GetByIndex(groups.AddGroup(kOwnId, "band"));
    for (int i = 0; i < members; ++i) {
      Man(20 + i).PlaceAt(1000 + 40 * i, 1000, 4);
      groups.JoinGroup(kOwnId, Man(20 + i));
    }
    return g;
  }
  // The group move's expected bytes: type 46 and (id, x, y) per member.
  static std::string Move(std::initializer_list<std::array<int32_t, 3>> members) {
    std::string m = Bt(46);
    for (const auto& e : members) m += I(static_cast<uint32_t>(e[0])) + W(static_cast<uint16_t>(e[1])) + W(static_cast<uint16_t>(e[2]));
    return m;
  }
  Tgk_GroupManager groups;
};

TEST_F(GroupFormationTest, ThreeMembersOnAGroundMapTakeTheirRowBehindTheLeader) {
  Tgk_Group& g = OwnGroupOf(3);
  Drain();
  g.WalkFormation(4000, 3600);
  ASSERT_EQ(Own().Direction, 0) << "walking up the map faces 0; the members follow below";
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(Move({{20, 3962, 3638}, {21, 4000, 3638}, {22, 4038, 3638}})));
}

TEST_F(GroupFormationTest, MembersNeverShareACell) {
  Tgk_Group& g = OwnGroupOf(2);
  // Member 1's cell (set B, two members facing 0: (-22, 38)) is taken by a
  // character standing there.
  Man(40).PlaceAt(3980, 3638, 4);
  Drain();
  g.WalkFormation(4000, 3600);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 1u + 2 * 8);
  auto cell = [&](size_t k) {
    const auto at = [&](size_t o) { return static_cast<uint8_t>(sent[0][o]) | static_cast<uint8_t>(sent[0][o + 1]) << 8; };
    return std::make_pair(at(1 + 8 * k + 4) / 16, at(1 + 8 * k + 6) / 16);
  };
  EXPECT_NE(cell(0), cell(1));
  EXPECT_NE(cell(0), std::make_pair(3980 / 16, 3638 / 16));
}

TEST_F(GroupFormationTest, FacingFourWithSixMembersUsesTheIrregularPoint) {
  Tgk_Group& g = OwnGroupOf(6);
  Drain();
  g.WalkFormation(4000, 4400);
  ASSERT_EQ(Own().Direction, 4) << "walking down the map faces 4";
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), Hex(Move({{20, 4038, 4362},
                                    {21, 4000, 4362},
                                    {22, 3962, 4362},
                                    {23, 4038, 4325},
                                    {24, 4000, 4322},
                                    {25, 3962, 4325}})));
}

TEST_F(GroupFormationTest, APointBeyondTheMapRangeAbandonsTheStepAndNearTheOriginClampsToZero) {
  Tgk_Group& g = OwnGroupOf(1);
  // Walking west (facing 2) the member trails 45 pixels east.
  Own().PlaceAt(65530, 4000, 4);
  Drain();
  g.WalkFormation(65500, 4000);
  EXPECT_EQ(Own().TargetX, 65500) << "the leader still walks";
  EXPECT_TRUE(Drain().empty());
  // Walking east (facing 6) the member trails 45 pixels west.
  Own().PlaceAt(0, 400, 4);
  g.WalkFormation(10, 400);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(5, 2), W(0)) << "x clamped to 0";
}

TEST_F(GroupFormationTest, SceneMapsUseTheFirstSet) {
  Tgk_Group& g = OwnGroupOf(1);
  scene.SceneKind = 1;
  EXPECT_EQ(FormationTable::Offset(1, 1, 0, 1).Dy, 60);
  EXPECT_EQ(FormationTable::Offset(0, 1, 0, 1).Dy, 45);
  EXPECT_EQ(FormationTable::Offset(0, 4, 6, 4).Dy, -15) << "set B is kept as irregular as it is";
  EXPECT_EQ(FormationTable::Offset(0, 2, 3, 2).Dy, -23);
  (void)g;
}

TEST_F(GroupFormationTest, StopAndSceneChangeSendTheMembersPointsAndNothingWithoutMembers) {
  Tgk_Group& g = OwnGroupOf(2);
  Drain();
  g.SendStop(500, 600, 3);
  g.SendSceneChange(1234, 500, 600, 2);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), Hex(Bt(7) + Bt(2) + W(500) + W(600) + Bt(3) + I(20) + W(508) + W(600) + I(21) + W(492) + W(600)));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 47);
  EXPECT_EQ(sent[1].substr(sent[1].size() - 16), I(20) + W(508) + W(600) + I(21) + W(492) + W(600));
  Tgk_Group& alone = *groups.GetByIndex(groups.AddGroup(90, "solo"));
  alone.SendStop(500, 600, 3);
  alone.SendSceneChange(1234, 500, 600, 2);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(GroupFormationTest, AFullGroupTakesNoSeventhMemberAndTheSameOneOnce) {
  OwnGroupOf(6);
  EXPECT_EQ(groups.JoinGroup(kOwnId, Man(60)), -1);
  EXPECT_EQ(groups.JoinGroup(99, Man(61)), -1) << "no group for that leader";
  const int at = groups.AddGroup(70, "pair");
  EXPECT_EQ(groups.JoinGroup(70, Man(71)), at);
  EXPECT_EQ(groups.JoinGroup(70, Man(71)), at);
  EXPECT_EQ(groups.GetByIndex(at)->Members.size(), 1u);
  EXPECT_EQ(groups.OwnGroup, groups.FindByLeader(kOwnId));
  groups.RemoveGroup(70);
  EXPECT_EQ(Man(71).Group, nullptr) << "a removed group frees its members";
  EXPECT_EQ(groups.FindByLeader(70), nullptr);
}

// Grouping links each member to its group's id, the leader's: the id it is
// acted on by. Characters of the own group are nobody's target; leaving the
// group gives a character its own id back.
TEST_F(GroupFormationTest, GroupedCharactersAreTargetedByTheirGroupsIdButNotInTheOwnGroup) {
  const int theirs = groups.AddGroup(70, "pair");
  groups.JoinGroup(70, Man(71));
  EXPECT_EQ(Man(70).GroupTargetId, 70);
  EXPECT_EQ(Man(71).GroupTargetId, 70);
  EXPECT_EQ(Man(71).GetTargetId(), 70);
  Man(71).StatusCode = 2;
  EXPECT_EQ(Man(71).GetBattleTargetId(), 70);
  Man(71).StatusCode = 0;
  // The own character joins a group led by another: the leader and the
  // fellow member are no targets.
  groups.AddGroup(80, "band");
  groups.JoinGroup(80, Own());
  groups.JoinGroup(80, Man(81));
  EXPECT_EQ(Own().GroupTargetId, 80);
  EXPECT_EQ(Man(80).GetTargetId(), -1);
  EXPECT_EQ(Man(81).GetTargetId(), -1);
  Man(81).StatusCode = 2;
  EXPECT_EQ(Man(81).GetBattleTargetId(), -1);
  Man(81).StatusCode = 0;
  EXPECT_EQ(Man(71).GetTargetId(), 70) << "another group stays a target";
  groups.GetByIndex(theirs)->RemoveMember(71);
  EXPECT_EQ(Man(71).GroupTargetId, 0);
  EXPECT_EQ(Man(71).GetTargetId(), 71);
}

}  // namespace
