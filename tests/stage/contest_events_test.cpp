// The contest events of message 169: sparring, the horse race, event NPCs,
// the control bar's panels, holy beasts, the ranking, role values, rewards,
// card flags, the storage box and the champion-king teams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "features/pets/dov_newholy.h"
#include "games/wyl_ballform.h"
#include "platform/surface.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "stage/treasure_positions.h"
#include "support/temp_dir.h"
#include "ui/choice_popup.h"
#include "ui/form_closing.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "ui/widget_text.h"
#include "windows/box_withdrawal.h"
#include "windows/spar_request.h"
#include "windows/wyl_inlay.h"

namespace {

// Feeds hand-built payloads of message 169, a sub-command byte followed by its body, to the stage
// and checks what they leave behind: notices, fields of the stage, role, control bar and NPCs,
// opened windows, and the requests sent back, which Drain() collects and empties. The fixture
// lends its own boxes, list and NPC manager to the program-wide pointers and takes them back at
// the end; a case that borrows a further global restores it itself. The treasure position table is
// also tested alone, on raw bytes.
class ContestEventsTest : public ServiceMessageTest {
 protected:
  ContestEventsTest() {
    SharedCountdownConfirmBox = &countdown;
    OptionListForm = &list;
    NpcList = &npcs;
    // A fixed draw keeps whatever the manager picks at random the same in each run.
    npcs.Random = [](uint32_t) { return 0u; };
    // The popup record is program-wide and EventAndCardFlags compares its Kind, so each case
    // starts and ends with an empty one.
    PendingChoicePopup = {};
  }
  // The messages open windows held by program-wide pointers, which would outlive the case. Later
  // cases expect KingPrizeBox or ZodiacDraw to be null before their message or after a refused
  // one, so a window left open here would fail them.
  ~ContestEventsTest() override {
    SharedCountdownConfirmBox = nullptr;
    OptionListForm = nullptr;
    NpcList = nullptr;
    OrgTalkWindow.reset();
    CloseHeldForm(KingPrizeBox);
    CloseHeldForm(KingTeamWindow);
    CloseHeldForm(ZodiacDraw);
    PendingChoicePopup = {};
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // The result tells whether the payload was accepted, not whether it had an effect: a challenge
  // to a merchant figure returns true and asks nothing, while a short body or a value out of range
  // returns false. The cases therefore check the state as well as the result.
  bool Send169(int sub, const std::string& body = {}) { return Send(169, Sub(sub, body)); }
  // An NPC of the kind standing at (x, y), hidden.
  Tgk_NPC& Npc(uint16_t kind, int32_t x = 0, int32_t y = 0, uint16_t number = 1) {
    // Cases add a second NPC while they still use the reference to the first, so an entry must
    // stay where it is when the manager takes another.
    Tgk_NPC& n = *npcs.At(npcs.Add(number, kind, "npc"));
    n.X = n.HomeX = x;
    n.Y = n.HomeY = y;
    // Hidden from the start, so a Shown of 1 later can only come from the message under test.
    n.Shown = 0;
    return n;
  }
  // The eight raw bytes of a double in the machine's own byte order, as the opening times travel;
  // memcpy copies them without reading the double through another type.
  static std::string Dbl(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
  }

  // Members are destroyed after the destructor's body has run, so the global pointers are already
  // cleared when these go.
  TMir_OKCancelForm countdown;
  TMir_Form list;
  Tgk_NPCManager npcs;
};

// ---- sparring, rings, summons, closed events -----------------------------------

TEST_F(ContestEventsTest, SparringChallengeAsksWithACountdownAndAnswersByMap) {
  // The map decides what a yes is worth: on 2807 it goes out as answer byte 1, while on 4306 the
  // same yes goes out as 2, the byte a refusal also carries.
  scene.MapNumber = 2807;
  ASSERT_TRUE(Send169(33, I(kFriendId)));
  EXPECT_EQ(countdown.Question, "friend邀请你单人切磋，需扣除一张生死帖");
  EXPECT_EQ(countdown.Seconds, 60);
  EXPECT_EQ(countdown.AnswerTag, kFriendId);
  EXPECT_EQ(countdown.CancelButton->Left, 100);
  EXPECT_EQ(command.SparringKind, 0);

  // Empties what the challenge itself may have sent, so the comparison below sees the answer
  // alone.
  Drain();
  Tgk_StageCtrl::OnSparringAnswer(nullptr, true, kFriendId);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(21) + I(kFriendId) + Bt(1)});
  scene.MapNumber = 4306;  // no sparring here: always a decline
  Tgk_StageCtrl::OnSparringAnswer(nullptr, true, kFriendId);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(21) + I(kFriendId) + Bt(2)});

  // Group sparring without a group link: only the inviter's name.
  countdown.Question.clear();
  ASSERT_TRUE(Send169(35, I(kFriendId)));
  EXPECT_EQ(countdown.Question, "friend");
  EXPECT_EQ(command.SparringKind, 1);
  scene.MapNumber = 100;
  // After sub-command 35 the answer goes out under 24 instead of the 21 used for a single
  // challenge; the id and the answer byte keep their places.
  Tgk_StageCtrl::OnSparringAnswer(nullptr, false, kFriendId);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(24) + I(kFriendId) + Bt(2)});

  // A merchant figure is asked nothing.
  countdown.Question.clear();
  Own().SetFigure(12);
  ASSERT_EQ(Own().GetFigure(), 12);
  ASSERT_TRUE(Send169(33, I(kFriendId)));
  EXPECT_TRUE(countdown.Question.empty());
  EXPECT_FALSE(Send169(33, I(0xFFFFFFFF)));  // a negative id
}

