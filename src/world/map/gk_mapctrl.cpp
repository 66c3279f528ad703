#include "world/map/gk_mapctrl.h"

Tgk_MapCtrl* MapView = nullptr;
