// Arranging the sea headquarters: where a facility may stand, what a
// refusal says, demolishing and the stock, the water gates, the layout sent,
// the building window's rows and the gates' shapes in the sea mask.
#include <gtest/gtest.h>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/mir_grid.h"
#include "ui/widget_text.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "features/orgs/zel_seazoneedit.h"
#include "service_message_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"

namespace {

// The test map is land left of x 6240 and open water from there on.
constexpr int32_t kShoreColumn = 390;

// Each test gets a fresh editor and building window, held in the globals SeaZoneEditor and
// SeaZoneBuildWindow. Tests drive the model by mouse calls or through the window, then check the
// facility table, the stock, the last notice and the messages taken with Drain(). ConfirmLayout
// and the start of the sea war set both globals to null, so model() and window() may be used again
// only after a test has assigned new objects.
class SeaZoneEditorTest : public ServiceMessageTest {
 protected:
  SeaZoneEditorTest() {
    // Cells are 16 pixels wide, so column 390 starts at x 6240. The loops cover 810 columns and
    // 600 rows, or 12960 by 9600 pixels; a set bit counts as water for the editor, a clear one as
    // land.
    for (int32_t c = kShoreColumn; c < 3 * 270; ++c)
      for (int32_t r = 0; r < 3 * 200; ++r) CharsTest::ground.SetWalkBit(c * 16, r * 16, true);
    SharedMessageBox = &box;
    SharedConfirmBox = &confirm;
    // Scene kind 12 is in force while arranging; the tests expect it to be 1 again once the layout
    // is confirmed or cancelled.
    scene.SceneKind = 12;
    view.OriginX = 0;
    view.OriginY = 0;
    SeaZoneEditor = new TZEL_SeaZoneEdit();
    SeaZoneBuildWindow = new TSea_Build();
    // Five of each facility, by stock row: 0 tower, 1 and 3 two further kinds, 2 water gate, 4 the
    // mine of kind 3.
    window().Stock = {5, 5, 5, 5, 5};
    // Empties the outgoing queue, so that a later Drain() returns just what the test itself
    // caused.
    Drain();
  }
  // A test may have closed the editor already, leaving null pointers, which delete accepts. The
  // globals are cleared because the next test assigns its own objects and because box and confirm
  // die with this fixture.
  ~SeaZoneEditorTest() override {
    delete SeaZoneEditor;
    SeaZoneEditor = nullptr;
    delete SeaZoneBuildWindow;
    SeaZoneBuildWindow = nullptr;
    SharedConfirmBox = nullptr;
    SharedMessageBox = nullptr;
  }
  TZEL_SeaZoneEdit& model() { return *SeaZoneEditor; }
  TSea_Build& window() { return *SeaZoneBuildWindow; }
  // One facility as it is loaded and as it is sent: code, anchor x and y, durability. The code is
  // not the kind: kind 4 is stored as code 30, kind 3 as 60 and the gate, kind 6, as 20.
  static std::string Record(int code, int x, int y, int durability) { return Bt(code) + W(x) + W(y) + I(durability); }
  // Selects a kind as the window does and presses on the map (map pixels,
  // the view at 0, 0).
  void PlaceAt(int kind, int x, int y) {
    // A press places something only with a kind selected, the choice armed and the button held, so
    // all three are set before MouseDown. They must be set again for each placement, since a
    // successful one resets the kind and Armed.
    model().SelectedKind = static_cast<uint8_t>(kind);
    model().Armed = 1;
    model().ButtonHeld = 1;
    model().MouseDown(x, y);
  }
  void Demolish(int x, int y) {
    // Mode 1 is demolishing. The hover is brought up to date from the mouse position before the
    // press, so that the press finds the facility under it. The mode stays at 1 afterwards.
    model().Mode = 1;
    model().MouseMove(x, y);
    model().UpdateHover();
    model().ButtonHeld = 1;
    model().MouseDown(x, y);
  }
  // The stock as it is sent, one entry per row in row order. Item ids run on from 49053, so row 0
  // is 49053 and row 4 is 49057; the fields between id and count are fixed at 0 and 200.
  static std::string StockOf(std::initializer_list<int> counts) {
    std::string out;
    int id = 49053;
    for (int c : counts) out += W(id++) + W(0) + Bt(200) + W(c);
    return out;
  }