TEST_F(ContestEventsTest, SparringAnswersNoticeAndEndTheWait) {
  const struct {
    uint8_t code;
    const char* notice;
  } cases[] = {{1, "friend不同意切磋"}, {2, "friend不在线上"}, {5, "对方状态忙碌中,稍后再试"}, {6, "开战"},
               {7, "friend没有生死帖，不能进行生死擂台"}, {9, "friend不同意比武"}};
  for (const auto& c : cases) {
    // Set again on each turn because each reply code, the refusals as well as the start of the
    // fight, ends the wait.
    stage.AwaitingSparringReply = 1;
    ASSERT_TRUE(Send169(34, I(kFriendId) + Bt(c.code)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(stage.AwaitingSparringReply, 0);
  }
  ASSERT_TRUE(Send169(36, I(12345) + Bt(4)));
  EXPECT_EQ(LastNotice(), "取消切磋");  // not in the roster: no name
}

// The answer to the own challenge presses Cancel on the waiting box, whose
// answer withdraws the request of its tag.
TEST_F(ContestEventsTest, TheSparringAnswerWithdrawsTheWaitingRequest) {
  const struct {
    int32_t tag;
    std::string sent;
  } cases[] = {{0, Bt(155) + Bt(22)}, {1, Bt(155) + Bt(25)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // The waiting box is armed by hand with the tag under test. The tag selects the withdrawal: 0
    // sends 155/22 and 1 sends 155/25, both without an id.
    countdown.AskWithCountdown(c.tag, "等待对方回应中", SparWaitReply, 60, nullptr);
    countdown.Visible = 1;
    stage.AwaitingSparringReply = 1;
    Drain();
    ASSERT_TRUE(Send169(34, I(kFriendId) + Bt(1)));
    EXPECT_EQ(Drain(), std::vector<std::string>{c.sent});
    EXPECT_EQ(stage.AwaitingSparringReply, 0);
  }
}

TEST_F(ContestEventsTest, ClosedEventsNameTheNextOpeningTime) {
  // 2024-03-05 07:08:09 as days since 1899-12-30.
  const double when = 45356.0 + (7 * 3600 + 8 * 60 + 9) / 86400.0;
  ASSERT_TRUE(Send169(80, Dbl(when)));
  // Sub-command 80 writes two notices, so the next to last is read as well. The size is checked
  // first because size() - 2 on an unsigned number would wrap round with fewer entries.
  ASSERT_GE(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices[log.Notices.size() - 2].Text, "启动与加入时间不对");
  EXPECT_EQ(LastNotice(), "马匹正在休息中..下次开启时间为: 2024/3/5 , 07:08:09");
  ASSERT_TRUE(Send169(39, Dbl(when)));
  EXPECT_EQ(LastNotice(), "下次开启时间为: 2024/3/5 , 07:08:09");
  // A time before day 0 is refused, and so is a body too short for the eight bytes of a double.
  EXPECT_FALSE(Send169(71, Dbl(-1.0)));
  EXPECT_FALSE(Send169(71, "abc"));
}

TEST_F(ContestEventsTest, RingOffersAndSummons) {
  SharedConfirmBox = nullptr;
  Tgk_OKCancelForm confirm;
  SharedConfirmBox = &confirm;
  ASSERT_TRUE(Send169(90, I(kFriendId) + W(23045)));
  EXPECT_EQ(confirm.Question, "『friend』询问你是否愿意接受他的对戒");
  // The offered ring's item number waits in the cursor between the question and the answer. The
  // yes reads it from there and sends it along, so the offer needs a cursor in place.
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  ASSERT_TRUE(Send169(90, I(kFriendId) + W(23046)));
  EXPECT_EQ(cursor.PendingRingItem, 23046);
  Drain();
  Tgk_Role::OnRingAnswer(nullptr, true, kFriendId);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(52) + I(kFriendId) + Bt(1) + W(23046)});
  // With 1 in place of a ring's number the same yes sends nothing: the answer depends on what the
  // cursor holds at that moment, not only on the player's id.
  cursor.PendingRingItem = 1;
  Tgk_Role::OnRingAnswer(nullptr, true, kFriendId);
  EXPECT_TRUE(Drain().empty());
  GameCursor = nullptr;

  ASSERT_TRUE(Send169(91, I(kFriendId) + Bt(2)));
  EXPECT_EQ(LastNotice(), "『friend』拒绝收下你的对戒");
  // Busy (the state flag): the busy answer goes out and nothing is asked.
  Own().StateFlags = 8;
  confirm.Question.clear();
  ASSERT_TRUE(Send169(92, I(kFriendId)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(54) + I(kFriendId) + Bt(3)});
  EXPECT_TRUE(confirm.Question.empty());
  // Only the flag changes between the two summons, so it alone decides between the busy answer and
  // the question.
  Own().StateFlags = 0;
  ASSERT_TRUE(Send169(92, I(kFriendId)));
  EXPECT_EQ(confirm.Question, "是否愿意接受『friend』的召唤");
  ASSERT_TRUE(Send169(93, I(kFriendId) + Bt(3)));
  EXPECT_EQ(LastNotice(), "『friend』忙碌中...");
  SharedConfirmBox = nullptr;
}

// ---- the horse race ---------------------------------------------------------------

TEST_F(ContestEventsTest, HorseRaceFieldSpeedsAndLeaders) {
  role.Attr88 = 350;
  std::string field;
  // Each rider takes six bytes, a four-byte id and two single bytes; the own rider comes first and
  // six others follow. The refused message below relies on this size when it cuts the first record
  // off with substr(6).
  field += I(kOwnId) + Bt(20) + Bt(1);
  for (int k = 2; k <= 7; ++k) field += I(100000000 + k) + Bt(10) + Bt(k);
  ASSERT_TRUE(Send169(81, field));
  EXPECT_EQ(role.RaceSlots[1].RiderId, kOwnId);
  EXPECT_EQ(role.RaceSlots[1].Rank, 0);
  EXPECT_EQ(role.RaceSlots[2].RiderId, 100020709);
  EXPECT_EQ(role.RaceSlots[3].RiderId, 100020708);
  EXPECT_EQ(role.InRace, 1);
  EXPECT_EQ(role.Attr88, 50);

  // A first rank byte 0 ends the message there.
  role.RaceSlots = {};
  role.InRace = 0;
  EXPECT_FALSE(Send169(81, I(kOwnId) + Bt(20) + Bt(0) + field.substr(6)));
  EXPECT_EQ(role.RaceSlots[1].RiderId, 0);
  EXPECT_EQ(role.InRace, 0);

  // The refused message left the race unset, so the whole field is sent again before the speed
  // messages. In those, byte 20 means normal speed and 30 a sprint.
  ASSERT_TRUE(Send169(81, field));
  ASSERT_TRUE(Send169(84, I(kOwnId) + Bt(20)));
  EXPECT_EQ(LastNotice(), "me恢复一般速度");
  ASSERT_TRUE(Send169(84, I(kOwnId) + Bt(30)));
  EXPECT_EQ(LastNotice(), "me加速冲刺");
  EXPECT_EQ(role.Sprinting, 1);

  // The name table is program-wide: its first three entries are copied out, replaced by short
  // names for the notice, and put back at the end.
  std::vector<std::string> saved(HeroTableNames.begin(), HeroTableNames.begin() + 3);
  HeroTableNames[0] = "甲";
  HeroTableNames[1] = "乙";
  HeroTableNames[2] = "丙";
  ASSERT_TRUE(Send169(85, I(100000005) + I(100000001) + I(100000009) + Bt(3)));
  EXPECT_TRUE(Noticed("赛马目前领先名次: 1.甲 2.乙 3.丙"));
  EXPECT_EQ(LastNotice(), "您目前排名第三");
  for (size_t i = 0; i < 3; ++i) HeroTableNames[i] = saved[i];
}

// ---- event NPCs -------------------------------------------------------------------

TEST_F(ContestEventsTest, EventTalkOpensOnceAndSwitchesShowTheirNpc) {
  ASSERT_TRUE(Send169(46, Bt(10) + Bt(3)));
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Kind, 29);
  ASSERT_TRUE(Send169(46, Bt(0) + Bt(1)));  // a talk window is open: nothing
  EXPECT_EQ(OrgTalkWindow->Kind, 29);
  // The open window has to go first: while one stands, the message is accepted and ignored, so the
  // refusal of a kind above 255 could not be told apart from that.
  OrgTalkWindow.reset();
  EXPECT_FALSE(Send169(46, Bt(250) + Bt(10)));  // kind above 255
  EXPECT_FALSE(OrgTalkWindow);

  // Sub-command 185 drives switch 2 and this kind of NPC: byte 1 sets the switch and shows the
  // guard, byte 2 hides it again.
  Tgk_NPC& guard = Npc(60916);
  Own().MapNumber = 1300;
  ASSERT_TRUE(Send169(185, Bt(1)));
  EXPECT_EQ(command.NpcSwitch[2], 1);
  EXPECT_EQ(guard.Shown, 1);
  ASSERT_TRUE(Send169(185, Bt(2)));
  EXPECT_EQ(guard.Shown, 0);
  ASSERT_TRUE(Send169(213, Bt(1)));
  ASSERT_TRUE(Send169(213, Bt(2)));  // nothing clears the sixth switch here
  EXPECT_EQ(command.NpcSwitch[6], 1);
}

