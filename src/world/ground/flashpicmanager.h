// The pictures flashed over characters, with their table.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TFlashPicManager {
 public:
  // Set once the table was loaded.
  bool TableLoaded = false;
  void LoadTable() { TableLoaded = true; }
};

// The flash pictures; made once and kept until the program ends.
extern TFlashPicManager* FlashPics;
