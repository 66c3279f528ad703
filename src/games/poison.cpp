/*
 * Splits the game between input, stepping and drawing. The mouse handlers store the latest press
 * and release; Update hands them to StepCreature for the creatures named in ActiveSet and then
 * zeroes them, so 0 stands for no event. StepCreature moves a creature along its leg, lets it be
 * caught or passes a release to TryDeliver, and Finished goes up when a run ends. Draw does more
 * than paint: it counts the seconds down, advances the animations and starts the next wave once
 * Finished reaches WaveSize. The game therefore needs both Update and Draw to be called, and both
 * take their time from FrameNow.
 */
#include "games/poison.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "ui/gk_cursor.h"

// Indexed by creature number, in step with Creatures. The box values are offsets from a creature's
// X and Y: creature 0 standing at place 1 has X 57 and Y 125, so its catch box runs from 63 to 118
// across and from 131 to 166 down. The row values are y offsets into Sprites.
const std::array<TPoison::Kind, 5> TPoison::Kinds = {{
    {1, 40, 6, 6, 55, 35, 120, 180, 120},
    {2, 38, 17, 16, 54, 31, 0, 60, 0},
    {3, 40, 24, 19, 34, 29, 360, 420, 360},
    {4, 42, 17, 21, 57, 24, 240, 300, 240},
    {5, 44, 13, 24, 58, 19, 480, 540, 480},
}};

namespace {

uint32_t Below(uint32_t n) { return RandomBelow(n); }

}  // namespace

TPoison::TPoison() : TMiniGame("TPoison") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "PoisonBG", 640, 480, Background);
  Digits = std::make_unique<TMir_Number>();
  Digits->BoardLeft = 84;
  Digits->BoardTop = 14;
  GameDigitBoard = Digits.get();
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Poison01", Sprites);
  LoadGameSheet(sheets.get(), "Poison02", Foreground);
  LoadGameSheet(sheets.get(), "Poison03", JarSheet);
  LoadGameSheet(sheets.get(), "Poison04", Hand);
  LoadGameSheet(sheets.get(), "UDframe", UDFrame);
  LoadGameSheet(sheets.get(), "LRframe", LRFrame);
  const uint32_t now = FrameNow;
  // Every creature gets a place and a leg here but stays Done. ChooseWave must run after this
  // loop, since it wakes its picks by clearing Done.
  for (size_t i = 0; i < Creatures.size(); ++i) {
    PoisonCreature& c = Creatures[i];
    StandAt(c, 1 + static_cast<int32_t>(Below(5)));
    ChooseNextPlace(c);
    c.Done = true;
    c.Rising = true;
    c.Speed = Kinds[i].Speed;
    c.LegTime = c.RestStart = now;
  }
  ChooseWave();
  ChooseWanted();
  AnimTimer = SecondTick = HopFrameStart = JarTimer = CursorTimer = EndTimer = now;
}

TPoison::~TPoison() {
  ReleaseScreen();
  // The global is cleared only while it still points at this board, so a board registered by
  // someone else since then survives.
  if (GameDigitBoard == Digits.get()) GameDigitBoard = nullptr;
}

void TPoison::ReleaseScreen() {
  if (GameCursor != nullptr && GameCursor->Mode == -1) GameCursor->SetMode(0);
}

// X and Y are the top left of a 92 by 60 sprite cell, so 46 and 30 move it back from the centre of
// the place: place 3 at (293, 225) gives (247, 195). The clamp keeps the unused entry 0 of Places
// out of reach.
void TPoison::StandAt(PoisonCreature& c, int32_t place) {
  const Place& p = Places[static_cast<size_t>(std::clamp(place, 1, 5))];
  c.CurrentPlace = std::clamp(place, 1, 5);
  c.X = c.LegX = p.X - 46;
  c.Y = c.LegY = c.DrawnY = p.Y - 30;
}

