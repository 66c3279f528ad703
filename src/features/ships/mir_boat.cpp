/*
 * Moves, animates and draws the player and NPC ships of the sea map, and turns steering, contacts
 * and gunfire into server commands. Both ship classes take their sprites, light boxes and bow
 * offsets from the same hull tables and move in 100 ms steps from velocities this code clears but
 * does not otherwise set. A player ship's Update also carries the own character and the view with
 * it. An NPC ship is directed by the client whose own character is its Target: that client picks
 * destinations, scans for targets and fires, while others only move and draw the ship. FrameNow
 * drives the timers, and ship lookups go through SeaShips.
 */
#include "features/ships/mir_boat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/sea_objects.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/region.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"

// Holds 100 times the tangent of 1 to 90 degrees, with degree i at index i - 1: 45 degrees gives
// 100, 60 gives 173. The tangent of 90 has no finite value, so the largest 16-bit number closes
// the table. HeadingDegrees searches it upwards and needs it ascending.
const std::array<uint16_t, 90> ArctanTable = [] {
  std::array<uint16_t, 90> t{};
  for (int i = 1; i <= 89; ++i)
    t[static_cast<size_t>(i - 1)] = static_cast<uint16_t>(std::lrint(100.0 * std::tan(i * 3.14159265358979323846 / 180)));
  t[74] = 372;  // the table's own value for 75 degrees
  t[89] = 65535;
  return t;
}();

// For each of the twelve wander cells, the five cells that may follow. Cells count from 1, so row
// 0 belongs to cell 1. No row lists its own cell, so each pick sends the ship to a different one.
const std::array<std::array<uint8_t, 5>, 12> TMir_NpcBoat::WanderSuccessors = {{
    {6, 8, 10, 11, 12}, {8, 9, 10, 11, 12}, {7, 9, 10, 11, 12}, {5, 7, 9, 10, 11}, {4, 6, 8, 11, 12}, {1, 5, 7, 9, 10},
    {3, 4, 6, 8, 12}, {1, 2, 5, 7, 9}, {2, 3, 4, 6, 8}, {1, 2, 3, 4, 6}, {1, 2, 3, 4, 5}, {1, 2, 3, 5, 7},
}};

// Distance bounds by direction: a distance from entry k up to, but not including, entry k + 1
// means elevation 15 + k. Some neighbours descend, such as 136 and 132 in row 1; no distance fits
// such a pair, and the search passes on to the next.
const std::array<std::array<uint16_t, 31>, 8> TMir_NpcBoat::ElevationRanges = {{
    {70, 74, 81, 82, 89, 91, 98, 100, 108, 109, 117, 123, 126, 133, 134, 190,
     194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204,
     210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403,
     405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283,
     277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70, 73, 69, 79, 76, 83, 82, 90, 100, 97, 94, 104, 101, 111, 109, 156,
     167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262,
     258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430,
     427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217,
     219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465},
}};

