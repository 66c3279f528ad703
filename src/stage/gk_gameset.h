// The per-character settings object of the shell. Grown as the settings are
// built: for now the two machine classes that size the picture and glyph
// caches (set each time the drawing device and its surfaces are initialised)
// and the friend list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tgk_GameSet {
 public:
  // Main memory: 0 up to 51,201,023 bytes, 1 up to 81,921,023, 2 up to
  // 153,601,023, 3 above. Sizes the interface picture pool.
  uint8_t MemoryClass = 0;
  // Free video memory 0..2. Sizes the surface budget of the interface
  // pictures, the glyph caches and the item icon rings.
  uint8_t VideoMemoryClass = 2;

  // The friend list: names and their marks, kept in step (entry i of one
  // belongs to entry i of the other).
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;

  // MemoryClass from the installed memory that the platform reports.
  void SetMemoryClass();
  // VideoMemoryClass from the platform's setting (there is no query).
  void SetVideoMemoryClass();
};

// The memory class of an amount of physical memory in bytes.
uint8_t MemoryClassOf(uint64_t physicalBytes);

// The mark of a friend chosen for the friends chat.
extern const char* const FriendChatMark;

// Made with the shell; null before.
extern Tgk_GameSet* GameSettings;
