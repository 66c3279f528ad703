/*
 * Drives Tgk_LoginForm through its editors, buttons and message box, with fake sockets, a fake
 * clock and the globals the form reaches. A press of Login first checks the two texts; the first
 * accepted press hands account and password to the stage as KeptAccount and KeptPassword and opens
 * the socket, and once that connects a message of type 1 is in the queue. Later presses reuse the
 * open connection, and a press while an answer is pending is ignored. The last test goes in by way
 * of the stage, which makes the window itself and logs in at once if it holds an account.
 */
#include "stage/gk_loginform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/show_message.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "support/temp_dir.h"
#include "text/glyph_files.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"

namespace fs = std::filesystem;

namespace {

// Sets up everything a login press touches. The window is made last because its constructor
// already reads the command line account and password.
class LoginFormTest : public ::testing::Test {
 protected:
  LoginFormTest() : clock(432000), scoped(clock) {
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    savedAccount = CommandLineAccount;
    CommandLineAccount = "CMDACC";
    CommandLinePassword.clear();
    auto n = std::make_unique<FakeSocket>();
    // The link takes ownership of the socket; this plain pointer stays valid as long as the link
    // does and lets tests play the server side.
    normal = n.get();
    link = std::make_unique<Tgk_Commute>(std::move(n), std::make_unique<FakeSocket>());
    GameLink = link.get();
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    Form1 = &form;
    form.GatewayAddress = "192.168.100.200.300";  // longer than 15 characters
    form.GatewayPort = 6200;
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    stage->Stage = 1;
    SharedMessageBox = &box;
    GameCursor = &cursor;
    window = std::make_unique<Tgk_LoginForm>();
  }
  ~LoginFormTest() override {
    // The window and the stage are destroyed by hand while the globals are still set; the globals
    // are cleared afterwards, before the remaining members go.
    window.reset();
    stage.reset();
    GameStage = nullptr;
    GameSender = nullptr;
    GameLink = nullptr;
    Form1 = nullptr;
    SharedMessageBox = nullptr;
    GameCursor = nullptr;
    CommandLineAccount = savedAccount;
    DataDir = savedDataDir;
  }

  void Type(const std::string& account, const std::string& password) {
    window->AccountEditor->SetText(account);
    window->PasswordEditor->SetText(password);
  }
  // Lists the first byte of each queued message, urgent ones first, and leaves the queues as they
  // are; tests that want a fresh start call ClearSendQueues. The cast keeps types above 127 from
  // turning negative.
  std::vector<int> QueuedTypes() const {
    std::vector<int> types;
    for (const auto* q : {&link->UrgentQueue, &link->NormalQueue})
      for (const auto& m : *q) types.push_back(static_cast<uint8_t>(m[0]));
    return types;
  }

  FakeClock clock;
  ScopedClock scoped;
  TempDir dir;
  std::string savedDataDir, savedAccount;
  FakeSocket* normal = nullptr;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_MsgSender> sender;
  TForm1 form;
  std::unique_ptr<Tgk_StageCtrl> stage;
  Tgk_MessageForm box;
  Tgk_Cursor cursor;
  std::unique_ptr<Tgk_LoginForm> window;
};

TEST_F(LoginFormTest, ChecksTheTextsFirstFailingOneWins) {
  // The second row has two faults and reports the short account, so the account is judged before
  // the password. ABCD is long enough as an account but not as a password, which needs five
  // characters. The last row shows that equal texts are accepted, so it is the length that refuses
  // ABCD/ABCD.
  const struct {
    std::string account, password;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"", "", "账号未填写"},
      {"ABC", "", "账号或密码太简单,请重新输入"},
      {"ABCD", "", "密码未填写"},
      {"ABCD", "ABCD", "账号或密码太简单,请重新输入"},
      {"ABCD", "ABCDE", nullptr},
      {"ABCDEFGHIJ", "ABCDEFGHIJ", nullptr},
  };
  for (const auto& c : cases) {
    // Attempts and Busy carry over from press to press, so each case gets a new window.
    window = std::make_unique<Tgk_LoginForm>();
    box.Caption.clear();
    Type(c.account, c.password);
    window->Login();
    if (c.refusal) {
      EXPECT_EQ(box.Caption, c.refusal) << c.account << "/" << c.password;
      EXPECT_EQ(window->Attempts, 0);
      EXPECT_EQ(window->Busy, 1);  // until the message is closed
      // Closing the message is what frees the window for another press; it also empties the
      // password.
      box.OkClick();
      EXPECT_EQ(window->Busy, 0);
      EXPECT_EQ(window->AccountEditor->Text, c.account);  // kept
      EXPECT_TRUE(window->PasswordEditor->Text.empty());
    } else {
      EXPECT_TRUE(box.Caption.empty()) << c.account;
      EXPECT_EQ(window->Attempts, 1);
    }
  }
}

