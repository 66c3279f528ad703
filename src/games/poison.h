// The poison-creature game (hosted games 7 and 49): five creatures run in
// waves between five hiding places of a courtyard; a board shows the wanted
// one. The player grabs a creature with the hand (drawn by the game; the
// host hides the pointer) and drops the wanted one into the jar: creature
// i scores i + 1. After 60 seconds the score is the result. Play-area
// coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

class TPoison : public TMiniGame {
 public:
  TPoison();
  ~TPoison() override;

  struct Place {
    int32_t X, Y;
  };
  static constexpr std::array<Place, 6> Places{{{0, 0}, {103, 155}, {508, 23}, {293, 225}, {132, 405}, {580, 317}}};
  static constexpr const char* WantedSequence = "0113001234012000123401210";
  static constexpr Rect Jar{235, 370, 340, 464};
  struct Kind {
    int32_t Points, Speed, BoxX, BoxY, BoxW, BoxH, RowLeft, RowRight, BoardRow;
  };
  static const std::array<Kind, 5> Kinds;

  struct PoisonCreature {
    int32_t X = 0, Y = 0, DrawnY = 0;
    int32_t LegX = 0, LegY = 0;
    int32_t StepX = 0, StepY = 0;  // the leg's dx and dy
    int32_t Speed = 0;
    bool Done = true;
    bool FacesLeft = false, FacesRight = false;
    uint32_t LegTime = 0, RestStart = 0;
    int32_t CurrentPlace = 1, NextPlace = 1;
    int32_t TargetX = 0, TargetY = 0;
    bool InJar = false, Resting = false, Held = false, Rising = true, Falling = false;
  };

  Tgk_PlainPic Background;
  Tgk_Mem8bit Sprites, Foreground, JarSheet, Hand, UDFrame, LRFrame;
  std::unique_ptr<TMir_Number> Digits;
  int32_t WaveSize = 1;
  int32_t Finished = 0;
  int32_t Wanted = 0;
  std::string ActiveSet;
  int32_t Seconds = 60;
  int16_t AnimFrame = 1, JarFrame = 0;
  int32_t HeldCreature = 7;  // 7: none
  int16_t CursorMode = 1, CursorFrame = 0;
  int32_t Score = 0;
  uint32_t AnimTimer = 0, SecondTick = 0, HopFrameStart = 0, JarTimer = 0, CursorTimer = 0, EndTimer = 0;
  bool JustCaught = false, Holding = false, ButtonDown = false;
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  int32_t MouseX = 0, MouseY = 0;
  std::array<PoisonCreature, 5> Creatures{};

  void ChooseWave();
  void ChooseWanted();
  void ChooseNextPlace(PoisonCreature& c);
  void StepCreature(size_t i);
  static bool IsPausePoint(const PoisonCreature& c);
  bool TryCatch(size_t i);
  void TryDeliver(size_t i);
  void DrawCreature(Tgk_PlainPic& frame, size_t i);
  void DrawWanted(Tgk_PlainPic& frame);
  void AnimateJar(Tgk_PlainPic& frame);
  // Puts the creature at the centre of a place (and starts a leg there).
  void StandAt(PoisonCreature& c, int32_t place);

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  // The pointer the host hid comes back, whichever way the game ends.
  void ReleaseScreen() override;
};
