// The item grid driven through the window manager: building, filling,
// drawing rules, drag and drop between grids with their hooks, sorting,
// page switching and the item information after a rest.
#include "ui/mir_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items.h"
#include "res/item_table.h"
#include "ui_fixture.h"

namespace {

// Item ids and their kind bytes: 3, 5 and 9 lie on page 1, 700 on page 2,
// 47050 and 800 on page 3.
struct ItemKind {
  uint16_t id;
  uint8_t kind;
};
// 47050 is above 32767, so it would turn negative in any code that treats ids as signed 16-bit
// numbers.
constexpr ItemKind kItems[] = {{3, 1}, {5, 2}, {9, 3}, {700, 12}, {800, 20}, {47050, 20}};

// A window that paints its grids as the game's windows do.
class GridWindow : public TestForm {
 public:
  // The cast picks out the grids, so any other child of the window is passed over.
  void Paint(Surface& target) override {
    for (int32_t i = 0; i < Children.Count(); ++i)
      if (auto* g = dynamic_cast<TMir_Grid*>(Children.Items(i))) g->Paint(target);
  }
};

// The fields of a packed cell as plain values.
struct CellView {
  int id, key, cellState, movable, origin;
};
// Copies the fields to plain ints, since gtest takes its arguments by reference and packed fields
// do not allow that. The casts to uint16_t keep large ids such as 47050 positive.
CellView View(const GridCell& c) {
  return {static_cast<uint16_t>(c.ItemId), static_cast<uint16_t>(c.SecondKey), c.CellState, c.Movable, c.OriginKind};
}

// Sets up one window at (100, 100), an item table with the six kinds above and a picture for each
// item. Grids are made as children of that window, with positions relative to it.
class GridTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    std::vector<ItemRecord> records;
    for (const ItemKind& k : kItems) {
      ItemRecord r;
      r.SetId(k.id);
      r.SetKind(k.kind);
      r.SetName("item" + std::to_string(k.id));
      records.push_back(r);
      // Each picture is filled with its item's id as the colour, so a single pixel read from the
      // screen tells which item was drawn.
      pics.Add("item" + std::to_string(k.id), 36, 36, Solid(36, 36, static_cast<uint16_t>(k.id)));
    }
    LoadItemTableFrom({databuilder::BuildItem3File(records), std::nullopt, std::nullopt});
    window = new GridWindow();
    window->SetBounds(100, 100, 600, 400);
    window->SetVisible(true);
    M().AddForm(window);
    owned_.push_back(window);
  }
  void TearDown() override {
    // The hooks are globals and the tests' lambdas may refer to their local variables, so none may
    // survive the test.
    GridOwnInventoryPage = nullptr;
    GridChildBag = nullptr;
    ShowItemInfoHook = nullptr;
    UiFixture::TearDown();
    LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
  }
  // Makes a custom grid with 40 pixels a cell. The window is its parent; a test that needs only
  // one grid at a time deletes it itself.
  TMir_Grid* MakeGrid(int32_t left, int32_t top, int32_t rows, int32_t cols, uint8_t kind) {
    auto* g = new TMir_Grid(window);
    g->SetBounds(left, top, cols * 40, rows * 40);
    g->Build(rows, cols, 0, kind);
    g->SetBackgroundPicture("");  // as the windows do: no background
    return g;
  }
  // The screen centre of an image.
  static WidgetPoint Centre(const TMir_GridImage* image) {
    const WidgetPoint p = image->Place();
    // Half of the 36-pixel picture, so the point lies well inside the image.
    return {p.x + 18, p.y + 18};
  }
  // Presses on one image and releases on another. The mouse position is moved before each event,
  // and the closing frame lets the result reach the images before the test looks at them.
  void Drag(TMir_GridImage* from, TMir_GridImage* to) {
    Point(Centre(from).x, Centre(from).y);
    M().MouseDown(0, 0, Centre(from).x, Centre(from).y);
    Point(Centre(to).x, Centre(to).y);
    M().MouseUp(0, 0, Centre(to).x, Centre(to).y);
    Frame();
  }
  // Takes the page counted from 0, as Cells does, while PutItem and the other calls count pages
  // from 1.
  static std::vector<int> Ids(const TMir_Grid& g, int page0 = 0) {
    std::vector<int> ids;
    for (const GridCell& c : g.Cells[static_cast<size_t>(page0)]) ids.push_back(static_cast<uint16_t>(c.ItemId));
    return ids;
  }
  GridWindow* window = nullptr;
};

