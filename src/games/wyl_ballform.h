// The zodiac draw of the festival guessing game: a band across the top of
// the screen shows the lucky ball for 3 s, then the ball's back beside the
// drawn sign for 3 s, and closes. Least form: the band, the ball and sign
// pictures when the data folder has them, and always the words (the game's
// title, then the drawn sign's text); the falling weather of the draw and
// the sign chooser come with the game itself.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

// The twelve signs' texts, 1..12 at index 0..11.
inline constexpr const char* ZodiacSigns[12] = {"『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥",
                                                "祥『龙』献瑞", "灵『蛇』引财", "『马』到成功", "『羊』羊得意",
                                                "封『猴』晋爵", "金『鸡』报喜", "『狗』来富贵", "『猪』事大吉"};

class TWyl_BallForm : public Tgk_Form {
 public:
  // 800 x 101 at (0, 0), hidden; sign picture -1, marks 0.
  TWyl_BallForm();

  static constexpr uint32_t StepMs = 3000;
  uint32_t StartMark = 0;
  uint32_t RevealMark = 0;
  uint8_t Sign = 0;
  int32_t ShownBall = -1;
  int32_t SignPicture = -1;
  int32_t LuckyBall = -1;
  int32_t BallBack = -1;

  // A draw of sign 1..12 begins (the feature handlers also call this
  // StartDraw): the lucky ball shows, the start mark is now. Other signs do
  // nothing.
  void Start(uint8_t sign);
  // The ball's back and the sign: the notice of the drawn sign, and the
  // prize notice when the own character won (its winner bit is cleared).
  void Reveal();
  // Hides the band (it stays made for the next draw).
  void Close();
  void Paint(Surface& target) override;
  // Draws while shown, then steps the draw on the game tick.
  void Render(Tgk_MenuHandler& handler) override;
};

// The draw window; made by the first draw and kept.
extern TWyl_BallForm* ZodiacDraw;
