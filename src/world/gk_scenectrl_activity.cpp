// The hosted mini-games: the scene makes the game of an activity number,
// hands it frames and input while scene kind 3 holds, and at its end turns
// the score into a reward request, a notice or the outcome event of the
// effect that started it. Also the scene's small callbacks: the server's
// answer to an event, the end of a confirmed talk, the ship name, the game
// master's value pair, the player pick and the letter fireworks, and the
// two-speaker speech script.
#include <algorithm>
#include <cctype>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "battle/bx.h"
#include "features/events/mir_stitchqa.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "games/bigeagle.h"
#include "games/bird.h"
#include "games/cbee.h"
#include "games/cfruit.h"
#include "games/dov_mj.h"
#include "games/dov_wantcake.h"
#include "games/enemyfight.h"
#include "games/flystone.h"
#include "games/qel_chessman.h"
#include "games/qel_interforce.h"
#include "games/qel_oddeven.h"
#include "games/qel_passriver.h"
#include "games/qel_finddirtdollgame.h"
#include "games/qel_killassassin.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "games/wyl_sharkgames.h"
#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "games/hitlight.h"
#include "games/hob_fastblade.h"
#include "games/mini_game.h"
#include "games/mir_jigsaw.h"
#include "games/mir_paper.h"
#include "games/poison.h"
#include "games/ranto_finderror.h"
#include "games/tev_hos.h"
#include "games/tev_drinkwine.h"
#include "games/tz_flapfly.h"
#include "games/vrn_catchfishhandle.h"
#include "games/vrn_catchmanhandle.h"
#include "games/vy_carvebee.h"
#include "games/vy_magicball.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/wyl_sharkrace.h"
#include "games/vrn_dicehandle.h"
#include "res/gk_memsur.h"
#include "games/vrn_firetoadhandle.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/text_helpers.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "windows/item_use.h"
#include "windows/mir_drillwugon.h"
#include "features/arts/qel_goldstoveform.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_importantmes.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "world/npc_services.h"
#include "world/school_texts.h"

namespace {

// An activity runs from StartActivity, which saves the scene kind and puts a game into
// ActivityGame, through the per-frame and input calls, to EndActivity or AbortActivity, which
// restore the scene and retire the game. Which input a game receives, and in which coordinates, is
// decided by number lists, not by the game. Calls into a game run inside an ActPass, because the
// game may end its own activity while one of its methods is still on the stack. EndActivity turns
// ActivityScore or the game's counters into a reward or an outcome, depending on the effect at the
// front of Effects.
bool ActIn(int32_t n, int32_t lo, int32_t hi) { return n >= lo && n <= hi; }

// The needle game reached all six points (its end mark, the letter X).
bool ActNeedleFinished(const TMiniGame* g) {
  const auto* needle = dynamic_cast<const Tvy_CarveBee*>(g);
  return needle != nullptr && needle->State == Tvy_CarveBee::AllReached;
}

void ActNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The notices that name an art of the setting: the art's name (data,
// school_texts), "熟练度加" and the amount; a name the data lacks shows
// no notice.
void ActSchoolNotice(int32_t game, const char* role, int32_t school, int32_t amount) {
  const std::string name = school_texts::Notice(game, role, school);
  if (name.empty()) return;
  ActNotice(name + "熟练度加" + std::to_string(amount));
}

// The notices that name the own school: its name (data) and the game's own
// tail; a school without a name shows no notice.
void ActFactionNotice(int32_t school, const char* tail) {
  const std::string name = school_texts::FactionName(school);
  if (name.empty()) return;
  ActNotice(name + tail);
}

// Gives 0 when there is no own role. None of the school numbers tested in EndActivity is 0, so the
// school-specific notices drop out while the reward itself is still sent.
int32_t ActSchool() { return OwnRole != nullptr ? OwnRole->GetFactionId() : 0; }

// Activities that do not report their start and end to the server.
bool ActUnreported(int32_t n) {
  return ActIn(n, 36, 45) || ActIn(n, 49, 51) || n == 55 || n == 56 || ActIn(n, 61, 64);
}

// A game takes the screen: the side buttons and the ticker go, the message
// log shows its plain rows without the panel, and the keys go to the chat
// line so that players can still talk.
void ActHideStandardWindows() {
  // The buttons are hidden at once, while the ticker goes through the menu handler's queue.
  // ActShowStandardWindows brings both back through the queue.
  for (Tgk_SysButton* b : SideButtons)
    if (b != nullptr) b->SetVisible(false);
  if (GameMenuHandler != nullptr && ImportantNotice != nullptr) GameMenuHandler->QueueHide(ImportantNotice);
  if (MessageLog != nullptr) {
    MessageLog->Mode = 1;
    MessageLog->PanelFlag = 0;
  }
  if (GameMenuHandler != nullptr && ControlBar != nullptr && ControlBar->ChatEditor != nullptr)
    GameMenuHandler->SetFocus(ControlBar->ChatEditor);
}

void ActShowStandardWindows() {
  if (GameMenuHandler != nullptr) {
    for (Tgk_SysButton* b : SideButtons)
      if (b != nullptr) GameMenuHandler->QueueShow(b);
    if (ImportantNotice != nullptr) GameMenuHandler->QueueShow(ImportantNotice);
  }
  if (MessageLog != nullptr) MessageLog->Mode = 1;
}

}  // namespace

