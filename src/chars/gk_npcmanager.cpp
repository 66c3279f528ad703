#include "chars/gk_npcmanager.h"

Tgk_NPCManager* NpcList = nullptr;
