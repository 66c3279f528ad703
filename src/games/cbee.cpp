/*
 * Runs a timed game in which the net's state decides what a click does. Update moves and spawns
 * bees on three clock stamps and counts the seconds down; MouseDown swings the net and MouseUp
 * empties it, scoring when a full net is let go over the marked hive. Net changes go through
 * SetShape, so Shape and the mouse pointer stay in step until ReleaseScreen hands the pointer
 * back.
 */
#include "games/cbee.h"

#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/random.h"
#include "res/gk_file.h"
#include "ui/gk_cursor.h"

namespace {

constexpr const char* kNetCursors[3] = {"cursor\\Cur82_01.ani", "cursor\\Cur82_02.ani", "cursor\\Cur82_03.ani"};

}  // namespace

CBee::CBee() : TMiniGame("CBee") {
  const auto backgrounds = OpenGameArchive("pic\\jm_jpg.mrg");
  LoadGameBackground(backgrounds.get(), "bee", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\jm_bmp.mrg");
  LoadGameSheet(sheets.get(), "bee", Sheet);
  // The three cursors fill shapes 19 to 21, the same numbers SetShape passes as modes, so they are
  // loaded before the first SetShape.
  if (GameCursor != nullptr)
    for (int32_t i = 0; i < 3; ++i) GameCursor->LoadShapeFromFile(0, EmptyNet + i, kNetCursors[i]);
  SetShape(EmptyNet);
  MarkedHive = static_cast<int32_t>(RandomBelow(3));
}

CBee::~CBee() { ReleaseScreen(); }

void CBee::ReleaseScreen() {
  // The destructor calls this again after an earlier release; the flag makes the later call leave
  // the pointer alone.
  if (released_) return;
  released_ = true;
  if (GameCursor != nullptr) {
    GameCursor->SetBusy(false);
    GameCursor->SetMode(0);
  }
}

void CBee::SetShape(int32_t shape) {
  Shape = shape;
  if (GameCursor != nullptr && !released_) GameCursor->SetMode(shape);
}

std::array<int32_t, 2> CBee::RandomBeePoint() {
  const auto x = 80 + static_cast<int32_t>(RandomBelow(600));
  const auto y = 200 + static_cast<int32_t>(RandomBelow(260));
  return {x, y};
}

void CBee::SpawnBee() {
  for (Bee& b : Bees) {
    // The first free slot is taken; with all five bees flying, none starts.
    if (b.State != -1) continue;
    b.State = 1;
    if (RandomBelow(2) == 1) {
      b.X = 110;
      b.Direction = 1;
    } else {
      // CheckBee still accepts 680, and targets reach 679 at most, so the first step goes left to
      // 672.
      b.X = 680;
      b.Direction = -1;
    }
    b.Wing = 0;
    b.Y = RandomBeePoint()[1];
    const auto t = RandomBeePoint();
    b.TargetX = t[0];
    b.TargetY = t[1];
    return;
  }
}

void CBee::CheckBee(Bee& b) {
  if (std::abs(b.X - b.TargetX) < 15 && std::abs(b.Y - b.TargetY) < 15) {
    const auto t = RandomBeePoint();
    b.TargetX = t[0];
    b.TargetY = t[1];
  }
  // Targets can lie as low as y 459, so a bee heading for one may cross 440 and leave, which frees
  // its slot.
  if (b.X < 70 || b.X > 680 || b.Y > 440) b.State = -1;  // flew off
  if (b.Y < 200) {
    const auto t = RandomBeePoint();
    b.TargetX = t[0];
    b.TargetY = t[1];
  }
}

void CBee::MoveBees() {
  for (Bee& b : Bees) {
    if (b.State != 1) continue;
    CheckBee(b);
    b.Direction = b.X < b.TargetX ? 1 : -1;
    b.X += b.X >= b.TargetX ? -8 : 8;
    b.Y += b.Y >= b.TargetY ? -5 : 5;
    b.Wing ^= 1;
    // Checked again after the move, so a bee that has just left is neither drawn nor catchable.
    CheckBee(b);
  }
}

bool CBee::CatchAt(int32_t x, int32_t y) {
  for (Bee& b : Bees) {
    if (b.State == 1 && std::abs(x - b.X) < 13 && std::abs(y - b.Y) < 13) {
      b.State = -1;
      return true;
    }
  }
  return false;
}

void CBee::MouseDown(uint8_t, int32_t x, int32_t y) {
  // A missed or full net has to be released before it can swing again.
  if (Shape != EmptyNet) return;
  SetShape(CatchAt(x, y) ? FullNet : MissedNet);
}

void CBee::MouseUp(uint8_t, int32_t x, int32_t y) {
  const auto& hive = Hives[static_cast<size_t>(MarkedHive)];
  if (Shape == FullNet && std::abs(x - hive[0]) < 30 && std::abs(y - hive[1]) < 30) {
    ++Count;
    SetShape(EmptyNet);
    MarkedHive = static_cast<int32_t>(RandomBelow(3));
  } else if (Shape == FullNet || Shape == MissedNet) {
    SetShape(EmptyNet);  // a carried bee is lost
  }
}

void CBee::Update(int32_t, int32_t) {
  const uint64_t now = CurrentClock().MonotonicMs();
  const bool first = !Started;
  Started = true;
  // Both this stamp and TimerB drive MoveBees, so the two rates add up.
  if (first || now - TimerA > 180) {
    TimerA = now;
    HiveFrame ^= 1;
    MoveBees();
  }
  if (first || now - TimerB > 100) {
    TimerB = now;
    MoveBees();
  }
  if (first || now - TimerC > 1000) {
    TimerC = now;
    SpawnBee();
    // The first update already takes a second: 60 becomes 59 at once, and 59 more intervals end
    // the game.
    if (--Seconds <= 0) {
      Seconds = 0;
      ActivityScore = Count;
      End();
      return;
    }
  }
}

void CBee::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  frame.DrawRect(80, 0, Background, Rect{0, 0, 640, 480}, 0);
  for (size_t i = 0; i < Hives.size(); ++i) {
    const Rect source = static_cast<int32_t>(i) == MarkedHive
                            ? Rect{80 * HiveFrame, 100, 80 * HiveFrame + 80, 200}
                            : Rect{0, 0, 80, 100};
    frame.DrawRect(Hives[i][0] - 40, Hives[i][1] - 50, Sheet, source, 1);
  }
  for (const Bee& b : Bees) {
    if (b.State != 1) continue;
    frame.DrawRect(b.X - 12, b.Y - 12, Sheet, b.Direction > 0 ? Rect{280, 25, 305, 50} : Rect{280, 0, 305, 25}, 1);
  }
  frame.DrawRect(80, 0, Sheet, Rect{280, 120, 320, 160}, 1);
  DrawGameText(frame, 120, 0, 0xFFE0, std::to_string(Count), true);
  DrawGameText(frame, 400, 0, 0xF800, std::to_string(Seconds), true);
}
