// The per-character settings object of the shell. For now it holds the two
// machine classes that size the picture and glyph caches; the shell sets them
// each time the drawing device and its surfaces are initialised.
#pragma once

#include <cstdint>

class Tgk_GameSet {
 public:
  // Main memory: 0 up to 51,201,023 bytes, 1 up to 81,921,023, 2 up to
  // 153,601,023, 3 above. Sizes the interface picture pool.
  uint8_t MemoryClass = 0;
  // Free video memory 0..2. Sizes the surface budget of the interface
  // pictures, the glyph caches and the item icon rings.
  uint8_t VideoMemoryClass = 2;

  // MemoryClass from the installed memory that the platform reports.
  void SetMemoryClass();
  // VideoMemoryClass from the platform's setting (there is no query).
  void SetVideoMemoryClass();
};

// The memory class of an amount of physical memory in bytes.
uint8_t MemoryClassOf(uint64_t physicalBytes);

// Made with the shell; null before.
extern Tgk_GameSet* GameSettings;
