// The bee-needle game (hosted games 9 and 19): the player drags a golden
// needle along a narrow winding path from its left end to its right end,
// passing six marked points, within five minutes. Leaving the path or
// touching one of three moving creatures costs a life and puts the needle
// back on the last point reached; the fifth failure ends the game. Game 9
// (mode 0) has bees and carves a word, one picture per point; game 19
// (mode 1) has a snake, a centipede and a spider and names an acupuncture
// point per point. Screen coordinates throughout.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

// The needle: its point is its position (the top-left of its picture), its
// grip a small square near its middle.
class Tvy_Needle {
 public:
  Tvy_Needle();
  Tgk_Mem8bit Picture;  // "Bee4"
  int32_t X = 0, Y = 250;
  Rect Grip() const { return Rect{X + 51, Y + 37, X + 59, Y + 45}; }
};

// A creature of mode 1, drawn from a picture of 4 frames across and 8
// directions down.
class Tvy_Insect : public Tgk_Mem8bit {
 public:
  // kind 1 snake, 2 centipede, 3 spider.
  explicit Tvy_Insect(uint8_t kind);
  uint8_t Kind = 1;
  uint8_t Form = 0;  // 0 long body, 1 compact
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;
  uint8_t Frame = 1;
  uint32_t FrameStamp = 0;
  bool Visible = true;
  std::array<Rect, 12> HitRects{};
  void SetPos(int32_t x, int32_t y);
  // The needle point (px, py) moved 87 pixels right against the body.
  bool HitTest(int32_t px, int32_t py) const;
  void Draw(Tgk_PlainPic& frame);
};

class Tvy_CarveBee : public TMiniGame {
 public:
  Tvy_CarveBee();
  // Brings the map's music back.
  ~Tvy_CarveBee() override;

  enum : uint8_t { OnPath = 0, OffPath = 1, Touched = 2, OnPoint = 4, Failed = 77, AllReached = 88, TimeOver = 99 };
  struct Point {
    Rect Area;
    int32_t MarkX, MarkY;
    int32_t BackX, BackY;
    const char* Name;
  };
  static const std::array<Rect, 69> Path;
  static const std::array<Point, 6> Points;
  static constexpr uint32_t PlayMs = 300000;

  uint8_t Mode = 0;
  // The result of the last update (the end mark the host reads).
  uint8_t State = OnPath;
  bool Grabbed = false;
  int32_t TargetX = 0, TargetY = 0;
  int32_t GrabDx = 0, GrabDy = 0;
  bool HitFlag = false;
  std::string HitText;
  std::array<bool, 6> Reached{};
  uint8_t Lives = 5;
  uint32_t Deadline = 0;
  uint32_t Remaining = 300;
  bool EndFlag = false;
  uint32_t EndMoment = 0;
  uint32_t FailFrames = 0;
  int32_t SoundFrames = 0;
  uint8_t GuideFrame = 0;
  int32_t GuideX = 655, GuideY = 355;
  uint32_t GuideStamp = 0;
  uint16_t GuideInterval = 150;
  // The three movers (bees or creatures) and their shared counters.
  std::array<int32_t, 3> MoverX{}, MoverY{-20, -5, 70}, Offset{};
  int32_t C1 = 0, C2 = 0, C3 = 0;
  uint8_t BeeFrame = 0;
  uint32_t BeeStamp = 0;
  Tgk_PlainPic Background;  // "BeeBg"
  Tgk_Mem8bit Guide, Bees, Failure, Word, HitPicture, OffPicture;
  std::array<std::unique_ptr<Tvy_Insect>, 3> Insects;
  std::unique_ptr<Tvy_Needle> Needle;

  // Mouse in screen coordinates: the held needle goes to it.
  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  // The grip pointer goes.
  void ReleaseScreen() override;
  // The hit rectangle of bee i (0..2) where it flies now.
  Rect BeeHitRect(size_t i) const;
  // Back to the highest point reached, or the start.
  void PutBack();
  // A life more while there are fewer than 15 (Ctrl+Alt+Shift+Insert).
  void AddLife();

 private:
  void StatusPanel(Tgk_PlainPic* frame, bool failureTexts);
  void FlyAway(Tgk_PlainPic* frame, int32_t step);
  void DrawGuide(Tgk_PlainPic* frame);
  void MoveMovers(Tgk_PlainPic* frame);
  void DrawBee(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t direction, int32_t beeFrame);
  void SetEnd();
};
