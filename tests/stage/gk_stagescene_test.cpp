/*
 * Checks how the stage controller answers user actions and numbered server messages, by the
 * requests it queues and the game state it leaves behind. A scene test sets up globals such as
 * OwnRole, GameScene and cursor, calls the stage or passes a raw payload to DispatchMessage, then
 * compares the bytes that Drain returns. Drain also empties the queue, so calling it between
 * set-up and action keeps earlier traffic out of the comparison. A map change takes two steps:
 * message 8 changes the scene, and message 49 reports it ready and resumes paused work. Tables of
 * cases run in order on shared state, so a loop resets whatever the next row must not inherit.
 */
#include <gtest/gtest.h>

#include "support/chat_line.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../world/scene_fixture.h"
#include "features/orgs/gk_partymanager.h"
#include "chars/gk_huntermanager.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/events/dov_pop5.h"
#include "features/events/dov_warkind19form.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "support/bytes.h"
#include "ui/form_closing.h"
#include "support/temp_dir.h"
#include "ui/gk_button.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_commandform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform2.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/wyl_gushitemmrg.h"

namespace {

// ---- walking ----------------------------------------------------------------

TEST_F(SceneTest, TwoWalksThreeHundredMillisecondsApartSendTheSecondPastSixHundred) {
  // This cell differs from the one set while the second walk is waiting, so the delayed request
  // shows which position it was built from.
  Own().SetPosition(10, 10);
  stage.RequestWalk(20, 20);
  ASSERT_EQ(DrainTypes(), (std::vector<int>{6}));
  // The first walk went out at once and opened the 600 ms gap. The second comes 300 ms into it, so
  // it is held rather than sent.
  Frame(300);
  stage.RequestWalk(30, 40);
  EXPECT_TRUE(Drain().empty());
  Own().SetPosition(15, 16);  // walking on meanwhile
  Frame(280);                 // 580 ms
  Frame(20);                  // 600 ms: not more than 600 yet
  EXPECT_TRUE(Drain().empty());
  Frame(20);  // 620 ms
  // The first nine bytes are compared: the type byte 6 and four 16-bit words, 1 + 4 * 2.
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // From the character's cell at that moment to the waiting target.
  EXPECT_EQ(sent[0].substr(0, 9), "\x06" + Tgk_MsgSender::WordToBytes(15) + Tgk_MsgSender::WordToBytes(16) +
                                      Tgk_MsgSender::WordToBytes(30) + Tgk_MsgSender::WordToBytes(40));
  // Sending must also empty the waiting slot, or the same walk would go out again after the next
  // gap.
  EXPECT_FALSE(stage.WalkPending);
  EXPECT_EQ(stage.PendingWalkX, -1);
}

// A walk request carries its cells as 16-bit words, so 65535 is the largest that fits. Cut to 16
// bits, 65536 would become 0 and -1 would become 65535, both of them wrong but valid cells. The
// call therefore throws before anything is queued.
TEST_F(SceneTest, WalkCellsOutsideSixteenBitsAreRefused) {
  const struct {
    int32_t x, y;
  } cases[] = {{-1, 0}, {0, -1}, {65536, 0}, {0, 65536}};
  for (const auto& c : cases) EXPECT_THROW(stage.RequestWalk(c.x, c.y), RangeError);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SceneTest, ClearedWalkIsNotSentLater) {
  stage.RequestWalk(20, 20);
  Frame(100);
  // Only 100 ms have passed since the first walk, so this one is waiting when it is cleared.
  stage.RequestWalk(30, 30);
  stage.ClearPendingWalk();
  // Discards the first walk, which was sent at once, so that the last check sees only what comes
  // later.
  Drain();
  // 1000 ms is well past the 600 ms gap, so a walk still waiting would be sent here.
  Frame(1000);
  EXPECT_TRUE(Drain().empty());
}

// ---- chat -------------------------------------------------------------------

TEST_F(SceneTest, ChatRequestsCarryChannelLinksAndText) {
  // The link is set once for the whole table, so the cases also show that sending a line leaves
  // the links in the chat bar.
  SetChatLineLinks(bar, {std::string("\x01\x02\x03\x04\x05", 5)});
  // The link block is a count byte, here 1, followed by the five bytes of the link. The line to
  // the service is the one case that goes without this block.
  const std::string links = std::string("\x01\x01\x02\x03\x04\x05", 6);
  // Channel lines share type 2 and differ in the channel byte. A private line has type 3 and puts
  // the 32-bit recipient before the links. A nearby line has type 4 and puts a recipient count and
  // the ids after them, so two recipients take 1 + 2 * 4 bytes.
  const struct {
    std::function<void()> say;
    std::string expected;
  } cases[] = {
      {[&] { stage.SayToWorld("hi"); }, std::string("\x02\x01", 2) + links + "hi"},
      {[&] { stage.SayToImmortals("hi"); }, std::string("\x02\x02", 2) + links + "hi"},
      {[&] { stage.SayToSect("hi"); }, std::string("\x02\x04", 2) + links + "hi"},
      {[&] { stage.SayToOrg("hi"); }, std::string("\x02\x05", 2) + links + "hi"},
      {[&] { stage.SayToParty("hi"); }, std::string("\x02\x06", 2) + links + "hi"},
      {[&] { stage.SayLoveWords("hi"); }, std::string("\x02\x0b", 2) + links + "hi"},
      {[&] { stage.SayWish("hi"); }, std::string("\x02\x0d", 2) + links + "hi"},
      {[&] { stage.SayToPlayer(0x01020304, "hi"); }, "\x03" + Le32(0x01020304) + links + "hi"},
      {[&] { stage.SayToNearby({7, 9}, "hi"); }, std::string("\x04", 1) + links + "\x02" + Le32(7) + Le32(9) + "hi"},
      {[&] { stage.SayToService("hi"); }, std::string("\xC7\x04", 2) + "hi"},
  };
  for (const auto& c : cases) {
    c.say();
    EXPECT_EQ(Drain(), std::vector<std::string>{c.expected});
  }
  // The recipient count is a single byte, which 256 does not fit. Written anyway it would read as
  // 0, with 256 ids following it.
  EXPECT_THROW(stage.SayToNearby(std::vector<int32_t>(256, 1), "x"), RangeError);
  EXPECT_TRUE(Drain().empty());
}

// ---- names ------------------------------------------------------------------

TEST(NameTest, AllowedAndRefusedCharacters) {
  // Bytes are judged one at a time except after a double-byte lead, where the pair counts: A4 40
  // passes and A4 alone is refused. Control codes such as 01 and 1F pass while a space does not,
  // and an empty text passes. The case with a zero byte needs its explicit length 3, since without
  // it the string would end after "a" and be valid.
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"a b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
      {"\x01\x02\x1f", true},
      {"a>b", true},
      {"a!b", false},
      {"a{", false},
      {"\xA4\x40", true},       // a Big5 character
      {"\xA4", false},          // ends inside a double-byte character
      {"\x81\x40", false},      // not a Big5 character
      {"\xA1\x40", false},      // lead 0xA1 with a second byte from 0x1E
      {"\xC8\x40", false},
      {"\xC7\xA0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::IsValidNameText(c.text), c.valid) << c.text;
}

// ---- data-file sums ------------------------------------------------------------

TEST(DataFileSums, SumRulesByKind) {
  // The explicit length keeps the zero byte and the byte after it. Without it the string would
  // stop after three bytes.
  const std::string bytes("\x10\x81\xff\x00\x7e", 5);
  // Kind 0 adds the low seven bits of each byte, so 0x81 counts as 1 and 0xFF as 127. The sum is
  // 16 + 1 + 127 + 0 + 126 = 270, which also shows that it is not cut to one byte.
  EXPECT_EQ(Tgk_StageCtrl::DataSum(0, bytes), 0x10u + 0x01 + 0x7f + 0 + 0x7e);
  // Kinds without a rule give 0 instead of failing.
  for (uint8_t kind : {3, 4, 255}) EXPECT_EQ(Tgk_StageCtrl::DataSum(kind, bytes), 0u);
  // Positions restart in every block, so two equal blocks sum to twice one.
  const std::string block(protocol_profile::DataSumBlockSize, '\x04');
  EXPECT_EQ(Tgk_StageCtrl::DataSum(1, block + block), 2 * Tgk_StageCtrl::DataSum(1, block));
  EXPECT_EQ(Tgk_StageCtrl::DataSum(2, ""), 0u);
}

// The nth file is written as n bytes of value 1, so its sum is n. The reply must then hold 1 to 17
// in order, and a file that was skipped, swapped or read twice shows up as a wrong number at its
// place.
TEST_F(SceneTest, DataSumsRequestRepliesWithSeventeenSumsInFileOrder) {
  TempDir dir;
  // DataDir is a global that other tests read, so it is put back at the end.
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  // The order of this list is the order of the sums in the reply. "rol/Tlk.mrg" is eleventh, so
  // its sum starts at byte 2 + 4 * 10 = 42.
  const char* files[] = {"pic/EvtMrg2.Mrg", "pic/NpcMrg2.Mrg", "Dat/NPc3.Dat",    "Dat/Item3.Dat",
                         "Dat/Cmpnent.Dat", "FightDat/RandomTab.Dat", "rol/beh.mrg", "rol/Lim.mrg",
                         "rol/Rol.mrg",     "rol/Sce.mrg",     "rol/Tlk.mrg",     "Dat/NPc4.Dat",
                         "Dat/Item4.Dat",   "pic/EvtMrg3.Mrg", "pic/NpcMrg3.Mrg", "Dat/Effect.dat",
                         "Dat/PlugIn_MoveMap.dat"};
  auto writeFiles = [&](const std::filesystem::path& root, const char* skipped) {
    int n = 0;
    for (const char* f : files) {
      // Counted before the skip, so the files after a skipped one keep their sizes: without the
      // eleventh, the twelfth still gets 12 bytes.
      ++n;
      if (skipped != nullptr && std::string(f) == skipped) continue;
      const auto p = root / f;
      std::filesystem::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << std::string(static_cast<size_t>(n), '\x01');
    }
  };
  writeFiles(dir.path(), nullptr);
  stage.DispatchMessage(142, std::string(1, '\0'));
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // Two leading bytes and 17 sums of 4 bytes each make 70.
  ASSERT_EQ(sent[0].size(), 2u + 68);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x74\x00", 2));
  for (uint32_t i = 0; i < 17; ++i) EXPECT_EQ(sent[0].substr(2 + 4 * i, 4), Le32(i + 1)) << i;
  // Each file is read once a run: asking again reads nothing, and the same
  // answer still waiting is not queued a second time.
  std::filesystem::remove(dir.path() / "rol/Tlk.mrg");
  stage.HandleDataFileSumsRequest(std::string(1, '\0'));
  stage.HandleDataFileSumsRequest(std::string(1, '\0'));
  EXPECT_EQ(Drain(), sent);
  // A missing file counts as 0 (and is logged); the answer still goes out.
  TempDir other;
  writeFiles(other.path(), "rol/Tlk.mrg");
  // Sums kept from the first folder must not serve for another DataDir. If they did, the eleventh
  // sum would still be 11 and not 0.
  DataDir = other.path().string() + "/";
  stage.HandleDataFileSumsRequest(std::string(1, '\0'));
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(2 + 4 * 10, 4), Le32(0));
  // The tenth sum is still 10, so the missing file leaves its neighbour's place and value alone.
  EXPECT_EQ(sent[0].substr(2 + 4 * 9, 4), Le32(10));
  DataDir = saved;
}

// ---- clock, period counter, referrer, event answer -------------------------------

TEST_F(SceneTest, PeriodCounterSendsWholePeriods) {
  // The first payload byte of message 137 selects the action: 1 starts the counter and needs a
  // 32-bit value after it, 2 asks for the count. Asked before any start, the count is 0.
  stage.DispatchMessage(137, "\x02");
  EXPECT_EQ(Drain(), std::vector<std::string>{"\x1a" + Le32(0)});
  stage.DispatchMessage(137, "\x01" + Le32(10));
  // The clock is moved directly and not through Frame, so CountPlayPeriods has to be called by
  // hand before the count is asked for.
  FrameNow += 12500;
  stage.CountPlayPeriods();
  stage.DispatchMessage(137, "\x02");
  EXPECT_EQ(Drain(), std::vector<std::string>{"\x1a" + Le32(12)});
  stage.DispatchMessage(137, "\x03");
  EXPECT_TRUE(Drain().empty());
  // Start is followed by one byte where four are needed, so reading the value throws.
  EXPECT_THROW(stage.DispatchMessage(137, "\x01\x01"), RangeError);
}

TEST_F(SceneTest, ReferrerPromptKeepsTheNewestValue) {
  // Message 148 holds a 32-bit value and a flag byte. Flag 0 stores the value without showing the
  // prompt; flag 1 stores it and shows the prompt.
  stage.DispatchMessage(148, Le32(5) + std::string(1, '\0'));
  EXPECT_EQ(stage.ReferrerValue, 5);
  EXPECT_FALSE(stage.ReferrerPromptShown);
  stage.DispatchMessage(148, Le32(9) + "\x01");
  EXPECT_TRUE(stage.ReferrerPromptShown);
  // Letters in front of the digits are dropped, so "AB1234" gives 1234, but a letter after them or
  // a zero is refused. Cancelling falls back to the kept account. Nothing shows the prompt again
  // between rows: it is hidden after the second row and expected back after the third, so a
  // refused answer brings it up again.
  const struct {
    bool ok;
    std::string text;
    std::string account;
    bool sent;
    uint32_t id;
    bool shownAfter;
  } cases[] = {
      {true, "1234", "", true, 1234, false},   {true, "AB1234", "", true, 1234, false},
      {true, "0", "", false, 0, true},         {true, "12x", "", false, 0, true},
      {false, "", "5678", true, 5678, false},
  };
  for (const auto& c : cases) {
    stage.KeptAccount = c.account;
    stage.AnswerReferrerPrompt(c.ok, c.text);
    const auto sent = Drain();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.text;
    if (c.sent) {
      // Byte 0 is the type 0x79, bytes 1 to 4 are the referrer's number, and the value starts at
      // byte 5.
      EXPECT_EQ(sent[0].substr(0, 5), "\x79" + Le32(c.id));
      // The newest value (9), raised by the request's fixed offset of 5.
      EXPECT_EQ(sent[0].substr(5), Le32(9 + 5)) << c.text;
    }
    EXPECT_EQ(stage.ReferrerPromptShown, c.shownAfter) << c.text;
  }
  // An account that is not a number names no referrer: nothing is sent,
  // and the answer does not throw out of the prompt's callback.
  stage.KeptAccount = "demo1";
  EXPECT_NO_THROW(stage.AnswerReferrerPrompt(false, ""));
  EXPECT_TRUE(Drain().empty());
  stage.KeptAccount.clear();
  // An empty kept account is handled like one that is not a number.
  EXPECT_NO_THROW(stage.AnswerReferrerPrompt(false, ""));
  EXPECT_TRUE(Drain().empty());
}

// The prompt's value is the server's signed 32-bit number: sent raised by
// 5 while that stays non-negative, otherwise the answer is not sent.
TEST_F(SceneTest, ReferrerAnswerCarriesTheServersValueOrIsNotSent) {
  // The limit lies between -5 and -6: -5 + 5 is 0 and is sent, -6 + 5 is -1 and is not. At the
  // top, 0x7FFFFFFF + 5 is 0x80000004, which a signed 32-bit number cannot hold, so the sum must
  // not be formed in a signed 32-bit type.
  const struct {
    std::string value;
    bool sent;
    uint32_t carried;
  } cases[] = {
      {Le32(0), true, 5},
      {Le32(0xFFFFFFFFu), true, 4},  // -1
      {Le32(0xFFFFFFFBu), true, 0},  // -5
      {Le32(0xFFFFFFFAu), false, 0},  // -6
      {Le32(0x80000000u), false, 0},  // the lowest value
      {Le32(0x7FFFFFFFu), true, 0x80000004u},
  };
  for (const auto& c : cases) {
    stage.DispatchMessage(148, c.value + "\x01");
    // Both ways of answering name 77, once from the typed text and once from the kept account, so
    // the rule for the value is checked on both paths.
    for (bool ok : {true, false}) {
      stage.KeptAccount = "77";
      EXPECT_NO_THROW(stage.AnswerReferrerPrompt(ok, "77"));
      const auto sent = Drain();
      ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << stage.ReferrerValue << " ok " << ok;
      if (c.sent) { EXPECT_EQ(sent[0], "\x79" + Le32(77) + Le32(c.carried)) << stage.ReferrerValue; }
    }
  }
}

TEST_F(SceneTest, EventAnswerAndOnlineTime) {
  const struct {
    uint8_t answer;
    int32_t result;
  } cases[] = {{0, -1}, {4, -1}, {1, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    // Reset before each answer so that an ignored one can be told apart: 0 and 4 leave the -1, 1
    // gives 1, and 2 and 3 give 0.
    GameScene->LastServerAnswer = -1;
    stage.DispatchMessage(129, std::string(1, static_cast<char>(c.answer)));
    EXPECT_EQ(GameScene->LastServerAnswer, c.result) << int(c.answer);
  }
  // The reset brings a gone creature home, idle.
  CreatureList->Clear();
  CreatureList->Add(0, 6, 20001);
  CreatureList->GetByIndex(0)->HomeX = 300;
  CreatureList->GetByIndex(0)->SetState(0, 0);
  // Moved away from its home at 300, so that the return is visible in X.
  CreatureList->GetByIndex(0)->X = 900;
  // Message 51 holds two 32-bit numbers, the world clock and then the online time. The frame tick
  // of its arrival is kept as ClockBase beside the clock.
  stage.DispatchMessage(51, Le32(123456) + Le32(96));
  EXPECT_EQ(GameScene->WorldClock, 123456u);
  EXPECT_EQ(GameScene->ClockBase, FrameNow);
  EXPECT_EQ(stage.OnlineTime, 96);
  ASSERT_EQ(CreatureList->Count, 1);
  EXPECT_EQ(CreatureList->GetByIndex(0)->State, Tgk_Hunter::Idle);
  EXPECT_EQ(CreatureList->GetByIndex(0)->X, 300);
  // A payload that ends after the clock sets the clock and nothing more.
  EXPECT_THROW(stage.DispatchMessage(51, Le32(1)), RangeError);
  EXPECT_EQ(GameScene->WorldClock, 1u);
  // Fields are stored as they are read and not undone on failure: the clock has become 1 while the
  // online time keeps the 96 of the message before.
  EXPECT_EQ(stage.OnlineTime, 96);
}

// ---- scene change and scene ready ------------------------------------------------

// The scene fixture with the in-game windows a scene change touches.
class SceneMessageTest : public SceneTest {
 protected:
  // Points the global window pointers at the fixture's own members. Four of the windows start
  // visible, because hiding one that is already hidden would prove nothing.
  SceneMessageTest() {
    MessageLog2 = &note2;
    ChannelPop = &pop;
    InfoWindow = &info;
    InventoryWindow = &items;
    ImportantNotice = &ticker;
    CommandBar = &commands;
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(&note2), static_cast<Tgk_Form*>(&info),
                        static_cast<Tgk_Form*>(&items), static_cast<Tgk_Form*>(&ticker)})
      f->SetVisible(true);
  }
  // Runs before the member windows are destroyed, so the globals are set to null while their
  // targets still exist. The managers and pop-ups are released here as well because a test may end
  // early or leave some of them open. Deleting a null manager does nothing, so tests that never
  // made one need no check.
  ~SceneMessageTest() override {
    Tdov_Warkind_19_Form::Close();
    Tqel_GoldStoveForm::CloseForm();
    FirstStall.CloseAll();
    Tdov_Pop_5::ClosePopup();
    TMir_CtrlBoat::ClosePanel();
    TWyl_GushItemMrg::FreeCurrent();
    TMir_ItemNpcManager::FreeManager();
    delete ShotManager;
    ShotManager = nullptr;
    delete SeaShips;
    SeaShips = nullptr;
    MessageLog2 = nullptr;
    ChannelPop = nullptr;
    InfoWindow = nullptr;
    InventoryWindow = nullptr;
    ImportantNotice = nullptr;
    CommandBar = nullptr;
  }
  // Sends only the scene change. A test that needs the work done on arrival must dispatch message
  // 49 itself.
  void Change(uint16_t map, uint16_t x = 480, uint16_t y = 480, uint8_t dir = 0) {
    stage.DispatchMessage(8, SceneChangePayload(map, x, y, dir));
  }

