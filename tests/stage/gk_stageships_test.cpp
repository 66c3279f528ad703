// Ship messages (186), the dice tables and the lottery-word line, the game
// masters' player view and lock list, fireworks, and the view's faction and
// organisation records, as the stage machine takes them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "battle/bx_fight.h"
#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "features/fireworks/mir_letcharfire.h"
#include "games/vrn_dicehandle.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_windows.h"
#include "res/gk_file.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "stage/main_window.h"
#include "support/temp_dir.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/vrn_gmform.h"

namespace {

// Messages reach ships through globals, so the fixture plugs its own confirm box and cursor into
// SharedConfirmBox and GameCursor and starts on map 66. Handling a message may create SeaShips,
// the panel and the ship windows, so the destructor frees those and clears both globals in its
// body. The members are destroyed after that body, so no global is left pointing at a dead object.
class ShipMessageTest : public ServiceMessageTest {
 protected:
  ShipMessageTest() {
    SharedConfirmBox = &confirm;
    GameCursor = &cursor;
    scene.MapNumber = 66;
  }
  ~ShipMessageTest() override {
    TMir_CtrlBoat::ClosePanel();
    FreeShipWindows();
    delete SeaShips;
    SeaShips = nullptr;
    GameCursor = nullptr;
    SharedConfirmBox = nullptr;
  }
  // Length-prefixed text as the records carry it: "boat" becomes the byte 4 followed by four
  // characters.
  static std::string Name(const std::string& n) { return Bt(static_cast<int>(n.size())) + n; }
  // A sub-code 60 record.
  static std::string InView(int32_t id, uint16_t x, uint16_t y, uint16_t max = 100, uint16_t cur = 50) {
    return I(static_cast<uint32_t>(id)) + Bt(2) + Name("boat") + W(max) + W(cur) + W(x) + W(y);
  }
  // The held player ship with the id, null when none.
  static TMir_Boat* Ship(int32_t id) { return SeaShips->ShipAt(SeaShips->IndexOfShip(id)); }
  Tgk_OKCancelForm confirm;
  Tgk_Cursor cursor;
};

TEST_F(ShipMessageTest, ListsAndMoneyAnswersShowTheirNotices) {
  // Each payload starts with its sub-code. For 46 and 103 the last byte picks between success and
  // failure text; after sub-code 1 the byte is the reason for the refusal.
  const struct {
    std::string payload;
    const char* notice;
  } cases[] = {
      {Bt(14), "你没有任何船只"},
      {Bt(1) + Bt(2), "造船厂已客满，请稍待！"},
      {Bt(1) + Bt(3), "每人最多只能拥有三艘船"},
      {Bt(46) + I(300) + Bt(1), "补给成功"},
      {Bt(46) + I(300) + Bt(0), "补给失败"},
      {Bt(48) + I(900), "卖船成功"},
      {Bt(103) + Bt(1), "寄卖成功"},
      {Bt(103) + Bt(7), "寄卖失败"},
  };
  for (const auto& c : cases) {
    // Emptying the log first keeps the notice of an earlier case from passing for this one's.
    log.Notices.clear();
    EXPECT_TRUE(Send(186, c.payload)) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // The 48 case carried 900, which is the new total and not the price: the role's money is
  // replaced, not added to.
  EXPECT_EQ(role.Money, 900u);
  role.Money = 1000;
  // Message 42 also carries the money left. The cost in the notice is the difference from what the
  // role held before: 1000 - 750 = 250, so it has to be worked out before Money is overwritten.
  Send(186, Bt(42) + I(750));
  EXPECT_EQ(LastNotice(), "整艘船已修复好250");
  EXPECT_EQ(role.Money, 750u);
  // A list of owned ships opens the choice window in kind 1; a second list
  // leaves it; 47 replaces it in its own kind.
  Send(186, Bt(14) + Bt(2) + Name("ab") + Bt(0));
  ASSERT_NE(ShipChoiceWindow, nullptr);
  EXPECT_EQ(ShipChoiceWindow->Kind, 1);
  Send(186, Bt(14) + Bt(3) + Name("cd") + Bt(0));
  // Still the row of the first list: "cd" was neither appended nor put in place of "ab".
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Name, "ab");
  Send(186, Bt(47) + Bt(1) + Bt(2) + Name("ef") + I(5000));
  EXPECT_EQ(ShipChoiceWindow->Kind, 4);
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Name, "ef");
  // The shipyard takes its sub-codes only once it exists.
  Send(186, Bt(5) + Bt(1) + I(77) + Bt(20));
  EXPECT_EQ(ShipyardModel, nullptr);
  Send(186, Bt(2) + I(77) + Bt(20) + I(10) + Bt(3) + Bt(4));
  ASSERT_NE(ShipyardModel, nullptr);
  EXPECT_EQ(ShipyardModel->ShipNumber, 3);
  Send(186, Bt(5) + Bt(1) + I(77) + Bt(20));
  EXPECT_EQ(ShipyardModel->Builders[1].PartId, 20);
  // 0xFFFFFFFF is -1 as a signed 32-bit amount; such a total is turned down and Send returns
  // false.
  EXPECT_FALSE(Send(186, Bt(42) + I(0xFFFFFFFF)));
}

