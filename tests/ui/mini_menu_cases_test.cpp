// More cases for the talk panel of the mini menu set: the relay's position
// handling, presses near the answers, the hidden list, reopening, and what
// the panel draws for the NPC (portrait or figure, name, texts).
#include <gtest/gtest.h>

#include <vector>

#include "res/npc_table.h"
#include "ui/mini_menu.h"
#include "ui_fixture.h"
#include "world/gk_scenectrl.h"

namespace {

class MiniMenuCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    CreateMiniMenu();
    GameScene->MapNumber = 2000;
  }
  void TearDown() override {
    FreeMiniMenu();
    MiniMenuDrawFigure = nullptr;
    WidgetTextObserver = nullptr;
    NpcTable[1] = NpcRecord{};
    NpcIdIndex[TTalk::kNpcId] = 0;
    UiFixture::TearDown();
  }
  TTalk& Talk() { return MiniMenu->Talk; }
  void At(int32_t x, int32_t y) {
    MiniMenuInput->MouseX = x;
    MiniMenuInput->MouseY = y;
  }
  static constexpr int32_t kListX = TTalk::PanelX + 205, kListY = TTalk::PanelY + 235;
  static constexpr int32_t kLineX = kListX + 20;
  static int32_t LineY(int32_t a) { return kListY + a * 18 + 4; }
};

TEST_F(MiniMenuCases, TheRelayPassesOnlyMovesThatChangeThePosition) {
  Talk().Open(TTalk::kNpcId);
  At(kLineX, LineY(2));
  // Same position as stored: the list's hover is not recomputed.
  MiniMenuInput->MouseMove(kLineX, LineY(2));
  EXPECT_EQ(Talk().Answers.Hovered, -1);
  MiniMenuInput->MouseMove(kLineX, LineY(1));
  EXPECT_EQ(MiniMenuInput->MouseX, kLineX);
  EXPECT_EQ(MiniMenuInput->MouseY, LineY(1));
  EXPECT_EQ(Talk().Answers.Hovered, 1);
  // A release stores its position and chooses nothing.
  MiniMenuInput->MouseUp(kLineX, LineY(3), 0);
  EXPECT_EQ(MiniMenuInput->MouseY, LineY(3));
  EXPECT_EQ(Talk().Closing, 0);
  EXPECT_EQ(Talk().Answers.Chosen, -1);
  // A press through the relay on an answer starts the close at the frame tick.
  FrameNow = 777000;
  MiniMenuInput->MouseDown(kLineX, LineY(0), 0);
  EXPECT_EQ(Talk().Closing, 1);
  EXPECT_EQ(Talk().Answers.Chosen, 0);
  EXPECT_EQ(Talk().CloseTime, 777000u);
}

// Presses in the panel that hit no answer line: none closes the panel.
TEST_F(MiniMenuCases, PressesThatHitNoAnswer) {
  struct Case {
    const char* what;
    int32_t x, y;
  } cases[] = {
      {"just above the list, in line 0's raised box", kLineX, kListY - 2},
      {"on the list's top edge", kLineX, kListY},
      {"inside the list below the four lines", kLineX, kListY + 4 * 18 + 10},
      {"on line 4's box, past the line count", kLineX, kListY + 4 * 18},
      {"on the list's right edge", kListX + 343, LineY(1)},
      {"right of the list, inside the panel", kListX + 343 + 5, LineY(1)},
  };
  for (const Case& c : cases) {
    Talk().Open(TTalk::kNpcId);
    MiniMenuInput->MouseDown(c.x, c.y, 0);
    EXPECT_EQ(Talk().Closing, 0) << c.what;
    EXPECT_EQ(Talk().Shown, 1) << c.what;
    Talk().Close();
  }
  // Line 0's box reaches 5 pixels above the list, but a press there is
  // outside the list and so chooses nothing.
  Talk().Open(TTalk::kNpcId);
  At(kLineX, kListY - 2);
  EXPECT_EQ(Talk().Answers.LineAt(), 0);
  EXPECT_FALSE(Talk().Answers.PressLine());
  EXPECT_EQ(Talk().Answers.Chosen, -1);
  // Inside the list under the lines: the press is taken, no line chosen.
  At(kLineX, kListY + 4 * 18 + 10);
  EXPECT_TRUE(Talk().Answers.Contains());
  EXPECT_FALSE(Talk().Answers.PressLine());
  EXPECT_EQ(Talk().Answers.Chosen, -1);
  // The last line's box ends 5 pixels above its drawn bottom.
  At(kLineX, kListY + 4 * 18 - 6);
  EXPECT_EQ(Talk().Answers.LineAt(), 3);
  At(kLineX, kListY + 4 * 18 - 5);
  EXPECT_EQ(Talk().Answers.LineAt(), -1);
}