// Picks a random neighbour of the current place, so CurrentPlace must be right beforehand. TargetX
// and TargetY hold the centre of the place, unlike X and Y, which is why StepCreature subtracts 46
// and 30. Facing follows the direction of the leg: from 2 and 5 every way leads left, from 3 it
// depends on the choice, and from 1 and 4 it is right.
void TPoison::ChooseNextPlace(PoisonCreature& c) {
  static const std::array<std::vector<int32_t>, 6> kNext = {
      std::vector<int32_t>{}, {2, 3}, {1, 3}, {1, 2, 4, 5}, {3, 5}, {3, 4}};
  const auto& list = kNext[static_cast<size_t>(std::clamp(c.CurrentPlace, 1, 5))];
  c.NextPlace = list[Below(static_cast<uint32_t>(list.size()))];
  const Place& p = Places[static_cast<size_t>(c.NextPlace)];
  c.TargetX = p.X;
  c.TargetY = p.Y;
  bool left = c.CurrentPlace == 2 || c.CurrentPlace == 5;
  if (c.CurrentPlace == 3) left = c.NextPlace == 1 || c.NextPlace == 4;
  c.FacesLeft = left;
  c.FacesRight = !left;
}

// Draws one to four different creatures and keeps them as digits in ActiveSet, so "03" means
// creatures 0 and 3. A repeated draw is thrown away and drawn again. The wanted creature is chosen
// independently and need not be in the wave.
void TPoison::ChooseWave() {
  WaveSize = 1 + static_cast<int32_t>(Below(4));
  ActiveSet.clear();
  while (static_cast<int32_t>(ActiveSet.size()) < WaveSize) {
    const auto k = static_cast<int32_t>(Below(5));
    const char digit = static_cast<char>('0' + k);
    if (ActiveSet.find(digit) != std::string::npos) continue;
    ActiveSet += digit;
    Creatures[static_cast<size_t>(k)].Done = false;
    Creatures[static_cast<size_t>(k)].LegTime = FrameNow;
  }
}

void TPoison::ChooseWanted() {
  // The wanted creature changes with every choice (and the first is never
  // creature 0, the value before any choice).
  const int32_t before = Wanted;
  int32_t w = before;
  while (w == before) {
    const auto pos = static_cast<int32_t>(Below(26));
    // Draws 0 and 1 both land on the first character, so the 25 characters share 26 draws. How
    // often a digit occurs sets its weight: 0 has 10 of the 26 draws, 4 has 2.
    w = WantedSequence[pos == 0 ? 0 : pos - 1] - '0';
  }
  Wanted = w;
}

// Tells whether the creature's centre has passed a fixed line on its current leg. It stays true
// for the rest of the leg, so the caller has to remember that the pause was already taken.
bool TPoison::IsPausePoint(const PoisonCreature& c) {
  const auto cx = static_cast<uint16_t>(c.X + 46), dy = static_cast<uint16_t>(c.Y + 30);
  const int32_t a = c.CurrentPlace, b = c.NextPlace;
  auto leg = [&](int32_t from, int32_t to) { return a == from && b == to; };
  if (leg(1, 2)) return cx > 300;
  if (leg(2, 1)) return cx < 300;
  if (leg(1, 3)) return cx > 208 || dy > 185;
  if (leg(3, 1)) return cx < 208 || dy < 185;
  if (leg(3, 2)) return cx > 387 || dy <= 160;
  if (leg(2, 3)) return cx < 387 || dy > 161;
  if (leg(3, 4)) return cx < 208 || dy > 328;
  if (leg(4, 3)) return cx > 208 || dy < 328;
  if (leg(3, 5)) return cx > 448 || dy > 298;
  if (leg(5, 3)) return cx < 448 || dy < 298;
  if (leg(4, 5)) return cx > 350;
  if (leg(5, 4)) return cx < 350;
  return false;
}

bool TPoison::TryCatch(size_t i) {
  const PoisonCreature& c = Creatures[i];
  const Kind& k = Kinds[i];
  // Creature 0 hops, so its box follows the height it is drawn at and not its ground line.
  const int32_t top = (i == 0 ? c.DrawnY : c.Y) + k.BoxY;
  const Rect box{c.X + k.BoxX, top, c.X + k.BoxX + k.BoxW, top + k.BoxH};
  return box.Contains(PressX, PressY);
}

