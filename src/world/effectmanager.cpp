#include "world/effectmanager.h"

TEffectManager* ItemEffects = nullptr;