  Tgk_MessageForm box;
  Tgk_OKCancelForm confirm;
};

// The area includes its edges: x 400 to 11280 and y 200 to 7200 are allowed, one pixel further is
// not. A forbidden rectangle leaves out its right and bottom edges, so x 6399 is refused and x
// 6400 accepted. Kinds are picked to suit the ground, 4 on land and 3 on water, so that a refusal
// comes from the area.
TEST_F(SeaZoneEditorTest, ThePlacementAreaHoldsItsEdgesAndLeavesOutTheForbiddenPlaces) {
  const struct {
    const char* name;
    int kind, x, y;
    bool placed;
  } cases[] = {
      {"left edge", 4, 400, 2000, true},
      {"right edge", 3, 11280, 2000, true},
      {"top edge", 4, 3000, 200, true},
      {"bottom edge", 4, 3000, 7200, true},
      {"left of it", 4, 399, 2000, false},
      {"right of it", 3, 11281, 2000, false},
      {"above it", 4, 3000, 199, false},
      {"below it", 4, 3000, 7201, false},
      {"in a forbidden rectangle", 3, 6399, 4500, false},
      {"on its right edge", 3, 6400, 4500, true},
      {"on the second one's bottom edge", 3, 7350, 4500, true},
      {"in the first gate's protected area", 4, 5300, 5500, false},
      {"in the second gate's protected area", 4, 4800, 5850, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one editor and its facilities pile up, so the count is compared with the one
    // before the press. Three towers and three mines are placed in all, within the stock of five
    // each.
    const int32_t before = model().Count();
    // Cleared so that a notice from an earlier case can't pass for this one's.
    log.Notices.clear();
    PlaceAt(c.kind, c.x, c.y);
    EXPECT_EQ(model().Count(), before + (c.placed ? 1 : 0));
    if (!c.placed) { EXPECT_EQ(LastNotice(), "安全区域无法布置"); }
  }
}

TEST_F(SeaZoneEditorTest, TheGroundIsTestedBeforeTheOccupancyAndATakenCellGivesEitherNotice) {
  PlaceAt(4, 3000, 3000);
  ASSERT_EQ(model().Count(), 1);
  EXPECT_EQ(window().Stock[0], 4u) << "a placed tower takes one from the stock";
  // A successful placement uses up the choice: another tower has to be selected anew.
  EXPECT_EQ(model().SelectedKind, 0);
  EXPECT_EQ(model().Armed, 0);

  // A mine on the tower's own cells: on land, so the ground refuses it first.
  PlaceAt(2, 3000, 3000);
  EXPECT_EQ(LastNotice(), "该设施只能建设于海洋");
  PlaceAt(5, 8000, 3000);
  EXPECT_EQ(LastNotice(), "该设施只能建设于陆地");
  EXPECT_EQ(model().FailureCode, 0);

  // One taken cell under a new tower's footprint (row 17, column 11).
  std::set<std::string> notices;
  // The notice for a taken cell is picked by the model's random generator. Sixteen fixed seeds
  // make the run repeatable and are enough to bring up both texts.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    model().Seed(seed);
    SeaZoneFacility r;
    seazone::PlaceRect(4, 1600, 1600, r);
    // The grid is stored column by column, so the index is column * GridRows + row. The tower's
    // top left cell comes from its rectangle divided by 16, and the single cell at row 17, column
    // 11 of the footprint is marked as taken.
    model().Grid[static_cast<size_t>(r.Left / 16 + 11) * TZEL_SeaZoneEdit::GridRows + (r.Top / 16 + 17)] = 1;
    PlaceAt(4, 1600, 1600);
    notices.insert(LastNotice());
  }
  EXPECT_EQ(notices, (std::set<std::string>{"这个地方太小了", "别逆天! 尺寸不合啦!"}));
  // Still the first tower alone: none of the sixteen refused presses added anything.
  EXPECT_EQ(model().Count(), 1);
  // The free cell next to it (row 17, column 10) is not part of the tower.
  EXPECT_FALSE(seazone::FootprintOf(41201).Taken(17, 10));
  EXPECT_TRUE(seazone::FootprintOf(41201).Taken(17, 11));
}

// A footprint is a grid of rows and columns in which some cells are free, so the taken cells are
// fewer than rows times columns. The tower is 18 by 18, or 324 cells, of which 42 + 48 + 15 + 12 +
// 11 + 8 + 2 = 138 are taken.
TEST_F(SeaZoneEditorTest, FootprintsCoverTheirCellsAndRectanglesTheirSize) {
  const struct {
    int kind, picture, rows, columns, taken;
  } cases[] = {
      {1, 41192, 6, 3, 6},          {2, 41193, 3, 3, 9},     {3, 41194, 3, 3, 9},
      {4, 41201, 18, 18, 3 * 14 + 3 * 16 + 15 + 12 + 11 + 8 + 2},
      {5, 41200, 15, 9, 7 + 27 + 7}, {6, 41195, 33, 36, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(seazone::FullPicture(c.kind), c.picture);
    const seazone::Footprint f = seazone::FootprintOf(c.picture);
    ASSERT_EQ(f.Rows, c.rows);
    ASSERT_EQ(f.Columns, c.columns);
    SeaZoneFacility r;
    seazone::PlaceRect(c.kind, 1000, 1000, r);
    // The rectangle covers the whole footprint, free cells included: 18 columns make 288 pixels
    // and the gate's 36 make 576.
    EXPECT_EQ(r.Right - r.Left, 16 * c.columns);
    EXPECT_EQ(r.Bottom - r.Top, 16 * c.rows);
    int taken = 0;
    for (int i = 0; i < f.Rows; ++i)
      for (int j = 0; j < f.Columns; ++j) taken += f.Taken(i, j) ? 1 : 0;
    // A 0 in the table means that the number isn't checked; the gate has it and is sampled cell by
    // cell below.
    if (c.taken != 0) { EXPECT_EQ(taken, c.taken); }
  }
  // The gate's ragged edge.
  const seazone::Footprint gate = seazone::FootprintOf(41197);
  EXPECT_FALSE(gate.Taken(0, 17));
  EXPECT_TRUE(gate.Taken(2, 16));
  EXPECT_FALSE(gate.Taken(5, 7));
  EXPECT_TRUE(gate.Taken(11, 34));
  EXPECT_FALSE(gate.Taken(11, 19));
  EXPECT_TRUE(gate.Taken(32, 35));
  EXPECT_FALSE(gate.Taken(32, 30));
}

// Stock comes back only for an undamaged facility: a tower needs 5000, so 4999 gives nothing and
// leaves row 0 at 5, while 5000 makes it 6. Code 40 is whole at 2000, codes 50 and 60 at 100.
TEST_F(SeaZoneEditorTest, DemolishingGivesStockBackOnlyAtFullValueAndKeepsTheGates) {
  const struct {
    int code, durability;
    uint32_t stockAfter;
    size_t row;
  } cases[] = {{30, 4999, 5, 0}, {30, 5000, 6, 0}, {40, 2000, 6, 1}, {60, 99, 5, 4}, {50, 100, 6, 3}};
  for (const auto& c : cases) {
    // Code and durability packed into one number for the failure text: code 30 with 4999 reads
    // 3004999.
    SCOPED_TRACE(c.code * 100000 + c.durability);
    // A new editor for each case gives an empty grid and a clear Changed flag; the window lives
    // on, so its stock is refilled by hand.
    delete SeaZoneEditor;
    SeaZoneEditor = new TZEL_SeaZoneEdit();
    window().Stock = {5, 5, 5, 5, 5};
    model().LoadElements(W(1) + Record(c.code, 3000, 3000, c.durability));
    ASSERT_EQ(model().Count(), 1);
    // The press lands ten pixels above the anchor, so it has to be matched by the facility's area
    // and not by the exact anchor point.
    Demolish(3000, 2990);
    EXPECT_EQ(model().Count(), 0);
    EXPECT_EQ(window().Stock[c.row], c.stockAfter);
    EXPECT_EQ(model().Changed, 1);
    EXPECT_EQ(std::count(model().Grid.begin(), model().Grid.end(), 1), 0) << "its cells are free again";
  }
  model().LoadElements(W(1) + Record(20, seazone::Gate1X, seazone::Gate1Y, 10000));
  Demolish(seazone::Gate1X, seazone::Gate1Y);
  EXPECT_EQ(model().Count(), 1);
  // Refusing a gate goes to the message box, not to the notices that the placement refusals use.
  EXPECT_EQ(box.Caption, "水闸门仅能新增与修复");
}

TEST_F(SeaZoneEditorTest, TheWaterGateAnswerPlacesGateTwoThenGateOneThenRebuildsTheWeakerOne) {
  // Set to demolishing so that the check below proves the answer switches back to placing.
  model().Mode = 1;
  model().AnswerWaterGate(true);
  ASSERT_EQ(model().Count(), 1);
  EXPECT_EQ(model().Facilities[0].X, seazone::Gate2X);
  EXPECT_EQ(model().Facilities[0].Code, 20);
  EXPECT_EQ(model().Mode, 0);
  EXPECT_EQ(window().Stock[2], 4u);
  model().AnswerWaterGate(true);
  ASSERT_EQ(model().Count(), 2);
  EXPECT_EQ(model().Facilities[0].X, seazone::Gate1X) << "sorted by (bottom, right): gate 1 ends higher";
  EXPECT_EQ(model().Facilities[1].X, seazone::Gate2X);
  // With both gates standing whole at 10000 the answer changes nothing and gives a notice.
  model().AnswerWaterGate(true);
  EXPECT_EQ(model().Count(), 2);
  EXPECT_EQ(LastNotice(), "不需新增或修复水闸门");

  // A damaged gate is removed (no stock back) and placed whole again.
  delete SeaZoneEditor;
  SeaZoneEditor = new TZEL_SeaZoneEdit();
  model().LoadElements(W(2) + Record(20, seazone::Gate1X, seazone::Gate1Y, 3000) +
                       Record(20, seazone::Gate2X, seazone::Gate2Y, 10000));
  // The window was kept when the editor was replaced, so the stock carries on: two gates placed
  // out of five leave 3, and the rebuilt one brings it to 2.
  const uint32_t gates = window().Stock[2];
  model().AnswerWaterGate(true);
  ASSERT_EQ(model().Count(), 2);
  for (const SeaZoneFacility& f : model().Facilities) EXPECT_EQ(f.Durability, 10000);
  EXPECT_EQ(window().Stock[2], gates - 1);

  // Declining only resets the choice.
  model().SelectedKind = 6;
  model().Armed = 1;
  window().SelectedRow = 2;
  model().AnswerWaterGate(false);
  EXPECT_EQ(model().Count(), 2);
  EXPECT_EQ(model().SelectedKind, 0);
  // Row -1 means that no row is selected.
  EXPECT_EQ(window().SelectedRow, -1);
}

// The message starts with 0xA6; its next byte is 3 for an end without change and 1 for a layout. A
// layout carries the facility count, the records and then the whole stock.
TEST_F(SeaZoneEditorTest, ConfirmingSendsTheLayoutOrTheEndWithoutChange) {
  window().ConfirmLayout();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(0xA6) + Bt(3)})) << "nothing changed";
  EXPECT_EQ(SeaZoneEditor, nullptr);
  EXPECT_EQ(SeaZoneBuildWindow, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);

  // Confirming cleared both globals, so each round needs a new editor and window, and the new
  // window needs its stock set.
  SeaZoneEditor = new TZEL_SeaZoneEdit();
  SeaZoneBuildWindow = new TSea_Build();
  window().Stock = {2, 1, 0, 3, 4};
  PlaceAt(3, 8000, 3000);
  PlaceAt(4, 3000, 3000);
  ASSERT_EQ(model().Count(), 2);
  window().ConfirmLayout();
  handler.ApplyDeferred();
  // Sorted by (bottom, right): the mine (bottom 3024) before the tower (3088).
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(0xA6) + Bt(1) + W(2) + Record(60, 8000, 3000, 100) +
                                               Record(30, 3000, 3000, 5000) + StockOf({1, 1, 0, 3, 3})}));

  // A change that leaves nothing sends an empty list with the stock.
  SeaZoneEditor = new TZEL_SeaZoneEdit();
  SeaZoneBuildWindow = new TSea_Build();
  model().LoadElements(W(1) + Record(60, 8000, 3000, 100));
  Demolish(8000, 3000);
  window().ConfirmLayout();
  handler.ApplyDeferred();
  // The new window started with an empty stock; the mine was whole at 100, so demolishing it puts
  // 1 into row 4.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(0xA6) + Bt(1) + W(0) + StockOf({0, 0, 0, 0, 1})}));
}

