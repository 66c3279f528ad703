// The battle screen's panels and read-outs: the command buttons with their
// looks and captions, the sub-menu's place and items, the cell marks, the
// hovered cell, the result, countdown and spectator texts and the talk panel.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_input.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_panel.h"
#include "battle/bx_pictures.h"
#include "battle/bx_sender.h"
#include "battle_fixture.h"
#include "chars/gk_player.h"
#include "res/npc_table.h"
#include "windows/gk_commandform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Records what the panels and the draw pass draw.
struct PanelCall {
  // Besides the four values listed beside it, PassRecorder writes "sprite" and "icon". Of()
  // selects by exact match on this string, so a new kind of call needs a value of its own here.
  std::string What;  // "picture", "text", "caption", "portrait"
  // What the call drew: a picture's name or a written text. Portraits, sprites and item icons keep
  // their number here in decimal, so item 58031 is compared as "58031".
  std::string Name;
  int32_t X = 0, Y = 0;
  // The source cell inside a picture sheet. Panel pictures fill Left and Top. Pictures from the
  // draw pass fill Column and Top and leave Left at 0, so tests on cell marks compare Column while
  // tests on buttons compare Left.
  int32_t Left = 0, Top = 0, Column = 0;
  int32_t Kind = 0, Colour = 0, Background = 0, Width = 0;
};

// The draw pass's sink, writing into the panel recorder's list.
class PassRecorder : public BattleDrawSink {
 public:
  // Installs itself as the process-wide draw sink. The destructor sets the sink to null and does
  // not put an earlier one back, so one recorder at a time is the rule. The list is held by
  // reference and must outlive this object.
  explicit PassRecorder(std::vector<PanelCall>& calls) : calls_(calls) { SetBattleDrawSink(this); }
  ~PassRecorder() override { SetBattleDrawSink(nullptr); }
  void Picture(TMyImage*, std::string_view name, int32_t, int32_t column, int32_t, int32_t oy, int32_t w, int32_t,
               int32_t x, int32_t y, int32_t, int32_t) override {
    // The initialiser follows the field order of PanelCall: the 0 is Left, then oy goes to Top and
    // column to Column. Reordering those fields would silently change what the tests compare.
    PanelCall c{"picture", std::string(name), x, y, 0, oy, column};
    c.Width = w;
    calls_.push_back(c);
  }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t) override {
    PanelCall c{"text", std::string(text), x, y};
    c.Kind = kind;
    c.Colour = colour;
    calls_.push_back(c);
  }
  void Sprite(bool, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t id) override {
    PanelCall c{"sprite", std::to_string(id), x, y};
    calls_.push_back(c);
  }
  void ItemIcon(int32_t x, int32_t y, uint16_t itemId, int32_t) override {
    calls_.push_back(PanelCall{"icon", std::to_string(itemId), x, y});
  }

 private:
  std::vector<PanelCall>& calls_;
};

// Catches both drawing routes in one list: its own overrides take the panel calls, and pass_ takes
// those of the draw pass. As both append to Calls, the order between a panel picture and a draw
// pass text is kept as well.
class PanelRecorder : public BattlePanelSink {
 public:
  // Declared ahead of pass_, which holds a reference to it: members are built in order and
  // destroyed in reverse, so the draw sink is unhooked before the list goes away. Tests clear it
  // between draws to look at one draw alone.
  std::vector<PanelCall> Calls;
  PanelRecorder() : pass_(Calls) { SetBattlePanelSink(this); }
  ~PanelRecorder() override { SetBattlePanelSink(nullptr); }
  void Picture(std::string_view name, int32_t left, int32_t top, int32_t width, int32_t, int32_t x,
               int32_t y) override {
    PanelCall c{"picture", std::string(name), x, y, left, top};
    c.Width = width;
    Calls.push_back(c);
  }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t) override {
    PanelCall c{"text", std::string(text), x, y};
    c.Kind = kind;
    c.Colour = colour;
    Calls.push_back(c);
  }
  void Caption(int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background,
               int32_t width) override {
    PanelCall c{"caption", std::string(text), x, y};
    c.Colour = colour;
    c.Background = background;
    c.Width = width;
    Calls.push_back(c);
  }
  void Portrait(int32_t kind, int32_t value, int32_t x, int32_t y) override {
    PanelCall c{"portrait", std::to_string(value), x, y};
    c.Kind = kind;
    Calls.push_back(c);
  }
  // Returns copies in drawing order, so a result stays valid after Calls.clear(). An empty name
  // selects every call of that kind.
  std::vector<PanelCall> Of(const std::string& what, const std::string& name = "") const {
    std::vector<PanelCall> out;
    for (const PanelCall& c : Calls)
      if (c.What == what && (name.empty() || c.Name == name)) out.push_back(c);
    return out;
  }
  // The written texts in drawing order, from both sinks. Captions are a kind of their own and do
  // not appear here, so an empty result does not rule out a caption.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const PanelCall& c : Calls)
      if (c.What == "text") out.push_back(c.Name);
    return out;
  }

 private:
  PassRecorder pass_;
};

// An internal art whose attribute record carries the sub-menu mask.
class InnerArt {
 public:
  static constexpr int32_t kId = 1401;
  // Points the global KFData at the table held in this object until the destructor puts the former
  // pointer back. The object must therefore stay in scope for as long as a test draws the
  // sub-menu.
  explicit InnerArt(uint8_t mask) : saved_(KFData) {
    Add(kId, mask);
    KFData = &kf_;
  }
  ~InnerArt() { KFData = saved_; }
  // Appends a record to the installed table, also after construction. Bit n - 1 of the mask stands
  // for menu item n: 0x05 has bits 0 and 2 set and allows items 1 and 3, and 0x3F allows items 1
  // to 6.
  void Add(int32_t id, uint8_t mask) {
    KFAtrRecord r;
    r.Id = id;
    r.BattleCondition = mask;
    kf_.Records.push_back(r);
  }

 private:
  VRN_KFManager kf_;
  VRN_KFManager* saved_;
};

// Offers two starting points: Panel() for the command buttons and menus, Field() for whatever is
// drawn on or about the grid. The recorder is a member of the fixture, so both sinks are hooked up
// before a test body starts and released after it ends.
class BattlePanelsTest : public BattleTest {
 protected:
  // A kind 3 fight with the gauge at 35 and the command panel already open at level 1. Tables is
  // indexed by command number, so command i sits at X = 50 * i, for instance 150 for command 3.
  // Commands above 10 are left for the tests to enable and place.
  TBX_Fight& Panel() {
    TBX_Fight& f = Start(3);
    f.Own().Gauge = 35;
    f.CommandState.CommandMenuOpen = 1;
    f.CommandState.CommandMenuLevel = 1;
    for (int32_t i = 1; i <= 10; ++i) {
      f.Tables[i].Enabled = 1;
      f.Tables[i].X = 50 * i;
      f.Tables[i].Y = 500;
    }
    // Seven bytes long when a Chinese character takes two bytes: 2 * 2 for the two characters plus
    // 3 for "(W)". The caption test relies on that length for its expected X.
    f.Tables[1].Caption.Set("移动(W)");
    return f;
  }
  // A small field whose cells all lie on the screen.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000) {
    // Lays out five by five cells as a diamond: a step in column moves 48 right and 16 down, a
    // step in row 48 left and 16 down. Cell (1, 3) gets X = 300 + 48 * 2 = 396 and Y = 200 + 16 *
    // 4 = 264. X stays within 108 to 492 and Y within 200 to 328, well inside the 800 by 600
    // field.
    TBX_Fight& f = Start(kind, number);
    // The highest row and column index, not a count: the loops below run up to and including it.
    f.GridExtent = 4;
    f.FieldWidth = 800;
    f.FieldHeight = 600;
    for (int32_t r = 0; r <= 4; ++r)
      for (int32_t c = 0; c <= 4; ++c) {
        f.Cell(r, c).FieldX = 300 + 48 * (c - r);
        f.Cell(r, c).FieldY = 200 + 16 * (c + r);
      }
    // The own fighter stands on the middle cell (2, 2). The hovered cell test depends on this
    // place.
    f.Own().Row = f.Own().Column = 2;
    return f;
  }
  PanelRecorder rec;
};

