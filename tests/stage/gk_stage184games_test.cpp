// The state family's world objects, event windows, quizzes and bag (184),
// and its table games: the lobby, the stone games and mahjong (Chinese
// chess has its own file).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/events/mir_eventwindows.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "features/events/mir_stitchqa.h"
#include "games/casino/mir_casino.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "games/dov_mj.h"
#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"
#include "res/item_table.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/mir_form.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Tests feed service message 184 with a sub number and a body, then look at the globals it
// changed: world objects, windows, the casino and the running table game. Those globals outlive a
// test, so the destructor has to undo what a test may have left.
class StateObjectsTest : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kBag = 58276;
  static constexpr uint16_t kBagIndex = 400;
  StateObjectsTest() {
    // One row of the global item table is borrowed for the bag and put back by the destructor.
    saved = ItemTable[kBagIndex];
    ItemRecord& r = ItemTable[kBagIndex];
    r = ItemRecord{};
    r.SetId(kBag);
    r.SetKind(21);
    r.SetWeight(1);
    r.SetName("百宝袋");
    // Items are looked up by id through this index, so the record is not found without the entry.
    ItemIdIndex[kBag] = kBagIndex;
    OptionListForm = &list;
  }
  ~StateObjectsTest() override {
    ItemTable[kBagIndex] = saved;
    ItemIdIndex[kBag] = 0;
    OptionListForm = nullptr;
    TMir_ItemNpcManager::FreeManager();
    if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
    if (PocketBagWindow != nullptr) {
      // A window leaves the handler before it is deleted, and the modal state is dropped if it
      // belongs to it, so the handler keeps no pointer to freed memory.
      handler.RemoveForm(PocketBagWindow);
      if (handler.ModalForm == PocketBagWindow) handler.SetModal(false, nullptr);
      delete PocketBagWindow;
      PocketBagWindow = nullptr;
    }
    CloseGrill();
    // The lobby and the menu are different classes; viewing both pointers as forms lets one loop
    // remove, delete and clear them.
    for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&CasinoLobby), reinterpret_cast<Tgk_Form**>(&CasinoMenu)}) {
      if (*w == nullptr) continue;
      handler.RemoveForm(*w);
      delete *w;
      *w = nullptr;
    }
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  // The sub number is the first byte of the body. The result tells whether the message was
  // accepted: malformed records give false, while a message with nothing to act on can still give
  // true.
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Frees an open grill and whatever the window manager queued.
  void CloseGrill() {
    if (BarbecueWindow != nullptr) {
      handler.RemoveForm(BarbecueWindow);
      delete BarbecueWindow;
      BarbecueWindow = nullptr;
    }
  }
  // Builds one campfire record. Records are simply put end to end, with no count in front.
  static std::string Fire(uint32_t id, uint16_t x, uint16_t y, uint8_t level, uint8_t state) {
    return I(id) + W(x) + W(y) + Bt(level) + Bt(state);
  }
  // Null while no object list exists or when the id is not in it. The 1 selects campfires; the
  // wish tree is looked up with 3.
  TMir_ItemNpc* Campfire(int32_t id) {
    return WorldObjectList != nullptr ? WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(id, 1)) : nullptr;
  }
  // Runs a table game as the lobby's activity.
  template <class G>
  G& Play(int32_t activity) {
    auto game = std::make_unique<G>();
    // The reference is taken before the pointer is moved away. The game itself stays where it is,
    // so the reference holds as long as the scene keeps the game.
    G& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = activity;
    return g;
  }
  // Entries of the item written straight onto its page.
  void Carry(uint16_t id, int32_t n) {
    // Pages are numbered from 1. Both the length and the count grow, since the entries are written
    // without going through the inventory's own methods.
    InventoryPage& p = role.Pages[ItemPage(id) - 1];
    for (int32_t i = 0; i < n; ++i) p.Entries[p.Length++] = InventoryEntry{id, 1, 50, 1, 0, 0};
    p.Count += n;
  }

  ItemRecord saved;
  TMir_Form list;
};

// ---- campfires, the grill, quizzes and the bag ----

TEST_F(StateObjectsTest, CampfiresAreAddedOnceAndTheirLevelZeroIsKeptAs255) {
  ASSERT_TRUE(Send184(20, Fire(5, 100, 200, 0, 1) + Fire(6, 110, 210, 3, 2)));
  // Fire 5 is known already, so the list still has two live entries.
  ASSERT_TRUE(Send184(20, Fire(5, 100, 200, 0, 1)));
  ASSERT_NE(WorldObjectList, nullptr);
  EXPECT_EQ(WorldObjectList->LiveCount, 2);
  EXPECT_EQ(Campfire(5)->Variant, 255);
  EXPECT_TRUE(WorldObjectList->IsLoaded(1));
  // The message as a whole fails because of the negative id, yet fire 7 ahead of it was already
  // added: records are applied as they are read.
  EXPECT_FALSE(Send184(20, Fire(7, 0, 0, 1, 0) + Fire(0xFFFFFFFF, 0, 0, 1, 0)));
  EXPECT_NE(Campfire(7), nullptr) << "records before the negative id stay";
  // Fire 6 starts with level 3 and state 2. Sub 24 sets the level, 0 again kept as 255; 22 sets it
  // to 1; 23 sets the state and leaves the level at 9.
  const struct {
    int sub;
    std::string body;
    uint8_t level, state;
  } steps[] = {{24, I(6) + Bt(0), 255, 2}, {22, I(6), 1, 2}, {24, I(6) + Bt(9), 9, 2}, {23, I(6) + Bt(0), 9, 0}};
  for (const auto& s : steps) {
    ASSERT_TRUE(Send184(s.sub, s.body)) << s.sub;
    EXPECT_EQ(Campfire(6)->Variant, s.level) << s.sub;
    EXPECT_EQ(Campfire(6)->Value, s.state) << s.sub;
  }
  EXPECT_EQ(Campfire(5)->Stage, 3) << "a medium fire placed casts light 3";
  EXPECT_EQ(Campfire(6)->Stage, 1) << "a later size other than 1 casts light 1";
  ASSERT_TRUE(Send184(25, I(6)));
  EXPECT_EQ(Campfire(6), nullptr);
  // Sub 21 places a fire with no level in its body, which gives 255 as well.
  ASSERT_TRUE(Send184(21, I(8) + W(1) + W(2)));
  EXPECT_EQ(Campfire(8)->Variant, 255);
}

