// The login answer, the password results, the name check and the entry into
// the game stage, over a link whose send queues are read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "net/ping.h"
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "stage/gk_darkcodeform.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "stage/gk_loginform.h"
#include "stage/gk_newroleform.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "support/bytes.h"
#include "support/fake_socket.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/gk_monthcardform3.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_bodymanager.h"

namespace {

// An accepted login: seed, marker, then R.
std::string Success(const std::string& marker, const std::string& rest) {
  // Layout: the byte 1 for success, four seed bytes, the length of the marker in one byte, the
  // marker, then R. "plain" thus gives 01 11 22 33 44 05, the five letters and the rest. The same
  // seed is used again where the key is checked.
  return std::string("\x01\x11\x22\x33\x44", 5) + static_cast<char>(marker.size()) + marker + rest;
}

// R of the new-account markers: an empty text, seven attributes, the id, an
// unused byte and, when given, the variant byte.
std::string NewAccountRest(int variant) {
  // Thirteen bytes without the variant: 1 for the empty text, 7 attributes, 4 for the id and 1
  // unused. A variant of -1 leaves the byte out, which is not the same as sending 0: the variant
  // test below expects different outcomes.
  std::string r = std::string(1, '\0') + std::string("\x05\x06\x07\x08\x09\x0a\x0b", 7) + Le32(4242) + '\0';
  if (variant >= 0) r.push_back(static_cast<char>(variant));
  return r;
}

// R of the other markers: a role name, seven role bytes, the id and the
// variant byte when given (at R(n+12)), then one more byte when asked.
std::string RoleRest(int variant, bool trailing) {
  // The literal is split because a hex escape takes in all hex digits that follow, and "abc" are
  // such digits. With n = 3 the name part takes 4 bytes, the role bytes 7 and the id 4, which puts
  // the variant at offset 15, that is n + 12.
  std::string r = std::string("\x03" "abc", 4) + std::string(7, '\x01') + Le32(777);
  if (variant >= 0) r.push_back(static_cast<char>(variant));
  if (trailing) r.push_back('\0');
  return r;
}

// Sets up by hand the globals that the login needs and brings the machine to the login stage with
// an answer awaited. Tests that loop replace the machine in each pass but share the link, the
// message box and the window manager, so they clear what an earlier pass left there.
class StageEntryTest : public ::testing::Test {
 protected:
  StageEntryTest() : clock(432000), scopedClock(clock) {
    // A fresh folder without the game's data files; the sums sent at login then count those files
    // as zero.
    DataDir = dir.path().string();
    GameMenuHandler = new Tgk_MenuHandler();
    SharedMessageBox = new Tgk_MessageForm();
    KeepAlive = new TPing();
    auto n = std::make_unique<FakeSocket>();
    auto s = std::make_unique<FakeSocket>();
    normal = n.get();
    // The fixture owns the link and makes it before the machine, which then works over it instead
    // of over one of its own. The raw pointer in normal stays valid as long as the link lives.
    link = std::make_unique<Tgk_Commute>(std::move(n), std::move(s));
    GameLink = link.get();
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();  // into the login stage: sender and windows
    // The password that the login would have kept. Tests check whether an answer clears it or
    // keeps it for a later password change.
    stage().KeptPassword = "secret";
    stage().Connecting = 1;
  }
  ~StageEntryTest() override {
    // The machine goes first, while the link, the message box and the window manager that it uses
    // still exist; the window manager follows after the windows. The link itself is a member and
    // is destroyed after this body, when GameLink no longer points to it.
    owned.reset();
    delete RealNameWindow;
    RealNameWindow = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
    GameStage = nullptr;
    delete SharedMessageBox;
    SharedMessageBox = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete KeepAlive;
    KeepAlive = nullptr;
    DataDir.clear();
  }
  Tgk_StageCtrl& stage() { return *owned; }
  std::vector<std::string> Queued() const {
    std::vector<std::string> all;
    // Urgent messages come first, then the normal ones. The order within one queue is the order of
    // sending; between the two queues it says nothing about time.
    for (const auto* q : {&link->UrgentQueue, &link->NormalQueue})
      for (const auto& m : *q) all.push_back(m);
    return all;
  }
  std::vector<int> QueuedTypes() const {
    std::vector<int> types;
    // The first byte of a message is its type. The cast to an unsigned byte keeps types above 127
    // from turning negative where char is signed.
    for (const auto& m : Queued()) types.push_back(static_cast<uint8_t>(m[0]));
    return types;
  }
  // Looks at the caption only, which stays after the box is closed. Tests therefore empty it
  // before the step they check.
  bool BoxShown(const char* text) const { return SharedMessageBox->Caption == text; }

