// The tournament windows that message 169 opens and fills (least forms,
// grown in place with their drawing): the martial-arts tournament and its
// history, the prize choice of the first three places, the faction
// tournament and its history, the NPC-team tournament and its role choice.
// Each is a singleton held by its global; null while closed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

// Schedules and results: the kind of list last shown (1 own schedule, 2 a
// player's, 3 top eight or results, 4 results) and its data.
struct Tgk_WugonRaceForm : FeatureWindow {
  void ShowOwnSchedule(const std::string& data) { Fill(1, data); }
  void ShowPlayerSchedule(const std::string& data) { Fill(2, data); }
  void ShowTopEight(const std::string& data) { Fill(3, data); }
  void ShowResults(const std::string& data) { Fill(4, data); }
  // The hero board 1..3 chosen in the event list pop-up's schedule mode.
  uint8_t Board = 0;
  void ShowBoard(uint8_t board) {
    Board = board;
    ++Fills;
  }
};
// One edition of a tournament's history.
struct Tgk_WugonHistoryForm : FeatureWindow {
  uint16_t Held = 0, Asked = 0;
  void ShowEdition(uint16_t held, uint16_t asked, const std::string& data) {
    Held = held;
    Asked = asked;
    Fill(1, data);
  }
};
// The prizes one of the first three may choose from (at most MaxPrizes), a
// window of its own at (140, 60), 511 x 413. Least form: it shows the
// offered prizes as icons in the candidates' grid and by name, and closes by
// its "gif003" button; ordering the places by dragging and sending the
// choice come with the tournament windows.
class Tgk_PrizeForm : public Tgk_Form {
 public:
  static constexpr size_t MaxPrizes = 8;
  Tgk_PrizeForm();

  std::vector<uint16_t> Prizes;
  uint8_t PrizeKind = 0;
  int32_t HighIndex = 0;
  Tgk_ModalButton* CloseButton = nullptr;
  // Empties the offer and hides the window.
  void ClearPrizes();
  // Keeps the first count ids and shows the window.
  void ShowPrizes(size_t count, const std::vector<uint16_t>& ids, uint8_t kind, int32_t high);
  // The words drawn under the grid: one line per prize, "N. name".
  std::vector<std::string> PrizeLines() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};
// The faction tournament shows one race (RaceNumber) at a time.
struct Tgk_FactionRaceForm : FeatureWindow {
  uint16_t RaceNumber = 0;
  void ShowOwnSchedule(const std::string& data) { Fill(1, data); }
  void ShowPlayerSchedule(const std::string& data) { Fill(2, data); }
  void ShowResults(const std::string& data) { Fill(3, data); }
};
struct Tgk_FactionHistoryForm : FeatureWindow {
  uint16_t RaceKind = 0, Held = 0, Asked = 0;
  void ShowEdition(uint16_t raceKind, uint16_t held, const std::string& data, uint16_t asked) {
    RaceKind = raceKind;
    Held = held;
    Asked = asked;
    Fill(1, data);
  }
};
// The NPC-team tournament: its lists by sub-code (14..19) and its lines.
struct Tdov_NpcRaceForm : FeatureWindow {
  std::vector<std::string> Lines;
  void ShowList(uint8_t sub, const std::string& data) { Fill(sub, data); }
};
// The role choice with its countdown; single when one member chooses.
struct Tdov_SelectNpcRole : FeatureWindow {
  bool Started = false;
  bool Single = false;
  void Start(bool single) {
    Started = true;
    Single = single;
  }
};

// The tournament prize equipment: three lists (first, second, third
// place) of 30 item ids, 0 an empty entry. Their ids are game data no table
// of ours carries yet, so the lists start empty.
extern std::array<std::array<uint16_t, 30>, 3> TournamentPrizeItems;
bool IsTournamentPrizeItem(uint16_t itemId);

extern std::unique_ptr<Tgk_WugonRaceForm> WugonRaceWindow;
extern std::unique_ptr<Tgk_WugonHistoryForm> WugonHistoryWindow;
extern std::unique_ptr<Tgk_PrizeForm> PrizeWindow;
extern std::unique_ptr<Tgk_FactionRaceForm> FactionRaceWindow;
extern std::unique_ptr<Tgk_FactionHistoryForm> FactionHistoryWindow;
extern std::unique_ptr<Tdov_NpcRaceForm> NpcRaceWindow;
extern std::unique_ptr<Tdov_SelectNpcRole> SelectNpcRoleWindow;

// The prize window, made and registered with the window manager when
// needed.
Tgk_PrizeForm* OpenPrizeWindow();
// Opens the tournament window of the class name (the NPC services and the
// command bar name them); false for another name.
bool OpenRaceWindow(const std::string& name);
// Closes every tournament window (leaving the game stage).
void CloseRaceWindows();