// The action a game or the game hall interrupted goes on: the martial-art
// practice, the work of the own role, the placing cursor or the alchemy
// furnace. The game hall resumes a practice only while its window shows and
// practises; its pop-up closed without a choice resumes the work cursor at
// once.
void ActResumeInterruptedAction(ResumeFrom from) {
  // Without a cursor nothing is resumed and nothing is cleared. Otherwise ActionKind is set to 0
  // at the bottom whatever branch ran, so an interrupted action is resumed at most once and a
  // second call finds nothing to do.
  if (GameCursor == nullptr) return;
  switch (GameCursor->ActionKind) {
    case 1:
      if (from != ResumeFrom::Game) {
        if (DrillWugonForm != nullptr && DrillWugonForm->Visible != 0 && OwnRole != nullptr &&
            OwnRole->PracticeFlag != 0) {
          GameCursor->LoadShapeFromFile(45, 45, "cursor\\cur36_02.ani");
          GameCursor->SetMode(45);
          GameCursor->SetArmed(true);
        }
      } else if (DrillWugonForm != nullptr && DrillWugonForm->CloseCode == 0) {
        const bool wasVisible = DrillWugonForm->Visible != 0;
        if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(DrillWugonForm, true);
        if (!wasVisible) {
          GameCursor->LoadShapeFromFile(45, 45, "cursor\\cur36_02.ani");
          GameCursor->SetMode(45);
          GameCursor->SetArmed(true);
        }
      }
      break;
    case 2:
      // A choice made in the game hall applies shape 22 without looking at the role. The other two
      // callers need WorkState 5, and then WorkByte decides: 1 restores only the cursor, 2 to 4
      // also start the automatic work again, and other values leave both alone.
      if (from == ResumeFrom::GameHallChoice) {
        GameCursor->ApplyShape(22);
      } else if (OwnRole != nullptr && OwnRole->WorkState == 5) {
        if (OwnRole->WorkByte == 1) {
          GameCursor->ApplyShape(22);
        } else if (OwnRole->WorkByte >= 2 && OwnRole->WorkByte <= 4) {
          OwnRole->StartAutoWork(2);
          GameCursor->ApplyShape(22);
        }
      }
      break;
    case 3:
      // The tests run in order, so mode 47 wins over an existing furnace window. Mode 88 is looked
      // at only when there is no furnace window and the caller is not a game that ended.
      if (GameCursor->Mode == 47) {
        GameCursor->ApplyShape(47);
      } else if (FurnaceWindow != nullptr) {
        GameCursor->ApplyShape(89);
        if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(FurnaceWindow, true);
      } else if (from != ResumeFrom::Game && GameCursor->Mode == 88) {
        GameCursor->ApplyShape(88);
      }
      break;
    default:
      break;
  }
  GameCursor->ActionKind = 0;
}