  // Declared before scopedClock, which refers to it, and so also destroyed after it.
  FakeClock clock;
  ScopedClock scopedClock;
  TempDir dir;
  FakeSocket* normal = nullptr;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> owned;
};

TEST_F(StageEntryTest, EveryRefusalShowsItsTextAndThenResetsOrEnds) {
  // Ends: the connection is closed at once, before the player's OK.
  enum Then { Reset, Close, Reopen, Ends };
  // What follows the player's OK. Reset frees the login window for another try and drops the
  // password. Reopen goes back to the real-name entry and keeps both the password and the busy
  // state. Close shuts the connection and the client only at OK.
  const struct {
    uint8_t code;
    const char* text;
    Then then;
  } cases[] = {
      {1, "账号登录错误", Reset},
      {2, "用户名不存在", Reset},
      {3, "账号或密码太简单,请重新输入", Reset},
      {8, "密码错误", Reset},
      {11, "帐号密码错误", Close},
      {15, "帐号已有人使用", Reset},
      {16, "账号封停,不能登录", Reset},
      {17, "同一ip登陆帐号数超过阀值", Reset},
      {20, "客户端版本与服务器版本不匹配！", Close},
      {25, "连接不到服务器", Close},
      {30, "连接不到服务器", Reset},
      {51, "您所提供的认证资讯不规范", Reopen},
      {52, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", Ends},
      {53, "账号信息错误", Ends},
      {54, "您已有身份证信息", Ends},
      {55, "您所提供的认证资讯不规范", Reopen},
      {56, "身份证信息已被注册", Reopen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();
    // A full login over the fake socket, so that there is an open connection to be closed. The
    // login's own messages are then thrown away, since the end of the case expects that the
    // refusal sends nothing.
    stage().ConnectAndLogin("ACCOUNT", "secret");
    normal->Connect();
    link->ClearSendQueues();
    // The socket counts its closes over all the cases, so each case compares with the number at
    // its start.
    const int closesBefore = normal->closes;
    stage().LoginWindow->Busy = 1;
    // Codes 25 and 30 follow each other with the same text; without clearing it, the second would
    // pass even if it showed nothing.
    SharedMessageBox->SetCaption("");
    // A refusal is a zero byte and the code. The length has to be given, as a plain "\0" would
    // make an empty string.
    stage().HandleLoginAnswer(std::string("\0", 1) + static_cast<char>(c.code));
    const bool ends = c.then == Close || c.then == Ends;
    EXPECT_TRUE(BoxShown(c.text)) << "no second message for the closed connection";
    EXPECT_TRUE(stage().LastFailureMessage.empty());
    EXPECT_EQ(stage().Connecting, 0);
    EXPECT_EQ(stage().LoginWindow->LastRefusalCode, c.code);
    EXPECT_EQ(stage().EndedByServer, ends ? 1 : 0);
    // Before OK only Ends has closed the connection. After OK, Close has done so as well, and Ends
    // must still stand at one and not close a second time.
    EXPECT_EQ(normal->closes - closesBefore, c.then == Ends ? 1 : 0);
    EXPECT_EQ(link->Connected, c.then != Ends);
    EXPECT_FALSE(stage().ClientClosed);  // the client ends only after OK
    SharedMessageBox->OkClick();
    EXPECT_EQ(stage().ClientClosed, ends);
    EXPECT_EQ(normal->closes - closesBefore, ends ? 1 : 0);
    // Only Reset gives the login window back to the player; in the other cases there is nothing to
    // type there, so it stays busy.
    EXPECT_EQ(stage().LoginWindow->Busy, c.then == Reset ? 0 : 1);
    EXPECT_EQ(stage().KeptPassword.empty(), c.then != Reopen);
    EXPECT_TRUE(QueuedTypes().empty());
  }
}

TEST_F(StageEntryTest, RealNameRegistrationKeepsTheLoginPasswordForTheNewAccountsPasswordChange) {
  // Code 7 asks for the registration, 51, 55 and 56 refuse it, and 50 accepts it. The three rows
  // cover success at once, after one refusal and after two.
  const std::vector<uint8_t> cases[] = {{7, 50}, {7, 51, 50}, {7, 55, 56, 50}};
  for (const auto& codes : cases) {
    SCOPED_TRACE(codes.size());
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();
    link->NormalQueue.clear();
    stage().KeptPassword = "secret";
    for (uint8_t code : codes) {
      stage().HandleLoginAnswer(std::string("\0", 1) + static_cast<char>(code));
      // A refused registration waits behind its message box, and the entry opens again only after
      // OK. Steps that show no box go straight on to the next code.
      if (SharedMessageBox->Visible) SharedMessageBox->OkClick();
    }
    EXPECT_EQ(RealNameWindow, nullptr);
    EXPECT_EQ(stage().Connecting, 1);
    stage().HandleLoginAnswer(Success(Tgk_StageCtrl::NewAccountMarker, NewAccountRest(-1)));
    stage().SetNewPassword("NEWPASS");
    stage().SetDarkCode("DARKCODE");
    // Result 2 on the new-account path asks for the change of the login password, which needs the
    // old one: it must have lasted through the codes, the new-account answer and the choice of
    // both new passwords.
    stage().HandlePasswordResult(std::string("\x02", 1));
    ASSERT_EQ(QueuedTypes(), (std::vector<int>{20}));
    // After the type byte comes the old password with its length in two bytes, low byte first: 06
    // 00 and then "secret", eight bytes in all.
    EXPECT_EQ(Queued()[0].substr(1, 8), std::string("\x06\0secret", 8));
  }
}

TEST_F(StageEntryTest, RealNameCodesOpenAndCloseTheirWindowAndOtherCodesDoNothing) {
  stage().HandleLoginAnswer(std::string("\0\x07", 2));
  ASSERT_NE(RealNameWindow, nullptr);
  EXPECT_EQ(GameMenuHandler->ModalForm, RealNameWindow);
  stage().HandleLoginAnswer(std::string("\0\x32", 2));  // 50: accepted
  EXPECT_EQ(RealNameWindow, nullptr);
  // Acceptance is not yet the login: the machine goes on waiting for the answer that carries the
  // seed and the marker.
  EXPECT_EQ(stage().Connecting, 1);
  SharedMessageBox->SetCaption("");
  // Codes without a meaning here are passed over without a message. The caption was emptied above,
  // so even a repeated old text would show.
  for (uint8_t code : {0, 4, 9, 57, 255}) {
    stage().HandleLoginAnswer(std::string("\0", 1) + static_cast<char>(code));
    EXPECT_EQ(SharedMessageBox->Caption, "") << static_cast<int>(code);
  }
  // A refusal without its code byte is an error in the message and raises RangeError, unlike an
  // unknown code.
  EXPECT_THROW(stage().HandleLoginAnswer(std::string("\0", 1)), RangeError);
}

TEST_F(StageEntryTest, PlainLoginSendsSumsAndTheRoleRequestAndWaitsForTheGame) {
  stage().HandleLoginAnswer(Success("plain", RoleRest(-1, false)));
  // "plain" is none of the known markers, so the login goes straight on to the game. The two
  // messages of type 116 differ in their second byte, 2 and then 1, and come before the role
  // request.
  EXPECT_EQ(QueuedTypes(), (std::vector<int>{116, 116, 24, 25}));
  const auto q = Queued();
  EXPECT_EQ(static_cast<uint8_t>(q[0][1]), 2);
  EXPECT_EQ(static_cast<uint8_t>(q[1][1]), 1);
  EXPECT_EQ(q[3].substr(1), std::string("\x01", 1));  // slot 1, no data
  // The game is only noted as the next stage. The machine stays at the login until the enter-game
  // message arrives with the data needed to build it.
  EXPECT_EQ(stage().NextStage, Tgk_StageCtrl::StageGame);
  EXPECT_EQ(stage().Stage, Tgk_StageCtrl::StageLogin);
  EXPECT_EQ(stage().KeepBackgroundOff, 1);
  EXPECT_EQ(stage().RoleCount, 1);
  EXPECT_EQ(stage().LoggedIn, 1);
  EXPECT_EQ(stage().Connecting, 0);
  EXPECT_EQ(stage().OwnId, 777);
  EXPECT_TRUE(KeepAlive->Enabled);
  EXPECT_TRUE(stage().KeptPassword.empty());
  const uint8_t seed[4] = {0x11, 0x22, 0x33, 0x44};
  // The key comes from the four bytes after the leading 1 of the answer, so the seed here has to
  // match the one in Success().
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed));
  // The next line reads the last byte of the table, at size - 1, so a smaller table has to stop
  // the test here.
  ASSERT_EQ(stage().LoginTables[3].Size, 11520000u);
  EXPECT_EQ(stage().LoginTables[3].Bytes[11519999], 0);
}

// Once a login is answered, a login answer answers nothing the client asked
// (a hostile or broken server): it changes no key, sends nothing, resets
// neither the keep-alive nor the login, shows nothing. The next login sent
// takes one again.
TEST_F(StageEntryTest, ALoginAnswerWhileNoLoginWaitsChangesNothing) {
  stage().HandleLoginAnswer(Success("plain", RoleRest(-1, false)));
  const KeyScheduleState keyed = KeyScheduleOutputs;
  link->NormalQueue.clear();
  // The 5 here and the 9 in the table are marks: an answer that was processed again would reset
  // the keep-alive and refill the table, and so wipe them out.
  KeepAlive->LastTick = 5;
  stage().LoginTables[0].Bytes[0] = 9;
  SharedMessageBox->SetCaption("");
  const std::string late[] = {
      std::string("\x01\x55\x66\x77\x88", 5) + static_cast<char>(5) + "plain" + RoleRest(-1, false),
      std::string("\0\x34", 2),  // a refusal that would end the client
      std::string("\0\x07", 2),  // one that would open the real-name window
  };
  for (const std::string& payload : late) {
    stage().HandleLoginAnswer(payload);
    EXPECT_EQ(KeyScheduleOutputs, keyed);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(KeepAlive->LastTick, 5u);
    EXPECT_EQ(stage().LoginTables[0].Bytes[0], 9);
    EXPECT_EQ(SharedMessageBox->Caption, "");
    EXPECT_EQ(RealNameWindow, nullptr);
    EXPECT_EQ(normal->closes, 0);
  }
  // A new login makes the machine wait again. The very payload ignored above is then accepted,
  // which shows that the state decided and not the content.
  stage().Relogin("4242", "580947");
  link->NormalQueue.clear();
  stage().HandleLoginAnswer(late[0]);
  EXPECT_NE(KeyScheduleOutputs, keyed);
  EXPECT_EQ(QueuedTypes(), (std::vector<int>{116, 116, 24, 25}));
}

TEST_F(StageEntryTest, MarkersChooseTheWayOn) {
  // New account: the second-password window for the first passwords.
  stage().HandleLoginAnswer(Success(Tgk_StageCtrl::NewAccountMarker, NewAccountRest(-1)));
  EXPECT_EQ(stage().FirstPasswordMode, 1);
  EXPECT_TRUE(stage().DarkCodeWindow->Visible);
  // The login window is only hidden, since the machine is still in the login stage; it is freed
  // when that stage is left.
  EXPECT_FALSE(stage().LoginWindow->Visible);
  EXPECT_EQ(GameMenuHandler->Focus, static_cast<Tgk_GrBasic*>(stage().DarkCodeWindow->Editors[0]));
  // The seven bytes after the empty text, in the order of the payload, kept for the creation of
  // the character.
  EXPECT_EQ(stage().InitialAttributes, (std::array<uint8_t, 7>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(stage().OwnId, 4242);
  EXPECT_EQ(stage().KeptPassword, "secret");  // needed for the password change
  EXPECT_TRUE(QueuedTypes().empty());
}

TEST_F(StageEntryTest, CharacterStageAndPasswordConfirmationMarkers) {
  stage().HandleLoginAnswer(Success(Tgk_StageCtrl::CharacterStageMarker, NewAccountRest(3)));
  // The change of stage happens within the call, without another message from the server.
  EXPECT_EQ(stage().Stage, Tgk_StageCtrl::StageCharacter);
  EXPECT_NE(stage().NewRoleWindow, nullptr);
  EXPECT_TRUE(stage().KeptPassword.empty());

  owned = std::make_unique<Tgk_StageCtrl>();
  GameStage = owned.get();
  stage().LeaveStage();
  stage().HandleLoginAnswer(Success(Tgk_StageCtrl::ConfirmPasswordMarker, RoleRest(2, true)));
  // Both password markers open the same window. The two mode flags tell the paths apart later: on
  // success the new-account path goes to character choice, while this one sends the role request.
  EXPECT_EQ(stage().DarkCodeMode, 1);
  EXPECT_EQ(stage().FirstPasswordMode, 0);
  EXPECT_TRUE(stage().DarkCodeWindow->Visible);
  EXPECT_TRUE(QueuedTypes().empty());
}

TEST_F(StageEntryTest, ServerVariantByMarkerAndPresence) {
  // Two rules are tested. After the new-account and character-stage markers, a value outside 1 to
  // 4 (0 or 9) counts as 1, and only a missing byte sets none. After the other markers such a
  // value (0 or 5) sets none, and the byte counts only if another one follows it.
  const struct {
    const char* marker;
    std::string rest;
    int expected;  // 0: none set
  } cases[] = {
      {Tgk_StageCtrl::NewAccountMarker, NewAccountRest(0), 1},
      {Tgk_StageCtrl::NewAccountMarker, NewAccountRest(2), 2},
      {Tgk_StageCtrl::NewAccountMarker, NewAccountRest(4), 4},
      {Tgk_StageCtrl::NewAccountMarker, NewAccountRest(9), 1},
      {Tgk_StageCtrl::NewAccountMarker, NewAccountRest(-1), 0},
      {Tgk_StageCtrl::CharacterStageMarker, NewAccountRest(0), 1},
      {"other", RoleRest(0, true), 0},
      {"other", RoleRest(3, true), 3},
      {"other", RoleRest(3, false), 0},  // read only when a byte follows it
      {Tgk_StageCtrl::ConfirmPasswordMarker, RoleRest(1, true), 1},
      {Tgk_StageCtrl::ConfirmPasswordMarker, RoleRest(5, true), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.marker) + " " + std::to_string(c.expected));
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();
    stage().HandleLoginAnswer(Success(c.marker, c.rest));
    // Looks at all four entries, so a second variant set beside the expected one fails too; with 0
    // expected, none may be set.
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(stage().ServerVariant[v], v == c.expected) << v;
  }
}

TEST_F(StageEntryTest, ShortSuccessAnswersChangeNothing) {
  // The cuts fall at different fields. RoleRest cut to 10 bytes ends within the seven role bytes.
  // NewAccountRest cut to 11 has three of the four id bytes, as the id starts at offset 8. The
  // marker that claims 9 bytes has only 2.
  const std::string cases[] = {
      std::string("\x01\x02\x03", 3),                                // exactly 3 bytes: ignored
      std::string("\x01\x11\x22\x33\x44", 5),                        // no marker length
      std::string("\x01\x11\x22\x33\x44\x09" "ab", 8),               // marker past the end
      Success("plain", RoleRest(-1, false).substr(0, 10)),         // id cut off
      Success(Tgk_StageCtrl::NewAccountMarker, NewAccountRest(-1).substr(0, 11)),
  };
  for (const auto& payload : cases) {
    SCOPED_TRACE(payload.size());
    // Some of these are passed over and others raise RangeError. Both are accepted; what counts is
    // the state afterwards.
    try {
      stage().HandleLoginAnswer(payload);
    } catch (const RangeError&) {
    }
    EXPECT_EQ(stage().LoggedIn, 0);
    EXPECT_EQ(stage().Connecting, 1);
    EXPECT_EQ(stage().FirstPasswordMode, 0);
    EXPECT_TRUE(QueuedTypes().empty());
    // The tables must still be empty: the answer is read to its end before anything is changed, so
    // a cut message cannot leave a login half done. All cases use one machine, so a change made by
    // an early one would show in the later ones as well.
    EXPECT_EQ(stage().LoginTables[0].Size, 0u);
  }
}

TEST_F(StageEntryTest, PasswordResultsByPath) {
  // The way the login went: neither flag set, the new-account path, or the confirmation path. The
  // same code can mean different things on each, as code 1 shows: a notice, the character stage,
  // or the role request.
  enum Path { None, First, Dark };
  const struct {
    Path path;
    uint8_t code;
    const char* box;     // message box text, or null
    const char* notice;  // notice text, or null
    bool closes;
    int stage;
    std::vector<int> sent;
  } cases[] = {
      {None, 0, nullptr, "更改密码失败", false, 1, {}},
      {First, 0, "第一次设定密码失败，游戏即将结束", nullptr, true, 1, {}},
      {Dark, 0, "第一次设定密码失败，游戏即将结束", nullptr, true, 1, {}},
      {None, 1, nullptr, "更改密码成功", false, 1, {}},
      {First, 1, nullptr, nullptr, false, 2, {}},
      {Dark, 1, nullptr, nullptr, false, 1, {24, 25}},
      {First, 2, nullptr, nullptr, false, 1, {20}},
      {None, 3, "设定暗码失败，游戏即将结束", nullptr, true, 1, {}},
      {None, 4, "设定暗密码与原先暗密码相同,请重新设定", nullptr, true, 1, {}},
      {None, 5, "设定密码与原先密码相同,请重新设定", nullptr, true, 1, {}},
      {First, 6, nullptr, nullptr, false, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.path) + "/" + std::to_string(c.code));
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();
    link->NormalQueue.clear();
    Tgk_NoteForm notes;
    // Notices go to MessageLog, which the login stage does not make, so a local one stands in. The
    // pointer is cleared at the end of the pass, before notes is destroyed.
    MessageLog = &notes;
    SharedMessageBox->SetCaption("");
    // The flags are set directly instead of through the markers of a login answer, so each path
    // can be tried with each code.
    stage().FirstPasswordMode = c.path == First;
    stage().DarkCodeMode = c.path == Dark;
    stage().KeptPassword = "old";
    stage().SetNewPassword("NEWPASS");
    stage().SetDarkCode("DARKCODE");
    stage().HandlePasswordResult(std::string(1, static_cast<char>(c.code)));
    EXPECT_EQ(SharedMessageBox->Caption, c.box ? c.box : "");
    ASSERT_EQ(notes.Notices.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(notes.Notices[0].Text, c.notice);
    }
    // The client ends in the OK handler and not when the result arrives, so the box has to be
    // answered before ClientClosed is checked.
    if (c.box) SharedMessageBox->OkClick();
    EXPECT_EQ(stage().ClientClosed, c.closes);
    EXPECT_EQ(stage().Stage, c.stage);
    EXPECT_EQ(QueuedTypes(), c.sent);
    if (c.path == Dark && c.code == 1) {
      EXPECT_EQ(stage().NextStage, Tgk_StageCtrl::StageGame);
    }
    MessageLog = nullptr;
  }
}

TEST_F(StageEntryTest, NameCheckTakenLetsThePlayerTryAgainAndFreeSendsTheCreation) {
  stage().NextStage = Tgk_StageCtrl::StageCharacter;
  stage().LeaveStage();
  ASSERT_NE(stage().NewRoleWindow, nullptr);
  Tgk_NewRoleForm& w = *stage().NewRoleWindow;
  // Both names are needed: the second answer sends the creation straight from the editors, without
  // another click by the player.
  w.NameEditor->SetText("hero");
  w.NicknameEditor->SetText("nick");
  w.Busy = 1;
  stage().RequestNameCheck("hero");
  EXPECT_EQ(Queued().back(), std::string("\x20\x01" "hero", 6));
  // Stands for the block that holds off input while the name is checked. It names no form, so
  // finding the message box as the modal form afterwards proves that the block gave way to it.
  GameMenuHandler->SetModal(true, nullptr);
  stage().HandleNameCheck(std::string("\x01", 1));
  EXPECT_TRUE(BoxShown("此名字已有人使用"));
  // A taken name has to free the window again, or the player could not send another one.
  EXPECT_EQ(w.Busy, 0);
  EXPECT_EQ(GameMenuHandler->ModalForm, SharedMessageBox);  // the name block is lifted
  link->NormalQueue.clear();
  stage().HandleNameCheck(std::string("\0", 1));
  ASSERT_EQ(QueuedTypes(), (std::vector<int>{24, 25}));
  std::string data;
  // The window still holds the same entries, so building the data again gives what the request
  // must contain after its type 25 (0x19) and the slot 1.
  w.BuildCreationData(data);
  EXPECT_EQ(Queued()[1], std::string("\x19\x01", 2) + data);
  EXPECT_EQ(data.substr(0, 2), std::string("\x19\x05", 2));  // 1305
  // 23 bytes in all. The two fives depend on the four-letter names above, so a longer name in this
  // test changes the sum.
  EXPECT_EQ(data.size(), 2 + 5 + 5 + 7 + 4u);
}

// The enter-game payload: clock, the role record with n five-byte entries,
// the own character's 50-byte record at payload offset 51 + 5n, then the
// role record (strength 33) and the closing block.
std::string EnterGame(uint16_t n, uint16_t map) {
  std::string p = Le32(1234);
  // The number of entries in two bytes, low byte first, directly after the four clock bytes.
  p += static_cast<char>(n & 0xFF);
  p += static_cast<char>(n >> 8);
  // Fills the role record up to the own character's record: offset 51 for n = 0 and 66 for n = 3.
  // A filler other than zero makes a record read from the wrong offset stand out.
  p.resize(51 + 5 * n, '\x07');
  std::string record(50, '\0');
  // Within the 50 bytes: the id at 0, the length of the name at 4 with the name after it, the map
  // number at 38 in two bytes, low byte first, and at 42 the value that the test reads back as X.
  record.replace(0, 4, Le32(31337));
  record[4] = 4;
  record.replace(5, 4, "Hero");
  record[38] = static_cast<char>(map & 0xFF);
  record[39] = static_cast<char>(map >> 8);
  record[42] = 100;
  record[46] = 50;
  std::string role(879 + 22, '\0');
  // Strength is at offset 24 of the role record. The death message below carries a record of the
  // same 879 bytes with the value at the same place.
  role[24] = 33;
  return p + record + role;
}

TEST_F(StageEntryTest, EnterGameBuildsTheGameStageWithTheOwnCharacter) {
  // No entries and three entries: the own character's record moves by 15 bytes, so a fixed offset
  // could pass only one of the two.
  for (uint16_t n : {0, 3}) {
    SCOPED_TRACE(n);
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    // The own id comes with the login answer; the record's id is not read.
    stage().OwnId = 31337;
    stage().LeaveStage();
    stage().NextStage = Tgk_StageCtrl::StageGame;
    Tgk_Form aimedAt;  // a click of the login stage still pending
    // The windows of the login go with their stage, so a click target kept over the change could
    // point to a freed form.
    GameMenuHandler->ClickTarget = &aimedAt;
    stage().HandleEnterGame(EnterGame(n, 1305));
    EXPECT_EQ(stage().Stage, Tgk_StageCtrl::StageGame);
    EXPECT_EQ(GameMenuHandler->ClickTarget, nullptr);
    ASSERT_NE(GameScene, nullptr);
    ASSERT_NE(MapCharacters, nullptr);
    ASSERT_NE(OwnRole, nullptr);
    // The clock's value mod 4 counts as steps already passed.
    EXPECT_EQ(GameScene->WorldClock, 1232u);
    EXPECT_EQ(GameScene->ClockBase, FrameNow - 2 * 75000);
    EXPECT_EQ(GameScene->MapNumber, 1305);
    EXPECT_EQ(MapCharacters->OwnCharacter().Id, 31337);
    EXPECT_EQ(MapCharacters->OwnCharacter().GetName(), "Hero");
    EXPECT_EQ(MapCharacters->OwnCharacter().X, 100);
    EXPECT_EQ(OwnRole->Id, 31337);
    EXPECT_EQ(OwnRole->Strength, 33);  // the role record read past the own character's record
    stage().LeaveStage();  // leaving the game stage leaves nothing behind
    EXPECT_EQ(GameScene, nullptr);
    EXPECT_EQ(OwnRole, nullptr);
    EXPECT_EQ(MapCharacters, nullptr);
  }
}

TEST_F(StageEntryTest, AFallenCharacterLeavesABodyAndTheOwnOneReloadsItsRole) {
  // The own character reports where it stopped: a key is needed.
  const KeyScheduleState savedKey = KeyScheduleOutputs;
  // Any seed will do; it only gives the schedule a state to work with. The old state is put back
  // at the end, as it is a global that outlives this test.
  const uint8_t seed[4] = {11, 22, 33, 44};
  KeySchedule(seed);
  stage().OwnId = 31337;
  stage().LeaveStage();
  stage().NextStage = Tgk_StageCtrl::StageGame;
  stage().HandleEnterGame(EnterGame(0, 1305));
  ASSERT_NE(GroundBodies, nullptr);
  MapCharacters->AddMan(500);
  // id, body kind and values, then the item count.
  const auto word = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  const auto fallen = [&word](int32_t id, uint16_t kind) {
    // Fourteen bytes: the id in four, then five words. The kind comes back as the body's ItemId,
    // and 13, the last value before the item count, as its Y.
    return Le32(static_cast<uint32_t>(id)) + word(kind) + word(11) + word(12) + word(13) + word(0);
  };
  stage().HandleDeath(fallen(500, 3));
  EXPECT_EQ(MapCharacters->GetById(500), nullptr) << "another character leaves the map";
  ASSERT_EQ(GroundBodies->LiveCount, 1);
  EXPECT_EQ(GroundBodies->Bodies[0]->Owner, 500);
  EXPECT_EQ(GroundBodies->Bodies[0]->ItemId, 3);
  EXPECT_EQ(GroundBodies->Bodies[0]->Y, 13);

  // The own character's message cut in its item list: the body is left, and
  // the role, emptied first, keeps the records read before the cut.
  OwnRole->AppendItem(1, 100, 1, 0);
  // Twelve bytes keep everything but the count, which becomes 2. Seven bytes follow: one whole
  // five-byte record and two bytes of the second, so the reading fails within the list.
  const std::string cutInItems = fallen(31337, 4).substr(0, 12) + word(2) + std::string(5 + 2, '\0');
  EXPECT_THROW(stage().HandleDeath(cutInItems), RangeError);
  EXPECT_EQ(GroundBodies->LiveCount, 2) << "the body comes before the role is read";
  EXPECT_EQ(OwnRole->Pages[0].Count, 0) << "the role's items were cleared for the list";

  std::string role(879, '\0');
  role[24] = 44;
  const std::string own = fallen(31337, 0) + std::string(50, '\x09') + role;
  // The 50 bytes between the item count and the role record are one short here, so the reading
  // fails before the role is touched.
  EXPECT_THROW(stage().HandleDeath(own.substr(0, 14 + 49)), RangeError);
  EXPECT_EQ(OwnRole->Strength, 33) << "a message cut before its role record leaves the role";
  // Only the last byte is missing. Strength at offset 24 was read long before that, so the role
  // already has the new value when the error is raised.
  EXPECT_THROW(stage().HandleDeath(own.substr(0, own.size() - 1)), RangeError);
  EXPECT_EQ(OwnRole->Strength, 44) << "a role record cut short keeps what was read before the cut";
  // Put back so that the complete message below can be seen to set it; the cut one has already
  // left 44 here.
  OwnRole->Strength = 33;
  // Marks to be cleared: an action under way and a click aimed at the own character, both of which
  // the complete message has to end.
  MapCharacters->OwnCharacter().Action = 1;
  GameMenuHandler->ClickTarget = MapCharacters->GetById(31337);
  stage().HandleDeath(own);
  EXPECT_EQ(OwnRole->Strength, 44);
  EXPECT_EQ(MapCharacters->OwnCharacter().Action, 0) << "the own character stops";
  EXPECT_EQ(GameMenuHandler->ClickTarget, nullptr) << "the pending click target is forgotten";
  EXPECT_EQ(GroundBodies->LiveCount, 2) << "no body without a kind";
  EXPECT_NE(MapCharacters->GetById(31337), nullptr);
  stage().LeaveStage();
  KeyScheduleOutputs = savedKey;
}

TEST_F(StageEntryTest, RoleJobsRunTheRecoveryTickAndSetFighterValues) {
  Tgk_PlayerManager players;
  PlayerRoster = &players;
  players.AddPlayer(41);
  Tgk_Role role;
  OwnRole = &role;
  // With this set, a recovery tick fills the water to 100, which makes the tick visible without
  // waiting for any other effect.
  role.KeepWaterFull = 1;
  stage().HandleRoleJobs(std::string(1, '\x02'));
  EXPECT_EQ(role.Water, 100) << "the recovery tick ran";
  // Known player 41, unknown 42, then a cut record.
  stage().HandleRoleJobs(std::string(1, '\x03') + Le32(41) + Le32(250) + Le32(42) + Le32(7) + Le32(41));
  EXPECT_EQ(players.GetByIndex(players.IndexOfId(41))->Value32, 250u);
  EXPECT_EQ(players.IndexOfId(42), -1);
  EXPECT_THROW(stage().HandleRoleJobs(""), RangeError);
  stage().HandleRoleJobs(std::string(1, '\x07'));  // others: nothing
  // Both globals point to locals of this test, so they are cleared before those are destroyed.
  OwnRole = nullptr;
  PlayerRoster = nullptr;
}

TEST_F(StageEntryTest, InTheGameAPasswordResultAnswersThePasswordChangeWhicheverWayTheLoginWent) {
  enum Path { First, Dark };
  const struct {
    Path path;
    uint8_t code;
    const char* notice;
  } cases[] = {
      {First, 0, "更改密码失败"},
      {First, 1, "更改密码成功"},
      {Dark, 0, "更改密码失败"},
      {Dark, 1, "更改密码成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.path) + "/" + std::to_string(c.code));
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().LeaveStage();
    // The flags are left set on purpose. In the login stage they would turn code 0 into the end of
    // the client and code 1 into the next step of the login; in the game only the notice may
    // follow.
    stage().FirstPasswordMode = c.path == First;
    stage().DarkCodeMode = c.path == Dark;
    stage().NextStage = Tgk_StageCtrl::StageGame;
    stage().HandleEnterGame(EnterGame(0, 1305));
    ASSERT_EQ(stage().Stage, Tgk_StageCtrl::StageGame);
    ASSERT_NE(MessageLog, nullptr);
    // Entering the game may have queued messages of its own. Both queues are emptied so that the
    // check at the end sees only what the password result sends.
    link->NormalQueue.clear();
    link->UrgentQueue.clear();
    SharedMessageBox->SetCaption("");
    stage().HandlePasswordResult(std::string(1, static_cast<char>(c.code)));
    EXPECT_EQ(SharedMessageBox->Caption, "");
    ASSERT_EQ(MessageLog->Notices.size(), 1u);
    EXPECT_EQ(MessageLog->Notices[0].Text, c.notice);
    EXPECT_EQ(stage().Stage, Tgk_StageCtrl::StageGame);
    EXPECT_FALSE(stage().ClientClosed);
    EXPECT_TRUE(QueuedTypes().empty());
    // Frees the globals of the game stage before the next pass builds a new machine and enters the
    // game again.
    stage().LeaveStage();
  }
}

TEST_F(StageEntryTest, ShortEnterGameIsRefusedBeforeTheStageChanges) {
  // The first payload ends after one of the two count bytes. The second has two entries, so the
  // own record would end at 51 + 10 + 50 = 111, and one byte is missing.
  for (const std::string& p : {std::string("\x01\x02\x03\x04\x00", 5), EnterGame(2, 1).substr(0, 51 + 10 + 49)}) {
    EXPECT_THROW(stage().HandleEnterGame(p), RangeError);
    // All the reading has to come before the change: once the login stage was freed, a failed
    // message would leave the player in a half-built game.
    EXPECT_EQ(stage().Stage, Tgk_StageCtrl::StageLogin);
  }
}

TEST_F(StageEntryTest, RoleDeletedEndsTheClientOrShowsANotice) {
  Tgk_NoteForm notes;
  MessageLog = &notes;
  stage().HandleRoleDeleted(std::string("\x02", 1));
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].Text, "删除角色失败");
  EXPECT_FALSE(stage().ClientClosed);
  // Only code 1 ends the client, and again not before the player has answered the box.
  stage().HandleRoleDeleted(std::string("\x01", 1));
  EXPECT_TRUE(BoxShown("删除角色成功，游戏即将结束"));
  SharedMessageBox->OkClick();
  EXPECT_TRUE(stage().ClientClosed);
  MessageLog = nullptr;
}

