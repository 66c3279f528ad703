// The jigsaw game (hosted games 24, 33..35 and 50): a 320 x 480 picture cut
// into a grid lies shuffled in the tray on the right; the player drags the
// pieces onto the empty board on the left and may swap pieces already on
// the board, until every piece lies in its own cell or the time runs out.
// Variant 0 plays three pictures one after the other with finer grids;
// variants 1..3 play one picture with a fixed grid. Screen coordinates
// throughout. Game 50 (started by item 58464) uses that item when won.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class TMir_Jigsaw : public TMiniGame {
 public:
  // Chooses the three pictures, loads the first and starts the clock; the
  // host calls BuildLayout next.
  explicit TMir_Jigsaw(int32_t variant);

  struct JigsawPiece {
    uint8_t Piece = 0;  // the cell where the piece belongs
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t Present = 0;
    Rect Source;  // in the picture; also the geometry of its cell
  };
  struct Grid {
    int32_t Pieces, Width, Height, Columns, Rows;
  };
  // The grid of a variant's picture (picture 1..3 counts for variant 0).
  static Grid GridOf(int32_t variant, int32_t pictureNumber);
  static int32_t TimeLimit(int32_t variant);
  static const std::array<const char*, 15> LongNames;
  static const std::array<const char*, 9> ShortNames;
  static constexpr int32_t BoardLeft = 34, TrayLeft = 354, Top = 4;
  static constexpr uint16_t GreenLine = 0x07E0, RedLine = 0xF800;

  // The host's game number (50 uses item 58464 when won).
  int32_t GameNumber = 0;
  int32_t JigsawVariant = 0;
  Tgk_PlainPic Picture;
  std::unique_ptr<Tgk_Mem8bit> Preview;  // remade with every picture
  int32_t PieceCount = 0;
  std::vector<int32_t> TrayOrder;
  int32_t PictureNumber = 1;
  int32_t PieceWidth = 0, PieceHeight = 0, Columns = 0, Rows = 0;
  std::vector<JigsawPiece> Tray;
  std::vector<JigsawPiece> Board;
  std::array<std::string, 4> PictureNames;  // 1..3
  std::array<std::string, 4> PreviewNames;
  int32_t DraggedSlot = -1;
  int32_t DraggedCell = -1;
  int32_t SecondsLeft = 0;
  bool Lost = false;
  bool EndDue = false;
  bool Won = false;
  uint32_t LastTick = 0;
  int32_t MouseX = 0, MouseY = 0;

  void BuildLayout();
  void LoadPicture();
  void BuildPieces();
  bool IsComplete() const;
  // Puts the piece of tray slot into the empty board cell.
  void MovePieceToCell(int32_t slot, int32_t cell);
  void SwapCells(int32_t a, int32_t b);
  // The board cell under a screen point, -1 for none.
  int32_t CellAt(int32_t x, int32_t y) const;
  // Left and top of a tray slot or board cell on the screen.
  Rect TrayRect(int32_t slot) const;
  Rect CellRect(int32_t cell) const;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  // The grid lines on the back surface, after the frame was copied there.
  void DrawOverlay(Surface& back) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;

 private:
  void CompletionStep();
};