// Both halves send the same invitation; the difference is whether CurrentFight is set. The answer
// ends in the inviter's four-byte id and one byte, 2 for no and 1 for yes, so the last five bytes
// are compared.
TEST_F(ShipMessageTest, AnInvitationInABattleIsRefusedWithoutAsking) {
  TBX_Fight fight;
  CurrentFight = &fight;
  // Empties the outgoing queue so that the count below sees just the reply to the invitation.
  Drain();
  Send(186, Bt(17) + I(kFriendId) + "Sea");
  // Cleared before the first ASSERT, which could leave the test early with CurrentFight pointing
  // at the local fight.
  CurrentFight = nullptr;
  EXPECT_FALSE(confirm.Visible);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 5), I(kFriendId) + Bt(2));
  // Outside a battle the player is asked; OK accepts.
  Send(186, Bt(17) + I(kFriendId) + "Sea");
  EXPECT_EQ(confirm.AnswerTag, kFriendId);
  // The inviter's id was kept in AnswerTag when the box opened; the OK handler has no other
  // argument from which to address its reply.
  confirm.OkClick();
  const auto answer = Drain();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].substr(answer[0].size() - 5), I(kFriendId) + Bt(1));
}

TEST_F(ShipMessageTest, LaunchingTheOwnShipOnAGroundMapUsesTheCursorPointAndHidesThePanel) {
  // A ground map gives the own ship no position in the message, so it is put at the map point
  // under the cursor: (1500, 2500) here.
  cursor.MapX = 1500;
  cursor.MapY = 2500;
  scene.SceneKind = 0;
  Send(186, Bt(30) + I(kOwnId) + Bt(3) + Name("Own") + Bt(4) + Bt(12) + Bt(20) + Bt(1) + Bt(21) + Bt(30));
  ASSERT_NE(SeaShips, nullptr);
  EXPECT_EQ(SeaShips->CurrentShip, kOwnId);
  const auto* ship = Ship(kOwnId);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->X, 1500);
  EXPECT_EQ(ship->Y, 2500);
  ASSERT_NE(ShipPanel, nullptr);
  EXPECT_FALSE(ShipPanel->Visible);
  EXPECT_EQ(ShipPanel->ShipKind, 3);
  EXPECT_EQ(ShipPanel->MastCount, 1);
  EXPECT_EQ(ShipPanel->CannonCount, 1);
  EXPECT_EQ(ShipPanel->MaxDurability, 50);
  EXPECT_EQ(role.ShipOwnerId, kOwnId);
  // Launching does not move the player: the scene stays on map 66.
  EXPECT_EQ(scene.MapNumber, 66);
  // Another's ship on a ground map appears at the landing point of the map.
  Send(186, Bt(30) + I(kFriendId) + Bt(1) + Name("F") + "");
  EXPECT_EQ(Ship(kFriendId)->X, 1318);
  // The panel, hidden by the launch of the own ship, is shown again once another captain's ship is
  // launched.
  EXPECT_TRUE(ShipPanel->Visible);
  // The captain's name comes from the character with the ship's id, not from the ship's own name
  // "F".
  EXPECT_EQ(SeaShips->CaptainName, "friend");
  // A ship id of -1 is refused, which keeps it apart from the -1 that IndexOfShip gives for "not
  // found".
  EXPECT_FALSE(Send(186, Bt(30) + I(0xFFFFFFFF) + Bt(1) + Name("F")));
}

// A ship's id is looked up before its record is applied, and a record at a dock's fixed place is
// skipped. The dock places belong to particular maps, so the same point (1056, 1104) is kept on
// 9853 and dropped on 9855.
TEST_F(ShipMessageTest, ShipsInViewDropTheFixedDocksAndTheCurrentShipIsKept) {
  scene.MapNumber = 9853;
  Send(186, Bt(60) + InView(500, 980, 1127) + InView(501, 600, 700) + InView(502, 1056, 1104));
  ASSERT_NE(SeaShips, nullptr);
  EXPECT_EQ(SeaShips->IndexOfShip(500), -1);
  EXPECT_NE(SeaShips->IndexOfShip(501), -1);
  EXPECT_NE(SeaShips->IndexOfShip(502), -1);  // that dock is on maps 9855 and 9856
  EXPECT_NE(ShipPanel, nullptr);
  scene.MapNumber = 9855;
  Send(186, Bt(60) + InView(503, 1056, 1104));
  EXPECT_EQ(SeaShips->IndexOfShip(503), -1);
  // A ship known before only has its durability pair updated.
  Send(186, Bt(60) + InView(501, 1, 1, 100, 10));
  EXPECT_EQ(Ship(501)->X, 600);
  EXPECT_EQ(Ship(501)->SpriteId, TMir_Boat::DamagedSprite(2));
  // Removing or flagging the current ship changes nothing.
  SeaShips->CurrentShip = 501;
  Send(186, Bt(62) + I(501));
  Send(186, Bt(75) + I(501) + Bt(1));
  ASSERT_NE(Ship(501), nullptr);
  EXPECT_EQ(Ship(501)->State, TMir_Boat::Idle);
  Send(186, Bt(75) + I(502) + Bt(1));
  EXPECT_EQ(Ship(502)->State, TMir_Boat::Moving);
  Send(186, Bt(62) + I(502));
  EXPECT_EQ(Ship(502), nullptr);
  // A record cut short ends the list after the whole ones.
  EXPECT_FALSE(Send(186, Bt(60) + InView(504, 5, 5) + I(505)));
  EXPECT_NE(SeaShips->IndexOfShip(504), -1);
}