TEST_F(SeaZoneEditorTest, TheThousandthFacilityIsPlacedAndTheNextRefused) {
  std::string list = W(1001);
  // Headquarters flags (no footprint) from the bottom up: loading sorts them.
  for (int i = 1000; i >= 0; --i) list += Record(10, 400 + (i % 100) * 16, 200 + (i / 100) * 16, 1);
  model().LoadElements(list);
  ASSERT_EQ(model().Count(), 1000) << "more than the table keeps the first 1000";
  for (int i = 1; i < model().Count(); ++i) {
    // Neighbours must be in order by bottom, then by right; equal ones are allowed.
    const SeaZoneFacility &a = model().Facilities[i - 1], &b = model().Facilities[i];
    ASSERT_TRUE(a.Bottom < b.Bottom || (a.Bottom == b.Bottom && a.Right <= b.Right)) << i;
  }
  // Takes one flag out directly to make room: 999 remain and the next tower is number 1000.
  model().Facilities.pop_back();
  PlaceAt(4, 3000, 3000);
  EXPECT_EQ(model().Count(), 1000);
  // A thousand pixels from the first tower, so the refusal comes from the limit and not from taken
  // cells.
  PlaceAt(4, 2000, 3000);
  EXPECT_EQ(model().Count(), 1000);
  EXPECT_EQ(LastNotice(), "防守设施已达上限");
}

