// A large JPEG background (of scene maps and battles) drawn under the view:
// decoded in 64 x 64 tiles on demand and kept in a scrolling cache, so the
// picture is never decoded whole.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "res/gk_cachearray.h"
#include "res/gk_memsur.h"
#include "res/ijl_jpgtobmp.h"

class Tgk_MrgFile;

class TGroundHandle {
 public:
  static constexpr int32_t TileSize = 64;
  static constexpr int32_t DrawColumns = 14;
  static constexpr int32_t DrawRows = 10;
  static constexpr int32_t CacheColumns = 16;
  static constexpr int32_t CacheRows = 11;
  static constexpr int32_t ArchiveCount = 14;

  TGroundHandle();
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle&) = delete;
  TGroundHandle& operator=(const TGroundHandle&) = delete;

  // Opens the background of that name from the last archive holding it
  // (SceneBG14 first, SceneBG last); false, keeping the picture open before,
  // when no archive holds it or it is no picture.
  bool Open(const std::string& name);
  void SetImageSize(int32_t width, int32_t height);
  void SetOrigin(int32_t viewX, int32_t viewY);
  // Draws the part under the view into FramePic.
  void Draw(int32_t viewX, int32_t viewY);

  int32_t PreviousTileX = 0, PreviousTileY = 0;
  int32_t TileX = 0, TileY = 0;
  int32_t ViewX = 0, ViewY = 0;
  int32_t ImageWidth = 0, ImageHeight = 0;
  // The picture's tiles across and down, and the same limited to 14 x 10.
  int32_t TilesAcross = 0, TilesDown = 0;
  int32_t LimitedAcross = 0, LimitedDown = 0;
  // The archive the picture came from (its game path), empty when none.
  std::string OpenedArchive;
  // How many tiles were decoded since creation.
  int32_t TilesDecoded = 0;
  Tgk_PlainPic* TilePicture(int32_t i, int32_t j) const;

 private:
  void DecodeTile(Tgk_PlainPic& tile, int32_t tx, int32_t ty);

  Tgk_CacheArray cache_;
  std::vector<std::unique_ptr<Tgk_PlainPic>> tiles_;
  std::array<std::unique_ptr<Tgk_MrgFile>, ArchiveCount> archives_;
  std::array<std::string, ArchiveCount> archiveNames_;
  TIJL_JpgToBmp decoder_;
  std::vector<uint8_t> buffer_;
};
