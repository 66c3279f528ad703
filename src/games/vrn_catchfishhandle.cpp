/*
 * Plays the whole round from Draw, which calls Step for animation and swimming, spawns far fish,
 * paints, and checks the clock. A fish begins in FarFish; when its fall ends, a new entry in
 * NearFish or NearFish2 takes over its lane and pace. The alive counters must follow each change
 * of an Alive flag in these lists, because FarAlive and NearAlive limit spawning. The mouse
 * handlers charge the gauge and throw: a catch is decided at the release, but its splash appears
 * when the throw animation ends.
 */
#include "games/vrn_catchfishhandle.h"

#include <string>

#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/random.h"
#include "res/gk_file.h"
#include "ui/gk_menuhandler.h"

namespace {

// 32 bits are enough because the value is used for differences, and unsigned subtraction stays
// right across a wrap.
uint32_t FishClock() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

// A new swimming direction, never the current one.
int32_t FishNewDirection(int32_t current) {
  int32_t d = current;
  // Rolls at most 64 times. If each roll repeats the current value, the next direction on the ring
  // is taken, such as 0 after 3, so the result differs in any case.
  for (int guard = 0; guard < 64 && d == current; ++guard) d = static_cast<int32_t>(RandomBelow(4));
  return d == current ? (current + 1) % 4 : d;
}

// Steps a timer paced by interval; true when this frame is a step.
bool FishTick(VrnTime& timer, int32_t interval) {
  // Starting the timer here spares the callers from doing so before their first test.
  timer.Start();
  // A negative interval counts as 0; cast straight to unsigned, -1 would become a wait of
  // 4294967295 ms.
  return timer.Passed(static_cast<uint32_t>(interval < 0 ? 0 : interval));
}

void FishSwim(VRN_CatchFishHandle::FishSprite& f, int32_t across, int32_t down) {
  if (!f.Alive || !FishTick(f.Timer, f.Interval)) return;
  ++f.Frame;
  ++f.Fall;
  // Wrapping before the fish is drawn keeps Frame within 0 to 10, the columns of its sheet. Every
  // 11th step thus brings a new direction, even away from the edges.
  if (f.Frame > 10) {
    f.Frame = 0;
    f.Fall = 0;
    f.Direction = FishNewDirection(f.Direction);
  }
  switch (f.Direction) {
    case 0: f.X += across; break;
    case 1: f.Y += down; break;
    case 2: f.X -= across; break;
    default: f.Y -= down; break;
  }
  // Each of the four limits moves the fish 20 pixels back and gives it another direction. A step
  // of 25 from 690 leads to 715, and the push to 695.
  if (f.X >= 700) {
    f.X -= 20;
    f.Direction = FishNewDirection(f.Direction);
  }
  if (f.X <= 40) {
    f.X += 20;
    f.Direction = FishNewDirection(f.Direction);
  }
  if (f.Y >= 450) {
    f.Y -= 20;
    f.Direction = FishNewDirection(f.Direction);
  }
  // A landed fish starts at 320, right on this limit. Heading down by 8 it reaches 328 untouched;
  // heading up it gets to 312 and is pushed to 332.
  if (f.Y <= 320) {
    f.Y += 20;
    f.Direction = FishNewDirection(f.Direction);
  }
}

// The hit box of a swimming fish: a small part of its 119 x 65 cell that
// depends on the way it swims.
bool FishHit(const VRN_CatchFishHandle::FishSprite& f, int32_t x, int32_t y, int32_t acrossRight) {
  // For a fish at (300, 350) and an acrossRight of 91, the box spans 330 to 391 by 370 to 390 when
  // it swims sideways, and 340 to 370 by 362 to 395 when it swims up or down.
  const Rect box = f.Direction == 0 || f.Direction == 2 ? Rect{f.X + 30, f.Y + 20, f.X + acrossRight, f.Y + 40}
                                                         : Rect{f.X + 40, f.Y + 12, f.X + 70, f.Y + 45};
  return box.Contains(x, y);
}

void FishText(Tgk_PlainPic& frame, int32_t x, int32_t y, const std::string& text) {
  DrawGameText(frame, x, y, 0xFFE0, text, true, 200, 30);
}

// A frame of a sheet whose frames stand one below the other.
void FishDrawFrame(Tgk_PlainPic& frame, int32_t x, int32_t y, const Tgk_Mem8bit& sheet, int32_t width,
                   int32_t step, int32_t height, int32_t index, uint8_t keyMask = 1) {
  // The distance between frames and the height drawn are separate because they can differ: the
  // throw sheet uses 171 and 169, so its frame 2 covers rows 342 to 511.
  frame.DrawRect(x, y, sheet, Rect{0, step * index, width, step * index + height}, keyMask);
}

}  // namespace