namespace {

// The games of the shared drawing module work in play-area coordinates
// (screen x - 74, y - 4); the others take the screen's.
bool ActPlayAreaGame(int32_t n) {
  return ActIn(n, 1, 8) || n == 18 || n == 25 || n == 26 || n == 46 || n == 49 || n == 51 || ActIn(n, 62, 64);
}

// The catching games' weather ends with them.
bool ActCatchingGame(int32_t n) { return n == 14 || n == 47 || n == 48 || n == 52 || n == 60; }

void ActFreeGameWeather() {
  // The pointer is cleared right after the delete because this can run twice for one end:
  // EndActivity calls it again after AbortActivity has already done so for a catching game. The
  // second delete then meets null and does nothing.
  delete SeasonWeather;
  SeasonWeather = nullptr;
}

// Activity 17 has no game object: its quiz window, which the server
// opened, goes with the activity (removed, freed, no answer sent).
void ActCloseQuizWindow(int32_t n) {
  if (n == 17 && StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
}

// A game that ended itself is freed once the pass that called it returned.
struct ActPass {
  // Passes can nest, so they are counted and only the outermost one frees. Example: a press enters
  // MouseDown with the depth at 1, the game ends its activity there, RetireActivityGame parks it
  // in EndedGame, MouseDown returns into an object that still exists, and the destructor brings
  // the depth to 0 and frees it. Any new call into ActivityGame that can end the activity needs an
  // ActPass around it.
  explicit ActPass(Tgk_SceneCtrl& scene) : s(scene) { ++s.ActivityPassDepth; }
  ~ActPass() {
    if (--s.ActivityPassDepth == 0) s.EndedGame.reset();
  }
  // A copy would lower ActivityPassDepth a second time without having raised it, and the game
  // could be freed while it is still running.
  ActPass(const ActPass&) = delete;
  ActPass& operator=(const ActPass&) = delete;
  Tgk_SceneCtrl& s;
};

std::unique_ptr<TMiniGame> ActJigsaw(int32_t n, int32_t variant) {
  auto g = std::make_unique<TMir_Jigsaw>(variant);
  g->GameNumber = n;
  g->BuildLayout();
  return g;
}

std::unique_ptr<TMiniGame> ActPaper(int32_t n, int32_t d) {
  auto g = std::make_unique<TMir_Paper>(d);
  g->GameNumber = n;
  return g;
}

// A number without a case gives null. ActivityGame is then empty, and the update, draw and input
// methods below skip the game. A new game needs a case here and, as far as they apply, entries in
// the input lists, in ActPlayAreaGame and in the switch of EndActivity.
std::unique_ptr<TMiniGame> ActMakeGame(int32_t n) {
  switch (n) {
    case 1: case 62: return std::make_unique<TTev_DrinkWine>(n);
    case 2: return std::make_unique<THitLight>(0, 0);
    case 3: return std::make_unique<TEnemyFight>();
    case 4: return std::make_unique<TFlyStone>();
    case 5: {
      const int32_t level = GetOwnArtLevel(2503);
      // The four possible values of b, 9, 18, 27 and 36, are the same four scores that EndActivity
      // rewards for activity 5. An art level of 50 gives b = 27, and the game is built as TBird(3,
      // 27, 5).
      const int32_t b = ActIn(level, 1, 20) ? 9 : ActIn(level, 46, 70) ? 27 : ActIn(level, 71, 300) ? 36 : 18;
      return std::make_unique<TBird>(b / 9, b, n);
    }
    case 6: {
      const int32_t level = GetOwnArtLevel(3202);
      const int32_t p = level < 0 ? 0 : level < 49 ? level % 40 : 9;
      return ActPaper(n, p + 1);
    }
    case 7: case 49:
      // The game draws its hand in place of the pointer.
      if (GameCursor != nullptr) GameCursor->SetMode(-1);
      return std::make_unique<TPoison>();
    case 8: return std::make_unique<TBigEagle>();
    case 9: return std::make_unique<Tvy_CarveBee>();
    case 11: case 53: return std::make_unique<VRN_CatchFishHandle>();
    case 12: case 54: return std::make_unique<CFruit>();
    case 13: return std::make_unique<CBee>();
    case 14: return std::make_unique<VRN_CatchManHandle>(0);
    case 47: return std::make_unique<VRN_CatchManHandle>(1);
    case 48: return std::make_unique<VRN_CatchManHandle>(2);
    case 52: return std::make_unique<VRN_CatchManHandle>(3);
    case 60: return std::make_unique<VRN_CatchManHandle>(4);
    case 15: return std::make_unique<VRN_FireToadHandle>();
    case 16: return std::make_unique<TTev_Hos>();
    case 18: {
      int32_t count = 3;
      if (OwnRole != nullptr) {
        // The items are tested from the highest count down and the first match decides. With both
        // 50659 and 50657 matching, the count is 9; with none, or without an own role, it stays 3.
        if (OwnRole->CompareItemCount(50659, 2, 1)) count = 9;
        else if (OwnRole->CompareItemCount(50658, 2, 1)) count = 7;
        else if (OwnRole->CompareItemCount(50657, 2, 1)) count = 5;
      }
      return std::make_unique<THitLight>(count, 0);
    }
    case 19: {
      auto g = std::make_unique<Tvy_CarveBee>();
      // The same setting that StartActivity makes on a needle game that is already running, so
      // activity 19 plays in Mode 1 whether it continues 9 or starts fresh.
      g->Mode = 1;
      return g;
    }
    case 20: {
      auto g = std::make_unique<Tvy_MagicBall>(0);
      // Activity 20 has to run at once when its game is made here, just as StartActivity sets
      // Running on a ball game it finds already in place.
      g->Running = true;
      return g;
    }
    case 21: return std::make_unique<Tqel_OddEvenGame>();
    case 22: return std::make_unique<TDOV_WantCake>();
    case 23: return std::make_unique<Tqel_FindDirtDollGame>();
    case 24: return ActJigsaw(n, 0);
    // The variant follows from the number: 33 gives 1, 34 gives 2 and 35 gives 3. Activity 24 uses
    // variant 0, and 50 shares variant 1 with 33.
    case 33: case 34: case 35: return ActJigsaw(n, n - 32);
    case 50: return ActJigsaw(n, 1);
    case 25: case 64: return std::make_unique<TBird>(5, 15, n);
    case 26: case 51: case 63: return ActPaper(n, 1);
    case 27: return std::make_unique<Ttz_FlapFly>();
    case 28: return std::make_unique<THob_FastBlade>();
    case 29: return std::make_unique<Tqel_InterForce>();
    case 30: case 61: return std::make_unique<Tqel_KillAssassin>();
    case 31: return std::make_unique<Tqel_PassRiver>();
    case 32: return std::make_unique<TRanto_FindError>();
    case 36: return std::make_unique<TB_GoGame>();
    case 37: return std::make_unique<Tqel_ChessMan>();
    case 38: return std::make_unique<TDOV_Mj>();
    case 39: return std::make_unique<TB_GoBang>();
    case 46: return std::make_unique<THitLight>(0, 1);
    case 55: return std::make_unique<TWyl_ChessMJ>();
    case 56: return std::make_unique<TWyl_Poker>();
    case 57: return std::make_unique<TWyl_TrainShark>();
    case 58: return std::make_unique<TWyl_SharkGame>();
    case 59: return std::make_unique<TWyl_SharkRace>();
    default: return nullptr;  // 10, 17, 40..45: no game object
  }
}

}  // namespace

void Tgk_SceneCtrl::StartActivity(int32_t n) {
  // Saved before the next line overwrites it; both ways of ending put this value back. Activity 17
  // keeps the scene kind it was started in, since it shows a window and has no game to draw.
  SavedSceneKind = SceneKind;
  if (n != 17) SceneKind = 3;
  ActivityNumber = n;
  if (!ActUnreported(n) && GameSender != nullptr) GameSender->SendMarriageCommand(std::string(1, '\x0f'));
  ActHideStandardWindows();
  if (n == 17 && GameSender != nullptr) GameSender->SendNpcCommand(13, 0, std::string(), 0);
  // The needle game started again as 19 goes on with creatures; the ball
  // game goes on and starts its computer player.
  if (auto* needle = n == 19 ? dynamic_cast<Tvy_CarveBee*>(ActivityGame.get()) : nullptr) {
    needle->Mode = 1;
    return;
  }
  if (auto* ball = n == 20 ? dynamic_cast<Tvy_MagicBall*>(ActivityGame.get()) : nullptr) {
    ball->Running = true;
    return;
  }
  // A second start of the mahjong table keeps the table that runs.
  if (n == 38 && dynamic_cast<TDOV_Mj*>(ActivityGame.get()) != nullptr) return;
  // The new game is built completely before the assignment destroys the old one, so for a moment
  // both exist.
  ActivityGame = ActMakeGame(n);
}

// Ends the activity without looking at the score: no reward, no notice, no outcome event, and no
// EffectDone. The screen, the game and the windows are still put back as at a normal end.
void Tgk_SceneCtrl::AbortActivity() {
  SceneKind = SavedSceneKind;
  ActShowStandardWindows();
  if (GameCursor != nullptr && (ActivityNumber == 5 || ActivityNumber == 25 || ActivityNumber == 7))
    GameCursor->SetMode(0);
  RetireActivityGame();
  ActCloseQuizWindow(ActivityNumber);
  // Only the catching games bring their own weather; the map's stays.
  if (ActCatchingGame(ActivityNumber)) ActFreeGameWeather();
  // EndActivity reads this time and the flag below to tell a new end from one that follows too
  // closely on the last.
  LastActivityEnd = FrameNow;
  ActivityEnded = true;
  // A game started from an item only drops its own flag. Any other aborted activity tells the
  // server through the state flag and clears BoardGameFlag.
  if (ItemGameFlag != 0) {
    ItemGameFlag = 0;
  } else {
    if (GameSender != nullptr) GameSender->SendStateFlag(5, 1);
    BoardGameFlag = 0;
  }
}

void Tgk_SceneCtrl::EndActivity() {
  // Item games and board games never reach the scoring below. The flags have to be tested first,
  // because AbortActivity clears them.
  if (ItemGameFlag != 0 || BoardGameFlag != 0) {
    AbortActivity();
    ActFreeGameWeather();
    return;
  }
  SceneKind = SavedSceneKind;
  ActShowStandardWindows();
  // Copied, so that the steps after the switch still test the number that ended, whatever the
  // outcome event run in between does to ActivityNumber.
  const int32_t n = ActivityNumber;
  // A reference, not a copy: where a case caps the score or reduces it to 0 or 1, the changed
  // value stays in ActivityScore after this method.
  int32_t& s = ActivityScore;
  // The played score is replaced before the switch judges it. Activity 26 gets 10 and so passes
  // its test for exactly 10; activity 46 gets 7 and so passes its test for more than 6.
  if (GameMasterMode != 0) {
    switch (n) {
      case 3: case 9: case 14: case 16: case 17: case 19: case 22: case 23: case 25: case 27: case 28:
      case 30: case 31: case 32:
        s = 1;
        break;
      case 26: s = 10; break;
      case 46: s = 7; break;
      case 49: s = 20; break;
      default: break;
    }
  }
  // An end that comes less than FreshActivityMs after the previous one is not fresh. The cases
  // that test this then send no reward and run no outcome, but the game is still released and the
  // scene still put back.
  const bool fresh = !ActivityEnded || FrameNow - LastActivityEnd >= FreshActivityMs;
  // An empty queue counts as an effect of another kind than 18, and fires
  // no outcome.
  const bool head = !Effects.empty();
  // The effect's type and index are copied here, before outcome() or EffectDone() can change the
  // queue. The later tests of from18 thus still speak of the effect that was in front when the
  // activity ended.
  const bool from18 = head && Effects.front().Type == 18;
  const uint8_t headKind = head ? Effects.front().Type : 0;
  const int32_t headIndex = head ? Effects.front().TableIndex : -1;
  // A reported value is one byte: it is clamped, never wrapped.
  auto reward = [](int32_t kind, int32_t amount) {
    if (GameSender != nullptr)
      GameSender->SendActivityEnd(static_cast<uint8_t>(kind), static_cast<uint8_t>(std::clamp(amount, 0, 255)));
  };
  // Does nothing without an effect in the queue, so the cases below may call it without testing
  // head themselves.
  auto outcome = [&](int32_t r) {
    if (head && MapEvents != nullptr) MapEvents->RunOutcomeEvent(r, headIndex);
  };
  TMiniGame* g = ActivityGame.get();
  const int32_t school = ActSchool();
  switch (n) {
    case 1:
      if (!fresh) break;
      if (s == 1) {
        from18 ? (reward(4, 1), ActNotice("基本内功熟练度加10，酒醉度加最大的一半")) : outcome(1);
      } else {
        from18 ? (reward(4, 0), ActNotice("酒量尚需练习")) : outcome(0);
      }
      break;
    case 2: {
      if (!fresh) break;
      static constexpr int32_t kAmounts[] = {3, 8, 12, 17, 25};
      if (s == 3 || s == 5 || s == 7 || s == 9 || s == 11) {
        // Maps the odd scores 3, 5, 7, 9 and 11 to the steps 1 to 5. A score of 7 gives step 3:
        // the server is sent 3 and the notice names kAmounts[2], which is 12. Even scores and
        // those outside the range are sent as 0.
        const int32_t step = (s - 1) / 2;
        reward(1, step);
        const int32_t amount = kAmounts[step - 1];
        if (school == 19) ActSchoolNotice(2, "move", school, amount);
        if (school == 25) ActNotice("基本暗器熟练度加" + std::to_string(amount));
        if (school == 36) ActNotice("搏击格斗熟练度加" + std::to_string(amount));
      } else {
        reward(1, 0);
        ActNotice("能力太差尚待加强");
      }
      break;
    }
    case 3: case 15: case 16: case 17: case 19:
      if (!fresh) break;
      if (n == 19) s = ActNeedleFinished(g) ? 1 : 0;
      if (!from18) outcome(s);
      break;
    case 4: {
      if (!fresh) break;
      int32_t amount = 0;
      if (s == 1) {
        from18 ? reward(3, 1) : outcome(1);
        // The amount is only for the notice; the server is sent just 1 or 0 and no amount. A win
        // shows 15 for school 11, 12 for school 19 and 10 for school 32. A school not listed below
        // gets the result without a notice.
        amount = (school == 11 || school == 15) ? 15 : (school == 12 || school == 19) ? 12 : 10;
      } else {
        from18 ? reward(3, 0) : outcome(0);
        amount = (school == 11 || school == 19) ? 3 : 2;
      }
      if (school == 19)
        ActNotice("基本轻功熟练度加" + std::to_string(amount));
      else if (school == 33)
        ActNotice("基本身法熟练度加" + std::to_string(amount));
      else if (school == 11 || school == 12 || school == 15 || school == 32 || school == 36)
        ActSchoolNotice(4, "move", school, amount);
      break;
    }
    case 5:
      if (fresh) {
        static constexpr int32_t kBirdAmounts[] = {5, 20, 50, 100};
        // Only full multiples of nine up to 36 count, which also keeps the table index within 0 to
        // 3. A score of 27 sends 30 and names kBirdAmounts[2], which is 50.
        if (s == 9 || s == 18 || s == 27 || s == 36) {
          reward(6, s / 9 * 10);
          ActSchoolNotice(5, "art", school, kBirdAmounts[s / 9 - 1]);
        } else {
          reward(6, 0);
          ActFactionNotice(school, "弟子为你感到惭愧");
        }
      }
      if (GameCursor != nullptr) GameCursor->SetMode(0);
      break;
    case 6:
      if (!fresh) break;
      // From a scripted effect the full ten sheets win, anything less loses
      // (the result itself is 0..10 and would never pick a follow-up).
      if (from18)
        reward(2, s >= 1 && s <= 10 ? s : 0);
      else
        outcome(s == 10 ? 1 : 0);
      if (s != 0)
        ActSchoolNotice(6, "art", school, s * 10);
      else
        ActFactionNotice(school, "弟子为你感到惭愧");
      break;
    case 7:
      if (fresh) {
        if (s >= 127) {
          s = 127;
          reward(5, 127);
          ActNotice("毒术熟练度加127");
        } else if (s >= 10) {
          reward(5, s);
          ActNotice("毒术熟练度加" + std::to_string(s));
        } else if (s >= 1) {
          reward(5, s);
          ActNotice("毒术熟练度加5");
        } else {
          ActFactionNotice(school, "弟子全部倒下被你打败，齐喊有够逊");
        }
      }
      if (GameCursor != nullptr) GameCursor->SetMode(0);
      break;
    case 8:
      if (!fresh) break;
      if (from18) {
        // For an effect of type 18 the score is capped at 9 before it is sent, so the notice names
        // at most 90. For other effects the same 9 is the border between losing and winning.
        s = std::min(s, 9);
        reward(7, s);
        if (school == 10) ActSchoolNotice(8, "art", school, s * 10);
        if (school == 23) ActSchoolNotice(8, "art2", school, s * 10);
      } else {
        outcome(s < 9 ? 0 : 1);
      }
      break;
    case 9:
      if (!fresh) break;
      s = GameMasterMode != 0 || ActNeedleFinished(g) ? 1 : 0;
      // A loss goes to the server as reward 8 with 0, whatever effect started the game. Only a win
      // outside type 18 runs the outcome event instead.
      if (from18 || s != 1)
        reward(8, s);
      else
        outcome(s);
      break;
    case 11:
      if (fresh && g != nullptr) {
        // A bonus counts as three catches. With 4 caught and 2 bonuses v is 10, the server is sent
        // 10 and the notice names 100.
        const int32_t v = g->Caught + 3 * g->Bonus;
        reward(10, v);
        ActNotice("基本内功熟练度上升" + std::to_string(v * 10) + "点");
      }
      break;
    case 12:
      if (fresh) {
        reward(11, s);
        ActNotice("基本身法熟练度加" + std::to_string(s));
        ActNotice("门派技能熟练度加50");
      }
      break;
    case 13:
      if (fresh) {
        reward(9, s);
        ActSchoolNotice(13, "art", school, s * 10);
        ActNotice("门派技能熟练度加50");
      }
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (fresh && !from18) outcome(s);
      break;
    case 18: case 21: case 22: case 23: case 24: case 27: case 28: case 29: case 30: case 31: case 32:
    case 33: case 34: case 35:
      if (!from18) outcome(s);
      break;
    case 20:
      if (!fresh) break;
      // GetResult() of 0 is the win and becomes 1, the value outcome() takes for a win; any other
      // result becomes 0. Without a ball game the activity counts as lost.
      if (const auto* ball = dynamic_cast<const Tvy_MagicBall*>(g)) s = ball->GetResult() == 0 ? 1 : 0;
      else s = 0;
      if (!from18) outcome(s);
      break;
    case 25:
      if (!from18) outcome(s != 0 ? 1 : 0);
      if (GameCursor != nullptr) GameCursor->SetMode(0);
      break;
    case 26:
      if (!from18) outcome(s == 10 ? 1 : 0);
      break;
    case 46:
      s = s > 6 ? 1 : 0;
      if (!from18) outcome(s);
      break;
    case 49:
      if (headKind == 26) outcome(s >= 25 ? 1 : 0);
      if (GameCursor != nullptr) GameCursor->SetMode(0);
      break;
    case 53:
      if (fresh && !from18 && g != nullptr) {
        // The same game class as activity 11, judged differently: a bonus weighs as much as a
        // catch, and 10 together are needed to win.
        s = g->Caught + g->Bonus > 9 ? 1 : 0;
        outcome(s);
      }
      break;
    case 54:
      if (fresh && !from18 && g != nullptr) {
        s = g->FruitCount > 19 ? 1 : 0;
        outcome(s);
      }
      break;
    default:
      break;
  }
  // Every game, 51 among them, is released at its end.
  RetireActivityGame();
  ActCloseQuizWindow(n);
  if (ActCatchingGame(n)) ActFreeGameWeather();
  // These three finish here. They report their end even under an effect of type 18, but they do
  // not finish an effect, do not set the time of the last end, send no state flag and resume no
  // interrupted action.
  if (n == 57 || n == 58 || n == 59) {
    if (GameSender != nullptr) GameSender->SendMarriageCommand(std::string(1, '\x13'));
    return;
  }
  const bool unreported = ActIn(n, 36, 45) || n == 49 || n == 55 || n == 56 || ActIn(n, 61, 64);
  if (!unreported && !from18 && GameSender != nullptr) GameSender->SendMarriageCommand(std::string(1, '\x13'));
  EffectDone();
  LastActivityEnd = FrameNow;
  ActivityEnded = true;
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 1);
  ActResumeInterruptedAction(ResumeFrom::Game);
}

