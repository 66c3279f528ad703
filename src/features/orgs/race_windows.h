// The tournament windows that message 169 opens and fills: the query
// windows of the martial-arts tournament, the faction tournament and the
// NPC-team tournament with their histories, the prize choice of the first
// three places and the NPC-team role choice. Every answer comes from the
// server; the windows only format it into lines and send the questions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_image.h"

// The shared query window: 300 x 400 at (250, 80) on "ash004" with a close
// button that hides it, title lines, a column of query items and the lines
// of the last answer below them. Created on first use and kept hidden
// afterwards, so that later answers fill it again.
class RaceQueryForm : public Tgk_Form {
 public:
  RaceQueryForm(std::vector<std::string> items, int32_t itemsTop, int32_t linesTop);

  std::vector<std::string> Lines;
  const std::vector<std::string> Items;
  const int32_t ItemsTop;
  const int32_t LinesTop;

  // The query item under the screen point, -1 for none.
  int32_t ItemAt(int32_t x, int32_t y) const;
  // How far a line moves the next one down: 18 px per started 26 bytes.
  static int32_t LineAdvance(const std::string& line);
  // Shown and focused.
  void Focus();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }

 protected:
  virtual void PressItem(int32_t item) = 0;
  struct TitleLine {
    std::string Text;
    int32_t X, Y;
  };
  virtual std::vector<TitleLine> Titles() const = 0;
  // The window is hovered only on its picture's opaque pixels.
  bool HitTest(int32_t mx, int32_t my) override;
};

// The martial-arts tournament of kind RaceKind (1..3).
class Tgk_WugonRaceForm : public RaceQueryForm {
 public:
  Tgk_WugonRaceForm();
  uint8_t RaceKind = 1;
  // Chosen in the tournament list: the kind, no lines, focused.
  void Open(uint8_t kind);
  // The answers of 169/5 (the bytes after the result byte).
  void ShowOwnSchedule(const std::string& data);
  void ShowPlayerSchedule(const std::string& data);
  void ShowTopEight(const std::string& data);
  void ShowResults(const std::string& data);

 protected:
  void PressItem(int32_t item) override;
  std::vector<TitleLine> Titles() const override;
};

// The results of one edition of the martial-arts tournament.
class Tgk_WugonHistoryForm : public RaceQueryForm {
 public:
  Tgk_WugonHistoryForm();
  void ShowEdition(uint16_t held, uint16_t edition, const std::string& names);

 protected:
  void PressItem(int32_t item) override;
  std::vector<TitleLine> Titles() const override;
};

// The faction tournament of one faction.
class Tgk_FactionRaceForm : public RaceQueryForm {
 public:
  Tgk_FactionRaceForm();
  uint16_t FactionId = 0;
  std::string FactionName;
  void Open(uint16_t factionId);
  void ShowOwnSchedule(const std::string& data);
  void ShowPlayerSchedule(const std::string& data);
  void ShowResults(const std::string& data);

 protected:
  void PressItem(int32_t item) override;
  std::vector<TitleLine> Titles() const override;
};

class Tgk_FactionHistoryForm : public RaceQueryForm {
 public:
  Tgk_FactionHistoryForm();
  uint16_t FactionId = 0;
  std::string FactionName;
  // Faction 23 lists up to seven names, every other faction its champion.
  void ShowEdition(uint16_t factionId, uint16_t held, uint16_t edition, const std::string& names);

 protected:
  void PressItem(int32_t item) override;
  std::vector<TitleLine> Titles() const override;
};

// The NPC-team tournament's questions and answers (169/14..20).
class Tdov_NpcRaceForm : public RaceQueryForm {
 public:
  Tdov_NpcRaceForm();
  // Stops the own character, modal and focused.
  void Open();
  void ShowOwnSchedule(const std::string& data);
  void ShowOtherSchedule(const std::string& data);
  void ShowTopEight(const std::string& data);
  void ShowResults(const std::string& data);
  void ShowMembers(const std::string& data);
  void ShowTeam(const std::string& data);
  // 169/20: editions held, a second number and the last top eight.
  void ShowEditions(const std::string& data);

 protected:
  void PressItem(int32_t item) override;
  std::vector<TitleLine> Titles() const override;
};