// ---- the command panel ----------------------------------------------------------------

TEST_F(BattlePanelsTest, AFullGaugeOpensThePanelAndTheButtonsDrawInTheirLooks) {
  // Panel() hands over an open menu, so the test closes it first. Drawing is then expected to
  // change the fight's state too: with the gauge at 35 it opens the menu at level 1 and clears
  // both PanelDirty and CtrlHeld.
  TBX_Fight& f = Panel();
  f.CommandState.CommandMenuOpen = 0;
  f.CommandState.CommandMenuLevel = 0;
  f.PanelDirty = 1;
  f.CtrlHeld = 1;
  DrawPanels(screen, f);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 1);
  EXPECT_EQ(f.CommandState.CommandMenuLevel, 1);
  EXPECT_EQ(f.PanelDirty, 0);
  EXPECT_EQ(f.CtrlHeld, 0);
  // Ten pictures, one for each enabled command, in command order. Index 2 is thus command 3, at X
  // = 50 * 3 and with its source cell at 48 * (3 - 1) = 96.
  const std::vector<PanelCall> buttons = rec.Of("picture", "Table2");
  ASSERT_EQ(buttons.size(), 10u);
  EXPECT_EQ(buttons[2].X, 150);
  EXPECT_EQ(buttons[2].Left, 96);
  EXPECT_EQ(buttons[2].Top, 48);  // row 1: the normal look
  rec.Calls.clear();
  f.CommandState.ChosenCommand = 3;
  DrawPanels(screen, f);
  EXPECT_EQ(rec.Of("picture", "Table2")[2].Top, 96);  // row 2: the pressed look
}

