// The race on the race map: the own character's next checkpoint as an
// animated marker, and the seven runners at the start line.
#include <string>

#include "chars/gk_role.h"
#include "chars/man_effect_draw.h"
#include "net/race_course_table.h"
#include "res/frame_now.h"

namespace {

// Draws two things for the race: the next checkpoint as an animated marker, and a row of runners
// at the start. LoadRaceMarkers fills the pictures and resets frames, tick and checkpoint, and
// DrawRaceMarker draws from that state. DrawRaceStart works only until the checkpoint passes 1,
// and moves the runners by an offset it advances itself.
constexpr const char* kRaceArchive = "pic\\Aspect.mrg";
constexpr uint32_t kMarkerStepMs = 100;
constexpr int32_t kSpriteRunner = 100000000;
constexpr uint8_t kStartRunLimit = 230;

}  // namespace

void Tgk_Role::LoadRaceMarkers() {
  for (size_t i = 0; i < RacePictures.size(); ++i) {
    // Pictures already loaded are kept, so a repeated call only retries the empty places and
    // resets the animation and checkpoint.
    if (RacePictures[i] != nullptr) continue;
    RacePictures[i] = LoadEffectPicture(kRaceArchive, "Aspect_" + std::to_string(i));
    if (RacePictures[i] != nullptr) {
      RacePictures[i]->SetColorKey(0);
      RacePictures[i]->SetTransparent(1);
    }
  }
  RaceFrameA = RaceFrameB = 0;
  RaceCheckpoint = 1;
  RaceFrameTick = FrameNow;
}

void Tgk_Role::DrawRaceMarker(int32_t viewX, int32_t viewY) {
  const uint32_t now = FrameNow;
  if (now - RaceFrameTick > kMarkerStepMs) {
    // Both counters step together even if no marker is drawn below: A runs 0 to 3, B alternates 0
    // and 1.
    RaceFrameA = static_cast<uint8_t>(RaceFrameA >= 3 ? 0 : RaceFrameA + 1);
    RaceFrameB = static_cast<uint8_t>(RaceFrameB >= 1 ? 0 : RaceFrameB + 1);
    RaceFrameTick = now;
  }
  if (RaceRoute < 1 || RaceRoute > RaceCourseTable::Courses || RaceCheckpoint < 1 ||
      RaceCheckpoint > RaceCourseTable::Points)
    return;
  const RacePoint& point = RaceCourses.At(RaceRoute, RaceCheckpoint);
  if (point.Kind >= RacePictures.size()) return;
  const int64_t x = point.X, y = point.Y;
  // The sums are made in 64 bits so that a large view position cannot overflow.
  if (x < viewX || x > static_cast<int64_t>(viewX) + 800 || y < viewY || y > static_cast<int64_t>(viewY) + 540) return;
  const Tgk_Mem8bit* pic = RacePictures[point.Kind].get();
  if (pic == nullptr) return;
  // Kind 0 has two frames 162 wide, the other kinds four frames 102 wide; with RaceFrameA at 2 the
  // source spans 204 to 306.
  const Rect source = point.Kind == 0 ? Rect{162 * RaceFrameB, 0, 162 * RaceFrameB + 162, 95}
                                      : Rect{102 * RaceFrameA, 0, 102 * RaceFrameA + 102, 68};
  CharacterDraw().KeyRect(*pic, static_cast<int32_t>(x - viewX), static_cast<int32_t>(y - viewY), source);
}

void Tgk_Role::DrawRaceStart(int32_t viewX, int32_t viewY) {
  if (RaceCheckpoint > 1) return;
  const bool running = RaceRunning == 1;
  // Runners stand while shown and not yet running; once running they are drawn until the offset
  // passes 230.
  if (!(RaceShown == 1 && RaceRunning == 0) && !(running && RaceStartOffset <= kStartRunLimit)) return;
  for (size_t i = 0; i < RaceRunners.size(); ++i) {
    const int32_t value = RaceRunners[i].Value;
    if (value <= kSpriteRunner) continue;
    int32_t x = 7104 - viewX;
    const int32_t y = 2208 + 48 * static_cast<int32_t>(i) - viewY;
    int32_t direction = 5, action = 2;
    if (running) {
      // Runners 1, 3, 5 and 7 run off to the right, the others to the left.
      const bool right = i % 2 == 0;
      x += right ? RaceStartOffset : -RaceStartOffset;
      direction = right ? 6 : 2;
      action = 1;
    }
    CharacterDraw().Sprite(true, x, y, value - kSpriteRunner, direction, 2, action, 0, nullptr);
  }
  // The offset grows per drawn frame, not by time. The last drawn offset is at most 230, so the
  // sum is at most 250 and fits the byte.
  if (running) RaceStartOffset = static_cast<uint8_t>(RaceStartOffset + 20);
}