  // The fixture owns these windows and the globals only borrow them, so the code under test must
  // not delete them.
  Tgk_NoteForm2 note2;
  Tgk_ChannelPop pop;
  Tgk_InfoForm info;
  Tgk_ItemForm items;
  Tqel_ImportantMes ticker;
  Tgk_CommandForm commands;
};

TEST_F(SceneMessageTest, WarMapsSwapTheWindowsAndLeavingThemRestoresThem) {
  // The rows form a journey, and a row about leaving needs the war map before it. The last two
  // rows pin the upper edge of one range: 17175 is a war map and 17176 is not. The note state
  // matters on the way out, where 0 shows the message window again while 1 and 2 leave it hidden.
  const struct {
    uint16_t map;
    bool war, barShown, infoShown, noteShown;
    uint8_t noteState;
    int32_t popLeft;
  } cases[] = {
      {17001, true, false, true, false, 0, 510},   // a war map outside 17011..17090
      {1000, false, true, true, true, 0, 160},     // back: the bar shows, the war window goes
      {17050, true, false, false, false, 0, 510},  // the inner war maps hide the info windows too
      {17340, true, false, true, false, 0, 510},
      {1000, false, true, true, false, 1, 160},    // message window kept hidden in state 1
      {17164, true, false, true, false, 0, 510},
      {2000, false, true, true, false, 2, 160},
      {17175, true, false, true, false, 0, 510},
      {17176, false, true, true, true, 0, 160},
  };
  for (const auto& c : cases) {
    // Only the inner war maps hide these; nothing shows them again.
    info.SetVisible(true);
    // Hiding the info window resets its selection to -1, so a 3 that survives shows that the
    // window was left alone.
    info.Selection = 3;
    commands.Shown = true;
    bar.NoteCycle = c.noteState;
    // A war map must keep these values and another map must clear them, so they are filled with
    // something other than 0 before each change.
    stage.WarParticipants.fill(7);
    Change(c.map);
    EXPECT_EQ(Tgk_StageCtrl::IsWarMap(c.map), c.war) << c.map;
    EXPECT_EQ(bar.Shown, c.barShown) << c.map;
    EXPECT_EQ(WarKindWindow != nullptr, c.war) << c.map;
    if (c.war) {
      EXPECT_TRUE(WarKindWindow->Visible) << c.map;
    }
    EXPECT_EQ(ticker.Visible != 0, !c.war) << c.map;
    EXPECT_EQ(note2.Visible != 0, c.noteShown) << c.map;
    EXPECT_EQ(pop.Left, c.popLeft) << c.map;
    EXPECT_EQ(info.Visible != 0, c.infoShown) << c.map;
    EXPECT_EQ(info.Selection, c.infoShown ? 3 : -1) << c.map;
    EXPECT_EQ(commands.Shown, c.infoShown) << c.map;
    EXPECT_EQ(stage.WarParticipants[14], c.war ? 7 : 0) << c.map;
    if (!c.war) {
      // States 1 and 2 leave this window hidden. Showing it here lets the next war map prove that
      // it hides it.
      note2.SetVisible(true);
    }
  }
}

