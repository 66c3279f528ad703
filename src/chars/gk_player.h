// The roster of players the client knows about, looked up by name or id.
// Grown as the character features are built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tgk_Player {
 public:
  Tgk_Player() = default;
  Tgk_Player(int32_t id, std::string name) : Id(id), Name(std::move(name)) {}
  int32_t Id = 0;  // the character id
  std::string Name;  // GBK
  const std::string& GetName() const { return Name; }
  // The player's faction and organisation (0 none).
  int32_t FactionId = 0;
  int32_t OrgId = 0;
};

class Tgk_Man;

class Tgk_PlayerManager {
 public:
  std::vector<Tgk_Player> Players;
  // The own character's entry of the map roster (set by the world set-up).
  Tgk_Man* OwnCharacter = nullptr;

  // The index of the player with that name, compared without regard to the
  // case of ASCII letters; -1 when absent.
  int IndexOfName(const std::string& name) const;
  // The index of the player with that id; -1 when absent.
  int IndexOfId(int32_t id) const;
  // Null outside 0..count-1.
  const Tgk_Player* GetByIndex(int index) const;
};

// The known players; null outside the game.
extern Tgk_PlayerManager* PlayerRoster;
