// Cases of the own child's work on the map, the children's drawing, the
// child menu's pages, the kids menu's orders and the child view: the tool
// order and the click's refusals, the farm plot of the own child, the view
// rectangles and the transformed shapes, the special items of the equipment
// page, the sell, give and take rules, the filter pages' all-texts and typed
// names, and the view's scene set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/recording_blitter.h"
#include "children_fixture.h"
#include "features/family/child_item_lists.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/tev_work.h"
#include "res/item_table.h"
#include "stage/game_hooks.h"
#include "stage/gk_gameset.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"
#include "windows/dov_faceoffform.h"
#include "windows/gk_noteform.h"
#include "windows/qel_cutbbinfoform.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// ---- work and drawing on the map ----

class ChildWorkCasesTest : public ChildrenTest {
 protected:
  // The position in this array fixes the record: entry i is written to record 80 + i, so 44201
  // sits at 80 and 45026 at 91. Adding an id here lengthens the range of records that the fixture
  // borrows.
  static constexpr uint16_t kTools[] = {44201, 44205, 55001, 45001, 45002, 45007, 45010,
                                        45014, 45018, 45021, 45023, 45026};
  ChildWorkCasesTest() {
    for (size_t i = 0; i < std::size(kTools); ++i) {
      const auto index = static_cast<uint16_t>(80 + i);
      // The old record is saved before it is overwritten, because the destructor puts it back from
      // the same position i.
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kTools[i]);
      ItemTable[index].SetKind(20);
      // The index must point at the new record as well, so that a lookup by item id reaches it and
      // not just a walk over the table.
      ItemIdIndex[kTools[i]] = index;
    }
    log_ = std::make_unique<Tgk_NoteForm>();
    MessageLog = log_.get();
    children.LoadOwnChild(OwnRec(400, 400));
    // Loading the child may leave messages queued. They are thrown away here so that a test's own
    // Drain shows what its own action sent.
    Drain();
  }
  // The body runs before the members are destroyed, so MessageLog is null by the time log_ frees
  // the form. The borrowed index entries go back to 0, while the records get their saved contents.
  ~ChildWorkCasesTest() override {
    for (size_t i = 0; i < std::size(kTools); ++i) {
      ItemTable[80 + i] = saved_[i];
      ItemIdIndex[kTools[i]] = 0;
    }
    MessageLog = nullptr;
  }
  // Replaces the carried items and keeps the order given, which lets a case put tools in the bag
  // in another order than the expected pick. Key and extra byte are 0 for all of them.
  void Carry(const std::vector<uint16_t>& ids) {
    children.ClearCarried();
    for (const uint16_t id : ids) children.AddCarriedItem(id, 0, 0);
  }
  size_t NoticeCount() const { return log_->Notices.size(); }
  // AddChild returns an index, which is turned into the object here. The child is put on map 1000,
  // so a test that needs another map has to change it afterwards.
  TMir_ChildMan& Put(int32_t id, int32_t x, int32_t y) {
    TMir_ChildMan& c = *children.GetByIndex(children.AddChild(id));
    c.PlaceAt(x, y, 4);
    c.Map = 1000;
    return c;
  }

  // This initialiser runs before the constructor body, so GatheringWork must already be set by the
  // base fixture when a test object is built.
  TTev_Work& work = *GatheringWork;

 private:
  std::vector<ItemRecord> saved_;
  std::unique_ptr<Tgk_NoteForm> log_;
};

TEST_F(ChildWorkCasesTest, TheFirstCarriedToolOfTheKindInTableOrderIsTheWorkItem) {
  // Two negative results are told apart: -1 when no tool or seed fits, -2 when sowing lacks the
  // hoe. The hoe is judged first, since an empty bag gives -2 and a hoe without a seed gives -1.
  // In the first sowing row 45014 serves as the hoe, and 44205 wins although it was carried last.
  const struct {
    const char* what;
    int32_t kind;
    std::vector<uint16_t> carried;
    int32_t item;
  } cases[] = {
      {"fishing: 45002 before 45018", 2, {45018, 45002}, 45002},
      {"fishing: the rod alone", 2, {45018}, 45018},
      {"mining: 45007 before 45021", 3, {45021, 45007}, 45007},
      {"mining: 45021 alone", 3, {45021}, 45021},
      {"tree cutting: 45023 alone", 1, {45023}, 45023},
      {"tree cutting with a fishing rod", 1, {45001}, -1},
      {"sowing: the first seed of the table, not of the bag", 4, {45014, 55001, 44205}, 44205},
      {"sowing: a hoe, no seed", 4, {45026}, -1},
      {"sowing: a seed, no hoe", 4, {44205}, -2},
      {"sowing: nothing", 4, {}, -2},
  };
  for (const auto& c : cases) {
    Carry(c.carried);
    ground.ChildWorkKind = c.kind;
    EXPECT_EQ(children.FindWorkItem(), c.item) << c.what;
  }
}

TEST_F(ChildWorkCasesTest, AClickWithoutAZoneUnderThePointerDoesNothing) {
  // A fitting tool is carried and the view origin lies on the child, so the cleared
  // ChildTargetFound is what stops the click, not a refusal further on.
  Carry({45010});
  view.OriginX = children.OwnChild->X;
  view.OriginY = children.OwnChild->Y;
  ground.ChildTargeting = 1;
  ground.ChildTargetFound = 0;
  ground.ChildWorkKind = 1;
  const size_t before = NoticeCount();
  children.SendWorkAtClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NoticeCount(), before);
  EXPECT_EQ(ground.ChildTargeting, 1) << "the armed flag is cleared only past the zone test";
  EXPECT_EQ(ground.ChildWorkKind, 1);
}

