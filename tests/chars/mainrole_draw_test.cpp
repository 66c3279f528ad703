// The sprite engine's draws: numbered sprites with their frame cycles, per-id
// rules and ground shadows, and composed figures with their layers.
#include <gtest/gtest.h>

#include "chars/mainrole.h"
#include "res/gk_memsur.h"
#include "sprite_fixture.h"

namespace {

class SpriteDraws : public ::testing::Test {
 protected:
  static constexpr int kSize = 400;
  SpriteDraws() { target.SetSize(kSize, kSize); }

  void Clear() { std::fill(target.Pixels, target.Pixels + kSize * kSize, uint16_t{0}); }
  std::map<uint16_t, DrawnArea> Drawn() const {
    return DrawnAreas([this](int x, int y) { return target.Pixels[y * kSize + x]; }, kSize, kSize);
  }
  // The one colour drawn with the tag, or 0.
  uint16_t ColourOfTag(int tag) const {
    for (const auto& [c, a] : Drawn())
      if (TagOf(c) == tag) return c;
    return 0;
  }
  DrawnArea AreaOfTag(int tag) const {
    for (const auto& [c, a] : Drawn())
      if (TagOf(c) == tag) return a;
    return {};
  }
  void Sprite(int32_t id, int32_t frame, int32_t direction, int32_t action, int32_t x = 200, int32_t y = 200,
              uint8_t shadowKind = 0, uint8_t drop = 0) {
    Clear();
    folder.engine->DrawSprite(x, y, drop, shadowKind, 1, 1, 0, 0, target, frame, direction, action, id, nullptr);
  }

