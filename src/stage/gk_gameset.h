// The per-character settings. Grown as the settings are built.
#pragma once

#include <string>
#include <vector>

class Tgk_GameSet {
 public:
  // The friend list: names and their marks, kept in step (entry i of one
  // belongs to entry i of the other).
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;
};

// The mark of a friend chosen for the friends chat.
extern const char* const FriendChatMark;

// The settings of the character in play; null outside the game.
extern Tgk_GameSet* GameSettings;