TEST_F(ChildWorkCasesTest, AClickOutsideEveryZoneSendsNothingAndKeepsTheKind) {
  Carry({45010});
  // A point of map 1000 that lies in no tree zone, the child beside it.
  int32_t x = 2, y = 2;
  // Checks the premise of the test: -1 means that no zone of this kind holds the point. If the
  // zone table ever covered (2, 2), the test would stop here instead of failing in a confusing way
  // below.
  ASSERT_EQ(work.FindWorkZone(x, y, 1), -1);
  children.OwnChild->PlaceAt(x, y, 4);
  view.OriginX = x;
  view.OriginY = y;
  ground.ChildTargeting = 1;
  ground.ChildTargetFound = 1;
  ground.ChildWorkKind = 1;
  const size_t before = NoticeCount();
  children.SendWorkAtClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NoticeCount(), before) << "no notice outside every zone";
  EXPECT_EQ(ground.ChildWorkKind, 1) << "the work kind stays";
  // Past the zone test both flags are cleared even though nothing is sent, so one click uses up
  // the targeting while the work kind remains for the next try.
  EXPECT_EQ(ground.ChildTargeting, 0);
  EXPECT_EQ(ground.ChildTargetFound, 0);

  // A click in a zone clears both flags as well, and sends.
  const TTev_Work::Zone& zone = TTev_Work::TreeZoneTable[1];
  // One unit inside the left and top edges keeps the point off the zone's border. ChildWorkKind is
  // not set again: this second click works with the kind that the refused click left in place.
  children.OwnChild->PlaceAt(zone.Left + 1, zone.Top + 1, 4);
  view.OriginX = zone.Left + 1;
  view.OriginY = zone.Top + 1;
  ground.ChildTargeting = 1;
  ground.ChildTargetFound = 1;
  children.SendWorkAtClick();
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_EQ(ground.ChildTargeting, 0);
  EXPECT_EQ(ground.ChildTargetFound, 0);
  // The plot number is the index of the zone in the table, here entry 1.
  EXPECT_EQ(children.OwnChild->Plot, 1);
  // The cast compares the low 16 bits. 45010 is above 32767, so a signed 16-bit field would read
  // it back as -20526 and a plain comparison would fail.
  EXPECT_EQ(static_cast<uint16_t>(children.OwnChild->WorkItem), 45010);
}

TEST_F(ChildWorkCasesTest, TheOwnChildsPlotStaysSownUntilItsSixthStep) {
  TMir_ChildMan& own = *children.OwnChild;
  // Plot and seed must be set before StartWork, which sows the plot named by Plot with WorkItem
  // and sets its stage to 1.
  own.Plot = 6;
  own.WorkItem = 44205;
  own.StartWork();
  EXPECT_EQ(own.Working, 1);
  EXPECT_EQ(work.Plots[6].Seed, 44205);
  EXPECT_EQ(work.Plots[6].Stage, 1);
  uint32_t t = FrameNow;
  std::vector<int> stages;
  for (int step = 1; step <= 7; ++step) {
    // The clock is moved on before each update, and the stage is noted after it, so entry n of the
    // list belongs to step n. Seven passes cover the clearing at step 6 and the new sowing at step
    // 7.
    At(t += 3201);
    own.UpdateWork();
    stages.push_back(work.Plots[6].Stage);
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 1, 1, 1, 1, 0, 1})) << "the own plot does not follow the steps";
  EXPECT_EQ(work.Plots[6].Seed, 44205) << "sown again after step 6";
  // A child that does not work changes nothing.
  own.Working = 0;
  // Stage 3 is a value that the steps above never leave behind, so a stray write of 0 or 1 by an
  // idle child would show.
  work.Plots[6].Stage = 3;
  At(t += 10000);
  own.UpdateWork();
  EXPECT_EQ(work.Plots[6].Stage, 3);
}

TEST_F(ChildWorkCasesTest, TheViewRectangleOfTheSceneKindsWithDecks) {
  scene.SceneKind = 1;
  const int32_t vx = 1000, vy = 2000;
  // The rows sit on both sides of each edge. With the view at (1000, 2000), x runs from 940 (vx -
  // 60) up to but not including 1860 (vx + 860), and y from 2000 up to but not including 2660 (vy
  // + 660).
  const struct {
    int32_t x, y;
    bool in;
  } cases[] = {{940, 2000, true},  {939, 2000, false}, {1859, 2659, true},
               {1860, 2000, false}, {1000, 1999, false}, {1000, 2660, false}};
  // Ids rise with the rows, so row n has the id kKid + 100 + n. The expected list therefore names
  // rows 0 and 2, the two marked as inside.
  int32_t id = kKid + 100;
  for (const auto& k : cases) Put(id++, k.x, k.y);
  view.ClearDrawList();
  children.CollectForDrawing(vx, vy);
  std::vector<int32_t> listed;
  for (int i = 0; i < view.DrawCount; ++i) {
    // The kind has to be tested before the cast, because entries of other kinds point at other
    // types of object.
    if (view.DrawList[static_cast<size_t>(i)].Kind == Tgk_MapCtrl::DrawChild) {
      listed.push_back(static_cast<TMir_ChildMan*>(view.DrawList[static_cast<size_t>(i)].Object)->Id);
    }
  }
  EXPECT_EQ(listed, (std::vector<int32_t>{kKid + 100, kKid + 102}));
}

TEST_F(ChildWorkCasesTest, TransformedChildrenAreDrawnAsTheirShape) {
  RecordingBlitter rec;
  view.OriginX = 100;
  view.OriginY = 200;
  // The sprite number chooses the kind of drawing call: 200 goes out as a figure, 20001 as a
  // sprite with action 2 standing and 1 walking. A walking 41005 falls back to the child's own
  // figure, so the expected id is the face, 9.
  const struct {
    const char* what;
    uint16_t sprite;
    bool walking;
    const char* call;
    int32_t id;
    int32_t action;
  } cases[] = {
      {"a figure number", 200, false, "figure", 200, 7},
      {"a numbered sprite standing", 20001, false, "sprite", 20001, 2},
      {"a numbered sprite walking", 20001, true, "sprite", 20001, 1},
      {"shape 41xxx walking shows the child itself", 41005, true, "figure", 9, 1},
  };
  int32_t id = kKid + 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.Calls.clear();
    TMir_ChildMan& k = Put(id++, 500, 600);
    // The face differs from each sprite number in the table, so the id in the recorded call tells
    // whether the shape or the child itself was drawn.
    k.Face = 9;
    k.Transformed = 1;
    k.TransformSprite = c.sprite;
    if (c.walking) { k.WalkTo(700, 600); }
    k.Draw(100, 200);
    const auto calls = rec.Of(c.call);
    // Asserting exactly one call also guards the reads of calls[0] below, which would be out of
    // range on an empty list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Id, c.id);
    EXPECT_EQ(calls[0].Action, c.action);
    EXPECT_TRUE(calls[0].Small) << "ground maps draw the small size";
  }
}