namespace {

// Pixels per velocity unit in one 100 ms step. Velocity 80 moves a ship from 1000 to 1010, while a
// velocity of 3 adds 0.38, which rounds away, so the ship stays where it is.
constexpr float kStep = 0.1259f;
constexpr int32_t kMapWidth = 12800, kMapHeight = 9600;

// One row per ship kind, indexed by kind - 1. The offsets run from the ship's position to the top
// left corner of its light picture.
struct HullRow {
  int32_t Sprite, Damaged, Sinking;
  int16_t Interval;
  int16_t OffX, OffY, W, H;
  uint8_t Light;  // index of the light pair: 0 "AFire", 1 "BFire", 2 "CFire"
  uint8_t Group;  // bow group: 0 small, 1 middle, 2 large
};

constexpr HullRow kHulls[8] = {
    {20601, 20609, 41095, 400, 110, 55, 214, 114, 2, 0}, {20602, 20609, 41095, 400, 110, 55, 214, 114, 2, 0},
    {20603, 20608, 41095, 500, 110, 120, 220, 224, 1, 1}, {20604, 20608, 41095, 500, 110, 120, 220, 224, 1, 1},
    {20605, 20607, 41094, 600, 135, 130, 270, 224, 0, 2}, {20606, 20607, 41094, 600, 135, 130, 270, 224, 0, 2},
    {20602, 20602, 20602, 400, 110, 55, 214, 114, 2, 0},  {20601, 20609, 41095, 500, 110, 55, 214, 114, 2, 0},
};

// Bow offsets by group and direction.
constexpr int16_t kBow[3][8][2] = {
    {{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}},
    {{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}},
    {{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}},
};

// Unsigned subtraction, so intervals stay right when the tick counter wraps.
uint32_t Since(uint32_t tick) { return FrameNow - tick; }

// Returns 0 when no character is known. Callers test for that, or an ownerless ship with id 0
// would pass for the own one.
int32_t OwnCharacterId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnCharacter().Id;
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

uint16_t CurrentMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// The movement code stops a ship where this returns true. Without a ground map it is false
// everywhere, and nothing stops a ship.
bool IsSeaAt(int32_t x, int32_t y) { return GroundMap != nullptr && GroundMap->IsSea(x, y); }

bool InMap(int32_t x, int32_t y) { return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight; }

// One 100 ms step of a coordinate: nearest integer, halves to even.
int32_t Stepped(int32_t at, int32_t velocity) {
  // The result is a whole pixel, and the next step starts from it, so fractions do not add up over
  // several steps.
  const float f = static_cast<float>(at) + static_cast<float>(velocity) * kStep;
  return static_cast<int32_t>(std::nearbyint(f));
}

bool LightsOn() {
  if (GameScene == nullptr) return false;
  const uint8_t p = GameScene->ClockHour;
  return p == 0 || p == 1 || p == 11;
}

void MergeLightPicture(uint8_t hull, uint8_t lightFrame, int32_t left, int32_t top) {
  if (SeaShips == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  // Two pictures per light pair: hull 3 has light 1, so it uses picture 2 or 3. The hull must be 1
  // to 8, which the ship constructors ensure.
  const size_t index = static_cast<size_t>(kHulls[hull - 1].Light) * 2 + (lightFrame != 0 ? 1 : 0);
  const Tgk_PlainPic* pic = SeaShips->LightPictures[index].get();
  if (pic == nullptr || pic->Pixels == nullptr) return;
  const int32_t width = std::min(FramePic2->Width, 800), height = std::min(FramePic2->Height, 600);
  Rect r{0, 0, pic->Width, pic->Height};
  int32_t x = left, y = top;
  // Cuts off what lies left of or above the mask: x of -30 skips 30 source columns and draws at 0.
  // The lines below do the same for the right and bottom edges.
  if (x < 0) r.left = -x, x = 0;
  if (y < 0) r.top = -y, y = 0;
  r.right = std::min(r.right, r.left + (width - x));
  r.bottom = std::min(r.bottom, r.top + (height - y));
  if (r.Empty()) return;
  MergeIntoLightMask(*pic, r, x, y, LightMerge::Max);
}

void DrawShipSprite(int32_t sprite, int32_t frame, int32_t direction, int32_t action, int32_t x, int32_t y,
                    HoverObject* owner) {
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  SpriteEngine->DrawSprite(x, y, 0, 0, 1, 1, 0, 0, *FramePic, frame, direction, action, sprite, owner);
}

void DrawShipName(const std::string& name, int32_t x, int32_t y, uint16_t colour) {
  if (GameFont == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  // Centres the name on x, counting 8 pixels per byte: ten bytes take 80 pixels and start at x -
  // 40.
  const int32_t left = x - 64 + (128 - 8 * static_cast<int32_t>(name.size())) / 2;
  GameFont->DrawTextToPic(left, y - 20, 1, colour, 0, 200, 15, name, *FramePic, true);
}

}  // namespace

// ---- TMir_Boat ---------------------------------------------------------------

TMir_Boat::TMir_Boat(uint8_t kind) {
  // Keeps every later lookup by HullKind - 1 inside the eight-row table.
  if (kind < 1 || kind > 8) throw RangeError("ship kind " + std::to_string(kind));
  const HullRow& h = kHulls[kind - 1];
  HullKind = kind;
  SpriteId = h.Sprite;
  FrameInterval = h.Interval;
  LightOffsetX = h.OffX;
  LightOffsetY = h.OffY;
  LightWidth = h.W;
  LightHeight = h.H;
}

int32_t TMir_Boat::NormalSprite(uint8_t kind) { return kind >= 1 && kind <= 8 ? kHulls[kind - 1].Sprite : 0; }
int32_t TMir_Boat::DamagedSprite(uint8_t kind) { return kind >= 1 && kind <= 8 ? kHulls[kind - 1].Damaged : 0; }
int32_t TMir_Boat::SinkingSprite(uint8_t kind) { return kind >= 1 && kind <= 8 ? kHulls[kind - 1].Sinking : 0; }

void TMir_Boat::BowOffset(uint8_t kind, int32_t direction, int32_t& dx, int32_t& dy) {
  // An unknown kind uses the small group, and the mask folds any direction into 0 to 7. Kind 5 in
  // direction 6 gives (75, 0).
  const uint8_t group = kind >= 1 && kind <= 8 ? kHulls[kind - 1].Group : 0;
  const size_t d = static_cast<size_t>(direction & 7);
  dx = kBow[group][d][0];
  dy = kBow[group][d][1];
}

void TMir_Boat::BowPoint(int32_t& bx, int32_t& by) const {
  int32_t dx = 0, dy = 0;
  BowOffset(HullKind, Direction, dx, dy);
  bx = X + dx;
  by = Y + dy;
}

// Gives the course to the target in whole degrees, clockwise from 0 for up, so 90 is right. Mind
// the parameter order: the target's Y comes before its X, and the ship's own Y is last.
int32_t TMir_Boat::HeadingDegrees(int32_t direction, int32_t x, int32_t ty, int32_t tx, int32_t y) {
  // On a level course the ratio below would divide by zero, so left and right are answered here.
  if (ty == y) return tx < x ? 270 : 90;
  const float ratio = static_cast<float>(std::llabs(static_cast<int64_t>(x) - tx)) /
                      static_cast<float>(std::llabs(static_cast<int64_t>(y) - ty));
  if (ratio == 0) return 0;
  int32_t a = 0;
  // Finds the smallest angle whose tangent reaches the ratio, so angles between two entries round
  // up. The angle is measured from the vertical, between 1 and 90.
  for (int32_t i = 1; i <= 90; ++i)
    if (ratio <= static_cast<float>(ArctanTable[static_cast<size_t>(i - 1)]) / 100.0f) {
      a = i;
      break;
    }
  if (a == 0) return 0;
  // The direction places the angle in its quadrant. A target 100 left and 100 below has a = 45 and
  // direction 3, giving 225. Directions 0, 2, 4 and 6 straddle an axis, so they also compare a
  // coordinate to find the side.
  switch (direction) {
    case 0: return x < tx ? a : 360 - a;
    case 1: return 360 - a;
    case 2: return y >= ty ? 360 - a : a + 180;
    case 3: return a + 180;
    case 4: return x >= tx ? a + 180 : 180 - a;
    case 5: return 180 - a;
    case 6: return y < ty ? 180 - a : a;
    case 7: return a;
    default: return 0;
  }
}

void TMir_Boat::Update() {
  const int32_t own = OwnCharacterId();
  const bool captain = own != 0 && Id == own;
  // Only the ship that carries the own character's id looks for contacts and works the gates, and
  // only until a contact has been reported.
  if (captain && ContactReported == 0) {
    if (MapCharacters != nullptr) ReportContact(MapCharacters->OwnCharacter().X, MapCharacters->OwnCharacter().Y);
    if (CurrentMap() == 9857 && Side < 2) UpdateSeaGates();
  }
  if (State == Moving) {
    // Arrival is an exact match of both coordinates. The ship turns idle and the rest of this
    // update is skipped.
    if (DestX == SubX && DestY == SubY) {
      State = Idle;
      return;
    }
    if (Since(MoveTick) >= 100) {
      SubX = Stepped(SubX, VelX);
      SubY = Stepped(SubY, VelY);
      // Adds the step length instead of taking the current tick, so late frames do not slow the
      // ship. With MoveTick 1000 and a frame at 1130, the next step is due at 1200. One call makes
      // at most one step.
      MoveTick += 100;
      X = SubX;
      Y = SubY;
    }
  }
  if (State == Moving) {
    // The own character rides along with its ship.
    if (captain && MapCharacters != nullptr) {
      MapCharacters->OwnCharacter().X = X;
      MapCharacters->OwnCharacter().Y = Y;
    }
    if (X < 0 || Y < 0) {
      X = std::max(X, 0);
      Y = std::max(Y, 0);
      State = Idle;
    }
    int32_t bx = 0, by = 0;
    BowPoint(bx, by);
    // Stops the ship when the bow, or the centre while the bow is on the map, meets a blocked
    // cell. Only the velocity is cleared: State stays Moving, and further steps leave the ship in
    // place.
    if (InMap(bx, by) && (IsSeaAt(bx, by) || IsSeaAt(X, Y))) VelX = VelY = 0;
    if (SeaShips != nullptr && SeaShips->OwnShip == this && SeaShips->RainFlag != 0 && !SeaShips->RainArea.Contains(X, Y))
      SeaShips->StopRain();
  }
  // The view follows the own ship where it lies, also before its first move
  // (a ship set under way at its berth stays idle until it is steered).
  if (SeaShips != nullptr && SeaShips->OwnShip == this) {
    SeaShips->ShipX = X;
    SeaShips->ShipY = Y;
  }
  // Placed after the view update, so the view still follows a sinking own ship while its sprite
  // and lights stand still.
  if (State == Sinking) return;
  if (FrameInterval != 0 && Since(AnimTick) > static_cast<uint32_t>(FrameInterval)) {
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
    AnimTick = FrameNow;
  }
  if (Since(LightTick) > 150) {
    // LightFrameMax is the last frame, whereas FrameCount above is a number of frames, hence >
    // here and >= there.
    LightFrame = static_cast<uint8_t>(LightFrame + 1 > LightFrameMax ? 0 : LightFrame + 1);
    LightTick = FrameNow;
  }
}

int32_t TMir_Boat::Draw(int32_t viewX, int32_t viewY) {
  // The action is returned even when nothing is drawn: 1 under way, 2 idle or sinking, 0 for any
  // other state.
  const int32_t action = State == Moving ? 1 : (State == Idle || State == Sinking ? 2 : 0);
  if (InFort != 0 || GameScene == nullptr || GameScene->SceneKind != 0) return action;
  // Kinds 7 and 8 take the sprite engine's mode 10 where it has one; the
  // plain draw stands for both until the engine grows that mode.
  DrawShipSprite(SpriteId, Frame, Direction, action, X - viewX, Y - viewY, this);
  if (LightsOn() && State != Sinking) MergeLights(viewX, viewY);
  return action;
}

void TMir_Boat::MergeLights(int32_t viewX, int32_t viewY) {
  MergeLightPicture(HullKind, LightFrame, X - viewX - LightOffsetX, Y - viewY - LightOffsetY);
}

void TMir_Boat::DrawName(int32_t viewX, int32_t viewY) {
  DrawShipName(Name, X - viewX, Y - viewY, Side >= 2 ? 0xFC00 : 0xFFFF);
}

void TMir_Boat::Click() {
  if (SeaShips == nullptr || HullKind == 8) return;
  if (CurrentMap() == 9857 && ControlBar != nullptr && ControlBar->SeaBaseFlag2 != 0) return;
  if (SeaShips->SeaFlag == 0 || Id != SeaShips->CurrentShip) return;
  // The test is skipped for the character whose id the ship carries. Anyone else who holds a post
  // gets the notice and stays off the deck.
  if (Id != OwnCharacterId() && ShipPanel != nullptr && ShipPanel->IsAtPost(OwnCharacterId())) {
    ShowShipNotice("你不是待命人员，无法到甲板上");
    return;
  }
  SeaShips->EnterDeck();
}

void TMir_Boat::SteerToward(int32_t tx, int32_t ty) {
  if (InFort != 0) return;
  // DestX and DestY are read here but not written: this method asks the server for a course, and a
  // repeated target is recognised by comparing it with the destination held now.
  PrevDestX = DestX;
  PrevDestY = DestY;
  if (State != Moving) Frame = 0;
  State = Moving;
  const int32_t c = DirectionToward(X, Y, tx, ty);
  if (SeaShips == nullptr || Id != SeaShips->CurrentShip) return;
  if (tx == PrevDestX && ty == PrevDestY) return;
  const int32_t d = HeadingDegrees(c, X, ty, tx, Y);
  // Course changes of two degrees or less are not sent. With heading 90, a new course of 92 is
  // dropped and 93 goes out.
  if (std::abs(Heading - d) <= 2) return;
  Heading = static_cast<int16_t>(d);
  if (GameSender != nullptr)
    GameSender->SendShipCommand(16, WordToBytes(static_cast<uint16_t>(d)) + WordToBytes(static_cast<uint16_t>(tx)) +
                                        WordToBytes(static_cast<uint16_t>(ty)) + std::string(1, static_cast<char>(c)));
  if (ShipPanel != nullptr) ShipPanel->SetAnchorDown();
}

void TMir_Boat::ReportContact(int32_t x, int32_t y) {
  if (HullKind != 8 || SeaShips == nullptr) return;
  // The contact box is not symmetric: it reaches 60 to each side, 40 up and 50 down. Around (1000,
  // 2000) it spans 940 to 1060 and 1960 to 2050.
  const Rect near{x - 60, y - 40, x + 60, y + 50};
  auto send = [this](int32_t rx, int32_t ry) {
    if (GameSender != nullptr)
      GameSender->SendServiceRequest69(WordToBytes(static_cast<uint16_t>(rx)) + WordToBytes(static_cast<uint16_t>(ry)));
    // Set even when there is no sender. Update calls this method only while the flag is 0, so a
    // contact is reported once until the flag is cleared.
    ContactReported = 1;
  };
  // The sea-zone mark's region and the facilities' regions belong to the
  // sea-zone facilities; the ship contacts are tested here.
  const bool sidesOnly = CurrentMap() == 9857 && ControlBar != nullptr && ControlBar->SeaBaseFlag2 != 0;
  for (int32_t i = 0; i < SeaShips->ShipHighWater; ++i) {
    const TMir_Boat* s = SeaShips->ShipAt(i);
    if (s == nullptr || s == this || s->Id == SeaShips->CurrentShip) continue;
    if (sidesOnly && s->Side == Side) continue;
    // The first match ends the search. A ship contact sends this ship's own position, an NPC
    // contact the position of the NPC ship; player ships are tested first.
    if (near.Contains(s->X, s->Y)) return send(X, Y);
  }
  for (int32_t i = 0; i < SeaShips->NpcHighWater; ++i) {
    const TMir_NpcBoat* n = SeaShips->NpcShipAt(i);
    if (n != nullptr && near.Contains(n->X, n->Y)) return send(n->X, n->Y);
  }
}

void TMir_Boat::UpdateSeaGates() {
  if (SeaShips == nullptr) return;
  static constexpr RegionPoint kGate1[] = {{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}};
  static constexpr RegionPoint kGate2[] = {{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}};
  bool gate1 = false, gate2 = false;
  // Any ship inside a gate's polygon holds that gate open, whatever its side. The scan stops early
  // once both gates are known to be open.
  for (int32_t i = 0; i < SeaShips->ShipHighWater && !(gate1 && gate2); ++i) {
    const TMir_Boat* s = SeaShips->ShipAt(i);
    if (s == nullptr) continue;
    gate1 = gate1 || PolygonContains(kGate1, s->X, s->Y);
    gate2 = gate2 || PolygonContains(kGate2, s->X, s->Y);
  }
  if (ControlBar == nullptr || ControlBar->SeaHeadquartersFlag == 0) return;
  for (uint32_t i = 0; i < SeaShips->FacilityCount && i < SeaShips->Facilities.size(); ++i) {
    Tqel_SeaZoneEqu* f = SeaShips->Facilities[i].get();
    if (f == nullptr) continue;
    bool open = false;
    // Gates are recognised by their X coordinate alone; other facilities are left as they are. A
    // gate closes again on the first update that finds no ship in its polygon.
    if (f->X == 5344)
      open = gate1;
    else if (f->X == 4816)
      open = gate2;
    else
      continue;
    f->SpriteId = SeaGatePicture(f->SpriteId, open);
  }
}

// Swaps between the closed and open pictures of a gate, 41195 with 41196 and 41197 with 41198. Any
// other picture, or one already in the wanted state, comes back unchanged, so calling this on
// every update does no harm.
int32_t SeaGatePicture(int32_t picture, bool open) {
  if (open) {
    if (picture == 41195) return 41196;
    if (picture == 41197) return 41198;
  } else {
    if (picture == 41196) return 41195;
    if (picture == 41198) return 41197;
  }
  return picture;
}

// ---- TMir_NpcBoat ------------------------------------------------------------

TMir_NpcBoat::TMir_NpcBoat(uint8_t kind) {
  // Narrower than for player ships: only the first six hull rows serve NPC ships.
  if (kind < 1 || kind > 6) throw RangeError("NPC ship kind " + std::to_string(kind));
  const HullRow& h = kHulls[kind - 1];
  HullKind = kind;
  SpriteId = h.Sprite;
  FrameInterval = h.Interval;
  LightOffsetX = h.OffX;
  LightOffsetY = h.OffY;
  LightWidth = h.W;
  LightHeight = h.H;
  if (MenuPicCache != nullptr) FlagPicture = MenuPicCache->IndexOfPic("seaf78");
}

void TMir_NpcBoat::BowPoint(int32_t& bx, int32_t& by) const {
  int32_t dx = 0, dy = 0;
  TMir_Boat::BowOffset(HullKind, Direction, dx, dy);
  bx = X + dx;
  by = Y + dy;
}

bool TMir_NpcBoat::ControlledHere() const {
  const int32_t own = OwnCharacterId();
  // Decides whether this client directs the ship. Testing for 0 keeps a ship without a target from
  // being directed while no own character is known.
  return own != 0 && Target == own;
}

Rect TMir_NpcBoat::ClipCell(const Rect& cell) {
  // Clamps each edge to the last map pixel. A cell wholly outside the map shrinks to no width or
  // height, which PickDestination handles.
  return Rect{std::clamp(cell.left, 0, kMapWidth - 1), std::clamp(cell.top, 0, kMapHeight - 1),
              std::clamp(cell.right, 0, kMapWidth - 1), std::clamp(cell.bottom, 0, kMapHeight - 1)};
}

void TMir_NpcBoat::BuildWanderCells() {
  const int32_t l = HomeArea.left, t = HomeArea.top;
  // Splits the home area into a 4 by 4 grid and keeps the outer twelve cells: 1 to 4 along the
  // top, 5 and 6, then 7 and 8, at the left and right sides, 9 to 12 along the bottom. Division
  // drops the remainder, so a width of 403 gives columns of 100 and leaves 3 pixels unused on the
  // right.
  const int32_t gw = HomeArea.Width() / 4, gh = HomeArea.Height() / 4;
  for (int32_t i = 0; i < 4; ++i) {
    WanderCells[static_cast<size_t>(i)] = Rect{l + gw * i, t, l + gw * (i + 1), t + gh};
    WanderCells[static_cast<size_t>(8 + i)] = Rect{l + gw * i, t + 3 * gh, l + gw * (i + 1), t + 4 * gh};
  }
  WanderCells[4] = Rect{l, t + gh, l + gw, t + 2 * gh};
  WanderCells[5] = Rect{l + 3 * gw, t + gh, l + 4 * gw, t + 2 * gh};
  WanderCells[6] = Rect{l, t + 2 * gh, l + gw, t + 3 * gh};
  WanderCells[7] = Rect{l + 3 * gw, t + 2 * gh, l + 4 * gw, t + 3 * gh};
  for (Rect& c : WanderCells) c = ClipCell(c);
}

bool TMir_NpcBoat::PickDestination(int32_t& x, int32_t& y) {
  if (Chase != 0) {
    if (SeaShips == nullptr) return false;
    int32_t tx = 0, ty = 0;
    if (!SeaShips->ShipPosition(Target, tx, ty)) return false;
    // When the target is less than 100 away on both axes, the ship aims 100 beyond it instead of
    // at it: from X 500 with the target at 540 it heads for 640.
    if (std::abs(tx - X) < 100 && std::abs(ty - Y) < 100) {
      x = tx >= X ? tx + 100 : tx - 100;
      y = ty < Y ? ty - 100 : ty + 100;
    } else {
      x = tx;
      y = ty;
    }
    return true;
  }
  const uint32_t r = RandomBelow(5);
  // A ship that has no valid cell yet is treated as being in cell 12.
  const uint8_t cell = CurrentCell >= 1 && CurrentCell <= 12 ? CurrentCell : 12;
  const uint8_t next = WanderSuccessors[cell - 1][r];
  const Rect& c = WanderCells[next - 1];
  auto inside = [](int32_t lo, int32_t hi) -> int32_t {
    if (hi - lo < 2) return 0;
    // Picks a point strictly between the edges: 100 and 200 give 101 to 199. A gap under 2 has no
    // such point and would ask for a random number below zero or one, so it returns 0 earlier.
    return lo + 1 + static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(hi - lo - 1)));
  };
  x = inside(c.left, c.right);
  y = inside(c.top, c.bottom);
  CurrentCell = next;
  WanderTick = FrameNow;
  return true;
}

