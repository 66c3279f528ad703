// Cases of the stage machine's handlers written from their rules: the
// self-made art answers, the name rewrite's code bands, and more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boat.h"
#include "features/ships/mir_boatmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "world/map/tev_eventpack.h"
#include "app/gk_game.h"
#include "demo.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "platform/errors.h"
#include "platform/clock.h"
#include "platform/show_message.h"
#include "platform/surface.h"
#include "support/fake_socket.h"
#include "support/link_queues.h"
#include "requests/gk_msgsender.h"
#include "net/gk_commute.h"
#include "stage/gk_gameset.h"
#include "chars/gk_man.h"
#include "res/filelog.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "stage_shell_fixture.h"
#include "stage/main_window.h"
#include "stage/wyl_forteststr.h"
#include "stage/gk_rankunion.h"
#include "chars/gk_npcmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "stage/gk_loginform.h"
#include "net/ping.h"
#include "ui/gk_messageform.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_commandform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/mir_mainwugon.h"
#include "windows/vrn_kfmanager.h"
#include "world_message_fixture.h"

namespace {

namespace fs = std::filesystem;

// ---- the stage machine itself -------------------------------------------------

TEST(PlayTimeNoticeTexts, OneTextPerHourThenTheLastOneAgain) {
  // The index counts from 0, so 0 is the notice after one hour. Indices 5 and 6 hold the same text
  // because the last notice repeats from there on.
  const char* texts[] = {
      "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
      "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
      "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
      "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
      "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
      "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
      "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
  };
  for (int32_t n = 0; n < 7; ++n) EXPECT_STREQ(Tgk_StageCtrl::PlayTimeNoticeText(n), texts[n]) << n;
}

class StageMachineCases : public StageShellTest {
 protected:
  // The stage is destroyed before the base class takes down what it set up, and GameStage is
  // cleared so that it does not point to the freed machine.
  void TearDown() override {
    stage_.reset();
    GameStage = nullptr;
    StageShellTest::TearDown();
  }
  // Publishes the new machine through GameStage as well. A second call in one test deletes the
  // earlier machine, so references to that one end there.
  Tgk_StageCtrl& MakeStage() {
    stage_ = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage_.get();
    return *stage_;
  }
  // Decodes the expected picture through SurfaceFromJpeg, so JPEG loss is the same on both sides
  // and one exact pixel is enough to tell the two pictures apart.
  static uint16_t PictureAt(bool traditional) {
    const auto b = databuilder::DemoLoginBackgroundJpeg(traditional);
    return SurfaceFromJpeg(std::string(b.begin(), b.end()))->Pixel(400, 300);
  }

  std::unique_ptr<Tgk_StageCtrl> stage_;
};

TEST_F(StageMachineCases, ReloadedLoginBackgroundFollowsTheLanguageType) {
  // If both pictures had the same colour at this point, the comparisons below would pass whichever
  // picture was loaded.
  ASSERT_NE(PictureAt(false), PictureAt(true)) << "the fixture's two pictures differ";
  struct Case {
    int32_t languageType;
    bool traditional;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {7, false}};
  Tgk_StageCtrl& s = MakeStage();
  s.LeaveStage();  // stage 1
  for (int stage : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(stage) + ": language type " + std::to_string(c.languageType));
      LanguageType = c.languageType;
      // Dropped first, so a background found afterwards must come from the reload and not from the
      // row before. Only type 2 gives the traditional picture; 3 and 7 fall back to the other one.
      s.Background.reset();
      s.ReloadBackground();
      ASSERT_TRUE(s.Background);
      EXPECT_EQ(s.Background->Pixel(400, 300), PictureAt(c.traditional));
    }
    // Moves on from stage 1 to 2 after the first round, so the whole table runs once in each
    // stage.
    if (stage == 1) {
      s.LeaveStage();
      ASSERT_EQ(s.Stage, 2);
    }
  }
}

TEST_F(StageMachineCases, AMissingLoginBackgroundLeavesTheStageWithout) {
  // Removed before the login stage is entered, so entering it is what meets the missing file. The
  // stage must still be reached, and updating and drawing must work with a null Background.
  fs::remove(dir_.path() / "backpic.jpg");
  Tgk_StageCtrl& s = MakeStage();
  s.LeaveStage();
  EXPECT_EQ(s.Stage, 1);
  EXPECT_FALSE(s.Background);
  s.UpdateFrame();
  s.DrawFrame(*Form1->BackSurface);
  EXPECT_EQ(Form1->BackSurface->Pixel(400, 300), 0);
  // A reload tries the file again and must also end without a background instead of raising.
  s.ReloadBackground();
  EXPECT_FALSE(s.Background);
}

TEST_F(StageMachineCases, ReloadInTheSplashMakesTheSplashAgain) {
  Tgk_StageCtrl& s = MakeStage();
  ASSERT_EQ(s.Stage, 0);
  // The stage is still 0 here, so the reload has to take the splash path. Emptying the pointer
  // first proves that a new picture was made.
  s.Background.reset();
  s.ReloadBackground();
  ASSERT_TRUE(s.Background);
  EXPECT_EQ(s.Background->Width(), 800);
}

// ---- the login marker file ------------------------------------------------------

