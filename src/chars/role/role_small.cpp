// Small operations of the own role that other subsystems call.
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "ui/gk_cursor.h"

// Gives other subsystems clamped additions, counts over the role's lists, the answers to two
// offers and the end of a special move. The additions stop at 0 below but throw above the type's
// limit, before the field is written. Both answers share one message head and are queued on
// GameLink, or dropped when there is none.
void Tgk_Role::AddClampedInt(int32_t& field, int64_t delta) {
  const int64_t sum = int64_t{field} + delta;
  if (sum > INT32_MAX) throw RangeError("value out of range");
  field = sum < 0 ? 0 : static_cast<int32_t>(sum);
}

void Tgk_Role::AddClampedWord(uint16_t& field, int64_t delta) {
  const int64_t sum = int64_t{field} + delta;
  if (sum > 65535) throw RangeError("value out of range");
  field = sum < 0 ? 0 : static_cast<uint16_t>(sum);
}

int32_t Tgk_Role::CountApprentices() const {
  int32_t n = 0;
  for (const Apprentice& a : ApprenticeList)
    if (a.Id != 0) ++n;
  return n;
}

bool Tgk_Role::IsSuitComplete(int set) const {
  static constexpr uint16_t kSets[2][7] = {{20056, 22065, 23042, 24039, 25054, 26069, 27133},
                                           {20083, 22092, 23044, 24041, 25081, 26096, 27170}};
  // The set number picks the row as set - 1, so anything but 1 or 2 must be turned away before the
  // table is read.
  if (set != 1 && set != 2) return false;
  int pieces = 0;
  for (const WornItemSlot& w : WornSlots)
    for (uint16_t id : kSets[set - 1])
      if (w.ItemId == id) ++pieces;
  return pieces >= 7;
}

int32_t Tgk_Role::SumCommonSkillLevels() const {
  int32_t sum = 0;
  for (const CommonSkillEntry& e : CommonSkills) sum += e.Level;
  return sum;
}

namespace {

std::string AnswerHead(uint8_t subCode, int32_t id, bool ok) {
  std::string m{static_cast<char>(155), static_cast<char>(subCode)};
  // The id goes out low byte first: 258 becomes 2, 1, 0, 0. With the two leading bytes and the
  // answer byte, 1 for yes and 2 for no, the head is 7 bytes.
  for (int i = 0; i < 4; ++i) m += static_cast<char>(static_cast<uint32_t>(id) >> (8 * i));
  m += static_cast<char>(ok ? 1 : 2);
  return m;
}

}  // namespace

void Tgk_Role::AnswerRingOffer(void* /*context*/, bool ok, int32_t value) {
  // The ring is read from the cursor when the answer is given, so a cursor that no longer holds
  // one of the two rings sends nothing.
  const uint16_t ring = GameCursor != nullptr ? GameCursor->PendingItem : 0;
  if ((ring != 23045 && ring != 23046) || GameLink == nullptr) return;
  std::string m = AnswerHead(52, value, ok);
  m += static_cast<char>(ring & 0xFF);
  m += static_cast<char>(ring >> 8);
  GameLink->QueueMessage(m);
}

void Tgk_Role::AnswerSummons(void* /*context*/, bool ok, int32_t value) {
  if (GameLink != nullptr) GameLink->QueueMessage(AnswerHead(54, value, ok));
}

void Tgk_Role::StepSpecialMove(Tgk_Man& man) {
  if (man.Action != 5 || man.Teleport.Active != 0) return;
  // Y must be restored before it is copied below; start and target then equal the position,
  // leaving no way to walk.
  man.Y = man.SavedY;
  man.ShownOnMap = 1;
  man.TargetX = man.MoveStartX = man.X;
  man.TargetY = man.MoveStartY = man.Y;
  man.Stand();
}
