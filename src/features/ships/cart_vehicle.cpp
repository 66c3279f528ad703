/*
 * Moves a carriage or ferry along its path, draws it and builds its label. Each frame Update
 * places the vehicle on the segment from start to target by the time since MoveStart. When the
 * target is reached, NextPoint looks up the path of the current node pair and either sets the next
 * segment or reports the path's end, which stops the vehicle. For the vehicle the player rides,
 * the same steps also carry the view, the own character and the weather along through the shared
 * CartLines, MapView and GameScene.
 */
#include <algorithm>
#include <cmath>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/man_utils.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/sea_objects.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "world/overlays/b_weathermanager.h"
#include "text/gk_tpu_chin.h"
#include "windows/mir_cart_lines.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

TMir_Cart::TMir_Cart() { FrameTime = FrameNow; }

void TMir_Cart::SetIdentity(int32_t id) {
  Id = id;
  RunNumber = static_cast<uint8_t>(id % 100);
  Line = static_cast<uint8_t>(id / 100);
  SetLineLook();
}

// Speed is twice the pixels covered in a second, so 700 moves 350.
void TMir_Cart::SetLineLook() {
  if (Line <= 2) {
    SpriteId = 42104;
    Speed = 700;
  } else if (Line <= 4) {
    SpriteId = 42106;
    Speed = 850;
  } else {
    SpriteId = 20605;
    Speed = 600;
  }
  // Ferries rock slowly; carriages' wheels turn fast.
  FrameInterval = Line >= 5 ? 120 : 30;
}

