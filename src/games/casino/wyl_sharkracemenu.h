// The shark race hall and its room window. The hall lists the five race
// rooms with owner, stake and occupancy; a player opens a free room (2 to
// 5 players, a stake in one of two currencies) or joins one. The room
// window shows the room the player is in: its players, their sharks and
// records, the ready marks, the owner's start and kick. The server keeps
// the rooms: every act is a request (type 159) and the windows show what
// message 172 reports.
//
// Records from the server are length-checked: at most 5 rooms in a list,
// a room record of 144 bytes with 5 player entries of 26 bytes; a shorter
// record is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_form.h"

// One room of the hall (14 bytes).
struct RaceRoomEntry {
  static constexpr size_t kSize = 14;
  uint16_t Number = 0;  // 1..5, 0 none
  uint8_t Racing = 0;
  int32_t OwnerId = 0;  // 0: the room is closed
  uint8_t Players = 0;
  uint8_t MaxPlayers = 0;
  uint8_t Currency = 0;  // 1 Quenkar coins, 2 entertainment coins, 0 none
  uint32_t Stake = 0;
  static RaceRoomEntry Read(std::string_view d);
};

// The room the player is in (144 bytes).
struct RaceRoomRecord {
  static constexpr size_t kSize = 144, kPlayerSize = 26;
  struct Player {
    int32_t Id = 0;
    std::string SharkName;
    uint16_t Wins = 0, Losses = 0;
    uint8_t Ready = 0;
  };
  uint16_t Number = 0;
  uint8_t Players = 0;
  uint8_t Currency = 0;
  uint32_t Stake = 0;
  std::array<Player, 5> Slots{};  // slot 0 the owner
  // False (and nothing read) for a record shorter than 144 bytes.
  bool Read(std::string_view d);
};

// "Quenkar币" (1), "娱乐币" (2), empty otherwise.
std::string RaceCurrencyName(uint8_t currency);

class TWyl_SmallMenu;

class TWyl_SharkRaceMenu : public Tgk_Form {
 public:
  TWyl_SharkRaceMenu();

  uint32_t BlinkTick = 0;
  uint8_t BlinkState = 0;
  // The join button may be used.
  uint8_t Armed = 0;
  uint16_t NewRoomNumber = 0;
  uint8_t NewMaxPlayers = 0, NewCurrency = 0;
  uint32_t NewStake = 0;
  std::array<RaceRoomEntry, 5> Rooms{};
  int32_t RoomCount = 0;
  // The index into Rooms to join; -1 opens a new room.
  int32_t SelectedIndex = -1;
  // Row 0 the header, rows 1..5 the rooms; columns: numeral, owner, stake,
  // players.
  std::array<std::array<std::string, 4>, 6> Cells{};
  int32_t HoverRow = 0, SelectedRow = 0;
  // Set once the server closed the hall (its leave is not to be sent).
  uint8_t RoomLeft = 0;
  // The join button's picture: "amuse05" while lit, else "amuse04".
  const char* JoinPicture = "amuse04";

  // Makes and registers the hall when missing.
  static TWyl_SharkRaceMenu* Create();
  // Shows the hall with the room list of a 172/23 payload (none: empty).
  void ShowRooms(std::string_view payload);
  void UpdateRoom(const RaceRoomEntry& entry);
  void SelectRow(int32_t row);
  void JoinClick();
  // Message 172 sub-codes 23..26, 29, 30, 34, 35 (payload after the sub-code).
  void HandleMessage(uint8_t sub, std::string_view data);
  // The index of the listed room with that number and an owner, or -1.
  int32_t FindRoom(uint16_t number) const;
  // Closes the room window (with its leave unless silenced), the prompts,
  // hides the hall and sends the hall's leave unless RoomLeft is set.
  static void CloseMenu();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void ResetCells();
  void FillRow(const RaceRoomEntry& e);
  void AskMaxPlayers();
  void AskCurrency();
  void AskStake();
};

class TWyl_SmallMenu : public Tgk_Form {
 public:
  TWyl_SmallMenu();

  uint32_t BlinkTick = 0;
  uint8_t BlinkState = 0;
  uint8_t AllReady = 0;
  uint8_t IAmUnready = 0;
  uint8_t IsOwner = 0;
  int32_t HoverRow = -1;
  int32_t KickTarget = 0;
  int32_t PlayerRows = 0;
  // Close without a request.
  uint8_t Silent = 0;
  // Per player row: name, shark name, record.
  std::array<std::array<std::string, 3>, 5> Cells{};
  RaceRoomRecord Room;

  void ShowRoom(const RaceRoomRecord& record);
  void CheckAllReady();
  void StartOrReady();
  // The owner removes the player of a row 1..4 (asks first).
  void Kick(int32_t row);
  void Close();
  // The start button's picture now.
  std::string StartPicture() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void ResetCells();
};

// The windows; null until first made.
extern TWyl_SharkRaceMenu* SharkRaceMenu;
extern TWyl_SmallMenu* SharkSmallMenu;

// The shark name of a player of the room window's room (empty without
// that window or that player): the race names its racers by it.
std::string RoomSharkName(int32_t playerId);

// While the race hall or its room window is shown the tag-button commands
// and the spar invitation do nothing.
bool SharkRaceMenusShown();

void FreeSharkRaceMenus();
