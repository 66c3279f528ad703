// Presses while a drop-down list is the open pop-up, and the tournament
// shortcut of NPC clicks.
#include <gtest/gtest.h>

#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "ui/b_image.h"
#include "ui/b_selectform.h"
#include "ui/gk_button.h"
#include "ui_fixture.h"

namespace {

// A window with a button and a picture, both of which count their presses, lies under a drop-down
// list that each test opens as the pop-up. The list covers 200 to 300 both ways, inside the
// window's 0 to 400, so a press can hit the list, a control or the bare window.
class SelectPopupTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(0, 0, 400, 400, "window", 0x1111);
    pics.Add("btn", 40, 20, Solid(40, 20, 0x2222));  // two frames of 20x20
    button = new Tgk_Button(window);
    button->SetBounds(10, 10, 20, 20);
    button->SetPicture("btn");
    button->SetVisible(true);
    button->OnClick = [this] { ++buttonPresses; };
    image = new TB_Image(window);
    image->SetBounds(50, 10, 20, 20);
    image->SetPicture("btn");
    image->SetVisible(true);
    image->OnPress = [this](int32_t, int32_t) { ++imagePresses; };
    list = new TB_SelectForm();
    list->SetBounds(200, 200, 100, 100);
    M().AddForm(list);
    owned_.push_back(list);
  }
  void Open() {
    Tgk_PopForm::PopupAt(list, 200, 200);
    Frame();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(list->Visible);
  }
  void PressAt(uint8_t button, int32_t x, int32_t y) {
    Point(x, y);
    M().MouseDown(button, 0, x, y);
    M().MouseUp(button, 0, x, y);
  }
  TestForm* window = nullptr;
  Tgk_Button* button = nullptr;
  TB_Image* image = nullptr;
  TB_SelectForm* list = nullptr;
  int buttonPresses = 0;
  int imagePresses = 0;
};

TEST_F(SelectPopupTest, ButtonsAndPicturesTakeThePressAndTheListStaysOpen) {
  Open();
  PressAt(0, 15, 15);
  EXPECT_EQ(buttonPresses, 1);
  EXPECT_EQ(M().Popup, list);
  PressAt(0, 55, 15);
  EXPECT_EQ(imagePresses, 1);
  EXPECT_EQ(M().Popup, list);
  PressAt(1, 55, 15);  // a right press on them: nothing reaches them, the list stays
  EXPECT_EQ(imagePresses, 1);
  EXPECT_EQ(M().Popup, list);
}

TEST_F(SelectPopupTest, PressOnTheListReachesItThenClosesIt) {
  Open();
  const int before = static_cast<TestForm*>(window)->presses;
  // This point lies on the list and on the window behind it, so the unchanged count shows that the
  // press does not fall through.
  PressAt(0, 250, 250);
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_FALSE(list->Visible);
  EXPECT_EQ(window->presses, before);
}

TEST_F(SelectPopupTest, PressElsewhereOnlyClosesIt) {
  Open();
  const int before = window->presses;
  // Bare window, away from the button, the picture and the list: the press is used up by closing
  // the list.
  PressAt(0, 150, 150);
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_EQ(window->presses, before);
  EXPECT_EQ(buttonPresses, 0);
}

TEST_F(SelectPopupTest, TournamentShortcutQueuesOnlyOnItsMap) {
  Tgk_Commute link;
  Tgk_ManManager roster;
  GameLink = &link;
  MapCharacters = &roster;
  struct Case {
    bool second;
    uint16_t map;
    size_t queued;
  };
  // Both conditions must hold, the second server and map 15049; each of the other cases breaks one
  // of them.
  const Case cases[] = {{true, 15049, 1}, {false, 15049, 0}, {true, 15044, 0}, {true, 100, 0}};
  for (const auto& c : cases) {
    link.NormalQueue.clear();
    link.UrgentQueue.clear();
    link.OnSecondServer = c.second;
    roster.OwnCharacter().MapNumber = c.map;
    M().TournamentNpcClick(41246);
    // The sizes are added up so that the test does not depend on which queue the message takes.
    ASSERT_EQ(link.NormalQueue.size() + link.UrgentQueue.size(), c.queued) << c.map;
    if (c.queued) {
      EXPECT_EQ(link.NormalQueue.empty() ? link.UrgentQueue.front() : link.NormalQueue.front(), "1a");
    }
  }
  link.OnSecondServer = false;
  // Both globals point at locals of this test and must be cleared before those go out of scope.
  GameLink = nullptr;
  MapCharacters = nullptr;
}

}  // namespace
