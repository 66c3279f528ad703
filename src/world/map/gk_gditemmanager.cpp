#include "world/map/gk_gditemmanager.h"

Tgk_GdItemManager* GroundItems = nullptr;