TEST_F(SceneMessageTest, TheMarketMapEndsTheStallAndSendsStallCommand25) {
  const struct {
    uint16_t map;
    bool closed;
  } cases[] = {{66, true}, {67, false}};
  for (const auto& c : cases) {
    EnsureStallGoods(FirstStall);
    EnsureStallPrices(FirstStall);
    EnsureStallUnitPrice(FirstStall);
    EnsureStallBuy(FirstStall);
    EnsureStallHawk(FirstStall);
    // Opened so that closing the first set can be seen to leave the second alone.
    EnsureStallGoods(SecondStall);
    EnsureHeldForm(FurnaceWindow);
    OwnRole->StallMapFlag = 1;
    cursor.Mode = 89;
    // Drops whatever setting up the windows queued, so that the search below covers only the scene
    // change.
    Drain();
    Change(c.map);
    for (const void* w : {static_cast<const void*>(FirstStall.Goods), static_cast<const void*>(FirstStall.Prices),
                          static_cast<const void*>(FirstStall.UnitPrice), static_cast<const void*>(FirstStall.BuyWindow),
                          static_cast<const void*>(FirstStall.Hawk)})
      EXPECT_EQ(w == nullptr, c.closed) << c.map;
    EXPECT_NE(SecondStall.Goods, nullptr) << "the second set stays";
    EXPECT_EQ(FurnaceWindow == nullptr, c.closed) << c.map;
    EXPECT_EQ(OwnRole->StallMapFlag, c.closed ? 0 : 1) << c.map;
    bool stallCommand = false;
    // 0x19 is the 25 of the test's name. The queue is searched instead of compared whole, because
    // a scene change may send other messages too.
    for (const auto& m : Drain()) stallCommand = stallCommand || m == std::string("\xA0\x19", 2);
    EXPECT_EQ(stallCommand, c.map == 66) << c.map;
    // On map 67 the first set survives the change, and the second survives in both rows, so both
    // are closed before the windows are set up again.
    FirstStall.CloseAll();
    SecondStall.CloseAll();
  }
}

