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
