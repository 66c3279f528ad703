#include "features/orgs/gk_factionmanager.h"

Tgk_FactionManager* Factions = nullptr;
