// The per-frame drawing's hand-overs to the own role: the map-3345 look, the
// staged animation among the head marks, the extra effects of the common
// tail, the arena players drawn by their kind only, and the sign pass.
#include <gtest/gtest.h>

#include "battle/bx.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "recording_blitter.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "role_items_fixture.h"
#include "support/temp_dir.h"

namespace {

class ManSpecialDrawTest : public RoleItemsTest {
 protected:
  static void SetUpTestSuite() {
    specialDir = new TempDir();
    databuilder::WriteEffectArchives(specialDir->path());
  }
  static void TearDownTestSuite() {
    delete specialDir;
    specialDir = nullptr;
  }
  ManSpecialDrawTest() {
    savedDir = DataDir;
    DataDir = specialDir->path().string() + "/";
    hadFrame = FramePic != nullptr;
    if (!hadFrame) CreateFramePictures();
    savedEngine = SpriteEngine;
    engine = std::make_unique<Tmainrole>();  // no files: every figure is drawn through the recorder
    SpriteEngine = engine.get();
    BattleScreen = &screen;
    man.X = 1000;
    man.Y = 800;
    man.Direction = 3;
    man.SetFigure(3);
  }
  ~ManSpecialDrawTest() override {
    BattleScreen = nullptr;
    SpriteEngine = savedEngine;
    if (!hadFrame) FreeFramePictures();
    DataDir = savedDir;
  }
  // The calls of one drawn frame at view origin (500, 400).
  std::vector<RecordingBlitter::Call> Frame(uint32_t now) {
    At(now);
    RecordingBlitter rec;
    man.DrawFigure(500, 400);
    return rec.Calls;
  }

  static TempDir* specialDir;
  std::string savedDir;
  bool hadFrame = false;
  Tmainrole* savedEngine = nullptr;
  std::unique_ptr<Tmainrole> engine;
  TBX screen;
  Tgk_Man& man = Man(50);
};
TempDir* ManSpecialDrawTest::specialDir = nullptr;

using SpecialShown = std::tuple<std::string, int32_t, int32_t, bool>;

std::vector<SpecialShown> SpecialFiguresOf(const std::vector<RecordingBlitter::Call>& calls) {
  std::vector<SpecialShown> out;
  for (const auto& c : calls)
    if (c.What == "figure" || c.What == "sprite") out.emplace_back(c.What, c.Id, c.Action, c.Small);
  return out;
}

TEST_F(ManSpecialDrawTest, OnMap3345TheSpecialWalkValueIsDrawnInPlaceOfTheFigure) {
  man.SpecialWalk = 1;
  man.SpecialWalkValue = 10102;
  man.Disguised = 1;  // the map's look wins over a disguise
  man.DisguiseCode = 500;
  const struct {
    int32_t sceneKind;
    uint8_t action;  // 0 standing, 1 walking
    SpecialShown shown;
  } cases[] = {
      {0, 0, {"sprite", 10102, 2, true}},   // ground map: 3/4 size, standing 7 drawn as 2
      {0, 1, {"sprite", 10102, 1, true}},   // walking
      {1, 0, {"sprite", 10102, 2, false}},  // scene map: full size
  };
  for (const auto& c : cases) {
    scene.SceneKind = c.sceneKind;
    man.Action = c.action;
    const auto calls = Frame(200000);
    EXPECT_EQ(SpecialFiguresOf(calls), std::vector<SpecialShown>{c.shown}) << c.sceneKind << " " << int(c.action);
  }
  // A value up to 10,000 is a figure code; riding shows the own figure.
  scene.SceneKind = 0;
  man.Action = 0;
  man.SpecialWalkValue = 9;
  EXPECT_EQ(SpecialFiguresOf(Frame(200000)), (std::vector<SpecialShown>{{"figure", 9, 7, true}}));
  man.Riding = 1;
  EXPECT_EQ(SpecialFiguresOf(Frame(200000)), (std::vector<SpecialShown>{{"figure", 3, 9, true}}));
  man.Riding = 0;
  // Without the flag the disguise is drawn again.
  man.SpecialWalk = 0;
  EXPECT_EQ(SpecialFiguresOf(Frame(200000)), (std::vector<SpecialShown>{{"figure", 500 & 0xFF, 7, true}}));
}

TEST_F(ManSpecialDrawTest, TheStagedAnimationPlaysAmongTheHeadMarks) {
  man.TripleActive = 1;
  At(100000);
  man.StartTripleEffect();
  ASSERT_NE(man.TripleStrips[0], nullptr);
  // The first frame of strip 1 above the head, with the view origin taken off.
  auto calls = Frame(100201);
  std::vector<RecordingBlitter::Call> strips;
  for (const auto& c : calls)
    if (c.Pic == man.TripleStrips[0].get()) strips.push_back(c);
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0].What, "add");
  EXPECT_EQ(strips[0].X, 1000 - 500 - 100);
  EXPECT_EQ(strips[0].Y, 800 - 400 - 150);
  EXPECT_EQ(strips[0].Source, (Rect{0, 200, 200, 400}));
  // A hidden character keeps its head marks, and so its staged animation.
  man.Hidden = 1;
  calls = Frame(100402);
  EXPECT_EQ(man.TripleFrames[0], 2);
  // Scene kinds without head marks (the battle scene) neither draw nor
  // advance it.
  scene.SceneKind = 2;
  calls = Frame(100603);
  EXPECT_EQ(man.TripleFrames[0], 2);
  for (const auto& c : calls) EXPECT_NE(c.Pic, man.TripleStrips[0].get());
}

