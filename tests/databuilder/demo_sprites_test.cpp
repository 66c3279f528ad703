// The demo's character sprites as the client's sprite engine reads them: every
// body a new character may choose animates in its clothing, the numbered sprites draw, and the items
// carry their part codes.
#include "demo_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/mainrole.h"
#include "features/events/famous_spoils.h"
#include "features/events/vexa_war.h"
#include "res/blit_kernels.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"
#include "res/item_table.h"
#include "role_sprites.h"
#include "vexa_files.h"
#include "support/temp_dir.h"

namespace {

constexpr uint16_t kDefaultCloth = (50 >> 3) << 11 | (80 >> 2) << 5 | (170 >> 3);  // variant 1

class DemoSprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    databuilder::WriteDemoCharacters(dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  DemoSprites() : saved_(DataDir) {
    DataDir = dir_->path().string() + "/";
    LoadItemTable();
    engine = Tmainrole::Create();
    engine->FrameCacheBudgets = {4 << 20, 4 << 20, 4 << 20};
  }
  ~DemoSprites() override {
    engine.reset();
    DataDir = saved_;
    LoadItemTableFrom({});
  }
  // The colours of a figure drawn onto a plain display.
  std::multiset<uint16_t> Figure(uint8_t figure, int32_t action, int32_t frame, std::array<uint16_t, 3> worn = {}) {
    Surface display(200, 200);
    display.Fill(1);
    engine->DrawFigureOnSurface(100, 150, 0, 0, Rect{}, display, worn, frame, 4, action, figure, nullptr);
    std::multiset<uint16_t> out;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (display.Pixel(x, y) != 1) out.insert(display.Pixel(x, y));
    return out;
  }

  static TempDir* dir_;
  std::string saved_;
  std::unique_ptr<Tmainrole> engine;
};
TempDir* DemoSprites::dir_ = nullptr;

TEST_F(DemoSprites, EveryCreationBodyAnimatesInItsClothing) {
  // The bodies the creation window's 造型 arrows step through (5 and 131 do
  // not exist); the preview went blank past the first of each sex.
  for (uint8_t figure : {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134}) {
    for (int action = 1; action <= 9; ++action) {
      const auto a = Figure(figure, action, 0);
      const auto b = Figure(figure, action, databuilder::kDemoFigureFrames[action] / 4);
      ASSERT_FALSE(a.empty()) << int(figure) << " action " << action;
      EXPECT_GT(a.count(kDefaultCloth), 100u) << int(figure) << " action " << action;
      if (action != 7) { EXPECT_NE(a, b) << int(figure) << " action " << action << " does not move"; }
    }
    EXPECT_EQ(Figure(figure, 1, 0, {65534, 0, 0}).count(kDefaultCloth), 0u);
  }
  // The looks differ (hair, undershirt), not only the archives.
  EXPECT_NE(Figure(1, 1, 0), Figure(2, 1, 0));
  EXPECT_NE(Figure(128, 1, 0), Figure(129, 1, 0));
  // A red garment (variant 2) for both; the girl's dress is longer.
  const uint16_t red = (180 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3);
  EXPECT_GT(Figure(1, 1, 0, {2003, 0, 0}).count(red), 0u);
  EXPECT_GT(Figure(128, 1, 0, {2003, 0, 0}).count(red), Figure(1, 1, 0, {2003, 0, 0}).count(red));
}

TEST_F(DemoSprites, NumberedSpritesAndShadowsDraw) {
  Tgk_PlainPic pic;
  pic.SetSize(300, 300);
  std::vector<std::pair<int, int>> numbered = {{10001, 1}, {10001, 3}, {20581, 1}, {20500, 2}, {42101, 1}, {42004, 1}};
  // Every hireable mercenary walks and stands behind its owner.
  for (int id : kMercenarySprites) numbered.insert(numbered.end(), {{id, 1}, {id, 2}});
  // The hero battles draw each of the demo's heroes by its hero's sprite
  // number, walking, standing and striking.
  for (const databuilder::VexaHeroSpec& h : databuilder::DemoVexaHeroes())
    for (int action : {1, 2, 3}) numbered.push_back({HeroFigure(h.Hero), action});
  // The own-art preview aims its lights at three wooden dummies 10507,
  // drawn in action 1; without them it showed three bare shadows.
  numbered.push_back({10507, 1});
  // Every mount kind a stabled horse may be (the demo's 追风 and 踏雪 are
  // kinds 2 and 5) follows its owner as its own sprite.
  for (const MountRecord& m : MountTable) numbered.push_back({m.SpriteId, 1});
  // The famous-clan chooser animates each of its twenty characters, drawn
  // as the chooser draws them.
  for (const FamousCharacter& c : FamousCharacterTable) {
    Surface display(200, 200);
    display.Fill(1);
    engine->DrawSpriteOnSurface(100, 150, 0, Rect{}, display, 3, 4, 1, c.Figure, nullptr);
    int drawn = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) drawn += display.Pixel(x, y) != 1;
    EXPECT_GT(drawn, 50) << c.Figure;
  }
  for (auto [id, action] : numbered) {
    std::fill(pic.Pixels, pic.Pixels + 300 * 300, uint16_t{0});
    engine->DrawSprite(150, 200, 0, 0, 1, 1, 0, 0, pic, 3, 4, action, id, nullptr);
    // Above the ground shadow that every sprite gets, drawn or not.
    int drawn = 0;
    for (int i = 0; i < 300 * 185; ++i) drawn += pic.Pixels[i] != 0;
    EXPECT_GT(drawn, 50) << id;
  }
  for (int id : {65005, 66002, 66003, 66004}) EXPECT_GE(engine->GetSpriteFrames(id, 4, 0), 0) << id;
  std::array<uint16_t, 3> worn{};
  std::fill(pic.Pixels, pic.Pixels + 300 * 300, uint16_t{0});
  engine->DrawMapFigure(150, 200, 0, 0, 1, 1, 0, 0, pic, worn, 2, 3, 2, 128, nullptr);
  int drawn = 0;
  for (int i = 0; i < 300 * 300; ++i) drawn += pic.Pixels[i] != 0;
  EXPECT_GT(drawn, 300);
}