VRN_CatchFishHandle::VRN_CatchFishHandle() : TMiniGame("VRN_CatchFishHandle") {
  const auto backgrounds = OpenGameArchive("pic\\CatchBG.mrg");
  LoadGameBackground(backgrounds.get(), "FishBG", 800, 600, Background);
  const auto sprites = OpenGameArchive("pic\\CatchPic.mrg");
  Tgk_MrgFile* a = sprites.get();
  LoadGameSheet(a, "WaterFall", WaterFallSheet);
  LoadGameSheet(a, "FishFar", FarSheet);
  LoadGameSheet(a, "FishNear", NearSheet);
  LoadGameSheet(a, "NearFish2", Near2Sheet);
  LoadGameSheet(a, "FishHand", HandSheet);
  LoadGameSheet(a, "FishKF", ThrowSheet);
  LoadGameSheet(a, "FishCol", CatchSheet);
  LoadGameSheet(a, "EmptyCol", MissSheet);
  LoadGameSheet(a, "Cursor", CursorSheet);
  LoadGameSheet(a, "Cursor2", Cursor2Sheet);
  LoadGameSheet(a, "snow", SnowSheet);
  LoadGameSheet(a, "TableBG", TableBack);
  LoadGameSheet(a, "Table", TableFront);
  LoadGameSheet(a, "FishLeft", LeftIcon);
  LoadGameSheet(a, "FishLeft2", LeftIcon2);
  // Ten red, nine yellow and three green pictures fill the 22 places. The change to green at index
  // 19 belongs together with GaugeGreen.
  for (size_t i = 0; i < GaugePictures.size(); ++i)
    LoadGameSheet(a, i < 10 ? "FishRed" : i < 19 ? "Yellow" : "green", GaugePictures[i]);
  WaterFall.Interval = 200;
  Hand.X = 100;
  Hand.Y = 300;
  Cursor.Interval = 200;
  CatchSplash.Interval = 100;
  MissSplash.Interval = 100;
  Snow.Interval = 150;
  // The game draws its own pointer.
  ApplyCursorShape(-1);
  // Taken last, so that loading the pictures does not use up playing time.
  StartTime = FishClock();
}

VRN_CatchFishHandle::~VRN_CatchFishHandle() { ReleaseScreen(); }

void VRN_CatchFishHandle::ReleaseScreen() {
  // The destructor calls this too, so only the first call may restore the pointer.
  if (released_) return;
  released_ = true;
  ApplyCursorShape(0);
}

uint32_t VRN_CatchFishHandle::Elapsed() const { return FishClock() - StartTime; }

void VRN_CatchFishHandle::SpawnFarFish() {
  // Near2Alive is not part of the sum, so fish of the second kind come on top of the limit.
  if (Over || FarAlive + NearAlive >= FishLimit) return;
  FishSprite f;
  f.Lane = static_cast<int32_t>(RandomBelow(4));
  f.X = 234 + 100 * f.Lane;
  f.Y = 280;
  // 5 to 104 ms per step. The swimming fish inherits the value, so a fast faller is also a fast
  // swimmer.
  f.Interval = 5 + static_cast<int32_t>(RandomBelow(100));
  f.Alive = true;
  FarFish.push_back(f);
  ++FarAlive;
}