TEST_F(MiniMenuCases, AClosedPanelAndAHiddenListTakeNothing) {
  // Never opened: a press on an answer's place does nothing.
  MiniMenuInput->MouseDown(kLineX, LineY(1), 0);
  EXPECT_EQ(Talk().Closing, 0);
  EXPECT_EQ(Talk().Shown, 0);
  EXPECT_EQ(MiniMenu->Active, 0);
  // A hidden list keeps its hover and draws nothing.
  TBX_ListBox box;
  box.X = 10;
  box.Y = 10;
  box.Width = 100;
  box.Height = 50;
  box.LineCount = 2;
  box.Lines[0] = "ab";
  box.Lines[1] = "cd";
  box.Hovered = 1;
  At(20, 14);
  box.UpdateHover();
  EXPECT_EQ(box.Hovered, 1);
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  box.Draw(screen);
  EXPECT_TRUE(draws.empty());
  // Shown, the hover follows the mouse; outside the box it is none.
  box.Open();
  EXPECT_EQ(box.Hovered, -1);
  EXPECT_EQ(box.Chosen, -1);
  box.UpdateHover();
  EXPECT_EQ(box.Hovered, 0);
  At(200, 14);
  box.UpdateHover();
  EXPECT_EQ(box.Hovered, -1);
}

TEST_F(MiniMenuCases, CloseHidesTheListAndReopeningStartsFresh) {
  Talk().Open(TTalk::kNpcId);
  MiniMenuInput->MouseMove(kLineX, LineY(2));
  MiniMenuInput->MouseDown(kLineX, LineY(2), 0);
  EXPECT_EQ(Talk().Closing, 1);
  Talk().Close();
  EXPECT_EQ(Talk().Answers.Shown, 0);
  EXPECT_EQ(Talk().Closing, 0);
  EXPECT_EQ(Talk().Shown, 0);
  Talk().Open(TTalk::kNpcId);
  EXPECT_EQ(Talk().Closing, 0);
  EXPECT_EQ(Talk().Answers.Shown, 1);
  EXPECT_EQ(Talk().Answers.Hovered, -1);
  EXPECT_EQ(Talk().Answers.Chosen, -1);
  // No map at all: nothing opens.
  Talk().Close();
  GameScene->MapNumber = 0;
  Talk().Open(TTalk::kNpcId);
  EXPECT_EQ(Talk().Shown, 0);
}

TEST_F(MiniMenuCases, PaddingCutsOrFillsToTheWidth) {
  struct Case {
    int32_t width;
    std::string line, want;
  } cases[] = {
      {80, "", std::string(9, ' ')},                  // empty: all blanks
      {87, std::string(9, 'a'), std::string(9, 'a')},  // exactly the length; 87 div 8 = 10
      {88, std::string(12, 'a'), std::string(10, 'a')},
      {8, "abc", ""},                                  // (8 div 8) - 1 = 0
  };
  for (const Case& c : cases) {
    TBX_ListBox box;
    box.Width = c.width;
    box.LineCount = 1;
    box.Lines[0] = c.line;
    box.Lines[1] = "beyond";
    box.PadLines();
    EXPECT_EQ(box.Lines[0], c.want) << c.width << " '" << c.line << "'";
    EXPECT_EQ(box.Lines[1], "beyond");  // past the line count: untouched
  }
}

TEST_F(MiniMenuCases, TheListDrawsTheHoveredLineInItsColours) {
  TBX_ListBox box;
  box.X = 30;
  box.Y = 40;
  box.Width = 160;
  box.Height = 60;
  box.LineHeight = 18;
  box.LineCount = 3;
  box.TextColor = 0x07E0;
  box.HoverBack = 0x001F;
  box.HoverColor = 0xF800;
  box.Lines[0] = "one";
  box.Lines[1] = "two";
  box.Lines[2] = "six";
  box.Open();
  At(50, 40 + 18 + 4);
  box.UpdateHover();
  ASSERT_EQ(box.Hovered, 1);
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  box.Draw(screen);
  ASSERT_EQ(draws.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    const WidgetTextDraw& d = draws[static_cast<size_t>(i)];
    EXPECT_EQ(d.Size, 0) << i;  // the plain 16-pixel font
    EXPECT_EQ(d.X, 30) << i;
    EXPECT_EQ(d.Y, 40 + i * 18) << i;
    EXPECT_EQ(d.Width, 160) << i;
    EXPECT_EQ(d.LineHeight, 18) << i;
    EXPECT_EQ(d.Text, box.Lines[static_cast<size_t>(i)]) << i;
    if (i == 1) {
      EXPECT_EQ(d.TextColor, 0xF800);
      EXPECT_EQ(d.BackColor, 0x001F);
      EXPECT_FALSE(d.Transparent);
    } else {
      EXPECT_EQ(d.TextColor, 0x07E0) << i;
      EXPECT_TRUE(d.Transparent) << i;
    }
  }
}