// Each direction is tried with a step that would pass the end and, downward and to the right, with
// one that just fits. Down from 8958 moves 32 to 8990, but from 8980 it stops at 8991; right from
// 11919 moves 96 to 12015, but from 12000 it stops at 12016. The other axis must stay as it was.
TEST_F(SeaZoneEditorTest, ScrollingStopsAtTheMapsEnds) {
  const struct {
    void (TZEL_SeaZoneEdit::*scroll)();
    int32_t x, y, endX, endY;
  } cases[] = {
      {&TZEL_SeaZoneEdit::ScrollDown, 100, 8980, 100, 8991}, {&TZEL_SeaZoneEdit::ScrollDown, 100, 8958, 100, 8990},
      {&TZEL_SeaZoneEdit::ScrollRight, 12000, 50, 12016, 50}, {&TZEL_SeaZoneEdit::ScrollRight, 11919, 50, 12015, 50},
      {&TZEL_SeaZoneEdit::ScrollUp, 100, 20, 100, 0},         {&TZEL_SeaZoneEdit::ScrollLeft, 50, 20, 0, 20},
  };
  for (const auto& c : cases) {
    view.OriginX = c.x;
    view.OriginY = c.y;
    (model().*c.scroll)();
    EXPECT_EQ(view.OriginX, c.endX);
    EXPECT_EQ(view.OriginY, c.endY);
  }
}

