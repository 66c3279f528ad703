// The second-password window's checks and what it sends.
#include "stage/gk_darkcodeform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "ui/game_tick.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "res/hover_slot.h"
#include "ui/gk_button.h"
#include "ui/widget_pics.h"

namespace {

// The link runs on fake sockets, and the tests look at what waits in its queues. The code under
// test finds link, sender and stage through globals, which are cleared again after each test.
class DarkCodeFormTest : public ::testing::Test {
 protected:
  DarkCodeFormTest() : clock(432000), scoped(clock) {
    link = std::make_unique<Tgk_Commute>(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>());
    GameLink = link.get();
    GameSender = new Tgk_MsgSender();
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
  }
  ~DarkCodeFormTest() override {
    // Taken down against the order of construction, the stage while sender and link are still in
    // place. The link itself is freed with the members, after GameLink no longer names it.
    stage.reset();
    GameStage = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
  }
  // Sets Text directly and so gets past the editors' MaxLength of 10, which the 11-character cases
  // need.
  void Type(Tgk_DarkCodeForm& w, const std::string& a, const std::string& b, const std::string& c,
            const std::string& d) {
    w.Editors[0]->Text = a;
    w.Editors[1]->Text = b;
    w.Editors[2]->Text = c;
    w.Editors[3]->Text = d;
  }
  size_t Sent() const { return link->NormalQueue.size() + link->UrgentQueue.size(); }

  FakeClock clock;
  ScopedClock scoped;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> stage;
};

TEST_F(DarkCodeFormTest, FirstFailingCheckChoosesThePicture) {
  // Six to ten bytes are accepted, five and eleven refused. Bytes are counted, not characters:
  // three double-byte characters make 6 and pass. Where several checks fail the first decides: the
  // third row has unequal passwords and a code of five bytes, and shows pserr.
  const struct {
    std::string pw, pw2, dc, dc2;
    const char* picture;  // null: accepted and sent
  } cases[] = {
      {"abcdef", "abcdef", "123456", "123456", nullptr},
      {"abcdefghij", "ABCDEFGHIJ", "1234567890", "1234567890", nullptr},  // case does not matter
      {"abcdef", "abcdeg", "12345", "12345", "pserr"},  // mismatch before length
      {"abcdef", "abcdef", "123456", "123457", "dpserr"},
      {"abcde", "abcde", "123456", "123456", "psscope"},
      {"abcdefghijk", "abcdefghijk", "123456", "123456", "psscope"},
      {"abc def", "abc def", "123456", "123456", "psscope"},  // a blank
      {"", "", "123456", "123456", "psscope"},
      {"abcdef", "abcdef", "12345", "12345", "dpsscope"},
      {"abcdef", "abcdef", "12345678901", "12345678901", "dpsscope"},
      {"abcdef", "abcdef", "\xb0\xa1\xb0\xa1\xb0\xa1", "\xb0\xa1\xb0\xa1\xb0\xa1", nullptr},  // double-byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pw + "/" + c.dc);
    link->NormalQueue.clear();
    // A new window for each row, since Busy and ErrorShown stay set in a used one.
    Tgk_DarkCodeForm w;
    Type(w, c.pw, c.pw2, c.dc, c.dc2);
    w.Confirm();
    if (c.picture == nullptr) {
      EXPECT_EQ(w.ErrorShown, 0);
      EXPECT_EQ(w.Busy, 1);
      ASSERT_EQ(Sent(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(link->NormalQueue.front()[0]), 88);
      EXPECT_FALSE(stage->NewPassword.empty());
      EXPECT_FALSE(stage->DarkCode.empty());
      w.Confirm();  // busy: a second press sends nothing
      EXPECT_EQ(Sent(), 1u);
    } else {
      EXPECT_EQ(w.ErrorShown, 1);
      // The simplified-script picture ends in s ("dpsscops" for "dpsscope").
      const std::string traditional = c.picture;
      const std::string simplified = traditional == "dpsscope" ? "dpsscops" : traditional + "s";
      EXPECT_TRUE(w.ErrorPicName == traditional || w.ErrorPicName == simplified) << w.ErrorPicName;
      EXPECT_EQ(w.Busy, 0);
      EXPECT_EQ(Sent(), 0u);
    }
  }
}

TEST_F(DarkCodeFormTest, TheRequestIsLowerCasedAndTheErrorEndsAfter2000Ms) {
  Tgk_DarkCodeForm w;
  Type(w, "AbCdEf", "abcdef", "QwErTy", "qwerty");
  w.Confirm();
  ASSERT_EQ(Sent(), 1u);
  const std::string& m = link->NormalQueue.front();
  // Type 88 is 0x58; each text follows its length in two bytes, low byte first: 1 + 2 + 6 + 2 + 6
  // = 17. The size is given because of the zeros inside, and the literal is split before abcdef
  // because those letters would be read as further hex digits.
  EXPECT_EQ(m, std::string("\x58\x06\x00" "abcdef\x06\x00" "qwerty", 17));

  Tgk_DarkCodeForm e;
  Type(e, "abc", "abd", "x", "x");
  // FrameNow is brought up to the clock before the error begins. Afterwards only the clock moves,
  // so Paint must look at the game time itself to end the error.
  FrameNow = GetGameTick();
  e.Confirm();
  Surface s(8, 8);
  clock.Advance(2000);
  e.Paint(s);
  EXPECT_EQ(e.ErrorShown, 1) << "exactly 2000 ms still shows";
  clock.Advance(1);
  e.Paint(s);
  EXPECT_EQ(e.ErrorShown, 0);
  EXPECT_EQ(e.Editors[0]->Text, "abc") << "the texts stay";
}

// Length is no part of this check: two characters pass here, while Confirm refuses five.
TEST(DarkCodeSecret, BlanksAndControlBytesOutsideDoubleByteCharacters) {
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret(""));
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret("a b"));
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret("ab\x01"));
  EXPECT_TRUE(Tgk_DarkCodeForm::IsValidSecret("\x81\x20z"));  // the blank is a trail byte
  EXPECT_TRUE(Tgk_DarkCodeForm::IsValidSecret("!~"));
}

}  // namespace

