#include "chars/gk_man.h"

#include <cstddef>
#include <cstdlib>

Tgk_ManManager* MapCharacters = nullptr;

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/frame_now.h"

namespace {
uint32_t Le(const std::string& r, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + i])) << (8 * i);
  return v;
}
}  // namespace

void Tgk_Man::LoadFromRecord(const std::string& record) {
  if (record.size() < RecordSize) throw RangeError("character record shorter than 50 bytes");
  const size_t nameLength = static_cast<uint8_t>(record[5]);
  if (nameLength > 16) throw RangeError("character name longer than its field");
  Id = static_cast<int32_t>(Le(record, 1, 4));
  Name = record.substr(6, nameLength);
  MapNumber = static_cast<uint16_t>(Le(record, 39, 2));
  X = static_cast<int32_t>(Le(record, 43, 2));
  Y = static_cast<int32_t>(Le(record, 47, 2));
  Direction = 4;
}

Tgk_Man& Tgk_ManManager::AddMan(int32_t id) {
  for (auto& m : men_)
    if (m.Id == id) return m;
  if (men_.size() == 1 && men_[0].Id == 0) {
    men_[0].Id = id;
    return men_[0];
  }
  men_.emplace_back();
  men_.back().Id = id;
  return men_.back();
}

int Tgk_ManManager::IndexOf(int32_t id) const {
  for (size_t i = 0; i < men_.size(); ++i)
    if (men_[i].Id == id) return static_cast<int>(i);
  return -1;
}

Tgk_Man* Tgk_ManManager::GetByIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= men_.size()) return nullptr;
  return &men_[static_cast<size_t>(index)];
}

void Tgk_Man::PlaceAt(int32_t x, int32_t y, uint8_t direction) {
  X = TargetX = x;
  Y = TargetY = y;
  Direction = static_cast<uint8_t>(direction & 7);
  Action = 0;
  MoveStart = FrameNow;
}

void DirectionStep(uint8_t direction, int32_t& dx, int32_t& dy) {
  static constexpr int32_t kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static constexpr int32_t kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  dx = kDx[direction & 7];
  dy = kDy[direction & 7];
}

void Tgk_ManManager::KeepHorse(uint8_t roleRiding) {
  const Tgk_Man& own = men_[0];
  HorseKept.Kept = true;
  HorseKept.Kind = own.HorseKind;
  // Cut to 10 bytes without splitting a double-byte character.
  size_t n = 0;
  while (n < own.HorseName.size()) {
    const size_t step = static_cast<uint8_t>(own.HorseName[n]) >= 0x80 ? 2 : 1;
    if (n + step > 10 || n + step > own.HorseName.size()) break;
    n += step;
  }
  HorseKept.Name = own.HorseName.substr(0, n);
  HorseKept.Value16 = own.HorseValue16;
  HorseKept.Value32 = own.HorseValue32;
  HorseKept.MountByte = roleRiding;
  HorseKept.Riding = own.Riding;
}

void Tgk_ManManager::ResetOwnCharacter(int32_t x, int32_t y) {
  Tgk_Man& own = men_[0];
  if (OwnRole != nullptr && OwnRole->Id != 0) own.Id = OwnRole->Id;
  own.X = own.TargetX = x;
  own.Y = own.TargetY = y;
  own.Action = 0;
  own.MoveStart = FrameNow;
  own.TimedEffectPic.clear();
  own.TimedEffectUntil = 0;
}

int Tgk_ManManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < men_.size(); ++i)
    if (men_[i].Id == id) return static_cast<int>(i);
  return -1;
}

std::vector<int32_t> Tgk_ManManager::CollectNearbyIds(int32_t sceneKind) const {
  constexpr size_t kMaxNearby = 250;
  const bool viewOnly = sceneKind == 2 || sceneKind == 3 || sceneKind == 5;
  const Tgk_Man& own = men_[0];
  std::vector<int32_t> ids;
  for (size_t i = 1; i < men_.size() && ids.size() < kMaxNearby; ++i) {
    const Tgk_Man& m = men_[i];
    if (viewOnly && (std::abs(m.GetX() - own.GetX()) > 400 || std::abs(m.GetY() - own.GetY()) > 300)) continue;
    ids.push_back(m.Id);
  }
  return ids;
}

void Tgk_ManManager::StartTimedEffect(int32_t id, uint32_t now) {
  Tgk_Man* m = GetByIndex(IndexOfId(id));
  if (m == nullptr) return;
  m->TimedEffectPic = "199";
  m->TimedEffectUntil = now + TimedEffectMs;
}

bool Tgk_ManManager::FindFreeSpotAround(int32_t x, int32_t y, int32_t distance, uint8_t direction,
                                        const std::function<bool(int32_t, int32_t)>& isFree, int32_t& outX,
                                        int32_t& outY) {
  static constexpr int kTurn[8] = {0, 1, -1, 2, -2, 3, -3, 4};
  for (int turn : kTurn) {
    int32_t dx = 0, dy = 0;
    DirectionStep(static_cast<uint8_t>((direction + 8 + turn) & 7), dx, dy);
    const int32_t px = x + dx * distance;
    const int32_t py = y + dy * distance;
    if (isFree && isFree(px, py)) {
      outX = px;
      outY = py;
      return true;
    }
  }
  return false;
}

std::vector<int32_t> Tgk_ManManager::CollectNearbyIds(int32_t left, int32_t top, int32_t width, int32_t height,
                                                      size_t max) const {
  std::vector<int32_t> ids;
  for (size_t i = 1; i < men_.size() && ids.size() < max; ++i) {
    const Tgk_Man& m = men_[i];
    if (m.X >= left && m.X < left + width && m.Y >= top && m.Y < top + height) ids.push_back(m.Id);
  }
  return ids;
}
