#include "features/family/mir_childmanager.h"

TMir_ChildManager* ChildTable = nullptr;