TEST_F(ChildWorkCasesTest, SceneMapsDrawFullSizeOutsideHousesAndNothingOnTheArenaMaps) {
  RecordingBlitter rec;
  TMir_ChildMan& k = Put(kKid + 300, 500, 600);
  k.Face = 3;
  k.SetName("kid");
  scene.SceneKind = 1;
  const struct {
    const char* what;
    uint16_t ownMap;
    uint8_t house;
    size_t figures;
    bool small;
    size_t labels;
  } cases[] = {
      {"a scene map", 1000, 0, 1, false, 1},
      {"a house map", 21001, 1, 1, true, 1},
      {"map 17011", 17011, 0, 0, false, 0},
      {"map 17090", 17090, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.Calls.clear();
    // The own character's map decides here: the child's Map stays 1000 from Put in all rows, and
    // still nothing is drawn when the own character is on 17011 or 17090.
    Own().MapNumber = c.ownMap;
    scene.InHouseMap = c.house;
    k.Draw(100, 200);
    const auto figures = rec.Of("figure");
    ASSERT_EQ(figures.size(), c.figures);
    if (!figures.empty()) { EXPECT_EQ(figures[0].Small, c.small); }
    k.DrawLabel();
    EXPECT_EQ(rec.Of("label").size(), c.labels);
  }
  // A riding child has no name label.
  Own().MapNumber = 1000;
  scene.SceneKind = 0;
  rec.Calls.clear();
  k.RideId = 7;
  k.DrawLabel();
  EXPECT_TRUE(rec.Of("label").empty());
}

TEST_F(ChildWorkCasesTest, RidingChildrenAndTheirLabels) {
  RecordingBlitter rec;
  TMir_ChildMan& k = Put(kKid + 400, 500, 600);
  k.SetName("kid");
  // Riding with its parent while the own character does not ride and no
  // ship view is active: not drawn.
  k.RideId = 7;
  k.Draw(100, 200);
  EXPECT_TRUE(rec.Of("figure").empty());
  EXPECT_TRUE(rec.Of("sprite").empty());
  // The riding label: a line below 501 stands without the camera offset.
  const struct {
    int32_t ride;
    int32_t x, y;
  } cases[] = {{500, 500 - 40, 600 - 100}, {501, 500 - 100 - 40, 600 - 200 - 100}};
  for (const auto& c : cases) {
    rec.Calls.clear();
    k.RideId = c.ride;
    view.OriginX = 100;
    view.OriginY = 200;
    k.DrawRidingLabel();
    const auto labels = rec.Of("label");
    ASSERT_EQ(labels.size(), 1u) << c.ride;
    EXPECT_EQ(labels[0].X, c.x) << c.ride;
    EXPECT_EQ(labels[0].Y, c.y) << c.ride;
  }
}

TEST_F(ChildWorkCasesTest, OnlyAFollowingChildOfTheCrewIsCollectedOnDeck) {
  const struct {
    int32_t parent;
    uint8_t state;
    bool listed;
  } cases[] = {{61, 0, true}, {62, 4, false}, {63, 5, false}};
  view.ClearDrawList();
  for (const auto& c : cases) {
    // A child's id is its parent's id plus kKid. CollectChildOf is given the parent's id, so a
    // child stored under any other id would not be found.
    TMir_ChildMan& k = Put(c.parent + kKid, 500, 600);
    k.State = c.state;
    // The deck position is kept far from the map position of 500, so the X in the draw entry shows
    // which of the two was used: 91 for parent 61.
    k.DeckX = 30 + c.parent;
    k.DeckY = 40;
    children.CollectChildOf(c.parent);
  }
  children.CollectChildOf(64);  // a character without a child
  std::vector<std::pair<int32_t, int32_t>> listed;
  for (int i = 0; i < view.DrawCount; ++i) {
    const auto& e = view.DrawList[static_cast<size_t>(i)];
    if (e.Kind == Tgk_MapCtrl::DrawChild) { listed.emplace_back(static_cast<TMir_ChildMan*>(e.Object)->Id, e.X); }
  }
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, 61 + kKid);
  EXPECT_EQ(listed[0].second, 30 + 61) << "at its deck position";
}

// ---- the child menu, the kids menu and the child view ----

