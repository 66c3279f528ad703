// Fireworks and the gift shower over loopback, as the demo server sends
// them: the text firework rises over the own character with its shells, the
// gifts rain down and lie as ground items; a second shower during the first
// is ignored, and a map change ends a shower without leaving its gifts.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "demo_firework_beats.h"
#include "features/events/mir_letcashgift.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "platform/surface.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_gditemmanager.h"

namespace {

// The frames here also draw the scene, as the main window does.
class FireworkLoopbackTest : public SceneLoopbackTest {
 protected:
  // The pattern glyphs in the data folder and the game's font made from
  // them, so that texts have lit dots.
  FireworkLoopbackTest() : back(800, 600) {
    CreateFramePictures();
    std::filesystem::create_directories(data.path() / "font");
    databuilder::WriteFileBytes(data.path() / "font" / "kordu1.jpc", GlyphFolders::PatternFiles(0).small);
    databuilder::WriteFileBytes(data.path() / "font" / "kordu2.jpc", GlyphFolders::PatternFiles(0).large);
    savedForm = GlyphChineseType;
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
  }
  ~FireworkLoopbackTest() override {
    TextFireworkTable.Clear();
    FreeGameFont();
    FreeGlyphFiles();
    GlyphChineseType = savedForm;
    FreeFramePictures();
  }
  bool Drawn(bool done) {
    if (GameStage != nullptr) GameStage->DrawFrame(back);
    return done;
  }
  void OnVillageMap() {
    Enter();
    server.Send(8, SceneChange(1000, 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  }
  std::set<std::array<int, 3>> Gifts() const {
    std::set<std::array<int, 3>> out;
    if (GroundItems == nullptr) return out;
    for (int32_t i = 0; i < GroundItems->HighWater; ++i)
      if (const Tgk_GroundItem* g = GroundItems->GetByIndex(i))
        if (g->Extra == TMir_LetCashGift::GroundKind) out.insert({g->ItemId, g->X, g->Y});
    return out;
  }
  Surface back;
  int16_t savedForm = 0;
};

TEST_F(FireworkLoopbackTest, TheDemoTextFireworkRisesWithItsShells) {
  OnVillageMap();
  for (const auto& b : testserver::DemoFireworkBeats())
    if (b.Type == 177) server.Send(b.Type, b.Payload);
  ASSERT_TRUE(RunUntil([&] { return TextFireworkTable.Firework[1] != nullptr; }));
  const TMir_LetCharFire& f = *TextFireworkTable.Firework[1];
  EXPECT_EQ(f.Text, testserver::DemoTextFireworkText);
  EXPECT_EQ(f.Style, 2);
  EXPECT_EQ(f.LineCount, 2);
  ASSERT_NE(Fireworks, nullptr);
  EXPECT_GT(Fireworks->Count, 0u);
  // After the 2 s wait its first line flies in.
  ASSERT_FALSE(f.Finished);
  ASSERT_FALSE(f.Sparks.empty());
  // After the 2 s wait its first line flies in, sparks launched 30 at a
  // time.
  ASSERT_TRUE(RunUntil([&] { return Drawn(f.Launched != 0); }, 200));
  EXPECT_EQ(f.AllArrived, 0);
  // The game stage ends while it burns: the next session starts without it
  // (it would keep drawing its sparks over the next session's windows).
  GameStage->FreeGameStageObjects();
  EXPECT_EQ(TextFireworkTable.FirstFree(), 1);
  EXPECT_EQ(TextFireworkTable.Active, 0);
}

TEST_F(FireworkLoopbackTest, TheDemoShowerFallsAndLiesAsGroundItemsAndASecondIsIgnored) {
  OnVillageMap();
  const std::string shower = std::string(1, '\x04') + testserver::DemoGiftShowerMessage();
  server.Send(184, shower);
  ASSERT_TRUE(RunUntil([&] { return Drawn(CashGifts != nullptr); }));
  const TMir_LetCashGift* first = CashGifts;
  EXPECT_EQ(first->Count, 6);
  // A second shower while the first falls changes nothing.
  server.Send(184, std::string(1, '\x04') + std::string(1, '\x02') + std::string(6, '\x01'));
  RunUntil([&] { return Drawn(false); }, 5);
  EXPECT_EQ(CashGifts, first);
  EXPECT_EQ(CashGifts->Count, 6);
  ASSERT_TRUE(RunUntil([&] { return Drawn(CashGifts == nullptr); }, 1500));
  std::set<std::array<int, 3>> expected;
  for (const auto& g : testserver::DemoGifts()) expected.insert({g.id, g.x, g.y});
  EXPECT_EQ(Gifts(), expected);
}

TEST_F(FireworkLoopbackTest, AMapChangeDuringTheShowerLeavesNoGiftOnTheGround) {
  OnVillageMap();
  server.Send(184, std::string(1, '\x04') + testserver::DemoGiftShowerMessage());
  ASSERT_TRUE(RunUntil([&] { return Drawn(CashGifts != nullptr); }));
  RunUntil([&] { return Drawn(false); }, 50);
  ASSERT_NE(CashGifts, nullptr) << "still falling";
  server.Send(8, SceneChange(1000, 500, 500, 2));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return Drawn(CashGifts == nullptr); }, 100)) << "ended long before a gift could land";
  EXPECT_TRUE(Gifts().empty());
}

}  // namespace
