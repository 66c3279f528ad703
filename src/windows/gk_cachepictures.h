// The cache of martial-arts move pictures. Grown as the move animations are
// built; for now its byte budget, set by the main-memory class.
#pragma once

#include <cstdint>

class Tgk_CachePictures {
 public:
  int32_t Budget = 0;
};

// Made at the first initialisation of the drawing device; null before.
extern Tgk_CachePictures* KFAnimCache;
