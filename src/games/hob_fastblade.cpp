/*
 * Runs bouts of spinning, typing and striking through flags that Update, Draw and KeyDown pass to
 * one another. Update stops the spinning row and shows the input bar, Draw then sets Accepting,
 * and KeyDown takes one key and clears it again. A full row, a wrong key or the time limit starts
 * a strike, whose frames Step advances. Draw sets BoutEndWait while a second frame shows, and from
 * there Update ends the duel or resets the flags for the next bout. Draw therefore carries game
 * state as well as pictures.
 */
#include "games/hob_fastblade.h"

#include <cstdio>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"

namespace {

void BladeText(Tgk_PlainPic& frame, int32_t color, const std::string& text) {
  DrawGameText(frame, 364, 204, color, text, true, 300, 20, 0, 0xF800);
}

}  // namespace

THob_FastBlade::THob_FastBlade() : TMiniGame("THob_FastBlade") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "QKBG", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  const std::pair<const char*, Tgk_Mem8bit*> pictures[] = {
      {"QKLeft", &LeftBar},           {"QKRight", &RightBar},        {"QKPStop", &OpponentStand},
      {"QKPAtck1", &OpponentStrike1}, {"QKPAtck2", &OpponentStrike2}, {"QKPDefe", &OpponentHit},
      {"QKNStop", &PlayerStand},      {"QKNAtck1", &PlayerStrike1},   {"QKNAtck2", &PlayerStrike2},
      {"QKNDefe", &PlayerHit},        {"QKBarr", &TargetArrows},      {"QKInBG", &InputBar},
      {"QKIN", &SlotMarks},           {"QKOarr", &TypedArrows},       {"QKBlood", &Blood}};
  for (const auto& [entry, picture] : pictures) LoadGameSheet(sheets.get(), entry, *picture);
  // With stamps left at zero the first Update could find 4000 ms already past and stop the row at
  // once.
  SpinStamp = BoutStart = CountdownStamp = OpponentTimer = PlayerTimer = BoutEndTimer = InputStart = EndTimer =
      FrameNow;
  NewRow();
}

// The result is compared with Targets and is also the column in the arrow sheets: key 37 gives 2,
// drawn from source x 100 to 150.
int32_t THob_FastBlade::KindOfKey(uint16_t key) {
  switch (key) {
    case 38: return 0;
    case 40: return 1;
    case 37: return 2;
    case 39: return 3;
    default: return -1;
  }
}

void THob_FastBlade::NewRow() {
  if (StrikesGiven < 5 && Lives > 0) {
    for (uint8_t& t : Targets) t = static_cast<uint8_t>(RandomBelow(4));
    Spinning = true;
  } else {
    Spinning = false;
  }
}

void THob_FastBlade::Step(int32_t kind) {
  const uint32_t now = FrameNow;
  switch (kind) {
    case 1:
    case 2: {
      bool& strikes = kind == 1 ? OpponentStrikes : PlayerStrikes;
      bool& frame2 = kind == 1 ? OpponentFrame2 : PlayerFrame2;
      uint32_t& timer = kind == 1 ? OpponentTimer : PlayerTimer;
      // A strike takes six steps of a little over 250 ms, about 1.5 s in all: odd StepCount values
      // show the second frame, 2 and 4 start the next blow, and at 6 the strike flag stays off.
      if (frame2 && now - timer > 250) {
        strikes = false;
        frame2 = false;
        ++StepCount;
        timer = now;
      } else if (!frame2 && now - timer > 250) {
        frame2 = true;
        timer = now;
        ++StepCount;
      }
      // Three strikes of two frames each.
      if (StepCount == 2 || StepCount == 4) {
        frame2 = false;
        strikes = true;
      }
      break;
    }
    case 3:
      if (now - InputStart > 3000) {
        Accepting = false;
        TimeUp = true;
        InputPhase = false;
      }
      break;
    case 4:
      if (now - BoutEndTimer > 1000) {
        BoutOver = true;
        BoutEndWait = false;
      }
      break;
    case 5:
      if (now - EndTimer > 3000) End();
      break;
    default:
      break;
  }
}

// Clearing InputPhase stops Step(3) from running out of time as well and costing a second life;
// clearing InputBarShown keeps Draw from accepting keys during the strike.
void THob_FastBlade::OpponentStrikesBack() {
  InputPhase = OpponentFrame2 = Accepting = InputBarShown = KeysTyped = false;
  OpponentStrikes = true;
  --Lives;
  OpponentTimer = FrameNow;
}

void THob_FastBlade::KeyDown(uint16_t key, uint8_t) {
  if (!Accepting || TypedCount >= 8) return;
  const int32_t kind = KindOfKey(key);
  if (kind < 0) return;
  if (kind != Targets[static_cast<size_t>(TypedCount)]) {
    OpponentStrikesBack();
    return;
  }
  Typed[static_cast<size_t>(TypedCount)] = static_cast<uint8_t>(kind);
  ++TypedCount;
  KeysTyped = true;
  // One key a frame: the next drawing accepts keys again.
  Accepting = false;
  if (TypedCount == 8) {
    InputPhase = Accepting = OpponentStrikes = InputBarShown = KeysTyped = false;
    PlayerStrikes = true;
    PlayerTimer = FrameNow;
    ++StrikesGiven;
  }
}