namespace {

// Every picture of the window, opaque all over.
void AddDarkCodePictures(MemoryPicSource& pics) {
  auto pic = [&pics](const char* name, int32_t w, int32_t h) {
    pics.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, 0x4321));
  };
  for (const char* n : {"xchgps", "xchgpss"}) pic(n, 591, 588);
  for (const char* n : {"pserr", "pserrs", "dpserr", "dpserrs", "psscope", "psscopes", "dpsscope", "dpsscops"})
    pic(n, 400, 110);
  for (const char* n : {"log011", "log011s"}) pic(n, 96, 20);
  pic("crt007", 2, 32);
}

TEST_F(DarkCodeFormTest, WhileAnErrorShowsTheEditorsAreNotHit) {
  MemoryPicSource pics;
  AddDarkCodePictures(pics);
  WidgetPics = &pics;
  Tgk_MenuHandler h;
  Surface s(800, 600);
  h.Target = &s;
  h.MouseX = 100 + 260 + 5;  // over the last editor, where the error picture lies too
  h.MouseY = 5 + 95 + 180 + 5;
  // The same point is tried twice; only with the error up does the window itself take the hover.
  for (bool error : {false, true}) {
    Tgk_DarkCodeForm w;
    w.SetVisible(true);
    if (error) {
      Type(w, "a", "b", "c", "c");
      FrameNow = GetGameTick();
      w.Confirm();
    }
    // The hover is global and would carry the first round's result into the second.
    GameHover.hovered = nullptr;
    w.Render(h);
    EXPECT_EQ(h.Hover() == static_cast<HoverObject*>(&w), error) << error;
  }
  WidgetPics = nullptr;
}

// The window on the screen: typed into through the window manager, its
// error picture for 2000 ms of game time, then the editors again.
class DarkCodeWindowTest : public DarkCodeFormTest {
 protected:
  // The base fixture has already made the stage. Pictures come before the window that uses them,
  // and the window joins the manager before it is given the focus.
  DarkCodeWindowTest() {
    AddDarkCodePictures(pics);
    WidgetPics = &pics;
    GameMenuHandler = new Tgk_MenuHandler();
    stage->Stage = Tgk_StageCtrl::StageLogin;
    w = new Tgk_DarkCodeForm();
    GameMenuHandler->AddForm(w);
    w->FocusFirstEditor();
  }
  ~DarkCodeWindowTest() override {
    // The manager has to forget the window before it is deleted, and WidgetPics is cleared while
    // pics, a member, still exists.
    GameMenuHandler->RemoveForm(w);
    delete w;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
  }
  // One turn of the main loop: time first, then deferred work, then drawing. The tests run one
  // between a mouse move and reading Hover(), so that the hover is that of the new position.
  void Frame(uint32_t ms = 20) {
    clock.Advance(ms);
    FrameNow = GetGameTick();
    GameMenuHandler->ApplyDeferred();
    GameMenuHandler->BeginFrame();
    GameMenuHandler->Draw(screen);
  }
  void Key(uint16_t key) { GameMenuHandler->KeyDown(key, 0); }
  void TypeText(const std::string& text) {
    for (char c : text) GameMenuHandler->KeyPress(static_cast<uint8_t>(c));
  }

