// The ground of a frame: composed tiles in a scrolling cache, animated water,
// blended edges, then the coast and relief overlays.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"
#include "world/ground/tev_draw.h"

namespace {

bool IsAnimatedWater(int32_t code) { return code == 80 || code == 90 || code == 98; }
bool IsLiquid(int32_t code) { return code == 1 || code == 2 || code == 3 || code == 10; }
bool InWaterRange(int32_t code) { return code >= 80 && code <= 94; }

// The rank of a code: its place in the terrain table, 0 outside it.
int32_t RankOf(int32_t code) {
  for (size_t i = 0; i < TTev_Draw::TerrainTable.size(); ++i)
    if (TTev_Draw::TerrainTable[i].Code == code) return static_cast<int32_t>(i);
  return 0;
}

// Coast pieces by g: source x step (the piece width), source y range and
// whether the piece is drawn one tile to the left.
struct CoastPiece {
  int32_t Width, Top, Bottom;
  bool Left;
};
constexpr std::array<CoastPiece, 15> kCoastPieces = {{
    {0, 0, 0, false},          {144, 0, 144, false},      {144, 144, 288, true},   {144, 288, 432, false},
    {144, 432, 528, false},    {144, 528, 672, false},    {0, 0, 0, false},        {144, 672, 816, false},
    {144, 816, 912, true},     {0, 0, 0, false},          {144, 912, 1056, true},  {144, 1056, 1200, true},
    {96, 1200, 1296, false},   {96, 1296, 1392, false},   {96, 1392, 1488, false},
}};

// The maze relief pieces by p: source y range (0, 0: no piece).
constexpr std::array<std::array<int32_t, 2>, 15> kMazePieces = {{
    {0, 48}, {48, 96}, {96, 144}, {144, 192}, {192, 288}, {0, 0}, {288, 384}, {384, 432},
    {0, 0}, {432, 528}, {528, 624}, {624, 672}, {672, 720}, {720, 768}, {768, 816},
}};

}  // namespace

TTev_CahPic* TTev_Draw::CacheCellPicture(int32_t i, int32_t j) const {
  return static_cast<TTev_CahPic*>(TileCache.GetCell(j, i).object);
}

const Tgk_PlainPic* TTev_Draw::TextureOfCode(int32_t code) const {
  const int32_t phase = std::clamp(WaterPhase, 0, 2);
  if (code == 80) code = std::array<int32_t, 3>{80, 84, 88}[static_cast<size_t>(phase)];
  if (code == 90) code = std::array<int32_t, 3>{90, 92, 94}[static_cast<size_t>(phase)];
  if (code == 98) code = std::array<int32_t, 3>{98, 99, 100}[static_cast<size_t>(phase)];
  const int32_t slot = SlotOfCode(code);
  int32_t texture = slot >= 0 ? SlotTexture[static_cast<size_t>(slot)] : -1;
  if (texture < 0) texture = DefaultTexture;
  if (texture < 0 || texture >= static_cast<int32_t>(Textures.size())) return nullptr;
  return Textures[static_cast<size_t>(texture)].get();
}

Rect TTev_Draw::TextureOffset(int32_t column, int32_t row, int32_t code) const {
  int32_t x = 0;
  int32_t y = 0;
  if (IsLiquid(code)) {
    x = (column % 9 * TileSize + ScrollX) % 432;
    y = (row % 7 * TileSize + ScrollY) % 336;
  } else {
    x = column % TextureTilesX * TileSize;
    y = row % TextureTilesY * TileSize;
  }
  return Rect{x, y, x + TileSize, y + TileSize};
}