void TMir_NpcBoat::MoveTo(int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
  StartX = X;
  StartY = Y;
  State = TMir_Boat::Moving;
  const int32_t c = DirectionToward(X, Y, x, y);
  // HeadingDegrees takes the target's Y before its X, so the swapped look of these arguments is
  // right.
  Heading = static_cast<int16_t>(TMir_Boat::HeadingDegrees(c, X, y, x, Y));
  if (GameSender != nullptr)
    GameSender->SendShipCommand(60, IntToBytes(static_cast<uint32_t>(Id)) +
                                        WordToBytes(static_cast<uint16_t>(Heading)) +
                                        WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)) +
                                        std::string(1, static_cast<char>(c)));
}

void TMir_NpcBoat::ScanTargets() {
  if (SeaShips != nullptr) {
    int32_t tx = 0, ty = 0;
    // Slot 0 is kept for the Target ship, given to every gun. Slots 1 and 2 take the first two
    // other ships found inside the patrol area, which is why found is raised before it is used as
    // an index.
    if (SeaShips->ShipPosition(Target, tx, ty))
      for (size_t g = 0; g < Guns && g < 3; ++g) {
        GunTargetX[0][g] = tx;
        GunTargetY[0][g] = ty;
      }
    size_t found = 0;
    for (int32_t i = 0; i < SeaShips->ShipHighWater && found < 2; ++i) {
      const TMir_Boat* s = SeaShips->ShipAt(i);
      if (s == nullptr || s->Id == Target || !PatrolArea.Contains(s->X, s->Y)) continue;
      ++found;
      for (size_t g = 0; g < Guns && g < 3; ++g) {
        GunTargetX[found][g] = s->X;
        GunTargetY[found][g] = s->Y;
      }
    }
  }
  // Starts a new volley at gun 1; Update then fires one gun per step until VolleyDone is set.
  VolleyGun = 1;
  VolleyDone = 0;
  ScanTick = FrameNow;
}

