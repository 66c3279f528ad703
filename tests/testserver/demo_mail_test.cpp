// The demo server's letter: the mail request is answered with the list and
// the letter, whose records the client's mail handlers read whole.
#include "demo_mail.h"

#include <gtest/gtest.h>

#include <string>

#include "features/housing/mail/tev_mail.h"
#include "stage/gk_stagectrl.h"

namespace {

TEST(DemoMail, TheMailRequestBringsTheListAndTheLetter) {
  bool read = false;
  EXPECT_TRUE(testserver::DemoMailRequestAnswer(std::string(1, '\x37'), read).empty());
  EXPECT_TRUE(testserver::DemoMailRequestAnswer(std::string("\x38\x01", 2), read).empty());
  EXPECT_TRUE(testserver::DemoMailRequestAnswer(std::string("\x3A\x01", 2), read).empty()) << "no second letter";
  EXPECT_FALSE(read);
  const auto answers = testserver::DemoMailRequestAnswer(std::string(1, '\x38'), read);
  EXPECT_TRUE(read);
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
  EXPECT_EQ(MailReadHolder->Texts[0], testserver::DemoMailBody());
  FreeMailObjects();
}

// Once sent, the letter is read: the next list shows it so, and the list's
// row (58, index 0) brings the letter again.
TEST(DemoMail, ASentLetterIsListedReadAndItsRowBringsItAgain) {
  bool read = false;
  testserver::DemoMailRequestAnswer(std::string(1, '\x38'), read);
  const auto again = testserver::DemoMailRequestAnswer(std::string(1, '\x38'), read);
  ASSERT_EQ(again.size(), 2u);
  Tgk_StageCtrl stage;
  stage.DispatchMessage(62, again[0].second);
  ASSERT_NE(MailListHolder, nullptr);
  ASSERT_EQ(MailListHolder->Count, 1);
  EXPECT_NE(MailListHolder->ReadBytes[0], 0) << "listed 已读";
  const auto row = testserver::DemoMailRequestAnswer(std::string("\x3A\x00", 2), read);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].first, 70);
  EXPECT_EQ(row[0].second, testserver::DemoMailLetter());
  FreeMailObjects();
}

}  // namespace