// One shot is followed from firing to landing, then a ship through damage to sinking, then the
// dock menu. The steps share SeaShips and its effect slots: the flash takes Fires[0], the splash
// Fires[1] and the burning hull Fires[2], so adding or moving a step shifts the indexes checked
// later.
TEST_F(ShipMessageTest, ShotsLeavingShipsAndTheDockMenu) {
  // Made by hand because no message has created it yet; the fixture's destructor deletes it.
  SeaShips = new TMir_BoatManager();
  SeaShips->CurrentShip = 600;
  SeaShips->AddShip(600, 1, "mine", 100, 100, 10, 10);
  SeaShips->AddShip(601, 1, "other", 200, 200, 10, 10);
  // The panel has to exist before its fields are set. The player stands at cannon 1, and
  // Supplies[4] counts the shells that this shot uses.
  EnsureHeldForm(ShipPanel)->OwnAtCannon = 1;
  ShipPanel->OwnCannonCode = 12;
  ShipPanel->Supplies[4] = 3;
  // Ship 600 fires with serial 9. The same 9 comes back in message 52, where the shot lands.
  Send(186, Bt(51) + I(600) + Bt(3) + W(9) + W(300) + W(300) + Bt(1) + Bt(2) + Bt(3));
  // The own cannon fired: one shell of kind 2 less, and the firing shows.
  EXPECT_EQ(ShipPanel->Supplies[4], 2);
  EXPECT_NE(ShipPanel->Firing, 0);
  EXPECT_EQ(ShipPanel->FireStep, 0);
  // The shot this client reports, and the muzzle flash.
  ASSERT_TRUE(SeaShips->Shots[0]);
  EXPECT_EQ(SeaShips->Shots[0]->ReportFlag, 1);
  EXPECT_EQ(SeaShips->Shots[0]->Serial, 9u);
  ASSERT_TRUE(SeaShips->Fires[0]);
  EXPECT_EQ(SeaShips->Fires[0]->Kind, 1);
  // A landing on open water splashes (kind 4 at X - 25, Y - 80).
  Send(186, Bt(52) + W(9) + W(30300) + W(30300) + I(0) + Bt(0) + Bt(0));
  ASSERT_TRUE(SeaShips->Fires[1]);
  EXPECT_EQ(SeaShips->Fires[1]->Kind, 4);
  EXPECT_EQ(SeaShips->Fires[1]->X, 275);
  EXPECT_EQ(SeaShips->Fires[1]->Y, 220);
  // A hit on a small hull burns on it; on deck the view shakes.
  SeaShips->OnBoardMode = 1;
  // The same landing, now with ship 600 as the one hit. OwnerSlot is the ship's index in the
  // manager, 0 because it was added first, and not its id. The shake also depends on OnBoardMode,
  // set just above.
  Send(186, Bt(52) + W(9) + W(30300) + W(30300) + I(600) + Bt(1) + Bt(0));
  ASSERT_TRUE(SeaShips->Fires[2]);
  EXPECT_EQ(SeaShips->Fires[2]->Kind, 2);
  EXPECT_EQ(SeaShips->Fires[2]->OwnerSlot, 0);
  EXPECT_EQ(SeaShips->ShakeFlag, 1);
  SeaShips->OnBoardMode = 0;
  // Message 53 carries the current durability alone: 1, against the 10 the ship was added with,
  // brings up the damaged sprite for kind 1.
  Send(186, Bt(53) + I(601) + W(1));
  EXPECT_EQ(Ship(601)->SpriteId, TMir_Boat::DamagedSprite(1));
  Send(186, Bt(77) + I(601) + Bt(0) + Name("other") + W(5) + W(6) + Bt(0));
  EXPECT_EQ(Ship(601)->State, TMir_Boat::Sinking);
  // The record's Y is 6 and the sinking ship is held at 76, so 70 is added on the way in.
  EXPECT_EQ(Ship(601)->Y, 76);
  // The player is now marked as belonging to ship 600. When that ship sinks the mark has to go
  // back to 0, or the role would still refer to a lost ship.
  role.ShipOwnerId = 600;
  Send(186, Bt(77) + I(600) + Bt(0) + Name("mine") + W(5) + W(6) + Bt(0));
  EXPECT_EQ(role.ShipOwnerId, 0);

  Send(186, Bt(104));
  ASSERT_NE(DockMenu, nullptr);
  Send(186, Bt(105) + Bt(4) + Bt(2) + I(12345) + Name("Junk"));
  ASSERT_EQ(DockMenu->Rows.size(), 1u);
  // A row is laid out in fixed columns: the name filled up to 16 ("Junk" and 12 spaces), two
  // spaces, the ship type filled up to 10 columns, and the price right-aligned in 10 (5 spaces and
  // 12345).
  EXPECT_EQ(DockMenu->Rows[0], std::string("Junk") + std::string(12, ' ') + "  " + "快艇" + std::string(6, ' ') +
                                   std::string(5, ' ') + "12345");
  // Message 106 names the row by the byte 4 that message 105 gave it, not by its place in the
  // list.
  Send(186, Bt(106) + Bt(4));
  EXPECT_TRUE(DockMenu->Rows.empty());
}

// The dice screens read their players from GroupTable, so the fixture swaps in a group manager of
// its own and puts the former one back. The tables are freed first, while the groups they were set
// up from still exist.
class TableGameTest : public ServiceMessageTest {
 protected:
  TableGameTest() {
    savedGroups = GroupTable;
    GroupTable = &groups;
  }
  ~TableGameTest() override {
    FreeDiceTables();
    groups.Clear();
    GroupTable = savedGroups;
  }
  Tgk_GroupManager groups;
  Tgk_GroupManager* savedGroups = nullptr;
};

