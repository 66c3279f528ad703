// Cases for the special battle sprites, the battlefield overlays, the special
// cases of the fighter drawing and the contest marks and bars of the status
// pass, read from the recorded drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_overlay.h"
#include "battle/bx_pictures.h"
#include "battle_fixture.h"
#include "features/events/vexa_war.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "support/temp_dir.h"

namespace {

// Stands in for the real drawing and writes down each call it receives, so a test can compare
// names, points and cells without a screen. The constructor installs the object as the one global
// sink, and the destructor takes it out again so that no pointer to a dead object stays behind.
class SpriteOverlaySink : public BattleDrawSink {
 public:
  // One record shape serves all five kinds of call. A kind fills just the fields it has values for
  // and the others keep their zeros, so a zero may mean that the kind has no such value.
  struct Call {
    std::string What;  // "sprite", "picture", "text", "icon", "gauge"
    std::string Name;  // picture name or text
    int32_t X = 0, Y = 0;
    int32_t Id = 0;  // sprite id, item id, text kind, gauge kind
    // The source cell is given as an index plus an offset: Row 2 with H 144 and Oy 0 starts 288
    // pixels down. Tests compare Left and Top where the same place could be reached by different
    // splits of index and offset.
    int32_t Row = 0, Column = 0, Ox = 0, Oy = 0, W = 0, H = 0;
    int32_t Mode = 0;  // picture mode or sprite tint
    int32_t Colour = 0, Background = 0;
    int32_t Frame = 0, Direction = 0, Action = 0;
    int32_t Max = 0, Value = 0;
    // The cell's top-left within its picture.
    int32_t Left() const { return Ox + Column * W; }
    int32_t Top() const { return Oy + Row * H; }
  };
  // Kept in the order of drawing and never emptied by the sink itself, so a test that loops over
  // cases has to clear it before each drawing it wants to measure.
  std::vector<Call> Calls;
  SpriteOverlaySink() { SetBattleDrawSink(this); }
  ~SpriteOverlaySink() override { SetBattleDrawSink(nullptr); }

  // The unnamed arguments, the flag and the fourth number, are dropped. The tint goes into Mode,
  // the field that holds the picture mode in picture records.
  void Sprite(bool, int32_t x, int32_t y, int32_t, int32_t tint, int32_t frame, int32_t direction, int32_t action,
              int32_t id) override {
    Call c{"sprite", "", x, y, id};
    c.Mode = tint;
    c.Frame = frame;
    c.Direction = direction;
    c.Action = action;
    Calls.push_back(c);
  }
  void Picture(TMyImage*, std::string_view name, int32_t row, int32_t column, int32_t ox, int32_t oy, int32_t w,
               int32_t h, int32_t x, int32_t y, int32_t mode, int32_t) override {
    // The braces fill the fields by position, with 0 for Id. A field added to Call before Mode
    // would move the values after it into the wrong places without a compile error.
    Call c{"picture", std::string(name), x, y, 0, row, column, ox, oy, w, h, mode};
    Calls.push_back(c);
  }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background) override {
    Call c{"text", std::string(text), x, y, kind};
    c.Colour = colour;
    c.Background = background;
    Calls.push_back(c);
  }
  void ItemIcon(int32_t x, int32_t y, uint16_t itemId, int32_t value) override {
    Call c{"icon", "", x, y, itemId};
    c.Value = value;
    Calls.push_back(c);
  }
  // The maximum comes first and the value last in this interface. Both are kept, because tests
  // tell a life bar from the other gauge by its maximum.
  void Gauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) override {
    Call c{"gauge", "", x, y, kind};
    c.Max = maximum;
    c.Value = value;
    Calls.push_back(c);
  }
  // An empty name matches every name of the kind. The result holds copies, so it stays usable
  // after Calls is cleared.
  std::vector<Call> Of(const std::string& what, const std::string& name = "") const {
    std::vector<Call> out;
    for (const Call& c : Calls)
      if (c.What == what && (name.empty() || c.Name == name)) out.push_back(c);
    return out;
  }
  // (x, y) of every call of the kind and name, sorted.
  std::vector<std::pair<int32_t, int32_t>> Points(const std::string& what, const std::string& name = "") const {
    // Repeated points are kept, so something drawn twice at one place makes a comparison with the
    // expected list fail.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Call& c : Of(what, name)) out.emplace_back(c.X, c.Y);
    std::sort(out.begin(), out.end());
    return out;
  }
};

using DrawnPoints = std::vector<std::pair<int32_t, int32_t>>;
// Takes its list by value and sorts the copy by x, then y, the order that Points returns. Expected
// points can then be written in whatever order reads best.
DrawnPoints SortedPoints(DrawnPoints p) {
  std::sort(p.begin(), p.end());
  return p;
}

// Base of the fixtures here: a temporary data directory for archives, the recording sink, and
// helpers that build a fight with a known grid. The usual order in a test is to set up fight and
// pictures, clear the sink, draw, and then read the records.
class SpriteOverlayCases : public BattleTest {
 protected:
  // The member directory already exists when this body runs. The slash is added because DataDir is
  // used as a prefix for file names.
  SpriteOverlayCases() { DataDir = dir.path().string() + "/"; }
  ~SpriteOverlayCases() override {
    // These tables and the map number live outside the fight, so a new fight does not reset them.
    // Left as they are, the items or marks of one test could change what the next one draws.
    for (auto& v : VexaSlots) v = {};
    ControlBarMarks = {};
    roster.OwnCharacter().MapNumber = 0;
  }

  // Writes one archive with a small picture for each name. The pixel list must have width times
  // height entries, 8 * 4 = 32. The pictures share size and colour, since tests look at names and
  // cells and not at pixels.
  void Archive(const std::string& gamePath, const std::vector<std::string>& names) {
    databuilder::MrgWriter mrg;
    for (const std::string& name : names)
      mrg.Add(name, databuilder::ScenePictureEntry(
                        databuilder::NamedPicture{name, 8, 4, std::vector<uint16_t>(32, 0xF800)}));
    databuilder::WriteGameArchive(dir.path(), gamePath, mrg);
  }
  // Both ends are included: "Snake", 1, 4 gives Snake1 to Snake4. With from above to the list is
  // empty.
  static std::vector<std::string> Numbered(const std::string& stem, int32_t from, int32_t to) {
    std::vector<std::string> out;
    for (int32_t n = from; n <= to; ++n) out.push_back(stem + std::to_string(n));
    return out;
  }
  // Has to run before a test calls a loader, because the loaders look for these files under
  // DataDir. The snakes share the second archive with twelve_1 to twelve_9.
  void WriteSpriteArchives() {
    Archive("pic\\twelve.mrg", Numbered("twelve", 31, 62));
    std::vector<std::string> second = Numbered("twelve_", 1, 9);
    for (const std::string& s : Numbered("Snake", 1, 4)) second.push_back(s);
    Archive("pic\\twelve2.mrg", second);
    Archive("pic\\Tolvix.mrg", Numbered("vexarun", 1, 4));
  }
  // Drops the current fight before starting another, which lets a table of cases begin each time
  // from an untouched one. A reference to the earlier fight is dead after this call, so each case
  // must take the new one.
  TBX_Fight& Fresh(uint8_t kind, int32_t number = 1000) {
    delete CurrentFight;
    CurrentFight = nullptr;
    return Start(kind, number);
  }
  // A walkable grid 0..extent; cell (r, c) at field point (dx c, dy r), the
  // view at (5, 7).
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, int32_t extent = 9, int32_t dx = 100, int32_t dy = 10) {
    TBX_Fight& f = Fresh(kind, number);
    // The extent is the last index and not the count: 9 gives ten rows and ten columns. It is
    // stored in one byte, so it can't go above 255.
    f.GridExtent = static_cast<uint8_t>(extent);
    f.ViewX = 5;
    f.ViewY = 7;
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) {
        f.Walk(r, c).Walkable = 1;
        FieldGridCell& cell = f.Cell(r, c);
        cell.FieldX = dx * c;
        cell.FieldY = dy * r;
        // The screen point is the field point plus the view. With the default spacing, cell (3, 2)
        // has field point (200, 30) and screen point (205, 37), the numbers that the item tests
        // add their offsets to.
        cell.CellX = cell.FieldX + f.ViewX;
        cell.CellY = cell.FieldY + f.ViewY;
      }
    return f;
  }
  // Puts a picture object straight into its slot without reading an archive. The slot owns it and
  // the returned pointer is just for comparing; loading the same name again destroys the earlier
  // object.
  TMyImage* Loaded(const std::string& name, uint16_t frameCounter = 0) {
    auto p = std::make_unique<TMyImage>(name, 0);
    p->FrameCounter = frameCounter;
    TMyImage* raw = p.get();
    screen.Pictures.ByName[name] = std::move(p);
    return raw;
  }

  // Lives as long as the fixture, so archives written at the start of a test can still be read by
  // a load late in it.
  TempDir dir;
  SpriteOverlaySink sink;
};

// ---- special sprites -----------------------------------------------------------------