// Each case breaks one condition on an otherwise drawable panel, so a case that fails points at
// its own condition. The check covers pictures of every name, not just the Table2 sheet.
TEST_F(BattlePanelsTest, NoButtonIsDrawnInKind19OrWhileTheFighterCannotChoose) {
  struct Case {
    const char* what;
    std::function<void(TBX_Fight&)> set;
  };
  for (const Case& c : std::vector<Case>{{"kind 19", [](TBX_Fight& f) { f.BattleKind = 19; }},
                                         {"continuous", [](TBX_Fight& f) { f.ContinuousAction = 1; }},
                                         {"repeat", [](TBX_Fight& f) { f.CommandState.RepeatPending = 1; }},
                                         {"confused", [](TBX_Fight& f) { f.Own().StatusValues[10] = 1; }},
                                         {"closed", [](TBX_Fight& f) { f.CommandState.CommandMenuOpen = 0; }}}) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Panel();
    c.set(f);
    rec.Calls.clear();
    DrawCommandButtons(screen, f);
    EXPECT_TRUE(rec.Of("picture").empty());
    // Ends the case's fight, and clears the global pointer with it, so that the next round sets up
    // a fresh one and no change made by c.set carries over. The reference f must not be used past
    // this point.
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

// The wait is strict: at exactly 500 ms nothing shows, at 501 ms the caption does. The time counts
// from the draw that first sees the choice, not from the assignment, which is why every change of
// ChosenCommand here is followed by a draw before the clock moves.
TEST_F(BattlePanelsTest, TheChosenCommandsCaptionShowsAfter500MsAndAgainAfterEveryNewChoice) {
  TBX_Fight& f = Panel();
  f.CommandState.ChosenCommand = 1;
  DrawCommandButtons(screen, f);
  clock.Advance(500);
  DrawCommandButtons(screen, f);
  EXPECT_TRUE(rec.Of("caption").empty());
  clock.Advance(1);
  DrawCommandButtons(screen, f);
  const std::vector<PanelCall> caption = rec.Of("caption");
  ASSERT_EQ(caption.size(), 1u);
  EXPECT_EQ(caption[0].Name, "移动(W)");
  // The left edge moves two pixels left for each byte of the caption, then 15 right: 50 - 14 + 15
  // = 51. Y is the button's 500 plus 48.
  EXPECT_EQ(caption[0].X, 50 - 2 * 7 + 15);
  EXPECT_EQ(caption[0].Y, 548);
  EXPECT_EQ(caption[0].Background, 0xFFE0);
  EXPECT_EQ(caption[0].Width, 100);
  // Another choice and back: the watch starts again.
  f.CommandState.ChosenCommand = 2;
  // This draw is what makes the panel notice command 2. Without it the choice would go from 1 to 1
  // between two draws and the watch would have no change to react to.
  DrawCommandButtons(screen, f);
  f.CommandState.ChosenCommand = 1;
  rec.Calls.clear();
  DrawCommandButtons(screen, f);
  clock.Advance(400);
  DrawCommandButtons(screen, f);
  EXPECT_TRUE(rec.Of("caption").empty());
  // Dragging hides it.
  clock.Advance(200);
  // By now 600 ms have passed since command 1 was chosen again, enough for the caption, so only
  // the dragging can account for its absence.
  f.DraggingButton = 1;
  DrawCommandButtons(screen, f);
  EXPECT_TRUE(rec.Of("caption").empty());
}

// Checks the lookup of a button's source cell without drawing. Look 1 is the normal and look 2 the
// pressed button, and the flag selects the other text variant. No single formula covers the rows:
// on Table2 the left edge is 48 * (command - 1), and the variant of command 6 lies 480 further
// right, while Table30s uses steps of 40 and Table4 has its pressed row at 97 instead of 96.
TEST_F(BattlePanelsTest, ButtonCellsFollowTheirPicturesAndTextVariants) {
  struct Case {
    int32_t command, look;
    bool simplified;
    const char* picture;
    int32_t left, top;
  };
  for (const Case& c : {Case{1, 1, false, "Table2", 0, 48}, Case{6, 1, false, "Table2", 240, 48},
                        Case{6, 2, true, "Table2", 720, 96}, Case{8, 1, true, "Table2", 672, 48},
                        Case{15, 2, true, "Table4", 48, 97}, Case{18, 1, false, "Table7", 96, 48},
                        Case{27, 1, true, "Table10", 48, 48}, Case{31, 2, false, "Table30s", 40, 1},
                        Case{31, 1, false, "Table30s", 80, 40}, Case{31, 1, true, "Table30s", 40, 41},
                        Case{34, 1, false, "m9_004", 0, 0}}) {
    SCOPED_TRACE(c.command);
    ButtonCell cell;
    ASSERT_TRUE(CommandButtonCell(c.command, c.look, c.simplified, 0, cell));
    EXPECT_STREQ(cell.Picture, c.picture);
    EXPECT_EQ(cell.Left, c.left);
    EXPECT_EQ(cell.Top, c.top);
  }
  ButtonCell cell;
  // Commands without a button make the lookup return false, so a caller has to test the result
  // before it reads the cell.
  EXPECT_FALSE(CommandButtonCell(22, 1, false, 0, cell));
  EXPECT_FALSE(CommandButtonCell(28, 1, false, 0, cell));
  // The fourth argument matters for command 34: it picks a row 33 pixels high, so mode 2 starts at
  // 66.
  ASSERT_TRUE(CommandButtonCell(34, 1, false, 2, cell));
  EXPECT_EQ(cell.Top, 66);
}

// The two axes shift independently of each other: past the right limit the menu moves 150 left,
// past the lower one 200 up. The cases close in on the limits from both sides: (629, 259) stays
// where it is, while (631, 261) becomes (481, 61).
TEST_F(BattlePanelsTest, TheSubMenuMovesAwayFromTheRightAndBottomEdges) {
  struct Case {
    int32_t x, y, left, top;
  };
  for (const Case& c : {Case{700, 300, 550, 100}, Case{629, 259, 629, 259}, Case{631, 261, 481, 61}}) {
    TBX_Fight& f = Panel();
    f.CommandState.CommandMenuLevel = 2;
    f.CommandState.ChosenCommand = 3;
    f.Tables[3].X = c.x;
    f.Tables[3].Y = c.y;
    // No items: the test is after the place of the menu's background alone.
    f.Tables[3].EntryCount = 0;
    rec.Calls.clear();
    DrawCommandSubMenu(screen, f);
    const std::vector<PanelCall> back = rec.Of("picture", "TalkWin2");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].X, c.left) << c.x;
    EXPECT_EQ(back[0].Y, c.top) << c.y;
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

// The sub-menu needs level 2 together with the chosen command. Item numbers count from 1 while the
// recorded texts count from 0, so items[6] is item 7, the cancel entry, which stays allowed
// although the mask 0x05 has no bit for it.
TEST_F(BattlePanelsTest, TheInnerForceMenuHasSevenItemsEndingInCancelAndGreysWhatTheMaskForbids) {
  TBX_Fight& f = Panel();
  f.CommandState.CommandMenuLevel = 2;
  f.CommandState.ChosenCommand = 17;
  f.CommandState.OwnActionMode() = 17;
  f.Tables[17].X = 100;
  f.Tables[17].Y = 100;
  f.Tables[17].EntryCount = 7;
  // The first art's attribute record allows items 1 and 3.
  InnerArt art(0x05);
  // Ties the menu to the record installed above: the art in the first entry decides which mask
  // applies to the whole menu.
  f.Tables[17].Entries[1].ArtId = InnerArt::kId;
  DrawCommandSubMenu(screen, f);
  const std::vector<std::string> texts = rec.Texts();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "   内力逼毒   ");
  EXPECT_EQ(texts[6], "     取消     ");
  const std::vector<PanelCall> items = rec.Of("text");
  EXPECT_EQ(items[0].Colour, 0xFFE0);
  EXPECT_EQ(items[1].Colour, 31);
  EXPECT_EQ(items[2].Colour, 0xFFE0);
  EXPECT_EQ(items[6].Colour, 0xFFE0) << "the last item is always allowed";
  // Centred on X + 85; 20-pixel rows from Y + 15.
  EXPECT_EQ(items[1].X, 100 + 85 - 4 * 14);
  EXPECT_EQ(items[1].Y, 100 + 15 + 20);
  // The hovered allowed item is written highlighted.
  f.MouseX = 150;
  // Y is 160. With rows of 20 pixels from 115, item 3 covers 155 to 174, so the pointer rests on
  // it, and the mask allows it.
  f.MouseY = 100 + 15 + 40 + 5;
  rec.Calls.clear();
  DrawCommandSubMenu(screen, f);
  // Drawing the menu also stores the hovered item, counted from 1, in the command state. The
  // highlight itself shows as text kind 3 in place of 2, along with the changed colour.
  EXPECT_EQ(f.CommandState.HighlightedItem, 3);
  EXPECT_EQ(rec.Of("text")[2].Kind, 3);
  EXPECT_EQ(rec.Of("text")[2].Colour, 0xFFFF);
  // Item counts differ between commands: command 21 has its cancel entry at 10. Asking past the
  // last item gives an empty text.
  EXPECT_EQ(SubMenuItemText(f, 21, 10), "     取消     ");
  EXPECT_EQ(SubMenuItemText(f, 21, 11), "");
}

