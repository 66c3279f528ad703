// The seven input hooks driven headless, one frame per step.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/code_page.h"
#include "platform/input_map.h"

#include "ui/gk_editor.h"
#include "ui/gk_image.h"
#include "requests/gk_msgsender.h"
#include "ui_fixture.h"

namespace {

class InputRoutingTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    back = AddForm(0, 0, 400, 300, "back");
    front = AddForm(300, 200, 300, 300, "front");
    a = Child(back, 10, 10, 50, 50, "a");
    b = Child(front, 10, 10, 50, 50, "b");
  }
  Probe* Child(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, std::string name) {
    auto* p = new Probe(parent, &log, std::move(name));
    p->SetBounds(l, t, w, h);
    p->SetVisible(true);
    return p;
  }
  // What reached the widgets since the last call (paints left out).
  std::vector<std::string> Taken() {
    std::vector<std::string> out;
    for (auto& s : log)
      if (s.find("paint") == std::string::npos && s.find("enter") == std::string::npos &&
          s.find("leave") == std::string::npos)
        out.push_back(s);
    log.clear();
    return out;
  }
  void Press(uint8_t button, int32_t x, int32_t y) {
    Point(x, y);
    M().MouseDown(button, 0, x, y);
  }
  void Release(uint8_t button, int32_t x, int32_t y) { M().MouseUp(button, 0, x, y); }

  std::vector<std::string> log;
  TestForm* back = nullptr;
  TestForm* front = nullptr;
  Probe* a = nullptr;
  Probe* b = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(InputRoutingTest, SplashStageOnlyLeavesTheSplash) {
  GameStage->Stage = 0;
  GameStage->NextStage = 1;
  uint16_t key = 65;
  M().KeyDown(key, 0);
  EXPECT_EQ(GameStage->Stage, 1);
  GameStage->Stage = 0;
  GameStage->NextStage = 1;
  Press(0, 20, 20);
  EXPECT_EQ(GameStage->Stage, 1);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_TRUE(Taken().empty());
  // Entering the login stage made the request builder.
  delete GameSender;
  GameSender = nullptr;
}

TEST_F(InputRoutingTest, NothingWithoutAStageOrDuringAServerSwitch) {
  GameStage->SwitchingServer = 1;
  Press(0, 20, 20);
  uint16_t key = 65;
  M().KeyDown(key, 0);
  EXPECT_TRUE(Taken().empty());
  GameStage->SwitchingServer = 0;
  Tgk_StageCtrl* saved = GameStage;
  GameStage = nullptr;
  Press(0, 20, 20);
  M().DblClick();
  EXPECT_TRUE(Taken().empty());
  GameStage = saved;
}

TEST_F(InputRoutingTest, LeftPressFocusesTheHoveredWidgetAndRaisesItsForm) {
  Press(0, 20, 20);
  EXPECT_EQ(M().Focus, a);
  EXPECT_TRUE(a->Focused);
  EXPECT_EQ(M().Forms.Items(1), back);
  EXPECT_EQ(M().InputFlags, Tgk_MenuHandler::kLeftHolds | Tgk_MenuHandler::kLeftPress);
  // A move while the button holds it drags the focused widget.
  MoveTo(25, 26);
  Release(0, 25, 26);
  EXPECT_EQ(Taken(), (Events{"a down", "a drag 25,26", "a up"}));
  EXPECT_EQ(M().InputFlags, 0);
  MoveTo(30, 30);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(InputRoutingTest, PressOnNothingDropsTheFocus) {
  Press(0, 20, 20);
  Release(0, 20, 20);
  Press(0, 790, 10);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_FALSE(a->Focused);
}

TEST_F(InputRoutingTest, ModalWindowTakesOnlyItsOwnPresses) {
  M().SetModal(true, front);
  Press(0, 20, 20);  // on the other window: dropped
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(M().Focus, nullptr);
  Press(0, 320, 220);
  Release(0, 320, 220);
  EXPECT_EQ(Taken(), (Events{"b down", "b up"}));
  // A press on nothing is not dropped by the modal test; it goes on and finds no widget.
  Press(0, 790, 10);
  EXPECT_EQ(M().Focus, nullptr);
}

TEST_F(InputRoutingTest, RightPressDuringALeftPressIsIgnoredAndSoIsItsRelease) {
  Press(0, 20, 20);
  M().MouseDown(1, 0, 20, 20);
  Release(1, 20, 20);
  Release(0, 20, 20);
  EXPECT_EQ(Taken(), (Events{"a down", "a up"}));
  // And the other way round.
  Press(1, 20, 20);
  M().MouseDown(0, 0, 20, 20);
  Release(0, 20, 20);
  Release(1, 20, 20);
  EXPECT_EQ(Taken(), (Events{"a rdown", "a rup"}));
}

TEST_F(InputRoutingTest, PopUpStaysOpenForItsChildrenAndClosesOtherwise) {
  TestForm* pop = AddForm(500, 50, 100, 100, "pop");
  Probe* row = Child(pop, 0, 0, 50, 20, "row");
  M().SetPopup(pop);
  Frame();
  Press(0, 510, 55);  // a child of the pop-up
  EXPECT_EQ(Taken(), Events{"row down"});
  EXPECT_EQ(M().Popup, pop);
  EXPECT_TRUE(pop->Visible);
  Release(0, 510, 55);
  Taken();
  Press(1, 510, 55);  // not the left button: closes it, then goes on as usual
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_FALSE(pop->Visible);
  EXPECT_EQ(Taken(), Events{"row rdown"});
  Release(1, 510, 55);
  M().SetPopup(pop);
  Frame();
  Press(0, 20, 20);  // elsewhere: closes it and reaches the widget
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_EQ(Taken(), Events{"a down"});
  (void)row;
}

TEST_F(InputRoutingTest, PressOnThePopUpItselfClosesItAndOnlyTheLeftButtonPicks) {
  // A right press on a month picker must not change its month.
  const struct {
    uint8_t button;
    int presses;
  } cases[] = {{0, 1}, {1, 0}};
  TestForm* pop = AddForm(500, 50, 100, 100, "pop");
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    pop->presses = 0;
    M().SetPopup(pop);
    M().QueueShow(pop);
    Frame();
    Tgk_GrBasic* focus = M().Focus;
    Press(c.button, 590, 140);
    EXPECT_EQ(pop->presses, c.presses);
    EXPECT_EQ(M().Popup, nullptr);
    EXPECT_FALSE(pop->Visible);
    // The press ends there: the focus stays, no press is in progress.
    EXPECT_EQ(M().Focus, focus);
    EXPECT_EQ(M().InputFlags, 0);
    Release(c.button, 590, 140);
  }
}

