// The roster's timed effects, the couple's circling flight and the jump.
#include "chars_fixture.h"
#include "windows/vrn_kfmanager.h"

namespace {

class ManEffectsTest : public CharsTest {
 protected:
  int Index(int32_t id) { return roster.AddMan(id); }
};

TEST_F(ManEffectsTest, StartingAnEffectAgainRestartsItsClock) {
  Tgk_Man& m = Man(20);
  roster.HitEffectVariant = 1;
  roster.StartHitEffectA(Index(20));
  EXPECT_EQ(m.EffectBits, 1);
  EXPECT_EQ(m.EffectFrameTime, 250);
  m.EffectFrame = 9;
  m.EffectFrameCounter = 4;
  At(FrameNow + 500);
  roster.StartHitEffectA(Index(20));
  EXPECT_EQ(m.EffectBits, 1);
  EXPECT_EQ(m.EffectStartTick, FrameNow);
  EXPECT_EQ(m.EffectFrame, 0);
  EXPECT_EQ(m.EffectFrameCounter, 0);
  roster.HitEffectVariant = 0;
  roster.StartHitEffectA(Index(20));
  EXPECT_EQ(m.EffectFrameTime, 180);
  roster.StartMarkEffect(20);
  roster.StartMarkEffect(999);  // not on the map: nothing
  EXPECT_EQ(m.EffectBits, 1 | 4);
  roster.ClearMarkEffect(Index(20));
  EXPECT_EQ(m.EffectBits, 1);
}

TEST_F(ManEffectsTest, PairingTwoIdleCharactersPutsThemOnOneRing) {
  Tgk_Man& a = Man(20);
  Tgk_Man& b = Man(30);
  a.SetPosition(1000, 800);
  b.SetPosition(1100, 900);
  roster.PairCircle(20, 30);
  // Neither circled: b comes first, starts on point 6 of a ring 30 pixels
  // left of it; a joins on point 2 of the same ring.
  EXPECT_EQ(b.EffectBits & 2, 2);
  EXPECT_EQ(a.EffectBits & 2, 2);
  EXPECT_EQ(b.X, b.CircleX[6]);
  EXPECT_EQ(b.Y, b.CircleY[6]);
  EXPECT_EQ(b.TargetX, b.CircleX[7]);
  EXPECT_EQ(a.CircleX, b.CircleX);
  EXPECT_EQ(a.CircleY, b.CircleY);
  EXPECT_EQ(a.X, a.CircleX[2]);
  EXPECT_EQ(a.TargetX, a.CircleX[3]);
  EXPECT_EQ(b.SavedX, 1100) << "the first keeps its former position";
  EXPECT_EQ(a.CirclingPictureShown, 0);
  EXPECT_EQ(b.CirclingPictureShown, 1);
  EXPECT_EQ(a.Circling, 1);
  EXPECT_EQ(b.Circling, 1);
  EXPECT_EQ(a.CirclingDuration, 10000);
  EXPECT_EQ(a.Action, 6);
  // Both circling: pairing again does nothing.
  a.CirclingStep = 5;
  roster.PairCircle(20, 30);
  EXPECT_EQ(a.CirclingStep, 5);
  // The own character's budget is the smaller one for both.
  role.Essence = 5000;  // a male figure flies on its essence
  Own().SetFigure(1);
  Tgk_Man& c = Man(40);
  c.SetPosition(2000, 2000);
  roster.PairCircle(kOwnId, 40);
  EXPECT_EQ(Own().CirclingDuration, 100);
  EXPECT_EQ(c.CirclingDuration, 100);
}

TEST_F(ManEffectsTest, EndingAPairLandsBothOrClearsBothAtOnce) {
  Tgk_Man& a = Man(20);
  Tgk_Man& b = Man(30);
  a.SetPosition(1000, 800);
  b.SetPosition(1100, 900);
  roster.PairCircle(20, 30);
  a.CirclingHeight = 40;
  roster.EndCouple(20, 30);
  EXPECT_EQ(a.Landing, 1);
  EXPECT_EQ(b.Landing, 1);
  EXPECT_EQ(a.CirclingSpeed, 101);
  EXPECT_EQ(a.TargetY, a.Y + 40);
  EXPECT_EQ(a.EffectBits & 2, 2) << "the step brings them down";
  // Only one circles: both end at once.
  roster.EndCircling(30);
  roster.EndCouple(20, 30);
  EXPECT_EQ(a.EffectBits & 2, 0);
  EXPECT_EQ(a.Landing, 0);
  EXPECT_EQ(a.CirclingHeight, 0);
  EXPECT_EQ(a.Circling, 0);
  // The own character circling alone: its attribute (22 for a male figure)
  // returns to 0 with the end.
  Own().SetFigure(1);
  Man(40).SetPosition(3000, 3000);
  roster.PairCircle(kOwnId, 40);
  roster.EndCircling(40);
  roster.EndCouple(kOwnId, 40);
  EXPECT_EQ(Own().EffectBits & 2, 0);
}

TEST_F(ManEffectsTest, ARingOffTheMapLeavesTheCirclingUnstarted) {
  Tgk_Man& m = Man(20);
  m.SetPosition(10, 500);  // the ring's left points would fall below 0
  roster.StartCircle(Index(20));
  EXPECT_EQ(m.EffectBits & 2, 0);
  EXPECT_EQ(m.X, 10);
  EXPECT_FALSE(roster.SetRingPoints(Index(20), 65530, 100));
  EXPECT_TRUE(roster.SetRingPoints(Index(20), 100, 100));
}

TEST(JumpValues, ClassAndLevelGiveTheRange) {
  const struct {
    int32_t cls, level, value;
  } cases[] = {{4, 100, 10}, {4, 0, 0},   {4, 181, 20},  {4, 600, 20}, {4, 601, 0}, {0, 30, 0},
               {0, 31, 2},   {1, 191, 10}, {2, 180, 12}, {3, 176, 16}, {5, 99, 13}, {5, 100, 15},
               {6, 100, 0},  {-1, 100, 0}};
  for (const auto& c : cases) EXPECT_EQ(Tgk_ManManager::JumpValue(c.cls, c.level), c.value) << c.cls << " " << c.level;
}

TEST_F(ManEffectsTest, TheJumpRangeComesFromTheLightFootArt) {
  VRN_KFManager arts;
  KFAtrRecord light;
  light.Id = 3001;
  light.GrowthA = 3.6f;  // class 4
  arts.Records.push_back(light);
  KFData = &arts;
  role.LightFootArt = 3001;
  role.MartialArtCount = 1;
  role.MartialArts[0].ArtId = 3001;
  role.MartialArts[0].Level = 100;
  roster.JumpMode = 1;
  roster.DrawJumpRange(0, 0);
  EXPECT_EQ(roster.JumpRange, 20);
  EXPECT_EQ(roster.JumpMode, 1);
  roster.JumpRange = 0;
  role.MartialArts[0].Level = 0;
  roster.DrawJumpRange(0, 0);
  EXPECT_EQ(roster.JumpMode, 0);
  EXPECT_TRUE(log.IsNoticeQueued("轻功等级不足"));
  // Worn items come first: the pieces Alt+J takes as the means, 26099 as
  // the shoes (the ninth worn slot), 45307 in the third.
  roster.JumpRange = 0;
  role.WornSlots[8].ItemId = 26099;
  roster.DrawJumpRange(0, 0);
  EXPECT_EQ(roster.JumpRange, 10);
  roster.JumpRange = 0;
  role.WornSlots[2].ItemId = 45307;
  roster.DrawJumpRange(0, 0);
  EXPECT_EQ(roster.JumpRange, 12);
  KFData = nullptr;
}

TEST_F(ManEffectsTest, AJumpIsSentOnlyWithinRange) {
  Own().SetPosition(1608, 1608);  // cell (100, 100)
  Drain();
  roster.JumpRange = 20;
  roster.JumpMode = 1;
  roster.JumpTo(1608 + 21 * 16, 1608);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(roster.JumpMode, 0);
  EXPECT_EQ(roster.JumpRange, 0);
  roster.JumpRange = 20;
  roster.JumpTo(1608, 1608);  // the own cell: nothing, the range stays
  EXPECT_EQ(roster.JumpRange, 20);
  BlockCell(105, 100);
  roster.JumpTo(105 * 16 + 3, 1608);
  EXPECT_EQ(roster.JumpRange, 20) << "a blocked target keeps the range";
  roster.JumpTo(1608 + 10 * 16, 1608 + 10 * 16);
  EXPECT_EQ(Drain(), std::vector<std::string>{"\x9F\x07" + W(1608) + W(1608) + W(1768) + W(1768)});
  EXPECT_EQ(roster.JumpRange, 0);
}

}  // namespace
