// A sprite animation: frames in a grid of Cols x Rows on one picture, either
// its own picture drawn into the frame picture (Source 1) or a cache picture
// drawn on the back surface (Source 2). The owner calls Step every frame.
// End modes: 0 and 1 run until stopped, 2 one pass of the first row, 3 for
// Duration ms, 4 slide left until X passes MinX.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "ui/gk_grbasic.h"

class TWyl_Ani {
 public:
  TWyl_Ani() = default;
  virtual ~TWyl_Ani() = default;
  TWyl_Ani(const TWyl_Ani&) = delete;
  TWyl_Ani& operator=(const TWyl_Ani&) = delete;

  // Own picture from an archive entry; FrameW, FrameH from its size.
  static std::unique_ptr<TWyl_Ani> Create(std::string_view archive, int32_t rows, int32_t cols,
                                          std::string_view entry);
  static std::unique_ptr<TWyl_Ani> CreateFromCache(int32_t pictureId, int32_t rows, int32_t cols,
                                                   int32_t frameWidth, int32_t frameHeight);

  uint8_t Active = 0;
  std::unique_ptr<Tgk_Mem8bit> OwnPicture;
  int32_t PictureId = -1;
  uint8_t Source = 0;
  int32_t Cols = 1;
  int32_t Rows = 1;
  int32_t FrameW = 0;
  int32_t FrameH = 0;
  Rect FrameRect{};
  int32_t X = 0;
  int32_t Y = 0;
  int32_t FrameInterval = 0;
  int32_t Duration = 0;
  uint32_t LastStep = 0;
  uint32_t StartTime = 0;
  int32_t FrameIndex = 0;
  uint8_t EndMode = 0;
  int32_t MinX = 0;
  NotifyEvent OnDone;

  void Start(int32_t x, int32_t y, int32_t duration, int32_t interval);
  // When active: Advance, then Draw (Source 2 onto back, or onto the window
  // manager's current target when back is null).
  virtual void Step(Surface* back = nullptr);
  void Advance();
  void Draw(Surface* back);
};