TEST_F(GridTest, CustomGridStartsWithOneRowOfCellsAndGrows) {
  TMir_Grid* g = MakeGrid(20, 30, 4, 5, 1);
  size_t images = 0;
  // Images is indexed by column first and row second, so Images[0][1] is the first image of the
  // second row.
  for (const auto& column : g->Images) images += column.size();
  EXPECT_EQ(images, 20u);
  // Images exist for all 4 * 5 places, but the page starts with just one row of 5 cells.
  EXPECT_EQ(g->CellCount(0), 5);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(g->PutItem(1, 3, i, 0, 0));
  // The first five items fill the empty cells and the last two are appended. The keys 0 to 6 show
  // that the order of the calls is kept.
  EXPECT_EQ(g->CellCount(0), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(View(g->Cells[0][static_cast<size_t>(i)]).key, i);
  EXPECT_EQ(View(g->Cells[0][6]).origin, 1);
  // Page 0 and pages beyond the one page are refused.
  EXPECT_FALSE(g->PutItem(0, 3, 0, 0, 0));
  EXPECT_FALSE(g->PutItem(2, 3, 0, 0, 0));
  EXPECT_FALSE(g->AddItemToPage(2, 3, 0, 0, 1));
  EXPECT_EQ(g->CellCount(0), 7);
}

TEST_F(GridTest, StateDecidesWhetherACellShows) {
  struct Case {
    int state;
    uint8_t cellState;
    bool shown;
  };
  // States 0 and 0x80 are stored as cell state 1 and drawn; 2 and 17 become cell state 3, which
  // keeps the item in the cell but leaves the image empty.
  const Case cases[] = {{0, 1, true}, {0x80, 1, true}, {2, 3, false}, {17, 3, false}};
  for (const Case& c : cases) {
    TMir_Grid* g = MakeGrid(20, 30, 1, 1, 1);
    // The starting cells are dropped so that the item becomes cell 0 of an empty page.
    g->Cells[0].clear();
    g->PutItem(1, 5, 1, 0, c.state);
    // Wipes the screen, so that a pixel left from the case before cannot pass for this one.
    screen.FillRect(Rect{0, 0, 800, 600}, 0);
    Frame();
    EXPECT_EQ(View(g->Cells[0][0]).cellState, c.cellState) << c.state;
    EXPECT_EQ(g->Images[0][0]->Empty, c.shown ? 0 : 1) << c.state;
    // The image starts at (124, 134): window 100, grid 20 or 30, and 4 pixels inside the cell. The
    // expected colour 5 is the item's id.
    EXPECT_EQ(screen.Pixel(124 + 10, 134 + 10), c.shown ? 5 : 0) << c.state;
    delete g;
  }
}

TEST_F(GridTest, CellsPastTheEndShowNothingAndTakeNoClicks) {
  TMir_Grid* g = MakeGrid(20, 30, 2, 3, 1);
  g->PutItem(1, 5, 1, 0, 0);
  int clicks = 0;
  g->OnCellClick = [&](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { ++clicks; };
  Frame();
  TMir_GridImage* beyond = g->Images[0][1];  // cell 3: the page holds 3 cells
  EXPECT_EQ(beyond->Empty, 1);
  const WidgetPoint p = Centre(beyond);
  Point(p.x, p.y);
  M().MouseDown(0, 0, p.x, p.y);
  // A press on an image without a cell must not even start a drag.
  EXPECT_EQ(M().Dragged, nullptr);
  M().MouseUp(0, 0, p.x, p.y);
  EXPECT_EQ(clicks, 0);
  // The same press on the filled cell does count, which proves that the click handler was
  // connected all along.
  const WidgetPoint q = Centre(g->Images[0][0]);
  Point(q.x, q.y);
  M().MouseDown(0, 0, q.x, q.y);
  M().MouseUp(0, 0, q.x, q.y);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridTest, RemoveItemByIndexOnlyWhenItIsTheFirstMatch) {
  TMir_Grid* g = MakeGrid(20, 30, 1, 5, 1);
  g->PutItem(1, 9, 0, 0, 0);
  g->PutItem(1, 5, 2, 7, 0);
  g->PutItem(1, 9, 0, 0, 0);
  g->PutItem(1, 3, 0, 0, 0);
  g->PutItem(1, 5, 2, 7, 0);  // cells: 9, 5, 9, 3, 5
  // Cell 4 does hold the wanted item, but cell 1 is the first match, so naming cell 4 is refused.
  // Cell 3 holds another item and is refused as well.
  EXPECT_FALSE(g->RemoveItem(5, 2, 7, 1, 4));
  EXPECT_FALSE(g->RemoveItem(5, 2, 7, 1, 3));
  EXPECT_EQ(Ids(*g), (std::vector<int>{9, 5, 9, 3, 5}));
  EXPECT_TRUE(g->RemoveItem(5, 2, 7, 1, 1));
  // With -1 the first match is taken. Cell 1 is already empty by now, so this removes the item in
  // cell 4.
  EXPECT_TRUE(g->RemoveItem(5, 2, 7, 1, -1));
  EXPECT_EQ(Ids(*g), (std::vector<int>{9, 0, 9, 3, 0}));
  // Removing empties a cell without closing the gap, so the cells behind it keep their numbers.
  EXPECT_EQ(g->CellCount(0), 5);
  EXPECT_EQ(View(g->Cells[0][1]).cellState, 0);
}

TEST_F(GridTest, SortPutsIdsInOrderAndEmptyCellsLast) {
  TMir_Grid* g = MakeGrid(20, 30, 1, 3, 1);
  // The cell number given here counts from 0 while the page counts from 1. Cell 1 is skipped to
  // leave a gap for sorting to close.
  g->PutItemAt(5, 0, 0, 0, 1, 0, 1);
  g->PutItemAt(3, 0, 0, 0, 1, 2, 1);
  EXPECT_EQ(Ids(*g), (std::vector<int>{5, 0, 3}));
  g->SortCells();
  EXPECT_EQ(Ids(*g), (std::vector<int>{3, 5, 0}));
  // A cell in state 17 goes to the end too; ids compare unsigned.
  g->Cells[0] = {};
  g->PutItem(1, 9, 0, 0, 17);
  g->PutItem(1, 47050, 0, 0, 0);
  g->PutItem(1, 700, 0, 0, 0);
  g->SortCells();
  // Compared as signed numbers, 47050 would be -18486 and come before 700. Item 9 has the smallest
  // id but goes last because of its state.
  EXPECT_EQ(Ids(*g), (std::vector<int>{700, 47050, 9}));
}

// Gives each test a source grid of kind 1 with item 5, key 4, in its first cell, and an empty
// target of kind 2. The kinds differ because a drop between grids of the same kind is refused.
class GridDropTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    source = MakeGrid(20, 30, 1, 5, 1);
    source->Caption = "bag";
    target = MakeGrid(300, 30, 1, 5, 2);
    target->Caption = "slot";
    source->PutItem(1, 5, 4, 1, 0);
    Frame();
  }
  TMir_Grid* source = nullptr;
  TMir_Grid* target = nullptr;
};