// Four commands stand for the different styles. For command 28 the caption "人斩" has 4 bytes, so
// with X = 300 the left edge is 300 - 8 + 15 = 307, and Y is 200 - 15 = 185, above the anchor;
// commands 26 and 17 write theirs below it.
TEST_F(BattlePanelsTest, EachCaptionStyleHasItsPlaceAndColours) {
  struct Case {
    int32_t command;
    const char* caption;
    int32_t dx, dy, colour, background, width;
  };
  // The left edge is X - 2 x (caption length) + the offset.
  for (const Case& c : {Case{26, "『 人斩数 』", 40, 30, 0, 0xFFE0, 220}, Case{28, "人斩", 15, -15, 0xFFFF, 0x0540, 100},
                        Case{23, "技能", 15, -15, 0xFFFF, 0x0540, 100}, Case{17, "内功(I)", 15, 48, 0, 0xFFE0, 100}}) {
    SCOPED_TRACE(c.command);
    TBX_Fight& f = Panel();
    TableStructure& t = f.Tables[c.command];
    t.Enabled = 1;
    t.X = 300;
    t.Y = 200;
    t.Caption.Set(c.caption);
    f.CommandState.ChosenCommand = static_cast<uint8_t>(c.command);
    // The first draw starts the caption's watch. Only the second, 501 ms later, can show the
    // caption, and the list is cleared in between so that it holds that draw alone.
    DrawCommandButtons(screen, f);
    clock.Advance(501);
    rec.Calls.clear();
    DrawCommandButtons(screen, f);
    const std::vector<PanelCall> caption = rec.Of("caption");
    ASSERT_EQ(caption.size(), 1u);
    // A length in bytes, not in characters, as the caption's place is worked out from bytes.
    const int32_t length = static_cast<int32_t>(std::string(c.caption).size());
    EXPECT_EQ(caption[0].X, 300 - 2 * length + c.dx);
    EXPECT_EQ(caption[0].Y, 200 + c.dy);
    EXPECT_EQ(caption[0].Colour, c.colour);
    EXPECT_EQ(caption[0].Background, c.background);
    EXPECT_EQ(caption[0].Width, c.width);
    // Commands 22..25 and 28 have no button of their own: the caption only.
    if (c.command == 28 || c.command == 23) {
      // The ten pictures are the buttons 1 to 10 which Panel() enables, so the chosen command
      // itself has added none.
      EXPECT_EQ(rec.Of("picture").size(), 10u);
    }
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

// Three states in turn: on another map nothing of the board, on map 1751 the switch alone, and
// with LockstepToggle set the board, 20 pixels right of the command's X. Command 28 gets a place
// but is not enabled here, and the switch is still expected.
TEST_F(BattlePanelsTest, OnTheKillingFieldsCommand28SwitchesTheScoreBoard) {
  TBX_Fight& f = Panel();
  f.Tables[28].X = 400;
  f.Tables[28].Y = 100;
  // Elsewhere neither the switch nor the board.
  DrawCommandButtons(screen, f);
  EXPECT_TRUE(rec.Of("picture", "KBut28").empty());
  scene.MapNumber = 1751;
  rec.Calls.clear();
  DrawCommandButtons(screen, f);
  ASSERT_EQ(rec.Of("picture", "KBut28").size(), 1u) << "the switch shows while the board is off";
  EXPECT_EQ(rec.Of("picture", "KBut28")[0].X, 400);
  EXPECT_TRUE(rec.Of("picture", "cwugon29").empty());
  EXPECT_TRUE(rec.Texts().empty());
  // On: the board with the kill list's named entries 1..8 and the spoils.
  for (size_t e = 0; e < role.KillList.size(); ++e) role.KillList[e] = {"", 0};
  // Entry 0 has a name and a count, yet the expected lines leave it out: the board begins at entry
  // 1.
  role.KillList[0] = {"自己", 99};
  role.KillList[1] = {"甲", 3};
  // The count is written from its low 16 bits: 70000 - 65536 = 4464.
  role.KillList[4] = {"乙", 70000};
  role.KillList[8] = {"丙", 1};
  role.BattleSpoils = 250;
  f.LockstepToggle = 1;
  rec.Calls.clear();
  DrawCommandButtons(screen, f);
  const std::vector<PanelCall> back = rec.Of("picture", "cwugon29");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].X, 420);
  EXPECT_EQ(back[0].Y, 100);
  struct Line {
    const char* text;
    int32_t x, y, colour;
  };
  // Unnamed entries take no row: entries 1, 4 and 8 stand directly below each other at Y 160, 180
  // and 200. The order matters too, since the texts are compared index by index: the headings,
  // then name and count for each entry, then the spoils.
  const std::vector<Line> lines = {{"玩家名称:", 450, 130, 0xFC00}, {"人斩:", 540, 130, 0xFC00},
                                   {"甲", 410, 160, 21},           {"3", 553, 160, 0xF800},
                                   {"乙", 410, 180, 21},           {"4464", 553, 180, 0xF800},  // 16-bit count
                                   {"丙", 410, 200, 21},           {"1", 553, 200, 0xF800},
                                   {"战利金:250金", 440, 336, 0xF800}};
  const std::vector<PanelCall> texts = rec.Of("text");
  ASSERT_EQ(texts.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].text);
    EXPECT_EQ(texts[i].Name, lines[i].text);
    EXPECT_EQ(texts[i].X, lines[i].x);
    EXPECT_EQ(texts[i].Y, lines[i].y);
    EXPECT_EQ(texts[i].Colour, lines[i].colour);
    EXPECT_EQ(texts[i].Kind, 2);
  }
}

TEST_F(BattlePanelsTest, TheModeButtonShowsTheCommandBarsMode) {
  TBX_Fight& f = Panel();
  f.Tables[34].Enabled = 1;
  Tgk_CommandForm bar;
  Tgk_CommandForm* saved = CommandBar;
  // The button takes its mode from the command bar behind this global, so the test puts a bar of
  // its own there and gives the former one back at the end. The expected row is 33 * mode: 0, 33
  // and 66.
  CommandBar = &bar;
  for (uint8_t mode : {0, 1, 2}) {
    bar.BattleMode = mode;
    rec.Calls.clear();
    DrawCommandButtons(screen, f);
    const std::vector<PanelCall> button = rec.Of("picture", "m9_004");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].Top, 33 * mode);
  }
  CommandBar = saved;
}

// Both conditions have to hold at once: the mode on with id 0 or a neighbouring id listed is not
// enough, nor is the own id without the mode. With both, items 7 and 8 are the two staff entries
// and cancel moves from 7 to 9; otherwise the menu ends at 7 and later items are empty.
TEST_F(BattlePanelsTest, TheStaffItemsOfTheInnerForceMenuNeedGameMasterModeAndTheListedId) {
  TBX_Fight& f = Panel();
  struct Case {
    uint8_t gm;
    int32_t listed;
    bool staff;
  };
  for (const Case& c : {Case{0, kOwnId, false}, Case{1, 0, false}, Case{1, kOwnId + 1, false}, Case{1, kOwnId, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.gm) << " " << c.listed);
    GameMasterMode = c.gm;
    DebugLogIds[0] = c.listed;
    EXPECT_EQ(SubMenuItemText(f, 17, 7), c.staff ? "   菩提结界   " : "     取消     ");
    EXPECT_EQ(SubMenuItemText(f, 17, 8), c.staff ? "   大地之力   " : "");
    EXPECT_EQ(SubMenuItemText(f, 17, 9), c.staff ? "     取消     " : "");
  }
  // Both are globals that outlive the fixture, so they are put back to 0 for the tests that
  // follow.
  GameMasterMode = 0;
  DebugLogIds[0] = 0;
}

TEST_F(BattlePanelsTest, WhileStatusSixHoldsTheInnerForceItemsOneAndThreeToSixAreBlue) {
  TBX_Fight& f = Panel();
  f.CommandState.CommandMenuLevel = 2;
  f.CommandState.ChosenCommand = 17;
  f.Tables[17].X = 100;
  f.Tables[17].Y = 100;
  f.Tables[17].EntryCount = 7;
  // With every item from 1 to 6 allowed, whatever turns blue in the first half of the test does so
  // through the status value and not through the mask.
  InnerArt art(0x3F);  // the mask allows items 1..6
  f.Tables[17].Entries[1].ArtId = InnerArt::kId;
  f.Own().StatusValues[6] = 1;
  // The pointer rests on item 1: a blue item is not highlighted.
  f.MouseX = 150;
  // Y is 120, inside the first row, which covers 115 to 134.
  f.MouseY = 100 + 15 + 5;
  DrawCommandSubMenu(screen, f);
  const std::vector<PanelCall> items = rec.Of("text");
  ASSERT_EQ(items.size(), 7u);
  const int32_t expected[7] = {31, 0xFFE0, 31, 31, 31, 31, 0xFFE0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(items[i].Colour, expected[i]) << i + 1;
    EXPECT_EQ(items[i].Kind, 2) << i + 1;
  }
  // An art id of 9999 or more gives the mask 0: every item but the last is blue.
  f.Own().StatusValues[6] = 0;
  // This record would allow items 1 to 6. As they are all expected blue nevertheless, the limit on
  // the art id has to win over a record that could be found.
  art.Add(1001, 0x3F);  // the record of 100101's art
  f.Tables[17].Entries[1].ArtId = 100101;
  rec.Calls.clear();
  DrawCommandSubMenu(screen, f);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(rec.Of("text")[i].Colour, i < 6 ? 31 : 0xFFE0) << i + 1;
}

