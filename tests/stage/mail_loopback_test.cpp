// The demo server's letter over loopback: the new-mail signal lands on the
// pigeon with its notice, and asking for the mail list brings the list and
// the letter into their windows.
#include <gtest/gtest.h>

#include <filesystem>

#include "chars/gk_role.h"
#include "demo_escort_answers.h"
#include "demo_mail.h"
#include "features/housing/mail/mail_archive.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "ui/tev_editor.h"
#include "ui/tev_memo.h"
#include "features/housing/mail/tev_mail.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_label.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// Plays the demo mail server over loopback and follows a letter in both directions. For incoming
// mail a signal is sent first, and Serve then answers the client's requests until the reading
// window shows. For outgoing mail the test takes the requests itself, keeps those of type 55 and
// compares their bytes with the mail typed and with the archive on disk. Both tests end by
// checking that the server saw no frame errors.
class MailLoopbackTest : public SceneLoopbackTest {
 protected:
  // Every waiting request is recorded and answered before the condition is tested, in each round
  // of RunUntil. The condition can therefore depend on an answer to a request the client made
  // while waiting.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        requests.push_back(r->type);
        testserver::DemoAnswerMail(server, r->message, mailRead);
      }
      return pred();
    });
  }
  std::vector<int> requests;
  // Handed to each demo answer, so it has to last for the whole test and not for one Serve call.
  bool mailRead = false;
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
  // The single list request is the one request needed to bring both the list and the letter.
  EXPECT_EQ(requests, std::vector<int>{56});
  ASSERT_NE(MailListHolder, nullptr);
  ASSERT_EQ(MailListHolder->Count, 1);
  EXPECT_EQ(MailListHolder->Titles[0].substr(0, std::string(testserver::DemoMailTitle).size()), testserver::DemoMailTitle);
  EXPECT_EQ(ReadMailWindow->TitleLabel->Caption, MailListHolder->Titles[0]);
  EXPECT_EQ(MailReadHolder->Texts[0], testserver::DemoMailBody());
  // The memo shows every character of the text: each line but its
  // terminator (the last one lost "！" when the text ended without a space).
  std::string shown;
  for (const std::string& line : ReadMailWindow->Memo->Lines) shown += line.substr(0, line.size() - 1);
  EXPECT_EQ(shown.substr(0, std::string(testserver::DemoMailText).size()), testserver::DemoMailText);
  EXPECT_EQ(ControlBar->Bird->ClickState, 2);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(MailLoopbackTest, AComposedMailIsArchivedSentAndConfirmed) {
  Enter();
  ASSERT_NE(OwnRole, nullptr);
  const std::string archive = MailArchive::FileName(OwnRole->Id);
  // An archive left from an earlier run would add to the count of one mail checked below.
  if (auto old = DataPath::Find(DataDir, archive)) std::filesystem::remove(*old);
  TTev_EditMailForm* w = OpenOrdinaryMail();
  w->ReceiverEditor->SetText("柳青");
  w->TitleEditor->SetText("hi");
  w->Memo->SetText("see you ");
  TakeTypes();
  w->SendMail();
  std::vector<std::string> sent;
  // The condition runs many times, so the sent mails are gathered outside it. All requests are
  // answered, and the wait ends with the first mail.
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest()) {
      if (r->type == 55) sent.push_back(r->message);
      testserver::DemoAnswerEscortMail(server, r->message);
    }
    return !sent.empty();
  }));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("信件已成功寄给：柳青"); }));
  const std::string title = "hi" + std::string(28, ' ');
  // Compares 48 bytes: 4 of header, 4 of name, 30 of padded title and 10 of text. The header's
  // last byte is the name's length, and what follows the text is not compared.
  EXPECT_EQ(sent[0].substr(0, 8 + title.size() + 10),
            std::string("\x37\xff\x01\x04", 4) + "柳青" + title + "see you" + "   ");
  ArchivedMails mails;
  ASSERT_TRUE(MailArchive::Load(OwnRole->Id, mails));
  ASSERT_EQ(mails.Titles.size(), 1u);
  EXPECT_EQ(mails.Texts[0], "see you ");
  EXPECT_TRUE(server.FrameErrors().empty());
  if (auto file = DataPath::Find(DataDir, archive)) std::filesystem::remove(*file);
}

}  // namespace