void Tgk_SceneCtrl::RetireActivityGame() {
  // The screen is released while ActivityGame still owns the game. After that the depth decides:
  // inside a pass the game is only moved to EndedGame and freed when the outermost pass ends;
  // outside one it is freed at once. ActivityGame is empty in both cases, which is how callers can
  // tell that the game has ended.
  if (ActivityGame != nullptr) ActivityGame->ReleaseScreen();
  if (ActivityPassDepth > 0 && ActivityGame != nullptr)
    EndedGame = std::move(ActivityGame);
  else
    ActivityGame.reset();
}

void Tgk_SceneCtrl::UpdateActivity() {
  // Tested before the pass is opened. Without a menu handler the game is still updated, with the
  // pointer at 0, 0.
  if (ActivityGame == nullptr) return;
  ActPass pass(*this);
  int32_t x = 0, y = 0;
  if (GameMenuHandler != nullptr) {
    x = GameMenuHandler->MouseX;
    y = GameMenuHandler->MouseY;
    if (ActPlayAreaGame(ActivityNumber)) {
      x -= PlayOriginX;
      y -= PlayOriginY;
    }
  }
  ActivityGame->Update(x, y);
}

void Tgk_SceneCtrl::DrawActivity(Tgk_PlainPic& frame) {
  if (ActivityGame == nullptr) return;
  ActPass pass(*this);
  ActivityGame->Draw(frame);
}

