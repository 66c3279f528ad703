// The per-frame drawing of characters: the tint rotation, the figure codes,
// the face and fight-mark clocks, the own character's pill and request
// timers, name colours, badges, titles and the face messages.
#include "chars/face_texts.h"
#include "chars_fixture.h"
#include "battle/bx.h"
#include "features/orgs/gk_orgmanager.h"
#include "stage/gk_gameset.h"

namespace {

class ManDrawTest : public CharsTest {
 protected:
  ManDrawTest() : display(800, 600) {}
  Surface display;
};

TEST_F(ManDrawTest, TheTintRotatesOverItsSourcesEveryTwoSeconds) {
  Tgk_Man& m = Man(20);
  m.TintBits = 0x03;  // bits 0 and 1: tints 2 and 7
  const struct {
    uint32_t at;
    int32_t tint;
  } steps[] = {{1000, 2}, {3000, 2}, {3001, 7}, {5001, 7}, {5002, 2}};
  for (const auto& s : steps) {
    At(s.at);
    EXPECT_EQ(m.FigureTint(), s.tint) << s.at;
  }
  // A source that goes away: the shown tint leaves the list and the first
  // entry shows at once.
  m.TintBits = 0x02;
  m.StatusCode = 0x80;  // status bit 7: tint 9
  At(5003);
  EXPECT_EQ(m.FigureTint(), 7);
  m.TintBits = 0;
  At(5004);
  EXPECT_EQ(m.FigureTint(), 9) << "a single source";
  m.TintOverride21 = 1;
  EXPECT_EQ(m.FigureTint(), 21);
  m.TintOverride22 = 1;
  EXPECT_EQ(m.FigureTint(), 22) << "22 wins over 21 and the rotation";
  m.TintOverride21 = m.TintOverride22 = 0;
  m.StatusCode = 0;
  EXPECT_EQ(m.FigureTint(), 0);
  // The deck counts the tint and status bits only.
  m.StatusEffects[0] = 1;
  EXPECT_EQ(m.ChooseTint(true), 0);
  EXPECT_EQ(m.ChooseTint(false), 28);
}

TEST_F(ManDrawTest, FigureCodesAnimationKindsAndHoldOff) {
  for (const auto& c : {std::pair{250, 250}, {100, 250}, {400, 250}, {401, 1}, {99, 1}}) {
    Tgk_Man& m = Man(c.first);
    m.SetFigure(1);
    m.DrawFigure(0, 0);
    EXPECT_EQ(m.GetFigure(), c.second) << c.first;
  }
  Tgk_Man& m = Man(30);
  m.SetFigure(1);
  players.CostumeId = 30;
  m.DrawFigure(0, 0);
  EXPECT_EQ(m.GetFigure(), 5);
  m.SetFigure(128);
  m.DrawFigure(0, 0);
  EXPECT_EQ(m.GetFigure(), 131);
  // Animation kinds.
  m.Action = 4;
  m.MoveStart = FrameNow;
  m.LeapRiseTime = 300;
  EXPECT_EQ(m.AnimationKind(), 1) << "still rising";
  At(FrameNow + 301);
  EXPECT_EQ(m.AnimationKind(), 7);
  m.Action = 1;
  m.Riding = 1;
  EXPECT_EQ(m.AnimationKind(), 8);
  m.Action = 0;
  EXPECT_EQ(m.AnimationKind(), 9);
  m.Riding = 0;
  m.PoseOverride = 1;
  m.AnimFrame = 7;
  EXPECT_EQ(m.AnimationKind(), 4);
  EXPECT_EQ(m.PoseOverride, 0) << "cleared on frame 7";
  // Hold-off: nothing for 2000 ms (not even the figure code), then cleared.
  Tgk_Man& h = Man(200);
  h.SetFigure(1);
  h.HoldOff = 1;
  h.HoldOffTick = FrameNow;
  At(FrameNow + 1999);
  h.DrawFigure(0, 0);
  EXPECT_EQ(h.GetFigure(), 1);
  At(FrameNow + 1);
  h.DrawFigure(0, 0);
  EXPECT_EQ(h.HoldOff, 0);
  EXPECT_EQ(h.GetFigure(), 250);
}

TEST_F(ManDrawTest, FaceAndFightMarkClocks) {
  Tgk_Man& m = Man(20);
  const uint32_t t = FrameNow;
  m.ShowFaceMessage(3, 0);
  EXPECT_EQ(m.FaceName, "fce004");
  EXPECT_EQ(m.FaceFrameCount, 4);
  At(t + 4000);
  m.DrawEffects(display, 0, 0);
  EXPECT_EQ(m.FaceShown, 1) << "the last frame shows at T + 4000";
  At(t + 4001);
  m.DrawEffects(display, 0, 0);
  EXPECT_EQ(m.FaceShown, 0);
  // Names and frame counts of the face pictures.
  for (const auto& c : {std::tuple{8, "fce009", 4}, {9, "fce010", 4}, {16, "fce017", 5}, {22, "fce023", 4},
                        {25, "fce026", 4}, {27, "fce028", 5}}) {
    m.ShowFaceMessage(std::get<0>(c), 0);
    EXPECT_EQ(m.FaceName, std::get<1>(c));
    EXPECT_EQ(m.FaceFrameCount, std::get<2>(c));
  }
  // Kinds outside the table start nothing.
  m.FaceShown = 0;
  for (int32_t kind : {-1, 28, 1000}) m.ShowFaceMessage(kind, 0);
  EXPECT_EQ(m.FaceShown, 0);

  m.ShowFightMark();
  At(FrameNow + 8000);
  m.DrawFightMark(display, 0, 0);
  EXPECT_EQ(m.FightMarkShown, 1);
  At(FrameNow + 1);
  m.DrawFightMark(display, 0, 0);
  EXPECT_EQ(m.FightMarkShown, 0);
}

TEST_F(ManDrawTest, TimedEffectBitsClearAfterTheirDuration) {
  const int index = roster.AddMan(20);
  Tgk_Man& m = *roster.GetByIndex(index);
  roster.HitEffectVariant = 1;
  roster.StartHitEffectA(index);
  roster.StartHitEffectB(index);
  EXPECT_EQ(m.EffectBits, 1 | 16);
  const uint32_t t = FrameNow;
  At(t + 10000);
  m.DrawEffects(display, 0, 0);
  EXPECT_EQ(m.EffectBits, 1 | 16);
  At(t + 10001);
  m.DrawEffects(display, 0, 0);
  EXPECT_EQ(m.EffectBits, 1) << "hit effect B lasts 10 s";
  At(t + 15001);
  m.DrawEffects(display, 0, 0);
  EXPECT_EQ(m.EffectBits, 0);
}

TEST_F(ManDrawTest, OwnTimersStopWithTheirNotices) {
  Own().MapNumber = 12999;
  role.PracticePillAutoUse = 1;
  role.InnerPillAutoUse = 1;
  Own().DrawFigure(0, 0);
  EXPECT_TRUE(log.IsNoticeQueued("停止,自动使用「练功丹」"));
  EXPECT_TRUE(log.IsNoticeQueued("停止,自动使用「内力练功丹」"));
  EXPECT_EQ(role.PracticePillAutoUse, 0);
  // In the caves an idle timer with automatic use on uses the next pill.
  Own().MapNumber = 13000;
  role.PracticePillAutoUse = 1;
  Own().DrawFigure(0, 0);
  EXPECT_EQ(role.PracticePillAutoUse, 0) << "no pill on any shortcut page: the automatic use stops";
  // A running pill outside the caves ends; an expired one ends too.
  role.PracticePillAutoUse = 0;
  role.PracticePillTimer.Start(7200);
  Own().MapNumber = 100;
  Own().DrawFigure(0, 0);
  EXPECT_TRUE(log.IsNoticeQueued("离开练功山洞，「练功丹」药效结束"));
  EXPECT_EQ(role.PracticePillTimer.Running, 0);
  role.InnerPillTimer.Start(60);
  role.KillPillTimer.Start(60);
  role.RequestTimer.Start(300);
  Drain();
  clock.Advance(60 * 1000);
  Own().MapNumber = 13000;
  Own().DrawFigure(0, 0);
  EXPECT_EQ(role.InnerPillTimer.Running, 1) << "60 s of 60: not yet over";
  clock.Advance(1000);
  Own().DrawFigure(0, 0);
  EXPECT_TRUE(log.IsNoticeQueued("「内力练功丹」药效已过"));
  EXPECT_TRUE(log.IsNoticeQueued("「杀气不减丹」药效已过"));
  EXPECT_EQ(role.RequestTimer.Running, 1);
  EXPECT_TRUE(Drain().empty());
  clock.Advance(240 * 1000);
  Own().DrawFigure(0, 0);
  EXPECT_EQ(role.RequestTimer.Running, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x31\x07")});
  // Another character's drawing runs no timers; status 10 skips them too.
  role.PracticePillAutoUse = 1;
  Own().MapNumber = 100;
  Man(20).DrawFigure(0, 0);
  Own().StatusCode = 10;
  Own().DrawFigure(0, 0);
  EXPECT_EQ(role.PracticePillAutoUse, 1);
}

TEST(ManColours, EvilAndRedNameChooseLabelAndSpeakerColours) {
  const struct {
    int32_t red, evil;
    uint16_t label, speaker;
  } cases[] = {{0, 350, 0xFFE0, 0xFFFF}, {0, 351, 0xFFFF, 0xFFFF}, {0, -351, 0x07FF, 0x07FF},
               {0, 0, 0xFFE0, 0xFFE0},   {0, -350, 0xFFE0, 0x07FF}, {1, 1000, 0xF800, 0xF800}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_Man::NameColour(c.red, c.evil), c.label) << c.evil;
    EXPECT_EQ(Tgk_Man::SpeakerColour(c.red, c.evil), c.speaker) << c.evil;
  }
}

TEST(ManLabels, LifeSkillTitlesStayInsideTheirTables) {
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(1), "伐木新手");
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(110), "厨师宗师");
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(23), "织布见习生");
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(0), "");
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(111), "");
  EXPECT_EQ(Tgk_Man::LifeSkillTitleText(255), "");
}

