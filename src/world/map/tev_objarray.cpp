#include "world/map/tev_objarray.h"

TTev_objArray* MapObjects = nullptr;