TEST_F(ContestEventsTest, CounterPanelSwapsTheTownGates) {
  Own().MapNumber = 1300;
  // Both gates share one kind and are told apart by where they stand: mode 0 shows the one at
  // (140, 460) and hides the one at (320, 400), mode 2 does the reverse. The second gate and the
  // guard start shown so that hiding them is a visible change.
  Tgk_NPC& open = Npc(60007, 140, 460);
  Tgk_NPC& closed = Npc(60007, 320, 400);
  closed.Shown = 1;
  Tgk_NPC& guard = Npc(60030);
  guard.Shown = 1;
  // A value left from before, to show that mode 0 resets it; mode 2 then takes its value 7 and its
  // on byte 1 from the body.
  bar.CounterValue1 = 4;
  ASSERT_TRUE(Send169(100, Bt(0) + Bt(0) + Bt(0)));
  EXPECT_EQ(open.Shown, 1);
  EXPECT_EQ(closed.Shown, 0);
  EXPECT_EQ(guard.Shown, 0);
  EXPECT_EQ(bar.CounterValue1, 0);
  ASSERT_TRUE(Send169(100, Bt(2) + Bt(7) + Bt(1)));
  EXPECT_EQ(open.Shown, 0);
  EXPECT_EQ(closed.Shown, 1);
  EXPECT_EQ(bar.CounterMode, 2);
  EXPECT_EQ(bar.CounterOn, 1);
  EXPECT_EQ(bar.CounterValue1, 7);
  ASSERT_TRUE(Send169(100, Bt(5) + Bt(0) + Bt(0)));  // other k: nothing
  EXPECT_EQ(bar.CounterMode, 2);
}

TEST_F(ContestEventsTest, StatueMarksShowTheSecondNpcOnlyWhenThereIsOne) {
  bar.StatueStage = 2;
  Tgk_NPC& first = Npc(60777);
  ASSERT_TRUE(Send169(173, Bt(14)));
  EXPECT_EQ(bar.EventMarks[32], 1);
  EXPECT_EQ(first.Shown, 0);
  // The second NPC has the same kind as the first. Sending the same byte again now shows this one
  // and still leaves the first hidden.
  Tgk_NPC& second = Npc(60777);
  ASSERT_TRUE(Send169(173, Bt(14)));
  EXPECT_EQ(first.Shown, 0);
  EXPECT_EQ(second.Shown, 1);
  // The stage field takes part in choosing the marks: at stage 2 the byte 14 set mark 32, and at
  // stage 5 the byte 3 sets two marks, 19 and 23.
  bar.StatueStage = 5;
  ASSERT_TRUE(Send169(173, Bt(3)));
  EXPECT_EQ(bar.EventMarks[19], 1);
  EXPECT_EQ(bar.EventMarks[23], 1);
}

TEST_F(ContestEventsTest, EventNpcsPlacedMarkedAndCharactersTagged) {
  Tgk_NPC& npc = Npc(50001, 10, 10);
  // A count of 0 is a valid, empty list.
  ASSERT_TRUE(Send169(101, W(0)));
  // A count, then for each NPC its kind, x, y and a last byte. Under 101 that byte is an order: 1
  // moves the NPC and shows it, 2 hides it and clears its event byte. Under 104 it is the value to
  // store, here 9.
  ASSERT_TRUE(Send169(101, W(1) + W(50001) + W(300) + W(400) + Bt(1)));
  EXPECT_EQ(npc.Shown, 1);
  EXPECT_EQ(npc.X, 300);
  ASSERT_TRUE(Send169(104, W(1) + W(50001) + W(300) + W(400) + Bt(9)));
  EXPECT_EQ(npc.EventByte, 9);
  ASSERT_TRUE(Send169(101, W(1) + W(50001) + W(300) + W(400) + Bt(2)));
  EXPECT_EQ(npc.Shown, 0);
  EXPECT_EQ(npc.EventByte, 0);

  Man(kFriendId);
  // Five bytes a character, an id and a value. The unknown id 999 is passed over and the message
  // still counts as read. Sub-command 187 fills EventByteB, 109 fills EventByteA.
  ASSERT_TRUE(Send169(187, I(kFriendId) + Bt(4) + I(999) + Bt(5)));
  EXPECT_EQ(Man(kFriendId).EventByteB, 4);
  EXPECT_FALSE(Send169(109, I(kFriendId) + Bt(4) + I(1)));  // a short record ends it
  // Records are applied as they are read: the first one stays in force although the message as a
  // whole was refused.
  EXPECT_EQ(Man(kFriendId).EventByteA, 4);

  // A treasure position not in the table: op 1 stores nothing, op 2 only
  // clears the matching slot.
  players.EventNpcSlots[1] = {60235, 1000, 5, 6};
  ASSERT_TRUE(Send169(112, I(60235) + W(5) + W(6) + Bt(1)));
  EXPECT_EQ(players.EventNpcSlots[1].NpcId, 60235);
  ASSERT_TRUE(Send169(112, I(60235) + W(5) + W(6) + Bt(2)));
  EXPECT_EQ(players.EventNpcSlots[1].NpcId, 0);
}

