// The effects that hand the player to a fight or a game, the fight request
// and the battle set-up, the hosted games' end, and the scene's callbacks
// and speech script.
#include <gtest/gtest.h>

#include "building_files.h"
#include "chars/gk_player.h"

#include <array>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "res/item_table.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/events/mir_stitchqa.h"
#include "platform/cursors.h"
#include "ui/gk_editor.h"
#include "windows/gk_sysbutton.h"
#include "windows/mir_drillwugon.h"
#include "features/housing/tev_kdraw.h"
#include "world/map/gk_mapctrl.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "games/bird.h"
#include "platform/audio.h"
#include "res/soundform.h"
#include "games/cbee.h"
#include "games/cfruit.h"
#include "games/enemyfight.h"
#include "games/flystone.h"
#include "games/hitlight.h"
#include "games/hob_fastblade.h"
#include "games/mini_game.h"
#include "games/tev_drinkwine.h"
#include "games/tz_flapfly.h"
#include "games/vy_carvebee.h"
#include "games/vy_magicball.h"
#include "games/vrn_dicehandle.h"
#include "games/vrn_firetoadhandle.h"
#include "platform/surface.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/map/event_scene_fixture.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"
#include "world/npc_services.h"
#include "world/school_texts.h"
#include "event_files.h"
#include "mrg_writer.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"

namespace {

// Builds the byte string a sent message is compared with. Casting through uint8_t turns values
// from 128 to 255 into a single byte whatever the sign of char, so 138 becomes the byte 0x8A. A
// zero stays in the string, because std::string counts its length rather than stopping at a null.
std::string FightBytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

// Swaps the globals BattleScreen and KFData for members of the fixture, so a test can read the
// battle request from battle and meets only the two art names entered here. The old pointers are
// kept and put back by the destructor.
class FightEffectTest : public EventSceneTest {
 protected:
  FightEffectTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    savedKf = KFData;
    // Refusal notices quote these names, so a case with art 3202 or 1103 expects exactly this text
    // in front of the reason.
    kf.Names.push_back({3202, "玉女剑法"});
    kf.Names.push_back({1103, "基本拳法"});
    KFData = &kf;
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    // The character's own map number and the scene's are two separate values. Both start at 1000,
    // and tests that need another map change one or the other.
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    // The random source is pinned to the highest value below n, so Random(10) gives 9 and results
    // that depend on it repeat from run to run. An n of 0 would wrap to the largest uint32_t.
    GameScene->Random = [](uint32_t n) { return n - 1; };
    ActivityScore = 0;
    // Throws away what the set-up itself sent, so the first Drain of a test returns only messages
    // the test caused.
    Drain();
  }
  // The game goes first, while KFData and BattleScreen still point at the fixture's members, which
  // are destroyed only after this body has run. The study window is a global that a test may leave
  // open, so it is deleted and nulled here for the next test.
  ~FightEffectTest() override {
    GameScene->ActivityGame.reset();
    delete StudyWugonForm;
    StudyWugonForm = nullptr;
    KFData = savedKf;
    BattleScreen = savedBattle;
    GameMasterMode = 0;
  }
  // Appends at the current count, so a case that wants only its own art sets MartialArtCount to 0
  // beforehand. The level is the second value of the slot and the art number the last.
  void Learn(uint16_t art, uint16_t level) {
    OwnRole->MartialArts[OwnRole->MartialArtCount++] = MartialArtSlot{0, level, 0, art};
  }
  // Queues one effect of the kind and runs it; answers whether it still
  // runs.
  bool Run(uint8_t kind, int32_t code, int32_t tableIndex = 4) {
    // With the queue emptied first, the count of 1 tested at the end can only stand for the effect
    // added here. A refused or finished effect leaves 0.
    GameScene->ClearEffectQueue();
    // AddEffect returns a pointer to the queued entry, which is filled in place. The fields must
    // be set before RunEffect, which acts on them.
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = code;
    e->TableIndex = tableIndex;
    e->EventNumber = 7;
    GameScene->RunEffect();
    return GameScene->EffectCount() == 1;
  }
  // Returns the notices since the last call and empties the log, the counterpart of Drain for
  // on-screen texts. A loop that skips it would see the notices of earlier cases again.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }

  TBX battle;
  TBX* savedBattle = nullptr;
  VRN_KFManager kf;
  VRN_KFManager* savedKf = nullptr;
};

// Covers which selector of an effect opens which activity and why one is refused. The selector is
// not the activity number: 7 opens 6, 5 opens 4, but 12 opens 12. With art 3202, level 45 passes,
// 60 is refused as unsuitable and 20 as too low. Kind 26 with selector 5 starts without art 1103,
// which kind 18 demands. Some refusals come without a notice.
TEST_F(FightEffectTest, ActivitySelectorsCheckSchoolAndArts) {
  const struct {
    uint8_t kind;
    int32_t selector;
    int32_t school;
    uint16_t art, level;
    int32_t activity;  // 0: refused
    const char* notice;
  } cases[] = {
      {18, 7, 32, 3202, 45, 6, nullptr},
      {18, 7, 32, 3202, 60, 0, "玉女剑法等级不符"},
      {18, 7, 32, 3202, 20, 0, "玉女剑法等级不足"},
      {18, 7, 32, 0, 0, 0, "你没有玉女剑法武功"},
      {26, 5, 11, 0, 0, 4, nullptr},
      {18, 5, 11, 0, 0, 0, "你没有基本拳法武功"},
      {18, 5, 11, 1103, 10, 4, nullptr},
      {18, 8, 12, 0, 0, 0, "你不是弟子"},
      {18, 3, 11, 0, 0, 0, nullptr},
      {26, 36, 11, 0, 0, 0, nullptr},
      {18, 50, 11, 0, 0, 0, nullptr},
      {18, 12, 11, 0, 0, 12, nullptr},
  };
  for (const auto& c : cases) {
    // Schools and arts stay on the role between cases, so the count is cleared before this case's
    // art is learned. Otherwise an art left by an earlier case could satisfy the check.
    OwnRole->MartialArtCount = 0;
    OwnRole->SetFactionId(static_cast<uint16_t>(c.school));
    if (c.art != 0) Learn(c.art, c.level);
    // Reset so that the 3 expected below must have been set by this case's own start.
    GameScene->SceneKind = 0;
    const bool running = Run(c.kind, c.selector);
    EXPECT_EQ(running, c.activity != 0) << c.selector;
    if (c.activity != 0) {
      EXPECT_EQ(GameScene->ActivityNumber, c.activity) << c.selector;
      EXPECT_EQ(GameScene->SceneKind, 3);
      ASSERT_NE(GameScene->ActivityGame, nullptr);
      // Ends the game without an evaluation, so the next case starts with no activity running and
      // no reward notice reaches the comparison below.
      GameScene->AbortActivity();
    }
    // The whole list is compared, so an accepted case also proves that no notice appeared, and a
    // refused one that there was exactly one.
    EXPECT_EQ(Notices(), c.notice != nullptr ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.selector;
    Drain();
  }
}

// Follows three activities from their result to the message and the notice. The score 130 comes
// out as 127 in both, so the reward is capped there. In a report the reward pair sits at bytes 5
// and 6, behind a first byte of 110.
TEST_F(FightEffectTest, ActivityEndsTurnScoresIntoRewards) {
  // Activity 7 from kind 18 with 130: reward (5, 127) and its notice.
  OwnRole->SetFactionId(33);
  // Selector 8 with school 33 passes the school check and opens activity 7. School 12 is refused
  // for the same selector in the selector test.
  ASSERT_TRUE(Run(18, 8));
  EXPECT_EQ(GameScene->ActivityNumber, 7);
  Drain();
  ActivityScore = 130;
  GameScene->EndActivity();
  auto sent = Drain();
  // An ASSERT, since the lines below index into the list and would read past its end if a message
  // were missing.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 110);
  EXPECT_EQ(sent[0].substr(5, 2), FightBytes({5, 127}));
  EXPECT_EQ(sent[1], FightBytes({36, 5, 1}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"毒术熟练度加127"});
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_EQ(GameScene->SceneKind, 0);

  // Activity 2 ending 9 s after the last: no reward, the end report.
  FrameNow += 9000;
  GameScene->StartActivity(2);
  Drain();
  ActivityScore = 7;
  GameScene->EndActivity();
  // The pair 138, 19 goes out where a rewarded end sends its 110 report. The closing message 36,
  // 5, 1 is the same in both cases.
  EXPECT_EQ(Drain(), (std::vector<std::string>{FightBytes({138, 19}), FightBytes({36, 5, 1})}));
  EXPECT_TRUE(Notices().empty());

  // Activity 11 fresh: c = 4, k = 2 gives (10, 10).
  FrameNow += 10000;
  GameScene->StartActivity(11);
  // Here the result is placed in the fields of the running game, and ActivityScore is left alone.
  // The fields can be set only after StartActivity, which creates the game object.
  GameScene->ActivityGame->Caught = 4;
  GameScene->ActivityGame->Bonus = 2;
  Drain();
  GameScene->EndActivity();
  sent = Drain();
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(5, 2), FightBytes({10, 10}));
  // The report carries 10 while the notice speaks of 100 points, so the text shows ten times the
  // value that is sent.
  EXPECT_EQ(Notices(), std::vector<std::string>{"基本内功熟练度上升100点"});
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
}