void Tgk_SceneCtrl::DrawActivityOverlay(Surface& back) {
  if (ActivityGame == nullptr) return;
  ActPass pass(*this);
  ActivityGame->DrawOverlay(back);
}

namespace {

bool ActOneOf(int32_t n, std::initializer_list<int32_t> list) {
  for (int32_t v : list)
    if (v == n) return true;
  return false;
}

// The games that take a left press, a right press, a left release, a move,
// a key and a key release.
bool ActTakesLeftPress(int32_t n) {
  return ActOneOf(n, {1, 62, 2, 18, 46, 4, 5, 25, 64, 6, 26, 51, 63, 7, 49, 8, 9, 19, 11, 53, 12, 54, 13, 14, 47, 48,
                      52, 60, 15, 16, 21, 22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 50, 55, 56});
}
bool ActTakesRightPress(int32_t n) { return ActOneOf(n, {4, 16, 38, 57}); }
bool ActTakesRelease(int32_t n) {
  return ActOneOf(n, {1, 62, 5, 25, 64, 6, 26, 51, 63, 7, 49, 9, 19, 11, 53, 13, 14, 47, 48, 52, 60, 15, 24, 33, 34,
                      35, 50, 37, 38});
}
bool ActTakesMove(int32_t n) { return ActOneOf(n, {15, 37, 38, 55, 57, 58}); }
bool ActTakesKey(int32_t n) { return ActOneOf(n, {14, 47, 48, 52, 60, 15, 20, 27, 28}); }
bool ActTakesKeyUp(int32_t n) { return n == 15 || n == 27; }

constexpr uint16_t kActInsertKey = 45;
constexpr uint8_t kActShiftCtrlAlt = 1 | 2 | 4;

}  // namespace