// Campfires on the map: pictures of solid frames, the view at (600, 700),
// campfire 5 (another player's) at (1000, 1000), whose picture stands at
// screen (348, 224).
class CampfireTest : public StateObjectsTest {
 protected:
  static constexpr int32_t kFire = 5;
  CampfireTest() {
    // The frame pictures are global. They are made here only if there are none, and the destructor
    // frees only what this fixture made.
    hadFrame = FramePic != nullptr;
    if (!hadFrame) CreateFramePictures();
    GameCursor = &cursor;
    // With the view at (600, 700) the fire's foot point is at (400, 300) on the screen, and the
    // picture's corner lies 52 left of and 76 above it.
    view.OriginX = 600;
    view.OriginY = 700;
    // The message comes before the pictures, because it creates the object list they are stored
    // in.
    Send184(20, Fire(kFire, 1000, 1000, 3, 0));
    // The widths hold the frames side by side: 384 is four fire frames of 96, 864 is six food
    // frames of 144.
    Solid(0, 384, 96);   // bfire
    Solid(2, 384, 48);   // sfire
    Solid(5, 864, 144);  // gfish
    GameHover.hovered = nullptr;
  }
  ~CampfireTest() override {
    GameHover.hovered = nullptr;
    GameCursor = nullptr;
    if (!hadFrame) FreeFramePictures();
  }
  void Solid(size_t slot, int32_t w, int32_t h) {
    auto p = std::make_unique<Tgk_Mem8bit>();
    p->Width = w;
    p->Height = h;
    p->AllocPixels();
    // Pitch counts bytes and the pixels are 16 bits wide, so half of it is the step from one row
    // to the next.
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) p->Pixels[y * (p->Pitch / 2) + x] = 0x1234;
    p->SetTransparent(1);
    WorldObjectList->CampfirePictures[slot] = std::move(p);
  }
  TMir_ItemNpc& Fire5() { return *Campfire(kFire); }
  // Whether the campfire is under the mouse at (x, y) after one draw.
  bool HoveredAt(int32_t x, int32_t y) {
    GameHover.hovered = nullptr;
    handler.MouseX = x;
    handler.MouseY = y;
    // Passing the fire's own tick means no time has gone by: the frame rectangles are refreshed
    // for the current fire and food without moving the animation on.
    Fire5().Update(Fire5().FrameTick);
    Fire5().Draw(view.OriginX, view.OriginY);
    // The cast to HoverObject comes first, because that base may lie at another address than the
    // object itself.
    return GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(&Fire5()));
  }
  bool hadFrame = false;
  Tgk_Cursor cursor;
};

TEST_F(CampfireTest, TheFireAndTheFoodAnimateEvery120Ms) {
  TMir_ItemNpc& f = Fire5();
  f.FrameTick = 1000;
  f.Update(1120);
  EXPECT_EQ(f.AnimFrame, 0) << "not yet past the step";
  // The calls are 121 ms apart, so each makes one step. After six the fire is at frame 2 of four
  // and the food is back at 0 of six.
  for (int i = 1; i <= 6; ++i) f.Update(1000 + 121 * static_cast<uint32_t>(i));
  EXPECT_EQ(f.AnimFrame, 6 % 4);
  EXPECT_EQ(f.SubFrame, 0) << "six food frames come round";
  // Frame 2 starts at 2 * 96 = 192; for the food below it is 2 * 144 = 288.
  EXPECT_EQ(f.AnimRect, (Rect{192, 0, 288, 96}));
  f.Value = 1;
  f.Update(f.FrameTick);
  EXPECT_EQ(f.AnimRect, (Rect{192, 0, 288, 48})) << "the smaller fires are 48 high";
  f.SubFrame = 2;
  f.Update(f.FrameTick);
  EXPECT_EQ(f.SubRect, (Rect{288, 0, 432, 144}));
  f.Value = 255;
  f.Update(f.FrameTick);
  EXPECT_EQ(f.AnimRect, (Rect{192, 0, 288, 48})) << "without a fire the rectangle stays";
}