TEST(DataFileSums, MissingFilesCountZeroAndKindsAboveTwoGiveZeros) {
  TempDir dir;
  DataDir = dir.path().string();
  // With no data files there, each sum is zero, but the block keeps its full length of 68 bytes,
  // so the size of the message does not depend on which files exist.
  EXPECT_EQ(Tgk_StageCtrl::DataFileSums(1), std::string(68, '\0'));
  EXPECT_EQ(Tgk_StageCtrl::DataSum(3, "abc"), 0u);
  EXPECT_EQ(Tgk_StageCtrl::DataSum(0, ""), 0u);
  // Kind 0 adds the masked bytes; kind 1 subtracts odd positions' parts.
  EXPECT_EQ(Tgk_StageCtrl::DataSum(0, std::string("\x81\x02", 2)), 0x01u + 0x02u);
  EXPECT_EQ(Tgk_StageCtrl::DataSum(1, std::string("\x01\x01", 2)), 2u);  // |-3 + 1|
  // Positions restart at every block, so a file one block longer repeats.
  const std::string block(4096, '\x01');
  // The extra byte is the first of a new block and counts -3, like the first byte in the line
  // above; the result is an absolute value, so it grows by 3.
  EXPECT_EQ(Tgk_StageCtrl::DataSum(1, block + "\x01"), Tgk_StageCtrl::DataSum(1, block) + 3u);
  DataDir.clear();
}

}  // namespace
