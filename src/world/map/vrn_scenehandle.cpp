#include "world/map/vrn_scenehandle.h"

VRN_SceneHandle* SceneMap = nullptr;
