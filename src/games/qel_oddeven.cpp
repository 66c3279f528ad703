/*
 * Presses only record what the player wants, and Draw turns that into progress: a throw request
 * together with a pick starts the roll, timed steps carry it on, and the last step sets the dice
 * and judges them. StepCounter links the two sides, since a press before the roll clears it and
 * its value 13 marks the result as out. The constructor loads the pictures, with captions chosen
 * by character form.
 */
#include "games/qel_oddeven.h"

#include <string>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "text/character_form.h"

Tqel_OddEvenGame::Tqel_OddEvenGame() : TMiniGame("Tqel_OddEvenGame") {
  const auto backgrounds = OpenGameArchive("pic\\GambleB2.mrg");
  LoadGameBackground(backgrounds.get(), "BG2", 800, 600, Background);
  const bool simplified = IsSimplifiedChinese(0);
  const auto dice = OpenGameArchive("pic\\Gamble2.mrg");
  for (size_t i = 0; i < Faces.size(); ++i) LoadGameSheet(dice.get(), std::to_string(i + 1).c_str(), Faces[i]);
  for (size_t i = 0; i < Shaking.size(); ++i) {
    // Entry names run from "100" to "112": index 9 gives "109", index 10 gives "1" + "10" = "110".
    const std::string name = i < 10 ? "10" + std::to_string(i) : "1" + std::to_string(i);
    LoadGameSheet(dice.get(), name.c_str(), Shaking[i]);
  }
  LoadGameSheet(dice.get(), simplified ? "Throw1s" : "Throw1", ThrowUp);
  LoadGameSheet(dice.get(), simplified ? "Throw2s" : "Throw2", ThrowPressed);
  const auto buttons = OpenGameArchive("pic\\Gamble1.mrg");
  LoadGameSheet(buttons.get(), simplified ? "Leaveas" : "Leavea", LeaveUp);
  LoadGameSheet(buttons.get(), simplified ? "Leavebs" : "Leaveb", LeavePressed);
  if (MenuPicCache != nullptr) {
    OddPics[0] = MenuPicCache->IndexOfPic(simplified ? "gbl001s" : "gbl001");
    OddPics[1] = MenuPicCache->IndexOfPic(simplified ? "gbl002s" : "gbl002");
    EvenPics[0] = MenuPicCache->IndexOfPic(simplified ? "gbl003s" : "gbl003");
    EvenPics[1] = MenuPicCache->IndexOfPic(simplified ? "gbl004s" : "gbl004");
  }
}

void Tqel_OddEvenGame::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  // Tested before Decided(), so leaving still works while the dice roll or the result is shown.
  if (LeaveArea.Contains(x, y)) {
    LeaveDown = true;
    LeaveRequested = true;
    return;
  }
  // Once the dice roll, a press neither restarts the steps (which would put
  // the result off for ever) nor changes the pick or throws again.
  if (Decided()) return;
  StepCounter = 0;
  if (ThrowArea.Contains(x, y)) {
    ThrowDown = true;
    // The request stays set until the last step, so a throw pressed before a pick starts the roll
    // as soon as a side is picked.
    ThrowRequested = true;
  } else if (OddArea.Contains(x, y)) {
    OddShown = true;
    EvenShown = false;
    Pick = 0;
    Picked = true;
  } else if (EvenArea.Contains(x, y)) {
    EvenShown = true;
    OddShown = false;
    Pick = 1;
    Picked = true;
  }
}

void Tqel_OddEvenGame::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  frame.Draw(0, 0, Background, 0);
  frame.Draw(200, 420, ThrowDown ? ThrowPressed : ThrowUp, 1);
  frame.Draw(480, 420, LeaveDown ? LeavePressed : LeaveUp, 1);
  if (MenuPicCache != nullptr) {
    const int32_t odd = OddPics[OddShown ? 1 : 0], even = EvenPics[EvenShown ? 1 : 0];
    if (odd >= 0) MenuPicCache->DrawPicToPic(odd, frame, 150, 80, true);
    if (even >= 0) MenuPicCache->DrawPicToPic(even, frame, 150, 150, true);
  }
  if (ThrowRequested && Picked) Rolling = true;
  if (Rolling) {
    if (!StepTimerRunning) {
      StepTimerRunning = true;
      StepMark = now;
    }
    // The next frame sets the mark again, so a step lasts at least 200 ms and a late frame
    // advances one step, not several.
    if (now - StepMark >= 200) {
      StepTimerRunning = false;
      ++FrameIndex;
      ++StepCounter;
      if (FrameIndex >= 13) {
        FrameIndex = 0;
        // Picked stays true, so a request left standing would set Rolling again on the next frame.
        ThrowRequested = false;
        Die1 = static_cast<int32_t>(RandomBelow(6));
        Die2 = static_cast<int32_t>(RandomBelow(6));
      }
    }
  } else if (StepCounter != 13) {
    DrawGameText(frame, 330, 90, 0xFFE0, "请选择单或双", true, 300, 30);
  }
  if (FrameIndex >= 1 && FrameIndex <= 12) {
    frame.Draw(300, 0, Shaking[static_cast<size_t>(FrameIndex)], 1);
  } else if (StepCounter == 13) {
    Rolling = false;
    frame.Draw(390, 230, Faces[static_cast<size_t>(Die1 % 6)], 1);
    frame.Draw(420, 205, Faces[static_cast<size_t>(Die2 % 6)], 1);
    // The dice hold 0..5, one less than the entry number of the face drawn, which leaves the
    // parity of the sum unchanged. Values 2 and 3 draw entries "3" and "4": 5 and 7 are both odd,
    // so Pick 0 wins.
    const bool won = IsEven() == (Pick == 1);
    ActivityScore = won ? 1 : 0;
    DrawGameText(frame, 330, 90, 0xFFE0, won ? "你赢了" : "你输了", true, 300, 30);
    if (!ResultShown) {
      ResultShown = true;
      ResultTime = now;
    }
  }
  if ((ResultShown && now - ResultTime > 3000) || LeaveRequested) {
    // Leaving before the dice are judged ends the game without a score being written here.
    if (!EndAsked) {
      GameEndMsg();
      End();
    }
    return;
  }
}