TEST_F(LoginFormTest, TheFirstAcceptedPressConnectsInUpperCaseAndLaterOnesLogInAgain) {
  // In both texts the last byte is the second half of a two-byte character and happens to equal a
  // lower-case letter. Raising it, 0x61 to 0x41 for instance, would turn the character into a
  // different one.
  Type("abc\xB0\x61", "pass\xC1\x62");
  window->Login();
  EXPECT_EQ(normal->opens, 1);
  EXPECT_EQ(normal->Port, 6200);
  EXPECT_EQ(stage->KeptAccount, "ABC\xB0\x61");  // the trail byte stays
  EXPECT_EQ(stage->KeptPassword, "PASS\xC1\x62");
  // The address set by the fixture has 19 characters; the first 15 are kept.
  EXPECT_EQ(stage->KeptLogin.GatewayAddress, "192.168.100.200");
  EXPECT_EQ(cursor.Mode, 11);
  EXPECT_TRUE(window->PasswordEditor->Text.empty());  // no copy stays in the window
  normal->Connect();
  EXPECT_EQ(QueuedTypes(), std::vector<int>{1});

  // A second press while the first is unanswered does nothing.
  link->ClearSendQueues();
  Type("abcd", "efghi");
  window->Login();
  EXPECT_TRUE(QueuedTypes().empty());
  // After a refusal was acknowledged the next press only queues the request.
  window->ResetAfterMessage();
  Type("abcd", "efghi");
  window->Login();
  EXPECT_EQ(normal->opens, 1);
  EXPECT_EQ(QueuedTypes(), std::vector<int>{1});
  // Two, not three: the press that was ignored while waiting is not counted.
  EXPECT_EQ(window->Attempts, 2);
}

TEST_F(LoginFormTest, ARefusedFirstPressLeavesTheConnectToTheNextOne) {
  Type("ab", "abcde");
  window->Login();
  box.OkClick();
  // The refused press left Attempts at 0, so this is still the first accepted one and has to open
  // the connection.
  Type("abcd", "abcde");
  window->Login();
  EXPECT_EQ(normal->opens, 1);
}

TEST_F(LoginFormTest, ResetRestoresTheCommandLineAccountOnlyAfterCode2) {
  const struct {
    uint8_t code;
    const char* account;
  } cases[] = {{2, "CMDACC"}, {1, "TYPED"}, {3, "TYPED"}, {0, "TYPED"}};
  for (const auto& c : cases) {
    // Code 2 alone brings back CMDACC; with 1, 3 and 0 the typed account stays. The password is
    // emptied in every case.
    window->LastRefusalCode = c.code;
    Type("TYPED", "SECRET");
    window->Reset();
    EXPECT_EQ(window->AccountEditor->Text, c.account) << int(c.code);
    EXPECT_TRUE(window->PasswordEditor->Text.empty());
  }
}

TEST_F(LoginFormTest, TheCloseButtonEndsTheClientWithoutSendingAnything) {
  Type("abcd", "abcde");
  window->Login();
  normal->Connect();
  // Drops the login request that is still queued, so anything found as sent after the click would
  // come from closing.
  link->ClearSendQueues();
  window->CloseClicked();
  EXPECT_TRUE(normal->sent.empty());
  EXPECT_FALSE(normal->Active());
  EXPECT_TRUE(stage->ClientClosed);
  EXPECT_EQ(form.CloseRequested, 1);
  EXPECT_TRUE(box.Caption.empty());  // no broken-connection message
}