// The table keeps parallel arrays with one slot per player: the leader in 0, then the members in
// joining order. Confirmations and points are found by the slot of the player's id, so a player
// who leaves must be moved out of the arrays together.
TEST_F(TableGameTest, PartyDiceRunsItsStatesAndEndsBackInTheScene) {
  scene.SceneKind = 1;
  Send(171, Bt(4) + I(50));  // no table: nothing
  Send(154, Bt(3));
  EXPECT_EQ(TeamDiceGame, nullptr) << "without a group the screen is not set up";
  groups.AddGroup(kOwnId, "p");
  // Six members and the leader fill slots 0 to 6, which makes 106 the member of the last slot.
  for (int32_t id : {101, 102, 103, 104, 105, 106}) groups.JoinGroup(kOwnId, Man(id));
  Send(154, Bt(3));
  ASSERT_NE(TeamDiceGame, nullptr);
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 1);
  // This reference ends with the game: once the leader's leaving has cleared TeamDiceGame, t must
  // not be used.
  VRN_MultiDiceHandle& t = *TeamDiceGame;
  EXPECT_EQ(t.MemberIds[0], kOwnId);
  EXPECT_EQ(t.MemberIds[6], 106);
  // The same message was ignored at the start of the test; with a table it sets the stake and
  // moves the state on.
  Send(171, Bt(4) + I(50));
  EXPECT_EQ(t.TeamState, 3);
  EXPECT_EQ(t.Pot, 50);
  // A member who confirms puts in the same stake, so the pot goes from 50 to 100, and the flag is
  // set in that member's slot 1.
  Send(171, Bt(1) + I(101));
  EXPECT_EQ(t.Pot, 100);
  EXPECT_EQ(t.Confirmed[1], 1);
  // Member 102 sits in slot 2 and throws 3 and 4, so Points[2] is 7.
  Send(171, Bt(3) + I(102) + Bt(3) + Bt(4));
  EXPECT_EQ(t.TeamState, 6);
  EXPECT_EQ(t.Points[2], 7);
  // The member of the last slot leaving clears only that slot.
  Send(171, Bt(2) + I(106));
  EXPECT_EQ(t.MemberIds[6], 0);
  EXPECT_EQ(t.MemberIds[2], 102);
  // With 101 gone from slot 1, member 102 moves from slot 2 to 1 and the 7 points go along. Moving
  // the ids alone would credit the points to another player.
  Send(171, Bt(2) + I(101));
  EXPECT_EQ(t.MemberIds[1], 102);
  EXPECT_EQ(t.Points[1], 7) << "the later slots move down with their points";
  Send(171, Bt(10) + Bt(0) + I(70));
  EXPECT_EQ(LastNotice(), "已有人确认赌注不可变更赌注");
  Send(171, Bt(5) + I(4321));
  EXPECT_EQ(role.Money, 4321u);
  // The leader leaving ends the game.
  Send(171, Bt(2) + I(kOwnId));
  EXPECT_EQ(TeamDiceGame, nullptr);
  EXPECT_EQ(LastNotice(), "队长结束赌局");
  EXPECT_EQ(scene.SceneKind, 1);
}

TEST_F(TableGameTest, HouseDiceAndTheLotteryWordLine) {
  Send(155, Bt(1) + Bt(2) + Bt(3) + I(10));
  EXPECT_EQ(DiceGame, nullptr);
  role.Money = 80;
  Send(154, Bt(1));
  ASSERT_NE(DiceGame, nullptr);
  // The stake matters for the win: the message gives the new total 180, and 180 - (80 held + 20
  // staked) = 80. The returned stake is therefore not shown as winnings.
  DiceGame->TotalBet = 20;
  // A bad face must leave the table as it was: the phase stays 0, so the good result that follows
  // is still taken.
  EXPECT_FALSE(Send(155, Bt(7) + Bt(6) + Bt(6) + I(180))) << "a face outside 1..6 drops the result";
  EXPECT_EQ(DiceGame->DicePhase, 0);
  Send(155, Bt(6) + Bt(6) + Bt(6) + I(180));
  EXPECT_EQ(DiceGame->DicePhase, 2);
  EXPECT_EQ(DiceGame->ThrowWin, 80);
  EXPECT_EQ(role.Money, 180u);

  Tgk_GameSet set;
  // GameSettings points at a local object from here on, so it is set back to null before the test
  // ends.
  GameSettings = &set;
  // With the channel at 0 the lottery line is dropped; with 1 the same message adds one row under
  // its own prefix.
  set.LotteryWordChannel = 0;
  const size_t before = log.Rows.size();
  Send(166, "今天开虎");
  EXPECT_EQ(log.Rows.size(), before);
  set.LotteryWordChannel = 1;
  Send(166, "今天开虎");
  ASSERT_EQ(log.Rows.size(), before + 1);
  EXPECT_EQ(log.Rows.back().Text, "<字花>: 今天开虎");
  GameSettings = nullptr;
}

TEST_F(TableGameTest, LockedAccountsAreListedUntilABadRecord) {
  // The helper of the same name belongs to the ship fixture, which this test does not derive from.
  auto Name = [](const std::string& n) { return Bt(static_cast<int>(n.size())) + n; };
  // The reason texts come first, after their count, and records refer to them from 1: reason 2
  // gives the second text and reason 1 the first. The third record's 42 lies beyond the two texts;
  // reading stops there, Send returns false, and the two lines already made remain.
  const std::string reasons = Bt(2) + Name("外挂") + Name("骂人");
  const std::string records = I(1001) + Bt(2) + W(30) + W(0) + I(1002) + Bt(1) + W(5) + W(0) + I(1003) + Bt(42) +
                              W(1) + W(0);
  EXPECT_FALSE(Send(154, Bt(4) + reasons + records));
  ASSERT_NE(GmLockList, nullptr);
  EXPECT_EQ(GmLockList->Lines, (std::vector<std::string>{"1001 骂人 30", "1002 外挂 5"}));
  EXPECT_EQ(GmLockList->Count, 2);
  EXPECT_TRUE(GmLockList->Visible);
  GmLockList->SetVisible(false);
  // Message 156: id, reason text, value; an unknown reason has no text.
  Send(156, I(7) + Bt(1) + W(65535) + I(8) + Bt(13) + W(2) + I(9));
  EXPECT_EQ(GmLockList->Lines, (std::vector<std::string>{"7    外挂   65535", "8       2"}));
  FreeGmWindows();
}