TEST_F(ManDrawTest, BadgesGoFromTheHighestPlaceDown) {
  Tgk_OrgManager orgs;
  OrgTable = &orgs;
  Tgk_Man& m = Man(20);
  m.SetPosition(500, 400);
  m.Player()->OrgId = 9;
  orgs.HqOwnerIds[3] = 9;
  orgs.HqOwnerIds[7] = 9;
  using S = Tgk_Man::BadgeSpot;
  // Two places: rows 92 above the feet, place 7 at n = 2, place 3 at n = 1.
  EXPECT_EQ(m.BadgeSpots(100, 100, false), (std::vector<S>{{7, 395, 130}, {3, 372, 130}}));
  // Place 9 counts and comes last, at the n left.
  orgs.HqOwnerIds[9] = 9;
  EXPECT_EQ(m.BadgeSpots(100, 100, false), (std::vector<S>{{7, 414, 148}, {3, 395, 130}, {9, 372, 130}}));
  // All nine: the first lies beyond the eight offsets and is left out.
  orgs.HqOwnerIds.fill(9);
  const auto all = m.BadgeSpots(0, 0, false);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all.front(), (S{7, 500 - 90, 400 - 146 - 24}));
  EXPECT_EQ(all.back(), (S{9, 500 - 28, 400 - 146 - 78}));
  // The vehicle view counts places 1..8 and has five offsets.
  EXPECT_EQ(m.BadgeSpots(0, 0, true).size(), 5u);
  orgs.HqOwnerIds.fill(0);
  orgs.HqOwnerIds[1] = 9;
  EXPECT_EQ(m.BadgeSpots(0, 0, true), (std::vector<S>{{1, 500 - 18, 400 - 74 - 78}}));
  OrgTable = nullptr;
}

