// The cross-server battle windows: the lobby listing the open games
// (TDov_PXQForm), the table of the game the player sits at with its sixteen
// seats in two camps (TDov_PXQSelParty), and the ranking, list and search
// window (TDov_PXQHistoryForm). Each is one at a time, held in its global.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Editor;
class Tgk_ScrollButton;
struct PXQGameRecord;

// The event requests of the three windows: '1', the sub-code, the data.
namespace pxq_requests {
constexpr uint8_t Join = 0x21;
constexpr uint8_t Leave = 0x22;
constexpr uint8_t Camp = 0x23;
constexpr uint8_t SeatOpenClose = 0x24;
constexpr uint8_t RemovePlayer = 0x25;
constexpr uint8_t Options = 0x26;
constexpr uint8_t Create = 0x27;
constexpr uint8_t GiveUp = 0x28;
constexpr uint8_t Start = 0x29;
constexpr uint8_t Confirm = 0x2C;
constexpr uint8_t Unconfirm = 0x2D;
}  // namespace pxq_requests

// Queues an event request ('1', sub-code, data) on the game link.
void SendPXQRequest(uint8_t sub, const std::string& data = {});
// The own character's game record (its PXQGameIndex), or null for none.
PXQGameRecord* OwnPXQGame();

class TDov_PXQForm : public Tgk_Form {
 public:
  static constexpr int32_t PageRows = 14;
  static constexpr int32_t TrackStart = 42;
  static constexpr int32_t TrackEnd = 345;

  struct Row {
    std::string Server;
    std::string Player;
    std::string Game;
    int32_t Current = 0;
    int32_t Maximum = 0;
    int32_t GameId = 0;
  };

  TDov_PXQForm();
  ~TDov_PXQForm() override;

  std::vector<Row> Rows;
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  int32_t Selected = -1;
  Tgk_Button* JoinButton = nullptr;
  Tgk_Button* CreateButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  void Open();
  // Rebuilds the rows from the stage's game table.
  void Refill();
  void Join();
  void AskGameName();
  void GameNameEntered(bool ok, const std::string& text);
  void ConfirmCreate(bool ok, const std::string& name);
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The list slot 0..13 under a window point, -1 for none.
  int32_t SlotAt(int32_t x, int32_t y) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  int32_t background_ = -1;
  int32_t listBack_ = -1;
  int32_t hoveredSlot_ = -1;
};

// What the side window shows of a seated player.
struct PXQSeatInfo {
  std::string Name;
  int32_t Wins = 0;
  int32_t Losses = 0;
  int32_t Rank = 0;
  std::string Server;
  uint8_t Closed = 0;
};

class TDov_PXQSelParty : public Tgk_Form {
 public:
  TDov_PXQSelParty();

  int32_t RecordIndex = 0;
  uint8_t Host = 0;
  uint8_t OptionsByte = 0;
  // Seats 1..16 (index 0 unused).
  std::array<PXQSeatInfo, 17> Seats{};
  Tgk_Button* LeaveButton = nullptr;
  Tgk_Button* StartButton = nullptr;
  Tgk_Button* MapSizeButton = nullptr;

  void Setup();
  void RefreshSeats();
  void LeaveOrDisband();
  void StartBattle();
  void CycleMapSize();
  void Close();
  // The seat that holds the own character, 0 for none.
  int32_t OwnSeat() const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void DrawHover(Surface& target, int32_t mx, int32_t my);
  void Render(Tgk_MenuHandler& h) override;

 private:
  const PXQGameRecord* Record() const;
  std::array<int32_t, 13> pics_{};
};

class TDov_PXQHistoryForm : public Tgk_Form {
 public:
  struct Entry {
    std::string Row;
    std::string PlayerName;
    std::string Server;
    int32_t Wins = 0;
    int32_t Losses = 0;
    int32_t Rank = 0;
  };

  TDov_PXQHistoryForm();

  // 0 ranking, 1 search, 2 list.
  int32_t Mode = 0;
  std::vector<Entry> Entries;
  std::vector<std::string> Servers;
  int32_t RowsPerPage = 14;
  int32_t TrackEnd = 320;
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  int32_t SelectedServer = -1;
  // -2 no search yet, -1 not found, else the entry index.
  int32_t SearchResult = -2;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* SearchButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Editor* NameEditor = nullptr;

  void ShowRanking(int32_t mode, int32_t limit);
  void ShowList(int32_t count, const std::string& records);
  void Search();
  void LoadServerNames();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void Close();
  // The server slot under a window point in the search mode, -1 for none.
  int32_t ServerSlotAt(int32_t x, int32_t y) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void ClearLists();
  void HideSearch();
  void AfterFill();
  int32_t background_ = -1;
  int32_t ghost_ = -1;
};

inline TDov_PXQForm* PXQLobby = nullptr;
inline TDov_PXQSelParty* PXQSidesWindow = nullptr;
inline TDov_PXQHistoryForm* PXQRankWindow = nullptr;

// NPC 41246 on the lobby map of the second server opens the lobby (made
// when missing); nothing while any of the three windows exists.
void OpenPXQLobby();
