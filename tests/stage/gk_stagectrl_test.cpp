// The stage machine: what each stage makes and frees, the receive-queue
// drain with its exception guard, the frame of a stage change, the login
// backgrounds, the play-time notices, the address report and the period
// counter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "demo.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "stage_shell_fixture.h"
#include "support/temp_dir.h"
#include "features/arts/dov_kfdemo.h"
#include "features/events/vexa_store.h"
#include "features/events/dov_pxq.h"
#include "windows/mir_mainwugon.h"
#include "windows/qel_viservices.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_stonemaker.h"
#include "features/events/dov_warkind19form.h"
#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_god_angel.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/growth/dov_zonecompound.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/growth/inputeditform.h"
#include "features/growth/tb_setbackmusicform.h"
#include "features/pets/gk_horseforms.h"
#include "ui/form_closing.h"
#include "windows/compose_kind_form.h"
#include "windows/compose_window_form.h"
#include "windows/dov_faceoffform.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/mir_cartticket.h"
#include "windows/org_name_entry.h"
#include "windows/qel_castrateinfo.h"
#include "windows/qel_cutbbinfoform.h"
#include "windows/qel_strongbox.h"
#include "windows/tb_practiceskillform.h"
#include "windows/vrn_transmigration.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_okcancelform.h"
#include "features/ships/mir_cartmanager.h"
#include "net/gk_commute.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform2.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/gk_talkerpop.h"
#include "windows/gk_talkform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "windows/tev_grouppicform.h"
#include "windows/tev_mapform.h"
#include "world/gk_scenectrl.h"

namespace fs = std::filesystem;

