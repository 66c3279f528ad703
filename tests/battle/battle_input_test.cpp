// The battle screen's keyboard and mouse: command hot keys with their
// refusals, the function-key art hot keys, the leave keys, the staff and
// test keys, the target-id entry and the double click on the own follower.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_art_lists.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_input.h"
#include "battle_fixture.h"
#include "chars/gk_manmanager.h"
#include "features/events/dov_warkind19form.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_wugonform.h"
#include "windows/vy_mercenaryform.h"

namespace {

// Windows key code of Ctrl. It goes through KeyDown and KeyUp like a letter, so the tests press
// and release it themselves.
constexpr uint16_t kCtrl = 17;

// Drives the screen's key and mouse handlers directly and reads the outcome from the fight, the
// notice log and the queued messages. The art hot-key tables are static members that outlive a
// test, so they are copied on entry and put back at the end.
class BattleInputTest : public BattleTest {
 protected:
  BattleInputTest() {
    roster.AddMan(kOwnId);
    savedHotKeys_ = Tgk_WugonForm::WeaponHotKeys;
    savedUltimate_ = Tgk_WugonForm::UltimateHotKeys;
  }
  // Runs before the base destructor frees the last fight. The window pointers must be cleared here
  // because tests aim them at forms on their own stack, which are gone once the test body returns.
  // The id lists and the game-master mode are globals too and would change the next test's
  // refusals.
  ~BattleInputTest() override {
    Tgk_WugonForm::WeaponHotKeys = savedHotKeys_;
    Tgk_WugonForm::UltimateHotKeys = savedUltimate_;
    BattleTestCharacterIds.clear();
    BattleStaffCharacterIds.clear();
    GameMasterMode = 0;
    WarKindWindow = nullptr;
    SharedTextPrompt = nullptr;
    MercenaryWindow = nullptr;
  }
  // A fight whose own fighter is ready for a command: full gauge, idle, the
  // top-level command list open.
  TBX_Fight& Ready(uint8_t kind = 3) {
    // Loops that call this again first delete CurrentFight and null it, because the base
    // destructor frees only the last fight.
    TBX_Fight& f = Start(kind);
    f.GridExtent = 30;
    // Both bounds are inclusive, which gives 31 by 31 walkable cells. The fighter at (10, 10) with
    // range 2 therefore has free ground on every side.
    for (int32_t r = 0; r <= 30; ++r)
      for (int32_t c = 0; c <= 30; ++c) f.Walk(r, c).Walkable = 1;
    Human& own = f.Own();
    own.Row = own.Column = 10;
    own.Range = 2;
    // 35 is the full gauge; at 34 a command is refused.
    own.Gauge = 35;
    f.CommandState.CommandMenuOpen = 1;
    f.CommandState.CommandMenuLevel = 1;
    role.Essence = role.EssenceMax = role.Spirit = role.SpiritMax = 100;
    return f;
  }
  // Ctrl goes down before the letter, since a letter without it issues no command. The last
  // release clears CtrlHeld, so a later bare KeyDown is not taken as a Ctrl combination.
  void CtrlKey(uint16_t key) {
    screen.KeyDown(kCtrl, 0);
    screen.KeyDown(key, 0);
    screen.KeyUp(key);
    screen.KeyUp(kCtrl);
  }
  // Hands out the notices so far and empties the log, so each call shows only what was added since
  // the one before. Some tests call it just to discard notices.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
  // Rows are indexed by WeaponGroupIndex, columns by function key counted from F1.
  std::array<std::array<uint16_t, 50>, 51> savedHotKeys_{};
  std::array<uint16_t, 50> savedUltimate_{};
};

TEST_F(BattleInputTest, TheHotKeyTableNamesNineteenLettersAndNothingElse) {
  // Letters and commands pair up by position: R is at index 7 and gives 9, F at index 13 gives 27.
  // The numbers have gaps, so a letter's position is not its command.
  const std::string letters = "WASTPMGREDIJHFZXCVL";
  const std::vector<int> commands = {1, 2, 3, 4, 5, 6, 7, 9, 10, 16, 17, 18, 19, 27, 30, 31, 32, 33, 34};
  for (size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(BattleHotkeyCommand(letters[i]), commands[i]) << letters[i];
  // These are the seven letters left of the alphabet, plus a digit.
  for (char other : std::string("BKNOQUY0")) EXPECT_EQ(BattleHotkeyCommand(other), 0) << other;
  // 112 is the key code of F1 and also the character code of a lowercase p, so the table must
  // match capitals only.
  EXPECT_EQ(BattleHotkeyCommand(112), 0);
}

TEST_F(BattleInputTest, CtrlWWithAFullGaugeChoosesTheMoveAndWAloneDoesNothing) {
  TBX_Fight& f = Ready();
  screen.KeyDown('W', 0);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  CtrlKey('W');
  EXPECT_EQ(f.CommandState.ChosenCommand, 1);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 1);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 0) << "the move was issued";
  EXPECT_EQ(f.CtrlHeld, 0);
}

