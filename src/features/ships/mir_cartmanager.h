// The carriage and ferry lines.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TMir_CartManager {
 public:
  int32_t ClearCount = 0;
  void Clear() { ++ClearCount; }
};

// The cart lines; created by the world set-up.
extern TMir_CartManager* CartLines;
