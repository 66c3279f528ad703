/*
 * Runs a jigsaw on two tables of pieces, a tray and a board, cut from one picture. The constructor
 * picks the pictures and starts the clock; BuildLayout must follow before there is a piece to draw
 * or drag. A press only records what is dragged, while the release changes the tables and tests
 * for completion, which wins or loads the next picture. Update turns frame time into seconds and
 * end flags, and Draw paints the tables and, once the end is due, sets the score and ends the
 * game.
 */
#include "games/mir_jigsaw.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"

const std::array<const char*, 15> TMir_Jigsaw::LongNames = {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                                                            "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
const std::array<const char*, 9> TMir_Jigsaw::ShortNames = {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5",
                                                            "3Y1", "3Y2", "3Y3", "3Y5"};

// Each grid covers the 320 x 480 picture exactly and Pieces is Columns times Rows: variant 1 gives
// 4 x 80 = 320, 8 x 60 = 480 and 32 pieces. BuildPieces cuts by these numbers, so they must change
// together.
TMir_Jigsaw::Grid TMir_Jigsaw::GridOf(int32_t variant, int32_t pictureNumber) {
  switch (variant) {
    case 1: return {32, 80, 60, 4, 8};
    case 2: return {48, 40, 80, 8, 6};
    case 3: return {64, 40, 60, 8, 8};
    default: break;
  }
  if (pictureNumber == 1) return {50, 64, 48, 5, 10};
  if (pictureNumber == 2) return {75, 64, 32, 5, 15};
  return {100, 32, 48, 10, 10};
}

int32_t TMir_Jigsaw::TimeLimit(int32_t variant) {
  static constexpr int32_t kSeconds[4] = {300, 180, 240, 600};
  return kSeconds[std::clamp(variant, 0, 3)];
}

TMir_Jigsaw::TMir_Jigsaw(int32_t variant) : TMiniGame("TMir_Jigsaw", variant) {
  JigsawVariant = std::clamp(variant, 0, 3);
  const bool long_ = JigsawVariant == 0;
  const uint32_t count = long_ ? LongNames.size() : ShortNames.size();
  // Neighbouring pictures differ; the first and the third may be the same.
  int32_t previous = -1;
  for (size_t slot = 1; slot <= 3; ++slot) {
    int32_t k = 0;
    do {
      k = static_cast<int32_t>(RandomBelow(count));
    } while (k == previous);
    previous = k;
    const std::string name = long_ ? LongNames[static_cast<size_t>(k)] : ShortNames[static_cast<size_t>(k)];
    PictureNames[slot] = name;
    PreviewNames[slot] = std::string{name[0], 'S', name[2]};
  }
  // Variants 1..3 start at the last picture, so CompletionStep wins on the first full board
  // instead of loading another.
  PictureNumber = long_ ? 1 : 3;
  LoadPicture();
  SecondsLeft = TimeLimit(JigsawVariant);
  LastTick = FrameNow;
}

void TMir_Jigsaw::LoadPicture() {
  const size_t n = static_cast<size_t>(std::clamp(PictureNumber, 1, 3));
  // A picture the archive lacks stays empty (black): the pieces are still
  // there to place.
  Picture.SetSize(320, 480);
  std::fill_n(Picture.Pixels, static_cast<size_t>(320) * 480, uint16_t{0});
  const auto pictures = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(pictures.get(), PictureNames[n].c_str(), 320, 480, Picture);
  Preview = std::make_unique<Tgk_Mem8bit>();
  const auto previews = OpenGameArchive("pic\\MirGame4.mrg");
  LoadGameSheet(previews.get(), PreviewNames[n].c_str(), *Preview);
}

// TrayOrder maps a tray slot to a piece number and holds each number once. It only grows: from 50
// to 75 pieces, slots 0..49 keep their old order and the numbers 50..74 are shuffled in behind
// them. The piece count must therefore not shrink from one picture to the next.
void TMir_Jigsaw::BuildLayout() {
  const Grid g = GridOf(JigsawVariant, PictureNumber);
  PieceCount = g.Pieces;
  PieceWidth = g.Width;
  PieceHeight = g.Height;
  Columns = g.Columns;
  Rows = g.Rows;
  // The earlier order stays; new pieces are appended in random order.
  while (static_cast<int32_t>(TrayOrder.size()) < PieceCount) {
    const auto p = static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(PieceCount)));
    if (std::find(TrayOrder.begin(), TrayOrder.end(), p) == TrayOrder.end()) TrayOrder.push_back(p);
  }
  BuildPieces();
}

