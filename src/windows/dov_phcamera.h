// The screenshot's companion record: a ".psf" file beside each saved
// picture. For now it holds what the screenshot key gives it (the kind, 2
// during a battle else 1, and the moment); who was on screen joins it when
// the record's own writer is built.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/clock.h"

class DOV_PhCamera {
 public:
  // Writes picture's name with ".psf" for ".bmp"; false when it cannot.
  static bool WriteRecord(const std::filesystem::path& picture, uint8_t kind, const LocalDateTime& moment);
};