// Each case spoils one condition of a ready fighter, so the refusal can come only from that
// condition.
TEST_F(BattleInputTest, HotKeysAreRefusedUnlessTheFighterIsReady) {
  struct Case {
    const char* what;
    std::function<void(TBX_Fight&)> set;
  };
  const std::vector<Case> cases = {
      {"watching", [](TBX_Fight& f) { f.ViewMode = 6; }},
      {"gauge not full", [](TBX_Fight& f) { f.Own().Gauge = 34; }},
      {"acting", [](TBX_Fight& f) { f.Own().ActionCode = 2; }},
      {"sub-menu level", [](TBX_Fight& f) { f.CommandState.CommandMenuLevel = 2; }},
      {"sub-window open", [](TBX_Fight& f) { f.CommandState.OwnActionMode() = 13; }},
      {"siege engine, attack", [](TBX_Fight& f) { f.Own().SiegeRole = 1; }},
      {"kind 19, guard", [](TBX_Fight& f) { f.BattleKind = 19; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Ready();
    c.set(f);
    // The std::string makes this a comparison of text; two plain char pointers would compare
    // addresses.
    CtrlKey(c.what == std::string("kind 19, guard") ? 'R' : 'A');
    EXPECT_EQ(f.CommandState.ChosenCommand, 0);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

// Game-master mode and the listed id are both set so that the target-id step could run. An
// unchanged filter then proves that the key was stopped earlier.
TEST_F(BattleInputTest, OnMap2807TheRestAndFleeKeysEndAtOnceEvenBeforeTheTargetIdStep) {
  GameMasterMode = 1;
  BattleTestCharacterIds = {kOwnId};
  Tgk_TextInputForm prompt;
  SharedTextPrompt = &prompt;
  TBX_Fight& f = Ready();
  scene.MapNumber = 2807;
  // Ctrl itself is a key of the target-id step; the letter that follows
  // opens the test.
  screen.KeyDown(kCtrl, 0);
  // The value 1 means an id is awaited. It is set after the Ctrl press, which would otherwise read
  // the entry itself.
  f.TargetIdFilter = 1;
  prompt.TextEditor->SetText("t55");
  screen.KeyDown('T', 0);
  EXPECT_EQ(f.TargetIdFilter, 1) << "no target-id step";
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  // A key that names no command goes on to the target-id step.
  screen.KeyDown('B', 0);
  EXPECT_EQ(f.TargetIdFilter, 55);
}

// The block applies only to letters in the hot-key table: A brings the notice, while B has no
// command and stays silent.
TEST_F(BattleInputTest, APreparedArtBlocksEveryMappedLetterWithOneNotice) {
  TBX_Fight& f = Ready();
  f.Own().PreparedArtId = 1201;
  CtrlKey('A');
  EXPECT_EQ(Notices(), std::vector<std::string>{"此状态下无法使用热键"});
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  CtrlKey('B');
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleInputTest, TheUltimateAndSeatKeysNeedTheirArtAndSeat) {
  TBX_Fight& f = Ready();
  CtrlKey('F');
  EXPECT_EQ(f.CommandState.ChosenCommand, 0) << "no art of 5500..5529";
  CtrlKey('Z');
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
}

TEST_F(BattleInputTest, KindFifteenAndSiegeEnginesEndBeforeTheTargetIdStep) {
  GameMasterMode = 1;
  BattleTestCharacterIds = {kOwnId};
  Tgk_TextInputForm prompt;
  SharedTextPrompt = &prompt;
  // Each pair tests one condition alone: kind 15 with SiegeRole 0, then the ordinary kind 3 with
  // SiegeRole 2.
  for (const auto& [kind, siege] : {std::pair{15, 0}, {3, 2}}) {
    SCOPED_TRACE(kind);
    TBX_Fight& f = Ready(static_cast<uint8_t>(kind));
    f.Own().SiegeRole = static_cast<uint8_t>(siege);
    f.TargetIdFilter = 1;
    prompt.TextEditor->SetText("b77");
    // The filter is already 1 when Ctrl goes down, so both Ctrl and B must be stopped before the
    // step. If either got through, the text b77 would turn the filter into 77.
    CtrlKey('B');
    EXPECT_EQ(f.TargetIdFilter, 1);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleInputTest, InKind19TheWarKeysGoToTheWarScreenAndCtrlZEndsWithoutACommand) {
  Tdov_Warkind_19_Form war;
  WarKindWindow = &war;
  TBX_Fight& f = Ready(19);
  CtrlKey('S');
  EXPECT_EQ(war.LastBattleKey, 'S');
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  // Cleared so that the S from before cannot be mistaken for a key passed on by Ctrl+Z.
  war.LastBattleKey = 0;
  CtrlKey('Z');
  EXPECT_EQ(war.LastBattleKey, 0);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  CtrlKey('W');
  EXPECT_EQ(war.LastBattleKey, 'W') << "W goes to the war screen too";
}

TEST_F(BattleInputTest, TheTargetIdEntryIsForListedTestCharactersUnderGameMasterMode) {
  Tgk_TextInputForm prompt;
  SharedTextPrompt = &prompt;
  TBX_Fight& f = Ready();
  f.Own().Gauge = 0;  // no command: only the target-id step runs
  BattleTestCharacterIds = {kOwnId};
  CtrlKey('Z');
  EXPECT_EQ(f.TargetIdFilter, 0) << "without game-master mode no id is a test character";
  GameMasterMode = 1;
  // Ctrl is deliberately not released here: the zero in CtrlHeld below comes from the target-id
  // step itself.
  screen.KeyDown(kCtrl, 0);
  screen.KeyDown('Z', 0);
  EXPECT_EQ(f.TargetIdFilter, 1);
  EXPECT_EQ(f.CtrlHeld, 0);
  EXPECT_EQ(prompt.Prompt, "输入目标者ID");
  struct Case {
    const char* text;
    int32_t filter;
    bool notice;
  };
  // One leading letter is dropped, so z1234 gives 1234, and 77 is taken as it is. Empty text or a
  // stray letter among the digits gives the notice and leaves the filter at 1, still waiting for
  // an id.
  for (const Case& c : {Case{"z1234", 1234, false}, Case{"", 1, true}, Case{"z12a", 1, true}, Case{"77", 77, false}}) {
    SCOPED_TRACE(c.text);
    f.TargetIdFilter = 1;
    prompt.TextEditor->SetText(c.text);
    // The key only triggers the reading; the id comes from the editor's text, not from the letter
    // Q.
    screen.KeyDown('Q', 0);
    EXPECT_EQ(f.TargetIdFilter, c.filter);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{"输入ID不正确"} : std::vector<std::string>{});
  }
}

TEST_F(BattleInputTest, AttackArtHotKeysReadTheWeaponClassTableAndHoldPressesUntilTheAnswer) {
  TBX_Fight& f = Ready();
  screen.UseAttackArtHotkey(114);  // Ctrl+F3
  EXPECT_EQ(Notices(), std::vector<std::string>{"无此武功热键"});
  EXPECT_TRUE(Drain().empty());
  // F3 is key 114, and 114 - 112 = 2 picks the column. The row is that of weapon item 0.
  Tgk_WugonForm::WeaponHotKeys[WeaponGroupIndex(0)][2] = 1201;
  screen.UseAttackArtHotkey(114);
  const std::vector<std::string> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(notices[0].rfind("选用", 0), 0u);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The message carries its type 97 first and the weapon class row second.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 97);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), WeaponGroupIndex(0));
  EXPECT_EQ(f.PendingAttackArt, 1);
  // The field takes no press until the server's answer issues the attack.
  f.PointerDown = 0;
  screen.MouseDown(400, 300, 0);
  EXPECT_EQ(f.PointerDown, 0);
  // Refusals without a notice.
  f.PendingAttackArt = 0;
  for (uint8_t kind : {9, 19}) {
    f.BattleKind = kind;
    screen.UseAttackArtHotkey(114);
    EXPECT_EQ(f.PendingAttackArt, 0);
  }
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleInputTest, AltF1AndThePanelsFirstKindResolveTheSameUltimateSlot) {
  TBX_Fight& f = Ready();
  screen.UseMartialArtHotkey(112, 0);
  EXPECT_TRUE(Notices().empty()) << "no ultimate art known: refused silently";
  // Knowing one ultimate art lifts the silent refusal; from here on an unusable slot is reported
  // with a notice.
  role.MartialArts[0].ArtId = 5500;
  Tgk_WugonForm::UltimateHotKeys[0] = 5500;
  Tgk_WugonForm::UltimateHotKeys[1] = 5501;  // needs a sword (class 12)
  // A function key counts from 112 and a panel kind from 1, so key 112 and kind 1 both reach slot
  // 0. Kind 2 reaches slot 1, whose art the fighter has no sword for.
  for (const auto& [key, kind] : {std::pair{112, 0}, {0, 1}}) {
    f.PendingUltimateArt = 0;
    screen.UseMartialArtHotkey(static_cast<uint16_t>(key), kind);
    EXPECT_EQ(f.PendingUltimateArt, 1);
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 97);
    // The art id is sent low byte first: 5500 arrives as 124 and 21, and 124 + 21 * 256 = 5500.
    EXPECT_EQ(static_cast<uint8_t>(sent[0][2]) | static_cast<uint8_t>(sent[0][3]) << 8, 5500);
    Notices();
  }
  f.PendingUltimateArt = 0;
  screen.UseMartialArtHotkey(0, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无此武功热键"});
  EXPECT_EQ(f.PendingUltimateArt, 0);
}

TEST_F(BattleInputTest, AnyKeyAfterTheResultAsksToLeaveExceptInKind14AndF11OnlyForWatchers) {
  for (uint8_t kind : {3, 14}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Ready(kind);
    f.ResultCode = 22;
    // Q names no command and Ctrl is up, so the request to leave can come only from the result
    // code.
    screen.KeyDown('Q', 0);
    EXPECT_EQ(f.LeaveRequested, kind == 14 ? 0 : 1);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  TBX_Fight& f = Ready();
  // 122 is F11. For a fighter who takes part it does nothing; ViewMode 6 makes the client a
  // watcher.
  screen.KeyDown(122, 0);
  EXPECT_EQ(f.ResultCode, 0);
  f.ViewMode = 6;
  screen.KeyDown(122, 0);
  EXPECT_NE(f.ResultCode, 0) << "the watcher left: the judgement took the fight as ended";
}

TEST_F(BattleInputTest, StaffKeysNeedGameMasterModeAndAListedId) {
  TBX_Fight& f = Ready();
  f.Own().Gauge = 0;
  // 45 is the Insert key and 19 is Pause.
  screen.KeyDown(45, 0);
  screen.KeyDown(19, 0);
  EXPECT_EQ(f.NpcHold, 0);
  EXPECT_TRUE(Drain().empty());
  BattleStaffCharacterIds = {kOwnId};
  screen.KeyDown(19, 0);
  EXPECT_EQ(f.NpcHold, 0) << "the list alone is not enough";
  GameMasterMode = 1;
  screen.KeyDown(19, 0);
  // Pause toggles the hold, so a second press releases the NPCs again.
  EXPECT_EQ(f.NpcHold, 1);
  screen.KeyDown(19, 0);
  EXPECT_EQ(f.NpcHold, 0);
  // A special game-master character is a staff character as well.
  BattleStaffCharacterIds.clear();
  // The list is empty at this point, so only the id itself can make this character staff.
  f.Own().CharId = 1069;
  screen.KeyDown(19, 0);
  EXPECT_EQ(f.NpcHold, 1);
  screen.KeyDown(19, 0);
  f.Own().CharId = kOwnId;
  BattleStaffCharacterIds = {kOwnId};
  screen.KeyDown(45, 0);
  const std::vector<int> types = SentTypes();
  ASSERT_FALSE(types.empty());
  // Only the last type is compared, because the queue has not been emptied since the earlier Pause
  // presses.
  EXPECT_EQ(types.back(), 245);
}

TEST_F(BattleInputTest, ArrowsAndCtrlFollowTheirKeysAndCtrlOverATargetMarksContinuousAction) {
  TBX_Fight& f = Ready();
  // Pointers to members let one loop check that each arrow sets its own scroll flag while held and
  // clears it on release.
  for (const auto& [key, flag] : {std::pair<uint16_t, uint8_t TBX_Fight::*>{37, &TBX_Fight::ScrollLeft},
                                  {38, &TBX_Fight::ScrollUp},
                                  {39, &TBX_Fight::ScrollRight},
                                  {40, &TBX_Fight::ScrollDown}}) {
    screen.KeyDown(key, 0);
    EXPECT_EQ(f.*flag, 1) << key;
    screen.KeyUp(key);
    EXPECT_EQ(f.*flag, 0) << key;
  }
  // The pointer must rest on a cell with a target mark for Ctrl to set CtrlMark; releasing Ctrl
  // clears both flags.
  f.HoverRow = 5;
  f.HoverColumn = 6;
  f.Cell(5, 6).TargetMark = 1;
  screen.KeyDown(kCtrl, 0);
  EXPECT_EQ(f.CtrlHeld, 1);
  EXPECT_EQ(f.CtrlMark, 1);
  screen.KeyUp(kCtrl);
  EXPECT_EQ(f.CtrlHeld, 0);
  EXPECT_EQ(f.CtrlMark, 0);
}

TEST_F(BattleInputTest, TheHotKeyStepsRunInTheirOrder) {
  // Each step may end the keys of its case; what is left is issued.
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t map;
    uint8_t siege;
    bool ultimate;  // the role knows an art of 5500..5529
    char letter;
    int32_t chosen;
  };
  // Rows differ from a neighbour in one condition where possible. R gives 9 on map 1000 but 0 on
  // map 2807, and F with a known art gives 27 but 0 once SiegeRole is 1.
  const Case cases[] = {
      {"map 2807 keeps the attack", 3, 2807, 0, false, 'A', 2},
      {"map 2807 ends rest", 3, 2807, 0, false, 'R', 0},
      {"map 2807 ends healing", 3, 2807, 0, false, 'M', 0},
      {"elsewhere rest", 3, 1000, 0, false, 'R', 9},
      {"kind 15 attack", 15, 1000, 0, false, 'A', 2},
      {"kind 15 hidden weapon", 15, 1000, 0, false, 'T', 4},
      {"kind 15 flight", 15, 1000, 0, false, 'E', 10},
      {"kind 15 guard", 15, 1000, 0, false, 'G', 0},
      {"siege engine moves", 3, 1000, 2, false, 'W', 1},
      {"siege engine flees", 3, 1000, 1, false, 'E', 10},
      {"siege engine rests not", 3, 1000, 1, false, 'R', 0},
      {"ultimate with its art", 3, 1000, 0, true, 'F', 27},
      {"ultimate without", 3, 1000, 0, false, 'F', 0},
      {"ultimate of a siege engine", 3, 1000, 1, true, 'F', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Ready(c.kind);
    // The map and the known art belong to the scene and the role, which outlive the fight, so each
    // pass sets them anew.
    scene.MapNumber = c.map;
    f.Own().SiegeRole = c.siege;
    role.MartialArts[0].ArtId = c.ultimate ? 5500 : 0;
    CtrlKey(c.letter);
    EXPECT_EQ(f.CommandState.ChosenCommand, c.chosen);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  scene.MapNumber = 0;
  role.MartialArts[0].ArtId = 0;
}

TEST_F(BattleInputTest, CtrlWithALoadedMusketDropsTheContinuousMarkAndWhileReloadingTheMarks) {
  struct Case {
    const char* what;
    uint16_t weapon;
    int32_t id;
    bool timer, reloading;
    uint8_t ctrlMark, marksLeft;
  };
  // A started timer means the musket is reloading. The fourth case asks for reloading without a
  // timer, so nothing is started and the weapon acts like any other.
  const Case cases[] = {
      {"no musket", 1201, kOwnId, true, true, 1, 1},
      {"musket, loaded", 14901, kOwnId, true, false, 0, 1},
      {"musket, reloading", 14911, kOwnId, true, true, 0, 0},
      {"musket without a timer", 14905, kOwnId, false, true, 1, 1},
      {"another character's fighter", 14905, kOwnId + 1, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Ready();
    Human& own = f.Own();
    own.CharId = c.id;
    own.WeaponItemId = c.weapon;
    if (c.timer) {
      own.ActionTimer = f.NewKTimer();
      if (c.reloading) f.TimerOf(own.ActionTimer)->Start();
    }
    f.HoverRow = 5;
    f.HoverColumn = 6;
    f.Cell(5, 6).TargetMark = 1;
    // This cell is not under the pointer; it shows that reloading clears marks beyond the hovered
    // cell.
    f.Cell(7, 8).AreaMark = 1;
    screen.KeyDown(kCtrl, 0);
    EXPECT_EQ(f.CtrlHeld, 1);
    EXPECT_EQ(f.CtrlMark, c.ctrlMark);
    EXPECT_EQ(f.Cell(5, 6).TargetMark, c.marksLeft);
    EXPECT_EQ(f.Cell(7, 8).AreaMark, c.marksLeft);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleInputTest, ArtHotKeysAreRefusedSilentlyWhileTheFighterIsBusy) {
  // Both tables hold usable arts throughout, so a refusal below can come only from the state a
  // case sets.
  Tgk_WugonForm::WeaponHotKeys[WeaponGroupIndex(0)][0] = 1201;
  role.MartialArts[0].ArtId = 5500;
  Tgk_WugonForm::UltimateHotKeys[0] = 5500;
  struct Case {
    const char* what;
    std::function<void(TBX_Fight&)> set;
  };
  const std::vector<Case> cases = {
      {"equipment open", [](TBX_Fight& f) { f.CommandState.OwnActionMode() = 12; }},
      {"attributes open", [](TBX_Fight& f) { f.CommandState.OwnActionMode() = 15; }},
      {"acting", [](TBX_Fight& f) { f.Own().ActionCode = 3; }},
      {"kind 9", [](TBX_Fight& f) { f.BattleKind = 9; }},
      {"siege engine", [](TBX_Fight& f) { f.Own().SiegeRole = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Ready();
    c.set(f);
    screen.UseAttackArtHotkey(112);
    screen.UseMartialArtHotkey(112, 0);
    screen.UseMartialArtHotkey(0, 3);
    EXPECT_EQ(f.PendingAttackArt, 0);
    EXPECT_EQ(f.PendingUltimateArt, 0);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(Notices().empty());
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  // Ready again: both keys go out.
  TBX_Fight& f = Ready();
  screen.UseAttackArtHotkey(112);
  screen.UseMartialArtHotkey(112, 0);
  EXPECT_EQ(f.PendingAttackArt, 1);
  EXPECT_EQ(f.PendingUltimateArt, 1);
  // One message for each key: an attack art still waiting for its answer does not hold back the
  // ultimate art.
  EXPECT_EQ(Drain().size(), 2u);
}

// After the key, the pending flag blocks mouse presses. The refresh then clears the flag, issues
// command 3 for an attack art or 27 for an ultimate one, and lets presses through again.
TEST_F(BattleInputTest, TheServersAnswerToAnArtHotKeyIssuesItsCommandAndFreesThePresses) {
  Tgk_WugonForm::WeaponHotKeys[WeaponGroupIndex(0)][2] = 1201;
  role.MartialArts[0].ArtId = 5500;
  Tgk_WugonForm::UltimateHotKeys[0] = 5500;
  struct Case {
    const char* what;
    std::function<void(TBX&)> key;
    uint8_t TBX_Fight::*pending;
    int32_t command;
  };
  const std::vector<Case> cases = {
      {"Ctrl+F3", [](TBX& s) { s.UseAttackArtHotkey(114); }, &TBX_Fight::PendingAttackArt, 3},
      {"Alt+F1", [](TBX& s) { s.UseMartialArtHotkey(112, 0); }, &TBX_Fight::PendingUltimateArt, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Ready();
    // An arbitrary marker, so that its replacement by the issued command can be seen.
    f.Own().PreparedArtId = 77;
    c.key(screen);
    ASSERT_EQ(f.*c.pending, 1);
    screen.MouseDown(400, 300, 0);
    EXPECT_EQ(f.PointerDown, 0);
    // The answer refreshes the own role and with it the fight's art lists.
    RefreshBattleEquipEffects(f);
    EXPECT_EQ(f.*c.pending, 0);
    EXPECT_EQ(f.CommandState.ChosenCommand, c.command);
    EXPECT_NE(f.Own().PreparedArtId, 77) << "the prepared art was dropped";
    screen.MouseDown(400, 300, 0);
    EXPECT_EQ(f.PointerDown, 1);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleInputTest, ADoubleClickOnTheOwnFollowerOpensTheMercenaryList) {
  TBX_Fight& f = Ready();
  Tvy_MercenaryForm mercenary;
  // Its list window belongs to the window manager, which this test has not.
  std::unique_ptr<Tvy_ListForm> chooser(mercenary.ModeChooser);
  Tvy_ListForm& list = *chooser;
  MercenaryWindow = &mercenary;
  Human& follower = Npc(3, 43001, 1);
  follower.Row = 12;
  follower.Column = 13;
  f.HoverRow = 12;
  f.HoverColumn = 13;
  screen.DblClick();
  EXPECT_TRUE(Drain().empty()) << "no follower slot";
  // FollowerSlot is an index into the NPC table and must match the slot given to Npc above.
  f.Own().FollowerSlot = 3;
  f.HoverColumn = 14;
  screen.DblClick();
  EXPECT_TRUE(Drain().empty()) << "another cell";
  f.HoverColumn = 13;
  screen.DblClick();
  EXPECT_EQ(list.Visible, 1);
  // The double click opens the list and sends exactly one message; the two refused clicks sent
  // none.
  EXPECT_EQ(Drain().size(), 1u);
}

}  // namespace
