#include "features/family/mir_kidmanager.h"

TMir_KidManager* KidInfoTable = nullptr;