// A pet is put on its owner's point when it is shown and, the owner being
// the draw list's first entry, drawn after it until the owner walks: it may
// cover the owner's legs, never the head. The pets' frames floated up to 49
// pixels over their point, and the demo character's pet (sprite 20507, with
// no shadow frames) lay on its head like a bun. Every pet kind, walking and
// standing, on a ground map (3/4 size) and a scene map (full size); the
// owner dressed as the demo character is.
TEST_F(DemoSprites, APetOnItsOwnersPointLeavesTheOwnersHeadClear) {
  constexpr int32_t kX = 150, kY = 200;
  std::array<uint16_t, 3> worn{0, 12901, 11903};
  Tgk_PlainPic owner, both;
  owner.SetSize(300, 300);
  both.SetSize(300, 300);
  for (bool small : {true, false}) {
    std::fill(owner.Pixels, owner.Pixels + 300 * 300, uint16_t{0});
    if (small)
      engine->DrawMapFigure(kX, kY, 0, 0, 1, 1, 0, 0, owner, worn, 0, 4, 7, 1, nullptr);
    else
      engine->DrawBattleFigure(kX, kY, 0, 0, 1, 1, 0, 0, owner, worn, 0, 4, 7, 1, nullptr);
    int32_t top = 0;
    const auto blank = [&](int32_t row) {
      return std::all_of(owner.Pixels + row * 300, owner.Pixels + row * 300 + 300, [](uint16_t p) { return p == 0; });
    };
    while (top < 300 && blank(top)) ++top;
    ASSERT_LT(top, kY) << "no owner drawn";
    // The head and hair: the figure's top 24 rows (18 at 3/4 size).
    const int32_t head = small ? 18 : 24;
    for (int pet = 20500; pet <= 20518; ++pet)
      for (int action : {1, 2}) {
        std::copy(owner.Pixels, owner.Pixels + 300 * 300, both.Pixels);
        if (small)
          engine->DrawSpriteSmall(kX, kY, 0, 0, 1, 1, 0, 0, both, 0, 4, action, pet, nullptr);
        else
          engine->DrawSprite(kX, kY, 0, 0, 1, 1, 0, 0, both, 0, 4, action, pet, nullptr);
        EXPECT_NE(std::vector<uint16_t>(owner.Pixels, owner.Pixels + 300 * 300),
                  std::vector<uint16_t>(both.Pixels, both.Pixels + 300 * 300))
            << pet << " not drawn";
        EXPECT_TRUE(std::equal(owner.Pixels + top * 300, owner.Pixels + (top + head) * 300, both.Pixels + top * 300))
            << "pet " << pet << (small ? " at 3/4 size" : " at full size") << " action " << action
            << " over its owner's head";
      }
  }
}

// The nursery's child view draws the child by its sprite number, running
// (action 1) and standing (action 2), at its yard's point; its yard stayed
// empty while the demo had no such sprites. The older child stands taller.
TEST_F(DemoSprites, TheChildViewsChildrenDrawByStage) {
  struct Case {
    int sprite;
    const char* who;
  };
  const Case cases[] = {{10590, "baby"},         {10591, "boy, stage 2"},  {10592, "boy, stage 3"},
                        {10593, "boy, stage 4"}, {10594, "girl, stage 2"}, {10595, "girl, stage 3"},
                        {10596, "girl, stage 4"}};
  auto height = [&](int sprite, int action, int pose) {
    Surface display(200, 200);
    display.Fill(1);
    engine->DrawSpriteOnSurface(100, 180, 0, Rect{}, display, 3, pose, action, sprite, nullptr);
    int top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (display.Pixel(x, y) != 1) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom < 0 ? 0 : bottom - top + 1;
  };
  for (const Case& c : cases)
    for (int action : {1, 2})
      for (int pose : {0, 4, 6}) EXPECT_GT(height(c.sprite, action, pose), 30) << c.who << " action " << action;
  EXPECT_LT(height(10590, 2, 4), height(10593, 2, 4));
  EXPECT_LT(height(10594, 2, 4), height(10596, 2, 4));
}