// The treasure positions come from the data folder's file: a damaged file
// is refused whole, naming the file.
TEST(TreasurePositionsFile, ReadsOnlyAWholeTableInRange) {
  const std::vector<TreasurePosition> good = {{1000, 1440, 1040}, {1300, 700, 600}};
  const std::vector<uint8_t> bytes = WriteTreasurePositions(good);
  std::vector<TreasurePosition> out;
  std::string error;
  ASSERT_TRUE(ReadTreasurePositions(bytes.data(), bytes.size(), "dat\\TreasurePos.dat", out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].Map, 1300);
  // The lookup needs x and y in that order and returns a pointer into the table given to it; the
  // swapped pair finds nothing.
  EXPECT_EQ(FindTreasurePosition(out, 700, 600), &out[1]);
  EXPECT_EQ(FindTreasurePosition(out, 600, 700), nullptr);

  // Builds a well-formed table of the given number of records, then overwrites its four-byte
  // count, low byte first. withCount(3, 2) thus claims one record more than it holds, and
  // withCount(105, 104) goes one past the limit. The cast to unsigned comes before the shift so
  // that -1 becomes four 0xFF bytes.
  auto withCount = [](int32_t n, size_t records) {
    std::vector<uint8_t> b = WriteTreasurePositions(std::vector<TreasurePosition>(records, {1000, 1, 1}));
    for (int k = 0; k < 4; ++k) b[static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * k));
    return b;
  };
  std::vector<uint8_t> badMap = bytes, badY = bytes, trailing = bytes;
  // The first record starts right after the four-byte count. Its map 1000 fills only the two low
  // bytes, so clearing both makes it 0. The y begins eight bytes into the record, and its third
  // byte counts 65536.
  badMap[4] = badMap[5] = 0;  // map 0
  badY[4 + 8 + 2] = 1;        // y 65536 + 1040
  trailing.push_back(0);      // a byte after the last record
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"short count", {1, 0}},
      {"negative count", withCount(-1, 0)},
      {"count above 104", withCount(105, 104)},
      {"count beyond the records", withCount(3, 2)},
      {"map out of range", badMap},
      {"y out of range", badY},
      {"trailing byte", trailing},
  };
  for (const auto& c : cases) {
    // Refilled before each case: a refused read must leave the caller's two positions as they
    // were, which an empty vector could not show.
    out = good;
    error.clear();
    EXPECT_FALSE(ReadTreasurePositions(c.bytes.data(), c.bytes.size(), "dat\\TreasurePos.dat", out, error)) << c.what;
    EXPECT_NE(error.find("TreasurePos.dat"), std::string::npos) << c.what;
    EXPECT_EQ(out.size(), 2u) << c.what;  // left alone
  }
  // The writer keeps the same limit as the reader: 104 records pass, 105 throw.
  EXPECT_THROW(WriteTreasurePositions(std::vector<TreasurePosition>(105)), std::invalid_argument);
  std::vector<uint8_t> none = WriteTreasurePositions({});
  // A table with count 0 is valid, unlike a file without any bytes, and a successful read replaces
  // what the vector held before.
  EXPECT_TRUE(ReadTreasurePositions(none.data(), none.size(), "x", out, error));
  EXPECT_TRUE(out.empty());
}

TEST_F(ContestEventsTest, TreasureNpcsTakeTheirMapFromTheDataFolderTable) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "dat");
  const std::vector<uint8_t> bytes = WriteTreasurePositions({{1000, 1440, 1040}, {2800, 90, 80}});
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the first message makes the stage read it. Binary mode keeps bytes that look like line
  // ends unchanged.
  std::ofstream(dir.path() / "dat" / "TreasurePos.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string savedDir = DataDir;
  DataDir = dir.path().string() + "/";
  Own().MapNumber = 1000;
  // Both NPCs are on hand at (1, 1), so a move is easy to see. The message carries no map: (1440,
  // 1040) finds map 1000 in the table, the own one, while (90, 80) finds 2800. Kind 60234 uses
  // slot 0 and 60235 slot 1.
  Tgk_NPC& near = Npc(60234, 1, 1);
  Tgk_NPC& far = Npc(60235, 1, 1, 2);

  // On the own map: placed and shown; the slot keeps the table's map.
  ASSERT_TRUE(Send169(112, I(60234) + W(1440) + W(1040) + Bt(1)));
  EXPECT_EQ(players.EventNpcSlots[0].Map, 1000);
  EXPECT_EQ(near.X, 1440);
  EXPECT_EQ(near.Shown, 1);
  // Another map's position: stored, the NPC here stays as it was.
  ASSERT_TRUE(Send169(112, I(60235) + W(90) + W(80) + Bt(1)));
  EXPECT_EQ(players.EventNpcSlots[1].Map, 2800);
  EXPECT_EQ(far.X, 1);
  EXPECT_EQ(far.Shown, 0);
  // Taken away: the slot cleared, the NPC hidden.
  ASSERT_TRUE(Send169(112, I(60234) + W(1440) + W(1040) + Bt(2)));
  EXPECT_EQ(players.EventNpcSlots[0].NpcId, 0);
  EXPECT_EQ(near.Shown, 0);
  // The table was read once: a file removed later changes nothing.
  std::filesystem::remove(dir.path() / "dat" / "TreasurePos.dat");
  ASSERT_TRUE(Send169(112, I(60234) + W(1440) + W(1040) + Bt(1)));
  EXPECT_EQ(near.Shown, 1);
  DataDir = savedDir;
}