// Tray is indexed by piece number, not by slot, and Board by cell. Both start with the same
// records; Present alone tells where a piece is.
void TMir_Jigsaw::BuildPieces() {
  Tray.assign(static_cast<size_t>(PieceCount), JigsawPiece{});
  Board.assign(static_cast<size_t>(PieceCount), JigsawPiece{});
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column) {
      const int32_t i = row * Columns + column;
      if (i >= PieceCount) continue;
      JigsawPiece p;
      p.Piece = static_cast<uint8_t>(i);
      p.Column = static_cast<uint8_t>(column);
      p.Row = static_cast<uint8_t>(row);
      p.Present = 1;
      p.Source = Rect{column * PieceWidth, row * PieceHeight, (column + 1) * PieceWidth, (row + 1) * PieceHeight};
      Tray[static_cast<size_t>(i)] = p;
      p.Present = 0;
      Board[static_cast<size_t>(i)] = p;
    }
}

// An untouched cell already carries its own number in Piece, so Present has to be tested as well.
// A board not laid out yet counts as incomplete.
bool TMir_Jigsaw::IsComplete() const {
  for (size_t i = 0; i < Board.size(); ++i)
    if (Board[i].Present == 0 || Board[i].Piece != i) return false;
  return !Board.empty();
}

Rect TMir_Jigsaw::TrayRect(int32_t slot) const {
  // Before BuildLayout there is no grid, and the divisions below would divide by zero. With
  // variant 1, slot 5 is column 1, row 1 and lies at 354 + 80 = 434, 4 + 60 = 64.
  if (Columns <= 0) return Rect{};
  const int32_t x = TrayLeft + slot % Columns * PieceWidth, y = Top + slot / Columns * PieceHeight;
  return Rect{x, y, x + PieceWidth, y + PieceHeight};
}

Rect TMir_Jigsaw::CellRect(int32_t cell) const {
  if (Columns <= 0) return Rect{};
  const int32_t x = BoardLeft + cell % Columns * PieceWidth, y = Top + cell / Columns * PieceHeight;
  return Rect{x, y, x + PieceWidth, y + PieceHeight};
}

int32_t TMir_Jigsaw::CellAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < PieceCount; ++i)
    if (CellRect(i).Contains(x, y)) return i;
  return -1;
}

// Overwrites the cell, so the caller must have found it empty or the piece there is lost. Clearing
// Present in the tray keeps the slot from being drawn or picked up again.
void TMir_Jigsaw::MovePieceToCell(int32_t slot, int32_t cell) {
  if (slot < 0 || slot >= static_cast<int32_t>(TrayOrder.size()) || cell < 0 || cell >= PieceCount) return;
  const int32_t piece = TrayOrder[static_cast<size_t>(slot)];
  if (piece < 0 || piece >= PieceCount) return;
  JigsawPiece& from = Tray[static_cast<size_t>(piece)];
  Board[static_cast<size_t>(cell)] = from;
  from.Piece = from.Column = from.Row = from.Present = 0;
}

// Present travels with the record, so a swap with an empty cell simply moves the piece there.
void TMir_Jigsaw::SwapCells(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || a >= PieceCount || b >= PieceCount) return;
  std::swap(Board[static_cast<size_t>(a)], Board[static_cast<size_t>(b)]);
}

void TMir_Jigsaw::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Lost) return;
  MouseX = x;
  MouseY = y;
  for (int32_t s = 0; s < PieceCount; ++s) {
    if (!TrayRect(s).Contains(x, y)) continue;
    const int32_t piece = TrayOrder[static_cast<size_t>(s)];
    if (Tray[static_cast<size_t>(piece)].Present != 0) {
      DraggedSlot = s;
      return;
    }
    break;  // an empty slot starts nothing
  }
  for (int32_t i = 0; i < PieceCount; ++i)
    if (CellRect(i).Contains(x, y) && Board[static_cast<size_t>(i)].Present != 0) {
      DraggedCell = i;
      return;
    }
}

