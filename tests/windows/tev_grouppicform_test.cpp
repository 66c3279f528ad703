// The team panel: slots of the own group, life bars and token marks in a
// battle, the names on hover.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "chat_fixture.h"
#include "features/orgs/gk_group.h"
#include "ui/widget_text.h"
#include "windows/tev_grouppicform.h"

namespace {

// Fixture with one group in slot 0, led by the own player. The slot owns the group while OwnGroup
// is a plain pointer to it, so a test can clear OwnGroup without freeing anything.
class TeamPanelTest : public ChatWorld {
 protected:
  TeamPanelTest() {
    GameHover.hovered = nullptr;
    groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
    groups.OwnGroup->LeaderId = kOwnId;
    OwnPlayer().Profession = 2;
  }
  // CurrentFight may point at this fixture's own fight, so it is cleared before that member is
  // destroyed; the next test would otherwise start with a dangling pointer.
  ~TeamPanelTest() override {
    CurrentFight = nullptr;
    WidgetTextObserver = nullptr;
    GameHover.hovered = nullptr;
  }
  // Members get the ids 6001 to 6000 + n and the names M1 to Mn. The own player comes first in the
  // panel, so M1 stands in the second slot.
  void AddMembers(int n) {
    for (int i = 1; i <= n; ++i) {
      AddPlayer(6000 + i, "M" + std::to_string(i), true);
      groups.OwnGroup->Members.push_back(6000 + i);
    }
  }
  void InBattle() {
    scene.SceneKind = 2;
    CurrentFight = &fight;
  }
  // The slot here is a place in the fight's people, not in the panel; the life bar finds its entry
  // by CharId.
  void SetLife(int slot, int32_t id, int32_t life, int32_t max) {
    fight.People[slot].InUse = 1;
    fight.People[slot].CharId = id;
    fight.People[slot].Life = life;
    fight.People[slot].MaxLife = max;
  }
  // Renders one frame with the mouse at (x, y); the texts drawn.
  std::vector<std::string> Frame(int32_t x = 700, int32_t y = 500) {
    std::vector<std::string> texts;
    // The observer captures a local vector by reference, so it has to be removed again before this
    // function returns.
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    screen.Fill(0);
    handler.MouseX = x;
    handler.MouseY = y;
    handler.Target = &screen;
    panel.Render(handler);
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
    return texts;
  }

  TBX_Fight fight;
  TTev_GroupPicForm panel;
  Surface screen{800, 600};
};

// The length is 35 * life / max, cut to a whole number: 30 of 100 gives 10.5, so 10. Life above
// the maximum stops at 36, negative life at 0. The colour follows from the length: 8 is red, 10
// and 26 are yellow, 35 is green.
TEST_F(TeamPanelTest, LifeBarsByLengthAndColour) {
  InBattle();
  const struct {
    int32_t life, max, length;
    uint16_t colour;
  } cases[] = {{100, 100, 35, 0x07E0}, {30, 100, 10, 0xFFE0}, {25, 100, 8, 0xF800},
               {75, 100, 26, 0xFFE0},  {500, 100, 36, 0x07E0}, {-5, 100, 0, 0xF800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.life) + "/" + std::to_string(c.max));
    SetLife(3, 7000, c.life, c.max);
    EXPECT_EQ(TTev_GroupPicForm::LifeBarLength(7000), c.length);
    EXPECT_EQ(TTev_GroupPicForm::LifeBarColour(c.length), c.colour);
  }
  SetLife(3, 7000, 50, -1);
  EXPECT_EQ(TTev_GroupPicForm::LifeBarLength(7000), 0) << "a maximum of -1 is skipped, never divided by";
  EXPECT_EQ(TTev_GroupPicForm::LifeBarLength(7001), 0) << "no slot with the id";
}