// ---- control-bar panels -------------------------------------------------------------

TEST_F(ContestEventsTest, BoardMarkListsAndActivities) {
  // The pair 3, 4 is sent twice but listed once, so 5, 6 lands in the second entry and the third
  // stays empty. Sub-command 126 later clears only the Set mark of an entry, which keeps its
  // place.
  ASSERT_TRUE(Send169(125, Bt(3) + Bt(4) + Bt(3) + Bt(4) + Bt(5) + Bt(6)));
  EXPECT_EQ(bar.MarkListA[0].A, 3);
  EXPECT_EQ(bar.MarkListA[0].Set, 1);
  EXPECT_EQ(bar.MarkListA[1].A, 5);
  EXPECT_EQ(bar.MarkListA[2].A, 0);
  ASSERT_TRUE(Send169(126, Bt(3) + Bt(4)));
  EXPECT_EQ(bar.MarkListA[0].Set, 0);
  std::string sixteen;
  for (int i = 1; i <= 16; ++i) sixteen += Bt(i) + Bt(1);
  // Puts a mark into list C so that the closing of the board, 124 with 0, has something to clear.
  ASSERT_TRUE(Send169(128, Bt(1) + Bt(1)));
  ASSERT_TRUE(Send169(124, Bt(0)));
  EXPECT_EQ(bar.BoardActive, 0);
  EXPECT_EQ(bar.MarkListC[0].A, 0);
  // The roll is the draw plus one: 6 gives 7.
  stage.Random = [](uint32_t) { return 6u; };
  ASSERT_TRUE(Send169(124, Bt(1)));
  EXPECT_EQ(bar.BoardActive, 1);
  EXPECT_EQ(bar.BoardRoll, 7);
  // The board messages emptied list A, so the pairs fill it from the start: 1 goes to entry 0 and
  // 15 to entry 14, the last one taken.
  ASSERT_TRUE(Send169(125, sixteen));  // a full list drops the sixteenth
  EXPECT_EQ(bar.MarkListA[14].A, 15);

  ASSERT_TRUE(Send169(180, W(1) + W(2) + W(3)));
  EXPECT_EQ(scene.ActivityNumber, 62);
  EXPECT_EQ(bar.ActivityValues[2], 3);

  ASSERT_TRUE(Send169(98, Bt(30) + Bt(2)));
  // Walks all forty marks, so one wrongly set by the first byte, 30, would show too.
  for (size_t k = 1; k <= 40; ++k) EXPECT_EQ(bar.EventMarks[k], k == 2 ? 1 : 0) << k;

  ASSERT_TRUE(Send169(134, Bt(1) + Bt(2)));
  EXPECT_EQ(bar.BossMode, 1);
  EXPECT_EQ(bar.MarkListD[0].B, 2);
  // Needs no body: it ends the boss display, returning the mode to 0 and emptying the marks that
  // 134 had listed.
  ASSERT_TRUE(Send169(135));
  EXPECT_EQ(bar.BossShow, 2);
  EXPECT_EQ(bar.BossMode, 0);
  EXPECT_EQ(bar.MarkListD[0].A, 0);
  ASSERT_TRUE(Send169(144));
  EXPECT_EQ(LastNotice(), "白虎施展狂怒吼");
}

// ---- holy beasts, ranking, role values ---------------------------------------------------

TEST_F(ContestEventsTest, HolyBeastFiguresAndFeeding) {
  ASSERT_TRUE(Send169(51, Bt(3) + Bt(2) + Bt(1) + Bt(7) + Bt(1) + Bt(4)));
  EXPECT_EQ(stage.HolyBeastTable[3].SpriteId, 44036);
  EXPECT_EQ(stage.HolyBeastTable[7].SpriteId, 41398);
  ASSERT_TRUE(Send169(51, Bt(3) + Bt(0) + Bt(1)));
  EXPECT_EQ(stage.HolyBeastTable[3].SpriteId, 41054);
  EXPECT_FALSE(Send169(51, Bt(9) + Bt(0) + Bt(1)));
  EXPECT_FALSE(Send169(51, Bt(1) + Bt(60) + Bt(0)));  // beyond the figures

  // Feeding names no beast; the own map picks it. Map 9607 is headquarters 2, so entry 2 takes the
  // total of 80, and the first number, 5, is kept as the last feeding.
  Own().MapNumber = 9607;
  ASSERT_TRUE(Send169(54, I(5) + I(80)));
  EXPECT_EQ(stage.HolyBeastTable[2].FeedValue, 80);
  EXPECT_EQ(stage.LastFeedValue, 5);
  EXPECT_EQ(LastNotice(), "圣兽累计喂养值:80");
}

// The beast window copies its headquarters' beast, follows the feeding and
// is freed by its own close (at once without a window manager).
TEST_F(ContestEventsTest, HolyBeastWindowFollowsTheFeeding) {
  // The pairs mark the edges of the ranges: 9601 and 9606 both give 1, 9605 and 9610 both give 5,
  // 9611 gives 6 and 9613 gives 8. Maps outside give 0, as 9600 and 9614 show.
  const struct {
    int32_t map, index;
  } maps[] = {{9600, 0}, {9601, 1}, {9605, 5}, {9606, 1}, {9610, 5}, {9611, 6}, {9613, 8}, {9614, 0}, {1000, 0}};
  for (const auto& m : maps) EXPECT_EQ(HeadquartersIndex(m.map), m.index) << m.map;

  ASSERT_TRUE(Send169(51, Bt(2) + Bt(2) + Bt(1)));
  Own().MapNumber = 9607;
  // Sent before the window exists: the value goes to the table, and the window picks up the 70
  // when it is activated. The 75 sent later reaches the open window directly.
  ASSERT_TRUE(Send169(53, I(5) + I(70)));
  HolyBeastWindow = new Tdov_NewHoly(HeadquartersIndex(9607));
  handler.AddForm(HolyBeastWindow);
  HolyBeastWindow->Activate();
  EXPECT_EQ(handler.ModalForm, HolyBeastWindow);
  EXPECT_EQ(HolyBeastWindow->FeedValue, 70);
  EXPECT_EQ(HolyBeastWindow->Line, 2);
  EXPECT_EQ(HolyBeastWindow->Level, 1);
  EXPECT_EQ(HolyBeastWindow->SpriteId, static_cast<uint32_t>(stage.HolyBeastTable[2].SpriteId));
  EXPECT_EQ(HolyBeastWindow->BeastName(), "朱雀圣兽");
  EXPECT_EQ(HolyBeastWindow->LevelText(), "等级：一级");
  ASSERT_TRUE(Send169(53, I(5) + I(75)));
  EXPECT_EQ(HolyBeastWindow->FeedText(), "Exp:75");
  std::vector<std::string> drawn;
  // The observer holds a reference to the local vector, so it has to be removed before the vector
  // goes out of scope.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  HolyBeastWindow->DrawBody(screen);
  WidgetTextObserver = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{HolyBeastWindow->CityText(), "朱雀圣兽", "等级：一级", "喂 养", "Exp:75"}));

  // Closing clears the global pointer, so the address is kept here. After ApplyDeferred() it is
  // only looked up in the handler's list and not followed, since the window may be gone by then.
  Tdov_NewHoly* w = HolyBeastWindow;
  w->CloseButton->OnClick();
  EXPECT_EQ(HolyBeastWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  handler.ApplyDeferred();
  EXPECT_EQ(handler.Forms.IndexOf(w), -1);

  GameMenuHandler = nullptr;
  HolyBeastWindow = new Tdov_NewHoly(0);
  EXPECT_EQ(HolyBeastWindow->BeastName(), "");
  HolyBeastWindow->Close();
  EXPECT_EQ(HolyBeastWindow, nullptr);
  // Put back because the fixture and later cases work through this handler.
  GameMenuHandler = &handler;
}

