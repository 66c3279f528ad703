/*
 * Opens a background picture from the scene archives and draws the tiles under the view, decoding
 * each one when it is first needed. Open sets the picture size; Draw moves the origin through
 * SetOrigin, which scrolls the cache, and has DecodeTile fill the visible cells whose flag is 0.
 * The cache holds plain pointers to pictures that tiles_ owns. Cell (0, 0) stands for the tile one
 * up and one left of the view's first tile, so visible cells start at 1.
 */
#include "world/map/groundhandle.h"

#include <algorithm>
#include <exception>

#include "res/filelog.h"
#include "res/gk_file.h"

TGroundHandle::TGroundHandle() {
  cache_.SetSize(CacheRows, CacheColumns);
  for (int32_t j = 0; j < CacheRows; ++j) {
    for (int32_t i = 0; i < CacheColumns; ++i) {
      auto tile = std::make_unique<Tgk_PlainPic>();
      tile->SetSize(TileSize, TileSize);
      std::fill_n(tile->Pixels, TileSize * TileSize, uint16_t{0});
      cache_.SetObject(j, i, tile.get());
      tiles_.push_back(std::move(tile));
    }
  }
  cache_.Reset(-1, -1);
  for (int32_t n = 0; n < ArchiveCount; ++n) {
    // n 0 gives SceneBG.mrg, n 1 gives SceneBG2.mrg and n 13 gives SceneBG14.mrg.
    archiveNames_[static_cast<size_t>(n)] = n == 0 ? "Pic\\SceneBG.mrg" : "Pic\\SceneBG" + std::to_string(n + 1) + ".mrg";
    archives_[static_cast<size_t>(n)] = OpenOptionalArchive(archiveNames_[static_cast<size_t>(n)], "scene background");
  }
  buffer_.resize(16394);
}

TGroundHandle::~TGroundHandle() = default;

Tgk_PlainPic* TGroundHandle::TilePicture(int32_t i, int32_t j) const {
  return static_cast<Tgk_PlainPic*>(cache_.GetCell(j, i).object);
}

bool TGroundHandle::Open(const std::string& name) {
  for (int32_t n = ArchiveCount - 1; n >= 0; --n) {
    Tgk_MrgFile* archive = archives_[static_cast<size_t>(n)].get();
    if (archive == nullptr) continue;
    const int32_t index = archive->IndexOf(name);
    if (index < 0) continue;
    try {
      decoder_.OpenMrgEntry(index, *archive);
    } catch (const std::exception& e) {
      if (ErrorLog != nullptr) ErrorLog->WriteError("scene background " + name + ": " + e.what());
      // The search ends here: an earlier archive holding the same name is not tried.
      return false;
    }
    if (!decoder_.Opened) return false;
    OpenedArchive = archiveNames_[static_cast<size_t>(n)];
    SetImageSize(decoder_.Width, decoder_.Height);
    return true;
  }
  return false;
}

void TGroundHandle::SetImageSize(int32_t width, int32_t height) {
  ImageWidth = width;
  ImageHeight = height;
  // Rounds up so a partial last tile counts: a width of 1000 gives 15 full tiles and a rest of 40,
  // so 16.
  TilesAcross = width / TileSize + (width % TileSize != 0 ? 1 : 0);
  TilesDown = height / TileSize + (height % TileSize != 0 ? 1 : 0);
  LimitedAcross = std::min(TilesAcross, DrawColumns);
  LimitedDown = std::min(TilesDown, DrawRows);
  // SetOrigin scrolls only when the tile under the view changes, so a new picture shown from the
  // same spot needs its own cache reset.
  cache_.Reset(TileY - 1, TileX - 1);
}

void TGroundHandle::SetOrigin(int32_t viewX, int32_t viewY) {
  ViewX = viewX;
  ViewY = viewY;
  TileX = viewX / TileSize;
  TileY = viewY / TileSize;
  if (TileX != PreviousTileX || TileY != PreviousTileY) {
    cache_.ScrollTo(TileY - 1, TileX - 1);
    PreviousTileX = TileX;
    PreviousTileY = TileY;
  }
}

void TGroundHandle::DecodeTile(Tgk_PlainPic& tile, int32_t tx, int32_t ty) {
  // The picture is reused for other tiles, so old pixels must go before an early return can leave
  // it as it is.
  std::fill_n(tile.Pixels, TileSize * TileSize, uint16_t{0});
  // A tile on the picture's right or lower edge decodes only its part inside.
  const int32_t left = tx * TileSize;
  const int32_t top = ty * TileSize;
  const int32_t right = std::min(left + TileSize, ImageWidth);
  const int32_t bottom = std::min(top + TileSize, ImageHeight);
  if (right <= left || bottom <= top) return;
  const size_t rowBytes = decoder_.RowBytes(right - left);
  const size_t need = rowBytes * static_cast<size_t>(bottom - top);
  if (buffer_.size() < need) buffer_.resize(need);
  try {
    decoder_.DecodeRect(buffer_.data(), buffer_.size(), left, top, right, bottom);
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("scene background: ") + e.what());
    return;
  }
  ++TilesDecoded;
  // Rows are copied one by one because the decoder's row length can differ from the full 64-pixel
  // row handed to LoadFromBGR24.
  std::vector<uint8_t> bgr(static_cast<size_t>(TileSize) * TileSize * 3, 0);
  const int channels = decoder_.Channels == 1 ? 1 : 3;
  for (int32_t y = 0; y < bottom - top; ++y) {
    const uint8_t* row = buffer_.data() + rowBytes * static_cast<size_t>(y);
    for (int32_t x = 0; x < right - left; ++x) {
      uint8_t* out = &bgr[(static_cast<size_t>(y) * TileSize + static_cast<size_t>(x)) * 3];
      for (int c = 0; c < 3; ++c) out[c] = row[static_cast<size_t>(x) * channels + (channels == 3 ? c : 0)];
    }
  }
  tile.LoadFromBGR24(bgr.data(), bgr.size());
}

void TGroundHandle::Draw(int32_t viewX, int32_t viewY) {
  SetOrigin(viewX, viewY);
  for (int32_t i = 1; i <= DrawColumns; ++i) {
    for (int32_t j = 1; j <= DrawRows; ++j) {
      const int32_t tx = TileX + i - 1;
      const int32_t ty = TileY + j - 1;
      // Only tiles inside the picture are decoded; the rest stay blank.
      if (tx < 0 || ty < 0 || tx >= TilesAcross || ty >= TilesDown) continue;
      Tgk_PlainPic* tile = TilePicture(i, j);
      if (cache_.GetCell(j, i).flag == 0) {
        DecodeTile(*tile, tx, ty);
        // The flag is set even when decoding failed, so such a tile stays blank instead of being
        // decoded and logged again on the next frame.
        cache_.SetFlag(j, i, 1);
      }
      if (FramePic != nullptr && FramePic->Pixels != nullptr)
        FramePic->Draw(tx * TileSize - viewX, ty * TileSize - viewY, *tile, 0);
    }
  }
}