TEST_F(CampfireTest, OnlyWhatIsDrawnPutsTheCampfireUnderTheMouse) {
  // The big fire covers x 348 to 443 and y 224 to 319. A small one starts 48 lower, at y 272, so y
  // 240 misses it and y 290 hits.
  const struct {
    const char* name;
    uint8_t fire, food;
    int32_t x, y;
    bool hovered;
  } cases[] = {
      {"the big fire", 0, 255, 360, 240, true},
      {"beside the big fire", 0, 255, 340, 240, false},
      {"the small fire's empty upper half", 2, 255, 360, 240, false},
      {"the small fire, 48 lower", 2, 255, 360, 290, true},
      {"the food alone, up and left of the fire", 255, 3, 330, 196, true},
      {"no fire and no food draws nothing", 255, 255, 360, 240, false},
      {"a size without a picture", 7, 255, 360, 240, false},
  };
  for (const auto& c : cases) {
    Fire5().Value = c.fire;
    Fire5().Variant = c.food;
    EXPECT_EQ(HoveredAt(c.x, c.y), c.hovered) << c.name;
  }
}

TEST_F(CampfireTest, TheFireLightsTheNightOnly) {
  // A 20 x 20 mask of light 200 for light kind 2 (a big fire's), centred
  // 45 right of and 60 below the picture's corner: screen (393, 284).
  Tgk_PlainPic mask;
  mask.SetSize(20, 20);
  for (int32_t i = 0; i < 400; ++i) mask.Pixels[i] = 200;
  // The global masks are pointed at a local picture and have to be restored before the test
  // returns.
  Tgk_PlainPic* saved[2] = {LightMaskPics[1][0], LightMaskPics[1][1]};
  LightMaskPics[1][0] = LightMaskPics[1][1] = &mask;
  auto light = [] { return reinterpret_cast<const int16_t*>(FramePic2->Pixels)[284 * (FramePic2->Pitch / 2) + 393]; };
  const struct {
    uint8_t hour;
    bool lit;
  } cases[] = {{0, true}, {2, true}, {3, false}, {5, false}, {9, false}, {10, true}, {11, true}};
  for (const auto& c : cases) {
    // The buffer starts at light 64 for each hour; otherwise the 200 of a lit row would still be
    // there in a dark one.
    std::fill(FramePic2->Pixels, FramePic2->Pixels + 600 * (FramePic2->Pitch / 2), 64);
    scene.ClockHour = c.hour;
    Fire5().Draw(view.OriginX, view.OriginY);
    EXPECT_EQ(light(), c.lit ? 200 : 64) << int(c.hour);
  }
  LightMaskPics[1][0] = saved[0];
  LightMaskPics[1][1] = saved[1];
}

TEST_F(CampfireTest, TheViewCollectsTheCampfiresNearIt) {
  ASSERT_TRUE(Send184(20, Fire(6, 1000 + 950 + 600, 1000, 255, 0)));  // past the right edge
  // Starts from an empty list, so the count below covers just what this call queued.
  view.ClearDrawList();
  WorldObjectList->QueueForDrawing(view.OriginX, view.OriginY);
  ASSERT_EQ(view.DrawCount, 1);
  EXPECT_EQ(view.DrawList[0].Kind, Tgk_MapCtrl::DrawWorldObject);
  EXPECT_EQ(view.DrawList[0].Object, static_cast<void*>(&Fire5()));
  EXPECT_EQ(view.DrawList[0].Y, 1000) << "sorted by the foot point";
}

TEST_F(CampfireTest, AClickNearAFireWithFoodAsksForItsGrill) {
  // The first two rows stand on both sides of the distance limit of 100. Only the second gives a
  // notice; the other refusals are silent.
  const struct {
    const char* name;
    int32_t ownX;
    uint8_t food;
    bool grillOpen;
    int32_t mouseX;
    bool sent;
    const char* notice;
  } cases[] = {
      {"100 pixels off", 1100, 3, false, 360, true, ""},
      {"101 pixels off", 1101, 3, false, 360, false, "距离太远"},
      {"no food", 1000, 255, false, 360, false, ""},
      {"food 0", 1000, 0, false, 360, false, ""},
      {"the grill is open", 1000, 3, true, 360, false, ""},
      {"outside the 96-pixel box", 1000, 3, false, 445, false, ""},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    Drain();
    // A row that sent its request leaves the fire's id here, so it is cleared before the next one.
    command.PendingObjectId = 0;
    if (c.grillOpen) BarbecueWindow = new TMir_Barbecue();
    Own().X = c.ownX;
    Own().Y = 1000;
    Fire5().Variant = c.food;
    handler.MouseX = c.mouseX;
    handler.MouseY = 240;
    Fire5().Click();
    EXPECT_EQ(Drain(), c.sent ? std::vector<std::string>{Bt(152) + Bt(18) + I(kFire)} : std::vector<std::string>{})
        << c.name;
    // The asked fire is remembered, since the answer that opens the grill does not name it.
    EXPECT_EQ(command.PendingObjectId, c.sent ? kFire : 0) << c.name;
    EXPECT_EQ(LastNotice(), c.notice) << c.name;
    // An open grill would block the click of the next row.
    CloseGrill();
  }
}

TEST_F(CampfireTest, FoodGoesOnTheOwnFireOnly) {
  // A campfire carries the id of its owner, so this one counts as the own fire, and sub 21 leaves
  // it without food.
  ASSERT_TRUE(Send184(21, I(kOwnId) + W(900) + W(900)));
  Campfire(kOwnId)->PutFoodOnFire();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(17) + I(kOwnId)});
  Fire5().Variant = 255;
  Fire5().PutFoodOnFire();
  EXPECT_EQ(LastNotice(), "不是自个儿的营火堆");
  log.Notices.clear();
  Fire5().Variant = 3;
  // Neither a request nor the notice about the owner: a fire that has food is dismissed before its
  // owner matters.
  Fire5().PutFoodOnFire();
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty()) << "a fire with food takes no more";
}