// The quiz of activity 17 is a window the server opens: the activity's end
// and its abort both take it away.
TEST_F(FightEffectTest, TheQuizActivityEndsWithItsWindow) {
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  // The global now points at a local, so it has to be put back before this function returns, or
  // later code would use a dead handler.
  GameMenuHandler = &handler;
  for (const bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "abort" : "end");
    GameScene->StartActivity(17);
    // The test allocates the window but does not delete it. Taking it away is the job of the
    // activity's end or abort, together with the handler's deferred work.
    auto* quiz = new TMir_StitchQA();
    StitchQuizWindow = quiz;
    handler.AddForm(quiz);
    const int32_t forms = handler.FormCount();
    abort ? GameScene->AbortActivity() : GameScene->EndActivity();
    EXPECT_EQ(StitchQuizWindow, nullptr);
    // The removal has two stages. The global pointer is null as soon as the activity is over,
    // while the form count is checked after the deferred work has run, so a caller must not expect
    // the count to drop at once.
    handler.ApplyDeferred();
    EXPECT_EQ(handler.FormCount(), forms - 1);
    Drain();
  }
  GameMenuHandler = savedHandler;
}

// Checks what a starting game hides and changes, what its end restores, and how an action the game
// interrupted is picked up again. The buttons, the editor and the handler are locals put behind
// globals, so the last lines must restore the old pointers before the locals go.
TEST_F(FightEffectTest, AGameTakesTheScreenAndGivesItBack) {
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  GameMenuHandler = &handler;
  std::array<Tgk_SysButton, 6> buttons;
  const auto savedButtons = SideButtons;
  for (size_t i = 0; i < 6; ++i) {
    buttons[i].SetVisible(true);
    SideButtons[i] = &buttons[i];
  }
  Tgk_Editor chat(nullptr);
  Tgk_Editor* savedChat = bar.ChatEditor;
  bar.ChatEditor = &chat;
  // Both log values start different from what the game is expected to set, 3 against 1 and 1
  // against 0, so the checks below cannot pass by accident.
  log.Mode = 3;
  log.PanelFlag = 1;
  GameScene->StartActivity(2);
  for (const auto& b : buttons) EXPECT_EQ(b.Visible, 0);
  EXPECT_EQ(handler.Focus, &chat) << "the chat line keeps the keys";
  EXPECT_EQ(log.Mode, 1);
  EXPECT_EQ(log.PanelFlag, 0);
  // The start has already set the mode to 1. Changing it to 2 makes the same value after the end
  // prove that the end sets it again.
  log.Mode = 2;
  Drain();
  GameScene->EndActivity();
  handler.ApplyDeferred();
  for (const auto& b : buttons) EXPECT_EQ(b.Visible, 1);
  EXPECT_EQ(log.Mode, 1);

  // The interrupted action goes on after the game, and only once.
  struct Case {
    uint8_t action;
    uint8_t workState, workByte;
    int32_t cursorMode;
    bool drill, stove;
    int32_t shape;  // the shape applied, -1 none
  };
  // An action counts as resumed only if its own condition holds. Action 2 needs work state 5 and
  // gives shape 22, while state 4 gives nothing. Action 3 gives shape 47 when the cursor mode was
  // 47, shape 89 when a furnace window exists, and nothing otherwise.
  const std::vector<Case> cases = {
      {1, 0, 0, 0, true, false, 45},    // the practice window comes back with its cursor
      {2, 5, 1, 0, false, false, 22},   // the work goes on
      {2, 4, 1, 0, false, false, -1},   // not working: nothing
      {3, 0, 0, 47, false, false, 47},  // the placing cursor
      {3, 0, 0, 0, false, true, 89},    // the furnace
      {3, 0, 0, 0, false, false, -1},
  };
  for (const Case& c : cases) {
    OwnRole->WorkState = c.workState;
    OwnRole->WorkByte = c.workByte;
    TMir_DrillWugon* drill = nullptr;
    if (c.drill) {
      drill = new TMir_DrillWugon();
      DrillWugonForm = drill;
      handler.AddForm(drill);
      // The window is hidden beforehand, so being visible after the game shows that the end
      // brought it back.
      drill->SetVisible(false);
    }
    // The form lives on the stack of one pass of the loop. It is therefore removed from the
    // handler and from FurnaceWindow before the pass ends.
    Tqel_GoldStoveForm stove;
    if (c.stove) {
      FurnaceWindow = &stove;
      handler.AddForm(&stove);
      stove.SetVisible(false);
    }
    FrameNow += 10000;
    GameScene->StartActivity(2);
    // Mode and action are set after the start, so what the end finds is this case's state and not
    // something the start left. Applying shape 0 gives a known base: a case with -1 must still
    // show 0 afterwards.
    cursor.Mode = c.cursorMode;
    cursor.ActionKind = c.action;
    ApplyCursorShape(0);
    GameScene->EndActivity();
    // The action is cleared even when nothing could be resumed. That is what keeps a later game's
    // end from resuming it a second time.
    EXPECT_EQ(cursor.ActionKind, 0) << int(c.action);
    EXPECT_EQ(CurrentCursorShape(), c.shape < 0 ? 0 : c.shape) << int(c.action) << " " << int(c.workState);
    if (c.drill) {
      EXPECT_EQ(drill->Visible, 1);
      EXPECT_EQ(cursor.Mode, 45);
      // The form leaves the handler before it is deleted, otherwise the handler would hold a
      // pointer to freed memory.
      handler.RemoveForm(drill);
      delete drill;
      DrillWugonForm = nullptr;
    }
    if (c.stove) {
      EXPECT_EQ(stove.Visible, 1);
      handler.RemoveForm(&stove);
      FurnaceWindow = nullptr;
    }
    cursor.Mode = 0;
  }
  Drain();
  handler.ApplyDeferred();
  handler.Reset();
  bar.ChatEditor = savedChat;
  SideButtons = savedButtons;
  GameMenuHandler = savedHandler;
}

// Loads a table of tab-separated lines with role, position, school and text. Four of the lines are
// taken; the comment, the blank line and the five faulty ones are passed over without stopping the
// load. The name line ends in a carriage return, which must not become part of the name.
TEST(SchoolTexts, LinesNamesAndTheSharedText) {
  const std::string file =
      "# school texts\n"
      "name\t2\t0\t峨嵋\r\n"
      "art\t5\t0\t某派武功\n"
      "art\t5\t11\t十一派武功\n"
      "move\t4\t0\t本派轻功\n"
      "\n"
      "bogus\t5\t0\tx\n"      // unknown role
      "art\tfive\t0\tx\n"     // not a number
      "art\t6\t0\n"            // no text
      "shame\t5\t0\tx\n"      // the shame notice is the game's own
      "name\t5000\t0\tx\n";   // no such position
  EXPECT_EQ(school_texts::LoadFromBytes(std::vector<uint8_t>(file.begin(), file.end())), 4);
  // The one accepted name has position 2, so the list grows to three entries and positions 0 and 1
  // stay empty.
  ASSERT_EQ(Tgk_SceneCtrl::SchoolNames.size(), 3u);
  EXPECT_EQ(Tgk_SceneCtrl::SchoolNames[2], "峨嵋");
  // An entry for the exact school wins over the shared one with school 0. School 11 gets its own
  // text, and school 12, which has none, falls back to the shared text.
  EXPECT_EQ(school_texts::Notice(5, "art", 11), "十一派武功");
  EXPECT_EQ(school_texts::Notice(5, "art", 12), "某派武功");
  EXPECT_EQ(school_texts::Notice(4, "move", 12), "本派轻功");
  // Entries are faction ids from 10 on.
  EXPECT_EQ(school_texts::FactionName(12), "峨嵋");
  // Id 12 reads position 12 - 10 = 2. Id 2 lies below the first faction id and id 11 reads the
  // empty position 1, and both give an empty string instead of failing.
  EXPECT_EQ(school_texts::FactionName(2), "");
  EXPECT_EQ(school_texts::FactionName(11), "");
  EXPECT_EQ(school_texts::Notice(6, "art", 12), "");
  // The texts are shared by the whole program, so leaving them loaded would change the notices in
  // other tests.
  school_texts::Clear();
  EXPECT_TRUE(Tgk_SceneCtrl::SchoolNames.empty());
  EXPECT_EQ(school_texts::Notice(5, "art", 11), "");
}

