/*
 * Plays the drinking contest in three phases, invitation, drinking and result, which Update steps
 * through. The mouse handlers just set flags; Update turns them into filling and the start of a
 * drink. Draw is more than output: it advances a running drink, credits the gauge, empties the cup
 * and handles the spill, so the game stands still without it. Cup and gauge levels are pixel rows
 * that get smaller as the vessel fills. Update should run before the next Draw, since it clamps
 * the gauges that Draw has changed.
 */
#include "games/tev_drinkwine.h"

#include <algorithm>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"

namespace {

constexpr int32_t kDrinkBlack = 0x0841;  // 0 is the transparent key

// One step of the accelerating fill: every third step pours 4 more pixels.
void DrinkFillStep(int32_t& top, uint8_t& step, uint8_t& counter) {
  // Starting from 0, steps 1 and 2 pour nothing, steps 3 to 5 pour 4 each and steps 6 to 8 pour 8.
  // The player's cup goes from 53 through 49, 45, 41, 33, 25, 17 and 5 to -7, past the brim.
  ++counter;
  if (counter % 3 == 0) step = static_cast<uint8_t>(step + 4);
  top -= step;
}

}  // namespace

TTev_DrinkWine::TTev_DrinkWine(int32_t number) : TMiniGame("TTev_DrinkWine"), Number(number) {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "DrinkBG", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Drink01", OpponentSheet);
  LoadGameSheet(sheets.get(), "Drink02", PlayerSheet);
  LoadGameSheet(sheets.get(), "WineQty", GaugeSheet);
  // Stamps left at 0 would make the waits, such as the two seconds of the invitation, look long
  // over.
  Created = PhaseStamp = PlayerFillStamp = OpponentFillStamp = PlayerDrinkStamp = OpponentDrinkStamp = SpillStamp =
      FrameNow;
  OpponentThreshold = NewThreshold();
}

int16_t TTev_DrinkWine::NewThreshold() {
  uint32_t t = 0;
  // Repeating until the value passes 240 leaves 241 to 263. The opponent's fill then stops at 262,
  // 254, 242 or 230, which is worth 7, 9, 12 or 15 rows on its gauge.
  do t = RandomBelow(264);
  while (t <= 240);
  return static_cast<int16_t>(t);
}

void TTev_DrinkWine::MouseDown(uint8_t, int32_t, int32_t) {
  ButtonHeld = true;
  // A new press cancels a release that Update has not seen yet, so filling goes on instead of a
  // drink.
  Released = false;
}

void TTev_DrinkWine::MouseUp(uint8_t, int32_t, int32_t) {
  ButtonHeld = false;
  Released = true;
}