TEST_F(CampfireTest, TheGrillBelongsToTheAskedFireAndClosesWithIt) {
  command.PendingObjectId = kFire;
  ASSERT_TRUE(Send184(26, W(40001)));
  ASSERT_NE(BarbecueWindow, nullptr);
  EXPECT_EQ(BarbecueWindow->CampfireId, static_cast<uint32_t>(kFire));
  // The window has taken over the id, so nothing is pending any more.
  EXPECT_EQ(command.PendingObjectId, 0);
  WorldObjectList->Update(FrameNow);
  EXPECT_NE(BarbecueWindow, nullptr) << "its fire still burns";
  ASSERT_TRUE(Send184(25, I(kFire)));
  // Removing the fire does not close the window by itself. The next update of the world objects
  // finds the fire gone, closes the grill and reports it.
  WorldObjectList->Update(FrameNow);
  EXPECT_EQ(BarbecueWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(19)}) << "the grill is left";
  CloseGrill();
}

TEST_F(CampfireTest, FoodHeldOverACampfireShowsItsHint) {
  cursor.SetMode(51);
  Surface back(800, 600);
  Fire5().DrawHint(back, view.OriginX, view.OriginY);
  EXPECT_EQ(cursor.Mode, 52);
  GameHover.hovered = nullptr;
  // Nothing is hovered at this update, so the cursor changes back from 52 to 51.
  WorldObjectList->Update(FrameNow);
  EXPECT_EQ(cursor.Mode, 51) << "off the campfire again";
}

TEST_F(StateObjectsTest, TheGrillTakesAndRoastsItems) {
  Give(40001, 4, 50);
  ASSERT_TRUE(Send184(29, W(40001) + W(4) + Bt(50)));
  EXPECT_EQ(LastNotice(), "药已经置入烤肉架");
  EXPECT_EQ(Count(40001), 0);
  log.Notices.clear();
  // Both messages add one item each, but the notice appears a single time.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Send184(30, W(40001) + W(4) + Bt(50)));
  EXPECT_EQ(Notices(), std::vector<std::string>{"香喷喷，热腾腾的药，好烫哦！趁热吃吧！"});
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(command.LastUsedItemId, 40001) << "the roast is the item last used";
  // The first id opens the grill and the second is already roasted. Sub 27 adds another to the
  // roasted ones, and 28 does not add its id to them.
  ASSERT_TRUE(Send184(26, W(40001) + W(11001)));
  ASSERT_NE(BarbecueWindow, nullptr);
  ASSERT_TRUE(Send184(27, W(20001)));
  ASSERT_TRUE(Send184(28, W(40001)));
  EXPECT_EQ(BarbecueWindow->RoastedIds, (std::vector<uint16_t>{11001, 20001}));
  CloseGrill();
  ASSERT_TRUE(Send184(31, Bt(1) + Bt(2)));
  EXPECT_EQ(LastNotice(), "造营火数量客满，请稍待...");
}

TEST_F(StateObjectsTest, QuizWindowsAndAnswers) {
  // Without question files nothing can be asked: each quiz is given up at
  // once with its kind's request (the quizzes themselves: quiz_lanterns_test).
  Drain();
  ASSERT_TRUE(Send184(96, Bt(1) + Bt(0) + Bt(1)));
  ASSERT_TRUE(Send184(174, Bt(1) + Bt(0) + Bt(2)));
  EXPECT_EQ(StitchQuizWindow, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(152) + Bt(93) + Bt(5), Bt(152) + Bt(172) + Bt(5)}));
  // The last two rows show results without a text: the message is accepted and no notice appears.
  const struct {
    int sub, result;
    const char* text;
  } answers[] = {{97, 2, "答错了"}, {175, 3, "有默契喔"}, {183, 1, "答对了"}, {185, 3, ""}, {175, 5, ""}};
  for (const auto& a : answers) {
    log.Notices.clear();
    ASSERT_TRUE(Send184(a.sub, Bt(a.result)));
    EXPECT_EQ(LastNotice(), a.text) << a.sub;
  }
  // The message does not say which item it is about; the one last used decides, and 11001 has no
  // notice here.
  command.LastUsedItemId = 11001;
  log.Notices.clear();
  ASSERT_TRUE(Send184(99, Bt(1)));
  EXPECT_TRUE(log.Notices.empty());
  command.LastUsedItemId = 63012;
  ASSERT_TRUE(Send184(99, Bt(1)));
  EXPECT_EQ(LastNotice(), "只能同时堆一沙堡");
}

TEST_F(StateObjectsTest, TheBagOpensByTheChoiceAndNeedsRoomToTakeOut) {
  ASSERT_TRUE(Send184(177, "x"));
  EXPECT_FALSE(PocketBagWindow) << "no bag, no window";
  Give(kBag);
  // Choice 2 needs room: the bag and 299 items reach 300, so the window is refused. Choice 1 opens
  // it with the same load.
  list.Context = 2;
  Carry(40001, 299);
  ASSERT_TRUE(Send184(177, "x"));
  EXPECT_EQ(LastNotice(), "空间不足") << "the bag and 299 more make 300 carried";
  EXPECT_FALSE(PocketBagWindow);
  list.Context = 1;
  ASSERT_TRUE(Send184(177, "y"));
  ASSERT_TRUE(PocketBagWindow);
  EXPECT_EQ(PocketBagWindow->BagMode, 1);
  log.Notices.clear();
  // An empty body means an empty bag; a body with an item sets the flag and brings the notice.
  ASSERT_TRUE(Send184(178));
  EXPECT_EQ(role.BagHoldsItems, 0);
  EXPECT_TRUE(log.Notices.empty());
  ASSERT_TRUE(Send184(178, W(40001) + W(1) + Bt(50)));
  EXPECT_EQ(role.BagHoldsItems, 1);
  EXPECT_EQ(LastNotice(), "放置物品成功");
}

