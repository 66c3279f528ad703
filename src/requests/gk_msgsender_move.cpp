// Movement, scene and group requests.
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "net/key_schedule.h"
#include "net/race_course_table.h"
#include "net/request_fields.h"
#include "platform/clock.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

using namespace request_fields;
using sender_helpers::Notice;
using sender_helpers::RequireKey;

namespace {

// Builds the messages for walking, placing, entering scenes and moving as a group, and remembers
// enough between calls to drop repeats. SendWalk and SendPosition share two pairs of fields:
// LastTargetX and LastTargetY stop a repeated target, LastWalkX and LastWalkY are where the next
// walk distance starts. On RaceMap, SendWalk hands over to RaceWalk, which also tests the own
// character against the current course point. The methods that enter a scene call RequireKey
// first, then draw one serial and use it in both the message and its Guard.
uint16_t W(int32_t v) { return static_cast<uint16_t>(v); }

Tgk_Man& Own() {
  if (!MapCharacters) throw RangeError("no own character");
  return MapCharacters->OwnCharacter();
}

// The walk distance: integer square root of the squared distance in signed
// 32-bit arithmetic; anything that leaves that range gives FarDistance.
uint16_t WalkDistance(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  const int64_t dx = static_cast<int64_t>(fromX) - toX;
  const int64_t dy = static_cast<int64_t>(fromY) - toY;
  // Two 32-bit coordinates can lie up to 4294967295 apart, and the square of that overflows even
  // 64 bits. Differences that pass this test square to at most 2 to the power 62.
  if (dx > INT32_MAX || dx < INT32_MIN || dy > INT32_MAX || dy < INT32_MIN) return Tgk_MsgSender::FarDistance;
  const int64_t sx = dx * dx, sy = dy * dy;
  // The largest single difference that passes is 46340, whose square is 2147395600; 46341 already
  // gives FarDistance.
  if (sx > INT32_MAX || sy > INT32_MAX || sx + sy > INT32_MAX) return Tgk_MsgSender::FarDistance;
  // The floating-point root is only a first guess. The two loops move it to the exact floor, so a
  // squared distance of 25 gives 5 and one of 24 gives 4.
  int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(sx + sy)));
  while (r * r > sx + sy) --r;
  while ((r + 1) * (r + 1) <= sx + sy) ++r;
  return r > 65535 ? Tgk_MsgSender::FarDistance : static_cast<uint16_t>(r);
}

std::string RaceWalkMessage(int32_t curX, int32_t curY, int32_t tgtX, int32_t tgtY) {
  return Byte(155) + Byte(45) + Tgk_MsgSender::WordToBytes(W(curX)) + Tgk_MsgSender::WordToBytes(W(curY)) +
         Tgk_MsgSender::WordToBytes(W(tgtX)) + Tgk_MsgSender::WordToBytes(W(tgtY));
}

}  // namespace

// Returns false without queueing when the target equals the last one. Otherwise the last position,
// last target and count are updated before anything is queued, so asking again for the same target
// is dropped whatever Queue answered.
bool Tgk_MsgSender::SendWalk(int32_t curX, int32_t curY, int32_t tgtX, int32_t tgtY) {
  if (tgtX == LastTargetX && tgtY == LastTargetY) return false;
  const Tgk_Man& own = Own();
  const int32_t ownX = own.GetX(), ownY = own.GetY();
  // The distance is what the own character covered since the previous walk request, not the way to
  // the new target. A LastTargetX of -1 means there is no earlier target, and the distance is 0.
  const uint16_t distance = LastTargetX == -1 ? 0 : WalkDistance(LastWalkX, LastWalkY, ownX, ownY);
  std::string m = Byte(6) + WordToBytes(W(curX)) + WordToBytes(W(curY)) + WordToBytes(W(tgtX)) +
                  WordToBytes(W(tgtY)) + WordToBytes(distance) + Guard(6, {W(tgtX), W(tgtY)});
  LastWalkX = ownX;
  LastWalkY = ownY;
  LastTargetX = tgtX;
  LastTargetY = tgtY;
  // Starting from a count of 0, the fourth walk gets an extra byte 2 at its end and the count
  // starts over.
  if (++WalkCount >= 4) {
    WalkCount = 0;
    m += Byte(2);
  }
  // On RaceMap the message built above is not queued; RaceWalk sends its own form instead.
  if (own.MapNumber != RaceMap) return Queue(m);
  RaceWalk(curX, curY, tgtX, tgtY);
  return true;
}

