// Mahjong at a lobby table (hosted game 38): the own hand with its meld
// records, the claims the hand allows, the win check with its patterns
// (dov_mj_rules.cpp, testable on code lists without pictures), and the table
// seen from the own seat (dov_mj.cpp): start count-down and dice, the play,
// the result panel, the buttons and the move clock. The server deals and
// judges; the type-184 mahjong messages (gk_stage184games.cpp) change the
// fields below and call these operations.
//
// Tiles are one byte, suit x 10 + rank: 1..9, 11..19, 21..29 the numbered
// suits, 31..34 the winds, 35..37 the dragons, 41..48 the flowers (every
// flower test takes 41..49), 51..54 the kong marker inside an exposed list
// (50 + the relative position of the kong's owner). The lists keep tiles as
// two-digit texts ("%.2d").
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

// The 39 pattern texts by pattern id, each 13 bytes: the name, blanks and
// the points ("流  局" and seven blanks for a drawn hand).
extern const char* const MjTaiTexts[39];
// The points the client adds for each pattern id.
extern const uint8_t MjTaiPoints[39];

// One seat at the table as the own player sees it (by relative position).
struct MjPlayer {
  uint32_t Id = 0;
  std::string Name;
  int32_t ScoreBefore = 0;
  // 1..4 "male1".."male4", 5..9 "female1".."female5".
  uint8_t Avatar = 1;
  uint32_t BlinkTime = 0;
  uint8_t BlinkFrame = 0;
  int32_t HandScore = 0;
};

class TDOV_Mj : public TMiniGame {
 public:
  // Loads the pictures (absent ones draw nothing) and resets the table.
  TDOV_Mj();
  ~TDOV_Mj() override;

  static constexpr size_t DiscardCapacity = 70;
  static constexpr size_t ScratchCapacity = 30;
  static constexpr size_t MeldCapacity = 8;
  // Claim flag indexes.
  enum : uint8_t { FlagWin = 1, FlagConcealedKong = 2, FlagPung = 3, FlagChow = 4, FlagKong = 8 };
  // Meld and set kinds.
  enum : uint8_t { SetPair = 1, SetPung = 2, SetChow = 3, SetKong = 4, SetConcealedKong = 5 };

  // ---- the hand (rules) ----
  // By relative position - 1: the hand lists (0 the own concealed tiles,
  // sorted, without the drawn tile; the others filled when hands are
  // revealed), the exposed lists and the concealed-kong lists.
  std::array<std::vector<std::string>, 4> Hands, Exposed, ConcealedKongs;
  uint8_t DrawnTile = 0;
  // The last discarded tile; with ClaimPending it is the 14th tile.
  uint8_t PendingDiscard = 0;
  bool ClaimPending = false;
  // Own melds in claim order: 2 pung, 3 chow (its lowest tile), 4 exposed
  // kong, 5 concealed kong; an added kong keeps its pung record.
  uint8_t MeldCount = 0;
  std::array<uint8_t, MeldCapacity> MeldKinds{}, MeldTiles{};
  // Every discard of the hand in order; rank 0 is a free entry, and a
  // claimed discard is freed.
  struct DiscardEntry {
    int32_t Rank = 0, Suit = 0;
    int32_t Code() const { return Suit * 10 + Rank; }
  };
  std::array<DiscardEntry, DiscardCapacity> Discards{};
  // The code of the last used discard entry, recomputed where needed.
  int32_t LastDiscardCode = 0;
  uint8_t OwnLastDiscard = 0;
  // Relative position of the last discarder (1 the own player).
  uint8_t LastDiscarder = 0;
  // Claim flags 0..8 (1 win, 2 concealed kong, 3 pung, 4 chow, 8 kong on
  // the discard or added kong) and the buttons' pressed marks.
  std::array<uint8_t, 9> ClaimFlags{}, Pressed{};
  bool AddKongPossible = false;
  uint8_t AddKongTile = 0;
  bool WinValid = false;
  uint8_t TaiTotal = 0;
  // Pattern ids ("%.2d") in the order found.
  std::vector<std::string> TaiList;
  int32_t DrawCount = 0, PungCount = 0;
  // Absolute seats 1..4; the dealer seat is 5 when the dealer has none.
  uint8_t OwnSeat = 1, DealerSeat = 5, TurnSeat = 0, Wind = 1;
  // The sorting scratch; 0 is a free place.
  std::array<uint8_t, ScratchCapacity> Scratch{};
  // The sets CountTai found: meld records first, then the decomposition.
  std::array<uint8_t, 8> SetKinds{}, SetTiles{};