TEST_F(SceneMessageTest, SceneReadyWithoutAPendingSceneOnlyMarksTheServerSwitch) {
  // With no scene awaited, message 49 must stop after the server switch. The values below are
  // chosen to change if it went further; stamina 900, for instance, is cut to 750 in the next test
  // when RestKind is 0.
  GameScene->AwaitSceneReady = 0;
  link.OnSecondServer = true;
  link.SecondServerEntered = false;
  stage.SwitchingServer = 1;
  stage.SceneChanged = 1;
  cursor.Mode = 11;
  OwnRole->Stamina = 900;
  stage.PendingAction.Kind = 6;
  stage.DispatchMessage(49, "");
  EXPECT_TRUE(link.SecondServerEntered);
  EXPECT_EQ(stage.SwitchingServer, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(stage.SceneChanged, 1);
  EXPECT_EQ(cursor.Mode, 11);
  EXPECT_EQ(OwnRole->Stamina, 900);
  EXPECT_EQ(GroupTable->RebuildCount, 0);
}

TEST_F(SceneMessageTest, SceneReadyAppliesTheStaminaRuleAndFollowsTheLeader) {
  // RestKind 1 empties the stamina, 0 limits it to 750, so 900 drops and 700 stays, and 2 leaves
  // it as it is.
  const struct {
    uint8_t restKind;
    int32_t stamina, after;
    bool member;
  } cases[] = {
      {1, 400, 0, false},
      {0, 900, 750, false},
      {0, 700, 700, true},
      {2, 900, 900, false},
  };
  for (const auto& c : cases) {
    OwnRole->RestKind = c.restKind;
    OwnRole->Stamina = c.stamina;
    OwnRole->InteractionByte = 1;
    Own().Id = 77;
    Own().PartyId = c.member ? 5 : 0;
    Own().GroupTargetId = c.member ? 90 : 0;
    // The groups are rebuilt from the parties of the players on the map.
    Own().Player()->PartyId = static_cast<int16_t>(c.member ? 5 : 0);
    // The leader must stand on the map and the party must name a leader; with only the own ids set
    // there would be nobody to follow.
    if (c.member) {
      MapCharacters->GetByIndex(MapCharacters->AddMan(90))->Player()->PartyId = 5;
      PartyTable->GetByIndex(PartyTable->AddParty(5))->SetLeader(90, "band");
    }
    Change(1000);
    // Removes the traffic of the scene change, so the counts below belong to message 49 alone.
    Drain();
    stage.DispatchMessage(49, "");
    EXPECT_EQ(OwnRole->Stamina, c.after) << int(c.restKind);
    EXPECT_EQ(OwnRole->InteractionByte, 0);
    const auto sent = Drain();
    // A member of a group on the map follows its leader: the follow request
    // (3) and the own position go after the scene-entered message.
    ASSERT_EQ(sent.size(), c.member ? 4u : 2u) << int(c.restKind);
    // These two messages go out in each case, and a group member's two extra ones come after them.
    EXPECT_EQ(sent[0], std::string("\x24\x05\x01", 3));
    EXPECT_EQ(sent[1], std::string("\x72", 1));
    if (c.member) {
      // The position is read from byte 2 and must be the arrival point, which Change sets to 480,
      // 480 by default.
      EXPECT_EQ(sent[3].substr(2, 4), Tgk_MsgSender::WordToBytes(480) + Tgk_MsgSender::WordToBytes(480));
    }
  }
}

TEST_F(SceneMessageTest, PendingActionsResumeWithTheirCursorFiles) {
  // Work recorded as running, with no partner, resumes as running work. With the partner flag, or
  // when it was not running, it restarts as automatic work in the recorded mode. For kind 4 the
  // tool chooses the cursor: 44001 gives cur43_01, while 45405 and 45002 give cur14_02. The
  // autoMode column is both the mode recorded and the mode expected back.
  const struct {
    uint8_t kind;
    uint16_t tool;
    uint8_t running, partner;
    const char* file;
    int32_t mode;
    uint8_t workRunning, autoMode;
  } cases[] = {
      {2, 44001, 1, 0, "cursor\\cur08_03.ani", 22, 1, 0},
      {2, 44001, 0, 0, "cursor\\cur08_03.ani", 22, 0, 2},
      {3, 44001, 1, 0, "cursor\\cur01_03.ani", 22, 1, 0},
      {4, 44001, 1, 0, "cursor\\cur43_01.ani", 22, 1, 0},
      {4, 45405, 1, 0, "cursor\\cur14_02.ani", 22, 1, 0},
      {4, 45002, 1, 1, "cursor\\cur14_02.ani", 22, 0, 2},
      {5, 44001, 0, 0, "cursor\\cur12_02.ani", 22, 0, 1},
      {7, 0, 0, 0, "cursor\\Cur64_02.ani", 89, 0, 0},
      {8, 0, 0, 0, "cursor\\Cur29_02.ani", 88, 0, 0},
  };
  for (const auto& c : cases) {
    stage.ClearPendingAction();
    stage.PendingAction.Kind = c.kind;
    stage.PendingAction.HeldTool = c.tool;
    stage.PendingAction.RunningWork = c.running;
    stage.PendingAction.PartnerFlag = c.partner;
    stage.PendingAction.SkillValue = 12;
    // The automatic work restarts in the recorded mode with the tool (or,
    // for farming, the seed) still held.
    stage.PendingAction.AutoWorkMode = c.autoMode;
    stage.PendingAction.Material = c.tool;
    // The tool has to be in the inventory, because automatic work stops at once when there is
    // none, as the next test shows with tool 0.
    OwnRole->Pages[2].Entries[0] = InventoryEntry{c.tool, 0, 0, 1, 0, 0};
    OwnRole->Pages[2].Length = 1;
    OwnRole->AutoWorkMode = 0;
    OwnRole->WorkState = 0;
    GameScene->WorkRunning = 0;
    // Cleared because neighbouring rows expect the same cursor file, and a leftover name would
    // pass for a new one.
    cursor.LastShapeFile.clear();
    cursor.SetBusy(false);
    Change(1000);
    stage.DispatchMessage(49, "");
    EXPECT_EQ(cursor.LastShapeFile, c.file) << int(c.kind);
    EXPECT_EQ(cursor.Mode, c.mode) << int(c.kind);
    EXPECT_EQ(GameScene->WorkRunning, c.workRunning) << int(c.kind) << " " << c.tool;
    EXPECT_EQ(OwnRole->AutoWorkMode, c.autoMode) << int(c.kind) << " " << c.tool;
    // Kind 7 restores its cursor without a claim about the work state, so that check is left out
    // for it.
    if (c.kind != 7) {
      EXPECT_EQ(OwnRole->WorkState, 2) << int(c.kind);
    }
    Tqel_GoldStoveForm::CloseForm();
  }
}

TEST_F(SceneMessageTest, APendingActionResumesOnceOverTwoSceneChanges) {
  // The two rows end the resumed work in different ways: the first has no tool and stops inside
  // the first message 49, the second is stopped by hand through ContinueAutoWork(0). In both the
  // record must already be gone.
  const struct {
    const char* name;
    uint16_t tool;        // the tool the work was paused with (0: none left)
    bool workEndsBetween;  // the resumed work ends before the second change
    uint8_t autoModeAfterFirst;
  } cases[] = {
      {"no tool: the resumed work stops at once", 0, false, 0},
      {"the resumed work ends by itself", 44001, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage.ClearPendingAction();
    stage.PendingAction.Kind = 2;
    stage.PendingAction.HeldTool = c.tool;
    stage.PendingAction.AutoWorkMode = 2;
    OwnRole->Pages[2].Entries[0] = InventoryEntry{c.tool, 0, 0, 1, 0, 0};
    OwnRole->Pages[2].Length = 1;
    OwnRole->AutoWorkMode = 0;
    cursor.LastShapeFile.clear();
    Change(1000);
    stage.DispatchMessage(49, "");
    EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur08_03.ani") << "resumed by the first scene-ready";
    EXPECT_EQ(OwnRole->AutoWorkMode, c.autoModeAfterFirst);
    if (c.workEndsBetween) OwnRole->ContinueAutoWork(0);
    // The record has to be cleared on resuming. If it stayed, the second message 49 would start
    // the finished work again.
    EXPECT_EQ(stage.PendingAction.Kind, 0) << "the record is cleared";
    // Wipes the traces of the first resumption, so anything found after the second change was put
    // there by it.
    cursor.LastShapeFile.clear();
    OwnRole->WorkState = 0;
    Change(1001);
    stage.DispatchMessage(49, "");
    EXPECT_EQ(cursor.LastShapeFile, "") << "not resumed again";
    EXPECT_EQ(OwnRole->WorkState, 0);
    EXPECT_EQ(OwnRole->AutoWorkMode, 0);
  }
}

TEST_F(SceneMessageTest, AdvancedSkillResumptionSendsTheTrainingAndHiresThePageBoy) {
  // With kind 8, value 63191 sends request 0x59 and value 12 sends 0x31, whose last two bytes are
  // the value (0x0C is 12) and the work byte 3. Flags 0x10, 0x02 and 0x04 ask for a page boy: 1000
  // and 5000 are enough money, while 999 gives the notice and no page boy.
  const struct {
    uint8_t kind, flags;
    int32_t value, money;
    std::string first;  // the first request after the scene-entered message
    bool pageBoy, notice;
  } cases[] = {
      {8, 0, 63191, 0, "\x59" + Tgk_MsgSender::WordToBytes(63191), false, false},
      {8, 0, 12, 0, std::string("\x31\x0c\x03", 3), false, false},
      {8, 0x10, 12, 1000, std::string("\x31\x0c\x03", 3), true, false},
      {6, 0x02, 12, 999, "", false, true},
      {6, 0x04, 12, 5000, "", true, false},
  };
  for (const auto& c : cases) {
    stage.ClearPendingAction();
    stage.PendingAction.Kind = c.kind;
    stage.PendingAction.Flags = c.flags;
    stage.PendingAction.SkillValue = c.value;
    stage.PendingAction.WorkByte = 3;
    OwnRole->Money = c.money;
    OwnRole->PageBoyFlag = 0;
    // Without this the lack-of-money notice of the fourth row would still be the last one in the
    // fifth.
    log.Notices.clear();
    Change(1000);
    Drain();
    stage.DispatchMessage(49, "");
    EXPECT_EQ(AdvancedSkillState->WorkValue, c.value);
    EXPECT_EQ(AdvancedSkillState->ActivityKind, c.kind == 8 ? 2 : 1);
    const auto sent = Drain();
    ASSERT_GE(sent.size(), 2u);
    if (!c.first.empty()) {
      ASSERT_GE(sent.size(), 3u);
      // Compares the end of the message with the expected bytes after the type. For three expected
      // bytes that is the last two, such as 0C 03.
      EXPECT_EQ(sent[2].substr(sent[2].size() - c.first.size() + 1), c.first.substr(1)) << c.value;
    }
    EXPECT_EQ(OwnRole->PageBoyFlag, c.pageBoy ? 1 : 0) << int(c.kind) << " " << int(c.flags);
    EXPECT_EQ(!log.Notices.empty() && log.Notices.back().Text == "金钱不足 无法雇用书僮", c.notice);
  }
}

TEST_F(SceneMessageTest, TheSavedOwlGoesOutAgainUnlessItsValueIsZeroOrFour) {
  const struct {
    uint8_t value;
    bool sent;
  } cases[] = {{0, false}, {4, false}, {3, true}};
  // Flag 0x08 alone is not enough; the saved value decides as well. The notice that the owl goes
  // out is the sign that it was sent, so the log is emptied before each row.
  for (const auto& c : cases) {
    stage.ClearPendingAction();
    stage.PendingAction.Kind = 6;
    stage.PendingAction.Flags = 0x08;
    stage.PendingAction.ServantValue = c.value;
    log.Notices.clear();
    Change(1000);
    Drain();
    stage.DispatchMessage(49, "");
    EXPECT_EQ(log.Notices.size(), c.sent ? 1u : 0u) << int(c.value);
    if (c.sent) {
      EXPECT_EQ(log.Notices[0].Text, "枭出去罗");
    }
  }
}

TEST_F(SceneMessageTest, OldMapObjectsAreFreedAndTheOwnChildFollows) {
  // These managers are created with new and handed to the globals. The scene change must delete
  // them and set the pointers to null, and a shot is launched so that the manager is not empty
  // when it goes.
  ShotManager = new TMir_AmmuManager();
  ShotManager->LaunchFacilityShot(1, 13, 45, 100, 100, 300, 300, 0, 0, 5);
  GushItems = new TWyl_GushItemMrg();
  WorldObjectList = new TMir_ItemNpcManager();
  EventListPopup = new Tdov_Pop_5();
  // The pop-up's mode decides whether it survives a scene change: 2 stays here, and 3 is closed by
  // the second change below.
  EventListPopup->Mode = 2;
  // A child's id is its owner's id plus KidIdOffset, which is how the table recognises the own
  // child. The one added next belongs to the neighbouring id and must be removed.
  ChildTable->AddChild(Own().Id + TMir_ChildManager::KidIdOffset);
  ASSERT_NE(ChildTable->OwnChild, nullptr);
  ChildTable->AddChild(Own().Id + 1 + TMir_ChildManager::KidIdOffset);
  Own().Speed = 6;
  // Facing up (0) the spot down-left of the arrival point is tried first;
  // it is blocked, so the child stands down-right: 90 pixels on the ground
  // plane are (64, 32) on the screen.
  GameScene->SceneKind = 0;
  TempDir ground;
  databuilder::GroundMapSpec map(64, 64);
  // Blocks are given in 16-pixel cells, so the spot at pixel (416, 512) is cell (26, 32).
  map.Block((480 - 64) / 16, (480 + 32) / 16);
  WriteGroundMaps(ground.path(), {{"1000", databuilder::GroundMapFile(map)}});
  ScopedDataDir data(ground.path());
  ScopedDataDir::RemakeGroundMap();
  GroundMap->LoadMap("1000");  // the spot is tested on the map shown before the change
  Change(1000, 480, 480, 0);
  EXPECT_EQ(ShotManager, nullptr) << "the scene change frees the shots with their manager";
  EXPECT_EQ(GushItems, nullptr);
  EXPECT_EQ(WorldObjectList, nullptr);
  EXPECT_NE(EventListPopup, nullptr);  // mode 2 stays
  // 90 pixels along the diagonal are 63.6 across, rounded to 64, and half as much down the screen,
  // which puts the child at (544, 512).
  EXPECT_EQ(ChildTable->OwnChild->X, 480 + 64);
  EXPECT_EQ(ChildTable->OwnChild->Y, 480 + 32);
  EXPECT_EQ(ChildTable->OwnChild->Map, 1000);
  // The child has taken over the speed of 6 that its owner was given before the change.
  EXPECT_EQ(ChildTable->OwnChild->Speed, 6);
  EXPECT_EQ(ChildTable->HighWater(), 1) << "only the own child stays";
  EventListPopup->Mode = 3;
  // A travelling child stays where it is.
  ChildTable->OwnChild->State = 5;
  Change(2000, 100, 100, 2);
  EXPECT_EQ(EventListPopup, nullptr);
  // Map 1000 is the one from the first change, so a child in state 5 was not moved to 2000.
  EXPECT_EQ(ChildTable->OwnChild->Map, 1000);
}

TEST_F(SceneMessageTest, ShipsStayOnlyOnTheSeaMapsAndOnlyTheOwnOne) {
  // 9899 and 9900 pin the upper end of the sea maps. Past it both the ship manager and the ship
  // panel are removed.
  const struct {
    uint16_t map;
    bool kept;
  } cases[] = {{9800, true}, {9899, true}, {9900, false}};
  for (const auto& c : cases) {
    delete SeaShips;
    SeaShips = new TMir_BoatManager();
    SeaShips->CurrentShip = 5;
    OwnRole->ShipOwnerId = 5;  // the ship the own role is aboard stays
    for (int32_t id : {4, 5, 6}) SeaShips->AddShip(id, 1, "ship", 0, 0, 1, 1);
    EnsureHeldForm(ShipPanel);
    Change(c.map);
    EXPECT_EQ(SeaShips != nullptr, c.kept) << c.map;
    EXPECT_EQ(ShipPanel != nullptr, c.kept) << c.map;
    if (c.kept) {
      EXPECT_EQ(SeaShips->IndexOfShip(4), -1) << c.map;
      EXPECT_EQ(SeaShips->IndexOfShip(6), -1) << c.map;
      EXPECT_NE(SeaShips->IndexOfShip(5), -1) << c.map;
      // The ships are not moved together: 5 keeps the second slot after 4 and 6 are gone, so the
      // mark drops from 3 to 2 and not to 1.
      EXPECT_EQ(SeaShips->ShipHighWater, 2) << c.map;
    }
  }
}

TEST_F(SceneMessageTest, MapRulesOfTheSceneChange) {
  Own().Mount(2);
  // Six two-byte characters. The mount keeps 10 bytes of the name, which is five whole characters,
  // so the cut does not split one.
  Own().Horse->Name = "\xC2\xED\xC2\xED\xC2\xED\xC2\xED\xC2\xED\xC2\xED";  // 12 bytes
  Own().Riding = 1;
  OwnRole->RidingByte = 2;
  OwnRole->MapFlag = 1;
  OwnRole->EffectValue = 0.5;
  AdvancedSkillState->WorkState = 3;
  Change(8119, 100, 200, 5);
  // The kept mount is put on again once the own character is back.
  EXPECT_FALSE(MapCharacters->HorseKept.Kept);
  ASSERT_NE(Own().Horse, nullptr);
  EXPECT_EQ(Own().Horse->Kind, 2);
  EXPECT_EQ(Own().Horse->Name.size(), 10u);
  EXPECT_EQ(Own().Riding, 1);
  EXPECT_EQ(OwnRole->RidingByte, 2);
  EXPECT_EQ(AdvancedSkillState->WorkState, 0);
  EXPECT_EQ(Own().X, 100);
  EXPECT_EQ(Own().Direction, 5);
  // Only the bit of value 4 is tested; the other effect bits are left open.
  EXPECT_EQ(Own().EffectBits & 4, 4);
  EXPECT_EQ(Own().EffectStartTick, FrameNow);
  // Map 2496 comes first so that the next row can show its tick being cleared again. Map 17347
  // resets the role's map flag, and 3345 turns the special walk on.
  const struct {
    uint16_t map;
    uint32_t barTick;
    uint8_t roleFlag, walk;
  } cases[] = {{2496, FrameNow, 1, 0}, {17347, 0, 0, 0}, {3345, 0, 1, 1}};
  for (const auto& c : cases) {
    OwnRole->MapFlag = 1;
    Own().SpecialWalk = 0;
    Change(c.map);
    EXPECT_EQ(bar.Map2496Tick, c.barTick) << c.map;
    EXPECT_EQ(OwnRole->MapFlag, c.roleFlag) << c.map;
    EXPECT_EQ(Own().SpecialWalk, c.walk) << c.map;
  }
}

// The scene-ready message runs the map-entry rules of the map entered: a
// faction member on a map that hands the faction weapons back asks for it
// when page 1 holds one; elsewhere nothing is sent.
TEST_F(SceneMessageTest, SceneReadyAppliesTheMapEntryRules) {
  // The fixture may already have entered the own player, so the id is looked up first to avoid a
  // second entry.
  if (PlayerRoster->IndexOfId(Own().Id) < 0) PlayerRoster->AddPlayer(Own().Id);
  OwnRole->SetFactionId(19);
  // Pages count from 0, so Pages[0] is page 1. The weapon is still held in the second row, which
  // shows that the map decides whether the request is sent.
  OwnRole->Pages[0].Entries[0].ItemId = 11128;
  OwnRole->Pages[0].Length = 1;
  const struct {
    uint16_t map;
    std::vector<std::string> sent;
  } cases[] = {{4000, {B({155, 10, 19, 0})}}, {1000, {}}};
  for (const auto& c : cases) {
    Change(c.map);
    Drain();
    stage.DispatchMessage(49, "");
    std::vector<std::string> contest;
    // Message 49 sends other requests as well, so only those of type 155 are picked out.
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 155) contest.push_back(m);
    EXPECT_EQ(contest, c.sent) << c.map;
  }
  OwnRole->Pages[0] = InventoryPage{};
}

// ---- drag buttons, view list, vehicles ------------------------------------------

TEST_F(SceneTest, DragButtonPositionsAreWrittenWhenMissingAndReadBack) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  Tgk_DragButton a, b;
  a.Left = 10;
  // A negative value shows that positions are stored with their sign.
  a.Top = -20;
  b.Left = 300;
  b.Top = 400;
  stage.MoneyButtons = {&a, &b};
  // The own id is part of the file name, so each character keeps its own positions: id 3 gives
  // MoneyBtn3.prl.
  stage.OwnId = 3;
  stage.LoadMoneyButtons();  // no file: the positions are written
  const auto file = dir.path() / "prlfile" / "MoneyBtn3.prl";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Two buttons with a 32-bit Left and Top each make 2 * 2 * 4 bytes.
  EXPECT_EQ(std::filesystem::file_size(file), 16u);
  a.Left = a.Top = b.Left = b.Top = 0;
  stage.LoadMoneyButtons();
  EXPECT_EQ(a.Left, 10);
  EXPECT_EQ(a.Top, -20);
  EXPECT_EQ(b.Left, 300);
  // A short file sets what it holds.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << Le32(7) + Le32(8) + "xx";
  // The file now has 10 bytes: Left and Top of the first button, and two bytes that are too few
  // for another number. The second button therefore keeps 300.
  stage.LoadMoneyButtons();
  EXPECT_EQ(a.Left, 7);
  EXPECT_EQ(b.Left, 300);
  // The buttons are local to this test, so the stage must let go of their addresses before they
  // are destroyed.
  stage.MoneyButtons = {};
  DataDir = saved;
}