void TTev_DrinkWine::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  if (Phase == 0 && now - Created > 2000) {
    Phase = 1;
    // A click made during the invitation would otherwise start a drink from the empty cup.
    Released = false;
    PlayEffectSound("sg04", true);
  }
  if (Phase == 1) {
    // The test for 0 lets one step go past the brim and then stops; the negative top is what makes
    // DrawPlayerCup show the spill.
    if (ButtonHeld && !PlayerDrinking && now - PlayerFillStamp > 150 && PlayerCupTop >= 0) {
      DrinkFillStep(PlayerCupTop, FillStep, FillCounter);
      PlayerFillStamp = now;
    }
    if (Released && !PlayerDrinking) {
      PlayerDrinking = true;
      PlayerDrinkFrame = 1;
      PlayerDrinkStamp = now;
      FillStep = FillCounter = 0;
    }
    // PlayerPoured is set when a drink ends, so the sound plays once per refill, as soon as the
    // new content passes 5 pixels.
    if (PlayerPoured && PlayerCupTop < 48) {
      PlayEffectSound("sg04", true);
      PlayerPoured = false;
    }
    if (now - OpponentFillStamp > 150 && OpponentCupTop >= OpponentThreshold) {
      DrinkFillStep(OpponentCupTop, OpponentFillStep, OpponentFillCounter);
      OpponentFillStamp = now;
    } else if (OpponentCupTop < OpponentThreshold && !OpponentDrinking) {
      OpponentDrinking = true;
      OpponentDrinkFrame = 1;
      OpponentDrinkStamp = now;
      OpponentFillStep = OpponentFillCounter = 0;
    }
    if (OpponentPoured && OpponentCupTop < 285) {
      PlayEffectSound("sg04", true);
      OpponentPoured = false;
    }
    // A drink can overshoot: 10 less 9 is 1. Raising that to 7 keeps the equality tests here and
    // in Draw working.
    LeftGaugeTop = std::max(LeftGaugeTop, GaugeFull);
    RightGaugeTop = std::max(RightGaugeTop, GaugeFull);
    if (LeftGaugeTop == GaugeFull || RightGaugeTop == GaugeFull) {
      Phase = 2;
      PhaseStamp = now;
      PlayEffectSound(LeftGaugeTop == GaugeFull ? "sg01" : "sg17", true);
    }
  }
  if (Phase == 2) {
    // The opponent's gauge is tested first: both full at once is a loss.
    if (LeftGaugeTop == GaugeFull)
      ActivityScore = 0;
    else if (RightGaugeTop == GaugeFull)
      ActivityScore = 1;
    if (now - PhaseStamp > 3000) {
      if (Number == 62) SendContestReport(ActivityScore == 1);
      End();
      return;
    }
  }
}

void TTev_DrinkWine::DrawIdleScene(Tgk_PlainPic& frame) {
  frame.DrawRect(446, 184, PlayerSheet, Rect{772, 0, 944, 289}, 1);
  frame.DrawRect(242, 321, OpponentSheet, Rect{290, 145, 557, 297}, 1);
  frame.DrawRect(175, 206, OpponentSheet, Rect{145, 145, 290, 290}, 1);
  frame.DrawRect(421, 289, PlayerSheet, Rect{944, 53, 1005, 106}, 1);
}

void TTev_DrinkWine::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  frame.Draw(PlayArea.left, PlayArea.top, Background, 0);
  frame.DrawRect(104, 124, GaugeSheet, Rect{0, 0, 40, 236}, 1);
  frame.DrawRect(644, 124, GaugeSheet, Rect{0, 0, 40, 236}, 1);
  frame.DrawRect(110, LeftGaugeTop + 124, GaugeSheet, Rect{42, LeftGaugeTop, 69, 228}, 1);
  frame.DrawRect(650, RightGaugeTop + 124, GaugeSheet, Rect{42, RightGaugeTop, 69, 228}, 1);
  if (Phase == 0) {
    DrawGameText(frame, 204, 44, kDrinkBlack, "朋友！敢不敢跟我比试一下酒量呀？", true);
    DrawIdleScene(frame);
    return;
  }
  if (Phase == 2) {
    if (LeftGaugeTop == GaugeFull)
      DrawGameText(frame, 104, 44, kDrinkBlack, "不自量力", true);
    else if (RightGaugeTop == GaugeFull)
      DrawGameText(frame, 104, 44, kDrinkBlack, "我输了???", true);
  }
  if (LeftGaugeTop == GaugeFull || RightGaugeTop == GaugeFull) {
    DrawIdleScene(frame);
    return;
  }
  DrawPlayer(frame, now);
  DrawOpponent(frame, now);
  // Tested after DrawPlayer, which may just have ended the drink, so that the cup is back in the
  // same frame.
  if (!PlayerDrinking) DrawPlayerCup(frame, now);
}