// Plays games to their end with loaded texts and checks how the notice is put together. In game 5
// a score of 27 earns the gain and 26 brings the shame notice, so the border lies between them. In
// game 4 only school 11 has a text and there is no shared one, so school 12 gets no notice at all.
TEST_F(FightEffectTest, GameNoticesNameTheSchoolFromTheData) {
  const std::string file =
      "name\t1\t0\t青竹帮\n"
      "art\t5\t0\t飞鸟功\n"
      "move\t4\t11\t十一派轻功\n"
      "art2\t8\t23\t鹰爪功\n";
  school_texts::LoadFromBytes(std::vector<uint8_t>(file.begin(), file.end()));
  struct Case {
    int32_t game, school, score;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {5, 11, 27, "飞鸟功熟练度加50"},
      {5, 11, 26, "青竹帮弟子为你感到惭愧"},
      {4, 11, 1, "十一派轻功熟练度加15"},
      {4, 12, 1, ""},  // no text for this school
      {7, 11, 0, "青竹帮弟子全部倒下被你打败，齐喊有够逊"},
      {7, 3, 0, ""},  // a school without a name
  };
  for (const Case& c : cases) {
    OwnRole->SetFactionId(c.school);
    // Moves the clock 10 seconds on, because a game ending sooner after the last one earns nothing
    // and would show no gain.
    FrameNow += 10000;
    GameScene->StartActivity(c.game);
    ActivityScore = c.score;
    GameScene->EndActivity();
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
        << c.game << " " << c.school << " " << c.score;
    Drain();
  }
  // Game 8 from a kind-18 effect: school 23 reads its second art text.
  OwnRole->SetFactionId(23);
  FrameNow += 10000;
  GameScene->ClearEffectQueue();
  // The effect is only queued, not run. Its kind is enough for the end of the game to see that it
  // was started from kind 18.
  GameScene->AddEffect(At(1))->Type = 18;
  GameScene->StartActivity(8);
  ActivityScore = 4;
  GameScene->EndActivity();
  // A score of 4 becomes a gain of 40, and the text comes from the art2 line for school 23, not
  // from an art line.
  EXPECT_EQ(Notices(), std::vector<std::string>{"鹰爪功熟练度加40"});
  school_texts::Clear();
  Drain();
}

// Sends mouse and key input through the scene to one game after another. The handlers take the
// vertical position before the horizontal one: a press given as 100, 200 reaches the bird game as
// X 200 - 74 = 126 and Y 100 - 4 = 96. The return value tells whether the press stops here or goes
// on to the widgets.
TEST_F(FightEffectTest, GamesTakeOnlyTheInputTheyUse) {
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  GameMenuHandler = &handler;
  Tgk_Editor chat(nullptr);
  Tgk_Editor* savedChat = bar.ChatEditor;
  bar.ChatEditor = &chat;
  bar.SetVisible(true);
  // Game 4 (the jump) takes both buttons: the left asks for a jump to the
  // left, the right for one to the right.
  GameScene->StartActivity(4);
  // The dynamic_cast shows that the number made the expected class and gives access to its fields.
  // The ASSERT stops the test before a null pointer is used.
  auto* stones = dynamic_cast<TFlyStone*>(GameScene->ActivityGame.get());
  ASSERT_NE(stones, nullptr);
  EXPECT_TRUE(GameScene->ActivityMouseDown(1, 0, 100, 200)) << "a right press ends with the game";
  EXPECT_TRUE(stones->Jumper->JumpRight);
  EXPECT_FALSE(stones->Jumper->JumpLeft);
  EXPECT_FALSE(GameScene->ActivityMouseDown(0, 0, 100, 200)) << "a left press goes on to the widgets";
  EXPECT_TRUE(stones->Jumper->JumpLeft);
  GameScene->AbortActivity();
  // The bird game gets the press in play-area coordinates (origin (74, 4)).
  GameScene->StartActivity(25);
  auto* birds = dynamic_cast<TBird*>(GameScene->ActivityGame.get());
  ASSERT_NE(birds, nullptr);
  GameScene->ActivityMouseDown(0, 0, 100, 200);
  EXPECT_EQ(birds->PressX, 200 - 74);
  EXPECT_EQ(birds->PressY, 100 - 4);
  GameScene->ActivityMouseUp(0, 0, 110, 210);
  EXPECT_EQ(birds->ReleaseX, 210 - 74);
  GameScene->AbortActivity();
  GameScene->StartActivity(2);
  GameScene->ActivityMouseDown(1, 0, 100, 200);
  // Game 2 has no use for the right button, so the press must not be recorded in its list.
  EXPECT_TRUE(GameScene->ActivityGame->Presses.empty());
  // A press on the chat line focuses it (not with Shift held).
  EXPECT_TRUE(GameScene->ActivityMouseDown(0, 0, 590, 300));
  EXPECT_EQ(handler.Focus, &chat);
  // The focus is taken away again, so that the null checked after the Shift press means the press
  // did not set it.
  handler.SetFocus(nullptr);
  EXPECT_FALSE(GameScene->ActivityMouseDown(0, 1, 590, 300));
  EXPECT_EQ(handler.Focus, nullptr);
  GameScene->AbortActivity();
  // The needle game's extra lives: Insert with Shift, Ctrl and Alt, up to
  // 15, for every player.
  GameScene->StartActivity(9);
  auto* needle = dynamic_cast<Tvy_CarveBee*>(GameScene->ActivityGame.get());
  ASSERT_NE(needle, nullptr);
  ASSERT_EQ(GameMasterMode, 0);
  // Key 45 is Insert, and 7 stands for Shift, Ctrl and Alt held together. The lives go up although
  // GameMasterMode is 0.
  GameScene->ActivityKeyDown(45, 7);
  EXPECT_EQ(needle->Lives, 6) << "not a game master";
  // Twenty more presses would lead far beyond 15 from the 6 lives reached above, so the value
  // checked below shows the upper limit.
  for (int i = 0; i < 20; ++i) GameScene->ActivityKeyDown(45, 7);
  GameScene->ActivityKeyDown(45, 3);
  EXPECT_EQ(needle->Lives, 15);
  GameScene->AbortActivity();
  GameScene->StartActivity(15);
  // Key 40 is the down arrow and 32 the space bar. After the press of the one and the release of
  // the other, the figure faces down and is moving.
  GameScene->ActivityKeyDown(40, 0);
  GameScene->ActivityKeyUp(32, 0);
  auto* toad = dynamic_cast<VRN_FireToadHandle*>(GameScene->ActivityGame.get());
  ASSERT_NE(toad, nullptr);
  EXPECT_EQ(toad->FigureHeading, VRN_FireToadHandle::Down);
  EXPECT_EQ(toad->State, VRN_FireToadHandle::Moving);
  GameScene->AbortActivity();
  // The fruit game plays in screen coordinates (only the shared module's
  // games take the play area's).
  GameScene->StartActivity(12);
  GameScene->ActivityMouseDown(0, 0, 300, 500);
  auto* fruit = dynamic_cast<CFruit*>(GameScene->ActivityGame.get());
  ASSERT_NE(fruit, nullptr);
  // The target is the raw 500. With the play area's origin taken off it would be 426.
  EXPECT_EQ(fruit->Catcher.TargetX, 500);
  GameScene->AbortActivity();
  Drain();

  // The dice table of scene kind 4 by its mode.
  VRN_DiceHandle single;
  VRN_MultiDiceHandle multi;
  // Both table pointers refer to locals and are set to null at the end of the test, before the
  // tables go out of scope.
  DiceGame = &single;
  TeamDiceGame = &multi;
  Surface back(800, 600);
  GameScene->SceneKind = 4;
  GameScene->DiceMode = 0;
  single.DicePhase = 1;
  // The bet is entered in the area and in the total together, so that the right press below takes
  // back a bet the table's sum agrees with.
  single.Areas[0].Bet = 5;
  single.TotalBet = 5;
  GameScene->DiceMouseMove(0, 180, 285);
  EXPECT_EQ(single.MouseX, 285);
  EXPECT_EQ(single.Areas[0].Hover, 1);
  GameScene->DiceMouseDown(1, 0, 180, 285);  // a right press takes the bet back
  EXPECT_EQ(single.Areas[0].Bet, 0);
  // Back to phase 0, in which drawing the table also starts the shaking. The drawing call
  // therefore changes the game's state and is not a mere output.
  single.DicePhase = 0;
  GameScene->DrawSceneTop(back);
  EXPECT_EQ(single.ShakeRunning, 1) << "the house table draws and shakes";
  GameScene->DiceMode = 1;
  // The button is marked as pressed by hand, so that the release over it has something to undo.
  // That it is undone shows mode 1 passes the mouse to the team table.
  multi.ConfirmButton.Pressed = 1;
  GameScene->DiceMouseMove(0, 31, 41);
  GameScene->DiceMouseUp(0, 0, 32, 42);
  EXPECT_EQ(multi.ConfirmButton.Pressed, 0);
  EXPECT_EQ(single.MouseX, 285) << "moves of the team table do not reach the house table";
  GameScene->DiceMode = 2;  // no such table: nothing
  single.DicePhase = 1;
  single.Areas[0].Bet = 5;
  GameScene->DiceMouseDown(1, 0, 180, 285);
  EXPECT_EQ(single.Areas[0].Bet, 5);
  GameScene->SceneKind = 0;
  DiceGame = nullptr;
  TeamDiceGame = nullptr;
  bar.ChatEditor = savedChat;
  handler.Reset();
  GameMenuHandler = savedHandler;
}

// With the item flag set, the end goes without any message and without an evaluation. The flag,
// the game and the scene kind must all be cleared, or the next activity would still be treated as
// an item game.
TEST_F(FightEffectTest, ItemGameAbortsWithoutStateFlag) {
  GameScene->StartActivity(50);
  Drain();
  GameScene->ItemGameFlag = 1;
  GameScene->EndActivity();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(GameScene->ItemGameFlag, 0);
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 0);
}