void VRN_CatchFishHandle::SpawnNearFish(const FishSprite& far, bool secondKind) {
  FishSprite f;
  f.X = 234 + 100 * far.Lane;
  f.Y = 320;
  f.Interval = far.Interval;
  f.Lane = far.Lane;
  f.Direction = static_cast<int32_t>(RandomBelow(4));
  f.Alive = true;
  (secondKind ? NearFish2 : NearFish).push_back(f);
  ++(secondKind ? Near2Alive : NearAlive);
}

void VRN_CatchFishHandle::Step() {
  // The gauge gains one segment per Draw while a button is held, so an empty gauge needs 19 draws
  // before a release can throw.
  if (Charging && Gauge < GaugeFull) ++Gauge;
  if (Hand.Alive && ++Hand.Frame >= 6) {
    Hand.Frame = 0;
    Hand.Alive = false;
  }
  if (Throw.Alive && ++Throw.Frame >= 7) {
    Throw.Frame = 0;
    Throw.Alive = false;
    // MouseUp has already settled the catch; ThrowCaught carries the answer over the seven frames
    // of the throw to choose the splash.
    FishSprite& splash = ThrowCaught ? CatchSplash : MissSplash;
    splash.X = ThrowX - 90;
    splash.Y = ThrowY - 260;
    splash.Alive = true;
  }
  // The short circuit advances Frame only on a step of the timer. The same pattern below gives the
  // splashes six frames, the waterfall four and the snow three.
  if (FishTick(Cursor.Timer, Cursor.Interval) && ++Cursor.Frame > 4) Cursor.Frame = 0;
  for (FishSprite* s : {&MissSplash, &CatchSplash})
    if (s->Alive && FishTick(s->Timer, s->Interval) && ++s->Frame > 5) {
      s->Frame = 0;
      s->Alive = false;
    }
  if (FishTick(WaterFall.Timer, WaterFall.Interval) && ++WaterFall.Frame > 3) WaterFall.Frame = 0;
  // A far fish that ended hands its lane to a swimming fish; the list may
  // grow meanwhile, so it is walked by index.
  for (size_t i = 0; i < FarFish.size(); ++i) {
    FishSprite& f = FarFish[i];
    if (!f.Alive || !FishTick(f.Timer, f.Interval)) continue;
    ++f.Frame;
    ++f.Fall;
    // The fall takes ten steps. Its last picture is frame 9 at 280 + 4 * 9 = 316, just above the
    // 320 where the swimming fish begins.
    if (f.Frame < 10) continue;
    f.Alive = false;
    --FarAlive;
    const FishSprite ended = f;
    // One fish in five becomes the second kind. One of the first kind takes the place just given
    // up in FarAlive, so the sum tested in SpawnFarFish does not grow.
    SpawnNearFish(ended, RandomBelow(5) == 0);
  }
  for (FishSprite& f : NearFish) FishSwim(f, 25, 8);
  for (FishSprite& f : NearFish2) FishSwim(f, 35, 12);
  if (FishTick(Snow.Timer, Snow.Interval) && ++Snow.Frame > 2) Snow.Frame = 0;
}

