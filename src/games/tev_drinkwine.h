// The drinking contest (hosted games 1 and 62): the player fills a cup by
// holding the left button and drinks by releasing it, against a computer
// opponent; each drink raises that side's gauge by a quarter of the cup's
// content, and the side whose gauge fills first wins. A cup filled past its
// brim spills. Game 62 is a contest game and reports its outcome.
#pragma once

#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class TTev_DrinkWine : public TMiniGame {
 public:
  // number: 1 or 62.
  explicit TTev_DrinkWine(int32_t number);

  static constexpr int32_t PlayerCupEmpty = 53;
  static constexpr int32_t OpponentCupEmpty = 290;
  static constexpr int32_t GaugeEmpty = 228;
  static constexpr int32_t GaugeFull = 7;

  int32_t Number = 1;
  Tgk_PlainPic Background;
  Tgk_Mem8bit OpponentSheet;  // "Drink01"
  Tgk_Mem8bit PlayerSheet;    // "Drink02"
  Tgk_Mem8bit GaugeSheet;     // "WineQty"
  uint8_t Phase = 0;  // 0 invitation, 1 drinking, 2 result
  // The player: cup content top (brim 0, empty 53), accelerating fill.
  int32_t PlayerCupTop = PlayerCupEmpty;
  uint8_t FillStep = 0, FillCounter = 0;
  bool PlayerDrinking = false;
  int16_t PlayerDrinkFrame = 0;
  int16_t SpillCounter = 0;
  bool PlayerPoured = false;
  // The opponent: cup top (empty 290), the top at which it drinks.
  int32_t OpponentCupTop = OpponentCupEmpty;
  int16_t OpponentThreshold = 250;
  uint8_t OpponentFillStep = 0, OpponentFillCounter = 0;
  bool OpponentDrinking = false;
  int16_t OpponentDrinkFrame = 0;
  bool OpponentPoured = false;
  // The gauges: left the opponent's, right the player's.
  int32_t LeftGaugeTop = GaugeEmpty;
  int32_t RightGaugeTop = GaugeEmpty;
  // Written by the host: the button held, and released since the last drink.
  bool ButtonHeld = false;
  bool Released = false;
  uint32_t Created = 0, PhaseStamp = 0, PlayerFillStamp = 0, OpponentFillStamp = 0, PlayerDrinkStamp = 0,
           OpponentDrinkStamp = 0, SpillStamp = 0;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;

 private:
  void DrawIdleScene(Tgk_PlainPic& frame);
  void DrawPlayer(Tgk_PlainPic& frame, uint32_t now);
  void DrawOpponent(Tgk_PlainPic& frame, uint32_t now);
  void DrawPlayerCup(Tgk_PlainPic& frame, uint32_t now);
  static int16_t NewThreshold();
};
