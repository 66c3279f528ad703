// The demo server's letter: the mail request is answered with the list and
// the letter, whose records the client's mail handlers read whole.
#include "demo_mail.h"

#include <gtest/gtest.h>

#include <string>

#include "features/housing/mail/tev_mail.h"
#include "stage/gk_stagectrl.h"

namespace {

TEST(DemoMail, TheMailRequestBringsTheListAndTheLetter) {
  EXPECT_TRUE(testserver::DemoMailRequestAnswer(std::string(1, '\x37')).empty());
  EXPECT_TRUE(testserver::DemoMailRequestAnswer(std::string("\x38\x01", 2)).empty());
  const auto answers = testserver::DemoMailRequestAnswer(std::string(1, '\x38'));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, 62);
  EXPECT_EQ(answers[1].first, 70);
  // The signal: the system's sender id and state 1.
  EXPECT_EQ(testserver::DemoNewMailSignal(), std::string("\x00\xE1\xF5\x05\x01", 5));

  Tgk_StageCtrl stage;
  stage.DispatchMessage(62, answers[0].second);
  stage.DispatchMessage(70, answers[1].second);
  ASSERT_NE(MailListHolder, nullptr);
  ASSERT_EQ(MailListHolder->Count, 1);
  EXPECT_EQ(MailListHolder->ReadBytes[0], 0);
  EXPECT_EQ(MailListHolder->Titles[0].substr(0, std::string(testserver::DemoMailTitle).size()), testserver::DemoMailTitle);
  ASSERT_EQ(MailReadHolder->Count, 1);
  EXPECT_EQ(MailReadHolder->Texts[0], testserver::DemoMailText);
  FreeMailObjects();
}

}  // namespace
