// The mail messages (62, 63, 70): the pigeon of the control bar, the two
// mail holders and the list and reading windows.
#include <gtest/gtest.h>

#include "features/housing/mail/tev_mail.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/tev_editor.h"
#include "ui/tev_listbox.h"
#include "ui/tev_memo.h"
#include "windows/gk_controlform.h"

namespace {

class MailMessageTest : public ServiceMessageTest {
 protected:
  ~MailMessageTest() override { FreeMailObjects(); }
  Tgk_BirdButton& Bird() { return *bar.Bird; }
  static std::string Title(const std::string& t) {
    std::string s = t;
    s.resize(30, ' ');
    return s;
  }
  static std::string ListRecord(const std::string& sender, uint8_t read, const std::string& title) {
    return Bt(static_cast<int>(sender.size())) + sender + Bt(read) + Title(title);
  }
  static std::string TextRecord(const std::string& sender, const std::string& title, const std::string& text) {
    return Bt(static_cast<int>(sender.size())) + sender + Bt(static_cast<int>(30 + text.size())) + Title(title) + text;
  }
};

TEST_F(MailMessageTest, NewMailSignalsByStateAndSender) {
  struct Case {
    int32_t sender;
    uint8_t state;
    const char* notice;  // "" none
    uint8_t newMail;
  } cases[] = {
      {0, 0, "", 0},
      {0, 1, "", 1},
      {100000000, 1, "系统寄信给你", 1},
      {100000005, 1, "客服中心 GM5寄信给你", 1},
      {kFriendId, 255, "friend想寄信给你，但信箱已满", 0},
      {12345, 255, "", 0},
  };
  for (const Case& c : cases) {
    log.Notices.clear();
    Bird().SetNewMail(false);
    Bird().LetterFlag = 1;
    Send(63, I(static_cast<uint32_t>(c.sender)) + Bt(c.state));
    EXPECT_EQ(LastNotice(), c.notice) << c.sender;
    EXPECT_EQ(Bird().NewMail, c.newMail) << c.sender << " " << int(c.state);
    // A player's letter clears the all-read flag; the switch by sender 0
    // leaves it.
    EXPECT_EQ(Bird().LetterFlag, c.sender != 0 && c.state != 255 ? 0 : 1) << c.sender;
  }
  // State 250 only answers the mailbox event.
  Drain();
  Send(63, I(kFriendId) + Bt(250));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(36) + Bt(21)});
}

TEST_F(MailMessageTest, MailListFillsTheHolderAndOpensTheListUnlessAMailIsRead) {
  Send(62, ListRecord("friend", 1, "hello") + ListRecord("gm", 0, "news"));
  ASSERT_NE(MailListHolder, nullptr);
  EXPECT_EQ(MailListHolder->Count, 2);
  EXPECT_EQ(MailListHolder->Titles[1], Title("news"));
  EXPECT_EQ(Bird().LetterFlag, 0);
  ASSERT_NE(ListMailWindow, nullptr);
  EXPECT_TRUE(ListMailWindow->Visible);
  EXPECT_EQ(ListMailWindow->MailList->Lines.size(), 2u);
  EXPECT_EQ(Bird().ClickState, 1);
  // Closing the list lets the pigeon answer presses again.
  ListMailWindow->CloseButton->OnClick();
  EXPECT_EQ(ListMailWindow, nullptr);
  EXPECT_EQ(Bird().ClickState, 0);
  handler.ApplyDeferred();

  // While a mail is read (or written) the holder is renewed, no window opens.
  for (uint8_t mode : {2, 3}) {
    Bird().ClickState = mode;
    Send(62, ListRecord("x", 1, "t"));
    EXPECT_EQ(MailListHolder->Count, 1);
    EXPECT_EQ(ListMailWindow, nullptr);
    EXPECT_EQ(Bird().ClickState, mode);
  }
  // An entry cut before its read flag still enters the holder with what
  // could be read, and the list opens.
  Bird().ClickState = 0;
  EXPECT_TRUE(Send(62, ListRecord("ab", 1, "t") + ListRecord("friend", 0, "abc").substr(0, 5)));
  EXPECT_EQ(MailListHolder->Count, 2);
  EXPECT_EQ(MailListHolder->Senders, (std::vector<std::string>{"ab", "frie"}));
  ASSERT_NE(ListMailWindow, nullptr);
  ListMailWindow->CloseButton->OnClick();
  handler.ApplyDeferred();
  // Cut inside its title, the entry keeps the shorter title and the list
  // shows.
  EXPECT_TRUE(Send(62, ListRecord("friend", 0, "abc").substr(0, 10)));
  ASSERT_NE(ListMailWindow, nullptr);
  EXPECT_EQ(MailListHolder->Senders[0], "friend");
  EXPECT_EQ(MailListHolder->Titles[0], "ab");
  EXPECT_TRUE(ListMailWindow->Visible);
}