TEST_F(StateObjectsTest, AWishOnTheTreeOfTheMapLosesItsMarkupAndLightsTheTree) {
  const auto lastRow = [this] { return log.RawLines.empty() ? std::string() : log.RawLines.back(); };
  scene.MapNumber = 3;
  ASSERT_TRUE(Send184(163, I(1) + "x"));  // no objects yet: nothing
  ASSERT_TRUE(Send184(162, W(3) + W(300) + W(400) + W(400)));
  TMir_ItemNpc* tree = WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(3, 3));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Number, 400) << "dark since 400 s";
  EXPECT_EQ(tree->X, 190);
  EXPECT_EQ(tree->AnchorY, 400 - 290 + 320);
  // Two things are cut from the wish: the colour markup in triple brackets and the single byte
  // \x81 at the end, half of a double-byte character.
  ASSERT_TRUE(Send184(163, I(9) + "[[[FontColor=Red]]]愿\x81"));
  EXPECT_EQ(lastRow(), "<圣诞心愿>:愿") << "an unknown writer has no name";
  EXPECT_EQ(tree->Number, 1) << "the lights run again";
  ASSERT_NE(TextFireworkTable.Firework[1], nullptr) << "the wish rises as a text firework";
  EXPECT_EQ(TextFireworkTable.Firework[1]->Text, "愿");
  // The firework table is global, so the text firework is removed by hand for the tests that
  // follow.
  for (auto& f : TextFireworkTable.Firework) f.reset();
  TextFireworkTable.Active = 0;
  // Map 4 has no tree here, so the message is accepted but adds no line to the log.
  scene.MapNumber = 4;
  ASSERT_TRUE(Send184(163, I(9) + "再"));
  EXPECT_EQ(lastRow(), "<圣诞心愿>:愿") << "only the tree of the map takes wishes";
}

// ---- the lobby and the games ----

TEST_F(StateObjectsTest, TheLobbyAnswersAndALeavingOpponentEndsTheGame) {
  ASSERT_TRUE(Send184(36, Bt(0)));  // no lobby: nothing
  ASSERT_TRUE(Send184(32, "tables"));
  ASSERT_NE(CasinoLobby, nullptr);
  ASSERT_TRUE(Send184(36, Bt(0)));
  EXPECT_EQ(CasinoLobby->LobbyFree, 1);
  EXPECT_EQ(LastNotice(), "加入失败");
  ASSERT_TRUE(Send184(33, W(0) + I(kOwnId) + Bt(1)));
  ASSERT_NE(CasinoMenu, nullptr);
  EXPECT_EQ(CasinoMenu->Mode, 2);
  // These seats decide whose leaving counts: 4444 is not among them, the friend is.
  scene.TableSeatIds = {kOwnId, kFriendId};
  Play<TB_GoGame>(36);
  ASSERT_TRUE(Send184(38, W(1) + I(4444)));
  EXPECT_NE(scene.ActivityGame, nullptr) << "an id outside the seats ends nothing";
  ASSERT_TRUE(Send184(38, W(1) + I(kFriendId)));
  EXPECT_EQ(scene.ActivityGame, nullptr);
  EXPECT_TRUE(Noticed("对方已离开此局"));
}

TEST_F(StateObjectsTest, StoneGamesNeedAPlayerByte) {
  TB_GoBang& g = Play<TB_GoBang>(39);
  // The first byte is the seat, the third and fourth are the board position: seat 2 puts its stone
  // at (3, 4).
  ASSERT_TRUE(Send184(111, Bt(2) + Bt(2) + Bt(3) + Bt(4) + W(3)));
  EXPECT_EQ(g.At(3, 4).Stone, 2);
  EXPECT_EQ(g.Moves[1], 1);
  EXPECT_FALSE(Send184(112, Bt(0)));
  EXPECT_FALSE(Send184(111, Bt(3) + Bt(1) + Bt(5) + Bt(5) + W(1))) << "seat 3";
  EXPECT_FALSE(Send184(111, Bt(1) + Bt(1) + Bt(19) + Bt(5) + W(1))) << "x above 18";
  // Both refused moves aimed at row 5 of the board, and this point is still empty: they are
  // checked before a stone is set.
  EXPECT_EQ(g.At(5, 5).Stone, 0);
  ASSERT_TRUE(Send184(101, Bt(1) + Bt(1) + Bt(1) + Bt(1) + W(1)));  // Go does not run
  EXPECT_EQ(g.At(1, 1).Stone, 0);
}

