#include "chars/gk_man.h"

#include <cstddef>

Tgk_ManManager* MapCharacters = nullptr;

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

Tgk_Man* Tgk_ManManager::GetByIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= men_.size()) return nullptr;
  return &men_[static_cast<size_t>(index)];
}