// A scripted fight does not begin by itself: the effect sends its request and stays in the queue
// until the server answers or the wait runs out. Before that it ends the character's rest, which
// sends a message of its own ahead of the request.
TEST_F(FightEffectTest, ScriptedFightAsksTheServerAndWaits) {
  OwnRole->RestKind = 1;
  OwnRole->Stamina = 600;
  ASSERT_TRUE(Run(2, 0, 4));
  EXPECT_EQ(OwnRole->RestKind, 0) << "a fight ends the rest";
  EXPECT_EQ(OwnRole->Stamina, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 111);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 48);
  // The table index rides in the first 16-bit value.
  EXPECT_EQ(sent[1].substr(19, 2), Tgk_MsgSender::WordToBytes(4));
  EXPECT_EQ(GameScene->FightPending, 1);
  // A fight the server never starts ends its effect after 20 s.
  Frame(20000);
  EXPECT_EQ(GameScene->EffectCount(), 1);
  Frame(20);
  EXPECT_EQ(GameScene->FightPending, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  // A party member who does not lead sends nothing.
  Own().PartyId = 3;
  // Here Run returns false because the effect is dropped at once instead of waiting, since this
  // member is not the one who asks for the fight.
  EXPECT_FALSE(Run(2, 0, 4));
  EXPECT_TRUE(Drain().empty());
}

// The effect ends as soon as the window is open, so Run returns false although it succeeded. The
// window then lives on by itself in StudyWugonForm.
TEST_F(FightEffectTest, TeachingOpensTheStudyWindow) {
  NpcList->Add(1, 39032, "先生");
  ASSERT_FALSE(Run(15, 0));
  ASSERT_NE(StudyWugonForm, nullptr);
  ASSERT_EQ(StudyWugonForm->Offers.size(), 1u);
  EXPECT_EQ(StudyWugonForm->Offers[0].Name, "读书识字");
  EXPECT_EQ(StudyWugonForm->Mode, 0);
  EXPECT_TRUE(StudyWugonForm->Visible);
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({36, 5, 2})});
  // Open already: nothing more.
  Run(15, 0);
  EXPECT_TRUE(Drain().empty());
  // The window is removed by hand, so that the pointer still being null at the end shows the
  // unconscious character was refused. With the old window left open, the effect would do nothing
  // for a different reason.
  delete StudyWugonForm;
  StudyWugonForm = nullptr;
  OwnRole->StatusCounters[9] = 1;
  Run(15, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"昏迷中......"});
  EXPECT_EQ(StudyWugonForm, nullptr);
}

// Shows how a fight request chooses its target number, battle kind and background. The target is
// passed by reference and changed in place: 5230 becomes 100005230, which is 100,000,000 more,
// when the fourth argument is 0, and stays 5230 when it is 1.
TEST_F(FightEffectTest, FightRequestBackgrounds) {
  int64_t target = 5230;
  GameScene->PrepareBattle(target, 1, 1, 0, 0, 1);
  EXPECT_EQ(target, 100005230);
  int64_t player = 5230;
  GameScene->PrepareBattle(player, 1, 1, 1, 0, 1);
  EXPECT_EQ(player, 5230);
  EXPECT_EQ(battle.RequestRandom, 113465535);
  GameScene->MapNumber = 1801;
  GameScene->PrepareBattle(target, 1, 1, 1, 0, 1);
  EXPECT_EQ(battle.BattleKind, 8);
  EXPECT_EQ(battle.RequestNumber, 990200);
  // A scene map: the nearest battle area, the later of equal ones.
  ASSERT_NE(SceneMap, nullptr);
  GameScene->MapNumber = 1305;
  GameScene->SceneKind = 1;
  Own().X = 100;
  Own().Y = 100;
  // From the character at 100, 100 the three areas lie 7, 3 and 3 away. Areas 1 and 2 are equally
  // near and the later one is taken, so map 1305 and index 2 give the number 130502.
  SceneMap->BattleFieldCount = 3;
  SceneMap->BattleFields[0].Left = 107;
  SceneMap->BattleFields[0].Top = 100;
  SceneMap->BattleFields[1].Left = 103;
  SceneMap->BattleFields[1].Top = 100;
  SceneMap->BattleFields[2].Left = 100;
  SceneMap->BattleFields[2].Top = 97;
  GameScene->PrepareTalkBattle(1, 1, 0, 0, 0);
  EXPECT_EQ(battle.BattleKind, 1);
  EXPECT_EQ(battle.RequestNumber, 130502);
}

// Contest numbers are translated before use: 999914 becomes 9604 and 999911 becomes 9601, while an
// ordinary number such as 4711 passes unchanged. The file name then depends on the battle kind and
// the last digit of the number.
TEST_F(FightEffectTest, ContestLayoutsAndPlacements) {
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999914), 9604);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999911), 9601);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(4711), 4711);
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(15, 9604), "dat\\Bomb4.dat");
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(11, 9601), "dat\\NpcRace1.dat");
  // A layout is a row of 4-byte records that begin with template, X and Y. In 12,000 bytes the
  // last record starts at 11996, and filling it shows that the reader goes right to the end. A
  // record with a template other than 0 counts even when its coordinates are 0.
  std::vector<uint8_t> bytes(12000, 0);
  bytes[0] = 0;  // template 0 with coordinates: skipped
  bytes[1] = 5;
  bytes[2] = 6;
  bytes[4] = 3;
  bytes[5] = 10;
  bytes[6] = 11;
  bytes[11996] = 9;
  const auto placed = Tgk_SceneCtrl::ReadBattleLayout(bytes);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].Template, 3);
  EXPECT_EQ(placed[0].X, 10);
  EXPECT_EQ(placed[1].Template, 9);
  // A short file reads what it has.
  EXPECT_TRUE(Tgk_SceneCtrl::ReadBattleLayout({1, 2}).empty());
}

// Runs the set-up of a contest battle against real files in a temporary directory, then two kinds
// that read no layout. The building files must be written before ScopedDataDir switches to the
// directory, since the set-up looks them up there.
TEST_F(FightEffectTest, ContestBattleReadsItsLayoutAndPlacesContestants) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "dat");
  databuilder::WriteBuildingFiles(dir.path());
  databuilder::WriteFileBytes(dir.path() / "dat" / "Bomb4.dat",
                              databuilder::BattleLayoutFileBytes({{0, 5, 6}, {3, 10, 11}, {7, 1, 2}}));
  ScopedDataDir data(dir.path());
  ASSERT_NE(HqLayout, nullptr);
  ASSERT_NE(MapView, nullptr);
  // Collects the keys of the occupied slots in slot order, where key 0 marks an empty slot.
  // Comparing the list shows both which buildings stand and that template 0 of the file was left
  // out.
  auto templates = [] {
    std::vector<int> t;
    for (const PlacedObject& o : HqLayout->Objects->HqSlots[0])
      if (o.Key != 0) t.push_back(o.Key);
    return t;
  };
  // Buildings of an earlier headquarters go; the own character stands on a
  // blocked point of the layout and is moved to the free place.
  HqLayout->Width = 2000;
  HqLayout->Height = 1500;
  Own().X = 300;
  Own().Y = 400;
  int32_t ownA = 0, ownB = 0;
  // The character's pixel position is turned into a cell, so that the old building stands exactly
  // where the character does.
  HqLayout->PixelToCell(300, 400, ownA, ownB);
  HqLayout->Objects->PlaceObject(44, static_cast<uint8_t>(ownA), static_cast<uint8_t>(ownB));
  MapView->HasFreePlace = true;
  MapView->FreePlaceX = 340;
  MapView->FreePlaceY = 420;
  // Empties the message list, so the two messages counted after the set-up can only come from
  // moving the character.
  Drain();
  auto fight = std::make_unique<TBX_Fight>();
  auto grids = std::make_unique<BattleGrids>();
  fight->Grids = grids.get();
  // CurrentFight is a plain pointer to an object this test owns. It is set back to null at the
  // end, before the unique_ptr frees the fight.
  CurrentFight = fight.get();
  GameScene->ContestPlacements[1] = {4321, 20, 30};
  GameScene->ContestPlacements[2] = {4322, 251, 3};  // outside the grid: skipped
  // The number 999914 with kind 15 leads to layout 9604 and so to Bomb4.dat, the one layout file
  // written above.
  GameScene->SetupBattle(0, true, 0, 5, 999914, 2, 0, 15, 1, 0);
  EXPECT_EQ(fight->BattleNumber, 9604);
  EXPECT_EQ(fight->OpponentValue, 5000);
  EXPECT_EQ(templates(), (std::vector<int>{3, 7}));
  EXPECT_EQ(HqLayout->LoadedMap, 9604);
  EXPECT_TRUE(HqLayout->IsCellBlocked(10, 11)) << "the block map follows the buildings";
  EXPECT_FALSE(HqLayout->IsCellBlocked(30, 60)) << "the floor";
  EXPECT_TRUE(HqLayout->IsCellBlocked(1, 1)) << "off the floor";
  EXPECT_EQ(Own().X, 340);
  EXPECT_EQ(Own().Y, 420);
  // The map view takes its size from the layout's width and height set earlier, not from values of
  // its own.
  EXPECT_EQ(MapView->MapWidth, 2000);
  EXPECT_EQ(MapView->MapHeight, 1500);
  {
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 18) << "the group follow";
    EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 7) << "the position";
  }
  // The grid is indexed by row before column, and both are one higher than the placement: X 20 and
  // Y 30 are found at row 31, column 21.
  EXPECT_EQ(grids->Occupancy[0][31][21], 4321);
  EXPECT_EQ(fight->ContestFlag, 0);
  // Kind 12 with 999911 reads nothing and keeps the number.
  HqLayout->Objects->ClearHq();
  GameScene->SetupBattle(0, true, 0, 5, 999911, 2, 0, 12, 1, 0);
  EXPECT_TRUE(templates().empty());
  EXPECT_EQ(fight->BattleNumber, 999911);
  // The siege battle of kind 13: the ground and its fixed structures, no
  // layout file; a free cell stays where it is and nothing is sent.
  Own().MapNumber = 9602;
  GameScene->SetupBattle(0, true, 0, 5, 999902, 2, 0, 13, 1, 0);
  EXPECT_EQ(fight->BattleNumber, 9602);
  EXPECT_EQ(HqLayout->LoadedMap, 9602);
  EXPECT_EQ(templates(), (std::vector<int>{94})) << "only the guardian of the map, no rows in a battle";
  EXPECT_TRUE(Drain().empty());
  CurrentFight = nullptr;
  MapView->HasFreePlace = false;
}

