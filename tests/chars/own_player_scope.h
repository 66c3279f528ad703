// An own character with its player record, for role rules that read or
// write the ids kept there.
#pragma once

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"

struct OwnPlayerScope {
  OwnPlayerScope() {
    PlayerRoster = &players;
    MapCharacters = &men;
    men.AddMan(7);
  }
  ~OwnPlayerScope() {
    MapCharacters = nullptr;
    PlayerRoster = nullptr;
  }
  OwnPlayerScope(const OwnPlayerScope&) = delete;
  OwnPlayerScope& operator=(const OwnPlayerScope&) = delete;
  Tgk_Player& Player() { return *men.OwnMan->Player(); }
  Tgk_Man& Own() { return *men.OwnMan; }
  Tgk_PlayerManager players;
  Tgk_ManManager men;
};
