/*
 * Works out shot flights, effect frames and filling bars from the FrameNow tick, not from a count
 * of calls. A shot has its direction, speeds, gravity and target fixed at construction; Update
 * then derives each position afresh from the time since StartTick and decides when the shot has
 * landed. A landing may send a report through GameSender, with the ids of nearby ships or
 * characters taken from SeaShips or ShotManager. Effects and bars advance inside their own draw
 * calls, so one that is not drawn stands still until its next draw. The global managers and
 * picture caches may be null and are tested before use.
 */
#include "features/ships/mir_ammunition.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chars/gk_role.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/view_projection.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/blit_kernels.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "ui/gk_cursor.h"
#include "world/gk_scenectrl.h"

namespace {

// Rounded to the nearest pixel. A shot left flying long past its landing
// (its timer keeps running) computes far-off points: they are held within a
// billion pixels, so the differences taken from them stay within int32_t.
int32_t Nearest(double v) {
  // NaN is the one value that differs from itself. The clamp would let it through, and casting it
  // to int32_t is undefined, so it becomes 0 here.
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}

int32_t Picture(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

bool InSafeZone(int32_t x, int32_t y) {
  return GameScene != nullptr && IsInSafeArea(GameScene->MapNumber, x, y);
}

}  // namespace

// ---- TMir_Ammunition -----------------------------------------------------------------

TMir_Ammunition::TMir_Ammunition(uint8_t kind, int32_t e, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                 int32_t speedClass) {
  Kind = kind;
  // Chooses the rows of the ball picture that Draw cuts its animation frames from. Kinds without a
  // case keep 0 and 0, an empty strip.
  switch (kind) {
    case 1: case 13: FrameTop = 85, FrameBottom = 102; break;
    case 2: FrameTop = 34, FrameBottom = 51; break;
    case 3: FrameTop = 102, FrameBottom = 119; break;
    case 4: FrameTop = 68, FrameBottom = 85; break;
    case 5: FrameTop = 0, FrameBottom = 17; break;
    case 6: FrameTop = 17, FrameBottom = 34; break;
    case 11: FrameTop = 0, FrameBottom = 17; break;
    case 12: case 21: FrameTop = 0, FrameBottom = 36; break;
    default: break;
  }
  if ((kind >= 1 && kind <= 10) || kind == 13) BallPicture = Picture("seaf64");
  if (kind == 11) BallPicture = Picture("snowball"), SecondPicture = Picture("seaf64");
  if (kind == 12) BallPicture = Picture("year9201"), SecondPicture = Picture("year9202");
  if (kind == 21) BallPicture = Picture("year_Thi"), SecondPicture = Picture("year9202");
  X = StartX = sx;
  Y = StartY = sy;
  TargetX = tx;
  TargetY = ty;
  FlightDirection = static_cast<uint8_t>(DirectionToward(sx, sy, tx, ty));
  // Class 4 moves the launch point away from the given start and then replaces the eight-way
  // direction with a sector measured from the moved point. Without a shot manager both steps are
  // skipped and the eight-way direction stays.
  if (speedClass == 4 && ShotManager != nullptr) {
    switch (FlightDirection) {
      case 0: sy -= 50; break;
      case 1: case 2: case 3: sx -= 30, sy -= 25; break;
      case 4: sy += 10; break;
      default: sx += 30, sy -= 25; break;
    }
    FlightDirection = static_cast<uint8_t>(TMir_AmmuManager::ThrowSector(FlightDirection, sx, sy, tx, ty));
  }
  static constexpr int32_t kSpeeds[4][4] = {
      {480, 550, 620, 720}, {500, 570, 640, 740}, {480, 540, 610, 710}, {500, 530, 600, 700}};
  const uint8_t d = FlightDirection;
  // This speed is a first choice only. SetElevationSpeed overwrites it for class 4, and for
  // classes 1 to 3 at elevations 15 to 44, so it survives for classes 1 to 3 at other elevations.
  // Direction 4 with class 2 at 45 degrees keeps 530, for instance.
  const size_t row = d == 1 || d == 7 ? 1 : (d == 3 || d == 5 ? 2 : (d == 4 ? 3 : 0));
  if (speedClass >= 1 && speedClass <= 4) SpeedValue = kSpeeds[row][speedClass - 1];
  LineStartX = sx;
  LineStartY = sy;
  LineTargetX = tx;
  LineTargetY = ty;
  // Remembers on which side of the start-target line a point 10 pixels above the target lies;
  // Update lands the shot once it is found on the opposite side. The product reduces to 10 * (tx -
  // sx), so a target to the right gives 1, one to the left -1, and one straight above or below 7.
  // The four line fields must be set first.
  ReferenceSide = SideOfLine(tx, ty - 10);
  // Must come after FlightDirection is final, because the tables are indexed by it, and before the
  // speed is split, because it can change SpeedValue and sets Gravity.
  SetElevationSpeed(e, speedClass);
  const double rad = e * 3.14159265358979323846 / 180;
  Speed = SpeedValue;
  HorizontalSpeed = Speed * std::cos(rad);
  VerticalSpeed = Speed * std::fabs(std::sin(rad));
  const Point3 gs = UnprojectToGround(Point3{static_cast<float>(sx), static_cast<float>(sy), 0});
  GroundStartX = Nearest(gs.X);
  GroundStartY = Nearest(gs.Y);
  // The level range of a ballistic shot. At speed 530, 45 degrees and gravity 680.8 it is 280900 /
  // 680.8, about 412.6; for direction 4 and kinds 1 to 10 the target then lies 0.6 of that, 248
  // pixels, below the start.
  const double range = 2 * HorizontalSpeed * VerticalSpeed / (Gravity != 0 ? Gravity : 1);
  if (kind >= 1 && kind <= 10 && d == 4) ty = sy + Nearest(0.6 * range);
  if (kind == 11 && d == 6) ty = sy + Nearest(1.1 * range);
  if (kind >= 1 && kind <= 11 && d == 0) ty = sy - Nearest(0.7 * range);
  // TargetY and the ground target take the recomputed height, while LineTargetY keeps the one that
  // was asked for, so the side test still uses the original aim line.
  TargetY = ty;
  const Point3 gt = UnprojectToGround(Point3{static_cast<float>(tx), static_cast<float>(ty), 0});
  GroundTargetX = Nearest(gt.X);
  GroundTargetY = Nearest(gt.Y);
  // Stored a second time because class 4 may have moved the launch point since the first
  // assignment.
  StartX = sx;
  StartY = sy;
  FrameCount = kind == 12 || kind == 21 ? 5 : 4;
  StartTick = AnimTick = FrameNow;
  // Class 5 follows a timed arc instead of the ballistic path. A target 300 across and 400 down
  // gives a length of 500 and a peak of 333, and at 250 pixels a second the flight takes two
  // seconds.
  if (speedClass == 5) {
    SpeedValue = 250;
    Speed = 250;
    const double dx = static_cast<double>(tx) - sx, dy = static_cast<double>(ty) - sy;
    ArcLength = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    ArcHeightMax = static_cast<int16_t>(Nearest(ArcLength * 2.0 / 3.0));
    State = Arc;
  }
}

void TMir_Ammunition::SetElevationSpeed(int32_t e, int32_t c) {
  static constexpr int16_t kClass4[12][31] = {
      {840, 842, 844, 846, 848, 850, 852, 854, 856, 858, 860, 862, 864, 866, 868, 870, 872, 874, 876, 878, 880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 900},
      {680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890, 900, 913, 926, 939, 952, 965, 978, 991, 1020},
      {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855, 861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
      {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855, 861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
      {600, 620, 640, 660, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 830, 845, 860, 875, 890, 905, 920, 935, 950, 965, 980, 995, 1010, 1025, 1040, 1055, 1075},
      {600, 615, 630, 645, 660, 675, 690, 705, 720, 735, 750, 765, 780, 795, 815, 830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1035, 1060, 1100, 1120, 1140},
      {540, 548, 556, 564, 572, 580, 588, 596, 604, 612, 620, 628, 636, 644, 652, 660, 668, 676, 684, 692, 700, 708, 716, 724, 732, 740, 748, 756, 764, 772, 780},
      {600, 610, 620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1030, 1050, 1070, 1090},
      {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 750, 770, 790, 810, 825, 840, 855, 870, 885, 900, 915, 930, 945, 960, 975, 990, 1005, 1025, 1045, 1065},
      {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 745, 760, 775, 790, 805, 820, 835, 850, 865, 880, 895, 910, 925, 940, 955, 970, 985, 1000, 1015, 1020},
      {620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 825, 835, 845, 855, 865, 875, 885, 895, 905, 915, 930, 945, 960, 975, 990, 1005, 1020},
      {740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890, 900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000, 1010, 1020, 1030, 1040},
  };
  if (c == 4) {
    // The table has twelve sectors and the 31 elevations 15 to 45. The check stands before any
    // write or lookup, and because the constructor calls this method, a bad elevation means no
    // shot is made.
    if (e < 15 || e > 45 || FlightDirection > 11) throw RangeError("class 4 elevation " + std::to_string(e));
    // The column is the elevation less 15: sector 1 at 20 degrees reads column 5, which is 730.
    SpeedValue = kClass4[FlightDirection][e - 15];
    Gravity = 1800;
    return;
  }
  struct Band {
    int16_t Speeds[3];
    float Gravity;
  };
  // By direction group (0/4, 2/6, odd) and elevation band; the fifth column
  // holds the gravity of the other elevations.
  static constexpr Band kBands[3][5] = {
      {{{420, 410, 450}, 900}, {{440, 440, 500}, 800}, {{460, 470, 550}, 730}, {{480, 500, 600}, 720}, {{0, 0, 0}, 680.8f}},
      {{{370, 430, 500}, 1000}, {{390, 450, 550}, 900}, {{420, 490, 580}, 800}, {{450, 520, 600}, 750}, {{0, 0, 0}, 720}},
      {{{390, 430, 430}, 900}, {{410, 450, 480}, 800}, {{430, 480, 530}, 730}, {{450, 510, 580}, 720}, {{0, 0, 0}, 660.8f}},
  };
  const uint8_t d = FlightDirection;
  const size_t group = d == 0 || d == 4 ? 0 : (d == 2 || d == 6 ? 1 : 2);
  // Elevations outside 15 to 44 fall into band 4, which supplies a gravity but no speed. Direction
  // 6 at 37 degrees with class 3 gives group 1, band 2: speed 580 and gravity 800.
  const size_t band = e >= 15 && e <= 29 ? 0 : e >= 30 && e <= 34 ? 1 : e >= 35 && e <= 39 ? 2 : e >= 40 && e <= 44 ? 3 : 4;
  Gravity = kBands[group][band].Gravity;
  if (band < 4 && c >= 1 && c <= 3) SpeedValue = kBands[group][band].Speeds[c - 1];
}

int8_t TMir_Ammunition::SideOfLine(int32_t x, int32_t y) const {
  // A cross product, taken in 64 bits because the product of two 32-bit differences can overflow
  // int32_t. A point exactly on the line gives 7, which matches neither side in Update and so does
  // not count as a crossing.
  const int64_t v = (static_cast<int64_t>(x) - LineStartX) * (static_cast<int64_t>(LineTargetY) - LineStartY) -
                    (static_cast<int64_t>(y) - LineStartY) * (static_cast<int64_t>(LineTargetX) - LineStartX);
  return v > 0 ? 1 : (v < 0 ? -1 : 7);
}

uint8_t TMir_Ammunition::ReportMask() {
  const uint32_t id = OwnRole != nullptr ? static_cast<uint32_t>(OwnRole->Id) : 0;
  // Keeps the low six bits, so the mask runs from 0 to 63. The id is unsigned, which makes a wrap
  // in the multiplication well defined; with no own role it counts as 0.
  return static_cast<uint8_t>((id * protocol_profile::kLandingMaskFactor + protocol_profile::kLandingMaskAdd) & 0x3F);
}

std::string TMir_Ammunition::LandingReport(int32_t x, int32_t y) const {
  // Serial and both coordinates are cut to 16 bits after the mask is added, so larger values wrap.
  const uint8_t k = ReportMask();
  return WordToBytes(static_cast<uint16_t>(Serial)) + WordToBytes(static_cast<uint16_t>(x + k)) +
         WordToBytes(static_cast<uint16_t>(y + k)) + std::string(1, static_cast<char>(k));
}

void TMir_Ammunition::Report() {
  std::string data = LandingReport(X, Y);
  // ReportFlag takes precedence over OwnThrow, so one landing sends at most one of the two
  // reports. Inside a safe area the ship report still goes out, but without the list of ships near
  // the landing point.
  if (ReportFlag != 0) {
    if (!InSafeZone(X, Y) && SeaShips != nullptr)
      data += NpcShooter != 0 ? SeaShips->PlayerShipIdsNear(X, Y) : SeaShips->ShipIdsNear(X, Y);
    if (GameSender != nullptr) GameSender->SendShipCommand(NpcShooter != 0 ? 64 : 32, data);
  } else if (OwnThrow >= 1 && OwnThrow <= 3) {
    if (ShotManager != nullptr) data += ShotManager->FindCharacterNear(X, Y);
    if (GameSender != nullptr) GameSender->SendGameTableCommand(161, data);
  }
  Landed = 1;
}

void TMir_Ammunition::Update() {
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
  const uint32_t t = FrameNow - StartTick;
  if (t == 0) return;
  if (State == Flying) {
    const int32_t px = X, py = Y;
    const int32_t dxg = GroundTargetX - GroundStartX, dyg = GroundTargetY - GroundStartY;
    // Start and target on the same ground point give no direction and would make D zero, a divisor
    // below. The shot ends at once, with no report and with Landed still 0.
    if (dxg == 0 && dyg == 0) {
      State = Ended;
      return;
    }
    const float D = std::sqrt(static_cast<float>(dxg) * dxg + static_cast<float>(dyg) * dyg);
    // Dividing by 2000 moves the ground point at half the speed value per second. At a horizontal
    // speed of 400, after 500 ms, it has covered 100 units if the path runs along this axis.
    int32_t gx = Nearest(GroundStartX + dxg * HorizontalSpeed * t / (D * 2000.0));
    const int32_t gy = Nearest(GroundStartY + dyg * VerticalSpeed * t / (D * 2000.0));
    const double H = static_cast<double>(t) * SpeedValue / 2000.0;
    // Makes the sum of the two ground coordinates even: 101 and 50 become 102 and 50.
    if (((gx + gy) & 1) != 0) gx += 1;
    const double T = t / 1000.0;
    // Height rises and falls as in free flight and is back at zero after 2 * VerticalSpeed /
    // Gravity seconds. With 195 and 900 that is about 0.43 s; at 0.2 s the height is 39 - 18 = 21.
    Height = static_cast<float>(VerticalSpeed * T - Gravity * T * T / 2);
    const int32_t gy2 = Nearest(gy - Height);
    // Set on the first update that finds the shot below its launch height, then held, since a
    // LandingLineY of 0 means not set yet. The line lies halfway from the ground start to the
    // current point: start 1000 and point 1200 give 1100 when the ground target has the larger Y.
    if (Height < 0 && LandingLineY == 0) {
      const int32_t m = std::abs(gy2 - GroundStartY);
      if (GroundStartY > GroundTargetY)
        LandingLineY = GroundStartY - m / 2;
      else if (GroundStartY < GroundTargetY)
        LandingLineY = GroundStartY + m / 2;
      else
        LandingLineY = m;
      LandingLineSet = 1;
    }
    const Point3 v = ProjectToView(Point3{static_cast<float>(gx), static_cast<float>(gy2), static_cast<float>(-H)});
    X = Nearest(v.X);
    Y = Nearest(v.Y);
    ShadowX = X;
    // The shadow runs along the straight line from start to target at the shot's X. From (100,
    // 200) to (300, 300), an X of 150 gives 225. A vertical line would divide by zero and uses
    // StartY instead.
    ShadowY = TargetX == StartX ? StartY
                                : static_cast<int32_t>(StartY + static_cast<int64_t>(TargetY - StartY) * (X - StartX) /
                                                                    (TargetX - StartX));
    bool landed = false;
    const uint8_t down = Kind == 11 ? 6 : 4;
    const bool straight = (Kind >= 1 && Kind <= 10 && (FlightDirection == 0 || FlightDirection == 4)) ||
                          (Kind == 11 && (FlightDirection == 0 || FlightDirection == 6));
    if (straight) {
      if (TargetY >= StartY) {
        landed = (FlightDirection == down && LandingLineSet != 0 && Y >= LandingLineY) || Y >= TargetY;
      } else if (LandingLineSet != 0) {
        // With the target above the start, Y is already at or below TargetY on the screen when the
        // shot leaves. Waiting for LandingLineSet keeps it from landing on its first update.
        landed = (FlightDirection == 0 && Y >= LandingLineY) || Y >= TargetY;
      }
    } else {
      const int8_t side = SideOfLine(X, Y);
      if ((side == 1 && ReferenceSide == -1) || (side == -1 && ReferenceSide == 1)) {
        landed = true;
        // Steps back to the previous position, so the landing point and its report use the last
        // place before the line was crossed.
        X = ShadowX = px;
        Y = py;
      }
    }
    if (landed) {
      State = Ended;
      // Report reads X and Y, so it comes after the step back. Landed is set again below for shots
      // that send nothing.
      if (ReportFlag != 0 || (OwnThrow >= 1 && OwnThrow <= 3)) Report();
      Landed = 1;
    }
  } else if (State == Arc) {
    // Distance covered so far, in pixels. An arc reaches Ended on its exact target without calling
    // Report and without setting Landed.
    const float f = static_cast<float>(static_cast<int64_t>(t) * SpeedValue / 1000);
    if (f < 0) return;
    if (f >= ArcLength) {
      X = TargetX;
      Y = TargetY;
      ArcHeight = 0;
      State = Ended;
    } else {
      const float r = f / ArcLength;
      X = Nearest(StartX + (TargetX - StartX) * static_cast<double>(r));
      Y = Nearest(StartY + (TargetY - StartY) * static_cast<double>(r));
      // The sine table is read by degrees from 0 at the start to 180 at the end: a quarter of the
      // way reads entry 45, and halfway reads entry 90 for the full ArcHeightMax.
      ArcHeight = Nearest(SineTable()[static_cast<size_t>(Nearest(r * 180.0))] * ArcHeightMax);
    }
  }
  // Advances at most one picture per call, even after a long pause, because AnimTick restarts from
  // the current frame.
  if (FrameNow - AnimTick > static_cast<uint32_t>(FrameInterval)) {
    AnimTick = FrameNow;
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
  }
}

void TMir_Ammunition::Draw(int32_t viewX, int32_t viewY) {
  if (MenuPicCache == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t w = Kind == 12 || Kind == 21 ? 36 : 21;
  const Rect shadow{0, 119, 21, 136};
  // In flight the shot of kind 21 casts the second picture as kind 12
  // does; in an arc only kind 12 does.
  auto drawShadow = [&](int32_t x, int32_t y) {
    if ((Kind >= 1 && Kind <= 6) || Kind == 13)
      MenuPicCache->DrawPicRectToPic(BallPicture, *FramePic, x, y, shadow, true);
    else if (Kind == 11)
      MenuPicCache->DrawPicRectToPic(SecondPicture, *FramePic, x, y, shadow, true);
    else if (Kind == 12 || (Kind == 21 && State == Flying))
      MenuPicCache->DrawPicToPic(SecondPicture, *FramePic, x, y, true);
  };
  // Kinds 7 to 10 fly, land and report like the others but are not drawn.
  const bool drawn = (Kind >= 1 && Kind <= 6) || Kind >= 11;
  if (!drawn) return;
  // Frames lie side by side. Kind 2 at frame 3 reads columns 63 to 84 and rows 34 to 51.
  const Rect ball{w * Frame, FrameTop, w * (Frame + 1), FrameBottom};
  if (State == Flying) {
    // The shadow goes down first so that the ball covers it. Kind 13 has no shadow here, but does
    // get one in an arc.
    if (Kind != 13) drawShadow(ShadowX - viewX, ShadowY - viewY);
    MenuPicCache->DrawPicRectToPic(BallPicture, *FramePic, X - viewX, Y - viewY, ball, true);
  } else if (State == Arc) {
    drawShadow(X - viewX, Y - viewY);
    MenuPicCache->DrawPicRectToPic(BallPicture, *FramePic, X - viewX, Y + ArcHeight - viewY, ball, true);
  }
}

// ---- TMir_AmmuFire -------------------------------------------------------------------

const TMir_AmmuFire::KindInfo* TMir_AmmuFire::Info(uint8_t kind) {
  static constexpr KindInfo kKinds[] = {
      {"Ammu01", "pic\\MirShip.mrg", 70, 50, 9},       {"Ammu02", "pic\\MirShip.mrg", 230, 210, 15},
      {"Ammu03", "pic\\MirShip.mrg", 250, 210, 18},    {"BigW", "pic\\MirShip.mrg", 78, 105, 6},
      {"MinW", "pic\\MirShip.mrg", 58, 85, 6},         {"SmlW", "pic\\MirShip.mrg", 23, 48, 6},
      {"mwood", "pic\\MirShip01.mrg", 248, 247, 6},    {"bwood", "pic\\MirShip01.mrg", 320, 320, 8},
      {"bfire3", "pic\\MirShip01.mrg", 120, 180, 11},  {"bfire5", "pic\\MirShip01.mrg", 110, 110, 11},
      {"sdrop", "pic\\ItemNpc1.mrg", 100, 100, 7},     {"sdman", "pic\\ItemNpc1.mrg", 60, 60, 4},
      {"year9203", "pic\\ItemNpc1.mrg", 80, 80, 15},   {"torpedo1", "pic\\MirShip.mrg", 48, 48, 10},
      {"torpedo2", "pic\\MirShip.mrg", 96, 96, 10},    {"torpedo3", "pic\\MirShip.mrg", 144, 144, 10},
  };
  static constexpr KindInfo kKind21{"950", "pic\\KongFu9.mrg", 100, 100, 6};
  // Kinds count from 1, so kind 5 reads entry 4. The pointer refers to static data and stays
  // valid; null marks an unknown kind, which the constructor turns into a RangeError.
  if (kind >= 1 && kind <= 16) return &kKinds[kind - 1];
  if (kind == 21) return &kKind21;
  return nullptr;
}

namespace {

// The strip of each effect kind while an effect of that kind lives. Every
// effect of a kind draws the same frames, so a burst of explosions shares
// one decoded strip instead of each reading a copy of its own (half a
// megabyte for the large ones); the strip goes with the last effect.
std::weak_ptr<const Tgk_Mem8bit>& SharedStripOf(uint8_t kind) {
  // One slot for each number from 0 to 21. Larger kinds fall back to slot 0, which belongs to no
  // valid kind.
  static std::array<std::weak_ptr<const Tgk_Mem8bit>, 22> strips;
  return strips[kind < strips.size() ? kind : 0];
}

}  // namespace

TMir_AmmuFire::TMir_AmmuFire(uint8_t kind) {
  const KindInfo* info = Info(kind);
  if (info == nullptr) throw RangeError("effect kind " + std::to_string(kind));
  Kind = kind;
  FrameWidth = info->Width;
  FrameHeight = info->Height;
  LastFrame = static_cast<uint8_t>(info->Frames - 1);
  FrameTick = FrameNow;
  // A strip that is still alive is taken over without touching an archive; lock gives null once
  // the last effect holding it has gone.
  Strip = SharedStripOf(kind).lock();
  if (Strip) return;
  try {
    auto load = [&](Tgk_MrgFile& archive) {
      const int32_t index = archive.IndexOf(info->Entry);
      // A missing entry leaves Strip null, and Strip is assigned only after the whole load
      // succeeds, so a half-read picture is not kept.
      if (index < 0) return;
      archive.Seek(index, 0);
      auto strip = std::make_shared<Tgk_Mem8bit>();
      strip->LoadFromMrg(archive, index);
      strip->SetTransparent(1);
      strip->SetColorKey(0);
      Strip = std::move(strip);
    };
    if (kind <= 10) {
      const size_t which = kind <= 6 ? 0 : 1;
      if (SeaShips != nullptr && SeaShips->ShipArchives[which]) load(*SeaShips->ShipArchives[which]);
    } else if (kind != 14 && kind != 15 && kind != 16) {
      // Kinds 11, 12, 13 and 21 open their archive just for this read; it goes out of scope as
      // soon as the strip is loaded.
      Tgk_MrgFile archive(info->Archive);
      load(archive);
    } else if (SeaShips != nullptr && SeaShips->ShipArchives[0]) {
      load(*SeaShips->ShipArchives[0]);
    }
  } catch (const std::exception&) {
    Strip.reset();  // the effect runs its frames without a picture
  }
  // Only a loaded strip is remembered, so after a failure the next effect of the kind tries the
  // read again.
  if (Strip) SharedStripOf(kind) = Strip;
}

TMir_AmmuFire::~TMir_AmmuFire() = default;

void TMir_AmmuFire::Advance() {
  if (Finished != 0) return;
  if (Kind <= 10) {
    if (FrameNow - FrameTick > 100) {
      ++Frame;
      if (Frame > LastFrame) {
        Finished = 1;
        Frame = LastFrame;
        // Debris of kinds 7 and 8 leaves eight fires of kind 6, two near each corner. The left
        // pair falls between X - 39 and X + 60, the right pair between X + 200 and X + 299.
        // Finished is already set, so this happens once per effect.
        if ((Kind == 7 || Kind == 8) && SeaShips != nullptr) {
          for (int round = 0; round < 2; ++round) {
            SeaShips->AddFire(Serial, 6, 0, X - static_cast<int32_t>(RandomBelow(100)) + 60, Y - static_cast<int32_t>(RandomBelow(100)) + 100);
            SeaShips->AddFire(Serial, 6, 0, X + static_cast<int32_t>(RandomBelow(100)) + 200, Y + static_cast<int32_t>(RandomBelow(100)) + 240);
            SeaShips->AddFire(Serial, 6, 0, X + static_cast<int32_t>(RandomBelow(100)) + 200, Y - static_cast<int32_t>(RandomBelow(100)) + 100);
            SeaShips->AddFire(Serial, 6, 0, X - static_cast<int32_t>(RandomBelow(100)) + 60, Y + static_cast<int32_t>(RandomBelow(100)) + 240);
          }
          SeaShips->TrimFireCount();
        }
      }
      FrameTick = FrameNow;
    }
    // The offset is subtracted from the owner's position: an owner at 1000 with offset 30 puts the
    // effect at 970. If the ship is gone, the effect stays where it last was.
    if (OwnerSlot >= 0 && SeaShips != nullptr) {
      int32_t ox = 0, oy = 0;
      bool held = false;
      if (OwnerIsNpc != 0) {
        if (const TMir_NpcBoat* n = SeaShips->NpcShipAt(OwnerSlot)) ox = n->X, oy = n->Y, held = true;
      } else if (const TMir_Boat* s = SeaShips->ShipAt(OwnerSlot)) {
        ox = s->X, oy = s->Y, held = true;
      }
      if (held) {
        X = ox - OwnerOffsetX;
        Y = oy - OwnerOffsetY;
      }
    }
    return;
  }
  if (FrameNow - FrameTick > 60) {
    ++Frame;
    FrameTick = FrameNow;
    if (Frame > LastFrame) {
      Finished = 1;
      Frame = LastFrame;
      // Tells the shot manager by serial that the effect is over. The Finished test at the top
      // keeps this to one call.
      if ((Kind == 13 || Kind == 21) && ShotManager != nullptr) ShotManager->SerialEnded(Serial);
    }
  }
}

void TMir_AmmuFire::Draw(int32_t viewX, int32_t viewY) {
  // Advancing before the tests lets an effect without a strip still run to its end, and keeps one
  // that ends in this call from being drawn.
  Advance();
  if (Finished != 0 || !Strip || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const Rect frame{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)};
  FramePic->DrawAddRect(X - viewX, Y - viewY, *Strip, frame, 1);
}

void TMir_AmmuFire::DrawToScreen(int32_t viewX, int32_t viewY, uint16_t* pixels, int32_t pitchBytes) {
  Advance();
  if (Finished != 0 || !Strip || pixels == nullptr) return;
  int32_t x = X - viewX, y = Y - viewY;
  Rect r{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)};
  // What sticks out on the left or top is cut from the source and the target moves to the edge: x
  // of -20 skips 20 source columns and draws at 0.
  if (x < 0) r.left -= x, x = 0;
  if (y < 0) r.top -= y, y = 0;
  r.right = std::min(r.right, r.left + (800 - x));
  r.bottom = std::min(r.bottom, r.top + (490 - y));
  // A strip shorter than its frame count promises must not be read past its last row.
  r.bottom = std::min(r.bottom, Strip->Height);
  if (r.Empty() || x >= 800 || y >= 490) return;
  BlitAdditive(Strip->Pixels, pixels, r, x, y, 0, Strip->Pitch, pitchBytes);
}

// ---- TMir_TimeBar --------------------------------------------------------------------

void TMir_TimeBar::Setup(uint8_t kind, const Rect& picture, int16_t seconds, uint16_t fill, uint16_t back,
                         const Rect& screen) {
  Kind = kind;
  FillColour = fill;
  BackColour = back;
  Screen = screen;
  FullWidth = picture.right - picture.left;
  Seconds = seconds;
  // The factor 2 is undone by the division by 2000 in Advance. A width of 120 over 30 seconds
  // gives a rate of 8, so after 15000 ms the bar is 60 wide. Zero seconds give rate 0, and the bar
  // does not grow.
  Rate = seconds != 0 ? static_cast<double>(FullWidth) / seconds * 2 : 0;
  Filled = picture;
  // Filled is a source rectangle within the picture; it starts with no width and grows to the
  // right.
  Filled.right = picture.left;
  Rest = picture;
  BaseRight = picture.left;
  GrownWidth = 0;
  Done = 0;
  StartTick = FrameNow;
  if (kind == 3) {
    FullPicture = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic("tbr001") : -1;
    EmptyPicture = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic("tbr002") : -1;
  } else if (kind == 4) {
    FullPicture = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic("seaf45") : -1;
  }
}

void TMir_TimeBar::Advance() {
  Elapsed = FrameNow - StartTick;
  if (Filled.right - Filled.left < FullWidth) {
    GrownWidth = static_cast<int32_t>(std::nearbyint(Elapsed * Rate / 2000));
    Filled.right = std::min(Filled.left + GrownWidth, Filled.left + FullWidth);
  }
  if (Filled.right - Filled.left == FullWidth) Done = 1;
}

void TMir_TimeBar::Draw(Surface& target) {
  // The clock runs before the cache test, so the bar reaches Done even when there are no pictures
  // to draw.
  if (Kind == 3 || Kind == 4) Advance();
  if (MenuPicCache == nullptr) return;
  if (Kind == 3) {
    MenuPicCache->DrawPic(EmptyPicture, target, Screen.left, Screen.top, true);
    if (!Filled.Empty()) MenuPicCache->DrawPicRect(FullPicture, target, Screen.left + 6, Screen.top + 3, Filled, true);
  } else if (Kind == 4 && !Filled.Empty()) {
    MenuPicCache->DrawPicRect(FullPicture, target, Screen.left, Screen.top + 442, Filled, true);
  }
}