// ProgramDir is pointed at a temporary directory, so the monitor file these tests cause is written
// there and goes away with it. The monitor switch is a global too and is set back to 0, or the
// next test would start in monitor mode.
class PlayerRecordTest : public ServiceMessageTest {
 protected:
  PlayerRecordTest() {
    savedDir = ProgramDir;
    ProgramDir = dir.path().string() + "/";
    MainWindow = &form;
    GmPanel = &panel;
  }
  ~PlayerRecordTest() override {
    // The panel is the fixture's own: out of the global before the lists go.
    GmPanel = nullptr;
    GmMonitorSwitch = 0;
    FreeGmWindows();
    MainWindow = nullptr;
    ProgramDir = savedDir;
  }
  // Writes the low byte first: 0x0300 in two bytes gives 0 and then 3, which a craft entry reads
  // as rank 0 and craft 3. Nothing checks the range, so the string must already reach past at +
  // width.
  static void Put(std::string& r, size_t at, uint32_t v, size_t width) {
    for (size_t i = 0; i < width; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
  }
  // Everything not set here is zero, so a list built from the record has one craft, one art and
  // one item, and the other entries count as empty.
  std::string Record() {
    std::string r(Tgk_StageCtrl::kPlayerRecordSize, '\0');
    Put(r, 0, 4242, 4);
    r[4] = 3;
    r.replace(5, 3, "Bob");
    Put(r, 187, 12, 4);
    Put(r, 3712, 0x0300, 2);       // craft 3, rank 0
    Put(r, 3712 + 4, 80, 4);        // level 0, experience 80
    Put(r, 367 + 7, 2501, 2);       // one art
    Put(r, 645, 11001, 2);          // one item
    return r;
  }
  std::filesystem::path MonitorFile() const { return dir.path() / Tgk_StageCtrl::MonitorFileName; }
  TempDir dir;
  std::string savedDir;
  VRN_GMForm panel;
};

// An entry has 8 bytes: rank, craft, a two-byte level and a four-byte experience. The percentage
// is taken against the need of that level: 80 is 50% of 160 at level 0, and 500 is 200% of 250 at
// level 1, so it may pass 100.
TEST_F(PlayerRecordTest, CraftEntriesReadTheirRankCraftAndPercent) {
  const struct {
    uint8_t rank, craft;
    uint16_t level;
    uint32_t experience;
    const char* text;
  } cases[] = {
      {0, 3, 0, 80, "_织布 等级:0/50%"},
      {1, 11, 1, 500, "(日)_厨师 等级:1/200%"},
      {3, 0, 2, 0, "(星) 等级:2/0%"},
      {0, 0, 5, 999, ""},
      {4, 12, 5, 999, ""},
  };
  // Rank 0 has no prefix. Craft 0 with rank 3 still gives a line without a craft name, while rank
  // 0 with craft 0, and rank 4 with craft 12, give empty text.
  for (const auto& c : cases) {
    std::string e(8, '\0');
    e[0] = static_cast<char>(c.rank);
    e[1] = static_cast<char>(c.craft);
    Put(e, 2, c.level, 2);
    Put(e, 4, c.experience, 4);
    EXPECT_EQ(Tgk_StageCtrl::FormatCraftEntry(e), c.text);
  }
}

TEST_F(PlayerRecordTest, TheViewListsTheRecordAndCountsItsLines) {
  // Without the full record size no window is opened, so later code need not cope with a view
  // filled in part.
  Send(172, Bt(1) + Record().substr(0, 100));  // not a whole record
  EXPECT_EQ(GmAttributeView, nullptr);
  Send(172, Bt(1) + Record());
  ASSERT_NE(GmAttributeView, nullptr);
  const auto& lines = GmAttributeView->Lines;
  EXPECT_EQ(lines[0], "玩家姓名:Bob");
  EXPECT_EQ(lines[1], "玩家ID:4242");
  EXPECT_EQ(lines[6], "累计上线时间:900");
  // rfind with position 0 tests whether the line starts with the text. This record must produce no
  // such line.
  for (const auto& l : lines) EXPECT_EQ(l.rfind("可怀孕时间", 0), std::string::npos);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "_织布 等级:0/50%"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "特殊武功1等级:0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "=== 拥有武功数量累计:1"), lines.end());
  EXPECT_EQ(lines.back(), ":0   保存度:0");
  // 64 fixed lines plus one for each thing the record holds: 67 in all. A new fixed line in the
  // view changes the 64.
  EXPECT_EQ(GmAttributeView->Count, 64 + 1 + 1 + 1);  // an item, a craft line, an art
  EXPECT_TRUE(GmAttributeView->Visible);
  // Monitor mode is off: no file.
  EXPECT_FALSE(std::filesystem::exists(MonitorFile()));
}

TEST_F(PlayerRecordTest, TheMonitorFileIsOwnersOnlyAndEmptiedWithNoOneWatched) {
  // Writing needs both the switch and a watched id, and 4242 is the id that Record() puts at
  // offset 0.
  GmMonitorSwitch = 1;
  panel.MonitorTargetId = 4242;
  Send(172, Bt(1) + Record());
  ASSERT_TRUE(std::filesystem::exists(MonitorFile()));
  // The first record just creates the file; the second one is written into it. That is why the
  // same message is sent twice before the text is read.
  EXPECT_EQ(std::filesystem::file_size(MonitorFile()), 0u);  // created empty first
  struct stat st {};
  // The temporary path lives until the call returns, so the pointer from c_str() is still valid
  // inside stat. The mask 0777 leaves the permission bits, and 0600 lets the owner alone read and
  // write.
  ASSERT_EQ(::stat(MonitorFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Send(172, Bt(1) + Record());
  std::ifstream in(MonitorFile(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("今天是2024年5月6日现在是13时5分9.42秒\r\n", 0), 0u);
  EXPECT_NE(text.find("玩家姓名：Bob\r\n"), std::string::npos);
  EXPECT_NE(text.find("机敏: 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("特殊武功１：2501\r\n特殊武功１等级：0\r\n"), std::string::npos);
  EXPECT_NE(text.find("特殊武功16：0\r\n"), std::string::npos);
  EXPECT_NE(text.find("----- 物品 -----\r\n长剑:11001   保存度:0\r\n　\r\n　\r\n"), std::string::npos);
  // With the target at 0 the next record empties the file instead of adding to it, so nothing of
  // the last watched player remains.
  panel.MonitorTargetId = 0;
  Send(172, Bt(1) + Record());
  EXPECT_EQ(std::filesystem::file_size(MonitorFile()), 0u);
}

// The text fireworks live in a global table, so the slots and the active count are cleared here to
// keep one test's fireworks out of the next.
class FireworkMessageTest : public ServiceMessageTest {
 protected:
  ~FireworkMessageTest() override {
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.Active = 0;
  }
};

TEST_F(FireworkMessageTest, KindsStartTheShowOrTextFireworks) {
  Send(177, Bt(5) + I(0) + I(0) + Bt(0) + Bt(2));
  EXPECT_EQ(view.ShowPattern, 2);
  EXPECT_EQ(view.ShowCounter, 0);
  EXPECT_EQ(view.ShowOn, 1);
  // Kind 1 is a single firework: the counter takes the SingleFirework value and the pattern 2 left
  // by the first message goes back to 0.
  Send(177, Bt(1) + I(300) + I(200) + Bt(1) + Bt(1));
  EXPECT_EQ(view.ShowCounter, Tgk_MapCtrl::SingleFirework);
  EXPECT_EQ(view.ShowPattern, 0);
  Own().X = 640;
  Own().Y = 480;
  // Kind 3 carries text alone. Its place comes from the own character, 640 - 250 = 390 across, and
  // colour 5 and style 2 are fixed. The first one goes to slot 1.
  Send(177, Bt(3) + std::string(40, 'a'));
  const auto& slot = TextFireworkTable.Firework[1];
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->OriginX, 640 - 250);
  EXPECT_EQ(slot->Colour, 5);
  EXPECT_EQ(slot->Style, 2);
  // More texts than there are slots: FirstFree answers 0 when none is left, which works because
  // slots are handed out from 1. The surplus is dropped and slot 2 keeps its colour 3.
  for (int i = 0; i < 12; ++i) Send(177, Bt(2) + I(10) + I(20) + Bt(3) + Bt(0) + "hi");
  EXPECT_EQ(TextFireworkTable.FirstFree(), 0);
  EXPECT_EQ(TextFireworkTable.Firework[2]->Colour, 3);
  EXPECT_FALSE(Send(177, Bt(2) + I(10)));
}

TEST_F(FireworkMessageTest, AJointArtInvitationIsAnswered) {
  Drain();
  // Either answer sends two messages, but their order differs: a refusal puts the answer to 900
  // first, an acceptance puts it second and also marks a fight as pending.
  Tgk_StageCtrl::AnswerOwnArtInvite(nullptr, false, 900);
  const auto refused = Drain();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].substr(refused[0].size() - 5), I(900) + Bt(2));
  Tgk_StageCtrl::AnswerOwnArtInvite(nullptr, true, 900);
  const auto accepted = Drain();
  ASSERT_EQ(accepted.size(), 2u);
  EXPECT_EQ(accepted[1].substr(accepted[1].size() - 5), I(900) + Bt(1));
  EXPECT_EQ(scene.FightPending, 1);
}

TEST_F(ServiceMessageTest, FactionAndOrganisationRecordsFillTheirLists) {
  Tgk_FactionManager factions;
  Tgk_OrgManager orgs;
  FactionTable = &factions;
  OrgTable = &orgs;
  // The name has a fixed field of eight characters after its length byte, so "wolf" is followed by
  // four zeros; 32 more bytes complete the record.
  const std::string record = I(77) + W(120) + Bt(4) + "wolf" + std::string(4, '\0') + std::string(32, '\0');
  Send(67, W(1) + record);
  ASSERT_NE(factions.Find(120), nullptr);
  EXPECT_EQ(factions.Find(120)->Name, "wolf");
  EXPECT_EQ(factions.GetMaster(120), 77);
  std::string members;
  // A record has 15 member ids, and 0 stands for an empty place. Members counts from 1, so the 7
  // sent first is found in Members[1].
  for (uint32_t i = 1; i <= 15; ++i) members += I(i == 1 ? 7 : 0);
  Send(68, W(30) + members + Bt(6) + "扛把子" + W(31) + members + Bt(2) + "ab");
  ASSERT_NE(orgs.Find(30), nullptr);
  EXPECT_EQ(orgs.Find(30)->Name, "百把子");
  EXPECT_EQ(orgs.Find(30)->Members[1].Id, 7);
  EXPECT_EQ(orgs.Find(31)->Name, "ab");
  // One member id instead of 15: the record is read whole before an organisation is added, so 32
  // must not appear.
  EXPECT_FALSE(Send(68, W(32) + I(1) + Bt(2) + "cd"));
  EXPECT_EQ(orgs.Find(32), nullptr) << "a cut record adds nothing";
  FactionTable = nullptr;
  OrgTable = nullptr;
}

}  // namespace

namespace {

// A test may leave the quiz window or the lantern handler open, so the destructor closes whichever
// exists. Both checks are needed, since the event's end message already removes the handler.
class Misc181Test : public ServiceMessageTest {
 protected:
  Misc181Test() {
    SharedConfirmBox = &confirm;
    GameCursor = &cursor;
  }
  ~Misc181Test() override {
    if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
    if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
    GameCursor = nullptr;
    SharedConfirmBox = nullptr;
  }
  Tgk_OKCancelForm confirm;
  Tgk_Cursor cursor;
};

TEST_F(Misc181Test, PairedPracticeAsksAKnownPartnerAndAnswers) {
  Send(181, Bt(1) + I(12345));  // unknown: nothing
  EXPECT_FALSE(confirm.Visible);
  Send(181, Bt(1) + I(kFriendId));
  // The partner's id is kept twice: as the command's target and as the tag from which the box's
  // answer is addressed.
  EXPECT_EQ(command.TargetId, kFriendId);
  EXPECT_EQ(confirm.AnswerTag, kFriendId);
  Drain();
  confirm.CancelClick();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 5), I(kFriendId) + Bt(2));
  Send(181, Bt(3) + I(kFriendId));
  EXPECT_EQ(LastNotice(), "friend不愿意与你一起练习合击武功");
  // Message 2 starts the practice, with cursor mode 78 and work running; message 5 ends it, with
  // mode 66 and the resting notice.
  Send(181, Bt(2));
  EXPECT_EQ(cursor.Mode, 78);
  EXPECT_EQ(scene.WorkRunning, 1);
  Send(181, Bt(5) + Bt(1));
  EXPECT_EQ(cursor.Mode, 66);
  EXPECT_EQ(LastNotice(), "休息中...");
}

TEST_F(Misc181Test, TheLanternRiddleEventRunsThroughItsHandler) {
  Send(181, Bt(19) + W(5));  // no handler yet: nothing
  Send(181, Bt(17));
  ASSERT_NE(LanternRiddles, nullptr);
  // Question numbers are listed from lantern 1 on: 0 marks lantern 1 as already answered, and
  // lantern 2 gets question 5.
  Send(181, Bt(19) + W(0) + W(5));
  Send(181, Bt(20) + Bt(3) + Bt(4));
  // Lantern 3 is given question 77 and becomes available; lantern 4, named beside it in the
  // message before, stays closed.
  Send(181, Bt(21) + Bt(3) + W(77));
  EXPECT_EQ(LanternRiddles->Lantern(1).RiddleText, "已被答过！");
  EXPECT_EQ(LanternRiddles->Lantern(2).QuestionNumber, 5);
  EXPECT_EQ(LanternRiddles->Lantern(3).Available, 1);
  EXPECT_EQ(LanternRiddles->Lantern(3).QuestionNumber, 77);
  EXPECT_EQ(LanternRiddles->Lantern(4).Available, 0);
  // A riddle opens only for the lantern asked about; without the riddle
  // file it is given up at once (148/16, the lantern, 0).
  LanternRiddles->CurrentLantern = 4;
  Drain();
  Send(181, Bt(22) + Bt(3) + Bt(1));
  EXPECT_TRUE(Drain().empty());
  Send(181, Bt(22) + Bt(4) + Bt(1));
  EXPECT_FALSE(StitchQuizWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(148) + Bt(16) + Bt(4) + Bt(0)});
  Send(181, Bt(18));
  EXPECT_EQ(LanternRiddles, nullptr);
}

