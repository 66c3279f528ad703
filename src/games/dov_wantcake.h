// Find-the-cake (hosted game 22): a board of 24 cakes, and five clicks to hit
// the box that hides the token. After a 5-second intro the player has 100
// seconds; a find wins (result 1), the fifth miss loses (0), and when the
// time runs out the result stays as the host set it. 3 seconds after the end
// the game ends itself. Screen coordinates; the time runs on the platform
// clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "games/mini_game.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

class TDOV_WantCake : public TMiniGame {
 public:
  TDOV_WantCake();
  ~TDOV_WantCake() override = default;

  static constexpr int32_t BoxCount = 24;
  static constexpr int32_t GameSeconds = 105;
  static constexpr int32_t IntroMs = 5000;

  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 6> Cakes;
  Tgk_Mem8bit OpenCake, Miss, StartPicture, Token;
  // Box k (1..24) at index k - 1.
  std::array<Rect, BoxCount> Boxes;
  uint8_t State = 0;  // 0 playing, 2 ended
  uint32_t StartTime = 0;
  uint8_t TriesLeft = 5;
  uint8_t ShuffleCount = 1;
  bool IntroRunning = true;
  bool TokenShown = true;
  bool ClicksAllowed = false;
  bool Clicked = false;
  bool MissShown = false;
  bool Found = false;
  bool EndingShown = false;
  DOVTime MissTimer, IntroTimer, TokenTimer, EndTimer;

  void Update(int32_t, int32_t) override {}
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

  // The box (1..24) under the point, 0 for none.
  int32_t BoxAt(int32_t x, int32_t y) const;
  // Whether box i holds the token: up to four draws 0..4, made in order and
  // only as far as needed: i = d + 1, 2e + 2, 3f + 3 or 4g + 4.
  static bool DrawToken(int32_t box, const std::function<uint32_t()>& draw);
  // Milliseconds of the platform clock since creation.
  uint32_t Elapsed() const;
  // The intro's line on the play time.
  static const char* const IntroText;
  static const char* const FoundText;

 private:
  void DrawCakes(Tgk_PlainPic& frame);
};