void TMir_NpcBoat::FireVolleyStep() {
  const size_t g = static_cast<size_t>(VolleyGun) - 1;
  for (size_t slot = 0; slot < 3; ++slot) {
    // The target arrays have room for three guns, so higher gun numbers fire nothing but still
    // count towards the end of the volley.
    if (VolleyGun > Guns || g >= 3) break;
    int32_t& x = GunTargetX[slot][g];
    int32_t& y = GunTargetY[slot][g];
    // A pair of zeros marks an empty slot.
    if (x == 0 && y == 0) continue;
    const int32_t e = ChooseElevation(x, y);
    if (e == -1) continue;
    if (GameSender != nullptr)
      GameSender->SendShipCommand(62, IntToBytes(static_cast<uint32_t>(Id)) + WordToBytes(static_cast<uint16_t>(x)) +
                                          WordToBytes(static_cast<uint16_t>(y)) +
                                          std::string(1, static_cast<char>(e)) + std::string(1, 3));
    // Clears the slot so this gun does not fire at the same scan result again. When no elevation
    // fits, the slot is left as it is.
    x = y = 0;
  }
  ++VolleyGun;
  if (VolleyGun > Guns) VolleyDone = 1;
  FireTick = FrameNow;
}

int32_t TMir_NpcBoat::ChooseElevation(int32_t tx, int32_t ty) const {
  // Eight of the ten entries keep the fitting elevation, one lowers it by 10 and one raises it by
  // 10, so some shots fall off the mark.
  static constexpr char kModes[] = "1131112111";
  const char mode = kModes[RandomBelow(10)];
  const double dx = static_cast<double>(tx) - X, dy = static_cast<double>(ty) - Y;
  const int64_t dist = std::llrint(std::sqrt(dx * dx + dy * dy));
  const auto& row = ElevationRanges[static_cast<size_t>(DirectionToward(X, Y, tx, ty))];
  for (size_t k = 0; k < 30; ++k) {
    // In direction 0 a distance of 100 fits entry 7 (100 to 108) and gives 22 degrees; mode 3
    // makes it 32, and mode 2 makes it 12, clamped to 15. A distance outside the row gives -1,
    // meaning no shot.
    if (row[k] <= dist && dist < row[k + 1]) {
      int32_t i = 15 + static_cast<int32_t>(k);
      if (mode == '2') i -= 10;
      if (mode == '3') i += 10;
      return std::clamp(i, 15, 85);
    }
  }
  return -1;
}

