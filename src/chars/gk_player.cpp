#include "chars/gk_player.h"

Tgk_PlayerManager* PlayerRoster = nullptr;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

int Tgk_PlayerManager::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < Players.size(); ++i)
    if (SameName(Players[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int Tgk_PlayerManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < Players.size(); ++i)
    if (Players[i].Id == id) return static_cast<int>(i);
  return -1;
}

const Tgk_Player* Tgk_PlayerManager::GetByIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Players.size()) return nullptr;
  return &Players[index];
}