namespace {

// A stage machine whose message routing records, and throws where told.
class RecordingStage : public Tgk_StageCtrl {
 public:
  // Each message is noted before the fault or the stage change is triggered, so a message that
  // throws is still counted here, in its order of arrival.
  std::vector<std::pair<int, std::string>> Dispatched;
  // The value -1 matches none of the types queued by these tests (1 to 11), so a plain
  // RecordingStage neither throws nor changes the stage until a test sets one of these two.
  int ThrowOnType = -1;
  int LeaveOnType = -1;
  // The base routing is not called, so a payload need not be a valid message: "x" or "ppp" will
  // do. The order matters: record, then throw, then leave. LeaveStage() runs inside the dispatch,
  // as it would from a handler that changes the stage in the middle of a frame.
  void DispatchMessage(int type, const std::string& payload) override {
    Dispatched.emplace_back(type, payload);
    if (type == ThrowOnType) throw std::runtime_error("handler fault");
    if (type == LeaveOnType) LeaveStage();
  }
};

// Owns the stage machine under test, while the global GameStage only points to it. A test that
// builds several machines in a loop resets stage_ and clears GameStage at the end of each pass.
class StageCtrlTest : public StageShellTest {
 protected:
  // The machine is destroyed before the base fixture is taken down, so its destructor still finds
  // the surroundings in which it was built.
  void TearDown() override {
    stage_.reset();
    StageShellTest::TearDown();
  }
  RecordingStage& MakeStage() {
    // The new machine is constructed before the assignment destroys an old one. With an old one
    // still held, the two would overlap and share the globals; that is why the looping tests call
    // stage_.reset() first.
    stage_ = std::make_unique<RecordingStage>();
    GameStage = stage_.get();
    return *stage_;
  }
  // Leaves stages until the stage is reached.
  void GoTo(int32_t stage) {
    while (stage_->Stage < stage) stage_->LeaveStage();
  }
  // Compares pointers over the window manager's list, so a form that exists but was not registered
  // gives false.
  bool Listed(Tgk_Form* form) const {
    for (int32_t i = 0; i < GameMenuHandler->FormCount(); ++i) {
      if (GameMenuHandler->Forms.Items(i) == form) return true;
    }
    return false;
  }
  // Reads the log in binary, so line ends come back as they were written. A file that cannot be
  // opened gives an empty text, and the search in it then fails.
  std::string ErrorLogText() const {
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<RecordingStage> stage_;
};

TEST_F(StageCtrlTest, CreationTakesTheHooksMakesTheLinkAndShowsTheSplash) {
  // The constructor does all the work checked here; no stage has been left yet. Stage 0 with
  // NextStage 1 means that the first LeaveStage() goes to the login.
  RecordingStage& s = MakeStage();
  EXPECT_EQ(s.Stage, 0);
  EXPECT_EQ(s.NextStage, 1);
  EXPECT_NE(GameLink, nullptr);
  ASSERT_TRUE(s.Background);
  EXPECT_EQ(s.Background->Width(), 800);
  EXPECT_TRUE(s.OnKeyDown && s.OnKeyUp && s.OnMouseDown && s.OnMouseUp && s.OnMouseMove && s.OnDblClick &&
              s.OnKeyPress);
  // The window manager learns which editor is the control bar's chat line.
  ASSERT_TRUE(GameMenuHandler->IsBarEditor);
  Tgk_Editor chat(nullptr);
  Tgk_Editor other(nullptr);
  EXPECT_FALSE(GameMenuHandler->IsBarEditor(&chat)) << "no control bar";
  // The hook looks at ControlBar when it is called, not when it was installed: the same function
  // answers false before this line and true for the chat editor after it.
  ControlBar = new Tgk_ControlForm();
  ControlBar->ChatEditor = &chat;
  EXPECT_TRUE(GameMenuHandler->IsBarEditor(&chat));
  EXPECT_FALSE(GameMenuHandler->IsBarEditor(&other));
  EXPECT_FALSE(GameMenuHandler->IsBarEditor(nullptr));
  stage_.reset();
  EXPECT_EQ(GameLink, nullptr) << "the destructor frees the link it made";
}

// Walks the normal path 0, 1, 2, 3, 4. LeaveStage() goes to NextStage and then sets NextStage to
// the one after it, so repeated calls move on by one; a test that wants another way writes
// NextStage first.
TEST_F(StageCtrlTest, EachStageMakesAndFreesItsObjects) {
  RecordingStage& s = MakeStage();
  s.LeaveStage();
  EXPECT_EQ(s.Stage, 1);
  EXPECT_EQ(s.NextStage, 2);
  // A stage change withdraws the leave to draw. The next UpdateFrame() that stays in the stage
  // grants it again.
  EXPECT_EQ(s.DrawAllowed, 0);
  EXPECT_NE(GameSender, nullptr);
  ASSERT_NE(s.LoginWindow, nullptr);
  EXPECT_TRUE(Listed(static_cast<Tgk_Form*>(s.LoginWindow)));
  EXPECT_TRUE(static_cast<Tgk_Form*>(s.LoginWindow)->Visible);
  ASSERT_NE(s.DarkCodeWindow, nullptr);
  EXPECT_TRUE(s.Background) << "the login background";

  s.LeaveStage();  // to character choice: the background stays
  EXPECT_EQ(s.Stage, 2);
  EXPECT_EQ(s.LoginWindow, nullptr);
  EXPECT_EQ(s.DarkCodeWindow, nullptr);
  EXPECT_NE(s.NewRoleWindow, nullptr);
  EXPECT_TRUE(s.Background);
  EXPECT_EQ(GameMenuHandler->FormCount(), 3);

  s.LeaveStage();  // into the game
  EXPECT_EQ(s.Stage, 3);
  EXPECT_EQ(s.NextStage, 4);
  // The sum is 18 windows, 10 buttons and the ticker. A window newly registered on entry to the
  // game stage changes this number and also the 20 and 28 of the server switch test below.
  EXPECT_EQ(GameMenuHandler->FormCount(), 29) << "the two message logs with the first one's name menu, the control bar with its "
                                                  "channel pop-up, the command bar, the dialogue, the whisper "
                                                  "partners and their entry, the inventory, the martial arts, the "
                                                  "two attribute windows, the item pop-up, the world map, the team "
                                                  "panel, the system menu, the loot bag, six side, two drag and two cart buttons, and the notice ticker of the first server";
  ASSERT_NE(WorldMapWindow, nullptr);
  EXPECT_FALSE(WorldMapWindow->Visible) << "Ctrl+M shows it";
  EXPECT_EQ(GameMenuHandler->BigMapWindow, WorldMapWindow);
  ASSERT_NE(TeamPanel, nullptr);
  ASSERT_NE(MessageLog2, nullptr);
  EXPECT_TRUE(MessageLog2->Visible);
  ASSERT_NE(WhisperPartnersPop, nullptr);
  EXPECT_FALSE(WhisperPartnersPop->Visible);
  ASSERT_NE(WhisperTargetWindow, nullptr);
  EXPECT_FALSE(WhisperTargetWindow->Visible);
  EXPECT_FALSE(s.Background);
  EXPECT_NE(ItemIcons, nullptr);
  EXPECT_NE(GameScene, nullptr);
  EXPECT_NE(MessageLog, nullptr);
  EXPECT_NE(ControlBar, nullptr);
  EXPECT_NE(GameSender, nullptr);
  // The entry tick is the zero point for the play-time notices and for the due tick of the address
  // report, both tested below.
  EXPECT_EQ(s.PlayTimeBase, FrameNow);
  // The command bar starts hidden; its side button shows and hides it.
  ASSERT_NE(CommandBar, nullptr);
  ASSERT_NE(TalkWindow, nullptr);
  EXPECT_FALSE(CommandBar->Visible);
  ASSERT_TRUE(SideButtons[3] != nullptr && SideButtons[3]->OnClickTag);
  // The handler is called directly with the button's tag instead of through a mouse click. It
  // flips the visibility, so the second call must hide the bar again.
  SideButtons[3]->OnClickTag(3);
  EXPECT_TRUE(CommandBar->Visible);
  SideButtons[3]->OnClickTag(3);
  EXPECT_FALSE(CommandBar->Visible);

  // A server switch rebuilds the game stage: the request builder is made anew,
  // the whisper partners start empty again, and the special-skill exchange
  // and its question left open go with the old stage (the next entry's
  // exchange row opens a window of its own).
  WhisperPartnersPop->AddTalker(7001, "Pal");
  OpenExchangePoint();
  OpenFeatureConfirm(0, 4);
  ASSERT_NE(ExchangePointForm, nullptr);
  ASSERT_NE(FeatureConfirmForm, nullptr);
  // Without this line NextStage would be 4 and the call would quit. Naming the current stage as
  // the next one makes LeaveStage() free the game stage and build it again.
  s.NextStage = 3;
  s.LeaveStage();
  EXPECT_EQ(ExchangePointForm, nullptr);
  EXPECT_EQ(FeatureConfirmForm, nullptr);
  ASSERT_NE(WhisperPartnersPop, nullptr);
  // The talker added before the switch is the marker: a count of 1 here would mean that the
  // partners of the old stage had been carried over.
  EXPECT_EQ(WhisperPartnersPop->Count, 0);
  EXPECT_EQ(s.Stage, 3);
  EXPECT_NE(GameSender, nullptr);
  EXPECT_NE(GameScene, nullptr);
  EXPECT_NE(ItemIcons, nullptr);

  s.LeaveStage();  // quit: every global the game stage freed is reset
  EXPECT_EQ(s.Stage, 4);
  EXPECT_EQ(GameScene, nullptr);
  EXPECT_EQ(MessageLog, nullptr);
  EXPECT_EQ(ControlBar, nullptr);
  EXPECT_EQ(CommandBar, nullptr);
  EXPECT_EQ(GameSender, nullptr);
  EXPECT_EQ(ItemIcons, nullptr);
  EXPECT_FALSE(Form1->CloseRequested);
  // Entering stage 4 only frees the game's objects. The request to close comes from the frame that
  // finds the machine in that stage, hence the false before this call and the true after it.
  s.UpdateFrame();
  EXPECT_TRUE(Form1->CloseRequested) << "the frame after quitting closes the main window";
}

// The windows a service, an item or a message makes on first use and keeps
// in a global go with the game stage: one left open would stand, drawn or
// modal, over the login window and show a world that is gone.
TEST_F(StageCtrlTest, WindowsMadeOnDemandGoWithTheGameStage) {
  // One window made on demand: open() makes it, and held() tells whether its global still points
  // to one. A new window of this sort needs a row below, or nothing here checks that it goes with
  // the stage.
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<bool()> held;
  };
  // The global is taken by reference to the pointer, and both closures refer to the global itself.
  // A copied pointer would stay non-null after the window was freed, and held() could then never
  // report that the global was reset.
  const auto held = [](const char* name, auto*& global) {
    return Case{name, [&global] { EnsureHeldForm(global); }, [&global] { return global != nullptr; }};
  };
  const Case cases[] = {
      held("background music", BackMusicWindow),
      held("castration warning", CastrationWarning),
      held("child's look", ChildLookChooser),
      held("costume list", CostumeListForm),
      held("drill points", DrillPointsForm),
      held("fee input", FeeInputWindow),
      held("flowers", FlowerWindow),
      held("forge menu", ForgeMenu),
      held("gold furnace", FurnaceWindow),
      held("guardian god's points", GodPointWindow),
      held("guardian god", GodWindow),
      held("holy beast feeding", HolyFeedingWindow),
      held("sky lantern", LanternWindow),
      held("necklace upgrade", NecklaceUpgradeWindow),
      {"skill practice", [] {
         // This constructor takes an argument, so the row builds the window itself. It must then
         // register it too, since the test relies on the count of registered forms.
         PracticeSkillWindow = new TB_PracticeSKillForm(1);
         GameMenuHandler->AddForm(PracticeSkillWindow);
       },
       [] { return PracticeSkillWindow != nullptr; }},
      held("stall money", StallMoneyWindow),
      held("stone maker", StoneMakerWindow),
      held("storage box", StorageBoxWindow),
      held("transmigration", TransmigrationWindow),
      held("weapon attribute", WeaponAttributeWindow),
      held("cart ticket", CartTicketWindow),
      held("cart schedule", CartScheduleWindow),
      held("cart goal", CartGoalWindow),
      held("compose kinds", ComposeKindForm),
      held("composing", ComposeWindowForm),
      held("war kind", WarKindWindow),
      held("horse name", HorseNameWindow),
      held("horse stable", HorseStableWindow),
      held("organisation members", OrgMemberListWindow),
      held("light preview", LightPreviewWindow),
      held("light choice", LightChoiceWindow),
      {"art creation", [] {
         CreateWugonWindow = new TMir_MainWugon(1, 0);
         GameMenuHandler->AddForm(CreateWugonWindow);
       },
       [] { return CreateWugonWindow != nullptr; }},
      {"war store", [] {
         VexaStoreWindow = new TDov_VexaStore(0);
         GameMenuHandler->AddForm(VexaStoreWindow);
       },
       [] { return VexaStoreWindow != nullptr; }},
      held("portable bank", PortableBankWindow),
      held("portable logistics", PortableLogisticsWindow),
      held("portable escort", PortableEscortWindow),
      {"bounty service", [] { GetBountyService(); }, [] { return BountyService != nullptr; }},
      held("board-game lobby", PXQLobby),
      held("board-game sides", PXQSidesWindow),
      held("board-game ranking", PXQRankWindow),
  };
  RecordingStage& s = MakeStage();
  GoTo(3);
  // Counted before the first window is opened on demand, so it holds the stage's own forms alone;
  // after the switch the list has to shrink back to exactly this number.
  const int32_t stageForms = GameMenuHandler->FormCount();
  for (const Case& c : cases) c.open();
  // One of them is modal, as the music choice is while it is shown.
  TB_SetBackMusicForm::ShowForm();
  // A precondition for the checks after the switch: if nothing were modal here, finding ModalForm
  // empty later would prove nothing.
  ASSERT_EQ(GameMenuHandler->ModalForm, BackMusicWindow);