// Every snake picture at every point of its row of the table, with its frame
// row, then sprite 10614 (frame 1, direction 4, action 2).
TEST_F(SpriteOverlayCases, TheSnakeShowPutsEachSnakeAtAllItsPoints) {
  WriteSpriteArchives();
  Start(3);
  screen.LoadSnakes();
  // A counter of 5 makes 7 * c equal 35, so Snake1 is expected at (180, 35), (550, -55) and (10,
  // -95). Points above the screen are recorded like the others.
  const int32_t c = 5, r = 2;
  screen.SkyCounter = c;
  screen.SkyFrame = r;
  screen.DrawSnakeShow();
  const struct {
    const char* name;
    int32_t height;
    DrawnPoints points;
  } want[] = {
      {"Snake1", 144, {{180, 7 * c}, {550, 7 * c - 90}, {10, 7 * c - 130}}},
      {"Snake2", 96, {{280, 7 * c}, {20, 7 * c + 30}, {610, 7 * c - 10}, {440, 7 * c - 120}}},
      {"Snake3", 96, {{410, 7 * c}, {160, 7 * c - 50}, {680, 7 * c - 50}}},
      {"Snake4", 96, {{520, 7 * c}, {80, 7 * c - 40}}},
  };
  for (const auto& w : want) {
    SCOPED_TRACE(w.name);
    // The comparison is of sorted lists, so the order in which a snake's points are drawn is left
    // open, while a missing or an extra point fails.
    EXPECT_EQ(sink.Points("picture", w.name), SortedPoints(w.points));
    for (const auto& call : sink.Of("picture", w.name)) {
      EXPECT_EQ(call.W, 144);
      EXPECT_EQ(call.H, w.height);
      // Frame row 2 starts at 288 in the 144 high Snake1 and at 192 in the 96 high others.
      EXPECT_EQ(call.Top(), r * w.height);
      EXPECT_EQ(call.Left(), 0);
    }
  }
  // One sprite belongs to the whole show and not to each snake, so the count is checked before its
  // values are read.
  const auto sprites = sink.Of("sprite");
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].Id, 10614);
  EXPECT_EQ(sprites[0].X, 410);
  EXPECT_EQ(sprites[0].Y, 7 * c + 70);
  EXPECT_EQ(std::make_tuple(sprites[0].Frame, sprites[0].Direction, sprites[0].Action), std::make_tuple(1, 4, 2));
  // The show ends at 41; a later arrival starts it again with new pictures.
  screen.SkyCounter = 41;
  // Drawing at 41 must also empty the picture slots. The next arrival depends on it, since the
  // checks below want new pictures in them.
  screen.DrawSnakeShow();
  ASSERT_EQ(screen.Pictures.Get("Snake1"), nullptr);
  // A counter left at 9 shows that LoadSnakes sets it back to 0. Had it been 0 before, the check
  // below would prove nothing.
  screen.SkyCounter = 9;
  screen.LoadSnakes();
  EXPECT_EQ(CurrentFight->SnakeShowOn, 1);
  EXPECT_EQ(screen.SkyCounter, 0);
  ASSERT_NE(screen.Pictures.Get("Snake1"), nullptr);
  // An object in the slot is not enough: its Picture is set too, so the name was really found in
  // the archive.
  EXPECT_NE(screen.Pictures.Get("Snake1")->Picture, nullptr);
}

// "twelve_9" loads only into an empty slot; the battle-1739900 seeding loads
// the twelve set only while the slot of "twelve_5" is empty.
TEST_F(SpriteOverlayCases, LoadsSkipOccupiedSlots) {
  WriteSpriteArchives();
  // The archive holds a twelve_9 as well, so a load that ignored the full slot would replace this
  // object. Comparing the pointers afterwards shows that it did not.
  TMyImage* kept = Loaded("twelve_9");
  screen.LoadTwelveNine();
  EXPECT_EQ(screen.Pictures.Get("twelve_9"), kept);

  Start(14, 1739900);
  Loaded("twelve_5");
  screen.SeedMarkers();
  // The markers are seeded even though the pictures are skipped; the full slot holds back the
  // loading and nothing else.
  EXPECT_EQ(CurrentFight->MarkerCounts[0], 36);
  // Both names are in the archives written above, so an empty slot means the load was skipped and
  // not that a file was lacking.
  EXPECT_EQ(screen.Pictures.Get("twelve31"), nullptr);
  EXPECT_EQ(screen.Pictures.Get("vexarun1"), nullptr);
}

// Both number-battles of the three animal sheets step their marker's value.
TEST_F(SpriteOverlayCases, MarkerCellsOfBattle1736603StepLikeThoseOf1739900) {
  TBX_Fight& f = Field(14, 1736603);
  // Three sheets are loaded so that the choice among them is tested: the drawing has to pick
  // twelve_7 by itself.
  for (const char* name : {"twelve_5", "twelve_6", "twelve_7"}) Loaded(name);
  f.FieldObjects = {{300, 200, 4, 6}};
  f.DrawListCount = 1;
  f.DrawList.assign(1, TBX_Fight::DrawEntry{});
  f.DrawList[0].Id = 1000;
  // The marker goes in with 21 at the object's 4, 6. After one drawing its Id is 22, so drawing a
  // marker also moves it on and calling it twice would not give the same state.
  UpdateBattleMarkers(f, 1, 4, 6, 21, 0);
  clock.SetMonotonic(3000);
  DrawMarkerCell(screen, f, 0);
  ASSERT_EQ(sink.Of("picture").size(), 1u);
  EXPECT_EQ(sink.Calls[0].Name, "twelve_7");
  EXPECT_EQ(sink.Calls[0].Column, 0);
  EXPECT_EQ(f.MarkerLists[0][0].Id, 22);
}

// ---- battlefield overlays ----------------------------------------------------------

// Each object type cuts its own cell size and band of "Obj0".
TEST_F(SpriteOverlayCases, CellObjectsCutTheirCellsFromTheirBandOfTheObjectPicture) {
  Loaded("Obj0");
  struct Case {
    uint8_t type;
    int32_t style;
    int32_t w, h, top;
  };
  // Type 3 changes its band with the style: 0, 2 and 4 start at 250, while 3 starts at 450. Type 9
  // is the one here with cells 150 wide.
  const Case cases[] = {{1, 0, 100, 50, 0},   {3, 0, 100, 100, 250}, {3, 2, 100, 100, 250},
                        {3, 4, 100, 100, 250}, {3, 3, 100, 100, 450}, {9, 1, 150, 100, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.style));
    TBX_Fight& f = Field(9, 1000, 3);
    f.ObjectStyle = c.style;
    f.Cell(1, 2).GroundKind = c.type;
    // The variant picks the column. Variant 2 gives a left edge of 2 * 100 = 200, or 300 for the
    // wider type 9; a variant of 0 could not show that the width is used as the step.
    f.Cell(1, 2).GroundVariant = 2;
    sink.Calls.clear();
    DrawCellObjects(screen, f);
    const auto pictures = sink.Of("picture", "Obj0");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].W, c.w);
    EXPECT_EQ(pictures[0].H, c.h);
    EXPECT_EQ(pictures[0].Left(), 2 * c.w);
    EXPECT_EQ(pictures[0].Top(), c.top);
  }
}

// The remains cut their part of "aBone" and take the shared random draw of
// (column + row + direction) mod 256.
TEST_F(SpriteOverlayCases, RemainsCutTheirPartAndDrawTheirCellFromTheKey) {
  for (const char* name : {"bone", "aBone"}) Loaded(name);
  // The entries 0, 257, 514 and so on up to 65535 get values that vary with i. The cast keeps the
  // low byte: i = 20 gives 265, stored as 9. Without the filling, different keys could all draw
  // the same cell and the test would miss a wrong key.
  for (int32_t i = 0; i < 256; ++i) screen.RandomTab[static_cast<size_t>(i * 257)] = static_cast<uint8_t>(i * 13 + 5);
  struct Case {
    uint8_t remains;
    int32_t left, width;
  };
  const Case cases[] = {{1, 0, 60}, {3, 57, 54}, {4, 110, 83}, {5, 195, 72}, {6, 266, 132}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.remains));
    TBX_Fight& f = Field(3);
    f.FighterLimit = 5;
    Human& n = Npc(0, 50003, 2);
    n.Row = 4;
    n.Column = 2;
    n.Direction = 3;
    n.Down = 1;
    n.NpcShapeUnit = c.remains;
    // The index is built from the fighters, so it has to be renewed after one is placed and before
    // the drawing that walks over them.
    f.RebuildFighterIndex();
    sink.Calls.clear();
    DrawRemains(screen, f);
    const auto pictures = sink.Of("picture", "aBone");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Ox + pictures[0].Column * pictures[0].W, c.left);
    EXPECT_EQ(pictures[0].W, c.width);
    // The key is 2 + 4 + 3 = 9 and the range is 2. The expected row comes from the same table
    // function, so this checks which key and range the drawing passes and not how the draw is
    // made.
    EXPECT_EQ(pictures[0].Top(), f.RandomFromTable(2 + 4 + 3, 2) * pictures[0].H);
  }
  // "bone": the column is the draw with range 4; a key above 255 wraps.
  TBX_Fight& f = Field(3, 1000, 250, 1, 1);
  f.FighterLimit = 5;
  Human& n = Npc(0, 50003, 2);
  // Row 200 and column 100 need the larger grid made above, where cells lie 1 pixel apart.
  n.Row = 200;
  n.Column = 100;
  n.Direction = 7;
  n.Down = 1;
  n.NpcShapeUnit = 0;
  f.RebuildFighterIndex();
  sink.Calls.clear();
  DrawRemains(screen, f);
  const auto bones = sink.Of("picture", "bone");
  ASSERT_EQ(bones.size(), 1u);
  EXPECT_EQ(bones[0].W, 160);
  EXPECT_EQ(bones[0].H, 72);
  // 100 + 200 + 7 is 307, which wraps to 51. The draw for 51 is multiplied by the cell width of
  // 160.
  EXPECT_EQ(bones[0].Left(), f.RandomFromTable((100 + 200 + 7) % 256, 4) * 160);
}