class ChildWindowCasesTest : public ServiceMessageTest {
 protected:
  static constexpr int32_t kChild = kOwnId + TMir_ChildManager::KidIdOffset;
  // The order matters: entry i becomes record 90 + i, so 58413 is record 90. Entries 5 and 6, the
  // ids 44151 and 44152, get names of their own below.
  static constexpr uint16_t kExtra[] = {58413, 58415, 58011, 58013, 40759, 44151, 44152};
  ChildWindowCasesTest() {
    // The globals are pointed at members of the fixture, which are built before this body runs.
    // They have to be in place before a window is opened or the child is loaded.
    ChildTable = &children;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    GameSettings = &settings;
    GameCursor = &cursor;
    OptionListForm = &list;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
    handler.AddForm(&list);
    InstallToolkitHooks();
    for (size_t i = 0; i < std::size(kExtra); ++i) {
      const auto index = static_cast<uint16_t>(90 + i);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kExtra[i]);
      ItemTable[index].SetKind(21);
      // Five records share one name on purpose, which gives the search by typed name duplicates to
      // choose from.
      ItemTable[index].SetName(i == 5 ? "木头" : (i == 6 ? "木材" : "物"));
      ItemIdIndex[kExtra[i]] = index;
    }
    // These lists feed the filter pages: Pickups fills the single list of mode 8, and the rows of
    // ChildRows become the tabs of mode 7.
    lists.Pickups = {31004, 33002};
    lists.ChildRows[0] = {44151, 44152};
    lists.ChildRows[1] = {44001, 44002};
    lists.OwnRows = lists.ChildRows;
    // The list object is handed over by address, so the destructor has to reset it to null before
    // this member goes away.
    ChildItemLists::Set(&lists);
    // The record starts as zero bytes of the full size, and two fields are filled in: the child's
    // id in the four bytes from offset 11 and 1000 in the two bytes from offset 42. Both
    // replacements keep the length.
    std::string rec(TMir_ChildManager::OwnChildRecordSize, '\0');
    rec.replace(11, 4, I(kChild));
    rec.replace(42, 2, W(1000));
    children.LoadOwnChild(rec);
    PlaceOwn(400, 400, 1000);
    Drain();
  }
  ~ChildWindowCasesTest() override {
    // Closing a window is finished by ApplyDeferred, so both calls come first, while the hooks,
    // forms and globals that the windows may use are still there.
    CloseFamilyWindows();
    handler.ApplyDeferred();
    RemoveToolkitHooks();
    ChildItemLists::Set(nullptr);
    for (size_t i = 0; i < std::size(kExtra); ++i) {
      ItemTable[90 + i] = saved_[i];
      ItemIdIndex[kExtra[i]] = 0;
    }
    // The chooser appears when a test uses the look item, so it is null after most tests.
    if (ChildLookChooser != nullptr) { handler.RemoveForm(ChildLookChooser); }
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&list);
    OptionListForm = nullptr;
    GameCursor = nullptr;
    GameSettings = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    ChildTable = nullptr;
  }
  // Closes and applies the old window before opening the next, so a loop can open one mode after
  // another. The notices are cleared before opening, so LastNotice afterwards speaks of the new
  // menu. The returned reference ends with the window: fetch it again after each Open.
  TMir_ChildMenu& Open(uint8_t mode) {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    log.Notices.clear();
    OpenChildMenu(mode);
    EXPECT_TRUE(ChildMenuWindow);
    return *ChildMenuWindow;
  }
  static int32_t CellOf(TMir_Grid& g, int32_t page0, uint16_t id) {
    for (int32_t i = 0; i < g.CellCount(page0); ++i) {
      // The cell's id is cut to 16 bits before the comparison, since ids such as 58413 would turn
      // negative in a signed 16-bit value.
      if (static_cast<uint16_t>(g.CellAt(page0, i)->ItemId) == id) { return i; }
    }
    return -1;
  }
  static int32_t Filled(TMir_Grid& g, int32_t page0) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.CellCount(page0); ++i) n += g.CellAt(page0, i)->ItemId != 0;
    return n;
  }
  // Adds up the four pages, for checks where it does not matter on which page an item landed.
  static int32_t FilledAll(TMir_Grid& g) {
    int32_t n = 0;
    for (int32_t p = 0; p < 4; ++p) n += Filled(g, p);
    return n;
  }
  // A right press on the first cell of the item on whichever left page holds it.
  static bool PressLeft(TMir_ChildMenu& menu, uint16_t id, uint16_t key, uint8_t extra) {
    for (int32_t p = 0; p < 4; ++p) {
      const int32_t cell = CellOf(*menu.LeftGrid, p, id);
      if (cell < 0) { continue; }
      // The handler gets a cell number but no page, so the page in view has to be set through Tag
      // first. If no page holds the item the function returns false, and the ASSERT_TRUE around it
      // reports that the set-up is wrong.
      menu.LeftGrid->Tag = p;
      menu.LeftItemPressed(id, key, extra, cell);
      return true;
    }
    return false;
  }
  // The pointer goes into the notice list, so it must be used before another notice is added or
  // the list is cleared.
  const NoticeEntry* LastEntry() const { return log.Notices.empty() ? nullptr : &log.Notices.back(); }
  TMir_ChildMan& Kid() { return *children.OwnChild; }

  std::vector<ItemRecord> saved_;
  ChildItemLists lists;
  TMir_ChildManager children;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_GameSet settings;
  Tgk_Cursor cursor;
  TMir_Form list;
};

TEST_F(ChildWindowCasesTest, EachModeHasItsOwnPlaceAndSize) {
  const struct {
    uint8_t mode;
    int32_t left, top, width, height;
  } cases[] = {{1, 240, 30, 523, 458}, {2, 240, 30, 523, 458}, {3, 240, 30, 523, 458},
               {4, 200, 70, 500, 379}, {5, 100, 50, 619, 418}, {6, 100, 50, 619, 418},
               {7, 290, 45, 317, 449}, {8, 290, 45, 317, 449}, {9, 290, 45, 317, 449}};
  for (const auto& c : cases) {
    TMir_ChildMenu& menu = Open(c.mode);
    EXPECT_EQ(menu.Left, c.left) << int(c.mode);
    EXPECT_EQ(menu.Top, c.top) << int(c.mode);
    EXPECT_EQ(menu.Width, c.width) << int(c.mode);
    EXPECT_EQ(menu.Height, c.height) << int(c.mode);
    // These start values are checked for each mode, as every Open builds the state anew: -1 stands
    // in both unit counters until a press sets them.
    EXPECT_EQ(menu.UnitsToChild, -1);
    EXPECT_EQ(menu.UnitsBack, -1);
    EXPECT_EQ(menu.PendingEquipPage, 0);
  }
}

TEST_F(ChildWindowCasesTest, TheStatusPageNamesTheGuardianAndCountsBagsAndWornSlots) {
  children.FatherId = 11;
  children.MotherId = 12;
  children.FatherName = "dad";
  children.MotherName = "mum";
  const struct {
    int32_t guardian;
    const char* text;
  } cases[] = {{12, "mum"}, {11, "dad"}, {13, ""}};
  children.ClearCarried();
  children.AddCarriedItem(44151, 1, 0);
  children.AddCarriedItem(44152, 2, 0);
  // Slots 0 and 5 are used so that empty slots lie between them. The count has to skip those to
  // come to 2 + 2 = 4.
  children.WornSlots[0] = {20001, 1, 0};
  children.WornSlots[5] = {11001, 1, 0};
  for (const auto& c : cases) {
    // The guardian's id is compared with both parents: 12 matches the mother, 11 the father, and
    // 13 matches neither and leaves the text empty.
    children.GuardianId = c.guardian;
    TMir_ChildMenu& menu = Open(1);
    EXPECT_EQ(menu.GuardianText, c.text) << c.guardian;
    EXPECT_EQ(menu.ItemCountText, "4") << "two bag entries and two worn slots";
    EXPECT_EQ(handler.ModalForm, &menu);
  }
}

