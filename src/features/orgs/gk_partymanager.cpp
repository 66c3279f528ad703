#include "features/orgs/gk_partymanager.h"

Tgk_PartyManager* PartyTable = nullptr;