// The press moved nothing, so a release outside the board, or of a tray piece on an occupied cell,
// needs no undo: clearing the drag index puts the piece back.
void TMir_Jigsaw::MouseUp(uint8_t, int32_t x, int32_t y) {
  if (Lost) return;
  if (DraggedSlot >= 0) {
    const int32_t cell = CellAt(x, y);
    if (cell >= 0 && Board[static_cast<size_t>(cell)].Present == 0) {
      MovePieceToCell(DraggedSlot, cell);
      DraggedSlot = -1;
      CompletionStep();
    }
    DraggedSlot = -1;
  }
  if (DraggedCell >= 0) {
    const int32_t cell = CellAt(x, y);
    const int32_t from = DraggedCell;
    DraggedCell = -1;
    if (cell >= 0) {
      SwapCells(from, cell);
      CompletionStep();
    }
  }
}

void TMir_Jigsaw::CompletionStep() {
  if (!IsComplete()) return;
  if (PictureNumber >= 3) {
    // LastTick stays at the last counted second, so the 4000 ms in Update run from there, not from
    // the win.
    Won = true;
    return;
  }
  // Must come first, as LoadPicture and BuildLayout both read PictureNumber.
  ++PictureNumber;
  LoadPicture();
  BuildLayout();
  SecondsLeft = 300;
}

void TMir_Jigsaw::Update(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  const uint32_t now = FrameNow;
  if (Lost) {
    if (now - LastTick > 3000) EndDue = true;
  } else if (Won) {
    if (now - LastTick > 4000) EndDue = true;
  } else if (now - LastTick > 1000) {
    if (--SecondsLeft <= 0) Lost = true;
    // Restarting from now, not adding 1000, makes a long frame cost the player one second only.
    LastTick = now;
  }
}

void TMir_Jigsaw::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels != nullptr) {
    for (int32_t s = 0; s < PieceCount; ++s) {
      const JigsawPiece& p = Tray[static_cast<size_t>(TrayOrder[static_cast<size_t>(s)])];
      if (p.Present == 0 || s == DraggedSlot) continue;
      const Rect r = TrayRect(s);
      frame.DrawRect(r.left, r.top, Picture, p.Source, 0);
    }
    for (int32_t i = 0; i < PieceCount; ++i) {
      const JigsawPiece& p = Board[static_cast<size_t>(i)];
      if (p.Present == 0 || i == DraggedCell) continue;
      const Rect r = CellRect(i);
      frame.DrawRect(r.left, r.top, Picture, p.Source, 0);
    }
    if (Preview != nullptr) frame.Draw(674, 272, *Preview, 1);
    // The dragged piece is drawn after the others, centred on the pointer, so it lies above them.
    const int32_t dx = MouseX - PieceWidth / 2, dy = MouseY - PieceHeight / 2;
    if (DraggedSlot >= 0)
      frame.DrawRect(dx, dy, Picture, Tray[static_cast<size_t>(TrayOrder[static_cast<size_t>(DraggedSlot)])].Source,
                     0);
    if (DraggedCell >= 0) frame.DrawRect(dx, dy, Picture, Board[static_cast<size_t>(DraggedCell)].Source, 0);
    if (Lost)
      DrawGameText(frame, 684, 29, 0xFFE0, "Loser!", true, 300, 20, 0);
    else if (Won)
      DrawGameText(frame, 684, 29, 0xFFE0, "Winner!", true, 300, 20, 0);
    else
      DrawGameText(frame, 694, 9, 0xFFE0, std::to_string(SecondsLeft), true, 300, 20, 0);
  }
  // Stands outside the pixel test, so the game also ends without a frame picture. EndAsked keeps
  // later draws from using the item again.
  if (!EndDue || EndAsked) return;
  if (Won && GameNumber == 50 && OwnRole != nullptr) {
    const int32_t at = FindPage3Item(58464);
    if (at >= 0) OwnRole->UseItem(3, at, 0);
  }
  // The score must be set before End, because the host evaluates it at once.
  ActivityScore = Won ? 1 : 0;
  End();
}

void TMir_Jigsaw::DrawOverlay(Surface& back) {
  // Both loops include the last index to close the far edge. The line at x 354 belongs to both
  // fields and ends up green, as the board's last line is drawn after the tray's first.
  for (int32_t a = 0; a <= Rows; ++a) {
    const int32_t y = Top + a * PieceHeight;
    back.HorizontalLine(BoardLeft, TrayLeft, y, GreenLine);
    back.HorizontalLine(TrayLeft, TrayLeft + 320, y, RedLine);
  }
  for (int32_t b = 0; b <= Columns; ++b) {
    back.VerticalLine(BoardLeft + b * PieceWidth, Top, Top + 480, GreenLine);
    back.VerticalLine(TrayLeft + b * PieceWidth, Top, Top + 480, RedLine);
  }
}
