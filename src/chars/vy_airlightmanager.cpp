#include "chars/vy_airlightmanager.h"

Tvy_AirLightManager* AuraLights = nullptr;
