// Cases for the battle number drawer: picture digits, signs and colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bx_fighter_draw.h"
#include "battle_fixture.h"
#include "stage/gk_gameset.h"

namespace {

class NumberCellSink : public BattleDrawSink {
 public:
  struct Cell {
    std::string What, Name;
    int32_t X = 0, Y = 0, Top = 0, W = 0, H = 0, Colour = 0;
  };
  std::vector<Cell> Calls;
  NumberCellSink() { SetBattleDrawSink(this); }
  ~NumberCellSink() override { SetBattleDrawSink(nullptr); }
  void Picture(TMyImage*, std::string_view name, int32_t row, int32_t column, int32_t ox, int32_t oy, int32_t w,
               int32_t h, int32_t x, int32_t y, int32_t, int32_t) override {
    (void)column;
    (void)ox;
    Calls.push_back({"picture", std::string(name), x, y, oy + row * h, w, h, 0});
  }
  void Text(int32_t, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t) override {
    Calls.push_back({"text", std::string(text), x, y, 0, 0, 0, colour});
  }
};

class BattleNumberCases : public BattleTest {
 protected:
  BattleNumberCases() {
    settings.SpecialOptions[Tgk_GameSet::BattleNumbersOption] = 1;
    GameSettings = &settings;
  }
  ~BattleNumberCases() override { GameSettings = nullptr; }
  Tgk_GameSet settings;
  NumberCellSink sink;
};

// Every colour set's text colour; sets outside 1..14 give 0.
TEST_F(BattleNumberCases, ColourSetsGiveTheirTextColours) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {3, 0x07E0}, {9, 0x07E0},  {4, 0xF800},  {7, 0xF800},  {14, 0xF800}, {5, 0xFFE0}, {8, 0xFFE0}, {6, 0x001F},
      {10, 0x001F}, {11, 0xFFFF}, {12, 0xFFFF}, {13, 0xFFFF}, {1, 0},      {2, 0},      {0, 0},      {15, 0},
      {-1, 0}};
  for (const auto& [set, colour] : cases) {
    SCOPED_TRACE(set);
    EXPECT_EQ(NumberColour(set), colour);
    sink.Calls.clear();
    DrawNumber(100, 50, 1, "", set);
    ASSERT_EQ(sink.Calls.size(), 1u);
    EXPECT_EQ(sink.Calls[0].Colour, colour);
  }
}

// Text mode: the start moves by 21 - 4n for sets 3 and 9, 13 - 4n otherwise;
// each character i (1-based) at x + 10i; kind 100 keeps "@" as "-".
TEST_F(BattleNumberCases, TextModeStartsAndSpacesCharacters) {
  struct Case {
    int32_t kind;
    const char* text;
    int32_t set;
    std::vector<std::string> drawn;
    std::vector<int32_t> xs;
  };
  const std::vector<Case> cases = {
      {0, "1234", 9, {"1", "2", "3", "4"}, {100 + 21 - 12 + 10, 100 + 21 - 12 + 20, 100 + 21 - 12 + 30, 100 + 21 - 12 + 40}},
      {0, "5", 7, {"5"}, {100 + 13 + 10}},
      {100, "@@1", 6, {"-", "-", "1"}, {100 + 13 - 8 + 10, 100 + 13 - 8 + 20, 100 + 13 - 8 + 30}},
      {1, "", 14, {"+"}, {126}},
      {2, "whatever", 4, {"Miss"}, {104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sink.Calls.clear();
    DrawNumber(100, 50, c.kind, c.text, c.set);
    std::vector<std::string> drawn;
    std::vector<int32_t> xs;
    for (const auto& call : sink.Calls) {
      drawn.push_back(call.Name);
      xs.push_back(call.X);
      EXPECT_EQ(call.Y, 50);
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(xs, c.xs);
  }
}

// Picture mode: no start shift; digit d is the cell at rows 30 + 15d of the
// set's picture, the plus sign rows 0..14, the minus 15..29; kind 0 drops a
// leading minus; kind 2 draws the whole picture at the point.
TEST_F(BattleNumberCases, PictureModeDrawsTheCellsOfTheSetsPicture) {
  settings.PictureDigits = 1;
  struct Case {
    int32_t kind;
    const char* text;
    int32_t set;
    std::vector<int32_t> tops;
    std::vector<int32_t> xs;
  };
  const std::vector<Case> cases = {
      {0, "-57", 5, {30 + 75, 30 + 105}, {115, 130}},
      {100, "@09", 5, {15, 30, 30 + 135}, {115, 130, 145}},
      {0, "8", 3, {30 + 120}, {115}},
      {1, "", 5, {0}, {100}},
      {1, "x", 5, {15}, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sink.Calls.clear();
    DrawNumber(100, 50, c.kind, c.text, c.set);
    std::vector<int32_t> tops, xs;
    for (const auto& call : sink.Calls) {
      EXPECT_EQ(call.What, "picture");
      EXPECT_EQ(call.Name, "digits" + std::to_string(c.set));
      EXPECT_EQ(call.Y, 50);
      EXPECT_EQ(call.W, 15);
      EXPECT_EQ(call.H, 15);
      tops.push_back(call.Top);
      xs.push_back(call.X);
    }
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(xs, c.xs);
  }
  sink.Calls.clear();
  DrawNumber(100, 50, 2, "", 13);
  ASSERT_EQ(sink.Calls.size(), 1u);
  EXPECT_EQ(sink.Calls[0].Name, "digits13");
  EXPECT_EQ(sink.Calls[0].X, 100);
  EXPECT_EQ(sink.Calls[0].Y, 50);
  sink.Calls.clear();
  DrawNumber(100, 50, 5, "12", 5);
  EXPECT_TRUE(sink.Calls.empty());
  settings.SpecialOptions[Tgk_GameSet::BattleNumbersOption] = 0;
  DrawNumber(100, 50, 1, "", 5);
  DrawNumber(100, 50, 2, "", 13);
  EXPECT_TRUE(sink.Calls.empty());
}

class BattleLabelCases : public BattleTest {
 protected:
  NumberCellSink sink;
  std::vector<NumberCellSink::Cell> TextsNamed(const std::string& name) const {
    std::vector<NumberCellSink::Cell> out;
    for (const auto& c : sink.Calls) {
      if (c.What == "text" && c.Name == name) { out.push_back(c); }
    }
    return out;
  }
};

// The own hidden fighter reads "隐身中" in blue at (ax - 20, ly - 35); a
// person in kind 26 is "蒙面人" at (ax - 24, ly - 131); the imp of an owner
// is the owner's name followed by "的小鬼", centred at ly - 131.
TEST_F(BattleLabelCases, HiddenMaskedAndImpLabels) {
  TBX_Fight& f = Start(3);
  f.FighterLimit = 10;
  f.ViewX = f.ViewY = 0;
  Human& own = f.Own();
  own.PosX = 200;
  own.PosY = 150;
  own.ShortName.Set("甲");
  own.Hidden = 1;
  f.RebuildFighterIndex();
  screen.DrawFighterStatus();
  auto hidden = TextsNamed("隐身中");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].X, 330 - 20);
  EXPECT_EQ(hidden[0].Y, 250 - 35);
  EXPECT_EQ(hidden[0].Colour, 0x001F);

  own.Hidden = 0;
  Human& imp = Npc(0, 45030, 1);
  imp.PosX = 400;
  imp.PosY = 150;
  imp.ShortName.Set("鬼");
  imp.MasterSlot = 0;
  f.RebuildFighterIndex();
  sink.Calls.clear();
  screen.DrawFighterStatus();
  const std::string impName = std::string("甲") + "的" + "小鬼";
  auto label = TextsNamed(impName);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].X, 530 - 4 * static_cast<int32_t>(impName.size()));
  EXPECT_EQ(label[0].Y, 250 - 131);

  TBX_Fight& g = Start(26);
  g.FighterLimit = 10;
  g.ViewX = g.ViewY = 0;
  g.Own().PosX = 200;
  g.Own().PosY = 150;
  g.Own().ShortName.Set("甲");
  g.RebuildFighterIndex();
  sink.Calls.clear();
  screen.DrawFighterStatus();
  auto masked = TextsNamed("蒙面人");
  ASSERT_EQ(masked.size(), 1u);
  EXPECT_EQ(masked[0].X, 330 - 24);
  EXPECT_EQ(masked[0].Y, 250 - 131);
}