TEST_F(SceneTest, ViewListAndNickname) {
  stage.SendViewList({1, 2});
  stage.RequestNickname("ab");
  // The view list is a count byte and 32-bit ids. The literal "\x13" "ab" is split because a hex
  // escape would otherwise take in the a and b as further digits.
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x6d\x02", 2) + Le32(1) + Le32(2), "\x13" "ab"}));
  // As with nearby chat, 256 entries do not fit the count byte.
  EXPECT_THROW(stage.SendViewList(std::vector<int32_t>(256, 1)), RangeError);
}

TEST_F(SceneTest, LeavingACartLineOrTheShipViewHidesTheCartButtons) {
  Tgk_DragButton b1, b2;
  stage.CartButtons = {&b1, &b2};
  // The rows leave a vehicle with id 501, one with id 101, the ship view, and nothing at all. Only
  // 501 gets the saved map view back, so its width returns to 1000 while the others keep 4800. The
  // last row must change nothing, buttons included.
  const struct {
    uint8_t riding, shipView;
    uint16_t map;
    int32_t ride, leftMode;
    bool hidden;
  } cases[] = {{1, 0, 400, 501, 2, true}, {1, 0, 600, 101, 0, true}, {0, 1, 400, 0, 0, true}, {0, 0, 400, 0, 0, false}};
  GroundMap->Width = GroundMap->Height = 100;
  for (const auto& c : cases) {
    b1.SetVisible(true);
    b2.SetVisible(true);
    CartLines->InsideView = c.riding;
    // What a ferry's inside saved of the map view.
    CartLines->SavedMapView = {1000, 900, 200, 300};
    OwnRole->VehicleId = c.ride;
    Own().MapNumber = c.map;
    Own().SetPosition(1000, 1000);
    // The target is away from the position and the action is running, so stopping on the spot
    // shows in both.
    Own().TargetX = Own().TargetY = 3000;
    Own().Action = 1;
    // With no map marked as loaded, a later match with the character's map proves that leaving the
    // ship view loaded it.
    GroundMap->LoadedMap = 0;
    GameScene->ShipFlag = 1;
    GameScene->WeatherSwitch = 0;
    MapView->SetMapSize(4800, 4800);
    MapView->CenterOn(0, 0);
    cursor.SetMode(22);
    SeaShips = c.shipView ? new TMir_BoatManager() : nullptr;
    if (SeaShips) {
      SeaShips->ShipView = 1;
      SeaShips->ShipX = 2000;
      SeaShips->ShipY = 2500;
      ShipPanel = new TMir_CtrlBoat();
      ShipPanel->Flag = 1;
    }
    // Timed weather without the server's switch: setting it again ends it.
    if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
    SeasonWeather->Kind = 5;
    stage.LeaveDeckView();
    EXPECT_EQ(CartLines->InsideView, 0);
    EXPECT_EQ(MapView->MapWidth, c.leftMode == 2 ? 1000 : 4800) << "a ferry's map view given back";
    EXPECT_EQ(b1.Visible == 0 && b2.Visible == 0, c.hidden);
    EXPECT_EQ(SeasonWeather->Kind, c.hidden ? 0 : 5) << "weather set again";
    if (SeaShips) {
      EXPECT_EQ(SeaShips->ShipView, 0);
      EXPECT_EQ(GameScene->ShipFlag, 0);
      EXPECT_EQ(GroundMap->LoadedMap, c.map);
      // The view is centred on the ship and not on the character at 1000: 2000 - 400 = 1600 across
      // and 2500 - 300 = 2200 down.
      EXPECT_EQ(MapView->OriginX, 1600);
      EXPECT_EQ(MapView->OriginY, 2200);
      EXPECT_EQ(ShipPanel->Flag, 0);
      EXPECT_EQ(cursor.Mode, 0);
      EXPECT_EQ(Own().TargetX, 1000) << "stopped where it stands";
      EXPECT_EQ(Own().Action, 0);
      TMir_CtrlBoat::ClosePanel();
    } else {
      // Without a ship view the ship flag and the loaded map must stay untouched, even when a
      // vehicle was left.
      EXPECT_EQ(GameScene->ShipFlag, 1);
      EXPECT_EQ(GroundMap->LoadedMap, 0);
    }
    // The manager is made anew for each row. One left from the ship row would put the last row
    // into the ship view as well.
    delete SeaShips;
    SeaShips = nullptr;
  }
  stage.CartButtons = {};
}