void TMir_Cart::Update() {
  const uint32_t now = FrameNow;
  const bool ridden = OwnRole != nullptr && OwnRole->VehicleId != 0 && OwnRole->VehicleId == Id;
  if (Moving == 1) {
    int64_t dx = TargetX - StartX, dy = TargetY - StartY;
    // A segment without length would divide zero by zero below, so the next point is fetched
    // first.
    if (dx == 0 && dy == 0) {
      if (!NextPoint()) {
        Moving = 0;
        return;
      }
      dx = TargetX - StartX;
      dy = TargetY - StartY;
      // A point the same as the one before is a segment of no length: the
      // next frame takes the point after it.
      if (dx == 0 && dy == 0) return;
    }
    const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // A start after this frame (the clock behind the report) has not moved.
    const int64_t elapsed = std::max<int64_t>(0, static_cast<int32_t>(now - MoveStart));
    // Speed / 2 pixels a second from the segment's start: no drift from
    // uneven frames.
    const double fx = static_cast<double>(static_cast<int64_t>(dx * Speed) * elapsed) / (len * 2000.0) + StartX;
    // With speed 700, a segment of 350 pixels straight down and 500 ms elapsed, this adds 350 *
    // 700 * 500 / (350 * 2000) = 175 pixels to StartY.
    const double fy = static_cast<double>(static_cast<int64_t>(dy * Speed) * elapsed) / (len * 2000.0) + StartY;
    int32_t nx = static_cast<int32_t>(fx), ny = static_cast<int32_t>(fy);
    // X + Y is kept even by one pixel to the right: 101, 50 becomes 102, 50. A target with an odd
    // sum is still reached, through the snap to the target below.
    if (((nx + ny) & 1) != 0) ++nx;
    X = nx;
    Y = ny;
    if (ridden && CartLines != nullptr && CartLines->InsideView == 0) {
      if (MapView != nullptr) {
        MapView->OriginX = X - 400;
        MapView->OriginY = Y - 270;
      }
      if (MapCharacters != nullptr) MapCharacters->OwnCharacter().SetPosition(X, Y);
    }
    if (ridden && CartLines != nullptr) {
      CartLines->RidePositionX = X;
      CartLines->RidePositionY = Y;
    }
    // Each axis snaps to the target once it is reached or passed. An axis without movement
    // satisfies one of the two tests in any case, so the other axis alone decides the arrival.
    if ((TargetX >= StartX && X >= TargetX) || (TargetX <= StartX && X <= TargetX)) X = TargetX;
    if ((TargetY >= StartY && Y >= TargetY) || (TargetY <= StartY && Y <= TargetY)) Y = TargetY;
    if (X == TargetX && Y == TargetY && !NextPoint()) Moving = 0;
  }
  // At most one picture is advanced per update, however long the gap was.
  if (FrameInterval > 0 && now - FrameTime > FrameInterval) {
    FrameTime = now;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

// The old target becomes the new start, so it must be copied before it is overwritten. The
// segment's time starts at this frame; an overshoot of the last one is not carried over.
void TMir_Cart::SetNextTarget(const CartPoint& point) {
  X = StartX = TargetX;
  Y = StartY = TargetY;
  TargetX = point.X;
  TargetY = point.Y;
  Direction = Direction8Of(StartX, StartY, TargetX, TargetY);
  MoveStart = FrameNow;
}

bool TMir_Cart::NextPoint() { return AdvanceOnPair(CartPairCode(FromNode, ToNode)); }

// A pair outside the line's catalogue gives false with PointIndex unchanged and without
// PathEndReached.
bool TMir_Cart::AdvanceOnPair(int32_t pairCode) {
  const std::vector<CartPoint>* path = CartLineData.PathOfPair(Line, pairCode);
  return path != nullptr && AdvanceOnPath(*path);
}

// PointIndex counts from 1: on a path of three points it goes 1, 2, 3, and the call that makes it
// 4 ends the path. Callers must stop there, since another call would run PathEndReached again.
bool TMir_Cart::AdvanceOnPath(const std::vector<CartPoint>& path) {
  ++PointIndex;
  const int32_t i = PointIndex - 1;
  if (i >= 0 && static_cast<size_t>(i) < path.size()) {
    SetNextTarget(path[static_cast<size_t>(i)]);
    return true;
  }
  PathEndReached(ToNode);
  return false;
}

void TMir_Cart::PathEndReached(int32_t node) {
  if (OwnRole == nullptr || OwnRole->VehicleId == 0 || OwnRole->VehicleId != Id) return;
  const auto& stations = CartStationNodes(Line);
  // A path that ends at a map border: the crossing cursor waits for the
  // next map.
  if (std::find(stations.begin(), stations.end(), node) == stations.end() && GameCursor != nullptr) {
    LoadGameCursorFile(55, "cursor\\cur40_02.ani");
    GameCursor->SetMode(55);
    GameCursor->SetArmed(true);
    // The scene's work timer ends the crossing cursor when no map follows.
    if (GameScene != nullptr) {
      GameScene->WorkStart = FrameNow;
      GameScene->WorkRunning = 1;
    }
  }
  if (CartLines != nullptr) {
    if (Line <= 2) {
      CartLines->InteriorShown = 0;
    } else if (Line <= 4) {
      CartLines->InsideView = 0;
      CartLines->ViewFromOutside();
      if (GameStage != nullptr) GameStage->HideCartButtons();
    }
  }
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  // ShowInside may have switched the weather to that of map 7; this returns it to the current
  // map's.
  UpdateSeasonWeather(map);
  if (SeasonWeather != nullptr) SeasonWeather->MapMark = MapHasWeather(map) ? 1 : 0;
}

int32_t TMir_Cart::OccupiedSeats() const {
  int32_t n = 0;
  for (const int32_t id : Seats) n += id != 0 ? 1 : 0;
  return n;
}

void TMir_Cart::Draw(int32_t viewX, int32_t viewY) {
  if (GameScene == nullptr || GameScene->SceneKind != 0) return;
  if (SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr)
    SpriteEngine->DrawSprite(X - viewX, Y - viewY, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, Moving ? 1 : 2,
                             SpriteId, this);
  // The departure countdown runs while the vehicle waits at its station.
  if (!Moving && AtStation && FrameNow - CountdownTick > 1000 && Countdown > 0) {
    // The count falls here, in drawing, so it stands still while the vehicle is not drawn.
    --Countdown;
    CountdownTick = FrameNow;
  }
}

std::vector<std::string> TMir_Cart::LabelLines() const {
  std::vector<std::string> lines;
  lines.push_back(cart_lines::LineName(Line) + "  第 " + std::to_string(RunNumber) + " 班");
  const int32_t g = TMir_CartManager::StepOfStation(StationId, Line, LegIndex);
  // Standing at stop 2 is step 3 and travelling on from it is step 4; both give 2 + 1 = 3. Past
  // the last stop the name stays blank.
  const int32_t next = (g + 1) / 2 + 1;
  const auto stops = static_cast<int32_t>(cart_lines::Stops(Line).size());
  lines.push_back("下一站：" + (next > stops ? std::string() : cart_lines::StopName(Line, next)));
  lines.push_back(std::string(Line >= 5 ? "船内人数： " : "车内人数： ") + std::to_string(OccupiedSeats()) + " 人");
  if (AtStation && Countdown >= 0 && BoardingOpen) lines.push_back("约 " + std::to_string(Countdown) + " 秒过后出发");
  return lines;
}

void TMir_Cart::DrawLabel(Surface& back, int32_t viewX, int32_t viewY) const {
  if (GameFont == nullptr) return;
  const int32_t x = X - viewX - 50, y = Y - viewY - 120;
  const std::vector<std::string> lines = LabelLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Index 3 is the countdown, which LabelLines adds last and only while boarding is open; a line
    // put in before it would take its colour.
    const uint16_t colour = i == 3 ? 0xFFFF : 0xFFE0;
    GameFont->DrawText(x, y + 20 * static_cast<int32_t>(i), 0, colour, 0, i == 0 ? 200 : 160, 15, lines[i], back,
                       true);
  }
}