TEST_F(MailMessageTest, MailTextShowsTheFirstTextAndTheLastTitle) {
  Send(70, TextRecord("friend", "first", "hello there") + TextRecord("gm", "second", ""));
  ASSERT_NE(ReadMailWindow, nullptr);
  EXPECT_EQ(ReadMailWindow->Memo->Lines, std::vector<std::string>{"hello there"});
  EXPECT_EQ(ReadMailWindow->TitleLabel->Caption, Title("second"));
  EXPECT_EQ(ReadMailWindow->SenderLabel->Caption, "gm");
  EXPECT_EQ(MailReadHolder->Texts[1], "") << "L of exactly 30: an empty text";
  EXPECT_EQ(Bird().ClickState, 2);

  // A cut entry, or a message without entries, shows no window.
  ReadMailWindow->CloseForm();
  handler.ApplyDeferred();
  EXPECT_FALSE(Send(70, Bt(5) + "ab"));
  EXPECT_EQ(ReadMailWindow, nullptr);
  EXPECT_TRUE(Send(70, ""));
  EXPECT_EQ(ReadMailWindow, nullptr);
  // A text shorter than its length says ends the message: the whole mail
  // before it stays in the holder, no window opens.
  EXPECT_FALSE(Send(70, TextRecord("gm", "whole", "hi") + Bt(1) + "a" + Bt(40) + Title("t") + "hello"));
  EXPECT_EQ(ReadMailWindow, nullptr);
  EXPECT_EQ(MailReadHolder->Texts, std::vector<std::string>{"hi"});
  // So does a title cut short.
  EXPECT_FALSE(Send(70, Bt(1) + "a" + Bt(40) + "Re"));
  EXPECT_EQ(ReadMailWindow, nullptr);
}

TEST_F(MailMessageTest, GroupMailOpensTheComposerOfItsKind) {
  Tgk_StageCtrl::AnswerFactionMail(false);
  EXPECT_EQ(EditMailWindow(MailKind::Faction), nullptr);
  Tgk_StageCtrl::AnswerFactionMail(true);
  TTev_EditMailForm* faction = EditMailWindow(MailKind::Faction);
  ASSERT_NE(faction, nullptr);
  EXPECT_EQ(faction->ReceiverEditor->Text, "全门派人员");
  EXPECT_EQ(faction->ReceiverEditor->InputEnabled, 0);
  EXPECT_TRUE(faction->TitleEditor->Text.empty());
  EXPECT_EQ(handler.Focus, faction->TitleEditor);
  EXPECT_EQ(Bird().ClickState, 3);
  // The faction kind always makes a fresh window.
  Tgk_StageCtrl::AnswerFactionMail(true);
  EXPECT_NE(EditMailWindow(MailKind::Faction), nullptr);

  // 152/1 opens the organisation's; 152/2 ends the composing state.
  Send(152, Bt(1) + I(300));
  TTev_EditMailForm* org = EditMailWindow(MailKind::Organisation);
  ASSERT_NE(org, nullptr);
  EXPECT_EQ(org->ReceiverEditor->Text, "全组织人员");
  EXPECT_EQ(LastNotice(), "寄信给全组织人员，共需花费：300");
  Send(152, Bt(2) + I(300));
  EXPECT_EQ(Bird().ClickState, 0);
}

}  // namespace