TEST_F(SeaZoneEditorTest, TheWindowSelectsOnlyStockedRowsOfTheFirstPage) {
  window().SetBounds(520, 85, 260, 350);
  // Rows are 25 pixels high; the press falls 50 pixels below the window's top for row 0, 100 for
  // row 2.
  const auto pressRow = [&](int row) { window().MouseDown(0, 520 + 60, 85 + 50 + 25 * row); };
  window().Stock = {1, 1, 0, 1, 1};

  // The same press is made on the empty page, so a selection there would show that the page is
  // being ignored.
  window().NextPage();
  pressRow(0);
  EXPECT_EQ(model().SelectedKind, 0) << "page 1 has no rows";
  EXPECT_EQ(model().Armed, 0);
  window().PreviousPage();

  pressRow(2);
  EXPECT_EQ(LastNotice(), "装置不足");
  EXPECT_EQ(confirm.Question, "") << "no gate question without a gate in stock";
  EXPECT_EQ(model().SelectedKind, 0);
  EXPECT_EQ(window().SelectedRow, -1);

  pressRow(0);
  EXPECT_EQ(model().SelectedKind, 4);
  EXPECT_EQ(model().Armed, 1);
  EXPECT_EQ(window().Visible, 0) << "hidden while the tower waits for its place";
  // The press went to the window, so the held button that the model asks for is set by hand.
  model().ButtonHeld = 1;
  model().MouseDown(3000, 3000);
  EXPECT_EQ(model().Count(), 1);
  EXPECT_EQ(window().Visible, 1);
  EXPECT_EQ(window().Stock[0], 0u);
  window().Stock[0] = 1;
  window().MouseDown(0, 520 + 10, 85 + 5);
  EXPECT_EQ(model().SelectedKind, 4) << "a press beside the rows keeps the tower";

  // With a gate in stock the same row that was refused above now selects kind 6 and asks the
  // question.
  window().Stock[2] = 1;
  pressRow(2);
  EXPECT_EQ(model().SelectedKind, 6);
  EXPECT_EQ(confirm.Question, "要新增或修复水闸门吗");
  window().RightMouseDown(0, 0, 0);
  EXPECT_EQ(model().SelectedKind, 6) << "a right press leaves the open question alone";
  // Accepting places a gate without a press on the map, as its place is fixed, and brings the
  // window back.
  confirm.OkClick();
  EXPECT_EQ(model().Count(), 2);
  EXPECT_EQ(model().SelectedKind, 0);
  EXPECT_EQ(window().Visible, 1);

  window().DemolishMode();
  // Row 3 is in stock, so it is the demolish mode alone that stops the choice.
  pressRow(3);
  EXPECT_EQ(model().SelectedKind, 0) << "no choosing while demolishing";
}

TEST_F(SeaZoneEditorTest, TheStockListKeepsItsFiveItemsAndIsSentBackWhole) {
  window().Stock = {};
  // Entries may come in any order: the id decides the row, so 49054 goes to row 1 and 49057 to row
  // 4. Ids just outside, 49052 and 49058, are skipped, and so are the two stray bytes at the end.
  window().LoadStock(W(49054) + W(9) + Bt(1) + W(12) + W(49058) + W(0) + Bt(0) + W(7) + W(49057) + W(0) + Bt(0) +
                     W(3) + W(49052) + W(0) + Bt(0) + W(5) + "xx");
  EXPECT_EQ(window().Stock[1], 12u);
  EXPECT_EQ(window().Stock[4], 3u);
  EXPECT_EQ(window().Stock[0], 0u);
  EXPECT_EQ(window().Stock[5], 0u) << "49058 is not a facility";
  // The fields 9 and 1 that came with 49054 aren't kept; the text sent has 0 and 200 in their
  // place.
  EXPECT_EQ(window().StockText(), StockOf({0, 12, 0, 0, 3}));
  const auto lines = window().Lines();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0].Text, "座标：0 0");
  EXPECT_EQ(lines[3].Text, "炮台" + std::string(12, ' ') + "  12");
}

