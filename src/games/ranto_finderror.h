// The spot-the-difference game (hosted game 32): two copies of a picture
// side by side; the player clicks on the right copy where it differs from
// the left. Five stages on five pictures with 3, 5, 7, 9 and 11
// differences, all within 99 seconds, with five life tokens (the fifth miss
// loses) and three hints shared by every stage. Screen coordinates for
// presses and drawing; the difference points are in play-area coordinates.
// The points come from the data file dat\Differ.dat (15 puzzles x 20
// points, each two int32 little-endian): a damaged file ends the game at
// once with result 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

struct DifferencePoint {
  int32_t X = 0, Y = 0;
};
using DifferenceTable = std::array<std::array<DifferencePoint, 20>, 15>;

// The spot-the-difference table: 15 puzzles of 20 points on the right copy
// (x 346..560, y 60..401). The game gives the first puzzle's points and the
// first four of the second and of the fifteenth; the others are placed
// from top to bottom so that no two lie closer than kDifferenceSpacing in
// both directions, and the pictures are painted to match.
inline constexpr int32_t kDifferenceSpacing = 26;
const DifferenceTable& GameDifferenceTable();

class TRanto_FindError : public TMiniGame {
 public:
  TRanto_FindError();
  ~TRanto_FindError() override;

  enum State { Instructions = 0, Playing = 1, LostLives = 2, WonAll = 3, LostTime = 4 };
  struct Chosen {
    int32_t Difference = 0;
    bool NotFound = true;
    std::unique_ptr<Tgk_Mem8bit> Question;
    std::unique_ptr<Tgk_Mem8bit> Patch;
  };
  struct Cross {
    int32_t X = 0, Y = 0;
    int16_t Counter = 0;
  };

  DifferenceTable Table = GameDifferenceTable();
  int32_t GameState = Instructions;
  bool Over = false;
  uint32_t EndTick = 0;
  uint32_t StartTick = 0;
  int32_t SecondsLeft = 99;
  int32_t StagesLeft = 4;
  int32_t StageLoaded = 0;
  std::array<bool, 16> UsedPuzzles{};
  int32_t Puzzle = 0;
  std::vector<Chosen> Choices;
  std::array<bool, 20> UsedDifferences{};
  std::vector<int32_t> Found;
  int32_t Remaining = 0;
  int32_t Lives = 5;
  int32_t HintsLeft = 3;
  std::vector<Cross> Crosses;
  int32_t HintX = 0, HintY = 0;
  uint32_t HintTick = 0;

  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 5> LifeTokens;
  Tgk_Mem8bit Circle, CrossPic, PuzzlePic, HintToken;
  std::unique_ptr<Tgk_MrgFile> Sheets;
  TMir_Number Digits;

  // The patch rectangle of a chosen entry on the screen.
  Rect PatchRect(const Chosen& c) const;
  void LoadStage();
  void Hint();

  // The stage loading runs in the update; the mouse position is not used.
  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
};