TEST_F(InputRoutingTest, RightPressPastesTheClipboardIntoTheControlBarsChatLineOnly) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_TRUE(SetClipboardTextGbk("ab"));
  auto editorAt = [this](int32_t top) {
    auto* e = new Tgk_Editor(back);
    e->SetBounds(100, top, 100, 20);
    e->SetVisible(true);
    return e;
  };
  Tgk_Editor* chatLine = editorAt(100);
  Tgk_Editor* other = editorAt(150);
  M().IsBarEditor = [chatLine](const Tgk_GrBasic* w) { return w == chatLine; };
  const struct {
    Tgk_Editor* editor;
    std::string text;
  } cases[] = {{other, ""}, {chatLine, "ab"}};
  for (const auto& c : cases) {
    const WidgetPoint at = c.editor->ScreenPos();
    Press(1, at.x + 5, at.y + 5);
    Release(1, at.x + 5, at.y + 5);
    EXPECT_EQ(c.editor->Text, c.text);
  }
  EXPECT_EQ(other->Text, "");
  SetClipboardTextGbk("");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(InputRoutingTest, ReleaseGoesToTheDraggedWidgetBeforeTheFocus) {
  auto* img = new Tgk_Image(back);
  img->SetBounds(100, 100, 36, 36);
  img->PicId = 7;
  img->SetVisible(true);
  HoverObject* droppedOn = nullptr;
  Tgk_Image* dropped = nullptr;
  img->OnDrop = [&](Tgk_Image* i, HoverObject* target) {
    dropped = i;
    droppedOn = target;
  };
  Press(0, 110, 110);
  EXPECT_EQ(M().Dragged, img);
  M().SetFocus(a);  // the focus moves meanwhile
  Point(20, 20);    // a dragged image is not its own drop target
  Release(0, 20, 20);
  EXPECT_EQ(dropped, img);
  EXPECT_EQ(droppedOn, a);
  EXPECT_EQ(M().Dragged, nullptr);
  EXPECT_FALSE(GameCursor->Holding);
  EXPECT_EQ(Taken(), Events{"a drag 20,20"});  // moves drag the focus; the release is the drop's
  // Dropping on the image's own place finds the window behind, not the image.
  Press(0, 110, 110);
  Point(115, 115);
  Release(0, 115, 115);
  EXPECT_EQ(droppedOn, back);
}

TEST_F(InputRoutingTest, EmptyImageNeitherPaintsNorDrags) {
  pics.Add("item7", 36, 36, Solid(36, 36, 0xF800));
  auto* img = new Tgk_Image(back);
  img->SetBounds(100, 100, 36, 36);
  img->PicId = 7;
  img->SetVisible(true);
  img->SetEmpty(true);
  screen.Fill(0);
  Press(0, 110, 110);
  EXPECT_EQ(M().Dragged, nullptr);
  EXPECT_EQ(screen.Pixel(110, 110), 0);
  img->SetEmpty(false);
  Frame();
  EXPECT_EQ(screen.Pixel(110, 110), 0xF800);
}