// In add mode the row under the mouse shows its name in red (its count
// stays white); the demolish mode's texts are shadowed.
TEST_F(SeaZoneEditorTest, TheRowUnderTheMouseRedrawsItsNameAndTheDemolishTextsAreShadowed) {
  std::vector<WidgetTextDraw> draws;
  // The observer writes into the local vector by reference, so it must be taken off before the
  // vector goes away at the end of the test.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  TSea_Build& w = window();
  ASSERT_EQ(SeaZoneEditor->Mode, 0);
  GameMenuHandler->MouseX = w.Left + 50;
  // 45 pixels down to the rows, 25 for row 0 and 5 more to be inside row 1.
  GameMenuHandler->MouseY = w.Top + 45 + 25 + 5;  // row 1, "炮台"
  w.Paint(target);
  // Takes the last draw of a text, since a later one covers an earlier one; -1 means it wasn't
  // drawn.
  const auto colourOf = [&draws](const std::string& text) {
    int32_t last = -1;
    for (const WidgetTextDraw& d : draws)
      if (d.Text == text) last = d.TextColor;
    return last;
  };
  EXPECT_EQ(colourOf("炮台"), 0xF800);
  EXPECT_EQ(colourOf("炮塔碉堡"), 0xFFFF);
  // rfind at position 0 tests for a prefix: the name followed by a space is the padded line with
  // the count, a separate draw from the name alone.
  for (const WidgetTextDraw& d : draws)
    if (d.Text.rfind("炮台 ", 0) == 0) { EXPECT_EQ(d.TextColor, 0xFFFF) << "the row with its count"; }
  // Drops the first painting so that the count below sees just the demolish mode's draws.
  draws.clear();
  w.DemolishMode();
  w.Paint(target);
  WidgetTextObserver = nullptr;
  int32_t shadowed = 0;
  // Style 2 is the shadowed one; each of the two texts is expected once.
  for (const WidgetTextDraw& d : draws)
    if (d.Text == "拆除模式" || d.Text == "请点选设施来拆除") shadowed += d.Style == 2 ? 1 : 0;
  EXPECT_EQ(shadowed, 2);
}