void TTev_Draw::DrawGround(int32_t viewX, int32_t viewY, std::vector<int32_t>& out) {
  FirstColumn = viewX / TileSize;
  FirstRow = viewY / TileSize;
  OffsetX = viewX % TileSize;
  OffsetY = viewY % TileSize;
  WorkKindUnderMouse = -1;
  if (LastColumn == -1) {
    TileCache.ResetDeep(FirstRow - 1, FirstColumn - 1);
    tilesChanged_ = true;
  } else if (FirstColumn != LastColumn || FirstRow != LastRow) {
    TileCache.ScrollToDeep(FirstRow - 1, FirstColumn - 1);
    tilesChanged_ = true;
  }
  if (CoastFlag) {
    if (FrameNow - WaterPhaseTick > 1200) {
      WaterPhase = (WaterPhase + 1) % 3;
      WaterPhaseTick = FrameNow;
    }
  } else {
    WaterPhase = FrameCounter % 20 / 7;
  }
  ComposeVisibleTiles();
  bool keptGround = false;
  if (FramePic != nullptr && FramePic->Pixels != nullptr) {
    if (WritesWholeFrame()) {
      keptGround = true;
      const GroundFit fit = ComposedGroundFits(viewX, viewY);
      if (fit == GroundFit::Tiles) {
        RecomposeChangedTiles(viewX, viewY);
        ++TilesRecomposed;
      } else if (fit == GroundFit::None) {
        if (ComposedGround.Width != 800 || ComposedGround.Height != 600) ComposedGround.SetSize(800, 600);
        // Where no tile reaches the frame stays as the stage's clear left it.
        // The tiles are drawn opaque over the whole of their grid, so only the
        // strips of the frame outside it are cleared first.
        ClearOutsideTiles(ComposedGround);
        ComposeGround(ComposedGround, viewX, viewY);
        ++GroundsComposed;
      }
      // Both pictures are 800 pixels a row without gaps: one copy, but for
      // what the windows will cover (nobody sees the frame picture there).
      if (FrameUnseen != nullptr && !FrameUnseen->Empty())
        CopyFrameLeavingCover(FramePic->Pixels, ComposedGround.Pixels, *FrameUnseen);
      else
        std::memcpy(FramePic->Pixels, ComposedGround.Pixels, size_t{800} * 600 * sizeof(uint16_t));
    } else {
      ComposeGround(*FramePic, viewX, viewY);
    }
    DrawGroundObjects();
  }
  // The tile changes of a frame drawn otherwise are not in the kept picture.
  if (!keptGround) composedValid_ = false;
  tilesChanged_ = false;
  changedTiles_.fill(0);
  out.clear();
  CollectStandingObjects(out);
  FrameCounter = (FrameCounter + 1) % 100;
  if (MazeFlag && FrameCounter % 6 == 0) {
    ScrollX -= ScrollStepX;
    ScrollY -= ScrollStepY;
    if (ScrollX < 0) ScrollX += 432;
    if (ScrollY < 0) ScrollY += 336;
  }
  LastColumn = FirstColumn;
  LastRow = FirstRow;
}

void TTev_Draw::ClearOutsideTiles(Tgk_PlainPic& frame) const {
  // ComposeGround puts the 18 x 13 tiles' top-left corner at -Offset.
  const Rect tiles = Rect{-OffsetX, -OffsetY, 18 * TileSize - OffsetX, 13 * TileSize - OffsetY}.Intersect(frame.Bounds());
  const auto clear = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (int32_t y = top; y < bottom; ++y)
      std::fill(frame.Pixels + static_cast<size_t>(y) * frame.Width + left,
                frame.Pixels + static_cast<size_t>(y) * frame.Width + right, uint16_t{0});
  };
  if (tiles.Empty()) return clear(0, 0, frame.Width, frame.Height);
  clear(0, 0, frame.Width, tiles.top);
  clear(0, tiles.top, tiles.left, tiles.bottom);
  clear(tiles.right, tiles.top, frame.Width, tiles.bottom);
  clear(0, tiles.bottom, frame.Width, frame.Height);
}

bool TTev_Draw::WritesWholeFrame() const {
  return KeepComposedGround && FramePic != nullptr && FramePic->Pixels != nullptr && FramePic->Width == 800 &&
         FramePic->Height == 600;
}

void TTev_Draw::ComposeGround(Tgk_PlainPic& target, int32_t viewX, int32_t viewY) {
  for (int32_t j = 1; j <= 13; ++j) {
    for (int32_t i = 1; i <= 18; ++i) {
      const TTev_CahPic* cell = CacheCellPicture(i, j);
      const int32_t phase = std::clamp(cell->Frame, 0, 2);
      target.Draw((FirstColumn + i - 1) * TileSize - viewX, (FirstRow + j - 1) * TileSize - viewY,
                  cell->Pictures[static_cast<size_t>(phase)], 0);
    }
  }
  DrawCoast(target);
  DrawRelief(target);
}

void TTev_Draw::ComposedReach(int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow,
                              int32_t& lastRow) const {
  // Tiles blend with the neighbours around the 18 x 13 in view; coast pieces
  // reach from 2 columns and rows around, relief pieces from 4 rows above
  // and look 2 rows below theirs.
  firstColumn = std::max(0, FirstColumn - 2);
  lastColumn = std::min(Width - 1, FirstColumn + std::max(VisibleColumns + 3, 18));
  firstRow = std::max(0, FirstRow - 4);
  lastRow = std::min(Height - 1, FirstRow + std::max(VisibleRows + 3, 13));
}