class LoginFileCases : public ::testing::Test {
 protected:
  // DataDir is shared by the whole process, so the old value is kept and the destructor puts it
  // back.
  LoginFileCases() {
    saved = DataDir;
    DataDir = dir.path().string() + "/";
  }
  ~LoginFileCases() override { DataDir = saved; }
  fs::path File() const { return dir.path() / "prlfile" / "login.dat"; }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Makes the folder as well as the file. The first checks of the kinds run before any call of
  // this, so there the folder may be absent too.
  void Put(const std::string& bytes) {
    fs::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  TempDir dir;
  std::string saved;
  TWyl_ForTeststr keeper;
};

TEST_F(LoginFileCases, KindsOpenCreateOrDoNothing) {
  // Kind 1 and other kinds never create the file.
  for (uint8_t kind : {0, 1, 3, 255}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A missing file is no error for these kinds: the call must return quietly and leave nothing
    // behind.
    EXPECT_NO_THROW(keeper.TouchLoginFile(kind));
    EXPECT_FALSE(fs::exists(File()));
  }
  // Kind 1 on an existing file reads nothing and changes nothing.
  Put("abc");
  keeper.TouchLoginFile(1);
  EXPECT_EQ(Read(), "abc");
  // Kind 2 makes it anew, empty.
  keeper.TouchLoginFile(2);
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_EQ(fs::file_size(File()), 0u);
  // Kind 2 has just emptied an existing file. Removing it and calling again shows that the same
  // kind also creates one from nothing.
  fs::remove(File());
  keeper.TouchLoginFile(2);
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(fs::file_size(File()), 0u);
}

TEST_F(LoginFileCases, AFileThatCannotBeMadeRaises) {
  // "prlfile" is a plain file: nothing can be created under it.
  std::ofstream(dir.path() / "prlfile") << "x";
  // Kind 2 has to create the file, so here a failure is reported to the caller, unlike the quiet
  // return of the other kinds.
  EXPECT_THROW(keeper.TouchLoginFile(2), FileError);
}

// ---- quiet close of a failing link ---------------------------------------------

// A stage machine whose resumable-activity answer the case chooses.
class ResumableStage : public Tgk_StageCtrl {
 public:
  bool Resumable = false;
  // Overrides the stage's own answer, so a case can set this one condition without building an
  // activity to resume.
  bool CanAutoRelogin() override { return Resumable; }
};

class QuietCloseCases : public ::testing::Test {
 protected:
  // The sink collects message texts in shown instead of displaying them. It holds a reference to
  // shown through the lambda, so shown must stay declared before sink, to be built earlier and
  // destroyed later.
  QuietCloseCases()
      : clock(432000), scopedClock(clock), sink([this](const std::string& text) { shown.push_back(text); }) {
    Form1 = &form;
    form.GatewayAddress = "10.0.0.1";
    form.GatewayPort = 6100;
    MapCharacters = &roster;
  }
  // The stage is destroyed while the globals still point to live objects. The link and the sender
  // are freed only after this body, as members, when nothing global refers to them any more.
  ~QuietCloseCases() override {
    owned.reset();
    GameSender = nullptr;
    GameLink = nullptr;
    GameStage = nullptr;
    GameSettings = nullptr;
    Form1 = nullptr;
    MapCharacters = nullptr;
  }
  // Builds a fresh link, sender and stage, because a close leaves ClientClosed and QuietClosed
  // set. The old stage goes before the link it worked with is replaced. The raw pointer normal
  // belongs to the link and is valid only until the next Reset. Stage is set to 3 before the
  // login, so the cases start as if in the game.
  void Reset() {
    owned.reset();
    auto n = std::make_unique<FakeSocket>();
    auto sec = std::make_unique<FakeSocket>();
    normal = n.get();
    link = std::make_unique<Tgk_Commute>(std::move(n), std::move(sec));
    GameLink = link.get();
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    owned = std::make_unique<ResumableStage>();
    GameStage = owned.get();
    owned->Stage = 3;
    form.SwitchDone = 0;
    form.ServerSwitchValue = TForm1::NoSwitchValue;
    form.CloseRequested = 0;
    shown.clear();
    owned->ConnectAndLogin("ACCOUNT", "SECRET");
    // Reports the connection as made; the closes and errors of the cases then hit an established
    // link.
    normal->Connect();
  }

  FakeClock clock;
  ScopedClock scopedClock;
  std::vector<std::string> shown;
  ScopedMessageSink sink;
  TForm1 form;
  Tgk_ManManager roster;
  Tgk_GameSet settings;
  FakeSocket* normal = nullptr;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_MsgSender> sender;
  std::unique_ptr<ResumableStage> owned;
};

TEST_F(QuietCloseCases, ALostLinkClosesQuietlyOnlyWhenEveryConditionHolds) {
  const struct {
    const char* name;
    bool settingsExist;
    bool autoResume;
    bool alreadyQuiet;
    bool resumable;
    bool leaving;
    bool quiet;
  } cases[] = {
      {"all hold", true, true, false, true, false, true},
      {"no settings", false, true, false, true, false, false},
      {"option off", true, false, false, true, false, false},
      {"already closed quietly once", true, true, true, true, false, false},
      {"nothing to resume", true, true, false, false, false, false},
      {"leaving through the confirmation", true, true, false, true, true, false},
  };
  // The first row holds every condition and each later row breaks exactly one, so a failing row
  // names the condition that is no longer respected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    GameSettings = c.settingsExist ? &settings : nullptr;
    settings.SpecialOptions[Tgk_GameSet::AutoResumeOption] = c.autoResume ? 1 : 0;
    owned->QuietClosed = c.alreadyQuiet ? 1 : 0;
    owned->Resumable = c.resumable;
    owned->Leaving = c.leaving ? 1 : 0;
    // The server's side closes. The client ends in both outcomes; only the message and the
    // QuietClosed mark differ.
    normal->PeerClose();
    if (c.quiet) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(owned->QuietClosed, 1);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{"server connected broken. type: 12"});
    }
    EXPECT_TRUE(owned->ClientClosed);
    EXPECT_FALSE(link->Connected);
  }
}

TEST_F(QuietCloseCases, SocketFailuresAlsoCloseQuietlyWhenAllowed) {
  struct Case {
    const char* name;
    int sendErrors;
    SocketErrorKind last;
  } cases[] = {
      {"the 51st transfer error", 50, SocketErrorKind::Receive},
      {"a disconnect error", 0, SocketErrorKind::Disconnect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    GameSettings = &settings;
    settings.SpecialOptions[Tgk_GameSet::AutoResumeOption] = 1;
    owned->Resumable = true;
    int code = 0;
    // Fifty errors are tolerated. The 51st is of the Receive kind while the first fifty were Send
    // errors, so both kinds must share one count. The disconnect row skips the loop, since one
    // such error is enough.
    for (int i = 0; i < c.sendErrors; ++i) owned->OnLinkError(SocketErrorKind::Send, code);
    EXPECT_FALSE(owned->ClientClosed);
    // The code is passed by reference and the handler must hand it back as 0. It starts as a
    // non-zero value, so that the change shows.
    code = 10054;
    owned->OnLinkError(c.last, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(owned->QuietClosed, 1);
    EXPECT_TRUE(owned->ClientClosed);
    EXPECT_NE(owned->KeptAccount, "ACCOUNT") << "the kept texts are scrubbed";
  }
}

TEST_F(QuietCloseCases, ReloginQueuesTheLoginAndRestartsTheConnectWatch) {
  Reset();
  owned->Stage = 1;
  // Reset has already logged in once. Without emptying both queues, that earlier login could be
  // counted with the one Relogin sends.
  link->UrgentQueue.clear();
  link->NormalQueue.clear();
  // A recognisable tick, so ConnectStart shows that the watch was restarted by this call and not
  // left over from the first login.
  FrameNow = 777000;
  owned->Connecting = 0;
  owned->Relogin("OTHER", "PASS2");
  EXPECT_EQ(owned->KeptAccount, "OTHER");
  EXPECT_EQ(owned->KeptPassword, "PASS2");
  EXPECT_EQ(owned->Connecting, 1);
  EXPECT_EQ(owned->ConnectStart, 777000u);
  std::vector<int> types;
  // Both queues are read, so the check does not depend on which one carries the login. The first
  // byte of a message is its type, and exactly one message of type 1 may be there.
  for (const auto* q : {&link->UrgentQueue, &link->NormalQueue}) {
    for (const auto& m : *q) types.push_back(static_cast<uint8_t>(m[0]));
  }
  EXPECT_EQ(types, std::vector<int>{1});
}

TEST_F(QuietCloseCases, LogoutIsTheOneByteMessageFive) {
  Reset();
  link->UrgentQueue.clear();
  link->NormalQueue.clear();
  owned->SendLogout();
  std::vector<std::string> all;
  for (const auto* q : {&link->UrgentQueue, &link->NormalQueue}) {
    for (const auto& m : *q) all.push_back(m);
  }
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].substr(0, 1), "\x05");
}