// Battle kind 15: every bomb and power-up code of the own role's board, and
// the names added while Ctrl is held.
TEST_F(SpriteOverlayCases, BombBoardCodesGiveTheirIconsAndNames) {
  TBX_Fight& f = Field(15, 1000, 9);
  struct Case {
    uint8_t bomb, power;
    std::vector<int32_t> icons;
    std::vector<std::string> names;  // with Ctrl, without the table's names
  };
  // A first byte of 9 and a second byte of 9 both lead to 58027. Codes 1 and 8 in the first byte
  // and 10 in the second give neither icon nor listed name. Code 4 gives its icon but no text.
  std::vector<Case> cases = {
      {4, 0, {58028}, {}},
      {5, 0, {58029}, {"特制炸弹"}},
      {6, 0, {58030}, {"疯狂炸弹"}},
      {7, 0, {58031}, {"遥控炸弹"}},
      {9, 0, {58027}, {"普通炸弹"}},
      {1, 0, {}, {}},
      {8, 0, {}, {}},
      {0, 9, {58027}, {"普通炸弹"}},
      {0, 10, {}, {}},
  };
  // The position decides the code: the first entry belongs to power code 1 and the last to code 8.
  // These cases list no names, because the names come from the item table.
  const std::vector<int32_t> powerIcons = {28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022};
  for (size_t p = 0; p < powerIcons.size(); ++p) {
    Case c{0, static_cast<uint8_t>(p + 1), {powerIcons[p]}, {}};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bomb) + "/" + std::to_string(c.power));
    // The board belongs to the role and not to the fight, so it is wiped for each case while the
    // same fight is used throughout.
    role.BombBoard.assign(Tgk_Role::BombBoardSide * Tgk_Role::BombBoardSide * 2, 0);
    // Each cell takes two bytes, the bomb code and then the power code, and the cells run row by
    // row. The board must have its full size before it is indexed.
    const size_t at = (static_cast<size_t>(3) * Tgk_Role::BombBoardSide + 2) * 2;  // row 3, column 2
    role.BombBoard[at] = c.bomb;
    role.BombBoard[at + 1] = c.power;
    f.CtrlHeld = 1;
    sink.Calls.clear();
    DrawGroundItems(screen, f);
    std::vector<int32_t> icons;
    for (const auto& call : sink.Of("icon")) {
      icons.push_back(call.Id);
      // Row 3, column 2 has its screen point at (205, 37), so the icon belongs at (234, 31).
      EXPECT_EQ(call.X, 205 + 29);
      EXPECT_EQ(call.Y, 37 - 6);
    }
    EXPECT_EQ(icons, c.icons);
    for (const std::string& name : c.names) {
      const auto drawn = sink.Of("text", name);
      ASSERT_EQ(drawn.size(), 1u) << name;
      // The name is centred by its length in bytes, not in characters: 4 pixels to the left for
      // each byte. A name of 12 bytes starts at 205 - 48 + 48 = 205.
      EXPECT_EQ(drawn[0].X, 205 - 4 * static_cast<int32_t>(name.size()) + 48);
      EXPECT_EQ(drawn[0].Y, 37);
      EXPECT_EQ(drawn[0].Colour, 0xFFE0);
    }
    // The exact number of texts is checked just for cases without a power code. With one, the item
    // table may add a name that the case does not list.
    if (c.power == 0) { EXPECT_EQ(sink.Of("text").size(), c.names.size()); }
  }
  role.BombBoard.clear();
}

// Other kinds: the camp items 58027..58030 only for the own camp, at y; all
// other items at y - 6 whatever their value.
TEST_F(SpriteOverlayCases, GridItemsAtTheEdgesOfTheCampItemRange) {
  struct Case {
    uint16_t item, value;
    bool drawn;
    int32_t dy;
  };
  // 58026 and 58031 lie just outside the camp range and are drawn although their value is 2.
  // Inside it the value is compared with the own camp, 1 here, so 2 and 0 are both left out.
  const Case cases[] = {{58026, 2, true, -6}, {58027, 1, true, 0}, {58030, 1, true, 0},
                        {58030, 2, false, 0}, {58031, 2, true, -6}, {58027, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.value));
    TBX_Fight& f = Field(3);
    f.GridItemsShown = 1;
    f.Cell(2, 1).CellItem = c.item;
    f.Cell(2, 1).CellItem2 = c.value;
    sink.Calls.clear();
    DrawGroundItems(screen, f);
    const auto icons = sink.Of("icon");
    ASSERT_EQ(icons.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(icons[0].Id, c.item);
      EXPECT_EQ(icons[0].X, 105 + 29);
      // Cell (2, 1) has its screen y at 27. A camp item is drawn there and another item at 21.
      EXPECT_EQ(icons[0].Y, 27 + c.dy);
    }
  }
}

// An effect of age 100 still draws (and is 101 after); one of 101 ends. The
// skipped rest of a row does not touch the other rows.
TEST_F(SpriteOverlayCases, CellEffectsAgeToOneHundredAndOnlyTheirRowWaits) {
  TBX_Fight& f = Field(3, 1000, 60, 2, 2);
  f.Effect(10, 20) = {9, 1, 100};
  // This effect is past its age and ends, and the rest of row 30 is then skipped for this pass.
  // That is why (30, 40) keeps age 3 while (40, 40) in another row goes on to 4.
  f.Effect(30, 5) = {9, 1, 101};
  f.Effect(30, 40) = {9, 1, 3};
  f.Effect(40, 40) = {9, 1, 3};
  DrawCellEffects(screen, f);
  EXPECT_EQ(f.Effect(10, 20).EffectAge, 101);
  EXPECT_EQ(f.Effect(10, 20).EffectOn, 1);
  EXPECT_EQ(f.Effect(30, 5).EffectOn, 0);
  EXPECT_EQ(f.Effect(30, 40).EffectAge, 3);
  EXPECT_EQ(f.Effect(40, 40).EffectAge, 4);
  // Just the effects at (10, 20) and (40, 40) are drawn, with 18 sprites each.
  EXPECT_EQ(sink.Of("sprite").size(), 2 * 18u);
  sink.Calls.clear();
  // On the second pass (10, 20) has age 101 and ends. Row 30 has no ending effect in front any
  // more, so (30, 40) now ages from 3 to 4.
  DrawCellEffects(screen, f);
  EXPECT_EQ(f.Effect(10, 20).EffectOn, 0);
  EXPECT_EQ(f.Effect(30, 40).EffectAge, 4);
}

// The chosen cells stay inside 0..150 at the grid's edges.
TEST_F(SpriteOverlayCases, EffectAreasStayInsideTheGrid) {
  // The grid reaches to 160 on purpose. Cells beyond 150 exist, so the limit of 150 has to come
  // from the choice of cells and not from the end of the grid.
  TBX_Fight& f = Field(3, 1000, 160, 2, 2);
  struct Case {
    int32_t kind, row, column;
    size_t sprites;
  };
  // Each count is one line of cells down plus one across, with the parts outside the limits cut
  // off. Around column 148 four cells each way would reach 152; 144 to 150 leaves 7, next to 9
  // uncut rows. In the corner 5 cells of each line remain.
  const Case cases[] = {{5, 3, 2, 11 + 10},   // rows 0..10 of column 2, columns 0..9 of row 3
                        {9, 40, 148, 9 + 7},  // columns 144..150
                        {7, 0, 0, 5 + 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.row) + "," + std::to_string(c.column));
    sink.Calls.clear();
    EXPECT_NO_THROW(DrawEffectArea(f, c.kind, c.row, c.column));
    EXPECT_EQ(sink.Calls.size(), c.sprites);
    for (const auto& call : sink.Calls) {
      // Turns the drawn point back into a cell by taking off the view, then the offset of 50, then
      // dividing by the spacing of 2. X 343 gives 343 - 55 = 288 and so column 144.
      const int32_t column = (call.X - 5 - 50) / 2, row = (call.Y - 7 - 50) / 2;
      EXPECT_GE(column, 0);
      EXPECT_LE(column, 150);
      EXPECT_GE(row, 0);
    }
  }
}