// Ends a hold. The catch counts if the release lies in the jar and the creature is the wanted one;
// otherwise the creature goes free where it was dropped and runs on.
void TPoison::TryDeliver(size_t i) {
  PoisonCreature& c = Creatures[i];
  const bool counted = Jar.Contains(ReleaseX, ReleaseY) && static_cast<int32_t>(i) == Wanted;
  if (counted) PlayEffectSound("sg08", true);
  HeldCreature = 7;
  CursorMode = 1;
  Holding = false;
  const uint32_t now = FrameNow;
  if (counted) {
    c.Held = false;
    c.InJar = true;
    StandAt(c, c.NextPlace);
    c.Done = true;
    Score += static_cast<int32_t>(i) + 1;
    ++Finished;
    ChooseWanted();
    return;
  }
  c.Held = false;
  const Kind& k = Kinds[i];
  c.X = c.LegX = ReleaseX - k.BoxW / 2;
  c.Y = c.LegY = c.DrawnY = ReleaseY - k.BoxH / 2;
  // A dropped creature heads for a point close by and above: up to 25 to the side and 20 to 119
  // higher. NextPlace is left alone, so on arrival StandAt still puts it on the place it was
  // running to.
  c.TargetX = ReleaseX + static_cast<int32_t>(Below(50)) - 25;
  c.TargetY = ReleaseY - static_cast<int32_t>(Below(100)) - 20;
  c.LegTime = now;
}

void TPoison::StepCreature(size_t i) {
  PoisonCreature& c = Creatures[i];
  if (c.Done || c.InJar) return;
  const uint32_t now = FrameNow;
  // JustCaught lets one press catch one creature. Where boxes overlap, the lower index wins,
  // because Update steps the creatures in order.
  if (!c.Held && !JustCaught && (PressX != 0 || PressY != 0) && TryCatch(i)) {
    c.Held = true;
    JustCaught = Holding = true;
    HeldCreature = static_cast<int32_t>(i);
    CursorMode = 3;
    PlayEffectSound("sg06", true);
  }
  if (c.Held && ReleaseX != 0 && ReleaseY != 0) {
    TryDeliver(i);
    if (c.InJar) return;
  }
  if (c.Held) return;
  if (i == 0 && c.Resting) {
    if (now - c.RestStart <= 250) return;
    c.Resting = false;
    HopFrameStart = now;
  }
  // Resting is not cleared when the pause runs out. It stays set until the next wave, and that is
  // what prevents a second pause while IsPausePoint remains true.
  if ((i == 1 || i == 2) && !c.Resting && IsPausePoint(c)) {
    c.Resting = true;
    c.RestStart = now;
  }
  if ((i == 1 || i == 2) && c.Resting && now - c.RestStart <= (i == 2 ? 150u : 300u)) {
    // Restarting the leg from here at the present time keeps the pause from being added to the
    // distance once the creature moves again.
    c.LegX = c.X;
    c.LegY = c.Y;
    c.LegTime = now;
    return;
  }
  // Distance covered since LegTime in pixels. Speed 42 gives 0.294 per millisecond, so creature 3
  // needs about 1.45 seconds for the 426 pixels from place 1 to place 2.
  const float u = static_cast<float>(now - c.LegTime) * static_cast<float>(c.Speed) * 0.007f;
  // Creature 0 advances from where it is, since DrawCreature restarts its LegTime. The others are
  // computed from the start of the leg, so rounding does not build up.
  const int32_t fromX = i == 0 ? c.X : c.LegX, fromY = i == 0 ? c.Y : c.LegY;
  const int32_t dx = c.TargetX - fromX - 46, dy = c.TargetY - fromY - 30;
  c.StepX = dx;
  c.StepY = dy;
  const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
  if (dist > 0) {
    const auto mx = static_cast<int32_t>(std::abs(dx) * u / dist), my = static_cast<int32_t>(std::abs(dy) * u / dist);
    c.X = fromX + (dx > 0 ? mx : dx < 0 ? -mx : 0);
    c.Y = fromY + (dy > 0 ? my : dy < 0 ? -my : 0);
    if (i == 0 && dy != 0) {
      // The hop is the gap between DrawnY and the ground line Y. It grows until it passes 35, then
      // shrinks until DrawnY drops below Y, which starts the rest.
      const int32_t h = static_cast<int32_t>(u) + my;
      if (c.Rising) {
        c.DrawnY -= h;
        if (c.Y - c.DrawnY > 35) {
          c.Rising = false;
          c.Falling = true;
        }
      } else if (c.Falling) {
        c.DrawnY += h;
        // Past its y the hop ends where it got to: the next one rises from
        // there.
        if (c.DrawnY > c.Y) {
          c.Falling = false;
          c.Rising = true;
          c.Resting = true;
          c.RestStart = now;
        }
      }
    } else if (i != 0) {
      c.DrawnY = c.Y;
    }
  }
  // Reaching the target on either axis ends the leg; StandAt then removes the remaining
  // difference.
  const bool arrived = (dx >= 0 && c.X + 46 >= c.TargetX) || (dx <= 0 && c.X + 46 <= c.TargetX) ||
                       (dy >= 0 && c.Y + 30 >= c.TargetY) || (dy <= 0 && c.Y + 30 <= c.TargetY);
  if (!arrived) return;
  StandAt(c, c.NextPlace);
  c.Done = true;
  c.LegTime = now;
  ++Finished;
}