void TMir_NpcBoat::Update() {
  // Holds for this call only: it is set again when a step made in this update meets a blocked
  // cell.
  Blocked = 0;
  if (State == TMir_Boat::Moving && Since(MoveTick) >= 100) {
    X = Stepped(X, VelX);
    Y = Stepped(Y, VelY);
    MoveTick += 100;
    if (X < 0 || Y < 0) {
      X = std::max(X, 0);
      Y = std::max(Y, 0);
      State = TMir_Boat::Idle;
    }
    int32_t bx = 0, by = 0;
    BowPoint(bx, by);
    if (InMap(bx, by) && (IsSeaAt(bx, by) || IsSeaAt(X, Y))) {
      VelX = VelY = 0;
      Blocked = 1;
    }
  }
  if (State == TMir_Boat::Moving && Since(WanderTick) > 4000 && ControlledHere()) {
    if (Blocked != 0) {
      const int32_t home = SeaShips != nullptr ? SeaShips->SerShips.IndexOf(Id) : -1;
      if (home >= 0) {
        const int32_t hx = SeaShips->SerShips.HomeX(home), hy = SeaShips->SerShips.HomeY(home);
        // The order goes out only if both home coordinates differ from the current destination, so
        // a ship already heading home is not ordered there again.
        if (hx != DestX && hy != DestY) {
          MoveTo(hx, hy);
          WanderTick = FrameNow;
        }
      }
    } else if (!(HomeArea.Contains(X, Y) && (VelX != 0 || VelY != 0))) {
      // Reached when the ship has left its home area or has no velocity; one under way inside the
      // area keeps its course. If no destination can be found it turns idle, and this block does
      // not run for it again until something sets it moving.
      int32_t x = 0, y = 0;
      if (PickDestination(x, y)) {
        MoveTo(x, y);
        WanderTick = FrameNow;
      } else {
        State = TMir_Boat::Idle;
      }
    }
  }
  if (State == TMir_Boat::Sinking) return;
  if (FrameInterval != 0 && Since(AnimTick) > static_cast<uint32_t>(FrameInterval)) {
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
    AnimTick = FrameNow;
  }
  if (ControlledHere()) {
    // Targets are renewed every 8 seconds and guns fire at least a second apart, so a volley of
    // three guns normally ends well before the next scan.
    if (Since(ScanTick) >= 8000) ScanTargets();
    if (VolleyDone == 0 && Since(FireTick) >= 1000) FireVolleyStep();
  }
  if (Since(LightTick) > 150) {
    LightFrame = static_cast<uint8_t>(LightFrame + 1 > LightFrameMax ? 0 : LightFrame + 1);
    LightTick = FrameNow;
  }
}