// ---- login answers --------------------------------------------------------------

class LoginAnswerCases : public ::testing::Test {
 protected:
  // The menu handler, the shared message box and the keep-alive are made before the stage that may
  // use them. The stage is moved to the login stage before it logs in, and the queues are emptied
  // at the end, so the cases start without the login request.
  LoginAnswerCases() : clock(432000), scopedClock(clock) {
    savedData = DataDir;
    DataDir = dir.path().string();
    GameMenuHandler = new Tgk_MenuHandler();
    SharedMessageBox = new Tgk_MessageForm();
    KeepAlive = new TPing();
    auto n = std::make_unique<FakeSocket>();
    auto sec = std::make_unique<FakeSocket>();
    normal = n.get();
    link = std::make_unique<Tgk_Commute>(std::move(n), std::move(sec));
    GameLink = link.get();
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    owned->LeaveStage();  // the login stage
    owned->ConnectAndLogin("ACCOUNT", "secret");
    normal->Connect();
    link->ClearSendQueues();
  }
  ~LoginAnswerCases() override {
    owned.reset();
    // No sender is made by this fixture. Deleting a null pointer does nothing, so this holds
    // whether or not one was created along the way.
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
    DataDir = savedData;
  }
  FakeClock clock;
  ScopedClock scopedClock;
  TempDir dir;
  std::string savedData;
  FakeSocket* normal = nullptr;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> owned;
};

TEST_F(LoginAnswerCases, RefusalCodesOutsideTheTableOnlyClearTheWait) {
  for (uint8_t code : {0, 4, 9, 12, 57, 255}) {
    SCOPED_TRACE(static_cast<int>(code));
    owned->Connecting = 1;
    // Set to 1 to show that such a code does not release the login window: only the connect wait
    // ends and the code is remembered.
    owned->LoginWindow->Busy = 1;
    SharedMessageBox->SetCaption("");
    // The explicit length is needed, because a plain "\0" would convert to an empty string. The
    // payload is a 0 byte for the refusal, then the code.
    owned->HandleLoginAnswer(std::string("\0", 1) + static_cast<char>(code));
    EXPECT_EQ(owned->Connecting, 0);
    EXPECT_EQ(owned->LoginWindow->LastRefusalCode, code);
    EXPECT_EQ(SharedMessageBox->Caption, "");
    EXPECT_EQ(owned->LoginWindow->Busy, 1);
    EXPECT_FALSE(owned->ClientClosed);
    EXPECT_EQ(owned->EndedByServer, 0);
    EXPECT_TRUE(link->Connected);
    EXPECT_EQ(owned->Stage, 1);
  }
}

// ---- per-character settings ----------------------------------------------------

class SettingsCases : public ::testing::Test {
 protected:
  SettingsCases() : link(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>()) {
    saved = DataDir;
    DataDir = dir.path().string() + "/";
    fs::create_directories(dir.path() / "prlfile");
    GameLink = &link;
    GameSender = &sender;
    ControlBar = &bar;
    MessageLog = &log;
  }
  ~SettingsCases() override {
    GameSender = nullptr;
    GameLink = nullptr;
    ControlBar = nullptr;
    MessageLog = nullptr;
    // One case points this at a role on its own stack, which is gone by the time the fixture is
    // destroyed.
    OwnRole = nullptr;
    DataDir = saved;
  }
  TempDir dir;
  std::string saved;
  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_ControlForm bar;
  Tgk_NoteForm log;
};

TEST_F(SettingsCases, TheChatButtonTakesTheLabelOfTheSavedMode) {
  const struct {
    uint8_t mode;
    const char* label;
  } cases[] = {{0, "千里传音"}, {1, "传音入密"}, {2, "轻声细语"}, {3, "门派交谈"},
               {4, "组织交谈"}, {5, "队伍交谈"}, {7, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // One object saves and another loads under the same number, so mode and label must come
    // through the saved settings. Mode 7 is kept as it is, with an empty label.
    Tgk_GameSet a;
    a.SetDefaults();
    a.ChatMode = c.mode;
    a.Save(4321);
    Tgk_GameSet b;
    b.Load(4321);
    EXPECT_EQ(b.ChatMode, c.mode);
    EXPECT_EQ(b.ChatModeLabel, c.label);
    DrainQueues(link);
  }
}

TEST_F(SettingsCases, ItemsThatCannotBeStoredByTheirIds) {
  Tgk_Role role;
  OwnRole = &role;
  Tgk_GameSet set;
  const struct {
    uint16_t id;
    bool unstorable;
  } cases[] = {
      {28019, true}, {28032, true}, {28041, true}, {28062, true}, {35053, true}, {38100, false},
      {38101, true}, {38105, true}, {38106, false}, {40322, true}, {40781, true}, {40840, true},
      {40916, true}, {43086, true}, {45017, false}, {45018, true}, {45027, true}, {45028, false},
      {48004, false}, {48005, true}, {48009, true}, {48010, false}, {28020, false},
  };
  // The ids sit on both sides of each edge: 38100 may be stored, 38101 and 38105 may not, 38106
  // may again. The same holds for 45018 to 45027 and 48005 to 48009, while 28019 is barred and its
  // neighbour 28020 is not.
  for (const auto& c : cases) EXPECT_EQ(set.IsUnstorableItem(false, c.id), c.unstorable) << c.id;
  EXPECT_TRUE(log.Notices.empty());
  // This item is refused because of what the role carries: with something in the waist pack, 40943
  // is unstorable and the player is told why. The ids above gave their answer without a notice.
  role.WaistPack[0].ItemId = 40001;
  EXPECT_TRUE(set.IsUnstorableItem(false, 40943));
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "请先卸下霹雳腰包上的东西");
}