TTev_Draw::GroundFit TTev_Draw::ComposedGroundFits(int32_t viewX, int32_t viewY) {
  // Maze liquids move with the scroll every few frames and are composed
  // every frame anyway: a maze ground is never kept.
  if (MazeFlag) {
    composedValid_ = false;
    return GroundFit::None;
  }
  const ComposedGroundKey key{viewX, viewY, Width, Height, VisibleColumns, VisibleRows, GroundGeneration};
  int32_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  ComposedReach(c0, c1, r0, r1);
  // The cells in reach, column by column (a column's rows lie together).
  const ptrdiff_t rows = r1 >= r0 ? r1 - r0 + 1 : 0;
  auto column = [&](int32_t c) { return Cells.cbegin() + (static_cast<ptrdiff_t>(c) * MaxRows + r0); };
  // The key holds the view and the map size, so an equal key means the same
  // reach as when kept.
  bool same = composedValid_ && key == composedKey_ && !tilesChanged_;
  for (int32_t c = c0; same && c <= c1; ++c)
    same = std::equal(column(c), column(c) + rows, composedCells_.cbegin() + (c - c0) * rows);
  if (same) {
    for (uint32_t row : changedTiles_)
      if (row != 0) return GroundFit::Tiles;
    return GroundFit::Fits;
  }
  composedKey_ = key;
  composedCells_.clear();
  for (int32_t c = c0; c <= c1; ++c) composedCells_.insert(composedCells_.end(), column(c), column(c) + rows);
  composedValid_ = true;
  return GroundFit::None;
}

void TTev_Draw::RecomposeChangedTiles(int32_t viewX, int32_t viewY) {
  // A tile covers its own square of the grid alone, and the coast and relief
  // pieces over the tiles are keyed copies: drawn again in the order of the
  // whole composition over what they made, every pixel keeps the last piece
  // that covers it. So the changed tiles are drawn anew and then every piece
  // again, cut to the rectangle around those tiles: each pixel comes out as a
  // whole composition makes it.
  Rect around{0, 0, 0, 0};
  for (int32_t j = 1; j <= 13; ++j) {
    const uint32_t changed = changedTiles_[static_cast<size_t>(j - 1)];
    for (int32_t i = 1; i <= 18; ++i) {
      if ((changed >> (i - 1) & 1u) == 0) continue;
      const int32_t x = (FirstColumn + i - 1) * TileSize - viewX, y = (FirstRow + j - 1) * TileSize - viewY;
      const TTev_CahPic* cell = CacheCellPicture(i, j);
      ComposedGround.Draw(x, y, cell->Pictures[static_cast<size_t>(std::clamp(cell->Frame, 0, 2))], 0);
      const Rect square{x, y, x + TileSize, y + TileSize};
      around = around.Empty() ? square
                              : Rect{std::min(around.left, square.left), std::min(around.top, square.top),
                                     std::max(around.right, square.right), std::max(around.bottom, square.bottom)};
    }
  }
  const Rect clip = around.Intersect(ComposedGround.Bounds());
  if (clip.Empty()) return;
  // The cut holds for these two passes only, however they end.
  struct Cut {
    const Rect*& slot;
    ~Cut() { slot = nullptr; }
  } cut{composeClip_};
  composeClip_ = &clip;
  DrawCoast(ComposedGround);
  DrawRelief(ComposedGround);
}

void TTev_Draw::ComposePiece(Tgk_PlainPic& target, int32_t x, int32_t y, const Tgk_MemSur& sheet, const Rect& r) {
  if (composeClip_ == nullptr) {
    target.DrawRect(x, y, sheet, r, 1);
    return;
  }
  // The part of r that lands inside the clip, at the same place.
  const Rect& clip = *composeClip_;
  const int64_t left = std::max<int64_t>(r.left, static_cast<int64_t>(r.left) + clip.left - x);
  const int64_t top = std::max<int64_t>(r.top, static_cast<int64_t>(r.top) + clip.top - y);
  const int64_t right = std::min<int64_t>(r.right, static_cast<int64_t>(r.left) + clip.right - x);
  const int64_t bottom = std::min<int64_t>(r.bottom, static_cast<int64_t>(r.top) + clip.bottom - y);
  if (right <= left || bottom <= top) return;
  target.DrawRect(static_cast<int32_t>(x + (left - r.left)), static_cast<int32_t>(y + (top - r.top)), sheet,
                  Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                       static_cast<int32_t>(bottom)},
                  1);
}

