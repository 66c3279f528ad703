#include "features/housing/tev_work.h"

TTev_Work* GatheringWork = nullptr;