void THob_FastBlade::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  if (Spinning) {
    if (now - SpinStamp > 60) {
      // The eight arrows move by the same step, so the row keeps its pattern: 0, 3, 1 becomes 1,
      // 0, 2.
      for (uint8_t& t : Targets) t = static_cast<uint8_t>((t + 1) % 4);
      SpinStamp = now;
    }
    // Renewed while the row spins, so the 3000 ms for typing count from the moment it stops.
    InputStart = now;
    InputPhase = true;
    CountdownStamp = now;
  }
  if (now - BoutStart > 4000) {
    Spinning = false;
    BoutStart = now;
  }
  if (OpponentStrikes) Step(1);
  if (PlayerStrikes) Step(2);
  if (InputPhase) {
    Step(3);
    if (!Spinning) InputBarShown = true;
  }
  if (TimeUp) {
    OpponentStrikes = true;
    InputBarShown = KeysTyped = Accepting = false;
    --Lives;
    OpponentTimer = now;
    TimeUp = false;
  }
  if (BoutEndWait) Step(4);
  if (BoutOver) {
    const bool won = StrikesGiven >= 5, lost = Lives <= 0;
    if (won || lost) {
      Outcome = won ? 1 : 2;
      Ending = true;
      ActivityScore = won ? 1 : 0;
      OpponentStrikes = false;
      if (won) PlayerFrame2 = false;
      PlayerStrikes = Spinning = false;
      // BoutOver stays set at the end, so this branch runs again on later updates. Without
      // FirstEnd, EndTimer would be renewed each time and the 3000 ms before End would not pass.
      if (FirstEnd) {
        FirstEnd = false;
        EndTimer = now;
      }
    } else {
      NewRow();
      InputBarShown = KeysTyped = OpponentStrikes = Accepting = PlayerStrikes = OpponentFrame2 = PlayerFrame2 =
          InputPhase = TimeUp = BoutEndWait = BoutOver = false;
      BoutStart = CountdownStamp = OpponentTimer = PlayerTimer = now;
      TypedCount = 0;
      StepCount = 0;
      Countdown = 3.0f;
    }
  }
  if (Ending) Step(5);
}

void THob_FastBlade::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  // Without pixels just the drawing is skipped. Accepting and BoutEndWait are set further down in
  // either case, and a bout could not go on without them.
  const bool drawing = frame.Pixels != nullptr;
  auto pic = [&](int32_t x, int32_t y, const Tgk_Mem8bit& p, const Rect& r) {
    if (drawing) frame.DrawRect(x, y, p, r, 1);
  };
  auto whole = [&](int32_t x, int32_t y, const Tgk_Mem8bit& p) {
    if (drawing) frame.Draw(x, y, p, 1);
  };
  // The opponent's bar loses 54 pixels from its left end per strike, the player's from its right
  // end: two strikes given start the first at x 193, three lives leave 162 pixels of the second.
  auto opponentBar = [&] { pic(85 + 54 * StrikesGiven, 29, LeftBar, Rect{54 * StrikesGiven, 0, 269, 18}); };
  auto playerBar = [&] { pic(430, 29, RightBar, Rect{0, 0, 54 * Lives, 18}); };
  auto blood = [&](int32_t x, int32_t y) {
    for (int32_t i = 0; i < 3; ++i) pic(x, y, Blood, Rect{188 * i, 0, 188 * (i + 1), 204});
  };
  if (drawing) frame.Draw(PlayArea.left, PlayArea.top, Background, 0);
  opponentBar();
  playerBar();
  if (InputBarShown) {
    pic(128, 141, InputBar, Rect{0, 0, 545, 50});
    pic(128, 141, SlotMarks, Rect{50, 0, 100, 50});
    Accepting = true;
    if (now - CountdownStamp > 80) {
      // For display: the real limit is Step(3)'s, measured from InputStart. From 3.0, 32 of these
      // steps bring the figure to about zero.
      Countdown -= 0.0938f;
      CountdownStamp = now;
    }
    if (drawing) {
      char text[16];
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(Countdown));
      BladeText(frame, 0xFFE0, text);
    }
  }
  if (KeysTyped) {
    for (int32_t i = 0; i < TypedCount; ++i) {
      const int32_t k = Typed[static_cast<size_t>(i)];
      pic(128 + 71 * i, 141, TypedArrows, Rect{50 * k, 0, 50 * k + 50, 50});
      pic(128 + 71 * i, 141, SlotMarks, Rect{0, 0, 50, 50});
    }
    // Marks the slot to type next: after three keys x is 199 + 142 = 341, the same as 128 + 71 *
    // 3.
    if (TypedCount > 0 && TypedCount < 8) pic(199 + 71 * (TypedCount - 1), 141, SlotMarks, Rect{50, 0, 100, 50});
  }
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t k = Targets[static_cast<size_t>(i)];
    pic(128 + 71 * i, 73, TargetArrows, Rect{50 * k, 0, 50 * k + 50, 50});
  }
  if (OpponentStrikes) {
    if (OpponentFrame2) {
      whole(114, 149, OpponentStrike2);
      whole(264, 189, PlayerHit);
      playerBar();
      blood(404, 194);
      BoutEndWait = true;
      // Renewed while the second picture shows, so the 1000 ms wait runs from the last blow and
      // not from the first.
      BoutEndTimer = now;
    } else {
      whole(124, 149, OpponentStrike1);
    }
  }
  if (PlayerStrikes) {
    if (PlayerFrame2) {
      whole(264, 189, PlayerStrike2);
      whole(124, 149, OpponentHit);
      opponentBar();
      blood(194, 204);
      BoutEndWait = true;
      BoutEndTimer = now;
    } else {
      whole(264, 189, PlayerStrike1);
    }
  }
  if (!PlayerFrame2 && !OpponentStrikes) whole(124, 149, OpponentStand);
  if (!PlayerStrikes && !OpponentFrame2) whole(264, 189, PlayerStand);
  if (drawing && Outcome == 1) BladeText(frame, 0x001F, "Winer!");
  if (drawing && Outcome == 2) BladeText(frame, 0x001F, "Loser!");
}