class MiniMenuDrawCases : public MiniMenuCases {
 protected:
  void SetUp() override {
    MiniMenuCases::SetUp();
    pics.Add("tlk002", TTalk::PanelWidth, TTalk::PanelHeight, Solid(TTalk::PanelWidth, TTalk::PanelHeight, 0x1234));
    NpcTable[1] = NpcRecord{};
    NpcTable[1].SetId(TTalk::kNpcId);
    NpcTable[1].SetName("老王");
    NpcTable[1].SetFigure(321);
    NpcIdIndex[TTalk::kNpcId] = 1;
    MiniMenuDrawFigure = [this](Surface&, uint16_t figure, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
                                int32_t b) { figures.push_back({figure, x, y, l, t, r, b}); };
    WidgetTextObserver = [this](const WidgetTextDraw& d) { texts.push_back(d); };
  }
  const WidgetTextDraw* TextAt(int32_t x, int32_t y) const {
    for (const auto& d : texts) {
      if (d.X == x && d.Y == y) return &d;
    }
    return nullptr;
  }
  std::vector<std::vector<int32_t>> figures;
  std::vector<WidgetTextDraw> texts;
};

TEST_F(MiniMenuDrawCases, ThePanelDrawsItsPictureTextsAndTheNpcsFigure) {
  MiniMenu->Draw(screen);  // closed: nothing
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 1, TTalk::PanelY + 1), 0);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(figures.empty());

  Talk().Open(TTalk::kNpcId);
  MiniMenu->Draw(screen);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 1, TTalk::PanelY + 1), 0x1234);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + TTalk::PanelWidth - 1, TTalk::PanelY + TTalk::PanelHeight - 1), 0x1234);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + TTalk::PanelWidth, TTalk::PanelY + 1), 0);
  const WidgetTextDraw* panel = TextAt(TTalk::PanelX + 207, TTalk::PanelY + 50);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Text, Talk().PanelText);
  EXPECT_EQ(panel->LineHeight, 20);
  EXPECT_EQ(panel->Width, 320);
  EXPECT_EQ(panel->TextColor, 0xFFFF);
  // The name is centred by its byte length: 4 bytes, 107 - 16.
  const WidgetTextDraw* name = TextAt(TTalk::PanelX + 107 - 4 * 4, TTalk::PanelY + 211);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Text, "老王");
  EXPECT_EQ(name->Width, 128);
  EXPECT_EQ(name->LineHeight, 20);
  EXPECT_EQ(name->TextColor, 0xFFFF);
  // The four answers under the text.
  EXPECT_NE(TextAt(kListX, kListY + 3 * 18), nullptr);
  // No portrait: the figure, clipped to its frame.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0], (std::vector<int32_t>{321, TTalk::PanelX + 110, TTalk::PanelY + 158, TTalk::PanelX + 48,
                                              TTalk::PanelY + 56, TTalk::PanelX + 172, TTalk::PanelY + 180}));
}

TEST_F(MiniMenuDrawCases, APortraitReplacesTheFigure) {
  pics.Add("s58", 10, 10, Solid(10, 10, 0x0F0F));
  NpcTable[1].SetPortrait(58);
  Talk().Open(TTalk::kNpcId);
  MiniMenu->Draw(screen);
  EXPECT_TRUE(figures.empty());
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 50, TTalk::PanelY + 58), 0x0F0F);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 59, TTalk::PanelY + 67), 0x0F0F);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 60, TTalk::PanelY + 68), 0x1234);
}

// The panel opens for its NPC even when the catalogue lacks the record: it
// draws an empty name and no crash follows.
TEST_F(MiniMenuDrawCases, AnNpcMissingFromTheCatalogueDrawsNoCrash) {
  NpcIdIndex[TTalk::kNpcId] = 0;
  Talk().Open(TTalk::kNpcId);
  MiniMenu->Draw(screen);
  EXPECT_EQ(Talk().Shown, 1);
  EXPECT_EQ(screen.Pixel(TTalk::PanelX + 1, TTalk::PanelY + 1), 0x1234);
}

}  // namespace
