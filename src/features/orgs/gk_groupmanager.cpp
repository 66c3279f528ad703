#include "features/orgs/gk_groupmanager.h"

Tgk_GroupManager* GroupTable = nullptr;