  // ---- the table ----
  uint8_t State = 1;  // 1 start and dice, 0 playing, 2 result shown
  uint8_t TableNumber = 0;
  uint8_t SecondsPerMove = 20, RemainingSeconds = 20;
  int32_t DealerId = 0;
  int32_t DealValue = 0;
  uint8_t RemainingTiles = 70;
  std::array<uint8_t, 3> Dice{};
  bool WaitingForDice = true;
  bool ContinuePressed = false, StartPressed = false;
  int32_t CountDown = 0;
  // By absolute seat - 1.
  std::array<int32_t, 4> ScoresBefore{}, HandScores{};
  // By relative position - 1.
  std::array<MjPlayer, 4> MjPlayers{};
  std::vector<std::string> ChowPick;
  std::array<uint8_t, 17> Raised{};
  // The claim picture (0 chow, 1 pung, 2 kong; 255 none) at a position.
  uint8_t Announcement = 255, AnnouncementPos = 0;
  uint8_t Page = 0;
  bool PageUpLit = false, PageDownLit = false;
  int32_t MouseX = 0, MouseY = 0;
  uint8_t ArrowFrame = 0;
  std::unique_ptr<DOVTime> StartTimer, MoveClock;
  // The last notice the table showed (tests read it; the message log shows
  // it).
  std::string LastNotice;

  // ---- tiles ----
  static bool IsFlower(int32_t tile) { return tile >= 41 && tile <= 49; }
  // A code a message may carry: a suit tile, an honour or a flower.
  static bool IsTileCode(int32_t tile);
  static std::string TileText(int32_t tile);
  static int32_t TileOf(const std::string& text);
  std::vector<uint8_t> HandTiles() const;

  // ---- rules ----
  // Adds a tile to the first free scratch place; false when it is full.
  bool AddScratch(uint8_t tile);
  // The own hand's tiles into the first free scratch places.
  void CollectHand();
  // The scratch sorted into the own hand (nonzero entries), then cleared.
  void RebuildHand();
  // The same into the hand list of a relative position.
  void SetHandOf(uint8_t relative);
  void RemoveFromHand(uint8_t tile);
  // One copy of the tile out of the hand, or the drawn tile when the hand
  // lacks it.
  void RemoveOrUndraw(uint8_t tile);
  // Frees the latest discard entry holding the claimed tile.
  void TakeOffDiscards(uint8_t tile);
  // Into the first free entry; false when all 70 are used.
  bool AddDiscard(uint8_t tile);
  int32_t FindLastDiscardCode() const;
  bool RecordMeld(uint8_t kind, uint8_t tile);
  // Own exposed entries outside 40..50 (kong markers count).
  int32_t ExposedSetTiles() const;
  bool OwnTurn() const { return TurnSeat == OwnSeat; }
  // Clears claim flags 2..5 and 8 with their pressed marks.
  void ClearClaims();
  void ClearAllClaims();
  // Kind 1 after the own deal, 2 after another's discard, 3 after an own
  // draw, a flower replacement or an added kong.
  void UpdateClaimButtons(uint8_t kind);
  void CheckWin();
  // Flags: 1 dealer, 2 self-drawn. True when the hand is complete; the
  // patterns go to the tai list and their points to points.
  bool CountTai(const uint8_t* tiles, int32_t count, uint8_t flags, const uint8_t* meldKinds,
                const uint8_t* meldTiles, int32_t& points);
  // The two picked tiles with the last discard are three consecutive codes.
  bool IsChowValid(uint8_t a, uint8_t b) const;
  // Up to four groups of hand positions (first, last) that make a concealed
  // kong; answers the count.
  int32_t FindKongGroups(std::array<std::array<int32_t, 2>, 4>& groups) const;

  // ---- the table ----
  void ResetTable();
  void ResetHand();
  void UpdatePlayers();
  uint8_t RelativePos(uint8_t seat) const { return static_cast<uint8_t>((seat + 4 - OwnSeat) % 4 + 1); }
  uint8_t AbsoluteSeat(uint8_t relative) const {
    return static_cast<uint8_t>((OwnSeat - 1 + relative - 1) % 4 + 1);
  }
  static uint8_t AvatarOfFigure(uint8_t figure);
  void SendContinue();
  // A request of type 152 with the sub-code, the byte 3, the table number
  // and the data.
  void Send(uint8_t sub, const std::string& data) const;
  void Notice(const std::string& text);

  void Update(int32_t, int32_t) override {}
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;

  // The whole table's picture set from the game archive.
  struct Pictures;

 private:
  bool Decompose(std::vector<uint8_t> tiles, int32_t index);
  void DrawStart(Tgk_PlainPic& frame);
  void DrawPlay(Tgk_PlainPic& frame);
  void DrawDiscards(Tgk_PlainPic& frame);
  void DrawButtonsAndClock(Tgk_PlainPic& frame);
  void DrawPlayers(Tgk_PlainPic& frame, bool handScores);
  void DrawTaiList(Tgk_PlainPic& frame);
  void DrawHandsRevealed(Tgk_PlainPic& frame);
  void DrawTile(Tgk_PlainPic& frame, uint8_t relative, int32_t tile, int32_t x, int32_t y);
  void DrawExposed(Tgk_PlainPic& frame);
  void ChowClick();
  void PlayClick();
  int32_t HandOffset() const;
  std::unique_ptr<Pictures> pics_;
};