// Fills the opponents of a scripted battle from the effect's war records and then checks the flags
// of its outcome. The last argument, 7, is the index of the effect whose records are used.
TEST_F(FightEffectTest, EventBattleOpponentsAndOutcome) {
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  TTev_Effect* e = Events().EffectTable.At(7);
  ASSERT_NE(e, nullptr);
  e->War.Records.clear();
  for (int i = 0; i < 5; ++i) e->War.Records.push_back({static_cast<int16_t>(100 + i), "盗匪", {0, 2, 0}});
  e->War.WinEvent = 11;
  e->War.LoseEvent = 12;
  // Experience decides how many opponents appear. With 400 only one of the five records counts,
  // and with 600 all five do. As the records carry a 2 in their triples, the total is then 10.
  OwnRole->Experience = 400;
  GameScene->SetupEventBattle(0, 0, 0, 2, 0, 1, 3000, 1, 0, 99, 7);
  EXPECT_EQ(fight->OpponentCount, 1);
  EXPECT_EQ(fight->OpponentTotal, 1);
  // The list keeps all five entries even when the count is 1, so code walking through the
  // opponents has to go by OpponentCount and not by the size of the list.
  EXPECT_EQ(fight->Opponents.size(), 5u);
  EXPECT_EQ(Events().OutcomePending, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({36, 5, 2})});
  OwnRole->Experience = 600;
  GameScene->SetupEventBattle(0, 0, 0, 2, 0, 1, 3000, 1, 0, 99, 7);
  EXPECT_EQ(fight->OpponentCount, 5);
  EXPECT_EQ(fight->OpponentTotal, 10);
  // An ordinary battle with fight mode 6 gets no opponent entry.
  GameScene->SetupBattle(5230, false, 0, 1, 100, 6, 0, 1, 0, 0);
  EXPECT_EQ(fight->OpponentCount, 0);
  GameScene->SetupBattle(5230, false, 0, 1, 100, 2, 0, 1, 0, 0);
  ASSERT_EQ(fight->OpponentCount, 1);
  // For a target that is not a player the battle uses the same raised number as the request does,
  // 5230 plus 100,000,000.
  EXPECT_EQ(fight->Opponents[0].Id, 100005230);
  CurrentFight = nullptr;
  // The server's no fires the lose event's effects behind.
  Drain();
  Events().OutcomePending = 1;
  Events().LoseEvent = -1;
  Events().WaitingForServer = true;
  // A refusal clears the pending outcome but leaves the wait for the server in place. Only the
  // answer true ends the wait.
  GameScene->OnServerEventAnswer(false);
  EXPECT_EQ(Events().OutcomePending, 0);
  EXPECT_TRUE(Events().WaitingForServer);
  GameScene->OnServerEventAnswer(true);
  EXPECT_FALSE(Events().WaitingForServer);
}