class MahjongTest : public StateObjectsTest {
 protected:
  // The game is made in the initializer list because mj is a reference. The scene belongs to the
  // base class and is ready by then.
  MahjongTest() : mj(Play<TDOV_Mj>(38)) {
    // The seats count from 1: the friend sits at 1, the player at 2. Lists such as Hands and
    // Exposed start with the own seat instead, so seat 3 is found at index 1 and seat 1 at index
    // 3.
    scene.TableSeatIds = {kFriendId, kOwnId, 70002, 70003};
    scene.TableNumber = 6;
    mj.OwnSeat = 2;
    mj.TableNumber = 6;  // the table takes it when it is made
    savedSeed = RandSeed;
  }
  // The table's drawing draws random numbers; later tests see the
  // generator untouched.
  ~MahjongTest() override { RandSeed = savedSeed; }
  uint32_t savedSeed = 0;
  // Requests of the table share this head; the 6 is the table number set above.
  std::string Command(uint8_t command, const std::string& data) {
    return Bt(152) + Bt(command) + Bt(3) + Bt(6) + data;
  }
  void Hand(std::initializer_list<int> tiles) {
    // Replaces the own hand directly. Tiles are kept as two-digit texts, so 5 becomes 05.
    mj.Hands[0].clear();
    for (const int t : tiles) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
  }
  TDOV_Mj& mj;
};

TEST_F(MahjongTest, RelativePosCountsFromTheOwnSeat) {
  EXPECT_EQ(mj.RelativePos(2), 1);
  EXPECT_EQ(mj.RelativePos(3), 2);
  // The count wraps round the table: seat 1 lies three places after seat 2, which makes position
  // 4.
  EXPECT_EQ(mj.RelativePos(1), 4);
}

TEST_F(MahjongTest, ANewHandDealsScoresAndTheOwnTiles) {
  ASSERT_TRUE(Send184(52, I(kFriendId) + Bt(1) + I(7) + I(60000) + I(61000) + I(59000) + I(60000) + Bt(23) + Bt(12)));
  // Scores are sent with 60000 added, so that losses need no sign: 61000 is 1000 and 59000 is
  // -1000.
  EXPECT_EQ(mj.ScoresBefore, (std::array<int32_t, 4>{0, 1000, -1000, 0}));
  EXPECT_EQ(mj.DealerSeat, 1);
  // The tiles came as 23 and 12; the hand is kept sorted.
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"12", "23"}));
  ASSERT_TRUE(Send184(52, I(4444) + Bt(1) + I(7) + I(0) + I(0) + I(0) + I(0))) << "a dealer without a seat";
  EXPECT_EQ(mj.DealerSeat, 5) << "marks nobody";
  EXPECT_FALSE(Send184(52, I(kFriendId) + Bt(1) + I(7) + I(5)));  // below the offset
}

TEST_F(MahjongTest, ADrawnGameAndAFlowerDraw) {
  ASSERT_TRUE(Send184(54, Bt(0) + Bt(0)));
  EXPECT_EQ(mj.TaiList, std::vector<std::string>{"37"});
  EXPECT_EQ(LastNotice(), "流  局");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_EQ(mj.State, 2);
  mj.State = 0;
  mj.DrawnTile = 17;
  // Tile 45 is a flower: it is sent back for exchange at once and does not become the drawn tile,
  // so 17 stays. Tile 33 below is kept.
  ASSERT_TRUE(Send184(58, Bt(1) + Bt(2) + Bt(45)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(43, Bt(2) + Bt(45))});
  EXPECT_EQ(mj.DrawnTile, 17);
  ASSERT_TRUE(Send184(58, Bt(1) + Bt(2) + Bt(33)));
  EXPECT_EQ(mj.DrawnTile, 33);
  EXPECT_EQ(LastNotice(), "已摸牌");
}

TEST_F(MahjongTest, AFlowerExchangeReportsTheOwnReplacementFlowers) {
  Hand({12, 29});
  // Own seat 2 shows flowers 41 and 42; their replacements are 15 and the
  // flower 44, which is exchanged in turn and never held.
  ASSERT_TRUE(Send184(53, Bt(2) + Bt(2) + Bt(15) + Bt(44) + Bt(41) + Bt(42)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(43, Bt(2) + Bt(44))});
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"12", "15", "29"}));
  EXPECT_EQ(mj.Exposed[0], (std::vector<std::string>{"41", "42"}));
  // Another seat's flowers are shown only; nothing is sent for them.
  ASSERT_TRUE(Send184(53, Bt(3) + Bt(1) + Bt(43) + Bt(45)));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(mj.Exposed[1], std::vector<std::string>{"45"});
  EXPECT_EQ(mj.Hands[0].size(), 3u);
}

TEST_F(MahjongTest, DiscardsPassWhenNothingCanBeClaimedAndThePileIsBounded) {
  Hand({11, 15, 29});
  // Seat 3 discards 21 and the hand has nothing to go with it, so the pass is sent without asking
  // the player.
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(3) + Bt(21)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(52, Bt(2))});
  Hand({21, 21, 29});
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(3) + Bt(21)));
  EXPECT_TRUE(Drain().empty()) << "a pung waits for the player";
  EXPECT_EQ(mj.ClaimFlags[3], 1);
  // The own discard of the tile just drawn leaves the hand.
  mj.DrawnTile = 33;
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(2) + Bt(33)));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"21", "21", "29"}));
  // Three discards lie on the pile already (21, 21 and 33). These 67 fill it to 70.
  for (int i = 3; i < 70; ++i) ASSERT_TRUE(Send184(59, Bt(1) + Bt(2) + Bt(11))) << i;
  EXPECT_FALSE(Send184(59, Bt(1) + Bt(2) + Bt(11))) << "the 71st discard";
}