// The sender's index in WarParticipants also finds the title, so both are set at 3. The line is
// the table's tag, the title and the text, and the character's own name is left out.
TEST_F(ServiceMessageTest, WarMapChatLinesNameTheParticipants) {
  Tgk_Man& sender = Man(kFriendId);
  sender.SetName("friend");
  Own().MapNumber = 17020;
  stage.WarParticipants[3] = kFriendId;
  stage.WarTableTag = "少林 ";
  stage.WarParticipantTitles[3] = "护法";
  Send(4, Bt(1) + I(kFriendId) + Bt(0) + "hi");
  ASSERT_FALSE(log.Rows.empty());
  EXPECT_EQ(log.Rows.back().Text, "少林 护法: hi");
  EXPECT_EQ(log.Rows.back().Kind, 6);
  // Elsewhere, or for someone not in the table, the normal line.
  stage.WarParticipants[3] = 0;
  Send(4, Bt(1) + I(kFriendId) + Bt(0) + "ho");
  EXPECT_EQ(log.Rows.back().Text, "<全>friend: ho");
}

}  // namespace

namespace {

// The handlers compare the ids in a message with stage.OwnId, so it is set before anything is
// sent.
class LoveActionTest : public ServiceMessageTest {
 protected:
  LoveActionTest() {
    stage.OwnId = kOwnId;
    GameCursor = &cursor;
    SharedConfirmBox = &confirm;
  }
  ~LoveActionTest() override {
    SharedConfirmBox = nullptr;
    GameCursor = nullptr;
  }
  Tgk_Cursor cursor;
  Tgk_OKCancelForm confirm;
};

TEST_F(LoveActionTest, AnsweredRequestsPairAndTheListShowsHeartsAndParts) {
  Tgk_Man& spouse = Man(kFriendId);
  // The 1 at the end is an acceptance. Both characters then point at each other, so ending the
  // pair has to clear both sides.
  Send(190, Bt(12) + I(kFriendId) + Bt(1));
  EXPECT_EQ(cursor.Mode, 54);
  EXPECT_EQ(Own().LovePartner, kFriendId);
  EXPECT_EQ(spouse.LovePartner, kOwnId);
  // Each entry is two ids and a state. State 1 puts up the hearts and state 2 sets the cursor's
  // hold; state 3, sent next, ends the pair and takes both back.
  Send(190, Bt(15) + I(kFriendId) + I(kOwnId) + Bt(1) + I(kFriendId) + I(kOwnId) + Bt(2));
  EXPECT_EQ(spouse.ShowsHearts, 1);
  EXPECT_EQ(cursor.LoveHold, 1);
  Send(190, Bt(15) + I(kFriendId) + I(kOwnId) + Bt(3));
  EXPECT_EQ(cursor.LoveHold, 0);
  EXPECT_EQ(spouse.LovePartner, 0);
  EXPECT_EQ(spouse.ShowsHearts, 0);
  // In a carriage the list changes nothing.
  Own().CarriageId = 5;
  Send(190, Bt(15) + I(kFriendId) + I(kOwnId) + Bt(1));
  EXPECT_EQ(spouse.ShowsHearts, 0);
  // A love request in a carriage is refused at once.
  Drain();
  Send(190, Bt(11) + I(kFriendId));
  EXPECT_EQ(LastNotice(), "friend邀你恩爱，但你在马车上");
  EXPECT_EQ(Drain().size(), 1u);
  Own().CarriageId = 0;
}

}  // namespace