TEST_F(GridDropTest, EmptyTargetAsksTheHooksInOrderAndFillsTheFirstEmptyCell) {
  target->PutItemAt(3, 0, 0, 0, 1, 0, 1);  // cell 0 taken, cell 1 the first empty one
  std::vector<std::string> asked;
  target->OnAcceptItem = [&](int32_t id, int32_t page) {
    asked.push_back("accept " + std::to_string(id) + " " + std::to_string(page));
    return true;
  };
  // The handler gets the cell the mouse was released on and the caption of the source grid.
  target->OnItemDropIn = [&](int32_t id, int32_t, int32_t, int32_t occupied, int32_t cell, const std::string& cap) {
    asked.push_back("in " + std::to_string(id) + " " + std::to_string(occupied) + " " + std::to_string(cell) + " " + cap);
    return true;
  };
  target->OnDropVerify = [&](int32_t id, int32_t, int32_t, int32_t, int32_t cell, const std::string& cap) {
    asked.push_back("verify " + std::to_string(id) + " " + std::to_string(cell) + " " + cap);
    return true;
  };
  Frame();
  Drag(source->Images[0][0], target->Images[3][0]);
  // The release was on cell 3 and drop-in is told so, yet the item ends up in cell 1. The verify
  // call names cell 0, where the item came from, and the target's own caption.
  EXPECT_EQ(asked, (std::vector<std::string>{"accept 5 0", "in 5 0 3 bag", "verify 5 0 slot"}));
  EXPECT_EQ(Ids(*target), (std::vector<int>{3, 5, 0, 0, 0}));
  EXPECT_EQ(View(target->Cells[0][1]).key, 4);
  const CellView from = View(source->Cells[0][0]);
  EXPECT_EQ(from.id, 0);
  // A cell emptied by a drag is left in state 3 and not movable, unlike one emptied by RemoveItem,
  // which goes back to state 0.
  EXPECT_EQ(from.cellState, 3);
  EXPECT_EQ(from.movable, 0);
}

