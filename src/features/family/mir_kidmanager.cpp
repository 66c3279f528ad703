#include "features/family/mir_kidmanager.h"

TMir_KidManager* KidRoster = nullptr;
