#include "world/map/gk_bodymanager.h"

Tgk_BodyManager* GroundBodies = nullptr;
