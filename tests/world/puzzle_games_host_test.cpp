// The puzzle games as the scene hosts them: the objects their numbers make,
// the paper game's difficulty from the own art, the pointer the poison game
// hides, the jigsaw's grid over the finished frame, and the jigsaw item's
// game 50, which ends by the abort path and uses the item when won.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "games/bigeagle.h"
#include "games/mini_game.h"
#include "games/mir_jigsaw.h"
#include "games/mir_paper.h"
#include "games/poison.h"
#include "games/ranto_finderror.h"
#include "games/tev_hos.h"
#include "platform/surface.h"
#include "res/item_table.h"
#include "windows/item_use.h"
#include "world/scene_fixture.h"

namespace {

// The destructor also runs when a failed ASSERT leaves a test early, so a game that is still
// running does not outlive its test. Draining in the constructor means that whatever a later Drain
// answers was sent by the test itself.
class PuzzleHostTest : public SceneTest {
 protected:
  PuzzleHostTest() {
    ActivityScore = 0;
    Drain();
  }
  ~PuzzleHostTest() override {
    GameScene->ActivityGame.reset();
    GameScene->ItemGameFlag = 0;
  }
};

TEST_F(PuzzleHostTest, TheNumbersMakeTheirGames) {
  const struct {
    int32_t number;
    int32_t pieces;  // jigsaw: pieces of the first picture
    int32_t variant;
  } jigsaws[] = {{24, 50, 0}, {33, 32, 1}, {34, 48, 2}, {35, 64, 3}, {50, 32, 1}};
  // Games 33 and 50 share 32 pieces and variant 1, so GameNumber is what tells them apart.
  for (const auto& c : jigsaws) {
    GameScene->StartActivity(c.number);
    // The cast gives null both when no game was made and when a game of another class was, so one
    // ASSERT covers both. The scene owns the game, so g is not used after AbortActivity.
    auto* g = dynamic_cast<TMir_Jigsaw*>(GameScene->ActivityGame.get());
    ASSERT_NE(g, nullptr) << c.number;
    EXPECT_EQ(g->PieceCount, c.pieces) << c.number;
    EXPECT_EQ(g->JigsawVariant, c.variant) << c.number;
    EXPECT_EQ(g->GameNumber, c.number);
    GameScene->AbortActivity();
  }
  for (int32_t n : {26, 51, 63}) {
    GameScene->StartActivity(n);
    auto* g = dynamic_cast<TMir_Paper*>(GameScene->ActivityGame.get());
    ASSERT_NE(g, nullptr) << n;
    EXPECT_EQ(g->ArgA, 1);
    EXPECT_EQ(g->GameNumber, n);
    GameScene->AbortActivity();
  }
  GameScene->StartActivity(8);
  EXPECT_NE(dynamic_cast<TBigEagle*>(GameScene->ActivityGame.get()), nullptr);
  GameScene->AbortActivity();
  GameScene->StartActivity(32);
  EXPECT_NE(dynamic_cast<TRanto_FindError*>(GameScene->ActivityGame.get()), nullptr);
  GameScene->AbortActivity();
  // The poison game and the hospital draw their own pointer.
  for (int32_t n : {7, 49, 16}) {
    GameScene->StartActivity(n);
    ASSERT_NE(GameScene->ActivityGame, nullptr);
    EXPECT_EQ(cursor.Mode, -1) << n;
    // EndActivity reckons with this score, so it is set to zero before each end.
    ActivityScore = 0;
    GameScene->EndActivity();
    EXPECT_EQ(cursor.Mode, 0) << n;
  }
  Drain();
}

TEST_F(PuzzleHostTest, ThePaperDifficultyFollowsTheArt) {
  const struct {
    uint16_t level;  // 0: the art missing
    int32_t d;
  } cases[] = {{3, 4}, {45, 6}, {60, 10}, {48, 9}, {0, 1}};
  for (const auto& c : cases) {
    OwnRole->MartialArtCount = 0;
    // The count serves as index and is then raised. For level 0 nothing is added, which tests an
    // absent art and not an art at level 0.
    if (c.level != 0) OwnRole->MartialArts[OwnRole->MartialArtCount++] = MartialArtSlot{0, c.level, 0, 3202};
    GameScene->StartActivity(6);
    auto* g = dynamic_cast<TMir_Paper*>(GameScene->ActivityGame.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ArgA, c.d) << c.level;
    // The drop zone shrinks as the difficulty grows: difficulty 4 gives 150, difficulty 10 gives
    // 90.
    EXPECT_EQ(g->ZoneHeight, 190 - 10 * c.d) << c.level;
    GameScene->AbortActivity();
  }
  OwnRole->MartialArtCount = 0;
}

TEST_F(PuzzleHostTest, TheJigsawGridIsDrawnOverTheFinishedFrame) {
  GameScene->StartActivity(34);  // 40 x 80 pieces
  Surface back(800, 600);
  GameScene->DrawSceneTop(back);
  // The rows 84 and 164 lie one 80-pixel piece apart, and the columns 74 and 394 lie eight
  // 40-pixel pieces apart, so the probes hit two horizontal and two vertical lines.
  EXPECT_EQ(back.Pixel(50, 84), TMir_Jigsaw::GreenLine);
  EXPECT_EQ(back.Pixel(500, 164), TMir_Jigsaw::RedLine);
  EXPECT_EQ(back.Pixel(394, 300), TMir_Jigsaw::RedLine);
  EXPECT_EQ(back.Pixel(74, 300), TMir_Jigsaw::GreenLine);
  GameScene->AbortActivity();
}

TEST_F(PuzzleHostTest, TheJigsawItemPlaysGameFiftyAndIsUsedWhenWon) {
  constexpr uint16_t kItem = 58464;
  const ItemRecord saved = ItemTable[29995];
  ItemTable[29995] = ItemRecord{};
  ItemTable[29995].SetId(kItem);
  ItemTable[29995].SetKind(20);
  // The index entry leads from the id to record 29995, so the record and its index are both in
  // place before the item is looked up or used.
  ItemIdIndex[kItem] = 29995;
  ASSERT_EQ(ItemPage(kItem), 3);
  InventoryPage& page = OwnRole->Pages[2];
  page.Entries[4] = InventoryEntry{kItem, 0, 0, 1, 0, 0};
  page.Length = page.Count = 5;
  // The page counts from 1 and the entry from 0: page 3 is Pages[2], and entry 4 needs a page
  // length of at least 5.
  UseInventoryEntry(3, 4, 10, 20);
  EXPECT_EQ(GameScene->ActivityNumber, 50);
  EXPECT_EQ(GameScene->ItemGameFlag, 1);
  auto* g = dynamic_cast<TMir_Jigsaw*>(GameScene->ActivityGame.get());
  ASSERT_NE(g, nullptr);
  Drain();
  // A copy is taken because the moves below play on the same game. Tray slot s holds piece
  // order[s], whose home is CellRect(order[s]).
  const std::vector<int32_t> order = g->TrayOrder;
  for (size_t s = 0; s < order.size(); ++s) {
    const Rect from = g->TrayRect(static_cast<int32_t>(s)), to = g->CellRect(order[s]);
    // The mouse calls take y before x, so the middle of top and bottom comes first.
    GameScene->ActivityMouseDown(0, 0, (from.top + from.bottom) / 2, (from.left + from.right) / 2);
    GameScene->ActivityMouseUp(0, 0, (to.top + to.bottom) / 2, (to.left + to.right) / 2);
  }
  ASSERT_TRUE(g->Won);
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  // Winning does not remove the game at once; it runs on until the scene drops it. The bound of
  // 400 steps of 20 makes a game that never ends fail the ASSERT below instead of hanging.
  for (int i = 0; i < 400 && GameScene->ActivityGame != nullptr; ++i) {
    FrameNow += 20;
    GameScene->UpdateActivity();
    // UpdateActivity may have just dropped the game, so the pointer is tested again before
    // drawing.
    if (GameScene->ActivityGame != nullptr) GameScene->DrawActivity(frame);
  }
  ASSERT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(ActivityScore, 1);
  EXPECT_EQ(GameScene->ItemGameFlag, 0);
  // The item's use goes out; no activity message, no interaction state.
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
  page.Length = page.Count = 0;
  page.Entries[4] = InventoryEntry{};
  ItemIdIndex[kItem] = 0;
  ItemTable[29995] = saved;
}

}  // namespace