  SpriteFolder folder;
  Tgk_PlainPic target;
};

TEST(SpriteFrameCycles, ByIdAndAction) {
  struct Case {
    int32_t id, action, frames;
  } cases[] = {
      {10001, 3, 20}, {10415, 3, 20}, {10674, 3, 11}, {10675, 3, 13}, {10677, 3, 14}, {20714, 3, 17},
      {41051, 3, 10}, {41399, 3, 10}, {44091, 3, 10}, {44092, 3, 19}, {44095, 3, 19}, {44094, 3, 12},
      {44096, 3, 15}, {20712, 1, 12},  {44092, 1, 10}, {44093, 1, 8},   {44093, 2, 10}, {44094, 2, 8},
      {10001, 2, 8},  {10001, 1, 8},   {10416, 3, 8},  {7, 5, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Tmainrole::SpriteFrameCycle(c.id, c.action), c.frames) << c.id;
}

TEST_F(SpriteDraws, FrameCyclesHalvingAndFallBacks) {
  folder.AddTagged("role\\NPC.mrg", "role\\10001a.cp", 1, {20});
  folder.AddTagged("role\\NPC.mrg", "role\\10001s.cp", 2, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\44093s.cp", 3, {10});
  folder.AddTagged("role\\NPC.mrg", "role\\10002w.cp", 4, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10003s.cp", 5, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10700w.cp", 6, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10004w.cp", 7, {2});
  folder.AddTagged("role\\NPC.mrg", "role\\10664s.cp", 8, {8});
  folder.Create();
  struct Case {
    int32_t id, frame, direction, action;
    int tag, drawnFrame, drawnDirection;  // tag 0: nothing drawn
  } cases[] = {
      {10001, 27, 4, 3, 1, 7, 4},    // the 20-frame cycle
      {10001, 27, 4, 2, 2, 1, 4},    // 27 mod 8 = 3, halved
      {44093, 7, 4, 2, 3, 7, 4},     // never halved
      {10002, 13, 4, 3, 4, 5, 4},    // action 3 missing: action 1, frame mod 8
      {10003, 5, 4, 3, 5, 5, 4},     // then action 2, the frame kept
      {10700, 0, 0, 1, 6, 0, 7},     // facing turns one step back
      {10700, 0, 5, 1, 6, 0, 4},
      {10001, 0, 9, 2, 2, 0, 4},     // direction 9 is 4
      {10664, 0, 5, 1, 8, 0, 2},     // action 2, direction div 2
      {10001, -3, 4, 2, 0, 0, 0},    // a negative counter keeps its sign: nothing
      {10004, 5, 4, 1, 0, 0, 0},     // a frame beyond the entry's two: nothing
      {10001, 0, 4, 4, 0, 0, 0},     // the complete draw takes actions 1..3 only
      {19999, 0, 4, 1, 0, 0, 0},     // no entry
  };
  for (const Case& c : cases) {
    Sprite(c.id, c.frame, c.direction, c.action);
    const auto drawn = Drawn();
    if (c.tag == 0) {
      EXPECT_TRUE(drawn.empty()) << c.id << " frame " << c.frame;
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u) << c.id << " frame " << c.frame;
    const uint16_t colour = drawn.begin()->first;
    EXPECT_EQ(TagOf(colour), c.tag) << c.id;
    EXPECT_EQ(FrameOf(colour), c.drawnFrame) << c.id << " frame " << c.frame;
    EXPECT_EQ(DirectionOf(colour), c.drawnDirection) << c.id;
  }
}

TEST_F(SpriteDraws, StillPicturesAndAnimatedObjects) {
  folder.AddTagged("role\\npc20.mrg", "role\\41400.cp", 1);
  for (int k = 1; k <= 4; ++k) folder.AddTagged("role\\NPC.mrg", "role\\42011" + std::to_string(k) + ".cp", 10 + k);
  folder.Create();
  Clear();
  folder.engine->DrawSpriteFrame(50, 60, 0, 0, target, 0, 0, 4, 41400, nullptr);
  EXPECT_EQ(AreaOfTag(1).left, 50);
  EXPECT_EQ(AreaOfTag(1).top, 60);

  SpriteAnimCounter = 0;
  std::vector<int> shown;
  for (int i = 0; i < 17; ++i) {
    Sprite(42011, 0, 0, 1);
    const auto drawn = Drawn();
    shown.push_back(drawn.empty() ? 0 : TagOf(drawn.begin()->first) - 10);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 1, 1}));
  EXPECT_EQ(SpriteAnimCounter, 1);
  SpriteAnimCounter = 0;
}

TEST_F(SpriteDraws, GroundShadowsAndPlacement) {
  folder.AddTagged("role\\NPC.mrg", "role\\10001w.cp", 1, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10123w.cp", 2, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\20001w.cp", 3, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10546w.cp", 4, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\10052w.cp", 5, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\20500w.cp", 6, {8});
  folder.AddTagged("role\\NPC.mrg", "role\\20500w-s.cp", 7, {8, 4, 4});
  folder.AddTagged("role\\NPC.mrg", "role\\65005.cp", 20);
  folder.AddTagged("role\\NPC.mrg", "role\\66003.cp", 21);
  folder.Create();
  struct Place {
    int tag, left, top;
  };
  struct Case {
    int32_t id;
    uint8_t shadowKind, drop;
    std::vector<Place> expected;
  } cases[] = {
      // The common shadow at (x - 4, y - 68 + drop), the sprite at y - 52.
      {10001, 0, 5, {{20, 196, 137}, {1, 200, 148}}},
      {10123, 0, 0, {{20, 196, 132}, {2, 200, 162}}},
      // Other ids stand 68 above their point.
      {20001, 0, 0, {{3, 200, 132}}},
      // Figure shadow kind 2 under the sprite: 66003 at y - 52 + 71.
      {20001, 2, 0, {{21, 200, 219}, {3, 200, 148}}},
      // No shadow for these ids, but the sprite stands as the others.
      {10546, 0, 0, {{4, 200, 148}}},
      // A placement row: (0, -10).
      {10052, 0, 0, {{20, 196, 122}, {5, 200, 138}}},
      // Own shadow frames; the shift (0, 33) from the table.
      {20500, 0, 0, {{7, 200, 181}, {6, 200, 181}}},
  };
  for (const Case& c : cases) {
    Sprite(c.id, 0, 4, 1, 200, 200, c.shadowKind, c.drop);
    for (const Place& p : c.expected) {
      const DrawnArea a = AreaOfTag(p.tag);
      EXPECT_EQ(a.left, p.left) << c.id << " tag " << p.tag;
      EXPECT_EQ(a.top, p.top) << c.id << " tag " << p.tag;
    }
    EXPECT_EQ(Drawn().size(), c.expected.size()) << c.id;
  }
}

TEST_F(SpriteDraws, ThreeQuarterSprites) {
  folder.AddTagged("role\\NPC.mrg", "role\\10001w.cp", 1, {8, 4, 4, 8, -4});
  folder.AddTagged("role\\NPC.mrg", "role\\65005.cp", 20, {1, 4, 4});
  folder.Create();
  Clear();
  folder.engine->DrawSpriteSmall(200, 200, 0, 0, 1, 1, 0, 0, target, 0, 4, 1, 10001, nullptr);
  // y - 4 and the core's 39 more; the common shadow at y - 20 (- 39); then the
  // sprite at y - 12 (- 39) with its offsets at 3/4.
  EXPECT_EQ(AreaOfTag(20).left, 196);
  EXPECT_EQ(AreaOfTag(20).top, 141);
  EXPECT_EQ(AreaOfTag(1).left, 206);
  EXPECT_EQ(AreaOfTag(1).top, 146);
  EXPECT_EQ(AreaOfTag(1).right - AreaOfTag(1).left, 3);
  // The cart draw: always see-through.
  Clear();
  folder.engine->DrawSpriteSmallSimple(200, 200, 0, 1, 0, target, 0, 4, 1, 10001, nullptr);
  int visible = 0;
  for (int i = 0; i < kSize * kSize; ++i) visible += target.Pixels[i] != 0;
  EXPECT_GT(visible, 0);
  EXPECT_LT(visible, 9);
}

class FigureDraws : public SpriteDraws {
 protected:
  FigureDraws() {
    // Bodies 8 x 8 at (-4, -8), layers 6 x 6, 4 x 4 and 2 x 2 at the same corner.
    const FrameShape body{2, 8, 8, -4, -8};
    for (auto [archive, base, tag] :
         {std::tuple{"role\\boy01.mrg", "role\\m10000.cp", 1}, {"role\\boy03.mrg", "role\\m30000.cp", 2},
          {"role\\boy07.mrg", "role\\m70000.cp", 3}, {"role\\boy11.mrg", "role\\b20000.cp", 4},
          {"role\\girl.mrg", "role\\g10000.cp", 5}}) {
      for (int action = 1; action <= 5; ++action) folder.AddTagged(archive, base + std::to_string(action), tag * 10 + action, body);
    }
    folder.AddTagged("role\\boy01.mrg", "role\\b10s.cp1", 60, {2, 8, 2, -4, 4});
    for (auto [archive, tag, figureTag] : {std::tuple{"role\\boy01.mrg", "m1", "M1"}, {"role\\boy03.mrg", "m3", "M3"}}) {
      const std::string t = tag;
      folder.AddTagged(archive, "role\\" + t + "MA01.cp1", 0, {2, 6, 6, -4, -8});
      folder.AddTagged(archive, "role\\" + t + "PA01.cp1", 0, {2, 4, 4, -4, -8});
      folder.AddTagged(archive, "role\\" + t + "WA01.cp1", 0, {2, 2, 2, -4, -8});
      const std::string file = std::string(figureTag) == "M1" ? "role\\boy01.pal" : "role\\boy03.pal";
      folder.AddPaletteRecord(file, std::string(figureTag) + "MA01", 100);
      folder.AddPaletteRecord(file, std::string(figureTag) + "PA01", 110);
      folder.AddPaletteRecord(file, std::string(figureTag) + "WA01", 120);
    }
    folder.AddTagged("role\\NPC.mrg", "role\\10608w.cp", 70);
    folder.AddTagged("role\\NPC.mrg", "role\\66002.cp", 80);
    folder.AddItem(1, "MA0100", "MA0100");
    folder.AddItem(2, "PA0100", "PA0100");
    folder.AddItem(3, "WA0100", "WA0100");
    folder.AddItem(4, "MA0102", "MA0102");
    folder.Create();
  }
  void Figure(uint8_t figure, int32_t action, std::array<uint16_t, 3> worn, uint8_t shadowMode = 0,
              uint8_t drawShadow = 0, int32_t frame = 0, int32_t direction = 4) {
    Clear();
    folder.engine->DrawBattleFigure(200, 200, 0, shadowMode, 1, drawShadow, 0, 0, target, worn, frame, direction,
                                    action, figure, nullptr);
  }
};

TEST_F(FigureDraws, ActionsOfEachFigure) {
  struct Case {
    uint8_t figure;
    int32_t action;
    int bodyTag;  // tag of the body entry drawn (figure tag x 10 + action); 0 none
  } cases[] = {
      {1, 5, 15}, {3, 5, 24}, {3, 2, 22}, {7, 3, 32}, {21, 3, 44}, {21, 2, 44}, {128, 5, 55},
      {10, 1, 0},  // accepted, but no archive
      {19, 1, 0},  // not a figure code
  };
  for (const Case& c : cases) {
    Figure(c.figure, c.action, {65534, 0, 0});
    const auto drawn = Drawn();
    if (c.bodyTag == 0) {
      EXPECT_TRUE(drawn.empty()) << int(c.figure);
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u) << int(c.figure);
    EXPECT_EQ(TagOf(drawn.begin()->first), c.bodyTag) << int(c.figure) << " action " << c.action;
  }
  // Figure 3 is lifted by 6: the body's corner at (200 - 4, 200 - 56 + 6 - 8).
  Figure(3, 1, {65534, 0, 0});
  EXPECT_EQ(AreaOfTag(21).left, 196);
  EXPECT_EQ(AreaOfTag(21).top, 142);
}

TEST_F(FigureDraws, WornLayersAndTheirOrder) {
  auto at = [&](int dx, int dy) { return target.Pixels[(200 - 56 - 8 + dy) * kSize + 196 + dx]; };
  // Default clothing MA0101 (variant 1 of the record).
  Figure(1, 1, {0, 0, 0});
  EXPECT_EQ(TagOf(at(0, 0)), 101);
  EXPECT_EQ(TagOf(at(7, 7)), 11);
  // Bare body.
  std::array<uint16_t, 3> worn{65534, 0, 0};
  Clear();
  folder.engine->DrawBattleFigure(200, 200, 0, 0, 1, 0, 0, 0, target, worn, 0, 4, 1, 1, nullptr);
  EXPECT_EQ(TagOf(at(0, 0)), 11);
  EXPECT_EQ(worn[0], 0);  // rewritten in place
  // Figure 1: body, layer 1, layer 2, layer 3: layer 2 shows over layer 1.
  Figure(1, 1, {1, 2, 3});
  EXPECT_EQ(TagOf(at(0, 0)), 120);
  EXPECT_EQ(TagOf(at(3, 3)), 110);
  EXPECT_EQ(TagOf(at(5, 5)), 100);
  // Figure 3: body, layer 2, layer 1, layer 3: layer 1 covers layer 2.
  auto at3 = [&](int dx, int dy) { return target.Pixels[(200 - 56 + 6 - 8 + dy) * kSize + 196 + dx]; };
  Figure(3, 1, {1, 2, 3});
  EXPECT_EQ(TagOf(at3(0, 0)), 120);
  EXPECT_EQ(TagOf(at3(3, 3)), 100);
  // A frame beyond the direction's two draws nothing of any layer.
  Figure(1, 1, {1, 2, 3}, 0, 0, 2);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(Tmainrole::FigureLayerOrder(135, 0), (std::array<int32_t, 4>{0, 2, 1, 3}));
  EXPECT_EQ(Tmainrole::FigureLayerOrder(136, 0), (std::array<int32_t, 4>{0, 1, 2, 3}));
}

TEST_F(FigureDraws, MerchantsAreSprites) {
  Figure(140, 7, {1, 2, 3});  // action 7 becomes 2; sprite 10608 has only action 1
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(TagOf(Drawn().begin()->first), 70);
  Clear();
  std::array<uint16_t, 3> worn{1, 2, 3};
  folder.engine->DrawBattleFigure(200, 200, 0, 0, 1, 0, 0, 5 /* tint */, target, worn, 0, 4, 1, 140, nullptr);
  EXPECT_EQ(TagOf(Drawn().begin()->first), 70);  // untinted
  EXPECT_EQ(Tmainrole::MerchantSpriteId(250), 10571);
  EXPECT_EQ(Tmainrole::MerchantSpriteId(11), 10598);
}

TEST_F(FigureDraws, Shadows) {
  // Mode 0: the figure's own shadow frames, checkered, at the frame offsets.
  Figure(1, 1, {65534, 0, 0}, 0, 1);
  EXPECT_EQ(AreaOfTag(60).left, 196);
  EXPECT_EQ(AreaOfTag(60).top, 200 - 56 + 4);
  // Mode 1: the ground shadow 66002 dropped by this figure's body frame (-8).
  Figure(1, 1, {65534, 0, 0}, 1, 1);
  EXPECT_EQ(AreaOfTag(80).top, 200 - 56 - 8 + 15);
  // Mode 4 at full size: 66002 at y + 51.
  Figure(1, 1, {65534, 0, 0}, 4, 1);
  EXPECT_EQ(AreaOfTag(80).top, 200 - 56 + 51);
  // A figure without body frames: dy is 0.
  Clear();
  std::array<uint16_t, 3> worn{65534, 0, 0};
  folder.engine->DrawBattleFigure(200, 200, 0, 1, 0, 1, 1, 0, target, worn, 0, 4, 1, 2, nullptr);
  EXPECT_EQ(AreaOfTag(80).top, 200 - 56 + 15);
  // Draw shadow must be exactly 1 at full size.
  Figure(1, 1, {65534, 0, 0}, 0, 2);
  EXPECT_EQ(AreaOfTag(60).right, -1);
}

TEST_F(FigureDraws, ThreeQuarterFigures) {
  Clear();
  std::array<uint16_t, 3> worn{65534, 0, 0};
  folder.engine->DrawMapFigure(200, 200, 10, 4, 1, 2, 0, 0, target, worn, 0, 4, 1, 1, nullptr);
  // y - 42; offsets x 3/4: (-3, -6); frames 8 x 8 become 6 x 6.
  const DrawnArea body = AreaOfTag(11);
  EXPECT_EQ(body.left, 197);
  EXPECT_EQ(body.top, 200 - 42 - 6);
  EXPECT_EQ(body.right - body.left, 6);
  // Mode 4 at 3/4: the own shadow frames with the drop, offsets (-3, 3).
  EXPECT_EQ(AreaOfTag(60).top, 200 - 42 + 3 + 10);
}

// The plain 3/4 pictures are kept with their frames, counted in the budget,
// one set for each palette drawn; tinted ones are never kept.
TEST_F(FigureDraws, ThreeQuarterCopiesFollowTheirPalette) {
  auto draw = [&](uint16_t item, int32_t tint) {
    Clear();
    std::array<uint16_t, 3> worn{item, 0, 0};
    folder.engine->DrawMapFigure(200, 200, 0, 0, 1, 0, 0, tint, target, worn, 0, 4, 1, 1, nullptr);
    return TagOf(target.Pixels[(200 - 42 - 6) * kSize + 197]);
  };
  const int32_t before = folder.engine->Parts().Total;
  EXPECT_EQ(draw(1, 0), 100);
  const int32_t kept = folder.engine->Parts().Total - before;
  // The loaded block (two frames of 6 x 6 indexes) and the two 4 x 4 copies
  // with the spans of their rows.
  constexpr int32_t kRows = 2 * 4 * static_cast<int32_t>(sizeof(PixelSpan));
  EXPECT_EQ(kept, 2 * 36 + 2 * 16 * 2 + kRows);
  EXPECT_EQ(draw(1, 0), 100);
  EXPECT_EQ(draw(4, 0), 102);
  // The other palette's copies are kept beside the first ones.
  const int32_t both = folder.engine->Parts().Total - before;
  EXPECT_EQ(both, kept + 2 * 16 * 2 + kRows);
  EXPECT_EQ(draw(1, 0), 100);
  EXPECT_EQ(draw(4, 0), 102);
  EXPECT_EQ(folder.engine->Parts().Total - before, both);
  // Tinted: through table 21, not the kept picture.
  EXPECT_EQ(draw(1, 21), TagOf(TintTableSet::Compute(21, TagColour(100, 4, 0))));
}

TEST_F(FigureDraws, OntoTheDisplay) {
  Surface display(300, 300);
  display.Fill(0x1111);
  std::array<uint16_t, 3> worn{1, 0, 0};
  folder.engine->DrawFigureOnSurface(100, 100, 0, 0, Rect{}, display, worn, 0, 4, 1, 1, nullptr);
  const int top = 100 - 56 - 8;
  EXPECT_EQ(TagOf(display.Pixel(96, top)), 100);
  EXPECT_EQ(TagOf(display.Pixel(103, top + 7)), 11);
  EXPECT_EQ(display.Pixel(104, top), 0x1111);
  EXPECT_EQ(display.Pixel(95, top), 0x1111);
  // Clipped to the right half of the figure: the left half stays.
  display.Fill(0x1111);
  folder.engine->DrawFigureOnSurface(100, 100, 0, 0, Rect{100, 0, 300, 300}, display, worn, 0, 4, 1, 1, nullptr);
  EXPECT_EQ(display.Pixel(99, top + 3), 0x1111);
  EXPECT_EQ(TagOf(display.Pixel(101, top + 6)), 11);
  // Hiding the body leaves the clothing alone.
  display.Fill(0x1111);
  folder.engine->DrawFigureOnSurface(100, 100, 1, 0, Rect{}, display, worn, 0, 4, 1, 1, nullptr);
  EXPECT_EQ(display.Pixel(103, top + 7), 0x1111);
  EXPECT_EQ(TagOf(display.Pixel(96, top)), 100);
}

}  // namespace
