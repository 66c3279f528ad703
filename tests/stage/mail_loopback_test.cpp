// The demo server's letter over loopback: the new-mail signal lands on the
// pigeon with its notice, and asking for the mail list brings the list and
// the letter into their windows.
#include <gtest/gtest.h>

#include "demo_mail.h"
#include "features/housing/mail/tev_mail.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

class MailLoopbackTest : public SceneLoopbackTest {
 protected:
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        requests.push_back(r->type);
        testserver::DemoAnswerMail(server, r->message);
      }
      return pred();
    });
  }
  std::vector<int> requests;
};

TEST_F(MailLoopbackTest, TheSystemsLetterArrivesAndIsRead) {
  Enter();
  ASSERT_NE(ControlBar, nullptr);
  server.Send(63, testserver::DemoNewMailSignal());
  ASSERT_TRUE(RunUntil([] { return ControlBar->Bird->NewMail == 1; }));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("系统寄信给你"));

  TakeTypes();
  ASSERT_TRUE(GameSender->RequestMailList());
  ASSERT_TRUE(Serve([] { return ReadMailWindow != nullptr && ReadMailWindow->Visible; }));
  EXPECT_EQ(requests, std::vector<int>{56});
  ASSERT_NE(MailListHolder, nullptr);
  ASSERT_EQ(MailListHolder->Count, 1);
  EXPECT_EQ(MailListHolder->Titles[0], testserver::DemoMailTitle);
  EXPECT_EQ(ReadMailWindow->TitleLabel, testserver::DemoMailTitle);
  EXPECT_EQ(ReadMailWindow->Memo, testserver::DemoMailText);
  EXPECT_EQ(ControlBar->Bird->ClickState, 2);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