namespace {

// The captain's steering round: boarding at sea, a click on the sea sends
// the course (156, 16), the server's move (186, 27) sets the ship sailing
// and the frames move it.
TEST_F(ShipMessageTest, TheCaptainSteersAndTheServersMoveSailsTheShip) {
  scene.MapNumber = 9801;
  scene.SceneKind = 0;
  // The cursor point becomes the ship's starting place, so the course below runs from (5000,
  // 5000).
  cursor.MapX = 5000;
  cursor.MapY = 5000;
  Send(186, Bt(30) + I(kOwnId) + Bt(1) + Name("Own") + "");
  ASSERT_NE(SeaShips, nullptr);
  ASSERT_NE(SeaShips->OwnShip, nullptr);
  Drain();
  SeaShips->SteerOwnShip(5600, 5000);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The course goes from (5000, 5000) to (5600, 5000), straight along X, which is sent as
  // direction 90 together with the target.
  EXPECT_EQ(sent[0], Bt(156) + Bt(16) + W(90) + W(5600) + W(5000) + Bt(6));
  // Speeds are sent with 30000 added so that an unsigned field can hold negative ones: 30040 is 40
  // and 30000 is 0. The present position and the destination follow.
  Send(186, Bt(27) + I(kOwnId) + W(30040) + W(30000) + W(0) + W(5000) + W(5000) + W(5600) + W(5000) + Bt(6));
  const TMir_Boat& ship = *SeaShips->OwnShip;
  EXPECT_EQ(ship.State, TMir_Boat::Moving);
  EXPECT_EQ(ship.VelX, 40);
  // Movement depends on FrameNow, so the clock is moved by hand. Five steps of 20 carry the ship
  // from 5000 to 5005, while Y stays because its speed is 0.
  for (int frame = 0; frame < 5; ++frame) {
    FrameNow += 20;
    SeaShips->Update();
  }
  EXPECT_EQ(ship.X, 5005);
  EXPECT_EQ(ship.Y, 5000);
  EXPECT_EQ(Own().X, 5005);  // the captain sails with the ship
  // A move cut short is dropped.
  EXPECT_FALSE(Send(186, Bt(27) + I(kOwnId) + W(30040)));
}

}  // namespace