TEST_F(ChildWindowCasesTest, SpecialItemsOfTheEquipmentPage) {
  // The baby bottle: the menu closes, 0x98 0xB0 01 00 extra goes out and the
  // entry leaves the bags.
  children.ClearCarried();
  children.AddCarriedItem(58011, 4, 9);
  TMir_ChildMenu* menu = &Open(3);
  At(100000);
  ASSERT_TRUE(PressLeft(*menu, 58011, 4, 9));
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The length of 5 must be given because the fourth byte is zero, and a plain C string would end
  // there. The last byte is the extra byte of the pressed entry, 9.
  EXPECT_EQ(sent[0], std::string("\x98\xB0\x01\x00\x09", 5));
  EXPECT_EQ(children.CountCarried(58011, 9), 0);
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow);

  // A transformation scroll: category k - 58011, the menu closes.
  children.AddCarriedItem(58013, 5, 7);
  menu = &Open(3);
  At(101000);
  ASSERT_TRUE(PressLeft(*menu, 58013, 5, 7));
  EXPECT_TRUE(Drain().empty());
  ASSERT_NE(CostumeListForm, nullptr);
  // 58013 - 58011 = 2.
  EXPECT_EQ(CostumeListForm->Category, 2);
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow);

  // The look item: the appearance chooser for the own child, the menu closes.
  children.AddCarriedItem(40759, 6, 0);
  menu = &Open(3);
  At(102000);
  ASSERT_TRUE(PressLeft(*menu, 40759, 6, 0));
  EXPECT_TRUE(Drain().empty());
  ASSERT_NE(ChildLookChooser, nullptr);
  EXPECT_EQ(ChildLookChooser->Mode, 2);
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow);

  // An item without an equipment slot sends nothing and the menu stays.
  children.AddCarriedItem(40001, 7, 0);
  menu = &Open(3);
  At(103000);
  ASSERT_TRUE(PressLeft(*menu, 40001, 7, 0));
  EXPECT_TRUE(Drain().empty());
  // Deferred closings are applied before the check, so a menu that had merely asked to close would
  // be caught here.
  handler.ApplyDeferred();
  EXPECT_TRUE(ChildMenuWindow);
}

TEST_F(ChildWindowCasesTest, TheSellListRefusesUnstorableItemsAndGivesItemsBack) {
  children.ClearCarried();
  children.AddCarriedItem(40002, 1, 0);  // trade class 4: may not be stored
  children.AddCarriedItem(40001, 2, 0);
  children.AddCarriedItem(23001, 3, 0);
  TMir_ChildMenu& menu = Open(4);
  ASSERT_TRUE(PressLeft(menu, 40002, 1, 0));
  EXPECT_EQ(LastNotice(), "此物品不可存放");
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 0);
  ASSERT_TRUE(PressLeft(menu, 40001, 2, 0));
  ASSERT_TRUE(PressLeft(menu, 23001, 3, 0));
  // Of three bag entries one was refused and two moved, which leaves one on the left. Giving 40001
  // back makes it 1 on the right and 2 on the left, and ReturnAll makes it 0 and 3.
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 2);
  // A right press on a listed item gives it back to the bag view.
  const int32_t cell = CellOf(*menu.RightGrid, 0, 40001);
  ASSERT_GE(cell, 0);
  menu.RightItemPressed(40001, 2, 0, cell);
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 1);
  EXPECT_EQ(FilledAll(*menu.LeftGrid), 2);
  // Return-all empties the list.
  menu.ReturnAll();
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 0);
  EXPECT_EQ(FilledAll(*menu.LeftGrid), 3);
}

TEST_F(ChildWindowCasesTest, GivingSeveralUnitsAsksWithTheRemainingLoad) {
  // The carried 23001 weighs 1 and the bag itself nothing, so 199 means a limit of 200 with 58415
  // and 299 a limit of 300 with 58413, although both have the extra byte 200. Without a bag there
  // is no notice, but the amount is still asked for.
  const struct {
    uint16_t bag;  // 0 none
    const char* notice;
  } cases[] = {{58415, "小孩剩余负重:199"}, {58413, "小孩剩余负重:299"}, {0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bag);
    children.ClearCarried();
    if (c.bag != 0) { children.AddCarriedItem(c.bag, 1, 200); }
    children.AddCarriedItem(23001, 1, 0);  // weight 1
    role.ClearInventory();
    // Two units: cells of one key, value and extra byte.
    Give(40001, 1, 50);
    Give(40001, 1, 50);
    TMir_ChildMenu& menu = Open(5);
    // Cleared so that the text of the previous row cannot satisfy the check of the prompt.
    prompt.Prompt.clear();
    ASSERT_TRUE(PressLeft(menu, 40001, 1, 50));
    if (*c.notice != '\0') {
      const NoticeEntry* e = LastEntry();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Text, c.notice);
      EXPECT_EQ(e->Kind, 2);
    } else {
      EXPECT_TRUE(log.Notices.empty());
    }
    EXPECT_EQ(prompt.Prompt, "请输入要存放於小孩身上「药」物品的数量(1..2)");
    // 0 lies outside the offered 1..2 and is refused, but the request stays open: the next answer
    // of 2 is accepted for the same item and fills two cells.
    menu.AmountAnswered(true, true, 0);
    EXPECT_EQ(LastNotice(), "请输入正确数量");
    menu.AmountAnswered(true, true, 2);
    EXPECT_EQ(Filled(*menu.RightGrid, 0), 2);
  }
}

