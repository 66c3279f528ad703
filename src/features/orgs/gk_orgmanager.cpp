#include "features/orgs/gk_orgmanager.h"

Tgk_OrgManager* OrgTable = nullptr;