void Tgk_MsgSender::RaceWalk(int32_t curX, int32_t curY, int32_t tgtX, int32_t tgtY) {
  Queue(RaceWalkMessage(curX, curY, tgtX, tgtY));
  if (!OwnRole) return;
  Tgk_Role& role = *OwnRole;
  const int course = role.RaceRoute, p = role.RaceCheckpoint;
  // Course and checkpoint both count from 1 and must be in range before the table is read. Once
  // the checkpoint has moved past the last point, later calls stop here.
  if (course < 1 || course > RaceCourseTable::Courses || p < 1 || p > RaceCourseTable::Points) return;
  const RacePoint& point = RaceCourses.At(course, p);
  const Tgk_Man& own = Own();
  const int32_t ownX = own.GetX(), ownY = own.GetY();
  const int64_t x = point.X, y = point.Y;
  if (point.Kind >= 1 && point.Kind <= 12) {
    // The area is wider to the right and below than to the left and above. For a point at 500, 400
    // the own character must stand at x 420 to 682 and y 340 to 528, borders included.
    if (x - 80 <= ownX && ownX <= x + 182 && y - 60 <= ownY && ownY <= y + 128) {
      // The own position goes out first, so the checkpoint message that follows comes after a walk
      // message placing the character inside the area.
      Queue(RaceWalkMessage(ownX, ownY, tgtX, tgtY));
      Queue(Byte(155) + Byte(44) + WordToBytes(static_cast<uint16_t>(p)));
      Notice("请前往下一点");
      role.RaceCheckpoint = p + 1;
    }
  } else if (point.Kind == 0) {
    // The finish area reaches further, x 420 to 742 and y 340 to 555 for a point at 500, 400.
    // RaceFinishArmed is cleared below, so the finish is reported once per arming.
    if (x - 80 <= ownX && ownX <= x + 242 && y - 60 <= ownY && ownY <= y + 155 && role.RaceFinishArmed) {
      Queue(RaceWalkMessage(ownX, ownY, tgtX, tgtY));
      Queue(Byte(155) + Byte(43));
      role.RaceFinishArmed = false;
      Notice("已到达终点");
    }
  }
}

bool Tgk_MsgSender::SendPosition(int32_t x, int32_t y, uint8_t mode) {
  if (x == LastTargetX && y == LastTargetY) return false;
  const std::string m =
      Byte(7) + Byte(1) + WordToBytes(W(x)) + WordToBytes(W(y)) + Byte(mode) + Guard(7, {W(x), W(y)});
  if (GameStage) GameStage->ClearPendingWalk();
  // Both pairs take the new place: a SendWalk to this same point is then dropped, and the next
  // walk distance is measured from here.
  LastTargetX = LastWalkX = x;
  LastTargetY = LastWalkY = y;
  return Queue(m);
}

bool Tgk_MsgSender::SendGroupPositions(int32_t x, int32_t y, uint8_t mode, const std::vector<GroupMember>& members,
                                       int count) {
  return Queue(Byte(7) + Byte(2) + WordToBytes(W(x)) + WordToBytes(W(y)) + Byte(mode) + GroupList(members, count, 6));
}

bool Tgk_MsgSender::SendEnterSceneAlt(int32_t map, int32_t x, int32_t y, uint8_t mode) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  std::string m = Byte(8) + IntToBytes(serial) + WordToBytes(W(map)) + WordToBytes(W(x)) + WordToBytes(W(y)) +
                  Byte(mode) + Guard(8, {W(x), W(y)}, serial);
  const uint32_t now = static_cast<uint32_t>(CurrentClock().MonotonicMs());
  // Unsigned subtraction stays right when the 32-bit millisecond count wraps: a mark of 4294967290
  // and a time of 5 give 11. The extra byte goes out only when more than SceneMarkInterval has
  // passed since the last mark.
  if (now - SceneMark > SceneMarkInterval) {
    SceneMark = now;
    m += Byte(1);
  }
  return Queue(m);
}

bool Tgk_MsgSender::SendEnterScene(int32_t map, int32_t x, int32_t y, uint8_t mode) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(93) + WordToBytes(W(map)) + WordToBytes(W(x)) + WordToBytes(W(y)) + Byte(mode) +
               IntToBytes(serial) + Guard(93, {W(x), W(y)}, serial));
}

bool Tgk_MsgSender::SendGroupMove(int count, const std::vector<GroupMember>& members) {
  if (count < 1) throw RangeError("group move needs a member");
  return Queue(Byte(46) + GroupList(members, count, 6));
}

bool Tgk_MsgSender::SendGroupEnter(int32_t map, uint8_t mode, const std::vector<GroupMember>& members, int count) {
  // The list is built before the serial is drawn, so a member list that GroupList refuses does not
  // use one up.
  const std::string list = GroupList(members, count, 6);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(47) + IntToBytes(serial) + WordToBytes(W(map)) + Byte(mode) +
               Guard(47, {W(map), mode}, serial) + list);
}

bool Tgk_MsgSender::SendGroupFollow(uint8_t kind) { return Queue(Byte(18) + Byte(kind)); }

bool Tgk_MsgSender::SendActionToViewers(int64_t target, uint8_t kind, const std::vector<int32_t>& viewers,
                                        int count) {
  // The message has no field for the number of viewers; the ids simply run to its end. Entries of
  // viewers beyond count are ignored, and a count of 0 is allowed.
  if (count < 0 || count > 255 || static_cast<size_t>(count) > viewers.size())
    throw RangeError("viewer count out of range");
  std::string m = Byte(17) + IntToBytes(target) + Byte(kind);
  for (int i = 0; i < count; ++i) m += IntToBytes(viewers[i]);
  return Queue(m);
}

bool Tgk_MsgSender::SendPlaced() { return Queue(Byte(114)); }
bool Tgk_MsgSender::SendSceneNotice43() { return Queue(Byte(43)); }
bool Tgk_MsgSender::SendSceneNotice59() { return Queue(Byte(59)); }
bool Tgk_MsgSender::SendSceneNotice86() { return SendBoardChoice(1); }
bool Tgk_MsgSender::SendBoardChoice(uint8_t choice) { return Queue(Byte(86) + Byte(choice)); }
bool Tgk_MsgSender::SendSceneNotice133() { return Queue(Byte(133)); }