TEST_F(SettingsCases, DefaultsOfAFreshCharacter) {
  Tgk_GameSet set;
  set.SetDefaults();
  for (int ch = 1; ch <= 13; ++ch) {
    // Channels count from 1 and the array from 0, so the two that start switched off, 8 and 10,
    // are entries 7 and 9.
    EXPECT_EQ(set.ChannelSwitches[ch - 1], (ch == 8 || ch == 10) ? 0 : 1) << ch;
  }
  const uint16_t colours[9] = {2046, 2002, 2016, 40928, 65028, 61471, 63488, 65504, 63510};
  for (int i = 0; i < 30; ++i) EXPECT_EQ(set.ChatColours[i], i < 9 ? colours[i] : 0) << i;
  EXPECT_EQ(set.ChatMode, 2);
  EXPECT_EQ(set.ChatModeLabel, "轻声细语");
  EXPECT_EQ(set.MusicOn, 0);
  EXPECT_EQ(set.SoundOn, 0);
  const int page1[8] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  const int page2[8] = {3002, 2000, 2007, -1, -1, -1, -1, -1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(set.TagPageTable[0][i], page1[i]) << i;
    EXPECT_EQ(set.TagPageTable[1][i], page2[i]) << i;
    // Pages from the third on hold -1 in every slot, just like the unused slots of the second
    // page.
    for (int p = 2; p < 9; ++p) EXPECT_EQ(set.TagPageTable[p][i], -1) << p << "/" << i;
  }
}

// ---- self-made arts and headquarters state ---------------------------------

class ArtAnswerCases : public WorldMessageTest {
 protected:
  ArtAnswerCases() {
    CommandBar = &commands;
    SharedConfirmBox = &confirm;
    SharedCountdownConfirmBox = &countdown;
    // An art table or battle screen that already exists is used as it is. The fixture makes its
    // own only when there is none, and the destructor takes back only what was made here.
    if (KFData == nullptr) {
      arts = std::make_unique<VRN_KFManager>();
      KFData = arts.get();
    }
    if (BattleScreen == nullptr) BattleScreen = &screen;
    OwnRole->Id = 77;
  }
  ~ArtAnswerCases() override {
    // The windows are closed first, while the command bar and the confirm boxes they may refer to
    // are still published.
    CloseAllOwnArtWindows();
    if (BattleScreen == &screen) BattleScreen = nullptr;
    if (arts) KFData = nullptr;
    SharedCountdownConfirmBox = nullptr;
    SharedConfirmBox = nullptr;
    CommandBar = nullptr;
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  // The own-art requests (type 150) queued since the last call.
  std::vector<std::string> ArtRequests() {
    std::vector<std::string> out;
    // Empties the whole queue and keeps only type 150. Requests of other types are thrown away, so
    // a test that needs those has to call Drain itself.
    for (const std::string& m : Drain()) {
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 150) out.push_back(m);
    }
    return out;
  }

  Tgk_CommandForm commands;
  Tgk_OKCancelForm confirm;
  TMir_OKCancelForm countdown;
  TBX screen;
  std::unique_ptr<VRN_KFManager> arts;
};