int32_t TMir_NpcBoat::Draw(int32_t viewX, int32_t viewY) {
  const int32_t action =
      State == TMir_Boat::Moving ? 1 : (State == TMir_Boat::Idle || State == TMir_Boat::Sinking ? 2 : 0);
  // The removal flag is raised here and not in Update, so it depends on the ship being drawn. For
  // its first four seconds a sinking ship is still drawn, without lights.
  if (State == TMir_Boat::Sinking && Since(SinkingTick) > 4000) {
    RemoveFlag = 1;
    return action;
  }
  if (GameScene == nullptr || GameScene->SceneKind != 0) return action;
  DrawShipSprite(SpriteId, Frame, Direction, action, X - viewX, Y - viewY, this);
  if (LightsOn() && State != TMir_Boat::Sinking)
    MergeLightPicture(HullKind, LightFrame, X - viewX - LightOffsetX, Y - viewY - LightOffsetY);
  return action;
}

void TMir_NpcBoat::DrawName(int32_t viewX, int32_t viewY) {
  if (MenuPicCache != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr && FlagPicture >= 0)
    MenuPicCache->DrawPicToPic(FlagPicture, *FramePic, X - viewX - 14, Y - viewY - 120, true);
  DrawShipName(Name, X - viewX, Y - viewY, 0xFFFF);
}