// ---- the information line -------------------------------------------------------------

TEST_F(BattlePanelsTest, AWinCountsDownAndShowsZeroFrom14001To15999Ms) {
  // The number drops just after each full second. The expected values fit 14 - (ms - 1) / 1000 in
  // whole numbers, held at 0: 14000 gives 14 - 13 = 1 and 14001 gives 14 - 14 = 0. At 15999 the
  // held 0 still shows.
  struct Case {
    int32_t ms;
    std::string text;
  };
  for (const Case& c : {Case{1001, "按键盘任何键离开战场 13 秒"}, Case{14000, "按键盘任何键离开战场 1 秒"},
                        Case{14001, "按键盘任何键离开战场 0 秒"}, Case{15999, "按键盘任何键离开战场 0 秒"}}) {
    SCOPED_TRACE(c.ms);
    TBX_Fight& f = Field(11);
    f.ResultCode = 22;
    f.WaitClock.Restart();
    clock.Advance(static_cast<uint64_t>(c.ms));
    rec.Calls.clear();
    DrawInfoLine(screen, f);
    const std::vector<std::string> texts = rec.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), c.text);
    // Within the countdown the result has to stay in place; drawing the line must not settle the
    // battle before 16000 ms.
    EXPECT_EQ(f.ResultCode, 22);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  // From 16000 ms on the function returns -1 instead of 0, which lets a caller tell a finished
  // countdown from its last displayed second.
  EXPECT_EQ(ResultCountdown(16000), -1);
  EXPECT_EQ(ResultCountdown(15999), 0);
}

// At exactly 1000 ms nothing at all is written, neither hint nor board; one millisecond later both
// appear. The gain on the board is the difference to the points at the start, 130 - 100 = 30, and
// the line below it shows the full 130.
TEST_F(BattlePanelsTest, TheLeaveHintWaitsASecondAndTheBoardShowsTheWinsGains) {
  TBX_Fight& f = Field(3);
  f.ResultCode = 22;
  f.WaitClock.Restart();
  role.LearningPoints = 130;
  f.LearnPointsAtStart = 100;
  clock.Advance(1000);
  DrawInfoLine(screen, f);
  EXPECT_TRUE(rec.Texts().empty());
  clock.Advance(1);
  DrawInfoLine(screen, f);
  const std::vector<std::string> texts = rec.Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "得到学点: 30");
  EXPECT_EQ(texts[1], "累积学点: 130");
  EXPECT_EQ(texts[3], "按键盘任何键离开战场 13 秒");
  EXPECT_EQ(rec.Of("picture", "Table6a").size(), 2u);
  // With the mouse on the banner the hint asks for a click.
  f.MouseX = 400;
  f.MouseY = 10;
  rec.Calls.clear();
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts().back(), "点选滑鼠左键离开战场 13 秒");
  EXPECT_EQ(rec.Of("picture", "Table5a").size(), 1u);
  // A loss has no countdown: three spaces ahead of the hint.
  f.ResultCode = 1;
  rec.Calls.clear();
  // Takes the pointer off the banner again, so that the hint is back to asking for a key.
  f.MouseX = 0;
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts().back(), "   按键盘任何键离开战场 ");
}

// One millisecond beyond the longest wait of the countdown test. The text still reads 0 although
// ResultCountdown gives -1 here, so the -1 must not reach the screen.
TEST_F(BattlePanelsTest, SixteenSecondsAfterAWinTheJudgementRunsAndTheTextShowsZero) {
  TBX_Fight& f = Field(3);
  f.ResultCode = 22;
  f.WaitClock.Restart();
  clock.Advance(16000);
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts().back(), "按键盘任何键离开战场 0 秒");
  EXPECT_EQ(f.JudgeNow, 0) << "the judgement ran";
}

// Every check compares the whole list of texts, so nothing else may be written for a spectator. On
// map 17050 the plain text replaces the hints even with the pointer still resting on the banner.
TEST_F(BattlePanelsTest, ASpectatorSeesTheF11HintUntilTheMouseRestsOnTheBanner) {
  TBX_Fight& f = Field(3);
  f.ViewMode = 6;
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"  按<F11> 键结束观战 "});
  f.MouseX = 316;
  f.MouseY = 6;
  rec.Calls.clear();
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{" 点选滑鼠左键离开战场"});
  scene.MapNumber = 17050;
  rec.Calls.clear();
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"观战"});
}

TEST_F(BattlePanelsTest, TheSiegeCountdownNamesItsKindAndStopsAtZero) {
  TBX_Fight& f = Field(5);
  f.CountdownRunning = 1;
  f.CountdownKind = 1;
  f.WaitClock.Restart();
  clock.Advance(2500);
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts().back(), "总坛攻防战再过 9 秒即将结束");
  // The wait clock is not restarted, so the next draw comes 22500 ms after the start. By then the
  // count has to stay at 0 and not go negative, and the destroyed beast changes the words in front
  // of it.
  f.HolyBeastDestroyed = 1;
  clock.Advance(20000);
  rec.Calls.clear();
  DrawInfoLine(screen, f);
  EXPECT_EQ(rec.Texts().back(), "圣兽毁灭,总坛攻防战结束 0 秒");
}

// The group formation read-out: the forming formation's banner with the
// steps still missing, the formed one's picture and the last one's.
TEST_F(BattlePanelsTest, TheGroupFormationShowsWhileFormingAndOnceFormed) {
  TBX_Fight& f = Field(3);
  Human& own = f.People[0];
  // The rows cover no formation, one that is forming, one that is formed and only a past one. In
  // the second row progress 3 yields two pictures: Twelve12 at 670, 96 wide, and numbered19 at
  // 770, 20 wide. Names, places and widths are compared as whole lists, so an extra or missing
  // picture fails too.
  struct Case {
    int32_t formation;
    uint8_t formed, progress, last;
    std::vector<std::string> names;
    std::vector<int32_t> xs, widths;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {}, {}, {}},
      {411900, 0, 3, 0, {"Twelve12", "numbered19"}, {670, 770}, {96, 20}},
      {411900, 1, 3, 0, {"numbered1"}, {560}, {240}},
      {0, 0, 0, 2, {"numbered14"}, {610}, {240}},
  };
  for (const Case& c : cases) {
    own.GroupFormation = c.formation;
    own.FormationFormed = c.formed;
    own.FormationProgress = c.progress;
    own.LastGroupFormation = c.last;
    rec.Calls.clear();
    DrawInfoLine(screen, f);
    std::vector<std::string> names;
    std::vector<int32_t> xs, widths;
    for (const PanelCall& p : rec.Of("picture")) {
      names.push_back(p.Name);
      xs.push_back(p.X);
      widths.push_back(p.Width);
    }
    EXPECT_EQ(names, c.names) << c.formation << "/" << int(c.formed) << "/" << int(c.last);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(widths, c.widths);
  }
}

// ---- cell marks and the hovered cell ---------------------------------------------------

