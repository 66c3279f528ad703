// The game hall: the table lobby of one table game and its pop-up.
//
// The server owns the tables and seats. The lobby mirrors 96 tables (eight
// to a page) from the feature messages, asks for pages and actions with
// type 152, and hands a started table to the scene controller, which hosts
// the table game; then the lobby closes. The pop-up walks the player through
// the game choice and, one step a pop-up, the settings of a table he opens.
//
// What callers rely on:
// - Table records with a table outside 1..96 or a stake entry outside 1..4
//   are dropped and logged; a record cut short ends the list (the records
//   before it stay).
// - A pass code is typed masked and never written to a log.
// - Closing the lobby or the pop-up, or a started game, takes the window out
//   of the window manager and frees it (at once without a window manager).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mir_scrollform.h"

class Tgk_Button;
class Tgk_Editor;
class TMir_Memo;

// One table as the server reports it.
struct LobbyTable {
  uint8_t Status = 0;  // 0 none, 1 being set up, 2 public, 3 private
  uint8_t SeatCount = 0;
  std::string HostName;
  std::array<int32_t, 4> SeatIds{};
  uint8_t TimeSetting = 0;
  uint8_t ChipsKind = 0;
  std::string Description;
};

struct LobbySeat {
  std::string Name;
  int32_t Id = 0;
  uint8_t Profession = 0;
  uint8_t Frame = 0;
  uint16_t Delay = 0;
  uint32_t LastChange = 0;
};

// A slot of the shown page.
struct LobbyPageSlot {
  uint8_t Status = 0;
  uint8_t SeatCount = 0;
  std::array<LobbySeat, 4> Seats{};
};

// The settings of the table the player opens, filled by the pop-up.
struct TableSettings {
  uint8_t Access = 1;  // 1 public, 2 private
  std::string PassCode = "      ";
  uint8_t TimeSetting = 0;
  int32_t Stake = 0;  // an amount, or the stake list entry 1..4
  std::string Message;
};

class TMir_Casino : public TMir_ScrollForm {
 public:
  static constexpr int32_t kTables = 96;
  static constexpr int32_t kBlinkMs = 250;
  TMir_Casino();

  int32_t GameKind = 0;
  std::string KindName;
  int32_t TableCount = 16;
  std::string TablePicture = "amuse02";
  int32_t Page = 1;
  int32_t SelectedTable = 0;
  int32_t JoinedTable = 0;
  uint8_t LobbyFree = 1;
  uint8_t SitDownActive = 0;
  uint8_t StartActive = 0;
  uint8_t BlinkPhase = 0;
  uint32_t SitBlinkTick = 0;
  uint32_t StartBlinkTick = 0;
  uint8_t SettingsStored = 0;
  uint8_t ChipsKind = 0;
  std::array<std::string, 3> OwnSeatNames{};
  std::vector<std::string> Players;
  std::array<LobbyTable, kTables + 1> Tables{};  // index 0 unused
  std::array<LobbyPageSlot, 8> Slots{};
  TableSettings Settings;

  Tgk_Button* PrevButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  Tgk_Button* SitButton = nullptr;
  Tgk_Button* LeaveButton = nullptr;
  Tgk_Button* StartButton = nullptr;

  int32_t PageCount() const { return TableCount / 8; }
  // The kind from the command bar's pending value (cleared), its name,
  // table count and picture; the list scrolled to its top; the focus.
  void SetGameKind();
  void SetKind(int32_t kind);
  // 184/32, 35 (after its result byte), 37..42: the data after the sub-code.
  void LoadTableList(const std::string& data);
  void TableOpened(const std::string& data);
  void PlayerSeated(const std::string& data);
  void PlayerUnseated(const std::string& data);
  void StartTableGame(const std::string& data);
  void TableClosed(const std::string& data);
  void AddLobbyPlayers(const std::string& data);
  void LobbyPlayerChanged(const std::string& data);

  void BuildPageView();
  bool HasFreeSeat(int32_t table) const;
  void SelectSlot(int32_t slot);
  void BecomeHost(int32_t table);
  void SendOpenTable();
  // The blinking buttons on or off (off shows the still picture).
  void SetSitDownActive(bool on);
  void SetStartActive(bool on);
  void SitDownClick();
  void PassCodeEntered(bool ok, const std::string& text);
  void LeaveClick();
  void StartClick();
  void PrevPageClick();
  void NextPageClick();
  void CloseClick() override;
  void Animate(uint32_t now);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

  // The stake text of a list entry of a kind and chips kind ("" outside).
  static std::string StakeListEntry(int32_t kind, int32_t chips, int32_t entry);
  static int32_t MiniGameOfKind(int32_t kind);
  static int32_t SeatsOfKind(int32_t kind) { return kind == 3 || kind == 5 || kind == 6 ? 4 : 2; }
  // The lobby goes: out of the window manager, freed, global cleared.
  static void Dispose();

 private:
  bool OwnIsHostOf(int32_t table) const;
  void ChangePage(int32_t page);
  void ClearPageTables();
  void ScrollPlayersToTop();
  void AddPlayerById(int32_t id);
  void FillSeat(LobbySeat& seat, int32_t id, uint32_t now);
  void CheckTableFull(int32_t table);
  void DrawTableInfo(Surface& target, int32_t slot);
  void VacateOwnSeat();
};

// The pop-up's steps (modes 1..13).
class TMir_CasinoMenu : public TMir_ScrollForm {
 public:
  explicit TMir_CasinoMenu(uint8_t mode = 1);

  uint8_t Mode = 0;
  int32_t Chosen = -1;
  std::vector<std::string> Entries;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Editor* Editor = nullptr;
  TMir_Memo* Memo = nullptr;
  std::string Prompt;
  int32_t Background = -1;

  void ShowMenu();
  void SetVisible(bool flag) override;
  // A list step's choice of entry e (1-based), as a press on its row does.
  void Choose(int32_t entry);
  void OkClick();
  void CancelClick();
  void CloseClick() override;
  // The numeric bounds of an input mode (false for other modes).
  static bool Bounds(uint8_t mode, uint8_t chips, int64_t& low, int64_t& high);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void BuildLayout();
  void SendTable(int32_t value);
};

// Opens the pop-up of a mode (replacing an open one).
void OpenCasinoMenu(uint8_t mode);
// The command bar's game-hall window ("TMir_CasinoMenu"); false for others.
bool OpenGameHallWindow(const std::string& name);
// Frees every window of the game hall and the lotteries (stage teardown).
void FreeGameHallWindows();

// The lobby and its pop-up; null while they do not exist.
extern TMir_Casino* CasinoLobby;
extern TMir_CasinoMenu* CasinoMenu;