// Starting with turn 1, the second speaker begins. The turn passes on with an empty line too,
// although that line is not shown: A goes to the second speaker, the empty line uses up the first
// one's turn, B goes to the second again and C to the first.
TEST_F(FightEffectTest, SpeechScriptAlternatesSpeakers) {
  NpcList->Add(1, 7001, "甲");
  NpcList->Add(2, 7002, "乙");
  Tgk_NPC* a = NpcList->FindByNumber(7001);
  Tgk_NPC* b = NpcList->FindByNumber(7002);
  GameScene->Speaker1 = 7001;
  GameScene->Speaker2 = 7002;
  GameScene->SpeechLines = {"A", "", "B", "C"};
  GameScene->SpeechTurn = 1;
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  const struct {
    Tgk_NPC* who;
    const char* line;
  } expected[] = {{b, "A"}, {b, "B"}, {a, "C"}};
  for (const auto& x : expected) {
    // Both texts are cleared, so a match must come from this call and not from a line left
    // standing.
    a->SpeechText.clear();
    b->SpeechText.clear();
    GameScene->ShowNextSpeech();
    EXPECT_EQ(x.who->SpeechText, x.line);
  }
  // With no lines left, this call closes the script: the turn returns to 0 and the running effect
  // leaves the queue.
  GameScene->ShowNextSpeech();
  EXPECT_EQ(GameScene->SpeechTurn, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
}

// Goes through the answers of input boxes and similar callbacks, looking at the values they set
// and the messages they send.
TEST_F(FightEffectTest, CallbacksSendAndSetValues) {
  Tgk_MenuHandler menu;
  Tgk_MenuHandler* savedMenu = GameMenuHandler;
  GameMenuHandler = &menu;
  GameScene->OnGmValuePair(nullptr, true, "12-300");
  EXPECT_EQ(menu.HqScene, 12);
  EXPECT_EQ(menu.HqSeconds, 300);
  // Without a dash the input is ignored as a whole and the scene stays 12. With 20-x the first
  // half is taken and the unreadable second half leaves the old 300 in place.
  GameScene->OnGmValuePair(nullptr, true, "15");
  EXPECT_EQ(menu.HqScene, 12);
  GameScene->OnGmValuePair(nullptr, true, "20-x");
  EXPECT_EQ(menu.HqScene, 20);
  EXPECT_EQ(menu.HqSeconds, 300);
  GameMenuHandler = savedMenu;

  GameScene->OnShipNameEntered(nullptr, true, "   ");
  EXPECT_TRUE(Drain().empty());
  // The blanks around the name are sent along. They matter only for deciding whether the input is
  // empty.
  GameScene->OnShipNameEntered(nullptr, true, " 龙舟 ");
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(" 龙舟 "), std::string::npos);
  // Only blanks count as blank: a full-width space is a name.
  GameScene->OnShipNameEntered(nullptr, true, "\xA1\xA1");
  EXPECT_EQ(Drain().size(), 1u);

  ASSERT_NE(Fireworks, nullptr);
  // The counter keeps running over the program's life, so only the difference from this value is
  // compared.
  const uint32_t shells = Fireworks->Count;
  for (int i = 0; i < 11; ++i) GameScene->LaunchLetterFirework(10, 20, "福");
  // The table holds ten fireworks and answers 0 when none is free. Ten launches with 8 bursts give
  // the 80 counted below, and the eleventh adds nothing.
  EXPECT_EQ(TextFireworkTable.FirstFree(), 0);
  // The eleventh shows nothing, not even its bursts.
  EXPECT_EQ(Fireworks->Count - shells, 80u);
  // The table is global, so its slots and its counter are both cleared for later tests.
  for (auto& f : TextFireworkTable.Firework) f.reset();
  TextFireworkTable.Active = 0;

  // The picked player: another character on the map, as a raw request.
  GameMenuHandler = &menu;
  const int index = MapCharacters->AddMan(6001);
  ASSERT_GE(index, 0);
  menu.SetHover(MapCharacters->GetByIndex(index));
  GameScene->OnPlayerPicked();
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({49, 179, 1}) + Tgk_MsgSender::IntToBytes(6001)});
  // Picking the own character or nobody sends nothing. Setting the hover to null also keeps the
  // handler from holding on to a character.
  menu.SetHover(&Own());
  GameScene->OnPlayerPicked();
  menu.SetHover(nullptr);
  GameScene->OnPlayerPicked();
  EXPECT_TRUE(Drain().empty());
  GameMenuHandler = savedMenu;

  // The confirmed talk sends the remembered item's request, then the talk's
  // end.
  ItemUseState.PendingItem.ItemId = 58204;
  ItemUseState.PendingItem.Extra = 7;
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  GameScene->EndTalkEffect(true, 0);
  const auto done = Drain();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0], FightBytes({163, 15, 1, 7}));
  EXPECT_EQ(done[1].substr(0, 2), FightBytes({87, 1}));
  EXPECT_EQ(ItemUseState.PendingItem.ItemId, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);

  // A confirm box answered with cancel still ends the effect.
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  // Set beforehand to show that a cancel also resets this flag, although no item request and no
  // end message go out.
  Events().FightClosed = true;
  GameScene->EndTalkEffect(false, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_FALSE(Events().FightClosed);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace

namespace {

// A game that ends itself from its update and then still touches itself,
// as a game's last statement may: the host must not have freed it.
class SelfEndingGame : public TMiniGame {
 public:
  SelfEndingGame() : TMiniGame("SelfEnding") {}
  void Update(int32_t, int32_t) override {
    // The score is set before End, because the evaluation reads it during that call.
    ActivityScore = 11;
    End();
    ++Updates;  // after the end: still alive
  }
};

}  // namespace

// Checks that an activity number makes the right game and that the role's items and art levels
// shape it. For game 5, art levels 46 and 301 give 27 and 18 birds. For game 6, level 48 gives 9
// and level 49 gives 10, which level 90 does not exceed.
TEST_F(FightEffectTest, HostedGamesAreMadeByNumberFromTheRole) {
  // Game 18 counts exactly one of the stage items: two of 50659 and one of
  // 50658 play one stage of 7.
  // The stage items as carried goods (kind 20: page 3).
  const uint16_t ids[] = {50659, 50658};
  // Two rows of the global item table are borrowed for the stage items, and their old contents are
  // kept here to be written back after the check.
  ItemRecord saved[2];
  for (size_t i = 0; i < 2; ++i) {
    saved[i] = ItemTable[29990 + i];
    ItemTable[29990 + i] = ItemRecord{};
    ItemTable[29990 + i].SetId(ids[i]);
    ItemTable[29990 + i].SetKind(20);
    ItemIdIndex[ids[i]] = static_cast<uint16_t>(29990 + i);
  }
  // Pages are numbered from 1 but stored from 0, so page 3 is Pages[2] below. Were the item on
  // another page, the game would not find the entries placed there.
  ASSERT_EQ(ItemPage(50659), 3);
  InventoryPage& page = OwnRole->Pages[2];
  page.Entries[0] = InventoryEntry{50659, 0, 0, 1, 0, 0};
  page.Entries[1] = InventoryEntry{50659, 0, 0, 1, 0, 0};
  page.Entries[2] = InventoryEntry{50658, 0, 0, 1, 0, 0};
  page.Length = page.Count = 3;
  GameScene->StartActivity(18);
  auto* light = dynamic_cast<THitLight*>(GameScene->ActivityGame.get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Length, 7);
  EXPECT_EQ(light->Final, 7);
  EXPECT_EQ(light->Single, 7);
  GameScene->AbortActivity();
  page.Length = page.Count = 0;
  for (size_t i = 0; i < 2; ++i) {
    ItemIdIndex[ids[i]] = 0;
    ItemTable[29990 + i] = saved[i];
  }

  struct Case {
    int32_t game;
    uint16_t art, level;  // art 0: none
    size_t birds;
    int32_t paper;
  };
  const Case cases[] = {
      {5, 2503, 45, 18, 0}, {5, 2503, 46, 27, 0}, {5, 2503, 301, 18, 0}, {5, 0, 0, 18, 0},
      {6, 3202, 48, 0, 9},  {6, 3202, 49, 0, 10}, {6, 3202, 90, 0, 10},  {6, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    OwnRole->MartialArtCount = 0;
    if (c.art != 0) Learn(c.art, c.level);
    GameScene->StartActivity(c.game);
    ASSERT_NE(GameScene->ActivityGame, nullptr);
    if (c.game == 5) {
      auto* bird = dynamic_cast<TBird*>(GameScene->ActivityGame.get());
      ASSERT_NE(bird, nullptr);
      EXPECT_EQ(bird->Birds.size(), c.birds) << c.level;
      // Nine birds make up one level here, so 18 birds mean level 2 and 27 mean level 3. The
      // contest game 64 differs, with 15 birds at level 5.
      EXPECT_EQ(bird->Level, static_cast<int32_t>(c.birds / 9));
    }
    if (c.game == 6) { EXPECT_EQ(GameScene->ActivityGame->ArgA, c.paper) << c.level; }
    GameScene->AbortActivity();
  }
  // The built games by their numbers.
  GameScene->StartActivity(62);
  auto* drink = dynamic_cast<TTev_DrinkWine*>(GameScene->ActivityGame.get());
  ASSERT_NE(drink, nullptr);
  EXPECT_EQ(drink->Number, 62);
  GameScene->AbortActivity();
  GameScene->StartActivity(46);
  light = dynamic_cast<THitLight*>(GameScene->ActivityGame.get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Final, 7);
  GameScene->AbortActivity();
  GameScene->StartActivity(13);
  EXPECT_NE(dynamic_cast<CBee*>(GameScene->ActivityGame.get()), nullptr);
  GameScene->AbortActivity();
  struct Built {
    int32_t game;
    std::function<bool(const TMiniGame*)> is;
  };
  const Built built[] = {
      {3, [](const TMiniGame* g) { return dynamic_cast<const TEnemyFight*>(g) != nullptr; }},
      {4, [](const TMiniGame* g) { return dynamic_cast<const TFlyStone*>(g) != nullptr; }},
      {64, [](const TMiniGame* g) {
         const auto* b = dynamic_cast<const TBird*>(g);
         return b != nullptr && b->Number == 64 && b->Birds.size() == 15 && b->Level == 5;
       }},
      {9, [](const TMiniGame* g) {
         const auto* b = dynamic_cast<const Tvy_CarveBee*>(g);
         return b != nullptr && b->Mode == 0;
       }},
      {19, [](const TMiniGame* g) {
         const auto* b = dynamic_cast<const Tvy_CarveBee*>(g);
         return b != nullptr && b->Mode == 1;
       }},
      {20, [](const TMiniGame* g) {
         const auto* b = dynamic_cast<const Tvy_MagicBall*>(g);
         return b != nullptr && b->Running;
       }},
      {27, [](const TMiniGame* g) { return dynamic_cast<const Ttz_FlapFly*>(g) != nullptr; }},
      {28, [](const TMiniGame* g) { return dynamic_cast<const THob_FastBlade*>(g) != nullptr; }},
  };
  for (const Built& b : built) {
    GameScene->StartActivity(b.game);
    EXPECT_TRUE(b.is(GameScene->ActivityGame.get())) << b.game;
    GameScene->AbortActivity();
  }
  // 19 started while 9 runs: the same game goes on with creatures; 20
  // started again keeps its boards.
  GameScene->StartActivity(9);
  // Kept as a plain pointer only to see whether the object stays the same. The scene still owns
  // the game and frees it on abort.
  TMiniGame* first = GameScene->ActivityGame.get();
  // A mark that a newly made game would not carry, so finding it again shows that the running game
  // was switched over instead of replaced.
  dynamic_cast<Tvy_CarveBee*>(first)->Reached[0] = true;
  GameScene->StartActivity(19);
  ASSERT_EQ(GameScene->ActivityGame.get(), first);
  EXPECT_EQ(dynamic_cast<Tvy_CarveBee*>(first)->Mode, 1);
  EXPECT_TRUE(dynamic_cast<Tvy_CarveBee*>(first)->Reached[0]);
  GameScene->AbortActivity();
  GameScene->StartActivity(20);
  first = GameScene->ActivityGame.get();
  auto* ball = dynamic_cast<Tvy_MagicBall*>(first);
  // Stopped by hand, so that running again below must come from the second start.
  ball->Running = false;
  ball->Boards[0].Score = 7;
  GameScene->StartActivity(20);
  ASSERT_EQ(GameScene->ActivityGame.get(), first);
  EXPECT_TRUE(ball->Running);
  EXPECT_EQ(ball->Boards[0].Score, 7);
  GameScene->AbortActivity();
  Drain();
}

// Walks through how kind, number and score of a game decide between a report to the server and a
// follow-up event. Kind 18 does not branch: game 46 won from it queues nothing. From kind 26 the
// same game queues 301 for a score of 7 and 302 for 5. Game 2 is reported under both kinds.
TEST_F(FightEffectTest, EvaluationByNumberResultAndKind) {
  // The starting effect 0 of the map's table: a kind-26 game whose win and
  // lose follow-ups (events 1 and 2) each queue a notice effect.
  TTev_Effect start = Effect(26, 46);
  // The numbers are indexes into the event list below, whose entries name effects: a win leads to
  // event 1, effect 1 and notice 301, a loss to event 2, effect 2 and notice 302.
  start.War.WinEvent = 1;
  start.War.LoseEvent = 2;
  databuilder::EventPackSpec pack;
  pack.Effects = {start, Effect(14, 301), Effect(14, 302)};
  pack.Events = {Event({}, {0}), Event({}, {1}), Event({}, {2})};
  Load({}, pack);
  struct Case {
    uint8_t kind;
    int32_t game, score;
    std::vector<std::string> sent;  // besides the end messages
    std::string notice;
    int32_t followUp;  // the notice code queued next, 0 none
  };
  // The reported value has to fit one byte, so a score of 300 is sent as 255 and a score of -4 as
  // 0, rather than being cut off to other values.
  const std::vector<Case> cases = {
      {26, 2, 1, {FightBytes({1, 0})}, "能力太差尚待加强", 0},
      {18, 2, 1, {FightBytes({1, 0})}, "能力太差尚待加强", 0},
      {26, 46, 5, {}, "", 302},
      {26, 46, 7, {}, "", 301},
      {18, 46, 7, {}, "", 0},
      {26, 6, 10, {}, "", 301},  // a full paper game wins its follow-up
      {26, 6, 9, {}, "", 302},
      {18, 6, 10, {FightBytes({2, 10})}, "", 0},
      {26, 12, 300, {FightBytes({11, 255})}, "门派技能熟练度加50", 0},  // a report is one byte
      {26, 13, -4, {FightBytes({9, 0})}, "门派技能熟练度加50", 0},
  };
  for (const Case& c : cases) {
    FrameNow += 10000;
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = c.kind;
    e->Code = c.game;
    // Links the queued effect to entry 0 of the loaded table, where the win and lose events are
    // found.
    e->TableIndex = 0;
    GameScene->StartActivity(c.game);
    Drain();
    Notices();
    ActivityScore = c.score;
    GameScene->EndActivity();
    std::vector<std::string> reports;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 110) reports.push_back(m.substr(5, 2));
    EXPECT_EQ(reports, c.sent) << c.game << " " << c.score;
    const auto notices = Notices();
    if (!c.notice.empty()) {
      ASSERT_FALSE(notices.empty()) << c.game;
      // The last notice is compared, so an earlier one from the same end does not disturb the
      // check.
      EXPECT_EQ(notices.back(), c.notice) << c.game;
    }
    if (c.followUp != 0) {
      ASSERT_EQ(GameScene->EffectCount(), 1) << c.game << " " << c.score;
      EXPECT_EQ(GameScene->Effects.front().Code, c.followUp) << c.game << " " << c.score;
    } else {
      EXPECT_EQ(GameScene->EffectCount(), 0) << c.game << " " << c.score;
    }
  }
  GameScene->ClearEffectQueue();
}

// Pins the waiting time between two rewarded games to the millisecond, and then the three numbers
// whose end leaves the scene's records untouched.
TEST_F(FightEffectTest, TimedGamesAndTheFishGamesEnds) {
  // Two timed games 9,999 ms apart: the second earns nothing; 10,000 apart
  // it is evaluated.
  struct Case {
    uint32_t gap;
    bool reported;
  };
  for (const Case c : {Case{9999, false}, Case{10000, true}}) {
    // Enough time passes for the first game to stand apart from the previous pass. Its end sets
    // the time from which the gap is measured.
    FrameNow += 20000;
    GameScene->StartActivity(13);
    GameScene->EndActivity();
    Drain();
    FrameNow += c.gap;
    GameScene->StartActivity(13);
    ActivityScore = 3;
    GameScene->EndActivity();
    int reports = 0;
    for (const std::string& m : Drain()) reports += static_cast<uint8_t>(m[0]) == 110;
    EXPECT_EQ(reports, c.reported ? 1 : 0) << c.gap;
  }
  // 57..59 only send the end: the effect queue and the end time stay.
  GameScene->ClearEffectQueue();
  GameScene->AddEffect(At(1))->Type = 26;
  // Remembered before the clock moves on by 30 seconds, so an end that did store its time would
  // show a different value.
  const uint32_t lastEnd = GameScene->LastActivityEnd;
  FrameNow += 30000;
  GameScene->StartActivity(58);
  Drain();
  GameScene->EndActivity();
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({138, 19})});
  EXPECT_EQ(GameScene->EffectCount(), 1);
  EXPECT_EQ(GameScene->LastActivityEnd, lastEnd);
  GameScene->ClearEffectQueue();
}