TEST_F(ManDrawTest, TheBattleWatchNeedsTheServerGrantedMode) {
  TBX battle;
  BattleScreen = &battle;
  Tgk_GameSet settings;
  GameSettings = &settings;
  roster.RemoveMan(kOwnId);
  roster.AddMan(100);  // an own id in the watching range
  roster.OwnMan = roster.GetById(100);
  Tgk_Man& m = Man(20);
  m.StatusCode = 2;
  Drain();
  GameMasterMode = 0;
  m.DrawLabels(display, 0, 0);
  EXPECT_EQ(battle.WatchedCharacter, 0) << "the own id alone grants nothing";
  EXPECT_TRUE(Drain().empty());
  GameMasterMode = 1;
  m.DrawLabels(display, 0, 0);
  m.DrawLabels(display, 0, 0);
  EXPECT_EQ(battle.WatchedCharacter, 20);
  EXPECT_EQ(Drain().size(), 1u) << "asked once";
  m.StatusCode = 0;
  m.DrawLabels(display, 0, 0);
  EXPECT_EQ(battle.WatchedCharacter, 0);
  GameMasterMode = 0;
  GameSettings = nullptr;
  BattleScreen = nullptr;
}

TEST_F(ManDrawTest, FaceMessagesWriteTheirSentences) {
  Own().SetName("我");
  Tgk_Man& a = Man(20);
  a.SetName("甲");
  Man(30).SetName("乙");
  const struct {
    Tgk_Man* who;
    int32_t kind, other;
    const char* sentence;
  } cases[] = {
      {&a, 4, 30, "甲趴在乙肩膀上嚎啕大哭，把乙的肩膀都哭湿了。"},
      {&a, 0, 30, "甲气愤的注视著乙"},
      {&a, 4, kOwnId, "甲趴在你的肩膀上痛哭失声，害你好想抱抱他安慰他。"},
      {&a, 4, 0, "甲一个人坐在路旁嚎啕大哭，好可怜喔！"},
      {&a, 4, 20, "甲忽然间对著上天捶胸顿足，看来是遇到什么悲惨遭遇了..."},
      {&Own(), 4, 30, "你趴在乙的肩膀上嚎啕大哭"},
      {&Own(), 4, kOwnId, "老天爷呀！为什么！为什么！为什么！！"},
      {&Own(), 0, 0, "你气的满脸通红，一副怒发冲冠的模样。"},
      {&Own(), 4, 77, "你趴在的肩膀上嚎啕大哭"},  // not on the map: no name
      {&a, 2, 30, "甲乙"},                       // a kind without texts
  };
  for (const auto& c : cases) {
    c.who->ShowFaceMessage(c.kind, c.other);
    ASSERT_FALSE(log.RawLines.empty());
    EXPECT_EQ(log.RawLines.back(), c.sentence);
  }
}

TEST(FaceTextTable, OutsideTheTableIsEmpty) {
  const FaceTexts& texts = GameFaceTexts();
  EXPECT_EQ(texts.Text(4, 2), "你趴在");
  EXPECT_EQ(texts.Text(28, 0), "");
  EXPECT_EQ(texts.Text(-1, 0), "");
  EXPECT_EQ(texts.Text(0, 9), "");
  EXPECT_EQ(texts.Text(27, 8), "");
}

}  // namespace
