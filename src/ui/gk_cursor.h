// The mouse action mode of the game screen. The mode number says what the
// next press in the world means and selects the platform cursor shape of the
// same number, loaded from the cursor files of the game's "cursor" folder.
// The cursor also carries the object held by the mouse, an armed one-shot
// click action, and the busy state of a timed action with its countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class HoverObject;
class Surface;

class Tgk_Cursor {
 public:
  using ClickCallback = std::function<void(uint8_t button, uint8_t shift)>;
  using CountdownCallback = std::function<void(uint32_t elapsedMs)>;

  // ArmTimeout 5000, the shapes loaded at creation (1..12, 31, 105).
  Tgk_Cursor();

  // The mode of a login waiting for its answer.
  static constexpr int32_t WaitMode = 11;

  uint8_t Holding = 0;
  // Set while the own character holds a love pairing.
  uint8_t LoveHold = 0;
  uint8_t ShowHeldIcon = 0;
  uint8_t Busy = 0;
  int32_t RememberedMode = 0;
  // The map point the cursor last pointed at or pressed on the map (the
  // scene's input sets it).
  int32_t MapX = 0;
  int32_t MapY = 0;
  int32_t Mode = 0;
  // The ring item of the last ring offer, read by the ring answer.
  uint16_t PendingRingItem = 0;
  HoverObject* HeldObject = nullptr;
  // Set while HeldObject is a map object (a ground item or a corpse).
  uint8_t HeldWorldObject = 0;
  ClickCallback ClickAction;
  int32_t ArmTimeout = 5000;
  int16_t CommandArg1 = 0;
  int16_t CommandArg2 = 0;
  uint8_t CommandArg3 = 0;
  int32_t Countdown = 0;
  uint8_t BusyKind = 0;
  CountdownCallback CountdownDone;
  uint8_t ClickPending = 0;
  uint32_t CountdownStart = 0;
  uint8_t QuickSlot = 255;
  // The automatic tool work: while on, the work goes on with the next tool.
  uint8_t AutoToolWork = 0;
  uint32_t LastNoticeTime = 0;
  uint32_t LastShotTime = 0;
  uint8_t Locked = 0;
  uint8_t PracticeActive = 0;
  uint8_t WorkStart = 0;
  uint8_t PendingActionKind = 0;
  uint8_t PendingActionArg = 0;
  uint16_t TargetItemRef = 0;
  // The ring item the contest handler keeps while it asks the ring question.
  uint16_t PendingItem = 0;
  // Set while a world tool use waits for its target, and while the command
  // bar waits for the player to pick a target; the action value of the
  // current mode (0 none).
  uint8_t ToolPending = 0;
  uint8_t TargetPicking = 0;
  int32_t ActionValue = 0;
  void SetActionValue(int32_t value) { ActionValue = value; }
  // Arms or disarms the world action of the current mode (arming with no
  // armed callback leaves the press to the mode's own click); disarming
  // drops the armed action and returns to mode 0.
  void SetArmed(bool on);
  // The two steps of an armed cursor, kept in ClickPending: 1 armed, 2 the
  // own character acts on it. Acting moves step 1 to 2, resting moves 2
  // back to 1; an unarmed cursor stays unarmed.
  void StepArmed(bool acting);
  uint8_t CountdownActive = 0;
  // The timed work: the sub-kind byte of mode 22, the cursor's own duration
  // (mode 53, ms) and the action kind resumed after a mini-game.
  uint8_t SubKind = 0;
  uint32_t WorkDuration = 0;
  uint8_t ActionKind = 0;
  // The game's end of the timed work of a mode (the request of the mode,
  // and the end of the running work where the mode ends), registered at
  // start-up; and its progress notices.
  static std::function<void(int32_t mode)> TimedWorkFinisher;
  static std::function<void(int32_t mode)> TimedWorkNotices;
  // The game's part of an armed action fired in the world (the rows of the
  // modes that send requests or use world objects), given the mode and the
  // press; true when the row ends the action (no final step).
  static std::function<bool(int32_t mode, uint8_t button, uint8_t shift, int32_t x, int32_t y)> ModeClickAction;
  // What the cursor's actions ask of the game above the toolkit; each is
  // empty (does nothing, answers false) until the game sets it at start-up.
  struct GameHooks {
    std::function<void(const char* text)> Notice;
    // The role's pending use marker is cleared.
    std::function<void()> ClearPendingUse;
    // The quick slot (0..7) is released when it holds an entry.
    std::function<void(uint8_t slot)> ReleaseQuickSlot;
    // The quick slot is emptied when its group is the current shortcut page.
    std::function<void(uint8_t slot)> EmptyQuickSlotOfPage;
    // The game's part of a cancelled armed action (by mode).
    std::function<void(int32_t mode)> CancelRow;
    // The game's part of a restored mode: the work flag of mode 20 and the
    // role's current tool.
    std::function<void(int32_t mode)> RestoreRow;
    // The skill work on a resource (the game's StartWork).
    std::function<bool(bool flag)> StartWork;
    // The game's row of a timed action whose time is up (by mode); true when
    // the row ends the action (no restart and no end of the busy state).
    std::function<bool(int32_t mode)> EndBusyRow;
    // The scene's action flag off and its end-of-action step.
    std::function<void()> EndAction;
    // A timed action of load kind 2 begins: the scene stamps its action
    // start and runs the action's time from now.
    std::function<void()> StampAction;
  };
  static GameHooks Game;
  // Ends the timed work of the current mode; shows its progress.
  void FinishTimedWork();
  void TimedWorkProgress();
  // The game path of the last cursor file LoadShapeFromFile was given.
  std::string LastShapeFile;
  // How many shapes were loaded at creation.
  int32_t ShapesLoaded = 0;

