/*
 * Runs a board of 24 clickable boxes with an intro, a countdown and a limited number of clicks.
 * Draw is the engine as well as the painter: it ends the intro, watches the clock and closes the
 * game, while MouseDown spends tries and decides a find. Both meet in State, ClicksAllowed and the
 * Clicked, MissShown and Found flags, so Draw has to keep being called even when there are no
 * pixels to paint. The token has no fixed place; DrawToken decides by chance at the moment of the
 * click.
 */
#include "games/dov_wantcake.h"

#include <string>

#include "platform/clock.h"
#include "platform/random.h"
#include "res/gk_file.h"
#include "text/character_form.h"

// The intro names the real play time after the intro: 100 seconds.
const char* const TDOV_WantCake::IntroText = "玩家需于 100 秒内找到";
const char* const TDOV_WantCake::FoundText = "恭喜你找到了烧饼令牌！";

namespace {

uint32_t CakeClock() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

void CakeText(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t color, const std::string& text) {
  DrawGameText(frame, x, y, color, text, true, 400, 30);
}

}  // namespace

TDOV_WantCake::TDOV_WantCake() : TMiniGame("TDOV_WantCake") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "cakebg", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (size_t i = 0; i < Cakes.size(); ++i) LoadGameSheet(sheets.get(), ("cake" + std::to_string(i + 1)).c_str(), Cakes[i]);
  LoadGameSheet(sheets.get(), "cakeopen", OpenCake);
  LoadGameSheet(sheets.get(), "miss", Miss);
  LoadGameSheet(sheets.get(), "start", StartPicture);
  LoadGameSheet(sheets.get(), IsSimplifiedChinese(0) ? "tokenGB" : "token", Token);
  // Boxes are numbered down the columns: t = 1, r = 1 gives index 5, which is box 6, at x 235 to
  // 300 and y 185 to 230.
  for (int32_t t = 0; t < 6; ++t)
    for (int32_t r = 0; r < 4; ++r)
      Boxes[static_cast<size_t>(4 * t + r)] = Rect{135 + 100 * t, 85 + 100 * r, 200 + 100 * t, 130 + 100 * r};
  // Taken after the pictures are loaded, so loading time does not eat into the intro.
  StartTime = CakeClock();
}

uint32_t TDOV_WantCake::Elapsed() const { return CakeClock() - StartTime; }

int32_t TDOV_WantCake::BoxAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Boxes.size(); ++i)
    if (Boxes[i].Contains(x, y)) return static_cast<int32_t>(i) + 1;
  return 0;
}

// Box 12 with draws 0, 1 and 3 is compared with 1, then 4, then 12, and succeeds without a fourth
// draw.
bool TDOV_WantCake::DrawToken(int32_t box, const std::function<uint32_t()>& draw) {
  for (int32_t k = 1; k <= 4; ++k)
    if (box == k * static_cast<int32_t>(draw()) + k) return true;
  return false;
}

void TDOV_WantCake::DrawCakes(Tgk_PlainPic& frame) {
  frame.Draw(100, 0, Background, 0);
  ShuffleCount = ShuffleCount >= 6 ? 1 : ShuffleCount + 1;
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 4; ++j) {
      uint32_t k = RandomBelow(ShuffleCount);
      // RandomBelow can give 0, and k - 1 would then index before the first picture.
      if (k == 0) k = 1;
      frame.Draw(10 + 100 * i, 100 * j - 50, Cakes[k - 1], 1);
    }
}

void TDOV_WantCake::Draw(Tgk_PlainPic& frame) {
  if (State == 2) {
    EndingShown = true;
    EndTimer.Mark();
    if (EndTimer.Passed(3000)) {
      End();
      return;
    }
  }
  const bool draw = frame.Pixels != nullptr;
  if (draw) DrawCakes(frame);
  if (draw && EndingShown) CakeText(frame, 351, 25, 0x07E0, "游戏即将结束");
  const uint32_t elapsed = Elapsed();
  // At 2300 ms this is 105 - 2 = 103, which the intro shows as 3.
  const int32_t remaining = GameSeconds - static_cast<int32_t>(elapsed / 1000);
  if (IntroRunning) {
    IntroTimer.Mark();
    if (draw) {
      frame.Draw(300, 160, OpenCake, 1);
      CakeText(frame, 361, 20, 0xF800, "找烧饼:");
      CakeText(frame, 271, 50, 0x001F, IntroText);
      if (!TokenTimer.Passed(3000))
        frame.Draw(380, 100, Token, 1);
      else
        frame.Draw(280, 220, StartPicture, 1);
      CakeText(frame, 591, 25, 0xFFE0, "倒数开始:" + std::to_string(remaining - 100));
    }
    if (IntroTimer.Passed(IntroMs)) {
      IntroRunning = false;
      ClicksAllowed = true;
    }
  } else {
    // Widened to signed 64 bits because a subtraction in uint32_t would wrap instead of going
    // below zero.
    if (static_cast<int64_t>(GameSeconds) * 1000 - elapsed <= 0) {
      State = 2;
      if (draw) CakeText(frame, 351, 25, 0x07E0, "游戏即将结束");
    }
    if (State == 0 && draw) {
      CakeText(frame, 591, 25, 0xFFE0, "剩余时间:" + std::to_string(remaining));
      CakeText(frame, 351, 25, 0x07E0, "剩余次数:" + std::to_string(TriesLeft));
    }
  }
  if (Clicked) {
    MissTimer.Mark();
    if (MissShown && draw) {
      frame.Draw(300, 160, OpenCake, 1);
      frame.Draw(300, 200, Miss, 1);
    }
    if (MissTimer.Passed(400)) MissShown = Clicked = false;
  }
  if (Found && draw) {
    frame.Draw(300, 160, OpenCake, 1);
    frame.Draw(380, 100, Token, 1);
    CakeText(frame, 351, 55, 0xFFE0, FoundText);
  }
}

void TDOV_WantCake::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (!ClicksAllowed || State == 2 || button != 0) return;
  const int32_t box = BoxAt(x, y);
  if (box == 0) return;
  Clicked = MissShown = true;
  if (TriesLeft > 0) --TriesLeft;
  // The loss is written before the draw, so a find on the last try can still overwrite it with a
  // win.
  if (TriesLeft == 0) {
    ActivityScore = 0;
    State = 2;
  }
  if (DrawToken(box, [] { return RandomBelow(5); })) {
    Found = true;
    ActivityScore = 1;
    State = 2;
  }
}