// The coordinates arrive with y before x, while the games take x first. The result is true for
// every button other than the left one and for a press that goes to the chat line. It is false for
// any other left press, even one the game has handled.
bool Tgk_SceneCtrl::ActivityMouseDown(uint8_t button, uint8_t shift, int32_t y, int32_t x) {
  const int32_t n = ActivityNumber;
  if (ActivityGame != nullptr) {
    ActPass pass(*this);
    const int32_t gx = ActPlayAreaGame(n) ? x - PlayOriginX : x;
    const int32_t gy = ActPlayAreaGame(n) ? y - PlayOriginY : y;
    if (button == 0 && ActTakesLeftPress(n)) ActivityGame->MouseDown(button, gx, gy);
    if (button == 1 && ActTakesRightPress(n) && ActivityGame != nullptr) ActivityGame->MouseDown(button, gx, gy);
  }
  if (button != 0) return true;
  // The chat line below the play area stays usable during the game.
  const bool onChat = x >= 281 && x <= 617 && y >= 581 && y <= 595;
  if (onChat && (shift & 1) == 0 && SceneKind != 5 && ControlBar != nullptr && ControlBar->Visible != 0 &&
      ControlBar->ChatEditor != nullptr) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ControlBar->ChatEditor);
    return true;
  }
  return false;
}