// The decorations of the contest kinds are drawn at their cells: kinds 13,
// 14, 20 at (x + 40, y + 15), kind 19 at (x + 40, y + 24); then the snakes.
TEST_F(SpriteOverlayCases, CellOverlaysDrawTheDecorationsOfEachContestKind) {
  roster.OwnCharacter().MapNumber = 17128;
  struct Case {
    uint8_t kind;
    int32_t number;
    int32_t row, column, sprite, dy;
  };
  const Case cases[] = {{20, 0, 90, 73, 41131, 15},
                        {14, 1713400, 81, 63, 41146, 15},
                        {13, 9602, 75, 84, 41130, 15},
                        {19, 0, 37, 76, 10763, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The extent of 95 makes room for the farthest cells of the table, row 90 and column 84.
    TBX_Fight& f = Field(c.kind, c.number, 95, 2, 2);
    sink.Calls.clear();
    DrawCellOverlays(screen, f);
    // A kind may draw other sprites as well, so the test looks for one record with the right id
    // and point and does not count. For kind 20, column 73 and row 90 give (191, 202).
    bool seen = false;
    for (const auto& s : sink.Of("sprite"))
      if (s.Id == c.sprite && s.X == 2 * c.column + 5 + 40 && s.Y == 2 * c.row + 7 + c.dy) seen = true;
    EXPECT_TRUE(seen);
  }
  WriteSpriteArchives();
  TBX_Fight& f = Field(3, 1000, 9);
  screen.LoadSnakes();
  sink.Calls.clear();
  DrawCellOverlays(screen, f);
  // Snake1 has three points in the show, so three pictures prove that the overlay pass ran the
  // whole show for it. The show stays on, since its counter is not near the end.
  EXPECT_EQ(sink.Of("picture", "Snake1").size(), 3u);
  EXPECT_EQ(f.SnakeShowOn, 1);
}

// ---- fighter drawing special cases ----------------------------------------------------

TEST_F(SpriteOverlayCases, ListedItemsOfEachGroupInAnyArgument) {
  struct Case {
    int32_t a, b, c;
    bool listed;
  };
  // The listed number stands in each of the three places at least once, because the order of the
  // arguments must not matter. The negative case makes sure that the sign counts, and the three
  // zeros stand for no item.
  const Case cases[] = {{12020, 0, 0, true}, {0, 0, 18137, true}, {0, 12170, 0, true}, {18135, 0, 0, true},
                        {12169, 0, 0, true}, {0, 0, 12847, true}, {14830, 1, 2, true}, {12022, 0, 0, false},
                        {4110, 4167, 1, false}, {0, 0, 0, false}, {-12020, 0, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(HasListedItem(c.a, c.b, c.c), c.listed) << c.a << " " << c.b << " " << c.c;
  }
}

// Every row and level of the siege-engine table, added to the given point.
TEST_F(SpriteOverlayCases, SiegeEngineOffsetsByNumberAndLevel) {
  struct Case {
    int32_t number;
    uint8_t level;
    int32_t dx, dy;
  };
  // For 44005 and 41392 the offset changes between levels 2 and 3. A level outside a number's
  // rows, such as 0 or 6, leaves the point alone, and so does the number 44008.
  const Case cases[] = {{44003, 3, 60, 20}, {44004, 5, 60, 20}, {41391, 2, 60, 20}, {44006, 4, 60, 20},
                        {44006, 0, 0, 0},   {44005, 1, 40, 50}, {44005, 2, 40, 50}, {41392, 3, 20, 50},
                        {44005, 5, 20, 50}, {41392, 6, 0, 0},   {44007, 1, 20, 70}, {41393, 2, 50, 70},
                        {44007, 3, 50, 60}, {41393, 4, 60, 60}, {44007, 5, 80, 40}, {44008, 3, 0, 0}};
  for (const Case& c : cases) {
    // The level is written into every row of the table, so the result does not depend on which row
    // the function looks up for the number.
    for (auto& beast : stage.HolyBeastTable) beast.Line = c.level;
    // The point is passed by reference and changed in place. Starting from 100 and 200 instead of
    // 0 shows that the offset is added and does not overwrite the point.
    int32_t x = 100, y = 200;
    SiegeSpriteOffset(c.number, x, y);
    EXPECT_EQ(x, 100 + c.dx) << c.number << "/" << static_cast<int>(c.level);
    EXPECT_EQ(y, 200 + c.dy) << c.number << "/" << static_cast<int>(c.level);
  }
}

// Each battle number reads its own list; an entry must be on and hold the
// very cell; battle 211400 reads the third list in mode 0 and nothing in
// other modes than 0 and 1.
TEST_F(SpriteOverlayCases, MarkedCellsByBattleNumberListAndMode) {
  struct Case {
    int32_t number;
    int32_t list;
    uint8_t mode, on;
    int32_t row, column;
    bool marked;
  };
  // The fourth case asks for row 2, column 4 while the mark lies at row 4, column 2, so swapped
  // coordinates would be found out. Number 999 reads no list.
  const Case cases[] = {{211200, 0, 0, 1, 4, 2, true},  {211200, 1, 0, 1, 4, 2, false}, {211200, 0, 0, 0, 4, 2, false},
                        {211200, 0, 0, 1, 2, 4, false}, {1713300, 1, 0, 1, 4, 2, true}, {1713300, 0, 0, 1, 4, 2, false},
                        {211400, 2, 0, 1, 4, 2, true},  {211400, 3, 0, 1, 4, 2, false}, {211400, 2, 1, 1, 4, 2, false},
                        {211400, 3, 1, 1, 4, 2, true},  {211400, 2, 2, 1, 4, 2, false}, {211400, 3, 2, 1, 4, 2, false},
                        {999, 0, 0, 1, 4, 2, false}};
  // The clock starts well above 0 because the start tick below is set 1000 before it and must not
  // fall under zero.
  clock.SetMonotonic(50000);
  for (const Case& c : cases) {
    TBX_Fight& f = Fresh(3, c.number);
    ControlBarMarks = {};
    ControlBarMarks.Mode = c.mode;
    ControlBarMarks.StartTick = clock.MonotonicMs() - 1000;
    // An entry is stored as column, row and flag, the reverse of the argument order of
    // IsMarkedCell. Using place 7 shows that the search goes on past empty entries.
    ControlBarMarks.Lists[static_cast<size_t>(c.list)][7] = {2, 4, c.on};  // column 2, row 4
    EXPECT_EQ(IsMarkedCell(f, c.row, c.column), c.marked)
        << c.number << " list " << c.list << " mode " << static_cast<int>(c.mode);
  }
}

// Adds two heroes whose items are read through their participant slot and not from the fighter
// itself. Entry 0 of the fighter index is the own hero with slot 2, and entry 1 is the other with
// slot 3.
class HeroDrawCases : public SpriteOverlayCases {
 protected:
  // The own fighter (figure 3) and a second hero (figure 5, slot 1) of battle
  // kind 19, in participant slots 2 and 3.
  TBX_Fight& Heroes() {
    TBX_Fight& f = Field(19, 1000, 9);
    f.FighterLimit = 10;
    f.Own().Figure = 3;
    f.Own().VexaSlot = 2;
    Human& other = Person(1, 5001, 2);
    other.Figure = 5;
    other.VexaSlot = 3;
    f.RebuildFighterIndex();
    // Every effect picture is loaded in every case, so a picture that is not drawn was left out by
    // a rule and not because it was lacking.
    for (const char* name : {"twelve51", "twelve52", "twelve53", "twelve62", "twelve_8", "twelve_9", "vexarun1"})
      Loaded(name, 0);
    // Running counters would draw the large effects over the hero and spoil the picture lists that
    // the tests compare.
    screen.ZodiacCounters.fill(0);
    return f;
  }
  // Participant slot s wears the items (worn flag 1 each).
  static void Wear(int32_t s, const std::vector<uint16_t>& items) {
    // The whole list is cleared first, so items worn in an earlier case do not stay on.
    VexaSlots[static_cast<size_t>(s)].SkillList = {};
    for (size_t e = 0; e < items.size(); ++e) {
      // An entry takes 6 bytes: the worn flag, then the item number with its low byte first. 4126
      // is 16 * 256 + 30, so bytes 1 and 2 become 30 and 16, and the next item starts at byte 6.
      VexaSlots[static_cast<size_t>(s)].SkillList[6 * e] = 1;
      VexaSlots[static_cast<size_t>(s)].SkillList[6 * e + 1] = static_cast<uint8_t>(items[e]);
      VexaSlots[static_cast<size_t>(s)].SkillList[6 * e + 2] = static_cast<uint8_t>(items[e] >> 8);
    }
  }
};

TEST_F(HeroDrawCases, EquipmentEffectsReplaceHideOrCrownTheHeroesSprite) {
  struct Case {
    const char* what;
    int32_t entry;
    std::vector<uint16_t> items;
    std::vector<int32_t> sprites;     // ids drawn
    std::vector<std::string> pictures;  // names drawn
    bool hiddenText;
  };
  // Without items the sprite id is the hero's figure, 3 or 5. A replacing item changes that id, an
  // adding one keeps it and draws a picture too, and a hiding one takes the sprite away from
  // another hero but not from the own one.
  const std::vector<Case> cases = {
      {"plain", 0, {}, {3}, {}, false},
      {"4126 stands in for the sprite", 0, {4126}, {10681}, {}, false},
      {"4110 stands in for the other's", 1, {4110}, {10686}, {}, false},
      {"4082 adds twelve 52", 0, {4082}, {3}, {"twelve52"}, false},
      {"4228 adds twelve 52", 1, {4228}, {5}, {"twelve52"}, false},
      {"4104 adds twelve 53", 0, {4104}, {3}, {"twelve53"}, false},
      {"4121 adds twelve 51", 0, {4121}, {3}, {"twelve51"}, false},
      {"4245 crowns with vexarun 1", 1, {4245}, {5}, {"vexarun1"}, false},
      {"4222 hides another hero", 1, {4222}, {}, {}, false},
      {"4167 hides the own hero but it sees itself", 0, {4167}, {3}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Heroes();
    // The items go to the slot of the hero that is drawn, as set in Heroes: 2 for entry 0 and 3
    // for entry 1.
    Wear(c.entry == 0 ? 2 : 3, c.items);
    sink.Calls.clear();
    DrawHeroFighter(screen, f, 300, 400, 2, 5, 7, c.entry);
    std::vector<int32_t> sprites;
    for (const auto& s : sink.Of("sprite")) {
      sprites.push_back(s.Id);
      EXPECT_EQ(s.X, 300);
      EXPECT_EQ(s.Y, 400);
    }
    EXPECT_EQ(sprites, c.sprites);
    std::vector<std::string> pictures;
    for (const auto& p : sink.Of("picture")) {
      pictures.push_back(p.Name);
      EXPECT_EQ(p.Mode, 11) << p.Name;
      if (p.Name == "vexarun1") {
        EXPECT_EQ(std::make_pair(p.X, p.Y), std::make_pair(300 - 162, 400 - 240));
      } else {
        EXPECT_EQ(std::make_pair(p.X, p.Y), std::make_pair(300 - 150, 400 - 190));
        EXPECT_EQ(p.W, 290);
        EXPECT_EQ(p.H, 290);
      }
    }
    EXPECT_EQ(pictures, c.pictures);
    const auto hidden = sink.Of("text", "隐身中");
    ASSERT_EQ(hidden.size(), c.hiddenText ? 1u : 0u);
    if (c.hiddenText) {
      EXPECT_EQ(std::make_pair(hidden[0].X, hidden[0].Y), std::make_pair(280, 365));
      EXPECT_EQ(hidden[0].Colour, 0x001F);
      // The own hidden hero is still drawn, but with tint 10, so the player can tell that others
      // do not see it. The plain hero below has tint 0.
      EXPECT_EQ(sink.Of("sprite")[0].Mode, 10);
    } else if (!sprites.empty() && c.items.empty()) {
      EXPECT_EQ(sink.Of("sprite")[0].Mode, 0);
    }
  }
}

// On the own maps 17011..17090 the hero takes its fighter tint and no aura.
TEST_F(HeroDrawCases, OnTheOwnMapsTheHeroTakesItsTintAndNoAura) {
  // The range includes both its ends, so the test takes the two end maps and the map just outside
  // each.
  for (const int32_t map : {17011, 17090, 17010, 17091}) {
    SCOPED_TRACE(map);
    roster.OwnCharacter().MapNumber = map;
    TBX_Fight& f = Heroes();
    // Without a status that tints, the own maps and the others could give the same value, and the
    // check would not tell which rule was used.
    f.People[1].StatusValues[1] = 1;  // a status that tints
    f.RebuildFighterIndex();
    Wear(3, {4245});
    sink.Calls.clear();
    DrawHeroFighter(screen, f, 300, 400, 2, 5, 7, 1);
    const bool own = map >= 17011 && map <= 17090;
    const auto sprites = sink.Of("sprite");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].Mode, own ? FighterTint(f, 0, 1) : 0);
    EXPECT_EQ(sink.Of("picture", "vexarun1").size(), own ? 0u : 1u);
  }
}

// The large effects show while their counters run, frame counter - 1; the
// third only over the own hero.
TEST_F(HeroDrawCases, LargeEffectsShowWhileTheirCountersRun) {
  TBX_Fight& f = Heroes();
  Wear(2, {});
  Wear(3, {});
  // With the counters at 0 and no items worn, no picture may appear. This is the base for the
  // checks below, where just the counters change.
  DrawHeroFighter(screen, f, 300, 400, 0, 0, 7, 0);
  EXPECT_TRUE(sink.Of("picture").empty());
  screen.ZodiacCounters.fill(5);
  for (const char* name : {"twelve62", "twelve_8", "twelve_9"}) screen.Pictures.Get(name)->FrameCounter = 5;
  for (const int32_t entry : {0, 1}) {
    SCOPED_TRACE(entry);
    sink.Calls.clear();
    DrawHeroFighter(screen, f, 300, 400, 0, 0, 7, entry);
    const auto big = sink.Of("picture", "twelve_8");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(std::make_tuple(big[0].X, big[0].Y, big[0].W, big[0].H), std::make_tuple(0, 0, 640, 480));
    // The frame shown is the counter less one, 5 - 1 = 4. Adding the column and the row number
    // finds it whether the sheet runs across or down.
    EXPECT_EQ(big[0].Left() / 640 + big[0].Top() / 480, 4);
    const auto mid = sink.Of("picture", "twelve62");
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(std::make_tuple(mid[0].X, mid[0].Y, mid[0].W, mid[0].H, mid[0].Mode),
              std::make_tuple(210, 50, 500, 400, 11));
    const auto own = sink.Of("picture", "twelve_9");
    ASSERT_EQ(own.size(), entry == 0 ? 1u : 0u);
    if (entry == 0) {
      EXPECT_EQ(std::make_tuple(own[0].X, own[0].Y, own[0].W, own[0].H, own[0].Mode),
                std::make_tuple(170, 70, 250, 390, 11));
    }
  }
}

// ---- the contest marks and bars of the status pass -------------------------------------

class StatusMarkCases : public SpriteOverlayCases {
 protected:
  // Gives each condition its own made-up name from index 1 on, so a drawn label can be traced to
  // its status: index 2 reads "状态2". The table is global, so the old names are saved first and put
  // back by the destructor.
  StatusMarkCases() {
    savedConditions_ = ConditionNames;
    for (size_t i = 1; i < ConditionNames.size(); ++i) ConditionNames[i] = "状态" + std::to_string(i);
  }
  ~StatusMarkCases() override { ConditionNames = savedConditions_; }
  // A fight with the own fighter at field (200, 150) and the view at 0:
  // ax = 330, ly = 250.
  TBX_Fight& Scene(uint8_t kind, int32_t number = 1000) {
    // Made with Fresh and not with Field, so the cells are not filled in; the tests on this scene
    // work from the fighter's field position alone.
    TBX_Fight& f = Fresh(kind, number);
    f.FighterLimit = 10;
    f.ViewX = f.ViewY = 0;
    f.Own().PosX = 200;
    f.Own().PosY = 150;
    f.Own().ShortName.Set("甲");
    for (const char* name : {"Tiger", "Beast1", "Status9", "Twelve1", "Twelve2", "arrow1"}) Loaded(name, 0);
    return f;
  }
  // An NPC at the own fighter's point.
  Human& NpcHere(int32_t slot, int32_t kind, uint8_t camp) {
    // Stands on the own fighter's point, so the same expected coordinates serve both. A test that
    // must not mix their marks moves the own fighter to -1000 first.
    Human& n = Npc(slot, kind, camp);
    n.PosX = 200;
    n.PosY = 150;
    n.ShortName.Set("乙");
    // Slot 0 is the own fighter, so "no master" needs a value that is not a slot. The guardian
    // tests set 0 here to make the own fighter the owner.
    n.MasterSlot = -1;
    return n;
  }
  // Tests change fighters after Scene, so the index is renewed here, just before the pass. The
  // pass itself takes no fight as argument, so f has to be the current one.
  void Draw(TBX_Fight& f) {
    f.RebuildFighterIndex();
    sink.Calls.clear();
    screen.DrawFighterStatus();
  }
  TextTable<28> savedConditions_;
};

// The tally holder's mark of kinds 5 and 7 (and NPC 22074), the mark of
// battle 28's carriers, and of NPCs 57039..57072 in battles 5601..5603.
TEST_F(StatusMarkCases, TigerMarksOfTheTallyBattles) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t number;
    int32_t npc;  // 0: the own fighter carries it
    uint8_t holds, flag2, down;
    bool tiger, texts;
  };
  // Kind 5 draws the two characters beside the picture, while kind 7 and the other battles draw
  // the picture alone. NPC 22074 gets its mark without holding the tally. 57072 and 57073, and
  // 5603 and 5604, stand on either side of a limit.
  const Case cases[] = {
      {"kind 5 holder", 5, 1000, 0, 1, 0, 0, true, true},
      {"kind 7 holder", 7, 1000, 0, 1, 0, 0, true, false},
      {"kind 5 holder down", 5, 1000, 0, 1, 0, 1, false, false},
      {"kind 5 non-holder", 5, 1000, 0, 0, 0, 0, false, false},
      {"kind 3 holder", 3, 1000, 0, 1, 0, 0, false, false},
      {"kind 5 NPC 22074", 5, 1000, 22074, 0, 0, 0, true, true},
      {"kind 28 carrier", 28, 1000, 0, 0, 1, 0, true, false},
      {"kind 28 without the mark", 28, 1000, 0, 0, 0, 0, false, false},
      {"battle 5602 NPC 57039", 3, 5602, 57039, 0, 0, 0, true, false},
      {"battle 5603 NPC 57072", 3, 5603, 57072, 0, 0, 0, true, false},
      {"battle 5603 NPC 57073", 3, 5603, 57073, 0, 0, 0, false, false},
      {"battle 5604 NPC 57039", 3, 5604, 57039, 0, 0, 0, false, false},
      {"battle 5601 NPC 57039 down", 3, 5601, 57039, 0, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(c.kind, c.number);
    // The blink counter chooses the frame of the mark: 4 must give column 1.
    f.BlinkCounter = 4;
    Human& h = c.npc == 0 ? f.Own() : NpcHere(0, c.npc, 2);
    h.HoldsTally = c.holds;
    h.TallyFlag2 = c.flag2;
    h.Down = c.down;
    Draw(f);
    const auto tiger = sink.Of("picture", "Tiger");
    ASSERT_EQ(tiger.size(), c.tiger ? 1u : 0u);
    if (c.tiger) {
      EXPECT_EQ(std::make_pair(tiger[0].X, tiger[0].Y), std::make_pair(314, 84));
      EXPECT_EQ(std::make_tuple(tiger[0].Row, tiger[0].Column, tiger[0].W, tiger[0].H), std::make_tuple(0, 1, 29, 33));
    }
    // The two characters stand to the left and right of the picture at x 314, on one line at y
    // 103.
    EXPECT_EQ(sink.Points("text", "虎"), (c.texts ? DrawnPoints{{295, 103}} : DrawnPoints{}));
    EXPECT_EQ(sink.Points("text", "符"), (c.texts ? DrawnPoints{{347, 103}} : DrawnPoints{}));
    for (const auto& t : sink.Of("text", "虎")) EXPECT_EQ(t.Colour, 0x001F);
  }
}