TEST_F(ContestEventsTest, RankingListNamesOrganisationsOrDash) {
  Tgk_OrgManager orgs;
  OrgTable = &orgs;
  // Three pairs of organisation and value, then the own number, which becomes the fourth row.
  // Organisation 0 has no name and is shown as a dash.
  ASSERT_TRUE(Send169(215, Bt(1) + I(0) + I(500) + I(0) + I(400) + I(0) + I(300) + I(42)));
  ASSERT_EQ(list.Rows.size(), 4u);
  EXPECT_EQ(list.Rows[1], "   2         400     -");
  EXPECT_EQ(list.Rows[3], "   所属组织  42      -");
  EXPECT_EQ(list.Caption, "天下第一帮 - 举荐值排名");
  list.CloseList();
  // Each entry is a place, a value, a name length and the name. The 20 counts the colour markup
  // too: 19 characters of markup and the letter A, of which the row shows just the letter. A
  // length of 0 gives the dash.
  ASSERT_TRUE(Send169(149, Bt(1) + I(9) + Bt(1) + I(7) + Bt(20) + "[[[FontColor=Red]]]A" + Bt(2) + I(6) + Bt(0) + Bt(3) +
                               I(5) + Bt(1) + "C"));
  EXPECT_EQ(list.Rows[0], "   1         7       A");
  EXPECT_EQ(list.Rows[1], "   2         6       -");
  ASSERT_TRUE(Send169(215, Bt(3) + Bt(4)));
  EXPECT_EQ(LastNotice(), "金钱不足");
  OrgTable = nullptr;
}

TEST_F(ContestEventsTest, RoleValuesAndRemainingTime) {
  // One unit is 5.1 seconds: 1000 units make 5100 seconds, that is 1 hour 25 minutes, and 15 units
  // make 76.5.
  ASSERT_TRUE(Send169(206, I(1000)));
  EXPECT_EQ(LastNotice(), "剩余有效时间 1小时25分");
  ASSERT_TRUE(Send169(206, I(5)));  // 25.5 s: the half goes to the even 26
  EXPECT_EQ(LastNotice(), "剩余有效时间 26秒");
  ASSERT_TRUE(Send169(206, I(15)));  // 76.5 s: 76
  EXPECT_EQ(LastNotice(), "剩余有效时间 1分16秒");
  ASSERT_TRUE(Send169(94, W(1) + W(2) + Bt(3)));
  EXPECT_EQ(role.EventRecord.C, 3);
  // An entry index, a value and a text led by its two-byte length. The value 70000 and the index 6
  // are both refused below.
  ASSERT_TRUE(Send169(214, Bt(1) + Bt(2) + I(77) + W(2) + "ab"));
  EXPECT_EQ(role.EventEntries[2].Value, 77);
  EXPECT_EQ(role.EventEntries[2].Text, "ab");
  EXPECT_FALSE(Send169(214, Bt(1) + Bt(2) + I(70000) + W(0)));
  EXPECT_FALSE(Send169(214, Bt(1) + Bt(6) + I(1) + W(0)));
}

// ---- rewards, flags, storage box, king teams ---------------------------------------------

TEST_F(ContestEventsTest, RewardNamesMoneyBankAndItems) {
  // The second amount is 0 and produces no notice; the item's notice gives its name and count.
  ASSERT_TRUE(Send169(44, I(500) + I(0) + W(40001) + Bt(2)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"获得奖励金: 500", "获得: 药X2个"}));
}

TEST_F(ContestEventsTest, EventAndCardFlags) {
  // Flags count from 1: flag n lies in byte (n - 1) / 8 at bit n % 8. So 8 is bit 0 of byte 0
  // (value 1), 9 is bit 1 of byte 1 (value 2), and 6400 is bit 0 of byte 799.
  ASSERT_TRUE(Send169(151, Bt(47) + W(8) + Bt(1)));
  EXPECT_EQ(stage.EventFlags[0], 1);
  EXPECT_EQ(PendingChoicePopup.Kind, 47);
  ASSERT_TRUE(Send169(151, Bt(47) + W(9) + Bt(1)));
  EXPECT_EQ(stage.EventFlags[1], 2);
  ASSERT_TRUE(Send169(151, Bt(47) + W(41) + Bt(1)));  // beyond the 40 flags
  ASSERT_TRUE(Send169(151, Bt(53) + W(6400) + Bt(1)));
  EXPECT_EQ(stage.CardFlags[799], 1);
  EXPECT_TRUE(Tgk_StageCtrl::FlagIsSet(stage.CardFlags.data(), stage.CardFlags.size(), 6400));
  ASSERT_TRUE(Send169(151, Bt(53) + W(6400) + Bt(0)));
  EXPECT_EQ(stage.CardFlags[799], 0);
  // With all forty flags set, the reset shows which survive: flag 8 in byte 0 and flags 33 to 39
  // in byte 4. Flags 1 to 7, 9 to 32 and 40 are cleared.
  stage.EventFlags = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_TRUE(Send169(151, Bt(51)));
  EXPECT_EQ(stage.EventFlags, (std::array<uint8_t, 5>{0x01, 0x00, 0x00, 0x00, 0xFE}));

  PendingChoicePopup = {};
  // Counter 3 is stored quietly, while counter 7 also asks for the popup of kind 45.
  ASSERT_TRUE(Send169(151, Bt(45) + Bt(3) + W(12)));
  EXPECT_EQ(role.EventCounters[3], 12);
  EXPECT_EQ(PendingChoicePopup.Kind, 0);
  ASSERT_TRUE(Send169(151, Bt(45) + Bt(7) + W(13)));
  EXPECT_EQ(role.EventCounters[7], 13);
  EXPECT_EQ(PendingChoicePopup.Kind, 45);
  ASSERT_TRUE(Send169(151, Bt(49) + Bt(2) + Bt(5) + W(600)));
  EXPECT_EQ(stage.CardRewards[2].Value, 600);
  EXPECT_FALSE(Send169(151, Bt(52) + "short"));
}