// Covers a game that ends itself while the scene is still inside its update. The scene must keep
// the object alive until the call has returned and free it only then.
TEST_F(FightEffectTest, AGameEndingItselfIsFreedAfterItsPass) {
  GameScene->StartActivity(2);
  // Game 2 is started first so that the activity number and the scene kind are set, and only the
  // game object is exchanged.
  GameScene->ActivityGame = std::make_unique<SelfEndingGame>();
  Drain();
  FrameNow += 10000;
  GameScene->UpdateActivity();  // ASan fails here if the game was freed inside
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  // Both pointers are empty after the pass, so the ended game was not merely set aside but is
  // gone.
  EXPECT_EQ(GameScene->EndedGame, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 0);
  // Game 2 with 11: the full report.
  bool reported = false;
  for (const std::string& m : Drain())
    if (static_cast<uint8_t>(m[0]) == 110) reported = m.substr(5, 2) == FightBytes({1, 5});
  EXPECT_TRUE(reported);
}

// Checks the bytes of the contest messages and then plays two contest games to their end. The last
// byte of a report is 0 for a win and 1 for a loss.
TEST_F(FightEffectTest, TableAndContestMessagesOfTheGames) {
  GameScene->TableNumber = 7;
  GameEndMsg();
  EXPECT_EQ(Drain(), (std::vector<std::string>{FightBytes({152, 190, 7, 3}), FightBytes({152, 22, 5, 0})}));
  // The three 16-bit values are sent low byte first, so 0x0102 appears as 2, 1. They and counter
  // mode 3 stay set for the games below, whose reports repeat the same bytes.
  bar.ActivityValues = {0x0102, 0x0304, 0x0506};
  bar.CounterMode = 2;
  EXPECT_FALSE(SendContestReport(true));
  EXPECT_TRUE(Drain().empty());
  bar.CounterMode = 3;
  EXPECT_TRUE(SendContestReport(true));
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({49, 124, 2, 1, 4, 3, 6, 5, 0})});

  // The drinking contest: 62 reports a loss while the state is 3; 1 never.
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  for (int32_t game : {62, 1}) {
    FrameNow += 10000;
    GameScene->StartActivity(game);
    auto* drink = dynamic_cast<TTev_DrinkWine*>(GameScene->ActivityGame.get());
    ASSERT_NE(drink, nullptr);
    Drain();
    drink->Phase = 1;
    drink->LeftGaugeTop = 7;  // both full in the same frame: the player loses
    drink->RightGaugeTop = 5;
    std::vector<std::string> sent;
    // The limit on the passes lets a game that does not end fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && GameScene->ActivityGame != nullptr; ++i) {
      FrameNow += 20;
      GameScene->UpdateActivity();
      // The update may just have ended and freed the game, so it is drawn only while it still
      // exists.
      if (GameScene->ActivityGame != nullptr) GameScene->DrawActivity(frame);
    }
    EXPECT_EQ(GameScene->ActivityGame, nullptr) << game;
    EXPECT_EQ(ActivityScore, 0) << game;
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 49) sent.push_back(m);
    EXPECT_EQ(sent, game == 62 ? std::vector<std::string>{FightBytes({49, 124, 2, 1, 4, 3, 6, 5, 1})}
                               : std::vector<std::string>{})
        << game;
  }

  // The bird contest (64): all 15 caught reports a win, fewer a loss.
  for (const bool all : {true, false}) {
    FrameNow += 10000;
    GameScene->StartActivity(64);
    auto* birds = dynamic_cast<TBird*>(GameScene->ActivityGame.get());
    ASSERT_NE(birds, nullptr);
    Drain();
    // A win is no bird remaining with time left, a loss is three birds remaining at time 0. Both
    // end states are set directly, and the game's own updates then finish it.
    birds->TimeLeft = all ? 20 : 0;
    birds->Remaining = all ? 0 : 3;
    for (int i = 0; i < 400 && GameScene->ActivityGame != nullptr; ++i) {
      FrameNow += 20;
      GameScene->UpdateActivity();
      if (GameScene->ActivityGame != nullptr) GameScene->DrawActivity(frame);
    }
    EXPECT_EQ(GameScene->ActivityGame, nullptr);
    std::vector<std::string> sent;
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 49) sent.push_back(m);
    EXPECT_EQ(sent, std::vector<std::string>{FightBytes({49, 124, 2, 1, 4, 3, 6, 5, all ? 0 : 1})}) << all;
  }
  // The bar's mode goes back to 0, so that later ends do not send a contest report.
  bar.CounterMode = 0;
}

