#include "chars/gk_huntermanager.h"

Tgk_HunterManager* CreatureList = nullptr;