// The guardian gods of kind 11: red over holder 2, green over holder 1, a
// fighter that is both gets the two side by side.
TEST_F(StatusMarkCases, GuardianGodMarksOfKindEleven) {
  const std::string god = "守 护 神";
  struct Case {
    const char* what;
    int32_t holder1, holder2;
    DrawnPoints red, green, tigers;
  };
  // One mark is centred over the fighter. With both, each moves 20 pixels out from there: the
  // texts from 298 to 278 and 318, the pictures from 314 to 294 and 334.
  const Case cases[] = {
      {"holder 2", 0, kOwnId, {{298, 63}}, {}, {{314, 84}}},
      {"holder 1", kOwnId, 0, {}, {{298, 63}}, {{314, 84}}},
      {"both", kOwnId, kOwnId, {{278, 63}}, {{318, 63}}, {{294, 84}, {334, 84}}},
      {"neither", 1, 2, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(11);
    f.GoalHolder1 = c.holder1;
    f.GoalHolder2 = c.holder2;
    Draw(f);
    DrawnPoints red, green;
    // Whatever is not red is put with the green ones here, so the loop further down has to make
    // sure that no third colour slipped in.
    for (const auto& t : sink.Of("text", god)) (t.Colour == 0xF800 ? red : green).emplace_back(t.X, t.Y);
    EXPECT_EQ(SortedPoints(red), c.red);
    EXPECT_EQ(SortedPoints(green), c.green);
    for (const auto& t : sink.Of("text", god)) {
      EXPECT_TRUE(t.Colour == 0xF800 || t.Colour == 0x07E0);
    }
    EXPECT_EQ(sink.Points("picture", "Tiger"), SortedPoints(c.tigers));
  }
  // A fallen guardian god has no mark.
  TBX_Fight& f = Scene(11);
  // A fighter that would have the mark is made to fall, so that its state alone explains the empty
  // result.
  f.GoalHolder2 = kOwnId;
  f.Own().Down = 1;
  Draw(f);
  EXPECT_TRUE(sink.Of("text", god).empty());
  EXPECT_TRUE(sink.Of("picture", "Tiger").empty());
}

// The beast marks over fighters on maps 1750 and 1751 by camp.
TEST_F(StatusMarkCases, BeastMarksOnTheContestMapsByCamp) {
  struct Case {
    uint16_t map;
    uint8_t camp;
    int32_t column;  // -1 none
  };
  // Both maps follow the same rule. Camps 1 and 2 have their own columns, camps 3 and 7 share
  // column 2, and camp 0 has no mark.
  const Case cases[] = {{1750, 1, 0}, {1751, 2, 1}, {1750, 3, 2}, {1751, 7, 2}, {1750, 0, -1}, {1752, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.camp));
    scene.MapNumber = c.map;
    TBX_Fight& f = Scene(3);
    f.Own().Camp = c.camp;
    Draw(f);
    const auto beasts = sink.Of("picture", "Beast1");
    ASSERT_EQ(beasts.size(), c.column < 0 ? 0u : 1u);
    if (c.column >= 0) {
      // The picture is centred: 330 less half of its width of 36 is 312.
      EXPECT_EQ(std::make_tuple(beasts[0].X, beasts[0].Y, beasts[0].Row, beasts[0].Column),
                std::make_tuple(312, 175, 0, c.column));
      EXPECT_EQ(std::make_tuple(beasts[0].W, beasts[0].H, beasts[0].Mode), std::make_tuple(36, 36, 11));
    }
  }
  // The scene is shared with the fixture's other helpers and is not part of the fight, so the map
  // number is taken back by hand.
  scene.MapNumber = 0;
}

