// The second-password window's checks and what it sends.
#include "stage/gk_darkcodeform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "net/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "ui/game_tick.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "res/hover_slot.h"

namespace {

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
    stage.reset();
    GameStage = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
  }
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
  EXPECT_EQ(m, std::string("\x58\x06\x00" "abcdef\x06\x00" "qwerty", 17));

  Tgk_DarkCodeForm e;
  Type(e, "abc", "abd", "x", "x");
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

TEST(DarkCodeSecret, BlanksAndControlBytesOutsideDoubleByteCharacters) {
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret(""));
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret("a b"));
  EXPECT_FALSE(Tgk_DarkCodeForm::IsValidSecret("ab\x01"));
  EXPECT_TRUE(Tgk_DarkCodeForm::IsValidSecret("\x81\x20z"));  // the blank is a trail byte
  EXPECT_TRUE(Tgk_DarkCodeForm::IsValidSecret("!~"));
}

}  // namespace

namespace {

TEST_F(DarkCodeFormTest, WhileAnErrorShowsTheEditorsAreNotHit) {
  Tgk_MenuHandler h;
  Surface s(800, 600);
  h.Target = &s;
  h.MouseX = 100 + 260 + 5;  // over the first editor
  h.MouseY = 5 + 95 + 5;
  for (bool error : {false, true}) {
    Tgk_DarkCodeForm w;
    w.SetVisible(true);
    if (error) {
      Type(w, "a", "b", "c", "c");
      FrameNow = GetGameTick();
      w.Confirm();
    }
    GameHover.hovered = nullptr;
    w.Render(h);
    EXPECT_EQ(h.Hover() == static_cast<HoverObject*>(&w), error) << error;
  }
}

}  // namespace