// The supply points of maps 1750 and 1751 carry their label 20 pixels in.
TEST_F(BattlePanelsTest, TheSupplyPointsOfTheLootMapsCarryTheirLabel) {
  TBX_Fight& f = Field(3);
  f.GridExtent = 70;
  for (int32_t r = 0; r <= 70; ++r)
    for (int32_t c = 0; c <= 70; ++c) {
      // Only the nine cells around (38, 67) get a place on the screen; the rest lie at -5000 and
      // should draw nothing. A mark on a wrong cell nearby would still show up and raise the count
      // above 1.
      const bool near = r >= 37 && r <= 39 && c >= 66 && c <= 68;
      f.Cell(r, c).FieldX = near ? 300 + 10 * (c - 66) : -5000;
      f.Cell(r, c).FieldY = near ? 200 + 10 * (r - 37) : -5000;
    }
  for (const int32_t map : {1750, 1751, 1752}) {
    scene.MapNumber = map;
    rec.Calls.clear();
    DrawCellMarks(screen, f);
    const bool supply = map != 1752;
    const std::vector<PanelCall> marks = rec.Of("picture", "Chip2");
    ASSERT_EQ(marks.size(), supply ? 1u : 0u) << map;
    ASSERT_EQ(rec.Texts(), supply ? std::vector<std::string>{"补给点"} : std::vector<std::string>{}) << map;
    if (!supply) continue;
    // The test itself sets only FieldX and FieldY. CellX and CellY are read after the draw, and
    // the label and mark are compared with them.
    const FieldGridCell& cell = f.Cell(38, 67);
    EXPECT_EQ(marks[0].Column, 7);
    EXPECT_EQ(marks[0].X, cell.CellX - 1);
    EXPECT_EQ(rec.Of("text")[0].X, cell.CellX + 20);
    EXPECT_EQ(rec.Of("text")[0].Y, cell.CellY + 10);
  }
  scene.MapNumber = 0;
}

// A move mark comes from the Chip2g sheet and a target mark from column 4 of Chip2. The marks are
// left set from step to step, so each later draw also shows how a new mark gets on with the older
// ones.
TEST_F(BattlePanelsTest, MoveAndTargetMarksAndTheCtrlGrid) {
  TBX_Fight& f = Field(3);
  f.Cell(1, 1).MoveMark = 1;
  f.Cell(3, 3).TargetMark = 1;
  DrawCellMarks(screen, f);
  ASSERT_EQ(rec.Of("picture", "Chip2g").size(), 1u);
  EXPECT_EQ(rec.Of("picture", "Chip2g")[0].Y, f.Cell(1, 1).CellY + 1);
  const std::vector<PanelCall> chips = rec.Of("picture", "Chip2");
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0].Column, 4);
  // The pending area attack marks 7 one pixel to the left instead.
  f.CommandState.OwnActionMode() = 2;
  // Cell (3, 3) now carries a target mark and an area mark at once. One Chip2 picture is expected,
  // in column 7, so the area mark takes the place of the target mark and is not drawn on top of
  // it.
  f.Cell(3, 3).AreaMark = 1;
  rec.Calls.clear();
  DrawCellMarks(screen, f);
  ASSERT_EQ(rec.Of("picture", "Chip2").size(), 1u);
  EXPECT_EQ(rec.Of("picture", "Chip2")[0].Column, 7);
  EXPECT_EQ(rec.Of("picture", "Chip2")[0].X, f.Cell(3, 3).CellX - 1);
  // Ctrl shows the grid on every walkable cell.
  f.CtrlHeld = 1;
  f.Walk(0, 0).Walkable = f.Walk(4, 4).Walkable = 1;
  rec.Calls.clear();
  DrawCellMarks(screen, f);
  int32_t grid = 0;
  // A source row of 49 tells the grid tiles from the mark still lying on (3, 3). Two tiles match
  // the two cells made walkable just above.
  for (const PanelCall& c : rec.Of("picture", "Chip2")) grid += c.Top == 49 ? 1 : 0;
  EXPECT_EQ(grid, 2);
}

TEST_F(BattlePanelsTest, InKind11TheGoalCellsCarryTheirLabelAndTheirNeighboursThePlainMark) {
  TBX_Fight& f = Field(11);
  f.GridExtent = 90;
  // Only the first goal's block lies on the screen.
  for (int32_t r = 0; r <= 90; ++r)
    for (int32_t c = 0; c <= 90; ++c) {
      // A block of five by five cells, rows 24 to 28 and columns 64 to 68, large enough for the
      // goal and its surroundings. Of its 25 cells one carries the labelled mark and nine plain
      // marks are drawn; the remaining cells are off the screen.
      const bool block = r >= 24 && r <= 28 && c >= 64 && c <= 68;
      f.Cell(r, c).FieldX = block ? 300 + 10 * (c - 64) : -5000;
      f.Cell(r, c).FieldY = block ? 200 + 10 * (r - 24) : -5000;
    }
  DrawCellMarks(screen, f);
  int32_t goals = 0, plain = 0;
  for (const PanelCall& c : rec.Of("picture", "Chip2")) {
    goals += c.Column == 7 ? 1 : 0;
    plain += c.Column == 4 ? 1 : 0;
  }
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(plain, 9);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"终点"});
}

TEST_F(BattlePanelsTest, AnAreaMarkerOfRadiusTwoMarks25Cells) {
  TBX_Fight& f = Field(14);
  // Enters images under the three sheet names in the screen's picture store, which owns them from
  // here on.
  for (const char* name : {"twelve_5", "twelve_6", "twelve_7"})
    screen.Pictures.ByName[name] = std::make_unique<TMyImage>(name, 0);
  // The marker's frame picks the sheet and its cell.
  struct Case {
    int32_t frame;
    const char* sheet;
    int32_t cell;
  };
  // Frames are numbered through across the sheets: twelve_5 takes 0 to 11, twelve_6 12 to 21 and
  // twelve_7 starts at 22. The cell is the frame less the sheet's first frame, so 21 gives 21 - 12
  // = 9 and 41 gives 41 - 22 = 19.
  const Case cases[] = {{0, "twelve_5", 0}, {11, "twelve_5", 11}, {12, "twelve_6", 0},
                        {21, "twelve_6", 9},  {22, "twelve_7", 0},  {41, "twelve_7", 19}};
  for (const Case& c : cases) {
    // The last four values are column, row, radius and frame. Radius 2 around (2, 2) spans rows
    // and columns 0 to 4, which is the whole field of 25 cells, so the first picture belongs to
    // cell (0, 0). The centre sprite is drawn once, not per cell.
    screen.MapMarkers[0] = BattleMapMarker{60267, 0, 0, 2, 2, 2, c.frame};
    rec.Calls.clear();
    DrawCellMarks(screen, f);
    const std::vector<PanelCall> frames = rec.Of("picture", c.sheet);
    ASSERT_EQ(frames.size(), 25u) << c.frame;
    EXPECT_EQ(frames[0].Column, c.cell) << c.frame;
    EXPECT_EQ(frames[0].X, f.Cell(0, 0).CellX - 50);
    EXPECT_EQ(frames[0].Y, f.Cell(0, 0).CellY - 380);
    ASSERT_EQ(rec.Of("sprite", "41132").size(), 1u);
    EXPECT_EQ(rec.Of("sprite", "41132")[0].X, f.Cell(2, 2).CellX + 46);
  }
  // Record 3 marks its area with its own centre sprite; records 2, 4 and 5
  // put a sprite on their one cell; a marker with no column or row, or of
  // another kind in its record, marks nothing.
  screen.MapMarkers[0] = BattleMapMarker{60267, 0, 0, 0, 2, 2};
  // Column comes before row: 1, 3 lands on Cell(3, 1). The place in MapMarkers matters as well as
  // the kind, as each record has its own sprite.
  screen.MapMarkers[1] = BattleMapMarker{60269, 0, 0, 1, 3, 0};
  // Radius 1 around (3, 3) covers rows and columns 2 to 4, nine cells. Frame 12 is the first cell
  // of twelve_6, hence the nine pictures from that sheet and none from twelve_5.
  screen.MapMarkers[2] = BattleMapMarker{60270, 0, 0, 3, 3, 1, 12};
  screen.MapMarkers[3] = BattleMapMarker{60271, 0, 0, 4, 0, 0};
  screen.MapMarkers[4] = BattleMapMarker{60270, 0, 0, 0, 0, 0};
  rec.Calls.clear();
  DrawCellMarks(screen, f);
  screen.MapMarkers.fill(BattleMapMarker{});
  EXPECT_EQ(rec.Of("picture", "twelve_5").size(), 0u);
  EXPECT_EQ(rec.Of("picture", "twelve_6").size(), 9u);
  ASSERT_EQ(rec.Of("sprite", "41182").size(), 1u);
  EXPECT_EQ(rec.Of("sprite", "41182")[0].X, f.Cell(3, 3).CellX + 46);
  ASSERT_EQ(rec.Of("sprite", "41057").size(), 1u);
  EXPECT_EQ(rec.Of("sprite", "41057")[0].X, f.Cell(3, 1).CellX + 46);
  ASSERT_EQ(rec.Of("sprite", "44070").size(), 1u);
  EXPECT_EQ(rec.Of("sprite", "44070")[0].X, f.Cell(0, 4).CellX + 56);
  EXPECT_EQ(rec.Of("sprite", "44070")[0].Y, f.Cell(0, 4).CellY + 10);
}

