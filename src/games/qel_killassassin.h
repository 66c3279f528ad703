// Assassin run (hosted games 30 and 61): a swordsman runs along a road while
// assassins of three kinds come at him one at a time. Kinds 0 and 1 are cut
// down by one press on them during their wind-up; kind 2 throws a hidden
// weapon and is dodged by pressing the swordsman, who leaps out of the
// picture. One press per encounter. Ten kills within 60 s win; a hit or the
// time lose. The game ends itself 3 s later: with the table-server end
// messages, or for number 61 in a contest with the contest report. Screen
// coordinates; the game tick and the polled timers pace it.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

class Tqel_KillAssassin : public TMiniGame {
 public:
  Tqel_KillAssassin();

  struct AssassinKind {
    // Where a press cuts this kind down (kind 2 never is).
    Rect KillArea;
    // Frames 1..5 at index 0..4; frame 5 holds the wind-up (left half) and
    // the strike (right half).
    std::array<std::array<int32_t, 2>, 5> Places{};
    std::array<Tgk_Mem8bit, 5> Pictures;
    int32_t HalfWidth = 0, Height = 0;
  };
  static constexpr int32_t SwordsmanY = 217;
  static constexpr int32_t LeapTop = -2783;

  Tgk_PlainPic Background;
  std::array<Tgk_PlainPic, 3> Roads;
  uint8_t RoadIndex = 0;
  std::array<AssassinKind, 3> Kinds;
  std::array<Tgk_Mem8bit, 5> Killer;
  Tgk_Mem8bit Weapon, Blood;
  int32_t SwordsmanX = 80, SwordsmanYNow = SwordsmanY;
  Rect SwordsmanArea{130, 217, 294, 482};
  int32_t WeaponX = 292, WeaponY = 255;
  uint8_t CurrentKind = 0, Frame = 0;
  uint8_t AtFrame5 = 0;
  uint32_t Frame5Moment = 0;
  uint8_t Done = 0;
  uint32_t DoneMoment = 0;
  uint8_t Struck = 0, Hurt = 0, Cutting = 0;
  uint32_t CutMoment = 0;
  uint8_t Leaping = 0, FallingBack = 0;
  uint16_t Kills = 0;
  uint8_t Bleeding = 0, WeaponFlying = 0;
  uint8_t Over = 0, Lost = 0;
  uint32_t EndMoment = 0;
  uint32_t Start = 0;
  uint8_t Started = 0, Presses = 0;
  VrnTime RoadTimer, ApproachTimer, RunTimer, LeapTimer, HurtTimer, WeaponTimer, BloodTimer;

  void Update(int32_t, int32_t) override {}
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

 private:
  void DrawAssassin(Tgk_PlainPic& frame, bool draw);
  void DrawSwordsman(Tgk_PlainPic& frame, bool draw);
  void NextAssassin();
  void Finish();
};