  MemoryPicSource pics;
  Surface screen{800, 600};
  Tgk_DarkCodeForm* w = nullptr;
};

TEST_F(DarkCodeWindowTest, EditorsLookAndFocusMoves) {
  for (auto* e : w->Editors) {
    EXPECT_EQ(e->FontColor, 0xFFE0);
    EXPECT_EQ(e->FontSize, 2);
    EXPECT_EQ(e->MaxLength, 10);
    EXPECT_GE(e->CaretPicture, 0);
  }
  // 13 is Enter and 9 is Tab. Both go one editor on; at the last, Tab wraps round to the first and
  // Enter confirms. That row comes last because the error it raises stays up.
  const struct {
    int from;
    uint16_t key;
    int to;  // -1: OK was pressed, the focus stays
  } cases[] = {{0, 13, 1}, {0, 9, 1}, {1, 13, 2}, {1, 9, 2}, {2, 13, 3}, {2, 9, 3}, {3, 9, 0}, {3, 13, -1}};
  for (const auto& c : cases) {
    GameMenuHandler->SetFocus(w->Editors[c.from]);
    Key(c.key);
    EXPECT_EQ(GameMenuHandler->Focus, c.to < 0 ? w->Editors[3] : w->Editors[c.to]) << c.from << " " << c.key;
    if (c.to < 0) {
      EXPECT_EQ(w->ErrorShown, 1) << "empty texts: Enter ran the checks";
    }
  }
}

TEST_F(DarkCodeWindowTest, TheErrorPictureShows2000MsThenTheEditorsReturnWithTheirTexts) {
  // The passwords differ only in their last character, so one Backspace and a 1 mend them later.
  const char* texts[4] = {"secret1", "secret2", "darkcode", "darkcode"};
  for (int i = 0; i < 4; ++i) {
    GameMenuHandler->SetFocus(w->Editors[i]);
    TypeText(texts[i]);
  }
  // A point on the fourth editor that the error picture covers too, and one
  // on the window's edge outside the error picture.
  const Rect r = w->Editors[3]->ScreenRect();
  const int32_t ex = r.left + 5, ey = (r.top + r.bottom) / 2;
  GameMenuHandler->MouseMove(0, ex, ey);
  Frame();
  EXPECT_EQ(GameMenuHandler->Hover(), static_cast<HoverObject*>(w->Editors[3]));
  uint16_t enter = 13;
  GameMenuHandler->KeyDown(enter, 0);
  ASSERT_EQ(w->ErrorShown, 1);
  EXPECT_TRUE(w->ErrorPicName == "pserr" || w->ErrorPicName == "pserrs");
  Frame();
  EXPECT_EQ(GameMenuHandler->Hover(), static_cast<HoverObject*>(w)) << "the error picture covers the editor";
  GameMenuHandler->MouseMove(0, 110, 20);
  Frame();
  EXPECT_EQ(GameMenuHandler->Hover(), nullptr) << "outside the error picture nothing is hovered";
  GameMenuHandler->MouseMove(0, ex, ey);
  // Two frames of 20 ms have passed since the error, so 1960 more make exactly 2000; the next
  // frame of 1 ms ends it.
  Frame(2000 - 40);  // 2000 ms since the error: still shown
  EXPECT_EQ(w->ErrorShown, 1);
  EXPECT_EQ(GameMenuHandler->Hover(), static_cast<HoverObject*>(w));
  Frame(1);
  EXPECT_EQ(w->ErrorShown, 0);
  EXPECT_EQ(GameMenuHandler->Hover(), static_cast<HoverObject*>(w->Editors[3]));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Editors[i]->Text, texts[i]) << i;
  EXPECT_EQ(Sent(), 0u);
  // Mended, the OK button sends.
  GameMenuHandler->SetFocus(w->Editors[1]);
  uint16_t back = 8;
  GameMenuHandler->KeyDown(back, 0);
  TypeText("1");
  const Rect ok = w->OkButton->ScreenRect();
  // The pointer is moved and a frame drawn before the press, so that the button is already under
  // it.
  GameMenuHandler->MouseMove(0, ok.left + 5, ok.top + 5);
  Frame();
  GameMenuHandler->MouseDown(0, 0, ok.left + 5, ok.top + 5);
  EXPECT_EQ(Sent(), 1u);
}

}  // namespace