TEST_F(TeamPanelTest, SevenSlotsSideBySideWithBarsOnlyInABattle) {
  AddMembers(6);
  SetLife(0, kOwnId, 100, 100);
  // Entry 1 of the fight holds the sixth member, whose bar must still appear in the seventh panel
  // slot: 2 + 6 * 38 = 230.
  SetLife(1, 6006, 30, 100);
  Frame();
  EXPECT_EQ(screen.Pixel(2, 41), 0) << "no bars outside a battle";
  InBattle();
  Frame();
  EXPECT_EQ(screen.Pixel(2, 40), 0x07E0);
  EXPECT_EQ(screen.Pixel(2 + 34, 43), 0x07E0);
  EXPECT_EQ(screen.Pixel(2 + 35, 43), 0) << "35 pixels";
  EXPECT_EQ(screen.Pixel(230, 40), 0xFFE0) << "the sixth member's slot starts at 230";
  EXPECT_EQ(screen.Pixel(239, 40), 0xFFE0);
  EXPECT_EQ(screen.Pixel(240, 40), 0);
}

// A slot reacts from its x to x + 35, and slots are 38 apart, so 37 still hits the own slot, 38
// falls into the gap and 40 hits M1.
TEST_F(TeamPanelTest, HoverNamesTheSlotUnderTheMouse) {
  AddMembers(6);
  const struct {
    int32_t x, y;
    const char* name;
  } cases[] = {{2, 2, "Me"}, {37, 37, "Me"}, {38, 2, ""}, {40, 10, "M1"}, {230, 20, "M6"}, {268, 20, ""}, {10, 38, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Hover and hint are cleared for each case, so a miss can't pass or fail on what the previous
    // hit left behind.
    GameHover.hovered = nullptr;
    panel.SetHint("");
    Frame(c.x, c.y);
    EXPECT_EQ(panel.Hint, c.name);
    EXPECT_EQ(handler.Hover() == &panel, std::string(c.name) != "");
  }
}

TEST_F(TeamPanelTest, NoGroupDrawsNothing) {
  groups.OwnGroup = nullptr;
  InBattle();
  SetLife(0, kOwnId, 100, 100);
  // With a group, (5, 5) would lie on the own player's slot.
  Frame(5, 5);
  EXPECT_EQ(screen.Pixel(2, 40), 0);
  EXPECT_EQ(handler.Hover(), nullptr);
}

// Battle kind and number must both match. Then 6002, at index 1 of the list, gets the mark, while
// 6001 at index 4 gets none, which leaves a count of one.
TEST_F(TeamPanelTest, TheTokenMarkOnlyInTheTokenBattle) {
  AddMembers(2);
  InBattle();
  fight.MarkerLists[2][1].Id = 6002;
  fight.MarkerLists[2][4].Id = 6001;  // past the first four
  const struct {
    uint8_t kind;
    int32_t number;
    int marks;
  } cases[] = {{14, 1739700, 1}, {14, 1739701, 0}, {13, 1739700, 0}};
  for (const auto& c : cases) {
    fight.BattleKind = c.kind;
    fight.BattleNumber = c.number;
    const auto texts = Frame();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("令")), c.marks) << int(c.kind) << " " << c.number;
  }
  EXPECT_FALSE(TTev_GroupPicForm::HasCommandToken(6001));
}

// From 128 up a code means sex 1, and the piece is the rest plus one: 145 - 128 + 1 = 18. Lower
// codes are the piece itself with sex 0.
TEST_F(TeamPanelTest, PortraitPieces) {
  const struct {
    uint8_t code;
    int32_t sex, piece;
  } cases[] = {{2, 0, 2}, {129, 1, 2}, {0, 0, 0}, {17, 0, 17}, {145, 1, 18}};
  for (const auto& c : cases) {
    int32_t sex = -1, piece = -1;
    TTev_GroupPicForm::PortraitOf(c.code, sex, piece);
    EXPECT_EQ(sex, c.sex) << int(c.code);
    EXPECT_EQ(piece, c.piece) << int(c.code);
  }
}

}  // namespace
