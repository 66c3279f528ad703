#include "world/ground/gk_findpath.h"

std::array<Tgk_FindPath*, 8> PathFinders{};