TEST_F(LoginFormTest, EachAcceptedPressRecreatesTheLoginFileEmpty) {
  fs::create_directories(dir.path() / "prlfile");
  {
    // The old content matters: a size of 0 afterwards shows that the file was truncated. If the
    // file were missing, file_size would throw.
    std::ofstream out(dir.path() / "prlfile" / "LOGIN.DAT");
    out << "old content";
  }
  Type("abcd", "abcde");
  window->Login();
  EXPECT_EQ(fs::file_size(dir.path() / "prlfile" / "LOGIN.DAT"), 0u);
  // The command line fills the editors when the window is made.
  CommandLinePassword = "fromcmd";
  // A second window is needed because the one from the fixture was made while the command line
  // password was empty.
  Tgk_LoginForm other;
  EXPECT_EQ(other.AccountEditor->Text, "CMDACC");
  EXPECT_EQ(other.PasswordEditor->Text, "fromcmd");
  CommandLinePassword.clear();
}

TEST_F(LoginFormTest, EnterAndTabMoveBetweenTheEditorsAndEnterInThePasswordLogsIn) {
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  handler.AddForm(window.get());
  Type("abcd", "abcde");
  // The key codes of Enter and Tab. Enter leads from the account to the password, Tab goes back
  // and forth between them, and Enter in the password presses Login.
  uint16_t enter = 13, tab = 9;
  handler.SetFocus(window->AccountEditor);
  window->AccountEditor->KeyDown(enter, 0);
  EXPECT_EQ(handler.Focus, window->PasswordEditor);
  window->PasswordEditor->KeyDown(tab, 0);
  EXPECT_EQ(handler.Focus, window->AccountEditor);
  window->AccountEditor->KeyDown(tab, 0);
  EXPECT_EQ(handler.Focus, window->PasswordEditor);
  window->PasswordEditor->KeyDown(enter, 0);
  EXPECT_EQ(normal->opens, 1);
  // The handler is a local and the window outlives it, so the two are parted and the global is
  // cleared before the test ends.
  handler.RemoveForm(window.get());
  GameMenuHandler = nullptr;
}

}  // namespace

TEST_F(LoginFormTest, EnteringTheLoginStageWithAKeptAccountLogsInAtOnce) {
  const struct {
    const char* account;
    const char* password;
    bool logsIn;
  } cases[] = {{"", "KEPTPASS", false}, {"KEPTACC", "KEPTPASS", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    // The stage makes its own window below, so the one from the fixture is removed first.
    window.reset();
    link->ClearSendQueues();
    cursor.SetMode(0);
    // The socket counts its opens over the whole test, so each case looks at the difference. The
    // first row has a password but no account, and that must not start a login.
    const int opensBefore = normal->opens;
    stage->KeptLogin.Account = c.account;
    // The stage holds the password scrambled between logins. Entering the stage has to undo this,
    // because the editor and KeptPassword are compared with the plain text below.
    stage->KeptLogin.Password = Tgk_StageCtrl::ScrambleKeptPassword(c.password);
    ASSERT_NE(stage->KeptLogin.Password, c.password) << "held scrambled";
    stage->NextStage = Tgk_StageCtrl::StageLogin;
    stage->EnterNextStage();
    Tgk_LoginForm* w = stage->LoginWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(normal->opens - opensBefore, c.logsIn ? 1 : 0);
    EXPECT_EQ(cursor.Mode, c.logsIn ? Tgk_Cursor::WaitMode : 0);
    EXPECT_EQ(stage->Connecting, c.logsIn ? 1 : 0);
    if (!c.logsIn) continue;
    EXPECT_EQ(w->AccountEditor->Text, c.account);
    EXPECT_EQ(w->PasswordEditor->Text, c.password);
    EXPECT_EQ(normal->Port, 6200);
    EXPECT_EQ(stage->KeptAccount, c.account);
    EXPECT_EQ(stage->KeptPassword, c.password) << "the login request takes the unscrambled password";
    normal->Connect();
    ASSERT_EQ(QueuedTypes(), std::vector<int>{1});
    // A press after a refusal logs in again on the open connection.
    w->ResetAfterMessage();
    // The automatic login counts as the first accepted press, so this one must queue a request
    // without opening the socket again.
    w->AccountEditor->SetText("abcd");
    w->PasswordEditor->SetText("efghi");
    w->Login();
    EXPECT_EQ(normal->opens - opensBefore, 1);
  }
}