TEST_F(ContestEventsTest, StorageBoxListsSortedAndTakes) {
  const std::string rec300 = W(23001) + W(1) + Bt(0) + W(2);
  const std::string rec100 = W(11001) + W(1) + Bt(0) + W(1);
  const std::string rec200 = W(20001) + W(1) + Bt(0) + W(4);
  // Sent as 23001, 11001, 20001 and kept as 11001, 20001, 23001. The list shows the same order, so
  // row n stands for entry n - 1 when something is taken.
  ASSERT_TRUE(Send169(177, Bt(1) + rec300 + rec100 + rec200));
  ASSERT_EQ(stage.BoxContents.size(), 3u);
  EXPECT_EQ(stage.BoxContents[0].ItemId, 11001);
  EXPECT_EQ(stage.BoxContents[1].ItemId, 20001);
  EXPECT_EQ(stage.BoxContents[2].ItemId, 23001);
  ASSERT_EQ(list.Rows.size(), 3u);
  EXPECT_EQ(list.Rows[0], "长剑                    x 1");
  EXPECT_EQ(list.Context3, 3);
  EXPECT_EQ(list.Header2, "目前已存放3种物品");
  EXPECT_EQ(list.Caption, "按右键可输入数量");

  // A click takes one piece of row 1 (49/120 with the quantity byte 1).
  Drain();
  OnBoxTakeOne(&list, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(49) + Bt(120) + Bt(1) + W(11001) + W(1) + Bt(0) + Bt(1)});
  EXPECT_EQ(stage.PendingBoxRow, 1);
  // The server's confirmation hands over the item and lowers the entry. At 0 the entry keeps its
  // row and only the count of kinds drops, so row 2 still means item 20001 in the next step.
  ASSERT_TRUE(Send169(178, W(11001) + W(1) + Bt(0) + W(1)));
  EXPECT_EQ(Count(11001), 1);
  EXPECT_EQ(LastNotice(), "已成功提领出:长剑x 1");
  EXPECT_EQ(stage.BoxContents[0].Count, 0);
  EXPECT_EQ(list.Context3, 2);
  EXPECT_EQ(list.Header2, "目前已存放2种物品");
  EXPECT_EQ(list.Rows[0], "长剑                    x 0");

  // A typed quantity: more than the entry holds is refused.
  stage.PendingBoxRow = 2;
  OnBoxTakeAmount(&list, true, 5);
  EXPECT_EQ(LastNotice(), "您没有那么多 帽子 请重新输入");
  // Taking exactly what is held is allowed. A typed quantity travels in two bytes, a single
  // click's in one.
  OnBoxTakeAmount(&list, true, 4);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(49) + Bt(120) + Bt(1) + W(20001) + W(1) + Bt(0) + W(4)});

  ASSERT_TRUE(Send169(179, W(11001) + W(1) + Bt(0) + W(1)));
  EXPECT_EQ(Count(11001), 0);
}

TEST_F(ContestEventsTest, StorageBoxTakesStopAtThreeHundredCarriedAndACancelOnlyRestores) {
  ASSERT_TRUE(Send169(177, Bt(1) + W(20001) + W(1) + Bt(0) + W(4)));
  Drain();
  // What the role already carries is measured first, so the padding below reaches exactly 299 and
  // then 300 in total.
  const int32_t carried = role.CountAllItems();
  // The fifth page fills the count: 299 carried still take one more.
  role.Pages[4].Count = 299 - carried;
  OnBoxTakeOne(&list, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(49) + Bt(120) + Bt(1) + W(20001) + W(1) + Bt(0) + Bt(1)});
  role.Pages[4].Count = 300 - carried;
  log.Notices.clear();
  OnBoxTakeOne(&list, 1);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "空间不足");
  EXPECT_EQ(log.Notices[0].Kind, 2);
  EXPECT_TRUE(Drain().empty());
  // Full, a cancelled or empty prompt gives the list back without a notice.
  stage.PendingBoxRow = 1;
  for (const auto& [ok, n] : {std::pair{false, 3}, std::pair{true, 0}, std::pair{true, -1}}) {
    log.Notices.clear();
    // Switched off by hand so that its return shows the list was given back.
    list.HoverHighlight = false;
    OnBoxTakeAmount(&list, ok, n);
    EXPECT_TRUE(log.Notices.empty()) << n;
    EXPECT_TRUE(list.HoverHighlight) << n;
  }
  EXPECT_TRUE(Drain().empty());
  // The count was raised without entries behind it, so it goes back to 0.
  role.Pages[4].Count = 0;
}