// Battles 9601..9613 of kind 13: the kills still to make and the camp's beast.
TEST_F(StatusMarkCases, KillsToMakeInTheKillingBattles) {
  struct Case {
    int32_t number;
    uint8_t camp;
    bool shown;
    int32_t colour, column;
  };
  // 9601 and 9613 are the ends of the range and both count, while 9614 does not. Camp 3 gets
  // neither line nor beast even in a battle inside the range.
  const Case cases[] = {{9601, 1, true, 0x001F, 0}, {9613, 2, true, 0xF800, 1}, {9614, 1, false, 0, 0},
                        {9605, 3, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.camp));
    TBX_Fight& f = Scene(13, c.number);
    f.Own().Camp = c.camp;
    f.Own().RoleIndex = 1;
    // The number in the line is this byte, printed as it is: 37 here.
    f.Own().RoleByte = 37;
    Draw(f);
    const auto line = sink.Of("text", "剩余人斩量:37");
    ASSERT_EQ(line.size(), c.shown ? 1u : 0u);
    const auto beasts = sink.Of("picture", "Beast1");
    ASSERT_EQ(beasts.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(std::make_pair(line[0].X, line[0].Y), std::make_pair(330 - 8 - 40, 250 - 164));
      EXPECT_EQ(line[0].Colour, c.colour);
      EXPECT_EQ(line[0].Background, 0x07E0);
      EXPECT_EQ(std::make_tuple(beasts[0].X, beasts[0].Y, beasts[0].Column, beasts[0].Mode),
                std::make_tuple(312, 175, c.column, 11));
    }
  }
}

// NPCs 60236/60237 near death, and the tally holders of battles 19002/19003.
TEST_F(StatusMarkCases, NearDeathSummonsAndTheTwelveTallyMarks) {
  struct Case {
    int32_t kind, life;
    bool shown;
  };
  // Near death means a life of 1 or less, so 0 still shows the mark and 2 does not.
  for (const Case& c : {Case{60236, 1, true}, Case{60237, 0, true}, Case{60237, 2, false}, Case{60235, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.life));
    TBX_Fight& f = Scene(3);
    // The picture's own counter chooses the frame: 5 gives a left edge of 160, which is column 2
    // of cells 80 wide.
    screen.Pictures.Get("Status9")->FrameCounter = 5;
    Human& n = NpcHere(0, c.kind, 2);
    n.Life = c.life;
    n.MasterSlot = 0;
    Draw(f);
    const auto marks = sink.Of("picture", "Status9");
    ASSERT_EQ(marks.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(std::make_pair(marks[0].X, marks[0].Y), std::make_pair(298, 130));
      EXPECT_EQ(std::make_tuple(marks[0].W, marks[0].H, marks[0].Left(), marks[0].Top()),
                std::make_tuple(80, 60, 160, 0));
    }
  }
  struct Tally {
    int32_t number;
    const char* picture;  // nullptr none
  };
  for (const Tally& t : {Tally{19002, "Twelve2"}, Tally{19003, "Twelve1"}, Tally{19004, nullptr}}) {
    SCOPED_TRACE(t.number);
    TBX_Fight& f = Scene(3, t.number);
    // Just Twelve1 gets a counter, yet battle 19002 draws Twelve2 and also expects column 3. Both
    // pictures therefore take their frame from the counter of Twelve1.
    screen.Pictures.Get("Twelve1")->FrameCounter = 3;
    f.Own().HoldsTally = 1;
    Draw(f);
    // The records of both pictures are joined, so the count also fails if the wrong one is drawn
    // in addition to the right one.
    std::vector<SpriteOverlaySink::Call> marks = sink.Of("picture", "Twelve1");
    for (const auto& m : sink.Of("picture", "Twelve2")) marks.push_back(m);
    ASSERT_EQ(marks.size(), t.picture == nullptr ? 0u : 1u);
    if (t.picture != nullptr) {
      EXPECT_EQ(marks[0].Name, t.picture);
      EXPECT_EQ(std::make_pair(marks[0].X, marks[0].Y), std::make_pair(298, 70));
      EXPECT_EQ(std::make_tuple(marks[0].W, marks[0].H, marks[0].Left()), std::make_tuple(64, 58, 3 * 64));
    }
  }
}

// Kind 5, camp 1: the tally icon's frame follows the fight's linked NPC kind.
TEST_F(StatusMarkCases, TallyIconOfKindFiveFollowsTheLinkedKind) {
  struct Case {
    uint16_t linked;
    int32_t column;
  };
  const Case cases[] = {{44003, 3}, {44004, 2}, {44005, 1}, {44007, 4}, {44006, 0},
                        {41391, 5}, {41392, 7}, {41393, 6}, {44008, 0}, {0, 0}};
  // The numbers do not map to columns in order: 44003 gives 3 and 44004 gives 2. A kind without an
  // entry of its own, 0 included, falls back to column 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linked);
    TBX_Fight& f = Scene(5);
    f.LinkedNpcKind = c.linked;
    Draw(f);
    const auto icons = sink.Of("picture", "Beast1");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(std::make_tuple(icons[0].X, icons[0].Y, icons[0].Row, icons[0].Column, icons[0].Mode),
              std::make_tuple(312, 175, 0, c.column, 11));
  }
  struct Who {
    const char* what;
    int32_t npc;
    uint8_t camp;
    bool shown;
  };
  for (const Who& w : {Who{"camp 2", 0, 2, false}, Who{"NPC 44005", 44005, 1, false}, Who{"NPC 45010", 45010, 1, false},
                       Who{"NPC 44008", 44008, 1, true}, Who{"NPC 45022", 45022, 1, true}}) {
    SCOPED_TRACE(w.what);
    TBX_Fight& f = Scene(5);
    // Camp 2 takes the icon away from the own fighter, so one that is drawn must belong to the
    // NPC.
    f.Own().Camp = 2;
    if (w.npc != 0) { NpcHere(0, w.npc, w.camp); }
    Draw(f);
    EXPECT_EQ(sink.Of("picture", "Beast1").size(), w.shown ? 1u : 0u);
  }
}

