// A puzzle game end to end over loopback: on the demo map the games
// keeper's jigsaw effect, played as game 33, is started by its map effect,
// completed by scripted drags through the scene's mouse handlers, and its
// result picks the effect's win event; the test server sees the game's
// messages.
#include <gtest/gtest.h>

#include "demo_activity.h"
#include "demo_games.h"
#include "demo_puzzle_games.h"
#include "event_files.h"
#include "games/mini_game.h"
#include "games/mir_jigsaw.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/tev_objarray.h"

namespace {

class PuzzleLoopbackTest : public SceneLoopbackTest {
 protected:
  PuzzleLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WritePuzzleGames(data.path());
  }
};

TEST_F(PuzzleLoopbackTest, AJigsawIsCompletedByDragsAndItsWinPicksTheWinEvent) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  ASSERT_NE(MapObjects, nullptr);

  // The keeper's jigsaw effect (selector 24) from the map's table, played
  // as the one-picture game 33.
  TTev_EventPack& events = MapObjects->Events;
  int32_t index = -1;
  for (int32_t i = 0; i < 3200 && index < 0; ++i)
    if (const TTev_Effect* e = events.EffectTable.At(i); e != nullptr && e->Type == 26 && e->Code == 24) index = i;
  ASSERT_GE(index, 0);
  const TTev_Effect* jigsawEffect = events.EffectTable.At(index);
  ASSERT_EQ(jigsawEffect->War.WinEvent, databuilder::kDemoGamesKeeperEvent + 4);
  GameScene->ClearEffectQueue();
  TTev_Context trigger;
  trigger.Slot = databuilder::kDemoGamesKeeperSlot;
  TTev_Effect* queued = GameScene->AddEffect(trigger);
  *queued = *jigsawEffect;
  queued->Code = 33;
  queued->TableIndex = index;
  GameScene->RunEffect();
  ASSERT_EQ(GameScene->ActivityNumber, 33);
  auto* game = dynamic_cast<TMir_Jigsaw*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->PieceCount, 32);
  EXPECT_EQ(game->Picture.Width, 320);  // the demo's picture
  Frame();

  // Each tray piece dragged onto its own cell, a frame after each drop.
  const std::vector<int32_t> order = game->TrayOrder;
  for (size_t s = 0; s < order.size(); ++s) {
    const Rect from = game->TrayRect(static_cast<int32_t>(s)), to = game->CellRect(order[s]);
    GameScene->ActivityMouseDown(0, 0, (from.top + from.bottom) / 2, (from.left + from.right) / 2);
    Frame();
    GameScene->ActivityMouseUp(0, 0, (to.top + to.bottom) / 2, (to.left + to.right) / 2);
    Frame();
  }
  ASSERT_TRUE(game->Won);
  ActivityScore = -1;
  // Without a drawing device the test draws the game's frames itself: the
  // jigsaw ends from its draw.
  Tgk_PlainPic picture;
  picture.SetSize(800, 600);
  for (int i = 0; i < 400 && GameScene->ActivityGame != nullptr; ++i) {
    Frame();
    if (GameScene->ActivityGame != nullptr) GameScene->DrawActivity(picture);
  }
  ASSERT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(ActivityScore, 1);
  EXPECT_NE(GameScene->SceneKind, 3);
  // The game's effect is done; the win event's saying is queued after it.
  ASSERT_FALSE(GameScene->Effects.empty());
  EXPECT_EQ(GameScene->Effects.front().Type, 1);
  // The keeper's saying stands on its page, after the player's empty one.
  EXPECT_EQ(GameScene->Effects.front().Numbers, (std::vector<int32_t>{-1, 904}));
  // The win event follows: the keeper's saying after a won game.
  std::vector<std::string> lines;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest()) {
      const std::string line = testserver::DemoActivityLine(r->message);
      if (!line.empty()) lines.push_back(line);
    }
    return lines.size() >= 4;
  }));
  EXPECT_EQ(lines, (std::vector<std::string>{"activity state 36/5/2", "activity start 138/15", "activity end 138/19",
                                             "activity state 36/5/1"}));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