  s.NextStage = 3;  // a server switch: the stage is left and entered again
  s.LeaveStage();
  for (const Case& c : cases) EXPECT_FALSE(c.held()) << c.name;
  // A modal pointer that outlived its freed window would dangle, and the login windows could get
  // no input while the manager still thought a modal form was open.
  EXPECT_EQ(GameMenuHandler->ModalForm, nullptr);
  EXPECT_EQ(GameMenuHandler->ModalActive, 0);
  s.UpdateFrame();  // the pop-ups queued with their windows go
  EXPECT_EQ(GameMenuHandler->FormCount(), stageForms) << "only the new stage's own windows";
  // The next entry's board-game lobby opens (a side choice left from the
  // old stage kept it shut).
  OpenPXQLobby();
  EXPECT_NE(PXQLobby, nullptr);
}

TEST_F(StageCtrlTest, BackgroundOfTheLoginStages) {
  struct Case {
    const char* name;
    int32_t languageType;
    bool skipCharacterStage;
    // Tells which of the two demo pictures to expect. Only language type 2 takes the traditional
    // one; types 0 and 3 both get the other.
    bool traditionalPicture;
    bool kept;  // after leaving stage 1
  } cases[] = {
      {"simplified, to character creation", 0, false, false, true},
      {"language type 2 takes backpic_gat.jpg", 2, false, true, true},
      {"language type 3 takes backpic.jpg", 3, false, false, true},
      {"direct entry frees the background", 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the machine moves to stage 1, because the background is chosen on entry to the
    // login stage; a later change would not reach the picture compared here.
    LanguageType = c.languageType;
    RecordingStage& s = MakeStage();
    s.LeaveStage();
    ASSERT_TRUE(s.Background);
    // The expected surface is decoded from the same JPEG bytes by SurfaceFromJpeg, so that losses
    // in compression are the same on both sides and pixels can be compared exactly. The inner
    // function keeps the bytes in a named vector so that begin() and end() belong to one object.
    const auto expected = SurfaceFromJpeg([&] {
      const auto b = databuilder::DemoLoginBackgroundJpeg(c.traditionalPicture);
      return std::string(b.begin(), b.end());
    }());
    EXPECT_EQ(s.Background->Pixel(400, 300), expected->Pixel(400, 300));
    // Entering the stage set DrawAllowed to 0, so a frame has to be updated before DrawFrame() can
    // be expected to put the background on the back surface.
    s.UpdateFrame();
    s.DrawFrame(*Form1->BackSurface);
    EXPECT_EQ(Form1->BackSurface->Pixel(400, 300), expected->Pixel(400, 300));
    if (c.skipCharacterStage) {
      // The same two settings that a plain login makes: the game is next, and the background is
      // not kept. Without them LeaveStage() goes to stage 2, where the picture stays.
      s.KeepBackgroundOff = 1;
      s.NextStage = 3;
    }
    s.LeaveStage();
    EXPECT_EQ(static_cast<bool>(s.Background), c.kept);
    stage_.reset();
    GameStage = nullptr;
    // Each pass ends in stage 2 or 3 and never enters stage 4, where these would be freed, so the
    // test frees them itself. Deleting a null pointer does nothing, which covers the passes that
    // made no scene.
    delete GameSender;
    GameSender = nullptr;
    delete GameScene;
    GameScene = nullptr;
  }
}

TEST_F(StageCtrlTest, ElevenQueuedMessagesAreAllDispatchedInOrderPastAFault) {
  // A clock that stands still: the frame's time budget never runs out, so a
  // slow error-log write on a loaded machine cannot cut the frame short.
  FakeClock still(1000);
  ScopedClock useStill(still);
  RecordingStage& s = MakeStage();
  s.ThrowOnType = 3;
  // The two lists run in parallel, one entry in each per message. Message i carries i bytes, so a
  // type paired with the wrong payload would show: type 3 must come with "ppp", and the log line
  // must name length 3.
  for (int i = 1; i <= 11; ++i) {
    GameLink->ReceivedTypes.push_back(i);
    GameLink->ReceivedPayloads.push_back(std::string(static_cast<size_t>(i), 'p'));
  }
  s.UpdateFrame();
  // Eleven and not ten, since the faulting message is recorded before it throws. The loop below
  // indexes the list, so a wrong size has to stop the test here.
  ASSERT_EQ(s.Dispatched.size(), 11u);
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(s.Dispatched[static_cast<size_t>(i - 1)].first, i);
    EXPECT_EQ(s.Dispatched[static_cast<size_t>(i - 1)].second.size(), static_cast<size_t>(i));
  }
  // The message that threw is gone as well: it is taken from both lists and not tried again in the
  // next frame.
  EXPECT_TRUE(GameLink->ReceivedTypes.empty());
  EXPECT_TRUE(GameLink->ReceivedPayloads.empty());
  EXPECT_NE(ErrorLogText().find("type=3, length=3"), std::string::npos) << ErrorLogText();
}

TEST_F(StageCtrlTest, AFrameThatChangesTheStageDrawsNothing) {
  RecordingStage& s = MakeStage();
  // A first frame without messages shows the normal outcome, leave to draw, so that the 0 at the
  // end can only come from the stage change.
  s.UpdateFrame();
  EXPECT_EQ(s.DrawAllowed, 1);
  s.LeaveOnType = 1;
  GameLink->ReceivedTypes.push_back(1);
  GameLink->ReceivedPayloads.push_back("x");
  s.UpdateFrame();
  EXPECT_EQ(s.Stage, 1);
  // LeaveStage() clears the flag in the middle of UpdateFrame(), and the rest of that frame must
  // not set it again, or the new stage would be drawn before it had a frame of its own.
  EXPECT_EQ(s.DrawAllowed, 0);
}

TEST_F(StageCtrlTest, PlayTimeNoticesAfterFiftyMinutesThenHourly) {
  RecordingStage& s = MakeStage();
  GoTo(3);
  const uint32_t base = s.PlayTimeBase;
  // Ticks after the entry and the total of lines expected by then. The bounds are exclusive:
  // 3000000 ms, fifty minutes, gives nothing and one more gives the first line. The second bound
  // lies 3600000 later, at 6600000, and the last step shows that a notice is not repeated in the
  // following frame.
  struct Step {
    uint32_t after;
    size_t lines;
  } steps[] = {{2999999, 0}, {3000000, 0}, {3000001, 1}, {6600000, 1}, {6600001, 2}, {6600002, 2}};
  for (const auto& step : steps) {
    FrameNow = base + step.after;
    s.UpdateFrame();
    EXPECT_EQ(MessageLog->RawLines.size(), step.lines) << "+" << step.after;
  }
  ASSERT_EQ(MessageLog->RawLines.size(), 2u);
  EXPECT_EQ(MessageLog->RawLines[0], "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！");
  EXPECT_EQ(MessageLog->Rows.front().Kind, 12);
  EXPECT_EQ(MessageLog->RawLines[1], "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧");
  // The fifth text is the last one. Higher numbers fall back to it, as 9 does here, so a very long
  // session repeats it instead of reading past the list.
  EXPECT_STREQ(Tgk_StageCtrl::PlayTimeNoticeText(5), "系统讯息: 明天再继续玩吧，我好想睡觉喔.....");
  EXPECT_STREQ(Tgk_StageCtrl::PlayTimeNoticeText(9), Tgk_StageCtrl::PlayTimeNoticeText(5));
}

TEST_F(StageCtrlTest, TheAddressIsReportedOnceAfterItsDueTick) {
  // The due tick is drawn at random, so fixed seeds make a failure repeatable while still trying
  // three different draws.
  for (uint32_t seed : {1u, 777u, 123456u}) {
    SCOPED_TRACE(seed);
    RandSeed = seed;
    RecordingStage& s = MakeStage();
    GoTo(3);
    const uint32_t due = s.AddressReportDue;
    // The delay lies between 100000 and 199999 ticks. Taking the difference of unsigned ticks
    // keeps the check right even if the due tick has wrapped round.
    EXPECT_GE(due - s.PlayTimeBase, 100000u);
    EXPECT_LE(due - s.PlayTimeBase, 199999u);
    // The tick itself is still too early: the report needs FrameNow to be greater than the due
    // tick, hence nothing at due and one message at due + 1.
    FrameNow = due;
    s.UpdateFrame();
    EXPECT_TRUE(GameLink->UrgentQueue.empty()) << "not before the tick has passed";
    FrameNow = due + 1;
    s.UpdateFrame();
    ASSERT_EQ(GameLink->UrgentQueue.size(), 1u);
    EXPECT_EQ(GameLink->UrgentQueue.front().substr(0, 2), std::string("\x02\xFF"));
    FrameNow = due + 500000;
    s.UpdateFrame();
    EXPECT_EQ(GameLink->UrgentQueue.size(), 1u) << "once";
    // Leaving through stage 4 frees the game stage's globals, and the reset below frees the link
    // with its queue, so the next seed starts with an empty UrgentQueue.
    s.NextStage = 4;
    s.LeaveStage();
    stage_.reset();
    GameStage = nullptr;
  }
}

TEST_F(StageCtrlTest, PeriodCounterCarriesTheRemainder) {
  RecordingStage& s = MakeStage();
  struct Step {
    uint32_t at;
    int32_t count;
    uint32_t last;
  } steps[] = {{4999, 0, 0}, {5000, 1, 5000}, {12500, 2, 10000}, {14999, 2, 10000}, {15000, 3, 15000}};
  s.PeriodCounterRunning = 1;
  // An origin other than zero shows that the time is measured from LastPeriodTick. Measured from
  // zero, the first step would already have counted some two hundred periods.
  const uint32_t origin = 1000000;
  s.LastPeriodTick = origin;
  for (const auto& step : steps) {
    FrameNow = origin + step.at;
    s.UpdateFrame();
    EXPECT_EQ(s.PeriodCount, step.count) << step.at;
    EXPECT_EQ(s.LastPeriodTick - origin, step.last) << step.at;
  }
}

// ---- the buttons of the game stage ----------------------------------------------

class StageButtonsTest : public StageCtrlTest {
 protected:
  void SetUp() override {
    StageCtrlTest::SetUp();
    // Saved because the tests switch it between the two scripts; TearDown() puts it back so that
    // later tests see the value they expect.
    savedChinese_ = ChineseTypeSetting;
    // Names for the pictures that the buttons look up, 4 by 4 pixels each. The tests compare only
    // their indices; the bounds they expect, such as 44 by 61, cannot come from pictures of this
    // size.
    for (const char* name : {"xq031", "xq032", "xq033", "xq034", "xq035", "xq036", "xq037", "xq038", "xq039",
                             "xq040", "xq012", "xq013", "Btn211", "Btn212", "ctg006", "ctg007"})
      pics_.Add(name, 4, 4, std::vector<uint16_t>(16, 0xFFFF));
    WidgetPics = &pics_;
  }
  void TearDown() override {
    // The base goes first: it destroys the stage while WidgetPics still points to pics_. Only then
    // is the pointer cleared, before pics_ itself is destroyed with the fixture.
    StageCtrlTest::TearDown();
    WidgetPics = nullptr;
    ChineseTypeSetting = savedChinese_;
  }
  bool Registered(const Tgk_GrBasic* w) const { return GameMenuHandler->Forms.IndexOf(w) >= 0; }
  // The places are kept per character: OwnId 7 gives prlfile/MoneyBtn7.prl.
  fs::path MoneyFile(int32_t n) const { return dir_.path() / "prlfile" / ("MoneyBtn" + std::to_string(n) + ".prl"); }
  static std::string Le32(int32_t v) {
    std::string b(4, '\0');
    // Low byte first. The cast to unsigned comes before the shift so that negative places work
    // too: 660 gives 94 02 00 00, and -3 gives FD FF FF FF.
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return b;
  }
  std::string ReadMoneyFile(int32_t n) const {
    std::ifstream in(MoneyFile(n), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  MemoryPicSource pics_;
  int savedChinese_ = 0;
};

TEST_F(StageButtonsTest, TheFirstGameStageMakesTheSideDragAndCartButtons) {
  // Expected place, size and pictures by tag. The first five stand in one column, each top being
  // the sum of the heights above it (61, 122, 183, 244); the sixth is a small button of its own
  // below them, with one picture for both scripts.
  struct Side {
    int32_t left, top, width, height;
    const char* simplified;
    const char* traditional;
  } side[6] = {
      {756, 0, 44, 61, "xq036", "xq031"},   {756, 61, 44, 61, "xq037", "xq032"},
      {756, 122, 44, 61, "xq038", "xq033"}, {756, 183, 44, 61, "xq039", "xq034"},
      {756, 244, 44, 65, "xq040", "xq035"}, {767, 315, 24, 24, "xq013", "xq013"},
  };
  for (int chinese : {0, 1}) {
    SCOPED_TRACE(chinese == 0 ? "simplified" : "traditional");
    // Must precede the entry into stage 3, since the buttons take their pictures when they are
    // made: 0 gives xq036 to xq040, 1 gives xq031 to xq035.
    ChineseTypeSetting = chinese;
    RecordingStage& s = MakeStage();
    // The own id names the file of the drag buttons' places, which is read or written during
    // GoTo(3), so it has to be set before.
    s.OwnId = 7;
    GoTo(3);
    for (int32_t tag = 0; tag < 6; ++tag) {
      const Tgk_SysButton* b = SideButtons[static_cast<size_t>(tag)];
      ASSERT_NE(b, nullptr) << tag;
      EXPECT_EQ(b->Tag, tag);
      EXPECT_EQ(b->GetBoundsRect(), (Rect{side[tag].left, side[tag].top, side[tag].left + side[tag].width,
                                          side[tag].top + side[tag].height}))
          << tag;
      EXPECT_EQ(b->PicId, pics_.IndexOfPic(chinese == 0 ? side[tag].simplified : side[tag].traditional)) << tag;
      EXPECT_EQ(b->Visible, 1);
      EXPECT_TRUE(Registered(b));
    }
    EXPECT_EQ(SideButtons[5]->TabPic, pics_.IndexOfPic("xq012"));
    for (int32_t i = 0; i < 2; ++i) {
      const auto* b = dynamic_cast<Tgk_DragButton*>(s.MoneyButtons[static_cast<size_t>(i)]);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->Tag, i);
      EXPECT_EQ(b->GetBoundsRect(), (Rect{660 + 50 * i, 5, 704 + 50 * i, 49}));
      EXPECT_EQ(b->PicId, pics_.IndexOfPic(i == 0 ? "Btn211" : "Btn212"));
      EXPECT_EQ(b->Visible, 1);
      EXPECT_TRUE(Registered(b));
    }
    // Sixteen bytes: left and top of the first button, then of the second. Entering the stage
    // without a file writes the default places at once, before anything is dragged.
    EXPECT_EQ(ReadMoneyFile(7), Le32(660) + Le32(5) + Le32(710) + Le32(5)) << "written when missing";
    const struct {
      int32_t left;
      const char* picture;
      const char* caption;
    } cart[2] = {{345, "ctg006", "切换内外"}, {390, "ctg007", "下车"}};
    for (int32_t i = 0; i < 2; ++i) {
      const auto* b = dynamic_cast<TMir_CartButton*>(s.CartButtons[static_cast<size_t>(i)]);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->GetBoundsRect(), (Rect{cart[i].left, 20, cart[i].left + 36, 56}));
      EXPECT_EQ(b->PicId, pics_.IndexOfPic(cart[i].picture));
      EXPECT_EQ(b->Caption, cart[i].caption);
      EXPECT_EQ(b->Hint, cart[i].caption);
      EXPECT_EQ(b->Visible, 0) << "hidden until a vehicle shows it";
      EXPECT_TRUE(b->OnCartClick);
      EXPECT_TRUE(Registered(b));
    }
    s.NextStage = 4;
    s.LeaveStage();
    for (const Tgk_SysButton* b : SideButtons) EXPECT_EQ(b, nullptr);
    EXPECT_EQ(s.MoneyButtons[0], nullptr);
    EXPECT_EQ(s.CartButtons[1], nullptr);
    EXPECT_EQ(GameMenuHandler->FormCount(), 0);
    stage_.reset();
    GameStage = nullptr;
    // Without this the second pass would load the file of the first, and the check that a missing
    // file is written would no longer test anything.
    fs::remove(MoneyFile(7));
  }
}

TEST_F(StageButtonsTest, SavedDragButtonPlacesAreLoadedAndAMoveSavesThem) {
  fs::create_directories(dir_.path() / "prlfile");
  // The top of -3 shows that a place partly off the screen is taken as it stands. The temporary
  // stream closes at the end of this statement, so the file is complete before the stage reads it.
  std::ofstream(MoneyFile(2), std::ios::binary) << Le32(100) + Le32(-3) + Le32(200) + Le32(300);
  RecordingStage& s = MakeStage();
  s.OwnId = 2;
  GoTo(3);
  auto* first = dynamic_cast<Tgk_DragButton*>(s.MoneyButtons[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Left, 100);
  EXPECT_EQ(first->Top, -3);
  EXPECT_EQ(s.MoneyButtons[1]->Left, 200);
  EXPECT_EQ(s.MoneyButtons[1]->Top, 300);
  // A drag and a release: the new places are written.
  first->MouseDown(0, 0, 0);
  // The button is centred under the mouse: half of its 44 pixels is 22, so a pointer at (422, 222)
  // puts its corner at (400, 200).
  first->MouseDrag(0, 422, 222);
  first->MouseUp(0, 422, 222);
  // The file is written as a whole, so the second button's unmoved place, 200 and 300, must be in
  // it as well.
  EXPECT_EQ(ReadMoneyFile(2), Le32(400) + Le32(200) + Le32(200) + Le32(300));
  // A release without a move is a click: nothing is written.
  fs::remove(MoneyFile(2));
  first->MouseDown(0, 0, 0);
  first->MouseUp(0, 0, 0);
  EXPECT_FALSE(fs::exists(MoneyFile(2)));
}

TEST_F(StageButtonsTest, TheFirstCartButtonLeavesTheCartLine) {
  RecordingStage& s = MakeStage();
  GoTo(3);
  ASSERT_NE(CartLines, nullptr);
  // The cart buttons start hidden. They are shown by hand here, as a vehicle would do, so that the
  // zeros at the end prove that the click hid them both.
  for (Tgk_GrBasic* b : s.CartButtons) b->SetVisible(true);
  CartLines->InsideView = 1;
  s.CartButtons[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(CartLines->InsideView, 0);
  EXPECT_EQ(s.CartButtons[0]->Visible, 0);
  EXPECT_EQ(s.CartButtons[1]->Visible, 0);
}

TEST_F(StageButtonsTest, AServerSwitchKeepsTheFirstServersButtons) {
  struct Case {
    const char* name;
    bool secondServerFirst;  // the very first game stage is on the second server
  } cases[] = {{"switch after the first server", false}, {"entered on the second server", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStage& s = MakeStage();
    // The link exists only once the machine is made, and the stage looks at the flag when it is
    // entered, so this belongs between MakeStage() and GoTo(3).
    GameLink->OnSecondServer = c.secondServerFirst;
    GoTo(3);
    // Copies of the pointers, not of the buttons. Equality after the switch then means that the
    // very same objects were kept and not freed and made again.
    const auto side = SideButtons;
    const auto drag = s.MoneyButtons;
    const Tgk_GrBasic* cart = s.CartButtons[0];
    ASSERT_NE(cart, nullptr);
    if (c.secondServerFirst) {
      for (const Tgk_SysButton* b : side) EXPECT_EQ(b, nullptr);
      EXPECT_EQ(drag[0], nullptr);
      // The 18 windows and 2 cart buttons: the side and drag buttons and the ticker are made on
      // the first server only.
      EXPECT_EQ(GameMenuHandler->FormCount(), 20) << "the two logs, the first one's menu, the bar, its pop-up, the command bar, the "
                                                     "dialogue, the whisper windows, the item and attribute windows, the "
                                                     "world map, the team panel, the system menu, the loot bag and the cart buttons only";
    }
    GameLink->OnSecondServer = true;
    s.NextStage = 3;  // the re-login of the switch
    s.LeaveStage();
    EXPECT_EQ(SideButtons, side);
    EXPECT_EQ(s.MoneyButtons, drag);
    // Only their presence is checked, not that they are the same objects, unlike the side and drag
    // buttons above.
    ASSERT_NE(s.CartButtons[0], nullptr);
    // After a start on the first server the 29 forms lose only the ticker. After a start on the
    // second one the switch adds nothing, so 20 remain.
    EXPECT_EQ(GameMenuHandler->FormCount(), c.secondServerFirst ? 20 : 28) << "no second set of buttons";
    s.NextStage = 4;
    s.LeaveStage();
    // Quitting also takes the buttons that a switch spares, so none of them is left for a later
    // login.
    EXPECT_EQ(GameMenuHandler->FormCount(), 0);
    stage_.reset();
    GameStage = nullptr;
  }
}

}  // namespace