TEST_F(ContestEventsTest, KingTeamsAndPrizes) {
  ASSERT_TRUE(Send169(175));
  EXPECT_EQ(KingPrizeBox, nullptr);
  // An item and its quantity: three pieces of one item count as one prize. The message without a
  // body opened no box.
  ASSERT_TRUE(Send169(175, W(40001) + W(3)));
  ASSERT_NE(KingPrizeBox, nullptr);
  EXPECT_EQ(KingPrizeBox->PrizeCount, 1);
  EXPECT_EQ(stage.KingPrizeList[0].Name, "药");
  ASSERT_TRUE(Send169(176));
  EXPECT_EQ(KingPrizeBox, nullptr);

  std::string teams;
  // The message must hold all twenty teams at 179 bytes each; nineteen are refused at the end of
  // this case. A name is led by its length, here 2 for T and a letter.
  for (int k = 1; k <= 20; ++k) {
    std::string rec(179, '\0');
    rec[0] = 2;
    rec[1] = 'T';
    rec[2] = static_cast<char>('a' + k);
    rec[9] = 1;
    rec[10] = 'm';
    teams += rec;
  }
  ASSERT_TRUE(Send169(170, teams));
  ASSERT_NE(KingTeamWindow, nullptr);
  EXPECT_EQ(stage.ChampionKingTeams[3].HasPassword, 1);
  EXPECT_EQ(stage.ChampionKingTeams[3].Members[0], "m");
  ASSERT_TRUE(Send169(172, Bt(3)));
  EXPECT_EQ(stage.ChampionKingTeams[3].HasPassword, 0);
  EXPECT_TRUE(stage.ChampionKingTeams[3].Members[0].empty());
  EXPECT_FALSE(Send169(171, Bt(21) + std::string(179, '\0')));
  EXPECT_FALSE(Send169(170, teams.substr(0, 179 * 19)));
}

// The zodiac draw: the lucky ball for 3 s, then the sign for 3 s; the
// winner hears of the prize once.
TEST_F(ContestEventsTest, ZodiacDrawShowsTheBallThenTheSignAndHides) {
  const uint32_t savedNow = FrameNow;
  FrameNow = 1000;
  // Bit 0 marks a player who takes part. The win is announced while it is set and clears it, which
  // is why the prize is told once.
  Own().EventBits = 1;
  ASSERT_TRUE(Send169(212, Bt(2) + Bt(5)));
  ASSERT_NE(ZodiacDraw, nullptr);
  EXPECT_GE(handler.Forms.IndexOf(ZodiacDraw), 0);
  handler.ApplyDeferred();
  EXPECT_TRUE(ZodiacDraw->Visible);
  EXPECT_EQ(ZodiacDraw->Width, 800);
  EXPECT_EQ(ZodiacDraw->Sign, 5);
  FrameNow = 4000;  // not yet more than 3 s
  ZodiacDraw->Render(handler);
  EXPECT_EQ(ZodiacDraw->RevealMark, 0u);
  // The first phase began at 1000, so 4001 is the first time more than 3000 ms later. The second
  // phase counts from this render, which makes 7002 the first moment to hide.
  FrameNow = 4001;
  ZodiacDraw->Render(handler);
  EXPECT_NE(ZodiacDraw->RevealMark, 0u);
  // Animated (the setting's default): the sign shows, it is not told.
  ASSERT_GE(log.Notices.size(), 1u);
  for (const auto& n : log.Notices) EXPECT_NE(n.Text, "元宵生肖猜猜乐:【祥『龙』献瑞】！");
  EXPECT_EQ(LastNotice().rfind("恭喜获得", 0), 0u);
  EXPECT_EQ(Own().EventBits & 1, 0);
  std::vector<std::string> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  ZodiacDraw->Paint(screen);
  WidgetTextObserver = nullptr;
  // The band shows its pictures only: no words of its own.
  EXPECT_TRUE(drawn.empty());
  FrameNow = 7002;
  ZodiacDraw->Render(handler);
  handler.ApplyDeferred();
  EXPECT_FALSE(ZodiacDraw->Visible);
  // The window is kept for the next draw.
  TWyl_BallForm* kept = ZodiacDraw;
  ASSERT_TRUE(Send169(212, Bt(2) + Bt(1)));
  EXPECT_EQ(ZodiacDraw, kept);
  EXPECT_NE(ZodiacDraw->StartMark, 0u);
  FrameNow = savedNow;
}

TEST_F(ContestEventsTest, SmallCommandsKeepTheirTables) {
  ASSERT_TRUE(Send169(186, std::string(47, 'x')));  // shorter than the area: nothing
  EXPECT_TRUE(stage.EventRecords.empty());
  // The area is taken from 48 bytes on; with 47 the message is accepted but stores nothing.
  ASSERT_TRUE(Send169(186, std::string(48, 'x')));
  EXPECT_EQ(stage.EventRecords.size(), 48u);
  std::string ids;
  for (int i = 0; i < 205; ++i) ids += I(i);
  // 205 ids are sent and the list stops at 200.
  ASSERT_TRUE(Send169(208, ids));
  EXPECT_EQ(stage.EventIds.size(), 200u);
  // Twenty bytes a player: an id, a length and a fifteen-byte field padded with zeros. The length
  // 9 covers the markup, which is dropped and leaves "ab".
  ASSERT_TRUE(Send169(193, I(kFriendId) + Bt(9) + "[[[x]]]ab" + std::string(6, '\0') + I(4242) + Bt(1) + "z" +
                               std::string(14, '\0')));
  EXPECT_EQ(players.GetById(kFriendId)->EventTitle, "ab");
  EXPECT_EQ(players.LastEventTitle, "ab");  // an unknown player changes nothing
  ASSERT_TRUE(Send169(212, Bt(1) + Bt(2)));
  EXPECT_EQ(LastNotice(), "签注:『牛』转乾坤");
  // The first byte selects the action: 1 tells a sign, 2 starts the draw and 3 marks the own
  // player as taking part.
  ASSERT_TRUE(Send169(212, Bt(3)));
  EXPECT_EQ(Own().EventBits & 1, 1);
  ASSERT_TRUE(Send169(212, Bt(2) + Bt(13)));  // no such sign: no draw
  EXPECT_EQ(ZodiacDraw, nullptr);

  // The event attack goes out only without a fight.
  Drain();
  ASSERT_TRUE(Send169(115));
  EXPECT_EQ(Drain().size(), 1u);
  StartFight(3);
  ASSERT_TRUE(Send169(115));
  EXPECT_TRUE(Drain().empty());
  CurrentFight = nullptr;

  TWyl_Inlay inlay(4);
  log.Notices.clear();
  ASSERT_TRUE(Send169(210, Bt(1) + Bt(5)));  // no inlay window: nothing
  EXPECT_TRUE(Notices().empty());
  // Points at a local window, so it is cleared again before the case ends.
  InlayWindow = &inlay;
  ASSERT_TRUE(Send169(210, Bt(1) + Bt(5)));
  EXPECT_EQ(Notices(), std::vector<std::string>{"强化成功"}) << "an empty stone slot has no level to raise";
  InlayWindow = nullptr;
}

}  // namespace