TEST_F(ArtAnswerCases, ResultNoticesBySubCodeAndValue) {
  struct Case {
    int sub;
    int value;
    const char* notice;  // "" when nothing is shown
  } cases[] = {
      {4, 1, "自创一般武学成功"},
      {4, 0, "自创一般武学失败"},
      {4, 2, "自创一般武学失败"},
      {10, 1, "自创合体技成功"},
      {10, 0, "自创合体技失败"},
      {11, 1, "自创者取消，自创武功失败"},
      {11, 2, "对方离线，自创武功失败"},
      {12, 0, "非创始者"},
      {13, 0, "修改光影失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.value));
    log.Notices.clear();
    // For sub-code 4 only the value 1 means success; 0 and 2 both give the failure text. The
    // sub-code is recorded in every row, whatever the result.
    Send(182, Sub(c.sub, Byte(c.value)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(stage.ArtsLastSub, c.sub);
  }
}

TEST_F(ArtAnswerCases, EndOfACreationClosesEveryCreationWindow) {
  for (int sub : {10, 11}) {
    SCOPED_TRACE(sub);
    // Opened again for each sub-code, because the answer before has closed it. Success (10) and
    // cancellation (11) must both clear the window pointers.
    OpenCreateWugonWindow(1, -1);
    ASSERT_NE(CreateWugonWindow, nullptr);
    Send(182, Sub(sub, Byte(1)));
    EXPECT_EQ(CreateWugonWindow, nullptr);
    EXPECT_EQ(LightChoiceWindow, nullptr);
  }
}

TEST_F(ArtAnswerCases, RefusalReasonsHaveTheirNotices) {
  struct Case {
    int reason;
    const char* notice;
  } cases[] = {
      {1, "被邀请人条件不符"},   {2, ""},
      {3, "实战经验不足"},       {4, "基本内功不足"},
      {5, "名声不足"},           {6, "江湖历练不足"},
      {7, "悟性不足"},           {8, "学习点数不足"},
      {9, "精不足"},             {10, "神不足"},
      {11, "内力不足"},          {12, "没有此种类的武功"},
      {13, "对方在自创武功状态"}, {14, "基本武功不符或等级不足"},
      {15, "线上同时创合体技人数过多"}, {16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Needed for reasons 2 and 16, which have no text: the notice of the row before would
    // otherwise still be the last one.
    log.Notices.clear();
    Send(182, Sub(14, Byte(c.reason)));
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

TEST_F(ArtAnswerCases, ARefusalWhileAnInvitationWaitsAsksForAPartnerAgain) {
  OpenCreateWugonWindow(1, -1);
  // The question is asked only while this flag is set, and asking clears it. The second half
  // therefore has to set it again, or it would prove nothing about reason 1.
  CommandBar->OwnArtInvitePending = true;
  Send(182, Sub(14, Byte(5)));
  EXPECT_FALSE(CommandBar->OwnArtInvitePending);
  EXPECT_EQ(confirm.Question, "请邀请合体技对象");
  EXPECT_EQ(confirm.AnswerTag, 0);
  // Reason 1 lies outside 3..14: no question.
  confirm.Question.clear();
  CommandBar->OwnArtInvitePending = true;
  Send(182, Sub(14, Byte(1)));
  EXPECT_TRUE(confirm.Question.empty());
}

TEST_F(ArtAnswerCases, ANewArtIsLearnedAndItsCostTaken) {
  struct Case {
    uint16_t points, left;
  } cases[] = {{65200, 0}, {65535, 335}, {100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // The cost is 65200 points and the rest stops at 0 instead of wrapping round: 65535 leaves
    // 335, while 100 leaves 0.
    OwnRole->LearningPoints = c.points;
    OwnRole->Essence = 0;
    OwnRole->Spirit = 0;
    OwnRole->InnerForce = 0;
    // The payload is the art's id, then its level. The three gauges start at 0 and must end at 1,
    // unlike a changed light, which leaves them at 0.
    Send(182, Sub(15, W(30005) + W(7)));
    EXPECT_EQ(OwnRole->GetMartialArtLevel(30005), 7);
    EXPECT_EQ(OwnRole->LearningPoints, c.left);
    EXPECT_EQ(OwnRole->Essence, 1);
    EXPECT_EQ(OwnRole->Spirit, 1);
    EXPECT_EQ(OwnRole->InnerForce, 1);
  }
}

TEST_F(ArtAnswerCases, AChangedLightCostsPointsAndEmptiesTheGauges) {
  struct Case {
    uint16_t points, left;
  } cases[] = {{9999, 0}, {10000, 0}, {10001, 1}, {65535, 55535}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // The cost is 10000 with a floor of 0: 9999 and 10000 both leave nothing, 10001 leaves 1 and
    // 65535 leaves 55535.
    OwnRole->LearningPoints = c.points;
    OwnRole->Essence = 40;
    OwnRole->Spirit = 50;
    OwnRole->InnerForce = 60;
    Send(182, Sub(13, Byte(1)));
    EXPECT_EQ(OwnRole->LearningPoints, c.left);
    EXPECT_EQ(OwnRole->Essence, 0);
    EXPECT_EQ(OwnRole->Spirit, 0);
    EXPECT_EQ(OwnRole->InnerForce, 0);
  }
  // A failed change costs nothing.
  OwnRole->LearningPoints = 20000;
  OwnRole->Spirit = 50;
  // Only the value 1 is a success, so 2 must leave the points and the gauges untouched.
  Send(182, Sub(13, Byte(2)));
  EXPECT_EQ(OwnRole->LearningPoints, 20000);
  EXPECT_EQ(OwnRole->Spirit, 50);
}

TEST_F(ArtAnswerCases, HeadquartersAndBattlefieldValues) {
  Send(182, Sub(0, Byte(1)));
  EXPECT_EQ(BattleScreen->HqSiegeState, 1);
  Send(182, Sub(0, Byte(0)));
  EXPECT_EQ(BattleScreen->HqSiegeState, 0);
  // 513 is 0x0201, two different bytes, so reading a single byte or swapping them (258) would
  // show.
  Send(182, Sub(2, W(513)));
  EXPECT_EQ(stage.BattlefieldNumber, 513);
  EXPECT_EQ(stage.ArtsLastSub, 2);
  // Sub-codes above 27 only record the sub-code.
  log.Notices.clear();
  Send(182, Sub(28, Byte(1)));
  EXPECT_EQ(stage.ArtsLastSub, 28);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ArtAnswerCases, ShortPayloadsEndTheHandling) {
  // Each of these lacks the field its sub-code reads.
  const std::string cases[] = {Sub(0), Sub(2, Byte(1)), Sub(4), Sub(5, I(900)), Sub(6, I(900)), Sub(15, W(1))};
  for (const std::string& p : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(p[0])));
    log.Notices.clear();
    // Whether a short payload raises or simply returns is left open. What counts is that no notice
    // appears: an answer cut short must not be reported to the player as a result.
    try {
      Send(182, p);
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(log.Notices.empty());
  }
}

TEST_F(ArtAnswerCases, PartnersAnswerAcceptedStartsTheCreationFight) {
  AddPlayer(900, "friend");
  OwnRole->AwaitingPartner = 1;
  Drain();
  // The payload is the partner's id and then 1 for yes. The wait must end and the partner must be
  // remembered, since the cancel cases rely on that id being there.
  Send(182, Sub(6, I(900) + Byte(1)));
  EXPECT_EQ(OwnRole->AwaitingPartner, 0);
  EXPECT_EQ(CommandBar->OwnArtPartnerId, 900);
  const auto sent = Drain();
  ASSERT_FALSE(sent.empty()) << "the creation fight is asked for";
  // A negative partner id ends the handling before anything changes.
  OwnRole->AwaitingPartner = 1;
  try {
    Send(182, Sub(6, I(-5) + Byte(1)));
  } catch (const std::exception&) {
  }
  // Still 1, so the sign of the id is checked before the wait is cleared.
  EXPECT_EQ(OwnRole->AwaitingPartner, 1);
}

TEST_F(ArtAnswerCases, SelfChallengeLostNoticesAndCancels) {
  // (1, 2): the own challenge was lost.
  OpenCreateWugonWindow(1, -1);
  Drain();
  log.Notices.clear();
  // Two state bytes, then two ids, the first of them the own 77. The request expected back is 0x96
  // 0x0A, type 150 with sub-code 10, which cancels the creation.
  Send(182, Sub(7, Byte(1) + Byte(2) + I(77) + I(0)));
  EXPECT_EQ(LastNotice(), "自我挑战失败");
  EXPECT_EQ(CreateWugonWindow, nullptr);
  EXPECT_EQ(ArtRequests(), std::vector<std::string>{std::string("\x96\x0A", 2)});
  // (2, 2) naming the own character: the partner lost.
  CommandBar->OwnArtPartnerId = 900;
  // The same pair (2, 2) has two meanings, and the id decides. With the own id the partner has
  // lost, so nothing is sent from this side, but the partner is forgotten all the same.
  Send(182, Sub(7, Byte(2) + Byte(2) + I(77) + I(0)));
  EXPECT_EQ(LastNotice(), "对方自我挑战失败");
  EXPECT_TRUE(ArtRequests().empty());
  EXPECT_EQ(CommandBar->OwnArtPartnerId, 0);
  // (2, 2) naming another: the own side lost and cancels.
  CommandBar->OwnArtPartnerId = 900;
  Send(182, Sub(7, Byte(2) + Byte(2) + I(900) + I(0)));
  EXPECT_EQ(LastNotice(), "自我挑战失败");
  EXPECT_EQ(ArtRequests(), std::vector<std::string>{std::string("\x96\x0A", 2)});
  EXPECT_EQ(CommandBar->OwnArtPartnerId, 0);
}

TEST_F(ArtAnswerCases, AnInvitationAsksWithACountdownOnlyForAKnownInviter) {
  AddPlayer(900, "friend");
  Send(182, Sub(5, I(900) + Byte(5)));
  EXPECT_EQ(CommandBar->OwnArtCombinedKind, 5);
  EXPECT_EQ(countdown.Question, "friend想要邀你共创合体技武功");
  // The inviter's id travels as the answer tag, so the answer given later can be sent to the right
  // character.
  EXPECT_EQ(countdown.AnswerTag, 900);
  EXPECT_EQ(countdown.Seconds, 30);
  EXPECT_TRUE(ArtRequests().empty());
  // An unknown inviter: the value is kept, nothing is asked.
  countdown.Question.clear();
  // The kind changes from 5 to 4 although 901 is not on the map, so it is stored before the
  // inviter is looked up.
  Send(182, Sub(5, I(901) + Byte(4)));
  EXPECT_EQ(CommandBar->OwnArtCombinedKind, 4);
  EXPECT_TRUE(countdown.Question.empty());
  // A negative inviter ends the handling.
  try {
    // Here the kind stays 4 and does not become 3, so a negative id is refused before anything is
    // stored.
    Send(182, Sub(5, I(-900) + Byte(3)));
  } catch (const std::exception&) {
  }
  EXPECT_EQ(CommandBar->OwnArtCombinedKind, 4);
  EXPECT_TRUE(countdown.Question.empty());
}

// Answer 12: result 1 opens the light choice, any other result tells the
// player he is not the creator.
void ExpectLightChoiceAnswers(const std::function<std::string()>& lastNotice,
                              const std::function<void(const std::string&)>& send) {
  // The refusal runs first, because result 1 leaves the window open and the null check would then
  // fail. The callbacks are passed in because this function stands outside the fixture whose
  // members it needs.
  GameScene->SceneKind = 0;
  send(std::string("\x0C\x02", 2));
  EXPECT_EQ(LightChoiceWindow, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 0);
  EXPECT_EQ(lastNotice(), "非创始者");
  send(std::string("\x0C\x01", 2));
  EXPECT_NE(LightChoiceWindow, nullptr);
  if (LightChoiceWindow != nullptr) {
    EXPECT_NE(LightChoiceWindow->Visible, 0);
  }
  EXPECT_EQ(GameScene->SceneKind, 11);
}

TEST_F(ArtAnswerCases, TheLightChoiceOpensOnlyForTheCreator) {
  // The id lies in bytes 0 and 1, low byte first: 30000 is 0x7530, so 0x30 and then 0x75. Byte 9
  // is the length of the name and the name starts at byte 10.
  std::string r(SelfMadeArtRecord::Size, '\0');
  r[0] = static_cast<char>(30000 & 0xFF);
  r[1] = static_cast<char>(30000 >> 8);
  r[9] = 1;
  r[10] = 'a';
  Send(182, Sub(3, r));
  // The role also has to know the art, so this case covers a creator with a matching own art. The
  // next test runs the same answers without one.
  OwnRole->SetMartialArt(30000, 1, 1);
  ExpectLightChoiceAnswers([&] { return LastNotice(); }, [&](const std::string& p) { Send(182, p); });
}

TEST_F(ArtAnswerCases, TheLightChoiceOpensAlsoWithoutAKnownOwnArt) {
  ExpectLightChoiceAnswers([&] { return LastNotice(); }, [&](const std::string& p) { Send(182, p); });
}

// A 24-byte self-made art record with its id and name.
std::string ArtRecord(uint16_t id, const std::string& name) {
  // With 24 bytes and the name at byte 10, a name may have up to 14 characters. A longer one would
  // make the record grow and shift the records behind it.
  std::string r(SelfMadeArtRecord::Size, '\0');
  r[0] = static_cast<char>(id & 0xFF);
  r[1] = static_cast<char>(id >> 8);
  r[9] = static_cast<char>(name.size());
  r.replace(10, name.size(), name);
  return r;
}

TEST_F(ArtAnswerCases, RecordPagesCountWholeRecordsFromTheirPageStart) {
  struct Case {
    int sub;
    int records;
    size_t extraBytes;
    int32_t count;
  } cases[] = {
      {3, 2, 5, 2},         // a cut record at the end is not counted
      {3, 1, 23, 1},
      {27, 1, 0, 18901},    // page 8 starts at 7 x 2700
      {22, 3, 0, 5403},     // page 3
      {3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.records));
    std::string page;
    for (int i = 0; i < c.records; ++i) page += ArtRecord(static_cast<uint16_t>(20000 + i), "a");
    // In the second row 23 bytes follow, one short of a whole record, so the count stays 1.
    page += std::string(c.extraBytes, '\x01');
    Send(182, Sub(c.sub, page));
    // The count is set by the page and not added up: 7 x 2700 + 1 = 18901, then 2 x 2700 + 3 =
    // 5403, and an empty first page brings it back to 0. The list shrinks with it.
    EXPECT_EQ(stage.SelfMadeArtCount, c.count);
    EXPECT_EQ(KFData->SelfMadeArts.size(), static_cast<size_t>(c.count));
    // Without records there is no entry to look at. Otherwise the page's first record lies at the
    // page start, for example 18901 - 1 = 18900.
    if (c.records > 0) {
      EXPECT_EQ(KFData->SelfMadeArts[static_cast<size_t>(c.count - c.records)].ArtId, 20000);
    }
  }
}

TEST_F(ArtAnswerCases, ARecordUpdateCutsTheNameAndHighIdsAreFoundDividedBy100) {
  // The record must exist first, since the update below is expected to change it and leave the
  // list at one entry.
  Send(182, Sub(3, ArtRecord(30000, "old")));
  const std::string longName = "abcdefghijklmnopqr";  // 18 characters
  // The fields are id, two bytes, four more bytes, the sound, the name's length and the name. The
  // 18 characters are cut to the 14 that fit a record (24 - 10).
  Send(182, Sub(16, W(30000) + Byte(1) + Byte(0) + std::string(4, '\2') + Byte(9) +
                        Byte(static_cast<int>(longName.size())) + longName));
  ASSERT_EQ(KFData->SelfMadeArts.size(), 1u);
  EXPECT_EQ(KFData->SelfMadeArts[0].Name, "abcdefghijklmn");
  EXPECT_EQ(KFData->SelfMadeArts[0].Sound, 9);
  // 3000000 / 100 = 30000, so both numbers must lead to the same record.
  EXPECT_EQ(KFData->GetKFName(3000000), "abcdefghijklmn");
  EXPECT_EQ(KFData->GetKFName(30000), "abcdefghijklmn");
}

TEST_F(ArtAnswerCases, ACancelledInvitationAnswersBusyThenCancels) {
  Drain();
  // Called directly, as the confirm box would with a no. The vector comparison also fixes the
  // order: first the answer to the inviter with its closing 2, then the own cancel request.
  Tgk_StageCtrl::AnswerOwnArtInvite(nullptr, false, 900);
  EXPECT_EQ(ArtRequests(),
            (std::vector<std::string>{std::string("\x96\x06", 2) + I(900) + "\x02", std::string("\x96\x0A", 2)}));
}

// ---- movement messages --------------------------------------------------------

class MoveCases : public WorldMessageTest {
 protected:
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
};

TEST_F(MoveCases, APositionOnTheSeaMapAlsoPlacesTheShipWithThatId) {
  SeaShips = new TMir_BoatManager();
  ASSERT_GE(SeaShips->AddShip(5, 1, "boat", 100, 120, 50, 100), 0);
  struct Case {
    uint16_t map;
    bool moved;
  } cases[] = {{66, false}, {9857, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    TMir_Boat* ship = SeaShips->ShipAt(SeaShips->IndexOfShip(5));
    ASSERT_NE(ship, nullptr);
    // Position and destination are put back for each row, so a move in one row cannot pass for a
    // move in the next. Both must follow the message, or the ship would keep its old goal.
    ship->X = ship->DestX = 100;
    ship->Y = ship->DestY = 120;
    GameScene->MapNumber = c.map;
    // Character 5 is not on the map: only the ship can move.
    Send(7, I(5) + W(300) + W(400) + Byte(2));
    EXPECT_EQ(ship->X, c.moved ? 300 : 100);
    EXPECT_EQ(ship->Y, c.moved ? 400 : 120);
    EXPECT_EQ(ship->DestX, c.moved ? 300 : 100);
    EXPECT_EQ(ship->DestY, c.moved ? 400 : 120);
  }
  delete SeaShips;
  SeaShips = nullptr;
}

TEST_F(MoveCases, AFollowerWalksOnlyOnMapsThatHaveAWalk) {
  AddOther(5, "leader");
  GroupTable->AddGroup(5, "p");
  // Character 5 leads the group and the own character joins it, which makes the own one a
  // follower. Without that, the unmoved target below would say nothing about the scene kinds.
  GroupTable->JoinGroup(5, Own());
  // A battle, a mini-game, the dice table, editors and views: no walk.
  for (int kind : {2, 3, 4, 5, 7, 9, 10, 11, 12}) {
    SCOPED_TRACE(kind);
    GameScene->SceneKind = kind;
    Send(28, W(2001) + W(200));
    // 500 is the starting position, so the target from the message, 2001 and 200, must not have
    // been taken over.
    EXPECT_EQ(Own().TargetX, 500);
    EXPECT_EQ(Own().TargetY, 500);
  }
  GroupTable->Clear();
}

TEST_F(MoveCases, AMovedCharacterThatIsNotOnTheMapChangesNothing) {
  // The message names map 1234. Only a character that is present may be moved, so a stranger must
  // not switch the map under the player.
  const uint16_t map = GameScene->MapNumber;
  Send(113, I(999) + W(1234) + W(300) + W(320) + Byte(6));
  EXPECT_EQ(GameScene->MapNumber, map);
  EXPECT_EQ(Man(999), nullptr);
  EXPECT_EQ(Own().X, 500);
}

// ---- event answers ------------------------------------------------------------

class EventAnswerCases : public WorldMessageTest {
 protected:
  EventAnswerCases() {
    // The earlier event pack is remembered and put back by the destructor, because events dies
    // with this fixture.
    saved = MapEvents;
    MapEvents = &events;
  }
  ~EventAnswerCases() override { MapEvents = saved; }
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  int ClosedMessages() {
    int n = 0;
    for (const std::string& m : Drain()) {
      // The message starts with 0x24 0x05. Counting drains the queue, so a second call sees only
      // what was sent in between.
      if (m.size() >= 2 && m[0] == '\x24' && m[1] == '\x05') ++n;
    }
    return n;
  }
  TTev_EventPack events;
  TTev_EventPack* saved = nullptr;
};

TEST_F(EventAnswerCases, AnOddLastByteIsNoEffectNumber) {
  struct Case {
    const char* what;
    std::string payload;
    int closed;  // interaction-closed messages: two for an empty list
  } cases[] = {
      {"value only", I(9), 2},
      {"value and a lone byte", I(9) + Byte(7), 2},
      {"one effect", I(9) + W(3), 1},
      {"one effect and a lone byte", I(9) + W(3) + Byte(7), 1},
      {"value 65535 is still an answer", I(65535) + W(3), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drain();
    events.WaitingForServer = true;
    events.JustFired = 1;
    // Four bytes of value are followed by effect numbers of two bytes each. A single byte left
    // over is dropped, so four bytes plus one count as an empty list and send two messages.
    Send(125, c.payload);
    EXPECT_FALSE(events.WaitingForServer);
    EXPECT_EQ(events.JustFired, 0);
    EXPECT_EQ(ClosedMessages(), c.closed);
  }
  // Above 65535 only the wait ends.
  events.WaitingForServer = true;
  events.JustFired = 1;
  Send(125, I(65536) + W(3));
  EXPECT_FALSE(events.WaitingForServer);
  // 65536 is one above the largest accepted value. The wait is over, but the fired mark stays,
  // since this is not treated as an answer.
  EXPECT_EQ(events.JustFired, 1);
  EXPECT_EQ(ClosedMessages(), 0);
}

// ---- fireworks ------------------------------------------------------------------

class FireworkCases : public MoveCases {};

TEST_F(FireworkCases, KindsStartTheShow) {
  // The kind, two four-byte numbers and two single bytes. Kind 5 takes its variant from the last
  // byte.
  auto header = [](uint8_t kind, uint8_t a, uint8_t b) {
    return Byte(kind) + I(300) + I(200) + Byte(a) + Byte(b);
  };
  // Kind 5 sets the variant; kind 4 resets it before starting.
  Send(177, header(5, 0, 3));
  EXPECT_EQ(MapView->ShowPattern, 3);
  // Values the start has to change, so a show left over from the earlier message cannot pass for a
  // new one. The last byte, 2, must not become the variant for kind 4.
  MapView->ShowCounter = 50;
  MapView->ShowOn = 0;
  Send(177, header(4, 0, 2));
  EXPECT_EQ(MapView->ShowPattern, 0);
  EXPECT_EQ(MapView->ShowCounter, 0);
  EXPECT_EQ(MapView->ShowOn, 1);
  // Kind 1 is one firework: the counter becomes 1000.
  Send(177, header(1, 1, 1));
  EXPECT_EQ(MapView->ShowCounter, 1000);
  EXPECT_EQ(MapView->ShowPattern, 0);
  // Kind 6 picks a variant of 1..3.
  for (int i = 0; i < 20; ++i) {
    // The variant differs from call to call, so the range is checked twenty times. The counter is
    // set to 50 each time to see it go back to 0.
    MapView->ShowCounter = 50;
    Send(177, header(6, 0, 0));
    EXPECT_GE(MapView->ShowPattern, 1);
    EXPECT_LE(MapView->ShowPattern, 3);
    EXPECT_EQ(MapView->ShowCounter, 0);
  }
  // Other kinds only reset the variant.
  MapView->ShowPattern = 2;
  MapView->ShowCounter = 50;
  Send(177, header(7, 0, 0));
  EXPECT_EQ(MapView->ShowPattern, 0);
  EXPECT_EQ(MapView->ShowCounter, 50);
}

// ---- the ranking entry and its statue ----------------------------------------

class RankEntryCases : public WorldMessageTest {
 protected:
  // RankEntry is global, so a fresh record replaces it, or the next test would start with a figure
  // already shown.
  ~RankEntryCases() override { RankEntry = Tgk_RankUnion{}; }
  // Two four-byte numbers, the kind, a two-byte name length and the name. The length comes from
  // the uncut name, so the reader itself has to shorten it.
  static std::string Entry(int32_t id, int32_t second, uint8_t kind, const std::string& name) {
    return Le32(static_cast<uint32_t>(id)) + Le32(static_cast<uint32_t>(second)) + Byte(kind) +
           W(static_cast<uint16_t>(name.size())) + name;
  }
};

TEST_F(RankEntryCases, NameIsCutAndOtherKindsRestoreOnlyAShownFigure) {
  ASSERT_NE(NpcList, nullptr);
  Tgk_NPC& statue = *NpcList->At(NpcList->Add(37, 41288, "statue"));
  // A value no entry would set, so any change to the statue shows. The 20 characters of the first
  // name are cut to 16.
  statue.DisplaySprite = 555;
  Tgk_RankUnion& entry = RankEntry;
  // Kind 3 with no figure shown leaves the statue as it is.
  entry.Read(Entry(12, 0, 3, "abcdefghijklmnopqrst"));
  EXPECT_EQ(entry.Name, "abcdefghijklmnop");
  EXPECT_EQ(entry.FlagPicture, 0);
  EXPECT_EQ(statue.DisplaySprite, 555);
  entry.Read(Entry(12, 0, 2, "x"));
  EXPECT_EQ(statue.DisplaySprite, 41390);
  EXPECT_EQ(entry.FlagPicture, 41390);
  // Now a figure is shown, so the same kind 3 that did nothing before puts the statue on 41378 and
  // clears FlagPicture.
  entry.Read(Entry(12, 0, 3, "x"));
  EXPECT_EQ(statue.DisplaySprite, 41378);
  EXPECT_EQ(entry.FlagPicture, 0);
  // A negative id clears the record like 0.
  entry.Read(Entry(12, 5, 1, "x"));
  // 0xFFFFFFFF is read as -1. The second value stays 0 although the message carries 5, so nothing
  // after the id is taken over.
  entry.Read(Le32(0xFFFFFFFF) + Le32(5) + Byte(1));
  EXPECT_EQ(entry.SecondValue, 0);
  EXPECT_EQ(entry.State, 0);
  EXPECT_EQ(entry.Name, "");
  EXPECT_EQ(entry.OrgName, "");
  EXPECT_EQ(statue.DisplaySprite, 41378);
}

// ---- names compared in lists ---------------------------------------------------

TEST(NameSymbols, BlanksAndPaddingMarksGoCharactersStay) {
  const struct {
    // The literal below is split because a hex escape takes every hex digit that follows: without
    // the gap, "ab" would be read as part of the escape.
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"  ab c  ", "abc"},
      {"\xA1\xA1" "ab\xA1\xA1", "ab"},               // the ideographic space pads names
      {"\xB0\xA1", "\xB0\xA1"},                       // an ordinary character
      {"\xB0\xA1\xA1\xB0", "\xB0\xA1\xA1\xB0"},  // its trail and the next lead are no mark
  };
  // The scan has to step by whole characters. A plain byte search would find A1 A1 in the middle
  // of B0 A1 A1 B0 and leave the broken pair B0 B0.
  for (const auto& c : cases) EXPECT_EQ(StripNameSymbols(c.in), c.out) << c.in;
}

// ---- the name rewrite's code bands -------------------------------------------

TEST(NameRewriteBands, LeadAndTrailCodesAtTheEdgesOfTheirBands) {
  // Every pair below is no Big5 character (its second byte lies outside
  // 0x40..0x7E and 0xA1..0xFE), so both bytes are rewritten.
  const struct {
    std::string in, out;
  } cases[] = {
      {"\x9F\x10", "$#"},   // lead 159, trail 16
      {"\xA0\x0F", "!!"},   // lead 160, trail 15
      {"\xA5\x1E", "!#"},   // lead 165, trail 30
      {"\xA6\x1F", "#$"},   // lead 166, trail 31
      {"\xAA\x2D", "#$"},   // lead 170, trail 45
      {"\xAB\x2E", "$%"},   // lead 171, trail 46
      {"\xF5\xFF", "{{"},   // lead 245, trail 255
      {"\xF6\x3F", "}&"},   // lead 246, trail 63
      {"\xFF\x80", "}+"},   // lead 255, trail 128
  };
  // Each row sits on the edge of a band, and the two bytes have their own bands. A5 1E is the last
  // of both and gives "!#"; one higher, A6 1F gives "#$". Moving a limit by one therefore breaks a
  // row.
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::SanitizeName(c.in), c.out) << c.out;
}

}  // namespace