void VRN_CatchFishHandle::Draw(Tgk_PlainPic& frame) {
  Step();
  SpawnTimer.Start();
  if (SpawnTimer.Passed(2500)) SpawnFarFish();
  if (frame.Pixels != nullptr) {
    frame.Draw(0, 0, Background, 0);
    FishDrawFrame(frame, 220, -70, WaterFallSheet, 238, 410, 410, WaterFall.Frame, 0);
    frame.Draw(567, 10, TableBack, 1);
    frame.Draw(564, 2, TableFront, 1);
    for (int32_t i = 0; i < Gauge && i < GaugeFull; ++i)
      frame.Draw(572 + 10 * i, 10, GaugePictures[static_cast<size_t>(i)], 1);
    for (const FishSprite& f : FarFish)
      if (f.Alive) frame.DrawRect(f.X, f.Y + 4 * f.Fall, FarSheet, Rect{0, 66 * f.Frame, 44, 66 * f.Frame + 66}, 1);
    for (const auto* list : {&NearFish, &NearFish2})
      for (const FishSprite& f : *list)
        if (f.Alive)
          frame.DrawRect(f.X, f.Y, list == &NearFish ? NearSheet : Near2Sheet,
                         Rect{119 * f.Frame, 65 * f.Direction, 119 * f.Frame + 119, 65 * f.Direction + 65}, 1);
    const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
    const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
    // The 32-pixel cell is centred on the mouse. The other sheet tells the player that the gauge
    // is high enough for a throw.
    FishDrawFrame(frame, mx - 16, my - 16, Gauge >= GaugeGreen ? Cursor2Sheet : CursorSheet, 32, 32, 32,
                  Cursor.Frame);
    if (MissSplash.Alive) FishDrawFrame(frame, MissSplash.X, MissSplash.Y, MissSheet, 200, 302, 302, MissSplash.Frame);
    if (CatchSplash.Alive)
      FishDrawFrame(frame, CatchSplash.X, CatchSplash.Y, CatchSheet, 200, 302, 302, CatchSplash.Frame);
    if (Hand.Alive) FishDrawFrame(frame, Hand.X, Hand.Y, HandSheet, 620, 200, 200, Hand.Frame);
    if (Throw.Alive) FishDrawFrame(frame, Throw.X, Throw.Y, ThrowSheet, 306, 171, 169, Throw.Frame);
    frame.Draw(605, 117, LeftIcon, 1);
    frame.Draw(605, 173, LeftIcon2, 1);
    FishDrawFrame(frame, 0, 0, SnowSheet, 800, 525, 525, Snow.Frame);
    FishText(frame, 644, 130, "X " + std::to_string(Caught));
    FishText(frame, 644, 185, "X " + std::to_string(Bonus));
  }
  const uint32_t elapsed = Elapsed();
  if (elapsed >= GameSeconds * 1000u) {
    // Stops spawning and throwing, while Step goes on, so the fish keep swimming for the 3 seconds
    // before End. It is set ahead of the time text so that this shows 0 and not a negative number.
    Over = true;
    EndTimer.Start();
    if (EndTimer.Passed(3000)) {
      End();
      return;
    }
  }
  if (frame.Pixels != nullptr)
    FishText(frame, 591, 70,
             "剩余时间:" + std::to_string(Over ? 0 : GameSeconds - static_cast<int32_t>(elapsed / 1000)));
}

void VRN_CatchFishHandle::MouseDown(uint8_t, int32_t, int32_t) { Charging = true; }

void VRN_CatchFishHandle::MouseUp(uint8_t, int32_t x, int32_t y) {
  if (Over) return;
  Charging = false;
  // A release with too little charge or outside both areas goes straight to the end, where the
  // gauge is emptied.
  if (Gauge >= GaugeGreen && (PoolArea.Contains(x, y) || ShoreArea.Contains(x, y))) {
    // The hand and the net start; a throw while they run only moves the net.
    if (!Throw.Alive) {
      Hand.Alive = Throw.Alive = true;
      Hand.Frame = Throw.Frame = 0;
    }
    Throw.X = x;
    Throw.Y = y - 20;
    // The splash shows at this throw's point, a miss until a fish is hit
    // (also when no fish swims).
    ThrowX = x;
    ThrowY = y;
    ThrowCaught = false;
    // Each kind is tried on its own, kind 1 first; the first hit ends the
    // throw.
    const struct {
      std::vector<FishSprite>* list;
      int32_t* alive;
      int32_t* catches;
      int32_t right;
    } kinds[2] = {{&NearFish, &NearAlive, &Caught, 91}, {&NearFish2, &Near2Alive, &Bonus, 90}};
    for (const auto& k : kinds)
      for (FishSprite& f : *k.list) {
        // Fish are stored in the order they landed, so where two of a kind overlap, the one that
        // landed first is caught.
        if (!f.Alive || !FishHit(f, x, y, k.right)) continue;
        // The entry stays in the vector as not alive. For the first kind, lowering the counter
        // makes room for a new far fish.
        f.Alive = false;
        --*k.alive;
        ++*k.catches;
        Gauge = 0;
        ThrowCaught = true;
        return;
      }
  }
  Gauge = 0;
}