TEST_F(ManSpecialDrawTest, TheTailDrawsTheExtraEffectsOfTheFlagAndTheThreeKinds) {
  const struct {
    uint8_t flag;
    std::array<uint8_t, 3> kinds;
    std::vector<std::pair<int32_t, int32_t>> drawn;  // (routine, kind)
  } cases[] = {
      {0, {0, 0, 0}, {}},
      {1, {0, 0, 0}, {{0, 1}}},
      {0, {4, 0, 9}, {{1, 4}, {3, 9}}},
      {2, {1, 2, 3}, {{0, 2}, {1, 1}, {2, 2}, {3, 3}}},
  };
  man.TintBits = 0x01;  // tint 2
  man.Action = 1;       // walking: animation kind 1
  for (const auto& c : cases) {
    man.ExtraEffectFlag = c.flag;
    man.ExtraEffects = c.kinds;
    std::vector<std::pair<int32_t, int32_t>> drawn;
    for (const auto& call : Frame(300000)) {
      if (call.What != "extra") continue;
      drawn.emplace_back(call.Frame, call.Id);
      EXPECT_EQ(call.X, 500);
      EXPECT_EQ(call.Y, 400);
      EXPECT_EQ(call.Direction, 2) << "the figure's tint";
      EXPECT_EQ(call.Action, 1) << "the animation kind";
    }
    EXPECT_EQ(drawn, c.drawn) << int(c.flag);
  }
}

TEST_F(ManSpecialDrawTest, ArenaPlayersAreDrawnByTheirKindOnly) {
  scene.SceneKind = 1;
  screen.ArenaPlayers[1] = {50, 6};
  man.ExtraEffects = {3, 0, 0};
  man.FightMarkShown = 0;
  const struct {
    uint16_t ownMap;
    int32_t arenaId;
    bool arena;
  } cases[] = {
      {17011, 50, true}, {17090, 50, true}, {17010, 50, false}, {17091, 50, false}, {17050, 51, false},
  };
  for (const auto& c : cases) {
    Own().MapNumber = c.ownMap;
    screen.ArenaPlayers[1].CharacterId = c.arenaId;
    const auto calls = Frame(400000);
    std::vector<std::pair<int32_t, int32_t>> extras;
    for (const auto& call : calls)
      if (call.What == "extra") extras.emplace_back(call.Frame, call.Id);
    if (c.arena) {
      // Only the first routine with the table's kind: no figure, no marks,
      // no tail (the character's own kind bytes are not drawn).
      EXPECT_EQ(calls.size(), 1u) << c.ownMap;
      EXPECT_EQ(extras, (std::vector<std::pair<int32_t, int32_t>>{{1, 6}})) << c.ownMap;
    } else {
      EXPECT_EQ(extras, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}})) << c.ownMap << " " << c.arenaId;
    }
  }
  // On a ground map the table is not looked at.
  scene.SceneKind = 0;
  Own().MapNumber = 17011;
  screen.ArenaPlayers[1].CharacterId = 50;
  std::vector<std::pair<int32_t, int32_t>> extras;
  for (const auto& call : Frame(400000))
    if (call.What == "extra") extras.emplace_back(call.Frame, call.Id);
  EXPECT_EQ(extras, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
}

TEST_F(ManSpecialDrawTest, TheSignIsDrawnOnceByTheOverlayPasses) {
  man.StateFlags |= 0x08;
  man.StallSignPresent = 1;
  man.StallLines[0] = "好货";
  man.StallX = 1000;
  man.StallY = 800;
  view.OriginX = 500;
  view.OriginY = 400;
  view.ClearDrawList();
  roster.CollectForDrawing(view.OriginX, view.OriginY);
  Surface back(800, 600);
  Tgk_Man::OverlaySurface = &back;
  RecordingBlitter rec;
  view.DrawOverlays();
  Tgk_Man::OverlaySurface = nullptr;
  // Once a frame (the sign pass only), the bubble on its left at sx 500.
  const auto pics = rec.Of("signpic");
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].Text, "vendor03");
  EXPECT_EQ(pics[0].X, 500 - 135);
  ASSERT_EQ(rec.Of("signtext").size(), 1u);
  EXPECT_EQ(rec.Of("signtext")[0].Text, "好货");
}

}  // namespace