TEST_F(BattlePanelsTest, ThePendingCommandsItemShowsOnTheCellsOfItsArea) {
  struct Case {
    const char* what;
    std::function<void(TBX_Fight&)> change;
    size_t icons;
  };
  // Each row starts from the same drawable set-up and changes one thing. The musket row shows that
  // an aimed gun does not suppress the icon; the rows after it each remove a condition the icon
  // needs.
  const Case cases[] = {
      {"the two area cells", [](TBX_Fight&) {}, 2},
      {"an aimed musket keeps the icon", [](TBX_Fight& g) { g.Own().WeaponItemId = 14901, g.Own().GunAimed = 1; }, 2},
      {"no item", [](TBX_Fight& g) { g.TargetItemId = 0; }, 0},
      {"another fighter in slot 0", [](TBX_Fight& g) { g.Own().CharId += 1; }, 0},
      {"the own fighter is down", [](TBX_Fight& g) { g.Own().Down = 1; }, 0},
      {"an action runs", [](TBX_Fight& g) { g.Own().ActionCode = 3; }, 0},
      {"a command without an area", [](TBX_Fight& g) { g.CommandState.OwnActionMode() = 1; }, 0},
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(3);
    Human& own = f.Own();
    own.CharId = BattleOwnCharId();
    own.Down = 0;
    own.ActionCode = 0;
    own.WeaponItemId = 0;
    own.GunAimed = 0;
    f.CommandState.OwnActionMode() = 5;
    f.TargetItemId = 58031;
    // Two cells next to each other in column 3. The marks are drawn row by row, so the first icon
    // belongs to (1, 3).
    f.Cell(1, 3).AreaMark = f.Cell(2, 3).AreaMark = 1;
    c.change(f);
    rec.Calls.clear();
    DrawCellMarks(screen, f);
    const std::vector<PanelCall> icons = rec.Of("icon");
    ASSERT_EQ(icons.size(), c.icons) << c.what;
    if (!icons.empty()) {
      EXPECT_EQ(icons[0].Name, "58031");
      EXPECT_EQ(icons[0].X, f.Cell(1, 3).CellX + 29) << c.what;
      EXPECT_EQ(icons[0].Y, f.Cell(1, 3).CellY) << c.what;
    }
  }
}

TEST_F(BattlePanelsTest, TheHoveredCellShowsItsFrameAndItsItemWhileNoMoveWaits) {
  // Four steps on one fight: a cell that is not walkable shows nothing, a walkable one its frame,
  // a waiting move hides it, and the own cell is an exception to that.
  TBX_Fight& f = Field(3);
  f.HoverRow = 1;
  f.HoverColumn = 2;
  DrawHoveredCell(screen, f);
  EXPECT_TRUE(rec.Calls.empty()) << "not walkable";
  f.Walk(1, 2).Walkable = 1;
  DrawHoveredCell(screen, f);
  ASSERT_EQ(rec.Of("picture", "Chip2").size(), 1u);
  EXPECT_EQ(rec.Of("picture", "Chip2")[0].Column, 5);
  f.MoveRequested = 1;
  rec.Calls.clear();
  DrawHoveredCell(screen, f);
  EXPECT_TRUE(rec.Calls.empty());
  // The own fighter's cell as placed by Field(). The frame is expected here although the move
  // still waits and the test has not marked this cell walkable.
  f.HoverRow = f.HoverColumn = 2;
  DrawHoveredCell(screen, f);
  ASSERT_EQ(rec.Of("picture", "Chip2").size(), 1u);
  EXPECT_EQ(rec.Of("picture", "Chip2")[0].Column, 5);
  EXPECT_EQ(rec.Of("picture", "Chip2")[0].Top, 49);
}

// The marker lists mark only the cells of their markers in use: a list's
// records past its count lie cleared at (0, 0) and mark nothing there.
TEST_F(BattlePanelsTest, OnlyAMarkerInUseMarksItsCell) {
  // The first row leaves both lists empty and expects no numbered picture; the other two put a
  // marker into one list each and expect exactly one picture.
  struct Case {
    int32_t number;
    int32_t list;  // 0: the lists stay empty
    int32_t id;
    const char* picture;  // drawn on cell (1, 3); nothing on (0, 0)
  };
  const Case cases[] = {
      {1736603, 0, 0, ""},
      {1736603, 1, 0, "numbered5"},
      {1739700, 2, 4, "numbered4"},
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(14, c.number);
    // The marker goes to column 3 and row 1, which is Cell(1, 3) in the checks below.
    if (c.list != 0) UpdateBattleMarkers(f, c.list, 3, 1, c.id, 0);
    // Shows that a search by place alone does hit something at (0, 0) once list 1 is in use. The
    // draw must therefore go by the number of markers in use, or cell (0, 0) would be marked as
    // well.
    ASSERT_GE(FindMarker(f, 1, 0, 0), c.list == 1 ? 1 : 0) << "cleared records lie at (0, 0)";
    rec.Calls.clear();
    DrawCellMarks(screen, f);
    std::vector<std::string> numbered;
    for (const PanelCall& p : rec.Of("picture"))
      if (p.Name.rfind("numbered", 0) == 0) {
        // Only names that begin with "numbered" get here, so other pictures of the draw do not
        // disturb the comparison with the expected list.
        numbered.push_back(p.Name);
        EXPECT_EQ(p.X, f.Cell(1, 3).CellX) << c.number << "/" << c.list;
        EXPECT_EQ(p.Y, f.Cell(1, 3).CellY) << c.number << "/" << c.list;
      }
    EXPECT_EQ(numbered, *c.picture != 0 ? std::vector<std::string>{c.picture} : std::vector<std::string>{})
        << c.number << "/" << c.list;
  }
}

