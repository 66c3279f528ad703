#include "chars/gk_man.h"

#include <cstddef>

Tgk_ManManager* MapCharacters = nullptr;

#include "platform/errors.h"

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
