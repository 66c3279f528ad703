// What the toolkit asks of the game above it. The toolkit never includes the
// game's headers; the game registers these once at start-up and clears them
// at shutdown (InstallGameHooks, stage/game_hooks.h). While one is unset the
// toolkit acts as before the game exists: input goes nowhere, nothing is
// refused, nothing is sent.
#pragma once

#include <cstdint>
#include <functional>

class Tgk_Form;

// How the window manager reaches the stage machine before it routes a key or
// a press.
class Tgk_StageGate {
 public:
  virtual ~Tgk_StageGate() = default;
  // Whether the stage machine exists; without it no input is routed.
  virtual bool StageRunning() const = 0;
  // During a server switch keys and presses are dropped.
  virtual bool SwitchingServer() const = 0;
  // At the opening stage a key or a press only leaves that stage.
  virtual bool AtOpeningStage() const = 0;
  virtual void LeaveOpeningStage() = 0;
};
extern Tgk_StageGate* StageGate;

// A click on an NPC of the tournament maps, routed by the window manager to
// the scene's request for it.
extern std::function<void(int32_t npcId)> TournamentNpcPressed;

// Asked when a confirm box is answered OK: true when the game refuses every
// confirmation now (during a mini-game), after telling the player why.
extern std::function<bool()> ConfirmRefused;

// A title chosen in a request list box: the game sends the choice.
extern std::function<void(uint8_t index)> ListChoiceChosen;

// Whether a window handles its close button itself, so the button does not
// hide it.
extern std::function<bool(const Tgk_Form& form)> FormClosesItself;

// The keys the game takes before and instead of the focused widget: its hot
// keys (the control bar's tag buttons, shortcut slots and toggles, the
// message log's mode), the Ctrl-held state, and the navigation keys that
// act when no text box has the focus (the bar's pages, clearing the log,
// handing the typing to the chat line).
class Tgk_GameKeys {
 public:
  virtual ~Tgk_GameKeys() = default;
  // Tested before the modal window and the focused widget; true when the
  // key ends the routing.
  virtual bool HotKey(uint16_t& key, uint8_t shift) = 0;
  // Every key that passes the modal step, before the focused widget.
  virtual void KeySeen(uint16_t key, uint8_t shift) = 0;
  // A key that no text box took.
  virtual void NavigationKey(uint16_t key, uint8_t shift) = 0;
  // Every key released while the stage runs, before the focused widget.
  virtual void KeyReleased(uint16_t key, uint8_t shift) = 0;
};
extern Tgk_GameKeys* GameKeys;

class HoverObject;
class Tgk_GrBasic;

// The scene and world branches of the window manager's input routing: what
// the game does with a key, press, release, move or double click that the
// windows leave to it (the scene modes that take the input themselves, the
// battle screen, the world objects under the mouse, a press on the ground),
// asked at fixed steps of the routing. Every answer "true" ends the routing
// at that step. The defaults do nothing and end nothing, as before the game
// exists.
class Tgk_SceneInput {
 public:
  virtual ~Tgk_SceneInput() = default;
  // ---- keys ----
  // Before the hot keys: the automation panel sees every key first.
  virtual bool PanelKey(uint16_t& /*key*/, uint8_t /*shift*/) { return false; }
  // After the hot keys and the mini menu, before the focus routing: the
  // martial-art preview's keys.
  virtual void PreviewKey(uint16_t& /*key*/, uint8_t /*shift*/) {}
  // The focus routing without a modal window: a scene mode that takes the
  // key (an activity, the battle screen, the ship console); true when the
  // key ends there.
  virtual bool SceneKey(uint16_t& /*key*/, uint8_t /*shift*/) { return false; }
  // An arrow key that no text box took: the map view scrolls (or an editor
  // moves); true when the key was an arrow.
  virtual bool ArrowKey(uint16_t /*key*/, uint8_t /*shift*/) { return false; }
  // Every released key (arrows stop the scrolling).
  virtual void KeyReleased(uint16_t /*key*/, uint8_t /*shift*/) {}
  // A released key after the focused widget: the battle screen's and the
  // activity's key-up; true when it ends there.
  virtual bool SceneKeyUp(uint16_t& /*key*/, uint8_t /*shift*/) { return false; }
  // ---- presses ----
  // Right after the stage test: the activity, the dice game and the
  // martial-art preview take presses themselves; true when done.
  virtual bool SceneFirstPress(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // A press while the cursor is busy, before the plain cancelling of the
  // timed action: the practice and composing windows' own rules; true when
  // the press was handled there.
  virtual bool BusyPress(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // Every press that passed the busy step (a skill work waiting to start
  // ends here).
  virtual void PressSeen() {}
  // The game's steps of cancelling a timed action by a press (the control
  // bar's and the whisper window's buttons, the message log, the alchemy
  // furnace and the advanced skill): 1 consumed, 0 not consumed, -1 go on
  // to the plain end of the busy state.
  virtual int BusyCancelPress(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return -1; }
  // Whether the object is a world object that takes work presses (the
  // press of mode 63 goes on only on one of them).
  virtual bool IsWorkObject(const HoverObject* /*object*/) const { return false; }
  // Whether the open pop-up is the events' rank pop-up, which takes the
  // press itself and closes.
  virtual bool IsRankPopup(const Tgk_GrBasic* /*popup*/) const { return false; }
  // The practice and tournament locks and the resource and advanced-skill
  // work; true when the press ends there.
  virtual bool WorkPress(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // A left press on a hovered object that is no widget; true when the
  // object was a world object of the game (it took the press or refused it).
  virtual bool ObjectPress(HoverObject* /*object*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // A left press on nothing while no window is modal: the ground.
  virtual void WorldPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // A right press before the button test: the editors' right presses.
  virtual void EditorRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // A right press on a hovered world object; true when it was one.
  virtual bool ObjectRightPress(HoverObject* /*object*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // The end of every press that no window ended: the big map and the show
  // map close, the scene modes without a hovered object (shipyard, light
  // builder, battle screen, dice game, the contest question).
  virtual void LastPress(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/, bool /*hovered*/,
                         bool /*modal*/) {}
  // ---- releases, moves, double clicks ----
  // Before the windows: the scene modes' releases; true when done.
  virtual bool SceneRelease(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // A release that no window took, with nothing hovered.
  virtual void LastRelease(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // Before the windows: the editors follow the mouse, the scene modes take
  // the move; true when done.
  virtual bool SceneMove(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  // A move that no drag took (the battle screen, the famous-fight buttons).
  virtual void LastMove(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // A double click after the focused widget: the battle screen and the
  // hovered follower.
  virtual void LastDblClick(HoverObject* /*object*/) {}
};
extern Tgk_SceneInput* SceneInput;

class Tgk_GrBasic;
// The control bar's chat line, which takes the typing while a timed action
// runs under a modal window; null without the bar.
extern std::function<Tgk_GrBasic*()> BarChatEditor;