TEST_F(MahjongTest, ClaimsRecordMeldsAndTakeTheDiscard) {
  mj.AddDiscard(19);
  mj.AddDiscard(14);
  Hand({12, 13, 17});
  // The claimed 14 is shown between the two tiles from the hand, while the meld is recorded under
  // its lowest tile, 12.
  ASSERT_TRUE(Send184(60, Bt(1) + Bt(2) + Bt(14) + Bt(12) + Bt(13)));
  EXPECT_EQ(mj.MeldTiles[0], 12);
  EXPECT_EQ(mj.MeldKinds[0], 3);
  EXPECT_EQ(mj.Exposed[0], (std::vector<std::string>{"12", "14", "13"}));
  EXPECT_EQ(mj.Hands[0], std::vector<std::string>{"17"});
  // The claimed tile leaves the pile, and the last discard is again the 19 before it.
  EXPECT_EQ(mj.Discards[1].Code(), 0);
  EXPECT_EQ(mj.LastDiscardCode, 19);
  ASSERT_TRUE(Send184(57, Bt(1) + Bt(3) + Bt(25)));
  EXPECT_EQ(mj.Exposed[1], (std::vector<std::string>{"25", "25", "25"}));
  // The pung of 25 is extended: the list grows from three entries to four, with 52 as the second.
  ASSERT_TRUE(Send184(63, Bt(3) + Bt(25) + Bt(0)));
  EXPECT_EQ(mj.Exposed[1], (std::vector<std::string>{"25", "52", "25", "25"}));
  // Set by hand to the limit of eight melds. The kong must be refused before tiles leave the hand,
  // so the three 31s are still there.
  mj.MeldCount = 8;
  Hand({31, 31, 31});
  EXPECT_FALSE(Send184(55, Bt(1) + Bt(2) + Bt(31) + Bt(11))) << "no room for a ninth meld";
  EXPECT_EQ(mj.Hands[0].size(), 3u) << "the kong stops";
  ASSERT_TRUE(Send184(57, Bt(2) + Bt(3) + Bt(25))) << "no leading 1: nothing";
  EXPECT_EQ(mj.PungCount, 1);
}

TEST_F(MahjongTest, AWinnersHandIsRevealedWithinTheScratch) {
  std::string seats;
  // Each seat sends the number of its hidden triplets and their tiles, then the number of the
  // other tiles and those.
  for (int s = 0; s < 4; ++s) seats += Bt(1) + Bt(11 + s) + Bt(2) + Bt(21) + Bt(22);
  ASSERT_TRUE(Send184(54, Bt(1) + Bt(5) + Bt(1) + Bt(11) + seats));
  EXPECT_EQ(mj.TaiList, std::vector<std::string>{"11"});
  // Seat 1 is at index 3. Its single byte 11 is spread into three tiles ahead of 21 and 22.
  EXPECT_EQ(mj.Hands[3], (std::vector<std::string>{"11", "11", "11", "21", "22"}));
  EXPECT_EQ(mj.State, 2);
  mj.State = 0;
  // Eleven triplet bytes would spread to 33 tiles, so the message is refused although the body
  // itself is short.
  EXPECT_FALSE(Send184(54, Bt(1) + Bt(5) + Bt(0) + Bt(11) + std::string(11, '\x11'))) << "33 tiles overflow";
}

TEST_F(MahjongTest, AWinShowsTheWinnersNameAndTotal) {
  Man(kFriendId).SetName("friend");
  std::string seats;
  // The two zeros are the empty counts of a seat without triplets and other tiles.
  for (int s = 0; s < 4; ++s) seats += Bt(0) + Bt(0);
  ASSERT_TRUE(Send184(54, Bt(1) + Bt(9) + Bt(2) + Bt(0) + Bt(10) + seats));
  EXPECT_EQ(LastNotice(), "friend胡牌,合计台数9台");
  EXPECT_EQ(mj.TaiList, (std::vector<std::string>{"00", "10"}));
  EXPECT_EQ(mj.State, 2);
  mj.State = 0;
  EXPECT_FALSE(Send184(54, Bt(1) + Bt(9) + Bt(1) + Bt(77) + seats)) << "a pattern id no table has";
  EXPECT_FALSE(Send184(54, Bt(1) + Bt(9) + Bt(0) + Bt(1) + Bt(60) + std::string(6, '\0'))) << "no such tile";
  // A result is checked completely before the table changes, so the refused messages leave the
  // state alone.
  EXPECT_EQ(mj.State, 0) << "a bad result changes nothing";
  EXPECT_FALSE(Send184(58, Bt(1) + Bt(5) + Bt(12))) << "seat 5";
}