void TPoison::MouseDown(uint8_t, int32_t x, int32_t y) {
  PressX = x;
  PressY = y;
  ButtonDown = true;
}

void TPoison::MouseUp(uint8_t, int32_t x, int32_t y) {
  ReleaseX = x;
  ReleaseY = y;
  ButtonDown = false;
}

void TPoison::Update(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  const uint32_t now = FrameNow;
  if (Seconds < 1) {
    // EndTimer was set by Draw when the seconds ran out, which leaves the result on screen for
    // three seconds.
    if (now - EndTimer > 3000 && !EndAsked) End();
    return;
  }
  for (size_t i = 0; i < Creatures.size(); ++i) {
    if (ActiveSet.find(static_cast<char>('0' + i)) == std::string::npos) continue;
    StepCreature(i);
    const PoisonCreature& c = Creatures[i];
    if (c.Done) continue;
    if (i == 0 && Seconds % 4 == 0) PlayEffectSound("sg14", true);
    if ((i == 1 || i == 2) && !c.Resting) PlayEffectSound("sg20", true);
    if (i == 3 && Seconds % 6 == 0 && Seconds != 60) PlayEffectSound("sg15", true);
    if (i == 4 && Seconds % 7 == 0 && Seconds != 60) PlayEffectSound("sg10", true);
  }
  if (ButtonDown && !Holding) {
    CursorMode = 2;
    ButtonDown = false;
  } else if (Holding) {
    CursorMode = 3;
  }
  // A press is looked at in one update only.
  PressX = PressY = ReleaseX = ReleaseY = 0;
  // Must wait until the loop is over, or a second creature could be caught by the same press.
  JustCaught = false;
}

void TPoison::DrawCreature(Tgk_PlainPic& frame, size_t i) {
  PoisonCreature& c = Creatures[i];
  const Kind& k = Kinds[i];
  const int32_t row = c.FacesLeft ? k.RowLeft : k.RowRight;
  Rect src;
  int32_t y = c.Y;
  if (i == 0) {
    y = c.DrawnY;
    if (c.Falling) {
      src = Rect{276, row, 368, row + 60};
    } else {
      const int32_t col = c.Resting ? 0 : FrameNow - HopFrameStart <= 100 ? 92 : 184;
      src = Rect{col, row, col + 92, row + 60};
    }
    // Creature 0's next step is measured from this draw, matching the way StepCreature adds to its
    // current position.
    c.LegTime = FrameNow;
  } else {
    src = Rect{(AnimFrame - 1) * 92, row, AnimFrame * 92, row + 60};
  }
  int32_t sx = c.X + 74, sy = y + 4;
  const Rect clipped = ClipToPlayArea(sx, sy, src);
  if (!clipped.Empty()) frame.DrawRect(sx, sy, Sprites, clipped, 1);
}

void TPoison::DrawWanted(Tgk_PlainPic& frame) {
  frame.DrawRect(411, 389, JarSheet, Rect{525, 0, 605, 80}, 1);
  const int32_t row = Kinds[static_cast<size_t>(std::clamp(Wanted, 0, 4))].BoardRow;
  frame.DrawRect(409, 394, Sprites, Rect{0, row, 92, row + 60}, 1);
}