TEST_F(GridDropTest, RefusalsAndSameKindEndTheDrop) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // Each case sets up a single obstacle. Any one of them must be enough to leave both grids as
  // they were.
  const Case cases[] = {
      {"accept", [&] { target->OnAcceptItem = [](int32_t, int32_t) { return false; }; }},
      {"drop in", [&] {
         target->OnItemDropIn = [](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { return false; };
       }},
      {"verify", [&] {
         target->OnDropVerify = [](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { return false; };
       }},
      {"same kind", [&] { target->GridKind = 1; }},
      {"no drag out", [&] { source->NoDragOut = 1; }},
      {"fixed item", [&] { source->Cells[0][0].Movable = 0; }},
  };
  for (const Case& c : cases) {
    c.arrange();
    Drag(source->Images[0][0], target->Images[0][0]);
    EXPECT_EQ(Ids(*target), (std::vector<int>{0, 0, 0, 0, 0})) << c.what;
    EXPECT_EQ(Ids(*source)[0], 5) << c.what;
    // The same two grids serve every case, so all obstacles are taken away again; one left behind
    // would make the later cases pass for the wrong reason.
    target->OnAcceptItem = nullptr;
    target->OnItemDropIn = nullptr;
    target->OnDropVerify = nullptr;
    target->GridKind = 2;
    source->NoDragOut = 0;
    source->Cells[0][0].Movable = 1;
  }
}

TEST_F(GridDropTest, OccupiedTargetSwapsWithTheSource) {
  target->PutItemAt(700, 8, 0, 0, 1, 2, 1);
  std::vector<std::string> asked;
  // Called for the item that has to leave, with its own id and the cell it leaves.
  target->OnItemDisplaced = [&](int32_t id, int32_t, int32_t, int32_t flag, int32_t cell, const std::string&) {
    asked.push_back("displaced " + std::to_string(id) + " " + std::to_string(flag) + " " + std::to_string(cell));
    return true;
  };
  target->OnItemDropIn = [&](int32_t id, int32_t, int32_t, int32_t occupied, int32_t, const std::string&) {
    asked.push_back("in " + std::to_string(id) + " " + std::to_string(occupied));
    return true;
  };
  Frame();
  Drag(source->Images[0][0], target->Images[2][0]);
  // The displaced item is asked about before the arriving one, and drop-in now gets 1 for an
  // occupied cell, where an empty target gave 0.
  EXPECT_EQ(asked, (std::vector<std::string>{"displaced 700 1 2", "in 5 1"}));
  EXPECT_EQ(Ids(*target)[2], 5);
  EXPECT_EQ(Ids(*source)[0], 700);
  EXPECT_EQ(View(source->Cells[0][0]).cellState, 1);
  // The key travels with the item: 700 arrives in the source cell with its 8.
  EXPECT_EQ(View(source->Cells[0][0]).key, 8);
  // NoSwap refuses a drop onto an occupied cell.
  target->NoSwap = 1;
  Frame();
  Drag(source->Images[0][0], target->Images[2][0]);
  // Without the refusal, this second drag would have swapped 700 back into the cell.
  EXPECT_EQ(Ids(*target)[2], 5);
}

TEST_F(GridDropTest, OccupiedCellOfAnInventoryGridTakesTheItemOnce) {
  auto* inventory = new TMir_Grid(window);
  inventory->SetBounds(20, 200, 200, 160);
  // Must be set before Build, which fills the pages from it. Pages are asked for by number from 1.
  GridOwnInventoryPage = [](int32_t page) {
    return page == 1 ? std::vector<GridEntry>{{3, 1, 0, 0}} : std::vector<GridEntry>{};
  };
  inventory->Build(0, 0, 0, 0);
  // Zero rows, columns and kind ask for the standard inventory grid, which sets kind 1 itself.
  // That differs from the target's kind 2, so the drop below is allowed.
  EXPECT_EQ(inventory->GridKind, 1);
  EXPECT_EQ(inventory->InventoryMode, 1);
  target->PutItemAt(9, 0, 0, 0, 1, 0, 1);
  Frame();
  Drag(target->Images[0][0], inventory->Images[0][0]);
  // No swap here: item 3 keeps its cell and the dragged item is added behind it.
  EXPECT_EQ(Ids(*inventory), (std::vector<int>{3, 9}));
  // The dragged item left its cell: it is not shown twice.
  EXPECT_EQ(Ids(*target)[0], 0);
  EXPECT_EQ(View(target->Cells[0][0]).movable, 0);
}

TEST_F(GridTest, StandardGridPagesAndTheirTopRows) {
  GridOwnInventoryPage = [](int32_t page) {
    std::vector<GridEntry> e;
    if (page == 1)
      for (int i = 0; i < 40; ++i) e.push_back({5, static_cast<uint16_t>(i), 0, 0});
    if (page == 3) e = {{800, 0, 0, 0}, {47050, 0, 0, 0}};
    return e;
  };
  auto* g = new TMir_Grid(window);
  g->SetBounds(20, 30, 200, 160);
  g->Build(0, 0, 0, 0);
  ASSERT_EQ(g->Tabs.size(), 4u);
  ASSERT_NE(g->ScrollBar, nullptr);
  EXPECT_EQ(g->CellCount(0), 40);
  // The grid is 160 pixels high at 40 a row, so 4 of the 8 rows of items fit on the screen.
  EXPECT_EQ(g->ScrollBar->RowsShown, 4);
  // Sets 8 + 4 = 12 on the bar, which leaves room to scroll before the next step moves it by 2.
  g->ScrollBar->SetItemCount(40 / 5 + 4);
  g->ScrollDownBy(2);
  Frame();
  EXPECT_EQ(g->PageTopRows[0], 2);
  // Two rows of 5 cells are scrolled away, so the top left image shows cell 10.
  EXPECT_EQ(g->Images[0][0]->CellIndex(), 10);
  g->Tabs[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(g->Page(), 2);
  // Each page remembers its own top row. Page 3 was never scrolled, so the bar goes to 0 here, and
  // returning to the first tab brings back 2.
  EXPECT_EQ(g->ScrollBar->Position, 0);
  Frame();
  // Page 3 keeps item 47050 but never shows it.
  EXPECT_EQ(g->Images[0][0]->PicId, 800);
  EXPECT_EQ(g->Images[1][0]->Empty, 1);
  EXPECT_EQ(Ids(*g, 2), (std::vector<int>{800, 47050}));
  g->Tabs[0]->MouseDown(0, 0, 0);
  Frame();
  EXPECT_EQ(g->Page(), 0);
  EXPECT_EQ(g->ScrollBar->Position, 2);
  EXPECT_EQ(g->PageTopRows[2], 0);
  EXPECT_EQ(g->Images[0][0]->CellIndex(), 10);
}

TEST_F(GridTest, ChildAndInlayGridsCopyWhatTheirFilterKeeps) {
  GridChildBag = [](int32_t bag) {
    // Three items: the first three entries are examined, so 9 is not.
    return bag == 0 ? std::vector<GridEntry>{{3, 1, 0, 0}, {5, 0, 0, 2}, {0, 0, 0, 0}, {9, 0, 0, 0x80}}
                    : std::vector<GridEntry>{};
  };
  auto* child = new TMir_Grid(window);
  child->SetBounds(20, 30, 200, 160);
  child->BuildChildBagView();
  // Item 5, with 2 in its last field, is not skipped but leaves an empty cell, and so does the
  // zero entry. That keeps the three cells in line with the three entries examined.
  EXPECT_EQ(Ids(*child), (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(View(child->Cells[0][0]).origin, 1);
  EXPECT_EQ(child->InventoryMode, 1);
  EXPECT_EQ(child->CellCount(1), 0);

  GridOwnInventoryPage = [](int32_t page) {
    if (page == 3) return std::vector<GridEntry>{{800, 0, 0, 0}, {37297, 4, 0, 0}};
    if (page == 4) return std::vector<GridEntry>{{61905, 0, 0, 0}, {61922, 0, 0, 0}};
    return std::vector<GridEntry>{};
  };
  struct Case {
    int32_t mode;
    std::vector<int> page3, page4;
  };
  // Mode 1 keeps 61905 from page 4, mode 2 keeps 37297 from page 3, and mode 4 keeps nothing. The
  // items 800 and 61922 are offered each time and kept by none of these modes.
  const Case cases[] = {{1, {}, {61905}}, {2, {37297}, {}}, {4, {}, {}}};
  for (const Case& c : cases) {
    auto* inlay = new TMir_Grid(window);
    inlay->SetBounds(20, 30, 200, 160);
    inlay->BuildInlayList(c.mode);
    EXPECT_EQ(Ids(*inlay, 2), c.page3) << c.mode;
    EXPECT_EQ(Ids(*inlay, 3), c.page4) << c.mode;
    // The next grid is built in the same place, so this one is removed first.
    delete inlay;
  }
}

TEST_F(GridTest, ItemInformationAfterARestOncePerEntry) {
  TMir_Grid* g = MakeGrid(20, 30, 1, 2, 1);
  g->PutItem(1, 5, 3, 0, 0);
  std::vector<std::string> shown;
  ShowItemInfoHook = [&](int32_t id, int32_t key, int32_t, int32_t x, int32_t y) {
    shown.push_back(std::to_string(id) + "/" + std::to_string(key) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  };
  const WidgetPoint p = Centre(g->Images[0][0]);
  Point(p.x, p.y);  // found under the mouse
  Frame();          // entered: the rest starts
  // Counts the rest in steps of 20 up to 400, which is not yet long enough; the one frame after
  // the loop opens the information.
  for (int t = 20; t <= 400; t += 20) Frame();
  EXPECT_TRUE(shown.empty());
  Frame();
  // Reports id, key and mouse position. The point is the centre of the first image: 100 + 20 + 4 +
  // 18 = 142 across and 100 + 30 + 4 + 18 = 152 down.
  EXPECT_EQ(shown, (std::vector<std::string>{"5/3 at 142,152"}));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(shown.size(), 1u);
  // An empty cell never opens it; leaving and coming back does.
  const WidgetPoint empty = Centre(g->Images[1][0]);
  Point(empty.x, empty.y);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(shown.size(), 1u);
  // Resting on another cell in between ended the first hover, so the same item may open its
  // information a second time.
  Point(p.x, p.y);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