void Tgk_SceneCtrl::ActivityMouseMove(uint8_t, int32_t y, int32_t x) {
  if (ActivityGame == nullptr || !ActTakesMove(ActivityNumber)) return;
  ActPass pass(*this);
  const bool play = ActPlayAreaGame(ActivityNumber);
  ActivityGame->MouseMove(play ? x - PlayOriginX : x, play ? y - PlayOriginY : y);
}

void Tgk_SceneCtrl::ActivityMouseUp(uint8_t button, uint8_t, int32_t y, int32_t x) {
  if (button != 0 || ActivityGame == nullptr || !ActTakesRelease(ActivityNumber)) return;
  ActPass pass(*this);
  const bool play = ActPlayAreaGame(ActivityNumber);
  ActivityGame->MouseUp(button, play ? x - PlayOriginX : x, play ? y - PlayOriginY : y);
}

void Tgk_SceneCtrl::ActivityKeyDown(uint16_t key, uint8_t shift) {
  const int32_t n = ActivityNumber;
  if (ActivityGame == nullptr) return;
  ActPass pass(*this);
  if (ActTakesKey(n)) ActivityGame->KeyDown(key, shift);
  // KeyDown may have ended the activity, which leaves ActivityGame empty although the pass keeps
  // the old object alive. Without this test the cast below would work on a game that is over.
  if (ActivityGame == nullptr) return;
  // The needle game's extra life: Insert with Shift, Ctrl and Alt held.
  if ((n == 9 || n == 19) && key == kActInsertKey && (shift & kActShiftCtrlAlt) == kActShiftCtrlAlt)
    if (auto* needle = dynamic_cast<Tvy_CarveBee*>(ActivityGame.get())) needle->AddLife();
}

void Tgk_SceneCtrl::ActivityKeyUp(uint16_t key, uint8_t shift) {
  if (ActivityGame == nullptr || !ActTakesKeyUp(ActivityNumber)) return;
  ActPass pass(*this);
  ActivityGame->KeyUp(key, shift);
}

// ---- the dice table (scene kind 4) -------------------------------------------

void Tgk_SceneCtrl::DrawDice(Surface& target) {
  // The table draws into the frame picture, which then covers the screen.
  static Tgk_PlainPic none;
  // The reference needs an object even when there is no frame picture, hence the static empty one.
  // The test of Pixels further down then skips the copy if the picture has no pixel buffer.
  Tgk_PlainPic& frame = FramePic != nullptr ? *FramePic : none;
  if (DiceMode == 0 && DiceGame != nullptr)
    DiceGame->Render(frame);
  else if (DiceMode == 1 && TeamDiceGame != nullptr)
    TeamDiceGame->Render(frame);
  else
    return;
  if (frame.Pixels != nullptr) DrawToSurface(target, 0, 0, frame, frame.Bounds(), false);
}

void Tgk_SceneCtrl::DiceMouseDown(uint8_t button, uint8_t, int32_t y, int32_t x) {
  if (DiceMode == 0 && DiceGame != nullptr) DiceGame->MouseDown(button, x, y);
  if (DiceMode == 1 && TeamDiceGame != nullptr) TeamDiceGame->MouseDown(x, y);
  // A table the press closed is freed now that the press is handled.
  FreeClosedDiceTables();
}

void Tgk_SceneCtrl::DiceMouseMove(uint8_t, int32_t y, int32_t x) {
  if (DiceMode == 0 && DiceGame != nullptr) DiceGame->MouseMove(x, y);
}

void Tgk_SceneCtrl::DiceMouseUp(uint8_t button, uint8_t, int32_t y, int32_t x) {
  if (DiceMode == 0 && DiceGame != nullptr) DiceGame->MouseUp(button, x, y);
  if (DiceMode == 1 && TeamDiceGame != nullptr) TeamDiceGame->MouseUp();
}

// ---- callbacks ---------------------------------------------------------------

void Tgk_SceneCtrl::ShowNextSpeech() {
  auto end = [this] {
    EffectDone();
    SpeechTurn = 0;
    Speaker1 = Speaker2 = 0;
  };
  int32_t taken = 0;
  std::string line;
  // Empty lines are skipped but still counted in taken, since each of them uses up a turn. If only
  // empty lines are left, the loop drains them and the speech ends.
  while (!SpeechLines.empty() && line.empty()) {
    line = SpeechLines.front();
    SpeechLines.erase(SpeechLines.begin());
    ++taken;
  }
  if (line.empty()) {
    end();
    return;
  }
  // The first line has turn 0 and taken 1, which gives speaker 1; the next gives 2, then 1 again.
  // An empty line in between makes taken 2, so after speaker 1 the sum is 3 and speaker 1 talks
  // again. Removing empty lines from the script beforehand would change who says what.
  SpeechTurn = (SpeechTurn + taken) % 2 != 0 ? 1 : 2;
  const int32_t who = SpeechTurn == 1 ? Speaker1 : Speaker2;
  // The number is looked up among the characters first and among the NPCs only if no character has
  // it. If neither has it, the line is used up without being shown.
  if (MapCharacters != nullptr)
    if (Tgk_Man* man = MapCharacters->GetById(who)) {
      man->Say(line, true);
      return;
    }
  if (NpcList != nullptr)
    if (Tgk_NPC* npc = const_cast<Tgk_NPC*>(NpcList->FindByNumber(who))) npc->Say(line);
}