TEST_F(MahjongTest, TheDealersCompleteDealLightsWinAndTheWinRequestCarriesTheHand) {
  std::string tiles;
  // Three runs from 1 to 9, a triplet of 31 and a pair of 33: fourteen tiles, which is a complete
  // hand for the dealer before any discard.
  for (const int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 31, 31, 33, 33}) tiles += Bt(t);
  ASSERT_TRUE(Send184(52, I(kOwnId) + Bt(1) + I(7) + I(60000) + I(60000) + I(60000) + I(60000) + tiles));
  EXPECT_EQ(mj.ClaimFlags[1], 1);
  EXPECT_TRUE(mj.WinValid);
  EXPECT_NE(std::find(mj.TaiList.begin(), mj.TaiList.end(), "35"), mj.TaiList.end());
  mj.State = 0;
  mj.MouseMove(460, 460);
  // The press goes by the place of the last mouse move, not by its own arguments, so the zeros are
  // harmless and a later press hits the same button.
  mj.MouseDown(0, 0, 0);
  // The points, the number of tiles and the tiles, then the number of concealed kongs (none here),
  // then the pattern ids as numbers.
  std::string data = Bt(mj.TaiTotal) + Bt(14) + tiles + Bt(0);
  for (const std::string& id : mj.TaiList) data += Bt(std::stoi(id));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(44, data)});
  // With a drawn tile and a concealed kong: points, n, the hand and the
  // drawn tile, m, the kong tiles, the pattern ids.
  Hand({5});
  mj.DrawnTile = 5;
  mj.ConcealedKongs[0] = {"14"};
  mj.WinValid = true;
  mj.TaiTotal = 3;
  mj.TaiList = {"01", "16"};
  mj.ClaimFlags[1] = 1;
  mj.MouseDown(0, 0, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(44, Bt(3) + Bt(2) + Bt(5) + Bt(5) + Bt(1) + Bt(14) + Bt(1) + Bt(16))});
}

TEST_F(MahjongTest, ChowPicks) {
  mj.State = 0;
  mj.TurnSeat = 2;
  // With the discard 14 the pairs 12 and 13, 13 and 15, and 15 and 16 all make a run, so the
  // choice is left to the player.
  Hand({12, 13, 15, 16});
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(1) + Bt(14)));
  ASSERT_TRUE(Drain().empty()) << "three ways to chow: the player picks";
  ASSERT_EQ(mj.ClaimFlags[4], 1);
  auto click = [&](int32_t x, int32_t y) {
    mj.MouseMove(x, y);
    mj.MouseDown(0, x, y);
  };
  click(610, 460);
  EXPECT_EQ(LastNotice(), "请先按\"吃牌钮\" ,再选出2张牌");
  // The tiles of the hand stand 21 pixels apart from x 390, so offsets 0, 21, 42 and 63 pick 12,
  // 13, 15 and 16.
  click(390, 420);  // 12
  EXPECT_EQ(mj.ChowPick, std::vector<std::string>{"12"});
  click(390 + 63, 420);  // 16: no chow with 12 and 14
  EXPECT_EQ(LastNotice(), "吃牌方式不合理");
  // A pair that makes no run drops both picks and lowers the raised tiles, so the player starts
  // over without pressing the button again.
  EXPECT_TRUE(mj.ChowPick.empty());
  EXPECT_EQ(mj.Raised, (std::array<uint8_t, 17>{}));
  EXPECT_TRUE(Drain().empty());
  click(390 + 21, 420);  // 13
  click(390 + 42, 420);  // 15
  // The claimed tile comes first, then the two picked ones.
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(50, Bt(14) + Bt(13) + Bt(15))});
  // Only the codes count, honours too: the one way is sent at the press and
  // the server judges it.
  Hand({31, 33});
  mj.AddDiscard(32);
  // Placing the discard directly skips the message that works out the claims, so the flag is set
  // by hand.
  mj.ClaimFlags[4] = 1;
  click(610, 460);
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(50, Bt(32) + Bt(31) + Bt(33))});
}

TEST_F(MahjongTest, TheMoveClockStopsAtZeroAndAContinuedHandSkipsTheDice) {
  FakeClock clock(1000);
  ScopedClock use(clock);
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  // The clock and FrameNow move together by 20 ms a frame, so both ways of reading the time agree.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(20);
      FrameNow += 20;
      mj.Draw(frame);
    }
  };
  // The count-down, then the dice: 600 ms after they arrive the play starts.
  mj.StartTimer = std::make_unique<DOVTime>();
  // 300 frames are 6 seconds, enough to finish the count-down from its start.
  run(300);
  EXPECT_EQ(mj.CountDown, 5);
  EXPECT_TRUE(Drain().empty()) << "only the table owner starts";
  ASSERT_TRUE(Send184(51, Bt(2) + Bt(5) + Bt(6)));
  // 200 ms after the dice the table still shows them; the 30 frames below bring it to 800 ms, past
  // the 600.
  run(10);
  EXPECT_EQ(mj.State, 1);
  run(30);
  EXPECT_EQ(mj.State, 0);
  EXPECT_EQ(mj.Dice, (std::array<uint8_t, 3>{}));
  mj.RemainingSeconds = 4;
  Hand({3, 41, 7});
  // 400 frames are 8 seconds against 4 on the move clock, so it stays at zero for a while, and
  // still the request goes out a single time.
  run(400);
  EXPECT_EQ(mj.RemainingSeconds, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(43, Bt(2) + Bt(41))}) << "a flower in the hand goes out";
  mj.State = 2;
  // The continue message is answered with the own seat. After it the next deal goes to state 0
  // directly, and the pressed mark is cleared for the hand that follows.
  ASSERT_TRUE(Send184(62, Bt(1)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(51, Bt(2) + Bt(1))});
  ASSERT_TRUE(Send184(52, I(kFriendId) + Bt(2) + I(7) + I(60000) + I(60000) + I(60000) + I(60000) + Bt(5)));
  EXPECT_EQ(mj.State, 0) << "straight to the play, no dice";
  EXPECT_FALSE(mj.ContinuePressed);
  EXPECT_EQ(mj.Hands[0], std::vector<std::string>{"05"});
  EXPECT_EQ(mj.Wind, 2);
}

}  // namespace