namespace {

// Message 7 places character 7000, whose ship has the same id. On map 9801 the ship keeps its
// place and course; on 9857 its position, finer position and destination all take the new point.
// Were the destination left at 5900, the ship would sail off again.
TEST_F(ShipMessageTest, OnTheSeaBaseAPlacedCaptainsShipGoesWithHim) {
  scene.SceneKind = 0;
  Send(186, Bt(60) + InView(7000, 5200, 5400) + InView(kOwnId, 5300, 5500));
  ASSERT_NE(Ship(7000), nullptr);
  const struct {
    uint16_t map;
    int32_t x;
    int32_t destX;  // the place it heads for: the new one, so it stays there
  } cases[] = {{9801, 5200, 5900}, {9857, 4800, 4800}};
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    // Set again for each map, so that one case does not start from where the other left the ship.
    Ship(7000)->X = Ship(7000)->SubX = 5200;
    Ship(7000)->DestX = 5900;
    Ship(7000)->DestY = 5950;
    Send(7, I(7000) + W(4800) + W(4900) + Bt(2));
    EXPECT_EQ(Ship(7000)->X, c.x) << c.map;
    EXPECT_EQ(Ship(7000)->SubX, c.x) << c.map;
    EXPECT_EQ(Ship(7000)->DestX, c.destX) << c.map;
  }
  EXPECT_EQ(Ship(7000)->SubY, 4900);
  EXPECT_EQ(Ship(7000)->DestY, 4900);
}

}  // namespace
