/*
 * Plays a grid of frames from one picture. A factory sets the source and frame size, Start resets
 * the clock and position, and each Step picks the frame that is due, applies the end mode and
 * draws.
 */
#include "ui/wyl_ani.h"

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "res/gk_memsur.h"

std::unique_ptr<TWyl_Ani> TWyl_Ani::Create(std::string_view archive, int32_t rows, int32_t cols,
                                           std::string_view entry) {
  auto a = std::make_unique<TWyl_Ani>();
  a->OwnPicture.reset(LoadGamePicture(archive, entry));
  a->Rows = rows;
  a->Cols = cols;
  if (a->OwnPicture != nullptr && rows > 0 && cols > 0) {
    // Whole-number division: a picture 130 wide in 4 columns gives frames of 32, and the last 2
    // pixels are not used.
    a->FrameW = a->OwnPicture->Width / cols;
    a->FrameH = a->OwnPicture->Height / rows;
  }
  a->FrameRect = Rect{0, 0, a->FrameW, a->FrameH};
  a->EndMode = 1;
  a->Source = 1;
  return a;
}

std::unique_ptr<TWyl_Ani> TWyl_Ani::CreateFromCache(int32_t pictureId, int32_t rows, int32_t cols,
                                                    int32_t frameWidth, int32_t frameHeight) {
  auto a = std::make_unique<TWyl_Ani>();
  a->PictureId = pictureId;
  a->Rows = rows;
  a->Cols = cols;
  a->FrameW = frameWidth;
  a->FrameH = frameHeight;
  a->Source = 2;
  a->FrameRect = Rect{0, 0, frameWidth, frameHeight};
  a->EndMode = 0;
  return a;
}

void TWyl_Ani::Start(int32_t x, int32_t y, int32_t duration, int32_t interval) {
  Active = 1;
  X = x;
  Y = y;
  Duration = duration;
  FrameInterval = interval;
  StartTime = FrameNow;
  LastStep = 0;
  FrameIndex = 0;
}

void TWyl_Ani::Step(Surface* back) {
  if (!Active) return;
  Advance();
  // The step that ends the animation still draws. OnDone runs inside Advance, before this line, so
  // its handler must not destroy the animation.
  Draw(back);
}

void TWyl_Ani::Advance() {
  if (static_cast<int64_t>(TicksSince(LastStep)) > FrameInterval) {
    LastStep = FrameNow;
    const int32_t n = Cols * Rows;
    if (n > 0 && Cols > 0) {
      if (FrameIndex >= n) FrameIndex %= n;
      // FrameIndex names the next frame to show. With 4 columns and 2 rows, index 5 is row 1,
      // column 1; index 8 has already wrapped to 0.
      const int32_t row = FrameIndex / Cols, col = FrameIndex % Cols;
      FrameRect = Rect{col * FrameW, row * FrameH, (col + 1) * FrameW, (row + 1) * FrameH};
      ++FrameIndex;
    }
  }
  switch (EndMode) {
    case 2:
      if (FrameIndex == Cols - 1) {
        Active = 0;
        if (OnDone) OnDone();
      }
      break;
    case 3:
      // A Duration of 0 sets no time limit.
      if (Duration != 0 && static_cast<int64_t>(TicksSince(StartTime)) > Duration) {
        Active = 0;
        if (OnDone) OnDone();
      }
      break;
    case 4:
      // Moves at every Step, whatever FrameInterval is: from X = 10 with MinX = 0 it passes 7, 4
      // and 1 and stops at -2.
      X -= 3;
      if (X < MinX) Active = 0;
      if (OnDone) OnDone();
      break;
    default:
      break;
  }
}

void TWyl_Ani::Draw(Surface* back) {
  // Source 1 draws into FramePic and ignores back.
  if (Source == 1) {
    if (OwnPicture != nullptr && FramePic != nullptr) FramePic->DrawRect(X, Y, *OwnPicture, FrameRect, 0xFF);
    return;
  }
  if (back == nullptr && GameMenuHandler != nullptr) back = GameMenuHandler->Target;
  if (Source == 2 && back != nullptr && WidgetPics != nullptr)
    WidgetPics->DrawPicRect(PictureId, *back, X, Y, FrameRect, true);
}