// These two games are judged by their own state and not by ActivityScore. For the ball game,
// outcome 1 wins even at 0 to 90 and outcome 0 loses even at 90 to 0. Outcome 2 compares the
// scores: 30 to 30 is a win and 29 to 30 a loss.
TEST_F(FightEffectTest, NeedleAndBallGamesGiveTheirOwnResults) {
  // The starting effect 0: win and lose follow-ups queue notices 301, 302.
  TTev_Effect start = Effect(26, 10);
  start.War.WinEvent = 1;
  start.War.LoseEvent = 2;
  databuilder::EventPackSpec pack;
  pack.Effects = {start, Effect(14, 301), Effect(14, 302)};
  pack.Events = {Event({}, {0}), Event({}, {1}), Event({}, {2})};
  Load({}, pack);
  struct Case {
    uint8_t kind;
    int32_t game;
    std::function<void(TMiniGame*)> play;
    std::vector<std::string> sent;
    int32_t followUp;
  };
  auto needle = [](bool all) {
    // The returned function runs long after this call has ended, so the flag is captured by value.
    // A reference would point to a parameter that no longer exists.
    return [all](TMiniGame* g) {
      auto* n = dynamic_cast<Tvy_CarveBee*>(g);
      n->State = all ? Tvy_CarveBee::AllReached : Tvy_CarveBee::Failed;
    };
  };
  auto ball = [](uint8_t outcome, int32_t player, int32_t computer) {
    return [=](TMiniGame* g) {
      auto* b = dynamic_cast<Tvy_MagicBall*>(g);
      b->Phase = 5;
      b->Outcome = outcome;
      b->Boards[0].Score = player;
      b->Boards[1].Score = computer;
    };
  };
  const std::vector<Case> cases = {
      {26, 9, needle(true), {}, 301},
      {26, 9, needle(false), {FightBytes({8, 0})}, 0},  // a lost game 9 is reported, not branched
      {18, 9, needle(true), {FightBytes({8, 1})}, 0},
      {26, 19, needle(true), {}, 301},
      {26, 19, needle(false), {}, 302},
      {26, 20, ball(2, 30, 30), {}, 301},  // both topped out, equal scores: a win
      {26, 20, ball(2, 29, 30), {}, 302},
      {26, 20, ball(1, 0, 90), {}, 301},
      {26, 20, ball(0, 90, 0), {}, 302},
  };
  for (const Case& c : cases) {
    FrameNow += 10000;
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = c.kind;
    e->Code = c.game;
    e->TableIndex = 0;
    GameScene->StartActivity(c.game);
    Drain();
    // The final state is written after the start, which makes the game, and before the end, which
    // reads it.
    c.play(GameScene->ActivityGame.get());
    GameScene->EndActivity();
    std::vector<std::string> reports;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 110) reports.push_back(m.substr(5, 2));
    EXPECT_EQ(reports, c.sent) << c.game;
    if (c.followUp != 0) {
      ASSERT_EQ(GameScene->EffectCount(), 1) << c.game;
      EXPECT_EQ(GameScene->Effects.front().Code, c.followUp) << c.game;
    } else {
      EXPECT_EQ(GameScene->EffectCount(), 0) << c.game;
    }
  }
  GameScene->ClearEffectQueue();
}

// After either game the music must suit the character's map again: map 1000 gets BAK001 from set
// 1, maps 1300 and 9850 get SCENE1 from set 2. Only the ball game is checked for its own music,
// Fight, while it runs.
TEST_F(FightEffectTest, TheBallAndNeedleGamesGiveTheMapMusicBack) {
  TsoundForm* savedSound = GameSound;
  // No sound device: the music names are kept as if they played.
  GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [](std::string* error) {
    *error = "no device here";
    // A null device together with the error text stands for a machine without sound, so the test
    // does not depend on audio hardware.
    return std::unique_ptr<AudioDevice>();
  });
  GameSound->ToggleMusic();
  struct Case {
    int32_t game;
    int32_t map;
    const char* music;
    int32_t set;
  };
  const Case cases[] = {
      {20, 1300, "SCENE1", 2}, {20, 1000, "BAK001", 1}, {9, 1300, "SCENE1", 2}, {9, 9850, "SCENE1", 2},
  };
  for (const Case& c : cases) {
    Own().MapNumber = static_cast<uint16_t>(c.map);
    FrameNow |= 1;  // the field music of the odd frames is set 1
    GameScene->StartActivity(c.game);
    if (c.game == 20) { EXPECT_EQ(CurrentMusicName, "Fight"); }
    GameScene->AbortActivity();
    EXPECT_EQ(CurrentMusicName, c.music) << c.game << " " << c.map;
    EXPECT_EQ(GameScene->MusicKindNow, c.set);
  }
  Own().MapNumber = 1000;
  // The test's own sound object is deleted before the saved one returns. The current music name is
  // a separate global and is cleared on its own.
  delete GameSound;
  GameSound = savedSound;
  CurrentMusicName.clear();
  Drain();
}

// Plays the drinking game by mouse, from filling the cup to emptying it. A smaller top value means
// a fuller cup: 53 is empty, 0 the brim, and 29 leaves 53 - 29 = 24 pixels of wine.
TEST_F(FightEffectTest, DrinkingFillsSpillsAndDrinks) {
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  GameScene->StartActivity(1);
  auto* drink = dynamic_cast<TTev_DrinkWine*>(GameScene->ActivityGame.get());
  ASSERT_NE(drink, nullptr);
  // One frame of 20 ms, with update and drawing in the order the contest tests use as well.
  auto step = [&] {
    FrameNow += 20;
    GameScene->UpdateActivity();
    GameScene->DrawActivity(frame);
  };
  // 101 frames are 2,020 ms, after which the game has left its opening phase and accepts the
  // mouse.
  for (int i = 0; i < 101; ++i) step();
  ASSERT_EQ(drink->Phase, 1);
  drink->OpponentThreshold = -1000;  // the opponent only fills
  // Held: the cup fills 0, 0, 4, 4, 4, 8 ... past the brim, then spills
  // and 24 pixels stay.
  GameScene->ActivityMouseDown(0, 0, 300, 400);
  int32_t lowest = 53;
  bool spilled = false;
  for (int i = 0; i < 500 && !spilled; ++i) {
    step();
    lowest = std::min(lowest, drink->PlayerCupTop);
    // A top of 29 alone could also occur while filling, so the cup must first have gone above the
    // brim, below 0, to count as spilled.
    spilled = lowest < 0 && drink->PlayerCupTop == 29;
  }
  ASSERT_TRUE(spilled);
  GameScene->ActivityMouseUp(0, 0, 300, 400);
  const int32_t gauge = drink->RightGaugeTop;
  // Two bounded waits, one until the drinking begins and one until it ends. Checking only the end
  // would pass at once, before the figure has lifted the cup.
  for (int i = 0; i < 50 && drink->PlayerDrinking == false; ++i) step();
  for (int i = 0; i < 50 && drink->PlayerDrinking; ++i) step();
  // The 24 pixels left in the cup raise the drinker's gauge by 6, a quarter of them, and the
  // gauge's top moves down in value as it fills.
  EXPECT_EQ(gauge - drink->RightGaugeTop, 6);
  EXPECT_EQ(drink->PlayerCupTop, 53);
  GameScene->AbortActivity();
  Drain();
}

TEST_F(FightEffectTest, TheCatchingGamesWeatherEndsWithThem) {
  // The loaded variant snows over its field; the host ends the weather with
  // the game, and an aborted game ends it too.
  GameScene->StartActivity(47);
  ASSERT_NE(SeasonWeather, nullptr);
  EXPECT_EQ(SeasonWeather->Kind, 1);
  GameScene->EndActivity();
  EXPECT_EQ(SeasonWeather, nullptr);
  GameScene->StartActivity(14);
  EXPECT_EQ(SeasonWeather, nullptr);
  // Game 14 brings no weather of its own, so one is put in by hand. The abort frees it, which is
  // why the test does not delete it.
  SeasonWeather = new TB_WeatherManager();
  GameScene->AbortActivity();
  EXPECT_EQ(SeasonWeather, nullptr);
  Drain();
}

TEST_F(FightEffectTest, AnAbortedGameKeepsTheMapsWeatherUnlessItBroughtItsOwn) {
  // Aborting a game that is not a catching game leaves the season's weather;
  // a game ended from the command bar's item or the house's board frees it.
  const struct {
    const char* name;
    int32_t number;
    bool abort, itemGame, weatherAfter;
  } cases[] = {
      {"abort of the bee game", 13, true, false, true},
      {"abort of a catching game", 52, true, false, false},
      {"end of an item game", 13, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene->StartActivity(c.number);
    // Whatever the start has made is replaced by a known weather object, so all three cases begin
    // the ending alike and differ only in how the game ends.
    delete SeasonWeather;
    SeasonWeather = new TB_WeatherManager();
    if (c.itemGame) GameScene->ItemGameFlag = 1;
    c.abort ? GameScene->AbortActivity() : GameScene->EndActivity();
    EXPECT_EQ(SeasonWeather != nullptr, c.weatherAfter);
    // Deleting a null pointer does nothing, so this line serves the cases where the scene freed
    // the weather as well as the one where it stayed.
    delete SeasonWeather;
    SeasonWeather = nullptr;
    Drain();
  }
}

TEST_F(FightEffectTest, TheBeeGameGivesThePointerBackBeforeTheWorkResumes) {
  GameScene->StartActivity(13);
  auto* bee = dynamic_cast<CBee*>(GameScene->ActivityGame.get());
  ASSERT_NE(bee, nullptr);
  EXPECT_EQ(cursor.Mode, CBee::EmptyNet);
  // The work the game interrupted shows its cursor again after the game,
  // which ends from its own update: its freeing after the pass leaves it.
  OwnRole->WorkState = 5;
  OwnRole->WorkByte = 1;
  cursor.ActionKind = 2;
  bee->Started = true;
  // One second is left and the timers are at 0, so the clock's advance lets the game run out
  // within the single update below.
  bee->Seconds = 1;
  bee->TimerA = bee->TimerB = bee->TimerC = 0;
  clock.Advance(5000);
  FrameNow += 20000;
  GameScene->UpdateActivity();
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(cursor.Busy, 0);
  // The pointer must be given back before the work's shape is applied. In the other order, freeing
  // the game after the pass would replace shape 22 again.
  EXPECT_EQ(CurrentCursorShape(), 22);
  OwnRole->WorkState = 0;
  Drain();
}