void TTev_Draw::ComposeVisibleTiles() {
  for (int32_t column = FirstColumn; column < FirstColumn + 18; ++column) {
    for (int32_t row = FirstRow; row < FirstRow + 13; ++row) {
      TTev_CahPic* cell = CacheCellPicture(column - FirstColumn + 1, row - FirstRow + 1);
      uint32_t& changedRow = changedTiles_[static_cast<size_t>(row - FirstRow)];
      const uint32_t changedBit = 1u << (column - FirstColumn);
      // Beyond the map the tile stays black.
      if (!InMap(column, row)) {
        if (!cell->FrameReady[0]) {
          Tgk_PlainPic& p = cell->Pictures[0];
          std::fill_n(p.Pixels, static_cast<size_t>(TileSize) * TileSize, uint16_t{0});
          cell->FrameReady[0] = 1;
          changedRow |= changedBit;
        }
        if (cell->Frame != 0) changedRow |= changedBit;
        cell->Frame = 0;
        continue;
      }
      const Cell& c = CellAt(column, row);
      if (c.NoGround != 0) continue;
      const int32_t frame = IsAnimatedWater(c.Terrain) ? WaterPhase : 0;
      if (cell->Frame != frame) changedRow |= changedBit;
      cell->Frame = frame;
      const size_t phase = static_cast<size_t>(cell->Frame);
      if (!MazeFlag && cell->FrameReady[phase]) continue;
      const Tgk_PlainPic* texture = TextureOfCode(c.Terrain);
      if (texture == nullptr || texture->Pixels == nullptr) continue;
      cell->Pictures[phase].DrawRect(0, 0, *texture, TextureOffset(column, row, c.Terrain), 0);
      cell->FrameReady[phase] = 1;
      changedRow |= changedBit;
      BlendTile(column, row);
    }
  }
}

void TTev_Draw::BlendTile(int32_t column, int32_t row) {
  struct Entry {
    int32_t Rank, Code, MaskColumn, MaskRow;
  };
  static constexpr int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  const int32_t rank = RankOf(CellAt(column, row).Terrain);
  std::array<Entry, 8> entries{};
  for (int32_t n = 0; n < 8; ++n) {
    const int32_t x = column + kNeighbours[n][0];
    const int32_t y = row + kNeighbours[n][1];
    if (!InMap(x, y)) {
      entries[static_cast<size_t>(n)] = Entry{0, 0, 0, 7 - n};
      continue;
    }
    const Cell& c = CellAt(x, y);
    entries[static_cast<size_t>(n)] = Entry{RankOf(c.Terrain), c.Terrain, c.MaskColumn, 7 - n};
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Rank < b.Rank; });
  for (const Entry& e : entries)
    if (e.Rank > rank) BlendEdge(column, row, e.MaskColumn, e.MaskRow, e.Code);
}

void TTev_Draw::BlendEdge(int32_t column, int32_t row, int32_t maskColumn, int32_t maskRow, int32_t neighbourCode) {
  const int32_t own = CellAt(column, row).Terrain;
  // Water spills only onto water.
  if (InWaterRange(neighbourCode) && !InWaterRange(own)) return;
  const Tgk_PlainPic* texture = TextureOfCode(neighbourCode);
  if (texture == nullptr || texture->Pixels == nullptr) return;
  Scratch.DrawRect(0, 0, *texture, TextureOffset(column, row, neighbourCode), 0);
  if (MaskSheet->Pixels != nullptr)
    Scratch.DrawRect(0, 0, *MaskSheet,
                     Rect{maskColumn * TileSize, maskRow * TileSize, maskColumn * TileSize + TileSize,
                          maskRow * TileSize + TileSize},
                     1);
  TTev_CahPic* cell = CacheCellPicture(column - FirstColumn + 1, row - FirstRow + 1);
  cell->Pictures[static_cast<size_t>(std::clamp(cell->Frame, 0, 2))].Draw(0, 0, Scratch, 1);
}