// After the fighters: the tally cell of kinds 5/7 and the goal cells of kind
// 11 get the blinking mark when their cell holds an object value.
TEST_F(StatusMarkCases, TallyAndGoalCellsCarryTheMarkWhileTheyHoldAnObject) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t item;
    uint8_t column, row;
    bool shown;
  };
  // Column and row both 0 mean that no cell is set, but column 0 with row 3 is a real cell. A test
  // of the column alone would lose the mark there.
  const Case cases[] = {{"kind 5", 5, 4001, 2, 3, true}, {"kind 7", 7, 4001, 2, 3, true},
                        {"empty cell", 5, 0, 2, 3, false},   {"cell 0, 0", 5, 4001, 0, 0, false},
                        {"column 0", 7, 4001, 0, 3, true},    {"kind 3", 3, 4001, 2, 3, false},
                        {"kind 11", 11, 4001, 2, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Field(c.kind, 1000, 9);
    f.FighterLimit = 10;
    for (const char* name : {"Tiger", "Beast1"}) Loaded(name);
    f.Own().PosX = -1000;  // the own fighter is off screen
    f.BlinkCounter = 5;
    FieldGridCell& cell = f.Cell(c.row, c.column);
    cell.CellItem = c.item;
    if (c.kind == 11) {
      // Kind 11 keeps its goal in fields of its own. The test fills the second goal cell and the
      // tally fields stay untouched.
      f.GoalColumn2 = c.column;
      f.GoalRow2 = c.row;
    } else {
      f.TallyColumn = c.column;
      f.TallyRow = c.row;
    }
    f.RebuildFighterIndex();
    sink.Calls.clear();
    screen.DrawFighterStatus();
    const auto marks = sink.Of("picture", "Tiger");
    ASSERT_EQ(marks.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // Column 2 and row 3 give (205 + 33, 37 - 50) = (238, -13). The mark is drawn even though it
      // begins above the screen.
      EXPECT_EQ(std::make_pair(marks[0].X, marks[0].Y),
                std::make_pair(100 * c.column + 5 + 33, 10 * c.row + 7 - 50));
      EXPECT_EQ(std::make_pair(marks[0].Row, marks[0].Column), std::make_pair(0, 2));
    }
  }
}