TEST_F(SceneTest, ConfirmingTheGetOffHidesBothCartButtons) {
  Tgk_DragButton b1, b2;
  stage.CartButtons = {&b1, &b2};
  b1.SetVisible(true);
  b2.SetVisible(true);
  CartLines->InsideView = 1;
  // Here the buttons are hidden through the cart lines' own confirmation and not through a call on
  // the stage, so both ways out must reach the stage's buttons.
  CartLines->ConfirmLeave(true);
  EXPECT_EQ(CartLines->InsideView, 0);
  EXPECT_EQ(b1.Visible, 0);
  EXPECT_EQ(b2.Visible, 0);
  stage.CartButtons = {};
}

TEST_F(SceneTest, GettingOffNeedsAKnownBoardedVehicleAtAStation) {
  // Only the first row meets all conditions for the notice: vehicle 9 is in the list, the
  // character is aboard, and it is not at a station. Each later row changes one of them: an
  // unknown vehicle 8, not aboard, or already at a station.
  const struct {
    int32_t vehicle;
    uint8_t boarded;
    bool atStation;
    size_t notices;
  } cases[] = {{9, 1, false, 1}, {8, 1, false, 0}, {9, 0, false, 0}, {9, 1, true, 0}};
  for (const auto& c : cases) {
    // Rebuilt for each row, because a vehicle left over with the same id 9 could be found in place
    // of the new one.
    CartLines->Vehicles.clear();
    CartLines->Vehicles.push_back(std::make_unique<TMir_Cart>());
    CartLines->Vehicles[0]->Id = 9;
    CartLines->Vehicles[0]->Line = 1;
    CartLines->Vehicles[0]->AtStation = c.atStation ? 1 : 0;
    CartLines->InsideView = c.boarded;
    OwnRole->VehicleId = c.vehicle;
    log.Notices.clear();
    stage.RideGetOffClick();
    EXPECT_EQ(log.Notices.size(), c.notices) << c.vehicle << int(c.boarded);
    if (c.notices) {
      EXPECT_EQ(log.Notices[0].Text, "还未靠站请稍候");
    }
  }
}

}  // namespace