TEST_F(SeaZoneEditorTest, GateShapesAreWrittenIntoTheSeaMaskWithinItsBounds) {
  const auto cell = [&](int cx, int cy) {
    // The mask packs eight columns into a byte, with 480 bytes for each group of eight. Cell (105,
    // 109) is bit 1 of byte 13 * 480 + 109 = 6349.
    return (CharsTest::ground.SeaMask[static_cast<size_t>(cx / 8) * 480 + static_cast<size_t>(cy)] >> (cx % 8)) & 1;
  };
  const struct {
    int state, x, y, left, top;
    std::vector<std::pair<int, int>> set, clear;
  } cases[] = {
      {1, seazone::Gate1X, seazone::Gate1Y, 105, 109, {{0, 0}, {1, 0}, {6, 4}, {10, 5}, {11, 9}}, {{2, 0}, {7, 4}, {8, 9}, {0, 10}}},
      {2, seazone::Gate1X, seazone::Gate1Y, 105, 109, {{2, 0}, {10, 4}, {11, 6}, {9, 9}}, {{3, 0}, {5, 4}, {0, 5}, {9, 6}}},
      {0, seazone::Gate2X, seazone::Gate2Y, 94, 117, {{1, 1}, {2, 4}, {2, 5}, {11, 9}}, {{0, 1}, {0, 0}, {0, 5}, {0, 6}}},
      {7, seazone::Gate2X, seazone::Gate2Y, 94, 117, {}, {{1, 1}, {11, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Starting with each bit set shows which cells the shape clears.
    std::fill(CharsTest::ground.SeaMask.begin(), CharsTest::ground.SeaMask.end(), uint8_t{0xFF});
    SetWaterGateCells(c.state, c.x, c.y);
    for (const auto& [col, row] : c.set) EXPECT_EQ(cell(c.left + col, c.top + row), 1) << col << "," << row;
    for (const auto& [col, row] : c.clear) EXPECT_EQ(cell(c.left + col, c.top + row), 0) << col << "," << row;
    EXPECT_EQ(cell(c.left - 1, c.top), 1) << "outside the block nothing changes";
  }
  // Another anchor changes nothing; nor does a map too small for the block.
  std::fill(CharsTest::ground.SeaMask.begin(), CharsTest::ground.SeaMask.end(), uint8_t{0});
  SetWaterGateCells(1, 5000, 5000);
  // A width of 30 cells ends well before the gate's first column, 105, so nothing may be written;
  // the mask must still be all zero.
  CharsTest::ground.Width = 30;
  SetWaterGateCells(1, seazone::Gate1X, seazone::Gate1Y);
  EXPECT_EQ(std::count(CharsTest::ground.SeaMask.begin(), CharsTest::ground.SeaMask.end(), 0), static_cast<long>(CharsTest::ground.SeaMask.size()));
}

// The beast's window takes the layout of its level; its feed button opens
// the feeding window, which lists the beast's food of inventory page 2 and
// asks the quantity of the item chosen.
TEST_F(SeaZoneEditorTest, TheBeastsWindowsFollowTheLevelAndFeedFromTheSecondPage) {
  SeaBeastFeedWindow = new TZEL_FeedStBeast();
  // The window is created on the heap and handed to the menu handler, as the feed button later
  // closes it and clears the global.
  GameMenuHandler->AddForm(SeaBeastFeedWindow);
  TZEL_FeedStBeast& beast = *SeaBeastFeedWindow;
  const struct {
    uint8_t level;
    int32_t left, top, width, height, closeX;
    bool feedButton;
  } layouts[] = {{0, 185, 105, 489, 331, 456, true}, {3, 185, 105, 489, 331, 456, true},
                 {4, 180, 70, 522, 397, 490, true},  {5, 180, 70, 522, 397, 490, false},
                 {9, 180, 70, 522, 397, 490, false}};
  // Levels 0 to 3 share the smaller layout and 4 and above the larger one. The feed button follows
  // another limit: level 4 still has it, level 5 doesn't.
  for (const auto& l : layouts) {
    ASSERT_TRUE(beast.ReadState(Bt(l.level) + I(10) + I(0)));
    EXPECT_EQ(beast.Left, l.left) << int(l.level);
    EXPECT_EQ(beast.Top, l.top) << int(l.level);
    EXPECT_EQ(beast.Width, l.width) << int(l.level);
    EXPECT_EQ(beast.Height, l.height) << int(l.level);
    EXPECT_EQ(beast.CloseButton->Left, l.closeX) << int(l.level);
    EXPECT_EQ(!beast.FeedButtonRect().Empty(), l.feedButton) << int(l.level);
  }
  ASSERT_TRUE(beast.ReadState(Bt(2) + I(10) + I(0)));
  beast.ShowModal();
  role.Pages[1] = InventoryPage();
  for (uint16_t id : {59001, 11001, 61130, 59097}) {
    // Length is used as the next free index and raised in the same step, so entries stay without
    // gaps; Count is kept equal to it.
    InventoryEntry& e = role.Pages[1].Entries[role.Pages[1].Length++];
    e.ItemId = id;
    e.Filled = 1;
    ++role.Pages[1].Count;
  }
  // The rectangle is relative to the window, so the press adds Left and Top. From that press on,
  // beast refers to a closed window and must not be used.
  const Rect feed = beast.FeedButtonRect();
  beast.MouseDown(0, beast.Left + feed.left + 5, beast.Top + feed.top + 5);
  EXPECT_EQ(SeaBeastFeedWindow, nullptr) << "the beast's window closes";
  ASSERT_NE(SeaBeastFeedingWindow, nullptr);
  TZEL_FeedStBeastForm& feeding = *SeaBeastFeedingWindow;
  EXPECT_TRUE(feeding.Visible);
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < feeding.Grid->CellCount(3); ++i)
    if (const GridCell* c = feeding.Grid->CellAt(3, i); c != nullptr && c->ItemId != 0) listed.push_back(static_cast<uint16_t>(c->ItemId));
  EXPECT_EQ(listed, (std::vector<int32_t>{59001, 61130}));
  feeding.ChooseItem(59001);
  EXPECT_FALSE(feeding.Visible) << "hidden while the quantity is asked";
  EXPECT_EQ(feeding.ChosenCount, role.CountItem(59001));
  // This takes the window away, so feeding must not be used below.
  feeding.AnswerQuantity(true, 1);
  EXPECT_EQ(SeaBeastFeedingWindow, nullptr) << "a valid quantity frees the window";
  GameMenuHandler->ApplyDeferred();
}

TEST_F(SeaZoneEditorTest, TheBeastsBarTheRewardAndTheFeedingQuantityKeepTheirLimits) {
  // The bar is 230 wide at 100 % and may run a little over: at level 2, 8250 is 110 % and gives
  // 253. At 112 % it is 0, as it is for negative values and for levels 5 and above in the table.
  // At level 1, 750 is half and gives 115.
  const struct {
    int level, feed, width;
  } bars[] = {{0, 500, 230}, {3, 75000, 230}, {3, 84000, 0} /* 112 % */, {1, 750, 115},
              {2, 8250, 253}, {5, 375000, 0}, {4, -1000, 0}, {0, 2000000000, 0}, {9, 10, 0}};
  for (const auto& b : bars) EXPECT_EQ(TZEL_FeedStBeast::BarFor(b.level, b.feed), b.width) << b.level << " " << b.feed;
  TZEL_FeedStBeast beast;
  ASSERT_TRUE(beast.ReadState(Bt(3) + I(75000) + I(12)));
  EXPECT_EQ(beast.BarWidth, 230);

  // From 1 to 10000 is sent and closes the window. A number too large keeps it open with a notice,
  // and 0 keeps it open silently. Text that isn't a number closes it with a notice; twenty digits
  // count as too large, not as bad text.
  TZEL_RewardFeedForm reward;
  const struct {
    const char* text;
    std::vector<std::string> sent;
    const char* notice;
    bool visible;
  } rewards[] = {
      {"10000", {Bt(0xA6) + Bt(7) + I(10000)}, "", false},
      {"10001", {}, "喂养单位值不可大于 1 万", true},
      {"0", {}, "", true},
      {"12a", {}, "别闹了！", false},
      {"", {}, "别闹了！", false},
      {"99999999999999999999", {}, "喂养单位值不可大于 1 万", true},
  };
  for (const auto& r : rewards) {
    SCOPED_TRACE(r.text);
    reward.SetVisible(true);
    log.Notices.clear();
    reward.Confirm(r.text);
    EXPECT_EQ(Drain(), r.sent);
    EXPECT_EQ(LastNotice(), r.notice);
    EXPECT_EQ(reward.Visible != 0, r.visible);
  }

  TZEL_FeedStBeastForm feeding;
  feeding.ChosenItem = 59001;
  // The upper limit for the quantity: 1 to 4 are sent, 0 and 5 are refused, and cancelling is
  // answered like a wrong quantity.
  feeding.ChosenCount = 4;
  const struct {
    bool ok;
    int number;
    bool fed;
  } quantities[] = {{true, 4, true}, {true, 5, false}, {true, 0, false}, {false, 2, false}, {true, 1, true}};
  for (const auto& q : quantities) {
    SCOPED_TRACE(q.number);
    log.Notices.clear();
    // An accepted quantity hides the form, so it is shown again before each case.
    feeding.SetVisible(true);
    feeding.AnswerQuantity(q.ok, q.number);
    const std::vector<std::string> sent = Drain();
    if (q.fed) {
      EXPECT_EQ(sent, (std::vector<std::string>{Bt(0xA6) + Bt(5) + W(59001) + W(q.number)}));
      EXPECT_EQ(feeding.Visible, 0);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastNotice(), "请输入正确数量");
      EXPECT_EQ(feeding.Visible, 1) << "the window comes back";
    }
  }
}

// The notch has its tip at (5, 3). At y 8 it is open from about x 1.4 to 8.6, so (5, 8) is outside
// though it lies within the bounding square, while (9, 8) is inside; (5, 2) is above the tip and
// inside.
TEST(SeaZoneAreas, TheWindingTestFollowsThePolygon) {
  static constexpr int32_t square[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  static constexpr int32_t notch[][2] = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
  const struct {
    const int32_t (*points)[2];
    size_t count;
    int32_t x, y;
    bool inside;
  } cases[] = {
      {square, 4, 5, 5, true},  {square, 4, 11, 5, false}, {square, 4, -1, 5, false},
      {notch, 5, 5, 8, false},  {notch, 5, 5, 2, true},    {notch, 5, 9, 8, true},
  };
  for (const auto& c : cases) EXPECT_EQ(seazone::WindingContains(c.points, c.count, c.x, c.y), c.inside) << c.x << "," << c.y;
}

}  // namespace

TEST_F(SeaZoneEditorTest, TheSeaWarEndsArrangingAsACancelAndItsEndClearsTheFlag) {
  PlaceAt(4, 3000, 3000);
  ASSERT_EQ(model().Count(), 1);
  // Message 182 with first byte 20 carries the war's state: 1 starts it, and the 2 sent below ends
  // it.
  ASSERT_TRUE(Send(182, Bt(20) + Bt(1)));
  handler.ApplyDeferred();
  EXPECT_EQ(command.SeaWarActive, 1);
  // The placed tower is dropped: the server hears the end without change.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(0xA6) + Bt(3)}));
  EXPECT_EQ(SeaZoneEditor, nullptr);
  EXPECT_EQ(SeaZoneBuildWindow, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);

  // Without an editor open the flag alone changes; any other value ends it.
  ASSERT_TRUE(Send(182, Bt(20) + Bt(1)));
  // With no editor to close, the server is sent nothing.
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(Send(182, Bt(20) + Bt(2)));
  EXPECT_EQ(command.SeaWarActive, 0);
}