TEST_F(InputRoutingTest, KeysGoToTheFocusedTextBox) {
  auto* editor = new Tgk_Editor(back);
  editor->SetBounds(100, 100, 100, 20);
  editor->SetVisible(true);
  M().KeyPress('x');  // nothing focused: dropped
  uint16_t key = 65;
  M().SetFocus(a);    // a plain widget takes no characters and no keys
  M().KeyPress('y');
  M().KeyDown(key, 0);
  EXPECT_EQ(Taken(), Events{});
  M().KeyUp(key, 0);  // releases go to any focused widget
  EXPECT_EQ(Taken(), Events{"a keyup 65"});
  M().SetFocus(editor);
  // Under a simplified-Chinese locale typed pairs are taken as GBK unchanged.
  ScopedLocaleName locale("zh_CN.GBK");
  for (char c : std::string("\xCD\xAC!")) M().KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(editor->Text, "\xCD\xAC!");
}

TEST_F(InputRoutingTest, ModalKeysAndDoubleClicksStayInsideTheModalWindow) {
  M().SetFocus(a);
  M().SetModal(true, front);
  uint16_t key = 13;
  M().KeyDown(key, 0);
  M().KeyUp(key, 0);
  Point(20, 20);
  M().DblClick();
  EXPECT_EQ(Taken(), Events{});
  M().SetFocus(b);
  M().KeyDown(key, 0);
  M().KeyUp(key, 0);
  Point(320, 220);
  M().DblClick();
  EXPECT_EQ(Taken(), (Events{"b key 13", "b keyup 13", "b dbl"}));
  M().SetModal(false, nullptr);
  M().DblClick();  // without a modal window: the focus
  EXPECT_EQ(Taken(), Events{"b dbl"});
}

// A press during a timed action is taken by the busy state: a countdown
// runs on to its time; a busy state that no timer ends, ends.
TEST_F(InputRoutingTest, BusyCursorPressEndsOnlyATimedActionWithoutATimer) {
  GameCursor->StartCountdown(3000, nullptr);
  EXPECT_TRUE(GameCursor->Busy);
  EXPECT_EQ(GameCursor->Mode, 103);
  Press(0, 20, 20);
  Release(0, 20, 20);
  EXPECT_TRUE(GameCursor->Busy);
  EXPECT_EQ(GameCursor->Mode, 103);
  EXPECT_EQ(Taken(), Events{});
  GameCursor->CountdownActive = 0;
  Press(0, 20, 20);
  EXPECT_FALSE(GameCursor->Busy);
  EXPECT_EQ(GameCursor->Mode, 0);
  EXPECT_EQ(Taken(), Events{});
  // Releases during a busy state only clear their press bits.
  GameCursor->Busy = 1;
  M().InputFlags = Tgk_MenuHandler::kLeftPress | Tgk_MenuHandler::kLeftHolds;
  Release(0, 20, 20);
  EXPECT_EQ(M().InputFlags, Tgk_MenuHandler::kLeftHolds);
  GameCursor->Busy = 0;
}

TEST_F(InputRoutingTest, ArmedClickActionFiresOnLeftAndCancelsOnRight) {
  std::vector<int> fired;
  // A mode without a row of its own (mode 44, the firework, forgets itself).
  GameCursor->SetMode(30);
  GameCursor->ArmClickAction([&](uint8_t button, uint8_t) { fired.push_back(button); });
  Press(0, 790, 590);
  EXPECT_EQ(fired, std::vector<int>{0});
  EXPECT_FALSE(GameCursor->ClickPending);
  EXPECT_EQ(GameCursor->Mode, 0);
  EXPECT_EQ(GameCursor->RememberedMode, 30);
  Release(0, 790, 590);
  // A right press on nothing returns to the remembered mode and arms again.
  Press(1, 790, 590);
  Release(1, 790, 590);
  EXPECT_EQ(GameCursor->Mode, 30);
  EXPECT_TRUE(GameCursor->ClickPending);
  Press(1, 790, 590);  // a right press while armed cancels
  EXPECT_FALSE(GameCursor->ClickPending);
  EXPECT_EQ(GameCursor->Mode, 0);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(Taken(), Events{});
}

TEST_F(InputRoutingTest, MiddleButtonReachesNothing) {
  Press(2, 20, 20);
  Release(2, 20, 20);
  EXPECT_EQ(Taken(), Events{});
  EXPECT_EQ(M().InputFlags, 0);
}

}  // namespace