void TPoison::AnimateJar(Tgk_PlainPic& frame) {
  if (FrameNow - JarTimer > 60) {
    JarFrame = static_cast<int16_t>(JarFrame >= 4 ? 0 : JarFrame + 1);
    JarTimer = FrameNow;
  }
  frame.DrawRect(309, 374, JarSheet, Rect{105 * JarFrame, 0, 105 * JarFrame + 105, 94}, 1);
}

void TPoison::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  frame.Draw(74, 4, Background, 0);
  if (Digits != nullptr) Digits->Draw(frame, Seconds);
  DrawWanted(frame);
  // Takes off one second at a time, however long the gap since the last draw was, because
  // SecondTick restarts at now.
  if (now - SecondTick > 1000 && Seconds > 0) {
    --Seconds;
    SecondTick = now;
    if (Seconds == 0) EndTimer = now;
  }
  if (now - AnimTimer > 150) {
    AnimFrame = static_cast<int16_t>(AnimFrame >= 4 ? 1 : AnimFrame + 1);
    AnimTimer = now;
  }
  if (Seconds > 0)
    for (size_t i = 0; i < Creatures.size(); ++i) {
      const PoisonCreature& c = Creatures[i];
      if (!c.Done && !c.InJar && !c.Held) DrawCreature(frame, i);
    }
  // Creatures that ran home and creatures put in the jar both count towards the end of the wave.
  if (Finished >= WaveSize) {
    Finished = 0;
    ChooseWave();
    for (char d : ActiveSet) {
      PoisonCreature& c = Creatures[static_cast<size_t>(d - '0')];
      // CurrentPlace is where the last run ended, so the new leg starts from there.
      ChooseNextPlace(c);
      c.Rising = true;
      c.InJar = c.Falling = c.Resting = c.Done = c.Held = false;
      c.LegTime = c.RestStart = now;
    }
  }
  frame.DrawRect(309, 374, JarSheet, Rect{0, 0, 105, 94}, 1);
  // HeldCreature is 7 when nothing is held, which never equals Wanted. The moving jar is painted
  // over the still one.
  if (HeldCreature == Wanted && Jar.Contains(MouseX, MouseY)) AnimateJar(frame);
  static constexpr int32_t kPieces[5][2] = {{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}};
  // Painted after the creatures so that these pieces cover them.
  for (int32_t k = 0; k < 5; ++k)
    frame.DrawRect(kPieces[k][0], kPieces[k][1], Foreground, Rect{227 * k, 0, 227 * k + 227, 252}, 1);
  DrawGameText(frame, 494, 424, 0xFFFF, "获得" + std::to_string(Score) + " 点", false, 300, 20, 0, 0x001F);
  if (Seconds < 1) {
    DrawGameText(frame, 344, 204, 0xFFFF, "Time is up!", true, 300, 20, 0, 0xF800);
    ActivityScore = Score;
    // Update returns early once time is up and no longer clears the release, so it is cleared
    // here.
    ReleaseX = ReleaseY = 0;
  }
  frame.DrawRect(74, 4, LRFrame, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(703, 4, LRFrame, Rect{11, 0, 22, 480}, 1);
  frame.DrawRect(85, 4, UDFrame, Rect{0, 0, 618, 11}, 1);
  frame.DrawRect(85, 473, UDFrame, Rect{0, 11, 618, 22}, 1);
  Rect hand{384, 0, 448, 64};
  if (CursorMode == 2 || CursorMode == 3) {
    const int16_t last = CursorMode == 2 ? 4 : 2;
    if (now - CursorTimer > 60) {
      CursorTimer = now;
      if (++CursorFrame > last) {
        CursorFrame = 0;
        CursorMode = 1;
      }
    }
    // Mode 2 plays cells 0 to 4 and mode 3 plays cells 3 to 5; frame 2 of mode 3 starts at 128 +
    // 192 = 320. When a run ends the mode falls back to 1 and the default hand shows, but Update
    // sets mode 3 again while a creature is held, so that animation repeats.
    const int32_t x0 = CursorFrame * 64 + (CursorMode == 3 ? 192 : 0);
    if (CursorMode != 1) hand = Rect{x0, 0, x0 + 64, 64};
  }
  frame.DrawRect(MouseX + 74 - 25, MouseY + 4 - 25, Hand, hand, 1);
}