void Tgk_SceneCtrl::OnServerEventAnswer(bool yes) {
  LastServerAnswer = yes ? 1 : 0;
  if (MapEvents == nullptr) return;
  TTev_EventPack& pack = *MapEvents;
  // With no outcome waiting, the answer only releases the event pack from its wait. Otherwise it
  // picks the win or the lose event, and OutcomePending is still set while Happen2 runs.
  if (pack.OutcomePending == 0) {
    pack.WaitingForServer = false;
    return;
  }
  pack.Happen2(yes ? pack.WinEvent : pack.LoseEvent, pack.Context);
  pack.OutcomePending = 0;
}

void Tgk_SceneCtrl::EndTalkEffect(bool ok, int32_t) {
  if (ok && GameSender != nullptr) {
    // The command bar's pending item: the talk token that opened the talk.
    PendingItemRecord& kept = ItemUseState.PendingItem;
    if (kept.ItemId == 58204) {
      GameSender->SendRoleCommand(15, std::string(1, '\x01') + std::string(1, static_cast<char>(kept.Extra)));
      // Clearing the item number means the token is reported once: a later talk that ends without
      // a new token sends only the event step. The token's command goes out before that step.
      kept.ItemId = 0;
    }
    GameSender->SendEventStep1();
  }
  if (MapEvents != nullptr) {
    MapEvents->FightClosed = false;
    MapEvents->WaitingForServer = false;
  }
  EffectDone();
}

void Tgk_SceneCtrl::OnShipNameEntered(void*, bool ok, const std::string& text) {
  if (!ok) return;
  // A name of blanks and control bytes only is refused; a name is sent as
  // typed.
  const bool blank =
      std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) <= 32; });
  if (!blank && GameSender != nullptr) GameSender->SendGameTableCommand(12, text);
}

void Tgk_SceneCtrl::OnGmValuePair(void*, bool ok, const std::string& text) {
  if (CurrentFight != nullptr || !ok || GameMenuHandler == nullptr) return;
  // The first minus sign separates the two values, so the first one cannot be negative: "-5-3"
  // leaves an empty first part and is ignored. The second can be: "12--3" gives 12 and -3.
  const size_t minus = text.find('-');
  if (minus == std::string::npos) return;
  auto read = [](const std::string& t, int32_t& out) {
    if (t.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
      negative = t[0] == '-';
      i = 1;
    }
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
      v = v * 10 + (t[i] - '0');
      // Tested after every digit, so v is within the int32 range before it is multiplied again and
      // the 64-bit sum cannot overflow. The limit applies before the sign, so -2147483648 is
      // refused as well.
      if (v > 2147483647LL) return false;
    }
    out = static_cast<int32_t>(negative ? -v : v);
    return true;
  };
  int32_t first = 0, second = 0;
  // The first value takes effect on its own. "12-30" sets both fields, while "12-x" sets HqScene
  // to 12 and leaves HqSeconds as it was.
  if (!read(text.substr(0, minus), first)) return;
  GameMenuHandler->HqScene = first;
  if (read(text.substr(minus + 1), second)) GameMenuHandler->HqSeconds = second;
}

void Tgk_SceneCtrl::OnPlayerPicked() {
  if (GameMenuHandler == nullptr || MapCharacters == nullptr || GameLink == nullptr) return;
  const auto* man = dynamic_cast<const Tgk_Man*>(GameMenuHandler->Hover());
  // The last test compares pointers: the hovered object must be the very one the character list
  // holds under that id, not just one with the same number. The own character cannot be picked.
  if (man == nullptr || man->Id == MapCharacters->OwnId() || MapCharacters->GetById(man->Id) != man) return;
  // None of the three bytes is zero, so building the string from a plain literal keeps them all; a
  // zero byte would cut it short there.
  std::string m = "\x31\xb3\x01";
  m += Tgk_MsgSender::IntToBytes(man->Id);
  GameLink->QueueMessage(m);
}

void Tgk_SceneCtrl::LaunchLetterFirework(int32_t x, int32_t y, const std::string& text) {
  TextFireworkSlots& t = TextFireworkTable;
  const int32_t i = t.FirstFree();
  // 0 means that no slot is free, so slot 0 is never used here. The test comes before the bursts,
  // so a launch without a slot shows nothing at all.
  if (i == 0) return;
  if (Fireworks != nullptr) Fireworks->LaunchBursts(x, y, 0, 8);
  const int32_t c = static_cast<int32_t>(RollBelow(6));
  // The length is counted in bytes, not in characters.
  t.TextLength[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
  auto f = std::make_unique<TMir_LetCharFire>();
  f->Slot = static_cast<uint8_t>(i);
  f->Prepare(1, x, y);
  f->SetText(c + 1, 1, text);
  // The table takes over the firework, so f is empty from here on; everything that has to be set
  // on it comes before this line.
  t.Firework[static_cast<size_t>(i)] = std::move(f);
  t.Active = 1;
}
