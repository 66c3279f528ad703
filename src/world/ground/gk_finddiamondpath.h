// A path finder over the diamond grid of the home and headquarters layouts.
#pragma once

#include "world/ground/gk_findpath.h"

class Tgk_FindDiamondPath : public Tgk_FindPath {};