// The gauge (of 35) and the life bar (of the maximum) by who the fighter is
// and what the own fighter sees.
TEST_F(StatusMarkCases, GaugeAndLifeBarsByFighterAndSight) {
  struct Case {
    const char* what;
    int32_t npc;  // 0 the own fighter
    uint8_t hidden, invisible, seeHidden, seeInvisible;
    int32_t filter;
    bool gauge, life;
    int32_t dx, dy;
  };
  // A filter of 0 or 1 lets the fighter through, and so does its own id; another id takes both
  // bars. Hiding and invisibility differ: a hidden NPC loses the gauge and keeps its life bar, an
  // invisible one loses both until the own fighter can see it.
  const Case cases[] = {
      {"own", 0, 0, 0, 0, 0, 0, true, true, 0, 0},
      {"own hidden still sees itself", 0, 1, 0, 0, 0, 0, true, true, 0, 0},
      {"filter 1", 0, 0, 0, 0, 0, 1, true, true, 0, 0},
      {"filter on the own id", 0, 0, 0, 0, 0, kOwnId, true, true, 0, 0},
      {"filter on another id", 0, 0, 0, 0, 0, 5, false, false, 0, 0},
      {"NPC", 9001, 0, 0, 0, 0, 0, true, true, 0, 0},
      {"gate NPC 60330", 60330, 0, 0, 0, 0, 0, true, true, -48, -20},
      {"NPC 42102 has no gauge", 42102, 0, 0, 0, 0, 0, false, true, 0, 0},
      {"NPC 60028 has no gauge", 60028, 0, 0, 0, 0, 0, false, true, 0, 0},
      {"NPC 60043 has no gauge", 60043, 0, 0, 0, 0, 0, false, true, 0, 0},
      {"NPC 60044", 60044, 0, 0, 0, 0, 0, true, true, 0, 0},
      {"invisible NPC", 9001, 0, 1, 0, 0, 0, false, false, 0, 0},
      {"invisible NPC seen", 9001, 0, 1, 0, 1, 0, true, true, 0, 0},
      {"hidden NPC keeps its life bar", 9001, 1, 0, 0, 0, 0, false, true, 0, 0},
      {"hidden NPC seen", 9001, 1, 0, 1, 0, 0, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(3);
    f.TargetIdFilter = c.filter;
    f.Own().SeeHidden = c.seeHidden;
    // Flag 35 on the own fighter lets it see those that have flag 36. The first belongs to the
    // viewer and the second to the one being looked at.
    f.Own().StatusFlags[35] = c.seeInvisible;
    Human* h = &f.Own();
    if (c.npc != 0) {
      f.Own().PosX = -1000;  // only the NPC is on screen
      h = &NpcHere(0, c.npc, 2);
    }
    h->Hidden = c.hidden;
    h->StatusFlags[36] = c.invisible;
    h->Gauge = 20;
    h->Life = 60;
    h->MaxLife = 90;
    Draw(f);
    int32_t gauges = 0, lives = 0;
    for (const auto& g : sink.Of("gauge")) {
      EXPECT_EQ(std::make_pair(g.X, g.Y), std::make_pair(330 + c.dx, 250 + c.dy));
      // Both bars come through the same call, so they are told apart by their maximum, 35 or the
      // fighter's 90, together with the value set above.
      if (g.Max == 35 && g.Value == 20) { ++gauges; }
      if (g.Max == 90 && g.Value == 60) { ++lives; }
    }
    EXPECT_EQ(gauges, c.gauge ? 1 : 0);
    EXPECT_EQ(lives, c.life ? 1 : 0);
    // No gauge may be left over: a bar with some other maximum or value would pass the two counts
    // but not this one.
    EXPECT_EQ(sink.Of("gauge").size(), static_cast<size_t>(gauges + lives));
  }
}

// The own musket's reload bar grows 7 pixels a second from 5 and stops at 40.
TEST_F(StatusMarkCases, MusketReloadBarOfTheOwnCharacter) {
  struct Case {
    const char* what;
    uint16_t weapon;
    bool timer;
    int32_t afterMs;
    int32_t width;  // 0 none
  };
  // The width here is the right edge of the cut and not its size. Two seconds give 5 + 14 = 19, so
  // the bar is 14 wide; nine seconds would give 68 and stop at 40.
  const Case cases[] = {{"two seconds", 14901, true, 2000, 19},  {"four seconds", 14911, true, 4000, 33},
                        {"nine seconds", 14905, true, 9000, 40}, {"not a musket", 14912, true, 2000, 0},
                        {"no timer", 14901, false, 2000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(3);
    Loaded("TalkWin2");
    f.Own().WeaponItemId = c.weapon;
    if (c.timer) {
      f.KTimers.emplace_back();
      f.KTimers.back().Start();
      // The timer is named by its place counted from 1, which is the list's size just after adding
      // it. 0 is left to mean no timer.
      f.Own().ActionTimer = static_cast<uint16_t>(f.KTimers.size());
    }
    // The time has to pass after the timer was started, since the bar measures from that start.
    clock.Advance(static_cast<uint64_t>(c.afterMs));
    Draw(f);
    const auto bars = sink.Of("picture", "TalkWin2");
    ASSERT_EQ(bars.size(), c.width == 0 ? 0u : 1u);
    if (c.width != 0) {
      EXPECT_EQ(std::make_pair(bars[0].X, bars[0].Y), std::make_pair(312, 250 - 108));
      EXPECT_EQ(bars[0].Left(), 5);
      EXPECT_EQ(bars[0].Left() + bars[0].W, c.width);
      EXPECT_EQ(bars[0].Top(), 0);
    }
  }
}

// The guardians' life bars: 38179 its owner's life of the owner's maximum,
// 38520 its own life of the owner's maximum.
TEST_F(StatusMarkCases, GuardianLifeBarsMeasureAgainstTheOwner) {
  struct Case {
    int32_t kind;
    int32_t value, maximum;
  };
  for (const Case& c : {Case{38179, 70, 200}, Case{38520, 30, 200}}) {
    SCOPED_TRACE(c.kind);
    TBX_Fight& f = Scene(3);
    f.Own().Life = 70;
    f.Own().MaxLife = 200;
    // Off screen, the owner draws no bar of its own. Its 70 of 200 would otherwise satisfy the
    // 38179 case even if the guardian drew nothing.
    f.Own().PosX = -1000;
    Human& g = NpcHere(0, c.kind, 1);
    g.MasterSlot = 0;
    g.Life = 30;
    g.MaxLife = 40;
    Draw(f);
    bool seen = false;
    for (const auto& bar : sink.Of("gauge"))
      if (bar.Max == c.maximum && bar.Value == c.value) seen = true;
    EXPECT_TRUE(seen);
    // 40 is the guardian's own maximum, so a bar with it would mean that the owner was not looked
    // up.
    for (const auto& bar : sink.Of("gauge")) EXPECT_NE(bar.Max, 40);
  }
}

// While Ctrl is held a standing fighter shows its labels: the status lines
// (the flag lines in kind 19) and the life label, which a watcher does not
// see; the guardian 38520 shows its life over its owner's maximum.
TEST_F(StatusMarkCases, CtrlLabelsOfStandingFighters) {
  struct Case {
    const char* what;
    uint8_t kind, viewMode, down, ctrl;
    bool status, life;
  };
  // A watcher, view mode 6, keeps the status lines and loses just the life label. In kind 19 it is
  // the other way round, because the flag lines take the place of the status lines.
  const Case cases[] = {
      {"ctrl", 3, 0, 0, 1, true, true},         {"no ctrl", 3, 0, 0, 0, false, false},
      {"down", 3, 0, 1, 1, false, false},       {"watcher", 3, 6, 0, 1, true, false},
      {"kind 19 flags instead", 19, 0, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(c.kind);
    f.CtrlHeld = c.ctrl;
    f.ViewMode = c.viewMode;
    f.Own().Down = c.down;
    f.Own().StatusValues[2] = 1;
    Draw(f);
    EXPECT_EQ(sink.Of("text", ConditionNames[2]).size(), c.status ? 1u : 0u);
    // The fixture's own fighter has 100 of 100 life unless a test changes it, so this text is its
    // life label.
    const auto life = sink.Of("text", "100/100");
    ASSERT_EQ(life.size(), c.life ? 1u : 0u);
    if (c.life) {
      EXPECT_EQ(std::make_pair(life[0].X, life[0].Y), std::make_pair(330 - 28, 250 - 55));
      EXPECT_EQ(life[0].Colour, 0xF800);
    }
  }
  TBX_Fight& f = Scene(3);
  f.CtrlHeld = 1;
  f.Own().MaxLife = 200;
  f.Own().Life = 150;
  Human& g = NpcHere(0, 38520, 1);
  g.PosX = 500;
  g.MasterSlot = 0;
  g.Life = 30;
  g.MaxLife = 40;
  Draw(f);
  // The guardian's own life of 30 is set against the owner's maximum of 200. The own fighter shows
  // 150/200 itself, so the two labels can't be confused.
  EXPECT_EQ(sink.Of("text", "30/200").size(), 1u);
  EXPECT_TRUE(sink.Of("text", "30/40").empty());
  // The guardian 38179 shows its owner's labels.
  TBX_Fight& h = Scene(3);
  h.CtrlHeld = 1;
  // With the owner off screen, the labels found below must have been drawn at the guardian.
  h.Own().PosX = -1000;
  h.Own().MaxLife = 200;
  h.Own().Life = 150;
  h.Own().StatusValues[4] = 1;
  Human& guard = NpcHere(0, 38179, 1);
  guard.MasterSlot = 0;
  guard.Life = 30;
  guard.MaxLife = 40;
  Draw(h);
  EXPECT_EQ(sink.Of("text", "150/200").size(), 1u);
  EXPECT_EQ(sink.Of("text", ConditionNames[4]).size(), 1u);
  EXPECT_TRUE(sink.Of("text", "30/40").empty());
}

// Battle kind 19: a person wearing hero item 4167 or 4222 loses its arrow and,
// unless it is the own character, its gauge; its life bar stays.
TEST_F(StatusMarkCases, HeroInvisibilityItemsTakeTheGaugeAndArrowOfOthers) {
  struct Case {
    const char* what;
    bool own;
    uint16_t item;
    bool gauge, arrow;
  };
  // Item 4126 serves as the control: it is worn in the same way but does not hide, so both gauge
  // and arrow stay.
  const Case cases[] = {{"other with 4167", false, 4167, false, false},
                        {"other with 4222", false, 4222, false, false},
                        {"other with 4126", false, 4126, true, true},
                        {"own with 4167 keeps only its gauge", true, 4167, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(19);
    Human* h = &f.Own();
    if (!c.own) {
      f.Own().PosX = -1000;
      h = &Person(1, 5001, 2);
      h->PosX = 200;
      h->PosY = 150;
    }
    h->VexaSlot = 4;
    h->Gauge = 20;
    h->Life = 60;
    h->MaxLife = 90;
    // On the hovered cell a fighter normally has an arrow, so a missing one is the work of the
    // item.
    h->OnHoverCell = 1;
    VexaSlots[4].SkillList = {};
    // The same entry layout as in the hero drawing tests: flag, low byte, high byte. 4167 becomes
    // 1, 71, 16.
    VexaSlots[4].SkillList[0] = 1;
    VexaSlots[4].SkillList[1] = static_cast<uint8_t>(c.item);
    VexaSlots[4].SkillList[2] = static_cast<uint8_t>(c.item >> 8);
    Draw(f);
    int32_t gauges = 0, lives = 0;
    for (const auto& g : sink.Of("gauge")) {
      if (g.Max == 35 && g.Value == 20) { ++gauges; }
      if (g.Max == 90 && g.Value == 60) { ++lives; }
    }
    EXPECT_EQ(gauges, c.gauge ? 1 : 0);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(sink.Of("picture", "arrow1").size(), c.arrow ? 1u : 0u);
  }
}

// The target arrow over a fighter on the hovered cell or in the attack area:
// the own camp's blinking frame, another camp's row 1.
TEST_F(StatusMarkCases, TargetArrowsByCamp) {
  struct Case {
    const char* what;
    int32_t npc;
    uint8_t camp, hover, area, down;
    bool shown;
    int32_t row, column, x, y;
  };
  // Hovering and lying in the attack area are each enough for an arrow. The gate NPC has its arrow
  // moved by (-48, -20), from (315, 138) to (267, 118), the same shift that its bars get. A column
  // of -1 stands for one that is not checked.
  const Case cases[] = {
      {"own camp", 9001, 1, 1, 0, 0, true, 0, 3, 315, 138},
      {"other camp", 9001, 2, 0, 1, 0, true, 1, -1, 315, 138},
      {"gate NPC of the own camp", 60330, 1, 1, 0, 0, true, 0, 3, 267, 118},
      {"not targeted", 9001, 1, 0, 0, 0, false, 0, 0, 0, 0},
      {"down", 9001, 2, 1, 0, 1, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(3);
    f.BlinkCounter = 9;
    f.Own().PosX = -1000;
    Human& n = NpcHere(0, c.npc, c.camp);
    n.OnHoverCell = c.hover;
    n.AreaHit = c.area;
    n.Down = c.down;
    Draw(f);
    const auto arrows = sink.Of("picture", "arrow1");
    ASSERT_EQ(arrows.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(std::make_pair(arrows[0].X, arrows[0].Y), std::make_pair(c.x, c.y));
      EXPECT_EQ(arrows[0].Row, c.row);
      if (c.column >= 0) { EXPECT_EQ(arrows[0].Column, c.column); }
      EXPECT_EQ(std::make_pair(arrows[0].W, arrows[0].H), std::make_pair(28, 27));
    }
  }
}

// The blinking win and loss marks of rule mode 1 by result, camp and life.
TEST_F(StatusMarkCases, WinAndLossMarksByResultCampAndLife) {
  struct Case {
    const char* what;
    uint16_t result;
    bool npc;  // an NPC of camp 2 instead of the own fighter
    int32_t life, blink;
    uint8_t ruleMode;
    const char* mark;  // nullptr none
  };
  // Result 1 speaks of the own fighter alone. 11 and 111 mean that camp 1 lost and 22 and 222 that
  // camp 2 did, so the same code gives opposite marks to the two camps; 101 and 12 give none. A
  // life of 1 counts as fallen even before there is a result.
  const Case cases[] = {
      {"no result", 0, false, 100, 0, 1, nullptr},      {"fallen before a result", 0, false, 1, 4, 1, "负"},
      {"own fighter lost", 1, false, 100, 0, 1, "负"},   {"result 1, another fighter", 1, true, 100, 0, 1, nullptr},
      {"own camp lost", 11, false, 100, 0, 1, "负"},     {"own camp lost, 111", 111, false, 100, 0, 1, "负"},
      {"other camp won by 11", 11, true, 100, 0, 1, "胜"}, {"own camp won", 22, false, 100, 0, 1, "胜"},
      {"own camp won, 222", 222, false, 100, 0, 1, "胜"}, {"other camp lost by 22", 22, true, 100, 0, 1, "负"},
      {"result 101", 101, false, 100, 0, 1, nullptr},    {"result 12", 12, false, 100, 0, 1, nullptr},
      {"blink step 5", 22, false, 100, 5, 1, nullptr},   {"blink step 11", 22, false, 100, 11, 1, "胜"},
      {"rule mode 0", 22, false, 100, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Scene(3);
    f.ResultCode = c.result;
    // The mark blinks with this counter: steps 0, 4 and 11 show it and step 5 does not.
    f.BlinkCounter = c.blink;
    f.LoseRules.Raw[16] = c.ruleMode;
    Human* h = &f.Own();
    if (c.npc) {
      f.Own().PosX = -1000;
      h = &NpcHere(0, 9001, 2);
    }
    h->Life = c.life;
    Draw(f);
    const auto losses = sink.Of("text", "负");
    const auto wins = sink.Of("text", "胜");
    // The sum makes sure that a fighter never has both marks at once, and that no mark at all is
    // drawn where none is expected.
    EXPECT_EQ(losses.size() + wins.size(), c.mark == nullptr ? 0u : 1u);
    // Has to come before the next line, which builds a string from the mark and must not be given
    // a null pointer.
    if (c.mark == nullptr) { continue; }
    // The mark is compared as a string, because two equal literals need not have the same address.
    const auto& drawn = std::string(c.mark) == "负" ? losses : wins;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(std::make_pair(drawn[0].X, drawn[0].Y), std::make_pair(322, 135));
    EXPECT_EQ(drawn[0].Colour, 0xFFFF);
  }
}

}  // namespace