TEST_F(ChildWindowCasesTest, TakingOutOnTheSpecialMapsRefusesTheUniforms) {
  // 1721 and 1722 are neighbours with different results, so they mark the edge of a refused range.
  // 1000 stands for an ordinary map.
  const struct {
    uint16_t map;
    bool refused;
  } cases[] = {{1744, true}, {1755, true}, {1706, true}, {1721, true}, {1722, false}, {1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    children.ClearCarried();
    children.AddCarriedItem(58405, 1, 0);
    role.ClearInventory();
    PlaceOwn(400, 400, c.map);
    // The own character's map and the scene's map are set to the same number, as they would be
    // after a real map change.
    scene.MapNumber = c.map;
    TMir_ChildMenu& menu = Open(6);
    ASSERT_TRUE(PressLeft(menu, 58405, 1, 0));
    EXPECT_EQ(LastNotice(), c.refused ? "特殊场景,不能取出此物品" : "");
    EXPECT_EQ(Filled(*menu.RightGrid, 0), c.refused ? 0 : 1);
  }
}

TEST_F(ChildWindowCasesTest, TheKeepAllAndPickAllTextsAskFirst) {
  const struct {
    uint8_t mode;
    const char* question;
    uint8_t sub;
  } cases[] = {{7, "确定小孩做技能时，开采系所获得的资源全部保留", 25},
               {8, "是否设定小孩在战斗中，捡取所有掉落的物品", 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TMir_ChildMenu& menu = Open(c.mode);
    // Mode 7's fifth tab "全留" and mode 8's all text, pressed on the screen.
    confirm.Question.clear();
    menu.MouseDown(0, menu.Left + (c.mode == 7 ? 240 : 200), menu.Top + 50);
    EXPECT_EQ(confirm.Question, c.question);
    // Cancel: nothing goes out, the menu is modal again.
    menu.KeepAllAnswered(false);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(handler.ModalForm, &menu);
    menu.KeepAllAnswered(true);
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    // The second byte tells the two settings apart, 25 for keeping all and 26 for picking up all.
    // The closing 1 switches the all rule on.
    EXPECT_EQ(sent[0], Bt(164) + Bt(c.sub) + Bt(1));
    handler.ApplyDeferred();
    EXPECT_FALSE(ChildMenuWindow);
  }
}

TEST_F(ChildWindowCasesTest, TypedPickUpNamesAreInsertedAtTheTopEachTime) {
  // Emptied before opening, so that no entry starts out ticked from stored ids.
  children.PickIds = {};
  // The name search looks at the loaded records only.
  const uint16_t savedCount = ItemCount;
  ItemCount = 100;
  TMir_ChildMenu& menu = Open(8);
  ASSERT_EQ(menu.TabIds[0].size(), 2u);
  menu.NameTyped(true, "药");
  menu.NameTyped(true, "药");
  menu.NameTyped(true, "no such item");
  menu.NameTyped(false, "风筝");
  // The list starts as 31004, 33002. Each accepted name puts 40001 in front without looking for a
  // duplicate, giving 40001 twice. The unknown name and the cancelled input change nothing.
  EXPECT_EQ(menu.TabIds[0], (std::vector<uint16_t>{40001, 40001, 31004, 33002}));
  EXPECT_EQ(menu.TabFlags[0], (std::vector<uint8_t>{0, 0, 0, 0})) << "typed names come in unticked";
  EXPECT_EQ(menu.Names.size(), 4u);
  EXPECT_EQ(handler.ModalForm, &menu);
  menu.TickEntry(1);
  menu.TickEntry(3);
  EXPECT_EQ(menu.SelectedCount, 2);
  menu.Confirm();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  // The last byte is 2 here, not the 1 of the pick-up-all order, and it goes out before the list
  // itself.
  EXPECT_EQ(sent[0], Bt(164) + Bt(26) + Bt(2));
  // The list has ten slots of two bytes: two ids take 4 bytes and 16 zero bytes fill the rest.
  // Ticked entries 1 and 3 are packed to the front, so 33002 ends up in slot 1.
  EXPECT_EQ(sent[1], Bt(164) + Bt(19) + W(40001) + W(33002) + std::string(16, '\0'));
  EXPECT_EQ(static_cast<uint16_t>(children.PickIds[1]), 33002);
  ItemCount = savedCount;
}

TEST_F(ChildWindowCasesTest, ATypedNameSharedByRecordsAddsTheFirstInTableOrder) {
  children.PickIds = {};
  const uint16_t savedCount = ItemCount;
  ItemCount = 100;
  TMir_ChildMenu& menu = Open(8);
  // Records 90 to 94 are all named "物"; record 90 carries 58413.
  menu.NameTyped(true, "物");
  EXPECT_EQ(menu.TabIds[0], (std::vector<uint16_t>{58413, 31004, 33002}));
  ItemCount = savedCount;
}

TEST_F(ChildWindowCasesTest, KeptResourcesStartTickedAndClearTakesOnlyTheCurrentTab) {
  children.KeepIds = {};
  // 44152 is the second row of tab 0 and 44001 the first row of tab 1, hence the flags {0, 1} and
  // {1, 0}. SelectedCount runs over all tabs: 2 at first, and 1 after tab 0 is cleared.
  children.KeepIds[0] = 44152;
  children.KeepIds[1] = 44001;
  TMir_ChildMenu& menu = Open(7);
  EXPECT_EQ(menu.SelectedCount, 2);
  EXPECT_EQ(menu.TabFlags[0], (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(menu.TabFlags[1], (std::vector<uint8_t>{1, 0}));
  menu.ClearTicks();
  EXPECT_EQ(menu.SelectedCount, 1);
  EXPECT_EQ(menu.TabFlags[1], (std::vector<uint8_t>{1, 0})) << "another tab keeps its ticks";
  menu.SelectTab(2);
  EXPECT_EQ(menu.Tab, 2);
  EXPECT_EQ(menu.TabFlags[1], (std::vector<uint8_t>{1, 0})) << "a tab change keeps the ticks";
}

TEST_F(ChildWindowCasesTest, KidsMenuOrdersThatIgnoreOrNeedTheChildsWork) {
  const struct {
    const char* what;
    uint8_t state;
    int32_t button;
    const char* notice;
    const char* caption;  // the list opened, "" none
  } cases[] = {
      {"practice while working", 2, 4, "", "选择技能"},
      {"practice while travelling", 5, 4, "", "选择技能"},
      {"battle help", 0, 9, "", "战斗辅助"},
      {"buy while working", 1, 8, "目前状态，无法使用此指令", ""},
      {"buy in the skill state", 7, 8, "请先停止小孩做技能状态", ""},
      {"new guardian while travelling", 6, 12, "目前状态，无法使用此指令", ""},
      {"new guardian in the skill state", 7, 12, "请先停止小孩做技能状态", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CloseFamilyWindows();
    handler.ApplyDeferred();
    // Releases whatever form the previous row left modal, so that the click below meets the same
    // state in each row.
    handler.SetModal(false, handler.ModalForm);
    list.Caption.clear();
    list.Rows.clear();
    cursor.Mode = 0;
    // The menu is opened in state 0 and the state is changed afterwards. This way the row tests
    // the check made at the button press, not the one made at the click on the child.
    Kid().State = 0;
    Kid().Click();
    ASSERT_TRUE(KidsMenuWindow);
    Kid().State = c.state;
    log.Notices.clear();
    KidsMenuWindow->Press(c.button);
    handler.ApplyDeferred();
    // The menu closes after the press whether the order was carried out or refused.
    EXPECT_FALSE(KidsMenuWindow);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(list.Caption, c.caption);
    if (c.button == 4 && !list.Rows.empty()) {
      EXPECT_EQ(list.Rows, (std::vector<std::string>{"伐木", "采矿", "农夫", "捕鱼", "停止工作"}));
    }
    if (c.button == 12) { EXPECT_NE(cursor.Mode, 6) << "a refused pick arms nothing"; }
  }
  // The rename works while the child rides with its parent.
  CloseFamilyWindows();
  handler.ApplyDeferred();
  handler.SetModal(false, handler.ModalForm);
  Kid().State = 0;
  Kid().RideId = 5;
  Kid().Click();
  ASSERT_TRUE(KidsMenuWindow);
  KidsMenuWindow->Press(6);
  handler.ApplyDeferred();
  ASSERT_TRUE(KidsMenuWindow);
  // Unlike the orders above, renaming hides the menu and keeps the object alive while the name is
  // being asked for.
  EXPECT_FALSE(KidsMenuWindow->Visible);
  EXPECT_EQ(prompt.Prompt, "请输入小孩的名字");
}

// Builds a name field of 17 bytes: a length byte, the name and zero filling. Names must have at
// most 16 bytes, because resize would cut a longer one while the length byte kept the full count.
std::string ViewName17(const std::string& name) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  s.resize(17, '\0');
  return s;
}

// Builds a record of 63 bytes: 10 for the head, three name fields of 17 and two closing bytes. The
// key goes in low byte first, so 3 becomes 03 00.
std::string ViewRec(uint16_t key, uint8_t guardian, uint8_t sex, uint8_t stage) {
  std::string r;
  r += static_cast<char>(key & 0xFF);
  r += static_cast<char>(key >> 8);
  r += static_cast<char>(guardian);
  r += static_cast<char>(sex);
  r += static_cast<char>(stage);
  r += '\0';
  r += std::string(4, '\0');
  r += ViewName17("kid") + ViewName17("dad") + ViewName17("mum");
  r += '\x08';
  r += '\x08';
  return r;
}

TEST_F(ChildWindowCasesTest, TheViewSetsEachChildsSpriteStartAndSpeech) {
  // Boys use sprite 10589 + stage and girls 10592 + stage, except that stage 1 is 10590 for both.
  // Up to stage 3 the speech follows the role's sex, with 1 giving the father's words and 0 or 2
  // the mother's. At stage 4 it follows the child's own sex.
  const struct {
    uint8_t sex, stage, roleSex;
    int32_t sprite, x, y;
    uint8_t action;  // 0: not looked at
    const char* speech;
  } cases[] = {
      {1, 1, 1, 10590, 120, 260, 1, "Pa..Pa.."}, {2, 1, 0, 10590, 120, 260, 1, "Ma..Ma.."},
      {1, 2, 1, 10591, 115, 270, 1, "Pa..Pa.."}, {2, 2, 2, 10594, 115, 270, 1, "Ma..Ma.."},
      {1, 3, 1, 10592, 115, 260, 1, "Pa..Pa.."}, {2, 3, 1, 10595, 115, 260, 1, "Pa..Pa.."},
      {1, 4, 1, 10593, 115, 260, 2, "我要做一位大侠"}, {2, 4, 1, 10596, 115, 260, 0, "我是一个乖乖女"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sex) + "/" + std::to_string(c.stage));
    CloseFamilyWindows();
    handler.ApplyDeferred();
    // Set before opening, because the speech is chosen while the view is being set up.
    role.Sex = c.roleSex;
    OpenChildView(1, std::string(1, '\x01') + ViewRec(3, 0, c.sex, c.stage));
    ASSERT_TRUE(ChildViewWindow);
    const TMir_ViewChild& v = *ChildViewWindow;
    EXPECT_EQ(v.Sprite, c.sprite);
    EXPECT_EQ(v.X, c.x);
    EXPECT_EQ(v.Y, c.y);
    if (c.action != 0) { EXPECT_EQ(v.Action, c.action); }
    EXPECT_EQ(v.Speech, c.speech);
    EXPECT_EQ(v.SexText, c.sex == 1 ? "男" : "女");
    EXPECT_EQ(v.GuardianText, "dad") << "guardian flag 0: the father";
    EXPECT_EQ(v.SceneState, 1);
    EXPECT_EQ(v.Hidden, 0);
    if (c.stage == 2) {
      for (int p = 1; p <= 6; ++p) { EXPECT_EQ(v.Points[static_cast<size_t>(p)].second, 417) << p; }
    }
    if (c.stage == 1) { EXPECT_EQ(v.Points[4], (std::pair<uint16_t, uint16_t>{181, 252})); }
    EXPECT_NE(v.BirthdayText.find("1年1月1日"), std::string::npos) << v.BirthdayText;
  }
}

TEST_F(ChildWindowCasesTest, APressOverTheChildRepeatsItsSpeechAndAStageFourChildOnlySpins) {
  role.Sex = 1;
  OpenChildView(1, std::string(1, '\x01') + ViewRec(3, 1, 1, 4));
  ASSERT_TRUE(ChildViewWindow);
  TMir_ViewChild& v = *ChildViewWindow;
  EXPECT_EQ(v.GuardianText, "mum");
  // The box stands at the position plus (130, 0) on the screen.
  const int32_t sx = v.X, sy = v.Y;
  // Both borders belong to the box: 130 to 198 across and 0 to 45 down. With the child at (115,
  // 260) that is 245 to 313 and 260 to 305 on the screen. The refused presses miss by one unit
  // each.
  const struct {
    int32_t x, y;
    bool speaks;
  } presses[] = {{sx + 130, sy, true},  {sx + 198, sy + 45, true}, {sx + 129, sy + 10, false},
                 {sx + 150, sy + 46, false}};
  At(50000);
  for (const auto& p : presses) {
    // Reset for each press, so that a press outside the box is not taken for speech started by the
    // one before.
    v.Speaking = 0;
    v.MouseDown(0, p.x, p.y);
    EXPECT_EQ(v.Speaking != 0, p.speaks) << p.x - sx << "," << p.y - sy;
  }
  // The stage four boy spins through the poses and never leaves state 1.
  uint32_t now = 60000;
  // Sixty updates of 801 each move the clock by 48060, which gives the scene ample time to leave
  // state 1 or shift the child if it were going to.
  for (int i = 0; i < 60; ++i) v.Animate(now += 801);
  EXPECT_EQ(v.SceneState, 1);
  EXPECT_EQ(v.X, 115);
  EXPECT_EQ(v.Y, 260);
}

TEST_F(ChildWindowCasesTest, TheSkillPageListsTheKeptAndPickedItemsTheTableKnows) {
  children.KeepIds = {};
  // Slot 1 is left at zero and slot 2 holds an unknown id, while 44152 follows them. Both names
  // are expected, so neither an empty slot nor an unknown id ends the walk over the list.
  children.KeepIds[0] = 44151;
  children.KeepIds[2] = 12345;  // no such item
  children.KeepIds[3] = 44152;
  children.PickIds = {};
  children.PickIds[5] = 40001;
  TMir_ChildMenu& menu = Open(2);
  EXPECT_EQ(menu.KeptNames, (std::vector<std::string>{"木头", "木材"}));
  EXPECT_EQ(menu.PickNames, (std::vector<std::string>{"药"}));
}

TEST_F(ChildWindowCasesTest, GivingOneUnitNeedsAPlaceAndConfirmingNothingSendsNothing) {
  // The bags have 58 places: with 57 taken one more unit fits, with 58 it is refused. The entries
  // weigh nothing, so the refusal cannot come from the load.
  const struct {
    int32_t carried;  // weightless entries in the bags
    const char* notice;
  } cases[] = {{57, ""}, {58, "空间不足"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.carried);
    children.ClearCarried();
    for (int i = 0; i < c.carried; ++i) { children.AddCarriedItem(44151, static_cast<uint16_t>(i), 0); }
    ASSERT_EQ(children.CountCarriedItems(), c.carried);
    role.ClearInventory();
    Give(40001, 1, 50);
    TMir_ChildMenu& menu = Open(5);
    ASSERT_TRUE(PressLeft(menu, 40001, 1, 50));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Filled(*menu.RightGrid, 0), *c.notice == '\0' ? 1 : 0);
  }
  // A fresh menu has an empty right grid, so this Confirm has no unit to send.
  TMir_ChildMenu& menu = Open(5);
  menu.Confirm();
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow) << "confirm closes even with nothing to send";
}

TEST_F(ChildWindowCasesTest, TwoLoadBagsAreTakenOutOneAtATime) {
  children.ClearCarried();
  // The two entries agree in id, key and extra byte. For an ordinary item that makes two units and
  // leads to the question for an amount.
  children.AddCarriedItem(58413, 1, 200);
  children.AddCarriedItem(58413, 1, 200);
  role.ClearInventory();
  TMir_ChildMenu& menu = Open(6);
  prompt.Prompt.clear();
  ASSERT_TRUE(PressLeft(menu, 58413, 1, 200));
  EXPECT_TRUE(prompt.Prompt.empty()) << "a load bag is one unit: no prompt";
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 1);
}