// ---- the talk panel --------------------------------------------------------------------

TEST_F(BattlePanelsTest, TheTalkPanelShowsOnlyInStoryKindsWhileTheStoryShows) {
  // Kind 4 stays silent with the story showing, and kind 6 stays silent without it; only kind 6
  // with the story showing draws. The speaker id is set just before the last step, as the two
  // silent ones never get to it.
  TBX_Fight& f = Field(4);
  screen.StoryShowing = 1;
  DrawTalkPanel(screen, f);
  EXPECT_TRUE(rec.Calls.empty());
  f.BattleKind = 6;
  screen.StoryShowing = 0;
  DrawTalkPanel(screen, f);
  EXPECT_TRUE(rec.Calls.empty());
  screen.StoryShowing = 1;
  f.StoryLines[0].SpeakerKindId = 65535;
  DrawTalkPanel(screen, f);
  ASSERT_FALSE(rec.Of("picture", "TalkWin1").empty());
  EXPECT_EQ(rec.Of("picture", "TalkWin1")[0].Y, 460);
  ASSERT_EQ(rec.Of("portrait").size(), 1u);
  EXPECT_EQ(rec.Of("portrait")[0].Kind, 2) << "no known speaker: the own face";
  ASSERT_EQ(rec.Of("text").size(), 2u);
  EXPECT_EQ(rec.Of("text")[0].X, 220);
  EXPECT_EQ(rec.Of("text")[0].Y, 500);
}

// The talk panel's portrait by the speaker: the player's kind shows the own
// figure, an NPC its portrait picture or else its sprite, anyone else (and
// the one line 50475, still under the NPC's name) the own face, whose
// number counts from 128 for the second sex.
TEST_F(BattlePanelsTest, TheTalkPanelsPortraitFollowsTheSpeaker) {
  // The NPC table and its count are global, so the five records and the count are copied here and
  // put back at the end of the test. Entries are used from index 1, which makes a count of 4 cover
  // indices 1 to 4.
  const uint16_t savedCount = NpcCount;
  const std::array<NpcRecord, 5> saved = {NpcTable[0], NpcTable[1], NpcTable[2], NpcTable[3], NpcTable[4]};
  NpcCount = 4;
  NpcTable[1].SetId(38520);
  NpcTable[1].SetName("玩家");
  NpcTable[2].SetId(40001);
  NpcTable[2].SetName("师父");
  NpcTable[2].SetPortrait(7);
  NpcTable[3].SetId(40002);
  NpcTable[3].SetName("木人");
  NpcTable[3].SetPortrait(0);
  // Portrait 0 together with a figure: this NPC has no portrait picture, so the case expects its
  // sprite, portrait kind 1 with the value 1201.
  NpcTable[3].SetFigure(1201);
  // A known NPC without a name still speaks as itself: its name is empty.
  NpcTable[4].SetId(40003);
  NpcTable[4].SetName("");
  NpcTable[4].SetPortrait(8);
  // One row for each way to choose the portrait. Kind 0 is the own figure, 1 an NPC's sprite and 2
  // the own face. Speaker 40001 appears twice: with text 50475 the face changes to the player's
  // own while the name in front of the colon stays the NPC's. In the row with sex 2 the stored
  // figure 130 becomes face 3, as 128 counts as the first.
  struct Case {
    uint16_t speaker;
    int32_t textId;
    uint8_t sex, figure;
    const char* what;   // "portrait" or "picture"
    int32_t kind;       // the portrait's kind
    std::string value;  // the portrait's value or the picture's name
    int32_t x, y;
    const char* name;   // the speaker's name written before ":"
  };
  const Case cases[] = {
      {38520, 1, 1, 3, "portrait", 0, "9", 60, 570, "我"},
      {40001, 1, 1, 3, "picture", 0, "f7", 0, 400, "师父"},
      {40002, 1, 1, 3, "portrait", 1, "1201", 60, 570, "木人"},
      {40001, 50475, 1, 3, "portrait", 2, "3", 0, 400, "师父"},
      {39999, 1, 1, 3, "portrait", 2, "3", 0, 400, "我"},
      {65535, 1, 2, 130, "portrait", 2, "3", 0, 400, "我"},
      {40003, 1, 1, 3, "picture", 0, "f8", 0, 400, ""},
  };
  TBX_Fight& f = Field(3);
  // Differs on purpose from the role's figure of 3, so the value tells whether the fighter's
  // figure or the role's face was drawn.
  f.Own().Figure = 9;
  Tgk_PlayerManager players;
  PlayerRoster = &players;
  struct Unset {
    // Declared after players and therefore destroyed before it: the global pointer is cleared
    // while the roster still exists, also when a failed ASSERT leaves the test early.
    ~Unset() { PlayerRoster = nullptr; }
  } unset;
  players.AddPlayer(kOwnId);
  roster.OwnCharacter().SetName("我");
  screen.StoryShowing = 1;
  for (const Case& c : cases) {
    f.StoryLines[0].SpeakerKindId = c.speaker;
    f.StoryLines[0].TextId = c.textId;
    role.Sex = c.sex;
    role.Figure = c.figure;
    rec.Calls.clear();
    DrawTalkPanel(screen, f);
    const std::vector<PanelCall> shown =
        std::string(c.what) == "picture" ? rec.Of("picture", c.value) : rec.Of("portrait");
    ASSERT_EQ(shown.size(), 1u) << c.speaker << "/" << c.textId;
    if (std::string(c.what) == "portrait") {
      EXPECT_EQ(shown[0].Kind, c.kind) << c.speaker;
      EXPECT_EQ(shown[0].Name, c.value) << c.speaker;
    } else {
      // An NPC with a picture must not get a drawn portrait on top of it.
      EXPECT_TRUE(rec.Of("portrait").empty()) << c.speaker;
    }
    EXPECT_EQ(shown[0].X, c.x) << c.speaker;
    EXPECT_EQ(shown[0].Y, c.y) << c.speaker;
    ASSERT_FALSE(rec.Texts().empty());
    EXPECT_EQ(rec.Texts()[0], std::string(c.name) + ":") << c.speaker;
    // The line's text starts ten pixels per byte of the name further right.
    ASSERT_EQ(rec.Of("text").size(), 2u);
    // A name of four bytes puts the line at 220 + 40 = 260. The nameless NPC leaves it at 220,
    // with only the colon written as its name.
    EXPECT_EQ(rec.Of("text")[1].X, 220 + 10 * static_cast<int32_t>(std::string(c.name).size()));
  }
  for (size_t i = 0; i < saved.size(); ++i) NpcTable[i] = saved[i];
  NpcCount = savedCount;
}

}  // namespace
