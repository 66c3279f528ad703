// The event list pop-up: a small modal window with a short list of choices
// for one event feature, chosen by its mode:
// - 0..2: the martial tournament's hero boards (0), schedule (1) and prize
//   exchange (2), opened by the NPC menu effects 52, 51 and 53;
// - 3..10, 14, 15, 17..29: continue or give up a timed task (180 s
//   countdown from the tick the talk began; at 0 the task is given up);
// - 11..13: the ways into a headquarters siege (with the ram, the
//   ballista or both);
// - 251: the currency exchange of NPC 39007 on map 8000;
// - 252..254: the tournament answers of event message 86 (next opponent,
//   best eight, history with a query of another edition);
// - 255: the result queries of NPC 41247 on the cross-server lobby map;
// - 16, 30..250: an empty window.
// At most one exists, held in EventListPopup; it keeps itself focused and
// modal every frame until it closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;

class Tdov_Pop_5 : public Tgk_Form {
 public:
  // At (300, 200), 254 x 240, border 8, background "ash002", the close
  // button "cls002" at (223, 5).
  Tdov_Pop_5();

  uint8_t Mode = 0;
  // Rows shown (0 none); never more than the mode's list holds.
  uint8_t EntryCount = 0;
  Tgk_Button* CloseButton = nullptr;
  // The answer texts of modes 252..254 (the event message fills them).
  std::vector<std::string> Lines;
  // False while the edition prompt of mode 254 is open.
  bool DrawEnabled = true;
  uint32_t TournamentsHeld = 0;
  uint32_t TournamentShown = 0;
  // The next match's date and time (mode 252).
  std::string MatchTimeText;
  // The task countdown and the tick its talk began.
  int32_t SecondsLeft = 0;
  uint32_t StartTick = 0;

  // Stores the count and the mode; modes 252..254 take the tall layout
  // (250, 80, 300 x 400, "ash004", close button at (264, 16)). Then the
  // window is focused and made modal.
  void ShowList(int32_t count, int32_t mode);
  // Out of the window manager, freed, global cleared (nothing when none).
  static void ClosePopup();
  // The edition prompt's answer: shown again; 1..65535 queues 31 5A 03 n.
  void OnTournamentNumber(bool ok, int32_t number);

  // The rows' texts of the current mode (EntryCount of them at most).
  std::vector<std::string> RowTexts() const;
  // The row (1-based) a screen point presses, or with hover the row it
  // lights (whose rectangle starts 3 pixels lower, at the text); 0 none.
  int32_t RowAt(int32_t x, int32_t y, bool hover = false) const;
  // Task modes: the task number and the battle number; false otherwise.
  static bool TaskOfMode(uint8_t mode, uint8_t& task, int32_t& battle);
  // Whether the countdown runs in this mode.
  static bool IsTaskMode(uint8_t mode);
  // Steps the countdown; at 180 s sends the end request once and closes.
  // False when the window closed.
  bool StepCountdown();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void PressRow(int32_t row);
  void PressSiegeWay(int32_t row);
  // The history item of mode 254 under a screen point.
  bool OnHistoryItem(int32_t x, int32_t y) const;
  void DrawRows(Surface& target) const;
  int32_t picTall_ = -1;
};

// The window; null while it is not open.
extern Tdov_Pop_5* EventListPopup;

// Creates and registers it when there is none, then ShowList.
Tdov_Pop_5* OpenEventListPopup(int32_t count, int32_t mode);

// The end of a task NPC's story talk (talk kinds 17..40): the task popup of
// the kind's mode opens with its two rows, counting from the tick the talk
// began; the kind whose task has no popup queues 9B 1C 02 05 instead. False
// (and nothing done) while a popup is open or for another kind: the talk
// then stays.
bool OpenTaskPopupAfterTalk(uint8_t talkKind, uint32_t talkStartTick);