void TTev_Draw::DrawCoast(Tgk_PlainPic& target) {
  if (CoastSheet->Pixels == nullptr) return;
  for (int32_t row = FirstRow - 2; row <= FirstRow + VisibleRows + 3; ++row) {
    for (int32_t column = FirstColumn - 2; column <= FirstColumn + VisibleColumns + 3; ++column) {
      if (!InMap(column, row)) continue;
      const int32_t v = CellAt(column, row).Coast;
      if (v == 0 || v == 46 || v == 92) continue;
      int32_t g = (v - 1) / 3;
      const int32_t h = (v - 1) % 3;
      int32_t down = 0;
      if (g >= 16 && g <= 29) {
        g -= 15;
        down = 1488;
      } else if (g > 14) {
        continue;
      }
      const CoastPiece& piece = kCoastPieces[static_cast<size_t>(g)];
      if (piece.Width == 0) continue;
      const int32_t x = TileScreenX(column) - (piece.Left ? TileSize : 0);
      ComposePiece(target, x, TileScreenY(row), *CoastSheet,
                   Rect{h * piece.Width, piece.Top + down, h * piece.Width + piece.Width, piece.Bottom + down});
    }
  }
}

void TTev_Draw::DrawRelief(Tgk_PlainPic& target) {
  if (ReliefSheet->Pixels == nullptr) return;
  if (MazeFlag) {
    for (int32_t row = FirstRow - 2; row <= FirstRow + VisibleRows + 3; ++row) {
      for (int32_t column = FirstColumn - 2; column <= FirstColumn + VisibleColumns + 3; ++column) {
        if (!InMap(column, row)) continue;
        const int32_t v = CellAt(column, row).Relief;
        if (v == 0 || v == 46 || v == 92) continue;
        const int32_t p = (v - 1) / 3 - 1;
        const int32_t h = (v - 1) % 3;
        if (p < 0 || p > 14) continue;
        const auto& piece = kMazePieces[static_cast<size_t>(p)];
        if (piece[1] == 0) continue;
        ComposePiece(target, TileScreenX(column), TileScreenY(row), *ReliefSheet,
                     Rect{h * 48, piece[0], h * 48 + 48, piece[1]});
      }
    }
    return;
  }
  for (int32_t row = FirstRow - 4; row <= FirstRow + VisibleRows + 1; ++row) {
    for (int32_t column = FirstColumn; column <= FirstColumn + VisibleColumns + 1; ++column) {
      if (!InMap(column, row)) continue;
      const int32_t v = CellAt(column, row).Relief;
      if (v == 0 || v >= 46) continue;
      const int32_t g = (v - 1) / 3;
      const int32_t h = (v - 1) % 3;
      if (g == 0) continue;
      const int32_t c = InMap(column, row + 2) ? CellAt(column, row + 2).Relief : 0;
      // cg only counts when c is not 0.
      const int32_t cg = c == 0 ? -100 : (c - 1) / 3;
      int32_t width = 144, top = 0, bottom = 0, dx = -48, dy = 0;
      switch (g) {
        case 1: top = 0, bottom = (c == 0 || cg == 5) ? 240 : 144; break;
        case 2: top = 240, bottom = (c == 0 || cg == 10) ? 480 : 288, dx = -96; break;
        case 3: width = 96, top = 480, bottom = c != 0 ? 576 : 672, dy = 48; break;
        case 4: top = 672, bottom = cg == 5 ? 864 : 796; break;
        case 5:
          top = 864, dx = 0;
          bottom = (c == 0 || cg == 5 || cg == 1) ? 1056 : cg == 13 ? 988 : 960;
          break;
        case 6: width = 96, top = 864, bottom = 912, dy = 48; break;
        case 7: width = 96, top = 1056, bottom = cg == 5 ? 1248 : 1152, dy = 48; break;
        case 8: top = 1248, bottom = cg == 10 ? 1440 : 1382, dx = -96; break;
        case 9: width = 96, top = 1344, bottom = 1392; break;
        case 10:
          top = 1440, dx = -144;
          bottom = (c == 0 || cg == 10 || cg == 2) ? 1632 : cg == 14 ? 1564 : 1536;
          break;
        case 11: width = 96, top = 1632, bottom = cg == 10 ? 1824 : 1738, dy = 48; break;
        case 12: width = 96, top = 1824, bottom = 1920; break;
        case 13: width = 96, top = 1920, bottom = 2016; break;
        case 14: width = 96, top = 2016, bottom = 2108; break;
        default: continue;
      }
      ComposePiece(target, TileScreenX(column) + dx, TileScreenY(row) + dy, *ReliefSheet,
                   Rect{h * width, top, h * width + width, bottom});
    }
  }
}