// A prize icon: an item id (0 empty, which also locks the drag) that can be
// dragged onto another icon of the window and opens the item information
// when the mouse rests on it for more than 400 ms. PicId is the item id.
class Tgk_PrizeImage : public Tgk_Image {
 public:
  explicit Tgk_PrizeImage(Tgk_GrBasic* parent) : Tgk_Image(parent) {}
  bool Hovered = false;
  uint32_t HoverStart = 0;
  uint16_t Item() const { return static_cast<uint16_t>(PicId); }
  // The item and its drag lock (locked when empty).
  void SetItem(uint16_t item);

  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void DblClick() override {}
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The prize ids of the three grades, 30 slots each (0 empty); the window
// reads the first 15 of a grade.
extern const std::array<std::array<uint16_t, 30>, 3> TournamentPrizeItems;
bool IsTournamentPrizeItem(uint16_t itemId);

// The prize choice: 18 candidates and the three places, ordered by
// dragging, sent as 9B 06 + the three ids.
class Tgk_PrizeForm : public Tgk_Form {
 public:
  static constexpr size_t MaxPrizes = 8;
  static constexpr size_t Candidates = 18;
  Tgk_PrizeForm();

  // Candidates by image number 3 c + r (column c, row r); places 1..3.
  std::array<Tgk_PrizeImage*, Candidates> CandidateImages{};
  std::array<Tgk_PrizeImage*, 3> PlaceImages{};
  Tgk_Button* SendButton = nullptr;
  Tgk_ModalButton* CloseButton = nullptr;

  // Every image empty and locked.
  void ClearImages();
  // The grade's prizes, the given ids (chosen so far, best first) in the
  // places; a grade outside 1..3 fills nothing.
  void FillPrizes(uint8_t grade, const std::vector<uint16_t>& ids);
  // The drop of one icon on another: both exchange item and lock.
  void SwapImages(Tgk_Image* dragged, HoverObject* target);
  void SendChoice();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }

 private:
  Tgk_PrizeImage* Candidate(int32_t column, int32_t row) const {
    return CandidateImages[static_cast<size_t>(3 * column + row)];
  }
};

// The NPC-team tournament's role choice: nine roles a page on four pages,
// the team mates' roles, a 45-second countdown, then it leaves by itself.
class Tdov_SelectNpcRole : public Tgk_Form {
 public:
  static constexpr int32_t Roles = 36;
  static constexpr int32_t Pages = 4;
  static constexpr int32_t RolesPerPage = 9;
  Tdov_SelectNpcRole();

  uint32_t OpenTick = 0;
  int32_t Page = 1;
  int32_t Chosen = 0;
  bool Solo = false;
  std::vector<std::string> TakenRoles;
  int32_t FigureFrame = 0;
  uint32_t FigureTick = 0;

  // Focus and modal.
  void ShowChoice();
  // Sends 9B 13, modal off, queued for freeing, the global cleared.
  void Leave();
  // The seconds left on the countdown (0 from 45 s on).
  int32_t SecondsLeft() const;
  // The role row on the page under the screen point, 0 for none.
  int32_t RoleAt(int32_t x, int32_t y) const;
  // The team mates' roles on the map, without the player's own.
  void RebuildTakenRoles();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  // Leaves instead once 46 seconds have passed.
  void Render(Tgk_MenuHandler& handler) override;
};

// The sprite of each role 1..36 (index n - 1).
extern const std::array<uint16_t, 36> NpcRoleSprites;

extern Tgk_WugonRaceForm* WugonRaceWindow;
extern Tgk_WugonHistoryForm* WugonHistoryWindow;
extern Tgk_PrizeForm* PrizeWindow;
extern Tgk_FactionRaceForm* FactionRaceWindow;
extern Tgk_FactionHistoryForm* FactionHistoryWindow;
extern Tdov_NpcRaceForm* NpcRaceWindow;
extern Tdov_SelectNpcRole* RoleChoiceWindow;

// The window, made and registered with the window manager when needed.
Tgk_PrizeForm* OpenPrizeWindow();
// The tournament list's pick of kind 1..3.
void OpenWugonRace(uint8_t kind);
// Opens the tournament window of the class name (the NPC services and the
// command bar name them; a is the faction id of the faction window); false
// for another name.
bool OpenRaceWindow(const std::string& name, int32_t a = 0);
// Frees every tournament window (leaving the game stage).
void CloseRaceWindows();