void TTev_DrinkWine::DrawPlayer(Tgk_PlainPic& frame, uint32_t now) {
  if (!PlayerDrinking) {
    frame.DrawRect(446, 184, PlayerSheet, Rect{772, 0, 944, 289}, 1);
    return;
  }
  if (PlayerCupTop < 48) {
    if (now - PlayerDrinkStamp > 100) {
      ++PlayerDrinkFrame;
      PlayerDrinkStamp = now;
      if (PlayerDrinkFrame == 3) PlayEffectSound("sg13", true);
    }
    // The sheet has three drinking pictures of 193 pixels; frames 4 and 5 keep the third. Frame 5
    // ends the drink, a little over 400 ms after its start.
    const int32_t c = std::clamp<int32_t>(PlayerDrinkFrame, 1, 3);
    frame.DrawRect(446, 184, PlayerSheet, Rect{193 * (c - 1), 0, 193 * c, 289}, 1);
  } else {
    // A cup of 5 pixels or less is drunk at once, after half a second.
    frame.DrawRect(446, 184, PlayerSheet, Rect{579, 0, 772, 289}, 1);
    if (now - PlayerDrinkStamp > 500) PlayerDrinkFrame = 5;
  }
  if (PlayerDrinkFrame > 4) {
    // The gauge has to be credited before the cup is emptied below, or the difference would be 0.
    // A cup at 17 gives 36 / 4 = 9 rows; the remainder is dropped.
    RightGaugeTop -= (PlayerCupEmpty - PlayerCupTop) / 4;
    PlayerDrinking = false;
    PlayerCupTop = PlayerCupEmpty;
    Released = false;
    PlayerFillStamp = now;
    PlayerPoured = true;
  }
}

void TTev_DrinkWine::DrawOpponent(Tgk_PlainPic& frame, uint32_t now) {
  frame.DrawRect(242, 321, OpponentSheet, Rect{290, 145, 557, 297}, 1);
  if (!OpponentDrinking) {
    frame.DrawRect(175, 206, OpponentSheet, Rect{145, 145, 290, 290}, 1);
    // Source and target rows move together, so the surface rises while the bottom stays at row
    // 351.
    frame.DrawRect(286, OpponentCupTop + 61, OpponentSheet, Rect{111, OpponentCupTop, 144, 290}, 1);
    return;
  }
  if (now - OpponentDrinkStamp > 100) {
    ++OpponentDrinkFrame;
    OpponentDrinkStamp = now;
    if (OpponentDrinkFrame == 3) PlayEffectSound("sg13", true);
  }
  const int32_t c = std::clamp<int32_t>(OpponentDrinkFrame, 1, 3);
  frame.DrawRect(175, 206, OpponentSheet, Rect{119 * (c - 1), 0, 119 * c, 145}, 1);
  if (OpponentDrinkFrame > 4) {
    LeftGaugeTop -= (OpponentCupEmpty - OpponentCupTop) / 4;
    OpponentCupTop = OpponentCupEmpty;
    OpponentFillStamp = now;
    // A new threshold for each cup varies the size of the opponent's drinks.
    OpponentThreshold = NewThreshold();
    OpponentDrinking = false;
    OpponentPoured = true;
  }
}

void TTev_DrinkWine::DrawPlayerCup(Tgk_PlainPic& frame, uint32_t now) {
  frame.DrawRect(421, 289, PlayerSheet, Rect{944, 53, 1005, 106}, 1);
  if (!ButtonHeld) return;
  if (PlayerCupTop >= 0) {
    frame.DrawRect(421, PlayerCupTop + 289, PlayerSheet, Rect{944, PlayerCupTop, 1005, 53}, 1);
    // Restamping up to the brim makes the first spill picture come 100 ms after the overflow.
    SpillStamp = now;
    return;
  }
  // Past the brim: two spill frames, then 24 pixels stay in the cup.
  if (now - SpillStamp > 100) {
    ++SpillCounter;
    SpillStamp = now;
  }
  if (SpillCounter == 1) frame.DrawRect(403, 275, PlayerSheet, Rect{944, 106, 1012, 174}, 1);
  if (SpillCounter == 2) frame.DrawRect(403, 275, PlayerSheet, Rect{944, 174, 1012, 242}, 1);
  if (SpillCounter >= 3) {
    // The top is no longer negative, so a button still held fills the cup again, slowly at first
    // because the step restarts at 0.
    PlayerCupTop = 29;
    SpillCounter = 0;
    FillStep = FillCounter = 0;
  }
}
