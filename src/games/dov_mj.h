// Mahjong at a lobby table (activity 38): four seats, the own hand and the
// melds, the 70-entry discard pile, the claims after a discard and the end
// of a hand. The state family's mahjong messages change these fields and
// call the operations below; the table's drawing and the player's own
// commands grow here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/mini_game.h"

class TDOV_Mj : public TMiniGame {
 public:
  TDOV_Mj() : TMiniGame("TDOV_Mj") {}
  static constexpr size_t DiscardCapacity = 70;
  static constexpr size_t ScratchCapacity = 30;
  static constexpr size_t MeldCapacity = 8;

  uint8_t OwnSeat = 1;
  uint8_t TableByte = 0;
  int32_t DealerId = 0;
  uint8_t DealerSeat = 0, CurrentSeat = 0;
  uint8_t HandByte = 0;
  int32_t HandValue = 0;
  std::array<int32_t, 4> StartScores{}, HandScores{};
  // The scores in seat-relative order (index r - 1), by the seat set-up.
  std::array<int32_t, 4> RelativeScores{};
  std::array<uint8_t, 3> Dice{};
  uint8_t DiceRolling = 0;
  uint8_t TilesLeft = 0;
  uint8_t TimeLeft = 0, TurnTime = 20;
  uint8_t DrawnTile = 0;
  uint8_t LastDiscardTile = 0;
  uint8_t LastDiscardSeat = 0, LastDiscardSeat2 = 0;
  int32_t LastTile = 0;
  int32_t TopDiscardTile = 0;
  uint8_t ActionState = 0;
  // The relative seat the action marker stands at.
  uint8_t ActionMarker = 0;
  uint8_t HandOver = 0;
  uint8_t NewGamePending = 0;
  uint8_t OwnTurnFlag = 0, OwnTurnFlag2 = 0;
  uint8_t DrawFlag = 0, ClaimFlag = 0, DrawMark = 0;
  int32_t DrawCount = 0, PungCount = 0;
  uint8_t MeldCount = 0;
  std::array<uint8_t, MeldCapacity> MeldTiles{}, MeldKinds{};
  struct Discard {
    uint8_t Units = 0, Tens = 0;
    int32_t Tile() const { return Units + Tens * 10; }
  };
  std::array<Discard, DiscardCapacity> Discards{};
  std::array<uint8_t, 17> ActionOptions{};
  // Per relative seat (index r - 1); hand list 1 is the own hand.
  std::array<std::vector<std::string>, 4> Hands, Melds, Concealed;
  std::vector<std::string> ResultList, ActionList;
  std::vector<uint8_t> Scratch;
  // The pending action flags a claim check sets.
  uint8_t CanChow = 0, CanPung = 0, CanKong = 0, CanWin = 0;
  uint32_t HandTimerStart = 0;
  int32_t Refreshes = 0;

  static bool IsFlower(int32_t tile) { return tile >= 41 && tile <= 49; }
  static std::string TileText(int32_t tile);
  // Relative seat 1..4 (1 the own) of an absolute seat 1..4.
  uint8_t ToRelativeSeat(uint8_t absolute) const {
    return static_cast<uint8_t>(((absolute - OwnSeat) + 4) % 4 + 1);
  }
  // Adds a tile to the scratch; false when the scratch is full.
  bool AddScratch(uint8_t tile);
  // The scratch tiles and the own hand sorted together into the own hand.
  void AddTilesToHand();
  // The seat's hand rebuilt from the scratch, sorted.
  void RevealHand(uint8_t relative);
  void RemoveFromHand(uint8_t tile);
  bool HandHolds(uint8_t tile) const;
  // The claimed tile off the discard pile (from the newest entry back).
  void TakeOffDiscards(uint8_t tile);
  // Into the first empty entry; false when the pile is full.
  bool AddDiscard(uint8_t tile);
  // False when the own melds are full.
  bool RecordMeld(uint8_t tile, uint8_t kind);
  void ClearActionFlags() { CanChow = CanPung = CanKong = CanWin = 0; }
  void CloseAction();
  // Which claims the own hand allows: 1 after the own deal, 2 after another
  // seat's discard (LastTile), 3 after an own draw.
  void CheckActions(uint8_t kind);
  bool AnyAction() const { return CanChow != 0 || CanPung != 0 || CanKong != 0 || CanWin != 0; }
  void Refresh() { ++Refreshes; }
  // A new hand: hands, melds, discards and results cleared.
  void ResetTable();
  // OwnSeat from the seat list and the scores in seat-relative order.
  void SetupSeats(const std::vector<int32_t>& seatIds, int32_t ownId);
};