// A fighter's depth in the draw list is its field y plus 100 in kinds 4 and
// 9, plus 90 in kinds 5, 11, 13, 15 (and 12 on battles 9601..9603), plus 143
// otherwise; its x is the field x.
TEST_F(BattleLabelCases, FighterDepthsFollowTheBattleKind) {
  struct Case {
    uint8_t kind;
    int32_t number;
    int32_t offset;
  };
  const std::vector<Case> cases = {{3, 1000, 143}, {4, 1000, 100}, {9, 1000, 100}, {5, 1000, 90}, {11, 1000, 90},
                                   {15, 1000, 90}, {12, 9601, 90},  {12, 9603, 90},  {12, 9604, 143}, {1, 1000, 143}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.number));
    TBX_Fight& f = Start(c.kind, c.number);
    f.FighterLimit = 1;
    f.ViewX = 7;
    f.ViewY = 3;
    f.DrawTable[0].InUse = 1;
    f.DrawTable[0].PosX = 40;
    f.DrawTable[0].PosY = 200;
    screen.SceneElements.clear();
    f.DrawListCount = 0;
    screen.BuildDrawList();
    int found = 0;
    for (const auto& e : f.DrawList) {
      if (e.Id == 0) {
        ++found;
        EXPECT_EQ(e.Depth, 203 + c.offset);
        EXPECT_EQ(e.X, 47);
      }
    }
    EXPECT_EQ(found, 1);
  }
}

// Duel kinds show a score panel: camp 1 at x 650 (name yellow), camp 2 at
// x 30 (name orange), the points followed by " " and "分" in white one line
// lower (y 22).
TEST_F(BattleLabelCases, DuelKindsShowTheScorePanelByCamp) {
  for (const uint8_t kind : {uint8_t{6}, uint8_t{10}, uint8_t{18}, uint8_t{32}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBX_Fight& f = Start(kind);
    f.FighterLimit = 10;
    f.ViewX = f.ViewY = 0;
    f.Own().PosX = 200;
    f.Own().PosY = 150;
    f.Own().ShortName.Set("甲");
    f.Own().StatusMark = 12;
    Human& other = Npc(0, 9001, 2);
    other.PosX = 300;
    other.PosY = 150;
    other.ShortName.Set("乙");
    other.StatusMark = 7;
    f.RebuildFighterIndex();
    sink.Calls.clear();
    screen.DrawFighterStatus();
    struct Want {
      std::string text;
      int32_t x, y, colour;
    };
    for (const Want& w : {Want{"甲", 650, 10, 0xFFE0}, Want{"12 分", 650, 22, 0xFFFF}, Want{"乙", 30, 10, 0xFC00},
                          Want{"7 分", 30, 22, 0xFFFF}}) {
      SCOPED_TRACE(w.text);
      bool seen = false;
      for (const auto& c : TextsNamed(w.text)) {
        if (c.X == w.x && c.Y == w.y) {
          seen = true;
          EXPECT_EQ(c.Colour, w.colour);
        }
      }
      EXPECT_TRUE(seen);
    }
  }
}

}  // namespace