// A crowd drawn the fast way (kept frames copied run by run, the widest
// kernels) and the plain way (every frame expanded and drawn keyed, the
// portable kernels) gives the same picture and the same hovered figure: on
// a map at 3/4 size and in a battle at full size, dressed figures with their
// checkerboarded shadows overlapping, cut at every edge, drawn twice so the
// second frame comes from the kept copies, and NPC sprites among them.
TEST_F(DemoSprites, ACrowdIsDrawnAlikeFromKeptFramesAndPlainly) {
  const uint8_t figures[] = {1, 2, 3, 4, 128, 129, 130, 132};
  auto frame = [&](bool fast, bool battle, int pass) {
    Tmainrole::KeepFrameCopies = fast;
    PixelKernels = fast ? BestPixelKernels() : PixelKernelPath::Plain;
    Tgk_PlainPic pic;
    pic.SetSize(320, 240);
    for (int i = 0; i < 320 * 240; ++i) pic.Pixels[i] = static_cast<uint16_t>(i * 7);
    std::vector<HoverObject> owners(90);
    GameHover.hovered = nullptr;
    SpriteMouseX = 150 + pass;
    SpriteMouseY = 120;
    for (int i = 0; i < 90; ++i) {
      const int32_t x = -30 + (i * 37) % 380, y = -10 + (i * 53) % 300;
      const int32_t action = 1 + (i + pass) % 3, f = (i + pass) % databuilder::kDemoFigureFrames[action];
      if (i % 9 == 4) {
        engine->DrawSprite(x, y, 0, 0, 1, 1, 0, 0, pic, f, i % 8, 1 + i % 2, 10001 + i % 3, &owners[static_cast<size_t>(i)]);
        continue;
      }
      std::array<uint16_t, 3> worn{static_cast<uint16_t>(2001 + i % 4), static_cast<uint16_t>(i % 2 ? 2002 : 0), 0};
      if (battle)
        engine->DrawBattleFigure(x, y + 40, 0, 0, 1, 1, 0, 0, pic, worn, f, i % 8, action, figures[i % 8], &owners[static_cast<size_t>(i)]);
      else
        engine->DrawMapFigure(x, y, 0, 0, 1, 1, 0, 0, pic, worn, f, i % 8, action, figures[i % 8], &owners[static_cast<size_t>(i)]);
    }
    const int hovered = GameHover.hovered == nullptr ? -1 : static_cast<int>(static_cast<HoverObject*>(GameHover.hovered) - owners.data());
    GameHover.hovered = nullptr;
    return std::pair{std::vector<uint16_t>(pic.Pixels, pic.Pixels + 320 * 240), hovered};
  };
  const PixelKernelPath saved = PixelKernels;
  for (bool battle : {false, true})
    for (int pass = 0; pass < 2; ++pass) {
      const auto plain = frame(false, battle, pass);
      const auto fast = frame(true, battle, pass);
      const auto again = frame(true, battle, pass);
      EXPECT_TRUE(plain.first == fast.first) << (battle ? "battle" : "map") << " pass " << pass;
      EXPECT_TRUE(plain.first == again.first) << (battle ? "battle" : "map") << " pass " << pass << " kept";
      EXPECT_EQ(plain.second, fast.second);
      EXPECT_EQ(plain.second, again.second);
    }
  Tmainrole::KeepFrameCopies = true;
  PixelKernels = saved;
  SpriteMouseX = SpriteMouseY = -1000000;
}

TEST_F(DemoSprites, ItemsCarryPartCodesAndThePlacementTableLoads) {
  std::string prefix;
  int32_t variant = 0;
  engine->PartCodeOf(2004, 128, prefix, variant);
  EXPECT_EQ(prefix, "PB02");
  EXPECT_EQ(variant, 3);
  engine->PartCodeOf(2003, 1, prefix, variant);
  EXPECT_EQ(prefix, "MA01");
  EXPECT_EQ(variant, 2);
  EXPECT_EQ(engine->Placement().Rows().size(), SpritePlacement().Rows().size());
  int32_t dx = 0, dy = 0;
  EXPECT_TRUE(engine->Placement().Shift(SpritePlacement::kFullSize, 10778, 4, 1, dx, dy));
  EXPECT_EQ(dx, 10);
  EXPECT_FALSE(engine->Placement().Shift(SpritePlacement::kFullSize, 10778, 5, 1, dx, dy));
  EXPECT_TRUE(engine->Placement().Shift(SpritePlacement::kPlacedScenery, 41391, 0, 1, dx, dy));
  EXPECT_EQ(dy, -240);
  EXPECT_TRUE(engine->Placement().Shift(SpritePlacement::kPlacedScenery, 41391, 0, 9, dx, dy));
  EXPECT_EQ(dy, -220);
}

}  // namespace
