#include "features/family/child_route.h"

TChild_Route* KidRoutes = nullptr;