TEST_F(ChildWindowCasesTest, TheFlightPointsFollowTheOddnessOfTheDraw) {
  OpenChildView(1, std::string(1, '\x01') + ViewRec(3, 0, 1, 1));
  ASSERT_TRUE(ChildViewWindow);
  TMir_ViewChild& v = *ChildViewWindow;
  using P = std::pair<uint16_t, uint16_t>;
  const struct {
    int32_t draw;  // what random(10) gives
    P p7, p8, p9;
  } cases[] = {{0, {480, 0}, {0, 0}, {0, 589}}, {1, {30, 0}, {500, 0}, {550, 589}},
               {8, {480, 0}, {0, 0}, {0, 589}}, {9, {30, 0}, {500, 0}, {550, 589}}};
  for (const auto& c : cases) {
    const int32_t draw = c.draw;
    v.Random = [draw](int32_t k) { return k == 10 ? draw : 0; };
    // The points were already set when the view opened, so they have to be worked out again with
    // the replaced function. Even draws (0, 8) give one set of points and odd draws (1, 9) the
    // other.
    v.ShowChild();
    EXPECT_EQ(v.Points[7], c.p7) << c.draw;
    EXPECT_EQ(v.Points[8], c.p8) << c.draw;
    EXPECT_EQ(v.Points[9], c.p9) << c.draw;
    EXPECT_EQ(v.SpinLimit, 1) << "1 + random(3)";
  }
}

}  // namespace