  // Sets the platform's cursor to the shape; 0 is the default arrow.
  void ApplyShape(int32_t shape);
  // Nothing while Locked or when unchanged; with BusyKind 2 the arrow shows
  // and the mode is still kept.
  void SetMode(int32_t mode);
  void SetCountdown(int32_t ms) { Countdown = ms; }
  void SetHolding(bool flag) { Holding = flag ? 1 : 0; }
  // Nothing when unchanged; clearing it sets mode 0.
  void SetBusy(bool flag);
  void ArmClickAction(ClickCallback callback);
  // The mode of a timed armed action, and the action itself: the mode set,
  // the callback armed for a left press, lapsing unfired after ms.
  static constexpr int32_t TimedActionMode = 103;
  void ArmTimedAction(int32_t ms, ClickCallback callback);
  void SetCommandArgs(int16_t a, int16_t b, uint8_t c);
  // Loads a cursor file (a game path under the data folder) into the shape
  // number, then sets that mode and the busy state; kind 2 also starts the
  // scene's timed action (composing's 2,500 ms). False when the file cannot
  // be loaded (the mode is set all the same).
  bool LoadShapeFromFile(int32_t kind, int32_t shape, std::string_view gamePath);
  // Shape 15 from a scene kind 0..10; other kinds load nothing.
  bool LoadKindShape(int32_t kind);
  // Shapes 20, 21, 22 (or 44) from the tool item in hand.
  bool LoadToolShapes(int32_t toolItem);
  // Shapes 23, 24 from the second tool item.
  bool LoadSecondToolShapes(int32_t toolItem);
  // Shape 25 from a hovered NPC's kind.
  bool LoadNpcShape(int32_t npcKind);
  // Ends what the cursor holds: mode 0, nothing armed, held or busy.
  void CancelHeld();
  // Per frame: the countdown, the armed mode 15 time-out, and the mode of the
  // hovered widget.
  void Update();
  // Per frame after the windows: the held item's icon at the mouse - (18, 18).
  void DrawHeldItem(Surface& target);
  // Nothing for 0 ms; otherwise busy in mode 103 until the first frame more
  // than ms later, which calls the callback with the elapsed time.
  void StartCountdown(int32_t ms, CountdownCallback callback);

  // The armed action: a left press fires it, a right press cancels it, a
  // right press on nothing returns to the remembered mode.
  void FireClickAction(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void CancelClickAction();
  void RestoreMode();

  // The timed skill actions: the start of the skill work on a resource
  // (true when it started), the end of a timed action whose time is up, its
  // end refused by the server (reason 1 golden fight time, 2 conditions),
  // and the practice notices every 5000 ms of modes 47, 65 and 67.
  bool StartWork(bool flag);
  void EndBusy();
  void EndBusyRefused(int32_t reason);
  void PracticeNotice();
  // The practice stage text 1..6 ("" outside the table).
  static const char* PracticeStageText(int32_t stage);
  // The stage a practice notice step shows in the mode (0 the plain
  // "修练中" notice, -1 nothing).
  static int32_t PracticeStageOfStep(int32_t mode, int32_t step);
  // The work kind (1 or 2 while a work command is active, 4 the kind that
  // sends no tool) and the work value the role's work command sends.
  uint8_t WorkKind = 0;
  uint8_t WorkValue = 0;

 private:
  bool LoadShape(int32_t shape, std::string_view nameAfterCur, const char* prefix = "cur");
};

// Whether the map point lies in the safe rectangle of the map (left and top
// included, right and bottom excluded); maps without one have none.
bool IsInSafeArea(int32_t map, int32_t x, int32_t y);

// Loads a cursor file (a game path under the data folder) into the shape
// number; false when it cannot be loaded.
bool LoadGameCursorFile(int32_t shape, std::string_view gamePath);

// The cursor; created once with the window manager.
extern Tgk_Cursor* GameCursor;
